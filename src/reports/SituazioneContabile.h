// The period's economic and patrimonial situation: the sums read from the
// registrations, the suppliers' ledger, the accounts and the funds, and the
// fixed-width lines that show them side by side.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zp {

struct SituazioneContabile {
    Currency incassi;   // receipts (kinds 5 and 6)
    Currency accrediti; // credits (kinds 7 and 8)
    Currency spese;     // expenses (kinds 1 to 4)
    Currency fornitori; // paid minus due over the suppliers' ledger
    std::vector<std::pair<QString, Currency>> conti; // accounts, by description
    std::vector<std::pair<QString, Currency>> fondi; // funds, by description
};

// Reads the four archives of the current period.
SituazioneContabile CalcolaSituazioneContabile();

// The lines of both situations. Every entry is as wide as its figure needs:
// a longer figure widens its line, never losing digits, and there is no
// limit to the entries of a column.
QStringList RigheSituazioneContabile(const SituazioneContabile& s);

// The print of the lines shown: settings' heading, condominium, period,
// today's date, then the lines; straight to the printer.
bool StampaSituazioneContabile(const QStringList& righe);

} // namespace zp
