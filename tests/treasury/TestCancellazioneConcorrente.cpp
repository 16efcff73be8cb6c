// The deletion of an account or a fund while another workstation registers
// a movement of it: the movement halted at each sync of its group (holding
// what it writes), the deletion started, then the movement let go. The
// deletion, checked again under its hold, refuses when the movement came
// first (or the movement is refused when the deletion did): a movement is
// never left without its account or fund.
#include "FixtureTesoreria.h"
#include "platform/vmx/VmxDetail.h"
#include "treasury/Tesoreria.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

using CancellazioneConcorrenteTest = TesoreriaTest;

// A forked workstation running `lavoro`, halted at its sync `fermo` (0:
// never); its exit status is what `lavoro` answers.
pid_t PostazioneTesoreria(const std::function<int()>& lavoro, int fermo)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fermo > 0)
            vmx::detail::crashAtSync(fermo, true);
        ::_exit(lavoro());
    }
    return pid;
}

int FinePostazioneTesoreria(pid_t pid, bool solo_fermo = false)
{
    int stato = 0;
    if (::waitpid(pid, &stato, solo_fermo ? WUNTRACED : 0) != pid)
        return -1;
    if (WIFSTOPPED(stato))
        return -2;
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

TEST_F(CancellazioneConcorrenteTest, AMovementRegisteredMeanwhileKeepsItsAccountOrFund)
{
    struct Caso {
        const char* nome;
        std::function<bool()> movimento;
        std::function<int()> cancella; // 0 deleted, 1 refused as moved, 2 otherwise
        const char* movimenti;
    };
    const Caso casi[] = {
        {"account",
         [] {
             return RegistraMovimentoConto(QStringLiteral("00050"), QStringLiteral("20240315"), QStringLiteral("Bonifico"),
                                           Currency(5), Currency()) == EsitoMovimento::Fatto;
         },
         [] {
             const EsitoConto e = CancellaConto(QStringLiteral("00050"));
             return e == EsitoConto::Fatto ? 0 : e == EsitoConto::Movimentato ? 1 : 2;
         },
         "mcc"},
        {"fund",
         [] {
             return RegistraMovimentoFondo(QStringLiteral("Fondo lavori"), QStringLiteral("20240315"),
                                           QStringLiteral("Quota"), Currency(5), Currency()) == EsitoMovimento::Fatto;
         },
         [] {
             const EsitoFondo e = CancellaFondo(QStringLiteral("Fondo lavori"));
             return e == EsitoFondo::Fatto ? 0 : e == EsitoFondo::Movimentato ? 1 : 2;
         },
         "mfo"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            // The account and the fund without movements nor balance.
            DatiContoCorrente conto;
            DatiFondo fondo;
            if (!Leggi1(QStringLiteral("cc"), QStringLiteral("00050"), conto))
                Conto(QStringLiteral("00050"), "Banca");
            if (!Leggi1(QStringLiteral("fon"), QStringLiteral("Fondo lavori"), fondo))
                Fondo("Fondo lavori");
            ChiudiArchivio(arch_pr);
            arch_pr = 0;
            const pid_t m = PostazioneTesoreria(
                [&c] {
                    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
                        return 2;
                    return c.movimento() ? 0 : 1;
                },
                sync);
            const int fermo = FinePostazioneTesoreria(m, true);
            if (fermo != -2) {
                // It ended before that sync: every one has been tried.
                EXPECT_EQ(fermo, 0);
                EXPECT_GT(sync, 2);
                ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
                break;
            }
            const pid_t k = PostazioneTesoreria([&c] { return c.cancella(); }, 0);
            ::kill(m, SIGCONT);
            const int movimento = FinePostazioneTesoreria(m);
            const int cancellazione = FinePostazioneTesoreria(k);
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            // One of them is done, never both.
            EXPECT_TRUE((movimento == 0 && cancellazione == 1) || (movimento == 1 && cancellazione == 0))
                << "movement " << movimento << ", deletion " << cancellazione;
            const bool esiste = std::string(c.movimenti) == "mcc"
                                    ? Leggi1(QStringLiteral("cc"), QStringLiteral("00050"), conto)
                                    : Leggi1(QStringLiteral("fon"), QStringLiteral("Fondo lavori"), fondo);
            EXPECT_EQ(esiste, movimento == 0);
            EXPECT_EQ(Conta(QLatin1String(c.movimenti)), movimento == 0 ? 1 : 0);
            if (movimento == 0) {
                // The movement is undone for the next sync.
                int32_t h = 0;
                ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(c.movimenti)), h), 0);
                std::string ik, pk;
                vmx::Record r;
                ASSERT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, r), 0);
                ChiudiArchivio(h);
                ASSERT_TRUE(std::string(c.movimenti) == "mcc" ? AnnullaMovimentoConto(QString::fromStdString(pk))
                                                              : AnnullaMovimentoFondo(QString::fromStdString(pk)));
                ASSERT_EQ(Conta(QLatin1String(c.movimenti)), 0);
            }
        }
    }
}

} // namespace
} // namespace zp::test
