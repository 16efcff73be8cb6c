// Groups of writes through the record layer: a group abandoned at any write
// (a failed write, an exception, an early return) leaves every archive it
// touched as before; reads inside a group see its writes; counters stay
// outside; a stored record that does not fit its type is a damaged archive;
// the counter's lock that cannot be taken stops at once with a message.
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/GruppoScritture.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>

using namespace zp;

namespace {

class GruppoScrittureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        for (int i = 0; i < 3; ++i) {
            nomi[i] = QString::fromStdString(dir.path()) + QStringLiteral("g%1").arg(i);
            ASSERT_EQ(vmx::VmxCreate(nomi[i].toStdString(), 10, 0, 0, 0, DatiProgressivo::layout), 0);
            ASSERT_EQ(ApriArchivio(nomi[i], h[i]), 0);
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(Scrivi(h[i], QStringLiteral("K%1").arg(k), Progressivo(k, "old"), 1), 0);
        }
    }
    void TearDown() override
    {
        for (int32_t x : h) ChiudiArchivio(x);
    }

    static DatiProgressivo Progressivo(int32_t v, const char* t)
    {
        DatiProgressivo p;
        p.valore = v;
        p.testo = t;
        return p;
    }

    // Every record of the three archives, "archive/key" -> "value text".
    std::map<QString, QString> Contenuto()
    {
        std::map<QString, QString> out;
        for (int i = 0; i < 3; ++i) {
            Inizio(h[i], 0);
            DatiProgressivo p;
            QString chiave;
            while (LeggiSuccessivo(h[i], 0, p, &chiave) == 0)
                out[QStringLiteral("%1/%2").arg(i).arg(chiave)] =
                    QStringLiteral("%1 %2").arg(p.valore).arg(QString::fromStdString(p.testo));
        }
        return out;
    }

    // The six writes of the operation under test, over the three archives:
    // inserts, rewrites and a deletion, one archive written twice.
    int16_t Passo(int i)
    {
        switch (i) {
        case 0: return Scrivi(h[0], QStringLiteral("N0"), Progressivo(10, "new"), 1);
        case 1: return Scrivi(h[1], QStringLiteral("K1"), Progressivo(11, "changed"), 2);
        case 2: return Cancella(h[2], QStringLiteral("K2"));
        case 3: return Scrivi(h[1], QStringLiteral("N3"), Progressivo(13, "new"), 1);
        case 4: return Scrivi(h[0], QStringLiteral("K0"), Progressivo(14, "changed"), 0);
        default: return Scrivi(h[2], QStringLiteral("N5"), Progressivo(15, "new"), 1);
        }
    }

    test::TempDir dir;
    QString nomi[3];
    int32_t h[3] = {};
};

enum class Abbandono { ScritturaFallita, Eccezione, UscitaAnticipata };

} // namespace

TEST_F(GruppoScrittureTest, AGroupAbandonedAtAnyWriteLeavesEveryArchiveAsBefore)
{
    const auto prima = Contenuto();
    for (Abbandono modo : {Abbandono::ScritturaFallita, Abbandono::Eccezione, Abbandono::UscitaAnticipata})
        for (int fallisce = 0; fallisce < 6; ++fallisce) {
            SCOPED_TRACE(testing::Message() << "mode " << int(modo) << ", write " << fallisce);
            int16_t conferma = -1;
            int16_t dopo = -1;
            try {
                GruppoScritture gruppo;
                for (int i = 0; i < 6; ++i) {
                    if (i == fallisce) {
                        if (modo == Abbandono::Eccezione) throw std::runtime_error("stop");
                        if (modo == Abbandono::UscitaAnticipata) break;
                        // A record that does not fit the archive's layout:
                        // the store refuses the write (20).
                        EXPECT_EQ(vmx::VmxPut(h[i % 3], "BAD", vmx::Record{std::string("x")}, 0), 20);
                        EXPECT_EQ(gruppo.Stato(), 20);
                        continue;
                    }
                    const int16_t st = Passo(i);
                    if (i > fallisce && modo == Abbandono::ScritturaFallita) {
                        EXPECT_EQ(st, 20); // the failed group writes nothing more
                        dopo = st;
                    } else {
                        EXPECT_EQ(st, 0);
                    }
                }
                if (modo == Abbandono::ScritturaFallita) conferma = gruppo.Conferma();
            } catch (const std::runtime_error&) {
            }
            if (modo == Abbandono::ScritturaFallita) {
                EXPECT_EQ(conferma, 20);
                EXPECT_EQ(stato_archivi, 20);
                if (fallisce < 5) {
                    EXPECT_EQ(dopo, 20);
                }
            }
            EXPECT_EQ(Contenuto(), prima);
            EXPECT_EQ(vmx::VmxGroupDepth(), 0);
        }

    // Confirmed, every write is there.
    {
        GruppoScritture gruppo;
        for (int i = 0; i < 6; ++i) ASSERT_EQ(Passo(i), 0);
        EXPECT_EQ(gruppo.Conferma(), 0);
        EXPECT_EQ(stato_archivi, 0);
    }
    auto atteso = prima;
    atteso[QStringLiteral("0/N0")] = QStringLiteral("10 new");
    atteso[QStringLiteral("1/K1")] = QStringLiteral("11 changed");
    atteso.erase(QStringLiteral("2/K2"));
    atteso[QStringLiteral("1/N3")] = QStringLiteral("13 new");
    atteso[QStringLiteral("0/K0")] = QStringLiteral("14 changed");
    atteso[QStringLiteral("2/N5")] = QStringLiteral("15 new");
    EXPECT_EQ(Contenuto(), atteso);
}

