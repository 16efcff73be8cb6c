// The change of tenant: which instalments are offered and which move to the
// new tenant, a unit without a tenant, the tenant's marks written and
// cancelled beside the owner's, and the Escape key.
#include "units/SUBINQ.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "shell/RegistroFinestre.h"
#include "units/FinestreUnita.h"
#include "units/FixtureSubentro.h"
#include "units/Successione.h"
#include "units/Unita.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

// Drives the change of tenant through its window and checks what it leaves in the archives "edi"
// (units) and "sd" (instalments and payments). The window works in two stages: Command1 writes the
// marks on the unit and lists the instalments, then Command4 moves the selected ones to the new
// tenant. Command3 cancels a registered change, and Command5 closes the second stage. Tests put
// their records in first, read them before and after, and compare whole records, so that a field
// changed by mistake shows up too. The three units made in SetUp are the common ground.
class SubInqTest : public zp::test::FixtureSubentro {
protected:
    void SetUp() override
    {
        FixtureSubentro::SetUp();
        for (int u = 1; u <= 3; ++u) {
            // A new record for each unit, so the owner's succession set on unit 1 does not pass on
            // to units 2 and 3.
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = "Appartamento";
            unita.scala = "A";
            unita.piano = std::to_string(u);
            // Unit 1 is on floor "1" with interior "11", unit 3 on floor "3" with interior "13".
            // In the window's list they are rows 0 to 2, so row 1 is the unit without a tenant.
            unita.interno = std::to_string(10 + u);
            unita.codice_proprietario = kRossi.toStdString();
            // Unit 2 has no tenant.
            unita.codice_inquilino = u == 2 ? std::string() : kVerdi.toStdString();
            // An owner's succession already registered on unit 1.
            if (u == 1) {
                // These marks have to survive each change of tenant. They lie beside the tenant's
                // in the same record, and the comparisons of unit 1 would reveal a mix-up.
                unita.subentro_proprietario = 1;
                unita.data_subentro_proprietario = "20240201";
                unita.codice_nuovo_proprietario = kBianchi.toStdString();
            }
            // A value that has nothing to do with the tenant, there so that the whole-record
            // comparisons notice if rewriting the unit loses it.
            unita.valori_tabelle[1] = 333.5;
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }

    // The defaults describe an instalment that can be moved: ordinary budget, charged to Verdi as
    // tenant of unit 1. A test overrides just the argument that should make a row ineligible.
    static DatiScadenza Rata(const char* data, double importo, const QString& persona = kVerdi,
                             int16_t tipo = TipoScadenza_RataPreventivo, int16_t soggetto = TipoPagante_Inquilino,
                             const QString& unita = kUnita)
    {
        return Rata_di(persona, soggetto, data, importo, tipo, unita);
    }

    // A payment is a row of "sd" like the instalments, and `rata` holds the key of the one it
    // pays. This link is what makes an instalment partly paid.
    static DatiScadenza Pagamento(const char* data, double importo, const char* rata)
    {
        return Pagamento_di(kVerdi, TipoPagante_Inquilino, data, importo, rata);
    }

    // The window shown and active, as the user has it.
    static void Mostra(SUBINQ& w) { zp::test::utente::Attiva(&w); }

    // The window through "&Registra" with a unit, the new tenant and the date.
    static void Registra(SUBINQ& w, const QString& data, int unita = 0) { Registra_subentro(w, data, unita); }

    // Reads the archive again at each call, so a call made before an action and one made after it
    // can be compared.
    static DatiUnita Unita(const QString& chiave = kUnita) { return Unita_registrata(chiave); }
};

} // namespace

