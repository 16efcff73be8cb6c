// STAFORN "Stampa fornitori": the list of the suppliers with the columns
// ticked, printed or loaded into the spreadsheet.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/SituazioniFornitori.h"

#include <array>

namespace zp {

class STAFORN : public FinestraTesoreria {
    Q_OBJECT

public:
    STAFORN();

    std::array<QCheckBox*, 9> colonne{}; // Check1 .. Check9
    QCheckBox* Check10 = nullptr; // "Anteprima di stampa"
    QCheckBox* check11 = nullptr; // "Carica dati nel foglio elettronico"
    QPushButton* command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    ColonneElencoFornitori Scelte() const;
    void Check10_Click();
    void check11_Click();
    void command1_Click();
    void Elenco_fornitori_foglio();
};

} // namespace zp
