// The printed budget at a size where its lines are wider than the sheet:
// each line counts the lines it takes and the pages break by the lines they
// hold, each with the heading.
#include "FixtureBilancio.h"

#include "budget/STAPREV.h"
#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

class StampaPreventivoPagine : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        TabelleEVociDelleStampe();
        // Lines 1-14 on Caldaia (Riscaldamento, table 1), 15-28 on Luce
        // (Generali, table 2), 29-42 on Pulizie (Generali, table 1).
        const char* voci[] = {"Caldaia", "Luce", "Pulizie"};
        for (int n = 1; n <= kRighe; ++n)
            Riga(n - 1, RigaPrev(n).toUtf8().constData(), voci[(n - 1) * 3 / kRighe], n);
    }
    static constexpr int kRighe = 42;
    static QString RigaPrev(int n) { return QStringLiteral("Riga %1").arg(n, 3, 10, QLatin1Char('0')); }

    ImpostazioniStampaProva impostazioni_;
};

// At 24 points a budget line (description and amount) is wider than the
// sheet. By category and by table, each page begins with the condominium
// and holds the title, no page holds more lines than fit, each line keeps
// its pieces together and every line is printed once.
TEST_F(StampaPreventivoPagine, WrappedLines_EachPageHoldsTheLinesThatFitWithItsHeading)
{
    const int entrano = FoglioPieno(24);
    const struct {
        bool per_tabella;
        std::vector<std::pair<int, int>> ordine; // the lines' numbers, range by range
    } casi[] = {
        {false, {{15, 28}, {29, 42}, {1, 14}}}, // Generali: Luce, Pulizie; Riscaldamento
        {true, {{1, 14}, {29, 42}, {15, 28}}},  // Generale; Scale
    };
    for (const auto& c : casi) {
        const bool per_tabella = c.per_tabella;
        SCOPED_TRACE(per_tabella ? "by table" : "by category");
        Esegui_comando(QStringLiteral("amf3"));
        auto* w = qobject_cast<STAPREV*>(Finestra(QStringLiteral("STAPREV")));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        Clicca(per_tabella ? w->Option2 : w->Option1);
        ASSERT_EQ(w->Option2->isChecked(), per_tabella);
        if (!w->Check1->isChecked())
            Clicca(w->Check1);
        ASSERT_TRUE(w->Check1->isChecked());
        const std::vector<QStringList> pagine = PagineAnteprima(w->command1);
        delete w;

        ASSERT_GT(pagine.size(), 2u);
        const QStringList trovate =
            RigheInOrdine(pagine, entrano, QRegularExpression(QStringLiteral("^\\s*(Riga \\d+)")),
                          QRegularExpression(QStringLiteral("\\d,\\d\\d$")));
        QStringList attese;
        for (const auto& [da, a] : c.ordine)
            for (int n = da; n <= a; ++n)
                attese << RigaPrev(n);
        EXPECT_EQ(trovate, attese);
        for (std::size_t p = 0; p < pagine.size(); ++p) {
            EXPECT_EQ(pagine[p].value(0), QStringLiteral("Condominio Aurora")) << "page " << p + 1;
            EXPECT_TRUE(pagine[p].mid(0, 8).join(u' ').contains(QStringLiteral("Bilancio"))) << "page " << p + 1;
        }
        EXPECT_EQ(stampe.conta(), 0) << "shown, not printed";
    }
}

} // namespace
} // namespace zp::test
