// Test helper: what another user does to one archive of the data folder
// behind the program's back, in the forms a command that copies, generates
// or carries over must meet without saying "done": its database emptied
// (cut to 0 bytes), overwritten with random bytes, replaced by an empty
// database, or the whole archive moved away (its three files). Each is
// undone, the files put back as they were (bytes, owner, permissions), when
// the object is put right or goes.
#pragma once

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

enum class FormaGuasto { Vuotato, Casuale, DatabaseVuoto, Spostato };

inline constexpr FormaGuasto kFormeGuasto[] = {FormaGuasto::Vuotato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto,
                                               FormaGuasto::Spostato};

inline const char* NomeFormaGuasto(FormaGuasto f)
{
    switch (f) {
    case FormaGuasto::Vuotato: return "cut to 0 bytes";
    case FormaGuasto::Casuale: return "random bytes";
    case FormaGuasto::DatabaseVuoto: return "an empty database";
    case FormaGuasto::Spostato: return "moved away";
    }
    return "";
}

class ArchivioGuasto {
public:
    // The archive `archivio` (its full name without extension, as the
    // program names it) damaged in the form `forma`. Called under
    // ASSERT_NO_FATAL_FAILURE through Guasta.
    void Guasta(const QString& archivio, FormaGuasto forma)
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
        switch (forma) {
        case FormaGuasto::Vuotato: {
            QFile f(ism);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            break;
        }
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
            ASSERT_TRUE(QFile::remove(ism));
            ASSERT_TRUE(DatabaseVuoto(ism));
            break;
        case FormaGuasto::Spostato:
            for (const auto& s : salvati_)
                ASSERT_TRUE(QFile::remove(s.first)) << s.first.toStdString();
            break;
        }
    }
    // The files back as they were.
    void Rimetti()
    {
        for (const auto& [f, s] : salvati_) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.toStdString();
            ASSERT_EQ(file.write(s.dati), s.dati.size());
            file.close();
            const QByteArray p = QFile::encodeName(f);
            if (::geteuid() == 0)
                (void)!::chown(p.constData(), s.sb.st_uid, s.sb.st_gid);
            ::chmod(p.constData(), s.sb.st_mode & 07777);
        }
        salvati_.clear();
    }
    ~ArchivioGuasto() { Rimetti(); }

    // The database's file name ("00101ff.ISM").
    QString Database() const { return QFileInfo(archivio_).fileName() + QStringLiteral(".ISM"); }

private:
    struct Salvato {
        QByteArray dati;
        struct stat sb;
    };
    QString archivio_;
    std::map<QString, Salvato> salvati_;
};

} // namespace zp::test
