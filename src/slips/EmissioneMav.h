// The emission of the MAV file: the instalments read for the file, what is
// told about those left out, and the list "DISTINTA MAV" printed with the
// file. Which instalments and in which order is the slips' selection
// (slips/SelezioneScadenze.h): the same rules, with the same sort.
#pragma once

#include "slips/FileMav.h"
#include "slips/SelezioneScadenze.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zp {

// The instalments of the list read from the ledger of the current period
// by their keys, each with its person, in the list's order. A failed read
// is reported (instalment: operation 5 on archive 14 at 7800; person: on
// archive 7 at 7801) and marks the instalment, which the file then leaves
// out. Opens and closes "sd" and "pp".
std::vector<RataMav> LeggiRateMav(const std::vector<ScadenzaSelezionataPerSlip>& lista);

// The message that lists the instalments left out of the file (name, due
// date, amount and reason, one a line); empty when none was.
QString MessaggioRateEscluse(const std::vector<RataMav>& rate, const ContenutoFileMav& file, bool euro);

// Page break in the lines of the list.
inline const QString kNuovaPaginaDistinta = QStringLiteral("\f");

// The lines of "DISTINTA MAV" for the MAVs written to the file, in file
// order, numbered as in the file: the condominium's name, the date and the
// title, the column header, one line per MAV and the total; a new page
// (kNuovaPaginaDistinta) starts with an empty line and the header whenever
// the line count passes `righe`.
QStringList RigheDistintaMav(const QString& condominio, const QString& oggi, const std::vector<RataMav>& rate,
                             const ContenutoFileMav& file, bool euro, int righe);

// Prints the lines straight to the printer, without preview and without the
// administrator's heading, in the print font of the settings.
void Stampa_distinta_mav(const QStringList& righe);

} // namespace zp
