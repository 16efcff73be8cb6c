#pragma once
#include "storage/RecordIO.h"

namespace zp {

// How the fixed quota is charged (modo_quota_fissa).
inline constexpr double ModoQuotaFissa_ImportoSingolo = 1.0; // to every unit
inline constexpr double ModoQuotaFissa_DaDividere = 2.0;     // divided among the units
// How an extra charge is computed (modo_spesa1, modo_spesa2).
inline constexpr double ModoSpesa_PercentualeConsumo = 1.0;  // percentage of the consumption priced at importo_spesa
inline constexpr double ModoSpesa_PercentualeImporto = 2.0;  // percentage of the consumption charge

// The water tariff (archive "param2", global, one record with the key "1").
// Band 1 runs from 0 to limite_fascia1, bands 2 to 5 from da_fascia<n> to
// a_fascia<n>, band 6 from da_fascia6 upwards; a band whose lower bound is 0
// is not used. Flags and modes are doubles (1.0 = yes).
struct DatiTariffaAcqua {
    // 53 doubles followed by 12 texts, written without commas.
    static constexpr const char* layout =
        "#####################################################$$$$$$$$$$$$";
    double limite_fascia1 = 0;
    double da_fascia2 = 0, da_fascia3 = 0, da_fascia4 = 0, da_fascia5 = 0, da_fascia6 = 0;
    double riserva7 = 0;
    double a_fascia2 = 0, a_fascia3 = 0, a_fascia4 = 0, a_fascia5 = 0;
    double riserva12 = 0;
    double prezzo_fascia1 = 0, prezzo_fascia2 = 0, prezzo_fascia3 = 0;
    double prezzo_fascia4 = 0, prezzo_fascia5 = 0, prezzo_fascia6 = 0;
    double usa_consumo_minimo = 0;
    double consumo_minimo = 0;          // charged at the band-1 price
    double modo_quota_fissa = 0;        // ModoQuotaFissa_*
    double quota_solo_con_consumo = 0;  // divided only among units with a consumption
    double quota_fissa = 0;
    // First extra charge.
    double usa_spesa1 = 0;
    double modo_spesa1 = 0;             // ModoSpesa_*
    double usa_minimo_spesa1 = 0;
    double usa_aggiunta_spesa1 = 0;
    double percentuale_spesa1 = 0;
    double percentuale_consumo_spesa1 = 0;
    double importo_spesa1 = 0;
    double minimo_spesa1 = 0;
    double aggiunta_spesa1 = 0;
    // Second extra charge.
    double usa_spesa2 = 0;
    double modo_spesa2 = 0;
    double usa_minimo_spesa2 = 0;
    double usa_aggiunta_spesa2 = 0;
    double percentuale_spesa2 = 0;
    double percentuale_consumo_spesa2 = 0;
    double importo_spesa2 = 0;
    double minimo_spesa2 = 0;
    double aggiunta_spesa2 = 0;
    double usa_iva = 0;
    double aliquota_iva = 0;            // percent
    double riserva44 = 0, riserva45 = 0, riserva46 = 0, riserva47 = 0, riserva48 = 0;
    double riserva49 = 0, riserva50 = 0, riserva51 = 0, riserva52 = 0, riserva53 = 0;
    std::string descrizione_spesa1;
    std::string descrizione_spesa2;
    std::string nota1, nota2, nota3, nota4, nota5; // note lines printed on the bills
    std::string riserva61, riserva62, riserva63, riserva64, riserva65;

    template <class V> void campi(V& v)
    {
        v(limite_fascia1); v(da_fascia2); v(da_fascia3); v(da_fascia4); v(da_fascia5);
        v(da_fascia6); v(riserva7); v(a_fascia2); v(a_fascia3); v(a_fascia4);
        v(a_fascia5); v(riserva12); v(prezzo_fascia1); v(prezzo_fascia2);
        v(prezzo_fascia3); v(prezzo_fascia4); v(prezzo_fascia5); v(prezzo_fascia6);
        v(usa_consumo_minimo); v(consumo_minimo); v(modo_quota_fissa);
        v(quota_solo_con_consumo); v(quota_fissa);
        v(usa_spesa1); v(modo_spesa1); v(usa_minimo_spesa1); v(usa_aggiunta_spesa1);
        v(percentuale_spesa1); v(percentuale_consumo_spesa1); v(importo_spesa1);
        v(minimo_spesa1); v(aggiunta_spesa1);
        v(usa_spesa2); v(modo_spesa2); v(usa_minimo_spesa2); v(usa_aggiunta_spesa2);
        v(percentuale_spesa2); v(percentuale_consumo_spesa2); v(importo_spesa2);
        v(minimo_spesa2); v(aggiunta_spesa2);
        v(usa_iva); v(aliquota_iva);
        v(riserva44); v(riserva45); v(riserva46); v(riserva47); v(riserva48);
        v(riserva49); v(riserva50); v(riserva51); v(riserva52); v(riserva53);
        v(descrizione_spesa1); v(descrizione_spesa2);
        v(nota1); v(nota2); v(nota3); v(nota4); v(nota5);
        v(riserva61); v(riserva62); v(riserva63); v(riserva64); v(riserva65);
    }
};

// Read and write buffers of the archive, global for the whole run.
extern DatiTariffaAcqua rec_param2, recw_param2;

} // namespace zp
