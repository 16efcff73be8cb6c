/*
 * Collects the ledger keys of one person's unpaid amounts that fall due in a period, by filtering
 * the rows that Scorri_scadenze_nominativo hands over one at a time.
 */
#include "slips/ScadenzePersona.h"

#include "slips/SelezioneScadenze.h"
#include "storage/Archivi.h"
#include "storage/records/DatiScadenza.h"

namespace zp {

bool Scadenza_da_pagare(const DatiScadenza& riga, const QString& dal, const QString& al)
{
    if (riga.addebito == 0.0 || riga.tipo >= 9 || riga.saldata != 0)
        return false;
    const QString scadenza = QString::fromStdString(riga.data_scadenza);
    // Texts in the form "yyyymmdd" compare in calendar order: "20240131" comes before "20240201".
    return dal <= scadenza && scadenza <= al;
}

QStringList Cerca_scadenze(const QString& codice_nominativo, const QString& dal, const QString& al, bool sd_aperto)
{
    QStringList chiavi;
    if (codice_nominativo.isEmpty())
        return chiavi;
    if (!sd_aperto)
        Apri_sd();
    Scorri_scadenze_nominativo(codice_nominativo, [&](const QString& chiave, const DatiScadenza& riga) {
        if (Scadenza_da_pagare(riga, dal, al))
            chiavi << chiave;
    });
    if (!sd_aperto)
        Chiudi_sd();
    // A scan that reaches the end of the index stops on a failed read, so the shared status is
    // cleared for the caller.
    stato_archivi = 0;
    return chiavi;
}

} // namespace zp
