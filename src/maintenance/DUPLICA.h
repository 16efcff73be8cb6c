// "Duplicazione condominio": a new condominium, under a free code, copy of
// the condominium in use and of its period in use (which becomes its period
// "01"), with a new description.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zp {

class DUPLICA : public QWidget {
    Q_OBJECT

public:
    explicit DUPLICA(QWidget* parent = nullptr);

    QLineEdit* Text1() const { return text1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // The duplication ("OK").
    void Command1_Click();

protected:
    // What another user left in the folders of the operations that the
    // checks of the description found, when no command has told it yet.
    void closeEvent(QCloseEvent* evento) override;

private:
    // True (after the message, when `messaggio`) when another condominium
    // has the description.
    bool DescrizioneGiaRegistrata(bool messaggio = true);

    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
