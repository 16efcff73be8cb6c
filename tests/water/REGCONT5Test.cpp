// The water window: readings, computed bills, fixed quota, registration,
// and the tariff stored with the registration and shown at the next opening.
#include "expenses/FixtureSpese.h"
#include "water/REGCONT5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace zp::test {
namespace {

class REGCONT5Test : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        DatiTabella t;
        t.descrizione = "Contatori acqua";
        t.tipo = TipoTabella_Contatori;
        Metti("tab", QStringLiteral("002"), t);
        DatiVoceSpesa v;
        v.descrizione = "Acqua";
        v.tipo_voce = TipoVoce_SpesaIndividuale;
        v.numero_tabella = 2;
        Metti("spe", QStringLiteral("Acqua"), v);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        u.valori_tabelle[2] = 1000;
        Metti("edi", QStringLiteral("01001"), u);
    }
    static void Scrivi5(REGCONT5& w, const char* nome, const char* testo)
    {
        w.findChild<QLineEdit*>(QLatin1String(nome))->setText(QString::fromUtf8(testo));
    }
};

TEST_F(REGCONT5Test, CalcoloQuotaERegistrazione)
{
    MessaggiRegistrati messaggi;
    {
        REGCONT5 w;
        // Bands: 1 up to 100 at 1, 2 from 101 to 200 at 2; VAT 10 %; fixed
        // quota of 10 divided among the units.
        Scrivi5(w, "text101", "100");
        Scrivi5(w, "text121", "1");
        Scrivi5(w, "text102", "101");
        Scrivi5(w, "text112", "200");
        Scrivi5(w, "text122", "2");
        w.findChild<QCheckBox*>(QStringLiteral("Check8"))->setChecked(true);
        Scrivi5(w, "text400", "10");
        Scrivi5(w, "text160", "10");
        w.findChild<QRadioButton*>(QStringLiteral("Option5"))->setChecked(true);
        w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        w.Combo1_Click();
        QTableWidget* g = w.TDBGrid1;
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1000"));
        g->item(0, 7)->setText(QStringLiteral("1150"));
        EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("150"));
        w.Command10_Click();
        EXPECT_EQ(g->item(0, 11)->text(), QStringLiteral("200,00"));
        EXPECT_EQ(g->item(0, 17)->text(), QStringLiteral("220,00"));
        w.Command5_Click();
        EXPECT_EQ(g->item(0, 12)->text(), QStringLiteral("5,00"));
        EXPECT_EQ(g->item(1, 17)->text(), QStringLiteral("5,50"));
        EXPECT_EQ(g->item(0, 17)->text(), QStringLiteral("225,50"));

        Scrivi5(w, "Text2", "Acqua 2024");
        w.Command1_Click();
        const auto mc = Tutti<DatiMovimento>("mc");
        ASSERT_EQ(mc.size(), 2u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mc[0].second.avere, 225.5);
        EXPECT_EQ(mc[1].second.avere, 5.5);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], 1150.0);
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1150"));
        EXPECT_EQ(g->item(0, 17)->text(), QStringLiteral("0,00"));
    }
    // The tariff was stored with the registration.
    REGCONT5 w;
    const ImpostazioniAcqua i = w.Impostazioni();
    EXPECT_EQ(i.tariffa.a[0], 200);
    EXPECT_TRUE(i.tariffa.usaIva);
    EXPECT_EQ(i.modoQuota, 2);
}

TEST_F(REGCONT5Test, PiediDelleColonne)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    GrigliaAcqua* g = w.TDBGrid1;
    const auto piedi = [g] {
        QStringList p;
        for (int c = 11; c <= 17; ++c)
            p << g->Piede(c);
        return p.join(QLatin1Char('|'));
    };
    EXPECT_EQ(g->Piede(8), QString());
    EXPECT_EQ(piedi(), QStringLiteral("||||||"));
    Scrivi5(w, "text101", "100");
    Scrivi5(w, "text121", "1");
    Scrivi5(w, "text102", "101");
    Scrivi5(w, "text112", "2000");
    Scrivi5(w, "text122", "2");
    w.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    w.findChild<QRadioButton*>(QStringLiteral("Option7"))->setChecked(true);
    Scrivi5(w, "text202", "10");
    w.findChild<QCheckBox*>(QStringLiteral("Check8"))->setChecked(true);
    Scrivi5(w, "text400", "10");
    Scrivi5(w, "text160", "3");
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
    w.Combo1_Click();
    EXPECT_EQ(g->Piede(8), QString());
    // Readings: the consumption total follows each edit, whole in euro too.
    g->item(0, 7)->setText(QStringLiteral("2500"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("1.500"));
    g->item(1, 7)->setText(QStringLiteral("30"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("1.530"));
    EXPECT_EQ(piedi(), QStringLiteral("||||||"));
    // The computation totals every amount column, the extra charges included.
    w.Command10_Click();
    EXPECT_EQ(piedi(), QStringLiteral("2.930,00|0,00|293,00|0,00|3.223,00|322,30|3.545,30"));
    w.Command5_Click();
    EXPECT_EQ(piedi(), QStringLiteral("2.930,00|6,00|293,00|0,00|3.229,00|322,90|3.551,90"));
    // Choosing the item again empties the consumption total only.
    w.Combo1_Click();
    EXPECT_EQ(g->Piede(8), QString());
    EXPECT_EQ(piedi(), QStringLiteral("2.930,00|6,00|293,00|0,00|3.229,00|322,90|3.551,90"));
    g->item(0, 7)->setText(QStringLiteral("1200"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("200"));
    // Previous readings to 0: the consumption is the reading.
    w.Command3_Click();
    EXPECT_EQ(g->Piede(8), QStringLiteral("1.200"));
}

TEST_F(REGCONT5Test, TariffaIncongruenteNonCalcola)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    Scrivi5(w, "text121", "1");
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
    w.Combo1_Click();
    w.TDBGrid1->item(0, 7)->setText(QStringLiteral("1010"));
    w.Command10_Click();
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Ci sono incongruenze nella tabella scaglioni"));
    EXPECT_EQ(messaggi.beep(), 2); // the beep before the message and the message's own
    EXPECT_EQ(w.TDBGrid1->item(0, 11)->text(), QStringLiteral("0,00"));
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

TEST_F(REGCONT5Test, BolletteDaStampare)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    Scrivi5(w, "text101", "100");
    Scrivi5(w, "text121", "1,5");
    Scrivi5(w, "text10", "Depurazione");
    Scrivi5(w, "text500", "Consumi 2024");
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
    w.Combo1_Click();
    w.TDBGrid1->item(0, 7)->setText(QStringLiteral("1010"));
    w.Command10_Click();
    w.findChild<QCheckBox*>(QStringLiteral("Check14"))->setText(QStringLiteral("Depurazione"));
    const QStringList doc = DocumentoBollette(w.DatiStampa(), w.OpzioniStampa(), false);
    // One bill: the unit without consumption has no total.
    EXPECT_EQ(doc.count(kInterruzionePagina), 1);
    EXPECT_TRUE(doc.contains(QStringLiteral("  Consumi 2024")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Locatario: Bianchi Anna")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Lettura precedente:        1.000")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Importo consumo:           15,00")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Depurazione:                0,00")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Condominio Aurora")));
}

} // namespace
} // namespace zp::test
