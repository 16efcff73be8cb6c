// The meter expense window, used as the user uses it: readings typed in the
// grid and priced by the step, registered on the payers with no question,
// the readings stored and the window closed.
#include "FixtureAcqua.h"
#include "maintenance/Manutenzione.h"
#include "support/ClicFinestra.h"
#include "support/RipristinoAltrove.h"
#include "support/ScritturaDuranteComando.h"
#include "support/Tastiera.h"
#include "units/ANNPROP.h"
#include "water/REGCONT.h"

#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zp::test {
namespace {

class REGCONTTest : public FixtureAcqua {
protected:
    void SetUp() override
    {
        FixtureAcqua::SetUp();
        LetturaPrecedente(QStringLiteral("01001"), 120);
    }
    // The item chosen and the price of a step typed and left.
    static void Prepara(REGCONT& w, const char* prezzo)
    {
        MostraAttiva(&w);
        auto* voci = w.findChild<QComboBox*>(QStringLiteral("combo1"));
        voci->setCurrentIndex(0);
        Q_EMIT voci->activated(0);
        auto* text3 = w.findChild<QLineEdit*>(QStringLiteral("text3"));
        text3->setFocus(Qt::OtherFocusReason);
        Riscrivi(text3, QString::fromLatin1(prezzo));
        QTest::keyClick(text3, Qt::Key_Tab);
    }
    static void Clicca(REGCONT& w, const char* pulsante)
    {
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(pulsante)), Qt::LeftButton);
    }
};

TEST_F(REGCONTTest, ReadingsTypedArePricedAndRegisteredWithNoQuestionThenTheWindowCloses)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    ASSERT_EQ(w.findChild<QComboBox*>(QStringLiteral("combo1"))->count(), 1); // only the item on a meter table
    Prepara(w, "2.5");
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("text3"))->text(), QStringLiteral("2,5"));
    GrigliaAcqua* g = w.TDBGrid1;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("120"));
    EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("000022"));
    DigitaInCella(g, 0, 7, QStringLiteral("135"));
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("135"));
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("37,50"));
    DigitaInCella(g, 1, 7, QStringLiteral("0"));
    EXPECT_EQ(g->item(1, 8)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("37,50"));
    Digita(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua marzo"));

    messaggi.azzera();
    Clicca(w, "command1");
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 1u);
    EXPECT_EQ(mc[0].second.avere, 37.5);
    EXPECT_EQ(mc[0].second.data, "20240315");
    DatiUnita u;
    Prendi("edi", QStringLiteral("01001"), u);
    EXPECT_EQ(u.valori_tabelle[2], 135.0);
    // The window closed: the same readings cannot be charged twice.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(REGCONTTest, ZeroingThePreviousReadingsAsksNothingAndRecomputesTheAmounts)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    Prepara(w, "2");
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("120"));
    EXPECT_EQ(w.TDBGrid1->Piede(8), QStringLiteral("0,00"));
    Clicca(w, "Command3");
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(w.TDBGrid1->item(0, 6)->text(), QStringLiteral("0"));
    EXPECT_EQ(w.TDBGrid1->item(0, 8)->text(), QStringLiteral("240,00"));
    EXPECT_EQ(w.TDBGrid1->item(1, 8)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w.TDBGrid1->Piede(8), QStringLiteral("240,00"));
    // Choosing the item again empties the total until the next reading.
    Q_EMIT w.findChild<QComboBox*>(QStringLiteral("combo1"))->activated(0);
    EXPECT_EQ(w.TDBGrid1->Piede(8), QString());
}

TEST_F(REGCONTTest, ANegativeAmountIsRefusedAndTheWindowStays)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    Prepara(w, "1");
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("100"));
    EXPECT_EQ(w.TDBGrid1->item(0, 8)->text(), QStringLiteral("-20,00"));
    Clicca(w, "command1");
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non possono essere registrati importi negativi"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(REGCONTTest, ThePriceOfAStepTakesItsDigitsByTheCurrency)
{
    const struct {
        int euro;
        const char* digitato;
        const char* mostrato;  // nullptr: refused with a message, kept as typed
    } casi[] = {
        {1, "1234567,89", "123456,89"},  // the seventh whole digit refused as typed
        {1, "1.20.5", nullptr},
        {1, "12,345", "12,34"},      // the third decimal refused as typed
        {1, "0.45", "0,45"},
        {1, "1.234,5", "1234,5"},
        {0, "2,5", "25"},            // lire: the comma refused as typed
        {0, "1234567890", "123456789"},
        {0, "1.500", "1500"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        gestione_euro = c.euro;
        MessaggiRegistrati messaggi;
        REGCONT w;
        Prepara(w, c.digitato);
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("text3"))->text(),
                  QString::fromLatin1(c.mostrato ? c.mostrato : c.digitato));
        EXPECT_EQ(messaggi.conta(), c.mostrato ? 0 : 1);
    }
}

