// Behaviour shared by the windows of the dues: the lists of persons and of
// dues, their lines, and the handling of the receipt windows' fields.
#pragma once

#include "dues/Incassi.h"
#include "platform/Currency.h"
#include "treasury/RigheTesoreria.h"

#include <QString>

#include <vector>

class QComboBox;
class QEvent;
class QListWidget;
class QObject;

namespace zp {

class CampoData;
struct DatiScadenza;
struct DatiUnita;


// Leaving the receipt date: a date that is not valid takes the focus back
// (the check has given its message), a valid one is shown in full.
void ControllaDataIncasso(CampoData* campo);

// The text of an amount in the period's format ("#,###,##0.00" in euro,
// "###,###,###" in lire).
QString ImportoScadenza(Currency importo);

// The heading over a list of dues, with the building column for a
// supercondominium.
QString IntestazioneElencoScadenze(bool supercondominio);

// A line of a list of dues: date, description (40), amount right-aligned in
// 11 characters (longer when the figure needs it: never cut), staircase (6),
// floor (6), interior (8), the building for a supercondominium, then 30
// blanks and the due's key as the last eight characters. `unita` is null
// when the unit cannot be read.
QString RigaElencoScadenze(const QString& chiave, const DatiScadenza& due, Currency importo, const DatiUnita* unita,
                           bool supercondominio);

// The key of the due on a line of such a list.
QString ChiaveRigaElenco(const QString& riga);

// Every person of "pp" by name into `nomi`, the person's code at the same
// position of `codici`; none chosen.
void RiempiListaNominativi(QComboBox* nomi, QComboBox* codici);

// Fills `lista` (emptied first) with one line per due, each unit read once
// from "edi": a unit that cannot be read gives its message (once for each
// of its lines) and the line is listed all the same.
void RiempiElencoScadenze(QListWidget* lista, const std::vector<VoceScadenza>& voci);

// The top of a report's first page: the administrator's heading when the
// settings ask for it (its non-empty lines and an empty line), then the
// condominium's name, address and town.
void IntestazioneStampaCondominio(Documento& documento);

} // namespace zp
