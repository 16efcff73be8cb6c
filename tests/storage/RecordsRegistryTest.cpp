/*
 * Pins the registry record types (condominiums, periods, units, people, suppliers, tables, items,
 * counters) to their layout strings, field numbers, key lengths and array sizes. It then checks
 * how a record is rewritten: the copy procedure carries the read buffer (rec_) into the write
 * buffer (recw_), and the change is made in the write buffer afterwards, so what is not changed is
 * kept. Two procedures copy less than the whole record and have tests of their own. The buffers
 * are global and keep their content between tests. The last tests cover kinds, labels and the
 * composed index keys.
 */
#include "storage/DatiCondominio.h"
#include "storage/DatiFornitore.h"
#include "storage/DatiGestione.h"
#include "storage/DatiNominativo.h"
#include "storage/DatiProgressivo.h"
#include "storage/DatiRipartizioneEdificio.h"
#include "storage/DatiTabella.h"
#include "storage/DatiUnita.h"
#include "storage/DatiVoceSpesa.h"

#include "storage/RecordTestHelpers.h"

using namespace zp;
using namespace zp::test;

// An array counts as one field here, so DatiUnita has 41 fields although valori_tabelle alone
// holds 901 values. An empty list requires the layout to declare no secondary index.
TEST(RecordsRegistry, LayoutsMatchTheMembers)
{
    verificaLayout<DatiCondominio>(23, {{1, 40}});
    verificaLayout<DatiGestione>(17, {});
    verificaLayout<DatiUnita>(41, {{1, 2}, {2, 20}});
    verificaLayout<DatiNominativo>(22, {{1, 30}});
    verificaLayout<DatiFornitore>(26, {{1, 30}});
    verificaLayout<DatiTabella>(10, {{1, 30}});
    verificaLayout<DatiRipartizioneEdificio>(3, {});
    verificaLayout<DatiVoceSpesa>(12, {{1, 30}, {2, 30}, {3, 60}});
    verificaLayout<DatiProgressivo>(2, {});
}

TEST(RecordsRegistry, UniqueIndexesAreTheUpperCaseOnes)
{
    // The same layout object is parsed into twice, so the second parse must replace the indexes of
    // the first. Were they appended, the unique index of DatiVoceSpesa would land at position 1,
    // where a non-unique one is expected.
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
    // DatiUnita is the one type here with a creation flag; the sum below covers the eight others.
    EXPECT_EQ(DatiUnita::opzioni, 8192);
    EXPECT_EQ(DatiCondominio::opzioni + DatiGestione::opzioni + DatiNominativo::opzioni
                  + DatiFornitore::opzioni + DatiTabella::opzioni
                  + DatiRipartizioneEdificio::opzioni + DatiVoceSpesa::opzioni
                  + DatiProgressivo::opzioni,
              0);
}

