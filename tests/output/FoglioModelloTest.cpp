// The sheet: what the user types, sums that follow their cells through
// edits, insertions and deletions, sorting, looks, clipboard blocks and
// widths fitted to the contents.
#include "platform/FoglioModello.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace zp {
namespace {

// Column B, rows 2 to 4 with 10, 20, 30 and their sum in B5.
void ColonnaConSomma(FoglioModello& f)
{
    f.ImpostaNumero(2, 2, 10);
    f.ImpostaNumero(3, 2, 20);
    f.ImpostaNumero(4, 2, 30);
    // A failed ASSERT leaves only this helper, not the test that called it; the calling test would
    // go on with an incomplete sheet.
    ASSERT_TRUE(f.ImpostaFormula(5, 2, QStringLiteral("Sum(B2:B4)")));
}

TEST(FoglioModello, ValoriInseritiDallUtente)
{
    struct Caso {
        const char* inserito;
        FoglioContenuto contenuto;
        // This is the number stored in the cell, not a computed result, so it is 0 for formulas as
        // well as for texts.
        double numero;
        const char* testo;   // text or formula kept
        const char* formato; // the cell's number format afterwards
    };
    // The comma is the decimal sign and dots group thousands, but the single dot in 3.14 is read
    // as a decimal point. A percentage is stored divided by 100, and its format keeps the decimals
    // typed: 12,5% becomes 0.125 shown with 0,0%. The leading apostrophe forces text and is not
    // stored.
    const Caso casi[] = {
        {"1234", FoglioContenuto::Numero, 1234, "", "general"},
        {"1.234,56", FoglioContenuto::Numero, 1234.56, "", "general"},
        {"-7,5", FoglioContenuto::Numero, -7.5, "", "general"},
        {"3.14", FoglioContenuto::Numero, 3.14, "", "general"},
        {"12,5%", FoglioContenuto::Numero, 0.125, "", "0,0%"},
        {"20%", FoglioContenuto::Numero, 0.2, "", "0%"},
        {"12.34.5", FoglioContenuto::Testo, 0, "12.34.5", "general"},
        {"Via Roma 3", FoglioContenuto::Testo, 0, "Via Roma 3", "general"},
        {"'0123", FoglioContenuto::Testo, 0, "0123", "general"},
        {"=b1*2", FoglioContenuto::Formula, 0, "B1*2", "general"},
        {"=", FoglioContenuto::Testo, 0, "=", "general"},
    };
    for (const Caso& c : casi) {
        // A new sheet for each case, because a typed percentage also leaves its number format on
        // the cell.
        FoglioModello f;
        ASSERT_TRUE(f.ImpostaDaInserimento(1, 1, QString::fromUtf8(c.inserito))) << c.inserito;
        EXPECT_EQ(f.Contenuto(1, 1), c.contenuto) << c.inserito;
        EXPECT_DOUBLE_EQ(f.Cella(1, 1)->numero, c.numero) << c.inserito;
        EXPECT_EQ(f.Cella(1, 1)->testo, QString::fromUtf8(c.testo)) << c.inserito;
        EXPECT_EQ(f.Stile(1, 1).formato, QLatin1String(c.formato)) << c.inserito;
    }
    FoglioModello f;
    f.ImpostaTesto(1, 1, QStringLiteral("vecchio"));
    // A formula that cannot be read is refused as a whole: the call returns false and the old
    // content stays.
    EXPECT_FALSE(f.ImpostaDaInserimento(1, 1, QStringLiteral("=SUM(")));
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("vecchio"));
}

