// Replacing a file safely: the whole content or nothing, the old file kept
// on any failure and the reason given.
#include "platform/ScritturaFile.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QDir>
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

const QString kEfbig = QString::fromLocal8Bit(std::strerror(EFBIG));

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

} // namespace zp::test
