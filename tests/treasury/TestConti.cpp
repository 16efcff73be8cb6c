/*
 * Exercises current accounts from registration to deletion, partly by calling the treasury
 * functions directly and partly by driving the windows with typed text, clicks and focus changes.
 * A typical test seeds accounts with Conto, acts on a window, then reads the stored record back
 * with LeggiCC, Leggi1 or Conta, so the outcome is judged on the archive as well as on the screen.
 * Messages collect in the shared recorder messaggi, which has to be emptied after the setup steps
 * whose messages should not count. Loops over case tables reuse one set of archives, so a case
 * must leave behind what the next one expects.
 */
#include "FixtureTesoreria.h"
#include "support/ClicFinestra.h"
#include "support/UscitaFinestra.h"
#include "support/Utente.h"

#include "treasury/ANNCC.h"
#include "treasury/REGCC.h"
#include "treasury/REGFON.h"
#include "treasury/Tesoreria.h"
#include "treasury/VARCC.h"
#include "treasury/VISCC.h"

#include <QApplication>
#include <QKeyEvent>

namespace zp::test {
namespace {

using ContiTest = TesoreriaTest;

// Delivers a single key press straight to the widget, with no release. sendEvent returns only
// after the event is handled, so the event can live on the stack. testo is passed separately
// because a widget inserts the text, not the key code; Backspace carries an empty one.
void Tasto(QWidget* w, int tasto, const QString& testo)
{
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
}

// The number comes from a counter that stands at 50 in a new fixture. With 00051 and 00052 taken,
// the search moves on to 00053, and the counter must end at 53 rather than 51, or the next
// registration would go over the occupied numbers again.
TEST_F(ContiTest, NuovoContoPrendeIlNumeroSuccessivoELiberoSaltandoIOccupati)
{
    Conto(QStringLiteral("00051"), "Cassa contante");
    Conto(QStringLiteral("00052"), "Banca Uno");
    DatiContoCorrente d;
    // The outer spaces are there to be trimmed: the stored description is compared with "Banca
    // Due".
    d.descrizione = "  Banca Due  ";
    d.saldo_precedente = 10;
    d.saldo_movimenti = 99; // never taken from outside
    QString codice;
    ASSERT_EQ(RegistraConto(d, &codice), EsitoConto::Fatto);
    EXPECT_EQ(codice, QStringLiteral("00053"));
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 53);
    const DatiContoCorrente letto = LeggiCC(codice);
    EXPECT_EQ(letto.descrizione, "Banca Due");
    EXPECT_EQ(letto.saldo_movimenti, 0);
    EXPECT_EQ(letto.saldo_precedente, 10);
}

// One refused registration: the text typed as description, the single message expected and where
// the focus ends. An empty focus means that it remains on the button just clicked, so the test
// compares with "command1".
struct CasoRegcc {
    const char* descrizione;
    const char* messaggio;
    const char* focus; // objectName of the focused field, "" when it stays
};

TEST_F(ContiTest, RegistraDiRegccRifiutaVuotaEDuplicataSenzaScrivere)
{
    Conto(QStringLiteral("00051"), "Cassa contante");
    // The second row shows that spaces alone count as empty. The third differs from the stored
    // "Cassa contante" in letter case and by a trailing space, so it is refused only if both are
    // ignored in the comparison.
    const CasoRegcc casi[] = {
        {"", "Non è stata inserita la descrizione ", ""},
        {"    ", "Non è stata inserita la descrizione ", ""},
        {"cassa CONTANTE ", "Conto corrente già registrato", "Text1"},
    };
    for (const CasoRegcc& c : casi) {
        SCOPED_TRACE(c.descrizione);
        REGCC w;
        MostraPerClic(&w);
        // Emptied before the typing, not before the click, so a message raised on leaving the
        // field counts too. A duplicate must be reported once in all, not once by the field and
        // again by the button.
        messaggi.azzera();
        ScriviNelCampo(w.modulo.Text1, QString::fromUtf8(c.descrizione));
        Clicca(w.command1);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QString()}));
        EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(*c.focus ? c.focus : "command1"));
        EXPECT_EQ(Conta(QStringLiteral("cc")), 1);
        // A refused registration must not use up a number: the counter still holds its starting
        // value.
        EXPECT_EQ(Contatore(QStringLiteral("conto")), 50);
    }
}

