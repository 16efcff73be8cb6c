// The period record (archive "ges", one per condominium and period, key "1"):
// dates, instalment plan, currency and the period's state flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zp {

struct DatiGestione {
    static constexpr const char* layout = "$,$,$,%,%,A13$,A13#,#,#,#,#,#,#,#,#,#,#";
    static constexpr int lunghezza_chiave = 3; // the single key "1"
    static constexpr int opzioni = 0;

    std::string descrizione;
    std::string data_inizio;  // yyyymmdd
    std::string data_fine;    // yyyymmdd
    int16_t numero_rate = 0;  // ordinary-budget instalments, 1 to 12
    int16_t rate_manuali = 0; // 0 equal amounts, 1 own percentages
    std::array<std::string, 13> date_rate{};  // dd/mm/yyyy, instalment i at i
    std::array<double, 13> percentuali_rate{}; // percentage of instalment i
    double importi_euro = 0.0;          // 1.0 euro, 0.0 lire
    double saldo_precedente = 0.0;      // total carried from the last period
    double arrotondamento = 0.0;        // 1.0 instalments generated rounded
    double preventivo_definitivo = 0.0; // 1.0 budget generated definitively
    double consolidata = 0.0;           // 1.0 period consolidated
    double riserva13 = 0.0;
    double contrassegno = 0.0; // its condominium's (DatiCondominio::contrassegno)
    double riserva15 = 0.0;
    double riserva16 = 0.0;
    double riserva17 = 0.0;

    template <class V> void campi(V& v)
    {
        v(descrizione);
        v(data_inizio);
        v(data_fine);
        v(numero_rate);
        v(rate_manuali);
        v(date_rate);
        v(percentuali_rate);
        v(importi_euro);
        v(saldo_precedente);
        v(arrotondamento);
        v(preventivo_definitivo);
        v(consolidata);
        v(riserva13);
        v(contrassegno);
        v(riserva15);
        v(riserva16);
        v(riserva17);
    }
};

extern DatiGestione rec_ges;  // the current period between commands
extern DatiGestione recw_ges;

// Copies every field of rec_ges into recw_ges; of the instalment dates and
// percentages only the indexes 1 to 12 (index 0 of recw_ges keeps its value).
void Copia_record_ges();

} // namespace zp