TEST(FoglioModello, IlTestoDellEditorSiRileggeUguale)
{
    FoglioModello f;
    f.ImpostaNumero(1, 1, 1234.5);
    // Without the apostrophe this text would come back as the number 123, and the one in D1 as an
    // attempted formula. The editor text therefore has to add it.
    f.ImpostaTesto(1, 2, QStringLiteral("0123"));
    f.ImpostaFormula(1, 3, QStringLiteral("a1*2"));
    f.ImpostaTesto(1, 4, QStringLiteral("=non formula"));
    EXPECT_EQ(f.TestoInserimento(1, 1), QStringLiteral("1234,5"));
    EXPECT_EQ(f.TestoInserimento(1, 2), QStringLiteral("'0123"));
    EXPECT_EQ(f.TestoInserimento(1, 3), QStringLiteral("=A1*2"));
    EXPECT_EQ(f.TestoInserimento(1, 4), QStringLiteral("'=non formula"));
    // Typing the editor text into an empty sheet must give the same kind of content and the same
    // editor text, so opening and confirming a cell changes nothing.
    for (int c = 1; c <= 4; ++c) {
        FoglioModello g;
        g.ImpostaDaInserimento(1, 1, f.TestoInserimento(1, c));
        EXPECT_EQ(g.Contenuto(1, 1), f.Contenuto(1, c)) << c;
        EXPECT_EQ(g.TestoInserimento(1, 1), f.TestoInserimento(1, c)) << c;
    }
}

TEST(FoglioModello, LaSommaSegueLeModifiche)
{
    FoglioModello f;
    ColonnaConSomma(f);
    EXPECT_EQ(f.Numero(5, 2), 60);
    f.ImpostaNumero(3, 2, 25);
    EXPECT_EQ(f.Numero(5, 2), 65);
    // A text in the range drops out of the sum without making it an error: 10 + 25 = 35.
    f.ImpostaTesto(4, 2, QStringLiteral("nota"));
    EXPECT_EQ(f.Numero(5, 2), 35);
    // Here the dot is followed by three digits and groups thousands, so the cell gets 1000 and the
    // sum is 10 + 25 + 1000 = 1035.
    f.ImpostaDaInserimento(4, 2, QStringLiteral("1.000"));
    EXPECT_EQ(f.Numero(5, 2), 1035);
    // Clears B2 alone, leaving 25 + 1000.
    f.Cancella(2, 2, 2, 2, 3);
    EXPECT_EQ(f.Numero(5, 2), 1025);
}

TEST(FoglioModello, LaSommaSegueRigheInseriteEdEliminate)
{
    struct Caso {
        const char* nome;
        std::function<void(FoglioModello&)> azione;
        // The row where the sum must end up. Its column is not listed, because the test looks for
        // it.
        int riga_somma;
        const char* formula;
        // Not compared when the expected formula holds #REF!, so the 0 given there has no meaning.
        double valore;
    };
    // The last argument picks what moves: 1 cells along the row, 2 cells along the column, 3 whole
    // rows, 4 whole columns. With 3 the columns of the area do not matter, as the deletion given
    // at column 5 shows. A row inserted at row 5 lies just past B2:B4, so the range does not grow
    // and the 1 written there is not summed.
    const Caso casi[] = {
        {"riga inserita dentro", [](FoglioModello& f) { f.Inserisci({3, 1, 3, 1}, 3); f.ImpostaNumero(3, 2, 5); }, 6, "SUM(B2:B5)", 65},
        {"due righe inserite sopra", [](FoglioModello& f) { f.Inserisci({1, 1, 2, 1}, 3); }, 7, "SUM(B4:B6)", 60},
        {"riga inserita sotto la somma", [](FoglioModello& f) { f.Inserisci({6, 1, 6, 1}, 3); }, 5, "SUM(B2:B4)", 60},
        {"riga inserita tra dati e somma", [](FoglioModello& f) { f.Inserisci({5, 1, 5, 1}, 3); f.ImpostaNumero(5, 2, 1); }, 6, "SUM(B2:B4)", 60},
        {"riga eliminata dentro", [](FoglioModello& f) { f.Elimina({3, 1, 3, 1}, 3); }, 4, "SUM(B2:B3)", 40},
        {"prima riga eliminata", [](FoglioModello& f) { f.Elimina({2, 5, 2, 5}, 3); }, 4, "SUM(B2:B3)", 50},
        {"tutte le righe sommate eliminate", [](FoglioModello& f) { f.Elimina({2, 1, 4, 1}, 3); }, 2, "SUM(#REF!)", 0},
        {"celle spostate in basso nella colonna", [](FoglioModello& f) { f.Inserisci({3, 2, 3, 2}, 2); }, 6, "SUM(B2:B5)", 60},
        {"celle spostate in basso in un'altra colonna", [](FoglioModello& f) { f.Inserisci({3, 1, 3, 1}, 2); }, 5, "SUM(B2:B4)", 60},
        {"celle eliminate verso l'alto", [](FoglioModello& f) { f.Elimina({2, 2, 2, 2}, 2); }, 4, "SUM(B2:B3)", 50},
        {"colonna inserita prima", [](FoglioModello& f) { f.Inserisci({1, 1, 1, 1}, 4); }, 5, "SUM(C2:C4)", 60},
        {"celle spostate a destra nella riga della somma", [](FoglioModello& f) { f.Inserisci({5, 1, 5, 1}, 1); }, 5, "SUM(B2:B4)", 60},
    };
    for (const Caso& c : casi) {
        FoglioModello f;
        ColonnaConSomma(f);
        c.azione(f);
        int colonna = 0;
        // Some cases push the sum from column B to C, so the first formula found in columns A to D
        // of the expected row is taken.
        for (int col = 1; col <= 4 && !colonna; ++col)
            if (f.Contenuto(c.riga_somma, col) == FoglioContenuto::Formula)
                colonna = col;
        // Zero means that no formula reached this row. Stopping here avoids reading column 0
        // below.
        ASSERT_NE(colonna, 0) << c.nome;
        EXPECT_EQ(f.Formula(c.riga_somma, colonna), QLatin1String(c.formula)) << c.nome;
        if (QLatin1String(c.formula).contains(QLatin1String("#REF!")))
            EXPECT_EQ(f.Testo(c.riga_somma, colonna), QStringLiteral("#REF!")) << c.nome;
        else
            EXPECT_EQ(f.Numero(c.riga_somma, colonna), c.valore) << c.nome;
    }
}

