// The number field of every window: a whole part of at most a given number
// of digits, a decimal comma followed by at most a given number of decimals
// (none: no decimals), a leading minus only where negative values are
// allowed, and optional bounds. Keys and pastes are filtered to digits,
// points, commas (none in a field with no decimals) and (where allowed) the
// leading minus, to no more whole digits than the field's and to no more
// digits after the comma than its decimals: a digit beyond them, typed,
// after the keypad's decimal key or pasted, is refused as it comes, with a
// beep (a paste whole). The text is read the Italian way, as it is typed
// and when the field is left alike: points followed by a comma or grouping
// three digits are thousands points ("1.200,50", "1.200"), a single point
// followed by one or two digits is the decimal comma ("200.50"); a field
// of at most three whole digits has no thousands point, and there a point
// is always the decimal comma ("7.125" is 7,125). The text is judged as a
// whole when the field is left: anything else ("1.2.3") or a value beyond
// its bounds is refused with a message and the focus stays in the field
// with the text as typed: nothing is ever cut or read otherwise. The
// numeric keypad's decimal key types the comma, unless the field is told
// to leave it as it is. Entering the field with a click or Tab selects its
// whole text, so that what is typed replaces it.
#pragma once

#include "platform/Currency.h"

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <optional>

namespace zp {

// The rule of a number field.
struct RegolaNumero {
    int interi = 9;
    int decimali = 2;
    bool negativi = false;
    std::optional<double> minimo, massimo;
};

// A text read by the rule of a field.
struct LetturaNumero {
    std::optional<Currency> valore;  // none: the text is refused
    QString errore;                  // why it is refused
    QString testo;                   // the text without thousands points, the comma as decimal separator
};

// A field of at most three whole digits with decimals (a rate, a measure)
// has no thousands point: there a point is the decimal comma.
bool SenzaMigliaia(const RegolaNumero& regola);

// Reads `testo` as a whole by `regola`. An empty text, a lone sign and a
// trailing separator read as the number they begin (0 when empty).
LetturaNumero LeggiNumero(const QString& testo, const RegolaNumero& regola);

// The keys and pastes a number field takes: digits, points, commas where
// the field has decimals, no more whole digits than the field's and no more
// digits after the comma than its decimals (the text read as LeggiNumero
// reads it) and, where negative values are allowed, a minus at the start.
// The text is judged as a whole only when the field is left (LeggiNumero).
class ValidatoreNumero : public QValidator {
    Q_OBJECT

public:
    ValidatoreNumero(int interi, int decimali, bool negativi, QObject* parent = nullptr);

    void ImpostaCifre(int interi, int decimali);
    void ImpostaNegativi(bool negativi) { regola_.negativi = negativi; }
    void ImpostaLimiti(double minimo, double massimo);

    int Interi() const { return regola_.interi; }
    int Decimali() const { return regola_.decimali; }
    bool Negativi() const { return regola_.negativi; }
    const RegolaNumero& Regola() const { return regola_; }

    State validate(QString& testo, int& posizione) const override;

private:
    RegolaNumero regola_;
};

// The number a text shows, read the Italian way with no limit of digits:
// "1234,5", "1234.5", "1.234,5", "1.200"; an empty text, a lone sign or
// anything that is no number reads 0.
Currency ValoreNumero(const QString& testo);

// The text of a value in a field with `decimali` decimals: "1234,50",
// "-7"; with `migliaia`, as amounts are shown, a thousands point before
// every group of three whole digits: "1.234,50", "-1.234.567". Either
// text reads back as the same value (LeggiNumero).
QString TestoNumero(Currency valore, int decimali, bool migliaia = false);

// The value a paste brings into a number field, from the clipboard's text:
// the blanks around it and one line break at its end (a spreadsheet cell
// copied ends with one) are no part of it. Any other line break stays, and
// makes the paste no number.
QString ValoreIncollato(const QString& appunti);

class CampoNumero : public QLineEdit {
    Q_OBJECT

public:
    CampoNumero(const QString& nome, int interi, int decimali, bool negativi = false, QWidget* parent = nullptr);

