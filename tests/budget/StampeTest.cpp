// The prints of the ordinary budget: the budget by category and by table
// (printed and in the spreadsheet), the allocation per unit and the
// allocation by table.
#include "FixtureBilancio.h"

#include "budget/STAPREV.h"
#include "budget/STAPREV2.h"
#include "budget/STAPREV3.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Prepares the tables and expense items shared by the tests of both layouts; each test adds its
// own budget lines, then checks the report's lines, the sheet or the window.
class StampaPrevTest : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        // The expected texts depend on these records: Caldaia is in Riscaldamento on table 1,
        // Pulizie in Generali on table 1, and Luce in Generali on table 2.
        TabelleEVociDelleStampe();
    }
    // A page break becomes a marker that takes one place in the list, so the indexes used by the
    // tests count it. Bold is lost here and is checked on the report itself.
    static std::vector<QString> Testi(const std::vector<RigaReport>& r)
    {
        std::vector<QString> t;
        for (const auto& l : r)
            t.push_back(l.nuova_pagina ? QStringLiteral("<pagina>") : l.testo);
        return t;
    }
};

// Four spaces and a description padded to 30 put the amount in columns 35 to 46, which is why the
// rules and subtotals below start after 34 spaces. A longer description would not be cut and would
// push the amount to the right.
QString Riga4(const char* d, const char* importo)
{
    return QStringLiteral("    ") + QString::fromUtf8(d).leftJustified(30, u' ') + QString::fromUtf8(importo).rightJustified(12, u' ');
}

TEST_F(StampaPrevTest, PerCategoriaConSottototaliETitoloCentrato)
{
    // The lines are stored out of order on purpose: the report must come out by category, then by
    // item, whatever their numbers.
    Riga(0, "Caldaia", "Caldaia", 500);
    Riga(1, "Pulizia", "Pulizie", 100);
    Riga(2, "Lampadine", "Luce", 20.5);
    Riga(3, "Scale", "Pulizie", 50);
    auto righe = CaricaRighePreventivo(false);
    // The reports take the lines in the order given, so sorting comes between loading and
    // printing.
    Ordinades(righe);
    const QString titolo = QStringLiteral("Bilancio preventivo dal 01/01/2015 al 31/12/2015"); // 47 characters
    // Both figures agree with centring on 80 columns: (80 - 48) / 2 is 16 for the title, and (80 -
    // 45) / 2 is 17.5, brought up to 18.
    EXPECT_EQ(SpaziTitolo(titolo), 16);
    EXPECT_EQ(SpaziTitolo(QString(45, u'x')), 18);
    const auto report = ReportPerCategoria(righe, titolo);
    // The item's subtotal stands in the first amount column; the category's stands beside it, on
    // the last item of the category. Luce therefore shows 20,50 alone, and Pulizie shows 150,00
    // next to 170,50. The second column ends at column 60, as does the grand total: 6 + 38 + 16.
    const std::vector<QString> attese = {
        QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
        QString(16, u' ') + titolo, QString(),
        QStringLiteral("Generali"), QString(), QStringLiteral("    Luce"), Riga4("Lampadine", "20,50"),
        QString(34, u' ') + QStringLiteral("------------"), QString(34, u' ') + QStringLiteral("20,50").rightJustified(12),
        QString(), QStringLiteral("    Pulizie"), Riga4("Pulizia", "100,00"), Riga4("Scale", "50,00"),
        QString(34, u' ') + QStringLiteral("------------  ------------"),
        QString(33, u' ') + QStringLiteral("150,00").rightJustified(13) + u' ' + QStringLiteral("170,50").rightJustified(13),
        QString(), QStringLiteral("Riscaldamento"), QString(), QStringLiteral("    Caldaia"), Riga4("Caldaia", "500,00"),
        QString(34, u' ') + QStringLiteral("------------  ------------"),
        QString(33, u' ') + QStringLiteral("500,00").rightJustified(13) + u' ' + QStringLiteral("500,00").rightJustified(13),
        QString(), QStringLiteral("Totale") + QString(38, u' ') + QStringLiteral("670,50").rightJustified(16)};
    EXPECT_EQ(Testi(report), attese);
    // Index 4 is the title, after three lines of heading and a blank; index 9 is the line of
    // Lampadine.
    EXPECT_TRUE(report[4].grassetto);
    EXPECT_TRUE(report.back().grassetto);
    EXPECT_FALSE(report[9].grassetto);
}