TEST(FoglioModello, InserimentiSpostanoCelleLarghezzeEAltezze)
{
    FoglioModello f;
    f.ImpostaTesto(2, 2, QStringLiteral("B2"));
    f.ImpostaTesto(2, 3, QStringLiteral("C2"));
    f.ImpostaTesto(3, 2, QStringLiteral("B3"));
    f.ImpostaLarghezzaColonne(3, 3, 2000);
    f.ImpostaAltezzaRighe(3, 3, 500);
    // Mode 1 touches only the rows of the area: B2 and C2 each go one column right.
    f.Inserisci({2, 2, 2, 2}, 1); // B2 moves right, row 3 stays
    EXPECT_EQ(f.Testo(2, 3), QStringLiteral("B2"));
    EXPECT_EQ(f.Testo(2, 4), QStringLiteral("C2"));
    EXPECT_EQ(f.Testo(3, 2), QStringLiteral("B3"));
    // Deleting the same cell with the same mode undoes the insertion exactly.
    f.Elimina({2, 2, 2, 2}, 1);
    EXPECT_EQ(f.Testo(2, 2), QStringLiteral("B2"));
    // B2 goes to D2, and the width set on column C travels with its column to E. The new column C
    // starts with the default width.
    f.Inserisci({1, 1, 1, 2}, 4); // two whole columns before A
    EXPECT_EQ(f.Testo(2, 4), QStringLiteral("B2"));
    EXPECT_EQ(f.LarghezzaColonna(5), 2000);
    EXPECT_EQ(f.LarghezzaColonna(3), FoglioModello::LarghezzaPredefinita);
    // Removing row 1 brings the text up from row 2 to row 1 and the height of 500 from row 3 to
    // row 2.
    f.Elimina({1, 1, 1, 1}, 3);
    EXPECT_EQ(f.Testo(1, 4), QStringLiteral("B2"));
    EXPECT_EQ(f.AltezzaRiga(2), 500);
    // Content pushed beyond the last row refuses the insertion.
    f.ImpostaTesto(FoglioMaxRighe, 1, QStringLiteral("fondo"));
    // A refusal must come before anything has moved, so the text in D1 is checked again
    // afterwards.
    EXPECT_FALSE(f.Inserisci({1, 1, 1, 1}, 3));
    EXPECT_EQ(f.Testo(1, 4), QStringLiteral("B2"));
    // The insertion modes used in these tests run from 1 to 4; another value is refused.
    EXPECT_FALSE(f.Inserisci({1, 1, 1, 1}, 5));
}

