// The rows of the water and meter windows: one per unit of the current
// condominium, buildings 1 to n and within each its units from 1, with the
// person charged (the tenant, else the owner, taking registered changes
// into account) and the unit's previous reading in a meter table.
#pragma once

#include "platform/Currency.h"

#include <QString>

#include <vector>

namespace zp {

struct DatiUnita;
struct DatiCondominio;

struct UnitaAcqua {
    QString edificio;     // the building's name
    QString descrizione, scala, piano, interno;
    QString locatario;    // name of the person charged
    QString chiave;       // "edi" key: building "00" and unit "000"
    QString pagante;      // "pp" key of the person charged and 1 (owner) or 2 (tenant)
    Currency precedente;  // previous reading in the chosen meter table
};

// The person charged for a unit: "pp" key followed by the payer digit.
QString PaganteUnita(const DatiUnita& u);
// The "pp" key of the person charged (PaganteUnita without its payer
// digit): empty for a unit with no owner and no tenant.
QString CodicePagante(const QString& pagante);

// How a unit is named to the user (Nome_unita).
QString NomeUnitaAcqua(const UnitaAcqua& u);

// The "edi" key of unit `unita` of building `edificio`.
QString ChiaveUnitaAcqua(int edificio, int unita);

// Reads every unit of the condominium (and the name of the person charged)
// in row order; `tabella` > 0 also gives each row its stored reading there.
// A unit or person that cannot be read gives a row with empty texts.
std::vector<UnitaAcqua> CaricaUnitaAcqua(const DatiCondominio& condominio, int tabella);

} // namespace zp
