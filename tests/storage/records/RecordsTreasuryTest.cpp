// Record types of the treasury, budget and withholding archives.
#include "storage/RecordTypeChecks.h"

#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "storage/records/DatiStraordinario.h"

namespace zp::test {

template <> struct Atteso<DatiContoCorrente> {
    using R = DatiContoCorrente;
    static constexpr int campi = 17;
    static std::vector<Indice> indici() { return {{1, 30}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, descrizione), ZP_CAMPO(4, numero_conto), ZP_CAMPO(5, abi),
                ZP_CAMPO(6, cab), ZP_CAMPO(8, contatto), ZP_CAMPO(9, fax), ZP_CAMPO(10, note),
                ZP_CAMPO(11, saldo_movimenti), ZP_CAMPO(12, saldo_precedente)};
    }
};

template <> struct Atteso<DatiMovimentoConto> {
    using R = DatiMovimentoConto;
    static constexpr int campi = 11;
    static std::vector<Indice> indici() { return {{1, 5}, {2, 8}, {3, 13}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, codice_conto), ZP_CAMPO(2, data), ZP_CAMPO(3, conto_data),
                ZP_CAMPO(4, descrizione), ZP_CAMPO(5, dare), ZP_CAMPO(6, avere),
                ZP_CAMPO(7, riserva7)};
    }
};

template <> struct Atteso<DatiCassa> {
    using R = DatiCassa;
    static constexpr int campi = 3;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, saldo_movimenti), ZP_CAMPO(2, saldo_precedente)};
    }
};

template <> struct Atteso<DatiMovimentoCassa> {
    using R = DatiMovimentoCassa;
    static constexpr int campi = 8;
    static std::vector<Indice> indici() { return {{1, 8}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, data), ZP_CAMPO(2, descrizione), ZP_CAMPO(3, dare),
                ZP_CAMPO(4, avere), ZP_CAMPO(5, riserva5)};
    }
};

template <> struct Atteso<DatiFondo> {
    using R = DatiFondo;
    static constexpr int campi = 5;
    static std::vector<Indice> indici() { return {{1, 30}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, descrizione), ZP_CAMPO(2, saldo_movimenti),
                ZP_CAMPO(3, saldo_precedente)};
    }
};

template <> struct Atteso<DatiMovimentoFondo> {
    using R = DatiMovimentoFondo;
    static constexpr int campi = 8;
    static std::vector<Indice> indici() { return {{1, 30}, {2, 8}, {3, 38}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, descrizione_fondo), ZP_CAMPO(2, data), ZP_CAMPO(3, fondo_data),
                ZP_CAMPO(4, descrizione), ZP_CAMPO(5, dare), ZP_CAMPO(6, avere)};
    }
};

template <> struct Atteso<DatiRigaPreventivo> {
    using R = DatiRigaPreventivo;
    static constexpr int campi = 6;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, descrizione), ZP_CAMPO(2, voce_spesa), ZP_CAMPO(3, importo),
                ZP_CAMPO(4, edificio)};
    }
};

template <> struct Atteso<DatiStraordinario> {
    using R = DatiStraordinario;
    static constexpr int campi = 12;
    static std::vector<Indice> indici() { return {{1, 30}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, descrizione), ZP_CAMPO(2, definitivo), ZP_CAMPO(3, voci_spesa),
                ZP_CAMPO(4, importi), ZP_CAMPO(5, edifici), ZP_CAMPO(6, numero_rate),
                ZP_CAMPO(7, rate_uguali), ZP_CAMPO(8, arrotondamento), ZP_CAMPO(12, riserva12)};
    }
};

template <> struct Atteso<DatiRitenuta> {
    using R = DatiRitenuta;
    static constexpr int campi = 12;
    static std::vector<Indice> indici() { return {{1, 8}, {2, 5}, {3, 13}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, data), ZP_CAMPO(2, codice_fornitore), ZP_CAMPO(3, fornitore_data),
                ZP_CAMPO(4, imponibile), ZP_CAMPO(5, non_soggetto), ZP_CAMPO(6, aliquota),
                ZP_CAMPO(7, ritenuta), ZP_CAMPO(8, importo_corrisposto), ZP_CAMPO(10, causale)};
    }
};

template <> struct Atteso<DatiRitenutaCU> {
    using R = DatiRitenutaCU;
    static constexpr int campi = 39;
    static std::vector<Indice> indici() { return {{1, 8}, {2, 5}, {3, 13}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, data), ZP_CAMPO(2, codice_fornitore), ZP_CAMPO(3, fornitore_data),
                ZP_CAMPO(4, causale), ZP_CAMPO(5, lordo), ZP_CAMPO(6, non_soggette_regime),
                ZP_CAMPO(7, altre_non_soggette), ZP_CAMPO(8, codice_altre_non_soggette),
                ZP_CAMPO(9, imponibile), ZP_CAMPO(10, ritenuta), ZP_CAMPO(33, riserva33),
                ZP_CAMPO(34, riserva34), ZP_CAMPO(39, riserva39)};
    }
};

using TipiTesoreria = ::testing::Types<DatiContoCorrente, DatiMovimentoConto, DatiCassa,
                                   DatiMovimentoCassa, DatiFondo, DatiMovimentoFondo,
                                   DatiRigaPreventivo, DatiStraordinario, DatiRitenuta,
                                   DatiRitenutaCU>;
INSTANTIATE_TYPED_TEST_SUITE_P(Tesoreria, TipoRecord, TipiTesoreria);

TEST(RecordTesoreria, CopiaDelContoCorrentePrendeTuttoIlRecord)
{
    verificaCopiaIntera(rec_cc, recw_cc, &Copia_record_cc);
}

TEST(RecordTesoreria, ChiaviDegliIndiciComposti)
{
    struct Caso {
        std::string ottenuta;
        std::string attesa;
    };
    const Caso casi[] = {
        {DatiMovimentoConto::contoData("00051", "20240315"), "0005120240315"},
        {DatiRitenuta::fornitoreData("00123", "20231231"), "0012320231231"},
        {DatiRitenutaCU::fornitoreData("00123", "20231231"), "0012320231231"},
        {DatiMovimentoFondo::fondoData("Fondo riserva", "20240102"), "Fondo riserva20240102"},
        {DatiMovimentoFondo::fondoData("Fondo lavori straordinari 2024", "20240102"),
         "Fondo lavori straordinari 202420240102"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.ottenuta, c.attesa);
}

} // namespace zp::test
