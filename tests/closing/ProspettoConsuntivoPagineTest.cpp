// The printed statement per owner and tenant at the print settings, where
// its lines (98 characters) are wider than the sheet: each takes two lines
// and a unit's block stays whole on its page.
#include "closing/FixtureConsuntivo.h"
#include "closing/STACONS1.h"

#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

class ProspettoConsuntivoPagine : public FixtureConsuntivo {
protected:
    void SetUp() override
    {
        FixtureConsuntivo::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Pulizie", 1, 100, 0, 1.0);
        for (int n = 1; n <= kUnita; ++n) {
            const QByteArray codice = QStringLiteral("%1").arg(100 + n, 5, 10, QLatin1Char('0')).toLatin1();
            const QByteArray nome = QStringLiteral("Proprietario %1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
            Persona(codice.constData(), nome.constData());
            Unita(1, n, Descrizione(n).toLatin1().constData(), codice.constData(), "", {{1, 10}});
        }
        Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    }
    static constexpr int kUnita = 30;
    static QString Descrizione(int n) { return QStringLiteral("Appartamento %1").arg(n, 3, 10, QLatin1Char('0')); }

    ImpostazioniStampaProva impostazioni_;
};

// At Courier New of 10 points on A4 portrait every owner's line and every
// rule take two lines. Each page begins with the condominium and holds the
// title, no page holds more lines than fit, a unit's line is followed on its
// page by its owner's, and every unit is printed once, in order.
TEST_F(ProspettoConsuntivoPagine, WrappedLines_EachPageHoldsTheLinesThatFitWithItsHeading)
{
    const int entrano = FoglioPieno(10);
    Esegui_comando(QStringLiteral("cmf1"));
    auto* w = qobject_cast<STACONS1*>(Finestra(QStringLiteral("STACONS1")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    Clicca(w->Check10);
    ASSERT_TRUE(w->Check10->isChecked());
    const std::vector<QStringList> pagine = PagineAnteprima(w->Command1);
    EXPECT_EQ(stampe.conta(), 0) << "shown, not printed";

    ASSERT_GT(pagine.size(), 2u);
    const QStringList trovate = RigheInOrdine(pagine, entrano, QRegularExpression(QStringLiteral("^(Appartamento \\d+)")),
                                              QRegularExpression(QStringLiteral("^Proprietario \\d+")));
    QStringList attese;
    for (int n = 1; n <= kUnita; ++n)
        attese << Descrizione(n);
    EXPECT_EQ(trovate, attese);
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        EXPECT_EQ(pagine[p].value(0), QString::fromStdString(rec_condo.descrizione)) << "page " << p + 1;
        EXPECT_TRUE(pagine[p].mid(0, 8).join(u' ').contains(QStringLiteral("Bilancio consuntivo"))) << "page " << p + 1;
    }
    EXPECT_TRUE(pagine.back().join(u' ').contains(QStringLiteral("Totali")));
}

} // namespace
} // namespace zp::test