TEST_F(GruppoScrittureTest, ReadsAndScansInsideAGroupSeeItsOwnWrites)
{
    GruppoScritture gruppo;
    ASSERT_EQ(Scrivi(h[0], QStringLiteral("K1"), Progressivo(21, "changed"), 2), 0);
    ASSERT_EQ(Scrivi(h[0], QStringLiteral("K5"), Progressivo(25, "new"), 1), 0);
    ASSERT_EQ(Cancella(h[0], QStringLiteral("K0")), 0);
    DatiProgressivo p;
    ASSERT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K1"), p), 0);
    EXPECT_EQ(p.valore, 21);
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K0"), p), 1);
    // A scan started before a write of the group sees it too.
    Inizio(h[0], 0);
    QString chiave;
    ASSERT_EQ(LeggiSuccessivo(h[0], 0, p, &chiave), 0);
    EXPECT_EQ(chiave, QStringLiteral("K1"));
    ASSERT_EQ(Scrivi(h[0], QStringLiteral("K4"), Progressivo(24, "new"), 1), 0);
    QStringList resto;
    while (LeggiSuccessivo(h[0], 0, p, &chiave) == 0) resto << chiave;
    EXPECT_EQ(resto, (QStringList{QStringLiteral("K2"), QStringLiteral("K4"), QStringLiteral("K5")}));
    // A second handle of the archive reads through the same connection.
    int32_t altro = 0;
    ASSERT_EQ(ApriArchivio(nomi[0], altro), 0);
    EXPECT_EQ(Leggi(altro, 0, 1, QStringLiteral("K5"), p), 0);
    ChiudiArchivio(altro);
    gruppo.Annulla();
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K5"), p), 1);
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K0"), p), 0);
}

TEST_F(GruppoScrittureTest, ATakenKeyOrAMissingRecordDoesNotSpoilTheGroup)
{
    GruppoScritture gruppo;
    EXPECT_EQ(Scrivi(h[0], QStringLiteral("K0"), Progressivo(1, "dup"), 1), 2);
    EXPECT_EQ(Scrivi(h[0], QStringLiteral("ZZ"), Progressivo(1, "none"), 2), 1);
    EXPECT_EQ(Cancella(h[1], QStringLiteral("ZZ")), 1);
    EXPECT_EQ(Scrivi(h[0], QStringLiteral("K9"), Progressivo(9, "new"), 1), 0);
    EXPECT_EQ(gruppo.Stato(), 0);
    EXPECT_EQ(gruppo.Conferma(), 0);
    DatiProgressivo p;
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K9"), p), 0);
}

TEST_F(GruppoScrittureTest, ANestedGroupJoinsTheOuterOneAndItsAbandonSpoilsIt)
{
    {
        GruppoScritture esterno;
        EXPECT_TRUE(esterno.Esterno());
        ASSERT_EQ(Scrivi(h[0], QStringLiteral("A"), Progressivo(1, "outer"), 1), 0);
        {
            GruppoScritture interno;
            EXPECT_FALSE(interno.Esterno());
            ASSERT_EQ(Scrivi(h[1], QStringLiteral("B"), Progressivo(2, "inner"), 1), 0);
            EXPECT_EQ(interno.Conferma(), 0); // joins: nothing committed yet
        }
        esterno.Annulla();
    }
    DatiProgressivo p;
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("A"), p), 1);
    EXPECT_EQ(Leggi(h[1], 0, 1, QStringLiteral("B"), p), 1);

    GruppoScritture esterno;
    ASSERT_EQ(Scrivi(h[0], QStringLiteral("A"), Progressivo(1, "outer"), 1), 0);
    {
        GruppoScritture interno; // stops on its own: the whole operation fails
        ASSERT_EQ(Scrivi(h[1], QStringLiteral("B"), Progressivo(2, "inner"), 1), 0);
    }
    EXPECT_EQ(Scrivi(h[2], QStringLiteral("C"), Progressivo(3, "after"), 1), vmx::kBusy);
    EXPECT_EQ(esterno.Conferma(), vmx::kBusy);
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("A"), p), 1);
    EXPECT_EQ(Leggi(h[1], 0, 1, QStringLiteral("B"), p), 1);
    EXPECT_EQ(Leggi(h[2], 0, 1, QStringLiteral("C"), p), 1);
}

