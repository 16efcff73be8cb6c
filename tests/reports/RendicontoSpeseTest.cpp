// The expense statement: rows by item and by table, the analytic scan, the
// sheets and the print documents, over a period written record by record.
#include "output/ANTEP.h"
#include "output/Foglio.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "output/FoglioServizio.h"
#include "reports/RendicontoSpese.h"
#include "reports/RigheStampa.h"
#include "reports/STASPE.h"
#include "support/ClicFinestra.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zp::test {

// Checks the expense statement from stored records to its outputs: rows by category or by table,
// filled sheets, printed pages and the window that launches them. The fixture points the program's
// global settings at a temporary folder and creates empty archives, then each test writes items,
// tables and movements through small helpers and calls the report code, which gets its data from
// those archives and globals rather than from arguments. Sheets are read back through F1Book1()
// and pages through StampeRegistrate, which has to exist before the print starts. Expected amounts
// are worked out by hand from the movements written.
class RendicontoSpeseTest : public ::testing::Test {
protected:
    // The globals come first because NomeArchivio receives only the short archive name, so folder
    // and codes must already be set when the archives are created. Every value a test may change,
    // such as gestione_euro, is set again here, since globals outlive the fixture object.
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir_.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        gestione_euro = 1;
        righe_pagina = 60;
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Torino";
        for (const char* b : {"spe", "tab", "ff", "mc"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
    }
    // Destroys the sheet instance after each test, so that cells filled by one test cannot satisfy
    // the checks of the next.
    void TearDown() override { delete Foglio::Istanza(); }

    // Opens, writes one record and closes again, so no handle from the helper is still open when
    // the report opens the same archive. The ASSERT macros return from this helper only: the test
    // is marked failed but its body goes on.
    template <class R> static void Scrivi1(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    // The description doubles as the record key, and movements refer to an item by that same text.
    static void Voce(const char* descrizione, const char* categoria, int16_t tabella, int16_t tipo)
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.categoria = categoria;
        // Built with the program's own function, so the combined field has the form the program
        // gives it and not a second definition kept in the test.
        v.categoria_descrizione = CategoriaDescrizioneVoce(categoria, descrizione);
        v.numero_tabella = tabella;
        v.tipo_voce = tipo;
        Scrivi1("spe", QString::fromLatin1(descrizione), v);
    }
    static void Tabella(int16_t numero, const char* descrizione)
    {
        DatiTabella t;
        t.descrizione = descrizione;
        // The key is the number padded to three digits, so table 1 is stored under "001"; the
        // padding keeps text order equal to numeric order.
        Scrivi1("tab", QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), t);
    }
    void Movimento(const char* data, const char* voce, int16_t tipo, double avere, const char* descrizione = "",
                   const char* fornitore = "")
    {
        DatiMovimento m;
        m.data = data;
        m.voce_spesa = voce;
        // Item name followed by a yyyymmdd date: for one item, comparing this text is comparing
        // dates, so "Pulizia20240201" precedes "Pulizia20240302".
        m.voce_data = std::string(voce) + data;
        m.tipo = tipo;
        m.avere = avere;
        m.descrizione = descrizione;
        m.codice_fornitore = fornitore;
        // The counter is raised before use, so the first key is "00000001" and no two movements of
        // a test share one. GoogleTest builds a new fixture per test, which restarts the count.
        Scrivi1("mc", QStringLiteral("%1").arg(++numero_, 8, 10, QLatin1Char('0')), m);
    }

    TempDir dir_;
    int numero_ = 0;
};

using RigaAttesa = std::tuple<const char*, double, const char*>;

