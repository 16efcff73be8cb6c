/*
 * Shows a list of persons in arrears with its total and prints it. A derived window computes the
 * lines in Command1_Click and passes them to Mostra, which fills List1 and Label20. Command2_Click
 * takes the lines, heading and total back from those widgets, so the print repeats what is on the
 * screen without a new computation, and DocumentoMorosi puts them in order.
 */
#include "dues/FinestraMorosi.h"

#include "dues/ComuniIncassi.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "treasury/StampaTesoreria.h"

#include <QApplication>
#include <QGridLayout>

namespace zp {

// An amount such as 1234.5 takes 8 characters with its separators and two decimals, so three
// blanks go in front.
QString ImportoMorosi(Currency importo)
{
    return ColonnaCifra(Format(importo, QStringLiteral("#,##0.00")), 11);
}

// Works only on the texts it is given and reads no widget. Without the condominium's heading, two
// lines of arrears give a document of eight lines: four before them and two after.
Documento DocumentoMorosi(bool intestazione, const QString& data, const QString& colonne,
                          const QStringList& righe, const QString& totale)
{
    Documento d;
    auto riga = [&d](const QString& testo) { d.push_back({false, testo}); };
    // Appends to the document, so it must come before the first line of the list.
    if (intestazione) IntestazioneStampaCondominio(d);
    riga(QString());
    riga(QStringLiteral("ELENCO CONDOMINI MOROSI FINO ALLA DATA: ") + data);
    riga(QString());
    riga(colonne);
    for (const QString& r : righe) riga(r);
    riga(QString());
    riga(QStringLiteral("Totale: ") + totale);
    return d;
}

FinestraMorosi::FinestraMorosi(const char* nome, const QString& titolo, const QString& colonne, bool intestazione)
    : FinestraTesoreria(nome, titolo), intestazione_(intestazione)
{
    auto didascalia = [this](const char* n, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(n));
        l->setFont(CarattereFisso());
        return l;
    };
    Text1 = NuovoCampoData("Text1", this);
    Text1->MascheraEntrando(false);
    Text1->OggiUscendo(false);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide(); // holds the items the computation goes through
    Label11 = didascalia("Label11", colonne);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(CarattereFisso());
    // The heading is measured in the same fixed font as the lines, so that columns padded by
    // character count fit under it; 60 pixels are added to its width.
    List1->setMinimumSize(QFontMetrics(CarattereFisso()).horizontalAdvance(colonne) + 60, 260);
    Label20 = didascalia("Label20", QString());
    Label20->setFrameShape(QFrame::Box);
    Label20->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for a total of nine digits and two decimals, measured in the label's own font.
    Label20->setMinimumWidth(QFontMetrics(CarattereFisso()).horizontalAdvance(QStringLiteral("999.999.999,99")) + 10);
    Command1 = NuovoPulsante("Command1", QStringLiteral("OK"), this);
    Command2 = NuovoPulsante("Command2", QStringLiteral("&Stampa"), this);
    Command3 = PulsanteAnnulla("Command3");

    auto* g = new QGridLayout(this);
    g->addWidget(didascalia("Label1", QStringLiteral("Fino alla data:")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Label11, 1, 0, 1, 3);
    g->addWidget(List1, 2, 0, 1, 3);
    g->addWidget(didascalia("Label2", QStringLiteral("Totale:")), 3, 1, Qt::AlignRight);
    g->addWidget(Label20, 3, 2);
    g->addLayout(RigaPulsanti({Command1, Command2, Command3}), 4, 0, 1, 3);

    // Command1_Click is pure virtual here; the call is made at the click, when the derived window
    // is complete and its own version answers.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &FinestraMorosi::Command2_Click);
    connect(Text1, &CampoData::uscito, this, &FinestraMorosi::Text1_LostFocus);
    Text1->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this, {"Text1"});
}

// The check works on a local copy that is not written back, so the field keeps the text as typed.
void FinestraMorosi::Text1_LostFocus()
{
    QString testo = Text1->Testo();
    if (!Controllo_data(testo)) Text1->setFocus();
}

void FinestraMorosi::Mostra(const QStringList& righe, Currency totale)
{
    // Painting is suspended while the lines are replaced, so that a long list is not redrawn in
    // between; it must be switched on again or the list would stay frozen.
    List1->setUpdatesEnabled(false);
    List1->clear();
    List1->addItems(righe);
    List1->setUpdatesEnabled(true);
    Label20->setText(Format(totale, QStringLiteral("#,##0.00")));
}

void FinestraMorosi::Command2_Click()
{
    // With no line listed, the user gets the message and nothing goes to the printer.
    if (List1->count() == 0) {
        Messaggio(QStringLiteral("Nessun dato da stampare"), 48, QString());
        return;
    }
    QStringList righe;
    for (int i = 0; i < List1->count(); ++i) righe.push_back(List1->item(i)->text());
    // Qt stacks override cursors, so each one set needs its restore. The wait cursor covers the
    // building of the document and is gone before printing starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Documento d = DocumentoMorosi(intestazione_, Text1->Testo(), Label11->text(), righe, Label20->text());
    QApplication::restoreOverrideCursor();
    StampaDocumentoTesoreria(d, false);
}

} // namespace zp
