// "Elenco condomìni": writes the list of the condominiums of the registry
// into the spreadsheet, one row per condominium in description order, with
// its address, town, province, postal code and fiscal code.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

// The codes of the condominiums, in the order of their descriptions. The
// registry holds a record for every code: free codes and deleted
// condominiums have no description and are left out, as in the choice of
// condominium.
QStringList Codici_condomini_per_descrizione();

// The rows of the sheet, from row 1: the headings, an empty row, then one
// row per code with the condominium's description, address, town,
// province, postal code and fiscal code. The records are read into a
// buffer of their own: rec_condo is left as it is.
std::vector<QStringList> Righe_elenco_condomini(const QStringList& codici);

class ELCOND : public QWidget {
    Q_OBJECT

public:
    explicit ELCOND(QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; } // hidden: the codes
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // "OK": the list into the spreadsheet, then the window closes.
    void Command1_Click();

private:
    QLabel* label1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