// Named fields stand at the field numbers of the archive's record.
TEST(RecordsRegistry, FieldsStandAtTheirNumbers)
{
    // Field numbers are not flat positions: nomi_edifici and unita_per_edificio hold 100 values
    // each but count as one field each, so provincia is field 12 with at least 209 values before
    // it.
    DatiCondominio c;
    EXPECT_EQ(numeroCampo(c, c.codice_usato), 6);
    EXPECT_EQ(numeroCampo(c, c.attivo), 7);
    EXPECT_EQ(numeroCampo(c, c.supercondominio), 8);
    EXPECT_EQ(numeroCampo(c, c.numero_edifici), 9);
    EXPECT_EQ(numeroCampo(c, c.nomi_edifici), 10);
    EXPECT_EQ(numeroCampo(c, c.unita_per_edificio), 11);
    EXPECT_EQ(numeroCampo(c, c.provincia), 12);
    EXPECT_EQ(numeroCampo(c, c.password), 13);
    EXPECT_EQ(numeroCampo(c, c.conto_corrente_postale), 14);
    EXPECT_EQ(numeroCampo(c, c.ultima_tabella), 17);

    DatiGestione g;
    EXPECT_EQ(numeroCampo(g, g.numero_rate), 4);
    EXPECT_EQ(numeroCampo(g, g.rate_manuali), 5);
    EXPECT_EQ(numeroCampo(g, g.importi_euro), 8);
    EXPECT_EQ(numeroCampo(g, g.saldo_precedente), 9);
    EXPECT_EQ(numeroCampo(g, g.arrotondamento), 10);
    EXPECT_EQ(numeroCampo(g, g.preventivo_definitivo), 11);
    EXPECT_EQ(numeroCampo(g, g.consolidata), 12);

    // Many neighbours have the same type, such as the texts codice_proprietario (7) and
    // codice_inquilino (8). Swapping them would leave the type list equal to the layout's, so only
    // their numbers tell them apart.
    DatiUnita u;
    EXPECT_EQ(numeroCampo(u, u.interno), 3);
    EXPECT_EQ(numeroCampo(u, u.scala), 4);
    EXPECT_EQ(numeroCampo(u, u.piano), 5);
    EXPECT_EQ(numeroCampo(u, u.codice_proprietario), 7);
    EXPECT_EQ(numeroCampo(u, u.codice_inquilino), 8);
    EXPECT_EQ(numeroCampo(u, u.subentro_inquilino), 13);
    EXPECT_EQ(numeroCampo(u, u.data_subentro_proprietario), 14);
    EXPECT_EQ(numeroCampo(u, u.codice_nuovo_inquilino), 17);
    EXPECT_EQ(numeroCampo(u, u.valori_tabelle), 18);
    EXPECT_EQ(numeroCampo(u, u.codici_comproprietari), 19);
    EXPECT_EQ(numeroCampo(u, u.dati_catastali), 20);
    EXPECT_EQ(numeroCampo(u, u.preventivo_proprietario), 24);
    EXPECT_EQ(numeroCampo(u, u.preventivo_inquilino_bis), 26);
    EXPECT_EQ(numeroCampo(u, u.straordinario_inquilino), 28);
    EXPECT_EQ(numeroCampo(u, u.ripartite_proprietario), 30);
    EXPECT_EQ(numeroCampo(u, u.individuali_inquilino), 33);
    EXPECT_EQ(numeroCampo(u, u.pagato_proprietario), 36);
    EXPECT_EQ(numeroCampo(u, u.ripartite_prec_proprietario), 38);
    // The last of the 41 fields, so a member added or lost anywhere before it moves this number.
    EXPECT_EQ(numeroCampo(u, u.accrediti_prec_inquilino), 41);

    DatiNominativo p;
    EXPECT_EQ(numeroCampo(p, p.provincia), 4);
    EXPECT_EQ(numeroCampo(p, p.cap), 5);
    EXPECT_EQ(numeroCampo(p, p.telefono), 7);
    EXPECT_EQ(numeroCampo(p, p.email), 8);
    EXPECT_EQ(numeroCampo(p, p.fax), 9);
    EXPECT_EQ(numeroCampo(p, p.note), 10);

    DatiFornitore f;
    EXPECT_EQ(numeroCampo(f, f.saldo_precedente), 11);
    EXPECT_EQ(numeroCampo(f, f.saldo), 14);
    EXPECT_EQ(numeroCampo(f, f.data_nascita), 15);
    EXPECT_EQ(numeroCampo(f, f.sesso), 18);
    EXPECT_EQ(numeroCampo(f, f.cognome), 19);
    EXPECT_EQ(numeroCampo(f, f.nome), 20);
    EXPECT_EQ(numeroCampo(f, f.persona_fisica), 23);

    DatiTabella t;
    EXPECT_EQ(numeroCampo(t, t.tipo), 2);
    EXPECT_EQ(numeroCampo(t, t.quota_fissa), 3);
    EXPECT_EQ(numeroCampo(t, t.tabella_base), 4);

    DatiVoceSpesa s;
    EXPECT_EQ(numeroCampo(s, s.supercondominio), 4);
    EXPECT_EQ(numeroCampo(s, s.numero_tabella), 5);
    EXPECT_EQ(numeroCampo(s, s.tipo_voce), 6);
    EXPECT_EQ(numeroCampo(s, s.percentuale_proprietario), 7);
    EXPECT_EQ(numeroCampo(s, s.percentuale_inquilino), 8);
    EXPECT_EQ(numeroCampo(s, s.criterio_subentro), 9);
}

