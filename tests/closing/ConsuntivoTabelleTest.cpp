// The final balance per allocation table: one pair of columns per table,
// each table's expenses allocated by themselves, empty tables removed.
#include "closing/FixtureConsuntivo.h"
#include "closing/STACONS2.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Runs the closing window over one fixed set of data and checks the sheet it fills, cell by cell.
// SetUp stores the tables, items, five registrations and one previous balance; Apri opens the
// window, and a click on Command1 makes the computation and fills the sheet that F1Book1 returns.
// Data that a test adds must be stored before that click. The last two tests use no window: they
// load and calculate a Consuntivo themselves and hand it to FoglioConsuntivoTabelle.
class ConsuntivoTabelleTest : public FixtureConsuntivo {
protected:
    void SetUp() override
    {
        FixtureConsuntivo::SetUp();
        RegistraTutteLeFinestre();
        DueUnitaConSubentro(2, 3);
        Tabella(2, "Persone", TipoTabella_Persone);
        Tabella(3, "Acqua", TipoTabella_Contatori);
        Tabella(4, "Vuota", TipoTabella_Millesimale);
        Tabella(5, "Mista", TipoTabella_Mista, 10, "001");
        // The final 0.0 divides the lift's shares by days when a holder changes; 1.0, as for Scale
        // below, goes by the date of the registration.
        Voce("Ascensore", 2, 100, 0, 0.0);
        Voce("Acqua", 3);
        Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
        Movimento(TipoMovimento_SpesaDaRipartire, "20150801", "Ascensore", 500);
        Movimento(TipoMovimento_SpesaDaRipartire, "20150801", "Acqua", 80);
        Movimento(TipoMovimento_SpesaIndividuale, "20150401", "", 12.3456, 0, "01001", 2, "00200");
        Movimento(TipoMovimento_Incasso, "20150401", "", 0, 300, "01001", 1, "00100");
        Scadenza(TipoScadenza_SaldoPrecedenteProprietario, "01001", "00100", 100);
    }
    // Gives null when there is no window of that name or it has another type, so each test asserts
    // the result before it touches the widgets.
    STACONS2* Apri()
    {
        Esegui_comando(QStringLiteral("cmf2"));
        auto* w = qobject_cast<STACONS2*>(Finestra(QStringLiteral("STACONS2")));
        if (w != nullptr) MostraPerClic(w);
        return w;
    }
};

TEST_F(ConsuntivoTabelleTest, ColonnePerTabellaTotaliESaldi)
{
    STACONS2* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Check1->isChecked());
    Clicca(w->Command1);
    // Tables 1, 2, 4 and 5 listed (3 counts meters); 4 and 5 allocate nothing.
    EXPECT_EQ(w->ProgressBar1->maximum(), 4 * 5 + 10);
    EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    ASSERT_EQ(messaggi.testi().size(), 1);
    EXPECT_TRUE(messaggi.testi()[0].contains(QStringLiteral("Reg. n. 00000003 Acqua: 80,00 - tabella a contatori")));

    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Condominio Aurora   Bilancio consuntivo dal 01/01/2015 al 31/12/2015"));
    // Spese stands at column 10, right after the pair of Persone: tables 4 and 5 were listed for
    // the computation but have left no columns.
    const std::vector<std::pair<int, QString>> testata = {
        {1, QStringLiteral("Unità")},  {5, QStringLiteral("Saldo")},   {6, QStringLiteral("Tabella:")},
        {7, QStringLiteral("Generale")}, {9, QStringLiteral("Persone")}, {10, QStringLiteral("Spese")},
        {11, QStringLiteral("Totale")}, {12, QString()},                {14, QString()}};
    for (const auto& [c, t] : testata)
        EXPECT_EQ(f.Testo(3, c), t) << c;
    EXPECT_EQ(f.Testo(4, 10), QStringLiteral("Individuali"));
    EXPECT_EQ(f.Testo(4, 14), QStringLiteral("Saldo"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Appartamento 1"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Rossi Mario"));
    // A table's pair is the unit's value and then the amount: 600,000 in column 6 beside 420 in
    // column 7, 2 persons in column 8 beside 200 in column 9.
    EXPECT_EQ(f.Testo(6, 6), QStringLiteral("600,000"));
    EXPECT_EQ(f.Testo(6, 8), QStringLiteral("2"));
    EXPECT_EQ(f.Testo(9, 1), QStringLiteral("Neri Paolo (subentro 01/07/2015)"));
    EXPECT_EQ(f.Testo(10, 1), QString()); // no tenant: a row with an empty name
    EXPECT_EQ(f.Testo(11, 1), QStringLiteral("Bianchi Anna (precedente prop.)"));
    // Column 11 adds the previous balance, the tables and the individual expenses, and column 14
    // takes off the receipts of column 12: in row 6, 100 + 420 + 200 = 720, less 300 gives 420.
    struct Cella {
        int riga, colonna;
        double valore;
    };
    // By date the whole cleaning of March goes to the previous owner; the
    // lift by days: 181/365 of 300 to her, the rest to the new owner.
    for (const Cella& c : {Cella{6, 5, 100}, Cella{6, 7, 420}, Cella{7, 7, 180}, Cella{6, 9, 200},
                           Cella{9, 9, 151.2329}, Cella{11, 7, 400}, Cella{11, 9, 148.7671}, Cella{7, 10, 12.3456},
                           Cella{6, 11, 720}, Cella{6, 12, 300}, Cella{6, 14, 420}, Cella{7, 14, 192.3456},
                           Cella{11, 11, 548.7671}, Cella{13, 5, 100}, Cella{13, 7, 1000}, Cella{13, 9, 500},
                           Cella{13, 10, 12.3456}, Cella{13, 11, 1612.3456}, Cella{13, 12, 300},
                           Cella{13, 14, 1312.3456}})
        EXPECT_NEAR(f.Numero(c.riga, c.colonna), c.valore, 1e-9) << c.riga << "," << c.colonna;
    EXPECT_EQ(f.Testo(13, 1), QStringLiteral("Totali"));

    // The units keep the totals of the computation, the table fields at 0.
    const DatiUnita u = LeggiUnita("01001");
    EXPECT_EQ(u.ripartite_proprietario, 0.0);
    EXPECT_EQ(u.individuali_inquilino, 12.3456);
    EXPECT_EQ(u.pagato_proprietario, 300.0);
}

