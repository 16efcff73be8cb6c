// The printed use of the budget at a size where its lines are wider than
// the sheet: each line counts the lines it takes and the pages break by the
// lines they hold, each with the heading.
#include "reports/FixtureReport.h"
#include "reports/UtilizzoPreventivo.h"

#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "storage/Oggi.h"
#include "storage/records/DatiRigaPreventivo.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace zp::test {
namespace {

class UtilizzoPagine : public FixtureReport {
protected:
    void SetUp() override
    {
        FixtureReport::SetUp();
        ImpostaOggi(QDate(2024, 3, 15));
        for (int n = 1; n <= kVoci; ++n) {
            const std::string voce = VoceUtil(n).toStdString();
            MettiVoce(voce.c_str(), 0, "Generali");
            DatiRigaPreventivo r;
            r.voce_spesa = voce;
            r.importo = 1000 + n;
            Metti("bp", QString::number(n), r);
            MettiMovimento("20240110", voce.c_str(), 1, 0, 100 + n, voce.c_str());
        }
    }
    void TearDown() override
    {
        ImpostaOggi(QDate());
        FixtureReport::TearDown();
    }
    static constexpr int kVoci = 40;
    static QString VoceUtil(int n) { return QStringLiteral("Voce %1").arg(n, 3, 10, QLatin1Char('0')); }

    ImpostazioniStampaProva impostazioni_;
};

// At 16 points a line of an item (budget, expenses, difference and
// percentages) is wider than the sheet. Each page begins with the
// condominium, no page holds more lines than fit, each line keeps its pieces
// together and every item is printed once, in order.
TEST_F(UtilizzoPagine, WrappedLines_EachPageHoldsTheLinesThatFitWithItsHeading)
{
    const int entrano = FoglioPieno(16);
    ASSERT_GT(Riga_utilizzo(VoceUtil(1), Currency(1001), Currency(101)).size(), 60) << "the line wraps at 16 points";
    STAT2 w;
    MostraPerClic(&w);
    auto* anteprima = w.findChild<QCheckBox*>(QStringLiteral("Check1"));
    ASSERT_NE(anteprima, nullptr);
    Clicca(anteprima);
    ASSERT_TRUE(anteprima->isChecked());
    const std::vector<QStringList> pagine = PagineAnteprima(w.findChild<QPushButton*>(QStringLiteral("command1")));

    ASSERT_GT(pagine.size(), 2u);
    const QStringList trovate = RigheInOrdine(pagine, entrano, QRegularExpression(QStringLiteral("^(Voce \\d+)")),
                                              QRegularExpression(QStringLiteral("\\S")));
    QStringList attese;
    for (int n = 1; n <= kVoci; ++n)
        attese << VoceUtil(n);
    EXPECT_EQ(trovate, attese);
    for (std::size_t p = 0; p < pagine.size(); ++p)
        EXPECT_EQ(pagine[p].value(0), QString::fromStdString(rec_condo.descrizione)) << "page " << p + 1;
}

} // namespace
} // namespace zp::test