TEST(FoglioModello, Ordinamento)
{
    // Rows 2 to 7 of columns A and B: names and amounts.
    auto prepara = [](FoglioModello& f) {
        const std::pair<const char*, double> righe[] = {
            {"rossi", 30}, {"Bianchi", 10}, {"verdi", -5}, {"", 0}, {"neri", 20}, {"Arancio", 10}};
        for (int i = 0; i < 6; ++i) {
            // The fourth entry stays empty in both columns, so row 5 shows where empty keys are
            // placed.
            if (*righe[i].first)
                f.ImpostaTesto(2 + i, 1, QString::fromLatin1(righe[i].first));
            if (i != 3)
                f.ImpostaNumero(2 + i, 2, righe[i].second);
        }
        // Replaces the -5 next to "verdi", so the amounts mix numbers with one text.
        f.ImpostaTesto(4, 2, QStringLiteral("nota")); // a text among the amounts
    };
    // Joins rows 2 to 7, so a bar at the end of an expected string means that the empty row came
    // last.
    auto colonna = [](const FoglioModello& f, int c) {
        QStringList v;
        for (int r = 2; r <= 7; ++r)
            v << f.Testo(r, c);
        return v.join(u'|');
    };
    struct Caso {
        // The size of the key names a column, and a negative sign asks for descending order.
        int chiave;
        const char* nomi;
    };
    // Numbers come before texts when ascending and after them when descending, but the empty row
    // is last both ways. The two 10s keep their order, Bianchi before Arancio, in both directions:
    // a descending sort is not an ascending one read backwards.
    const Caso casi[] = {
        {1, "Arancio|Bianchi|neri|rossi|verdi|"},
        {-1, "verdi|rossi|neri|Bianchi|Arancio|"},
        {2, "Bianchi|Arancio|neri|rossi|verdi|"},  // 10, 10 (stable), 20, 30, text, empty
        {-2, "verdi|rossi|neri|Bianchi|Arancio|"}, // text, 30, 20, 10, 10, empty
    };
    for (const Caso& c : casi) {
        FoglioModello f;
        prepara(f);
        ASSERT_TRUE(f.Ordina({2, 1, 7, 2}, true, c.chiave)) << c.chiave;
        EXPECT_EQ(colonna(f, 1), QLatin1String(c.nomi)) << c.chiave;
    }
    // A key outside the block is counted from the block's first column.
    FoglioModello f;
    prepara(f);
    f.Inserisci({1, 1, 1, 2}, 4); // the data now in columns C and D
    // Column 1 lies outside C:D, so key 1 is taken as the first column of the block, C.
    ASSERT_TRUE(f.Ordina({2, 3, 7, 4}, true, 1));
    EXPECT_EQ(colonna(f, 3), QStringLiteral("Arancio|Bianchi|neri|rossi|verdi|"));
    // Column 4 lies inside the block, so -4 is D itself, descending. The tied 10s now come out as
    // Arancio then Bianchi, because the stable sort starts from the order the previous call left.
    ASSERT_TRUE(f.Ordina({2, 3, 7, 4}, true, -4));
    EXPECT_EQ(colonna(f, 3), QStringLiteral("verdi|rossi|neri|Arancio|Bianchi|"));
    // Key 5 fits neither reading: column E is outside the block, and the block has only two
    // columns.
    EXPECT_FALSE(f.Ordina({2, 3, 7, 4}, true, 5));
}

