#include "dues/REGINC3.h"

#include "dues/ComuniIncassi.h"

#include "dues/REGINC2.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace zp {

REGINC3::REGINC3() : FinestraTesoreria("REGINC3", QStringLiteral("Registrazione acconto"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Text1 = NuovoCampoData("Text1", this);
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo100 = NuovaListaCodici(this);
    Label1 = etichetta("Label1", QString());
    Label1->setFont(CarattereFisso());
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(CarattereFisso());
    List1->setMinimumSize(760, 200);
    const bool euro = gestione_euro == 1;
    Text2 = new CampoImporto("Text2", 0.0, euro ? 999999.99 : 999999999.0, this);
    text3 = new QLineEdit(this);
    text3->setObjectName(QStringLiteral("text3"));
    text3->setMaxLength(40);
    Combo4 = NuovaListaScelta("Combo4", this);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));

    g->addWidget(etichetta("Label2", QStringLiteral("Data")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(etichetta("Label4", QStringLiteral("Nominativo")), 1, 0);
    g->addWidget(Combo1, 1, 1, 1, 3);
    g->addWidget(Label1, 2, 0, 1, 4);
    g->addWidget(List1, 3, 0, 1, 4);
    g->addWidget(etichetta("Label5", QStringLiteral("Importo incassato:")), 4, 0);
    g->addWidget(Text2, 4, 1);
    g->addWidget(etichetta("Label6", QStringLiteral("Descrizione:")), 4, 2);
    g->addWidget(text3, 4, 3);
    g->addWidget(etichetta("Label8", QStringLiteral("Conto corrente/Cassa contante")), 5, 0);
    g->addWidget(Combo4, 5, 1, 1, 3);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 6, 0, 1, 4);

    connect(Command1, &QPushButton::clicked, this, &REGINC3::Command1_Click);
    connect(Text1, &CampoData::uscito, this, &REGINC3::Text1_LostFocus);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    Combo4->installEventFilter(this);

    Apri_pp();
    if (stato_archivi == 0) {
        Inizio(arch_pp, 1);
        DatiNominativo p;
        QString codice;
        while (LeggiSuccessivo(arch_pp, 1, p, &codice) == 0) {
            Combo1->addItem(QString::fromStdString(p.nominativo));
            Combo100->addItem(codice);
        }
        Chiudi_pp();
    }
    Combo1->setCurrentIndex(-1);
    RiempiListaConti(Combo4, Combo400);
    // This list's heading starts one column further left than the receipts'.
    Label1->setText(IntestazioneElencoScadenze(rec_condo.supercondominio == 1).mid(2));
    Text1->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this);
}

bool REGINC3::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (SvuotaListaConCanc(Combo4, oggetto, evento))
        return true;
    return FinestraTesoreria::eventFilter(oggetto, evento);
}

void REGINC3::Text1_LostFocus()
{
    ControllaDataIncasso(Text1);
}

void REGINC3::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    List1->clear();
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    const bool super = rec_condo.supercondominio == 1;
    Apri_edi();
    // The open amount decides whether a due is listed; the line shows its
    // whole charge.
    for (const ScadenzaAperta& s : ScadenzeAperte(Combo100->itemText(i))) {
        DatiUnita unita;
        const bool letta = Leggi(arch_edi, 0, 1, QString::fromStdString(s.dati.codice_unita), unita) == 0;
        if (!letta) {
            Beep();
            Messaggio(msg_incassi::UnitaMancante, 48, QString());
        }
        List1->addItem(RigaElencoScadenze(s.chiave, s.dati, s.addebito, letta ? &unita : nullptr, super));
    }
    Chiudi_edi();
}

void REGINC3::Command1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    QListWidgetItem* riga = List1->currentItem();
    if (riga == nullptr || !riga->isSelected()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionata nessuna scadenza"), 48, QString());
        return;
    }
    const Currency importo = Text2->valore();
    if (importo.isZero()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato inserito l'importo"), 48, QString());
        return;
    }
    if (text3->text().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita la descrizione"), 48, QString());
        return;
    }
    const int conto = IndiceScelto(Combo4);
    if (Combo4->currentText().isEmpty() || conto < 0) {
        Errore(msg_incassi::ContoMancante, Combo4);
        return;
    }
    const EsitoIncasso esito = RegistraIncasso(ChiaveRigaElenco(riga->text()), Data_aaaammgg(data),
                                               Combo400->itemText(conto), importo, text3->text(),
                                               TipoMovimento_IncassoAcconto);
    if (esito == EsitoIncasso::ErroreArchivio) return;
    if (esito != EsitoIncasso::Fatto) {
        Beep();
        Messaggio(TestoEsitoIncasso(esito), 48, QString());
        return;
    }
    List1->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo4->setCurrentIndex(-1);
    Combo4->setEditText(QString());
    Text2->impostaValore(0);
    text3->clear();
    Combo1->setFocus();
}

} // namespace zp
