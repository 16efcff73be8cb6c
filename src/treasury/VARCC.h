// VARCC "Variazione dati conto corrente": changes a chosen account, its
// description included (the cash account keeps its name).
#pragma once

#include "treasury/FinestraTesoreria.h"
#include "treasury/ModuloConto.h"

namespace zp {

class VARCC : public FinestraTesoreria {
    Q_OBJECT

public:
    VARCC();
    QComboBox* Combo1 = nullptr;   // account descriptions
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    ModuloConto modulo;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Riempi_liste();
    void Combo1_Click();
    void Text1_LostFocus();
    void command1_Click();

private:
    QString codice_; // the account shown
    QString descrizione_; // its description as read
    DatiContoCorrente mostrato_; // the account as read when chosen
};

} // namespace zp
