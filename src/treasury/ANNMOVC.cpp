#include "treasury/ANNMOVC.h"

namespace zp {

ANNMOVC::ANNMOVC()
    : FinestraAnnullamento("ANNMOVC", QStringLiteral("Annullamento movimenti conto corrente"), true,
                           QStringLiteral("Conto corrente"))
{
    Combo100 = new QComboBox(this);
    Combo100->setObjectName(QStringLiteral("Combo100"));
    Combo100->hide();
    for (const VoceConto& c : ElencoConti()) {
        Combo1->addItem(c.descrizione);
        Combo100->addItem(c.codice);
    }
    Combo1->setCurrentIndex(-1);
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

} // namespace zp
