#include "dues/REGINC2.h"

#include "dues/ComuniIncassi.h"

#include "dues/REGINC.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace zp {

QString IntestazioneElencoScadenze(bool supercondominio)
{
    return supercondominio
               ? QStringLiteral("   Data       Descrizione                                 Importo Scala Piano Interno  Edificio")
               : QStringLiteral("   Data       Descrizione                                 Importo Scala Piano Interno ");
}

QString RigaElencoScadenze(const QString& chiave, const DatiScadenza& due, Currency importo, const DatiUnita* unita,
                           bool supercondominio)
{
    QString riga = Data_con_barre(Data_ggmmaaaa(QString::fromStdString(due.data)));
    riga += QLatin1Char(' ');
    riga += QString::fromStdString(due.descrizione).leftJustified(40, QLatin1Char(' '), true);
    riga += ImportoScadenza(importo).rightJustified(11);
    riga += QLatin1Char(' ');
    if (unita) {
        riga += QString::fromStdString(unita->scala).leftJustified(6, QLatin1Char(' '), true);
        riga += QString::fromStdString(unita->piano).leftJustified(6, QLatin1Char(' '), true);
        riga += QString::fromStdString(unita->interno).leftJustified(8, QLatin1Char(' '), true);
    } else {
        riga += QString(20, QLatin1Char(' '));
    }
    riga += QLatin1Char(' ');
    if (supercondominio && unita) {
        const int n = QString::fromStdString(unita->codice_edificio).toInt();
        if (n >= 0 && n < int(rec_condo.nomi_edifici.size())) riga += QString::fromStdString(rec_condo.nomi_edifici[n]);
    }
    riga += QString(30, QLatin1Char(' '));
    riga += chiave;
    return riga;
}

QString ChiaveRigaElenco(const QString& riga)
{
    return riga.right(8);
}

namespace {

QString TotaleElenco(Currency totale)
{
    return Format(totale, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"));
}

} // namespace

REGINC2::REGINC2() : FinestraTesoreria("REGINC2", QStringLiteral("Registrazione incasso"))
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
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumSize(760, 220);
    Label3 = etichetta("Label3", QString());
    Label7 = etichetta("Label7", QString());
    Combo4 = NuovaListaScelta("Combo4", this);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));

    g->addWidget(etichetta("Label2", QStringLiteral("Data")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(etichetta("Label4", QStringLiteral("Nominativo")), 1, 0);
    g->addWidget(Combo1, 1, 1, 1, 3);
    g->addWidget(Label1, 2, 0, 1, 4);
    g->addWidget(List1, 3, 0, 1, 4);
    g->addWidget(etichetta("Label5", QStringLiteral("Totale:")), 4, 0);
    g->addWidget(Label3, 4, 1);
    g->addWidget(etichetta("Label6", QStringLiteral("Totale importi selezionati:")), 4, 2);
    g->addWidget(Label7, 4, 3);
    g->addWidget(etichetta("Label8", QStringLiteral("Conto corrente/Cassa contante")), 5, 0);
    g->addWidget(Combo4, 5, 1, 1, 3);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({Command1, Command2}), 6, 0, 1, 4);

    connect(Command1, &QPushButton::clicked, this, &REGINC2::Command1_Click);
    connect(Text1, &CampoData::uscito, this, &REGINC2::Text1_LostFocus);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    connect(List1, &QListWidget::itemSelectionChanged, this, &REGINC2::List1_Click);
    Combo4->installEventFilter(this);

    // The persons by name, with their codes at the same positions.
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
    Label1->setText(IntestazioneElencoScadenze(rec_condo.supercondominio == 1));
    Text1->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this);
}

bool REGINC2::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (SvuotaListaConCanc(Combo4, oggetto, evento))
        return true;
    return FinestraTesoreria::eventFilter(oggetto, evento);
}

void REGINC2::Text1_LostFocus()
{
    ControllaDataIncasso(Text1);
}

void REGINC2::Combo1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    List1->clear();
    Label3->clear();
    Label7->clear();
    importi_elenco.clear();
    const int i = IndiceScelto(Combo1);
    if (i < 0) return;
    const QString persona = Combo100->itemText(i);
    const bool super = rec_condo.supercondominio == 1;
    Currency totale;
    Apri_edi();
    // One pass over the person's rows gives the dues and what was paid on them.
    for (const ScadenzaAperta& s : ScadenzeAperte(persona)) {
        DatiUnita unita;
        const bool letta = Leggi(arch_edi, 0, 1, QString::fromStdString(s.dati.codice_unita), unita) == 0;
        if (!letta) {
            Beep();
            Messaggio(msg_incassi::UnitaMancante, 48, QString());
        }
        // The line shows what is still to be received: that is what the
        // receipt takes.
        List1->addItem(RigaElencoScadenze(s.chiave, s.dati, s.aperto, letta ? &unita : nullptr, super));
        importi_elenco.push_back(s.aperto);
        totale += s.aperto;
    }
    Chiudi_edi();
    Label3->setText(TotaleElenco(totale));
}

void REGINC2::List1_Click()
{
    Currency totale;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected() && i < int(importi_elenco.size())) totale += importi_elenco[size_t(i)];
    Label7->setText(TotaleElenco(totale));
}

void REGINC2::Pulisci()
{
    List1->clear();
    importi_elenco.clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Label3->clear();
    Label7->clear();
    Combo4->setCurrentIndex(-1);
    Combo4->setEditText(QString());
    Combo1->setFocus();
}

void REGINC2::Command1_Click()
{
    if (Combo1->currentText().isEmpty()) return;
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    const int conto = IndiceScelto(Combo4);
    if (Combo4->currentText().isEmpty() || conto < 0) {
        Errore(msg_incassi::ContoMancante, Combo4);
        return;
    }
    const QString descrizione = QStringLiteral("Incasso ") + Combo1->currentText().left(30).trimmed();
    const QString codice_conto = Combo400->itemText(conto);
    const QString giorno = Data_aaaammgg(data);
    for (int i = 0; i < List1->count(); ++i) {
        if (!List1->item(i)->isSelected()) continue;
        const EsitoIncasso esito = RegistraIncasso(ChiaveRigaElenco(List1->item(i)->text()), giorno, codice_conto,
                                                   Currency(), descrizione, TipoMovimento_Incasso);
        // A due settled meanwhile elsewhere is not received twice; the
        // others go on.
        if (esito == EsitoIncasso::GiaPagata || esito == EsitoIncasso::NonTrovata) {
            Beep();
            Messaggio(TestoEsitoIncasso(esito) + QStringLiteral(": ") +
                          List1->item(i)->text().left(51).trimmed(),
                      48, QString());
        }
    }
    Pulisci();
}

} // namespace zp
