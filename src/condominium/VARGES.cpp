#include "condominium/VARGES.h"

#include "condominium/ComuniCondominio.h"
#include "condominium/PianoRate.h"
#include "platform/Currency.h"
#include "platform/widgets/CampoNumero.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zp {

namespace {
namespace varges_interno {

void LeggiGestione()
{
    Apri_ges();
    Leggi(arch_ges, 0, 1, QStringLiteral("1"), rec_ges);
    Errore_archivi(5, kArchivioGestione, 85);
    Chiudi_ges();
}

} // namespace varges_interno
} // namespace

VARGES::VARGES(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VARGES"));
    setWindowTitle(QStringLiteral("Variazione dati gestione"));

    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));

    Gestione = new QWidget;
    const CampiGestione campi =
        PaginaGestione(Gestione, QStringLiteral("text600"), QStringLiteral("Text1"), QStringLiteral("Text2"));
    text600 = campi.descrizione;
    Text1 = campi.inizio;
    Text2 = campi.fine;
    // A euro period takes two decimals and six whole digits, a lira period
    // whole numbers of up to nine digits; both may be negative.
    text3 = new CampoNumero(QStringLiteral("text3"), gestione_euro == 1 ? 6 : 9, gestione_euro == 1 ? 2 : 0, true,
                            Gestione);
    text3->setMinimumWidth(QFontMetrics(text3->font()).horizontalAdvance(QStringLiteral("-000.000.000,00")) + 16);
    campi.modulo->addRow(QStringLiteral("Saldo prec. gestione:"), text3);
    TabPro1->addTab(Gestione, QStringLiteral("Gestione"));

    PianoRate::Opzioni opzioni;
    opzioni.svuota_prima = true;
    opzioni.scelta_uscendo = true;
    Piano = new PianoRate(opzioni);
    TabPro1->addTab(Piano, QStringLiteral("Preventivo"));

    SchedeEPulsanti(this, TabPro1, Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, [this] { Registra(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Leaving the balance: the field shows the value it will save, as an
    // amount.
    text3->MostraMigliaia(true);
    for (QLineEdit* campo : {text600, static_cast<QLineEdit*>(Text1), static_cast<QLineEdit*>(Text2), static_cast<QLineEdit*>(text3)})
        AbilitaMenuTesto(campo);
    AbilitaMenuTestoCampi(this, {"Text200"});

    ApplicaSfondo(this, TabPro1);
    Carica();
    AbilitaVirgolaTastierino(this);
}

void VARGES::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!posizionata_) {
        posizionata_ = true;
        PosizionaFinestra(this, 8);
    }
}

void VARGES::MostraSaldo(double valore)
{
    // The whole figure, whatever the field would let one type, with the
    // thousands points of an amount.
    text3->setText(Format(valore, gestione_euro == 1 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0")));
}

double VARGES::SaldoPrecedente() const
{
    return ValoreNumero(text3->text()).toDouble();
}

void VARGES::Carica()
{
    varges_interno::LeggiGestione();
    text600->setText(QString::fromStdString(rec_ges.descrizione));
    Text1->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(QString::fromStdString(rec_ges.data_inizio))));
    Text2->ImpostaTesto(Data_con_barre(Data_ggmmaaaa(QString::fromStdString(rec_ges.data_fine))));
    MostraSaldo(rec_ges.saldo_precedente);
    Piano->CaricaPiano(rec_ges);
}

bool VARGES::Controlla()
{
    return ControllaDatiGestione(TabPro1, Gestione, false, text600, Text1, Text2, Piano);
}

void VARGES::Registra()
{
    if (!Controlla())
        return;

    // Read again under the archive's write lock: the fields this window
    // does not show (the budget's state, the instalments generated, what
    // the registrations keep there) keep what another workstation wrote
    // meanwhile, and none is written until this rewrite is done.
    Apri_ges();
    GruppoScritture gruppo;
    if (gruppo.Prendi({{arch_ges, kArchivioGestione}}, 780) != 0) {
        Chiudi_ges();
        return;
    }
    if (Leggi(arch_ges, 0, 1, QStringLiteral("1"), rec_ges) != 0) {
        Errore_archivi(5, kArchivioGestione, 85);
        Chiudi_ges();
        return;
    }
    Copia_record_ges();
    recw_ges.descrizione = text600->text().toStdString();
    recw_ges.data_inizio = Data_aaaammgg(Text1->Testo()).toStdString();
    recw_ges.data_fine = Data_aaaammgg(Text2->Testo()).toStdString();
    Piano->Memorizza(recw_ges);
    recw_ges.saldo_precedente = SaldoPrecedente();
    recw_ges.importi_euro = rec_ges.importi_euro;
    if (Scrivi(arch_ges, QStringLiteral("1"), recw_ges, 0) == 0)
        gruppo.Conferma();
    Errore_archivi(4, kArchivioGestione, 780);
    Chiudi_ges();

    varges_interno::LeggiGestione();
    inizio_gestione = QString::fromStdString(rec_ges.data_inizio);
    fine_gestione = QString::fromStdString(rec_ges.data_fine);
    ImpostaTitoloPrincipale(QString::fromStdString(rec_condo.descrizione), QString::fromStdString(rec_ges.descrizione));
    close();
}

} // namespace zp
