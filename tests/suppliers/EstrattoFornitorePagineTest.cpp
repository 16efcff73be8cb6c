// The printed statement of a supplier at a size where its rows are wider
// than the sheet: each row takes two lines and the pages break by the lines
// they hold.
#include "FixtureFornitori.h"

#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "suppliers/STECFF.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

class EstrattoFornitorePagine : public FornitoriTest {
protected:
    void TearDown() override
    {
        ScaricaAnteprima();
        FornitoriTest::TearDown();
    }

    ImpostazioniStampaProva impostazioni_;
};

// At 12 points a row (date, description, paid and due) is wider than the
// sheet. The first page has the heading, the next ones none (the rows go
// on from the top); no page holds more lines than fit, each row stays
// whole, and every row is printed once, in date order.
TEST_F(EstrattoFornitorePagine, WrappedRows_EachPageHoldsTheLinesThatFit)
{
    const int entrano = FoglioPieno(12);
    Fornitore("00001", "Idraulica");
    const int righe = 60;
    for (int n = 1; n <= righe; ++n) {
        const QByteArray chiave = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')).toLatin1();
        const QByteArray data = QDate(2024, 1, 1).addDays(n).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray descrizione = QStringLiteral("Fattura %1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
        Riga(chiave.constData(), "00001", data.constData(), descrizione.constData(), 0, 300);
    }
    STECFF w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Idraulica"));
    utente::Sostituisci(w.Text2, QStringLiteral("31/12/2024"));
    Clicca(w.Check1);
    ASSERT_TRUE(w.Check1->isChecked());
    const std::vector<QStringList> pagine = PagineAnteprima(w.Command1);

    ASSERT_GT(pagine.size(), 2u);
    const QStringList trovate =
        RigheInOrdine(pagine, entrano, QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/2024 (Fattura \\d+)")),
                      QRegularExpression(QStringLiteral("300,00$")));
    QStringList attese;
    for (int n = 1; n <= righe; ++n)
        attese << QStringLiteral("Fattura %1").arg(n, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(trovate, attese);
    EXPECT_EQ(pagine[0].value(0), QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(pagine[0].value(5), QStringLiteral("ESTRATTO CONTO: Idraulica"));
    for (std::size_t p = 1; p < pagine.size(); ++p)
        EXPECT_TRUE(pagine[p].value(0).contains(QStringLiteral("Fattura")) || p + 1 == pagine.size())
            << "page " << p + 1 << " goes on with the rows, no heading";
    for (std::size_t p = 0; p + 1 < pagine.size(); ++p)
        EXPECT_GE(pagine[p].size(), entrano - 3) << "page " << p + 1;
    EXPECT_EQ(pagine.back().last(), QStringLiteral("Totale a credito: 18.000,00"));
}

} // namespace
} // namespace zp::test
