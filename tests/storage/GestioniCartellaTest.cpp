// The periods of the condominiums found with one look at the data folder:
// which files are periods, which of them open, and what another process
// makes or deletes between two looks.
#include "storage/GestioniCartella.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"
#include "support/ArchiviAltrove.h"
#include "support/ProcessiInsieme.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>

namespace zp::test {
namespace {

class GestioniCartellaTest : public ::testing::Test {
protected:
    void SetUp() override { cartella_dati = cartella; }

    // Period `gestione` of `condominio` as the program makes it: every
    // archive of the period, its archive "ges" with the period record.
    static void Periodo(const char* condominio, const char* gestione, const char* descrizione)
    {
        const QString nome = NomeArchivio(QStringLiteral("ges"), QLatin1String(condominio), QLatin1String(gestione));
        ASSERT_EQ(CreaArchivio(nome, QStringLiteral("ges")), 0);
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(nome, h), 0);
        DatiGestione g;
        g.descrizione = descrizione;
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 0), 0);
        ChiudiArchivio(h);
        ArchiviDelPeriodo(condominio, gestione);
    }
    // The archives of the period other than "ges", but `tranne`.
    static void ArchiviDelPeriodo(const char* condominio, const char* gestione, const char* tranne = "")
    {
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione && qstrcmp(v.breve, "ges") != 0 && qstrcmp(v.breve, tranne) != 0)
                ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(v.breve), QLatin1String(condominio),
                                                    QLatin1String(gestione)),
                                       QLatin1String(v.breve)),
                          0)
                    << v.breve;
    }

    // Writes `dati` as the file `nome` of the data folder.
    void File(const QString& nome, const QByteArray& dati) const
    {
        QFile f(cartella + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(dati), dati.size());
    }

    static QStringList Codici(const std::vector<GestioneTrovata>& trovate)
    {
        QStringList codici;
        for (const GestioneTrovata& g : trovate)
            codici << g.codice + (g.letta ? QStringLiteral(" ") + QString::fromStdString(g.record.descrizione)
                                          : QStringLiteral(" -"));
        return codici;
    }

    TempDir dir;
    const QString cartella = QString::fromStdString(dir.path());
};

TEST_F(GestioniCartellaTest, ThePeriodsAreTheArchivesGesThatOpenInAnyLetterCase)
{
    Periodo("001", "01", "Gestione 2021");
    Periodo("001", "02", "Gestione 2022");
    Periodo("001", "04", "Gestione 2024");
    // 05: a file that is not an archive; 06: its name in capitals, as copied
    // from elsewhere; 07: no period record; 09: a folder in its place.
    File(QStringLiteral("00105ges.ISM"), QByteArray("non è un archivio").repeated(100));
    Periodo("001", "06", "Gestione 2026");
    ASSERT_EQ(ArchivioInMaiuscoleAltrove(cartella + QStringLiteral("00106ges")), 0);
    ASSERT_EQ(CreaArchivio(cartella + QStringLiteral("00107ges"), QStringLiteral("ges")), 0);
    ArchiviDelPeriodo("001", "07");
    ASSERT_TRUE(QDir(cartella).mkdir(QStringLiteral("00109ges.ISM")));
    // Files that are no period of "001".
    for (const char* nome : {"00100ges.ISM", "0010xges.ISM", "00110ges.ISM-journal", "00110ges.ISMX", "00110pr.ISM",
                             "100110ges.ISM", "001ges.ISM"})
        File(QLatin1String(nome), QByteArray());
    Periodo("002", "03", "Gestione 2023");

    struct Caso {
        const char* condominio;
        QStringList nella_cartella;
        QStringList aperte; // code and description, "-" when the record cannot be read
        const char* ultima;
    };
    const Caso casi[] = {
        {"001",
         {"01", "02", "04", "05", "06", "07", "09"},
         {"01 Gestione 2021", "02 Gestione 2022", "04 Gestione 2024", "06 Gestione 2026", "07 -"},
         "07"},
        {"002", {"03"}, {"03 Gestione 2023"}, "03"},
        {"003", {}, {}, ""},
    };
    const GestioniCartella gestioni;
    for (const Caso& c : casi) {
        const QString condominio = QLatin1String(c.condominio);
        EXPECT_EQ(gestioni.Di(condominio), c.nella_cartella) << c.condominio;
        EXPECT_EQ(gestioni.Ultima(condominio), QLatin1String(c.ultima)) << c.condominio;
        EXPECT_EQ(UltimaGestione(condominio), QLatin1String(c.ultima)) << c.condominio;
        stato_archivi = 7;
        EXPECT_EQ(Codici(GestioniCondominio(condominio)), c.aperte) << c.condominio;
        EXPECT_EQ(stato_archivi, 7) << c.condominio;
    }
}