// Compares in order, so it checks the sorting as well as the figures. The size check must come
// first, because the loop indexes righe by the length of attese; on a mismatch it leaves the
// helper before any access past the end.
static void ConfrontaRighe(const std::vector<RigaRendiconto>& righe, const std::vector<RigaAttesa>& attese)
{
    ASSERT_EQ(righe.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(righe[i].voce, QString::fromLatin1(std::get<0>(attese[i]))) << i;
        EXPECT_DOUBLE_EQ(righe[i].importo, std::get<1>(attese[i])) << i;
        EXPECT_EQ(righe[i].gruppo, QString::fromLatin1(std::get<2>(attese[i]))) << i;
    }
}

// Movement kinds 1 to 4 add up, while 5 and 7 do not: Pulizia is 100.5 + 10 = 110.5 without the
// 999, and Acqua is 20 + 5.25 = 25.25. An item with nothing to add still gives a row at 0. Items
// are written out of order, so the expected list also proves the sorting by category and then by
// item.
TEST_F(RendicontoSpeseTest, RowsByItemCountOnlyExpensesOfItemsOfKindsZeroAndOne)
{
    Voce("Pulizia", "Manutenzione", 1, 0);
    Voce("Ascensore", "Manutenzione", 1, 0);
    Voce("Acqua", "Consumi", 1, 1);
    Voce("Rimborso", "Consumi", 1, 2);  // credit item: never a row
    Voce("Giardino", "Manutenzione", 1, 0);
    Movimento("20240110", "Pulizia", 1, 100.5);
    Movimento("20240111", "Pulizia", 2, 10);
    Movimento("20240112", "Pulizia", 5, 999);      // receipt
    Movimento("20240113", "Acqua", 3, 20);
    Movimento("20240114", "Acqua", 4, 5.25);
    Movimento("20240115", "Ascensore", 7, 50);     // credit
    Movimento("20240116", "Giardino", 1, 30);
    Movimento("20240117", "Giardino", 1, -30);     // totals 0
    Movimento("20240118", "Rimborso", 1, 40);      // item that is not a row
    Movimento("20240119", "Sparita", 1, 40);       // item that no longer exists
    ConfrontaRighe(CaricaVociPerCategoria(), {{"Acqua", 25.25, "Consumi"},
                                              {"Ascensore", 0, "Manutenzione"},
                                              {"Giardino", 0, "Manutenzione"},
                                              {"Pulizia", 110.5, "Manutenzione"}});
}

// The table name has to be compared before the item. Sorting on the two joined by a blank would
// put "Scale B A pulizia" ahead of "Scale Luce", whereas Scale comes first here. A row without a
// group takes its place by its own description: Orfana < Scale < Scale B < Sparita < Spese
// individuali < Zuppa.
TEST_F(RendicontoSpeseTest, RowsByTableStayGroupedWhenOneTableNameBeginsAnother)
{
    Tabella(1, "Scale");
    Tabella(2, "Scale B");
    Voce("A pulizia", "X", 2, 0);
    Voce("Luce", "X", 1, 0);
    Voce("Z riparazioni", "X", 1, 0);
    Voce("Contatore", "X", 2, 1);   // individual: its own group whatever the table
    // No table 9 nor 8: an empty group, and each sorts by its description
    // among the other rows.
    Voce("Orfana", "X", 9, 0);
    Voce("Sparita", "X", 8, 0);
    Voce("Zuppa", "X", 8, 0);
    Movimento("20240110", "Luce", 1, 1);
    ConfrontaRighe(CaricaVociPerTabella(), {{"Orfana", 0, ""},
                                            {"Luce", 1, "Scale"},
                                            {"Z riparazioni", 0, "Scale"},
                                            {"A pulizia", 0, "Scale B"},
                                            {"Sparita", 0, ""},
                                            {"Contatore", 0, "Spese individuali"},
                                            {"Zuppa", 0, ""}});
}

