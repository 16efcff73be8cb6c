// The window of the previous-period balances.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGSCAD.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

// One unit with one owner is enough here: the tests register its balance from the previous period,
// then a second one for the same unit. The sign of the amount decides between debit and credit,
// and a balance already stored for the unit makes the window ask before it writes another. SetUp
// leaves the unit chosen, so a test can go straight to the amount, but each later balance chooses
// it again.
class REGSCADTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 1;
        Metti("edi", QStringLiteral("01001"), Unita("01", "Appartamento", "A", "2", "5", "00001"));
        RegistraFinestreScadenze();
        w = qobject_cast<REGSCAD*>(MostraFinestra(QStringLiteral("REGSCAD"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        // Choosing the unit is what brings up the owner's name, which the first test reads at
        // once.
        ScegliDallElenco(w->Combo1, w->Combo1->itemText(0));
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGSCAD"));
        FixtureScadenze::TearDown();
    }
    REGSCAD* w = nullptr;
};

TEST_F(REGSCADTest, CreditBalanceAndTheWarningForASecondOne)
{
    // The date proposed is the first of January, not today's date, and it is the one stored below
    // as 20240101.
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Saldo precedente gestione"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Rossi Mario"));
    EXPECT_FALSE(w->Option2->isEnabled());
    MessaggiRegistrati m;
    ScriviNelCampo(w->text3, QStringLiteral("-150"));
    Clicca(w->Command1);
    EXPECT_TRUE(m.messaggi().empty());
    auto righe = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].second.tipo, TipoScadenza_SaldoPrecedenteProprietario);
    // An amount of -150 leaves the debit at 0 and goes to the credit side as 150.
    EXPECT_EQ(righe[0].second.addebito, 0);
    EXPECT_EQ(righe[0].second.accredito, 150);
    EXPECT_EQ(righe[0].second.data, "20240101");
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Saldo precedente gestione"));

    // The same unit again: the warning; No writes nothing.
    ScegliDallElenco(w->Combo1, w->Combo1->itemText(0));
    ScriviNelCampo(w->text3, QStringLiteral("20"));
    // This answer serves one question only: the second press below finds none waiting and gets
    // Yes.
    m.rispondi(7);
    Clicca(w->Command1);
    EXPECT_EQ(m.messaggi().back(),
              (MessaggioRegistrato{
                  QStringLiteral("Risulta già registrato il saldo della precedente gestione. Registrare lo stesso?"), 292,
                  QStringLiteral("Attenzione")}));
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
    // Nothing is typed again: after No the window keeps the unit and the amount, so a second press
    // is enough.
    Clicca(w->Command1); // Yes
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 2u);
}

TEST_F(REGSCADTest, ABatchOfBalancesKeepsTheDateTyped)
{
    // Today lies outside the period: a date lost to today's would be
    // refused.
    data_oggi = QStringLiteral("15/03/2025");
    // The keys go to whatever has the focus, so the window must be the active one before the
    // typing starts.
    utente::Attiva(w);
    MessaggiRegistrati m;
    for (const char* importo : {"150", "-20"}) {
        SCOPED_TRACE(importo);
        // The first time the date is typed; after "&Registra" the focus is
        // back on it and the user goes on to the unit.
        if (QLatin1String(importo) == QLatin1String("150")) {
            utente::Sostituisci(w->Text1, QStringLiteral("10012024"));
        } else {
            // Must hold before the Tab below, which starts from the date and leaves it without
            // typing: that is the moment when the date could be lost.
            ASSERT_EQ(utente::Fuoco(), w->Text1);
            EXPECT_EQ(w->Text1->Testo(), QStringLiteral("10/01/2024"));
        }
        utente::Premi(Qt::Key_Tab);
        utente::Sostituisci(w->Combo1, QStringLiteral("Appartamento"));
        // Enter confirms the unit typed, as a click on the list would.
        utente::Premi(Qt::Key_Return);
        utente::Sostituisci(w->text3, QLatin1String(importo));
        utente::Clic(w->Command1);
    }
    // The second balance of the unit asked the duplicate question (Yes).
    EXPECT_EQ(m.conta(), 1);
    const auto righe = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(righe.size(), 2u);
    for (const auto& [chiave, riga] : righe) {
        // Both dates of the due come from the typed one, in the second balance too, where it was
        // never typed again.
        EXPECT_EQ(riga.data, "20240110") << chiave.toStdString();
        EXPECT_EQ(riga.data_scadenza, "20240110") << chiave.toStdString();
        EXPECT_EQ(riga.descrizione, "Saldo precedente gestione");
    }
    // The rows come in the order of their keys: first the debit of 150, then the -20 stored as a
    // credit of 20.
    EXPECT_EQ(righe[0].second.addebito, 150);
    EXPECT_EQ(righe[1].second.accredito, 20);
}

} // namespace
} // namespace zp::test
