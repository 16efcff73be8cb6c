// Record types of the condominium, period, unit, name, supplier, table,
// building share, expense item and counter archives.
#include "storage/RecordTypeChecks.h"

#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

using namespace zp;
using namespace zp::test;

namespace zp::test {

template <> struct Atteso<DatiCondominio> {
    using R = DatiCondominio;
    static constexpr int campi = 23;
    static std::vector<Indice> indici() { return {{1, 40}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(6, codice_usato), ZP_CAMPO(7, attivo), ZP_CAMPO(8, supercondominio),
                ZP_CAMPO(9, numero_edifici), ZP_CAMPO(10, nomi_edifici), ZP_CAMPO(11, unita_per_edificio),
                ZP_CAMPO(12, provincia), ZP_CAMPO(13, password), ZP_CAMPO(14, conto_corrente_postale),
                ZP_CAMPO(17, ultima_tabella)};
    }
};

template <> struct Atteso<DatiGestione> {
    using R = DatiGestione;
    static constexpr int campi = 17;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(4, numero_rate), ZP_CAMPO(5, rate_manuali), ZP_CAMPO(8, importi_euro),
                ZP_CAMPO(9, saldo_precedente), ZP_CAMPO(10, arrotondamento),
                ZP_CAMPO(11, preventivo_definitivo), ZP_CAMPO(12, consolidata)};
    }
};

template <> struct Atteso<DatiUnita> {
    using R = DatiUnita;
    static constexpr int campi = 41;
    static std::vector<Indice> indici() { return {{1, 2}, {2, 20}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(3, interno), ZP_CAMPO(4, scala), ZP_CAMPO(5, piano),
                ZP_CAMPO(7, codice_proprietario), ZP_CAMPO(8, codice_inquilino),
                ZP_CAMPO(13, subentro_inquilino), ZP_CAMPO(14, data_subentro_proprietario),
                ZP_CAMPO(17, codice_nuovo_inquilino), ZP_CAMPO(18, valori_tabelle),
                ZP_CAMPO(19, codici_comproprietari), ZP_CAMPO(20, dati_catastali),
                ZP_CAMPO(24, preventivo_proprietario), ZP_CAMPO(26, preventivo_inquilino_bis),
                ZP_CAMPO(28, straordinario_inquilino), ZP_CAMPO(30, ripartite_proprietario),
                ZP_CAMPO(33, individuali_inquilino), ZP_CAMPO(36, pagato_proprietario),
                ZP_CAMPO(38, ripartite_prec_proprietario), ZP_CAMPO(41, accrediti_prec_inquilino)};
    }
};

template <> struct Atteso<DatiNominativo> {
    using R = DatiNominativo;
    static constexpr int campi = 22;
    static std::vector<Indice> indici() { return {{1, 30}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(4, provincia), ZP_CAMPO(5, cap), ZP_CAMPO(7, telefono), ZP_CAMPO(8, email),
                ZP_CAMPO(9, fax), ZP_CAMPO(10, note)};
    }
};

template <> struct Atteso<DatiFornitore> {
    using R = DatiFornitore;
    static constexpr int campi = 26;
    static std::vector<Indice> indici() { return {{1, 30}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(11, saldo_precedente), ZP_CAMPO(14, saldo), ZP_CAMPO(15, data_nascita),
                ZP_CAMPO(18, sesso), ZP_CAMPO(19, cognome), ZP_CAMPO(20, nome), ZP_CAMPO(23, persona_fisica)};
    }
};

template <> struct Atteso<DatiTabella> {
    using R = DatiTabella;
    static constexpr int campi = 10;
    static std::vector<Indice> indici() { return {{1, 30}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(2, tipo), ZP_CAMPO(3, quota_fissa), ZP_CAMPO(4, tabella_base)};
    }
};

template <> struct Atteso<DatiRipartizioneEdificio> {
    using R = DatiRipartizioneEdificio;
    static constexpr int campi = 3;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati() { return {}; }
};

