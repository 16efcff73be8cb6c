// What the windows of the expense items and of the ordinary budget share:
// placement and background at load, their "Annulla" button (the cancel
// button, which Esc presses in the windows that answer Esc: RegoleTastiera),
// the error message after a beep with the focus sent back, and the Delete
// key of their lists.
#pragma once

#include "platform/widgets/CampoNumero.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QComboBox;

namespace zp {

class FinestraBilancio : public QWidget {
    Q_OBJECT

public:
    // `centrata`: the windows that open modally sit at half the free height.
    FinestraBilancio(const char* nome, const QString& titolo, bool centrata = false);

protected:
    // A push button named and captioned as given; "Annulla" buttons close
    // the window and are its cancel button.
    QPushButton* Pulsante(const char* nome, const QString& testo);
    QPushButton* PulsanteChiudi(const char* nome, const QString& testo = QStringLiteral("&Annulla"));
    // Beep, then the message (style 48); the focus to `campo` when given.
    void Errore(const QString& testo, QWidget* campo = nullptr, const QString& titolo = QStringLiteral("Errore"));
};

// A percentage as its field shows it: "100,00".
QString TestoPercentuale(double valore);

// The Delete key in a drop-down list clears its choice.
void CancellaSceltaConCanc(QComboBox* lista);

} // namespace zp
