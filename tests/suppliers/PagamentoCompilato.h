// A payment window of the tests of two workstations, as the user fills it
// before another workstation changes its item.
#pragma once

#include "support/ClicFinestra.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"

#include <memory>

namespace zp::test {

// REGPAG (or REGPAG2, with 20 on account) shown, "Idraulica" chosen, his one
// item clicked, the account "Banca" chosen and `descrizione` typed.
inline std::unique_ptr<FinestraPagamento> PagamentoCompilato(bool acconto, const QString& descrizione)
{
    std::unique_ptr<FinestraPagamento> w;
    if (acconto)
        w = std::make_unique<REGPAG2>();
    else
        w = std::make_unique<REGPAG>();
    MostraPerClic(w.get());
    ScegliScrivendo(w->combo1, QStringLiteral("Idraulica"));
    EXPECT_EQ(w->List1->count(), 1);
    ClicRiga(w->List1, 0);
    if (acconto) ScriviNelCampo(static_cast<REGPAG2*>(w.get())->text2, QStringLiteral("20"));
    ScegliScrivendo(w->Combo4, QStringLiteral("Banca"));
    ScriviNelCampo(w->text4, descrizione);
    return w;
}

} // namespace zp::test