template <> struct Atteso<DatiVoceSpesa> {
    using R = DatiVoceSpesa;
    static constexpr int campi = 12;
    static std::vector<Indice> indici() { return {{1, 30}, {2, 30}, {3, 60}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(4, supercondominio), ZP_CAMPO(5, numero_tabella), ZP_CAMPO(6, tipo_voce),
                ZP_CAMPO(7, percentuale_proprietario), ZP_CAMPO(8, percentuale_inquilino),
                ZP_CAMPO(9, criterio_subentro)};
    }
};

template <> struct Atteso<DatiProgressivo> {
    using R = DatiProgressivo;
    static constexpr int campi = 2;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati() { return {}; }
};

} // namespace zp::test

using TipiAnagrafiche = ::testing::Types<DatiCondominio, DatiGestione, DatiUnita, DatiNominativo, DatiFornitore,
                                         DatiTabella, DatiRipartizioneEdificio, DatiVoceSpesa, DatiProgressivo>;
INSTANTIATE_TYPED_TEST_SUITE_P(Anagrafiche, TipoRecord, TipiAnagrafiche);

TEST(RecordsRegistry, UniqueIndexesAreTheUpperCaseOnes)
{
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout(DatiTabella::layout, l));
    EXPECT_TRUE(l.indexes[0].unique);
    ASSERT_TRUE(vmx::parseLayout(DatiVoceSpesa::layout, l));
    EXPECT_TRUE(l.indexes[0].unique);
    EXPECT_FALSE(l.indexes[1].unique);
    EXPECT_FALSE(l.indexes[2].unique);
}

TEST(RecordsRegistry, KeyLengthsAndCreationFlags)
{
    EXPECT_EQ(DatiCondominio::lunghezza_chiave, 3);
    EXPECT_EQ(DatiGestione::lunghezza_chiave, 3);
    EXPECT_EQ(DatiUnita::lunghezza_chiave, 5);
    EXPECT_EQ(DatiNominativo::lunghezza_chiave, 5);
    EXPECT_EQ(DatiFornitore::lunghezza_chiave, 5);
    EXPECT_EQ(DatiTabella::lunghezza_chiave, 3);
    EXPECT_EQ(DatiRipartizioneEdificio::lunghezza_chiave, 2);
    EXPECT_EQ(DatiVoceSpesa::lunghezza_chiave, 30);
    EXPECT_EQ(DatiProgressivo::lunghezza_chiave, 10);
    EXPECT_EQ(DatiUnita::opzioni, 8192);
    EXPECT_EQ(DatiCondominio::opzioni + DatiGestione::opzioni + DatiNominativo::opzioni
                  + DatiFornitore::opzioni + DatiTabella::opzioni
                  + DatiRipartizioneEdificio::opzioni + DatiVoceSpesa::opzioni
                  + DatiProgressivo::opzioni,
              0);
}

TEST(RecordsRegistry, ArraysHaveTheirIndexRanges)
{
    DatiCondominio c;
    EXPECT_EQ(c.nomi_edifici.size(), 100u);
    EXPECT_EQ(c.unita_per_edificio.size(), 100u);
    DatiGestione g;
    EXPECT_EQ(g.date_rate.size(), 13u);
    EXPECT_EQ(g.percentuali_rate.size(), 13u);
    DatiUnita u;
    EXPECT_EQ(u.valori_tabelle.size(), 901u);
    EXPECT_EQ(u.codici_comproprietari.size(), 51u);
    DatiRipartizioneEdificio e;
    EXPECT_EQ(e.valori_tabelle.size(), 901u);
}

TEST(RecordsRegistry, WholeCopies)
{
    verificaCopiaIntera(rec_condo, recw_condo, &Copia_record_condo);
    verificaCopiaIntera(rec_edi, recw_edi, &Copia_record_edi);
    verificaCopiaIntera(rec_pp, recw_pp, &Copia_record_pp);
    verificaCopiaIntera(rec_ff, recw_ff, &Copia_record_ff);
}

