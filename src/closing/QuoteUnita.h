// The shares of an amount among the units of a building, as the final
// balance adds them into every unit's totals: one unit at a time, or
// several at a time where the units' shares are computed alike, with the
// same operations on the same doubles, so every total comes out bit for
// bit the same either way.
//
//     Gruppo g;  // the building's units by one table, with their values
//     ... g.quote ...; PreparaTratti(g, dividi_subentri);
//     Destinazione dest(unita.size());
//     AggiungiQuote(g, riparto, data_registrazione, dest);
#pragma once

#include "closing/Consuntivo.h"
#include "platform/Currency.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zp::consuntivo_detail {

// A unit of a group with what the allocation of every amount reads of it,
// side by side with the other units of its building: the allocation runs
// through one array instead of reaching into the holders of every unit.
struct QuotaUnita {
    int unita = 0;      // index into the units
    double peso = 0.0;  // the unit's value in the table
    bool inquilino = false;
    bool cambio_proprietario = false;
    bool cambio_inquilino = false;
    int giorni_prima_proprietario = 0;
    int giorni_prima_inquilino = 0;
    const std::string* data_subentro_proprietario = nullptr; // "yyyymmdd"
    const std::string* data_subentro_inquilino = nullptr;
};

// What the vectors of a run need: no lane is shared out there (the units
// with a split, the lanes after a run's last unit); the lanes shared out
// have no tenant; all of them have one; or everything.
enum Specie : uint8_t { kNessuna, kSenzaInquilini, kConInquilini, kGenerale };

// A run of the units of a group that follow one another among the units
// (indexes [unita, unita + n)), with their values and holders at [quota,
// quota + n) of the group's lanes; n is a whole number of vectors, each of
// them of the kind `specie` needs (never kNessuna: those are left out).
struct Tratto {
    int unita = 0;
    int quota = 0;
    int n = 0;
    Specie specie = kGenerale;
};

// The units of one building that share an amount by one table.
struct Gruppo {
    std::vector<QuotaUnita> quote; // in key order
    Currency totale;               // sum of the values, each as currency
    int n = 0;                     // units of the building by the condominium
    // The same units for the shares computed several at a time: runs of
    // units, each unit's value in its lane, all ones where the unit has a
    // tenant, all ones where its share is computed there (not where its
    // amounts are split between a previous and a new holder, nor in the
    // lanes that only fill a run's last vector); and the units with the
    // split (indexes into quote), one at a time.
    std::vector<Tratto> tratti;
    std::vector<double> pesi;
    std::vector<int64_t> con_inquilino;
    std::vector<int64_t> attive;
    std::vector<int> corsie_quote; // each lane's unit (index into quote); -1: none
    std::vector<int> divise;
    // The units with the split four at a time, each lane's unit by its index
    // among the units, its value, holders and days before each change,
    // the dates of the changes as the number yyyymmdd (NaN where not eight
    // digits); the last vector's lanes after the last unit of divise are of
    // no unit (-1: no value, no holder, no change).
    std::vector<int> divise_unita;
    std::vector<double> divise_pesi, divise_giorni_proprietario, divise_giorni_inquilino;
    std::vector<double> divise_data_proprietario, divise_data_inquilino;
    std::vector<int64_t> divise_inquilino, divise_cambio_proprietario, divise_cambio_inquilino;
    // For each four of divise_unita, whether they are four units one after
    // the other among the units (their totals side by side).
    std::vector<uint8_t> divise_contigue;
};

// Lanes of the vectors the shares are computed in.
constexpr int kCorsie = 4;

// The four fields of every unit that receive its shares of an amount, each
// field of every unit side by side, by the unit's index; a vector's room
// more after the last unit, for the lanes of a run's last vector.
struct Destinazione {
    explicit Destinazione(size_t n)
        : proprietario(n + kCorsie), inquilino(n + kCorsie), prec_proprietario(n + kCorsie), prec_inquilino(n + kCorsie)
    {
    }
    std::vector<double> proprietario, inquilino, prec_proprietario, prec_inquilino;
    RipartiteUnita Unita(size_t i) const
    {
        return {proprietario[i], inquilino[i], prec_proprietario[i], prec_inquilino[i]};
    }
};

// The previous holder's part of `quota`: quota / days of the period x days
// before the change; nothing in a period without days.
inline Currency ParteDeiGiorni(double quota, int giorni, int prima)
{
    return giorni > 0 ? ValutaDa(quota / giorni * static_cast<double>(prima)) : Currency();
}

// What every share of one amount uses, taken once.
struct Riparto {
    bool mista = false;       // a fixed part in equal parts, the rest by value
    bool ripartibile = false; // the values add up to more than zero
    bool dividi = false;      // changed units split between the holders
    bool per_data = false;    // by the registration's date, not by days
    Currency fissa_unita;
    double importo_su_totale = 0.0;
    double variabile_su_totale = 0.0;
    double percentuale_proprietario = 0.0;
    double percentuale_inquilino = 0.0;
    int giorni = 0; // days of the period
};

// ValutaDa(x) in ten-thousandths as a whole double, the same rounding,
// while it is well inside the doubles that hold every whole number (below
// 2^50 ten-thousandths, some 10^11): sums of two of them are exact there.
// False beyond it (and for NaN): the caller then converts as ValutaDa.
inline bool Scalato(double x, double& r)
{
    constexpr double k2p50 = 1125899906842624.0, k2p52 = 4503599627370496.0;
    const double s = x * static_cast<double>(Currency::kScala);
    const double a = s < 0 ? -s : s;
    if (!(a < k2p50)) return false;
    const double t = (a + k2p52) - k2p52;
    r = s < 0 ? -t : t;
    return true;
}

// A total kept in currency with a part in ten-thousandths (Scalato) added
// to it: (ValutaDa(totale) + part).toDouble(), bit for bit, without taking
// the amounts into whole numbers and back (the sum of two such doubles is
// the exact one; + 0.0 makes a zero +0, as the whole number 0 gives).
inline void SommaScalata(double& totale, double parte)
{
    double t;
    if (Scalato(totale, t))
        totale = (t + parte + 0.0) / static_cast<double>(Currency::kScala);
    else
        totale = (ValutaDa(totale) + Currency::fromRaw(static_cast<int64_t>(parte))).toDouble();
}

// One unit's share of an amount added into `d`.
void AggiungiQuota(const QuotaUnita& u, const Riparto& r, std::string_view data, Destinazione& d);

// Every unit's share of an amount added into `dest`, the same operations in
// the same order for every share as one share at a time (every rounding
// stays): in runs of units several at a time, the units with a split
// four at a time apart.
void AggiungiQuote(const Gruppo& g, const Riparto& r, std::string_view data, Destinazione& dest);

// The runs of `g` (Gruppo::tratti and its lanes) from its units, put in
// the order of their indexes: with `dividi`, a unit with a change of holder
// is shared out apart. The units' order does not change any total (each
// unit's shares are its own); units whose totals stand side by side by
// kind (without a tenant, with one, with a change) make runs whose vectors
// need less.
void PreparaTratti(Gruppo& g, bool dividi);

} // namespace zp::consuntivo_detail
