// The window that nets the previous-period credits into the instalments.
#include "dues/FinestreScadenze.h"
#include "dues/Incassi.h"
#include "dues/FixtureScadenze.h"
#include "dues/RAGSCAD1.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Runs the window on the fixture's archives: the tests write credits and instalments as rows of
// "sd", fill in the dates and the description, click the button, then read the rows, the log in
// Text3 and the recorded messages. The windows must be registered before MostraFinestra can open
// one by name. One test leaves the window aside and calls the netting routine directly.
class RAGSCAD1Test : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        RegistraFinestreScadenze();
        w = qobject_cast<RAGSCAD1*>(MostraFinestra(QStringLiteral("RAGSCAD1"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
    }
    // Runs even when SetUp stopped at its ASSERT, so the window is looked up by name instead of
    // through `w`; deleting a null pointer does nothing. It goes before the base fixture takes
    // down what the window works on.
    void TearDown() override
    {
        delete Finestra(QStringLiteral("RAGSCAD1"));
        FixtureScadenze::TearDown();
    }
    RAGSCAD1* w = nullptr;
};

// One window goes through every stop in turn: dates out of order, no description, the question
// answered "No", and at last the run itself. Each click mends just the fault reported before it,
// which shows the order of the checks.
TEST_F(RAGSCAD1Test, ChecksBeforeTheRun)
{
    MessaggiRegistrati m;
    MettiRiga("00000001", Riga("00001", "20240101", "Saldo", TipoScadenza_SaldoPrecedenteProprietario, 0, 100));
    MettiRiga("00000002", Riga("00001", "20240301", "Rata", TipoScadenza_RataPreventivo, 150));
    MostraPerClic(w);
    ScriviNelCampo(w->text1, QStringLiteral("01032024"));
    ScriviNelCampo(w->text1BIS, QStringLiteral("01022024"));
    Clicca(w->command1);
    EXPECT_EQ(m.messaggi().back(),
              (MessaggioRegistrato{QStringLiteral("La data della prima rata è maggiore della data della seconda rata"),
                                   48, {}}));
    // Equal dates are accepted, so this click gets as far as the check of the description.
    ScriviNelCampo(w->text1BIS, QStringLiteral("01032024"));
    Clicca(w->command1);
    EXPECT_EQ(m.messaggi().back(),
              (MessaggioRegistrato{QStringLiteral("Non è stata inserita la descrizione"), 48, QStringLiteral("Errore")}));
    ScriviNelCampo(w->text2, QStringLiteral("Rata 1 ridotta"));
    // The answer is set before the click because the question comes up during it. It serves for
    // one question: the click further down goes through without a new answer.
    m.rispondi(7); // No
    Clicca(w->command1);
    // The question is still the last message, so nothing was reported after the "No". The
    // instalment at 150 and the empty log confirm that nothing ran.
    EXPECT_EQ(m.messaggi().back().stile, 292);
    DatiScadenza r;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.addebito, 150);
    EXPECT_TRUE(w->Text3->toPlainText().isEmpty());

    Clicca(w->command1);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
    // The credit of 100 is taken off the instalment: 150 - 100 = 50. The text typed in the window
    // replaces the description "Rata".
    EXPECT_EQ(r.addebito, 50);
    EXPECT_EQ(r.descrizione, "Rata 1 ridotta");
    EXPECT_EQ(w->Text3->toPlainText(),
              QStringLiteral("La prima rata del bilancio preventivo del condomino: Rossi Mario è stata aggiornata "
                             "detraendo il credito precedente.\n  \nOperazione terminata\n"));
    EXPECT_EQ(m.messaggi().back(), (MessaggioRegistrato{QStringLiteral("Operazione terminata"), 64, {}}));
}

