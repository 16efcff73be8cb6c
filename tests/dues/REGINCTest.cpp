// The window of the receipt of one due, driven with the keyboard and the
// mouse.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGINC.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

// Each test starts from two open dues and a freshly opened window, acts as the user would, then
// reads the result twice: in the window's labels and in the records written to the archives. A
// receipt follows a fixed path: the number typed in Text2 loads the due, Combo4 names the account,
// and Command1 settles the due, writes the movement and raises the balance. The small helpers play
// these steps in any order, which lets a test leave one out to provoke a refusal.
class REGINCTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00002", "20240101", "Rata 1 Bianchi", TipoScadenza_RataPreventivo, 40));
        // The dues above are stored directly under their keys, so the counter is brought by hand
        // to 2, the last key in use.
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 2);
        RegistraFinestreScadenze();
        w = qobject_cast<REGINC*>(MostraFinestra(QStringLiteral("REGINC"), Apertura::FinestraPropria));
        // A fatal failure here keeps the test body from running, so no test works on a null w.
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
    }
    void TearDown() override
    {
        // The window goes first, while the archives and data set up by the fixture still exist.
        delete Finestra(QStringLiteral("REGINC"));
        FixtureScadenze::TearDown();
    }
    // The due's number typed, then Tab.
    void Numero(const char* n)
    {
        utente::Sostituisci(w->Text2, QLatin1String(n));
        // Tab takes the focus out of the field, and the tests read the labels of the due right
        // after it.
        utente::Premi(Qt::Key_Tab);
    }
    void Conto(const char* descrizione) { ScegliScrivendo(w->Combo4, QLatin1String(descrizione)); }
    // The date typed over, then Tab.
    void Data(const char* data)
    {
        utente::Sostituisci(w->Text1, QLatin1String(data));
        utente::Premi(Qt::Key_Tab);
    }
    void Registra() { Clicca(w->Command1); }
    REGINC* w = nullptr;
};

TEST_F(REGINCTest, OpensWithTodayAndTheAccounts)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione incassi"));
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("15/03/2024"));
    ASSERT_EQ(w->Combo4->count(), 2);
    // Combo400 runs parallel to Combo4: the row of an account's name holds its code. Were the name
    // absent, findText would give -1 and itemText an empty string, so the check would fail.
    EXPECT_EQ(w->Combo400->itemText(w->Combo4->findText(QStringLiteral("Banca Sella"))), QStringLiteral("00001"));
    EXPECT_TRUE(w->Label8->isHidden());
}

TEST_F(REGINCTest, ShowsTheDueAndReceivesIt)
{
    MessaggiRegistrati m;
    // Typed as day, month, year without separators, and different from today's 15/03/2024: the
    // movement dated 20240320 below proves that the typed date is used.
    Data("20032024");
    Numero("1");
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w->Label5->text(), QStringLiteral("A     1     3"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Rata 1"));
    EXPECT_EQ(w->Label12->text(), QStringLiteral("100,00"));
    Conto("Banca Sella");
    Registra();
    EXPECT_TRUE(m.messaggi().empty());
    // After a receipt the number, the labels and the account are cleared, while the date stays for
    // the next one.
    EXPECT_EQ(w->Text2->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Label3->text().isEmpty());
    EXPECT_EQ(w->Combo4->currentIndex(), -1);
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("20/03/2024"));

    DatiScadenza due;
    // One receipt touches three archives: the due is marked settled, a movement is added, and the
    // cash record takes the same 100.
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
    // The whole list is compared, so this also proves that nothing was told before the second
    // look-up.
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{{QStringLiteral("La scadenza risulta già pagata"), 48, {}}}));
    EXPECT_TRUE(w->Label3->text().isEmpty());
}

TEST_F(REGINCTest, DueWithDownPaymentShowsAndReceivesWhatIsOpen)
{
    // A payment of 30 tied to the first due, which leaves 100 - 30 = 70 to receive.
    Pagamento("00000009", "00001", "00000001", 30);
    Numero("1");
    EXPECT_EQ(w->Label12->text(), QStringLiteral("70,00"));
    Conto("Cassa contante");
    Registra();
    DatiContoCorrente contante;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00002"), contante));
    // The account grows by the 70 still open, not by the due's full 100.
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
    // The Tab does not get past a number that is not found: the focus is still in the field.
    EXPECT_EQ(utente::Fuoco(), w->Text2);
    // Number 0: nothing at all.
    utente::Sostituisci(w->Text2, QStringLiteral("0"));
    Registra();
    EXPECT_TRUE(m.messaggi().empty());
    // No account.
    Numero("1");
    Registra();
    EXPECT_EQ(m.messaggi().back(),
              (MessaggioRegistrato{QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"), 48,
                                   QStringLiteral("Errore")}));
    // The next step depends on this focus, since Digita types without clicking the combo first.
    EXPECT_TRUE(w->Combo4->hasFocus());
    // An account typed that is none of the list.
    utente::Digita(QStringLiteral("Banca inesistente"));
    // Makes sure that the text reached the combo; otherwise the refusal below could be the one for
    // an empty account.
    ASSERT_EQ(w->Combo4->currentText(), QStringLiteral("Banca inesistente"));
    Registra();
    EXPECT_EQ(m.messaggi().size(), 2u);
    // A date that is not valid, the button clicked from its field.
    Conto("Banca Sella");
    // There is no 31 February. Sostituisci sends no Tab, so the field is left only by the click on
    // the button.
    utente::Sostituisci(w->Text1, QStringLiteral("31022024"));
    Registra();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // Settled meanwhile (by another workstation) after the look-up.
    utente::Sostituisci(w->Text1, QStringLiteral("20032024"));
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    due.saldata = 1;
    // Written straight to the archive, behind the window's back: it still shows the due as open,
    // so only a fresh read at registration can find it paid.
    Metti("sd", QStringLiteral("00000001"), due);
    // Counted just before the click, so that prima + 1 means exactly one new message.
    const size_t prima = m.messaggi().size();
    Registra();
    EXPECT_EQ(m.messaggi().size(), prima + 1);
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("La scadenza risulta già pagata"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 2u);
}

} // namespace
} // namespace zp::test
