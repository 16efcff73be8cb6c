// The owner succession: which instalments are offered and which move, the
// marks written and cancelled, the checks of "&Registra", the lines of the
// lists and the buildings of a supercondominium.
#include "units/SUBPROP.h"
#include "units/FixtureSubentro.h"
#include "units/Successione.h"
#include "units/Unita.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

// Drives the SUBPROP window against stored units ("edi") and ledger rows ("sd"), then reads the
// store back to see what changed. The work has two stages: Command1 checks unit, person and date
// and writes the marks on the unit, then the window lists the instalments and Command4 moves the
// selected ones. Ledger rows that should be listed must be stored with Metti before Command1 is
// pressed, since the listing follows from it. The globals rec_condo and gestione_euro must
// likewise be set before the window or the line that depends on them is built.
class SubPropTest : public zp::test::FixtureSubentro {
protected:
    // Three units of building 01 are written over the base fixture, all owned by kRossi, with a
    // tenant only in unit 1. The table value 333.5 and the paid amount 12 play no part in a
    // succession; they are there in the record so that a whole-record comparison shows whether a
    // registration disturbs them.
    void SetUp() override
    {
        FixtureSubentro::SetUp();
        for (int u = 1; u <= 3; ++u) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = u == 3 ? "Box" : "Appartamento";
            unita.scala = "A";
            unita.piano = std::to_string(u);
            unita.interno = std::to_string(10 + u);
            unita.codice_proprietario = kRossi.toStdString();
            unita.codice_inquilino = u == 1 ? kVerdi.toStdString() : std::string();
            unita.valori_tabelle[1] = 333.5;
            unita.pagato_proprietario = 12;
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }

    // The defaults describe the row that qualifies: an ordinary-budget instalment of kRossi as
    // owner, on kUnita. A test overrides just the argument that should disqualify the row, so
    // changing a default here changes the meaning of most cases below.
    static DatiScadenza Rata(const char* data, double importo, const QString& persona = kRossi,
                             int16_t tipo = TipoScadenza_RataPreventivo, int16_t soggetto = TipoPagante_Proprietario,
                             const QString& unita = kUnita)
    {
        return Rata_di(persona, soggetto, data, importo, tipo, unita);
    }

    // The last argument is the key of the instalment being paid; that link, not the amount or the
    // date, is what makes the other row count as partly paid.
    static DatiScadenza Pagamento(const char* data, double importo, const char* rata)
    {
        return Pagamento_di(kRossi, TipoPagante_Proprietario, data, importo, rata);
    }

    // The window through "&Registra" with unit 1, the new owner and the date.
    static void Registra(SUBPROP& w, const QString& data) { Registra_subentro(w, data); }

    static DatiUnita Unita1() { return Unita_registrata(); }
};

} // namespace

