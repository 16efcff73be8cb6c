// The choice of the table to copy and of the table it is copied onto, for
// the values grid of REGVAL.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QPushButton;

namespace zp {

// Exchange between REGVAL and COPIATAB: the number of table columns REGVAL
// shows, set before the dialog opens, and the 0-based positions, among those
// columns, of the table chosen under "Dalla tabella" and under "Alla
// tabella" (both 0 unless the dialog is confirmed).
extern int16_t copia_numero_tabelle;
extern int32_t copia_tabella_origine;
extern int32_t copia_tabella_destinazione;

class COPIATAB : public QDialog {
    Q_OBJECT

public:
    // `intestazioni`: the headings of the table columns, in grid order; the
    // lists show the first copia_numero_tabelle of them.
    explicit COPIATAB(const QStringList& intestazioni, QWidget* genitore = nullptr);

    QComboBox* Origine() const { return Combo1; }
    QComboBox* Destinazione() const { return combo2; }

    // "OK": both tables chosen, the positions are stored and the dialog
    // closes; otherwise a message and the dialog stays open.
    void command1_Click();
    // "&Annulla": closes without a choice.
    void Command2_Click();

private:
    QComboBox* Combo1 = nullptr;
    QComboBox* combo2 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
