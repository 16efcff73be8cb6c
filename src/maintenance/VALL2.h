// "Ricostruzione indici archivi": rebuilds the indexes of the archives of
// the condominium and period in use and of the global registry, settings and
// agenda, one result line per archive, and says whether errors were found.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace zp {

class VALL2 : public QWidget {
    Q_OBJECT

public:
    explicit VALL2(QWidget* parent = nullptr);

    QListWidget* List1() const { return list1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // The rebuild ("OK").
    void Command1_Click();

private:
    QListWidget* list1_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
