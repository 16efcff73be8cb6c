/*
 * Shows one supplier, chosen by name, in three tabs: personal data, notes and ledger. A choice in
 * Combo1 reads the record, fills the labels and the notes, then passes to Mostra_movimenti, which
 * walks the ledger rows and shows them with their balance. The two radio buttons repeat only that
 * last step, with or without today as the limit. Combo1 and Combo100 are filled together and
 * handed together to FornitoreScelto, which gives the supplier code that both reads start from.
 */
#include "suppliers/VISFORN.h"

#include "shell/Componi.h"
#include "storage/QRB1.h"
#include "suppliers/Fornitori.h"
#include "suppliers/SituazioniFornitori.h"
#include "units/Email.h"
#include "units/EstrattoConto.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace zp {

VISFORN::VISFORN() : FinestraTesoreria("VISFORN", QStringLiteral("Scheda fornitore"))
{
    Combo1 = NuovaListaScelta("Combo1", this, Digitazione::Semplice);
    Combo100 = NuovaListaCodici(this);
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));

    auto* anagrafica = new QWidget(TabPro1);
    auto* ga = new QGridLayout(anagrafica);
    // Captured by reference and advanced by each call of campo, so the order of the calls below is
    // the order of the fields on the tab.
    int riga = 0;
    // Each value as wide as the longest text its field takes.
    auto campo = [&](const char* nome, const QString& didascalia, int lunghezza) {
        QLabel* valore = EtichettaFornitori(nome, QString(), anagrafica);
        valore->setFrameShape(QFrame::StyledPanel);
        valore->setMinimumWidth(QFontMetrics(valore->font()).horizontalAdvance(QString(lunghezza, u'X'))
                                + 2 * valore->frameWidth() + QFontMetrics(valore->font()).horizontalAdvance(u'x'));
        ga->addWidget(new QLabel(didascalia, anagrafica), riga, 0);
        ga->addWidget(valore, riga, 1);
        ++riga;
        return valore;
    };
    Label5 = campo("Label5", QStringLiteral("Ragione sociale/Cognome nome"), 30);
    Label6 = campo("Label6", QStringLiteral("Indirizzo"), 30);
    Label13 = campo("Label13", QStringLiteral("Città"), 25);
    Label14 = campo("Label14", QStringLiteral("Prov."), 2);
    Label15 = campo("Label15", QStringLiteral("C.a.p."), 5);
    Label16 = campo("Label16", QStringLiteral("P.Iva/Codice fiscale"), 16);
    Label17 = campo("Label17", QStringLiteral("Telefono"), 15);
    Label19 = campo("Label19", QStringLiteral("Fax"), 13);
    Label18 = campo("Label18", QStringLiteral("Email"), 30);
    Label18->setToolTip(QStringLiteral("Doppio clic per inviare email"));
    Label3 = campo("Label3", QStringLiteral("Data di nascita"), 10);
    Label21 = campo("Label21", QStringLiteral("Comune di nascita"), 25);
    Label24 = campo("Label24", QStringLiteral("Prov."), 2);
    Label28 = campo("Label28", QStringLiteral("Cognome"), 30);
    Label27 = campo("Label27", QStringLiteral("Nome"), 30);
    // The fourteen calls above took rows 0 to 13, so riga is now 14: this empty row takes the
    // spare height and the fields stay together at the top.
    ga->setRowStretch(riga, 1);
    // QLabel has no double-click signal, so these three labels send their events through
    // eventFilter. It compares pointers, which is why a new label to be double-clicked must be
    // added both here and there.
    for (QLabel* l : {Label17, Label18, Label19})
        l->installEventFilter(this);

    auto* note = new QWidget(TabPro1);
    RichTextBox1 = new TestoRicco(note);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    (new QVBoxLayout(note))->addWidget(RichTextBox1);

    auto* contabile = new QWidget(TabPro1);
    std::vector<ColonnaEstratto> colonne = Colonne_base_estratto();
    Grid1 = new QTableWidget(contabile);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Mostra_movimenti fills the grid with Colonne_base_estratto() again: the columns prepared
    // here and those used there must stay the same set.
    Prepara_griglia_estratto(Grid1, colonne);
    Option1 = new QRadioButton(QStringLiteral("Tutte"), contabile);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Fino ad oggi"), contabile);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Set before any supplier can be chosen, because Combo1_Click reads this button to decide the
    // limit: the first ledger shown stops at today.
    Option2->setChecked(true);
    Label30 = EtichettaFornitori("Label30", QStringLiteral("Totale a debito:"), contabile);
    Label20 = EtichettaFornitori("Label20", QString(), contabile);
    // Room for either total's caption and for the largest amount.
    const QFontMetrics metriche(Label30->font());
    Label30->setMinimumWidth(std::max(metriche.horizontalAdvance(QStringLiteral("Totale a debito:")),
                                      metriche.horizontalAdvance(QStringLiteral("Totale a credito:"))));
    Label20->setMinimumWidth(metriche.horizontalAdvance(QStringLiteral("-9.999.999.999,00")));
    auto* gc = new QGridLayout(contabile);
    gc->addWidget(Grid1, 0, 0, 1, 4);
    gc->addWidget(Option1, 1, 0);
    gc->addWidget(Option2, 1, 1);
    gc->addWidget(Label30, 1, 2, Qt::AlignRight);
    gc->addWidget(Label20, 1, 3);

    TabPro1->addTab(anagrafica, QStringLiteral("Anagrafica"));
    TabPro1->addTab(note, QStringLiteral("Note"));
    TabPro1->addTab(contabile, QStringLiteral("Contabile"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(EtichettaFornitori("Label1", QStringLiteral("Nominativo"), this));
    v->addWidget(Combo1);
    v->addWidget(TabPro1, 1);
    ImpostaPulsanteAnnulla(nullptr);

    connect(Combo1, &QComboBox::activated, this, &VISFORN::Combo1_Click);
    // clicked comes only from the user and only from the button pressed; toggled would come from
    // both buttons at each change and walk the ledger twice.
    connect(Option1, &QRadioButton::clicked, this, [this] { Mostra_movimenti(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Mostra_movimenti(true); });
    RicaricaConCtrlA(Combo1, [this] { Riempi_elenco(); });
    Riempi_elenco();
}

void VISFORN::Riempi_elenco()
{
    // Refills the two lists only; the labels, the notes and the grid are not touched here.
    RiempiListaFornitori(Combo1, Combo100);
}

bool VISFORN::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (oggetto == Label17) Label17_DblClick();
        else if (oggetto == Label19) Label19_DblClick();
        else if (oggetto == Label18) Label18_DblClick();
    }
    // The double click is not consumed: the base class still receives it, like every other event,
    // and its answer is the one returned.
    return FinestraTesoreria::eventFilter(oggetto, evento);
}

