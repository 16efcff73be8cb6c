#include "budget/Preventivo.h"

#include "storage/Archivi.h"
#include "storage/records/DatiRigaPreventivo.h"

namespace zp {

QString MessaggioPreventivoDefinitivo()
{
    return QStringLiteral("Il bilancio preventivo è stato generato in maniera definitiva e non può essere modificato");
}

bool LeggiGestioneCorrente(DatiGestione& gestione)
{
    Apri_ges();
    const bool ok = Leggi(arch_ges, 0, 1, QStringLiteral("1"), gestione) == 0;
    Chiudi_ges();
    return ok;
}

bool EsistePreventivo()
{
    Apri_bp();
    DatiRigaPreventivo r;
    const bool ok = Leggi(arch_bp, 0, 1, ChiaveRigaPreventivo(0), r) == 0;
    Chiudi_bp();
    return ok;
}

QString ChiaveRigaPreventivo(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace zp