// One ledger holds a row for each reason to list, refuse or move an instalment, and the same table
// drives three checks: the list after registration, the selection rules, and the stored rows after
// Command4. A new row that should be listed must stand in due-date order in the table, because the
// expected list is built in table order.
TEST_F(SubPropTest, OnlyUnpaidOrdinaryInstalmentsFromTheDateOnMove)
{
    struct Caso {
        const char* chiave;
        DatiScadenza riga;
        bool elencata;   // in the list
        bool scelta;     // selected when "OK" is pressed
        bool trasferita; // with the new owner afterwards
        const char* perche;
    };
    DatiScadenza saldata = Rata("20240501", 100);
    saldata.saldata = 1;
    // The netted mark is added to the instalment type, so the stored type no longer equals
    // TipoScadenza_RataPreventivo, although the row is otherwise a valid one dated after the
    // succession.
    DatiScadenza compensata = Rata("20240515", 100, kRossi, TipoScadenza_RataPreventivo + TipoScadenza_Compensata);
    const Caso casi[] = {
        {"00000001", Rata("20240314", 100), false, false, false, "due the day before the succession"},
        {"00000002", Rata("20240315", 101.5), true, true, true, "due on the succession date"},
        {"00000003", Rata("20240401", 1234.5), true, true, true, "due after, nothing paid"},
        {"00000004", saldata, false, false, false, "settled"},
        {"00000005", Rata("20240601", 200), true, false, false, "partly paid: stays with its payer"},
        {"00000006", Rata("20240701", 300), true, false, false, "deselected before OK"},
        {"00000007", Rata("20240401", 50, kRossi, TipoScadenza_RataStraordinario), false, false, false,
         "extraordinary budget"},
        {"00000008", Rata("20240401", 50, kRossi, TipoScadenza_Addebito), false, false, false, "a charge"},
        {"00000009", Rata("20240401", 50, kVerdi, TipoScadenza_RataPreventivo, TipoPagante_Inquilino), false, false,
         false, "the tenant's"},
        {"00000010", Rata("20240401", 50, kRossi, TipoScadenza_RataPreventivo, TipoPagante_Proprietario,
                          QStringLiteral("01002")),
         false, false, false, "another unit's"},
        {"00000011", compensata, false, false, false, "netted against a credit"},
        {"00000012", Pagamento("20240610", 50, "00000005"), false, false, false, "the payment itself"},
        {"00000013", Rata("20240801", 300, kRossi, TipoScadenza_SaldoPrecedenteProprietario), false, false, false,
         "previous-period balance"},
    };
    for (const Caso& c : casi)
        Metti("sd", QString::fromLatin1(c.chiave), c.riga);
    // Taken before the window opens, this copy is the base of the expected rows: each one is the
    // old record, with changes only where a move is due.
    const auto prima = Tutti<DatiScadenza>("sd");

    MessaggiRegistrati msg;
    SUBPROP w;
    Registra(w, QStringLiteral("15/03/2024"));
    ASSERT_TRUE(w.Seconda_fase());
    EXPECT_TRUE(msg.vuoto());
    // The note depends on row 00000005, which is listed although 50 of its 200 is already paid by
    // row 00000012.
    EXPECT_TRUE(w.Nota_rate_pagate()->isVisibleTo(&w)) << "the window tells why a listed instalment cannot move";

    // With the present table this gives 00000002, 00000003, 00000005 and 00000006. Row 00000001
    // falls out by one day, 14 March against 15 March, while the row due on the 15th itself is in.
    QStringList attese;
    for (const Caso& c : casi)
        if (c.elencata)
            attese << c.chiave;
    QStringList elencate;
    for (int i = 0; i < w.Rate()->count(); ++i) {
        QListWidgetItem* riga = w.Rate()->item(i);
        // The key is read back from the text of the line, so this also exercises the round trip
        // between the line's format and Chiave_riga_rata.
        const QString chiave = Chiave_riga_rata(riga->text());
        elencate << chiave;
        const bool pagata = chiave == QLatin1String("00000005");
        // Lines start out selected, so pressing Command4 without touching the list moves all that
        // can move. The partly paid line is excluded twice: it is not selected, and it lacks the
        // selectable flag, so a click cannot add it.
        EXPECT_EQ(riga->isSelected(), !pagata) << chiave.toStdString();
        EXPECT_EQ(bool(riga->flags() & Qt::ItemIsSelectable), !pagata) << chiave.toStdString();
    }
    EXPECT_EQ(elencate, attese) << "in due-date order, only the eligible instalments";
    // A click takes a line out of the selection; a partly paid line cannot
    // be picked by the user.
    zp::test::ClicRiga(w.Rate(), attese.indexOf(QStringLiteral("00000006")));
    // Positions in attese serve as rows of the widget, which holds only while the listed keys
    // equal attese. Here 00000006 is row 3 and 00000005 is row 2.
    zp::test::ClicRiga(w.Rate(), attese.indexOf(QStringLiteral("00000005")));
    EXPECT_FALSE(w.Rate()->item(attese.indexOf(QStringLiteral("00000006")))->isSelected());
    EXPECT_FALSE(w.Rate()->item(attese.indexOf(QStringLiteral("00000005")))->isSelected());

    Premi(w, "Command4");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(msg.vuoto());

    const auto dopo = Tutti<DatiScadenza>("sd");
    // Rows that must stay are compared as well as rows that must move, and as whole records, so a
    // stray change to any stored field of a refused row fails here with its reason.
    for (const Caso& c : casi) {
        const QString chiave = QString::fromLatin1(c.chiave);
        DatiScadenza atteso = prima.at(chiave);
        if (c.trasferita) {
            atteso.codice_nominativo = kBianchi.toStdString();
            // nominativo_data joins the person's code and the due date, so it has to change
            // together with codice_nominativo: row 00000003 ends with kBianchi's code followed by
            // 20240401. Changing one without the other would leave the two fields of the row in
            // disagreement.
            atteso.nominativo_data = atteso.codice_nominativo + atteso.data;
            atteso.soggetto = TipoPagante_NuovoProprietario;
        }
        EXPECT_TRUE(vmx::Record(toRecord(dopo.at(chiave))) == toRecord(atteso)) << c.chiave << ": " << c.perche;
    }
}

