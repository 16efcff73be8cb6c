// The building view: which tables get a column and how wide, the rows of a
// building (owners and tenants as of now, units without a record, persons
// missing from pp), the footers' totals, the building choice of a
// supercondominium, and the copy of the grid into the spreadsheet.
#include "units/FinestreUnita.h"
#include "units/VISEDIF.h"
#include "units/FixtureUnita.h"

#include "mainwindow/Comandi.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

using namespace zp;
using zp::test::Clicca;
using zp::test::MostraPerClic;
using zp::test::ScegliDallElenco;

namespace {

// The tests put tables, persons and units into the archives and the building data into the global
// rec_condo, and only then create the window, which for a simple condominium has its rows as soon
// as it is built. Riga and Piedi read the grid back as shown text, so whole rows and footers are
// compared at once. Columns 0 to 6 are fixed and the table columns start at kF, in key order. The
// copy opens the single Foglio, which outlives the window and is removed in TearDown.
constexpr int kF = VISEDIF::kColonneFisse;

class VISEDIFTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        QDir().mkpath(cartella_dati + QStringLiteral("Temp"));
    }
    void TearDown() override
    {
        // Removes the sheet a copy has opened; deleting null does nothing when there was none. A
        // sheet left behind would break the test that expects no instance.
        delete Foglio::Istanza();
        FixtureUnita::TearDown();
    }

    // Tables registered out of key order, and of every type.
    static void MettiTabelle()
    {
        // Of these six only 001, 007 and 012 get a column: the thousandths, square metre and
        // percentage types. Mixed, persons and meter tables get none.
        MettiTabella(QStringLiteral("012"), "Scale", TipoTabella_Percentuale);
        MettiTabella(QStringLiteral("005"), "Mista", TipoTabella_Mista);
        MettiTabella(QStringLiteral("001"), "Proprietà generale", TipoTabella_Millesimale);
        MettiTabella(QStringLiteral("002"), "Persone", TipoTabella_Persone);
        MettiTabella(QStringLiteral("004"), "Acqua", TipoTabella_Contatori);
        MettiTabella(QStringLiteral("007"), "Superficie", TipoTabella_MetriQuadrati);
    }

    // Builds the record in memory only; the caller stores it with Metti. The building is set to
    // "01", so a unit of another building must replace codice_edificio.
    static DatiUnita Unita(const char* descrizione, const char* interno, const char* proprietario,
                           const char* inquilino, double persone)
    {
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = descrizione;
        u.scala = "A";
        u.piano = "1";
        u.interno = interno;
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        u.numero_persone = persone;
        return u;
    }

    // Building 01 with 4 units: a plain one, one with a registered change of
    // owner and of tenant, one whose owner is not in pp and without tenant,
    // and a unit number without a record.
    static void MettiEdificio()
    {
        MettiPersona(QStringLiteral("00052"), "Rossi Mario");
        MettiPersona(QStringLiteral("00053"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00054"), "Verdi Luca");
        MettiPersona(QStringLiteral("00055"), "Neri Paola");
        // Four units are declared but only three records are stored below, which is what produces
        // the empty fourth row.
        rec_condo.unita_per_edificio[1] = 4;

        DatiUnita u1 = Unita("Appartamento", "1", "00052", "00053", 3);
        // The index is the table's key as a number: 1 is "001", 7 is "007", 12 is "012".
        u1.valori_tabelle[1] = 333.333;
        u1.valori_tabelle[7] = 80.5;
        u1.valori_tabelle[12] = 0.1;
        u1.valori_tabelle[2] = 99; // a persons table: no column
        DatiUnita u2 = Unita("Negozio", "2", "00052", "00053", 2);
        // With the flag at 1 the view takes the new owner's code, so it shows 00054 and not 00052;
        // the tenant below works the same way.
        u2.subentro_proprietario = 1;
        u2.codice_nuovo_proprietario = "00054";
        u2.subentro_inquilino = 1;
        u2.codice_nuovo_inquilino = "00055";
        u2.valori_tabelle[1] = 333.333;
        u2.valori_tabelle[7] = 120.25;
        u2.valori_tabelle[12] = 0.2;
        DatiUnita u3 = Unita("Box", "3", "00099", "", 0);
        // Completes the round totals: 333.333 + 333.333 + 333.334 = 1000 and 0.1 + 0.2 + 0.7 = 1.
        // Slot 7 is left unset and shows as "0,000".
        u3.valori_tabelle[1] = 333.334;
        u3.valori_tabelle[12] = 0.7;
        Metti("edi", QStringLiteral("01001"), u1);
        Metti("edi", QStringLiteral("01002"), u2);
        Metti("edi", QStringLiteral("01003"), u3);
    }

    static QStringList Riga(const VISEDIF& w, int r)
    {
        QStringList riga;
        for (int c = 0; c < w.Griglia()->Modello()->columnCount(); ++c)
            riga << w.Griglia()->Testo(r, c);
        return riga;
    }

    // One entry for each column, empty where there is no total, so a total under the wrong column
    // fails the comparison.
    static QStringList Piedi(const VISEDIF& w)
    {
        QStringList piedi;
        for (int c = 0; c < w.Griglia()->Modello()->columnCount(); ++c)
            piedi << w.Griglia()->Piede(c);
        return piedi;
    }
};

TEST_F(VISEDIFTest, ASimpleCondominiumShowsItsBuildingWithTableColumnsInKeyOrder)
{
    MettiTabelle();
    MettiEdificio();
    VISEDIF w;
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
    EXPECT_TRUE(w.Edifici()->isHidden());
    // Seven fixed captions, then tables 001, 007 and 012 by key, though 012 was registered first.
    EXPECT_EQ(w.Intestazioni(),
              (QStringList{"Descrizione", "Scala", "Piano", "Interno", "Proprietario", "Inquilino", "Persone",
                           "Proprietà generale", "Superficie", "Scale"}));
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 4);
    // Table values show three decimals with a comma, 80.5 as "80,500", while persons show as a
    // whole number.
    const QStringList attese[] = {
        {"Appartamento", "A", "1", "1", "Rossi Mario", "Bianchi Anna", "3", "333,333", "80,500", "0,100"},
        // The new owner and the new tenant, not the previous ones.
        {"Negozio", "A", "1", "2", "Verdi Luca", "Neri Paola", "2", "333,333", "120,250", "0,200"},
        // An owner no longer in pp and no tenant: empty names.
        {"Box", "A", "1", "3", "", "", "0", "333,334", "0,000", "0,700"},
        // Unit 4 has no record.
        {"", "", "", "", "", "", "", "", "", ""},
    };
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Riga(w, r), attese[r]) << "row " << r;
    // Totals added exactly: 0,1 + 0,2 + 0,7 is 1, and the millesimal 1000.
    EXPECT_EQ(Piedi(w), (QStringList{"", "", "", "", "", "", "5", "1000,000", "200,750", "1,000"}));

    QStandardItemModel* m = w.Griglia()->Modello();
    // Column 6 is the persons, centred; from kF on come the figures of the tables, aligned right.
    EXPECT_EQ(m->item(0, 6)->textAlignment(), Qt::AlignCenter);
    EXPECT_EQ(m->item(0, kF)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 0; c < m->columnCount(); ++c)
        EXPECT_FALSE(m->item(0, c)->isEditable()) << c;
}

