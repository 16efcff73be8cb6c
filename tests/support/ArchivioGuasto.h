// Test helper: an archive's database damaged by another user behind the
// program's back, in each of the forms the tests meet, and put back as it
// was once the test has seen what the program does with it.
#pragma once

#include "storage/Archivi.h"
#include "support/ArchivioGrezzo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace zp::test {

enum class FormaGuasto {
    Spostato,      // moved away
    Troncato,      // cut to 0 bytes
    Casuale,       // overwritten with random bytes
    DatabaseVuoto, // replaced by a database with no table
    Svuotato,      // made an archive of the store again, with no record
    Cartella,      // a folder in its place
    Pipe,          // a named pipe (FIFO) in its place
    Righe,         // its records overwritten (the archive itself sound)
};

inline const char* NomeFormaGuasto(FormaGuasto f)
{
    switch (f) {
    case FormaGuasto::Spostato: return "moved away";
    case FormaGuasto::Troncato: return "cut to 0 bytes";
    case FormaGuasto::Casuale: return "random bytes";
    case FormaGuasto::DatabaseVuoto: return "an empty database";
    case FormaGuasto::Svuotato: return "emptied";
    case FormaGuasto::Cartella: return "a folder";
    case FormaGuasto::Pipe: return "a named pipe";
    case FormaGuasto::Righe: return "its records overwritten";
    }
    return "";
}

// The database of the archive `breve` of the current context damaged in
// the form `forma` while the object lives (or until Rimetti).
class ArchivioGuasto {
public:
    ArchivioGuasto(const QString& breve, FormaGuasto forma)
        : breve_(breve), ism_(NomeArchivio(breve) + QStringLiteral(".ISM"))
    {
        QFile f(ism_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ism_.toStdString();
        dati_ = f.readAll();
        f.close();
        const QByteArray nome = QFile::encodeName(ism_);
        switch (forma) {
        case FormaGuasto::Spostato:
            // Aside in the same folder, under a name of no archive: put back
            // as it was, the same file.
            spostato_ = QFileInfo(ism_).dir().filePath(QStringLiteral("spostato-") + QFileInfo(ism_).fileName());
            EXPECT_TRUE(QFile::rename(ism_, spostato_));
            break;
        case FormaGuasto::Troncato: EXPECT_TRUE(QFile::resize(ism_, 0)); break;
        case FormaGuasto::Casuale: {
            std::mt19937 caso(1234);
            QByteArray byte(8192, '\0');
            for (char& b : byte)
                b = static_cast<char>(caso() & 0xff);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(byte);
            f.close();
            break;
        }
        case FormaGuasto::DatabaseVuoto:
            EXPECT_GE(SqlSuArchivio(ism_, "DROP TABLE records; DROP TABLE vmx_meta; VACUUM;"), 0);
            break;
        case FormaGuasto::Svuotato: EXPECT_EQ(CreaArchivio(NomeArchivio(breve), breve), 0); break;
        case FormaGuasto::Cartella:
            EXPECT_TRUE(QFile::remove(ism_));
            EXPECT_TRUE(QDir().mkdir(ism_));
            break;
        case FormaGuasto::Pipe:
            EXPECT_TRUE(QFile::remove(ism_));
            EXPECT_EQ(::mkfifo(nome.constData(), 0666), 0);
            break;
        case FormaGuasto::Righe:
            EXPECT_GT(SqlSuArchivio(ism_, "UPDATE records SET data = zeroblob(length(data));"), 0);
            break;
        }
    }
    ~ArchivioGuasto() { Rimetti(); }
    ArchivioGuasto(const ArchivioGuasto&) = delete;
    ArchivioGuasto& operator=(const ArchivioGuasto&) = delete;

    // The database as it was, at its name again.
    void Rimetti()
    {
        if (rimesso_) return;
        rimesso_ = true;
        if (!spostato_.isEmpty()) {
            ASSERT_TRUE(QFile::rename(spostato_, ism_));
            return;
        }
        QDir(ism_).removeRecursively();
        QFile::remove(ism_);
        QFile f(ism_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ism_.toStdString();
        f.write(dati_);
        f.close();
    }

private:
    QString breve_;
    QString ism_;
    QByteArray dati_;
    QString spostato_; // where it was moved
    bool rimesso_ = false;
};

} // namespace zp::test
