// STASTRA "Stampa ripartizione bilancio straordinario": the allocation of
// one extraordinary budget recomputed and put into the spreadsheet, one row
// per unit with the columns ticked (unit, persons, shares, instalments).
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QComboBox>
#include <array>

namespace zp {

class FoglioModello;

// The columns of the sheet, in order: description, staircase, floor,
// interior, owner, tenant, owner's share, tenant's share, number of
// instalments, owner's and tenant's instalment.
using ColonneRipartizione = std::array<bool, 11>;

// Recomputes the allocation of budget `chiave` into every unit's
// extraordinary totals (written back in one group of writes) and fills the
// sheet: title, building names in a supercondominium, headings and one row
// per unit. Returns the last row written.
int FoglioRipartizioneStraordinario(FoglioModello& f, const QString& chiave, const ColonneRipartizione& colonne);

class STASTRA : public FinestraBilancio {
    Q_OBJECT

public:
    STASTRA();
    QComboBox* combo2 = nullptr;
    std::array<QCheckBox*, 11> Check{}; // Check1 .. Check11
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void combo2_Click();
    void command1_Click();
};

} // namespace zp
