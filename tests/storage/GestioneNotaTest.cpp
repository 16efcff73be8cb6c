// The check of the period that a registration's group makes once it holds
// the period: which groups it concerns, what a refused operation writes,
// answers and tells, for how long, and what this workstation knows of the
// period afterwards. Another workstation's consolidation is its mark in
// the period record; a restore's, other files at the archives' names.
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiImpegno.h"
#include "storage/records/DatiTabella.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zp::test {
namespace {

class GestioneNotaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        for (const char* breve : {"ges", "cas", "tab", "imp", "mca"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve)), QLatin1String(breve)), 0) << breve;
        ScriviGestione(false);
        for (const char* breve : {"cas", "tab", "imp"})
            ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), archivi[breve]), 0);
    }
    void TearDown() override
    {
        for (const auto& [breve, h] : archivi) ChiudiArchivio(h);
    }

    template <class R> static void Metti(const char* breve, const QString& chiave, const R& r)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, r, 0), 0);
        ChiudiArchivio(h);
    }

    // The period record, consolidated or not.
    static void ScriviGestione(bool consolidata)
    {
        DatiGestione g{};
        g.descrizione = "Gestione 2025";
        g.consolidata = consolidata ? 1.0 : 0.0;
        Metti("ges", QStringLiteral("1"), g);
    }
    // The period, not consolidated, chosen on this workstation.
    static void Scelta()
    {
        ScriviGestione(false);
        GestioneScelta(false);
    }
    // Another workstation consolidates the period: its mark.
    static void ConsolidataAltrove() { ScriviGestione(true); }
    // Another workstation puts other files of the period's archive `breve`
    // in place (as a restore does): the same records, other files, under
    // the archive's name as `nome` spells it (by default as it stands).
    void SostituitaAltrove(const char* breve = "ges", const std::function<QString(const QString&)>& nome = {})
    {
        const QString archivio = QFileInfo(NomeArchivio(QLatin1String(breve))).fileName();
        const QDir d(cartella_dati);
        int sostituiti = 0;
        for (const QString& f : d.entryList(QDir::Files)) {
            if (f.size() != archivio.size() + 4 || !f.startsWith(archivio, Qt::CaseInsensitive))
                continue; // another archive, or a journal
            const QString nuovo = d.filePath((nome ? nome(archivio) : f.left(archivio.size())) + f.mid(archivio.size()));
            ASSERT_TRUE(QFile::copy(d.filePath(f), nuovo + QStringLiteral(".nuovo")));
            ASSERT_TRUE(QFile::remove(d.filePath(f)));
            ASSERT_EQ(std::rename(QFile::encodeName(nuovo + QStringLiteral(".nuovo")).constData(),
                                  QFile::encodeName(nuovo).constData()),
                      0);
            ++sostituiti;
        }
        ASSERT_EQ(sostituiti, 3) << breve;
    }

    // An operation as a registration makes it: one group that takes the
    // archives `prende` (the last one by a group inside it, when
    // `annidato`), then writes one record into each; what the group
    // answered.
    int16_t Registra(const std::vector<const char*>& prende, bool annidato = false)
    {
        const auto numero = [](const char* breve) { return int16_t(CercaCatalogo(QLatin1String(breve))->numero); };
        const auto scrivi = [this](const char* breve) {
            const int32_t h = archivi[breve];
            if (std::string(breve) == "cas") {
                DatiCassa c{};
                c.saldo_movimenti = 1;
                Scrivi(h, QStringLiteral("1"), c, 0);
            } else if (std::string(breve) == "tab") {
                DatiTabella t{};
                t.descrizione = "Generale";
                Scrivi(h, QStringLiteral("001"), t, 0);
            } else {
                Scrivi(h, QStringLiteral("00000001"), DatiImpegno{}, 0);
            }
        };
        GruppoScritture gruppo;
        std::vector<ArchivioGruppo> presi;
        for (std::size_t i = 0; i + (annidato ? 1 : 0) < prende.size(); ++i)
            presi.push_back({archivi[prende[i]], numero(prende[i])});
        if (!presi.empty() && gruppo.Prendi(presi, 1) != 0)
            return gruppo.Stato();
        for (std::size_t i = 0; i + (annidato ? 1 : 0) < prende.size(); ++i) scrivi(prende[i]);
        if (annidato) {
            GruppoScritture interno;
            if (interno.Prendi({{archivi[prende.back()], numero(prende.back())}}, 1) == 0)
                scrivi(prende.back());
            interno.Conferma();
        }
        const int16_t stato = gruppo.Conferma();
        Errore_archivi(4, 0, 1); // as the registrations report it
        return stato;
    }

    // The records written in the three archives.
    std::string Scritto()
    {
        std::string s;
        for (const char* breve : {"cas", "tab", "imp"}) {
            Inizio(archivi[breve], 0);
            vmx::Record r;
            std::string ik, pk;
            int n = 0;
            while (vmx::VmxGet(archivi[breve], 0, 2, std::string(), ik, pk, r) == 0) ++n;
            s += std::string(breve) + " " + std::to_string(n) + " ";
        }
        return s;
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
    std::map<std::string, int32_t> archivi;
};

const QString kNotaConsolidata = QStringLiteral("La gestione \"Gestione 2025\" è stata consolidata su un'altra postazione");
const QString kNotaSostituita = QStringLiteral("Gli archivi della gestione \"Gestione 2025\" sono stati sostituiti");