TEST_F(ConsuntivoTabelleTest, SenzaDivisioneDueRighePerUnita)
{
    STACONS2* w = Apri();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Check1->isChecked());
    // The box starts checked, so one click clears it; the asserts before and after prove that the
    // click took effect. Without the split Neri Paolo bears all of unit 2's 400 and 300, the
    // previous owner has no row, and the totals move up from row 13 to row 12.
    Clicca(w->Check1);
    ASSERT_FALSE(w->Check1->isChecked());
    Clicca(w->Command1);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(9, 1), QStringLiteral("Neri Paolo"));
    EXPECT_DOUBLE_EQ(f.Numero(9, 7), 400);
    EXPECT_DOUBLE_EQ(f.Numero(9, 9), 300);
    EXPECT_EQ(f.Testo(11, 1), QString());
    EXPECT_EQ(f.Testo(12, 1), QStringLiteral("Totali"));
    EXPECT_DOUBLE_EQ(f.Numero(12, 11), 1612.3456);
}

TEST_F(ConsuntivoTabelleTest, TabellaCheSiAnnullaSenzaColonneMaNeiTotali)
{
    // By date: the expense before the sale is the previous owner's, the
    // opposite one after it the new owner's; the table totals 0.
    Voce("Scale", 4, 100, 0, 1.0);
    // Unit 1 is stored again with 600 in table 4 and unit 2 gets 400, so 100 splits into 60 and
    // 40. Unit 1's owner nets to 0; in unit 2 the previous owner has +40 and the new one -40.
    Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 600}, {4, 600}}, 2);
    DatiUnita u2 = LeggiUnita("01002");
    u2.valori_tabelle[4] = 400;
    MettiUnita(u2, 2);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Scale", 100);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150801", "Scale", -100);
    STACONS2* w = Apri();
    ASSERT_NE(w, nullptr);
    Clicca(w->Command1);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(3, 10), QStringLiteral("Spese"));
    // Leaving out the table's columns must not leave out its amounts: the new owner's row total is
    // 151.2329 - 40 = 111.2329, while the grand totals stay as they were.
    EXPECT_NEAR(f.Numero(9, 11), 151.2329 - 40, 1e-9);
    EXPECT_NEAR(f.Numero(11, 11), 548.7671 + 40, 1e-9);
    EXPECT_NEAR(f.Numero(13, 11), 1612.3456, 1e-9);
    EXPECT_NEAR(f.Numero(13, 14), 1312.3456, 1e-9);
}

TEST_F(FixtureConsuntivo, ConsuntivoTabelleSenzaUnitaNeTabelle)
{
    Consuntivo c{OpzioniConsuntivo{}};
    c.Carica();
    c.Calcola();
    FoglioModello& f = Inizia_foglio();
    // The result equals the row of the totals, here 6. Without table columns Spese and Saldo stand
    // at 6 and 10, four columns to the left of their places with two tables.
    EXPECT_EQ(FoglioConsuntivoTabelle(f, c, true, {}), 6);
    EXPECT_EQ(f.Testo(3, 6), QStringLiteral("Spese"));
    EXPECT_EQ(f.Testo(4, 10), QStringLiteral("Saldo"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Totali"));
    EXPECT_DOUBLE_EQ(f.Numero(6, 10), 0);
}

TEST_F(FixtureConsuntivo, ConsuntivoTabelleNomeDiOgniEdificio)
{
    Supercondominio(2);
    Unita(1, 1, "Appartamento A1", "00100", "");
    Unita(2, 1, "Appartamento B1", "00200", "");
    Consuntivo c{OpzioniConsuntivo{}};
    c.Carica();
    c.Calcola();
    FoglioModello& f = Inizia_foglio();
    FoglioConsuntivoTabelle(f, c, true, {});
    // Each building's name over its headings, its units under them.
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Edificio A"));
    // The building's name takes row 3, so the headings move down to row 4 and the first unit to
    // row 6; the second building repeats the block seven rows lower.
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Appartamento A1"));
    EXPECT_EQ(f.Testo(10, 1), QStringLiteral("Edificio B"));
    EXPECT_EQ(f.Testo(11, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(13, 1), QStringLiteral("Appartamento B1"));
}

} // namespace
} // namespace zp::test
