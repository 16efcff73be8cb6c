// A grid's rows as the user reads them.
#pragma once

#include <QStringList>
#include <QTableWidget>

namespace zp::test {

// Each row of `griglia` as its cells' texts joined by "|" (an empty cell
// as nothing).
inline QStringList RigheGriglia(const QTableWidget* griglia)
{
    QStringList righe;
    for (int r = 0; r < griglia->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < griglia->columnCount(); ++c)
            celle << (griglia->item(r, c) ? griglia->item(r, c)->text() : QString());
        righe << celle.join(QLatin1Char('|'));
    }
    return righe;
}

// The texts of the column `colonna` of `griglia`, a row each (an empty
// cell as nothing).
inline QStringList ColonnaGriglia(const QTableWidget* griglia, int colonna)
{
    QStringList celle;
    for (int r = 0; r < griglia->rowCount(); ++r)
        celle << (griglia->item(r, colonna) ? griglia->item(r, colonna)->text() : QString());
    return celle;
}

} // namespace zp::test