TEST_F(GruppoScrittureTest, AnArchiveClosedInsideTheGroupKeepsItsWritesUntilTheGroupEnds)
{
    // An archive no other handle holds open: its last close comes inside
    // the group.
    const QString solo = QString::fromStdString(dir.path()) + QStringLiteral("solo");
    ASSERT_EQ(vmx::VmxCreate(solo.toStdString(), 10, 0, 0, 0, DatiProgressivo::layout), 0);
    for (bool conferma : {false, true}) {
        {
            GruppoScritture gruppo;
            int32_t x = 0;
            ASSERT_EQ(ApriArchivio(solo, x), 0);
            ASSERT_EQ(Scrivi(x, QStringLiteral("C"), Progressivo(3, "closed"), 0), 0);
            ASSERT_EQ(ChiudiArchivio(x), 0);
            // Opened again inside the group, it shows the group's write.
            ASSERT_EQ(ApriArchivio(solo, x), 0);
            DatiProgressivo p;
            EXPECT_EQ(Leggi(x, 0, 1, QStringLiteral("C"), p), 0);
            ASSERT_EQ(ChiudiArchivio(x), 0);
            if (conferma) {
                EXPECT_EQ(gruppo.Conferma(), 0);
            }
        }
        int32_t x = 0;
        ASSERT_EQ(ApriArchivio(solo, x), 0);
        DatiProgressivo p;
        EXPECT_EQ(Leggi(x, 0, 1, QStringLiteral("C"), p), conferma ? 0 : 1) << conferma;
        ChiudiArchivio(x);
    }
}

TEST_F(GruppoScrittureTest, NumbersTakenInsideAGroupStayTakenWhenItIsRolledBack)
{
    int32_t pr = 0;
    const QString nome = NomeArchivio(QStringLiteral("pr"));
    ASSERT_EQ(CreaArchivio(nome, QStringLiteral("pr")), 0);
    ASSERT_EQ(ApriArchivio(nome, pr), 0);
    ASSERT_EQ(ImpostaContatore(pr, QStringLiteral("mc"), 41), 0);
    {
        GruppoScritture gruppo;
        EXPECT_EQ(PrendiNumero(pr, QStringLiteral("mc"), 1, 2), 42);
        ASSERT_EQ(Scrivi(h[0], ChiaveContatore(QStringLiteral("mc"), 42), Progressivo(42, "row"), 1), 0);
        EXPECT_EQ(AlzaContatore(pr, QStringLiteral("mc"), 42, 2), 1042);
    }
    DatiProgressivo p;
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("00000042"), p), 1);
    // The counter was committed at once: it stays raised, and the next
    // number follows it.
    EXPECT_EQ(Leggi(pr, 0, 1, QStringLiteral("mc"), p), 0);
    EXPECT_EQ(p.valore, 1042);
    EXPECT_EQ(PrendiNumero(pr, QStringLiteral("mc"), 1, 2), 1043);
    ChiudiArchivio(pr);
}

TEST_F(GruppoScrittureTest, AStoredRecordThatDoesNotFitItsTypeIsADamagedArchive)
{
    // A counters record read as a condominium record: the values do not
    // convert, the read answers 14 and the buffer stays as it was.
    DatiCondominio c{};
    c.descrizione = "kept";
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K0"), c), 14);
    EXPECT_EQ(stato_archivi, 14);
    EXPECT_EQ(c.descrizione, "kept");
    Inizio(h[0], 0);
    EXPECT_EQ(LeggiSuccessivo(h[0], 0, c), 14);
    DatiProgressivo p;
    EXPECT_EQ(Leggi(h[0], 0, 1, QStringLiteral("K0"), p), 0);
}