TEST_F(ContiTest, RegccSvuotaIlModuloDopoLaRegistrazione)
{
    REGCC w;
    MostraPerClic(&w);
    ScriviNelCampo(w.modulo.Text1, QStringLiteral("Banca"));
    ScriviNelCampo(w.modulo.Text5, QStringLiteral("01234"));
    // The comma is the decimal separator, so this is stored as 1234.5. After the registration the
    // field goes back to a formatted zero, "0,00", while the description becomes empty.
    ScriviNelCampo(w.modulo.text10, QStringLiteral("1234,5"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    const DatiContoCorrente c = LeggiCC(QStringLiteral("00051"));
    EXPECT_EQ(c.abi, "01234");
    EXPECT_DOUBLE_EQ(c.saldo_precedente, 1234.5);
    EXPECT_TRUE(w.modulo.Text1->text().isEmpty());
    EXPECT_EQ(w.modulo.text10->text(), QStringLiteral("0,00"));
}

TEST_F(ContiTest, AbiAccettaSoloCifreEBackspace)
{
    REGCC w;
    w.show();
    // The window is made active so that the field can really take the focus before the keys are
    // sent.
    QApplication::setActiveWindow(&w);
    w.modulo.Text5->setFocus();
    messaggi.azzera();
    Tasto(w.modulo.Text5, Qt::Key_1, QStringLiteral("1"));
    // The letter is dropped with one beep and leaves the digits around it alone: 1, a, 2 gives
    // "12".
    Tasto(w.modulo.Text5, Qt::Key_A, QStringLiteral("a"));
    Tasto(w.modulo.Text5, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(w.modulo.Text5->text(), QStringLiteral("12"));
    EXPECT_EQ(messaggi.beep(), 1);
    // Backspace has no text, so a filter that looked only for digits would swallow it; here it
    // must still delete the last character, turning "12" into "1".
    Tasto(w.modulo.Text5, Qt::Key_Backspace, QString());
    EXPECT_EQ(w.modulo.Text5->text(), QStringLiteral("1"));
}

// Covers the three refusals of a change. The row that deletes 00052 has to stay last, because the
// earlier rows, and the check that "Alfa" heads the list, need that account to exist.
TEST_F(ContiTest, RegistraDiVarccRifiutaVuotaDuplicataEContoCancellatoSenzaScrivere)
{
    Conto(QStringLiteral("00052"), "Alfa");
    Conto(QStringLiteral("00053"), "Beta");
    const struct {
        const char* descrizione;
        bool cancellato; // the account deleted elsewhere after the choice
        const char* messaggio;
        const char* focus; // objectName of the focused field, "" when it stays
    } casi[] = {
        {"   ", false, "Non è stata inserita la descrizione ", ""},
        {"BETA ", false, "Conto corrente già registrato", "Text1"},
        {"Gamma", true, "Il conto corrente non risulta più registrato", "Combo1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        VARCC w;
        MostraPerClic(&w);
        ASSERT_EQ(w.Combo1->itemText(0), QStringLiteral("Alfa"));
        ScegliDallElenco(w.Combo1, QStringLiteral("Alfa"));
        // Deleted only after the choice, so the window still refers to an account that is gone.
        // Saving must report this instead of creating the record again.
        if (c.cancellato) ASSERT_EQ(CancellaConto(QStringLiteral("00052")), EsitoConto::Fatto);
        messaggi.azzera();
        ScriviNelCampo(w.modulo.Text1, QString::fromUtf8(c.descrizione));
        Clicca(w.command1);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QString()}));
        EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(*c.focus ? c.focus : "command1"));
        EXPECT_EQ(LeggiCC(QStringLiteral("00053")).descrizione, "Beta");
        // Skipped when the case itself removed 00052, as there is no record left to compare.
        if (!c.cancellato) EXPECT_EQ(LeggiCC(QStringLiteral("00052")).descrizione, "Alfa");
    }
}

