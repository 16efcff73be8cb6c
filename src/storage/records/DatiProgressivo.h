// Counters of a period (archive "pr"): one record per counter, keyed by the
// counter's name, holding the last number issued. The record "versione"
// carries the program's version text instead.
#pragma once

#include <cstdint>
#include <string>

namespace zp {

struct DatiProgressivo {
    static constexpr const char* layout = "&,$";
    static constexpr int lunghezza_chiave = 10; // the counter's name
    static constexpr int opzioni = 0;

    int32_t valore = 0; // last number issued; 0 before the first
    std::string testo;  // version text in "versione", empty in counters

    template <class V> void campi(V& v)
    {
        v(valore);
        v(testo);
    }
};

extern DatiProgressivo rec_pr;  // every read of "pr" lands here
extern DatiProgressivo recw_pr; // every write of "pr" is made from here

// Copies the counter's value alone into the write buffer: the text written
// back is whatever the write buffer holds (empty but for the version stamp).
void Copia_record_pr();

} // namespace zp
