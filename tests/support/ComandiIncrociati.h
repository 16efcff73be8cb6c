// Two commands on two workstations at once: one halted inside its commit
// (at its first sync, its archives held) while the other starts and is then
// let go, or both released together. No timing decides the order: whichever
// wins, the books must add up.
#pragma once

#include "support/PostazioneFiglia.h"
#include "support/ProcessiInsieme.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <utility>

namespace zp::test {

enum class Incrocio {
    PrimoFermo,   // the first halted at its first sync while the second starts
    SecondoFermo, // the second halted likewise while the first starts
    Insieme,      // both released together
};

inline constexpr Incrocio kIncroci[] = {Incrocio::PrimoFermo, Incrocio::SecondoFermo, Incrocio::Insieme};

// Runs `primo` and `secondo` (each returns its exit status) in processes of
// their own as `incrocio` says; their exit statuses, in that order (`fallito`
// for one that ended without its own). The caller closes what it holds of
// the store first.
inline std::pair<int, int> ComandiIncrociati(const std::function<int()>& primo, const std::function<int()>& secondo,
                                            Incrocio incrocio, int fallito)
{
    if (incrocio == Incrocio::Insieme) {
        const std::vector<int> esiti = ProcessiInsieme({primo, secondo});
        return esiti.size() == 2 ? std::make_pair(esiti[0], esiti[1]) : std::make_pair(fallito, fallito);
    }
    const bool primo_fermo = incrocio == Incrocio::PrimoFermo;
    const std::function<int()>& fermo = primo_fermo ? primo : secondo;
    const std::function<int()>& libero = primo_fermo ? secondo : primo;
    PostazioneFiglia a(fallito), b(fallito);
    a.Avvia([&fermo](PostazioneFiglia&) { return fermo(); }, 1);
    if (!a.Fermo()) {
        ADD_FAILURE() << "the command to halt ended before its first sync: " << a.come;
        return {fallito, fallito};
    }
    b.Avvia([&libero](PostazioneFiglia& f) {
        f.Dice();
        return libero();
    });
    b.Ascolta();
    a.Continua();
    const int esito_fermo = a.Fine();
    const int esito_libero = b.Fine();
    return primo_fermo ? std::make_pair(esito_fermo, esito_libero) : std::make_pair(esito_libero, esito_fermo);
}

} // namespace zp::test
