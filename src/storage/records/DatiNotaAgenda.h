#pragma once
#include "storage/RecordIO.h"

#include <cstdio>

namespace zp {

// The agenda note of one day and one user (archive "gg", global). Written
// whenever the note changes and is not empty; never deleted.
struct DatiNotaAgenda {
    static constexpr const char* layout = "$,$";
    std::string testo;     // plain text, searched by the agenda
    std::string testo_rtf; // the same note as rich text, shown and printed

    // The key of the note: the day serial (days from 30/12/1899) as
    // "00000000", followed by the user name.
    static std::string chiave(int32_t giorno, const std::string& utente)
    {
        char cifre[16];
        std::snprintf(cifre, sizeof cifre, "%08d", static_cast<int>(giorno));
        return cifre + utente;
    }

    template <class V> void campi(V& v) { v(testo); v(testo_rtf); }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiNotaAgenda rec_gg, recw_gg;

} // namespace zp
