// A command on one condominium does not read the names of the whole data
// folder: in an office of many condominiums, the creation of a condominium,
// its duplication, the opening of its next period, the consolidation, the
// deletion of a period, the backup of a period and its restore each list the
// data folder no more than a folder of that condominium alone would need
// (not at all, when the store already keeps the folder's names, followed
// through the system's notices). Counted as the process opens the folder to
// read it, whoever opens it (the store, the libraries), so the verdict does
// not depend on the machine's speed.
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "maintenance/CondominioDiProva.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/GestioneSuccessiva.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>

namespace {

// The folder whose readings are counted (its device and number), while set.
std::atomic<bool> gContando{false};
dev_t gDev = 0;
ino_t gIno = 0;
std::atomic<int> gLetture{0};

void ContaSeECartella(const struct stat& sb)
{
    if (gContando && sb.st_dev == gDev && sb.st_ino == gIno)
        ++gLetture;
}

} // namespace

// Every reading of a folder's names in this program opens it with opendir
// or fdopendir (the store, the libraries' listings): both are counted for
// the folder watched, then done by the system's own.
extern "C" DIR* opendir(const char* nome)
{
    static const auto vero = reinterpret_cast<DIR* (*)(const char*)>(::dlsym(RTLD_NEXT, "opendir"));
    DIR* d = vero(nome);
    struct stat sb {};
    if (d && gContando && ::fstat(::dirfd(d), &sb) == 0)
        ContaSeECartella(sb);
    return d;
}

extern "C" DIR* fdopendir(int fd)
{
    static const auto vero = reinterpret_cast<DIR* (*)(int)>(::dlsym(RTLD_NEXT, "fdopendir"));
    struct stat sb {};
    if (gContando && ::fstat(fd, &sb) == 0)
        ContaSeECartella(sb);
    return vero(fd);
}

namespace zp::test {
namespace {

constexpr int kCondomini = 40;

QString CodiceLettura(int c)
{
    return QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
}

// The condominium `c` chosen in its period `gestione`, as the start leaves it.
void ScegliLettura(int c, const QString& gestione)
{
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    codice_condominio = CodiceLettura(c);
    codice_gestione = gestione;
    inizio_gestione = gestione == QLatin1String("01") ? QStringLiteral("20250101") : QStringLiteral("20260101");
    fine_gestione = gestione == QLatin1String("01") ? QStringLiteral("20251231") : QStringLiteral("20261231");
    gestione_euro = 1;
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
}

// Aurora (001) made by the program and copied as condominiums 002 to 040
// (their files under their codes, their records in the registry).
class LettureCartella : public ::testing::Test {
protected:
    TempDir dir, uscita;
    MessaggiRegistrati messaggi;
    QString dati = QString::fromStdString(dir.path());

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        ASSERT_NO_FATAL_FAILURE(
            CopieDiAurora(dati, QDir(dati).entryList({QStringLiteral("001*.IS?")}, QDir::Files), kCondomini));
        struct stat sb {};
        ASSERT_EQ(::stat(dir.path().c_str(), &sb), 0);
        gDev = sb.st_dev;
        gIno = sb.st_ino;
    }
    void TearDown() override { gContando = false; }