// Guards the link between a list row and its account code. Renaming "Alfa" to "Zeta" moves 00052
// from row 0 to row 1, so a window still using the old positions would take row 0 for 00052 and
// write the 5 there instead of to 00053.
TEST_F(ContiTest, VarccCambiaLoStessoContoDopoCheLOrdineDellaListaCambia)
{
    Conto(QStringLiteral("00052"), "Alfa");
    Conto(QStringLiteral("00053"), "Beta");
    VARCC w;
    MostraPerClic(&w);
    ASSERT_EQ(w.Combo1->count(), 2);
    ScegliDallElenco(w.Combo1, QStringLiteral("Alfa"));
    ScriviNelCampo(w.modulo.Text1, QStringLiteral("Zeta"));
    Clicca(w.command1);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).descrizione, "Zeta");
    // The list is rebuilt: "Beta" now comes first.
    ASSERT_EQ(w.Combo1->itemText(0), QStringLiteral("Beta"));
    ScegliDallElenco(w.Combo1, QStringLiteral("Beta"));
    ScriviNelCampo(w.modulo.text10, QStringLiteral("5"));
    Clicca(w.command1);
    EXPECT_EQ(LeggiCC(QStringLiteral("00053")).saldo_precedente, 5);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).saldo_precedente, 0);
}

// The movements balance belongs to the movements, not to this window. It is 100 when the account
// is chosen and 250 when it is saved, and the save must keep 250; writing back the copy loaded at
// the choice would lose the difference.
TEST_F(ContiTest, VarccTieneIlSaldoMovimentiLettoAlMomentoDelSalvataggio)
{
    Conto(QStringLiteral("00052"), "Alfa", 0, 100);
    VARCC w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Alfa"));
    // A movement registered elsewhere meanwhile.
    Scrivi1(QStringLiteral("mcc"), QStringLiteral("x"), DatiMovimentoConto{}); // unrelated row
    // The whole record is read, altered in one field and rewritten under its own key, so that the
    // balance is the only thing that changes behind the window.
    DatiContoCorrente c = LeggiCC(QStringLiteral("00052"));
    c.saldo_movimenti = 250;
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("cc")), h);
    Scrivi(h, QStringLiteral("00052"), c, 2);
    ChiudiArchivio(h);
    // Its own name in other letter case: no message on leaving the field
    // for "Registra", nor from it.
    ScriviNelCampo(w.modulo.Text1, QStringLiteral("alfa"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    const DatiContoCorrente dopo = LeggiCC(QStringLiteral("00052"));
    EXPECT_EQ(dopo.saldo_movimenti, 250);
    EXPECT_EQ(dopo.descrizione, "alfa");
}

// Calls VariaConto without a window, so the refusal is shown to come from the function itself and
// not only from the check on the field. The lambda is invoked on the spot just to build the
// argument.
TEST_F(ContiTest, VarccRifiutaLaDescrizioneDiUnAltroConto)
{
    Conto(QStringLiteral("00051"), "Cassa contante");
    Conto(QStringLiteral("00052"), "Alfa");
    EXPECT_EQ(VariaConto(QStringLiteral("00052"), [] {
                  DatiContoCorrente d;
                  d.descrizione = "CASSA contante";
                  return d;
              }()),
              EsitoConto::DescrizioneDuplicata);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).descrizione, "Alfa");
}