// Changing the address of a condominium keeps its password, its buildings
// and its last table number.
TEST(RecordsRegistry, RewriteOfACondominiumKeepsWhatItDoesNotChange)
{
    rec_condo = DatiCondominio{};
    rec_condo.descrizione = "Condominio Aurora";
    rec_condo.indirizzo = "Via Roma 1";
    rec_condo.password = "xq7";
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Scala A";
    rec_condo.nomi_edifici[2] = "Scala B";
    rec_condo.unita_per_edificio[1] = 12;
    rec_condo.unita_per_edificio[2] = 8;
    rec_condo.ultima_tabella = 9;
    Copia_record_condo();
    recw_condo.indirizzo = "Via Milano 2";
    EXPECT_EQ(recw_condo.password, "xq7");
    EXPECT_EQ(recw_condo.nomi_edifici[2], "Scala B");
    EXPECT_EQ(recw_condo.unita_per_edificio[1], 12);
    EXPECT_EQ(recw_condo.ultima_tabella, 9);
    EXPECT_EQ(recw_condo.indirizzo, "Via Milano 2");
    EXPECT_EQ(rec_condo.indirizzo, "Via Roma 1");
}

// Changing one unit's value keeps the 900 others, its co-owners and its work totals.
TEST(RecordsRegistry, RewriteOfAUnitKeepsItsOtherValues)
{
    rec_edi = DatiUnita{};
    for (std::size_t t = 1; t <= 900; ++t) rec_edi.valori_tabelle[t] = static_cast<double>(t) / 8.0;
    rec_edi.codici_comproprietari[1] = "00053";
    rec_edi.codici_comproprietari[2] = "00061";
    rec_edi.ripartite_proprietario = 123.45;
    Copia_record_edi();
    recw_edi.valori_tabelle[10] = 55.5;
    EXPECT_EQ(recw_edi.valori_tabelle[10], 55.5);
    EXPECT_EQ(recw_edi.valori_tabelle[9], 9.0 / 8.0);
    EXPECT_EQ(recw_edi.valori_tabelle[900], 900.0 / 8.0);
    EXPECT_EQ(recw_edi.codici_comproprietari[2], "00061");
    EXPECT_EQ(recw_edi.ripartite_proprietario, 123.45);
}

// A member's flat position is where the store keeps its value: each value
// put in the member comes back at that position of the stored record.
TEST(RecordsRegistry, FieldPositionOfAUnitsMembers)
{
    DatiUnita u;
    u.codice_edificio = "01";
    u.interno = "4";
    u.descrizione = "Box";
    u.valori_tabelle[0] = 1.5;
    u.valori_tabelle[3] = 2.5;
    u.valori_tabelle[900] = 3.5;
    u.codici_comproprietari[2] = "00061";
    u.dati_catastali = "F1";
    const vmx::Record r = toRecord(u);
    const struct {
        const void* membro;
        std::size_t posizione;
        vmx::Value valore;
    } casi[] = {
        {&u.codice_edificio, 0, std::string("01")},
        {&u.interno, 2, std::string("4")},
        {&u.descrizione, 5, std::string("Box")},
        {&u.valori_tabelle[0], 17, 1.5},
        {&u.valori_tabelle[3], 20, 2.5},
        {&u.valori_tabelle[900], 917, 3.5},
        {&u.codici_comproprietari[2], 920, std::string("00061")},
        {&u.dati_catastali, 969, std::string("F1")},
    };
    for (const auto& c : casi) {
        const std::size_t p = fieldPosition(u, c.membro);
        EXPECT_EQ(p, c.posizione);
        ASSERT_LT(p, r.size());
        EXPECT_EQ(r[p], c.valore) << p;
    }
    // Nothing of the record: no position.
    const DatiUnita altra;
    EXPECT_EQ(fieldPosition(u, &altra.interno), SIZE_MAX);
}

// The period record's copy leaves index 0 of the instalment plan alone.
TEST(RecordsRegistry, PeriodCopySkipsIndexZeroOfThePlan)
{
    rec_ges = riempito<DatiGestione>(1);
    recw_ges = riempito<DatiGestione>(2);
    const std::string data0 = recw_ges.date_rate[0];
    const double percentuale0 = recw_ges.percentuali_rate[0];
    Copia_record_ges();
    EXPECT_EQ(recw_ges.date_rate[0], data0);
    EXPECT_EQ(recw_ges.percentuali_rate[0], percentuale0);
    EXPECT_NE(recw_ges.date_rate[0], rec_ges.date_rate[0]);
    for (std::size_t i = 1; i <= 12; ++i) {
        EXPECT_EQ(recw_ges.date_rate[i], rec_ges.date_rate[i]);
        EXPECT_EQ(recw_ges.percentuali_rate[i], rec_ges.percentuali_rate[i]);
    }
    DatiGestione atteso = rec_ges;
    atteso.date_rate[0] = data0;
    atteso.percentuali_rate[0] = percentuale0;
    EXPECT_EQ(toRecord(recw_ges), toRecord(atteso));
}

