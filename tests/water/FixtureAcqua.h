// A period for the water windows: the meter table "002" and the individual
// expense "Acqua" charged by it, over the units of FixtureSpese.
#pragma once

#include "expenses/FixtureSpese.h"

namespace zp::test {

class FixtureAcqua : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        DatiTabella t;
        t.descrizione = "Contatori acqua";
        t.tipo = TipoTabella_Contatori;
        Metti("tab", QStringLiteral("002"), t);
        DatiVoceSpesa v;
        v.descrizione = "Acqua";
        v.tipo_voce = TipoVoce_SpesaIndividuale;
        v.numero_tabella = 2;
        Metti("spe", QStringLiteral("Acqua"), v);
    }
    // The unit's last reading in the meter table.
    static void LetturaPrecedente(const QString& unita, double lettura)
    {
        DatiUnita u;
        Prendi("edi", unita, u);
        u.valori_tabelle[2] = lettura;
        Metti("edi", unita, u);
    }
};

} // namespace zp::test
