// The generation of an extraordinary budget: every line allocated to the
// units' extraordinary owner and tenant totals by the budget allocation
// engine and, when definitive, each unit's totals split into 1 to 12
// instalments per payer, written as kind-2 rows of the ledger "sd" linked to
// the budget. Units, instalments and the budget record go in one group of
// writes.
#pragma once

#include "budget/GeneraRate.h"
#include "budget/Ripartizione.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiStraordinario.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace zp {

// What the allocation of a budget's lines met: the engine's messages (a
// line whose item or table is not registered, a total of 0), and whether a
// line's item or table is not registered.
struct CalcoloStraordinario {
    QStringList avvisi;
    bool non_registrati = false;
};

// Zeroes the extraordinary totals of every unit held in `archivi` and adds
// every line of the budget (slots in order, amounts other than 0), each by
// its item in `voci` (by description). A line whose item is not there is
// skipped.
CalcoloStraordinario RipartisciStraordinario(const DatiStraordinario& bilancio, ArchiviRipartizione& archivi,
                                             const std::map<QString, DatiVoceSpesa>& voci);

// The same, the items read from spe; the engine's messages are shown.
void CalcolaTotaliStraordinario(const DatiStraordinario& bilancio, ArchiviRipartizione& archivi);

// One instalment of a unit.
struct RataStraordinario {
    int numero = 0;                // 1 to 12
    QString data;                  // "yyyymmdd"
    std::string codice_nominativo;
    int16_t soggetto = 0;          // TipoPagante
    Currency importo;
};

// The instalments of a unit from its extraordinary totals: owner 1..n,
// tenant 1..n, new owner, new tenant; no row for an amount of 0, none when
// both totals are 0. Equal instalments do not absorb the remainder.
std::vector<RataStraordinario> RateStraordinarioUnita(const DatiUnita& unita, const PianoGenerazione& piano);

// The ledger row of an instalment of budget `bilancio` split into `numero_rate`.
DatiScadenza RigaRataStraordinario(const QString& chiave_unita, const RataStraordinario& rata,
                                   const QString& bilancio, int numero_rate);

enum class EsitoStraordinario {
    Fatta,
    NonTrovato,    // refused: the budget is not registered (deleted at another workstation: said)
    GiaDefinitivo, // refused: generated definitively already
    Cambiato,      // refused: deleted, or its lines changed, at another workstation meanwhile (said)
    NonRipartito,  // refused, definitive: a line's item or table is not registered (said)
    Errore,        // a read or write failed: nothing was written (reported)
};

// The whole generation of budget `chiave` under `piano` (its numero_rate,
// rate_manuali and arrotonda are stored in the budget); with `definitivo`
// the instalments are written and the budget locked. What it generates
// from is read whole before anything is written: an archive that cannot be
// read stops it, told in one message that names the file and what to do. `rate_scritte` gets
// the number of rows written.
EsitoStraordinario GeneraStraordinario(const QString& chiave, const PianoGenerazione& piano, bool definitivo,
                                       int* rate_scritte = nullptr);

} // namespace zp
