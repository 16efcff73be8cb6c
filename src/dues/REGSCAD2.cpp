/*
 * Builds the window where a manual due is typed, and registers it. Choosing a unit in Combo1 runs
 * Combo1_Click, which reads the unit's record and fills Nomi and Codici with up to four persons.
 * command1_Click then takes the person of the checked option and hands code, date, description and
 * amount to RegistraScadenzaManuale. One index, 0 to 3, ties an option to its name and its code
 * throughout, so the arrays must keep the same order.
 */
#include "dues/REGSCAD2.h"

#include "dues/Incassi.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiUnita.h"

#include <QButtonGroup>
#include <QGridLayout>

namespace zp {

REGSCAD2::REGSCAD2() : FinestraRigaManuale("REGSCAD2", QStringLiteral("Registrazione manuale scadenza"))
{
    auto* g = new QGridLayout(this);
    text1 = NuovoCampoData("text1", this);
    // Entering the date shows the current year's preset: the user types day
    // and month.
    text1->MascheraEntrando(true);
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setMaxLength(40);
    text2->setFont(CarattereFisso());
    // The currency of the period sets the range of the amount: up to 999999.99 either way in euro,
    // 999999999 in lire. Negative amounts are admitted, since a credit is typed here too.
    const bool euro = gestione_euro == 1;
    text3 = new CampoImporto("text3", euro ? -999999.99 : -999999999.0, euro ? 999999.99 : 999999999.0, this);
    text3->setFont(CarattereFisso());
    Option1 = new QRadioButton(QStringLiteral("Proprietario"), this);
    Option2 = new QRadioButton(QStringLiteral("Inquilino"), this);
    Option3 = new QRadioButton(this);
    Option4 = new QRadioButton(this);
    auto* gruppo = new QButtonGroup(this);
    const char* nomi_opzioni[4] = {"Option1", "Option2", "Option3", "Option4"};
    const char* nomi_caselle[4] = {"Nome1", "Nome2", "Nome3", "Nome4"};
    QRadioButton* opzioni[4] = {Option1, Option2, Option3, Option4};
    for (int i = 0; i < 4; ++i) {
        opzioni[i]->setObjectName(QString::fromLatin1(nomi_opzioni[i]));
        gruppo->addButton(opzioni[i]);
        Nomi[i] = CasellaNome(nomi_caselle[i], 220);
    }

    g->addWidget(Didascalia("Label1", QStringLiteral("Data")), 0, 0);
    g->addWidget(text1, 0, 1);
    g->addWidget(Didascalia("Label2", QStringLiteral("Descrizione")), 1, 0);
    g->addWidget(text2, 1, 1, 1, 3);
    g->addWidget(Didascalia("Label3", QStringLiteral("Importo")), 2, 0);
    g->addWidget(text3, 2, 1);
    g->addWidget(Label13, 3, 0, 1, 4);
    g->addWidget(Combo1, 4, 0, 1, 4);
    g->addWidget(Didascalia("Label4", QStringLiteral("Attuale")), 5, 0, 1, 2);
    g->addWidget(Didascalia("Label5", QStringLiteral("Precedente")), 5, 2, 1, 2);
    // Current persons stand on the left and previous ones on the right, so the indexes run down
    // the columns: 0 and 1 on the left, 2 and 3 on the right.
    g->addWidget(Option1, 6, 0);
    g->addWidget(Nomi[0], 6, 1);
    g->addWidget(Option3, 6, 2);
    g->addWidget(Nomi[2], 6, 3);
    g->addWidget(Option2, 7, 0);
    g->addWidget(Nomi[1], 7, 1);
    g->addWidget(Option4, 7, 2);
    g->addWidget(Nomi[3], 7, 3);
    command1 = NuovoPulsante("command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({command1, Command2}), 8, 0, 1, 4);

    connect(command1, &QPushButton::clicked, this, &REGSCAD2::command1_Click);
    connect(text1, &CampoData::uscito, this, &REGSCAD2::text1_LostFocus);
    // A text naming no unit shows nobody's names.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });

    Option1->setChecked(true);
    AbilitaMenuTestoCampi(this, {"text1", "text2", "text3"});
    AbilitaVirgolaTastierino(this);
}

void REGSCAD2::text1_LostFocus()
{
    LasciaData(text1);
}

// Names and codes are emptied together, so that no code outlives the name shown beside it. The
// choice goes back to Option1, the one option that Combo1_Click never disables.
void REGSCAD2::SvuotaPersone()
{
    for (int i = 0; i < 4; ++i) {
        Nomi[i]->clear();
        Codici[i].clear();
    }
    Option1->setChecked(true);
}

void REGSCAD2::Combo1_Click()
{
    const QString chiave = UnitaScelta();
    // Emptied before the reading: if the unit cannot be read, the persons of the unit chosen
    // before must not remain selectable.
    SvuotaPersone();
    Option2->setEnabled(true);
    Option3->setEnabled(true);
    Option4->setEnabled(true);
    if (chiave.isEmpty()) return;
    Apri_edi();
    DatiUnita u;
    const bool letta = Leggi(arch_edi, 0, 1, chiave, u) == 0;
    Chiudi_edi();
    if (letta) {
        // Current owner, current tenant, previous owner, previous tenant.
        // Each person the unit names is read, with its code empty too (the
        // message then says the person is missing); a tenant without a
        // change is read only when the unit has one.
        const bool cambio_proprietario = u.subentro_proprietario == 1;
        const bool cambio_inquilino = u.subentro_inquilino == 1;
        std::string codici[4];
        bool da_leggere[4];
        // After a change of owner the new code is the current one and the old code moves to index
        // 2. With owner "00012" and new owner "00045", index 0 gets "00045" and index 2 "00012";
        // without a change index 0 gets "00012" and index 2 is not read.
        codici[0] = cambio_proprietario ? u.codice_nuovo_proprietario : u.codice_proprietario;
        da_leggere[0] = true;
        codici[1] = cambio_inquilino ? u.codice_nuovo_inquilino : u.codice_inquilino;
        da_leggere[1] = cambio_inquilino || !u.codice_inquilino.empty();
        codici[2] = cambio_proprietario ? u.codice_proprietario : std::string();
        da_leggere[2] = cambio_proprietario;
        codici[3] = cambio_inquilino ? u.codice_inquilino : std::string();
        da_leggere[3] = cambio_inquilino;
        for (int k : {0, 1, 2, 3})
            if (da_leggere[k]) MostraNominativo(codici[k], Nomi[k], Codici[k]);
    }
    // The test is on the name shown, not on the code: a person whose name stayed empty cannot be
    // chosen. This also covers a unit that could not be read.
    Option2->setEnabled(!Nomi[1]->text().isEmpty());
    Option3->setEnabled(!Nomi[2]->text().isEmpty());
    Option4->setEnabled(!Nomi[3]->text().isEmpty());
}

void REGSCAD2::command1_Click()
{
    const QString codice_unita = UnitaDaRegistrare(text1, text3, text2);
    if (codice_unita.isEmpty()) return;
    // Option1 needs no test, because 0 is already its index.
    int scelta = 0;
    if (Option2->isChecked()) scelta = 1;
    if (Option3->isChecked()) scelta = 2;
    if (Option4->isChecked()) scelta = 3;
    // The kind of payer does not tell current from previous: Option3 gives index 2, hence an
    // owner, and it is Codici[2] that makes the due the previous owner's.
    const int16_t soggetto = (scelta == 0 || scelta == 2) ? TipoPagante_Proprietario : TipoPagante_Inquilino;
    const QString nome = Nomi[scelta]->text();
    const EsitoScadenzaManuale esito =
        RegistraScadenzaManuale(Data_aaaammgg(text1->Testo()), Codici[scelta], codice_unita, text2->text(),
                                TipoScadenza_Manuale, soggetto, text3->valore(), nullptr, &nome);
    // From here on, an early return leaves the fields as typed, so the user can correct them and
    // try again.
    if (PersonaCambiata(esito)) return;
    if (esito == EsitoScadenzaManuale::PersonaMancante) {
        // The unit's person is not registered: the due would belong to nobody.
        Errore(msg_incassi::NominativoMancante, Combo1);
        return;
    }
    if (esito != EsitoScadenzaManuale::Fatto && esito != EsitoScadenzaManuale::ErroreArchivio) return;
    // Written, or its write failed (reported): ready for the next due.
    SvuotaUnita();
    // The date in text1 is not reset here, unlike the amount, the persons and the description.
    text3->impostaValore(0);
    SvuotaPersone();
    text2->clear();
    text2->setFocus();
}

} // namespace zp
