/*
 * Sums the expense registrations by expense item and writes the result to the spreadsheet. The
 * item archive is read first into a vector of rows, then one pass over the registrations finds
 * each row through a hash from description to position and adds the amount to it. The rows must
 * therefore be loaded before summing and keep their positions while the sums run. STAT1 chains
 * these steps behind its OK button and moves a progress bar through a callback; the loading and
 * summing functions do not depend on the window.
 */
#include "reports/StatisticheSpese.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zp {

namespace statistiche_spese {

// The expense kinds 1 to 4 (to allocate and individual).
constexpr int16_t kPrimoTipoNonSpesa = 5;
// Item kinds below 2 are expenses; 2 and 3 are credits.
constexpr int16_t kPrimaVoceCredito = 2;

} // namespace statistiche_spese

// Reads the items through index 1 until a read returns nonzero. If the archive does not open the
// result is empty, which callers cannot tell from an archive without items. The amounts of the
// rows are left for the summing functions to fill.
std::vector<VoceStatistica> Voci_statistica(bool solo_spese)
{
    std::vector<VoceStatistica> voci;
    Apri_spe();
    if (stato_archivi != 0)
        return voci;
    Inizio(arch_spe, 1);
    DatiVoceSpesa letta;
    while (LeggiSuccessivo(arch_spe, 1, letta) == 0) {
        if (solo_spese && letta.tipo_voce >= statistiche_spese::kPrimaVoceCredito)
            continue;
        VoceStatistica voce;
        voce.voce = QString::fromStdString(letta.descrizione);
        voce.categoria = QString::fromStdString(letta.categoria);
        voci.push_back(voce);
    }
    Chiudi_spe();
    return voci;
}

// The values are positions in the vector, so the index goes stale as soon as rows are moved,
// inserted or removed. With the same description in rows 2 and 5, row 5 is stored first and then
// replaced by 2, and the amounts go to row 2.
QHash<QString, int> Indice_voci(const std::vector<VoceStatistica>& voci)
{
    QHash<QString, int> indice;
    indice.reserve(static_cast<qsizetype>(voci.size()));
    // insert replaces: walking back, the first row of a description wins.
    for (std::size_t i = voci.size(); i-- > 0;)
        indice.insert(voci[i].voce, static_cast<int>(i));
    return indice;
}

// A failed read of the counter gives 0, so callers that size a progress bar with it must keep the
// maximum above zero themselves.
int Registrazioni_periodo()
{
    DatiProgressivo progressivo;
    if (Leggi(arch_pr, 0, 1, QStringLiteral("mc"), progressivo) != 0)
        return 0;
    return progressivo.valore;
}

// Adds to what the rows already hold, so they must arrive with their spent amounts at zero; a
// second call on the same vector would double them. When the archive does not open the rows stay
// as they were and the result is 0.
double Somma_spese_voci(std::vector<VoceStatistica>& voci, const QString& oggi, const std::function<void()>& avanza)
{
    double totale_ad_oggi = 0;
    const QHash<QString, int> indice = Indice_voci(voci);
    // Dates are compared as text, which follows calendar order because year, month and day have
    // fixed widths: "20240131" comes before "20240201".
    const std::string fino_a = oggi.toStdString();
    Apri_mc();
    if (stato_archivi != 0)
        return totale_ad_oggi;
    Inizio(arch_mc, 1);
    DatiMovimento m;
    while (LeggiSuccessivo(arch_mc, 1, m) == 0) {
        // This skip also passes over the progress callback, so receipts, credits and zero amounts
        // do not move the bar.
        if (m.tipo >= statistiche_spese::kPrimoTipoNonSpesa || m.avere == 0.0)
            continue;
        const auto trovata = indice.constFind(QString::fromStdString(m.voce_spesa));
        if (trovata != indice.constEnd()) {
            VoceStatistica& voce = voci[static_cast<std::size_t>(trovata.value())];
            const Currency importo(m.avere);
            voce.speso += importo;
            if (m.data <= fino_a) {
                voce.speso_ad_oggi += importo;
                // The running total is a double fed with the amount as read, while the rows add it
                // after conversion to Currency.
                totale_ad_oggi += m.avere;
            }
        }
        if (avanza)
            avanza();
    }
    Chiudi_mc();
    return totale_ad_oggi;
}