// Being listed and being moved are separate matters. A partly paid instalment is listed but stays,
// and so does one the user takes out of the selection; the other ineligible rows are not listed at
// all.
TEST_F(SubInqTest, OnlyTheTenantsUnpaidOrdinaryInstalmentsFromTheDateOnMove)
{
    struct Caso {
        const char* chiave;
        DatiScadenza riga;
        bool elencata;   // in the list
        bool trasferita; // with the new tenant afterwards
        const char* perche;
    };
    // Settled by its own flag, with no payment row pointing to it, so the flag alone must keep it
    // off the list.
    DatiScadenza saldata = Rata("20240501", 100);
    saldata.saldata = 1;
    // Each unlisted row misses the conditions in its own way, which makes a failure point to one
    // rule. The limit on the date is inclusive: with the change on 15/03/2024, the row due on the
    // 14th is out and the one due on the 15th is in.
    const Caso casi[] = {
        {"00000001", Rata("20240314", 100), false, false, "due the day before the change"},
        {"00000002", Rata("20240315", 101.5), true, true, "due on the change date"},
        {"00000003", Rata("20240401", 1234.5), true, true, "due after, nothing paid"},
        {"00000004", saldata, false, false, "settled"},
        {"00000005", Rata("20240601", 200), true, false, "partly paid: stays with its payer"},
        {"00000006", Rata("20240701", 300), true, false, "deselected before OK"},
        {"00000007", Rata("20240401", 50, kVerdi, TipoScadenza_RataStraordinario), false, false,
         "extraordinary budget"},
        {"00000008", Rata("20240401", 50, kVerdi, TipoScadenza_Addebito), false, false, "a charge"},
        {"00000009", Rata("20240401", 50, kVerdi, TipoScadenza_Accredito), false, false, "a credit"},
        {"00000010", Rata("20240401", 50, kRossi, TipoScadenza_RataPreventivo, TipoPagante_Proprietario), false,
         false, "the owner's"},
        {"00000011", Rata("20240401", 50, kVerdi, TipoScadenza_RataPreventivo, TipoPagante_NuovoInquilino), false,
         false, "already with a new tenant"},
        {"00000012", Rata("20240401", 50, kVerdi, TipoScadenza_RataPreventivo, TipoPagante_Inquilino,
                          QStringLiteral("01003")),
         false, false, "another unit's"},
        {"00000013", Rata("20240515", 100, kVerdi, TipoScadenza_RataPreventivo + TipoScadenza_Compensata), false,
         false, "netted against a credit"},
        {"00000014", Pagamento("20240610", 50, "00000005"), false, false, "the payment itself"},
        {"00000015", Rata("20240801", 300, kVerdi, TipoScadenza_SaldoPrecedenteInquilino), false, false,
         "previous-period balance"},
    };
    for (const Caso& c : casi)
        Metti("sd", QString::fromLatin1(c.chiave), c.riga);
    // Taken after the rows are stored and before the window exists. The expected records further
    // down start from this copy.
    const auto prima = Tutti<DatiScadenza>("sd");

    // Created before the window, so that a message during the registration would be recorded too.
    MessaggiRegistrati msg;
    SUBINQ w;
    Registra(w, QStringLiteral("15/03/2024"));
    ASSERT_TRUE(w.Seconda_fase());
    EXPECT_TRUE(msg.vuoto());
    EXPECT_TRUE(w.Nota_rate_pagate()->isVisibleTo(&w));
    EXPECT_EQ(w.Nota_rate_pagate()->text(),
              QStringLiteral("Le rate in grigio hanno pagamenti registrati: restano al vecchio inquilino."));

    // The eligible rows of the table have rising due dates, so key order and due-date order agree:
    // 00000002, 00000003, 00000005, 00000006.
    QStringList attese;
    for (const Caso& c : casi)
        if (c.elencata)
            attese << c.chiave;
    QStringList elencate;
    for (int i = 0; i < w.Rate()->count(); ++i) {
        QListWidgetItem* riga = w.Rate()->item(i);
        const QString chiave = Chiave_riga_rata(riga->text());
        elencate << chiave;
        // The list opens with its rows already selected, apart from the partly paid one. Pressing
        // "OK" at once would move everything that can be moved.
        EXPECT_EQ(riga->isSelected(), chiave != QLatin1String("00000005")) << chiave.toStdString();
    }
    EXPECT_EQ(elencate, attese) << "in due-date order, only the eligible instalments";
    // A click takes a line out of the selection.
    zp::test::ClicRiga(w.Rate(), attese.indexOf(QStringLiteral("00000006")));
    // The row ends with the archive key, which Chiave_riga_rata reads back from the text. The
    // amount 101.5 is shown with a comma and two decimals.
    EXPECT_EQ(w.Rate()->item(0)->text(), QStringLiteral("15/03/2024      101,50     00000002"));

    // The partly paid instalment is greyed: a click or a Ctrl+click of the
    // user does not select it, and the rows chosen stay as they were.
    const int grigia = elencate.indexOf(QStringLiteral("00000005"));
    // Stops here if the row is missing: item(-1) returns a null pointer, which the next line would
    // dereference.
    ASSERT_GE(grigia, 0);
    EXPECT_FALSE(w.Rate()->item(grigia)->flags() & Qt::ItemIsEnabled);
    // visualItemRect gives coordinates of the viewport, which is why the clicks go to viewport()
    // and not to the list itself.
    const QRect riquadro = w.Rate()->visualItemRect(w.Rate()->item(grigia));
    QTest::mouseClick(w.Rate()->viewport(), Qt::LeftButton, Qt::ControlModifier, riquadro.center());
    QTest::mouseClick(w.Rate()->viewport(), Qt::LeftButton, Qt::NoModifier, riquadro.center());
    QTest::mouseClick(w.Rate()->viewport(), Qt::LeftButton, Qt::ControlModifier, riquadro.center());
    EXPECT_FALSE(w.Rate()->item(grigia)->isSelected());
    // After the three clicks only 00000002 and 00000003 may be selected: 00000005 was never
    // selectable and 00000006 was taken out earlier.
    for (int i = 0; i < w.Rate()->count(); ++i)
        EXPECT_EQ(w.Rate()->item(i)->isSelected(), elencate[i] != QLatin1String("00000005") &&
                                                        elencate[i] != QLatin1String("00000006"))
            << elencate[i].toStdString();

    Premi(w, "Command4");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(msg.vuoto());

    const auto dopo = Tutti<DatiScadenza>("sd");
    for (const Caso& c : casi) {
        const QString chiave = QString::fromLatin1(c.chiave);
        // The expected record is the old one with at most three fields changed. Amount, type, unit
        // and due date must therefore stay the same even for a moved instalment, and the rows that
        // do not move must be identical.
        DatiScadenza atteso = prima.at(chiave);
        if (c.trasferita) {
            atteso.codice_nominativo = kBianchi.toStdString();
            // This field joins the person's code and the due date, so it must change together with
            // the code. For 00000002 it becomes Bianchi's code followed by "20240315".
            atteso.nominativo_data = atteso.codice_nominativo + atteso.data;
            atteso.soggetto = TipoPagante_NuovoInquilino;
        }
        EXPECT_TRUE(vmx::Record(toRecord(dopo.at(chiave))) == toRecord(atteso)) << c.chiave << ": " << c.perche;
    }
}

