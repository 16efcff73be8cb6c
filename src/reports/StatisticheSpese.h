// The expense statistics: the expenses of the period summed for each
// expense item (shared with the budget comparison), the sheet of the items
// in descending order with their share of the total, and the window STAT1.
#pragma once

#include "platform/Currency.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zp {

// One expense item of a statistics table.
struct VoceStatistica {
    QString voce;           // the item's description (the "spe" key)
    QString categoria;      // the item's category
    Currency preventivo;    // its ordinary budget lines
    Currency speso;         // its expense registrations of the period
    Currency speso_ad_oggi; // the part of `speso` dated on or before today
};

// The expense items in description order: with `solo_spese` only the items
// of expenses (to allocate and individual), else every item.
std::vector<VoceStatistica> Voci_statistica(bool solo_spese);

// The rows of each item: the first row of a description (the same item
// read twice keeps its first row).
QHash<QString, int> Indice_voci(const std::vector<VoceStatistica>& voci);

// The last registration number issued (the counter "mc" of the period).
int Registrazioni_periodo();

// One pass of the registrations in date order: every expense registration
// (kinds 1 to 4) with an amount adds it to the item of the same description
// (exact match), to `speso_ad_oggi` too when dated on or before `oggi`
// ("yyyymmdd"). Receipts, credits, fund use, zero amounts and items that
// do not exist count nowhere. `avanza` runs once for each expense
// registration counted, matched or not. Returns the sum added to
// `speso_ad_oggi` over every item.
double Somma_spese_voci(std::vector<VoceStatistica>& voci, const QString& oggi,
                        const std::function<void()>& avanza = {});

// The sheet of the expense statistics from the summed items: header in
// row 2, the items with an amount in descending order from row 3, the total
// with a top border below them and each item's share of it as a formula.
void Carica_foglio_statistica_spese(const std::vector<VoceStatistica>& voci);

class STAT1 : public QWidget {
    Q_OBJECT

public:
    explicit STAT1(QWidget* genitore = nullptr);

    // "OK": the statistics into the sheet, then the window closes.
    void command1_Click();
    void Command2_Click();

private:
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

} // namespace zp
