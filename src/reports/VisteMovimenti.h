// The receipts and the credits registered in the period, listed row by row
// in date order with their total, for the two views and their sheets.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zp {

struct RigaMovimentoVista {
    QString data;        // "dd/mm/yyyy"
    QString descrizione;
    double importo = 0.0;
    QStringList altre;   // the columns after the amount
};

struct ElencoMovimentiVista {
    std::vector<RigaMovimentoVista> righe;
    Currency totale;
};

// Receipts (kinds 5 and 6, amount not 0): person, unit, staircase, floor,
// door and, in a supercondominium, the building.
ElencoMovimentiVista ElencoIncassi();
// Credits (kinds 7 and 8, amount not 0): expense item and the item's table,
// or "Accredito individuale " and the person for an individual credit.
ElencoMovimentiVista ElencoAccreditiRegistrati();

QStringList IntestazioniIncassi();   // 8 columns, 9 in a supercondominium
QStringList IntestazioniAccrediti(); // 5 columns

// The sheets of the two views, read again from the archives.
void CaricaFoglioIncassi();
void CaricaFoglioAccreditiRegistrati();

} // namespace zp