// Registration and the move of instalments are separate writes. The marks are stored as soon as
// Command1 succeeds, so leaving the second stage without confirming does not undo them.
TEST_F(SubPropTest, RegistrationWritesOnlyTheMarks)
{
    DatiUnita atteso = Unita1();
    {
        SUBPROP w;
        Registra(w, QStringLiteral("15/03/2024"));
        ASSERT_TRUE(w.Seconda_fase());
        // No ledger row is stored in this test, so the second stage opens with an empty list and
        // without the note. The unit, person and date are locked there, since the marks for them
        // are already written.
        EXPECT_EQ(w.Rate()->count(), 0);
        EXPECT_FALSE(w.Nota_rate_pagate()->isVisibleTo(&w));
        EXPECT_FALSE(w.Unita()->isEnabled());
        EXPECT_FALSE(w.Persone()->isEnabled());
        EXPECT_FALSE(w.Data()->isEnabled());
        Premi(w, "Command5"); // "&Annulla" of the second stage: the marks stay
        EXPECT_FALSE(w.isVisible());
    }
    // Three fields change: the flag, the date turned from 15/03/2024 into 20240315, and the new
    // owner's code. The present owner's code stays kRossi's, so the unit names both persons after
    // a registration.
    atteso.subentro_proprietario = 1;
    atteso.data_subentro_proprietario = "20240315";
    atteso.codice_nuovo_proprietario = kBianchi.toStdString();
    EXPECT_TRUE(vmx::Record(toRecord(Unita1())) == toRecord(atteso)) << "the owner's key is not changed";

    // Opened again, the unit shows its new owner and date; another clears them.
    SUBPROP w;
    // A second window is built after the first has been destroyed, so what it shows for unit 1 has
    // to come from the stored record.
    zp::test::MostraPerClic(&w);
    Scegli_unita(w, 0);
    EXPECT_EQ(w.Persone()->currentText(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("15/03/2024"));
    // Position 1 is unit 2, which carries no marks. Person and date must be emptied here, or unit
    // 1's succession would appear to belong to unit 2.
    Scegli_unita(w, 1);
    EXPECT_EQ(w.Persone()->currentIndex(), -1);
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("__/__/____"));
}