TEST_F(StampaPrevTest, PerTabellaTotaliMaiTagliatiEPagine)
{
    Riga(0, "Pulizia", "Pulizie", 12345678.9);
    Riga(1, "Lampadine", "Luce", 10);
    // The page height reaches the report through this shared variable and not as an argument, so
    // it must be set before the report is built.
    righe_pagina = 12;
    auto righe = CaricaRighePreventivo(true);
    Ordinades(righe);
    EXPECT_EQ(righe[0].tabella, QStringLiteral("Generale"));
    // Six lines of heading, the table's name and a blank come first, so the first budget line has
    // index 8.
    const auto t = Testi(ReportPerTabella(righe, QStringLiteral("Titolo")));
    // The total of 10 million or more keeps every figure.
    EXPECT_EQ(t[8], QStringLiteral("Pulizia").leftJustified(31, u' ') + QStringLiteral("12.345.678,90"));
    // The subtotal has 13 characters and starts after 31 spaces, the same column as the amount of
    // the line and the grand total at the end.
    EXPECT_EQ(t[10], QString(31, u' ') + QStringLiteral("12.345.678,90"));
    // Counter 7 + 1 + 2 = 10, then 13 > 12: a new page with the heading.
    EXPECT_EQ(t[18], QStringLiteral("<pagina>"));
    // After the marker at 18 come the three lines of the condominium and a blank, so the repeated
    // title is at 18 + 5.
    EXPECT_EQ(t[23], QString(SpaziTitolo(QStringLiteral("Titolo")), u' ') + QStringLiteral("Titolo"));
    EXPECT_EQ(t.back(), QStringLiteral("Totale") + QString(25, u' ') + QStringLiteral("12.345.688,90"));
}

TEST_F(StampaPrevTest, RigheFinoAlPrimoBucoESenzaLimiteDiMille)
{
    for (int i = 0; i < 1005; ++i)
        Riga(i, "Riga", "Pulizie", 1);
    // Number 1005 is left free. The expected count fails both if loading stops at a thousand and
    // if it passes the gap, which would give 1006.
    Riga(1006, "Dopo il buco", "Pulizie", 1);
    EXPECT_EQ(CaricaRighePreventivo(false).size(), 1005u);
}

TEST_F(StampaPrevTest, FoglioPerTabellaEPerCategoriaDiUnaRiga)
{
    Riga(0, "Pulizia", "Pulizie", 100.25);
    auto righe = CaricaRighePreventivo(true);
    FoglioModello& f = Inizia_foglio();
    // The value returned is the row of the grand total, the last one written: 7 here and 8 by
    // category, which has one more level of heading.
    EXPECT_EQ(FoglioPerTabella(f, righe, QStringLiteral("Titolo")), 7);
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Titolo   Condominio Aurora"));
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Generale"));
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Pulizia"));
    EXPECT_DOUBLE_EQ(f.Numero(5, 2), 100.25);
    EXPECT_EQ(f.Testo(7, 1), QStringLiteral("Totale"));
    EXPECT_DOUBLE_EQ(f.Numero(7, 2), 100.25);
    EXPECT_EQ(f.Stile(5, 2).alto.stile, 2);

    // The lines are loaded again because the argument selects the layout they are prepared for, by
    // table or by category.
    righe = CaricaRighePreventivo(false);
    FoglioModello& g = Inizia_foglio();
    g.Cancella(-1, -1, -1, -1, 1);
    EXPECT_EQ(FoglioPerCategoria(g, righe, QStringLiteral("Titolo")), 8);
    EXPECT_EQ(g.Testo(3, 1), QStringLiteral("Generali"));
    EXPECT_EQ(g.Testo(4, 1), QStringLiteral("Pulizie"));
    EXPECT_EQ(g.Testo(5, 1), QStringLiteral("Pulizia"));
    // One item makes up the whole category, so its subtotal in column 2 and the category's in
    // column 3 share row 6 with the same amount.
    EXPECT_DOUBLE_EQ(g.Numero(6, 2), 100.25);
    EXPECT_DOUBLE_EQ(g.Numero(6, 3), 100.25);
    EXPECT_DOUBLE_EQ(g.Numero(8, 3), 100.25);
}

