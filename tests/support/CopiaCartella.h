// Test helper: a data folder set back to a model of it.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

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

} // namespace zp::test
