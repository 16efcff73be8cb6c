// What the receipts and the credits views share: the grid with its date
// cells merged, the total below it and the two buttons; Escape closes.
#pragma once

#include "budget/FinestraBilancio.h"
#include "reports/VisteMovimenti.h"

#include <QLabel>
#include <QTableWidget>
#include <functional>

namespace zp {

class FinestraVistaMovimenti : public FinestraBilancio {
    Q_OBJECT

public:
    QTableWidget* Grid1 = nullptr;
    QLabel* Label1 = nullptr; // "Totale:"
    QLabel* Label2 = nullptr; // the total
    QPushButton* PulsanteFoglio = nullptr;
    QPushButton* Command2 = nullptr;

    // Reads the list again and fills the grid and the total.
    void Carica_griglia();

protected:
    FinestraVistaMovimenti(const char* nome, const QString& titolo, const QStringList& intestazioni,
                           const std::vector<int>& larghezze, const char* nome_pulsante, const QString& testo_pulsante,
                           std::function<ElencoMovimentiVista()> elenco, std::function<void()> foglio);

private:
    std::function<ElencoMovimentiVista()> elenco_;
};

} // namespace zp
