/*
 * Takes a withholding of the previous procedure from the form to storage. The constructor builds
 * the fields and connects them: leaving the taxable amount, the exempt amount or the rate refills
 * the withheld and paid amounts, while leaving the date checks it. command1_Click checks the
 * inputs again, packs them into a DatiRitenuta, passes it to RegistraRitenuta and clears the form
 * only when that reports success. The field widths follow gestione_euro as it was when the window
 * was built; the rounding reads it at each computation.
 */
#include "withholding/REGRA.h"

#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "withholding/Ritenute.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zp {

REGRA::REGRA() : FinestraTesoreria("REGRA", QStringLiteral("(precedente) Registrazione ritenuta d'acconto"))
{
    // Lire: whole numbers of at most nine digits; euro: six digits and two
    // decimals. The rate: two digits and two decimals.
    const bool euro = gestione_euro == 1;
    const int interi = euro ? 6 : 9;
    const int decimali = euro ? 2 : 0;
    auto* g = new QGridLayout(this);
    text1 = NuovoCampoData("text1", this);
    combo1 = NuovaListaScelta("combo1", this);
    Combo100 = NuovaListaCodici(this);
    text2 = new CampoImportoRitenuta("text2", interi, decimali, this);
    text4 = new CampoImportoRitenuta("text4", 2, 2, this);
    text5 = new CampoImportoRitenuta("text5", interi, decimali, this);
    text3 = new CampoImportoRitenuta("text3", interi, decimali, this);
    text7 = new CampoImportoRitenuta("text7", interi, decimali, this);
    text6 = new QLineEdit(this);
    text6->setObjectName(QStringLiteral("text6"));
    text6->setMaxLength(30);
    // Grey marks the two amounts that ComputeWithholding fills. Only the palette is changed here.
    for (CampoImportoRitenuta* grigio : {text5, text7}) {
        QPalette p = grigio->palette();
        p.setColor(QPalette::Base, QColor(224, 224, 224));
        grigio->setPalette(p);
    }
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();

    int r = 0;
    auto riga = [&](const QString& etichetta, QWidget* campo) {
        g->addWidget(new QLabel(etichetta, this), r, 0);
        g->addWidget(campo, r++, 1);
    };
    riga(QStringLiteral("Data"), text1);
    riga(QStringLiteral("Fornitore"), combo1);
    riga(QStringLiteral("Imp. soggetto a r.a."), text2);
    riga(QStringLiteral("%"), text4);
    riga(QStringLiteral("Ritenuta di acconto"), text5);
    riga(QStringLiteral("Non soggetto a r.a."), text3);
    riga(QStringLiteral("Importo corrisposto"), text7);
    riga(QStringLiteral("Causale"), text6);
    g->addLayout(RigaPulsanti({command1, Command2}), r, 0, 1, 2);

    RiempiFornitoriRitenute(combo1, Combo100);
    text1->ImpostaTesto(data_oggi);
    text4->impostaValore(20);

    connect(text1, &CampoData::uscito, this, &REGRA::text1_LostFocus);
    // text5 and text7 are not connected, so a figure typed into either stands until one of these
    // three fields is left again.
    for (CampoImportoRitenuta* c : {text2, text3, text4})
        connect(c, &CampoImportoRitenuta::uscito, this, &REGRA::ComputeWithholding);
    connect(command1, &QPushButton::clicked, this, &REGRA::command1_Click);
    AbilitaVirgolaTastierino(this);
    AbilitaMenuTestoCampi(this, {"text1", "text2", "text3", "text4", "text5", "text6"});
}

void REGRA::ComputeWithholding()
{
    // The zp:: is needed because the member of the same name hides the free function. With 1000
    // taxable, 50 exempt and a rate of 20, text5 becomes 200 and text7 1000 + 50 - 200 = 850.
    text5->impostaValore(zp::ComputeWithholding(text2->valore(), text4->valore(), gestione_euro == 1).toDouble());
    // Must follow the line above, since it reads the withheld amount just written to text5.
    text7->impostaValore(ImportoCorrisposto(text2->valore(), text3->valore(), text5->valore()));
}

void REGRA::text1_LostFocus()
{
    DataUscendo(text1);
}

// A missing supplier text, or a paid or withheld amount of zero, ends the click without a message;
// the later checks speak up.
void REGRA::command1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    if (text7->valore() == 0) return;
    if (text5->valore() == 0) return;
    QString data = text1->Testo();
    // What DataUscendo found on leaving the field is not kept, so the date is checked again before
    // it is stored.
    if (!Controllo_data(data)) {
        text1->setFocus();
        return;
    }
    // A text that is none of the suppliers is no supplier.
    const QString codice = CodiceFornitoreScelto(combo1, Combo100);
    if (codice.isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il fornitore"));
        return;
    }

    DatiRitenuta r;
    r.data = Data_aaaammgg(data).toStdString();
    r.codice_fornitore = codice.toStdString();
    r.imponibile = text2->valore();
    r.non_soggetto = text3->valore();
    r.aliquota = text4->valore();
    r.ritenuta = text5->valore();
    r.importo_corrisposto = text7->valore();
    r.causale = text6->text().toStdString();
    // The count of refusals already put into words is taken before the attempt; if it is unchanged
    // after a failure, the general message is still due.
    const unsigned spiegati = Rifiuti_spiegati();
    if (RegistraRitenuta(r, NomeScelto(combo1)).esito != EsitoRitenuta::Registrata) {
        // Reported already; what was typed stays for another try. A refusal
        // told in words said that nothing was done.
        if (Rifiuti_spiegati() == spiegati)
            Errore(QStringLiteral("La registrazione non è stata effettuata"));
        return;
    }

    // Ready for the next registration: the date and the rate stay.
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
    // With text5 and text7 back at zero, an immediate second click stops at the checks above and
    // stores nothing twice.
    for (CampoImportoRitenuta* c : {text2, text3, text5, text7})
        c->impostaValore(0);
    text6->clear();
    combo1->setFocus();
}

} // namespace zp
