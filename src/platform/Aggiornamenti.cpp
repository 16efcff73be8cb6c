#include "platform/Aggiornamenti.h"

namespace zp {

int32_t DorvaneLiveUpdateEx(intptr_t istanza, int32_t modo, const QString& codice_prodotto,
                            const QString& titolo, const QString& cartella)
{
    // No update service: never an update to offer, nothing to download.
    return 0;
}

bool DorvaneLiveUpdate(const QString& codice_prodotto, const QString& titolo, const QString& cartella)
{
    return false;
}

} // namespace zp
