// Record types of the print-form, agenda, commitment, work and water-tariff
// archives.
#include "storage/RecordTypeChecks.h"

#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiImpegno.h"
#include "storage/records/DatiIntervento.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiNotaAgenda.h"
#include "storage/records/DatiRigheModulo.h"
#include "storage/records/DatiTariffaAcqua.h"

namespace zp::test {

// Expected layout of one record type for the TipoRecord checks: the total of fields, the indexes,
// and member names tied to positions counted from 1. The list may have gaps. Here riserva9 at 9
// and riserva16 at 16 are the two ends of a run, so positions 10 to 15 are unnamed yet still count
// towards the 16.
template <> struct Atteso<DatiModulo> {
    using R = DatiModulo;
    static constexpr int campi = 16;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, colonne), ZP_CAMPO(2, righe), ZP_CAMPO(3, tipo_carta),
                ZP_CAMPO(4, lunghezza_cm), ZP_CAMPO(5, orientamento), ZP_CAMPO(6, righe_testo),
                ZP_CAMPO(7, dimensioni_riga), ZP_CAMPO(8, grassetto_riga), ZP_CAMPO(9, riserva9),
                ZP_CAMPO(16, riserva16)};
    }
};

// The total goes past the last named member: orientamento stands at 7 in a record of 10 fields, so
// positions 8 to 10 are covered by the count alone.
template <> struct Atteso<DatiModuloVisuale> {
    using R = DatiModuloVisuale;
    static constexpr int campi = 10;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, righe), ZP_CAMPO(2, colonne), ZP_CAMPO(3, x_righe),
                ZP_CAMPO(4, y_righe), ZP_CAMPO(5, bordi_righe), ZP_CAMPO(6, colore_bordo_righe),
                ZP_CAMPO(7, orientamento)};
    }
};

// Positions 1 to 22 are named without a gap; the rest is pinned by its last member, riserva31,
// which must land on the total of 31. A field added or removed in between would shift that
// position.
template <> struct Atteso<DatiCampoModulo> {
    using R = DatiCampoModulo;
    static constexpr int campi = 31;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, numero), ZP_CAMPO(2, definito), ZP_CAMPO(3, posizione),
                ZP_CAMPO(4, x), ZP_CAMPO(5, y), ZP_CAMPO(6, larghezza), ZP_CAMPO(7, altezza),
                ZP_CAMPO(8, carattere), ZP_CAMPO(9, dimensione), ZP_CAMPO(10, grassetto),
                ZP_CAMPO(11, sottolineato), ZP_CAMPO(12, corsivo), ZP_CAMPO(13, colore_carattere),
                ZP_CAMPO(14, bordi), ZP_CAMPO(15, allineamento), ZP_CAMPO(16, colore_bordo),
                ZP_CAMPO(17, colore_sfondo), ZP_CAMPO(18, tipo_contenuto), ZP_CAMPO(19, immagine),
                ZP_CAMPO(20, file_immagine), ZP_CAMPO(21, codice), ZP_CAMPO(22, testo),
                ZP_CAMPO(31, riserva31)};
    }
};

// Naming starts at 2 and ends at 13, so position 1 and positions 14 to 16 enter only through the
// total of 16.
template <> struct Atteso<DatiRigheModulo> {
    using R = DatiRigheModulo;
    static constexpr int campi = 16;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(2, larghezza), ZP_CAMPO(3, carattere), ZP_CAMPO(4, dimensione),
                ZP_CAMPO(5, grassetto), ZP_CAMPO(6, sottolineato), ZP_CAMPO(7, corsivo),
                ZP_CAMPO(8, colore_carattere), ZP_CAMPO(9, allineamento), ZP_CAMPO(10, colore),
                ZP_CAMPO(11, tipo_contenuto), ZP_CAMPO(12, codice), ZP_CAMPO(13, testo)};
    }
};

// The named positions run from 1 to 13 and then jump to 24, the last field. Unlike the form
// records above, this one also expects an index entry.
template <> struct Atteso<DatiImpegno> {
    using R = DatiImpegno;
    static constexpr int campi = 24;
    static std::vector<Indice> indici() { return {{1, 8}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, data_termine), ZP_CAMPO(2, data_richiesta), ZP_CAMPO(3, descrizione),
                ZP_CAMPO(4, data_chiusura), ZP_CAMPO(5, note), ZP_CAMPO(6, richiedente),
                ZP_CAMPO(7, condominio), ZP_CAMPO(8, richiedente_altro), ZP_CAMPO(9, priorita),
                ZP_CAMPO(10, tipo_richiedente), ZP_CAMPO(11, stato), ZP_CAMPO(12, riferimento),
                ZP_CAMPO(13, riserva13), ZP_CAMPO(24, riserva24)};
    }
};

// riserva8 at 8 and riserva19 at 19 leave ten unnamed positions between them, 9 to 18.
template <> struct Atteso<DatiIntervento> {
    using R = DatiIntervento;
    static constexpr int campi = 19;
    static std::vector<Indice> indici() { return {{1, 8}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, data_prevista), ZP_CAMPO(2, data_effettuato), ZP_CAMPO(3, descrizione),
                ZP_CAMPO(4, note), ZP_CAMPO(5, fornitore), ZP_CAMPO(6, condominio),
                ZP_CAMPO(7, stato), ZP_CAMPO(8, riserva8), ZP_CAMPO(19, riserva19)};
    }
};

// Both fields are named, so here the list and the total of 2 cover the same positions.
template <> struct Atteso<DatiNotaAgenda> {
    using R = DatiNotaAgenda;
    static constexpr int campi = 2;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, testo), ZP_CAMPO(2, testo_rtf)};
    }
};

