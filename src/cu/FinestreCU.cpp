#include "cu/FinestreCU.h"

#include "cu/CU2015.h"
#include "shell/RegistroFinestre.h"

namespace zp {

void RegistraFinestreCU()
{
    // The window lists the period's suppliers as it opens, and "Carica
    // dati" reads the period's withholdings; every other command works on
    // what the window shows and on the window's own files in the data
    // folder (the compilations saved, the telematic file and its print).
    RegistraFinestra("CU2015", InUso::Gestione, [] { return new CU2015; },
                     {{"Command3", InUso::Nessuno},       // "Inserisci"
                      {"Command4", InUso::Nessuno},       // "Varia dati"
                      {"Command5", InUso::Nessuno},       // "Elimina riga"
                      {"Command50", InUso::Nessuno},      // "Generazione file"
                      {"XPButton201", InUso::Nessuno},    // "Apri"
                      {"XPButton202", InUso::Nessuno},    // "Salva"
                      {"XPButton2028", InUso::Nessuno},   // "Sfoglia"
                      {"XXButton", InUso::Nessuno}});     // "Stampa"
}

} // namespace zp
