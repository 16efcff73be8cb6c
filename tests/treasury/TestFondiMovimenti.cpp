/*
 * Drives the windows that register and change funds, account movements and the cash balance, and
 * calls the movement functions directly, then reads the archives back to see what was stored. Two
 * figures matter in a fund, an account or the cash record: the previous balance, which the windows
 * write, and the total of the movements, which moves with each registration or cancellation;
 * several tests check that writing one leaves the other alone. The fixture supplies the archives,
 * the row helpers and shared state such as messaggi, arch_pr and data_oggi. Since messaggi gathers
 * the boxes shown, a test that counts them clears it just before the action it judges.
 */
#include "FixtureTesoreria.h"

#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "support/ClicFinestra.h"
#include "treasury/REGFON.h"
#include "treasury/REGMOVCC.h"
#include "treasury/REGMOVFO.h"
#include "treasury/Tesoreria.h"
#include "treasury/VARCASSA.h"
#include "treasury/VARFON.h"
#include "support/ClicFinestra.h"
#include "support/ProcessiInsieme.h"
#include "support/Utente.h"

#include <QApplication>
#include <QTest>

namespace zp::test {
namespace {

using FondiMovimentiTest = TesoreriaTest;

Currency Euro(double v)
{
    return Currency(v);
}

// A description made of blanks and one that differs from an existing fund only by a leading blank
// and by case are both refused with one warning. The count of funds stays at the one created in
// the setup, so a refusal writes nothing.
TEST_F(FondiMovimentiTest, RegfonRifiutaVuotaEDuplicataESvuotaDopoLaRegistrazione)
{
    Fondo("Fondo lavori");
    REGFON w;
    MostraPerClic(&w);
    struct Caso {
        const char* testo;
        const char* messaggio;
    } casi[] = {{"   ", "Non è stata inserita la descrizione "}, {" fondo LAVORI", "Fondo già registrato"}};
    for (const Caso& c : casi) {
        messaggi.azzera();
        ScriviNelCampo(w.Text1, QString::fromUtf8(c.testo));
        Clicca(w.command1);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QString()}));
        EXPECT_EQ(Conta(QStringLiteral("fon")), 1);
    }
    messaggi.azzera();
    // The blanks around the name are deliberate: the fund is read back below under the name
    // without them. A negative previous balance is accepted, and a new fund starts with a movement
    // total of 0.
    ScriviNelCampo(w.Text1, QStringLiteral(" Fondo riserva "));
    ScriviNelCampo(w.Text2, QStringLiteral("-300"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    const DatiFondo f = LeggiFon(QStringLiteral("Fondo riserva"));
    EXPECT_EQ(f.saldo_precedente, -300);
    EXPECT_EQ(f.saldo_movimenti, 0);
    EXPECT_TRUE(w.Text1->text().isEmpty());
}

// The window loads the fund at 10 and 40, then the archive moves the total to 75 behind its back.
// Registering must join the typed balance to the record as it stands now; writing back the whole
// record loaded at the start would return the total to 40.
TEST_F(FondiMovimentiTest, VarfonCambiaIlSaldoPrecedenteTenendoQuelloDeiMovimenti)
{
    Fondo("Alfa", 10, 40);
    VARFON w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Alfa"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("10,00"));
    Fondo("Beta"); // the archive changes meanwhile
    DatiFondo f = LeggiFon(QStringLiteral("Alfa"));
    f.saldo_movimenti = 75;
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("fon")), h);
    // Stored directly in the archive, so the window gets no notice of the new total.
    Scrivi(h, QStringLiteral("Alfa"), f, 2);
    ChiudiArchivio(h);
    ScriviNelCampo(w.Text2, QStringLiteral("20"));
    Clicca(w.command1);
    f = LeggiFon(QStringLiteral("Alfa"));
    EXPECT_EQ(f.saldo_precedente, 20);
    EXPECT_EQ(f.saldo_movimenti, 75);
}