TEST(FoglioModello, OrdinamentoPerColonneEFormuleCheSeguonoLaRiga)
{
    FoglioModello f;
    f.ImpostaNumero(1, 1, 3);
    f.ImpostaNumero(1, 2, 1);
    f.ImpostaNumero(1, 3, 2);
    f.ImpostaTesto(2, 1, QStringLiteral("tre"));
    f.ImpostaTesto(2, 2, QStringLiteral("uno"));
    f.ImpostaTesto(2, 3, QStringLiteral("due"));
    // With false the columns are reordered and the key names a row: row 1 holds 3, 1, 2, and the
    // words below must move with their numbers.
    ASSERT_TRUE(f.Ordina({1, 1, 2, 3}, false, 1));
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("uno"));
    EXPECT_EQ(f.Testo(2, 2), QStringLiteral("due"));
    EXPECT_EQ(f.Testo(2, 3), QStringLiteral("tre"));

    // Rows with a formula reading their own row keep reading it.
    FoglioModello g;
    for (int r = 1; r <= 3; ++r) {
        // Column A holds 3, 2, 1, so the ascending sort swaps the first and last rows.
        g.ImpostaNumero(r, 1, 4 - r);
        g.ImpostaFormula(r, 2, QStringLiteral("A%1*10").arg(r));
    }
    ASSERT_TRUE(g.Ordina({1, 1, 3, 2}, true, 1));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.Numero(r, 1), r);
        EXPECT_EQ(g.Numero(r, 2), r * 10);
        // The formula that came from row 3 read A3 and must now read A1. Left as it was, it would
        // give 30 in row 1 instead of 10.
        EXPECT_EQ(g.Formula(r, 2), QStringLiteral("A%1*10").arg(r));
    }
}

TEST(FoglioModello, SelezioneECellaAttiva)
{
    FoglioModello f;
    // The corners are given bottom first. The selection is put in order and the active row becomes
    // the top one, not the first one passed.
    f.Seleziona(9, 2, 2, 2);
    EXPECT_EQ(f.Selezione(), (FoglioArea{2, 2, 9, 2}));
    EXPECT_EQ(f.RiferimentoSelezione(), QStringLiteral("B2:B9"));
    EXPECT_EQ(f.RigaAttiva(), 2);
    // Moving the active cell inside the selection keeps the selection, while setting the active
    // row or column below shrinks it to that single cell.
    f.SpostaCellaAttiva(5, 2);
    EXPECT_EQ(f.RigaAttiva(), 5);
    EXPECT_EQ(f.Selezione(), (FoglioArea{2, 2, 9, 2}));
    f.ImpostaColonnaAttiva(4);
    f.ImpostaRigaAttiva(7);
    EXPECT_EQ(f.Selezione(), (FoglioArea{7, 4, 7, 4}));
    // Coordinates outside the sheet are brought to its nearest edge, not refused.
    f.Seleziona(0, 0, FoglioMaxRighe + 5, 300);
    EXPECT_EQ(f.Selezione(), (FoglioArea{1, 1, FoglioMaxRighe, FoglioMaxColonne}));
}

