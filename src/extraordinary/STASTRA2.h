// STASTRA2 "Stampa bilancio straordinario": one extraordinary budget
// printed, or loaded into the spreadsheet, grouped by the expense category
// or by the allocation table of each line's item, with subtotals and a
// total.
#pragma once

#include "budget/FinestraBilancio.h"
#include "budget/STAPREV.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <vector>

namespace zp {

class FoglioModello;

struct RigaStampaStraordinario {
    QString categoria;
    QString voce;
    QString tabella;
    double importo = 0.0;
};

// The lines of budget `chiave` (slots with an item, in slot order), each
// with its item's category and its table (messages for a missing item or
// table, the line kept without them).
std::vector<RigaStampaStraordinario> CaricaRigheStraordinario(const QString& chiave);
// Sorted by group title (category, or table with `per_tabella`) and then
// by item, comparing character codes; equal lines keep the budget's order.
void OrdinaRigheStraordinario(std::vector<RigaStampaStraordinario>& righe, bool per_tabella);

// The printed report of the sorted lines: first-page heading with the
// period, groups with their subtotals, the total; amounts printed whole.
std::vector<RigaReport> ReportStraordinario(const std::vector<RigaStampaStraordinario>& righe, const QString& titolo,
                                            bool per_tabella);
// The sheet of the sorted lines; returns the row of "Totale".
int FoglioStraordinario(FoglioModello& f, const std::vector<RigaStampaStraordinario>& righe, const QString& titolo,
                        bool per_tabella);

class STASTRA2 : public FinestraBilancio {
    Q_OBJECT

public:
    STASTRA2();
    QLineEdit* text1 = nullptr;
    QComboBox* combo2 = nullptr;
    QCheckBox* Check1 = nullptr;    // "Anteprima di stampa"
    QCheckBox* Check3 = nullptr;    // "Carica dati nel foglio elettronico"
    QRadioButton* Option1 = nullptr; // "Per categoria di spesa"
    QRadioButton* Option2 = nullptr; // "Per tabella"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void combo2_Click();
    void command1_Click();
};

} // namespace zp