// "&Registra" writes the balance shown into the fund it was loaded from,
// and only there: a fund named in the list but never loaded (typed, and
// "&Registra" pressed from the keyboard without leaving the list) is
// refused, as the change of an account refuses it.
TEST_F(FondiMovimentiTest, VarfonWritesOnlyTheFundItLoaded)
{
    Fondo("Fondo A", 10, 1);
    Fondo("Fondo B", 20, 2);
    VARFON w;
    MostraPerClic(&w);
    ScegliScrivendo(w.Combo1, QStringLiteral("Fondo B"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("20,00"));
    // Another fund typed, not chosen, and Alt+R, the focus still in the list.
    w.Combo1->lineEdit()->selectAll();
    QTest::keyClicks(w.Combo1->lineEdit(), QStringLiteral("Fondo A"));
    ASSERT_EQ(w.Combo1->currentText(), QStringLiteral("Fondo A"));
    PremiScorciatoia(w.command1);
    // If the balance on show were written under the name typed, Fondo A would turn from 10 to 20.
    // Both previous balances are therefore checked, as is the absence of any message: the refusal
    // is silent.
    EXPECT_EQ(LeggiFon(QStringLiteral("Fondo A")).saldo_precedente, 10);
    EXPECT_EQ(LeggiFon(QStringLiteral("Fondo B")).saldo_precedente, 20);
    EXPECT_TRUE(messaggi.vuoto());

    // Chosen, its balance changed and registered.
    ScegliScrivendo(w.Combo1, QStringLiteral("Fondo A"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("10,00"));
    ScriviNelCampo(w.Text2, QStringLiteral("35"));
    Clicca(w.command1);
    EXPECT_EQ(LeggiFon(QStringLiteral("Fondo A")).saldo_precedente, 35);
    EXPECT_EQ(LeggiFon(QStringLiteral("Fondo A")).saldo_movimenti, 1);
    EXPECT_EQ(LeggiFon(QStringLiteral("Fondo B")).saldo_precedente, 20);
    // A successful registration empties the list, so the next change has to begin by choosing a
    // fund again.
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
}

// Each refusal gets a fund that meets just one reason: Mosso has a movement row and no balance
// given, Con saldo has a previous balance of 100 and no row. Vuoto has neither, so it alone gets
// as far as the confirmation question.
TEST_F(FondiMovimentiTest, VarfonEliminaSoloUnFondoSenzaMovimentiNeSaldoDopoIlSi)
{
    Fondo("Mosso");
    Fondo("Con saldo", 100);
    Fondo("Vuoto");
    RigaFondo(QStringLiteral("00000001"), "Mosso", "20240110", "x", 5, 0);
    VARFON w;
    MostraPerClic(&w);
    struct Caso {
        const char* fondo;
        const char* messaggio;
    } casi[] = {{"Mosso", "Il fondo non può essere eliminato perchè è stato movimentato"},
                {"Con saldo", "Il fondo non può essere eliminato perchè ha un saldo"}};
    for (const Caso& c : casi) {
        ScegliDallElenco(w.Combo1, QString::fromUtf8(c.fondo));
        messaggi.azzera();
        Clicca(w.Command3);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")}));
        EXPECT_EQ(messaggi.beep(), 1); // the box's own
    }
    ScegliDallElenco(w.Combo1, QStringLiteral("Vuoto"));
    // Queues a single answer, 7, which is the code of the No button in a Windows message box. The
    // second click on Command3 finds no queued answer left and the deletion goes ahead, so the
    // count falls from 3 to 2 only then.
    messaggi.rispondi({7});
    Clicca(w.Command3);
    EXPECT_EQ(Conta(QStringLiteral("fon")), 3);
    // "No" leaves the fund chosen.
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Vuoto"));
    Clicca(w.Command3);
    EXPECT_EQ(Conta(QStringLiteral("fon")), 2);
    // The deleted name must also leave the open window's list, or it could be chosen again with no
    // record behind it.
    EXPECT_EQ(w.Combo1->findText(QStringLiteral("Vuoto")), -1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Cancellare il fondo registrato?"));
}

// Balances after sequences of movements and cancellations.
struct Passo {
    char azione;  // 'M' movement, 'A' cancellation of the n-th movement written
    double dare, avere;
    // Counts from 0 among the keys written so far in the same case; it is read for 'A' steps alone
    // and is left at 0 for 'M'.
    int n;
    // The account's movement total after this step, counted from the 250 each account starts with.
    double saldo_atteso;
};

// Plays each list of steps on an account of its own and checks the stored total after every step,
// not just at the end, so that a wrong step shows up where it happens.
TEST_F(FondiMovimentiTest, IlSaldoDelContoSegueIMovimentiEGliAnnullamenti)
{
    // The second case shows the arithmetic: 250 + 100 = 350, 350 - 30 = 320, then cancelling the
    // first movement takes its 100 away and gives 220, and cancelling the second gives its 30
    // back, 250. The third uses tenths, which a double cannot hold exactly. The fourth has a
    // negative dare, which lowers the total by 40 until it is cancelled.
    const std::vector<std::vector<Passo>> casi = {
        {{'M', 100, 0, 0, 350}, {'M', 0, 30, 0, 320}},
        {{'M', 100, 0, 0, 350}, {'M', 0, 30, 0, 320}, {'A', 0, 0, 0, 220}, {'A', 0, 0, 1, 250}},
        {{'M', 0.1, 0, 0, 250.1}, {'M', 0.2, 0, 0, 250.3}, {'A', 0, 0, 0, 250.2}},
        {{'M', -40, 0, 0, 210}, {'A', 0, 0, 0, 250}, {'A', 0, 0, 0, 250}}, // twice: the second finds nothing
    };
    for (std::size_t k = 0; k < casi.size(); ++k) {
        SCOPED_TRACE(k);
        // Pads the number to five digits, so the first case works on account 00100 and the next on
        // 00101. With separate accounts, rows left by one case cannot enter the sum made for
        // another.
        const QString codice = QStringLiteral("%1").arg(100 + k, 5, 10, QLatin1Char('0'));
        Conto(codice, "Banca", 1000, 250);
        std::vector<QString> chiavi;
        for (const Passo& p : casi[k]) {
            if (p.azione == 'M') {
                QString chiave;
                ASSERT_EQ(RegistraMovimentoConto(codice, QStringLiteral("20240301"), QStringLiteral("m"), Euro(p.dare),
                                                 Euro(p.avere), &chiave),
                          EsitoMovimento::Fatto);
                // The key handed back by the registration is the only handle for cancelling that
                // row later; its position here is what Passo::n refers to.
                chiavi.push_back(chiave);
            } else {
                // The result is not looked at, because the last case cancels the same key twice on
                // purpose; what counts is that the total stays at 250 the second time.
                AnnullaMovimentoConto(chiavi[p.n]);
            }
            const DatiContoCorrente c = LeggiCC(codice);
            EXPECT_DOUBLE_EQ(c.saldo_movimenti, p.saldo_atteso);
            EXPECT_EQ(c.saldo_precedente, 1000);
            // The balance is always the movements' own.
            Currency somma(250.0);
            // Adds up the rows still in the archive and compares them with the stored total. The
            // sum begins at 250 because that opening total was written with the account and has no
            // rows behind it. Working in Currency allows an exact comparison.
            for (const RigaMovimento& r : MovimentiConto(codice))
                somma += Currency(r.dare) - Currency(r.avere);
            EXPECT_EQ(Currency(c.saldo_movimenti), somma);
        }
    }
}

// One fund's name is the beginning of the other's, so a search that matched by prefix would mix
// their rows. Lavori must find 2 rows, with 500 - 120.5 = 379.5, while the longer name keeps its
// own 7 throughout.
TEST_F(FondiMovimentiTest, IlSaldoDelFondoSegueIMovimentiEGliAnnullamenti)
{
    Fondo("Lavori", 0, 0);
    Fondo("Lavori straordinari", 0, 0);
    QString a, b, c;
    RegistraMovimentoFondo(QStringLiteral("Lavori"), QStringLiteral("20240201"), QStringLiteral("q"), Euro(500), Euro(0), &a);
    RegistraMovimentoFondo(QStringLiteral("Lavori straordinari"), QStringLiteral("20240101"), QStringLiteral("q"), Euro(7), Euro(0), &b);
    RegistraMovimentoFondo(QStringLiteral("Lavori"), QStringLiteral("20240301"), QStringLiteral("p"), Euro(0), Euro(120.5), &c);
    EXPECT_DOUBLE_EQ(LeggiFon(QStringLiteral("Lavori")).saldo_movimenti, 379.5);
    EXPECT_EQ(MovimentiFondo(QStringLiteral("Lavori")).size(), 2u);
    EXPECT_TRUE(AnnullaMovimentoFondo(a));
    EXPECT_DOUBLE_EQ(LeggiFon(QStringLiteral("Lavori")).saldo_movimenti, -120.5);
    // The row is already gone, so the second cancellation returns false and must not take the 500
    // away again: the total stays at -120.5 instead of falling to -620.5.
    EXPECT_FALSE(AnnullaMovimentoFondo(a));
    EXPECT_DOUBLE_EQ(LeggiFon(QStringLiteral("Lavori")).saldo_movimenti, -120.5);
    EXPECT_DOUBLE_EQ(LeggiFon(QStringLiteral("Lavori straordinari")).saldo_movimenti, 7);
}

// The counter stands at 41, so the first key tried is 00000042, which a row of another account
// already holds. The retry adds 1000 to 42 and succeeds with 00001042. The counter is left at
// 1042, so later keys carry on from there.
TEST_F(FondiMovimentiTest, UnaChiaveOccupataAlzaIlContatoreDiMilleERiprova)
{
    Conto(QStringLiteral("00052"), "Banca");
    ImpostaContatore(arch_pr, QStringLiteral("mcc"), 41);
    RigaConto(QStringLiteral("00000042"), "00099", "20240101", "altro", 1, 0);
    QString chiave;
    ASSERT_EQ(RegistraMovimentoConto(QStringLiteral("00052"), QStringLiteral("20240105"), QStringLiteral("v"), Euro(10),
                                     Euro(0), &chiave),
              EsitoMovimento::Fatto);
    EXPECT_EQ(chiave, QStringLiteral("00001042"));
    EXPECT_EQ(Contatore(QStringLiteral("mcc")), 1042);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).saldo_movimenti, 10);
}

// Both the first key, 42, and the retry, 1042, are taken, so the registration gives up after two
// attempts. The account must keep its 50: a total moved without a row would no longer match the
// movements.
TEST_F(FondiMovimentiTest, UnInserimentoFallitoNonMuoveIlSaldo)
{
    Conto(QStringLiteral("00052"), "Banca", 0, 50);
    ImpostaContatore(arch_pr, QStringLiteral("mcc"), 41);
    RigaConto(QStringLiteral("00000042"), "00099", "20240101", "altro", 1, 0);
    RigaConto(QStringLiteral("00001042"), "00099", "20240101", "altro", 1, 0);
    messaggi.azzera();
    EXPECT_EQ(RegistraMovimentoConto(QStringLiteral("00052"), QStringLiteral("20240105"), QStringLiteral("v"), Euro(10),
                                     Euro(0)),
              EsitoMovimento::ErroreArchivio);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).saldo_movimenti, 50);
    EXPECT_EQ(Conta(QStringLiteral("mcc")), 2);
    // One box says in words that both keys tried were taken.
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {Testo_chiavi_occupate(kArchivioMovimentiConti, {QStringLiteral("00000042"), QStringLiteral("00001042")}),
                   48, QStringLiteral("Errore")}}));
    // No row is left for an account that does not exist.
    EXPECT_EQ(RegistraMovimentoConto(QStringLiteral("00077"), QStringLiteral("20240105"), QStringLiteral("v"), Euro(10),
                                     Euro(0)),
              EsitoMovimento::ErroreArchivio);
    EXPECT_EQ(Conta(QStringLiteral("mcc")), 2);
}

