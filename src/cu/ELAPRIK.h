// ELAPRIK "Apri comunicazione": the choice of a saved CU compilation. On
// closing, stringa_appoggio holds the name chosen, or nothing.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace zp {

class ELAPRIK : public QDialog {
    Q_OBJECT

public:
    explicit ELAPRIK(QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QPushButton* command51 = nullptr; // "OK"
    QPushButton* command52 = nullptr; // "Annulla"

    void command51_Click();
    void command52_Click();
};

} // namespace zp
