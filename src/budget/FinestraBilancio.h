// What the windows of the expense items and of the ordinary budget share:
// placement and background at load, Escape on the "Annulla" button, the
// error message after a beep with the focus sent back, and the small fields
// (percentages, amounts) they read.
#pragma once

#include "storage/Currency.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;

namespace zp {

class FinestraBilancio : public QWidget {
    Q_OBJECT

public:
    // `centrata`: the windows that open modally sit at half the free height.
    FinestraBilancio(const char* nome, const QString& titolo, bool centrata = false);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // A push button named and captioned as given; "Annulla" buttons close
    // the window and answer Escape.
    QPushButton* Pulsante(const char* nome, const QString& testo);
    QPushButton* PulsanteChiudi(const char* nome, const QString& testo = QStringLiteral("&Annulla"));
    // Beep, then the message (style 48); the focus to `campo` when given.
    void Errore(const QString& testo, QWidget* campo = nullptr, const QString& titolo = QStringLiteral("Errore"));

private:
    QPointer<QPushButton> annulla_;
};

// A number typed with a decimal comma or point ("12,5"); 0 for anything else.
double NumeroDigitato(const QString& testo);
// A percentage as its field shows it: "100,00".
QString TestoPercentuale(double valore);
// An amount as typed: whole in a lira period, two decimals in a euro
// period; nothing when the text is no amount.
std::optional<Currency> ImportoDigitato(const QString& testo);

// A numeric field: digits, a sign, and a decimal comma (the keypad's
// decimal key types a comma). Leaving it reads the whole text again.
QLineEdit* NuovoCampoNumero(const char* nome, QWidget* parent);

// The Delete key in a drop-down list clears its choice.
void CancellaSceltaConCanc(QComboBox* lista);

} // namespace zp