// One filling of the REGMOVCC form and the refusal expected for it; conto tells whether an account
// is chosen in the list.
struct CasoControllo {
    bool conto;
    const char* descrizione;
    const char* dare;
    const char* avere;
    const char* data;
    const char* messaggio;
    const char* focus; // "" = stays on Command1
};

// Each case has one fault and is good in all other fields, so the message tells which check
// stopped it. The dates cover three different faults: none at all, a day that does not exist (31
// February), and a real day outside the period managed.
TEST_F(FondiMovimentiTest, RegmovccControllaNellOrdineSenzaScrivere)
{
    Conto(QStringLiteral("00052"), "Banca");
    const CasoControllo casi[] = {
        {false, "x", "10", "0", "01/02/2024", "Non è stato inserito nessun conto corrente", ""},
        {true, "", "10", "0", "01/02/2024", "Non è stata inserita nessuna descrizione", ""},
        {true, "x", "0", "0", "01/02/2024", "Non è stato inserito nessun importo", ""},
        {true, "x", "100", "40", "01/02/2024", "E' stato inserito sia un importo in dare che in avere", ""},
        {true, "x", "10", "0", "", "La data inserita non è valida", "Text1"},
        {true, "x", "10", "0", "31/02/2024", "La data inserita non è valida", "Text1"},
        {true, "x", "10", "0", "01/02/2025", "La data inserita non è compresa nel periodo di gestione del condominio", "Text1"},
    };
    for (const CasoControllo& c : casi) {
        SCOPED_TRACE(c.messaggio);
        // A new window for each case keeps the fields and the focus of the previous one out of the
        // result.
        REGMOVCC w;
        MostraPerClic(&w);
        if (c.conto) w.Combo1->setCurrentIndex(0);
        w.Text2->setText(QString::fromUtf8(c.descrizione));
        w.text3->setText(QString::fromUtf8(c.dare));
        w.Text4->setText(QString::fromUtf8(c.avere));
        w.Text1->setText(QString::fromUtf8(c.data));
        // Puts the focus on the button first, so that the check below can tell a refusal that
        // leaves it there from one that sends it to the date.
        w.Command1->setFocus();
        messaggi.azzera();
        Clicca(w.Command1);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")}));
        EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(*c.focus ? c.focus : "Command1"));
        EXPECT_EQ(Conta(QStringLiteral("mcc")), 0);
        // The counter still at 0 shows that a refused movement does not even use up a key number.
        EXPECT_EQ(Contatore(QStringLiteral("mcc")), 0);
    }
}