// Cancelling works on the unit record alone. The test first registers a succession and moves an
// instalment, then checks that cancelling resets the three marks but does not hand the instalment
// back to kRossi.
TEST_F(SubPropTest, CancellingClearsTheMarksAndLeavesTheLedger)
{
    Metti("sd", QStringLiteral("00000001"), Rata("20240401", 100));
    {
        SUBPROP w;
        Registra(w, QStringLiteral("15/03/2024"));
        // No line is clicked first: the only instalment is unpaid and therefore already selected.
        Premi(w, "Command4");
    }
    const auto spostate = Tutti<DatiScadenza>("sd");
    // A fatal check, because the later comparison would prove nothing about moved instalments if
    // this one had not moved.
    ASSERT_EQ(spostate.at(QStringLiteral("00000001")).soggetto, TipoPagante_NuovoProprietario);
    const DatiUnita registrata = Unita1();

    SUBPROP w;
    zp::test::MostraPerClic(&w);
    Scegli_unita(w, 0);
    {
        // Answered "No": nothing changes, the choice stays.
        MessaggiRegistrati msg;
        // The reply is set before the press, as the question is asked and answered within it.
        msg.rispondi(7);
        Premi(w, "Command3");
        ASSERT_EQ(msg.conta(), 1);
        EXPECT_EQ(msg.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Viene solo cancellato il subentro registrato. Non vengono "
                                                      "aggiornati i movimenti contabili. Cancellare il subentro "
                                                      "registrato?"),
                                       292, QStringLiteral("Attenzione")}));
        EXPECT_TRUE(vmx::Record(toRecord(Unita1())) == toRecord(registrata));
        EXPECT_EQ(w.Persone()->currentText(), QStringLiteral("Bianchi Anna"));
    }
    // This recorder is new and gets no prepared reply; its default one lets the cancellation go
    // ahead, unlike the 7 above.
    MessaggiRegistrati msg;
    Premi(w, "Command3");
    EXPECT_EQ(msg.conta(), 1);
    // Built from the registered record, so the expected result is the same unit with the flag at 0
    // and both texts empty, and nothing else touched.
    DatiUnita atteso = registrata;
    atteso.subentro_proprietario = 0;
    atteso.data_subentro_proprietario.clear();
    atteso.codice_nuovo_proprietario.clear();
    EXPECT_TRUE(vmx::Record(toRecord(Unita1())) == toRecord(atteso));
    // The unit choice is cleared too, not just the two fields that showed the succession; the
    // window returns to having nothing chosen.
    EXPECT_EQ(w.Unita()->currentIndex(), -1);
    EXPECT_EQ(w.Persone()->currentIndex(), -1);
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(vmx::Record(toRecord(Tutti<DatiScadenza>("sd").at(QStringLiteral("00000001"))))
                == toRecord(spostate.at(QStringLiteral("00000001"))))
        << "a moved instalment keeps the new owner";

    // With no person shown, "&Cancella" does nothing at all.
    msg.azzera();
    // The cancellation just above has left the person empty, which is the precondition for this
    // press. The beep counter is read separately because a beep would not show among the messages.
    Premi(w, "Command3");
    EXPECT_TRUE(msg.vuoto());
    EXPECT_EQ(msg.beep(), 0);
}

TEST_F(SubPropTest, RegistraChecksUnitPersonAndDate)
{
    // The date's digits are typed last, so that the click on "&Registra"
    // (or Alt+R) leaves its field: a date refused on leaving is told once,
    // and registers nothing.
    struct Caso {
        bool unita;
        bool persona;
        const char* cifre;
        const char* messaggio;
    };
    // Each row has one fault, so the expected message is unambiguous. The dates fail in different
    // ways: no digits at all, a day that does not exist (April has 30 days), and a real date one
    // year past the one accepted elsewhere in these tests.
    const Caso casi[] = {
        {false, true, "15032024", "Non è stata inserita l'unità"},
        {true, false, "15032024", "Non è stato inserito il nominativo"},
        {true, true, "", "La data inserita non è valida"},
        {true, true, "31042024", "La data inserita non è valida"},
        {true, true, "15032025", "La data inserita non è compresa nel periodo di gestione del condominio"},
    };
    const auto prima = Tutti<DatiUnita>("edi");
    // Five cases by two ways of pressing make ten windows. Mouse and keyboard are both tried
    // because they take the focus from the date field along different paths, and either could
    // double the message or lose it.
    for (const bool tastiera : {false, true})
        for (const Caso& c : casi) {
            SCOPED_TRACE(tastiera ? "Alt+R" : "click");
            SUBPROP w;
            // An index of -1 leaves that choice empty; 0 takes the first entry. The recorder comes
            // after this step, so it holds only what the press itself causes.
            Prima_fase(w, c.unita ? 0 : -1, c.persona ? 0 : -1, QString::fromLatin1(c.cifre));
            MessaggiRegistrati msg;
            if (tastiera) {
                // Refused, the shortcut leaves the button up: no wait for
                // its click then.
                auto* registra = w.findChild<QPushButton*>(QStringLiteral("Command1"));
                test::utente::Premi(Qt::Key_R, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([registra] { return !registra->isDown(); }));
            } else {
                Premi(w, "Command1");
            }
            // Comparing the whole list, not just the last text, is what catches a message shown
            // twice.
            EXPECT_EQ(msg.testi(), QStringList{QString::fromUtf8(c.messaggio)}) << c.messaggio;
            EXPECT_EQ(msg.ultimo().stile, 48);
            EXPECT_EQ(msg.ultimo().titolo, QStringLiteral("Errore"));
            EXPECT_FALSE(w.Seconda_fase());
        }
    // Checked once after all ten refusals: the number of units is the same and unit 1, the one
    // chosen in most cases, is unchanged.
    EXPECT_EQ(Tutti<DatiUnita>("edi").size(), prima.size());
    EXPECT_TRUE(vmx::Record(toRecord(Unita1())) == toRecord(prima.at(kUnita)));
}

