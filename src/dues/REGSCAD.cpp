/*
 * Registers by hand the balance that the owner or the tenant of a unit carries over from the
 * previous period. Choosing the unit reads its record and keeps a name and a code for each of the
 * two: Label2 with Label6 for the owner, Label4 with Label7 for the tenant. The option buttons
 * decide which pair is used at registration, and with it the type of due and of payer. Names and
 * codes are cleared together, so a name never stays beside another person's code.
 */
#include "dues/REGSCAD.h"

#include "dues/Incassi.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiUnita.h"

#include <QGridLayout>

namespace zp {

REGSCAD::REGSCAD()
    : FinestraRigaManuale("REGSCAD", QStringLiteral("Registrazione manuale saldo precedente gestione"))
{
    auto* g = new QGridLayout(this);
    Text1 = NuovoCampoData("Text1", this);
    Option1 = new QRadioButton(QStringLiteral("Proprietario"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Inquilino"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label2 = CasellaNome("Label2", 260);
    Label4 = CasellaNome("Label4", 260);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(40);
    const bool euro = gestione_euro == 1;
    // The range goes below zero as well, so a negative balance can be entered.
    text3 = new CampoImporto("text3", euro ? -999999.99 : -999999999.0, euro ? 999999.99 : 999999999.0, this);

    g->addWidget(Didascalia("Label1", QStringLiteral("Data")), 0, 0);
    g->addWidget(Text1, 0, 1);
    // Label13 and Combo1 belong to the base window; here they are only given their place in the
    // grid.
    g->addWidget(Label13, 1, 0, 1, 2);
    g->addWidget(Combo1, 2, 0, 1, 2);
    g->addWidget(Option1, 3, 0);
    g->addWidget(Label2, 3, 1);
    g->addWidget(Option2, 4, 0);
    g->addWidget(Label4, 4, 1);
    g->addWidget(Didascalia("Label3", QStringLiteral("Descrizione")), 5, 0);
    g->addWidget(Text2, 5, 1);
    g->addWidget(Didascalia("Label5", QStringLiteral("Importo")), 6, 0);
    g->addWidget(text3, 6, 1);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 7, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, &REGSCAD::Command1_Click);
    connect(Text1, &CampoData::uscito, this, &REGSCAD::Text1_LostFocus);
    // A text naming no unit shows nobody's names.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });

    Option1->setChecked(true);
    // The date proposed is the first day of the period.
    Text1->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(inizio_gestione)));
    Text2->setText(QStringLiteral("Saldo precedente gestione"));
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3"});
    AbilitaVirgolaTastierino(this);
}

void REGSCAD::Text1_LostFocus()
{
    LasciaData(Text1);
}

void REGSCAD::SvuotaPersone()
{
    Label2->clear();
    Label4->clear();
    Label6.clear();
    Label7.clear();
    // The choice goes back to the owner because Combo1_Click may disable Option2: a disabled
    // button left checked would still make Command1_Click register for the tenant.
    Option1->setChecked(true);
}

void REGSCAD::Combo1_Click()
{
    const QString chiave = UnitaScelta();
    SvuotaPersone();
    Option2->setEnabled(true);
    if (chiave.isEmpty()) return;
    Apri_edi();
    DatiUnita u;
    const bool letta = Leggi(arch_edi, 0, 1, chiave, u) == 0;
    Chiudi_edi();
    if (letta) {
        MostraNominativo(u.codice_proprietario, Label2, Label6);
        if (!u.codice_inquilino.empty()) MostraNominativo(u.codice_inquilino, Label4, Label7);
    }
    // The tenant can be chosen only if a name was found. This also covers a unit that could not be
    // read, as Label4 has just been cleared.
    Option2->setEnabled(!Label4->text().isEmpty());
}

void REGSCAD::Command1_Click()
{
    const QString codice_unita = UnitaDaRegistrare(Text1, text3, Text2);
    if (codice_unita.isEmpty()) return;
    const bool inquilino = Option2->isChecked();
    const QString persona = inquilino ? Label7 : Label6;
    // The unit's person is not registered: the balance would belong to nobody.
    if (persona.isEmpty()) {
        Errore(msg_incassi::NominativoMancante, Combo1);
        return;
    }
    const int16_t tipo = inquilino ? TipoScadenza_SaldoPrecedenteInquilino : TipoScadenza_SaldoPrecedenteProprietario;
    // The type is part of the question, so an owner's balance already registered raises no warning
    // for the tenant's. A balance found does not block the entry: the user may confirm a second
    // one.
    if (SaldoPrecedenteRegistrato(codice_unita, tipo)) {
        Beep();
        if (Messaggio(QStringLiteral("Risulta già registrato il saldo della precedente gestione. Registrare lo stesso?"),
                      292, QStringLiteral("Attenzione")) != 6)
            return;
    }
    const QString nome = (inquilino ? Label4 : Label2)->text();
    const EsitoScadenzaManuale esito =
        RegistraScadenzaManuale(Data_aaaammgg(Text1->Testo()), persona, codice_unita, Text2->text(), tipo,
                                inquilino ? TipoPagante_Inquilino : TipoPagante_Proprietario, text3->valore(), nullptr,
                                &nome);
    // PersonaCambiata comes first in the condition, so it is given every outcome. Unless the row
    // was written, the method ends before clearing the entry.
    if (PersonaCambiata(esito) || esito != EsitoScadenzaManuale::Fatto) return;
    SvuotaUnita();
    // Text1 and Text2 are not cleared here, so the date and description can serve for the next
    // unit.
    text3->impostaValore(0);
    SvuotaPersone();
    Text1->setFocus();
}

} // namespace zp
