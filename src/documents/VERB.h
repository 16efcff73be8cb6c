// The minutes list "Verbali": the minutes (".ver" files of the folder
// "verbali" of the data directory) by name, opened in the word processor.
// The list is read again each time the window becomes active, so minutes
// saved meanwhile appear.
#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace zp {

// The names of the minutes in the folder, without ".ver", sorted; an
// unreadable or missing folder gives an empty list.
QStringList Elenco_verbali();

class VERB : public QWidget {
    Q_OBJECT

public:
    explicit VERB(QWidget* parent = nullptr);

    QListWidget* List1() const { return list1_; }
    QPushButton* command1() const { return ok_; }
    QPushButton* Command2() const { return annulla_; }

    void Riempi();
    // Opens the chosen minute in the word processor; nothing without a choice.
    void Apri();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QListWidget* list1_;
    QPushButton* ok_;
    QPushButton* annulla_;
    bool collegata_ = false;
};

} // namespace zp
