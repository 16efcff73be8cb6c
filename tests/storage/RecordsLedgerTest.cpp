/*
 * Pins the three ledger record types to the layout strings and field numbers of the store, and
 * their copy procedures to whole copies. The helpers walk a record's members through its campi
 * visitor, so a member's number comes from its address in that walk. The copy tests work on global
 * read and write buffers (rec_ and recw_) that keep their content from one test to the next, so
 * each test fills or resets what it reads. The remaining tests fix the numeric kinds, their labels
 * and the netting rule.
 */
#include "storage/DatiMovimento.h"
#include "storage/DatiScadenza.h"
#include "storage/DatiScadenzaFornitore.h"

#include "storage/RecordTestHelpers.h"

using namespace zp;
using namespace zp::test;

// Each pair is a 1-based field number and a key length. The helper turns the number into the flat
// position that the parsed layout gives for the index.
TEST(RecordsLedger, LayoutsMatchTheMembers)
{
    verificaLayout<DatiMovimento>(24, {{1, 8}, {2, 30}, {3, 38}, {4, 5}, {5, 5}, {6, 20}});
    verificaLayout<DatiScadenza>(23, {{1, 8}, {2, 5}, {3, 13}, {4, 5}, {5, 13}});
    verificaLayout<DatiScadenzaFornitore>(14, {{1, 8}, {2, 5}, {3, 13}});
    EXPECT_EQ(DatiMovimento::lunghezza_chiave, 8);
    EXPECT_EQ(DatiScadenza::lunghezza_chiave, 8);
    EXPECT_EQ(DatiScadenzaFornitore::lunghezza_chiave, 8);
    // One sum covers the three types: a single positive flag makes it differ from 0.
    EXPECT_EQ(DatiMovimento::opzioni + DatiScadenza::opzioni + DatiScadenzaFornitore::opzioni, 0);
}

TEST(RecordsLedger, FieldsStandAtTheirNumbers)
{
    // The layout check compares types only, so swapping two texts such as codice_unita (6) and
    // descrizione (7) would pass there and fail here. A member the visitor does not reach gives 0.
    DatiMovimento m;
    EXPECT_EQ(numeroCampo(m, m.codice_unita), 6);
    EXPECT_EQ(numeroCampo(m, m.descrizione), 7);
    EXPECT_EQ(numeroCampo(m, m.tipo), 8);
    EXPECT_EQ(numeroCampo(m, m.pagata), 9);
    EXPECT_EQ(numeroCampo(m, m.soggetto), 11);
    EXPECT_EQ(numeroCampo(m, m.dare), 12);
    EXPECT_EQ(numeroCampo(m, m.avere), 13);
    EXPECT_EQ(numeroCampo(m, m.numero_scadenza), 14);
    EXPECT_EQ(numeroCampo(m, m.numero_fattura), 15);
    EXPECT_EQ(numeroCampo(m, m.numero_movimento_conto), 16);
    EXPECT_EQ(numeroCampo(m, m.numero_movimento_cassa), 17);
    EXPECT_EQ(numeroCampo(m, m.codice_edificio), 18);
    EXPECT_EQ(numeroCampo(m, m.numero_movimento_fondo), 19);
    EXPECT_EQ(numeroCampo(m, m.numero_scadenza_bis), 20);
    EXPECT_EQ(numeroCampo(m, m.numero_pagamento), 21);

    DatiScadenza s;
    EXPECT_EQ(numeroCampo(s, s.descrizione), 6);
    EXPECT_EQ(numeroCampo(s, s.tipo), 7);
    EXPECT_EQ(numeroCampo(s, s.soggetto), 8);
    EXPECT_EQ(numeroCampo(s, s.addebito), 9);
    EXPECT_EQ(numeroCampo(s, s.accredito), 10);
    EXPECT_EQ(numeroCampo(s, s.data_scadenza), 11);
    EXPECT_EQ(numeroCampo(s, s.data_pagamento), 12);
    EXPECT_EQ(numeroCampo(s, s.riferimento_straordinario), 13);
    EXPECT_EQ(numeroCampo(s, s.numero_movimento), 14);
    EXPECT_EQ(numeroCampo(s, s.saldata), 15);
    EXPECT_EQ(numeroCampo(s, s.interessi_mora), 16);
    EXPECT_EQ(numeroCampo(s, s.numero_rata_pagata), 18);
    EXPECT_EQ(numeroCampo(s, s.acconto), 21);

    // Equal names do not mean equal numbers across the types: data_pagamento is field 12 in
    // DatiScadenza and 7 here.
    DatiScadenzaFornitore f;
    EXPECT_EQ(numeroCampo(f, f.descrizione), 4);
    EXPECT_EQ(numeroCampo(f, f.importo_pagato), 5);
    EXPECT_EQ(numeroCampo(f, f.importo_dovuto), 6);
    EXPECT_EQ(numeroCampo(f, f.data_pagamento), 7);
    EXPECT_EQ(numeroCampo(f, f.pagata), 8);
    EXPECT_EQ(numeroCampo(f, f.tipo), 9);
    EXPECT_EQ(numeroCampo(f, f.numero_movimento_cassa), 10);
    EXPECT_EQ(numeroCampo(f, f.numero_movimento_conto), 11);
    EXPECT_EQ(numeroCampo(f, f.acconto), 12);
    EXPECT_EQ(numeroCampo(f, f.numero_fattura_pagata), 13);
}

