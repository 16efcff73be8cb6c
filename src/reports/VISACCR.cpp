#include "reports/VISACCR.h"

#include <QApplication>
#include <QPalette>

namespace zp {

VISACCR::VISACCR()
    : FinestraVistaMovimenti("VISACCR", QStringLiteral("Visualizzazione accrediti"), IntestazioniAccrediti(),
                             {1350, 4900, 1400, 3750, 3750}, "Command1", QStringLiteral("Carica nel foglio elettronico"), ElencoAccreditiRegistrati, CaricaFoglioAccreditiRegistrati)
{
    // Unlike the receipts' view, this one keeps the plain window colour
    // whatever background style the settings choose.
    QPalette tavolozza = palette();
    tavolozza.setBrush(QPalette::Window, QApplication::palette(this).brush(QPalette::Window));
    setPalette(tavolozza);
    setAutoFillBackground(false);
    Carica_griglia();
}

} // namespace zp
