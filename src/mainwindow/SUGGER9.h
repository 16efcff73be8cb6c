// The upgrade notice ("Informazioni upgrade"): what changed in this version
// of the program. A tick asks not to show it again, which the file
// "sugg9.dat" of the data directory remembers for every user of it.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace zp {

class SUGGER9 : public QDialog {
    Q_OBJECT
public:
    explicit SUGGER9(QWidget* parent = nullptr);

    QPlainTextEdit* Text1;
    QPushButton* command1;
    QCheckBox* Check1;

    // OK: with the tick, writes "n" into "sugg9.dat"; closes the window.
    void command1_Click();

    // The notice, line by line, every line ended by CR LF.
    static QString Testo_notizia();
};

// Shows the notice: modally, returning when it is closed, or modeless. The
// window exists at most once.
void Mostra_SUGGER9(bool modale);

// After each choice of condominium and period: the notice modally when
// "sugg9.dat" is missing from the data directory, modeless when its first
// value is not "n" (an empty file included), not at all when it is "n".
void Mostra_notizia_upgrade();

} // namespace zp
