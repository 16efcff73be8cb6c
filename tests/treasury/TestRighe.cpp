/*
 * Checks the lines built for the printed movement lists, the summary of balances and the on-screen
 * grid, without opening a window. A test fills plain structures with rows and amounts, calls the
 * function that lays them out and compares the resulting text, often to the single space. The
 * layout also depends on globals: righe_pagina and dimensione_carattere decide where pages break,
 * and gestione_euro decides whether amounts show decimals. They have to be set before the call.
 */
#include "FixtureTesoreria.h"

#include "treasury/RigheTesoreria.h"

namespace zp::test {
namespace {

using RigheTest = TesoreriaTest;

// Makes rows with keys counted from 00000001, descriptions m1, m2 and so on, and 10 in dare. They
// share one date, which by default lies inside the range printed below, so none is filtered out.
std::vector<RigaMovimento> Righe(int quante, const char* data = "20240201")
{
    std::vector<RigaMovimento> r;
    for (int i = 0; i < quante; ++i)
        r.push_back({QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), QString::fromLatin1(data),
                     QStringLiteral("m%1").arg(i + 1), 10, 0});
    return r;
}

// Rows per page of a document: the lines between page breaks, heading
// (7 lines) left out.
std::vector<int> RighePerPagina(const Documento& d)
{
    // Starts with one page already open, because the first page has no break before it. A break
    // element opens the next count and is not itself counted as a line.
    std::vector<int> pagine{0};
    for (const ElementoDocumento& e : d) {
        if (e.nuova_pagina) pagine.push_back(0);
        else ++pagine.back();
    }
    for (int& p : pagine)
        p -= 7;
    return pagine;
}

// With righe_pagina at 40 a page holds 41 lines: 7 of heading and 34 rows at 8 points. Hence 70
// rows fall as 34, 34 and 2.
TEST_F(RigheTest, LeInterruzioniDiPaginaCadonoARighePagina)
{
    righe_pagina = 40;
    const int16_t punti_prima = dimensione_carattere;
    struct Caso {
        int righe;
        double precedente;
        std::vector<int> attese; // rows on each page
        int16_t punti = 8;       // the print font's size: at 8 points a row fits the sheet's width
    };
    const Caso casi[] = {
        {34, 0, {34, 0}},       // the last row fills the page: a page with the heading alone follows
        {35, 0, {34, 1}},
        {70, 0, {34, 34, 2}},
        {34, 500, {34, 1}},     // the previous-balance line takes a place on the first page
        // At 10 points a row of 94 characters, and the column heading, take
        // two lines of the sheet each: 8 + 16 x 2 lines fill a page of 41.
        {34, 0, {16, 16, 2}, 10},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.righe) + " rows at " + std::to_string(c.punti) + " points");
        dimensione_carattere = c.punti;
        StampaMovimenti s;
        s.tipo = TipoStampaMovimenti::Conto;
        s.nome = QStringLiteral("Banca");
        s.saldo_precedente = c.precedente;
        s.dal = QStringLiteral("20240101");
        s.al = QStringLiteral("20241231");
        s.righe = Righe(c.righe);
        EXPECT_EQ(RighePerPagina(DocumentoMovimenti(s)), c.attese);
    }
    // The font size is shared with other code, so it is put back. The loop uses EXPECT, which does
    // not leave the function on a failure, so this line is still reached.
    dimensione_carattere = punti_prima;
}

