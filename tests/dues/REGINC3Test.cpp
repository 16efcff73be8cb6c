// The window of the down payments.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGINC3.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Works on one due of one person: the row clicked in List1, the amount in Text2, the description
// in text3 and the account in Combo4 become a payment row and a movement when Command1 is clicked.
// SetUp ends with the person already chosen, so every test starts with the list filled.
class REGINC3Test : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00001", "20240201", "Rata 2", TipoScadenza_RataPreventivo, 100));
        // Equal to the whole due, which is not marked settled. Nothing is left open, so the window
        // lists "Rata 1" alone.
        Pagamento("00000003", "00001", "00000002", 100); // covered by down payments
        // Last key written by hand; the payment made by the window then gets 00000004, where the
        // test looks for it.
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 3);
        RegistraFinestreScadenze();
        w = qobject_cast<REGINC3*>(MostraFinestra(QStringLiteral("REGINC3"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        ScegliDallElenco(w->Combo1, QStringLiteral("Rossi Mario"));
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGINC3"));
        FixtureScadenze::TearDown();
    }
    REGINC3* w = nullptr;
};

// A down payment of 30 on a due of 100 adds a row instead of changing the due: the due keeps
// `saldata` at 0, and what is open, 100 - 30 = 70, is worked out from the payments.
TEST_F(REGINC3Test, DownPaymentLowersTheOpenAmountAndLeavesTheDueOpen)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione acconto"));
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral(" Data       Descrizione")));
    ASSERT_EQ(w->List1->count(), 1);
    MessaggiRegistrati m;
    ClicRiga(w->List1, 0);
    ScriviNelCampo(w->Text2, QStringLiteral("30"));
    ScriviNelCampo(w->text3, QStringLiteral("Acconto rata 1"));
    ScegliDallElenco(w->Combo4, QStringLiteral("Banca Sella"));
    Clicca(w->Command1);
    EXPECT_TRUE(m.messaggi().empty());
    // The list is emptied after the booking, so the person must be chosen again to see the dues.
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(w->text3->text().isEmpty());

    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 0);
    DatiScadenza pag;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000004"), pag));
    // This mark sets a down payment apart from other payments; ScadenzeSollecito takes off the
    // marked ones alone.
    EXPECT_EQ(pag.acconto, 1.0);
    EXPECT_EQ(pag.accredito, 30);
    EXPECT_EQ(pag.descrizione, "Acconto rata 1");
    const auto mov = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].second.tipo, TipoMovimento_IncassoAcconto);
    EXPECT_EQ(mov[0].second.descrizione, "Acconto rata 1");
    EXPECT_EQ(*ApertoScadenza(QStringLiteral("00000001")), Currency(70));

    // Chosen again: still listed, with its whole amount.
    ScegliDallElenco(w->Combo1, QStringLiteral("Rossi Mario"));
    ASSERT_EQ(w->List1->count(), 1);
    // Unlike REGINC2, which shows the open amount, this list shows the due's full 100 although 70
    // is open.
    EXPECT_TRUE(w->List1->item(0)->text().contains(QStringLiteral("     100,00 ")));
}

// Each click comes after one more thing is filled in, so the messages follow the order of the
// checks: due, amount, description, account.
TEST_F(REGINC3Test, ChecksInOrder)
{
    MessaggiRegistrati m;
    Clicca(w->Command1);
    ClicRiga(w->List1, 0);
    Clicca(w->Command1);
    ScriviNelCampo(w->Text2, QStringLiteral("10"));
    Clicca(w->Command1);
    ScriviNelCampo(w->text3, QStringLiteral("Acconto"));
    Clicca(w->Command1);
    // Comparing the whole list also proves that each click stops at its first fault, with one
    // message per click.
    EXPECT_EQ(m.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Non è stata selezionata nessuna scadenza"), 48, {}},
                  {QStringLiteral("Non è stato inserito l'importo"), 48, {}},
                  {QStringLiteral("Non è stata inserita la descrizione"), 48, {}},
                  {QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"), 48,
                   QStringLiteral("Errore")}}));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

} // namespace
} // namespace zp::test