// Being selected on screen is not enough. The payments count as they stand when "OK" is pressed,
// so the second instalment, with 20 of its 120 paid in the meantime, stays with Verdi while the
// first one moves.
TEST_F(SubInqTest, AnInstalmentPaidInPartAfterTheListingStaysWithTheOldTenant)
{
    Metti("sd", QStringLiteral("00000001"), Rata("20240401", 100));
    Metti("sd", QStringLiteral("00000002"), Rata("20240501", 120));
    MessaggiRegistrati msg;
    SUBINQ w;
    Registra(w, QStringLiteral("15/03/2024"));
    ASSERT_TRUE(w.Seconda_fase());
    ASSERT_EQ(w.Rate()->count(), 2);
    EXPECT_TRUE(w.Rate()->item(0)->isSelected());
    EXPECT_TRUE(w.Rate()->item(1)->isSelected());
    // No payment exists yet when the list is built, so the note about greyed rows has no reason to
    // appear.
    EXPECT_FALSE(w.Nota_rate_pagate()->isVisibleTo(&w));
    // Another workstation registers a payment on account of the second one
    // while the list is on screen.
    Metti("sd", QStringLiteral("00000003"), Pagamento("20240410", 20, "00000002"));
    Premi(w, "Command4");
    EXPECT_FALSE(w.isVisible());
    // The instalment left behind is not reported: the window closes as usual.
    EXPECT_TRUE(msg.vuoto());
    const auto dopo = Tutti<DatiScadenza>("sd");
    EXPECT_EQ(dopo.at(QStringLiteral("00000001")).codice_nominativo, kBianchi.toStdString());
    EXPECT_EQ(dopo.at(QStringLiteral("00000001")).soggetto, TipoPagante_NuovoInquilino);
    EXPECT_EQ(dopo.at(QStringLiteral("00000002")).codice_nominativo, kVerdi.toStdString());
    EXPECT_EQ(dopo.at(QStringLiteral("00000002")).soggetto, TipoPagante_Inquilino);
    // The payment keeps its payer as well, so it still belongs to the same person as its
    // instalment.
    EXPECT_EQ(dopo.at(QStringLiteral("00000003")).codice_nominativo, kVerdi.toStdString());
}