TEST_F(RendicontoSpeseTest, SheetByItemShowsGroupsSubtotalsAndTotal)
{
    Voce("Pulizia", "Manutenzione", 1, 0);
    Voce("Ascensore", "Manutenzione", 1, 0);
    Voce("Giardino", "Verde", 1, 0);
    Voce("Acqua", "Consumi", 1, 0);
    Movimento("20240110", "Pulizia", 1, 100);
    Movimento("20240111", "Ascensore", 1, 50.5);
    Movimento("20240112", "Acqua", 1, 20);
    CaricaFoglioVoci(QStringLiteral("RENDICONTO SPESE"));
    FoglioModello& f = F1Book1();
    // Each entry is row, column and text. The gaps in the row numbers matter: row 5 holds the
    // subtotal of Consumi and row 6 separates it from the next heading at 7.
    const std::vector<std::tuple<int, int, QString>> testi = {
        {1, 1, "RENDICONTO SPESE"}, {3, 1, "Consumi"}, {4, 1, "Acqua"},   {7, 1, "Manutenzione"},
        {8, 1, "Ascensore"},        {9, 1, "Pulizia"}, {12, 1, "Verde"}, {14, 1, "Totale"}};
    for (const auto& [r, c, t] : testi) EXPECT_EQ(f.Testo(r, c), t) << r;
    // All in column 2. Row 10 is 50.5 + 100 = 150.5, and row 14 adds the group subtotals, 20 +
    // 150.5 = 170.5.
    const std::vector<std::tuple<int, double>> numeri = {{4, 20}, {5, 20}, {8, 50.5}, {9, 100}, {10, 150.5}, {14, 170.5}};
    for (const auto& [r, n] : numeri) EXPECT_DOUBLE_EQ(f.Numero(r, 2), n) << r;
    // A top border of style 2 marks both subtotal and grand total; on this sheet bold type tells
    // headings and the total from a subtotal.
    EXPECT_EQ(f.Stile(10, 2).alto.stile, 2);
    EXPECT_FALSE(f.Stile(10, 2).carattere.grassetto);
    EXPECT_EQ(f.Stile(14, 2).alto.stile, 2);
    EXPECT_TRUE(f.Stile(14, 1).carattere.grassetto);
    EXPECT_TRUE(f.Stile(7, 1).carattere.grassetto);
    EXPECT_EQ(f.Contenuto(13, 2), FoglioContenuto::Vuota); // a group totalling 0 gets no subtotal
    EXPECT_EQ(f.Stile(14, 2).formato, QStringLiteral("#.##0,00"));
}

// Marzo is written before Febbraio, yet must come second under Pulizia. Kind 6 is left out, so
// Ascensore stays at 5 and the total is 5 + 30.25 = 35.25. Supplier F99 has no record and leaves
// its cell empty instead of dropping the row.
TEST_F(RendicontoSpeseTest, AnalyticSheetFollowsItemAndDate)
{
    DatiFornitore ff;
    ff.nominativo = "Rossi Srl";
    Scrivi1("ff", QStringLiteral("F01"), ff);
    Movimento("20240302", "Pulizia", 1, 10, "Marzo", "F01");
    Movimento("20240201", "Pulizia", 1, 20.25, "Febbraio", "F99");
    Movimento("20240101", "Ascensore", 3, 5, "Gennaio");
    Movimento("20240101", "Ascensore", 6, 5, "Incasso");
    CaricaFoglioAnalitico(QStringLiteral("Analitico"));
    FoglioModello& f = F1Book1();
    const std::vector<std::tuple<int, int, QString>> testi = {
        {3, 1, "Voce di spesa/Descrizione"}, {4, 1, "Ascensore"}, {5, 1, "Gennaio"},   {5, 2, "01/01/2024"},
        {7, 1, "Pulizia"},                   {8, 1, "Febbraio"},  {8, 3, ""},          {9, 3, "Rossi Srl"},
        {12, 1, "Totale"}};
    for (const auto& [r, c, t] : testi) EXPECT_EQ(f.Testo(r, c), t) << r << "," << c;
    // The date goes in as text already in dd/mm/yyyy form, not as a number with a date format.
    EXPECT_EQ(f.Contenuto(5, 2), FoglioContenuto::Testo);
    EXPECT_DOUBLE_EQ(f.Numero(6, 4), 5);
    EXPECT_DOUBLE_EQ(f.Numero(10, 4), 30.25);
    EXPECT_DOUBLE_EQ(f.Numero(12, 4), 35.25);
    EXPECT_TRUE(f.Stile(10, 4).carattere.grassetto);
    EXPECT_EQ(f.Stile(10, 4).alto.stile, 2);
}

