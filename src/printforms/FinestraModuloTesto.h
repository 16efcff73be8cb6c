// What the windows of the text-grid print forms have in common: placement
// and background on load, the numeric fields and the fixed-pitch
// font of rulers, lines and lists.
#pragma once

#include "platform/widgets/CampoNumero.h"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class QPushButton;

namespace zp {

class FinestraModuloTesto : public QWidget {
    Q_OBJECT

public:
    FinestraModuloTesto(const char* nome, const QString& titolo);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Centred across, its top at one eighth of the free height.
    void Posiziona();
    bool posizionata_ = false;
};

// A numeric field (the number field of every window): a whole number of at
// most `cifre` digits and at most `massimo`, or with `decimali` 1 a number
// with one decimal after a comma (the keypad's decimal key types it). An
// empty field counts as 0.
class CampoNumeroModulo : public CampoNumero {
    Q_OBJECT

public:
    CampoNumeroModulo(const char* nome, int cifre, int massimo, int decimali, QWidget* parent = nullptr);
    int intero() const;
    double numero() const;
    // Shows the value as the field writes it (one decimal after a comma
    // when it has decimals and the value is not whole).
    void impostaNumero(double valore);

private:
    int decimali_;
};

// The fixed-pitch font of the designer: Courier New (or the machine's
// font of the same metrics) at the size given.
QFont CarattereModuloTesto(double punti = 9.0);

// A push button named and captioned as given.
QPushButton* PulsanteModuloTesto(const char* nome, const QString& testo, QWidget* parent);

} // namespace zp
