// Test helper: what another user does to one archive of the data folder
// behind the program's back, in the forms a command that reads, copies,
// generates or carries over must meet without saying "done": its database
// moved aside, cut to 0 bytes, overwritten with random bytes, emptied of its
// tables in place or replaced by a new file that is an empty database, made
// an archive of the store with no record, a folder or a named pipe in its
// place, its records overwritten, or the whole archive moved away (its three
// files). Each is undone, the files put back as they were (bytes, owner,
// permissions), when the object is put right or goes.
#pragma once

#include "storage/Archivi.h"
#include "support/ArchivioGrezzo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test {

enum class FormaGuasto {
    Spostato,      // its database moved aside, under a name of no archive
    ArchivioTolto, // the whole archive moved away (its three files)
    Troncato,      // its database cut to 0 bytes
    Casuale,       // its database overwritten with random bytes
    DatabaseVuoto, // its database's tables dropped in place (a connection kept open sees it)
    Sostituito,    // a new file at its database's name, an empty database (a connection kept
                   // open still has the file it replaced)
    Svuotato,      // made an archive of the store again, with no record
    Cartella,      // a folder in its database's place
    Pipe,          // a named pipe (FIFO) in its database's place
    Righe,         // its records overwritten (the archive itself sound)
};

// The forms of damage every command that copies or carries over meets.
inline constexpr FormaGuasto kFormeGuasto[] = {FormaGuasto::Troncato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto,
                                               FormaGuasto::Sostituito, FormaGuasto::ArchivioTolto};

inline const char* NomeFormaGuasto(FormaGuasto f)
{
    switch (f) {
    case FormaGuasto::Spostato: return "moved aside";
    case FormaGuasto::ArchivioTolto: return "moved away";
    case FormaGuasto::Troncato: return "cut to 0 bytes";
    case FormaGuasto::Casuale: return "random bytes";
    case FormaGuasto::DatabaseVuoto: return "its tables dropped";
    case FormaGuasto::Sostituito: return "replaced by a new empty database";
    case FormaGuasto::Svuotato: return "emptied";
    case FormaGuasto::Cartella: return "a folder";
    case FormaGuasto::Pipe: return "a named pipe";
    case FormaGuasto::Righe: return "its records overwritten";
    }
    return "";
}

class ArchivioGuasto {
public:
    ArchivioGuasto() = default;
    // The archive `breve` of the current context damaged in the form `forma`.
    ArchivioGuasto(const QString& breve, FormaGuasto forma) { Guasta(NomeArchivio(breve), forma, breve); }
    ~ArchivioGuasto() { Rimetti(); }
    ArchivioGuasto(const ArchivioGuasto&) = delete;
    ArchivioGuasto& operator=(const ArchivioGuasto&) = delete;

    // The archive `archivio` (its full name without extension, as the
    // program names it) damaged in the form `forma`; `breve`, its short
    // name, is needed by Svuotato alone. Called under
    // ASSERT_NO_FATAL_FAILURE.
    void Guasta(const QString& archivio, FormaGuasto forma, const QString& breve = QString())
    {
        Rimetti();
        archivio_ = archivio;
        const QString ism = archivio + QStringLiteral(".ISM");
        for (const char* e : {".ISM", ".ISD", ".ISF"}) {
            const QString f = archivio + QLatin1String(e);
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
            struct stat sb {};
            ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &sb), 0);
            salvati_[f] = {file.readAll(), sb};
        }
        const QByteArray nome = QFile::encodeName(ism);
        switch (forma) {
        case FormaGuasto::Spostato:
            // Aside in the same folder: put back as it was, the same file.
            spostato_ = QFileInfo(ism).dir().filePath(QStringLiteral("spostato-") + QFileInfo(ism).fileName());
            ASSERT_TRUE(QFile::rename(ism, spostato_));
            break;
        case FormaGuasto::ArchivioTolto:
            for (const auto& s : salvati_)
                ASSERT_TRUE(QFile::remove(s.first)) << s.first.toStdString();
            break;
        case FormaGuasto::Troncato: ASSERT_TRUE(QFile::resize(ism, 0)); break;
        case FormaGuasto::Casuale: {
            QByteArray b(8192, '\0');
            QRandomGenerator caso(1234);
            for (char& c : b)
                c = static_cast<char>(caso.bounded(256));
            QFile f(ism);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(b), b.size());
            break;
        }
        case FormaGuasto::DatabaseVuoto:
            // In place: a connection the program keeps open sees it too.
            ASSERT_GE(SqlSuArchivio(ism, "DROP TABLE records; DROP TABLE vmx_meta; VACUUM;"), 0);
            break;
        case FormaGuasto::Sostituito: {
            // Made beside it and renamed over it, as a copy or a program
            // that saves anew puts a file in its place.
            const QString nuovo = ism + QStringLiteral(".nuovo");
            ASSERT_TRUE(zp::test::DatabaseVuoto(nuovo));
            ASSERT_EQ(::rename(QFile::encodeName(nuovo).constData(), nome.constData()), 0);
            break;
        }
        case FormaGuasto::Svuotato:
            ASSERT_FALSE(breve.isEmpty());
            ASSERT_EQ(CreaArchivio(archivio, breve), 0);
            break;
        case FormaGuasto::Cartella:
            ASSERT_TRUE(QFile::remove(ism));
            ASSERT_TRUE(QDir().mkdir(ism));
            break;
        case FormaGuasto::Pipe:
            ASSERT_TRUE(QFile::remove(ism));
            ASSERT_EQ(::mkfifo(nome.constData(), 0666), 0);
            break;
        case FormaGuasto::Righe:
            ASSERT_GT(SqlSuArchivio(ism, "UPDATE records SET data = zeroblob(length(data));"), 0);
            break;
        }
    }

    // The files back as they were.
    void Rimetti()
    {
        if (!spostato_.isEmpty()) {
            const QString ism = archivio_ + QStringLiteral(".ISM");
            ASSERT_TRUE(QFile::rename(spostato_, ism));
            spostato_.clear();
        }
        for (const auto& [f, s] : salvati_) {
            const QByteArray p = QFile::encodeName(f);
            struct stat sb {};
            if (::lstat(p.constData(), &sb) == 0 && !S_ISREG(sb.st_mode)) {
                if (S_ISDIR(sb.st_mode))
                    QDir(f).removeRecursively();
                else
                    ::unlink(p.constData());
            }
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.toStdString();
            ASSERT_EQ(file.write(s.dati), s.dati.size());
            file.close();
            if (::geteuid() == 0)
                (void)!::chown(p.constData(), s.sb.st_uid, s.sb.st_gid);
            ::chmod(p.constData(), s.sb.st_mode & 07777);
        }
        salvati_.clear();
    }

    // The database's file name ("00101ff.ISM").
    QString Database() const { return QFileInfo(archivio_).fileName() + QStringLiteral(".ISM"); }

private:
    struct Salvato {
        QByteArray dati;
        struct stat sb;
    };
    QString archivio_;
    QString spostato_; // where the database was moved aside
    std::map<QString, Salvato> salvati_;
};

} // namespace zp::test
