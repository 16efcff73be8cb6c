// The posting of expenses against the bare writes of the same rows:
//   REGSPE   1,000 expenses by table with a supplier, paid through an
//            account (Registra: the "mc" lock held, the counters taken under
//            their locks and flushed, the balances read first, every row in
//            one group of writes);
//   raw      the same rows written straight: the counters rewritten, the
//            registration, the invoice and payment rows, the cash-journal
//            row and the account movement inserted, the cash totals and the
//            account rewritten, with no lock, flush, read or group.
// Each run posts into fresh archives of a folder in memory (so that the
// disk's flushes do not drown the program's own work). Prints both figures
// and "... ratio <n>": the postings' time over the raw writes'.
#include "expenses/Registrazione.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRegistrazioni = 1000;
int condominio_successivo = 1;

// Fresh archives of a new condominium, the counters at 0, one account and
// the cash totals; the counters' archive left open in arch_pr.
bool Prepara()
{
    using namespace zp;
    if (arch_pr != 0) ChiudiArchivio(arch_pr);
    codice_condominio = QStringLiteral("%1").arg(condominio_successivo++, 3, 10, QLatin1Char('0'));
    codice_gestione = QStringLiteral("01");
    if (!prova::CreaArchivi({"mc", "sf", "mca", "cas", "mcc", "cc", "pr"})) return false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return false;
    for (const char* c : {"mc", "sf", "mca", "mcc"}) ImpostaContatore(arch_pr, QLatin1String(c), 0);
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("cas")), h);
    Scrivi(h, QStringLiteral("1"), DatiCassa{}, 0);
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("cc")), h);
    DatiContoCorrente conto;
    conto.descrizione = "Banca";
    Scrivi(h, QStringLiteral("00001"), conto, 0);
    ChiudiArchivio(h);
    return true;
}

zp::Registrazione Spesa(int i)
{
    using namespace zp;
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(12.5);
    r.movimento.data = "20240310";
    r.movimento.voce_spesa = "Pulizia scale";
    r.movimento.voce_data = r.movimento.voce_spesa + r.movimento.data;
    r.movimento.codice_fornitore = "00007";
    r.movimento.descrizione = "Pulizia " + std::to_string(i);
    r.movimento.tipo = TipoMovimento_SpesaDaRipartire;
    r.movimento.pagata = 1;
    r.movimento.avere = 12.5;
    r.fornitore = QStringLiteral("00007");
    r.pagata = true;
    r.cassa = true;
    r.descrizione_cassa = QStringLiteral("Pagamento pulizie");
    r.cassa_avere = Currency(12.5);
    r.conto = QStringLiteral("00001");
    r.descrizione_conto = r.descrizione_cassa;
    return r;
}

void Postings(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        stato.PauseTiming();
        if (!Prepara()) stato.SkipWithError("archives");
        stato.ResumeTiming();
        for (int i = 0; i < kRegistrazioni; ++i)
            if (!Registra(Spesa(i)).fatto) stato.SkipWithError("posting failed");
    }
}

void Grezze(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        stato.PauseTiming();
        if (!Prepara()) stato.SkipWithError("archives");
        stato.ResumeTiming();
        Apri_mc();
        Apri_sf();
        Apri_mca();
        Apri_cas();
        Apri_mcc();
        Apri_cc();
        DatiCassa cassa;
        DatiContoCorrente conto;
        conto.descrizione = "Banca";
        for (int i = 1; i <= kRegistrazioni; ++i) {
            const Registrazione r = Spesa(i);
            DatiProgressivo p;
            for (const char* c : {"mc", "mca", "mcc"}) {
                p.valore = i;
                Scrivi(arch_pr, QLatin1String(c), p, 0);
            }
            p.valore = 2 * i;
            Scrivi(arch_pr, QStringLiteral("sf"), p, 0);
            const QString n = ChiaveContatore(QStringLiteral("mc"), i);
            Scrivi(arch_mc, n, r.movimento, 1);
            DatiScadenzaFornitore f;
            f.data = r.movimento.data;
            f.codice_fornitore = "00007";
            f.fornitore_data = f.codice_fornitore + f.data;
            f.descrizione = r.movimento.descrizione;
            f.importo_dovuto = 12.5;
            f.pagata = 1;
            f.tipo = 1;
            Scrivi(arch_sf, ChiaveContatore(QStringLiteral("sf"), 2 * i - 1), f, 1);
            Scrivi(arch_sf, ChiaveContatore(QStringLiteral("sf"), 2 * i), f, 1);
            DatiMovimentoCassa c;
            c.data = r.movimento.data;
            c.avere = 12.5;
            Scrivi(arch_mca, n, c, 1);
            cassa.saldo_movimenti -= 12.5;
            Scrivi(arch_cas, QStringLiteral("1"), cassa, 2);
            DatiMovimentoConto m;
            m.codice_conto = "00001";
            m.data = r.movimento.data;
            m.avere = 12.5;
            Scrivi(arch_mcc, n, m, 1);
            conto.saldo_movimenti -= 12.5;
            Scrivi(arch_cc, QStringLiteral("00001"), conto, 2);
        }
        Chiudi_mc();
        Chiudi_sf();
        Chiudi_mca();
        Chiudi_cas();
        Chiudi_mcc();
        Chiudi_cc();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString memoria = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zeplano-bench-XXXXXX")
                                                                       : QString();
    std::unique_ptr<QTemporaryDir> dir =
        memoria.isEmpty() ? std::make_unique<QTemporaryDir>() : std::make_unique<QTemporaryDir>(memoria);
    if (!dir->isValid()) return 1;
    prova::ImpostaCondominio(prova::CartellaDati(*dir));
    prova::MessaggiSuStderr(1, "");
    auto tempi = prova::MisuraTempi(argc, argv, {{"REGSPE", Postings}, {"raw", Grezze}},
                                    {.iterazioni = 1, .ripetizioni = 5});
    const double grezze = tempi["raw"];
    if (grezze > 0)
        std::printf("REGSPE, %d registrazioni con fornitore, pagate / scritture grezze delle stesse righe: ratio %.2f\n",
                    kRegistrazioni, tempi["REGSPE"] / grezze);
    if (zp::arch_pr != 0) zp::ChiudiArchivio(zp::arch_pr);
    return 0;
}
