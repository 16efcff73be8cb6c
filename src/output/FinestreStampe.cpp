#include "output/FinestreStampe.h"

#include "shell/RegistroFinestre.h"
#include "shell/MenuPopup.h"
#include "output/Foglio.h"
#include "output/FoglioComandi.h"
#include "output/FoglioServizio.h"

namespace zp {

void RegistraFinestreStampe()
{
    // The built-in spreadsheet: the command table holds its single instance,
    // the reports reach it through the same instance, its right button opens
    // the main window's spreadsheet menu and that menu's commands act on it.
    RegistraFinestra(QStringLiteral("Foglio"), InUso::Nessuno, [] { return new Foglio; });
    ImpostaCaricatoreFoglio(
        [] { return qobject_cast<Foglio*>(MostraFinestra(QStringLiteral("Foglio"), Apertura::NonModale)); });
    Foglio::ImpostaMenuFoglio(&Menu_foglio);
    Foglio::ImpostaMenuTesto(&AbilitaMenuTesto);
    Imposta_comandi_foglio({Foglio_inserisci, Foglio_elimina, Foglio_misura, Foglio_larghezza_automatica,
                            Foglio_formato_numero, Foglio_ordinamento, Somma_automatica,
                            Foglio_impostazioni_stampa});
}

} // namespace zp
