// Test helper: a test's data folder made of some archives of a period only
// (those its test reads) given the rest, as every folder of the program
// holds them: a backup of it then restores (a restore takes a period whole,
// see ArchiviGestioneIntera). The test file that uses it includes
// "maintenance/Manutenzione.h" too (its library).
#pragma once

#include "maintenance/Manutenzione.h"
#include "storage/Archivi.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace zp::test {

// For each period of which the folder `dati` holds an archive, the archives
// of the period and of its condominium that a backup of it always holds and
// the folder lacks are made empty.
inline void CompletaGestioni(const QString& dati)
{
    const QDir d(dati);
    QStringList gestioni;
    for (const QString& n : d.entryList({QStringLiteral("[0-9][0-9][0-9][0-9][0-9]*.ism")}, QDir::Files)) {
        const VoceCatalogo* v = CercaCatalogo(n.mid(5, n.size() - 9));
        if (v && v->ambito == Ambito::Gestione && !gestioni.contains(n.left(5)))
            gestioni << n.left(5);
    }
    for (const QString& g : gestioni)
        for (const QString& nome : ArchiviGestioneIntera(g.left(3), g.mid(3)))
            if (d.entryList({nome + QStringLiteral(".ism")}, QDir::Files).isEmpty()) {
                QString breve = nome;
                while (!breve.isEmpty() && breve.at(0).isDigit())
                    breve.remove(0, 1);
                ASSERT_EQ(CreaArchivio(d.filePath(nome), breve), 0) << nome.toStdString();
            }
}

} // namespace zp::test
