// The printed extraordinary budget at a size where its lines are wider than
// the sheet: each line counts the lines it takes and the pages break by the
// lines they hold, each with the heading.
#include "FixtureStraordinario.h"

#include "extraordinary/STASTRA2.h"
#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

class StampaStraordinarioPagine : public FixtureStraordinario {
protected:
    void SetUp() override
    {
        FixtureStraordinario::SetUp();
        if (HasFatalFailure()) return;
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Scale", TipoTabella_Millesimale);
        // Items 1-11 in Generali on table 1, 12-21 in Riscaldamento on table
        // 2: in item order either way.
        DatiStraordinario b;
        b.descrizione = "Lavori";
        for (int n = 1; n <= kVoci; ++n) {
            const bool prima = n <= 11;
            Voce(VoceStra(n).toUtf8().constData(), prima ? "Generali" : "Riscaldamento", prima ? 1 : 2);
            b.voci_spesa[n - 1] = VoceStra(n).toStdString();
            b.importi[n - 1] = 100 + n;
        }
        Metti("bs", QStringLiteral("Lavori"), b);
    }
    static constexpr int kVoci = 21;
    static QString VoceStra(int n) { return QStringLiteral("Voce %1").arg(n, 3, 10, QLatin1Char('0')); }

    ImpostazioniStampaProva impostazioni_;
};

// At 24 points a line of an item (name and amount) is wider than the sheet.
// By category and by table, each page begins with the condominium and holds
// the title, no page holds more lines than fit, each line keeps its pieces
// together and every item is printed once, in order.
TEST_F(StampaStraordinarioPagine, WrappedLines_EachPageHoldsTheLinesThatFitWithItsHeading)
{
    const int entrano = FoglioPieno(24);
    for (const bool per_tabella : {false, true}) {
        SCOPED_TRACE(per_tabella ? "by table" : "by category");
        Esegui_comando(QStringLiteral("bmf3"));
        auto* w = qobject_cast<STASTRA2*>(Finestra(QStringLiteral("STASTRA2")));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        ScegliDallElenco(w->combo2, QStringLiteral("Lavori"));
        Clicca(per_tabella ? w->Option2 : w->Option1);
        ASSERT_EQ(w->Option2->isChecked(), per_tabella);
        if (!w->Check1->isChecked())
            Clicca(w->Check1);
        ASSERT_TRUE(w->Check1->isChecked());
        const std::vector<QStringList> pagine = PagineAnteprima(w->command1);
        delete w;

        ASSERT_GT(pagine.size(), 2u);
        const QStringList trovate = RigheInOrdine(pagine, entrano, QRegularExpression(QStringLiteral("^\\s*(Voce \\d+)")),
                                                  QRegularExpression(QStringLiteral("\\d,\\d\\d$")));
        QStringList attese;
        for (int n = 1; n <= kVoci; ++n)
            attese << VoceStra(n);
        EXPECT_EQ(trovate, attese);
        for (std::size_t p = 0; p < pagine.size(); ++p) {
            EXPECT_EQ(pagine[p].value(0), QString::fromStdString(rec_condo.descrizione)) << "page " << p + 1;
            EXPECT_TRUE(pagine[p].mid(0, 10).join(u' ').contains(QStringLiteral("Lavori"))) << "page " << p + 1;
        }
        EXPECT_EQ(stampe.conta(), 0) << "shown, not printed";
    }
}

} // namespace
} // namespace zp::test
