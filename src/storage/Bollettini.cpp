#include "storage/Bollettini.h"

namespace zp {

RigheTesto boll_edificio;
RigheTesto boll_descrizione_unita;
RigheTesto boll_scala;
RigheTesto boll_piano;
RigheTesto boll_interno;
RigheTesto boll_scadenza;
RigheNumero boll_numero{};
RigheNumero boll_importo{};
RigheTesto boll_causale;
double boll_totale = 0.0;
QString boll_data_emissione;
QString boll_nome_modulo;
int16_t boll_anteprima = 0;

void Azzera_stampa_bollettini()
{
    for (int i = 1; i <= kRigheBollettino; ++i) {
        boll_edificio[i].clear();
        boll_descrizione_unita[i].clear();
        boll_scala[i].clear();
        boll_piano[i].clear();
        boll_interno[i].clear();
        boll_scadenza[i].clear();
        boll_causale[i].clear();
        boll_numero[i] = 0.0;
        boll_importo[i] = 0.0;
    }
    boll_totale = 0.0;
    boll_data_emissione.clear();
}

} // namespace zp
