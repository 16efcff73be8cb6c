// The window "Variazione dati gestione": changes the current period's record
// (description, start and end, the balance carried from the previous period
// and the instalment plan). The currency and the period's state flags are
// written back as stored. After the save the working context takes the new
// start and end, the main window's title the new description, and the
// window closes.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zp {

class CampoData;
class CampoNumero;
class PianoRate;

class VARGES : public QWidget {
    Q_OBJECT

public:
    explicit VARGES(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    QWidget* Gestione;
    QLineEdit* text600;
    CampoData* Text1;
    CampoData* Text2;
    CampoNumero* text3;
    PianoRate* Piano;
    QPushButton* Command1;
    QPushButton* Command2;

    // Reads the period record and shows it.
    void Carica();
    // "Registra": the checks, the rewrite, the working context and the
    // title; the window closes.
    void Registra();
    bool Controlla();

    // The value of the balance field, as the field shows it.
    double SaldoPrecedente() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void MostraSaldo(double valore);
    bool posizionata_ = false;
};

} // namespace zp
