// The two receipt windows that print the slip: their controls, their checks
// and the state they are left in.
#include "slips/IncassoFixture.h"
#include "slips/REGINC2T.h"
#include "slips/REGINCT.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "support/ClicFinestra.h"
#include "support/ProcessiInsieme.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

// These tests drive two receipt windows with simulated typing and clicks, then compare the
// controls, the recorded messages and the rows read back from the archives. One window takes a
// single due by its number, the other takes a person's dues ticked in a list. Each fixture writes
// its rows and sets the number counter first, then opens its window by name and keeps it in w,
// which the helpers act on. TearDown destroys the window before the base class's own TearDown
// runs. The last test needs no fixture and looks both windows up through their menu keys.
class IncassoRiferimentoTest : public IncassoFixture {
protected:
    void SetUp() override
    {
        IncassoFixture::SetUp();
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00002", "20240101", "Rata 1 Bianchi", TipoScadenza_RataPreventivo, 40));
        // Rows 1 and 2 are written under fixed keys, so the counter is put at 2 by hand: the next
        // row written to "sd", a payment, gets 00000003 and meets no key in use.
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 2);
        // The cast gives null for a window of another class as well as for none. The assertion
        // then ends SetUp and the test body is skipped, while TearDown still runs.
        w = qobject_cast<REGINCT*>(MostraFinestra(QStringLiteral("REGINCT"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
    }
    void TearDown() override
    {
        // Looked up by name and not through w, which is still null if the cast in SetUp failed.
        delete Finestra(QStringLiteral("REGINCT"));
        IncassoFixture::TearDown();
    }
    // The due's number typed, then Tab.
    void Numero(const char* n)
    {
        utente::Sostituisci(w->Text2, QLatin1String(n));
        // Leaving the field is what starts the lookup: 1 followed by Tab fills in the name and the
        // open amount of due 00000001.
        utente::Premi(Qt::Key_Tab);
    }
    void Registra() { Clicca(w->Command1); }
    REGINCT* w = nullptr;
};

TEST_F(IncassoRiferimentoTest, OpensWithTheFormsTextGridFirstAndNineCopies)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione incassi con stampa bollettino"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("&Registra/Stampa"));
    ASSERT_EQ(w->Combo2->count(), 2);
    EXPECT_EQ(w->Combo2->itemText(0), QStringLiteral("Ricevuta"));
    // The underscore marks a visual form: the fixture stores this one as plain "Bollettino", apart
    // from the text-grid form "Ricevuta".
    EXPECT_EQ(w->Combo2->itemText(1), QStringLiteral("_Bollettino"));
    EXPECT_EQ(w->Combo3->count(), 9);
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w->Combo3->itemText(8), QStringLiteral("9"));
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("15/03/2024"));
}

// Each step supplies one thing more than the last, so each message shows which check comes next:
// account, then form, then whether the form is registered. The due is looked up first, so a
// missing one can't be what causes the refusal.
TEST_F(IncassoRiferimentoTest, ChecksInOrderAndWritesNothingOnARefusal)
{
    MessaggiRegistrati m;
    Numero("1");
    // No account comes before the form.
    Registra();
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"),
                                              48, QStringLiteral("Errore")}));
    Scegli(w->Combo4, "Banca Sella");
    Registra();
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stato inserito il modulo di stampa"), 48, {}}));
    for (const char* nome : {"Sconosciuto", "_Sconosciuto"}) {
        // setEditText works on an editable combo box, so the list is made editable to hold names
        // it doesn't offer. With and without the underscore, the names cover both kinds of form.
        w->Combo2->setEditable(true);
        w->Combo2->setEditText(QLatin1String(nome));
        Registra();
        EXPECT_EQ(m.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Il modulo di stampa non risulta registrato"), 48, {}}))
            << nome;
    }
    EXPECT_EQ(m.conta(), 4);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    // The due is read back too, since settling it before the checks would leave no trace in "mc".
    EXPECT_EQ(due.saldata, 0);
}

