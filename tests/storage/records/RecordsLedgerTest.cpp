// Record types of the registrations, instalments and supplier ledgers.
#include "storage/RecordTypeChecks.h"

#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"

using namespace zp;
using namespace zp::test;

namespace zp::test {

// Names start at 6 and skip 10; positions 1 to 5 and 22 to 24 are also left to the total of 24.
template <> struct Atteso<DatiMovimento> {
    using R = DatiMovimento;
    static constexpr int campi = 24;
    static std::vector<Indice> indici() { return {{1, 8}, {2, 30}, {3, 38}, {4, 5}, {5, 5}, {6, 20}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(6, codice_unita), ZP_CAMPO(7, descrizione), ZP_CAMPO(8, tipo), ZP_CAMPO(9, pagata),
                ZP_CAMPO(11, soggetto), ZP_CAMPO(12, dare), ZP_CAMPO(13, avere),
                ZP_CAMPO(14, numero_scadenza), ZP_CAMPO(15, numero_fattura),
                ZP_CAMPO(16, numero_movimento_conto), ZP_CAMPO(17, numero_movimento_cassa),
                ZP_CAMPO(18, codice_edificio), ZP_CAMPO(19, numero_movimento_fondo),
                ZP_CAMPO(20, numero_scadenza_bis), ZP_CAMPO(21, numero_pagamento)};
    }
};

// Positions 1 to 5, 17, 19, 20, 22 and 23 have no name here. One of them, riserva19, is compared
// by name in PaidInFullKeepsEveryOtherField.
template <> struct Atteso<DatiScadenza> {
    using R = DatiScadenza;
    static constexpr int campi = 23;
    static std::vector<Indice> indici() { return {{1, 8}, {2, 5}, {3, 13}, {4, 5}, {5, 13}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(6, descrizione), ZP_CAMPO(7, tipo), ZP_CAMPO(8, soggetto), ZP_CAMPO(9, addebito),
                ZP_CAMPO(10, accredito), ZP_CAMPO(11, data_scadenza), ZP_CAMPO(12, data_pagamento),
                ZP_CAMPO(13, riferimento_straordinario), ZP_CAMPO(14, numero_movimento),
                ZP_CAMPO(15, saldata), ZP_CAMPO(16, interessi_mora), ZP_CAMPO(18, numero_rata_pagata),
                ZP_CAMPO(21, acconto)};
    }
};

// Names cover 4 to 13 without a gap, leaving 1 to 3 and 14 to the total.
template <> struct Atteso<DatiScadenzaFornitore> {
    using R = DatiScadenzaFornitore;
    static constexpr int campi = 14;
    static std::vector<Indice> indici() { return {{1, 8}, {2, 5}, {3, 13}}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(4, descrizione), ZP_CAMPO(5, importo_pagato), ZP_CAMPO(6, importo_dovuto),
                ZP_CAMPO(7, data_pagamento), ZP_CAMPO(8, pagata), ZP_CAMPO(9, tipo),
                ZP_CAMPO(10, numero_movimento_cassa), ZP_CAMPO(11, numero_movimento_conto),
                ZP_CAMPO(12, acconto), ZP_CAMPO(13, numero_fattura_pagata)};
    }
};

} // namespace zp::test

using TipiContabilita = ::testing::Types<DatiMovimento, DatiScadenza, DatiScadenzaFornitore>;
// The specializations above had to be written inside zp::test, because a using directive does not
// allow specializing a template from outside its namespace. It is enough here, where TipoRecord is
// only looked up by name.
INSTANTIATE_TYPED_TEST_SUITE_P(Contabilita, TipoRecord, TipiContabilita);

TEST(RecordsLedger, KeyLengthsAndCreationFlags)
{
    EXPECT_EQ(DatiMovimento::lunghezza_chiave, 8);
    EXPECT_EQ(DatiScadenza::lunghezza_chiave, 8);
    EXPECT_EQ(DatiScadenzaFornitore::lunghezza_chiave, 8);
    // One sum stands for three checks: with flags that are never negative, it is 0 only when each
    // record's options are 0.
    EXPECT_EQ(DatiMovimento::opzioni + DatiScadenza::opzioni + DatiScadenzaFornitore::opzioni, 0);
}

TEST(RecordsLedger, WholeCopies)
{
    // The copy function takes no arguments and works on the global pair, so the helper is handed
    // both buffers along with it.
    verificaCopiaIntera(rec_sd, recw_sd, &Copia_record_sd);
    verificaCopiaIntera(rec_sf, recw_sf, &Copia_record_sf);
}

// Marking an instalment paid in full rewrites it with every other field as stored.
TEST(RecordsLedger, PaidInFullKeepsEveryOtherField)
{
    // A filled record makes a field missed by the copy visible, which an empty one could hide.
    // saldata is then set to 0 so that the later 1 is a real change.
    rec_sd = riempito<DatiScadenza>(7);
    rec_sd.saldata = 0;
    // The copy has to come before the change to recw_sd, since it would otherwise overwrite
    // saldata with the stored 0.
    Copia_record_sd();
    recw_sd.saldata = 1;
    DatiScadenza atteso = rec_sd;
    atteso.saldata = 1;
    // Comparing the converted records covers the fields together; the two checks below repeat
    // single members so that a failure names them.
    EXPECT_EQ(toRecord(recw_sd), toRecord(atteso));
    EXPECT_EQ(recw_sd.numero_rata_pagata, rec_sd.numero_rata_pagata);
    EXPECT_EQ(recw_sd.riserva19, rec_sd.riserva19);
}

