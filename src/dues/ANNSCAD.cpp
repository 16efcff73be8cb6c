#include "dues/ANNSCAD.h"
#include "platform/widgets/ListaScelta.h"

#include "dues/ComuniIncassi.h"
#include "dues/Incassi.h"
#include "platform/widgets/SceltaRiga.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QFontMetrics>
#include <QGridLayout>

#include <algorithm>
#include <cmath>

namespace zp {

namespace {

// The least amount of a credit: a credit row may be typed down to this
// figure, or to its own amount when that is larger (a lira credit of ten
// million or more is shown and kept whole).
constexpr double kMinimoCredito = -9999999.0;
constexpr double kMassimoImporto = 99999999999.0;
// Two decimals and six whole digits in either currency.
constexpr int kCifreIntere = 6;
constexpr int kDecimali = 2;

// The whole digits the amount field takes for a due of `importo`: six, or
// as many as the due's own amount has (a lira due of a million or more is
// shown and typed whole).
int CifreImporto(double importo)
{
    const int cifre = static_cast<int>(QString::number(static_cast<qint64>(std::fabs(importo))).size());
    return std::max(kCifreIntere, cifre);
}

} // namespace

QString IntestazioneVariazioneScadenze(bool supercondominio)
{
    return supercondominio
               ? QStringLiteral(" Scadenza   Descrizione                                 Importo Scala Piano Interno  Edificio")
               : QStringLiteral(" Scadenza   Descrizione                                 Importo Scala Piano Interno ");
}

ANNSCAD::ANNSCAD() : FinestraTesoreria("ANNSCAD", QStringLiteral("Variazione/Annullamento scadenza"), true)
{
    auto* g = new QGridLayout(this);
    auto didascalia = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    combo1 = NuovaListaScelta("combo1", this);
    // A drop-down list: a person is chosen from it, nothing is typed in.
    ListaDaScegliere(combo1);
    combo1->setFont(CarattereFisso());
    combo100 = NuovaListaCodici(this);
    combo100->setObjectName(QStringLiteral("combo100"));
    Label1 = didascalia("Label1", IntestazioneVariazioneScadenze(rec_condo.supercondominio == 1));
    Label1->setFont(CarattereFisso());
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(CarattereFisso());
    List1->setMinimumSize(760, 220);
    text3 = new CampoData(QStringLiteral("text3"), this);
    text3->setFont(CarattereFisso());
    text2 = new CampoImporto("text2", kMinimoCredito, kMassimoImporto, this);
    text2->ImpostaCifre(kCifreIntere, kDecimali);
    text2->setFont(CarattereFisso());
    text2->setMinimumWidth(QFontMetrics(text2->font()).horizontalAdvance(QStringLiteral("-99999999999,99")) + 16);
    text2x = new QLineEdit(this);
    text2x->setObjectName(QStringLiteral("text2x"));
    text2x->setMaxLength(40);
    text2x->setFont(CarattereFisso());

    g->addWidget(didascalia("Label2", QStringLiteral("Nominativo")), 0, 0);
    g->addWidget(combo1, 0, 1, 1, 3);
    g->addWidget(Label1, 1, 0, 1, 4);
    g->addWidget(List1, 2, 0, 1, 4);
    g->addWidget(didascalia("Label3", QStringLiteral("Scadenza")), 3, 0);
    g->addWidget(text3, 3, 1);
    g->addWidget(didascalia("Label4", QStringLiteral("Importo")), 3, 2);
    g->addWidget(text2, 3, 3);
    g->addWidget(didascalia("Label5", QStringLiteral("Descrizione")), 4, 0);
    g->addWidget(text2x, 4, 1, 1, 3);
    Command3 = NuovoPulsante("Command3", QStringLiteral("&Varia"), this);
    command1 = NuovoPulsante("command1", QStringLiteral("&Elimina"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command3, command1, Command2}), 5, 0, 1, 4);

    connect(combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { combo1_Click(); });
    SuSceltaRiga(List1, this, [this](const QModelIndex&) { List1_Click(); });
    connect(Command3, &QPushButton::clicked, this, &ANNSCAD::Command3_Click);
    connect(command1, &QPushButton::clicked, this, &ANNSCAD::command1_Click);
    connect(text3, &CampoData::uscito, this, &ANNSCAD::text3_LostFocus);