// The test chooses neither unit nor person, so the check made on leaving the field stands on its
// own and does not wait for Command1.
TEST_F(SubPropTest, LeavingTheDateFieldChecksTheDateAndThePeriod)
{
    SUBPROP w;
    w.Data()->setText(QStringLiteral("15/03/2024"));
    test::utente::Attiva(&w);
    // Each time the field is entered by a click it shows the preset (a date
    // shown is typed again); the digits are typed, then Tab.
    struct Caso {
        const char* cifre;
        const char* data;
        const char* messaggio;
    };
    // Digits fill the mask from the left over the preset year: 1503 completes 15/03/2024, no
    // digits leave day and month blank, and eight digits replace the year as well.
    const Caso casi[] = {
        {"1503", "15/03/2024", nullptr},
        {"", "__/__/2024", "La data inserita non è valida"},
        {"15032025", "15/03/2025", "La data inserita non è compresa nel periodo di gestione del condominio"},
    };
    for (const Caso& c : casi) {
        test::utente::Clic(w.Data());
        // Fatal, because the digits are typed at whatever has the focus and would otherwise land
        // in another control.
        ASSERT_EQ(QApplication::focusWidget(), w.Data()) << c.data;
        EXPECT_EQ(w.Data()->Testo(), QStringLiteral("__/__/2024")) << c.data;
        test::utente::Digita(QString::fromLatin1(c.cifre));
        EXPECT_EQ(w.Data()->Testo(), QString::fromLatin1(c.data));
        MessaggiRegistrati msg;
        test::utente::Premi(Qt::Key_Tab);
        EXPECT_EQ(msg.testi(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{}) << c.data;
        // A refused date keeps the focus in the field.
        EXPECT_EQ(QApplication::focusWidget() == w.Data(), c.messaggio != nullptr) << c.data;
    }
    // Leaving a wrong date by a click on "Annulla" checks nothing (the
    // focus the click's press gives it).
    test::utente::Clic(w.Data());
    MessaggiRegistrati msg;
    // Whether the field now holds the preset or the last date typed, Tab would refuse it, as the
    // cases above show. The absence of a message therefore comes from the way the field is left.
    Premi(w, "Command2");
    EXPECT_TRUE(msg.testi().isEmpty());
    EXPECT_FALSE(w.isVisible());
}

// The lines are fixed-width text. The description takes 15 characters and a blank, the staircase 5
// and a blank, the floor 6 in all, so the last column starts at position 28; longer texts are cut,
// as "ABCDEFG" to "ABCDE", to keep the columns aligned.
TEST_F(SubPropTest, ListLines)
{
    DatiUnita u;
    u.descrizione = "Appartamento";
    u.scala = "B";
    u.piano = "10";
    u.interno = "7";
    EXPECT_EQ(Riga_unita_subentro(u), QStringLiteral("Appartamento    B     10    7"));
    u.descrizione = "Descrizione lunga oltre";
    u.scala = "ABCDEFG";
    EXPECT_EQ(Riga_unita_subentro(u), QStringLiteral("Descrizione lun ABCDE 10    7"));
    // In a supercondominium the building's name comes first, in 21 characters,
    // and the heading names the same columns at the same places.
    EXPECT_EQ(Riga_unita(u, QStringLiteral("Palazzina A")),
              QStringLiteral("Palazzina A          Descrizione lun ABCDE 10    7"));
    EXPECT_EQ(Intestazione_riga_unita(true).indexOf(QStringLiteral("Unità")), 21);
    EXPECT_EQ(Intestazione_riga_unita(false), QStringLiteral("Unità           Scala Piano Interno"));

    struct Caso {
        int16_t euro;
        double importo;
        const char* riga;
    };
    // The amount is right-aligned in 12 characters after the 10 of the date: 1.234,50 gets four
    // blanks before it. With gestione_euro at 0 the decimals are dropped.
    const Caso casi[] = {
        {1, 1234.5, "01/04/2024    1.234,50     00000042"},
        {1, 0.0, "01/04/2024        0,00     00000042"},
        {0, 1500000, "01/04/2024   1.500.000     00000042"},
        // A figure wider than its column is shown whole; the key still ends the line.
        {1, 123456789012.0, "01/04/2024123.456.789.012,00     00000042"},
    };
    for (const Caso& c : casi) {
        gestione_euro = c.euro;
        const QString riga =
            Riga_rata_subentro({QStringLiteral("00000042"), QStringLiteral("20240401"), Currency(c.importo)});
        EXPECT_EQ(riga, QString::fromLatin1(c.riga));
        // In an ordinary line the key starts at position 27, but after the 18-character figure it
        // starts at 33. It has to be found from the end of the line, since a fixed position would
        // return part of the amount.
        EXPECT_EQ(Chiave_riga_rata(riga), QStringLiteral("00000042"));
    }
}

// Both rows are unpaid when listed, and so both are selected. The payment of 30 arrives before
// Command4, which must look at the ledger again for each selected line; trusting the list would
// move 00000002 away from the person who has begun paying it.
TEST_F(SubPropTest, AnInstalmentPaidAfterTheListingDoesNotMove)
{
    Metti("sd", QStringLiteral("00000001"), Rata("20240401", 100));
    Metti("sd", QStringLiteral("00000002"), Rata("20240501", 100));
    SUBPROP w;
    Registra(w, QStringLiteral("15/03/2024"));
    ASSERT_EQ(w.Rate()->count(), 2);
    // A down payment registered elsewhere while the list is shown.
    Metti("sd", QStringLiteral("00000003"), Pagamento("20240320", 30, "00000002"));
    Premi(w, "Command4");
    const auto dopo = Tutti<DatiScadenza>("sd");
    EXPECT_EQ(QString::fromStdString(dopo.at(QStringLiteral("00000001")).codice_nominativo), kBianchi);
    EXPECT_EQ(QString::fromStdString(dopo.at(QStringLiteral("00000002")).codice_nominativo), kRossi);
    EXPECT_EQ(dopo.at(QStringLiteral("00000002")).soggetto, TipoPagante_Proprietario);
}

TEST_F(SubPropTest, ASupercondominiumListsTheChosenBuildingsUnits)
{
    // Set before the window is built, because the building list and the units of the first
    // building are already there when it has been constructed. Building 2 declares two units but
    // only 02002 is stored.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    rec_condo.unita_per_edificio[2] = 2;
    DatiUnita box;
    box.descrizione = "Box";
    box.interno = "B1";
    Metti("edi", QStringLiteral("02002"), box);
    SUBPROP w;
    // isHidden is used because the window is not shown yet: isVisible would be false for any child
    // at this point.
    EXPECT_FALSE(w.Edifici()->isHidden());
    EXPECT_EQ(w.Edifici()->currentIndex(), 0);
    EXPECT_EQ(w.Unita()->count(), 3);
    zp::test::MostraPerClic(&w);
    zp::test::ScegliDallElenco(w.Edifici(), QStringLiteral("Palazzina B"));
    ASSERT_EQ(w.Unita()->count(), 1) << "a unit without a record is not listed";
    // The building's name is missing from the line, since the building is chosen in its own list.
    // The empty staircase and floor still take up their width, which puts "B1" at position 28.
    EXPECT_EQ(w.Unita()->itemText(0), QStringLiteral("Box").leftJustified(28) + QStringLiteral("B1"));
    // Combo200 runs parallel to the list of units and holds their keys. Position 0 is unit 2 here,
    // so a key worked out from the position would name the wrong unit.
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Combo200"))->itemText(0), QStringLiteral("02002"));

    rec_condo.supercondominio = 0;
    SUBPROP semplice;
    EXPECT_TRUE(semplice.Edifici()->isHidden());
    // People are listed whatever the kind of condominium; position 0 is Bianchi, the entry that
    // the index 0 of the earlier cases picks.
    EXPECT_EQ(semplice.Persone()->count(), 3);
    EXPECT_EQ(semplice.Persone()->itemText(0), QStringLiteral("Bianchi Anna"));
}
