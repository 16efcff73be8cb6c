#include "mainwindow/Finestre.h"

#include "mainwindow/ABOUT.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MenuPopup.h"
#include "condominium/FinestreCondominio1.h"
#include "condominium/FinestreCondominio2.h"
#include "output/Foglio.h"
#include "printforms/FinestreModuli.h"
#include "treasury/FinestreTesoreria.h"
#include "units/FinestreUnita1.h"
#include "units/FinestreUnita2.h"
#include "units/FinestreUnita5.h"
#include "units/FinestreUnita6.h"
#include "units/FinestreUnita3.h"
#include "units/FinestreUnita4.h"
#include "units/FinestreUnita8.h"
#include "units/FinestreUnita7.h"
#include "output/FoglioComandi.h"
#include "output/FoglioServizio.h"
#include "storage/Parges.h"

namespace zp {

namespace {

// The built-in spreadsheet: the command table holds its single instance,
// the reports reach it through the same instance, its right button opens
// the main window's spreadsheet menu and that menu's commands act on it.
void RegistraFoglio()
{
    RegistraFinestra(QStringLiteral("Foglio"), [] { return new Foglio; });
    ImpostaCaricatoreFoglio(
        [] { return qobject_cast<Foglio*>(MostraFinestra(QStringLiteral("Foglio"), Apertura::NonModale)); });
    Foglio::ImpostaMenuFoglio(&Menu_foglio);
    Foglio::ImpostaMenuTesto(&AbilitaMenuTesto);
    Imposta_comandi_foglio({Foglio_inserisci, Foglio_elimina, Foglio_misura, Foglio_larghezza_automatica,
                            Foglio_formato_numero, Foglio_ordinamento, Somma_automatica,
                            Foglio_impostazioni_stampa});
}

} // namespace

void RegistraTutteLeFinestre()
{
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    RegistraFinestra(QStringLiteral("ABOUT"), [] { return new ABOUT; });
    RegistraFoglio();
    RegistraFinestreCondominio1();
    RegistraFinestreCondominio2();
    RegistraFinestreUnita1();
    RegistraFinestreUnita2();
    RegistraFinestreUnita5();
    RegistraFinestreUnita6();
    RegistraFinestreUnita3();
    RegistraFinestreUnita4();
    RegistraFinestreUnita8();
    RegistraFinestreUnita7();
    RegistraFinestreTesoreria();
    RegistraFinestreModuli();
    RegistraFinestra(QStringLiteral("Parges"), [] {
        auto* finestra = new Parges;
        AbilitaMenuTestoCampi(finestra);
        return finestra;
    });
}

} // namespace zp
