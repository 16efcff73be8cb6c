// The window "Apertura archivi nuova gestione": the description and the
// dates of the next period; "OK" creates it (Apri_gestione_successiva) and
// closes the window. The user stays in the current period.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zp {

class CampoData;

class APRIGEST : public QDialog {
    Q_OBJECT

public:
    explicit APRIGEST(QWidget* parent = nullptr);

    QLineEdit* text500;
    CampoData* DataInizio;
    CampoData* DataFine;
    QPushButton* command1;
    QPushButton* Command2;

    // "OK": the refusals, the confirmation, the checks in their order, then
    // the opening; the window closes after it. False when it stopped.
    bool Apertura();
};

} // namespace zp
