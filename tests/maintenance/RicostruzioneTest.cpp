#include "maintenance/Manutenzione.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace zp::test {
namespace {

// A rebuild that answers, per archive short name, a list of (status, text)
// in call order; every other archive: 0 and the end marker.
struct Risposte {
    std::map<QString, std::vector<std::pair<int16_t, QString>>> per_archivio;
    // Counts the calls per short name; a name not yet seen starts at 0, so its first call takes
    // the first answer.
    std::map<QString, int> chiamate;
    int16_t operator()(const QString& file, QString& testo)
    {
        for (auto& [breve, risposte] : per_archivio)
            if (file.endsWith(breve + QStringLiteral(".isd"))) {
                // The index is not checked, so a list needs as many answers as the round makes
                // calls: two when the first status is 1 or 4, one in the other cases here.
                const int i = chiamate[breve]++;
                testo = risposte[static_cast<std::size_t>(i)].second;
                return risposte[static_cast<std::size_t>(i)].first;
            }
        testo = QStringLiteral("-EOF-,");
        return 0;
    }
};

// Data folder, condominium 001, period 01, short name and extension, as the round composes them
// from its arguments.
const QString F_edi = QStringLiteral("/d/00101edi.isd");
const QString F_pp = QStringLiteral("/d/00101pp.isd");

TEST(Ricostruzione, RigheEConteggiDelGiro)
{
    const QString eof = QStringLiteral("-EOF-,");
    struct Caso {
        const char* nome;
        std::map<QString, std::vector<std::pair<int16_t, QString>>> risposte;
        QStringList righe_pp; // the lines of "pp" (the archive answering)
        int errori;
        bool edificio;
    };
    // Lines and errors are counted apart. Status 7 with the end marker gives the same line twice
    // but one error; status 9 without it gives a status line and a missing-end line, and two
    // errors.
    const std::vector<Caso> casi = {
        {"tutto bene", {}, {QStringLiteral("OK archivio ") + F_pp}, 0, false},
        {"4 poi 0", {{"pp", {{4, QString()}, {0, eof}}}}, {QStringLiteral("OK archivio ") + F_pp}, 0, false},
        {"1 e 1", {{"pp", {{1, QString()}, {1, eof}}}},
         {QStringLiteral("ERRORE  1  su archivio ") + F_pp, QStringLiteral("ERRORE  1  su archivio ") + F_pp}, 1, false},
        {"4 poi 7", {{"pp", {{4, QString()}, {7, eof}}}},
         {QStringLiteral("ERRORE  7  su archivio ") + F_pp, QStringLiteral("ERRORE  7  su archivio ") + F_pp}, 1, false},
        {"negativo", {{"pp", {{-3, eof}}}},
         {QStringLiteral("ERRORE -3  su archivio ") + F_pp, QStringLiteral("ERRORE -3  su archivio ") + F_pp}, 1, false},
        {"senza fine", {{"pp", {{0, QStringLiteral("record 12 illeggibile")}}}},
         {QStringLiteral("ERRORE su archivio ") + F_pp + QStringLiteral(" record 12 illeggibile")}, 1, false},
        {"stato e senza fine", {{"pp", {{9, QStringLiteral("x")}}}},
         {QStringLiteral("ERRORE  9  su archivio ") + F_pp, QStringLiteral("ERRORE su archivio ") + F_pp + QStringLiteral(" x")},
         2, false},
        {"stato 11", {{"pp", {{11, eof}}}}, {QStringLiteral("OK archivio ") + F_pp}, 0, false},
    };
    for (const Caso& c : casi) {
        // Made anew for each case, so the call counts restart; the lambda holds it by reference to
        // keep them between calls.
        Risposte r{c.risposte, {}};
        const EsitoRicostruzione e = Ricostruisci(QStringLiteral("/d/"), QStringLiteral("001"), QStringLiteral("01"),
                                                  [&r](const QString& f, QString& t) { return r(f, t); });
        QStringList pp;
        for (const QString& riga : e.righe)
            if (riga.endsWith(F_pp) || riga.contains(F_pp + QLatin1Char(' ')))
                pp << riga;
        EXPECT_EQ(pp, c.righe_pp) << c.nome;
        EXPECT_EQ(e.errori, c.errori) << c.nome;
        EXPECT_EQ(e.edificio, c.edificio) << c.nome;
        // A clean round has 23 lines, one of them for "pp"; a case with two "pp" lines therefore
        // expects 24.
        EXPECT_EQ(e.righe.size(), 23 + (c.righe_pp.size() - 1)) << c.nome;
    }
    // The building archive without its end marker.
    Risposte r{{{"edi", {{0, QStringLiteral("?")}}}}, {}};
    const EsitoRicostruzione e = Ricostruisci(QStringLiteral("/d/"), QStringLiteral("001"), QStringLiteral("01"),
                                              [&r](const QString& f, QString& t) { return r(f, t); });
    EXPECT_TRUE(e.edificio);
    EXPECT_EQ(e.righe[2], QStringLiteral("ERRORE su archivio ") + F_edi + QStringLiteral(" ?"));
    // A positive number keeps a blank in the sign's place, hence two spaces before 7 but one
    // before -3.
    EXPECT_EQ(RigaErroreStato(7, QStringLiteral("F")), QStringLiteral("ERRORE  7  su archivio F"));
}

TEST(Ricostruzione, ArchiviVeriDanneggiatiEMancanti)
{
    TempDir dir;
    const QString d = QString::fromStdString(dir.path());
    cartella_dati = d;
    ASSERT_EQ(CreaArchivio(d + QStringLiteral("001ted"), QStringLiteral("ted")), 0);
    QString testo;
    EXPECT_EQ(RicostruisciIndiciArchivio(d + QStringLiteral("001ted.isd"), testo), 0);
    EXPECT_EQ(testo, QStringLiteral("-EOF-,"));
    testo.clear();
    EXPECT_EQ(RicostruisciIndiciArchivio(d + QStringLiteral("002ted.isd"), testo), 13);
    QFile f(d + QStringLiteral("003ted.ISM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'z'));
    // Closing flushes the buffered bytes to disk before the rebuild opens the file.
    f.close();
    EXPECT_EQ(RicostruisciIndiciArchivio(d + QStringLiteral("003ted.isd"), testo), 14);
}

} // namespace
} // namespace zp::test
