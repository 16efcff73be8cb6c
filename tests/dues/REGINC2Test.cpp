// The window of the receipt of several dues of one person.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGINC2.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiUnita.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Choosing a person in Combo1 fills List1 with the open dues, one per row with the key at the end;
// clicking rows adds up Label7, and Command1 books the selected ones on the account chosen in
// Combo4. The effects are then read from the archives: the settled flag in "sd", the movements in
// "mc", the balances in "cas" and "cc". SetUp writes the dues first, then registers and opens the
// window.
class REGINC2Test : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        // "Rata 2" has the lower key and the later date, so a list in key order would differ from
        // one in date order.
        MettiRiga("00000001", Riga("00001", "20240301", "Rata 2", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000003", Riga("00001", "20240102", "Saldo precedente", TipoScadenza_SaldoPrecedenteProprietario,
                                   55.5));
        // Nothing is open on a due of zero, so it must not appear in the list.
        MettiRiga("00000004", Riga("00001", "20240103", "Zero", TipoScadenza_Manuale, 0));
        MettiRiga("00000005", Riga("00002", "20240101", "Rata Bianchi", TipoScadenza_RataPreventivo, 40));
        Pagamento("00000006", "00001", "00000001", 30); // down payment on "Rata 2"
        // The rows above were written with keys chosen by hand. The counter is moved to the last
        // of them so that the receipts get new keys and do not overwrite these.
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 6);
        RegistraFinestreScadenze();
        w = qobject_cast<REGINC2*>(MostraFinestra(QStringLiteral("REGINC2"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
    }
    // Looked up by name, so it also works when SetUp failed before `w` was set. The window goes
    // before the fixture's archives do.
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGINC2"));
        FixtureScadenze::TearDown();
    }
    // The person chosen from the list of names.
    void Scegli(const char* nome) { ScegliDallElenco(w->Combo1, QLatin1String(nome)); }
    REGINC2* w = nullptr;
};

TEST_F(REGINC2Test, ListsThePersonsOpenDuesInDateOrder)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione incasso"));
    // The names are in alphabetical order, not in order of code. Combo100 holds the codes in the
    // same order, so one index serves both.
    ASSERT_EQ(w->Combo1->count(), 2);
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w->Combo100->itemText(0), QStringLiteral("00002"));
    EXPECT_EQ(w->Label1->text(),
              QStringLiteral("   Data       Descrizione                                 Importo Scala Piano Interno "));
    Scegli("Rossi Mario");
    // Rossi has five rows in "sd"; the due of zero and the payment are not listed.
    ASSERT_EQ(w->List1->count(), 3);
    const QString prima = w->List1->item(0)->text();
    // Fixed columns: date, description padded to 40, amount aligned right in 11, the unit's
    // position, 30 blanks, then the key. The tests depend on the key being last.
    EXPECT_EQ(prima, QStringLiteral("01/01/2024 ") + QStringLiteral("Rata 1").leftJustified(40) +
                         QStringLiteral("     100,00") + QStringLiteral(" A     1     3       ") + QLatin1Char(' ') +
                         QString(30, QLatin1Char(' ')) + QStringLiteral("00000002"));
    EXPECT_TRUE(w->List1->item(1)->text().endsWith(QStringLiteral("00000003")));
    // The due with a down payment of 30 shows what is still open.
    EXPECT_TRUE(w->List1->item(2)->text().contains(QStringLiteral("      70,00 ")));
    // Sum of the open amounts: 100 + 55,50 + 70 = 225,50.
    EXPECT_EQ(w->Label3->text(), QStringLiteral("225,50"));
    ClicRiga(w->List1, 0);
    ClicRiga(w->List1, 2);
    // Just the selected rows: 100 + 70 = 170.
    EXPECT_EQ(w->Label7->text(), QStringLiteral("170,00"));
}

// Takes rows 0 and 2, that is keys 00000002 and 00000001, and leaves the previous balance between
// them. A successful receipt clears the person, the list and both totals without a message.
TEST_F(REGINC2Test, ReceivesEverySelectedDue)
{
    MessaggiRegistrati m;
    Scegli("Rossi Mario");
    ClicRiga(w->List1, 0);
    ClicRiga(w->List1, 2);
    ScegliDallElenco(w->Combo4, QStringLiteral("Banca Sella"));
    Clicca(w->Command1);
    EXPECT_TRUE(m.messaggi().empty());
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    EXPECT_TRUE(w->Label3->text().isEmpty());
    EXPECT_TRUE(w->Label7->text().isEmpty());

    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), due));
    EXPECT_EQ(due.saldata, 1);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 1);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000003"), due));
    EXPECT_EQ(due.saldata, 0);
    const auto movimenti = Tutti<DatiMovimento>("mc");
    // One movement for each due, not one for the sum. The second is 70 because 30 of that due had
    // been paid before.
    ASSERT_EQ(movimenti.size(), 2u);
    EXPECT_EQ(movimenti[0].second.descrizione, "Incasso Rossi Mario");
    EXPECT_EQ(movimenti[0].second.dare, 100);
    EXPECT_EQ(movimenti[1].second.dare, 70);
    DatiCassa cassa;
    ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
    // The cash record and the bank account both move by the same 100 + 70.
    EXPECT_EQ(cassa.saldo_movimenti, 170);
    DatiContoCorrente banca;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00001"), banca));
    EXPECT_EQ(banca.saldo_movimenti, 170);

    // Listed again: only the previous-period balance is left.
    Scegli("Rossi Mario");
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_TRUE(w->List1->item(0)->text().endsWith(QStringLiteral("00000003")));
}

// Three ways to book nothing: without a person the button does nothing and says nothing; with a
// due but no account it gives the error; with an account but no due selected it empties the list
// in silence.
TEST_F(REGINC2Test, NothingSelectedOrNoAccountWritesNothing)
{
    MessaggiRegistrati m;
    Clicca(w->Command1); // no person: nothing
    EXPECT_TRUE(m.messaggi().empty());
    Scegli("Bianchi Anna");
    ASSERT_EQ(w->List1->count(), 1);
    ClicRiga(w->List1, 0);
    Clicca(w->Command1);
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"), 48,
                                 QStringLiteral("Errore")}}));
    // The failed attempt kept the selection, so a second click on the same row takes it out.
    ClicRiga(w->List1, 0); // taken out of the selection
    ASSERT_FALSE(w->List1->item(0)->isSelected());
    ScegliDallElenco(w->Combo4, w->Combo4->itemText(0));
    Clicca(w->Command1);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // Still the one message from the missing account.
    EXPECT_EQ(m.messaggi().size(), 1u);
}

TEST_F(REGINC2Test, LongAmountIsNotCutAndKeyStaysLast)
{
    gestione_euro = 0;
    // Both columns are overfilled, a description over 40 characters and an amount of ten digits,
    // to see what the row does when its widths are not enough.
    DatiScadenza s = Riga("00002", "20240105", "Una descrizione molto lunga che supera i quaranta caratteri",
                          TipoScadenza_Manuale, 1234567890);
    MettiRiga("00000007", s);
    Scegli("Bianchi Anna");
    ASSERT_EQ(w->List1->count(), 2);
    const QString riga = w->List1->item(1)->text();
    EXPECT_TRUE(riga.contains(QStringLiteral("1.234.567.890"))) << riga.toStdString();
    // The key is found from the end of the row, so a wide amount that shifts the columns does not
    // spoil it.
    EXPECT_EQ(ChiaveRigaElenco(riga), QStringLiteral("00000007"));
}

} // namespace
} // namespace zp::test
