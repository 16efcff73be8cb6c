// VISSPESE "Elenco voci di spesa": every expense and credit item of the
// current condominium in a grid, by category or by table, and its copy
// into the spreadsheet.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QStringList>
#include <array>
#include <vector>

class QTableWidget;

namespace zp {

// One row of the list: category, description, table (with the kind's
// prefix), the two percentages ("##0.00") and the scope.
using RigaVoce = std::array<QString, 6>;

// The rows from spe by category and description, the tables from tab.
std::vector<RigaVoce> RigheElencoVoci();
// The rows in the order of the table column (stable, by character codes).
void OrdinaPerTabella(std::vector<RigaVoce>& righe);

class VISSPESE : public FinestraBilancio {
    Q_OBJECT

public:
    VISSPESE();
    QTableWidget* TDBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;     // "&Ordina per tabella"
    QPushButton* XPButton201 = nullptr;  // "&Ordina per categoria"
    QPushButton* Command2 = nullptr;     // "Copia nel foglio el."

    void Riempi();              // by category, from the archives
    void Command1_Click();      // by table
    void Command2_Click();      // to the spreadsheet
    const std::vector<RigaVoce>& Righe() const { return righe_; }

private:
    void Mostra(int colonna_unita);
    std::vector<RigaVoce> righe_;
};

} // namespace zp