// The cash account's description is changed in the window like any other
// account's.
TEST_F(ContiTest, LaDescrizioneDellaCassaSiCambiaComeLeAltre)
{
    Conto(QStringLiteral("00051"), "Cassa contante");
    Conto(QStringLiteral("00052"), "Alfa");
    {
        // The block destroys this window before the second one opens, which therefore loads its
        // list from the archive after the renaming.
        VARCC w;
        utente::Attiva(&w);
        ScegliScrivendo(w.Combo1, QStringLiteral("Cassa contante"));
        EXPECT_FALSE(w.modulo.Text1->isReadOnly());
        utente::Sostituisci(w.modulo.Text1, QStringLiteral("Cassa sede"));
        utente::Sostituisci(w.modulo.Text2, QStringLiteral("Via Roma 1"));
        utente::Clic(w.command1);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(LeggiCC(QStringLiteral("00051")).descrizione, "Cassa sede");
        EXPECT_EQ(LeggiCC(QStringLiteral("00051")).indirizzo, "Via Roma 1");
        // The list shows the new name in its place.
        QStringList voci;
        for (int i = 0; i < w.Combo1->count(); ++i)
            voci << w.Combo1->itemText(i);
        EXPECT_EQ(voci, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Cassa sede")}));
    }
    {
        // Another account may now take the old name; it is an ordinary one.
        VARCC w;
        utente::Attiva(&w);
        ScegliScrivendo(w.Combo1, QStringLiteral("Alfa"));
        utente::Sostituisci(w.modulo.Text1, QStringLiteral("Cassa contante"));
        utente::Clic(w.command1);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(LeggiCC(QStringLiteral("00052")).descrizione, "Cassa contante");
    }
}

// One deletion attempt: the account to create, its two opening balances, whether a movement row is
// written for it, and the outcome.
struct CasoAnncc {
    const char* descrizione;
    const char* codice;
    double precedente;
    double movimenti;
    bool movimento;
    const char* messaggio; // nullptr: deleted at once and the window closes
};

// "OK" deletes an account without movements at once, with no question, the
// cash account included, and closes the window; an account with a movement
// or a balance stays, with its message, and the window with it.
TEST_F(ContiTest, AnnccCancellaSubitoUnContoSenzaMovimentiNeSaldo)
{
    // Each obstacle is tested alone. 00061 has a movement but zero balances, so only the row can
    // block it; 00062 and 00063 have no rows and one nonzero balance each, and -25 shows that a
    // negative balance blocks as well.
    const CasoAnncc casi[] = {
        {"Banca", "00061", 0, 0, true, "Il conto corrente non può essere cancellato perchè già movimentato"},
        {"Banca", "00062", 100, 0, false, "Il conto corrente non può essere cancellato perchè ha un saldo"},
        {"Banca", "00063", 0, -25, false, "Il conto corrente non può essere cancellato perchè ha un saldo"},
        {"Banca", "00064", 0, 0, false, nullptr},
        {"Cassa contante", "00051", 0, 0, false, nullptr},
    };
    // Numbers the movement keys: the first row written gets 90000001.
    int n = 0;
    for (const CasoAnncc& c : casi) {
        SCOPED_TRACE(c.codice);
        const QString codice = QLatin1String(c.codice);
        Conto(codice, c.descrizione, c.precedente, c.movimenti);
        if (c.movimento)
            RigaConto(QStringLiteral("9000000%1").arg(++n), c.codice, "20240105", "x", 1, 0);
        ANNCC w;
        utente::Attiva(&w);
        ScegliScrivendo(w.Combo1, QString::fromUtf8(c.descrizione));
        // Emptied after the choice, so that only messages caused by the click are compared.
        messaggi.azzera();
        utente::Clic(w.command1);
        DatiContoCorrente resta;
        if (c.messaggio) {
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{{QString::fromUtf8(c.messaggio), 48, QString()}}));
            EXPECT_TRUE(Leggi1(QStringLiteral("cc"), codice, resta));
            EXPECT_TRUE(w.isVisible());
        } else {
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            EXPECT_FALSE(Leggi1(QStringLiteral("cc"), codice, resta));
            EXPECT_FALSE(w.isVisible());
        }
        // Clear the archive for the next case.
        int32_t h = 0;
        // Several cases share the description "Banca", so an account left over would put two equal
        // names in the next list. For the cases already deleted by the window there is nothing to
        // remove, and the result is not checked.
        ApriArchivio(NomeArchivio(QStringLiteral("cc")), h);
        Cancella(h, codice);
        ChiudiArchivio(h);
    }
}