TEST_F(IncassoRiferimentoTest, ReceivesAndStaysReadyForTheNextReference)
{
    MessaggiRegistrati m;
    // 30 of the 100 is paid beforehand, so the window has to show and receive 100 - 30 = 70.
    Pagamento("00000009", "00001", "00000001", 30);
    Numero("1");
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w->Label12->text(), QStringLiteral("70,00"));
    Scegli(w->Combo4, "Cassa contante");
    Scegli(w->Combo2, "Ricevuta");
    Scegli(w->Combo3, "2");
    w->Text1->ImpostaTesto(QStringLiteral("20/03/2024"));
    Registra();
    EXPECT_TRUE(m.vuoto());
    // What belongs to the due just received is cleared: number, name and account. Form, copies and
    // date stay for the next receipt.
    EXPECT_EQ(w->Text2->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Label3->text().isEmpty());
    EXPECT_EQ(w->Combo4->currentIndex(), -1);
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("Ricevuta"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("20/03/2024"));
    DatiContoCorrente contante;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00002"), contante));
    // Account 00002 is the one listed as "Cassa contante". It grows by the open 70, not by the
    // full 100.
    EXPECT_EQ(contante.saldo_movimenti, 70);

    // The same number again (paid meanwhile): refused as the field is left,
    // the button not pressed.
    Scegli(w->Combo4, "Cassa contante");
    // No Tab here: the click itself takes the focus from the number field. The account was chosen
    // again because the first receipt cleared it, which leaves the paid due as the cause of the
    // refusal.
    utente::Sostituisci(w->Text2, QStringLiteral("1"));
    Registra();
    EXPECT_EQ(m.ultimo().testo, QStringLiteral("La scadenza risulta già pagata"));
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
}

// The date is stored as typed, 02/01/2031 becoming 20310102. The movement's description takes its
// name from the person the due belongs to, not from the due's own text "Rata 1 Bianchi".
TEST_F(IncassoRiferimentoTest, ADateOutsideThePeriodIsTaken)
{
    Numero("2");
    Scegli(w->Combo4, "Banca Sella");
    Scegli(w->Combo2, "Ricevuta");
    w->Text1->ImpostaTesto(QStringLiteral("02/01/2031"));
    Registra();
    DatiMovimento mov;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), mov));
    EXPECT_EQ(mov.data, "20310102");
    EXPECT_EQ(mov.descrizione, "Incasso Bianchi Anna");
}

// Rossi gets seven dues, of which three have to be listed: 100, 200 less the 50 paid, and 300,
// together 550. A filter that lets one of the other four through shows up as an extra line and a
// larger total.
class IncassoPersonaTest : public IncassoFixture {
protected:
    void SetUp() override
    {
        IncassoFixture::SetUp();
        TreRate();
        // Never listed: netted against a credit, no charge, settled.
        MettiRiga("00000004", Riga("00001", "20240102", "Compensata", 11, 50));
        MettiRiga("00000005", Riga("00001", "20240103", "Solo credito", 5, 0, 20));
        DatiScadenza saldata = Riga("00001", "20240104", "Saldata", TipoScadenza_RataPreventivo, 60);
        saldata.saldata = 1;
        MettiRiga("00000006", saldata);
        // Fully paid by two down payments though not marked settled.
        MettiRiga("00000007", Riga("00001", "20240105", "Pagata a rate", TipoScadenza_RataPreventivo, 90));
        Pagamento("00000008", "00001", "00000007", 40);
        // 40 + 50 equals the 90 due, so nothing is open although saldata isn't set: the list has
        // to weigh the payments and not the mark alone.
        Pagamento("00000009", "00001", "00000007", 50);
        // Partly paid: listed for what is open.
        Pagamento("00000010", "00001", "00000002", 50);
        // The highest key written above is 00000010, so the next row gets 00000011.
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 10);
        w = qobject_cast<REGINC2T*>(MostraFinestra(QStringLiteral("REGINC2T"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGINC2T"));
        IncassoFixture::TearDown();
    }
    // The person typed into the list of names and confirmed with Enter.
    void Persona(const char* nome) { ScegliScrivendo(w->Combo1, QLatin1String(nome)); }
    void Registra() { Clicca(w->Command1); }
    void Spunta(std::initializer_list<int> righe)
    {
        // Rows count from 0. Each click turns the tick over, so naming a row a second time takes
        // its tick away.
        for (int r : righe) SpuntaRiga(w->List1, r);
    }
    REGINC2T* w = nullptr;
};

TEST_F(IncassoPersonaTest, ListsTheOpenDuesOnlyWithTheirTotals)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione incasso e stampa bollettino"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("&Registra/Stampa"));
    EXPECT_EQ(w->Label1->text(),
              QStringLiteral("   Data       Descrizione                                 Importo Scala Piano Interno "));
    Persona("Rossi Mario");
    ASSERT_EQ(w->List1->count(), 3);
    // After the visible columns come 30 blanks and the eight-digit key, which ties the line to its
    // row in "sd".
    EXPECT_EQ(w->List1->item(0)->text(),
              QStringLiteral("01/01/2024 Rata 1                                       100,00 A     1     3        ") +
                  QString(30, QLatin1Char(' ')) + QStringLiteral("00000001"));
    EXPECT_TRUE(w->List1->item(1)->text().contains(QStringLiteral("Rata 2                                       150,00")));
    // 100 + 150 + 300: Rata 2 counts for what is left of its 200 after the 50 paid.
    EXPECT_EQ(w->Label3->text(), QStringLiteral("550,00"));
    // A check box on each line, none ticked; the ticks make the total of
    // the selection, the highlight of the line in hand does not.
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(w->List1->item(r)->flags() & Qt::ItemIsUserCheckable) << r;
        EXPECT_EQ(w->List1->item(r)->checkState(), Qt::Unchecked) << r;
    }
    EXPECT_TRUE(w->Label7->text().isEmpty());
    // Rows 0 and 2 are 100 and 300. Before the first tick the label is blank, not 0,00.
    Spunta({0, 2});
    EXPECT_EQ(w->Label7->text(), QStringLiteral("400,00"));
    ClicRiga(w->List1, 1);
    EXPECT_EQ(w->List1->currentRow(), 1);
    EXPECT_EQ(w->Label7->text(), QStringLiteral("400,00"));
    // Row 0 is ticked already, so this click unticks it and 400 - 100 leaves 300.
    Spunta({0});
    EXPECT_EQ(w->List1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->Label7->text(), QStringLiteral("300,00"));
    // A person without open dues: an empty list and a total of 0.
    Persona("Bianchi Anna");
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("0,00"));
}