TEST_F(VISEDIFTest, ASupercondominiumWaitsForTheChoiceOfABuilding)
{
    MettiTabelle();
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 3;
    // Buildings are numbered from 1, so entry 0 is a filler in both arrays.
    const char* nomi[] = {"", "Torre A", "Torre B", "Torre C"};
    const int16_t unita[] = {0, 2, 0, 3};
    for (int b = 1; b <= 3; ++b) {
        rec_condo.nomi_edifici[b] = nomi[b];
        rec_condo.unita_per_edificio[b] = unita[b];
    }
    // One record more than the three units building 3 declares. Persons are 1, 2, 3, 4 and table 7
    // holds 10, 20, 30, 40, so counting the fourth would give 10 and 100 in place of 6 and 60.
    for (int u = 1; u <= 4; ++u) {
        DatiUnita d = Unita("Alloggio", "", "", "", u);
        d.codice_edificio = "03";
        d.interno = "C" + std::to_string(u);
        d.valori_tabelle[7] = 10.0 * u;
        Metti("edi", Chiave_unita(QStringLiteral("03"), u), d);
    }
    // A unit of another building, whose 9 persons would show up in the total if the choice did not
    // filter by building.
    Metti("edi", QStringLiteral("01001"), Unita("Altro edificio", "X", "", "", 9));

    VISEDIF w;
    MostraPerClic(&w);
    EXPECT_FALSE(w.Edifici()->isHidden());
    ASSERT_EQ(w.Edifici()->count(), 3);
    // The list counts from 0 and the buildings from 1: item 2 is building 3.
    EXPECT_EQ(w.Edifici()->itemText(2), QStringLiteral("Torre C"));
    // No building is chosen in advance, so the grid has no rows until the user picks one.
    EXPECT_EQ(w.Edifici()->currentIndex(), -1);
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 0);

    // Building 3: its units 03001 to 03003, the fourth record is beyond its
    // unit count.
    ScegliDallElenco(w.Edifici(), QStringLiteral("Torre C"));
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(w.Griglia()->Testo(r, 3), QStringLiteral("C%1").arg(r + 1));
    EXPECT_EQ(w.Griglia()->Piede(6), QStringLiteral("6"));
    // The second table column, "Superficie": 10 + 20 + 30.
    EXPECT_EQ(w.Griglia()->Piede(kF + 1), QStringLiteral("60,000"));

    // A building without units: no rows, totals at zero.
    ScegliDallElenco(w.Edifici(), QStringLiteral("Torre B"));
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 0);
    // The rows and totals of the building chosen before are gone, and the footers return to zero,
    // not to blank.
    EXPECT_EQ(Piedi(w), (QStringList{"", "", "", "", "", "", "0", "0,000", "0,000", "0,000"}));
}

