// What another workstation, or a program other than this one, does to the
// files of an archive behind the program's back: removes them, puts a file
// that is no archive in their place, renames them in capitals as a copy
// from elsewhere names them. Each answers 0 when done, so that it can be
// the exit status of another workstation's process (AltraPostazione.h).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace zp::test {

// The files of the archive `nome` (its full name without extension): its
// three files and its journal, in whatever letter case they are named.
inline QStringList FileArchivioAltrove(const QString& nome)
{
    const QFileInfo info(nome);
    const QString inizio = info.fileName() + QLatin1Char('.');
    QStringList file;
    for (const QString& f : QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.startsWith(inizio, Qt::CaseInsensitive))
            file << info.path() + QLatin1Char('/') + f;
    return file;
}

// Removes every file of the archive `nome`; 0 when its database file
// (".ISM") was among them.
inline int TogliArchivioAltrove(const QString& nome)
{
    bool database = false;
    for (const QString& f : FileArchivioAltrove(nome))
        if (QFile::remove(f))
            database = database || f.endsWith(QStringLiteral(".ISM"), Qt::CaseInsensitive);
    return database ? 0 : 1;
}

// Puts in place of the archive `nome` a database file that is no archive
// (4 KB of letters), its files removed if it had any.
inline int GuastaArchivioAltrove(const QString& nome)
{
    TogliArchivioAltrove(nome);
    QFile f(nome + QStringLiteral(".ISM"));
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096 ? 0 : 1;
}

// Renames the three files of the archive `nome` in capitals, their
// extensions in small letters ("00102GES.ism"), as a copy from elsewhere
// names them; its journal, empty once its writes are done, is not copied.
inline int ArchivioInMaiuscoleAltrove(const QString& nome)
{
    const QFileInfo info(nome);
    int rinominati = 0;
    for (const QString& f : FileArchivioAltrove(nome)) {
        const QString estensione = QFileInfo(f).fileName().mid(info.fileName().size() + 1);
        if (estensione.compare(QStringLiteral("ISM"), Qt::CaseInsensitive) != 0
            && estensione.compare(QStringLiteral("ISD"), Qt::CaseInsensitive) != 0
            && estensione.compare(QStringLiteral("ISF"), Qt::CaseInsensitive) != 0) {
            if (!QFile::remove(f))
                return 1;
            continue;
        }
        if (!QFile::rename(f, info.path() + QLatin1Char('/') + info.fileName().toUpper() + QLatin1Char('.')
                                  + estensione.toLower()))
            return 1;
        ++rinominati;
    }
    return rinominati == 3 ? 0 : 1;
}

} // namespace zp::test