// The account list is a plain one: the beginning of a description typed
// stays as typed and names no account, and "OK" deletes nothing; the whole
// description typed chooses it.
TEST_F(ContiTest, AnnccNonCancellaConLInizioDiUnaDescrizione)
{
    // "Banca B" is the beginning of just one description, so a list that completed the text would
    // settle on "Banca Beta" and the click would delete it.
    Conto(QStringLiteral("00061"), "Banca Alfa", 0, 0);
    Conto(QStringLiteral("00062"), "Banca Beta", 0, 0);
    ANNCC w;
    utente::Attiva(&w);
    utente::Clic(w.Combo1->lineEdit());
    utente::Digita(QStringLiteral("Banca B"));
    // Leaving the list with Tab gives it its chance to complete or replace the text before the
    // click.
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Banca B"));
    messaggi.azzera();
    utente::Clic(w.command1);
    DatiContoCorrente resta;
    EXPECT_TRUE(Leggi1(QStringLiteral("cc"), QStringLiteral("00061"), resta));
    EXPECT_TRUE(Leggi1(QStringLiteral("cc"), QStringLiteral("00062"), resta));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    ScegliScrivendo(w.Combo1, QStringLiteral("Banca Beta"));
    utente::Clic(w.command1);
    EXPECT_TRUE(Leggi1(QStringLiteral("cc"), QStringLiteral("00061"), resta));
    EXPECT_FALSE(Leggi1(QStringLiteral("cc"), QStringLiteral("00062"), resta));
}

// The balance shown is the sum of the previous balance and the movements: 1000 + 250.5 gives
// "1.250,50". With gestione_euro at 1 there are two decimals, at 0 none, as in "1.234.567".
TEST_F(ContiTest, ViscclMostraIlSaldoConISeparatoriItaliani)
{
    struct Caso {
        int16_t euro;
        double precedente, movimenti;
        const char* atteso;
    };
    const Caso casi[] = {{1, 1000, 250.5, "1.250,50"}, {0, 1234567, 0, "1.234.567"}, {0, 0, 0, "0"}, {1, -5, 0, "-5,00"}};
    for (const Caso& c : casi) {
        // A global setting, assigned before the window is built so that the case is shown in its
        // own format.
        gestione_euro = c.euro;
        Conto(QStringLiteral("00052"), "Banca", c.precedente, c.movimenti);
        VISCC w;
        MostraPerClic(&w);
        ScegliDallElenco(w.Combo1, QStringLiteral("Banca"));
        EXPECT_EQ(w.Label[10]->text(), QString::fromUtf8(c.atteso));
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QStringLiteral("cc")), h);
        // The next case creates 00052 again with other balances, so the old record is removed
        // first.
        Cancella(h, QStringLiteral("00052"));
        ChiudiArchivio(h);
    }
}

// An account description already registered never keeps the user in the
// window: "Annulla", Esc and the close box leave it without the check;
// moving to another field still checks.
TEST_F(ContiTest, UnContoGiaRegistratoNonTrattieneNellaFinestra)
{
    Conto(QStringLiteral("00051"), "Cassa contante");
    for (ModoUscita modo : kModiUscita) {
        REGCC w;
        MostraConFuoco(w, w.modulo.Text1);
        // Set directly while the field keeps the focus, so the duplicate has not been checked yet
        // and the way out of the window is the first thing that could trigger the check.
        w.modulo.Text1->setText(QStringLiteral("Cassa contante"));
        messaggi.azzera();
        EsciDallaFinestra(w, w.modulo.Text1, w.Command2, modo);
        EXPECT_TRUE(messaggi.vuoto()) << NomeUscita(modo) << ": " << messaggi.testi().join(u'|').toStdString();
        EXPECT_FALSE(w.isVisible()) << NomeUscita(modo);
    }
    // The opposite case: the same text, but the focus moves to another field of the window. The
    // message appears once and the focus returns to the description.
    REGCC w;
    MostraConFuoco(w, w.modulo.Text1);
    w.modulo.Text1->setText(QStringLiteral("Cassa contante"));
    messaggi.azzera();
    w.modulo.Text2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Conto corrente già registrato")});
    EXPECT_EQ(w.focusWidget(), w.modulo.Text1);
    EXPECT_EQ(Conta(QStringLiteral("cc")), 1);

    // The same in the change of an account and in the new fund.
    Conto(QStringLiteral("00052"), "Banca Uno");
    Fondo("Fondo scale");
    for (ModoUscita modo : kModiUscita) {
        VARCC v;
        MostraConFuoco(v, v.modulo.Text1);
        ScegliDallElenco(v.Combo1, QStringLiteral("Banca Uno"));
        // Choosing from the list took the focus away, so it is put back on the description before
        // the duplicate is set; otherwise the exit would not start from the field being checked.
        v.modulo.Text1->setFocus(Qt::OtherFocusReason);
        v.modulo.Text1->setText(QStringLiteral("Cassa contante"));
        REGFON f;
        MostraConFuoco(f, f.Text1);
        f.Text1->setText(QStringLiteral("Fondo scale"));
        // Drops whatever was raised while the two windows were being prepared, including when v
        // gave up the focus to f. From here on, both exits must be silent.
        messaggi.azzera();
        EsciDallaFinestra(f, f.Text1, f.Command2, modo);
        MostraConFuoco(v, v.modulo.Text1);
        EsciDallaFinestra(v, v.modulo.Text1, v.Command2, modo);
        EXPECT_TRUE(messaggi.vuoto()) << NomeUscita(modo) << ": " << messaggi.testi().join(u'|').toStdString();
        EXPECT_FALSE(v.isVisible()) << NomeUscita(modo);
        EXPECT_FALSE(f.isVisible()) << NomeUscita(modo);
    }
    // None of the exits may have saved the name typed in the window.
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).descrizione, "Banca Uno");
}