// Registers a deposit and then a withdrawal in the same window. The total goes 250 + 100 - 30 =
// 320. The date is entered only once, and the second row must carry it too, since the field keeps
// it after a registration.
TEST_F(FondiMovimentiTest, RegmovccRegistraEPreparaIlMovimentoSuccessivo)
{
    Conto(QStringLiteral("00052"), "Banca", 0, 250);
    REGMOVCC w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Versamento"));
    EXPECT_FALSE(w.Text4->isEnabled());
    w.Combo1->setCurrentIndex(0);
    w.Text1->setText(QStringLiteral("01/02/2024"));
    w.text3->setText(QStringLiteral("100"));
    Clicca(w.Command1);
    EXPECT_TRUE(messaggi.vuoto());
    Clicca(w.Option2);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Prelevamento"));
    // The option decides which side takes an amount: the window opens with Text4 disabled, and
    // choosing Option2 disables text3 in its place and changes the proposed description.
    EXPECT_FALSE(w.text3->isEnabled());
    w.Text4->setText(QStringLiteral("30"));
    Clicca(w.Command1);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).saldo_movimenti, 320);
    const std::vector<RigaMovimento> righe = MovimentiConto(QStringLiteral("00052"));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].dare, 100);
    EXPECT_EQ(righe[1].avere, 30);
    EXPECT_EQ(righe[1].descrizione, QStringLiteral("Prelevamento"));
    EXPECT_EQ(righe[1].data, QStringLiteral("20240201"));
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("01/02/2024"));
}