    void ImpostaCifre(int interi, int decimali);
    void ImpostaNegativi(bool negativi);
    void ImpostaLimiti(double minimo, double massimo);
    int Interi() const;
    int Decimali() const;
    // The widest text the field takes: its largest value with every digit
    // its rule allows (its bounds' digits when it has bounds), the sign
    // where negative values are allowed, the thousands points where it
    // shows them ("-000.000,00").
    QString TestoPiuLungo() const;

    // The number shown, read as the field reads it with no limit of digits
    // (0 when the field is empty or shows no number, and in a field of
    // digits longer than a number holds: such a code is read by its text).
    Currency Valore() const;
    // The text judged by the field's rule. A field of digits (SoloCifre)
    // holds a code, never judged as a number: what its keys and pastes let
    // in is taken as it stands, however many digits it has.
    LetturaNumero Lettura() const;
    // True when the text follows the field's rule; otherwise its message,
    // and the focus back in the field with the text selected.
    bool Verifica();
    // A button of the window is about to be pressed without the focus
    // leaving the field (its shortcut): the text is judged as on leaving.
    // False when it is refused (its message told, the button not pressed).
    bool GiudicaPrimaDelPulsante();
    // Shows `valore` with the field's decimals (and its thousands points,
    // MostraMigliaia).
    void ImpostaValore(Currency valore) { setText(TestoNumero(valore, Decimali(), migliaia_)); }
    // Pastes the clipboard's text `appunti` (Ctrl+V, the text menu):
    // its value (ValoreIncollato) replaces the selection or goes in at the
    // caret, or the paste is refused whole with a beep when the field would
    // not take it.
    void Incolla(const QString& appunti);

    // Leaving the field for another control shows its value again in the
    // field's format ("12," becomes "12,00").
    void RiscriviUscendo(bool si) { riscrivi_uscendo_ = si; }
    // An amount field: its value is shown with the thousands points
    // ("1.234,50", "1.234.567") when it is set and whenever the field is
    // left; what is typed is read as ever ("1234,5" and "1.234,5" alike).
    void MostraMigliaia(bool si)
    {
        migliaia_ = si;
        riscrivi_uscendo_ = riscrivi_uscendo_ || si;
    }
    // From now on the field takes digits only, at most `lunghezza`: any
    // other key, and a paste that would not fit whole, is refused with a
    // beep (a whole positive number: a count, a code, a year, a protocol of
    // 17 digits). Its text is then a code: leaving the field, Enter and a
    // button's shortcut take it as typed, leading zeros and every digit
    // kept. ImpostaCifre makes it a number field again.
    void SoloCifre(int lunghezza);

    // Leaving the field and Enter judge its text (on unless asked; a grid
    // cell's editor leaves the judgement to its grid).
    void GiudicaUscendo(bool si) { giudica_uscendo_ = si; }
    // Enter is one more key the field does not take: a beep, and nothing
    // else happens (a field of digits whose window filters Enter out with
    // the other keys).
    void InvioRifiutato(bool si) { invio_rifiutato_ = si; }
    // The numeric keypad's decimal key types a comma (on unless asked);
    // off, it types what the key gives, as any other key does (a point,
    // which the field reads as the decimal comma).
    void VirgolaDalTastierino(bool si) { virgola_tastierino_ = si; }
    // A point typed on the main keyboard (a thousands point, or one for the
    // decimal comma) is dropped with a beep; the keypad's decimal key still
    // types the comma, and a value pasted is read as ever.
    void PuntiRifiutati(bool si) { punti_rifiutati_ = si; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void Rifiuta(const QString& errore);
    ValidatoreNumero* validatore_;
    bool riscrivi_uscendo_ = false;
    bool migliaia_ = false;
    bool giudica_uscendo_ = true;
    bool virgola_tastierino_ = true;
    bool punti_rifiutati_ = false;
    bool solo_cifre_ = false;
    bool invio_rifiutato_ = false;
    // Entered with a click: the click's release selects the whole text.
    bool seleziona_al_rilascio_ = false;
};

} // namespace zp
