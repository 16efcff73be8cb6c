// The print settings of the preview's tests: while it lives, the
// parameters, the condominium, the margins, the font and the lines of a page
// are those of a small report; the program's own come back when it ends.
#pragma once

#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

namespace zp::test {

class ImpostazioniStampaProva {
public:
    ImpostazioniStampaProva()
        : param_(rec_param), condo_(rec_condo), alto_(margine_alto), sinistro_(margine_sinistro),
          carattere_(carattere_stampa), dimensione_(dimensione_carattere), righe_(righe_pagina)
    {
        rec_param = Parametri{};
        rec_param.zoom_anteprima = "75";
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Po 2";
        rec_condo.citta = "Torino";
        margine_alto = QStringLiteral("15mm");
        margine_sinistro = QStringLiteral("20mm");
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
        righe_pagina = 50;
    }
    ~ImpostazioniStampaProva()
    {
        rec_param = param_;
        rec_condo = condo_;
        margine_alto = alto_;
        margine_sinistro = sinistro_;
        carattere_stampa = carattere_;
        dimensione_carattere = dimensione_;
        righe_pagina = righe_;
    }
    ImpostazioniStampaProva(const ImpostazioniStampaProva&) = delete;
    ImpostazioniStampaProva& operator=(const ImpostazioniStampaProva&) = delete;

private:
    Parametri param_;
    DatiCondominio condo_;
    QString alto_, sinistro_, carattere_;
    int16_t dimensione_, righe_;
};

} // namespace zp::test