TEST(FoglioModello, BordiDelleCelleEDelContorno)
{
    FoglioModello f;
    f.Seleziona(2, 2, 3, 3);
    // Index 9 then 10 of the borders panel: double lines above and below.
    f.ImpostaBordi(-1, -1, -1, 6, -1, 0, -1, 4, 4, 4, 4);
    // -1 leaves a side as it is, so the upper lines drawn by the previous call survive this one.
    f.ImpostaBordi(-1, -1, -1, -1, 6, 0, -1, 4, 4, 4, 4);
    EXPECT_EQ(f.Stile(2, 2).alto, (FoglioBordo{6, 4}));
    EXPECT_EQ(f.Stile(3, 3).basso, (FoglioBordo{6, 4}));
    // Index 0 removes all four edges, with the facing edges of neighbours.
    f.Seleziona(1, 2, 1, 2);
    // A line between two cells is stored on one of them only: giving B1 a lower edge clears the
    // upper edge of B2.
    f.ImpostaBordi(-1, -1, -1, -1, 2, 0, -1, 4, 4, 4, 4);
    EXPECT_EQ(f.Stile(1, 2).basso, (FoglioBordo{2, 4}));
    EXPECT_EQ(f.Stile(2, 2).alto, FoglioBordo{}) << "the edge belongs to the cell set last";
    f.Seleziona(2, 2, 3, 3);
    f.ImpostaBordi(-1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1);
    // The block checked is one cell wider than the selection on each side, so an edge left on a
    // neighbour, such as the lower one of B1, would be found.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            const FoglioStile s = f.Stile(r, c);
            EXPECT_EQ(s.alto.stile + s.basso.stile + s.sinistro.stile + s.destro.stile, 0) << r << "," << c;
        }
    EXPECT_TRUE(f.Celle().empty()) << "cells without a look of their own are not kept";
    // The outline draws only the outer edges.
    f.ImpostaBordi(2, -1, -1, -1, -1, 0, 4, -1, -1, -1, -1);
    EXPECT_EQ(f.Stile(2, 2).sinistro.stile, 2);
    EXPECT_EQ(f.Stile(2, 2).destro.stile, 0);
    EXPECT_EQ(f.Stile(3, 3).basso.stile, 2);
    EXPECT_EQ(f.Stile(3, 3).alto.stile, 0);
}

// The edges given one side at a time, as a user sets them cell by cell:
// each side of each cell in turn takes the facing edge from its neighbour,
// and a cell left with no look of its own is not kept.
std::map<uint64_t, FoglioStile> BordiUnoAllaVolta(std::map<uint64_t, FoglioStile> celle, const FoglioArea& a,
                                                  const std::array<int16_t, 4>& lati)
{
    // The two member pointers name the edge to set on this cell and the one facing it on the
    // neighbour at vr, vc, so one body serves all four sides.
    auto lato = [&](int r, int c, FoglioBordo FoglioStile::*proprio, FoglioBordo FoglioStile::*vicino, int vr,
                    int vc, int16_t stile) {
        if (stile < 0) return;
        // Creates the cell if it is missing. The reference stays good when the neighbour is erased
        // below, because erasing from a std::map leaves its other elements in place.
        FoglioStile& s = celle[FoglioModello::Chiave(r, c)];
        // A removed edge is written with colour -1 although the test passes 4 to the sheet in
        // every case, so the sheet must not keep the colour of an edge taken away.
        s.*proprio = {stile, stile == 0 ? -1 : 4};
        // At the border of the sheet, such as column 0 to the left of A, there is no neighbour to
        // clear.
        if (FoglioArea{vr, vc, vr, vc}.Valida()) {
            // Looks the neighbour up without creating it, since a missing cell has no edge to
            // lose.
            auto v = celle.find(FoglioModello::Chiave(vr, vc));
            if (v != celle.end()) {
                // Done for style 0 too: taking an edge away also takes the facing one.
                v->second.*vicino = {};
                if (v->second == FoglioStile{}) celle.erase(v);
            }
        }
        // Removing an edge from a cell that had no look would otherwise leave behind the plain
        // entry created above.
        auto it = celle.find(FoglioModello::Chiave(r, c));
        if (it->second == FoglioStile{}) celle.erase(it);
    };
    // The order decides who owns a shared line. With all sides set on B2:C2, B2 first gets its
    // right edge, then the left edge of C2 clears it, and the line remains with C2.
    for (int r = a.riga1; r <= a.riga2; ++r)
        for (int c = a.colonna1; c <= a.colonna2; ++c) {
            lato(r, c, &FoglioStile::sinistro, &FoglioStile::destro, r, c - 1, lati[0]);
            lato(r, c, &FoglioStile::destro, &FoglioStile::sinistro, r, c + 1, lati[1]);
            lato(r, c, &FoglioStile::alto, &FoglioStile::basso, r - 1, c, lati[2]);
            lato(r, c, &FoglioStile::basso, &FoglioStile::alto, r + 1, c, lati[3]);
        }
    return celle;
}