TEST_F(FondiMovimentiTest, IlCampoDataMetteOggiQuandoSiEsceSenzaScrivere)
{
    Fondo("F");
    REGMOVFO w;
    w.show();
    // Qt gives a widget the focus only inside the active window, and this test depends on the date
    // field reacting as the focus enters and leaves it.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("__/__/____"));
    w.Text1->setFocus();
    // On entering the empty field only the year is filled in; the day and month are completed with
    // today's date on leaving with nothing typed.
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("__/__/2024"));
    w.Text2->setFocus();
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(messaggi.vuoto());
    // Today outside the period: the message, and the focus back on the date.
    data_oggi = QStringLiteral("15/03/2025");
    w.Text1->setFocus();
    w.Text2->setFocus();
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio"));
    EXPECT_EQ(w.focusWidget(), w.Text1);
}

// The typed 12,34 joins the 5 already in the total and gives 17.34. Date and description are
// emptied for the next movement, while the fund stays chosen, so several movements of one fund can
// follow each other.
TEST_F(FondiMovimentiTest, RegmovfoSvuotaDataEDescrizioneDopoLaRegistrazione)
{
    Fondo("F", 0, 5);
    REGMOVFO w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("F"));
    w.Text1->setText(QStringLiteral("10/01/2024"));
    messaggi.azzera();
    ScriviNelCampo(w.Text2, QStringLiteral("quota"));
    ScriviNelCampo(w.text3, QStringLiteral("12,34"));
    Clicca(w.Command1);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_DOUBLE_EQ(LeggiFon(QStringLiteral("F")).saldo_movimenti, 17.34);
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(w.Text2->text().isEmpty());
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("F"));
    // The fund's name deleted from the list's field.
    ScriviNelCampo(w.Combo1->lineEdit(), QString());
    ScriviNelCampo(w.Text2, QStringLiteral("x"));
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato inserito nessun fondo"));
}

