/*
 * Replays a treasury document, element by element, into the print document of the preview window,
 * for preview and printer alike.
 */
#include "treasury/StampaTesoreria.h"

#include "output/ANTEP.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

namespace zp {

bool StampaDocumentoTesoreria(const Documento& documento, bool anteprima)
{
    ANTEP& antep = ANTEP::Finestra();
    DocumentoStampa& d = antep.Documento();
    ImpostaDocumentoReport(d);
    d.impostaAnteprima(anteprima);
    d.iniziaDocumento();
    for (const ElementoDocumento& e : documento) {
        // An element marked as a new page gives only the break; its text is not printed.
        if (e.nuova_pagina) d.nuovaPagina();
        else d.paragrafo(e.testo);
    }
    const bool esito = d.fineDocumento();
    if (anteprima) antep.Mostra();
    return esito;
}

} // namespace zp