TEST_F(RendicontoSpeseTest, AnalyticSheetWithoutRegistrationsShowsZeroSubtotalAndTotal)
{
    CaricaFoglioAnalitico(QStringLiteral("Analitico"));
    FoglioModello& f = F1Book1();
    // The kind of content is checked besides the value, because the cell must hold a real 0. The
    // sheet by item behaves differently and leaves the amount of a zero group empty.
    EXPECT_EQ(f.Contenuto(4, 4), FoglioContenuto::Numero);
    EXPECT_DOUBLE_EQ(f.Numero(4, 4), 0);
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Totale"));
    EXPECT_EQ(f.Contenuto(6, 4), FoglioContenuto::Numero);
}

// The margin is (80 - length) / 2, rounded to the even number on a tie, so lengths 17 and 15 both
// give 32. Length is taken without outer blanks: "  ab  " counts as 2 and gets 39, but is then
// printed with its blanks. A negative margin becomes 0.
TEST(RigheStampaRendiconto, TitleIsCentredWithHalvesToEven)
{
    const std::vector<std::pair<QString, int>> casi = {
        {QStringLiteral("RENDICONTO SPESE"), 32}, // L 16
        {QString(17, QLatin1Char('x')), 32},       // 31.5 -> 32
        {QString(15, QLatin1Char('x')), 32},       // 32.5 -> 32
        {QStringLiteral("  ab  "), 39},            // outer blanks do not count
        {QString(82, QLatin1Char('x')), 0},        // too long: no blanks
        {QString(120, QLatin1Char('x')), 0}};
    for (const auto& [testo, spazi] : casi) EXPECT_EQ(RigaTitolo(testo), QString(spazi, QLatin1Char(' ')) + testo);
}

TEST(RigheStampaRendiconto, AmountsAreRightAlignedAndNeverCut)
{
    EXPECT_EQ(ImportoInColonna(1234.5, QStringLiteral("####,##0.00"), 12), QStringLiteral("    1.234,50"));
    EXPECT_EQ(ImportoInColonna(1234567890.5, QStringLiteral("####,##0.00"), 12), QStringLiteral("1.234.567.890,50"));
    EXPECT_EQ(ImportoInColonna(1500, QStringLiteral("###,###,##0"), 12), QStringLiteral("       1.500"));
}

TEST_F(RendicontoSpeseTest, PrintByTableLaysOutColumnsAndTotal)
{
    StampeRegistrate stampe;
    Tabella(1, "Generale");
    Voce("Pulizia", "X", 1, 0);
    Voce("Luce", "X", 1, 0);
    Movimento("20240110", "Pulizia", 1, 1234.5);
    Movimento("20240110", "Luce", 1, 10);
    StampaRendicontoTabelle(QStringLiteral("RENDICONTO SPESE"), false);
    ASSERT_EQ(stampe.conta(), 1);
    const QStringList r = stampe.ultima().pagine.at(0).righe();
    const QStringList attese = {"Condominio Aurora", "Via Roma 1", "Torino", "",
                                QString(32, ' ') + "RENDICONTO SPESE", "", "", "Generale",
                                "Luce                                  10,00",
                                "Pulizia                            1.234,50",
                                QString(32, ' ') + "------------",
                                QString(31, ' ') + "    1.244,50", "",
                                "Totale                             1.244,50"};
    // Only the leading lines are compared, so the page may go on after the total; the check keeps
    // r[i] within the page.
    ASSERT_GE(r.size(), attese.size());
    for (int i = 0; i < attese.size(); ++i) EXPECT_EQ(r[i], attese[i]) << i;
}