TEST_F(VISEDIFTest, WithoutMeasuredTablesOnlyTheFixedColumnsAndThePersonsTotal)
{
    MettiTabella(QStringLiteral("001"), "Persone", TipoTabella_Persone);
    MettiTabella(QStringLiteral("002"), "Acqua", TipoTabella_Contatori);
    MettiTabella(QStringLiteral("003"), "Mista", TipoTabella_Mista);
    MettiEdificio();
    VISEDIF w;
    // The units do hold values in slots 1 and 2, but the type of the table decides on the column,
    // not the presence of values.
    EXPECT_EQ(w.Griglia()->Modello()->columnCount(), kF);
    EXPECT_TRUE(w.Tabelle().empty());
    EXPECT_EQ(Piedi(w), (QStringList{"", "", "", "", "", "", "5"}));
}

TEST_F(VISEDIFTest, TableColumnWidthsFollowTheDescriptionYetShowEveryFigure)
{
    struct Caso {
        const char* descrizione;
        int twips;
    };
    // The width is 140 twips for each character once outer blanks are cut: "Riscaldamento" has 13,
    // so 1820; "Ascensore AB" keeps its inner blank and has 12, so 1680. A blank description gives
    // 0.
    const Caso casi[] = {{"Riscaldamento", 1820}, {"  Ascensore AB ", 1680}, {"", 0}, {"   ", 0}};
    for (const Caso& c : casi)
        EXPECT_EQ(Larghezza_tabella_visedif(QString::fromUtf8(c.descrizione)), c.twips) << c.descrizione;

    // A table without a description still shows its values and its total.
    MettiTabella(QStringLiteral("001"), "", TipoTabella_Millesimale);
    MettiEdificio();
    VISEDIF w;
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    const QFontMetrics misure(vista->font());
    // The description alone would give a width of 0. The widest text here is the total "1000,000",
    // measured in the view's own font so that the check holds whatever font is in use.
    EXPECT_GE(vista->columnWidth(kF), misure.horizontalAdvance(QStringLiteral("1000,000")));
}

