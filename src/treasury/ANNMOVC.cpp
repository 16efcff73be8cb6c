/*
 * Lists the movements of the account chosen in Combo1. Righe and Proprietario both take the code
 * from Combo100 at the current position, so the rows and their owner belong to the same account;
 * with no choice both are empty.
 */
#include "treasury/ANNMOVC.h"

namespace zp {

ANNMOVC::ANNMOVC()
    : FinestraAnnullamento("ANNMOVC", QStringLiteral("Annullamento movimenti conto corrente"), true,
                           QStringLiteral("Conto corrente"))
{
    Combo100 = NuovaListaCodici(this);
    RiempiListaConti(Combo1, Combo100);
    connect(Combo1, &QComboBox::activated, this, &ANNMOVC::Combo1_Click);
}

void ANNMOVC::Combo1_Click()
{
    Riempi_lista();
}

std::vector<RigaMovimento> ANNMOVC::Righe() const
{
    const int i = Combo1->currentIndex();
    return i < 0 ? std::vector<RigaMovimento>{} : MovimentiConto(Combo100->itemText(i));
}

QString ANNMOVC::Proprietario() const
{
    const int i = Combo1->currentIndex();
    return i < 0 ? QString() : Combo100->itemText(i);
}

} // namespace zp