// The pages of an account: Ctrl+Tab from "Descrizione" shows "Note" with
// the focus in its notes box, Ctrl+Shift+Tab goes back to "Descrizione";
// from the list of the accounts above the pages (the change of an
// account) the keys of the pages turn them and leave the account chosen.
TEST_F(ContiTest, TheKeysOfThePagesReachTheNotesBoxAndLeaveTheAccountChosen)
{
    // Index 0 is the "Descrizione" page and index 1 is "Note". Typing after the page change proves
    // that the notes box really receives the keys, beyond merely being reported as focused.
    REGCC w;
    utente::Attiva(&w);
    utente::Clic(w.modulo.Text1);
    utente::Premi(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.modulo.TabPro1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.modulo.RichTextBox1);
    utente::Digita(QStringLiteral("Filiale di Bergamo"));
    EXPECT_EQ(w.modulo.RichTextBox1->toPlainText(), QStringLiteral("Filiale di Bergamo"));
    // Qt reports Shift+Tab as Key_Backtab, so the backward step needs this key together with the
    // Shift modifier.
    utente::Premi(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.modulo.TabPro1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.modulo.Text1);

    Conto(QStringLiteral("00051"), "Banca Uno");
    Conto(QStringLiteral("00052"), "Banca Due");
    VARCC v;
    utente::Attiva(&v);
    ScegliDallElenco(v.Combo1, QStringLiteral("Banca Due"));
    v.Combo1->setFocus(Qt::OtherFocusReason);
    const int scelta = v.Combo1->currentIndex();
    // The steps build on each other, turning the pages 1, 0, 1, 0, so their order matters. Page Up
    // and Page Down are the risky ones, since a QComboBox normally uses them to change its own
    // selection.
    for (const auto& [tasto, modificatori, pagina] :
         {std::tuple{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier), 1},
          std::tuple{Qt::Key_PageUp, Qt::KeyboardModifiers(Qt::ControlModifier), 0},
          std::tuple{Qt::Key_PageDown, Qt::KeyboardModifiers(Qt::ControlModifier), 1},
          std::tuple{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), 0}}) {
        utente::Premi(tasto, modificatori);
        EXPECT_EQ(v.modulo.TabPro1->currentIndex(), pagina) << tasto;
        EXPECT_EQ(QApplication::focusWidget(), v.Combo1) << tasto;
        EXPECT_EQ(v.Combo1->currentIndex(), scelta) << tasto;
        EXPECT_EQ(v.Combo1->currentText(), QStringLiteral("Banca Due")) << tasto;
    }
}

} // namespace
} // namespace zp::test
