// A period deleted on one workstation while another works in it: the
// deletion waits for (and, when it stays in use, gives up on) a
// registration being written, and a registration begun on a period deleted
// under it fails with nothing written; the books are never torn and the
// other period is not touched.
#include "expenses/FixtureSpese.h"
#include "expenses/Registrazione.h"
#include "maintenance/Manutenzione.h"
#include "platform/UccisioneOperazione.h"
#include "support/CopiaCartella.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

// An expense by table of 120.00, from the supplier, paid from the bank:
// rows in "mc", "sf", "mca", "mcc", the cash total and the account moved.
Registrazione SpesaInUso()
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(120);
    DatiMovimento& m = r.movimento;
    m.data = "20240310";
    m.voce_spesa = "Pulizia scale";
    m.voce_data = m.voce_spesa + m.data;
    m.codice_fornitore = "00007";
    m.descrizione = "Pulizia marzo";
    m.tipo = TipoMovimento_SpesaDaRipartire;
    m.avere = 120;
    m.pagata = 1;
    r.fornitore = QStringLiteral("00007");
    r.pagata = true;
    r.cassa = true;
    r.descrizione_cassa = QStringLiteral("Pagamento pulizie");
    r.cassa_avere = Currency(120);
    r.conto = QStringLiteral("00001");
    r.descrizione_conto = QStringLiteral("Pagamento pulizie");
    return r;
}

// Name -> hash of the files of the folder whose name begins with `inizio`
// (the store's journals too with `giornali`).
std::map<QString, QByteArray> FileDiGestione(const QString& cartella, const QString& inizio, bool giornali = false)
{
    return ImprontaFile(cartella, [&](const QString& n) {
        return n.startsWith(inizio) && (giornali || !n.contains(QLatin1String("-journal")));
    });
}

// Period 01 of condominium 001 with every archive a registration writes,
// and a period 02 beside it (a copy of it).
class CancellazioneInUso : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        const QString d = QString::fromStdString(dir.path());
        for (const QString& n : QDir(d).entryList({QStringLiteral("00101*")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(d).filePath(n), QDir(d).filePath(QStringLiteral("00102") + n.mid(5))));
        SvuotaECopia(d, QString::fromStdString(modello.path()));
    }
    TempDir modello;
};

TEST_F(CancellazioneInUso, APeriodDeletedWhileAnotherWorkstationRegistersInItNeverLeavesTornBooks)
{
    MessaggiRegistrati messaggi; // the child's messages are recorded, never shown
    const QString d = QString::fromStdString(dir.path());
    auto riprepara = [&] {
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        SvuotaECopia(QString::fromStdString(modello.path()), d);
    };
    // The registration as the window posts it, the period's counters open
    // since the choice (`aperto`) or opened now.
    auto registra = [](bool aperto) {
        if (!aperto)
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        return Registra(SpesaInUso()).fatto;
    };

    // The syncs of one registration, by killing it at each of them.
    int syncs = 0;
    for (int n = 1; n < 500; ++n) {
        riprepara();
        if (!uccisione::UccisaAlSync(n, [&] { registra(false); }))
            break;
        syncs = n;
    }
    ASSERT_GT(syncs, 0);
    std::printf("one registration: %d syncs\n", syncs);

    struct Caso {
        const char* nome;
        int fermo;       // the sync at which the registration is stopped (0: it waits with the period open)
        bool cancellata; // the deletion goes through
        bool registrata; // the registration goes through
    };
    const Caso casi[] = {
        // The period chosen on the other workstation, its counters open,
        // when the deletion runs; the expense is registered afterwards.
        {"period open, then deleted, then an expense", 0, true, false},
        // The registration halted at its last sync, inside its group: the
        // deletion waits for it, then gives up with nothing deleted.
        {"an expense halted inside its group's commit", syncs, false, true},
    };
    const auto seconda = FileDiGestione(d, QStringLiteral("00102"));
    ASSERT_FALSE(seconda.empty());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        riprepara();
        const auto prima = FileDiGestione(d, QStringLiteral("00101"));
        int pronto[2], via[2];
        ASSERT_EQ(::pipe(pronto), 0);
        ASSERT_EQ(::pipe(via), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            char b = 0;
            if (c.fermo > 0) {
                vmx::detail::crashAtSync(c.fermo, true);
            } else {
                ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
                (void)!::write(pronto[1], "r", 1);
                (void)!::read(via[0], &b, 1);
            }
            ::_exit(registra(c.fermo == 0) ? 0 : 1);
        }
        int stato = 0;
        if (c.fermo > 0) {
            ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
            ASSERT_TRUE(WIFSTOPPED(stato));
        } else {
            char b = 0;
            ASSERT_EQ(::read(pronto[0], &b, 1), 1);
        }

        const QStringList rimasti = CancellaArchivi(QStringLiteral("001"), QStringLiteral("01"));

        if (c.fermo > 0)
            ::kill(pid, SIGCONT);
        else
            (void)!::write(via[1], "g", 1);
        for (int f : {pronto[0], pronto[1], via[0], via[1]})
            ::close(f);
        ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
        ASSERT_TRUE(WIFEXITED(stato)) << "the registration ended by signal " << WTERMSIG(stato);
        const bool registrata = WEXITSTATUS(stato) == 0;

        EXPECT_EQ(rimasti.isEmpty(), c.cancellata) << rimasti.join(',').toStdString();
        EXPECT_EQ(registrata, c.registrata);
        EXPECT_EQ(FileDiGestione(d, QStringLiteral("00102")), seconda);
        for (const QString& n : QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(n.startsWith(QLatin1String(".zpop-"))) << n.toStdString();
        if (c.cancellata) {
            // Every file of the period gone, journals too: nothing of the
            // registration was written anywhere.
            EXPECT_TRUE(FileDiGestione(d, QStringLiteral("00101"), true).empty());
            continue;
        }
        // The period whole, with the registration in it and the balances
        // moved by it exactly once.
        const auto dopo = FileDiGestione(d, QStringLiteral("00101"));
        ASSERT_EQ(prima.size(), dopo.size());
        for (auto a = prima.begin(), b = dopo.begin(); a != prima.end(); ++a, ++b)
            EXPECT_EQ(a->first, b->first);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        EXPECT_EQ(Contatore("mc"), 1);
        EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), 2u);
        EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), 1u);
        EXPECT_EQ(Currency(SaldoCassa()), Currency(380));
        EXPECT_EQ(Currency(SaldoConto("00001")), Currency(880));
    }
}

} // namespace
} // namespace zp::test
