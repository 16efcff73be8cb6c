// A period that another user broke by hand (an archive of it removed,
// renamed, or replaced by something else): the lists offer it with every
// fault named, whatever stands at its names, and nothing there is opened,
// followed, waited on or changed by the look. A few archives copied by
// hand, or a copy of another period whole but for an archive, make none.
// Whether a period is its condominium's last counts the broken ones.
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test::gestioni_incomplete_test {

class GestioniIncompleteTest : public ::testing::Test {
protected:
    void SetUp() override { cartella_dati = cartella; }

    // Period `gestione` of "001" as the program makes it, of the year
    // `anno`.
    void Periodo(const char* gestione, const char* descrizione, const char* anno)
    {
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione)
                ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(v.breve), QStringLiteral("001"),
                                                    QLatin1String(gestione)),
                                       QLatin1String(v.breve)),
                          0)
                    << v.breve;
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("001"), QLatin1String(gestione)), h),
                  0);
        DatiGestione g;
        g.descrizione = descrizione;
        g.data_inizio = std::string(anno) + "0101";
        g.data_fine = std::string(anno) + "1231";
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 0), 0);
        ChiudiArchivio(h);
    }

    // What stands at the names beginning with `inizio`: its kind, size and
    // time of change, looked at without following a link.
    std::map<QString, std::string> Aspetto(const QString& inizio) const
    {
        std::map<QString, std::string> visto;
        for (const QString& n : QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (!n.startsWith(inizio))
                continue;
            struct stat sb {};
            ::lstat(QFile::encodeName(cartella + n).constData(), &sb);
            visto[n] = std::to_string(sb.st_mode) + "/" + std::to_string(sb.st_size) + "/" +
                       std::to_string(sb.st_mtim.tv_sec) + "." + std::to_string(sb.st_mtim.tv_nsec);
        }
        return visto;
    }

    void Togli(const QString& nome) const { ASSERT_TRUE(QFile::remove(cartella + nome)) << nome.toStdString(); }

    TempDir dir, fuori;
    QString cartella = QString::fromStdString(dir.path());
};

// A fault as the test writes it: its kind, the file, the name of the file
// renamed from it.
struct Atteso {
    DifettoGestione::Tipo tipo;
    QString file;
    QString rinominato = QString();
    bool operator==(const Atteso& a) const { return tipo == a.tipo && file == a.file && rinominato == a.rinominato; }
};

void PrintTo(const Atteso& a, std::ostream* os)
{
    *os << "{" << int(a.tipo) << ", " << a.file.toStdString() << ", " << a.rinominato.toStdString() << "}";
}

std::vector<Atteso> Visti(const std::vector<DifettoGestione>& difetti)
{
    std::vector<Atteso> visti;
    for (const DifettoGestione& d : difetti)
        visti.push_back({d.tipo, d.file, d.rinominato});
    return visti;
}