TEST_F(GruppoScrittureTest, ACounterLockThatCannotBeTakenStopsAtOnceWithAMessage)
{
    // A lock file that cannot be opened for writing (here a folder in its
    // place, as a share without a lock manager or a read-only folder would
    // behave): the lock answers 14, which no waiting changes.
    const QString nome = NomeArchivio(QStringLiteral("pr"));
    ASSERT_EQ(CreaArchivio(nome, QStringLiteral("pr")), 0);
    const std::string isd = nome.toStdString() + ".ISD";
    std::filesystem::remove(isd);
    std::filesystem::create_directory(isd);
    int32_t pr = 0;
    ASSERT_EQ(ApriArchivio(nome, pr), 0);
    ASSERT_EQ(ImpostaContatore(pr, QStringLiteral("mc"), 7), 0);
    test::MessaggiRegistrati msg;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(PrendiNumero(pr, QStringLiteral("mc"), 1, 2), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_EQ(stato_archivi, 14);
    // The folder at the lock file's name is named, in one message.
    ASSERT_EQ(msg.messaggi().size(), 1u);
    EXPECT_TRUE(msg.messaggi()[0].testo.startsWith(QStringLiteral("Al posto del file \"")
                                                   + QString::fromStdString(std::filesystem::path(isd).filename().string())
                                                   + QStringLiteral("\" della cartella dei dati")))
        << msg.messaggi()[0].testo.toStdString();
    EXPECT_EQ(BloccaContatore(pr, QStringLiteral("mc"), 9), 14);
    EXPECT_EQ(AlzaContatore(pr, QStringLiteral("mc"), 7, 3), -1);
    DatiProgressivo p;
    EXPECT_EQ(Leggi(pr, 0, 1, QStringLiteral("mc"), p), 0);
    EXPECT_EQ(p.valore, 7);
    ChiudiArchivio(pr);
}

TEST_F(GruppoScrittureTest, NumbersOfSeveralCountersAreTakenTogether)
{
    const QString nome = NomeArchivio(QStringLiteral("pr"));
    ASSERT_EQ(CreaArchivio(nome, QStringLiteral("pr")), 0);
    int32_t pr = 0;
    ASSERT_EQ(ApriArchivio(nome, pr), 0);
    ASSERT_EQ(ImpostaContatore(pr, QStringLiteral("mc"), 41), 0);
    ASSERT_EQ(ImpostaContatore(pr, QStringLiteral("sf"), 10), 0);
    ASSERT_EQ(ImpostaContatore(pr, QStringLiteral("sd"), 0), 0);
    // Blocks of 1, 2 and 3, "mc" asked twice (its second block follows its
    // first), in an order that is not the names'.
    const std::vector<int32_t> ultimi = PrendiNumeri(
        pr, {{QStringLiteral("sf"), 2, 1, 2}, {QStringLiteral("mc"), 1, 3, 4}, {QStringLiteral("sd"), 3, 5, 6},
             {QStringLiteral("mc"), 2, 7, 8}});
    EXPECT_EQ(ultimi, (std::vector<int32_t>{12, 42, 3, 44}));
    DatiProgressivo p;
    for (const auto& [contatore, valore] : {std::pair{"mc", 44}, std::pair{"sf", 12}, std::pair{"sd", 3}}) {
        EXPECT_EQ(Leggi(pr, 0, 1, QString::fromLatin1(contatore), p), 0);
        EXPECT_EQ(p.valore, valore) << contatore;
    }
    // A counter that does not exist: reported, and no counter raised.
    test::MessaggiRegistrati msg;
    EXPECT_TRUE(PrendiNumeri(pr, {{QStringLiteral("mc"), 1, 1, 2}, {QStringLiteral("nessuno"), 1, 31, 32}}).empty());
    EXPECT_EQ(msg.messaggi().size(), 1u);
    EXPECT_EQ(Leggi(pr, 0, 1, QStringLiteral("mc"), p), 0);
    EXPECT_EQ(p.valore, 44);
    // Inside a group the counters still commit at once.
    {
        GruppoScritture gruppo;
        EXPECT_EQ(PrendiNumeri(pr, {{QStringLiteral("mc"), 1, 1, 2}}), std::vector<int32_t>{45});
    }
    EXPECT_EQ(Leggi(pr, 0, 1, QStringLiteral("mc"), p), 0);
    EXPECT_EQ(p.valore, 45);
    ChiudiArchivio(pr);
}

TEST_F(GruppoScrittureTest, ACounterRaisedAfterATakenKeyGoesBeyondWhatAnotherWorkstationTook)
{
    const QString nome = NomeArchivio(QStringLiteral("pr"));
    ASSERT_EQ(CreaArchivio(nome, QStringLiteral("pr")), 0);
    int32_t pr = 0;
    ASSERT_EQ(ApriArchivio(nome, pr), 0);
    // Another workstation has taken every number up to 2000 meanwhile: the
    // key tried (500) + 1000 would give one of them again, and so would
    // 2000, its last.
    ASSERT_EQ(ImpostaContatore(pr, QStringLiteral("mc"), 2000), 0);
    EXPECT_EQ(AlzaContatore(pr, QStringLiteral("mc"), 500, 2), 2001);
    // Otherwise the number tried + 1000, as always.
    EXPECT_EQ(AlzaContatore(pr, QStringLiteral("mc"), 1500, 2), 2500);
    ChiudiArchivio(pr);
}
