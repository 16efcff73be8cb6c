// Test helpers: a data folder set back to a model of it, and what its
// files hold.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <map>

namespace zp::test {

// Empties the folder `a` (its files, hidden ones too, and its folders with
// what they hold), then copies into it every file of the folder `da`.
inline void SvuotaECopia(const QString& da, const QString& a)
{
    for (const QString& n : QDir(a).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString p = QDir(a).filePath(n);
        if (QFileInfo(p).isDir() && !QFileInfo(p).isSymLink())
            QDir(p).removeRecursively();
        else
            QFile::remove(p);
    }
    for (const QString& n : QDir(da).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(da).filePath(n), QDir(a).filePath(n));
}

// Name -> hash of each file of the folder (hidden ones too) whose name
// `preso` takes; "?" for one that cannot be read.
inline std::map<QString, QByteArray> ImprontaFile(const QString& cartella,
                                                 const std::function<bool(const QString& nome)>& preso)
{
    std::map<QString, QByteArray> m;
    for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden)) {
        if (!preso(n))
            continue;
        QFile f(QDir(cartella).filePath(n));
        m[n] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray("?");
    }
    return m;
}

} // namespace zp::test