// A copy by hand of the database of period 02's archive "ges" alone (no
// lock or marker file beside it, its mode 0640): listed, it is never
// opened, so the store makes no file beside it and leaves its mode as it
// is; period 01, made by the program, opens as ever.
TEST_F(GestioniCartellaTest, ACopyByHandOfADatabaseAloneIsNeverOpened)
{
    Periodo("001", "01", "Gestione 2021");
    const QString copia = cartella + QStringLiteral("00102ges.ISM");
    ASSERT_TRUE(QFile::copy(cartella + QStringLiteral("00101ges.ISM"), copia));
    ASSERT_EQ(::chmod(QFile::encodeName(copia).constData(), 0640), 0);

    EXPECT_EQ(GestioniCartella().Di(QStringLiteral("001")), (QStringList{"01", "02"}));
    EXPECT_EQ(UltimaGestione(QStringLiteral("001")), QStringLiteral("01"));
    EXPECT_EQ(Codici(GestioniCondominio(QStringLiteral("001"))), QStringList{"01 Gestione 2021"});
    struct stat sb {};
    ASSERT_EQ(::stat(QFile::encodeName(copia).constData(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(cartella).entryList({QStringLiteral("00102*")}, QDir::AllEntries | QDir::System),
              QStringList{QStringLiteral("00102ges.ISM")});
}

// What another user copies by hand from period 01 to period 02's names
// makes no period unless it is every archive of it: the three files of its
// "ges" (in either letter case), or the six archives the reports read. The
// last period stays 01, the choice offers 01 alone, a deletion of 01 finds
// it the condominium's one period, and nothing at 02's names is opened or
// changed. A copy of every archive is a period like any other.
TEST_F(GestioniCartellaTest, AHandCopyAtTheNextPeriodsNamesIsNoPeriod)
{
    struct Caso {
        const char* nome;
        QStringList archivi; // empty: every archive of the period
        bool maiuscole;
        const char* ultima;
    };
    const Caso casi[] = {
        {"ges", {"ges"}, false, "01"},
        {"GES", {"ges"}, true, "01"},
        {"six archives", {"ges", "ff", "sf", "pp", "edi", "sd"}, false, "01"},
        {"every archive", {}, false, "02"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TempDir altra;
        cartella_dati = QString::fromStdString(altra.path());
        Periodo("001", "01", "Gestione 2021");
        QStringList copiati;
        for (const QString& f : QDir(cartella_dati).entryList({QStringLiteral("00101*.IS?")}, QDir::Files)) {
            const QString breve = f.mid(5, f.indexOf(QLatin1Char('.')) - 5);
            if (!c.archivi.isEmpty() && !c.archivi.contains(breve))
                continue;
            QString copia = QStringLiteral("00102") + f.mid(5);
            if (c.maiuscole)
                copia = copia.toUpper();
            ASSERT_TRUE(QFile::copy(cartella_dati + f, cartella_dati + copia)) << f.toStdString();
            copiati << copia;
        }
        copiati.sort();
        std::map<QString, qint64> prima;
        for (const QString& f : copiati)
            prima[f] = QFileInfo(cartella_dati + f).lastModified().toMSecsSinceEpoch();

        EXPECT_EQ(UltimaGestione(QStringLiteral("001")), QLatin1String(c.ultima));
        EXPECT_EQ(GestioniCartella().Ultima(QStringLiteral("001")), QLatin1String(c.ultima));
        const QStringList offerte = qstrcmp(c.ultima, "02") == 0
                                        ? QStringList{"01 Gestione 2021", "02 Gestione 2021"}
                                        : QStringList{"01 Gestione 2021"};
        EXPECT_EQ(Codici(GestioniCondominio(QStringLiteral("001"))), offerte);
        std::vector<std::string> nomi;
        ASSERT_EQ(vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(), "001*", nomi), 0);
        EXPECT_EQ(GestioniCartella(QStringLiteral("001"), nomi).SolaElencata(QStringLiteral("001"), QStringLiteral("01")),
                  qstrcmp(c.ultima, "01") == 0);
        if (qstrcmp(c.ultima, "01") != 0)
            continue;
        // Nothing was opened at 02's names: no file made beside them, none
        // written.
        QStringList dopo = QDir(cartella_dati).entryList({QStringLiteral("00102*")}, QDir::AllEntries | QDir::System);
        dopo.sort();
        EXPECT_EQ(dopo, copiati);
        for (const QString& f : copiati)
            EXPECT_EQ(QFileInfo(cartella_dati + f).lastModified().toMSecsSinceEpoch(), prima[f]) << f.toStdString();
    }
}

// The folder's times as another program sets them: its modification time
// to `quando`. Returns the folder's change time afterwards.
timespec ImpostaModifica(const QString& cartella, const timespec& quando)
{
    const timespec tempi[2] = {{0, UTIME_OMIT}, quando};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(cartella).constData(), tempi, 0), 0);
    struct stat sb {};
    ::stat(QFile::encodeName(cartella).constData(), &sb);
    return sb.st_ctim;
}

