// The property panel as data: filling it from a box or a column, and the
// write-back of every change with the guard flags.
#include "printforms/CatalogoVisuale.h"
#include "printforms/PannelloVisuale.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

// Entries for the panel's lists, 65 sizes from "8" to "72" among them. The tests rely on what is
// absent: no "Giustif." among the alignments, no "tutti" in lower case among the borders.
ElenchiPannello Elenchi()
{
    ElenchiPannello e;
    e.caratteri = {QStringLiteral("Arial"), QStringLiteral("Courier New")};
    for (int s = 8; s <= 72; ++s)
        e.dimensioni << QString::number(s);
    e.bordi = {QStringLiteral("Nessuno"), QStringLiteral("Tutti"), QStringLiteral("In alto"), QStringLiteral("In basso"),
               QStringLiteral("In alto/basso")};
    e.allineamenti = {QStringLiteral("Sinistra"), QStringLiteral("Destra"), QStringLiteral("Centro")};
    e.catalogo = Carica_elenco_codici().voci;
    e.immagini = {QStringLiteral("logo.bmp")};
    return e;
}

// A box with most properties set, so that one lost on the way through the panel shows when whole
// boxes are compared. The text stays unset, because with content type 1 the write-back empties it.
CampoVisuale Campo()
{
    CampoVisuale c;
    c.definito = 1;
    c.posizione = 2;
    c.x = 1.5;
    c.y = 2.5;
    c.larghezza = 4;
    c.altezza = 0.6;
    c.carattere = "Arial";
    c.dimensione = "12";
    c.grassetto = 1;
    c.corsivo = 1;
    c.colore_carattere = 0xFF;
    c.bordi = "Tutti";
    c.allineamento = "Centro";
    c.colore_bordo = 0xFF00;
    c.colore_sfondo = 0xC0FFFF;
    c.tipo_contenuto = 1;
    // The blank before the bracket belongs to the code: the lookup and the write-back use the
    // string with it.
    c.codice = " [12]";
    c.immagine = 1;
    c.file_immagine = "logo.bmp";
    return c;
}

TEST(PannelloVisuale, ABoxFillsThePanelAndTheWriteBackGivesItBack)
{
    const ElenchiPannello e = Elenchi();
    PannelloVisuale p;
    Carica_pannello_campo(Campo(), p, e);
    EXPECT_EQ(p.posizione, 2);
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.carattere, QStringLiteral("Arial"));
    EXPECT_EQ(p.dimensione, QStringLiteral("12"));
    EXPECT_TRUE(p.grassetto && p.corsivo && !p.sottolineato);
    EXPECT_EQ(p.bordi, QStringLiteral("Tutti"));
    EXPECT_EQ(p.allineamento, QStringLiteral("Centro"));
    EXPECT_EQ(p.tipo, 1);
    EXPECT_EQ(CodiceDaVoce(p.voce_catalogo), QStringLiteral(" [12]"));
    EXPECT_TRUE(p.immagine);
    EXPECT_EQ(p.file_immagine, QStringLiteral("logo.bmp"));

    ModelloVisuale m;
    // Box 3 of a new model holds nothing of Campo(), so what the comparison finds there was put in
    // by the write-back, definito = 1 included.
    ASSERT_TRUE(Aggiorna_campo(m, 3, false, p));
    EXPECT_EQ(m.campi[3], Campo());
}

TEST(PannelloVisuale, ValuesMatchingNoEntryLeaveTheControlAsItWas)
{
    const ElenchiPannello e = Elenchi();
    CampoVisuale c = Campo();
    // Each value misses its list in another way: a font and an alignment not offered, letters for
    // a size, "tutti" differing from "Tutti" by case alone, and a type and position the load does
    // not take over.
    c.carattere = "Font non installato";
    c.allineamento = "Giustif.";
    c.dimensione = "arial";
    c.bordi = "tutti";
    c.tipo_contenuto = 0;
    c.posizione = 5;
    PannelloVisuale p;
    p.carattere = QStringLiteral("Courier New");
    p.dimensione = QStringLiteral("9");
    p.tipo = 2;
    p.testo = QStringLiteral("prima");
    p.posizione = 1;
    Carica_pannello_campo(c, p, e);
    EXPECT_EQ(p.carattere, QStringLiteral("Courier New"));
    EXPECT_EQ(p.dimensione, QStringLiteral("9"));
    // This test sets neither on the panel before the load, so both stand at the first entry of
    // their list in Elenchi().
    EXPECT_EQ(p.allineamento, QStringLiteral("Sinistra"));
    EXPECT_EQ(p.bordi, QStringLiteral("Nessuno"));
    EXPECT_EQ(p.tipo, 2);
    EXPECT_EQ(p.testo, QStringLiteral("prima"));
    EXPECT_EQ(p.posizione, 1);
    // The next change stores the font displayed in place of the stored one.
    ModelloVisuale m;
    // The stored box holds the unmatched values itself, so the write-back has something to
    // replace.
    m.campi[1] = c;
    ASSERT_TRUE(Aggiorna_campo(m, 1, false, p));
    EXPECT_EQ(m.campi[1].carattere, "Courier New");
    EXPECT_EQ(m.campi[1].allineamento, "Sinistra");
}

