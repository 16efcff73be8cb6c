// Replacing a file safely: the whole content or nothing, the old file kept
// on any failure and the reason given.
#include "platform/ScritturaFile.h"
#include "platform/TestoErrore.h"
#include "platform/FileSpeciali.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace zp::test {

namespace scritturafile {

QString Cartella(const TempDir& dir)
{
    return QString::fromStdString(dir.path());
}

QStringList FileNellaCartella(const TempDir& dir)
{
    return QDir(Cartella(dir)).entryList(QDir::Files | QDir::Hidden);
}

const QString kEfbig = TestoErroreSistema(EFBIG);

} // namespace scritturafile

using namespace scritturafile;

TEST(ScritturaFile, TheWholeContentReplacesTheOldFile)
{
    TempDir dir;
    const QString percorso = Cartella(dir) + QStringLiteral("dati.txt");
    ASSERT_TRUE(CreaFileProva(percorso, QByteArray(5000, 'v')));
    const QByteArray nuovo = QByteArrayLiteral("nuovo\r\n");
    QString errore = QStringLiteral("prima");
    ASSERT_TRUE(ScriviFileIntero(percorso, nuovo, &errore));
    EXPECT_EQ(LeggiFileProva(percorso), nuovo);
    EXPECT_EQ(errore, QStringLiteral("prima")); // untouched on success
    EXPECT_EQ(FileNellaCartella(dir), QStringList{QStringLiteral("dati.txt")});
    // Empty content makes an empty file.
    ASSERT_TRUE(ScriviFileIntero(percorso, QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(percorso));
    EXPECT_EQ(QFileInfo(percorso).size(), 0);
}

// A write cut short half-way, as on a full disk: the old file stays whole
// (or no file appears), no temporary file stays behind, the reason is the
// system's.
TEST(ScritturaFile, AWriteCutShortKeepsTheOldFile)
{
    const QByteArray nuovo(4000, 'n');
    for (const bool esisteva : {true, false}) {
        SCOPED_TRACE(esisteva);
        TempDir dir;
        const QString percorso = Cartella(dir) + QStringLiteral("dati.txt");
        if (esisteva)
            ASSERT_TRUE(CreaFileProva(percorso, QByteArrayLiteral("vecchio")));
        QString errore;
        bool scritto = true;
        {
            LimiteFile limite(1000);
            ASSERT_TRUE(limite.ok());
            scritto = ScriviFileIntero(percorso, nuovo, &errore);
        }
        EXPECT_FALSE(scritto);
        EXPECT_EQ(errore, kEfbig);
        if (esisteva) {
            EXPECT_EQ(LeggiFileProva(percorso), QByteArrayLiteral("vecchio"));
            EXPECT_EQ(FileNellaCartella(dir), QStringList{QStringLiteral("dati.txt")});
        } else {
            EXPECT_EQ(FileNellaCartella(dir), QStringList());
        }
    }
}

TEST(ScritturaFile, AFileThatCannotBeMadeGivesTheReason)
{
    TempDir dir;
    QString errore;
    EXPECT_FALSE(ScriviFileIntero(Cartella(dir) + QStringLiteral("manca/dati.txt"), "x", &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(FileNellaCartella(dir), QStringList());
}

// The system's reason, whichever way the file is written, is told in
// Italian, never in the system's own words: a folder of the path missing,
// a file where a folder of the path should be, a new file whose name is
// taken.
TEST(ScritturaFile, TheSystemsReasonIsToldInItalian)
{
    TempDir dir;
    ASSERT_TRUE(CreaFileProva(Cartella(dir) + QStringLiteral("file.txt"), "x"));
    ASSERT_TRUE(CreaFileProva(Cartella(dir) + QStringLiteral("preso.txt"), "x"));
    const struct {
        const char* nome;
        QString percorso;
        bool nuovo; // FileNuovo: made here, never replacing a file
        QString motivo;
    } casi[] = {
        {"a folder missing", Cartella(dir) + QStringLiteral("manca/dati.txt"), false,
         QStringLiteral("il file o la cartella non esiste")},
        {"a folder missing, a new file", Cartella(dir) + QStringLiteral("manca/dati.txt"), true,
         QStringLiteral("il file o la cartella non esiste")},
        {"a file for a folder", Cartella(dir) + QStringLiteral("file.txt/dati.txt"), false,
         QStringLiteral("una parte del percorso non è una cartella")},
        {"a new file's name taken", Cartella(dir) + QStringLiteral("preso.txt"), true,
         QStringLiteral("con quel nome c'è già un file o una cartella")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ScritturaFile f(c.percorso);
        if (c.nuovo)
            f.FileNuovo();
        EXPECT_FALSE(f.apri() && f.scrivi(QByteArrayLiteral("y")) && f.concludi());
        EXPECT_EQ(f.errore(), c.motivo);
    }
    EXPECT_EQ(LeggiFileProva(Cartella(dir) + QStringLiteral("preso.txt")), QByteArray("x"));
}

// In pieces: a failure on one piece makes every later step fail with the
// same reason and the old file stays; an object given up before it is
// concluded leaves the old file too.
TEST(ScritturaFile, WrittenInPieces)
{
    TempDir dir;
    const QString percorso = Cartella(dir) + QStringLiteral("dati.txt");
    ASSERT_TRUE(CreaFileProva(percorso, QByteArrayLiteral("vecchio")));
    const QByteArray pezzo(600, 'p');
    {
        ScritturaFile f(percorso);
        ASSERT_TRUE(f.apri());
        ASSERT_TRUE(f.scrivi(pezzo));
        ASSERT_TRUE(f.scrivi(pezzo.constData(), 100));
        EXPECT_EQ(LeggiFileProva(percorso), QByteArrayLiteral("vecchio"));
        ASSERT_TRUE(f.concludi()) << f.errore().toStdString();
    }
    EXPECT_EQ(LeggiFileProva(percorso), pezzo + pezzo.left(100));

    ASSERT_TRUE(CreaFileProva(percorso, QByteArrayLiteral("vecchio")));
    {
        ScritturaFile f(percorso);
        ASSERT_TRUE(f.apri());
        LimiteFile limite(1000);
        ASSERT_TRUE(limite.ok());
        EXPECT_TRUE(f.scrivi(pezzo));
        EXPECT_FALSE(f.scrivi(pezzo));
        EXPECT_EQ(f.errore(), kEfbig);
        EXPECT_FALSE(f.scrivi("x", 1));
        EXPECT_FALSE(f.concludi());
        EXPECT_EQ(f.errore(), kEfbig);
        EXPECT_EQ(FileNellaCartella(dir), QStringList{QStringLiteral("dati.txt")});
    }
    EXPECT_EQ(LeggiFileProva(percorso), QByteArrayLiteral("vecchio"));

    {
        ScritturaFile f(percorso);
        ASSERT_TRUE(f.apri());
        ASSERT_TRUE(f.scrivi(pezzo));
    }
    EXPECT_EQ(LeggiFileProva(percorso), QByteArrayLiteral("vecchio"));
    EXPECT_EQ(FileNellaCartella(dir), QStringList{QStringLiteral("dati.txt")});
}

// A file that must not be a symbolic link: a link in its place, pointing
// outside the folder or nowhere, makes the write fail; nothing is written
// where it points, the link stays as it was and no temporary file is left.
TEST(ScritturaFile, ALinkInTheFilesPlaceIsRefusedAndNothingIsWrittenThroughIt)
{
    for (const bool bersaglio_esiste : {true, false}) {
        SCOPED_TRACE(bersaglio_esiste);
        TempDir fuori, dir;
        const QString bersaglio = Cartella(fuori) + QStringLiteral("bersaglio");
        if (bersaglio_esiste)
            ASSERT_TRUE(CreaFileProva(bersaglio, QByteArrayLiteral("di un altro")));
        const QString percorso = Cartella(dir) + QStringLiteral("copia.ISM");
        ASSERT_TRUE(QFile::link(bersaglio, percorso));
        ScritturaFile f(percorso);
        f.CollegamentoRifiutato();
        EXPECT_FALSE(f.apri() && f.scrivi(QByteArrayLiteral("nuovo")) && f.concludi());
        EXPECT_EQ(f.errore(), QStringLiteral("Il file è un collegamento simbolico: non viene sostituito"));
        EXPECT_EQ(QFileInfo::exists(bersaglio), bersaglio_esiste);
        if (bersaglio_esiste)
            EXPECT_EQ(LeggiFileProva(bersaglio), QByteArrayLiteral("di un altro"));
        EXPECT_TRUE(CollegamentoSimbolico(percorso));
        // Links that point nowhere are listed as system entries.
        const auto filtro = QDir::Files | QDir::Hidden | QDir::System;
        EXPECT_EQ(QDir(Cartella(dir)).entryList(filtro), QStringList{QStringLiteral("copia.ISM")});
        EXPECT_EQ(QDir(Cartella(fuori)).entryList(filtro).size(), bersaglio_esiste ? 1 : 0);
    }
}

namespace scritturafile {

QString gCartellaProtettaProva;

// The shared folder of these tests while an object lives.
struct CartellaProtettaDiProva {
    explicit CartellaProtettaDiProva(const QString& cartella)
    {
        gCartellaProtettaProva = cartella;
        ImpostaCartellaProtetta([] { return gCartellaProtettaProva; });
    }
    ~CartellaProtettaDiProva() { ImpostaCartellaProtetta(nullptr); }
};

} // namespace scritturafile

// Inside the shared folder no name of a path is followed as a link: a file
// or a folder of it put there as a link pointing outside, or nowhere, makes
// the write and the making of folders fail naming the link; nothing is
// written or made where it points and the link stays. The folder itself may
// be reached through a link, and outside it links are followed as before.
TEST(ScritturaFile, InsideTheSharedFolderNoNameOfThePathIsFollowedAsALink)
{
    struct Caso {
        const char* collegamento; // the name planted as a link
        const char* file;         // the file written
        const char* cartella;     // the folder made (or none)
    };
    const Caso casi[] = {
        {"www", "www", nullptr},
        {"Temp", "Temp/Foglio1.xlsx", "Temp"},
        {"Lettere", "Lettere/lettera.txt", "Lettere/Vecchie"},
        {"CU2015", "CU2015/Dati/testata.cug", "CU2015/Dati"},
        {"Allegati-abc123", "Allegati-abc123/allegato 1.pdf", "Allegati-abc123"},
    };
    for (const Caso& c : casi) {
        for (const bool bersaglio_esiste : {true, false}) {
            SCOPED_TRACE(std::string(c.collegamento) + (bersaglio_esiste ? " outside" : " dangling"));
            TempDir fuori, base;
            // The shared folder reached through a link of its own.
            const QString vera = Cartella(base) + QStringLiteral("vera/");
            ASSERT_TRUE(QDir().mkpath(vera));
            const QString dati = Cartella(base) + QStringLiteral("dati/");
            ASSERT_TRUE(QFile::link(vera, Cartella(base) + QStringLiteral("dati")));
            CartellaProtettaDiProva protetta(dati);
            const QString bersaglio = Cartella(fuori) + QStringLiteral("bersaglio");
            const bool e_cartella = QString::fromLatin1(c.file) != QString::fromLatin1(c.collegamento);
            if (bersaglio_esiste && e_cartella)
                ASSERT_TRUE(QDir().mkpath(bersaglio + QStringLiteral("/Dati")));
            else if (bersaglio_esiste)
                ASSERT_TRUE(CreaFileProva(bersaglio, QByteArrayLiteral("di un altro")));
            const QString collegamento = dati + QLatin1String(c.collegamento);
            ASSERT_TRUE(QFile::link(bersaglio, collegamento));
            const auto prima = QDir(Cartella(fuori)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                               QDir::NoDotAndDotDot);

            QString errore;
            EXPECT_FALSE(ScriviFileIntero(dati + QLatin1String(c.file), QByteArrayLiteral("nuovo"), &errore));
            EXPECT_EQ(errore, TestoCollegamentoRifiutato(collegamento));
            EXPECT_EQ(CollegamentoNelPercorso(dati + QLatin1String(c.file)), collegamento);
            if (c.cartella) {
                errore.clear();
                EXPECT_FALSE(CreaCartella(dati + QLatin1String(c.cartella), &errore));
                EXPECT_EQ(errore, TestoCollegamentoRifiutato(collegamento));
            }
            EXPECT_TRUE(CollegamentoSimbolico(collegamento));
            EXPECT_EQ(QDir(Cartella(fuori)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                      QDir::NoDotAndDotDot),
                      prima);
            if (bersaglio_esiste && !e_cartella)
                EXPECT_EQ(LeggiFileProva(bersaglio), QByteArrayLiteral("di un altro"));
            if (bersaglio_esiste && e_cartella)
                EXPECT_EQ(QDir(bersaglio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList{QStringLiteral("Dati")});
            // The rest of the folder is written and made as before.
            EXPECT_TRUE(CreaCartella(dati + QStringLiteral("Verbali/2024"), &errore)) << errore.toStdString();
            EXPECT_TRUE(ScriviFileIntero(dati + QStringLiteral("Verbali/2024/altro.txt"), QByteArrayLiteral("x"),
                                         &errore))
                << errore.toStdString();
            EXPECT_EQ(LeggiFileProva(vera + QStringLiteral("Verbali/2024/altro.txt")), QByteArrayLiteral("x"));
        }
    }
    // Outside the shared folder a folder's link is followed as before.
    TempDir fuori, altrove;
    CartellaProtettaDiProva protetta(Cartella(altrove) + QStringLiteral("dati/"));
    ASSERT_TRUE(QFile::link(Cartella(fuori), Cartella(altrove) + QStringLiteral("esterna")));
    EXPECT_TRUE(ScriviFileIntero(Cartella(altrove) + QStringLiteral("esterna/f.txt"), QByteArrayLiteral("x")));
    EXPECT_EQ(LeggiFileProva(Cartella(fuori) + QStringLiteral("f.txt")), QByteArrayLiteral("x"));
}

// Nothing is removed through a link: a folder below the shared folder is
// reached one name at a time, none followed, so a link put at any name of
// its path (pointing to a folder another user's files lie in) stops the
// removal, named; a link inside a folder removed whole goes as a link, and
// what it points to stays.
TEST(ScritturaFile, NothingIsRemovedThroughALinkOnTheWayOrInsideTheFolderRemoved)
{
    struct Caso {
        const char* collegamento; // the name planted as a link to the folder outside
        const char* file;         // a file removed
        const char* cartella;     // a folder removed whole
    };
    const Caso casi[] = {
        {"Temp", "Temp/allegato 1.pdf", "Temp/Allegati-OLD111"},
        {"Temp/Allegati-abc123", "Temp/Allegati-abc123/allegato 1.pdf", "Temp/Allegati-abc123/vecchia"},
        {"CU2015", "CU2015/Dati/80012345676.cug", "CU2015/Dati"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.collegamento);
        TempDir fuori, base;
        const QString dati = Cartella(base);
        CartellaProtettaDiProva protetta(dati);
        const QString collegamento = dati + QLatin1String(c.collegamento);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(collegamento).absolutePath()));
        ASSERT_TRUE(QFile::link(Cartella(fuori), collegamento));
        // Outside, what the link's names lead to.
        const QString dopo_il_collegamento = QString::fromLatin1(c.file).mid(int(std::strlen(c.collegamento)) + 1);
        const QString cartella_fuori = QString::fromLatin1(c.cartella).mid(int(std::strlen(c.collegamento)) + 1);
        ASSERT_TRUE(QDir().mkpath(Cartella(fuori) + QFileInfo(dopo_il_collegamento).path()));
        ASSERT_TRUE(CreaFileProva(Cartella(fuori) + dopo_il_collegamento, QByteArrayLiteral("di un altro")));
        ASSERT_TRUE(QDir().mkpath(Cartella(fuori) + cartella_fuori));
        ASSERT_TRUE(CreaFileProva(Cartella(fuori) + cartella_fuori + QStringLiteral("/x"), QByteArrayLiteral("di un altro")));

        QString errore;
        EXPECT_FALSE(RimuoviFileSenzaCollegamenti(dati + QLatin1String(c.file), &errore));
        EXPECT_EQ(errore, TestoCollegamentoRifiutato(collegamento));
        const QFileInfo albero(dati + QLatin1String(c.cartella));
        const CartellaAperta sopra(QFile::encodeName(albero.path()).toStdString());
        EXPECT_FALSE(sopra.Aperta());
        EXPECT_EQ(sopra.Trovata(), Voce::Collegamento);
        EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(sopra.Fermata())), collegamento);
        EXPECT_FALSE(sopra.RimuoviAlbero(QFile::encodeName(albero.fileName()).toStdString()));
        EXPECT_EQ(LeggiFileProva(Cartella(fuori) + dopo_il_collegamento), QByteArrayLiteral("di un altro"));
        EXPECT_EQ(LeggiFileProva(Cartella(fuori) + cartella_fuori + QStringLiteral("/x")),
                  QByteArrayLiteral("di un altro"));
        EXPECT_TRUE(CollegamentoSimbolico(collegamento));
    }
    // A folder removed whole, holding a link to a folder and one to a file
    // outside: the links go, what they point to stays.
    TempDir fuori, base;
    const QString dati = Cartella(base);
    CartellaProtettaDiProva protetta(dati);
    ASSERT_TRUE(QDir().mkpath(dati + QStringLiteral("Temp/Allegati-OLD111/dentro")));
    ASSERT_TRUE(CreaFileProva(Cartella(fuori) + QStringLiteral("allegato 1.pdf"), QByteArrayLiteral("di un altro")));
    ASSERT_TRUE(QFile::link(Cartella(fuori), dati + QStringLiteral("Temp/Allegati-OLD111/cartella")));
    ASSERT_TRUE(QFile::link(Cartella(fuori) + QStringLiteral("allegato 1.pdf"),
                            dati + QStringLiteral("Temp/Allegati-OLD111/dentro/allegato 1.pdf")));
    const CartellaAperta temp(QFile::encodeName(dati + QStringLiteral("Temp")).toStdString());
    ASSERT_TRUE(temp.Aperta());
    EXPECT_TRUE(temp.RimuoviAlbero("Allegati-OLD111"));
    EXPECT_FALSE(QFileInfo::exists(dati + QStringLiteral("Temp/Allegati-OLD111")));
    EXPECT_EQ(LeggiFileProva(Cartella(fuori) + QStringLiteral("allegato 1.pdf")), QByteArrayLiteral("di un altro"));
}

} // namespace zp::test
