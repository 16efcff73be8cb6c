// One record read from an archive of the working context, opened and closed
// for it by the archive's procedures (Apri_ges, Chiudi_ges, ...).
#pragma once

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"

#include <QString>
#include <cstdint>

namespace zp {

// Reads the record of `chiave` (primary index). False when it is not there
// (stato_archivi 1), or when the archive could not be opened or read: that
// failure is reported (the open by its procedure; the read with the
// archive's number and `posizione`), so a caller never mistakes another
// workstation's command holding the period for a record that is missing.
// stato_archivi is left with the read's status.
template <class R>
bool LeggiRecordDiArchivio(void (*apri)(), void (*chiudi)(), const int32_t& handle, const QString& chiave, R& rec,
                           int16_t archivio, int16_t posizione)
{
    apri();
    if (stato_archivi != 0)
        return false;
    const int16_t stato = Leggi(handle, 0, 1, chiave, rec);
    if (stato != 0 && stato != vmx::kNotFound)
        Errore_archivi(5, archivio, posizione);
    chiudi();
    stato_archivi = stato;
    return stato == 0;
}

} // namespace zp