TEST(PannelloVisuale, GuardsSelectionAndContent)
{
    ModelloVisuale m;
    PannelloVisuale p;
    p.testo = QStringLiteral("x");
    EXPECT_FALSE(Aggiorna_campo(m, 0, false, p)); // nothing selected
    EXPECT_FALSE(Aggiorna_campo(m, 4, true, p));  // panel being filled
    EXPECT_FALSE(Aggiorna_colonna(m, 0, false, p));
    EXPECT_FALSE(Aggiorna_colonna(m, 2, true, p));
    // The call refused with the filling flag must not have written even part of the box, although
    // the panel already holds the text "x".
    EXPECT_EQ(m.campi[4], CampoVisuale{});

    // "Codice": the code of the entry, the text emptied; "Testo" the other
    // way round.
    const CatalogoVisuale cat = Carica_elenco_codici();
    p.tipo = 1;
    // The index goes straight into the entries, so the code has to be in the catalogue.
    p.voce_catalogo = cat.voci[cat.IndiceDelCodice(QStringLiteral(" [12]"))];
    ASSERT_TRUE(Aggiorna_campo(m, 4, false, p));
    EXPECT_EQ(m.campi[4].tipo_contenuto, 1);
    EXPECT_EQ(m.campi[4].codice, " [12]");
    EXPECT_TRUE(m.campi[4].testo.empty());
    // The panel still holds both the entry for " [12]" and the text "x": the type alone decides
    // which is stored, and the other is emptied in the box, not in the panel.
    p.tipo = 2;
    ASSERT_TRUE(Aggiorna_campo(m, 4, false, p));
    EXPECT_EQ(m.campi[4].codice, "");
    EXPECT_EQ(m.campi[4].testo, "x");
    // An edited box is always a plain box: line values cleared.
    m.campi[4].x_inizio = 3;
    m.campi[4].colore_linea = 9;
    m.campi[4].definito = 2;
    ASSERT_TRUE(Aggiorna_campo(m, 4, false, p));
    EXPECT_EQ(m.campi[4].x_inizio, 0);
    EXPECT_EQ(m.campi[4].colore_linea, 0);
    EXPECT_EQ(m.campi[4].definito, 1);
    // "Immagine:" ticked without a picture: flag 1, empty file; unticked: 0.
    p.immagine = true;
    p.file_immagine.clear();
    Aggiorna_campo(m, 4, false, p);
    EXPECT_EQ(m.campi[4].immagine, 1);
    EXPECT_TRUE(m.campi[4].file_immagine.empty());
    p.immagine = false;
    // A picture stays chosen in the panel, but without the tick its name is not stored.
    p.file_immagine = QStringLiteral("logo.bmp");
    Aggiorna_campo(m, 4, false, p);
    EXPECT_EQ(m.campi[4].immagine, 0);
    EXPECT_TRUE(m.campi[4].file_immagine.empty());
}

TEST(PannelloVisuale, ASizeListWithoutSelectionKeepsTheStoredSize)
{
    ModelloVisuale m;
    m.campi[2].dimensione = "14";
    m.colonne[1].dimensione = "9";
    PannelloVisuale p;
    // An empty size stands for a list with nothing selected. Box and column must each keep their
    // own size, "14" and "9", not end up with an empty one.
    p.dimensione.clear();
    ASSERT_TRUE(Aggiorna_campo(m, 2, false, p));
    ASSERT_TRUE(Aggiorna_colonna(m, 1, false, p));
    EXPECT_EQ(m.campi[2].dimensione, "14");
    EXPECT_EQ(m.colonne[1].dimensione, "9");
    // The second argument is the fallback for text that is not a number: "" and "abc" give 11,
    // while "14" gives 14.
    EXPECT_EQ(DimensioneEtichetta("", 11), 11);
    EXPECT_EQ(DimensioneEtichetta("abc", 11), 11);
    EXPECT_EQ(DimensioneEtichetta("14", 11), 14);
}

TEST(PannelloVisuale, AColumnTakesOnlyItsOwnProperties)
{
    const ElenchiPannello e = Elenchi();
    ColonnaVisuale c;
    c.larghezza = 4.9;
    c.carattere = "Courier New";
    c.dimensione = "10";
    c.sottolineato = 1;
    c.colore_carattere = 5;
    c.allineamento = "Destra";
    c.colore = 0xEEEEEE;
    c.tipo_contenuto = 2;
    c.testo = "Scadenza";
    PannelloVisuale p;
    // Values of a box, put in the panel first so that the load of a column can be seen to leave
    // them alone.
    p.x = 7;
    p.y = 8;
    p.posizione = 2;
    p.bordi = QStringLiteral("Tutti");
    p.colore_bordo = 123;
    p.immagine = true;
    Carica_pannello_colonna(c, p, e);
    EXPECT_EQ(p.l, 4.9);
    // The test gives the column no height; the load itself puts 0.5 in the panel.
    EXPECT_EQ(p.h, 0.5);
    EXPECT_EQ(p.x, 7); // left to the caller
    EXPECT_EQ(p.posizione, 2);
    EXPECT_EQ(p.bordi, QStringLiteral("Tutti"));
    EXPECT_EQ(p.colore_bordo, 123);
    EXPECT_TRUE(p.immagine);
    // A column's own colour goes through the panel's background colour, and comes back from it on
    // the write-back.
    EXPECT_EQ(p.colore_sfondo, 0xEEEEEE);
    EXPECT_EQ(p.testo, QStringLiteral("Scadenza"));

    ModelloVisuale m;
    ASSERT_TRUE(Aggiorna_colonna(m, 3, false, p));
    // The panel still carries borders, a border colour and a picture here, and the column must
    // come back equal all the same.
    EXPECT_EQ(m.colonne[3], c);
    // A new width typed in "L:" is stored at the next change.
    p.l = 6.2;
    Aggiorna_colonna(m, 3, false, p);
    EXPECT_EQ(m.colonne[3].larghezza, 6.2);
}

} // namespace
} // namespace zp