TEST(RecordsLedger, RegistrationKindsAndTheirLabels)
{
    // Labels are not unique: both individual expense kinds read "Spesa individuale", and the bare
    // 2 shares its label with TipoMovimento_AccreditoDaRipartire. A label therefore cannot be
    // turned back into a kind. Values outside the known kinds, such as 0, 10 and -3, give an empty
    // label.
    const struct {
        int16_t tipo;
        const char* etichetta;
    } casi[] = {
        {TipoMovimento_SpesaDaRipartire, "Spesa da ripartire"},
        {2, "Accredito da ripartire"},
        {TipoMovimento_SpesaIndividuale, "Spesa individuale"},
        {TipoMovimento_SpesaIndividualeCollettiva, "Spesa individuale"},
        {TipoMovimento_Incasso, "Incasso"},
        {TipoMovimento_IncassoAcconto, "Incasso acconto"},
        {TipoMovimento_AccreditoDaRipartire, "Accredito da ripartire"},
        {TipoMovimento_AccreditoIndividuale, "Accredito individuale"},
        {TipoMovimento_UtilizzoFondo, "Utilizzo fondo"},
        {0, ""},
        {10, ""},
        {-3, ""},
    };
    // The kind is added to the message because rows with equal labels would otherwise look the
    // same on failure.
    for (const auto& c : casi) EXPECT_EQ(EtichettaTipoMovimento(c.tipo), QString::fromUtf8(c.etichetta)) << c.tipo;
}

TEST(RecordsLedger, LedgerKindsAndPayers)
{
    // The numbers are written out so that renumbering a constant fails here. The families overlap:
    // 1 is RataPreventivo, Proprietario or Fattura, so a value has a meaning only within its own
    // family.
    EXPECT_EQ(TipoScadenza_RataPreventivo, 1);
    EXPECT_EQ(TipoScadenza_RataStraordinario, 2);
    EXPECT_EQ(TipoScadenza_Addebito, 3);
    EXPECT_EQ(TipoScadenza_Pagamento, 4);
    EXPECT_EQ(TipoScadenza_Manuale, 5);
    EXPECT_EQ(TipoScadenza_Accredito, 6);
    EXPECT_EQ(TipoScadenza_SaldoPrecedenteProprietario, 7);
    EXPECT_EQ(TipoScadenza_SaldoPrecedenteInquilino, 8);
    EXPECT_EQ(TipoPagante_Proprietario, 1);
    EXPECT_EQ(TipoPagante_Inquilino, 2);
    EXPECT_EQ(TipoPagante_NuovoProprietario, 3);
    EXPECT_EQ(TipoPagante_NuovoInquilino, 4);
    EXPECT_EQ(TipoScadenzaFornitore_Fattura, 1);
    EXPECT_EQ(TipoScadenzaFornitore_Pagamento, 2);
    EXPECT_EQ(TipoScadenzaFornitore_Manuale, 3);
    EXPECT_EQ(TipoScadenzaFornitore_SaldoPrecedente, 4);
}

// A row netted against a previous-period credit has its kind plus 10 and
// leaves the open amounts.
TEST(RecordsLedger, NettedRows)
{
    // The range 1 to 8 matches the TipoScadenza kinds checked above.
    for (int16_t tipo = 1; tipo <= 8; ++tipo) {
        EXPECT_FALSE(ScadenzaCompensata(tipo)) << tipo;
        // Adding to an int16_t gives an int, hence the cast back. Kind 1 becomes 11 and kind 8
        // becomes 18.
        EXPECT_TRUE(ScadenzaCompensata(static_cast<int16_t>(tipo + TipoScadenza_Compensata))) << tipo;
    }
    EXPECT_FALSE(ScadenzaCompensata(0));
    // 10 would be kind 0 plus 10, and 0 is not a kind, so netted rows begin at 11.
    EXPECT_FALSE(ScadenzaCompensata(10));
    EXPECT_TRUE(ScadenzaCompensata(11));
}

TEST(RecordsLedger, SecondPositionBuffersAreTheirOwn)
{
    // The buffers are global and may hold values from earlier tests, so both are emptied first. If
    // the two names shared storage, "Rata 1" written through rec_sd2 would show up in rec_sd.
    rec_sd = DatiScadenza{};
    rec_sd2 = DatiScadenza{};
    rec_sd2.descrizione = "Rata 1";
    EXPECT_TRUE(rec_sd.descrizione.empty());
    rec_sf = DatiScadenzaFornitore{};
    rec_sf2 = DatiScadenzaFornitore{};
    rec_sf2.descrizione = "Fattura";
    EXPECT_TRUE(rec_sf.descrizione.empty());
}
