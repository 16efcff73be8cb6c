#include "budget/Preventivo.h"

#include "storage/LetturaRecord.h"
#include "storage/records/DatiRigaPreventivo.h"

namespace zp {

QString MessaggioPreventivoDefinitivo()
{
    return QStringLiteral("Il bilancio preventivo è stato generato in maniera definitiva e non può essere modificato");
}

bool LeggiGestioneCorrente(DatiGestione& gestione)
{
    return LeggiRecordDiArchivio(&Apri_ges, &Chiudi_ges, arch_ges, QStringLiteral("1"), gestione, kArchivioGestione, 1310);
}

bool EsistePreventivo()
{
    DatiRigaPreventivo r;
    return LeggiRecordDiArchivio(&Apri_bp, &Chiudi_bp, arch_bp, ChiaveRigaPreventivo(0), r, kArchivioPreventivo, 318);
}

QString ChiaveRigaPreventivo(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace zp