TEST_F(StampaPrevTest, FinestraDaComandoStampaOFoglio)
{
    Esegui_comando(QStringLiteral("amf3"));
    auto* w = qobject_cast<STAPREV*>(Finestra(QStringLiteral("STAPREV")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text1->text(), QStringLiteral("Bilancio preventivo dal 01/01/2015 al 31/12/2015"));
    MostraPerClic(w);
    // With no budget lines the command tells it and the window stays open; the same window is used
    // for the rest of the test.
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Nessun bilancio preventivo registrato"), 48, QString()}));
    Riga(0, "Pulizia", "Pulizie", 100);
    Clicca(w->check3);
    ASSERT_TRUE(w->check3->isChecked());
    // With the spreadsheet chosen, this option of the printed form cannot be changed.
    EXPECT_FALSE(w->Check1->isEnabled());
    Clicca(w->command1);
    // Row 5 shows that the window starts by category: by table, the first line would be in row 4.
    EXPECT_EQ(F1Book1().Testo(5, 1), QStringLiteral("Pulizia"));
    MostraPerClic(w);
    Clicca(w->check3);
    ASSERT_FALSE(w->check3->isChecked());
    Clicca(w->command1);
    // Exactly one print: neither the attempt without lines nor the spreadsheet counted as one.
    ASSERT_EQ(stampe.conta(), 1);
}

// A line whose expense item no longer exists gives its own message once,
// and no message of a missing table; a line whose table is gone gives that
// one. Both lines are printed, in either layout.
TEST_F(StampaPrevTest, OneMessagePerMissingItemOrTable)
{
    Voce("Ascensore", "Generali", 9); // table 9 does not exist
    Riga(0, "Revisione", "Ascensore", 80);
    // No item of this name is registered, which stands for an item deleted after the line was
    // entered.
    Riga(1, "Vecchia", "Voce cancellata", 30);
    Riga(2, "Pulizia", "Pulizie", 100);
    Esegui_comando(QStringLiteral("amf3"));
    auto* w = qobject_cast<STAPREV*>(Finestra(QStringLiteral("STAPREV")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    // Both layouts run in the same window, so the messages are cleared and the prints counted
    // afresh for each.
    for (QRadioButton* disposizione : {w->Option1, w->Option2}) {
        SCOPED_TRACE(disposizione->text().toStdString());
        Clicca(disposizione);
        ASSERT_TRUE(disposizione->isChecked());
        messaggi.azzera();
        const int prima = stampe.conta();
        Clicca(w->command1);
        // Exact equality also proves that there is no third message: the line without an item must
        // not complain of its table as well. The messages follow the order of the lines, Revisione
        // before Vecchia.
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Una tabella non risulta più registrata"), 48, QStringLiteral("Errore")},
                      {QStringLiteral("La spesa Voce cancellata non risulta più registrata"), 48, QStringLiteral("Errore")}}));
        ASSERT_EQ(stampe.conta(), prima + 1);
        const QString testo = stampe.ultima().pagine.front().righe().join(QLatin1Char('\n'));
        for (const char* riga : {"Revisione", "Vecchia", "Pulizia"})
            EXPECT_TRUE(testo.contains(QLatin1String(riga))) << riga;
    }
}

// Figures for both allocation prints. Pulizia, 1000 by 600 and 400, gives unit 1 a share of 600,
// halved between owner and tenant, and unit 2 all 400 to the owner, having no tenant. Lampadine,
// 300 in equal parts, adds 150 to each owner. The owners owe 450 and 550, the tenant 300.
class RipartizioneStampaTest : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Scale", TipoTabella_Millesimale);
        Tabella(3, "Acqua", TipoTabella_Contatori);
        // No item uses this table, though unit 1 has a value in it; the print by table must drop
        // its columns.
        Tabella(4, "Non usata", TipoTabella_Millesimale);
        Voce("Pulizie", "Generali", 1, 50, 50);
        Voce("Luce", "Generali", 2);
        Persona("00100", "Rossi Mario");
        Persona("00200", "Verdi Luca");
        Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 600}, {2, 1}, {4, 5}});
        // Owner 00999 is deliberately left out of the persons.
        Unita(1, 2, "Appartamento 2", "00999", "", {{1, 400}, {2, 1}});
        Riga(0, "Pulizia", "Pulizie", 1000);
        Riga(1, "Lampadine", "Luce", 300);
    }
};

