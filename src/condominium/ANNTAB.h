// "Annullamento tabella": deletes an allocation table of the current
// condominium after the user's confirmation, refusing while an expense item
// uses it or a mixed table is based on it.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zp {

class ANNTAB : public QDialog {
    Q_OBJECT

public:
    explicit ANNTAB(QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; }     // the tables, by description
    QComboBox* Combo100() const { return combo100_; } // hidden: their keys, same order
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // "&Elimina".
    void Command1_Click();

private:
    void Riempi_liste();

    QComboBox* combo1_ = nullptr;
    QComboBox* combo100_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