// One press of the button takes the ticked dues together but writes a movement for each, not one
// for the sum. The window then clears person, list, totals and account and keeps the form.
TEST_F(IncassoPersonaTest, ReceivesTheTickedDuesAndEmptiesTheWindow)
{
    MessaggiRegistrati m;
    Persona("Rossi Mario");
    Spunta({0, 1, 2});
    Scegli(w->Combo4, "Banca Sella");
    Scegli(w->Combo2, "Ricevuta");
    Registra();
    EXPECT_TRUE(m.vuoto());
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(w->Combo1->currentText().isEmpty());
    EXPECT_EQ(w->Combo4->currentIndex(), -1);
    EXPECT_TRUE(w->Label3->text().isEmpty());
    EXPECT_TRUE(w->Label7->text().isEmpty());
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("Ricevuta"));
    const auto movimenti = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(movimenti.size(), 3u);
    // Rata 2 is received for the 150 still open; the 50 paid before isn't taken again.
    EXPECT_EQ(movimenti[1].second.dare, 150);
    EXPECT_EQ(movimenti[1].second.descrizione, "Incasso Rossi Mario");
    DatiContoCorrente banca;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00001"), banca));
    EXPECT_EQ(banca.saldo_movimenti, 550);
    Persona("Rossi Mario");
    // Choosing the same person reads the dues afresh: all three are settled now, so none comes
    // back.
    EXPECT_EQ(w->List1->count(), 0);
}

// An amount of a million euro or more, wider than the amount column, is
// listed whole, the line's key still its last eight characters.
TEST_F(IncassoPersonaTest, AnAmountWiderThanItsColumnIsListedWhole)
{
    // Written with the window already open, which works because the list is filled when the person
    // is chosen.
    MettiRiga("00000011", Riga("00001", "20240106", "Lavori straordinari", TipoScadenza_Manuale, 1234567.89));
    Persona("Rossi Mario");
    ASSERT_EQ(w->List1->count(), 4);
    const auto righe = w->List1->findItems(QStringLiteral("00000011"), Qt::MatchEndsWith);
    ASSERT_EQ(righe.size(), 1);
    const QString riga = righe.first()->text();
    // The 12 characters of the amount start right after the 40 of the description, and the next
    // column follows after one blank.
    EXPECT_TRUE(riga.contains(QStringLiteral("Lavori straordinari").leftJustified(40) + QStringLiteral("1.234.567,89 A")))
        << riga.toStdString();
}

// The list keeps what it showed when it was made, so a due's state has to be checked again at the
// receipt. The settled one is refused with its line's text and the run goes on to the other.
TEST_F(IncassoPersonaTest, ADuePaidMeanwhileIsNotReceivedTwice)
{
    MessaggiRegistrati m;
    Persona("Rossi Mario");
    Spunta({0, 1});
    Scegli(w->Combo4, "Banca Sella");
    Scegli(w->Combo2, "Ricevuta");
    // Another workstation settles the first one after the list was made.
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    due.saldata = 1;
    Metti("sd", QStringLiteral("00000001"), due);
    Registra();
    ASSERT_EQ(m.conta(), 1);
    EXPECT_TRUE(m.ultimo().testo.startsWith(QStringLiteral("La scadenza risulta già pagata: 01/01/2024 Rata 1")));
    const auto movimenti = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(movimenti.size(), 1u);
    EXPECT_EQ(movimenti[0].second.dare, 150);
}