// Only the two rows from 2 January to 1 March are printed, but the earlier one still counts: 1000
// + 500 - 1500 = 0, shown as a blank, then -1500. The 9 elements are 7 of heading and 2 rows, so
// the previous balance has no line of its own in this range.
TEST_F(RigheTest, LaStampaDelContoRiportaIlSaldoCorrenteEFiltraLeDate)
{
    gestione_euro = 0;
    rec_condo.descrizione = "Condominio Aurora";
    StampaMovimenti s;
    s.tipo = TipoStampaMovimenti::Conto;
    s.nome = QStringLiteral("Banca");
    s.saldo_precedente = 1000;
    s.dal = QStringLiteral("20240102");
    s.al = QStringLiteral("20240301");
    s.righe = {{"1", "20240101", "prima del periodo", 500, 0},
               {"2", "20240102", "primo giorno", 0, 1500},
               {"3", "20240301", "ultimo giorno", 0, 1500},
               {"4", "20240302", "dopo", 7, 0}};
    const Documento d = DocumentoMovimenti(s);
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(d[0].testo, QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(d[4].testo, QStringLiteral("MOVIMENTI CONTO CORRENTE: Banca"));
    EXPECT_EQ(d[6].testo.toStdString(),
              "Data       Descrizione                                        Dare         Avere         Saldo");
    // The balance includes the row before the range; 0 leaves out the field.
    EXPECT_EQ(d[7].testo.toStdString(),
              "02/01/2024 primo giorno                                                    1.500");
    EXPECT_EQ(d[8].testo.toStdString(),
              "01/03/2024 ultimo giorno                                                   1.500        -1.500");
}

// The 12 elements are 7 of heading, the previous balance, two lines for the long description, a
// blank and the closing balance, 12345678901.25 - 300. The 50 letters split into 41 and 9, and the
// wide amount follows the first 41 directly, with no space between.
TEST_F(RigheTest, LaStampaDelFondoChiudeConIlSaldoEAndaACapoLeDescrizioniLunghe)
{
    StampaMovimenti s;
    s.tipo = TipoStampaMovimenti::Fondo;
    s.nome = QStringLiteral("Lavori");
    s.saldo_precedente = -300;
    s.righe = {{"1", "20240105", QString(50, u'x'), 12345678901.25, 0}};
    const Documento d = DocumentoMovimenti(s);
    ASSERT_EQ(d.size(), 12u);
    EXPECT_EQ(d[4].testo, QStringLiteral("MOVIMENTI FONDO: Lavori"));
    // The negative previous balance is printed without its sign.
    EXPECT_EQ(d[7].testo.toStdString(), "01/01/2024 Saldo precedente gestione                                  300,00");
    EXPECT_EQ(d[8].testo.toStdString(), "05/01/2024 " + std::string(41, 'x') + "12.345.678.901,25" + std::string(12, ' '));
    EXPECT_EQ(d[9].testo.toStdString(), std::string(11, ' ') + std::string(9, 'x'));
    EXPECT_EQ(d[10].testo, QString());
    EXPECT_EQ(d[11].testo, QStringLiteral("Saldo: 12.345.678.601,25"));
}

// Each entry shows its two amounts added, 1000 - 250 = 750, and the last line sums the entries,
// 750 + 40 = 790. An empty list still gives the rule and a zero total. An amount wider than the 12
// dashes runs on to the right and is not cut.
TEST_F(RigheTest, LaSituazioneSommaISaldiEMostraLeCifreIntere)
{
    struct Caso {
        int16_t euro;
        std::vector<VoceSituazione> voci;
        std::vector<std::string> attese;
    };
    const std::string sep = std::string(31, ' ') + "------------";
    const Caso casi[] = {
        {0, {}, {sep, std::string(31, ' ') + "           0"}},
        {1, {}, {sep, std::string(31, ' ') + "        0,00"}},
        {0,
         {{"Banca", 1000, -250}, {"Cassa contante", 0, 40}},
         {"Banca                                   750", "Cassa contante                           40", sep,
          std::string(31, ' ') + "         790"}},
        {1,
         {{"Grande", 1234567890, 0}},
         {"Grande                         1.234.567.890,00", sep, std::string(31, ' ') + "1.234.567.890,00"}},
    };
    for (const Caso& c : casi) {
        gestione_euro = c.euro;
        std::vector<std::string> righe;
        for (const QString& r : RigheSituazione(c.voci))
            righe.push_back(r.toStdString());
        EXPECT_EQ(righe, c.attese);
    }
}

// The first grid row holds the previous balance: -1500 appears as 1.500 under avere, while the
// balance column keeps the sign. Each later row adds dare and takes away avere: -1500 + 500 =
// -1000, then -1000 - 300 = -1300.
TEST_F(RigheTest, LaGrigliaRicalcolaIlSaldoDallePrimaRiga)
{
    gestione_euro = 0;
    const std::vector<RigaGriglia> g =
        GrigliaMovimenti(-1500, {{"1", "20240105", "a", 500, 0}, {"2", "20240106", "b", 0, 300}});
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].descrizione, QStringLiteral("Saldo precedente gestione"));
    EXPECT_EQ(g[0].dare, QString());
    EXPECT_EQ(g[0].avere, QStringLiteral("1.500"));
    EXPECT_EQ(g[0].saldo, QStringLiteral("-1.500"));
    EXPECT_EQ(g[1].saldo, QStringLiteral("-1.000"));
    EXPECT_EQ(g[2].avere, QStringLiteral("300"));
    EXPECT_EQ(g[2].saldo, QStringLiteral("-1.300"));
}

} // namespace
} // namespace zp::test