TEST(RecordsLedger, RecordsSurviveTheStoreValues)
{
    // The doubles end in .25, which binary holds exactly, so comparing the flat values for
    // equality is sound.
    verificaAndataRitorno<DatiMovimento>();
    verificaAndataRitorno<DatiScadenza>();
    verificaAndataRitorno<DatiScadenzaFornitore>();
}

TEST(RecordsLedger, WholeCopies)
{
    // The copy procedure takes no arguments, so the buffers passed here must be the very ones it
    // works on. They are filled from 1 and from 50000, so a field left out of the copy keeps its
    // old value and shows.
    verificaCopiaIntera(rec_sd, recw_sd, &Copia_record_sd);
    verificaCopiaIntera(rec_sf, recw_sf, &Copia_record_sf);
}

// Marking an instalment paid in full rewrites it with every other field as stored.
TEST(RecordsLedger, PaidInFullKeepsEveryOtherField)
{
    riempiDistinti(rec_sd, 7);
    rec_sd.saldata = 0;
    Copia_record_sd();
    recw_sd.saldata = 1;
    // Built from the read buffer, so the comparison covers every flat value and allows a
    // difference in saldata alone.
    DatiScadenza atteso = rec_sd;
    atteso.saldata = 1;
    EXPECT_EQ(toRecord(recw_sd), toRecord(atteso));
    EXPECT_EQ(recw_sd.numero_rata_pagata, rec_sd.numero_rata_pagata);
    EXPECT_EQ(recw_sd.riserva19, rec_sd.riserva19);
}

TEST(RecordsLedger, RegistrationKindsAndTheirLabels)
{
    // Two kinds may share a label, so a label cannot be turned back into its kind. A number that
    // is no kind gives an empty text.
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
    for (const auto& c : casi) EXPECT_EQ(EtichettaTipoMovimento(c.tipo), QString::fromUtf8(c.etichetta)) << c.tipo;
}

TEST(RecordsLedger, LedgerKindsAndPayers)
{
    // The kinds of the two ledgers are not interchangeable: a payment is 4 here and 2 for
    // suppliers, where 4 is the previous balance.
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
    for (int16_t tipo = 1; tipo <= 8; ++tipo) {
        EXPECT_FALSE(ScadenzaCompensata(tipo)) << tipo;
        // The sum is an int, hence the cast back to the type of a kind.
        EXPECT_TRUE(ScadenzaCompensata(static_cast<int16_t>(tipo + TipoScadenza_Compensata))) << tipo;
    }
    EXPECT_FALSE(ScadenzaCompensata(0));
    // 10 would be kind 0 netted, and 0 is no kind, so the first netted value is 11.
    EXPECT_FALSE(ScadenzaCompensata(10));
    EXPECT_TRUE(ScadenzaCompensata(11));
}

TEST(RecordsLedger, SecondPositionBuffersAreTheirOwn)
{
    // Both buffers are emptied first, since earlier tests leave them filled; a text written to the
    // second would show in the first if they shared storage.
    rec_sd = DatiScadenza{};
    rec_sd2 = DatiScadenza{};
    rec_sd2.descrizione = "Rata 1";
    EXPECT_TRUE(rec_sd.descrizione.empty());
    rec_sf = DatiScadenzaFornitore{};
    rec_sf2 = DatiScadenzaFornitore{};
    rec_sf2.descrizione = "Fattura";
    EXPECT_TRUE(rec_sf.descrizione.empty());
}
