/*
 * Offers the funds in a list and turns the chosen one into the movements and balance that the
 * shared print window prints or puts into a sheet.
 */
#include "treasury/STAMOVFO.h"

#include "treasury/Tesoreria.h"

namespace zp {

STAMOVFO::STAMOVFO() : FinestraStampaMovimenti("STAMOVFO", QStringLiteral("Stampa movimenti fondi"))
{
    Label3 = new QLabel(QStringLiteral("Fondo"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo1 = NuovaListaScelta("Combo1", this);
    Campi()->addWidget(Label3, 0, 0, 1, 3);
    Campi()->addWidget(Combo1, 1, 0, 1, 3, Qt::AlignLeft);
    RiempiListaFondi(Combo1);
}

bool STAMOVFO::Prepara(StampaMovimenti& stampa)
{
    // An empty text, or one that names no fund of the list, prints nothing.
    const int i = IndiceScelto(Combo1);
    if (i < 0) return false;
    const QString fondo = Combo1->itemText(i);
    DatiFondo dati;
    stampa.tipo = TipoStampaMovimenti::Fondo;
    stampa.nome = fondo;
    // A fund that can't be read here, for instance one deleted since the list was filled, counts
    // as zero and doesn't stop the print.
    stampa.saldo_precedente = LeggiFondo(fondo, dati) ? dati.saldo_precedente : 0;
    stampa.righe = MovimentiFondo(fondo);
    return true;
}

} // namespace zp
