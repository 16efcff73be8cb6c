// The instalments of the ordinary budget: each unit's owner and tenant
// budget totals turned into the rows of the owners' and tenants' ledger
// "sd", by the period's instalment plan (equal amounts or percentages, due
// dates), with the instalments due on or after a registered change of owner
// or tenant given to the successor, and the generation's rounding.
//
// RateUnita is pure (totals, plan and rounding in, instalments out);
// ScriviRatePreventivo writes the rows of many units, taking their numbers
// from the counter "sd" in one block. The caller holds the group of writes.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zp {

// The plan and rounding of one generation.
struct PianoGenerazione {
    int numero_rate = 0;                   // 1 to 12
    bool rate_manuali = false;             // percentages instead of equal amounts
    std::array<QString, 13> date{};        // due date of instalment i, "yyyymmdd"
    std::array<double, 13> percentuali{};  // percentage of instalment i
    bool euro = true;                      // the period keeps euro
    bool arrotonda = false;                // the generation's rounding box
};

// The plan of a period record (dates turned from "dd/mm/yyyy").
PianoGenerazione PianoDaGestione(const DatiGestione& gestione, bool euro, bool arrotonda);

// The plan can be generated: 1 to 12 instalments.
bool NumeroRateValido(int numero_rate);

// The rounding of one instalment: up to 1000 lire or to a whole euro with the
// box ticked, down to the lira or to the cent (a half up) without.
Currency ArrotondaRata(Currency x, bool euro, bool arrotonda);

// One instalment of a unit.
struct RataPreventivo {
    QString data;                  // "yyyymmdd"
    std::string codice_nominativo; // payer
    int16_t soggetto = 0;          // TipoPagante
    Currency importo;
};

// The instalments of a unit: owner 1..n, tenant 1..n, new owner, new tenant;
// no row for an amount of 0, none at all when both totals are exactly 0.
std::vector<RataPreventivo> RateUnita(const DatiUnita& unita, const PianoGenerazione& piano);

// The ledger row of an instalment of a unit.
DatiScadenza RigaRataPreventivo(const QString& chiave_unita, const RataPreventivo& rata);

// Takes one block of numbers of the counter "sd" of arch_pr for every
// instalment of `rate`, under the counter's short lock, before the group
// that writes them begins: the first number of the block (0 when there is
// no instalment), or -1 when the counter failed (reported).
int32_t PrendiNumeriRate(const std::vector<std::pair<QString, std::vector<RataPreventivo>>>& rate);

// Writes the instalments of the units (unit key, its instalments) under the
// numbers from `primo` on (taken by PrendiNumeriRate; 0: the block is taken
// here). A key found taken gives way to fresh numbers of the counter until
// one is free. Returns 0, or the status of the first write that failed
// (reported through Errore_archivi, 4, 14, 1139) or of the counter when no
// number could be taken (reported with 1137 and 1138): the caller's group
// then leaves nothing written. `arch_sd` must be open.
int16_t ScriviRatePreventivo(const std::vector<std::pair<QString, std::vector<RataPreventivo>>>& rate,
                             int32_t primo = 0);

// Text of the refusal of a plan outside 1 to 12 instalments.
QString MessaggioNumeroRate();

} // namespace zp
