/*
 * Asks for two dates and fills the request for a cash journal, which the base window then prints
 * or puts into a sheet.
 */
#include "treasury/STAMOVCA.h"

#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "treasury/Tesoreria.h"

namespace zp {

STAMOVCA::STAMOVCA() : FinestraStampaMovimenti("STAMOVCA", QStringLiteral("Stampa giornale cassa"))
{
    text1 = NuovaData("Label1", "text1", QStringLiteral("Dalla data:"), 0);
    text2 = NuovaData("Label2", "text2", QStringLiteral("Alla data:"), 1);
    // The labels are created inside NuovaData and found here by object name, so these lookups must
    // follow those calls.
    Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    setMinimumWidth(300);
    AbilitaMenuTestoCampi(this, {"text1", "text2"});
}

bool STAMOVCA::Prepara(StampaMovimenti& stampa)
{
    if (!DataValida(text1) || !DataValida(text2)) return false;
    stampa.tipo = TipoStampaMovimenti::Cassa;
    stampa.saldo_precedente = SaldoCassaPrecedente();
    stampa.dal = Data_aaaammgg(text1->Testo());
    stampa.al = Data_aaaammgg(text2->Testo());
    // Not limited to the dates: earlier movements are needed for the balance.
    stampa.righe = MovimentiCassa();
    return true;
}

} // namespace zp
