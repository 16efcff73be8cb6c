// The units of a period (archive "edi"), keyed by building code (2 digits)
// and unit number (3 digits). Units are never deleted.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zp {

struct DatiUnita {
    static constexpr const char* layout =
        "x2$,x20$,$,$,$,$,$,$,#,$,$,%,%,$,$,$,$,A901#,A51$,$,$,$,$,"
        "#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#";
    static constexpr int lunghezza_chiave = 5; // building "01" + unit "001"
    static constexpr int opzioni = 8192;

    std::string codice_edificio;    // index 1
    std::string chiave_ordinamento; // index 2, see ChiaveOrdinamentoUnita
    std::string interno;
    std::string scala;
    std::string piano;
    std::string descrizione;
    std::string codice_proprietario; // "pp" key of the owner
    std::string codice_inquilino;    // "pp" key of the tenant; empty = none
    double numero_persone = 0.0;
    std::string riserva10;
    std::string riserva11;
    int16_t subentro_proprietario = 0; // 1 = change of owner registered
    int16_t subentro_inquilino = 0;    // 1 = change of tenant registered
    std::string data_subentro_proprietario; // yyyymmdd
    std::string data_subentro_inquilino;    // yyyymmdd
    std::string codice_nuovo_proprietario;
    std::string codice_nuovo_inquilino;
    std::array<double, 901> valori_tabelle{};         // value in table t at t
    std::array<std::string, 51> codici_comproprietari{}; // from index 1
    std::string dati_catastali; // sheet, parcel, sub-unit, 20 characters each
    std::string riserva21;
    std::string riserva22;
    std::string riserva23;
    // Work totals of the budget and final-balance computations.
    double preventivo_proprietario = 0.0;
    double preventivo_inquilino = 0.0;
    double preventivo_inquilino_bis = 0.0;
    double straordinario_proprietario = 0.0;
    double straordinario_inquilino = 0.0;
    double riserva29 = 0.0;
    double ripartite_proprietario = 0.0;
    double ripartite_inquilino = 0.0;
    double individuali_proprietario = 0.0;
    double individuali_inquilino = 0.0;
    double accrediti_proprietario = 0.0;
    double accrediti_inquilino = 0.0;
    double pagato_proprietario = 0.0;
    double pagato_inquilino = 0.0;
    double ripartite_prec_proprietario = 0.0;
    double ripartite_prec_inquilino = 0.0;
    double accrediti_prec_proprietario = 0.0;
    double accrediti_prec_inquilino = 0.0;

    template <class V> void campi(V& v)
    {
        v(codice_edificio);
        v(chiave_ordinamento);
        v(interno);
        v(scala);
        v(piano);
        v(descrizione);
        v(codice_proprietario);
        v(codice_inquilino);
        v(numero_persone);
        v(riserva10);
        v(riserva11);
        v(subentro_proprietario);
        v(subentro_inquilino);
        v(data_subentro_proprietario);
        v(data_subentro_inquilino);
        v(codice_nuovo_proprietario);
        v(codice_nuovo_inquilino);
        v(valori_tabelle);
        v(codici_comproprietari);
        v(dati_catastali);
        v(riserva21);
        v(riserva22);
        v(riserva23);
        v(preventivo_proprietario);
        v(preventivo_inquilino);
        v(preventivo_inquilino_bis);
        v(straordinario_proprietario);
        v(straordinario_inquilino);
        v(riserva29);
        v(ripartite_proprietario);
        v(ripartite_inquilino);
        v(individuali_proprietario);
        v(individuali_inquilino);
        v(accrediti_proprietario);
        v(accrediti_inquilino);
        v(pagato_proprietario);
        v(pagato_inquilino);
        v(ripartite_prec_proprietario);
        v(ripartite_prec_inquilino);
        v(accrediti_prec_proprietario);
        v(accrediti_prec_inquilino);
    }
};

extern DatiUnita rec_edi;
extern DatiUnita recw_edi;

// Copies every field of rec_edi into recw_edi, the arrays whole.
void Copia_record_edi();

// The unit's sort key (index 2): the building code, the staircase and the
// floor each filled with blanks to 5 characters, then the interior. A longer
// staircase or floor is kept whole.
std::string ChiaveOrdinamentoUnita(const std::string& codice_edificio, const std::string& scala,
                                   const std::string& piano, const std::string& interno);

} // namespace zp
