// "Cancellazione archivi": deletes the archives of one period of a
// condominium other than the one in use; with its only period, also the
// condominium's own archives, and its registry record becomes a free slot.
// A period that another user broke (an archive of it removed, renamed or
// replaced) is listed and deleted like the others, and so is one of the
// condominium in use other than the period in use, which no other command
// can use or take away.
#pragma once

#include "storage/GestioniCartella.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QPushButton;

namespace zp {

class cancella : public QWidget {
    Q_OBJECT

public:
    explicit cancella(QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // A condominium chosen: its periods, the last one selected.
    void Combo1_Click();
    // Leaving the condominium list: the periods again, each shown with twenty
    // blanks and its code after the description.
    void Combo1_LostFocus();
    // The deletion ("OK").
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ElencaGestioni(bool con_codice);
    // The periods of the condominium `condominio` that the list offers: all
    // of them, but of the condominium in use only those that another user
    // broke, not the one in use.
    static std::vector<GestioneNellaCartella> DaCancellare(const QString& condominio);
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace zp
