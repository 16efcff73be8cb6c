/*
 * Takes a withholding of the current procedure from the form to storage. Leaving one of the three
 * input amounts recomputes the taxable amount, while the withheld amount is typed by the user and
 * not derived from a rate. command1_Click runs its checks in a fixed order, each failure ending
 * the click with the form untouched, then fills a DatiRitenutaCU and calls RegistraRitenutaCU.
 * Only a successful registration clears the form for the next one.
 */
#include "withholding/REGRAK.h"

#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "withholding/CausaliCU.h"
#include "withholding/Ritenute.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

// The amounts take eleven integer digits and two decimals whatever gestione_euro says, unlike
// those of REGRA.
REGRAK::REGRAK() : FinestraTesoreria("REGRAK", QStringLiteral("Registrazione ritenuta d'acconto"))
{
    auto* g = new QGridLayout(this);
    text1 = NuovoCampoData("text1", this);
    combo1 = NuovaListaScelta("combo1", this);
    Combo100 = NuovaListaCodici(this);
    Combo801 = new QComboBox(this);
    Combo801->setObjectName(QStringLiteral("Combo801"));
    Combo801->setMaximumWidth(520);
    Text804 = new CampoImportoRitenuta("Text804", 11, 2, this);
    Text805 = new CampoImportoRitenuta("Text805", 11, 2, this);
    Text807 = new CampoImportoRitenuta("Text807", 11, 2, this);
    Combo806 = new QComboBox(this);
    Combo806->setObjectName(QStringLiteral("Combo806"));
    Text808 = new CampoImportoRitenuta("Text808", 11, 2, this);
    Text809 = new CampoImportoRitenuta("Text809", 11, 2, this);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();

    int r = 0;
    // Adds a labelled row and moves r on to the next one; colonne lets the wide lists span more
    // than one grid column.
    auto riga = [&](const QString& etichetta, QWidget* campo, int colonne = 1) {
        g->addWidget(new QLabel(etichetta, this), r, 0);
        g->addWidget(campo, r++, 1, 1, colonne);
    };
    riga(QStringLiteral("Data"), text1);
    riga(QStringLiteral("Fornitore"), combo1, 2);
    riga(QStringLiteral("Causale"), Combo801, 2);
    riga(QStringLiteral("Ammontare lordo corrisposto"), Text804);
    riga(QStringLiteral("Somme non soggette per regime convenz."), Text805);
    riga(QStringLiteral("Altre somme non soggette"), Text807);
    // riga has already advanced r, so r - 1 is the row of Text807: the code stands beside the
    // amount it qualifies.
    g->addWidget(new QLabel(QStringLiteral("Codice"), this), r - 1, 2);
    g->addWidget(Combo806, r - 1, 3);
    riga(QStringLiteral("Imponibile"), Text808);
    riga(QStringLiteral("Ritenute a titolo di acconto"), Text809);
    g->addLayout(RigaPulsanti({command1, Command2}), r, 0, 1, 4);

    // Load: the suppliers, the causali with the first chosen, the codes with
    // the empty one chosen, today's date.
    RiempiFornitoriRitenute(combo1, Combo100);
    Combo801->addItems(VociCausaliCU());
    Combo801->setCurrentIndex(0);
    Combo806->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Combo806->setCurrentIndex(0);
    text1->ImpostaTesto(data_oggi);

    connect(text1, &CampoData::uscito, this, &REGRAK::text1_LostFocus);
    // Text808 is not a source here: a taxable amount corrected by hand lasts until one of these
    // three fields is left again.
    for (CampoImportoRitenuta* c : {Text804, Text805, Text807})
        connect(c, &CampoImportoRitenuta::uscito, this, &REGRAK::ComputeTaxable);
    connect(command1, &QPushButton::clicked, this, &REGRAK::command1_Click);
    AbilitaVirgolaTastierino(this);
    AbilitaMenuTestoCampi(this, {"text1", "Text804", "Text805", "Text807", "Text808", "Text809"});
}

void REGRAK::ComputeTaxable()
{
    // The zp:: reaches the free function hidden by this member. A gross of 1000 with 100 and 50
    // not subject gives 850.
    Text808->impostaValore(zp::ComputeTaxable(Text804->valore(), Text805->valore(), Text807->valore()));
}

void REGRAK::text1_LostFocus()
{
    DataUscendo(text1);
}

// The first check that fails decides the message: date, gross amount, withheld amount, supplier,
// then the code of the other exempt sums.
void REGRAK::command1_Click()
{
    QString data = text1->Testo();
    if (!Controllo_data(data)) {
        text1->setFocus();
        return;
    }
    if (Text804->valore() == 0) {
        Errore(QStringLiteral("Non è stato inserito l'importo lordo"), Text804);
        return;
    }
    // A withheld amount is required only when something is taxable. A gross of 1000 with all 1000
    // exempt leaves Text808 at 0 and passes with no withholding.
    if (Text808->valore() != 0 && Text809->valore() == 0) {
        Errore(QStringLiteral("Non è stato inserito l'importo r.a."));
        return;
    }
    // A text that is none of the suppliers is no supplier.
    const QString codice = CodiceFornitoreScelto(combo1, Combo100);
    if (codice.isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il fornitore"));
        return;
    }
    // The first item of Combo806 is empty and stands chosen by default, so an amount in Text807
    // forces the user to pick a real code.
    if (Text807->valore() != 0 && Combo806->currentText().trimmed().isEmpty()) {
        Errore(QStringLiteral("Non è stato selezionato il codice per altre somme non soggette"));
        return;
    }

    DatiRitenutaCU r;
    r.data = Data_aaaammgg(data).toStdString();
    r.codice_fornitore = codice.toStdString();
    // The list shows whole entries; only the code taken from the chosen one is stored, which is
    // also what the view's filter compares.
    r.causale = CodiceVoceCausale(Combo801->currentText()).toStdString();
    r.lordo = Text804->valore();
    r.non_soggette_regime = Text805->valore();
    r.altre_non_soggette = Text807->valore();
    r.codice_altre_non_soggette = Combo806->currentText().trimmed().toStdString();
    r.imponibile = Text808->valore();
    r.ritenuta = Text809->valore();
    // Compared after a failure: an unchanged count means that no refusal was explained in words,
    // so the general message is shown.
    const unsigned spiegati = Rifiuti_spiegati();
    if (RegistraRitenutaCU(r, NomeScelto(combo1)).esito != EsitoRitenuta::Registrata) {
        // The failure was reported; the form keeps what was typed, so the
        // registration can be made again. A refusal told in words said
        // that nothing was done.
        if (Rifiuti_spiegati() == spiegati)
            Errore(QStringLiteral("La registrazione non è stata effettuata"));
        return;
    }

    // Ready for the next registration: the date and the causale stay.
    combo1->setCurrentIndex(-1);
    combo1->setEditText(QString());
    // The gross amount returns to zero as well, so a second click straight away is refused instead
    // of registering the same payment again.
    for (CampoImportoRitenuta* c : {Text804, Text805, Text807, Text808, Text809})
        c->impostaValore(0);
    Combo806->setCurrentIndex(0);
    combo1->setFocus();
}

} // namespace zp