// A counter's copy carries the value only; the text written is the write buffer's.
TEST(RecordsRegistry, CounterCopyCarriesTheValueOnly)
{
    rec_pr.valore = 137;
    rec_pr.testo = "8.0.15";
    recw_pr.valore = 0;
    recw_pr.testo.clear();
    Copia_record_pr();
    EXPECT_EQ(recw_pr.valore, 137);
    EXPECT_EQ(recw_pr.testo, "");
}

TEST(RecordsRegistry, TableKindsAndTheirLabels)
{
    const struct {
        int16_t tipo;
        const char* etichetta;
    } casi[] = {
        {TipoTabella_Millesimale, "Millesimale"}, {TipoTabella_Percentuale, "Percentuale"},
        {TipoTabella_MetriQuadrati, "Metri quadrati"}, {TipoTabella_Persone, "Persone"},
        {TipoTabella_Contatori, "Contatori"}, {TipoTabella_Mista, "Mista"},
        {0, ""}, {7, ""}, {-1, ""},
    };
    for (const auto& c : casi) EXPECT_EQ(EtichettaTipoTabella(c.tipo), QString::fromUtf8(c.etichetta)) << c.tipo;
    EXPECT_EQ(TipoTabella_Millesimale, 1);
    EXPECT_EQ(TipoTabella_Mista, 6);
}

TEST(RecordsRegistry, ItemKinds)
{
    EXPECT_EQ(TipoVoce_SpesaDaRipartire, 0);
    EXPECT_EQ(TipoVoce_SpesaIndividuale, 1);
    EXPECT_EQ(TipoVoce_AccreditoDaRipartire, 2);
    EXPECT_EQ(TipoVoce_AccreditoIndividuale, 3);
}

TEST(RecordsRegistry, UnitSortKey)
{
    const struct {
        const char* edificio;
        const char* scala;
        const char* piano;
        const char* interno;
        const char* chiave;
    } casi[] = {
        {"02", "A", "1", "5", "02A    1    5"},
        {"01", "", "", "", "01          "},
        {"01", "B", "T", "12", "01B    T    12"},
        {"03", "ABCDE", "10", "3", "03ABCDE10   3"},
        {"03", "ABCDEF", "2", "1", "03ABCDEF2    1"}, // longer than 5: kept whole
        {"04", "Né", "2", "", "04Né   2    "},      // filled by characters
    };
    for (const auto& c : casi)
        EXPECT_EQ(ChiaveOrdinamentoUnita(c.edificio, c.scala, c.piano, c.interno), c.chiave) << c.chiave;
    EXPECT_EQ(ChiaveOrdinamentoUnita("02", "A", "1", "5").size(), 13u);
}

TEST(RecordsRegistry, ItemCategoryIndexKey)
{
    EXPECT_EQ(CategoriaDescrizioneVoce("Acqua", "Bolletta acqua"),
              "Acqua                         Bolletta acqua"); // 5 + 25 blanks
    EXPECT_EQ(CategoriaDescrizioneVoce("", "Pulizia scale"),
              "                              Pulizia scale");
    EXPECT_EQ(CategoriaDescrizioneVoce("CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "X"),
              "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCX");
    EXPECT_EQ(CategoriaDescrizioneVoce("Acqua", "").size(), 30u);
    EXPECT_EQ(QString::fromStdString(CategoriaDescrizioneVoce("Città", "V")).size(), 31);
}

TEST(RecordsRegistry, NewRecordsAreEmpty)
{
    const DatiCondominio c{};
    EXPECT_EQ(c.attivo, 0);
    EXPECT_EQ(c.codice_usato, 0);
    EXPECT_TRUE(c.nomi_edifici[99].empty());
    const DatiUnita u{};
    EXPECT_EQ(u.valori_tabelle[900], 0.0);
    const DatiProgressivo pr{};
    EXPECT_EQ(pr.valore, 0);
}