    // The readings of the data folder's names while `comando` runs.
    int Letture(const std::function<bool()>& comando, bool& fatto)
    {
        gLetture = 0;
        gContando = true;
        fatto = comando();
        gContando = false;
        return gLetture;
    }
};

TEST_F(LettureCartella, ACommandOnOneCondominiumDoesNotReadTheNamesOfTheWholeOffice)
{
    const QString zip = PercorsoZip(QString::fromStdString(uscita.path()), QStringLiteral("periodo"));
    const QString zip_fatto = PercorsoZip(QString::fromStdString(uscita.path()), QStringLiteral("fatto"));
    ScegliLettura(9, QStringLiteral("01"));
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, CodiceLettura(9), QStringLiteral("01"), false)), 0);
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::function<bool()> comando;
    };
    const Caso casi[] = {
        {"creation of a condominium", [] { ScegliLettura(3, QStringLiteral("01")); },
         [] { return Crea_condominio(CondominioDiProva(QStringLiteral("Nuovo"))); }},
        {"duplication of a condominium", [] { ScegliLettura(4, QStringLiteral("01")); },
         [] { return DuplicaCondominio(QStringLiteral("Copia")) == 0; }},
        {"opening of the next period", [] { ScegliLettura(5, QStringLiteral("01")); }, ApriGestione2026},
        {"consolidation",
         [] {
             ScegliLettura(6, QStringLiteral("01"));
             ASSERT_TRUE(ApriGestione2026());
         },
         ConsolidaIn2026},
        {"deletion of a period",
         [] {
             ScegliLettura(7, QStringLiteral("01"));
             ASSERT_TRUE(ApriGestione2026());
         },
         [] { return CancellaArchivi(CodiceLettura(7), QStringLiteral("02")).isEmpty(); }},
        {"backup of a period", [] { ScegliLettura(8, QStringLiteral("01")); },
         [&] {
             return ScriviZip(zip_fatto, SelezioneBackup(dati, CodiceLettura(8), QStringLiteral("01"), false)) == 0;
         }},
        {"restore of a period's backup", [] { ScegliLettura(9, QStringLiteral("01")); },
         [&] {
             ArchiviChiusi chiusi;
             return Ripristina(zip, dati, false) == 0;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(c.prepara());
        // The names the store keeps of the data folder, as any command of
        // the program's leaves them.
        if (!vmx::detail::cartellaSeguita(dir.path()))
            GTEST_SKIP() << "the system does not follow the changes of the data folder here";
        bool fatto = false;
        EXPECT_EQ(Letture(c.comando, fatto), 0);
        EXPECT_TRUE(fatto) << messaggi.testi().join('|').toStdString();
    }
}

// Where the system does not follow the data folder (a share, or no watch
// left to the process), each look at it is a reading of the folder as it
// is now: the deletion of a period reads it once, for the condominium's
// names under the hold of the period, as it does in a folder of that
// condominium alone; the operations look for one another without it, and
// whether another period stands is judged from those names. The store
// looks for what interrupted creations left in a folder when it opens an
// archive, at most once every few seconds: the deletion of 008 comes after
// such a pause, so that an archive it opened would have the folder read
// again.
TEST_F(LettureCartella, TheDeletionOfAPeriodInAFolderNotFollowedReadsItOnce)
{
    struct Seguite {
        Seguite() { vmx::detail::seguiCartelle(false); }
        ~Seguite() { vmx::detail::seguiCartelle(true); }
    } seguite;
    for (const int c : {7, 8}) {
        SCOPED_TRACE(c);
        ScegliLettura(c, QStringLiteral("01"));
        ASSERT_TRUE(ApriGestione2026());
        if (c == 8)
            QThread::sleep(6);
        bool fatto = false;
        EXPECT_EQ(Letture([c] { return CancellaArchivi(CodiceLettura(c), QStringLiteral("02")).isEmpty(); }, fatto),
                  1);
        EXPECT_TRUE(fatto) << messaggi.testi().join('|').toStdString();
        EXPECT_FALSE(QFile::exists(dati + CodiceLettura(c) + QStringLiteral("02ges.ISM")));
        EXPECT_TRUE(QFile::exists(dati + CodiceLettura(c) + QStringLiteral("01ges.ISM")));
    }
    // The last period: the condominium leaves the registry.
    ScegliLettura(9, QStringLiteral("01"));
    bool fatto = false;
    EXPECT_LE(Letture([] { return CancellaArchivi(CodiceLettura(9), QStringLiteral("01")).isEmpty(); }, fatto), 2);
    EXPECT_TRUE(fatto) << messaggi.testi().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(dati + CodiceLettura(9) + QStringLiteral("01ges.ISM")));
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, CodiceLettura(9), r), 0);
    EXPECT_EQ(r.attivo, 0);
}

} // namespace
} // namespace zp::test