// A bill with its supplier registered while another workstation's restore
// holds the period: the user is told once, in words, which command is in
// the way (no "supplier not found", no "not done" after it); nothing is
// written and the window stays, ready for another try.
TEST_F(REGCONTTest, ABillRefusedDuringARestoreIsToldOnceInWords)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    Prepara(w, "2.5");
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("135"));
    Digita(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua marzo"));
    ScegliDallElenco(w.findChild<QComboBox*>(QStringLiteral("combo3")), QStringLiteral("Idraulica Rossi"));
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    TempDir copie;
    RipristinoAltrove altra;
    ASSERT_NO_FATAL_FAILURE(altra.Ferma(cartella_dati, QString::fromStdString(copie.path()) + QStringLiteral("copia.zip"),
                                        NomeArchivio(QStringLiteral("mc"))));
    messaggi.azzera();
    Clicca(w, "command1");
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il ripristino "
                                         "di un backup. L'operazione non è stata eseguita: riprovare quando avrà "
                                         "terminato.")
                              .arg(QString::fromLatin1(macchina))});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(altra.Riprendi(), 0);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

// A new condominium's unit with nobody in it yet (no owner, no tenant, as
// units are before the building is filled in): a reading charged to it
// would be nobody's. The bill is refused naming the unit, nothing is
// written and the window keeps what was typed; without a charge for that
// unit the bill is registered.
TEST_F(REGCONTTest, ABillChargingAUnitWithNobodyInItIsRefusedNamingTheUnit)
{
    DatiUnita box;
    box.codice_edificio = "01";
    box.descrizione = "Box";
    box.scala = "B";
    box.piano = "T";
    Metti("edi", QStringLiteral("01003"), box);
    rec_condo.unita_per_edificio[1] = 3;
    MessaggiRegistrati messaggi;
    REGCONT w;
    Prepara(w, "2");
    GrigliaAcqua* g = w.TDBGrid1;
    ASSERT_EQ(g->rowCount(), 3);
    DigitaInCella(g, 0, 7, QStringLiteral("130"));
    DigitaInCella(g, 2, 7, QStringLiteral("4"));
    EXPECT_EQ(g->item(2, 8)->text(), QStringLiteral("8,00"));
    Digita(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua marzo"));

    messaggi.azzera();
    Clicca(w, "command1");
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("La bolletta non è stata registrata: l'unità \"Box scala B piano T\" non ha né "
                                         "proprietario né inquilino, e il suo importo non sarebbe addebitato a "
                                         "nessuno. Registrare chi la occupa prima di registrare la bolletta: nulla è "
                                         "stato scritto.")});
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
    DatiUnita u;
    Prendi("edi", QStringLiteral("01001"), u);
    EXPECT_EQ(u.valori_tabelle[2], 120.0);
    ASSERT_TRUE(w.isVisible());

    // The box read as before: no charge of nobody's, the bill goes in.
    DigitaInCella(g, 2, 7, QStringLiteral("0"));
    EXPECT_EQ(g->item(2, 8)->text(), QStringLiteral("0,00"));
    messaggi.azzera();
    Clicca(w, "command1");
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].second.codice_nominativo, "00002");
    EXPECT_EQ(sd[0].second.addebito, 20.0);
}

// The tenant charged by the bill leaves his unit and is deleted on another
// workstation while "&Registra" waits for the archives that deletion holds.
// Read once, under the bill's hold, he is found gone before any number is
// taken: one box names him as the grid showed him, nothing is written, no
// counter moves, and the window stays with the readings typed.
TEST_F(REGCONTTest, APayerDeletedWhileTheBillWaitsIsNamedAndTakesNoNumber)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    Prepara(w, "2.5");
    GrigliaAcqua* g = w.TDBGrid1;
    DigitaInCella(g, 0, 7, QStringLiteral("135"));
    Digita(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua marzo"));
    ScegliDallElenco(w.findChild<QComboBox*>(QStringLiteral("combo3")), QStringLiteral("Idraulica Rossi"));
    messaggi.azzera();
    EXPECT_EQ(ScritturaDuranteComando(
                  [] {
                      DatiUnita u;
                      Prendi("edi", QStringLiteral("01001"), u);
                      u.codice_inquilino.clear();
                      Metti("edi", QStringLiteral("01001"), u);
                      return Elimina_nominativo(QStringLiteral("00002")) == UsoNominativo::Libero;
                  },
                  [&w] { Clicca(w, "command1"); }),
              0);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Il nominativo \"Bianchi Anna\" non risulta più registrato: nel frattempo è "
                                         "stato cancellato da un'altra postazione, oppure gli archivi della gestione "
                                         "sono stati sostituiti (ad esempio con il ripristino di un backup). Nulla è "
                                         "stato registrato.")});
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
    for (const char* contatore : {"mc", "sd", "sf", "mca", "mcc"}) EXPECT_EQ(Contatore(contatore), 0) << contatore;
    DatiUnita u;
    Prendi("edi", QStringLiteral("01001"), u);
    EXPECT_EQ(u.valori_tabelle[2], 120.0);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("135"));
}

} // namespace
} // namespace zp::test
