// The printed statement of a person whose rows are wider than the sheet:
// each row takes two lines and the pages break by the lines they hold.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/STEC.h"
#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "shell/RegistroFinestre.h"

namespace zp::test {
namespace {

class STECPagine : public FixtureScadenze {
protected:
    void TearDown() override
    {
        ScaricaAnteprima();
        FixtureScadenze::TearDown();
    }

    ImpostazioniStampaProva impostazioni_;
};

// At 10 points a row with its unit's staircase, floor and a long interior
// is wider than the sheet. The first page has the heading, the next ones
// none (the rows go on from the top); no page holds more lines than fit,
// each row stays whole, and every row is printed once, in date order.
TEST_F(STECPagine, WrappedRows_EachPageHoldsTheLinesThatFit)
{
    const int entrano = FoglioPieno(10);
    Metti("edi", QStringLiteral("00001"), Unita("00", "Appartamento", "A", "1", "Interno lungo 33"));
    const int righe = 70;
    for (int n = 1; n <= righe; ++n) {
        const QByteArray chiave = QStringLiteral("%1").arg(n + 100, 8, 10, QLatin1Char('0')).toLatin1();
        const QByteArray data = QDate(2024, 1, 1).addDays(n).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray descrizione = QStringLiteral("Rata %1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
        MettiRiga(chiave.constData(), Riga("00002", data.constData(), descrizione.constData(),
                                           TipoScadenza_RataPreventivo, 10));
    }
    RegistraFinestreScadenze();
    auto* w = qobject_cast<STEC*>(MostraFinestra(QStringLiteral("STEC"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ScegliDallElenco(w->combo1, QStringLiteral("Bianchi Anna"));
    Clicca(w->Check1);
    ASSERT_TRUE(w->Check1->isChecked());
    const std::vector<QStringList> pagine = PagineAnteprima(w->command1);
    delete Finestra(QStringLiteral("STEC"));

    ASSERT_GT(pagine.size(), 2u);
    const QStringList trovate =
        RigheInOrdine(pagine, entrano, QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/2024 (Rata \\d+)")),
                      QRegularExpression(QStringLiteral("lungo 33$")));
    QStringList attese;
    for (int n = 1; n <= righe; ++n)
        attese << QStringLiteral("Rata %1").arg(n, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(trovate, attese);
    EXPECT_EQ(pagine[0].value(0), QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(pagine[0].value(5), QStringLiteral("ESTRATTO CONTO: Bianchi Anna"));
    for (std::size_t p = 1; p < pagine.size(); ++p)
        EXPECT_TRUE(pagine[p].value(0).contains(QStringLiteral("Rata")) || p + 1 == pagine.size())
            << "page " << p + 1 << " goes on with the rows, no heading";
    // Every page but the last is full to the row that would not fit.
    for (std::size_t p = 0; p + 1 < pagine.size(); ++p)
        EXPECT_GE(pagine[p].size(), entrano - 3) << "page " << p + 1;
    EXPECT_TRUE(pagine.back().last().startsWith(QStringLiteral("Totale a debito:")));
}

} // namespace
} // namespace zp::test
