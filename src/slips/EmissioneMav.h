// The emission of the MAV file: the instalments chosen for the file in their
// order, what is told about those left out, and the list "DISTINTA MAV"
// printed with the file. Which instalments and in which order follow the
// slips' rules and sort (slips/SelezioneScadenze.h).
#pragma once

#include "slips/FileMav.h"
#include "slips/SelezioneScadenze.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zp {

// The instalments of the choice that get no MAV because nothing is owed on
// them: the bank would ask the owner to pay them again.
struct RateMavPagate {
    int saldate = 0;       // marked paid (`saldata`)
    int con_acconti = 0;   // not marked, but paid in full by their payments (down payments)
};

// Seleziona_rate_mav and ordinades: the instalments that get a MAV under the
// criteria (the slips' rules: an amount due other than zero, the kind
// chosen and, unless every instalment is asked for, the date; owner's or
// tenant's alike), read from the ledger of the current period along its
// unit-and-date index with their persons, then put in the slips' order of
// name and date (equal keys in the order of the scan, that is by unit).
// Each asks what is still owed on it (`dovuto`: its charge less the
// payments that name it, PagatoScadenze of the same scan). A person that
// cannot be read is reported (operation 5 on archive 7 at 7801, once per
// person) and its instalments are marked, which the file then leaves out.
// An instalment with nothing owed gets no MAV: one marked paid, or one
// whose payments (down payments) reach its positive charge; how many were
// left out so goes into `pagate`. Opens and closes "sd" and "pp". No value
// when more than kMassimoRateMav instalments are left.
std::optional<std::vector<RataMav>> RateMavOrdinate(const CriteriSelezione& criteri,
                                                    RateMavPagate* pagate = nullptr);

// The message that closes an emission that left instalments out: how many
// paid instalments were not given a MAV (marked paid, then paid by down
// payments), then the instalments the file could not take (name, due date,
// amount asked and reason, one a line); empty when none was left out.
QString MessaggioRateEscluse(const std::vector<RataMav>& rate, const ContenutoFileMav& file, bool euro,
                             const RateMavPagate& pagate = {});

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