void VISFORN::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    DatiFornitore f;
    // The record is read whole before any label is written, so a failed read leaves the fields and
    // the ledger as they were.
    if (!LeggiFornitore(FornitoreScelto(Combo1, Combo100), f)) return;
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    Label5->setText(q(f.nominativo));
    Label6->setText(q(f.indirizzo));
    Label13->setText(q(f.citta));
    Label14->setText(q(f.provincia));
    Label15->setText(q(f.cap));
    Label16->setText(q(f.codice_fiscale));
    Label17->setText(q(f.telefono));
    Label19->setText(q(f.fax));
    Label18->setText(q(f.email));
    Label3->setText(q(f.data_nascita));
    Label21->setText(q(f.comune_nascita));
    Label24->setText(q(f.provincia_nascita));
    Label28->setText(q(f.cognome));
    Label27->setText(q(f.nome));
    RichTextBox1->Mostra_testo_salvato(q(f.note));
    // Last, so that the ledger follows the new data; it keeps the limit the user had set for the
    // previous supplier.
    Mostra_movimenti(Option2->isChecked());
}

void VISFORN::Mostra_movimenti(bool fino_ad_oggi)
{
    // With no name chosen a click on a radio button shows nothing, but the button stays checked
    // and the next choice of a supplier obeys it.
    if (Combo1->currentText().isEmpty()) return;
    const QString codice = FornitoreScelto(Combo1, Combo100);
    if (codice.isEmpty()) return;
    ClessidraEstratto clessidra;
    // An empty limit keeps every row; otherwise rows dated after today are left out.
    const EstrattoFornitore e = PercorriEstratto(RigheFornitore(codice), fino_ad_oggi ? Oggi_estratto() : QString());
    std::vector<RigaEstratto> righe;
    // The amount paid goes before the amount due, the same order as in the printed statement.
    for (const RigaLedger& r : e.righe)
        righe.push_back(Riga_estratto(r.riga.data, r.riga.descrizione, r.riga.importo_pagato, r.riga.importo_dovuto));
    Riempi_griglia_estratto(Grid1, Colonne_base_estratto(), righe);
    // The balance is paid less due, and the caption carries its sign. With 300 paid and 500 due it
    // is -200, shown as "Totale a credito:" and 200; with 500 paid and 300 due it is 200, shown as
    // "Totale a debito:" and 200.
    Label30->setText(DidascaliaSchedaFornitore(e.saldo));
    Label20->setText(ImportoSchedaFornitore(e.saldo));
}

void VISFORN::Label17_DblClick()
{
    numero_telefono = Label17->text();
    Componi_numero(numero_telefono);
}

void VISFORN::Label19_DblClick()
{
    numero_telefono = Label19->text();
    Componi_numero(numero_telefono);
}

void VISFORN::Label18_DblClick()
{
    ComposeEmail(Label18->text());
}

} // namespace zp