// The period chosen, then consolidated elsewhere: an operation that takes
// an archive of the period (itself or by a group inside it) writes nothing
// anywhere and is told once; one that takes only archives of the
// condominium or of the whole folder is made, as before.
TEST_F(GestioneNotaTest, OnlyAnOperationThatTakesAnArchiveOfThePeriodIsChecked)
{
    struct Caso {
        const char* nome;
        std::vector<const char*> prende;
        bool annidato;
        bool rifiutata;
    };
    const Caso casi[] = {
        {"an archive of the period", {"cas"}, false, true},
        {"of the period beside one of the folder", {"imp", "cas"}, false, true},
        {"of the period by a group inside", {"imp", "cas"}, true, true},
        {"of the condominium", {"tab"}, false, false},
        {"of the whole folder", {"imp"}, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scelta();
        ConsolidataAltrove();
        const std::string prima = Scritto();
        const unsigned spiegati = Rifiuti_spiegati();
        messaggi.azzera();
        const int16_t stato = Registra(c.prende, c.annidato);
        if (c.rifiutata) {
            EXPECT_EQ(stato, kGestioneCambiata);
            EXPECT_EQ(Scritto(), prima);
            ASSERT_EQ(messaggi.testi().size(), 1u);
            EXPECT_TRUE(messaggi.testi().front().startsWith(kNotaConsolidata)) << messaggi.testi().front().toStdString();
            EXPECT_GT(Rifiuti_spiegati(), spiegati);
        } else {
            EXPECT_EQ(stato, 0);
            EXPECT_NE(Scritto(), prima);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        }
        FineComando();
    }
}

// Refused, the command's other operations in the period are refused too
// without a word; from the next command on they are made.
TEST_F(GestioneNotaTest, ARefusalHoldsForTheRestOfTheCommandOnly)
{
    Scelta();
    ConsolidataAltrove();
    const std::string prima = Scritto();
    EXPECT_EQ(Registra({"cas"}), kGestioneCambiata);
    EXPECT_EQ(Registra({"cas"}), kGestioneCambiata);
    EXPECT_EQ(Scritto(), prima);
    EXPECT_EQ(messaggi.testi().size(), 1u);
    FineComando();
    messaggi.azzera();
    EXPECT_EQ(Registra({"cas"}), 0);
    EXPECT_NE(Scritto(), prima);
    EXPECT_TRUE(messaggi.vuoto());
}

// The name of an archive of the period as a backup made elsewhere may hold
// it: "00101Mca", "00101MCA".
QString Maiuscola(const QString& archivio)
{
    return archivio.left(5) + archivio.mid(5, 1).toUpper() + archivio.mid(6);
}
QString Maiuscole(const QString& archivio) { return archivio.toUpper(); }

// What this workstation knows is not told: a period chosen consolidated,
// one it consolidated itself, archives it restored itself (whatever their
// names). Archives put in place elsewhere are told, once, whichever of the
// period's archives they are and whatever the letter case of their names;
// afterwards they are the period's, under those names.
TEST_F(GestioneNotaTest, OnlyWhatThisWorkstationDoesNotKnowIsTold)
{
    struct Caso {
        const char* nome;
        std::function<void(GestioneNotaTest&)> prima; // after the choice of a period not consolidated
        QString detto;                                // empty: nothing
    };
    const Caso casi[] = {
        {"chosen consolidated", [](GestioneNotaTest&) { ConsolidataAltrove(); GestioneScelta(true); }, {}},
        {"consolidated here", [](GestioneNotaTest&) { ConsolidataAltrove(); ConsolidazioneDetta(); }, {}},
        {"restored elsewhere", [](GestioneNotaTest& t) { t.SostituitaAltrove(); }, kNotaSostituita},
        {"restored here", [](GestioneNotaTest& t) { t.SostituitaAltrove(); ArchiviGestioneRinnovati(); }, {}},
        {"restored elsewhere but its ges", [](GestioneNotaTest& t) { t.SostituitaAltrove("mca"); }, kNotaSostituita},
        {"restored elsewhere as 00101Ges", [](GestioneNotaTest& t) { t.SostituitaAltrove("ges", Maiuscola); },
         kNotaSostituita},
        {"restored elsewhere as 00101MCA", [](GestioneNotaTest& t) { t.SostituitaAltrove("mca", Maiuscole); },
         kNotaSostituita},
        {"restored here as 00101GES",
         [](GestioneNotaTest& t) { t.SostituitaAltrove("ges", Maiuscole); ArchiviGestioneRinnovati(); }, {}},
        {"restored elsewhere back as 00101ges",
         [](GestioneNotaTest& t) { t.SostituitaAltrove("ges", [](const QString& a) { return a; }); }, kNotaSostituita},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scelta();
        c.prima(*this);
        messaggi.azzera();
        const int16_t stato = Registra({"cas"});
        if (c.detto.isEmpty()) {
            EXPECT_EQ(stato, 0);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        } else {
            EXPECT_EQ(stato, kGestioneCambiata);
            ASSERT_EQ(messaggi.testi().size(), 1u);
            EXPECT_TRUE(messaggi.testi().front().startsWith(c.detto)) << messaggi.testi().front().toStdString();
            // Told: the archives in place are the period's.
            FineComando();
            messaggi.azzera();
            EXPECT_EQ(Registra({"cas"}), 0);
            EXPECT_TRUE(messaggi.vuoto());
        }
        FineComando();
    }
}

} // namespace
} // namespace zp::test