// Another process makes period 03 or deletes period 02 of "001" between two
// looks: the second sees it, whether the first was kept (the folder's last
// change an hour old) or not (the folder just changed), also when the
// folder's modification time is put back afterwards as a copying program
// does.
TEST_F(GestioniCartellaTest, APeriodMadeOrDeletedByAnotherProcessIsSeenAtTheNextLook)
{
    enum class Cartella { AppenaCambiata, FermaDaUnOra, FermaConLOraRimessa };
    struct Caso {
        const char* nome;
        bool crea;
        Cartella cartella;
        QStringList dopo;
    };
    const Caso casi[] = {
        {"made, folder just changed", true, Cartella::AppenaCambiata, {"01", "02", "03"}},
        {"made, folder still for an hour", true, Cartella::FermaDaUnOra, {"01", "02", "03"}},
        {"made, folder's time put back", true, Cartella::FermaConLOraRimessa, {"01", "02", "03"}},
        {"deleted, folder just changed", false, Cartella::AppenaCambiata, {"01"}},
        {"deleted, folder still for an hour", false, Cartella::FermaDaUnOra, {"01"}},
        {"deleted, folder's time put back", false, Cartella::FermaConLOraRimessa, {"01"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TempDir altra;
        cartella_dati = QString::fromStdString(altra.path());
        Periodo("001", "01", "Gestione 2021");
        Periodo("001", "02", "Gestione 2022");
        timespec un_ora_fa{};
        ::clock_gettime(CLOCK_REALTIME, &un_ora_fa);
        un_ora_fa.tv_sec -= 3600;
        timespec cambio{};
        if (c.cartella != Cartella::AppenaCambiata)
            cambio = ImpostaModifica(cartella_dati, un_ora_fa);
        ASSERT_EQ(GestioniCartella().Di(QStringLiteral("001")), (QStringList{"01", "02"}));

        const auto esiti = ProcessiInsieme({[&c] {
            if (c.crea) {
                for (const VoceCatalogo& v : Catalogo())
                    if (v.ambito == Ambito::Gestione &&
                        CreaArchivio(NomeArchivio(QLatin1String(v.breve), QStringLiteral("001"), QStringLiteral("03")),
                                     QLatin1String(v.breve)) != 0)
                        return 1;
                return 0;
            }
            return TogliArchivioAltrove(cartella_dati + QStringLiteral("00102ges"));
        }});
        ASSERT_EQ(esiti, std::vector<int>{0});
        if (c.cartella == Cartella::FermaConLOraRimessa) {
            // Put back until the folder's change time has moved on from the
            // first look's, as it does on any clock.
            timespec adesso{};
            do
                adesso = ImpostaModifica(cartella_dati, un_ora_fa);
            while (adesso.tv_sec == cambio.tv_sec && adesso.tv_nsec == cambio.tv_nsec);
        }

        const GestioniCartella gestioni;
        EXPECT_EQ(gestioni.Di(QStringLiteral("001")), c.dopo);
        EXPECT_EQ(gestioni.Ultima(QStringLiteral("001")), c.dopo.last());
    }
}

} // namespace
} // namespace zp::test