TEST(FoglioModello, BordiDiMoltiRettangoliComeUnLatoAllaVolta)
{
    // Overlapping areas, edges of the sheet included, each side set, taken
    // away (0) or left (-1): the sheet ends as if every side of every cell
    // had been set on its own, in order.
    FoglioModello f;
    std::map<uint64_t, FoglioStile> atteso;
    // A fixed start gives the same 300 rounds on each run, so a failing round can be repeated.
    uint32_t seme = 12345;
    auto caso = [&seme](int n) {
        // Unsigned arithmetic wraps around by definition, so the overflow is harmless. The result
        // is taken from bit 16 up because the low bits of such a generator repeat quickly.
        seme = seme * 1103515245u + 12345u;
        return static_cast<int>((seme >> 16) % static_cast<uint32_t>(n));
    };
    const int16_t valori[] = {-1, 0, 2, 6};
    for (int giro = 0; giro < 300; ++giro) {
        // About one round in five starts within the last three rows and columns, where neighbours
        // are missing. The others start in the first eight, so the areas overlap often.
        const bool bordo = caso(5) == 0;
        const int r1 = bordo ? FoglioMaxRighe - caso(3) : 1 + caso(8);
        const int c1 = bordo ? FoglioMaxColonne - caso(3) : 1 + caso(8);
        const int r2 = std::min(FoglioMaxRighe, r1 + caso(4));
        const int c2 = std::min(FoglioMaxColonne, c1 + caso(4));
        const std::array<int16_t, 4> lati{valori[caso(4)], valori[caso(4)], valori[caso(4)], valori[caso(4)]};
        f.Seleziona(r1, c1, r2, c2);
        f.ImpostaBordi(-1, lati[0], lati[1], lati[2], lati[3], 0, -1, 4, 4, 4, 4);
        // Both sides carry their state from round to round, so the clearing of old edges is tested
        // as well as the drawing of new ones.
        atteso = BordiUnoAllaVolta(atteso, FoglioArea{r1, c1, r2, c2}, lati);
        // Only the looks are compared, and the number of cells too: a plain cell wrongly kept
        // would show up as a difference in size.
        std::map<uint64_t, FoglioStile> ottenuto;
        for (const auto& [chiave, cella] : f.Celle())
            ottenuto[chiave] = cella.stile;
        ASSERT_EQ(ottenuto.size(), atteso.size()) << "giro " << giro;
        ASSERT_TRUE(ottenuto == atteso) << "giro " << giro;
    }
}

TEST(FoglioModello, StiliSullaSelezioneEColonneIntere)
{
    FoglioModello f;
    f.ImpostaTesto(1, 1, QStringLiteral("titolo"));
    f.ImpostaNumero(3, 2, 5);
    f.Seleziona(1, 1, 3, 2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 12, true, false, false, false, 0);
    f.ImpostaAllineamento(4, false, 2, 0);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0,00"));
    // B2 has no content, yet it keeps the look given to the selection.
    EXPECT_EQ(f.Stile(2, 2).carattere.nome, QStringLiteral("ARIAL"));
    EXPECT_TRUE(f.Stile(2, 1).carattere.grassetto);
    EXPECT_EQ(f.Stile(3, 2).orizzontale, 4);
    EXPECT_EQ(f.FormatoNumero(), QStringLiteral("#.##0,00"));
    // A whole column is formatted over the used rows only.
    f.Seleziona(1, 3, FoglioMaxRighe, 3);
    f.ImpostaRiempimento(1, 0x00FFFF, 0);
    EXPECT_EQ(f.Stile(3, 3).motivo, 1);
    // The "Usata" limits count cells that have only a look, the other two only those with content:
    // column C is filled but empty, so they give 3 and 2. Formatting the full column would have
    // pushed the last used row to the end of the sheet.
    EXPECT_EQ(f.UltimaRigaUsata(), 3);
    EXPECT_EQ(f.UltimaRiga(), 3);
    EXPECT_EQ(f.UltimaColonna(), 2);
    EXPECT_EQ(f.UltimaColonnaUsata(), 3);
}