TEST_F(RendicontoSpeseTest, PrintAnalyticWithoutRegistrations)
{
    StampeRegistrate stampe;
    // With the setting at 0 the analytic print still shows two decimals, as the "0,00" below
    // requires.
    gestione_euro = 0;
    StampaRendicontoAnalitico(QStringLiteral("RENDICONTO SPESE"), false);
    ASSERT_EQ(stampe.conta(), 1);
    const QStringList r = stampe.ultima().pagine.at(0).righe();
    ASSERT_GE(r.size(), 12);
    EXPECT_EQ(r[6], QStringLiteral("Voce di spesa/Descrizione       Data        Fornitore                          Importo"));
    // Dashes, subtotal and total all end at column 86: 76 + 10, 82 + 4 and 6 + 68 + 12.
    EXPECT_EQ(r[8], QString(76, ' ') + "----------");
    EXPECT_EQ(r[9], QString(82, ' ') + "0,00");
    EXPECT_EQ(r[10], QString());
    EXPECT_EQ(r[11], "Totale" + QString(68, ' ') + "        0,00");
}

TEST_F(RendicontoSpeseTest, ThePrintByTablePutsAnItemWithoutTableAmongTheRowsByItsDescription)
{
    StampeRegistrate stampe;
    Tabella(1, "Scale");
    Voce("Luce", "X", 1, 0);
    Voce("Bollette", "X", 7, 0); // no table 7
    Voce("Zuppa", "X", 7, 0);
    Movimento("20240110", "Luce", 1, 10);
    Movimento("20240110", "Bollette", 1, 20);
    Movimento("20240110", "Zuppa", 1, 30);
    STASPE w;
    w.show();
    // Clicks near the left edge, on the indicator: a radio button reacts only on its indicator and
    // label, so the default click at the centre of a wide one could miss.
    QTest::mouseClick(w.Option2, Qt::LeftButton, {}, QPoint(6, w.Option2->height() / 2));
    ASSERT_TRUE(w.Option2->isChecked());
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(stampe.conta(), 1);
    QStringList voci;
    for (const PaginaStampa& p : stampe.ultima().pagine)
        for (const QString& r : p.righe())
            if (r.startsWith(QStringLiteral("Bollette")) || r.startsWith(QStringLiteral("Scale"))
                || r.startsWith(QStringLiteral("Luce")) || r.startsWith(QStringLiteral("Zuppa")))
                voci << r.section(u' ', 0, 0);
    EXPECT_EQ(voci, (QStringList{"Bollette", "Scale", "Luce", "Zuppa"}));
}

// The clicks build on each other, so their order matters. Check1 and Check3 exclude one another by
// disabling the other box; Check2 moves the choice back to Option1 and disables Option2, even
// though Option2 was selected just before. Command1 then runs with Check2 and Check3 on.
TEST_F(RendicontoSpeseTest, WindowInterlocksAndDispatch)
{
    STASPE w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("RENDICONTO SPESE"));
    EXPECT_TRUE(w.Option1->isChecked());
    Clicca(w.Check1);
    EXPECT_FALSE(w.Check3->isEnabled());
    Clicca(w.Check1);
    EXPECT_TRUE(w.Check3->isEnabled());
    Clicca(w.Check3);
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Check1->isChecked());
    Clicca(w.Option2);
    EXPECT_TRUE(w.Option2->isChecked());
    Clicca(w.Check2);
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_FALSE(w.Option2->isEnabled());
    Clicca(w.Command1); // analytic into the sheet
    EXPECT_EQ(F1Book1().Testo(3, 1), QStringLiteral("Voce di spesa/Descrizione"));
}

} // namespace zp::test