TEST_F(VISEDIFTest, TheCopyPutsCaptionsUnitsAndTotalsIntoTheSheetWithTheirLooks)
{
    // 10 units and 2 table columns.
    MettiTabella(QStringLiteral("001"), "Generale", TipoTabella_Millesimale);
    MettiTabella(QStringLiteral("002"), "Scale", TipoTabella_Percentuale);
    MettiPersona(QStringLiteral("00052"), "Proprietario con un nome lungo");
    rec_condo.unita_per_edificio[1] = 10;
    // Ten equal units give totals easy to check: 10 x 2 persons = 20, 10 x 100 = 1000 and 10 x 10
    // = 100. Only the door number tells the rows apart.
    for (int u = 1; u <= 10; ++u) {
        DatiUnita d = Unita("Alloggio", "", "00052", "", 2);
        d.interno = std::to_string(u);
        d.valori_tabelle[1] = 100;
        d.valori_tabelle[2] = 10;
        Metti("edi", Chiave_unita(QStringLiteral("01"), u), d);
    }
    VISEDIF w;
    MostraPerClic(&w);
    Clicca(w.findChild<QPushButton*>(QStringLiteral("Command3")));

    // The click must have created the sheet; the test stops here otherwise, before its content is
    // read.
    ASSERT_NE(Foglio::Istanza(), nullptr);
    EXPECT_TRUE(Foglio::Istanza()->isVisible());
    const FoglioModello& f = F1Book1();
    const QStringList intestazioni = w.Intestazioni();
    // Sheet cells count from 1 and the captions from 0, hence c - 1. Nine columns are the seven
    // fixed ones and two tables.
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(f.Testo(1, c), intestazioni[c - 1]) << c;
    EXPECT_EQ(f.Contenuto(1, 10), FoglioContenuto::Vuota);
    // Row 2 stays empty between captions and units, so unit u lies in row u + 2: unit 1 in row 3,
    // unit 10 in row 12.
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(f.Contenuto(2, c), FoglioContenuto::Vuota) << c;
    for (int r = 3; r <= 12; ++r) {
        EXPECT_EQ(f.Testo(r, 4), QString::number(r - 2)) << r;
        EXPECT_EQ(f.Testo(r, 5), QStringLiteral("Proprietario con un nome lungo")) << r;
        EXPECT_EQ(f.Testo(r, 7), QStringLiteral("2")) << r;
        EXPECT_EQ(f.Testo(r, 8), QStringLiteral("100,000")) << r;
        EXPECT_EQ(f.Testo(r, 9), QStringLiteral("10,000")) << r;
    }
    // Totals follow directly in row 13. Where a column has no total the cell is left without
    // content.
    EXPECT_EQ(f.Contenuto(13, 1), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Contenuto(13, 6), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Testo(13, 7), QStringLiteral("20"));
    EXPECT_EQ(f.Testo(13, 8), QStringLiteral("1000,000"));
    EXPECT_EQ(f.Testo(13, 9), QStringLiteral("100,000"));

    // Bold captions over columns 1 to 10.
    for (int c : {1, 10}) {
        const FoglioCarattere car = f.Stile(1, c).carattere;
        EXPECT_TRUE(car.grassetto) << c;
        EXPECT_EQ(car.nome, QStringLiteral("ARIAL"));
        EXPECT_EQ(car.dimensione, 10.0);
    }
    // Just past the bold range on each side: column 11 in the caption row, and the first row of
    // units.
    EXPECT_FALSE(f.Stile(1, 11).carattere.grassetto);
    EXPECT_FALSE(f.Stile(3, 1).carattere.grassetto);
    // Right alignment over rows 3 to 14, columns 7 to 10.
    for (auto [r, c] : {std::pair{3, 7}, {14, 10}, {13, 8}})
        EXPECT_EQ(f.Stile(r, c).orizzontale, 4) << r << "," << c;
    // Cells just outside the block: the column to its left, the row below it and the captions. The
    // block itself reaches row 14 and column 10, one beyond the last total and the last table.
    for (auto [r, c] : {std::pair{3, 6}, {15, 7}, {1, 7}})
        EXPECT_NE(f.Stile(r, c).orizzontale, 4) << r << "," << c;
    // The medium line above the totals, columns 7 to 9.
    for (int c : {7, 9})
        EXPECT_EQ(f.Stile(13, c).alto.stile, 2) << c;
    // Neither the cells beside the totals nor the last unit's row carry the line.
    for (auto [r, c] : {std::pair{13, 6}, {13, 10}, {12, 7}})
        EXPECT_EQ(f.Stile(r, c).alto.stile, 0) << r << "," << c;
    // The long owner's name must have widened column 5 beyond the default.
    EXPECT_GT(f.LarghezzaColonna(5), FoglioModello::LarghezzaPredefinita);
    // The copy leaves the cursor on the first cell, not where it last wrote.
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(f.ColonnaAttiva(), 1);
}

TEST_F(VISEDIFTest, BeforeABuildingIsChosenTheCopyWritesNothing)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    VISEDIF w;
    MostraPerClic(&w);
    Clicca(w.findChild<QPushButton*>(QStringLiteral("Command3")));
    // Not even an empty sheet is opened when no building is chosen.
    EXPECT_EQ(Foglio::Istanza(), nullptr);
}

TEST(FinestreUnita3, TheViewAndTheAddressBookOpenFromTheirCommandsModeless)
{
    // This test has no fixture, so it registers the windows itself; FinestraRegistrata below
    // depends on it.
    RegistraFinestreUnita();
    struct Caso {
        const char* chiave;
        const char* finestra;
    };
    for (const Caso& c : {Caso{"b5", "VISEDIF"}, Caso{"v5", "RUBRICA"}}) {
        const RigaComando* riga = TrovaComando(QString::fromLatin1(c.chiave));
        // Guards the reads through riga below: an unknown key ends the test here.
        ASSERT_NE(riga, nullptr) << c.chiave;
        EXPECT_STREQ(riga->finestra, c.finestra);
        EXPECT_EQ(riga->apertura, Apertura::NonModale);
        EXPECT_FALSE(riga->finestreChiuse);
        EXPECT_TRUE(FinestraRegistrata(QString::fromLatin1(c.finestra))) << c.finestra;
    }
}

} // namespace
