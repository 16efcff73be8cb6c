// The window of the receipt of one due.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGINC.h"
#include "shell/RegistroFinestre.h"

namespace zp::test {
namespace {

class REGINCTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00002", "20240101", "Rata 1 Bianchi", TipoScadenza_RataPreventivo, 40));
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 2);
        RegistraFinestreScadenze();
        w = qobject_cast<REGINC*>(MostraFinestra(QStringLiteral("REGINC"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGINC"));
        FixtureScadenze::TearDown();
    }
    void Numero(const char* n)
    {
        w->Text2_GotFocus();
        w->Text2->setText(QLatin1String(n));
        w->Text2_LostFocus();
    }
    void Conto(const char* descrizione)
    {
        w->Combo4->setCurrentIndex(w->Combo4->findText(QLatin1String(descrizione)));
    }
    REGINC* w = nullptr;
};

TEST_F(REGINCTest, OpensWithTodayAndTheAccounts)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione incassi"));
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("15/03/2024"));
    ASSERT_EQ(w->Combo4->count(), 2);
    EXPECT_EQ(w->Combo400->itemText(w->Combo4->findText(QStringLiteral("Banca Sella"))), QStringLiteral("00001"));
    EXPECT_TRUE(w->Label8->isHidden());
}

TEST_F(REGINCTest, ShowsTheDueAndReceivesIt)
{
    MessaggiRegistrati m;
    Numero("1");
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w->Label5->text(), QStringLiteral("A     1     3"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Rata 1"));
    EXPECT_EQ(w->Label12->text(), QStringLiteral("100,00"));
    Conto("Banca Sella");
    w->Text1->ImpostaTesto(QStringLiteral("20/03/2024"));
    w->Command1_Click();
    EXPECT_TRUE(m.messaggi().empty());
    EXPECT_EQ(w->Text2->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Label3->text().isEmpty());
    EXPECT_EQ(w->Combo4->currentIndex(), -1);
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("20/03/2024"));

    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 1);
    DatiMovimento mov;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), mov));
    EXPECT_EQ(mov.descrizione, "Incasso Rossi Mario");
    EXPECT_EQ(mov.data, "20240320");
    EXPECT_EQ(mov.dare, 100);
    DatiCassa cassa;
    ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
    EXPECT_EQ(cassa.saldo_movimenti, 100);

    // Looked up again: already paid.
    Numero("1");
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("La scadenza risulta già pagata"), 48, {}}}));
    EXPECT_TRUE(w->Label3->text().isEmpty());
}

TEST_F(REGINCTest, DueWithDownPaymentShowsAndReceivesWhatIsOpen)
{
    Pagamento("00000009", "00001", "00000001", 30);
    Numero("1");
    EXPECT_EQ(w->Label12->text(), QStringLiteral("70,00"));
    Conto("Cassa contante");
    w->Command1_Click();
    DatiContoCorrente contante;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00002"), contante));
    EXPECT_EQ(contante.saldo_movimenti, 70);
}

TEST_F(REGINCTest, RefusalsWriteNothing)
{
    MessaggiRegistrati m;
    // Unknown number: a beep, no message, nothing shown.
    Numero("77");
    EXPECT_TRUE(m.messaggi().empty());
    EXPECT_EQ(m.beep(), 1);
    EXPECT_TRUE(w->Label9->text().isEmpty());
    // Number 0: nothing at all.
    w->Text2->setText(QStringLiteral("0"));
    w->Command1_Click();
    EXPECT_TRUE(m.messaggi().empty());
    // No account.
    Numero("1");
    w->Command1_Click();
    EXPECT_EQ(m.messaggi().back(),
              (MessaggioRegistrato{QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"), 48,
                                   QStringLiteral("Errore")}));
    // An account typed that is none of the list.
    w->Combo4->setEditText(QStringLiteral("Banca inesistente"));
    w->Command1_Click();
    EXPECT_EQ(m.messaggi().size(), 2u);
    // A date that is not valid.
    Conto("Banca Sella");
    w->Text1->ImpostaTesto(QStringLiteral("31/02/2024"));
    w->Command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // Settled meanwhile (by another workstation) after the look-up.
    w->Text1->ImpostaTesto(QStringLiteral("20/03/2024"));
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    due.saldata = 1;
    Metti("sd", QStringLiteral("00000001"), due);
    w->Command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("La scadenza risulta già pagata"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 2u);
}

} // namespace
} // namespace zp::test