// Repeated members are named by the ends of each run, and the position follows from the band
// number n: da_fascia at n, a_fascia at n + 6, prezzo_fascia at n + 12. So da_fascia6 is 6,
// a_fascia5 is 11 and prezzo_fascia6 is 18, which holds only if the fields between the two ends
// keep their number.
template <> struct Atteso<DatiTariffaAcqua> {
    using R = DatiTariffaAcqua;
    static constexpr int campi = 65;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        // The spesa2 members from usa_spesa2 to aggiunta_spesa2 repeat the spesa1 block nine
        // positions later, 24 to 32 becoming 33 to 41. The two descriptions do not follow that
        // step and sit side by side at 54 and 55.
        return {ZP_CAMPO(1, limite_fascia1), ZP_CAMPO(2, da_fascia2), ZP_CAMPO(6, da_fascia6),
                ZP_CAMPO(7, riserva7), ZP_CAMPO(8, a_fascia2), ZP_CAMPO(11, a_fascia5),
                ZP_CAMPO(13, prezzo_fascia1), ZP_CAMPO(18, prezzo_fascia6),
                ZP_CAMPO(19, usa_consumo_minimo), ZP_CAMPO(20, consumo_minimo),
                ZP_CAMPO(21, modo_quota_fissa), ZP_CAMPO(22, quota_solo_con_consumo),
                ZP_CAMPO(23, quota_fissa), ZP_CAMPO(24, usa_spesa1), ZP_CAMPO(25, modo_spesa1),
                ZP_CAMPO(26, usa_minimo_spesa1), ZP_CAMPO(27, usa_aggiunta_spesa1),
                ZP_CAMPO(28, percentuale_spesa1), ZP_CAMPO(29, percentuale_consumo_spesa1),
                ZP_CAMPO(30, importo_spesa1), ZP_CAMPO(31, minimo_spesa1),
                ZP_CAMPO(32, aggiunta_spesa1), ZP_CAMPO(33, usa_spesa2), ZP_CAMPO(34, modo_spesa2),
                ZP_CAMPO(35, usa_minimo_spesa2), ZP_CAMPO(36, usa_aggiunta_spesa2),
                ZP_CAMPO(37, percentuale_spesa2), ZP_CAMPO(38, percentuale_consumo_spesa2),
                ZP_CAMPO(39, importo_spesa2), ZP_CAMPO(40, minimo_spesa2),
                ZP_CAMPO(41, aggiunta_spesa2), ZP_CAMPO(42, usa_iva), ZP_CAMPO(43, aliquota_iva),
                ZP_CAMPO(44, riserva44), ZP_CAMPO(53, riserva53),
                ZP_CAMPO(54, descrizione_spesa1), ZP_CAMPO(55, descrizione_spesa2),
                ZP_CAMPO(56, nota1), ZP_CAMPO(60, nota5), ZP_CAMPO(61, riserva61),
                ZP_CAMPO(65, riserva65)};
    }
};

using TipiModuli = ::testing::Types<DatiModulo, DatiModuloVisuale, DatiCampoModulo,
                                    DatiRigheModulo, DatiImpegno, DatiIntervento,
                                    DatiNotaAgenda, DatiTariffaAcqua>;
// Runs the whole TipoRecord suite once for each type in the list. A new record type needs both its
// Atteso specialization, declared before this line, and an entry in TipiModuli; the specialization
// alone runs nothing. The prefix Moduli keeps these instances apart from others of the same suite
// in one test program.
INSTANTIATE_TYPED_TEST_SUITE_P(Moduli, TipoRecord, TipiModuli);

// Closing a commitment or a work rewrites it from the write buffer: every
// field it does not change, the unused ones included, goes back as stored.
TEST(RecordModuli, CopieDiImpegnoEInterventoPrendonoTuttoIlRecord)
{
    // std::function gives the checks one common type, since the two lambdas work on buffers of
    // different record types.
    struct Caso {
        const char* nome;
        std::function<void()> verifica;
    };
    const Caso casi[] = {
        {"imp", [] { verificaCopiaIntera(rec_imp, recw_imp, &Copia_record_imp); }},
        {"int", [] { verificaCopiaIntera(rec_int, recw_int, &Copia_record_int); }},
    };
    for (const Caso& c : casi) {
        // The helper is shared, so a failure inside it would not tell which record was being
        // copied; the trace adds the name and ends with each pass of the loop.
        SCOPED_TRACE(c.nome);
        c.verifica();
    }
}

TEST(RecordModuli, ChiaviDiCampiColonneENote)
{
    struct Caso {
        std::string ottenuta;
        std::string attesa;
    };
    // The field number is padded to three digits, the row number to two and the agenda's leading
    // number to eight. Fixed widths keep text order equal to numeric order: 04 sorts before 30,
    // where a bare 4 would sort after it.
    const Caso casi[] = {
        {DatiCampoModulo::chiave("Bollettino", 1), "Bollettino001"},
        {DatiCampoModulo::chiave("Bollettino", 999), "Bollettino999"},
        {DatiRigheModulo::chiave("Bollettino", 4), "Bollettino04"},
        {DatiRigheModulo::chiave("Bollettino", 30), "Bollettino30"},
        {DatiNotaAgenda::chiave(41000, "amministratore"), "00041000amministratore"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.ottenuta, c.attesa);
    // A form name of the full 40 characters gives keys of the archives' key lengths.
    const std::string nome(40, 'M');
    // 40 characters of name plus "012" make 43; the row key below uses "12" and makes 42.
    EXPECT_EQ(DatiCampoModulo::chiave(nome, 12).size(), 43u);
    EXPECT_EQ(DatiRigheModulo::chiave(nome, 12).size(), 42u);
}

} // namespace zp::test