// The check boxes of the columns stand in two columns: Tab goes down the
// first, then down the second, then on to the buttons.
TEST_F(RipartizioneStampaTest, TabGoesDownTheLeftColumnOfBoxesThenTheRight)
{
    Esegui_comando(QStringLiteral("amf4"));
    auto* w = qobject_cast<STAPREV2*>(Finestra(QStringLiteral("STAPREV2")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    QStringList percorso;
    // Thirteen steps for eleven boxes and two buttons. The loop ends early if nothing has the
    // focus, and the list then differs instead of a null pointer being used.
    for (int i = 0; i < 13 && QApplication::focusWidget() != nullptr; ++i) {
        // The name is taken before Tab is pressed, so the first entry is the widget that has the
        // focus when the window opens.
        percorso << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QStringList atteso = {QStringLiteral("Check1"), QStringLiteral("Check2"), QStringLiteral("Check3"),
                                QStringLiteral("Check4"), QStringLiteral("Check5"), QStringLiteral("Check6"),
                                QStringLiteral("Check7"), QStringLiteral("Check8"), QStringLiteral("Check9"),
                                QStringLiteral("Check10"), QStringLiteral("Check11"), QStringLiteral("command1"),
                                QStringLiteral("Command2")};
    EXPECT_EQ(percorso, atteso);
}

TEST_F(RipartizioneStampaTest, PerUnitaRicalcolaEScriveLeColonneScelte)
{
    Esegui_comando(QStringLiteral("amf4"));
    auto* w = qobject_cast<STAPREV2*>(Finestra(QStringLiteral("STAPREV2")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    Clicca(w->command1);
    // The owner code 00999 names nobody: one message.
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Un nominativo non risulta più registrato")});
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Condominio Aurora   Bilancio preventivo dal 01/01/2015 al 31/12/2015"));
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(f.Testo(3, 11), QStringLiteral("Importo rata inquil."));
    EXPECT_EQ(f.Testo(4, 5), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.Testo(4, 6), QStringLiteral("Verdi Luca"));
    // Columns 7 to 10 are the owner's total, the tenant's total, the number of instalments and the
    // owner's instalment: 450 / 3 is 150, and in the next row 550 / 3 is 183.33.
    EXPECT_DOUBLE_EQ(f.Numero(4, 7), 450);
    EXPECT_DOUBLE_EQ(f.Numero(4, 8), 300);
    EXPECT_DOUBLE_EQ(f.Numero(4, 9), 3);
    EXPECT_DOUBLE_EQ(f.Numero(4, 10), 150);
    EXPECT_DOUBLE_EQ(f.Numero(5, 10), 183.33);
    EXPECT_EQ(f.Testo(5, 5), QString());
    // The print also stores the recalculated amounts in the units' records, so it is not a mere
    // reading of the archive.
    EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01002")).preventivo_proprietario, 550);

    // Fewer columns, rounding flag stored: owner instalments up to the euro.
    DatiGestione g = LeggiGestione();
    // Changed in the archive with the window already open: the next click must read the period
    // again.
    g.arrotondamento = 1.0;
    Gestione(g);
    MostraPerClic(w);
    // With the first nine columns off, the two instalment columns move left to 1 and 2, so column
    // 3 has no heading.
    for (int i = 1; i <= 9; ++i)
        if (w->Check[static_cast<size_t>(i)]->isChecked()) Clicca(w->Check[static_cast<size_t>(i)]);
    for (int i = 1; i <= 9; ++i)
        ASSERT_FALSE(w->Check[static_cast<size_t>(i)]->isChecked()) << i;
    Clicca(w->command1);
    FoglioModello& h = F1Book1();
    EXPECT_EQ(h.Testo(3, 1), QStringLiteral("Importo rata prop."));
    // 183.33 is brought up to the next whole euro.
    EXPECT_DOUBLE_EQ(h.Numero(5, 1), 184);
    EXPECT_EQ(h.Testo(3, 3), QString());
}

// In euro, 1000 over 3 instalments gives 334 with the flag at 1, 333.33 at 0 and 333.3333 at 2,
// the four decimals of Currency. In lire, 123456 / 12 is 10288, which goes up to the next
// thousand, 11000.
TEST(RataMostrata, ArrotondamentoDallaGestione)
{
    DatiGestione g;
    g.numero_rate = 3;
    gestione_euro = 1;
    g.arrotondamento = 1.0;
    EXPECT_EQ(RataMostrata(1000, g), Currency(334));
    g.arrotondamento = 0.0;
    EXPECT_EQ(RataMostrata(1000, g), Currency(333.33));
    g.arrotondamento = 2.0;
    EXPECT_EQ(RataMostrata(1000, g), Currency(333.3333));
    gestione_euro = 0;
    g.numero_rate = 12;
    g.arrotondamento = 1.0;
    EXPECT_EQ(RataMostrata(123456, g), Currency(11000));
    // Instalments entered by hand have no calculated amount, so zero is shown.
    g.rate_manuali = 1;
    EXPECT_EQ(RataMostrata(123456, g), Currency());
    // The currency is a global shared with the other tests, so it is put back to euro. The checks
    // above do not leave the function when they fail, so this line is still reached.
    gestione_euro = 1;
}

TEST_F(RipartizioneStampaTest, PerTabellaColonneTotaliEVuoteEliminate)
{
    DatiScadenza s;
    s.codice_unita = "01001";
    s.unita_data = "0100120150101";
    s.tipo = TipoScadenza_SaldoPrecedenteProprietario;
    s.addebito = 150;
    Metti("sd", QStringLiteral("00000001"), s);
    // The same record is reused with another type and a debit equal to its credit: it must leave a
    // balance of 0 on the tenant's row, while the first one leaves 150 on the owner's.
    s.tipo = 17;
    s.addebito = 40;
    s.accredito = 40;
    Metti("sd", QStringLiteral("00000002"), s);

    Esegui_comando(QStringLiteral("amf5"));
    auto* w = qobject_cast<STAPREV3*>(Finestra(QStringLiteral("STAPREV3")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    Clicca(w->Check1);
    ASSERT_TRUE(w->Check1->isChecked());
    Clicca(w->command1);
    EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    // Sized by the tables listed times the "bp" counter, which no
    // operation advances: 10.
    EXPECT_EQ(w->ProgressBar1->maximum(), 10);
    FoglioModello& f = F1Book1();
    // Tables 1, 2, 4 listed (3 is a meters table); 4 allocates nothing and
    // its columns are gone: Generale in 5-6, Scale in 7-8, the total in 9
    // (11 before the deletion) and the balance in 9 + 2.
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(3, 5), QStringLiteral("Tabella:"));
    EXPECT_EQ(f.Testo(3, 6), QStringLiteral("Generale"));
    EXPECT_EQ(f.Testo(3, 8), QStringLiteral("Scale"));
    EXPECT_EQ(f.Testo(3, 9), QStringLiteral("Totale"));
    EXPECT_EQ(f.Testo(4, 9), QStringLiteral("Spese"));
    EXPECT_EQ(f.Testo(3, 11), QStringLiteral("Saldo"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Appartamento 1"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.Testo(6, 5), QStringLiteral("600,000"));
    // Each unit takes a row for its name, one for the owner and one for the tenant: row 6 is
    // Rossi, row 7 Verdi, each with half of 600.
    EXPECT_DOUBLE_EQ(f.Numero(6, 6), 300);
    EXPECT_DOUBLE_EQ(f.Numero(7, 6), 300);
    EXPECT_DOUBLE_EQ(f.Numero(6, 8), 150);
    // The owner's total adds the tables, 300 and 150; the previous balance stays apart in column
    // 11.
    EXPECT_DOUBLE_EQ(f.Numero(6, 9), 450);
    EXPECT_DOUBLE_EQ(f.Numero(6, 11), 150);
    EXPECT_DOUBLE_EQ(f.Numero(7, 11), 0);
    EXPECT_EQ(f.Testo(9, 1), QString()); // owner 00999: no name, no message
    EXPECT_EQ(f.Testo(12, 1), QStringLiteral("Totali"));
    // The totals give back the amounts of the budget lines: 300 + 300 + 400 is 1000, 150 + 150 is
    // 300, and together 1300.
    EXPECT_DOUBLE_EQ(f.Numero(12, 6), 1000);
    EXPECT_DOUBLE_EQ(f.Numero(12, 8), 300);
    EXPECT_DOUBLE_EQ(f.Numero(12, 9), 1300);
    EXPECT_TRUE(messaggi.vuoto());
    // The work fields keep the last table's amounts (table 4: zero).
    const auto edi = Tutti<DatiUnita>("edi");
    // Each table overwrites this field. If table 4 were skipped, the 150 of table 2 would still be
    // here.
    EXPECT_EQ(edi.at(QStringLiteral("01001")).ripartite_proprietario, 0.0);
}

} // namespace
} // namespace zp::test