TEST_F(SubInqTest, AUnitWithoutATenantHasNoOneToSucceed)
{
    const auto prima = Tutti<DatiUnita>("edi");
    SUBINQ w;
    Mostra(w);
    // Row 2, which has a tenant, is chosen first so that person and date can be filled in. The
    // refusal of row 1 then has something it could wrongly clear.
    Scegli_unita(w, 2);
    zp::test::ScegliDallElenco(w.Persone(), QStringLiteral("Bianchi Anna"));
    Scrivi_data(w, QStringLiteral("15032024"));

    // Started only now, so the count covers the choice of the unit without a tenant and not the
    // steps before it.
    MessaggiRegistrati msg;
    const MessaggioRegistrato atteso{QStringLiteral("Non esiste un inquilino al quale subentrare"), 48,
                                     QStringLiteral("Errore")};
    // Chosen, the unit leaves the fields as they were.
    Scegli_unita(w, 1);
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_EQ(msg.ultimo(), atteso);
    EXPECT_EQ(msg.beep(), 2) << "a beep, then the message's own";
    EXPECT_EQ(w.Persone()->currentText(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("15/03/2024"));

    // "&Registra" refuses it again and writes nothing.
    Premi(w, "Command1");
    ASSERT_EQ(msg.conta(), 2);
    EXPECT_EQ(msg.ultimo(), atteso);
    EXPECT_FALSE(w.Seconda_fase());
    const auto dopo = Tutti<DatiUnita>("edi");
    // All the units stored at the start are compared, not only the one refused, to show that
    // nothing was written to another record by mistake.
    for (const auto& [chiave, unita] : prima)
        EXPECT_TRUE(vmx::Record(toRecord(dopo.at(chiave))) == toRecord(unita)) << chiave.toStdString();
}

TEST_F(SubInqTest, RegistrationWritesOnlyTheTenantsMarks)
{
    // Read before the registration. The three tenant's fields are set on it by hand later, and
    // everything else must match what was stored.
    DatiUnita atteso = Unita();
    {
        // The block destroys the first window before the second opens, so what the second one
        // shows can only come from the archive.
        SUBINQ w;
        EXPECT_EQ(w.objectName(), QStringLiteral("SUBINQ"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Registrazione subentro inquilino"));
        EXPECT_NE(w.findChild<QComboBox*>(QStringLiteral("Combo2")), nullptr);
        Registra(w, QStringLiteral("15/03/2024"));
        ASSERT_TRUE(w.Seconda_fase());
        // No instalments were stored, yet the second stage is reached all the same, with an empty
        // list.
        EXPECT_EQ(w.Rate()->count(), 0);
        EXPECT_FALSE(w.Nota_rate_pagate()->isVisibleTo(&w));
        Premi(w, "Command4"); // "OK" with an empty list only closes
        EXPECT_FALSE(w.isVisible());
    }
    atteso.subentro_inquilino = 1;
    atteso.data_subentro_inquilino = "20240315";
    atteso.codice_nuovo_inquilino = kBianchi.toStdString();
    EXPECT_TRUE(vmx::Record(toRecord(Unita())) == toRecord(atteso))
        << "the old tenant stays, the owner's succession is untouched";

    // Opened again, the unit shows its new tenant and date; registered again
    // with other entries, without a question, the marks follow them.
    SUBINQ w;
    Mostra(w);
    Scegli_unita(w, 0);
    EXPECT_EQ(w.Persone()->currentText(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("15/03/2024"));
    // Unit 3 has a tenant but no registered change, so choosing it must empty the person and the
    // date left by unit 1.
    Scegli_unita(w, 2);
    EXPECT_EQ(w.Persone()->currentIndex(), -1);
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("__/__/____"));
    Scegli_unita(w, 0);
    // Verdi is the present tenant of the unit, and the window accepts him as his own successor.
    zp::test::ScegliDallElenco(w.Persone(), QStringLiteral("Verdi Luca"));
    Scrivi_data(w, QStringLiteral("01062024"));
    MessaggiRegistrati msg;
    Premi(w, "Command1");
    EXPECT_TRUE(msg.vuoto());
    EXPECT_TRUE(w.Seconda_fase());
    // Only date and code change. The mark stays at 1 from the first registration, since the second
    // overwrites the entries and does not add to them.
    atteso.data_subentro_inquilino = "20240601";
    atteso.codice_nuovo_inquilino = kVerdi.toStdString();
    EXPECT_TRUE(vmx::Record(toRecord(Unita())) == toRecord(atteso)) << "the old tenant may succeed himself";
    // Command5 leaves the second stage. The marks were already written by Command1, as the
    // comparison just above shows.
    Premi(w, "Command5");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SubInqTest, CancellingClearsTheTenantsMarksAndLeavesTheLedger)
{
    Metti("sd", QStringLiteral("00000001"), Rata("20240401", 100));
    {
        // A full change comes first, registration and "OK", so that there is a moved instalment to
        // look at when the change is cancelled.
        SUBINQ w;
        Registra(w, QStringLiteral("15/03/2024"));
        Premi(w, "Command4");
    }
    const auto spostate = Tutti<DatiScadenza>("sd");
    // If the instalment had not moved, the last check of this test would prove nothing, so the
    // test stops here.
    ASSERT_EQ(spostate.at(QStringLiteral("00000001")).soggetto, TipoPagante_NuovoInquilino);
    const DatiUnita registrata = Unita();

    SUBINQ w;
    Mostra(w);
    Scegli_unita(w, 0);
    MessaggiRegistrati msg;
    // Prepares the reply No for the question that Command3 asks. It serves the first press only.
    msg.rispondi(7);
    Premi(w, "Command3");
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_EQ(msg.ultimo(), (MessaggioRegistrato{QStringLiteral("Viene solo cancellato il subentro registrato. Non "
                                                                "vengono aggiornati i movimenti contabili. "
                                                                "Cancellare il subentro registrato?"),
                                                 292, QStringLiteral("Attenzione")}));
    EXPECT_TRUE(vmx::Record(toRecord(Unita())) == toRecord(registrata)) << "answered No";

    // The second press has no prepared reply, and this time the cancellation goes through.
    Premi(w, "Command3");
    DatiUnita atteso = registrata;
    atteso.subentro_inquilino = 0;
    atteso.data_subentro_inquilino.clear();
    atteso.codice_nuovo_inquilino.clear();
    EXPECT_TRUE(vmx::Record(toRecord(Unita())) == toRecord(atteso)) << "the owner's succession stays";
    EXPECT_EQ(Unita().subentro_proprietario, 1);
    // After the cancellation the window is back to an empty first stage: no unit, no person, a
    // blank date.
    EXPECT_EQ(w.Unita()->currentIndex(), -1);
    EXPECT_EQ(w.Persone()->currentIndex(), -1);
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("__/__/____"));
    EXPECT_FALSE(w.Seconda_fase());
    // The ledger row is the same as before the cancellation. Moved instalments do not go back to
    // the old tenant, as the question warns.
    EXPECT_TRUE(vmx::Record(toRecord(Tutti<DatiScadenza>("sd").at(QStringLiteral("00000001"))))
                == toRecord(spostate.at(QStringLiteral("00000001"))))
        << "a moved instalment keeps the new tenant";
}

// In each row just one entry is wrong, so the one text expected shows which check refused it. The
// third date has the right form but does not exist, since April has 30 days.
TEST_F(SubInqTest, RegistraChecksUnitPersonAndDate)
{
    // The date's digits are typed last: the click on "&Registra" leaves its
    // field, and a date refused then is told once.
    struct Caso {
        bool unita;
        bool persona;
        const char* cifre;
        const char* messaggio;
    };
    const Caso casi[] = {
        {false, true, "15032024", "Non è stata inserita l'unità"},
        {true, false, "15032024", "Non è stato inserito il nominativo"},
        {true, true, "31042024", "La data inserita non è valida"},
    };
    const auto prima = Unita();
    for (const Caso& c : casi) {
        SUBINQ w;
        // An index of -1 leaves that list without a choice, while 0 takes its first row.
        Prima_fase(w, c.unita ? 0 : -1, c.persona ? 0 : -1, QString::fromLatin1(c.cifre));
        // Started after the entries and before the click. A list holding exactly one text
        // therefore also proves that the invalid date is not reported twice.
        MessaggiRegistrati msg;
        Premi(w, "Command1");
        EXPECT_EQ(msg.testi(), QStringList{QString::fromUtf8(c.messaggio)}) << c.messaggio;
        EXPECT_FALSE(w.Seconda_fase());
    }
    // Compared once after the three attempts, as none of them may have written to the unit.
    EXPECT_TRUE(vmx::Record(toRecord(Unita())) == toRecord(prima));
}

TEST_F(SubInqTest, EscapeLeavesTheWindowOpen)
{
    SUBINQ w;
    // Looked for separately, because a key event sent straight to a widget does not go through
    // Qt's shortcuts. The event below would not reveal an Escape shortcut.
    for (const QShortcut* s : w.findChildren<QShortcut*>())
        EXPECT_NE(s->key(), QKeySequence(Qt::Key_Escape));
    w.show();
    w.activateWindow();
    w.Unita()->setFocus();
    QApplication::processEvents();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.Unita(), &esc);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SubInqTest, TheSecondStageStillShowsTheEntries)
{
    // The first stage's controls are disabled while one of them has the
    // focus: the focus passes through the date field, which keeps its date.
    SUBINQ w;
    // The window is shown and the focus set on the unit list before registering, otherwise
    // disabling the controls would not move any focus.
    w.show();
    w.activateWindow();
    w.Unita()->setFocus();
    QApplication::processEvents();
    Registra(w, QStringLiteral("15/03/2024"));
    QApplication::processEvents();
    ASSERT_TRUE(w.Seconda_fase());
    // The entries are still readable in the second stage, even though they can no longer be
    // changed.
    EXPECT_EQ(w.Unita()->currentIndex(), 0);
    EXPECT_EQ(w.Persone()->currentText(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w.Data()->displayText(), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(w.Rate()->isVisibleTo(&w));
}

// The first stage is 4365 twips high, for the change of tenant as for the
// change of owner, opened from the menu; the second stage is 7000.
TEST_F(SubInqTest, EachStageIsAsHighAsItsTwips)
{
    MDIForm1 principale;
    principale.show();
    // The windows have to be registered before the menu commands are run, and the main window must
    // exist to hold them.
    RegistraFinestreUnita();
    const std::pair<const char*, const char*> comandi[] = {{"b6", "SUBPROP"}, {"b7", "SUBINQ"}};
    for (const auto& [comando, nome] : comandi) {
        SCOPED_TRACE(nome);
        Esegui_comando(QString::fromLatin1(comando));
        auto* finestra = qobject_cast<FinestraSubentro*>(Finestra(QString::fromLatin1(nome)));
        ASSERT_NE(finestra, nullptr);
        // The window must sit in a subwindow of the main window. Opened on its own it would not go
        // through the same sizing.
        ASSERT_NE(qobject_cast<QMdiSubWindow*>(finestra->parentWidget()), nullptr);
        QApplication::processEvents();
        // The expected height goes through Pixel_unita instead of a fixed number of pixels, so the
        // check follows its conversion from twips.
        EXPECT_EQ(finestra->height(), Pixel_unita(4365));
        const QPushButton* registra = finestra->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(registra, nullptr);
        EXPECT_LT(registra->geometry().bottom(), finestra->height()) << "the buttons within the first stage";
    }
    auto* inquilino = qobject_cast<FinestraSubentro*>(Finestra(QStringLiteral("SUBINQ")));
    // Moves the tenant's window, still open from the loop, to its second stage with the first unit
    // and the default new tenant.
    Registra_subentro(*inquilino, QStringLiteral("15/03/2024"));
    QApplication::processEvents();
    ASSERT_TRUE(inquilino->Seconda_fase());
    EXPECT_EQ(inquilino->height(), Pixel_unita(7000));
    // Both windows are closed while the main window that holds them still exists.
    for (const auto& [comando, nome] : comandi)
        Finestra(QString::fromLatin1(nome))->close();
}
