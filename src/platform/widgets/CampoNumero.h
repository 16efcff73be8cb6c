// The number field of every window: a whole part of at most a given number
// of digits, a decimal comma followed by at most a given number of decimals
// (none: the comma is refused), a leading minus only where negative values
// are allowed, and optional bounds. What the field accepts is what it
// reads: a character that would make the text anything else is refused as
// it is typed or pasted, with a beep, so the value the program reads is
// always the number the user sees. The numeric keypad's decimal key and the
// point type the decimal comma ("200.50" is two hundred and fifty cents);
// nothing is ever read as a thousands separator.
#pragma once

#include "platform/Currency.h"

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <optional>

namespace zp {

// The rule of a number field, usable by any line editor.
class ValidatoreNumero : public QValidator {
    Q_OBJECT

public:
    ValidatoreNumero(int interi, int decimali, bool negativi, QObject* parent = nullptr);

    void ImpostaCifre(int interi, int decimali);
    void ImpostaNegativi(bool negativi) { negativi_ = negativi; }
    // Values beyond either bound are refused as they are typed.
    void ImpostaLimiti(double minimo, double massimo);

    int Interi() const { return interi_; }
    int Decimali() const { return decimali_; }
    bool Negativi() const { return negativi_; }

    // The thousands points of "1.234,56" go and any other point becomes the
    // decimal comma; then the text is accepted only as the rule says (empty,
    // a lone minus and a trailing comma included, all read as the number
    // they begin).
    State validate(QString& testo, int& posizione) const override;

private:
    int interi_;
    int decimali_;
    bool negativi_;
    std::optional<double> minimo_, massimo_;
};

// The number a field's text shows: "1234,5", "1234.5" or "1.234,5"; an
// empty text, a lone sign or anything that is no number reads 0.
Currency ValoreNumero(const QString& testo);

// The text of a value in a field with `decimali` decimals: "1234,50",
// "-7", no thousands separators.
QString TestoNumero(Currency valore, int decimali);

class CampoNumero : public QLineEdit {
    Q_OBJECT

public:
    CampoNumero(const QString& nome, int interi, int decimali, bool negativi = false, QWidget* parent = nullptr);

    void ImpostaCifre(int interi, int decimali);
    void ImpostaNegativi(bool negativi);
    void ImpostaLimiti(double minimo, double massimo);
    int Interi() const;
    int Decimali() const;

    // The number shown (0 when the field is empty).
    Currency Valore() const { return ValoreNumero(text()); }
    // Shows `valore` with the field's decimals.
    void ImpostaValore(Currency valore) { setText(TestoNumero(valore, Decimali())); }

    // Leaving the field for another control shows its value again in the
    // field's format ("12," becomes "12,00").
    void RiscriviUscendo(bool si) { riscrivi_uscendo_ = si; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    ValidatoreNumero* validatore_;
    bool riscrivi_uscendo_ = false;
};

} // namespace zp