    RiempiListaNominativi(combo1, combo100);
    text2->impostaValore(0);
    AbilitaMenuTestoCampi(this, {"text3", "text2", "text2x"});
    AbilitaVirgolaTastierino(this);
}

void ANNSCAD::combo1_Click()
{
    if (combo1->currentText().isEmpty()) return;
    List1->clear();
    elencate_.clear();
    const int i = IndiceScelto(combo1);
    if (i < 0) return;
    elencate_ = ScadenzeVariabili(combo100->itemText(i));
    RiempiElencoScadenze(List1, elencate_);
}

const VoceScadenza* ANNSCAD::VoceScelta() const
{
    if (combo1->currentText().isEmpty() || IndiceScelto(combo1) < 0) return nullptr;
    const QListWidgetItem* riga = List1->currentItem();
    if (riga == nullptr || !riga->isSelected()) return nullptr;
    const int n = List1->row(riga);
    if (n < 0 || n >= static_cast<int>(elencate_.size())) return nullptr;
    return &elencate_[static_cast<size_t>(n)];
}

void ANNSCAD::List1_Click()
{
    const QListWidgetItem* riga = List1->currentItem();
    if (riga == nullptr) return;
    Apri_sd();
    DatiScadenza due;
    const bool letta = stato_archivi == 0 && Leggi(arch_sd, 0, 1, ChiaveRigaElenco(riga->text()), due) == 0;
    Chiudi_sd();
    // A row deleted meanwhile: nothing is shown.
    if (!letta) return;
    text3->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(QString::fromStdString(due.data_scadenza))));
    text2x->setText(QString::fromStdString(due.descrizione));
    if (due.addebito != 0) {
        // A charge cannot be turned into a credit.
        text2->impostaMinimo(0);
        text2->ImpostaCifre(CifreImporto(due.addebito), kDecimali);
        text2->impostaValore(due.addebito);
    }
    if (due.accredito != 0) {
        text2->impostaMinimo(std::min(kMinimoCredito, -due.accredito));
        text2->ImpostaCifre(CifreImporto(due.accredito), kDecimali);
        text2->impostaValore(-due.accredito);
    }
}

void ANNSCAD::text3_LostFocus()
{
    QString testo = text3->Testo();
    if (!Controllo_data(testo)) {
        text3->setFocus();
        return;
    }
    text3->ImpostaTesto(testo);
}

void ANNSCAD::Command3_Click()
{
    const VoceScadenza* voce = VoceScelta();
    if (voce == nullptr) return;
    // A date its leaving has just refused has been told: nothing is asked.
    if (RifiutatoUscendo(text3)) {
        text3->setFocus();
        return;
    }
    if (Messaggio(QStringLiteral("Variare la scadenza selezionata?"), 292, QStringLiteral("Attenzione")) != 6) return;
    const Currency importo = text2->valore();
    if (importo.isZero()) {
        Errore(QStringLiteral("Non è stato inserito l'importo"), text2);
        return;
    }
    QString data = text3->Testo();
    if (data.isEmpty() || data == QStringLiteral("__/__/____")) {
        Errore(QStringLiteral("Non è stata inserita la data"), text3);
        return;
    }
    // A date that is no date would be stored as it stands.
    if (!Controllo_data(data)) {
        text3->setFocus();
        return;
    }
    // A due settled, deleted or replaced meanwhile at another workstation:
    // said, and the window keeps what it shows.
    const EsitoVariazione esito =
        VariaScadenza(voce->chiave, Data_aaaammgg(data), text2x->text(), importo, &voce->dati);
    if (const QString rifiuto = TestoEsitoVariazione(esito, false); !rifiuto.isEmpty()) {
        Messaggio(rifiuto, 48, QStringLiteral("Errore"));
        return;
    }
    combo1_Click();
    Command2->setFocus();
}

void ANNSCAD::command1_Click()
{
    const VoceScadenza* voce = VoceScelta();
    if (voce == nullptr) return;
    if (Messaggio(QStringLiteral("Cancellare la scadenza selezionata?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    const EsitoVariazione esito = EliminaScadenza(voce->chiave, &voce->dati);
    if (const QString rifiuto = TestoEsitoVariazione(esito, true); !rifiuto.isEmpty()) {
        Messaggio(rifiuto, 48, QStringLiteral("Errore"));
        return;
    }
    combo1_Click();
    Command2->setFocus();
}

} // namespace zp