TEST(FoglioModello, CopiaEIncollaSpostanoIRiferimentiRelativi)
{
    FoglioModello f;
    ColonnaConSomma(f);
    f.Seleziona(2, 2, 5, 2);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0"));
    const FoglioModello::Blocco b = f.Copia({2, 2, 5, 2});
    // Pasting from B2 to D2 moves relative references two columns right, so the copied sum adds
    // the copied numbers.
    f.Incolla(b, 2, 4);
    EXPECT_EQ(f.Formula(5, 4), QStringLiteral("SUM(D2:D4)"));
    EXPECT_EQ(f.Numero(5, 4), 60);
    EXPECT_EQ(f.Stile(3, 4).formato, QStringLiteral("#.##0"));
    // The two sums are now independent: the copy gives 100 + 20 + 30 = 150 and the original stays
    // at 60.
    f.ImpostaNumero(2, 4, 100);
    EXPECT_EQ(f.Numero(5, 4), 150);
    EXPECT_EQ(f.Numero(5, 2), 60);
    // Cells beyond the sheet's edge are left out.
    f.Incolla(b, FoglioMaxRighe - 1, 1);
    EXPECT_EQ(f.Numero(FoglioMaxRighe, 1), 20);
}

TEST(FoglioModello, LarghezzaAutomatica)
{
    FoglioModello f;
    f.ImpostaTesto(1, 1, QStringLiteral("Un titolo molto lungo che non conta"));
    f.ImpostaTesto(2, 1, QStringLiteral("breve"));
    f.ImpostaTesto(2, 2, QStringLiteral("Una descrizione decisamente lunga"));
    f.ImpostaNumero(2, 3, 1234567.891);
    f.ImpostaLarghezzaColonne(4, 4, 3000);
    // Only row 2 is measured, so the long title in A1 does not widen column A. With true, column
    // D, empty in that row, goes back to the default width.
    f.LarghezzaAutomatica(2, 1, 2, 4, true);
    const int a = f.LarghezzaColonna(1), b = f.LarghezzaColonna(2), c = f.LarghezzaColonna(3);
    // The title in A1 is longer than the text in B2, so a narrower column A shows that row 1 was
    // left out.
    EXPECT_LT(a, b);
    EXPECT_GT(a, 200);
    EXPECT_GT(c, 600);
    EXPECT_EQ(f.LarghezzaColonna(4), FoglioModello::LarghezzaPredefinita);
    // Without the flag a column with nothing to fit keeps its width.
    f.ImpostaLarghezzaColonne(4, 4, 3000);
    f.LarghezzaAutomatica(2, 1, 2, 4, false);
    EXPECT_EQ(f.LarghezzaColonna(4), 3000);
}

TEST(FoglioModello, CancellaESvuota)
{
    FoglioModello f;
    ColonnaConSomma(f);
    f.Seleziona(2, 2, 5, 2);
    f.ImpostaCarattere(QStringLiteral("Arial"), 10, true, false, false, false, 0);
    // The last argument chooses what goes: 2 removes the looks and keeps the numbers, and 1 below
    // removes both.
    f.Cancella(2, 2, 3, 2, 2); // looks only
    EXPECT_FALSE(f.Stile(2, 2).carattere.grassetto);
    EXPECT_EQ(f.Numero(2, 2), 10);
    EXPECT_TRUE(f.Stile(4, 2).carattere.grassetto);
    // No area is given with -1 for each corner. The call still empties B2:B5, which is both the
    // selection and everything the sheet holds.
    f.Cancella(-1, -1, -1, -1, 1);
    EXPECT_TRUE(f.Celle().empty());
    f.ImpostaLarghezzaColonne(1, 1, 50);
    f.ImpostaIntestazione(QStringLiteral("testa"));
    // Emptying the sheet also resets the column widths, but the header text set before it remains.
    f.Svuota();
    EXPECT_EQ(f.LarghezzaColonna(1), FoglioModello::LarghezzaPredefinita);
    EXPECT_EQ(f.Intestazione(), QStringLiteral("testa"));
}

} // namespace
} // namespace zp
