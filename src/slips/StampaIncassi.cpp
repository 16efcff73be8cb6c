#include "slips/StampaIncassi.h"

namespace zp {

void StampaIncassoTesto(const IncassoRegistrato& incasso, FinestraIncasso finestra, const QString& copie,
                        const QString& data)
{
    Q_UNUSED(incasso);
    Q_UNUSED(finestra);
    Q_UNUSED(copie);
    Q_UNUSED(data);
}

void StampaIncassiVisuale(const std::vector<IncassoRegistrato>& incassi, const QString& nome, const QString& copie,
                          const QString& data)
{
    Q_UNUSED(incassi);
    Q_UNUSED(nome);
    Q_UNUSED(copie);
    Q_UNUSED(data);
}

void StampaIncassi(const std::vector<IncassoRegistrato>& incassi, const QString& scelta, const QString& copie,
                   const QString& data, FinestraIncasso finestra)
{
    if (TipoModuloScelto(scelta) == TipoModulo::Visuale) {
        StampaIncassiVisuale(incassi, NomeModuloVisuale(scelta), copie, data);
        return;
    }
    for (const IncassoRegistrato& i : incassi) StampaIncassoTesto(i, finestra, copie, data);
}

} // namespace zp
