// The word processor's table dialog "Inserisci tabella": rows 2 to 100 and
// columns 2 to 20, a table of that size inserted at the cursor.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class EditorTesto;

class Write4 : public QDialog {
    Q_OBJECT

public:
    Write4(EditorTesto* editor, QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QPushButton* command1() const { return ok_; }
    QPushButton* Command2() const { return annulla_; }

    void Ok();

private:
    EditorTesto* editor_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

} // namespace zp