// The window opens on a total of 40, which becomes 90 in the archive before the registration. The
// new previous balance, typed with a decimal comma, is stored as -7.5 and the 90 must survive.
TEST_F(FondiMovimentiTest, VarcassaRiscriveIlSaldoPrecedenteConIlTotaleMovimentiAttuale)
{
    DatiCassa c;
    c.saldo_precedente = 100;
    c.saldo_movimenti = 40;
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("cas")), h);
    Scrivi(h, QStringLiteral("1"), c, 0);
    ChiudiArchivio(h);
    VARCASSA w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("100,00"));
    c.saldo_movimenti = 90; // a cash movement meanwhile
    ApriArchivio(NomeArchivio(QStringLiteral("cas")), h);
    Scrivi(h, QStringLiteral("1"), c, 0);
    ChiudiArchivio(h);
    ScriviNelCampo(w.Text1, QStringLiteral("-7,5"));
    Clicca(w.Command1);
    DatiCassa dopo;
    ASSERT_TRUE(Leggi1(QStringLiteral("cas"), QStringLiteral("1"), dopo));
    EXPECT_EQ(dopo.saldo_precedente, -7.5);
    EXPECT_EQ(dopo.saldo_movimenti, 90);
}

// A cash movement registered at another workstation while the window shows
// the previous balance: the balance typed is saved and the movement's total
// stays in the cash record; the books add up.
TEST_F(FondiMovimentiTest, VarcassaNonPerdeUnMovimentoRegistratoAltroveMentreEAperta)
{
    ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20240301"), QStringLiteral("Versamento"), Euro(40), Euro(0)),
              EsitoMovimento::Fatto);
    DatiCassa c;
    ASSERT_TRUE(Leggi1(QStringLiteral("cas"), QStringLiteral("1"), c));
    // Only the previous balance is changed in the record just read, so the 40 that came from the
    // registered movement goes back with it.
    c.saldo_precedente = 100;
    Metti("cas", QStringLiteral("1"), c);
    VARCASSA w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("100,00"));
    // The archive is closed here and opened again after the other process has ended; that process
    // opens a handle of its own, as a separate workstation would.
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    // The exit code tells where the other process stopped: 2 if the archive did not open, 3 if the
    // movement was not registered, 0 if all went well.
    const std::vector<int> esiti = ProcessiInsieme({[] {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;
        return RegistraMovimentoCassa(QStringLiteral("20240302"), QStringLiteral("Pagamento idraulico"), Euro(0),
                                      Euro(120)) == EsitoMovimento::Fatto
                   ? 0
                   : 3;
    }});
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    ASSERT_EQ(esiti, std::vector<int>{0});
    utente::Sostituisci(w.Text1, QStringLiteral("-7,5"));
    Clicca(w.Command1);
    DatiCassa dopo;
    ASSERT_TRUE(Leggi1(QStringLiteral("cas"), QStringLiteral("1"), dopo));
    EXPECT_EQ(dopo.saldo_precedente, -7.5);
    Currency somma;
    // The rows give 40 - 120 = -80, and the stored total must agree. Had the window saved the
    // total it loaded on opening, the record would say 40 and the payment would be missing from
    // it.
    for (const RigaMovimento& r : MovimentiCassa()) somma += Currency(r.dare) - Currency(r.avere);
    EXPECT_EQ(somma, Euro(-80));
    EXPECT_EQ(Currency(dopo.saldo_movimenti), somma);
}

