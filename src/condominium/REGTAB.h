// "Registrazione tabelle": registers a new allocation table of the current
// condominium, with its type and, for a mixed table, the fixed share and
// the base table. The window stays open for the next table.
#pragma once

#include <QWidget>
#include <array>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zp {

class REGTAB : public QWidget {
    Q_OBJECT

public:
    explicit REGTAB(QWidget* parent = nullptr);

    QLineEdit* Text1() const { return text1_; }       // "Descrizione tabella"
    QDoubleSpinBox* Text2() const { return text2_; }  // "% quota fissa:"
    QRadioButton* Option(int i) const { return option_[static_cast<std::size_t>(i)]; } // 1 to 6
    QListWidget* List1() const { return list1_; }     // tables already registered
    QListWidget* List2() const { return list2_; }     // base of a mixed table
    QLabel* LabelQuota() const { return label_quota_; }
    QLabel* LabelBase() const { return label_base_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // "&Registra".
    void Command1_Click();
    // A type option chosen: the mixed-table fields follow "Mista".
    void Option_Click();
    // The description field left: a description already registered is
    // refused at once.
    void Text1_LostFocus();

private:
    void Riempi_liste();
    void Aggiungi_alle_liste(const QString& descrizione, const QString& chiave);
    void Campi_mista(bool attivi);
    int16_t Tipo_scelto() const;

    QLineEdit* text1_ = nullptr;
    QDoubleSpinBox* text2_ = nullptr;
    std::array<QRadioButton*, 7> option_{};
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QLabel* label_quota_ = nullptr;
    QLabel* label_base_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
