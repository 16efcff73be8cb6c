// The emission of the MAV file: which instalments of the ledger get a MAV,
// in which order, what is told about those left out, and the list "DISTINTA
// MAV" printed with the file.
#pragma once

#include "slips/FileMav.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zp {

// The kind of instalments chosen.
enum class GenereRateMav {
    Preventivo,      // the ordinary budget's instalments
    Straordinario,   // the instalments of one extraordinary budget
    SaldoPrecedente, // the previous-period balances of owners and tenants
};

struct SceltaRateMav {
    GenereRateMav genere = GenereRateMav::Preventivo;
    bool tutte = false;     // every instalment, else only those due on `data`
    QString data;           // "yyyymmdd"
    QString straordinario;  // the extraordinary budget's key
};

// True when a ledger entry gets a MAV under the choice: an amount due other
// than zero, the kind chosen (for an extraordinary budget, its own
// instalments) and, unless every instalment is chosen, the date. Paid or
// not, owner's or tenant's alike.
bool RataDaEmettere(const DatiScadenza& scadenza, const SceltaRateMav& scelta);

// The instalments chosen, read from the ledger of the current period in the
// order of units and dates, each with its person (read once per person; a
// person that cannot be read leaves the name empty and the MAV is left out
// when the file is written) and its sort key. Opens and closes "sd" and
// "pp". No value when more than kMassimoRateMav are found.
std::optional<std::vector<RataMav>> Seleziona_rate_mav(const SceltaRateMav& scelta);

// Ascending order of the sort keys, compared character by character by
// their code in the file's code page (a blank before figures, figures
// before capitals, capitals before small letters, a shorter text before a
// longer one beginning with it); equal keys keep the order of the scan.
void OrdinaRateMav(std::vector<RataMav>& rate);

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