// Another workstation deletes a listed due and registers another under its
// key, with the same amount, while the window shows the list: the ticked
// line is refused with its message, the other ticked due is received.
TEST_F(IncassoPersonaTest, ADueReplacedMeanwhileUnderItsKeyIsNotReceived)
{
    MessaggiRegistrati m;
    Persona("Rossi Mario");
    Spunta({0, 1});
    Scegli(w->Combo4, "Banca Sella");
    Scegli(w->Combo2, "Ricevuta");
    // 10 characters of date, a blank and 40 of description make 51. Trimmed, that is "01/01/2024
    // Rata 1", the text the refusal has to end with.
    const QString riga = w->List1->item(0)->text().left(51).trimmed();
    // The counters' archive is closed and its handle zeroed while the other process works. It is
    // opened again before that process's result is checked, so a failed check still leaves arch_pr
    // open.
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    const std::vector<int> esiti = ProcessiInsieme({[] {
        int32_t sd = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd) != 0) return 2;
        // The new row is written after the old one is deleted, and not at all if the deletion
        // fails. Either failure gives 3, while 2 means the archive didn't open.
        const bool fatto = Cancella(sd, QStringLiteral("00000001")) == 0 &&
                           Scrivi(sd, QStringLiteral("00000001"),
                                  Riga("00001", "20240102", "Spese legali", TipoScadenza_Manuale, 100), 1) == 0;
        ChiudiArchivio(sd);
        return fatto ? 0 : 3;
    }});
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    ASSERT_EQ(esiti, std::vector<int>{0});
    Registra();
    ASSERT_EQ(m.conta(), 1) << "received without a word";
    EXPECT_EQ(m.ultimo(),
              (MessaggioRegistrato{QStringLiteral("L'incasso non è stato registrato: nel frattempo la scadenza è stata "
                                                  "cambiata o sostituita da un'altra postazione e non è più quella "
                                                  "elencata. Nulla è stato registrato: ") +
                                       riga,
                                   48, QString()}));
    DatiScadenza altra;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), altra));
    EXPECT_EQ(altra.descrizione, "Spese legali");
    EXPECT_EQ(altra.saldata, 0);
    const auto movimenti = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(movimenti.size(), 1u);
    EXPECT_EQ(movimenti[0].second.dare, 150);
    DatiContoCorrente banca;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00001"), banca));
    // 150 comes from Rata 2 alone; 250 would mean the replaced due was received as well.
    EXPECT_EQ(banca.saldo_movimenti, 150);
}

// With no person chosen the button does nothing and says nothing, though account and form are
// missing too. Once there is a person, the blank date mask is refused ahead of the missing account
// and form.
TEST_F(IncassoPersonaTest, NoPersonDoesNothingAndTheChecksFollowTheDate)
{
    MessaggiRegistrati m;
    Registra();
    EXPECT_TRUE(m.vuoto());
    Persona("Rossi Mario");
    w->Text1->ImpostaTesto(QStringLiteral("__/__/____"));
    Registra();
    EXPECT_EQ(m.ultimo().testo, QStringLiteral("La data inserita non è valida"));
    w->Text1->ImpostaTesto(QStringLiteral("20/03/2024"));
    Scegli(w->Combo4, "Banca Sella");
    Registra();
    EXPECT_EQ(m.ultimo().testo, QStringLiteral("Non è stato inserito il modulo di stampa"));
    EXPECT_EQ(m.conta(), 2);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

TEST_F(IncassoPersonaTest, ListHasNoLimitOfAThousandLines)
{
    const int n = 1005;
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
    for (int i = 1; i <= n; ++i) {
        // Keys run from 00001001 to 00002005, in step with i, so the last line's key can be told
        // in advance.
        const QString k = QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0'));
        ASSERT_EQ(Scrivi(h, k, Riga("00002", "20240101", "Rata", TipoScadenza_RataPreventivo, 1), 0), 0);
    }
    ChiudiArchivio(h);
    Persona("Bianchi Anna");
    ASSERT_EQ(w->List1->count(), n);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("1.005,00"));
    // Index 1004 lies beyond the thousand: ticking it shows that such a line still has its amount
    // and its key.
    Spunta({n - 1});
    EXPECT_EQ(w->Label7->text(), QStringLiteral("1,00"));
    EXPECT_EQ(ChiaveRigaElenco(w->List1->item(n - 1)->text()), QStringLiteral("00002005"));
}

TEST(IncassoComandiTest, MenuKeysOpenTheWindowsModeless)
{
    // No fixture registers the windows here, so the test does it before asking for them.
    RegistraTutteLeFinestre();
    for (const auto& [chiave, finestra] :
         std::vector<std::pair<const char*, const char*>>{{"cj2a", "REGINCT"}, {"cj3a", "REGINC2T"}}) {
        const RigaComando* c = TrovaComando(QLatin1String(chiave));
        ASSERT_NE(c, nullptr) << chiave;
        EXPECT_STREQ(c->finestra, finestra);
        EXPECT_EQ(c->apertura, Apertura::NonModale);
        EXPECT_TRUE(FinestraRegistrata(QLatin1String(finestra))) << finestra;
    }
}

} // namespace
} // namespace zp::test
