#include "dues/REGSCAD.h"

#include "dues/Incassi.h"
#include "dues/REGSCAD2.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QGridLayout>

namespace zp {

REGSCAD::REGSCAD() : FinestraTesoreria("REGSCAD", QStringLiteral("Registrazione manuale saldo precedente gestione"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto nome = [this](const char* n) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(n));
        l->setFont(CarattereFisso());
        l->setFrameShape(QFrame::Box);
        l->setMinimumWidth(260);
        return l;
    };
    Text1 = NuovoCampoData("Text1", this);
    Label13 = etichetta("Label13", IntestazioneElencoUnita(rec_condo.supercondominio == 1));
    Label13->setFont(CarattereFisso());
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo1->setFont(CarattereFisso());
    Combo100 = NuovaListaCodici(this);
    Option1 = new QRadioButton(QStringLiteral("Proprietario"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Inquilino"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label2 = nome("Label2");
    Label4 = nome("Label4");
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(40);
    const bool euro = gestione_euro == 1;
    text3 = new CampoImporto("text3", euro ? -999999.99 : -999999999.0, euro ? 999999.99 : 999999999.0, this);

    g->addWidget(etichetta("Label1", QStringLiteral("Data")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Label13, 1, 0, 1, 2);
    g->addWidget(Combo1, 2, 0, 1, 2);
    g->addWidget(Option1, 3, 0);
    g->addWidget(Label2, 3, 1);
    g->addWidget(Option2, 4, 0);
    g->addWidget(Label4, 4, 1);
    g->addWidget(etichetta("Label3", QStringLiteral("Descrizione")), 5, 0);
    g->addWidget(Text2, 5, 1);
    g->addWidget(etichetta("Label5", QStringLiteral("Importo")), 6, 0);
    g->addWidget(text3, 6, 1);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 7, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, &REGSCAD::Command1_Click);
    connect(Text1, &CampoData::uscito, this, &REGSCAD::Text1_LostFocus);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });

    for (const auto& [chiave, riga] : ElencoUnitaCondominio()) {
        Combo1->addItem(riga);
        Combo100->addItem(chiave);
    }
    Combo1->setCurrentIndex(-1);
    Option1->setChecked(true);
    Text1->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(inizio_gestione)));
    Text2->setText(QStringLiteral("Saldo precedente gestione"));
    AbilitaMenuTestoCampi(this);
}

void REGSCAD::Text1_LostFocus()
{
    QString testo = Text1->Testo();
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        Text1->setFocus();
        return;
    }
    Text1->ImpostaTesto(testo);
}

void REGSCAD::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    Label2->clear();
    Label4->clear();
    Label6.clear();
    Label7.clear();
    Option1->setChecked(true);
    Option2->setEnabled(true);
    Apri_edi();
    DatiUnita u;
    const bool letta = Leggi(arch_edi, 0, 1, Combo100->itemText(i), u) == 0;
    Chiudi_edi();
    if (letta) {
        Apri_pp();
        auto leggi = [](const std::string& codice, QLabel* nome, QString& chiave) {
            DatiNominativo p;
            if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), p) == 0) {
                nome->setText(QString::fromStdString(p.nominativo));
                chiave = QString::fromStdString(codice);
            } else {
                Beep();
                Messaggio(QStringLiteral("Il nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
            }
        };
        leggi(u.codice_proprietario, Label2, Label6);
        if (!u.codice_inquilino.empty()) leggi(u.codice_inquilino, Label4, Label7);
        Chiudi_pp();
    }
    Option2->setEnabled(!Label4->text().isEmpty());
}

void REGSCAD::Command1_Click()
{
    QString data = Text1->Testo();
    if (!Controllo_data(data) || !Data_in_gestione(data)) {
        Text1->setFocus();
        return;
    }
    const Currency importo = text3->valore();
    if (importo.isZero()) {
        Errore(QStringLiteral("Non è stato inserito l'importo"), text3);
        return;
    }
    if (Text2->text().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la descrizione"), Text2);
        return;
    }
    const int unita = IndiceScelto(Combo1);
    if (Combo1->currentText().isEmpty() || unita < 0) {
        Errore(QStringLiteral("Non è stato inserito l'immobile"), Combo1);
        return;
    }
    const bool inquilino = Option2->isChecked();
    const QString persona = inquilino ? Label7 : Label6;
    // The unit's person is not registered: the balance would belong to nobody.
    if (persona.isEmpty()) {
        Errore(QStringLiteral("Il nominativo non risulta più registrato"), Combo1);
        return;
    }
    const int16_t tipo = inquilino ? TipoScadenza_SaldoPrecedenteInquilino : TipoScadenza_SaldoPrecedenteProprietario;
    const QString codice_unita = Combo100->itemText(unita);
    if (SaldoPrecedenteRegistrato(codice_unita, tipo)) {
        Beep();
        if (Messaggio(QStringLiteral("Risulta già registrato il saldo della precedente gestione. Registrare lo stesso?"),
                      292, QStringLiteral("Attenzione")) != 6)
            return;
    }
    const EsitoScadenzaManuale esito =
        RegistraScadenzaManuale(Data_aaaammgg(data), persona, codice_unita, Text2->text(), tipo,
                                inquilino ? TipoPagante_Inquilino : TipoPagante_Proprietario, importo);
    if (esito != EsitoScadenzaManuale::Fatto) return;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    text3->impostaValore(0);
    Label2->clear();
    Label4->clear();
    Label6.clear();
    Label7.clear();
    Option1->setChecked(true);
    Text1->setFocus();
}

} // namespace zp
