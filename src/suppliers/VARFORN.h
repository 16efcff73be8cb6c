// VARFORN "Variazione dati fornitore": changes the data of a supplier
// chosen by name.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/Fornitori.h"

#include <optional>

namespace zp {

class VARFORN : public FinestraTesoreria {
    Q_OBJECT

public:
    VARFORN();

    QComboBox* Combo1 = nullptr; // the supplier to change, by name
    CampiFornitore campi;
    QPushButton* command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    // Fills the chooser with every supplier's name.
    void Riempi_elenco();
    // Choosing a supplier: his data in the fields.
    void Combo1_Click();
    void command1_Click();
    void Text1_LostFocus();

private:
    // The supplier whose data the fields show, as read then.
    std::optional<FornitoreMostrato> mostrato_;
};

} // namespace zp