// The two rows, 50 in and 10 out, match the starting total of 40. Cancelling the expense gives its
// 10 back, so the total rises to 50, while the previous balance of 100 is not involved.
TEST_F(FondiMovimentiTest, AnnullareUnaRigaDiCassaMuoveSoloIlTotaleMovimenti)
{
    DatiCassa c;
    c.saldo_precedente = 100;
    c.saldo_movimenti = 40;
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("cas")), h);
    Scrivi(h, QStringLiteral("1"), c, 0);
    ChiudiArchivio(h);
    RigaCassa(QStringLiteral("00000001"), "20240102", "incasso", 50, 0);
    RigaCassa(QStringLiteral("00000002"), "20240103", "spesa", 0, 10);
    EXPECT_TRUE(AnnullaMovimentoCassa(QStringLiteral("00000002")));
    DatiCassa dopo;
    ASSERT_TRUE(Leggi1(QStringLiteral("cas"), QStringLiteral("1"), dopo));
    EXPECT_EQ(dopo.saldo_movimenti, 50);
    EXPECT_EQ(dopo.saldo_precedente, 100);
    EXPECT_EQ(MovimentiCassa().size(), 1u);
}

// A fund of the same description registered at another workstation while
// the form is being filled: "&Registra" says so and keeps what was typed.
TEST_F(FondiMovimentiTest, RegfonKeepsTheFormWhenTheFundWasRegisteredMeanwhile)
{
    REGFON w;
    MostraPerClic(&w);
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1, QStringLiteral("Fondo scale"));
    QTest::keyClick(w.Text1, Qt::Key_Tab);
    ScriviNelCampo(w.Text2, QStringLiteral("500"));
    // Leaving the name field raises no message, because at this point no such fund exists. The
    // clash arises only with the next line, so it has to be caught at registration.
    EXPECT_TRUE(messaggi.vuoto());
    Fondo("FONDO SCALE", 20);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Fondo già registrato"), 48, QString()}}));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("Fondo scale"));
    EXPECT_EQ(w.Text2->valore(), Euro(500));
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);
    EXPECT_EQ(Conta(QStringLiteral("fon")), 1);
    // The record created meanwhile keeps its 20: the 500 typed here must not overwrite it, even
    // though the two names differ only in case.
    EXPECT_EQ(LeggiFon(QStringLiteral("FONDO SCALE")).saldo_precedente, 20);
}

} // namespace
} // namespace zp::test
