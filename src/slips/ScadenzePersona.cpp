#include "slips/ScadenzePersona.h"

#include "storage/Archivi.h"
#include "storage/records/DatiScadenza.h"

namespace zp {

bool Scadenza_da_pagare(const DatiScadenza& riga, const QString& dal, const QString& al)
{
    if (riga.addebito == 0.0 || riga.tipo >= 9 || riga.saldata != 0)
        return false;
    const QString scadenza = QString::fromStdString(riga.data_scadenza);
    return dal <= scadenza && scadenza <= al;
}

QStringList Cerca_scadenze(const QString& codice_nominativo, const QString& dal, const QString& al, bool sd_aperto)
{
    QStringList chiavi;
    if (codice_nominativo.isEmpty())
        return chiavi;
    const std::string persona = codice_nominativo.toStdString();
    if (!sd_aperto)
        Apri_sd();
    DatiScadenza riga;
    QString chiave;
    // A row keyed by the code alone is read by the look-up itself; the
    // others follow it in the index's order.
    bool letta = Leggi(arch_sd, 3, 1, codice_nominativo, riga, &chiave) == 0;
    if (!letta)
        letta = LeggiSuccessivo(arch_sd, 3, riga, &chiave) == 0;
    for (; letta; letta = LeggiSuccessivo(arch_sd, 3, riga, &chiave) == 0) {
        if (riga.codice_nominativo != persona)
            break;
        if (Scadenza_da_pagare(riga, dal, al))
            chiavi << chiave;
    }
    if (!sd_aperto)
        Chiudi_sd();
    stato_archivi = 0;
    return chiavi;
}

} // namespace zp