// An instalment already paid in part is reduced all the same, as the user
// sees in the log; the payment stays as it was.
TEST_F(RAGSCAD1Test, AnInstalmentPaidInPartIsReducedAllTheSame)
{
    MessaggiRegistrati m;
    MettiRiga("00000001", Riga("00001", "20240101", "Saldo", TipoScadenza_SaldoPrecedenteProprietario, 0, 100));
    MettiRiga("00000002", Riga("00001", "20240301", "Rata", TipoScadenza_RataPreventivo, 150));
    // The 20 already paid has no part in the sum: the instalment goes to 150 - 100 = 50, not to
    // 30.
    Pagamento("00000003", "00001", "00000002", 20);
    MostraPerClic(w);
    // The second date, text1BIS, is left empty here and the run accepts it.
    ScriviNelCampo(w->text1, QStringLiteral("01032024"));
    ScriviNelCampo(w->text2, QStringLiteral("Rata 1 ridotta"));
    Clicca(w->command1);
    // The question is the first message, so no check stopped the run before it.
    EXPECT_EQ(m.messaggi().front().stile, 292);
    EXPECT_EQ(w->Text3->toPlainText(),
              QStringLiteral("La prima rata del bilancio preventivo del condomino: Rossi Mario è stata aggiornata "
                             "detraendo il credito precedente.\n  \nOperazione terminata\n"));
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione terminata"), 64, {}}));
    DatiScadenza rata, credito, pagamento;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), rata));
    EXPECT_EQ(rata.addebito, 50);
    EXPECT_EQ(rata.descrizione, "Rata 1 ridotta");
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), credito));
    // The credit row is kept but changes kind. Kind 17 is left out of the balances by
    // ContaNelSaldo; otherwise the 100 would count twice, once here and once in the lowered
    // instalment.
    EXPECT_EQ(credito.tipo, 17);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000003"), pagamento));
    EXPECT_EQ(pagamento.accredito, 20);
    // The payment still names its instalment by key, so the link holds after the amount and the
    // description have changed.
    EXPECT_EQ(pagamento.numero_rata_pagata, "00000002");
}

// With no credit to net, the log still closes with "Operazione terminata", but the last message is
// the warning: the closing message of a normal run does not follow it.
TEST_F(RAGSCAD1Test, NoCredit)
{
    MessaggiRegistrati m;
    MostraPerClic(w);
    ScriviNelCampo(w->text1, QStringLiteral("01032024"));
    ScriviNelCampo(w->text2, QStringLiteral("x"));
    Clicca(w->command1);
    EXPECT_EQ(w->Text3->toPlainText(),
              QStringLiteral("Non risulta nessun saldo a credito della precedente gestione\nOperazione terminata\n"));
    EXPECT_EQ(m.messaggi().back(),
              (MessaggioRegistrato{QStringLiteral("Non risulta nessun saldo a credito della precedente gestione"), 48,
                                   QStringLiteral("Attenzione")}));
}


// The callback gets the credits handled so far and their total. It is called once before the first
// credit and once after each, so three credits give four calls, from {0, 3} to {3, 3}.
TEST_F(RAGSCAD1Test, TheRunTellsHowManyCreditsItHandled)
{
    MessaggiRegistrati m;
    // Three credits and no instalment written to take them: a credit counts as handled even when
    // there is nothing to reduce.
    for (int i = 1; i <= 3; ++i)
        MettiRiga(QStringLiteral("0000000%1").arg(i).toLatin1().constData(),
                  Riga("00001", "20240101", "Saldo", TipoScadenza_SaldoPrecedenteProprietario, 0, 10));
    // Filled by the callback while the routine runs, so it is complete as soon as the call
    // returns.
    std::vector<std::pair<size_t, size_t>> passi;
    CompensaCreditiPrecedenti(QStringLiteral("20240301"), QString(), QStringLiteral("x"),
                              [&](size_t fatti, size_t totale) { passi.push_back({fatti, totale}); });
    EXPECT_EQ(passi, (std::vector<std::pair<size_t, size_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

} // namespace
} // namespace zp::test