TEST(RecordsRegistry, RecordsSurviveTheStoreValues)
{
    // Every element of an array gets a value of its own too, so an element that comes back at
    // another index is noticed.
    verificaAndataRitorno<DatiCondominio>();
    verificaAndataRitorno<DatiGestione>();
    verificaAndataRitorno<DatiUnita>();
    verificaAndataRitorno<DatiNominativo>();
    verificaAndataRitorno<DatiFornitore>();
    verificaAndataRitorno<DatiTabella>();
    verificaAndataRitorno<DatiRipartizioneEdificio>();
    verificaAndataRitorno<DatiVoceSpesa>();
    verificaAndataRitorno<DatiProgressivo>();
}

TEST(RecordsRegistry, ArraysHaveTheirIndexRanges)
{
    // The size is the highest index plus one: 100 gives 0 to 99, 13 gives 0 to 12, 901 gives 0 to
    // 900. Changing a size moves every value stored after the array, so it must change together
    // with the layout string.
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
    // The period and counter buffers are absent because their procedures leave part of the write
    // buffer as it was; they are tested further down.
    verificaCopiaIntera(rec_condo, recw_condo, &Copia_record_condo);
    verificaCopiaIntera(rec_edi, recw_edi, &Copia_record_edi);
    verificaCopiaIntera(rec_pp, recw_pp, &Copia_record_pp);
    verificaCopiaIntera(rec_ff, recw_ff, &Copia_record_ff);
}

// Changing the address of a condominium keeps its password, its buildings
// and its last table number.
TEST(RecordsRegistry, RewriteOfACondominiumKeepsWhatItDoesNotChange)
{
    // Emptied first, because the whole-copy test leaves its filler values in this buffer.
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
    // The change comes after the copy; made before it, it would be overwritten by the address just
    // read.
    recw_condo.indirizzo = "Via Milano 2";
    EXPECT_EQ(recw_condo.password, "xq7");
    EXPECT_EQ(recw_condo.nomi_edifici[2], "Scala B");
    EXPECT_EQ(recw_condo.unita_per_edificio[1], 12);
    EXPECT_EQ(recw_condo.ultima_tabella, 9);
    EXPECT_EQ(recw_condo.indirizzo, "Via Milano 2");
    // The write buffer is a separate record, so the address as read stays available after the
    // change.
    EXPECT_EQ(rec_condo.indirizzo, "Via Roma 1");
}

// Changing one unit's value keeps the 900 others, its co-owners and its work totals.
TEST(RecordsRegistry, RewriteOfAUnitKeepsItsOtherValues)
{
    rec_edi = DatiUnita{};
    // Eighths are exact in binary, so the checks below can compare with equality: index 9 holds
    // 1.125 and index 900 holds 112.5. Index 0 stays at zero.
    for (std::size_t t = 1; t <= 900; ++t) rec_edi.valori_tabelle[t] = static_cast<double>(t) / 8.0;
    rec_edi.codici_comproprietari[1] = "00053";
    rec_edi.codici_comproprietari[2] = "00061";
    rec_edi.ripartite_proprietario = 123.45;
    Copia_record_edi();
    // Index 10 held 1.25 after the copy. Its neighbour 9 and the last index 900 are read back to
    // show that just this element changed.
    recw_edi.valori_tabelle[10] = 55.5;
    EXPECT_EQ(recw_edi.valori_tabelle[10], 55.5);
    EXPECT_EQ(recw_edi.valori_tabelle[9], 9.0 / 8.0);
    EXPECT_EQ(recw_edi.valori_tabelle[900], 900.0 / 8.0);
    EXPECT_EQ(recw_edi.codici_comproprietari[2], "00061");
    EXPECT_EQ(recw_edi.ripartite_proprietario, 123.45);
}

