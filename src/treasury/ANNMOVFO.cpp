/*
 * Lists the movements of the fund chosen in Combo1. There is no hidden list of codes: the fund's
 * name itself identifies it, for the rows and for the owner alike.
 */
#include "treasury/ANNMOVFO.h"

namespace zp {

ANNMOVFO::ANNMOVFO()
    : FinestraAnnullamento("ANNMOVFO", QStringLiteral("Annullamento movimenti fondo"), false, QStringLiteral("Fondo"))
{
    RiempiListaFondi(Combo1);
    connect(Combo1, &QComboBox::activated, this, &ANNMOVFO::Combo1_Click);
}

void ANNMOVFO::Combo1_Click()
{
    Riempi_lista();
}

std::vector<RigaMovimento> ANNMOVFO::Righe() const
{
    return Combo1->currentIndex() < 0 ? std::vector<RigaMovimento>{} : MovimentiFondo(Combo1->currentText());
}

QString ANNMOVFO::Proprietario() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
}

} // namespace zp
