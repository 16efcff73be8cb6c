// The window of the late-payment interest.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGMORA.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiVoceSpesa.h"

namespace zp::test {
namespace {

class REGMORATest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        data_oggi = QStringLiteral("02/03/2024");
        DatiVoceSpesa v;
        v.descrizione = "Interessi";
        v.tipo_voce = 1;
        Metti("spe", QStringLiteral("Interessi"), v);
        v.descrizione = "Pulizia";
        v.tipo_voce = 0;
        Metti("spe", QStringLiteral("Pulizia"), v);
        MettiRiga("00000001", Riga("00001", "20240131", "Rata 1", TipoScadenza_RataPreventivo, 1000));
        MettiRiga("00000002", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 1000));
        MettiRiga("00000003", Riga("00001", "20240101", "Credito", TipoScadenza_SaldoPrecedenteProprietario, 0, 50));
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 3);
        RegistraFinestreScadenze();
        w = qobject_cast<REGMORA*>(MostraFinestra(QStringLiteral("REGMORA"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        w->combo1->setCurrentIndex(w->combo1->findText(QStringLiteral("Rossi Mario")));
        w->combo1_Click();
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGMORA"));
        FixtureScadenze::TearDown();
    }
    REGMORA* w = nullptr;
};

TEST_F(REGMORATest, ComputesAndRegistersTheInterest)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione interessi di mora"));
    ASSERT_EQ(w->combo2->count(), 1);
    // Only the due up to the cut-off date.
    ASSERT_EQ(w->List1->count(), 1);
    w->text6->setText(QStringLiteral("10"));
    w->List1->setCurrentRow(0);
    w->List1_Click();
    EXPECT_EQ(w->Label9->text(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(w->text3->text(), QStringLiteral("Interessi mora Rossi Mario"));
    // 31/01 to 02/03/2024: 31 days, 31 * 10 / 360 * 1000 / 100 = 8.6111...
    EXPECT_EQ(w->text2->text(), QStringLiteral("8,61"));
    w->combo2->setCurrentIndex(0);
    MessaggiRegistrati m;
    w->command1_Click();
    EXPECT_TRUE(m.messaggi().empty());
    DatiScadenza s;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000004"), s));
    EXPECT_EQ(s.addebito, 8.61);
    EXPECT_EQ(s.interessi_mora, 1);
    EXPECT_EQ(s.descrizione, "Interessi mora ");
    const auto mov = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].second.avere, 8.61);
    EXPECT_EQ(mov[0].second.voce_spesa, "Interessi");
    // Ready again: the amount is 0, so a second press is refused.
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stato inserito l'importo"));
}

TEST_F(REGMORATest, RefusesAnEndDateBeforeTheDueAndAZeroInterest)
{
    MessaggiRegistrati m;
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stata selezionata nessuna scadenza"));
    w->List1->setCurrentRow(0);
    w->List1_Click();
    w->combo2->setCurrentIndex(0);
    w->text1->ImpostaTesto(QStringLiteral("15/01/2024"));
    w->text6->setText(QStringLiteral("10"));
    w->Calcola_interessi();
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("La data degli interessi è precedente alla data della scadenza"));
    w->text1->ImpostaTesto(QStringLiteral("02/03/2024"));
    w->text6->setText(QStringLiteral("0"));
    w->Calcola_interessi();
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("L'importo degli interessi deve essere maggiore di zero"));
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 3u);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

} // namespace
} // namespace zp::test
