// The meter expense window: readings priced by the step, registered on the
// payers, readings stored, and the bill not registered twice.
#include "expenses/FixtureSpese.h"
#include "water/REGCONT.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zp::test {
namespace {

class REGCONTTest : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        DatiTabella t;
        t.descrizione = "Contatori acqua";
        t.tipo = TipoTabella_Contatori;
        Metti("tab", QStringLiteral("002"), t);
        DatiVoceSpesa v;
        v.descrizione = "Acqua fredda";
        v.tipo_voce = TipoVoce_SpesaIndividuale;
        v.numero_tabella = 2;
        Metti("spe", QStringLiteral("Acqua fredda"), v);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        u.valori_tabelle[2] = 120;
        Metti("edi", QStringLiteral("01001"), u);
    }
};

TEST_F(REGCONTTest, LettureImportiERegistrazione)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    auto* voci = w.findChild<QComboBox*>(QStringLiteral("combo1"));
    ASSERT_EQ(voci->count(), 1); // only the item on a meter table
    voci->setCurrentIndex(0);
    w.Combo1_Click();
    GrigliaAcqua* g = w.TDBGrid1;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->Piede(8), QString());
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("120"));
    EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("000022"));
    w.findChild<QLineEdit*>(QStringLiteral("text3"))->setText(QStringLiteral("2,5"));
    w.RicalcolaImporti();
    g->item(0, 7)->setText(QStringLiteral("135"));
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("37,50"));
    g->item(1, 7)->setText(QStringLiteral("0"));
    EXPECT_EQ(g->item(1, 8)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("37,50"));
    w.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("Acqua marzo"));

    w.Command1_Click();
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 1u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mc[0].second.avere, 37.5);
    EXPECT_EQ(mc[0].second.data, "20240315");
    DatiUnita u;
    Prendi("edi", QStringLiteral("01001"), u);
    EXPECT_EQ(u.valori_tabelle[2], 135.0);
    // The stored reading is now the previous one and nothing is left to
    // register a second time.
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("135"));
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(g->Piede(8), QString());
    w.Command1_Click();
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
}

TEST_F(REGCONTTest, AzzeraPrecedentiRifaIlTotale)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    w.findChild<QComboBox*>(QStringLiteral("combo1"))->setCurrentIndex(0);
    w.Combo1_Click();
    w.findChild<QLineEdit*>(QStringLiteral("text3"))->setText(QStringLiteral("2"));
    w.RicalcolaImporti();
    w.TDBGrid1->item(0, 7)->setText(QStringLiteral("120"));
    EXPECT_EQ(w.TDBGrid1->Piede(8), QStringLiteral("0,00"));
    w.Command3_Click();
    EXPECT_EQ(w.TDBGrid1->item(0, 6)->text(), QStringLiteral("0"));
    EXPECT_EQ(w.TDBGrid1->item(0, 8)->text(), QStringLiteral("240,00"));
    EXPECT_EQ(w.TDBGrid1->item(1, 8)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w.TDBGrid1->Piede(8), QStringLiteral("240,00"));
    // Another item empties the total until the next reading.
    w.Combo1_Click();
    EXPECT_EQ(w.TDBGrid1->Piede(8), QString());
}

TEST_F(REGCONTTest, ImportiNegativiRifiutati)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    w.findChild<QComboBox*>(QStringLiteral("combo1"))->setCurrentIndex(0);
    w.Combo1_Click();
    w.findChild<QLineEdit*>(QStringLiteral("text3"))->setText(QStringLiteral("1"));
    w.TDBGrid1->item(0, 7)->setText(QStringLiteral("100"));
    EXPECT_EQ(w.TDBGrid1->item(0, 8)->text(), QStringLiteral("-20,00"));
    w.Command1_Click();
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non possono essere registrati importi negativi"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

} // namespace
} // namespace zp::test
