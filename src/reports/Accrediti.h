// The credits registered in the period, totalled per expense item and
// grouped by the item's category, into the sheet or printed.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace zp {

struct VoceAccredito {
    QString descrizione;
    QString categoria;
    double importo = 0.0;
};

// Every item in the order of category and description, with the sum of the
// credits (kinds 7 and 8, amount not 0) registered on it.
std::vector<VoceAccredito> CaricaAccrediti();

// The grouping shared by the sheet and the print: a category heading before
// the first item of the category with credits, the items with credits, the
// category total when it is not 0, the grand total. `dopo_voce` runs after
// every item, written or not (the print's page control).
struct EventiAccrediti {
    std::function<void(const QString& categoria)> categoria;
    std::function<void(const QString& descrizione, double importo)> voce;
    std::function<void(double totale)> totale_categoria;
    std::function<void()> dopo_voce;
    std::function<void(double totale)> totale_generale;
};
void RaggruppaAccrediti(const std::vector<VoceAccredito>& voci, const EventiAccrediti& eventi);

void CaricaFoglioAccrediti(const QString& intestazione);
void StampaAccrediti(const QString& intestazione, bool anteprima);

} // namespace zp
