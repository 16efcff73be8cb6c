#include "dues/REGSCAD2.h"

#include "dues/Incassi.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QButtonGroup>
#include <QGridLayout>

namespace zp {

QString IntestazioneElencoUnita(bool supercondominio)
{
    return supercondominio ? QStringLiteral("Edificio             Unità           Scala Piano Interno")
                           : QStringLiteral("Unità           Scala Piano Interno");
}

std::vector<std::pair<QString, QString>> ElencoUnitaCondominio()
{
    std::vector<std::pair<QString, QString>> elenco;
    const bool super = rec_condo.supercondominio == 1;
    Apri_edi();
    if (stato_archivi != 0) return elenco;
    for (int b = 1; b <= rec_condo.numero_edifici && b < int(rec_condo.unita_per_edificio.size()); ++b) {
        for (int u = 1; u <= rec_condo.unita_per_edificio[size_t(b)]; ++u) {
            const QString chiave =
                QStringLiteral("%1%2").arg(b, 2, 10, QLatin1Char('0')).arg(u, 3, 10, QLatin1Char('0'));
            DatiUnita unita;
            if (Leggi(arch_edi, 0, 1, chiave, unita) != 0) continue;
            QString riga;
            if (super) riga += QString::fromStdString(rec_condo.nomi_edifici[size_t(b)]).leftJustified(21);
            riga += QString::fromStdString(unita.descrizione).leftJustified(16);
            riga += QString::fromStdString(unita.scala).leftJustified(6);
            riga += QString::fromStdString(unita.piano).leftJustified(6);
            riga += QString::fromStdString(unita.interno);
            elenco.push_back({chiave, riga});
        }
    }
    Chiudi_edi();
    return elenco;
}

REGSCAD2::REGSCAD2() : FinestraTesoreria("REGSCAD2", QStringLiteral("Registrazione manuale scadenza"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    text1 = NuovoCampoData("text1", this);
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setMaxLength(40);
    text2->setFont(CarattereFisso());
    const bool euro = gestione_euro == 1;
    text3 = new CampoImporto("text3", euro ? -999999.99 : -999999999.0, euro ? 999999.99 : 999999999.0, this);
    text3->setFont(CarattereFisso());
    Label13 = etichetta("Label13", IntestazioneElencoUnita(rec_condo.supercondominio == 1));
    Label13->setFont(CarattereFisso());
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo1->setFont(CarattereFisso());
    Combo100 = NuovaListaCodici(this);
    Option1 = new QRadioButton(QStringLiteral("Proprietario"), this);
    Option2 = new QRadioButton(QStringLiteral("Inquilino"), this);
    Option3 = new QRadioButton(this);
    Option4 = new QRadioButton(this);
    auto* gruppo = new QButtonGroup(this);
    const char* nomi_opzioni[4] = {"Option1", "Option2", "Option3", "Option4"};
    QRadioButton* opzioni[4] = {Option1, Option2, Option3, Option4};
    for (int i = 0; i < 4; ++i) {
        opzioni[i]->setObjectName(QString::fromLatin1(nomi_opzioni[i]));
        gruppo->addButton(opzioni[i]);
        Nomi[i] = new QLabel(this);
        Nomi[i]->setObjectName(QStringLiteral("Nome%1").arg(i + 1));
        Nomi[i]->setFont(CarattereFisso());
        Nomi[i]->setFrameShape(QFrame::Box);
        Nomi[i]->setMinimumWidth(220);
    }

    g->addWidget(etichetta("Label1", QStringLiteral("Data")), 0, 0);
    g->addWidget(text1, 0, 1);
    g->addWidget(etichetta("Label2", QStringLiteral("Descrizione")), 1, 0);
    g->addWidget(text2, 1, 1, 1, 3);
    g->addWidget(etichetta("Label3", QStringLiteral("Importo")), 2, 0);
    g->addWidget(text3, 2, 1);
    g->addWidget(Label13, 3, 0, 1, 4);
    g->addWidget(Combo1, 4, 0, 1, 4);
    g->addWidget(etichetta("Label4", QStringLiteral("Attuale")), 5, 0, 1, 2);
    g->addWidget(etichetta("Label5", QStringLiteral("Precedente")), 5, 2, 1, 2);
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
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });

    for (const auto& [chiave, riga] : ElencoUnitaCondominio()) {
        Combo1->addItem(riga);
        Combo100->addItem(chiave);
    }
    Combo1->setCurrentIndex(-1);
    Option1->setChecked(true);
    AbilitaMenuTestoCampi(this);
}

void REGSCAD2::text1_LostFocus()
{
    QString testo = text1->Testo();
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        text1->setFocus();
        return;
    }
    text1->ImpostaTesto(testo);
}

void REGSCAD2::SvuotaPersone()
{
    for (int i = 0; i < 4; ++i) {
        Nomi[i]->clear();
        Codici[i].clear();
    }
}

void REGSCAD2::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    SvuotaPersone();
    Option1->setChecked(true);
    Option2->setEnabled(true);
    Option3->setEnabled(true);
    Option4->setEnabled(true);
    Apri_edi();
    DatiUnita u;
    const bool letta = Leggi(arch_edi, 0, 1, Combo100->itemText(i), u) == 0;
    Chiudi_edi();
    if (letta) {
        // Current owner, current tenant, previous owner, previous tenant.
        std::string codici[4];
        codici[0] = u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario;
        codici[2] = u.subentro_proprietario == 1 ? u.codice_proprietario : std::string();
        codici[1] = u.subentro_inquilino == 1 ? u.codice_nuovo_inquilino : u.codice_inquilino;
        codici[3] = u.subentro_inquilino == 1 ? u.codice_inquilino : std::string();
        Apri_pp();
        for (int k : {0, 1, 2, 3}) {
            if (k != 0 && codici[k].empty()) continue;
            DatiNominativo p;
            if (Leggi(arch_pp, 0, 1, QString::fromStdString(codici[k]), p) == 0) {
                Nomi[k]->setText(QString::fromStdString(p.nominativo));
                Codici[k] = QString::fromStdString(codici[k]);
            } else {
                Beep();
                Messaggio(QStringLiteral("Il nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
            }
        }
        Chiudi_pp();
    }
    Option2->setEnabled(!Nomi[1]->text().isEmpty());
    Option3->setEnabled(!Nomi[2]->text().isEmpty());
    Option4->setEnabled(!Nomi[3]->text().isEmpty());
}

void REGSCAD2::command1_Click()
{
    QString data = text1->Testo();
    if (!Controllo_data(data) || !Data_in_gestione(data)) {
        text1->setFocus();
        return;
    }
    const Currency importo = text3->valore();
    if (importo.isZero()) {
        Errore(QStringLiteral("Non è stato inserito l'importo"), text3);
        return;
    }
    if (text2->text().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la descrizione"), text2);
        return;
    }
    const int unita = IndiceScelto(Combo1);
    if (Combo1->currentText().isEmpty() || unita < 0) {
        Errore(QStringLiteral("Non è stato inserito l'immobile"), Combo1);
        return;
    }
    int scelta = 0;
    if (Option2->isChecked()) scelta = 1;
    if (Option3->isChecked()) scelta = 2;
    if (Option4->isChecked()) scelta = 3;
    const int16_t soggetto = (scelta == 0 || scelta == 2) ? TipoPagante_Proprietario : TipoPagante_Inquilino;
    const EsitoScadenzaManuale esito =
        RegistraScadenzaManuale(Data_aaaammgg(data), Codici[scelta], Combo100->itemText(unita), text2->text(),
                                TipoScadenza_Manuale, soggetto, importo);
    if (esito == EsitoScadenzaManuale::PersonaMancante) {
        // The unit's person is not registered: the due would belong to nobody.
        Errore(QStringLiteral("Il nominativo non risulta più registrato"), Combo1);
        return;
    }
    if (esito != EsitoScadenzaManuale::Fatto) return;
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    text3->impostaValore(0);
    SvuotaPersone();
    Option1->setChecked(true);
    text2->clear();
    text2->setFocus();
}

} // namespace zp