TEST_F(GestioniIncompleteTest, APeriodAnotherUserBrokeIsListedWithEveryFaultAndNothingOfItIsTouched)
{
    using T = DifettoGestione::Tipo;
    struct Caso {
        const char* nome;
        std::function<void()> rompi;
        std::vector<Atteso> difetti; // empty: not listed
        const char* voce;            // its entry in the list
    };
    const QString altrove = QString::fromStdString(fuori.path()) + QStringLiteral("altrove.ISM");
    const Caso casi[] = {
        {"one archive removed, another renamed",
         [&] {
             Togli(QStringLiteral("00102mc.ISM"));
             ASSERT_TRUE(QFile::rename(cartella + QStringLiteral("00102sd.ISM"),
                                       cartella + QStringLiteral("00102sd_vecchio.ISM")));
         },
         {{T::Manca, "00102mc.ISM"}, {T::Manca, "00102sd.ISM", "00102sd_vecchio.ISM"}},
         "Gestione 2025 (incompleta: mancano \"00102mc.ISM\" e \"00102sd.ISM\")"},
        {"the archive of its record removed, its three files",
         [&] {
             for (const char* e : {".ISM", ".ISD", ".ISF"})
                 Togli(QStringLiteral("00102ges") + QLatin1String(e));
         },
         {{T::Manca, "00102ges.ISM"}},
         "gestione 02 (incompleta: manca \"00102ges.ISM\")"},
        {"a lock file removed",
         [&] { Togli(QStringLiteral("00102ff.ISD")); },
         {{T::Manca, "00102ff.ISD"}},
         "Gestione 2025 (incompleta: manca \"00102ff.ISD\")"},
        {"a folder in place of an archive",
         [&] {
             Togli(QStringLiteral("00102sf.ISM"));
             ASSERT_TRUE(QDir(cartella).mkdir(QStringLiteral("00102sf.ISM")));
         },
         {{T::NonFile, "00102sf.ISM"}},
         "Gestione 2025 (incompleta: al posto di \"00102sf.ISM\" c'è una cartella)"},
        {"a named pipe in place of an archive",
         [&] {
             Togli(QStringLiteral("00102sf.ISM"));
             ASSERT_EQ(::mkfifo(QFile::encodeName(cartella + QStringLiteral("00102sf.ISM")).constData(), 0660), 0);
         },
         {{T::NonFile, "00102sf.ISM"}},
         "Gestione 2025 (incompleta: al posto di \"00102sf.ISM\" c'è una pipe con nome (FIFO))"},
        {"a link in place of the record's archive",
         [&] {
             ASSERT_TRUE(QFile::rename(cartella + QStringLiteral("00102ges.ISM"), altrove));
             ASSERT_TRUE(QFile::link(altrove, cartella + QStringLiteral("00102ges.ISM")));
         },
         {{T::NonFile, "00102ges.ISM"}},
         "gestione 02 (incompleta: al posto di \"00102ges.ISM\" c'è un collegamento simbolico)"},
        {"the record's archive replaced by a file that is no archive",
         [&] {
             QFile f(cartella + QStringLiteral("00102ges.ISM"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(8192, 'x'));
         },
         {{T::NonArchivio, "00102ges.ISM"}},
         "gestione 02 (incompleta: \"00102ges.ISM\" non è un archivio del programma)"},
        {"most archives removed: what is left makes no period",
         [&] {
             for (const char* b : {"ges", "edi", "pp", "ff", "bp", "bs", "mc", "sd", "sf"})
                 Togli(QStringLiteral("00102") + QLatin1String(b) + QStringLiteral(".ISM"));
         },
         {},
         ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TempDir altra;
        cartella = QString::fromStdString(altra.path());
        cartella_dati = cartella;
        ASSERT_NO_FATAL_FAILURE(Periodo("01", "Gestione 2024", "2024"));
        ASSERT_NO_FATAL_FAILURE(Periodo("02", "Gestione 2025", "2025"));
        ASSERT_NO_FATAL_FAILURE(c.rompi());
        const auto prima = Aspetto(QStringLiteral("00102"));

        const std::vector<GestioneNellaCartella> elencate = GestioniCartella(QStringLiteral("001")).Elencate(
            QStringLiteral("001"));
        ASSERT_EQ(elencate.size(), c.difetti.empty() ? 1u : 2u);
        EXPECT_TRUE(elencate[0].in_piedi);
        EXPECT_EQ(Voce_gestione(elencate[0]), QStringLiteral("Gestione 2024"));
        EXPECT_EQ(GestioniCartella(QStringLiteral("001")).SolaElencata(QStringLiteral("001"), QStringLiteral("01")),
                  c.difetti.empty());
        if (!c.difetti.empty()) {
            EXPECT_EQ(Visti(DifettiGestione(cartella, QStringLiteral("001"), QStringLiteral("02"))), c.difetti);
            EXPECT_EQ(elencate[1].codice, QStringLiteral("02"));
            EXPECT_FALSE(elencate[1].in_piedi);
            EXPECT_EQ(Visti(elencate[1].difetti), c.difetti);
            EXPECT_EQ(Voce_gestione(elencate[1]), QString::fromUtf8(c.voce));
        }
        // The period standing still lists as ever.
        EXPECT_EQ(GestioniCondominio(QStringLiteral("001")).size(), 1u);
        // Nothing at its names made, opened for writing or changed.
        EXPECT_EQ(Aspetto(QStringLiteral("00102")), prima);
        QFile::remove(altrove);
    }
}

// A copy by hand of period 01 at period 02's names, but for one archive, is
// no period: its record is 01's. Once 01 is deleted, it is one broken like
// any other, and the condominium's last.
TEST_F(GestioniIncompleteTest, ACopyOfAnotherPeriodWholeButForAnArchiveIsNone)
{
    ASSERT_NO_FATAL_FAILURE(Periodo("01", "Gestione 2024", "2024"));
    for (const QString& n : QDir(cartella).entryList({QStringLiteral("00101*")}, QDir::Files))
        if (!n.startsWith(QStringLiteral("00101mfo")))
            ASSERT_TRUE(QFile::copy(cartella + n, cartella + QStringLiteral("00102") + n.mid(5)));
    const GestioniCartella prima(QStringLiteral("001"));
    const auto elencate = prima.Elencate(QStringLiteral("001"));
    ASSERT_EQ(elencate.size(), 1u);
    EXPECT_EQ(elencate[0].codice, QStringLiteral("01"));

    for (const QString& n : QDir(cartella).entryList({QStringLiteral("00101*")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(cartella + n));
    const GestioniCartella dopo(QStringLiteral("001"));
    const auto rimaste = dopo.Elencate(QStringLiteral("001"));
    ASSERT_EQ(rimaste.size(), 1u);
    EXPECT_EQ(rimaste[0].codice, QStringLiteral("02"));
    EXPECT_EQ(Voce_gestione(rimaste[0]),
              QStringLiteral("Gestione 2024 (incompleta: manca \"00102mfo.ISM\")"));
    EXPECT_TRUE(dopo.SolaElencata(QStringLiteral("001"), QStringLiteral("02")));
}

} // namespace zp::test::gestioni_incomplete_test