// The period record's copy leaves index 0 of the instalment plan alone.
TEST(RecordsRegistry, PeriodCopySkipsIndexZeroOfThePlan)
{
    riempiDistinti(rec_ges, 1);
    riempiDistinti(recw_ges, 50000);
    // Saved before the copy, since afterwards nothing would tell whether index 0 had been kept or
    // overwritten.
    const std::string data0 = recw_ges.date_rate[0];
    const double percentuale0 = recw_ges.percentuali_rate[0];
    Copia_record_ges();
    EXPECT_EQ(recw_ges.date_rate[0], data0);
    EXPECT_EQ(recw_ges.percentuali_rate[0], percentuale0);
    // The buffers were filled from 1 and from 50000, so their texts differ; without that
    // difference the two checks above would prove nothing.
    EXPECT_NE(recw_ges.date_rate[0], rec_ges.date_rate[0]);
    for (std::size_t i = 1; i <= 12; ++i) {
        EXPECT_EQ(recw_ges.date_rate[i], rec_ges.date_rate[i]);
        EXPECT_EQ(recw_ges.percentuali_rate[i], rec_ges.percentuali_rate[i]);
    }
    // The loop looks at the plan alone. This expected record, the read buffer with index 0 taken
    // from the write buffer, extends the check to every other field of the period.
    DatiGestione atteso = rec_ges;
    atteso.date_rate[0] = data0;
    atteso.percentuali_rate[0] = percentuale0;
    EXPECT_EQ(toRecord(recw_ges), toRecord(atteso));
}

// A counter's copy carries the value only; the text written is the write buffer's.
TEST(RecordsRegistry, CounterCopyCarriesTheValueOnly)
{
    // Both members differ between the buffers beforehand, so a text carried along would show as
    // well as a value left behind. Whoever writes a counter has to set the text in the write
    // buffer.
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
    // 0 and 7 stand just outside the kinds 1 to 6 and, like a negative number, give an empty
    // label.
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
    // Unlike the table kinds, these start at 0, so 0 is a real kind and cannot be used to mean
    // that none is set.
    EXPECT_EQ(TipoVoce_SpesaDaRipartire, 0);
    EXPECT_EQ(TipoVoce_SpesaIndividuale, 1);
    EXPECT_EQ(TipoVoce_AccreditoDaRipartire, 2);
    EXPECT_EQ(TipoVoce_AccreditoIndividuale, 3);
}

TEST(RecordsRegistry, UnitSortKey)
{
    // The staircase and the floor are each filled with blanks on the right to 5 characters, while
    // the internal number is added as it is. A longer staircase is not cut: ABCDEF pushes the
    // floor one place to the right and the key grows to 14. Filling counts characters, not bytes:
    // é takes two bytes in UTF-8, yet Né still gets 3 blanks.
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
    // 2 for the building, 5 for the staircase, 5 for the floor and 1 for the internal number.
    EXPECT_EQ(ChiaveOrdinamentoUnita("02", "A", "1", "5").size(), 13u);
}

TEST(RecordsRegistry, ItemCategoryIndexKey)
{
    // The category is filled with blanks to 30 characters and the description follows at once, so
    // descriptions start at the same column for categories up to that length. An empty category
    // gives 30 blanks, and a full one leaves no blank in between.
    EXPECT_EQ(CategoriaDescrizioneVoce("Acqua", "Bolletta acqua"),
              "Acqua                         Bolletta acqua"); // 5 + 25 blanks
    EXPECT_EQ(CategoriaDescrizioneVoce("", "Pulizia scale"),
              "                              Pulizia scale");
    EXPECT_EQ(CategoriaDescrizioneVoce("CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", "X"),
              "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCX");
    EXPECT_EQ(CategoriaDescrizioneVoce("Acqua", "").size(), 30u);
    // Counted in characters: 5 letters, 25 blanks and the V make 31. The same key is 32 bytes
    // long, because à takes two in UTF-8, so the size of the std::string would not do here.
    EXPECT_EQ(QString::fromStdString(CategoriaDescrizioneVoce("Città", "V")).size(), 31);
}

TEST(RecordsRegistry, NewRecordsAreEmpty)
{
    // Other tests reset the global buffers by assigning such an empty record. The last elements,
    // 99 and 900, are looked at to show that the arrays are cleared up to their end.
    const DatiCondominio c{};
    EXPECT_EQ(c.attivo, 0);
    EXPECT_EQ(c.codice_usato, 0);
    EXPECT_TRUE(c.nomi_edifici[99].empty());
    const DatiUnita u{};
    EXPECT_EQ(u.valori_tabelle[900], 0.0);
    const DatiProgressivo pr{};
    EXPECT_EQ(pr.valore, 0);
}
