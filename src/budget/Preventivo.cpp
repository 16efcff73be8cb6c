#include "budget/Preventivo.h"

#include "storage/ArchiviDaLeggere.h"
#include "storage/records/DatiRigaPreventivo.h"

namespace zp {

QString MessaggioPreventivoDefinitivo()
{
    return QStringLiteral("Il bilancio preventivo è stato generato in maniera definitiva e non può essere modificato");
}

namespace {

// One record of an archive of the current period: false when it is not
// there (stato_archivi 1), or when the archive could not be opened or read,
// which is told in one message naming the file and what to do.
template <class R> bool LeggiDelPeriodo(const char* breve, const QString& chiave, R& rec)
{
    ArchivioNonLeggibile non_letto;
    const int16_t stato = LeggiRecordDa(QLatin1String(breve), chiave, rec, non_letto);
    if (non_letto) {
        Rifiuto_archivio_non_leggibile(non_letto, QString());
        stato_archivi = non_letto.stato;
        return false;
    }
    stato_archivi = stato;
    return stato == 0;
}

} // namespace

bool LeggiGestioneCorrente(DatiGestione& gestione)
{
    return LeggiDelPeriodo("ges", QStringLiteral("1"), gestione);
}

bool EsistePreventivo()
{
    DatiRigaPreventivo r;
    return LeggiDelPeriodo("bp", ChiaveRigaPreventivo(0), r);
}

QString ChiaveRigaPreventivo(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace zp