void Carica_foglio_statistica_spese(const std::vector<VoceStatistica>& voci)
{
    FoglioModello& foglio = Inizia_foglio();
    foglio.ImpostaTesto(2, 1, QStringLiteral("Voce di spesa"));
    foglio.ImpostaTesto(2, 2, QStringLiteral("Importo"));
    int listate = 0;
    Currency totale;
    for (const VoceStatistica& voce : voci) {
        // The total is taken over the rows before the zero test; the skipped ones add nothing to
        // it.
        totale += voce.speso;
        if (voce.speso == Currency())
            continue;
        ++listate;
        foglio.ImpostaTesto(listate + 2, 1, voce.voce);
        foglio.ImpostaNumero(listate + 2, 2, voce.speso.toDouble());
    }
    // The largest amount first.
    const int ultima = static_cast<int>(voci.size()) + 3;
    // Sorting must come before the total is written: the sorted area reaches row voci.size() + 3,
    // which includes the total's row, and the total would be moved among the items.
    foglio.Ordina(FoglioArea{3, 1, ultima, 2}, true, -2);
    // Items fill rows 3 to listate + 2, so the total goes right below: with 4 items they take rows
    // 3 to 6 and the total row 7.
    const int riga_totale = listate + 3;
    foglio.ImpostaNumero(riga_totale, 2, totale.toDouble());
    foglio.Seleziona(riga_totale, 2, riga_totale, 2);
    foglio.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    for (int r = 3; r < riga_totale; ++r) {
        // Row 3 with the total in row 7 gets b3/b7. The formulas are written after sorting, so
        // each one refers to the item that ended up on its row.
        foglio.ImpostaFormula(r, 3, QStringLiteral("b%1/b%2").arg(r).arg(riga_totale));
        foglio.Seleziona(r, 3, r, 3);
        foglio.ImpostaCellaAttiva(r, 3);
        foglio.ImpostaFormatoNumero(QStringLiteral("##0,0%"));
    }
    foglio.Seleziona(2, 1, 2, 2);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    // The selection stops at column 2, so the amount format does not overwrite the percentage
    // format just given to column 3.
    foglio.Seleziona(1, 1, listate + 4, 2);
    foglio.ImpostaFormatoNumero(Formato_importi_foglio());
    foglio.LarghezzaAutomatica(1, 1, riga_totale, 2, true);
    Concludi_foglio();
}

STAT1::STAT1(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("STAT1"));
    setWindowTitle(QStringLiteral("Statistica spese"));
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Label1 = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    command1->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(Label1);
    disposizione->addWidget(ProgressBar1);
    disposizione->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, &STAT1::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &STAT1::Command2_Click);
    ApplicaSfondo(this);
}

void STAT1::command1_Click()
{
    ProgressBar1->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<VoceStatistica> voci = Voci_statistica(true);
    // The maximum is kept at 1 or more because a QProgressBar with both limits at 0 shows a busy
    // indicator instead of progress.
    ProgressBar1->setRange(0, std::max(1, static_cast<int>(voci.size()) + Registrazioni_periodo()));
    // "99999999" sorts after any real date key, so no registration is cut off by date; the
    // returned sum is not needed here.
    Somma_spese_voci(voci, QStringLiteral("99999999"), [this] {
        if (ProgressBar1->value() < ProgressBar1->maximum())
            ProgressBar1->setValue(ProgressBar1->value() + 1);
    });
    Carica_foglio_statistica_spese(voci);
    // Override cursors are stacked in Qt, so this call must match the one that set the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    close();
}

void STAT1::Command2_Click()
{
    close();
}

} // namespace zp
