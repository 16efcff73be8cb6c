// An amount field: at most as many whole digits as its largest value has,
// a sign only where negative values are allowed and, in a euro period, two
// decimals after "," (the keypad's decimal key types a comma). A comma in a
// lira period, whose amounts have no decimals, and a third decimal in a euro
// period are refused as they are typed or pasted, with a beep; more whole
// digits or a value beyond [minimo, massimo] are refused with a message
// when the field is left. On losing the focus the value is shown again in
// the field's format, with the thousands points ("1.234,50", in a lira
// period "1.234.567").
#pragma once

#include "platform/Currency.h"
#include "platform/widgets/CampoNumero.h"

namespace zp {

class CampoImporto : public CampoNumero {
    Q_OBJECT

public:
    CampoImporto(const char* nome, double minimo, double massimo, QWidget* parent = nullptr);
    Currency valore() const { return Valore(); }
    void impostaValore(double v) { ImpostaValore(Currency(v)); }
    // The least value the field takes from now on (below 0 a sign is
    // accepted).
    void impostaMinimo(double minimo);

private:
    double massimo_;
};

} // namespace zp
