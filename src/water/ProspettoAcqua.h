// The water bills copied into the spreadsheet: one row per unit with its
// readings, consumption and every amount of the bill.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zp {

class FoglioModello;

struct RigaProspettoAcqua {
    QString edificio;
    QStringList testi;                 // description, staircase, floor, internal number, tenant
    std::array<Currency, 10> numeri{}; // previous, current, consumption, the seven amounts
};

// Fills the sheet from row 3 (headers) and row 4 (data); with
// `edifici` the building comes first. `spesa1`, `spesa2` head the extra
// charges; `formato` is the number format of the period's amounts.
void ProspettoConsumi(FoglioModello& foglio, const std::vector<RigaProspettoAcqua>& righe, bool edifici,
                      const QString& spesa1, const QString& spesa2, const QString& formato);

} // namespace zp
