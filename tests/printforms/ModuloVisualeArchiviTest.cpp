// The designer's model of a visual form and the three archives: reading a
// stored form, writing it back renumbered, deleting it, the key of a name.
#include "FixtureModuliVisuali.h"
#include "support/ArchivioGrezzo.h"

#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "output/Stampamodulo2.h"
#include "platform/StampaDisegno.h"
#include "printforms/GeometriaModulo.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiNominativo.h"
#include "support/MessaggiRegistrati.h"

#include <QFile>

namespace zp {
namespace {

using Fixture = test::FixtureModuliVisuali;

TEST_F(Fixture, ArchivesAreCreatedWhenMissingAndAnEmptyArchiveListsNoName)
{
    test::MessaggiRegistrati messaggi;
    EXPECT_TRUE(NomiModuliVisuali().isEmpty());
    EXPECT_TRUE(messaggi.vuoto());
    // No form has been saved at this point, so the files must be there without any write having
    // been asked for.
    for (const char* breve : {"modulo2", "modulo2c", "modulo2r"}) {
        const VoceCatalogo* v = CercaCatalogo(QLatin1String(breve));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->ambito, Ambito::Globale);
        EXPECT_TRUE(QFile::exists(cartella_dati + QLatin1String(breve) + QStringLiteral(".ISM"))) << breve;
    }
    // The key lengths follow from how keys are built: 40 characters of name, plus three digits for
    // a box number (43) or two for a column number (42). A longer number in a key needs a change
    // here as well.
    EXPECT_EQ(CercaCatalogo(QStringLiteral("modulo2"))->lunghezza_chiave, 40);
    EXPECT_EQ(CercaCatalogo(QStringLiteral("modulo2c"))->lunghezza_chiave, 43);
    EXPECT_EQ(CercaCatalogo(QStringLiteral("modulo2r"))->lunghezza_chiave, 42);
    EXPECT_STREQ(CercaCatalogo(QStringLiteral("modulo2"))->layout, "%,%,#,#,$,#,%,$,$,#");
    EXPECT_STREQ(CercaCatalogo(QStringLiteral("modulo2c"))->layout,
                 "%,%,%,#,#,#,#,$,$,%,%,%,#,$,$,#,#,%,%,$,$,$,#,#,#,#,#,#,$,$,#");
    EXPECT_STREQ(CercaCatalogo(QStringLiteral("modulo2r"))->layout, "%,#,$,$,%,%,%,#,$,#,%,$,$,$,$,#");
}

TEST_F(Fixture, TheKeyOfANameIsTrimmedToFortyCharacters)
{
    // The last case needs a trim after the cut: trimming first leaves 39 letters, a blank and "z",
    // the cut at 40 drops the "z", and the blank would remain at the end of the key.
    struct Caso {
        QString nome, chiave;
    } casi[] = {
        {QStringLiteral("Ricevuta"), QStringLiteral("Ricevuta")},
        {QStringLiteral("  Ricevuta A4  "), QStringLiteral("Ricevuta A4")},
        {QStringLiteral("     "), QString()},
        {QString(), QString()},
        {QString(45, QLatin1Char('x')), QString(40, QLatin1Char('x'))},
        {QStringLiteral(" ") + QString(39, QLatin1Char('y')) + QStringLiteral(" z"), QString(39, QLatin1Char('y'))},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ChiaveModuloVisuale(c.nome), c.chiave) << c.nome.toStdString();
}

TEST_F(Fixture, BoxesLoadAtTheirNumberAndSaveRenumberedWithoutGaps)
{
    DatiModuloVisuale testata;
    testata.righe = 3;
    testata.colonne = 2;
    testata.bordi_righe = "Tutti";
    testata.orientamento = 2;
    DatiCampoModulo linea = Campo(1, 1, "linea");
    // The value 2 marks a line element. It takes number 2 in the archive, while number 3 is simply
    // absent; the two gaps must look the same once loaded.
    linea.definito = 2;
    linea.riserva23 = 1;
    linea.riserva26 = 5;
    Memorizza(QStringLiteral("Ricevuta"), testata,
              {{1, Campo(1, 1, "uno")}, {2, linea}, {4, Campo(1, 3, "quattro")}, {5, Campo(1, 4, "cinque")}},
              {{1, Colonna(3, " [15]")}, {2, Colonna(4, " [18]")}});

    ModelloVisuale m;
    const EsitoCaricamento esito = CaricaModuloVisuale(QStringLiteral("Ricevuta"), m);
    ASSERT_TRUE(esito.trovato);
    // Boxes 1, 4 and 5 count; the line element does not.
    EXPECT_EQ(esito.campi, 3);
    EXPECT_TRUE(m.presente[1]);
    EXPECT_FALSE(m.presente[2]); // a line element is not shown
    EXPECT_FALSE(m.presente[3]);
    EXPECT_TRUE(m.presente[4]);
    EXPECT_TRUE(m.presente[5]);
    // Loading keeps the stored number as the index. Gaps close only on saving.
    EXPECT_EQ(m.campi[4].testo, "quattro");
    EXPECT_EQ(m.testata.orientamento, 2);
    EXPECT_EQ(m.testata.bordi, "Tutti");
    EXPECT_TRUE(m.colonna_presente[1] && m.colonna_presente[2]);

    // The save walks the boxes present in index order and numbers them afresh: 1, 4 and 5 become
    // 1, 2 and 3. The old records 4 and 5 have to go, and the line element is not written back.
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Ricevuta"), m));
    const auto r = TuttoRegistrato();
    EXPECT_EQ(Chiavi(r.campi),
              (QStringList{QStringLiteral("Ricevuta001"), QStringLiteral("Ricevuta002"), QStringLiteral("Ricevuta003")}));
    EXPECT_EQ(r.campi.at(QStringLiteral("Ricevuta002")).testo, "quattro");
    // The number is held twice, in the key and inside the record, and both must change together.
    EXPECT_EQ(r.campi.at(QStringLiteral("Ricevuta002")).numero, 2);
    EXPECT_EQ(r.campi.at(QStringLiteral("Ricevuta003")).testo, "cinque");
    EXPECT_EQ(r.testate.at(QStringLiteral("Ricevuta")).righe, 3);
}

TEST_F(Fixture, AReaderStopsAtTheFirstMissingBoxNumber)
{
    // What the print reads of a form stored with a gap, and of the same
    // form once the designer saved it.
    DatiModuloVisuale testata;
    // The print's reader asks for 1, 2, 3 and so on and stops at the first number it does not
    // find, so boxes 3 and 4 are lost to it. This is why a save must leave no gap.
    Memorizza(QStringLiteral("Buco"), testata, {{1, Campo(1, 1, "a")}, {3, Campo(1, 2, "b")}, {4, Campo(1, 3, "c")}},
              {});
    // The print works on a header held in a global, so the test sets it before calling the reader.
    rec_modulo2 = testata;
    EXPECT_EQ(Leggi_modulo_visuale(QStringLiteral("Buco")).campi.size(), 1u);
    ModelloVisuale m;
    // The designer's own loading passes over the gap and finds all three boxes; saving them again
    // as 1, 2 and 3 makes them visible to the print.
    ASSERT_TRUE(CaricaModuloVisuale(QStringLiteral("Buco"), m).trovato);
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Buco"), m));
    EXPECT_EQ(Leggi_modulo_visuale(QStringLiteral("Buco")).campi.size(), 3u);
}

TEST_F(Fixture, AStoredHeightOfZeroShowsAHeightFromTheFontSize)
{
    // The steps are tried at their edges: up to 9 gives 0.4, from 10 to 12.5 gives 0.5, from 13 to
    // 15 gives 0.6, and 15.5 already gives 0.8. The size is text, and text that is no number, or
    // none at all, gets the lowest height.
    struct Caso {
        const char* dimensione;
        double altezza;
    } casi[] = {{"8", 0.4}, {"9", 0.4}, {"10", 0.5}, {"11", 0.5}, {"12", 0.5}, {"12.5", 0.5}, {"13", 0.6},
                {"14", 0.6}, {"15", 0.6}, {"15.5", 0.8}, {"20", 0.8}, {"abc", 0.4}, {"", 0.4}};
    std::map<int, DatiCampoModulo> campi;
    int n = 0;
    for (const auto& c : casi)
        campi[++n] = Campo(1, n, "x", c.dimensione, 0);
    Memorizza(QStringLiteral("Altezze"), DatiModuloVisuale{}, campi, {});
    ModelloVisuale m;
    ASSERT_TRUE(CaricaModuloVisuale(QStringLiteral("Altezze"), m).trovato);
    // The boxes were numbered from 1 in the order of the cases, so counting again pairs each case
    // with its box.
    n = 0;
    for (const auto& c : casi) {
        ++n;
        EXPECT_DOUBLE_EQ(m.campi[static_cast<size_t>(n)].altezza, c.altezza) << c.dimensione;
        EXPECT_DOUBLE_EQ(AltezzaPredefinita(c.dimensione), c.altezza) << c.dimensione;
    }
    // The stored record keeps 0 until the form is saved, which stores the
    // height shown.
    EXPECT_EQ(TuttoRegistrato().campi.at(QStringLiteral("Altezze003")).altezza, 0.0);
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Altezze"), m));
    EXPECT_DOUBLE_EQ(TuttoRegistrato().campi.at(QStringLiteral("Altezze003")).altezza, 0.5);
}

TEST_F(Fixture, SavedReloadedAndSavedAgainGivesIdenticalRecords)
{
    ModelloVisuale m;
    m.testata = {4, 3, 1.5, 12.5, "Righe", 255, 2};
    // Scattered indices up to 300, the highest one loaded, so that this save has to renumber and
    // the second one has nothing left to move.
    for (int i : {2, 7, 300}) {
        m.presente[static_cast<size_t>(i)] = true;
        CampoVisuale& c = m.campi[static_cast<size_t>(i)];
        c.definito = 1;
        c.posizione = i == 300 ? 2 : 1;
        c.x = i / 10.0;
        c.y = 3.3;
        c.larghezza = 5.1;
        c.altezza = 0.7;
        c.carattere = "Arial";
        c.dimensione = "12";
        c.grassetto = 1;
        c.colore_carattere = 0x123456;
        c.colore_bordo = 0xFF;
        c.colore_sfondo = 0xC0FFFF;
        c.bordi = "In alto/basso";
        c.allineamento = "Centro";
        c.tipo_contenuto = 1;
        c.codice = " [05]";
        c.immagine = 1;
        c.file_immagine = "logo.bmp";
        c.x_inizio = 1.25; // carried from load to save
        c.colore_linea = 77;
    }
    for (int j = 1; j <= 3; ++j) {
        m.colonna_presente[static_cast<size_t>(j)] = true;
        ColonnaVisuale& c = m.colonne[static_cast<size_t>(j)];
        c.larghezza = 3.5 + j;
        c.carattere = "Courier New";
        c.dimensione = "9";
        c.corsivo = 1;
        c.allineamento = "Giustif.";
        c.colore = 0xE0E0E0;
        c.tipo_contenuto = 2;
        c.testo = "col";
    }
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Completo"), m));
    // The records of the first save are kept as the reference; the reserved and carried fields
    // count in the comparison too.
    const auto prima = TuttoRegistrato();
    EXPECT_EQ(prima.campi.size(), 3u);
    EXPECT_EQ(prima.colonne.size(), 3u);

    ModelloVisuale riletto;
    // Blanks around the name do not matter, since loading trims it as saving does.
    ASSERT_TRUE(CaricaModuloVisuale(QStringLiteral("  Completo "), riletto).trovato);
    EXPECT_EQ(riletto.testata, m.testata);
    // Index 2 was the first box present, so it comes back at 1 with every other value unchanged.
    EXPECT_EQ(riletto.campi[1], m.campi[2]);
    // Saving what was just loaded must change nothing: a field dropped on loading, or given
    // another default, would differ in the comparisons below.
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Completo"), riletto));
    const auto dopo = TuttoRegistrato();
    EXPECT_EQ(dopo.testate, prima.testate);
    EXPECT_EQ(dopo.campi, prima.campi);
    EXPECT_EQ(dopo.colonne, prima.colonne);
}

TEST_F(Fixture, ColumnsAreSavedOneToTheColumnCountAndReadPassingOverAGap)
{
    // The count says three columns but only two are filled in. The save goes by the count, so
    // column 3 is written as a blank record with no width, text or content type.
    ModelloVisuale m;
    m.testata.colonne = 3;
    for (int j = 1; j <= 2; ++j) {
        m.colonna_presente[static_cast<size_t>(j)] = true;
        m.colonne[static_cast<size_t>(j)].larghezza = 4;
        m.colonne[static_cast<size_t>(j)].testo = "t";
        m.colonne[static_cast<size_t>(j)].tipo_contenuto = 2;
    }
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Tre"), m));
    const auto r = TuttoRegistrato();
    ASSERT_EQ(Chiavi(r.colonne),
              (QStringList{QStringLiteral("Tre01"), QStringLiteral("Tre02"), QStringLiteral("Tre03")}));
    const DatiRigheModulo& terza = r.colonne.at(QStringLiteral("Tre03"));
    EXPECT_EQ(terza.larghezza, 0.0);
    EXPECT_TRUE(terza.testo.empty());
    EXPECT_EQ(terza.tipo_contenuto, 0);
    EXPECT_EQ(terza.riserva1, 3);

    // Columns 1 and 3 without 2: unlike the print's reader of boxes, the loading of columns does
    // not stop at a gap, and each column keeps its number.
    Memorizza(QStringLiteral("Salto"), DatiModuloVisuale{}, {}, {{1, Colonna(3, " [15]")}, {3, Colonna(4, " [18]")}});
    ModelloVisuale s;
    ASSERT_TRUE(CaricaModuloVisuale(QStringLiteral("Salto"), s).trovato);
    EXPECT_TRUE(s.colonna_presente[1]);
    EXPECT_FALSE(s.colonna_presente[2]);
    EXPECT_TRUE(s.colonna_presente[3]);
    EXPECT_EQ(s.colonne[3].codice, " [18]");
}

TEST_F(Fixture, SavingFewerBoxesAndColumnsRemovesTheOldOnesOfThatNameOnly)
{
    // Numbers 999 and 30 lie above what the designer can load, yet they belong to the stored form.
    // A save has to remove them as well, not only the numbers it has in the model.
    Memorizza(QStringLiteral("Mod"), DatiModuloVisuale{},
              {{1, Campo(1, 1, "a")}, {2, Campo(1, 2, "b")}, {3, Campo(1, 3, "c")}, {999, Campo(1, 4, "z")}},
              {{1, Colonna(2, " [01]")}, {2, Colonna(2, " [02]")}, {30, Colonna(2, " [03]")}});
    // This name begins with the other one, so "Mod1001" also starts with "Mod". A deletion that
    // matched only the start of the key would take the boxes of this form too.
    Memorizza(QStringLiteral("Mod1"), DatiModuloVisuale{}, {{1, Campo(1, 1, "altro")}}, {{1, Colonna(2, " [01]")}});
    ModelloVisuale m;
    m.testata.colonne = 1;
    // Only index 5 is in use, so the form saved has one box and it must end up as number 1.
    m.presente[5] = true;
    m.campi[5].definito = 1;
    m.campi[5].testo = "solo";
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Mod"), m));
    const auto r = TuttoRegistrato();
    EXPECT_EQ(Chiavi(r.campi), (QStringList{QStringLiteral("Mod001"), QStringLiteral("Mod1001")}));
    EXPECT_EQ(r.campi.at(QStringLiteral("Mod001")).testo, "solo");
    EXPECT_EQ(Chiavi(r.colonne), (QStringList{QStringLiteral("Mod01"), QStringLiteral("Mod101")}));
}

TEST_F(Fixture, ABlankNameIsRefusedAndWritesNothing)
{
    ModelloVisuale m;
    // There is a box to save, so the empty archives below show that the name was refused and not
    // that there was nothing to write.
    m.presente[1] = true;
    EXPECT_FALSE(RegistraModuloVisuale(QStringLiteral("    "), m));
    const auto r = TuttoRegistrato();
    EXPECT_TRUE(r.testate.empty());
    EXPECT_TRUE(r.campi.empty());
    // A blank name trims to an empty key, which loading answers with not found.
    EXPECT_FALSE(CaricaModuloVisuale(QStringLiteral("   "), m).trovato);
}

TEST_F(Fixture, LoadingANameNotStoredLeavesTheModelAsItWas)
{
    ModelloVisuale m;
    // The form being drawn must survive a failed load, so the model may be cleared only once the
    // header has been found.
    m.presente[7] = true;
    m.campi[7].testo = "sul disegno";
    EXPECT_FALSE(CaricaModuloVisuale(QStringLiteral("Nessuno"), m).trovato);
    EXPECT_TRUE(m.presente[7]);
    EXPECT_EQ(m.campi[7].testo, "sul disegno");
}

TEST_F(Fixture, DeletingRemovesHeaderBoxesAndColumnsByTheTrimmedName)
{
    // Both box and column numbers have gaps, so a deletion that stopped at the first missing
    // number would leave box 4 and column 25 behind.
    Memorizza(QStringLiteral("Via"), DatiModuloVisuale{}, {{1, Campo(1, 1, "a")}, {4, Campo(1, 1, "d")}},
              {{1, Colonna(2, " [01]")}, {25, Colonna(2, " [01]")}});
    // A second form shows that only the records of the name given are removed.
    Memorizza(QStringLiteral("Resta"), DatiModuloVisuale{}, {{1, Campo(1, 1, "r")}}, {});
    EliminaModuloVisuale(QStringLiteral("  Via  "));
    const auto r = TuttoRegistrato();
    EXPECT_EQ(r.testate.size(), 1u);
    EXPECT_EQ(Chiavi(r.campi), QStringList{QStringLiteral("Resta001")});
    EXPECT_TRUE(r.colonne.empty());
    EliminaModuloVisuale(QStringLiteral("Inesistente")); // deletes nothing
    EXPECT_EQ(NomiModuliVisuali(), QStringList{QStringLiteral("Resta")});
}

TEST_F(Fixture, NamesAreListedInKeyOrder)
{
    // Stored out of order, so that a list in order of writing would fail.
    for (const char* n : {"Zeta", "Alfa", "Mezzo"})
        Memorizza(QLatin1String(n), DatiModuloVisuale{}, {}, {});
    EXPECT_EQ(NomiModuliVisuali(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Mezzo"), QStringLiteral("Zeta")}));
}

TEST_F(Fixture, BoxesAbove300AndColumnsAbove20AreCountedAsNotLoaded)
{
    DatiModuloVisuale testata;
    testata.colonne = 22;
    // Two boxes and two columns on each side of the limits, with 300 and 20 as the last ones
    // accepted.
    Memorizza(QStringLiteral("Grande"), testata, {{1, Campo(1, 1, "a")}, {300, Campo(1, 2, "b")}, {301, Campo(1, 3, "c")},
                                                  {998, Campo(1, 4, "d")}},
              {{1, Colonna(2, " [01]")}, {20, Colonna(2, " [02]")}, {21, Colonna(2, " [03]")}, {22, Colonna(2, " [04]")}});
    ModelloVisuale m;
    const EsitoCaricamento e = CaricaModuloVisuale(QStringLiteral("Grande"), m);
    EXPECT_EQ(e.campi, 2);
    // The count is given both in the result and in the model, so it is still at hand after the
    // result is gone.
    EXPECT_EQ(e.campi_non_caricati, 2);
    EXPECT_EQ(e.colonne_non_caricate, 2);
    EXPECT_EQ(m.campi_non_caricati, 2);
    EXPECT_TRUE(m.presente[300]);
    EXPECT_TRUE(m.colonna_presente[20]);
    // The header asked for 22 columns; the model holds 20, the same limit as the columns loaded.
    EXPECT_EQ(m.testata.colonne, 20); // the block the canvas shows
}

TEST_F(Fixture, AFailedWriteStopsTheSaveAndDeletesNothing)
{
    // The new form has one box and the stored one has two, so a complete save would rewrite box 1
    // and delete box 2. The failure must come before that deletion.
    Memorizza(QStringLiteral("Tenuto"), DatiModuloVisuale{}, {{1, Campo(1, 1, "a")}, {2, Campo(1, 2, "b")}}, {});
    ModelloVisuale m;
    m.presente[1] = true;
    m.campi[1].definito = 1;
    m.campi[1].testo = "nuovo";
    test::MessaggiRegistrati messaggi;
    // The box archive refuses every new record.
    ASSERT_GE(test::SqlSuArchivio(cartella_dati + QStringLiteral("modulo2c.ISM"),
                                  "CREATE TRIGGER guasto BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'guasto'); END;"),
              0);
    const bool esito = RegistraModuloVisuale(QStringLiteral("Tenuto"), m);
    EXPECT_FALSE(esito);
    // One message exactly: the save stops at the first failed write instead of going on and
    // reporting each one.
    EXPECT_EQ(messaggi.conta(), 1);
    const auto r = TuttoRegistrato();
    // Box 2 of the stored form is still there: nothing was deleted.
    EXPECT_EQ(r.campi.count(QStringLiteral("Tenuto002")), 1u);
    EXPECT_EQ(r.campi.at(QStringLiteral("Tenuto001")).testo, "a");
}

TEST_F(Fixture, AFormSavedHerePrintsThroughTheFormPrint)
{
    // The print takes the person and the instalments from globals, not from parameters, so they
    // must be filled before it runs.
    rec_pp = DatiNominativo{};
    rec_pp.nominativo = "Bianchi Anna";
    Azzera_stampa_bollettini();
    // Dates are stored as year, month and day together and printed the Italian way: 20240131
    // appears as 31/01/2024, and the amount 100 as 100,00.
    boll_scadenza[1] = QStringLiteral("20240131");
    boll_importo[1] = 100;
    boll_totale = 100;
    ModelloVisuale m;
    m.testata = {2, 2, 1, 10, "Tutti", 0, 1};
    // Puts the contents in the field that goes with the content type: a code for type 1, plain
    // text otherwise. The other field stays empty.
    auto campo = [&](int i, double y, int16_t tipo, const char* contenuto) {
        m.presente[static_cast<size_t>(i)] = true;
        CampoVisuale& c = m.campi[static_cast<size_t>(i)];
        c.definito = 1;
        c.posizione = 1;
        c.x = 2;
        c.y = y;
        c.larghezza = 10;
        c.altezza = 0.6;
        c.carattere = "Courier New";
        c.dimensione = "10";
        c.colore_sfondo = 0xFFFFFF;
        c.tipo_contenuto = tipo;
        (tipo == 1 ? c.codice : c.testo) = contenuto;
    };
    campo(1, 2, 2, "AVVISO DI PAGAMENTO");
    campo(2, 4, 1, " [01]");
    // The columns are filled in without marking them present. That is enough, because the save
    // writes columns 1 to the count in the header, here 2.
    m.colonne[1] = {4, "Courier New", "10", 0, 0, 0, 0, "Sinistra", 0xFFFFFF, 1, " [15]", ""};
    m.colonne[2] = {4, "Courier New", "10", 0, 0, 0, 0, "Destra", 0xFFFFFF, 1, " [18]", ""};
    ASSERT_TRUE(RegistraModuloVisuale(QStringLiteral("Avviso"), m));

    // The print needs the stored header in rec_modulo2, so it is read from the archive, between
    // opening and closing it, before the print is called.
    Apri_modulo2();
    ASSERT_EQ(Leggi(arch_modulo2, 0, 1, QStringLiteral("Avviso"), rec_modulo2), 0);
    Chiudi_modulo2();
    boll_nome_modulo = QStringLiteral("Avviso");
    // With the preview on, the pages stay in the window, from which the document is then taken.
    boll_anteprima = 1;
    ANTEP::Finestra().Stampamodulo2();
    const QString pdf = cartella_dati + QStringLiteral("avviso.pdf");
    // The text is looked for in a real PDF, so the whole path is covered: saving, reading by the
    // print, replacing codes and drawing.
    ASSERT_TRUE(Scrivi_pdf(ANTEP::Finestra().Documento(), pdf));
    const QString testo = test::TestoPdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("AVVISO DI PAGAMENTO"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Bianchi Anna"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("31/01/2024"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("100,00"))) << testo.toStdString();
    // The pages are released only after the PDF has been written from them. The globals are then
    // reset because other tests in the same program share them.
    ANTEP::Finestra().Scarica();
    boll_anteprima = 0;
    boll_nome_modulo.clear();
    rec_pp = DatiNominativo{};
    Azzera_stampa_bollettini();
}

TEST(GrigliaModulo, GridLinesLieAt284TwipsEach)
{
    // Each line is a whole multiple of 284, with none at 0: line k is at index k - 1. A twip is
    // 1/1440 inch, so 284 is about half a centimetre rounded up, and the rounding adds up: 59 *
    // 284 = 16756, where the unrounded step would give about 16724.
    const std::vector<int> orizzontali = PosizioniGriglia(59);
    const std::vector<int> verticali = PosizioniGriglia(41);
    ASSERT_EQ(orizzontali.size(), 59u);
    EXPECT_EQ(orizzontali.back(), 16756);
    EXPECT_EQ(verticali.back(), 11644);
    for (int k = 1; k <= 59; ++k)
        EXPECT_EQ(orizzontali[static_cast<size_t>(k - 1)], 284 * k) << k;
}

} // namespace
} // namespace zp
