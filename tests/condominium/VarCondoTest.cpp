// The change of the condominium's data: the record shown, the order of the
// checks, the rewrite with the fields the window does not show kept as
// stored, the title of the main window, and the way the menu opens it.
#include "condominium/APRICONDO.h"
#include "condominium/CreaCondominio.h"
#include "condominium/FinestreCondominio.h"
#include "condominium/VARCONDO.h"
#include "condominium/VARGES.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "platform/vmx/VmxDetail.h"
#include "support/ClicFinestra.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/ScritturaDuranteComando.h"
#include "support/TestSupport.h"
#include "FixtureRegistro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <memory>

using namespace zp;

namespace {

using Msg = test::MessaggioRegistrato;

// Fixture with three condominiums in arch_condo and one period in the "ges" archive. The current
// condominium is 004, a simple one of 24 units; 009 and 010 are there to own descriptions that it
// must not take. A test opens the window with Apri, fills the fields through P(), clicks a button
// and then compares the messages, the window and the record read back by Stored(). The global
// rec_condo has to agree with the stored record before Apri, which is why both SetUp and
// Supercondominio bring the two into line.
class VarCondoTest : public test::FixtureRegistro<VARCONDO> {
public:
    void SetUp() override
    {
        // This code is the key of the record written below. Stored() reads the literal "004", so
        // the two must be changed together.
        codice_condominio = QStringLiteral("004");
        codice_gestione = QStringLiteral("01");
        FixtureRegistro::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the writes below would still run on archives that were not prepared.
        if (HasFatalFailure())
            return;

        DatiCondominio r{};
        r.codice_usato = 1;
        r.attivo = 1;
        r.descrizione = "Condominio Aurora";
        r.indirizzo = "Via Roma 12";
        r.citta = "Bergamo";
        r.provincia = "BG";
        r.cap = "24121";
        r.codice_fiscale = "95012340167";
        r.conto_corrente_postale = "12345678";
        r.numero_edifici = 1;
        // The buildings are counted from 1: slot 1 holds the first one, and a simple condominium
        // keeps its units there too.
        r.nomi_edifici[1] = "Edificio unico";
        r.unita_per_edificio[1] = 24;
        // The window shows neither the password nor the last table number. They get values other
        // than the default so that a save which lost them would be noticed.
        r.password = "segreta";
        r.ultima_tabella = 7;
        ASSERT_EQ(Scrivi(arch_condo, codice_condominio, r, 0), 0);
        DatiCondominio altro{};
        altro.codice_usato = 1;
        altro.attivo = 1;
        altro.descrizione = "Condominio Borea";
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("009"), altro, 0), 0);
        // This description is the beginning of "Condominio Aurora", as the case of the shortened
        // description needs: a comparison by prefix would take it for the condominium's own.
        altro.descrizione = "Condominio";
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("010"), altro, 0), 0);
        // Fills the global rec_condo from the archive; Supercondominio later starts from this
        // copy.
        Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);

        // The period's archive is needed for its description, which makes up the second half of
        // the main window's title in the save test.
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ges")), QStringLiteral("ges")), 0);
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges")), h), 0);
        DatiGestione g{};
        g.descrizione = "Gestione 2025";
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 0), 0);
        ChiudiArchivio(h);
    }

    // The current condominium made a supercondominium of these buildings.
    static void Supercondominio(const std::vector<std::pair<std::string, int16_t>>& edifici)
    {
        // Starts from rec_condo, so the fields not set here keep what SetUp stored. Element i of
        // the vector goes to slot i + 1: with {"Scala A", 10} first, slot 1 gets that name and 10
        // units. Call it before Apri, so that the window finds the new data.
        rec_condo.supercondominio = 1;
        rec_condo.numero_edifici = static_cast<int16_t>(edifici.size());
        for (std::size_t i = 0; i < edifici.size(); ++i) {
            rec_condo.nomi_edifici[i + 1] = edifici[i].first;
            rec_condo.unita_per_edificio[i + 1] = edifici[i].second;
        }
        ASSERT_EQ(Scrivi(arch_condo, codice_condominio, rec_condo, 0), 0);
    }

    static DatiCondominio Stored()
    {
        // Reads the archive and not rec_condo, so the tests compare what was really written.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        DatiCondominio r{};
        EXPECT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("004"), r), 0);
        return r;
    }

    void Edifici(int n)
    {
        // Setting the text from code does not move the focus, so the handler for leaving the field
        // is called by hand. The tests do this before they write into cells of TDBGrid1, whose
        // rows follow the number of buildings.
        P()->text10->setText(QString::number(n));
        P()->UscitaNumero();
    }
};

} // namespace

TEST_F(VarCondoTest, ShowsTheCurrentCondominium)
{
    Apri();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Variazione dati condominio"));
    EXPECT_EQ(P()->Text1->text(), QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(P()->Text2->text(), QStringLiteral("Via Roma 12"));
    EXPECT_EQ(P()->text3->text(), QStringLiteral("Bergamo"));
    EXPECT_EQ(P()->Text4->text(), QStringLiteral("BG"));
    EXPECT_EQ(P()->Text5->text(), QStringLiteral("24121"));
    EXPECT_EQ(P()->Text6->text(), QStringLiteral("95012340167"));
    EXPECT_EQ(P()->text300->text(), QStringLiteral("12345678"));
    EXPECT_TRUE(P()->Option1->isChecked());
    // The same field has two meanings: for a simple condominium it shows the units of slot 1, here
    // 24, for a supercondominium the number of buildings, 3 further down.
    EXPECT_EQ(P()->text10->text(), QStringLiteral("24"));
    EXPECT_EQ(P()->Label7->text(), QStringLiteral("Numero"));
    EXPECT_FALSE(w->TabPro1->isTabEnabled(1));

    // The record is changed between two openings, so the second window must take its state from
    // the new data: other option, other labels, the buildings' page enabled.
    Supercondominio({{"Scala A", 10}, {"Scala B", 12}, {"Scala C", 8}});
    Apri();
    EXPECT_TRUE(P()->Option2->isChecked());
    EXPECT_EQ(P()->text10->text(), QStringLiteral("3"));
    // A null QString compares equal to an empty one, so this asks for an empty label.
    EXPECT_EQ(P()->Label7->text(), QString());
    EXPECT_EQ(P()->Label8->text(), QStringLiteral("Numero edifici:"));
    EXPECT_TRUE(w->TabPro1->isTabEnabled(1));
    ASSERT_EQ(P()->TDBGrid1->rowCount(), 3);
    // Row r of the grid shows slot r + 1: row 1 is building 2, "Scala B". Column 0 holds the
    // number, column 1 the description, column 2 the units.
    EXPECT_EQ(P()->TDBGrid1->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(P()->TDBGrid1->item(1, 1)->text(), QStringLiteral("Scala B"));
    EXPECT_EQ(P()->TDBGrid1->item(2, 2)->text(), QStringLiteral("8"));
}

TEST_F(VarCondoTest, ChecksOfRegistraInTheirOrder)
{
    // Each case spoils the window in one way and names the message, the count of beeps, the page
    // and the focused object expected after the refusal.
    struct Caso {
        const char* nome;
        std::function<void(VarCondoTest*)> prepara;
        Msg messaggio;
        int beep;
        int pagina;
        const char* fuoco;
    } casi[] = {
        {"description of blanks", [](VarCondoTest* t) { t->P()->Text1->setText("  "); },
         {"Non è stata inserita la descrizione", 48, ""}, 2, 0, "Command1"},
        {"description of another condominium", [](VarCondoTest* t) { t->P()->Text1->setText("Condominio Borea"); },
         {"Descrizione già registrata", 48, "Errore"}, 2, 0, "Text1"},
        // A beginning of its own description is no excuse to take another's.
        {"shortened description that another has", [](VarCondoTest* t) { t->P()->Text1->setText("Condominio"); },
         {"Descrizione già registrata", 48, "Errore"}, 2, 0, "Text1"},
        {"simple with 0 units", [](VarCondoTest* t) { t->P()->text10->setText("0"); },
         {"Non è stato inserito il numero delle unità immobiliari", 48, ""}, 1, 0, "text10"},
        {"supercondominium of 0 buildings", [](VarCondoTest* t) { test::Clicca(t->P()->Option2); },
         {"Non è stato inserito il numero degli edifici", 48, ""}, 1, 0, "text10"},
        {"supercondominium of 1 building",
         [](VarCondoTest* t) {
             // The stored condominium is simple, so the option is switched first and the number is
             // then read as a number of buildings.
             test::Clicca(t->P()->Option2);
             t->Edifici(1);
         },
         {"Un supercondominio con un solo edificio deve essere considerato come un condominio semplice ", 48, ""}, 1,
         0, "Command1"},
        {"empty description in row 2 before any other check",
         [](VarCondoTest* t) {
             test::Clicca(t->P()->Option2);
             t->Edifici(2);
             // These are 16 characters, one too many, while row 1 has no description at all. Two
             // checks could refuse this, and the message expected shows that the missing
             // description is looked for first, over all the rows.
             t->P()->TDBGrid1->item(0, 1)->setText("Sedici caratteri");
         },
         {"Non è stata inserita la descrizione di tutti gli edifici ", 48, ""}, 2, 1, "TDBGrid1"},
        {"description of 16 characters",
         [](VarCondoTest* t) {
             test::Clicca(t->P()->Option2);
             t->Edifici(2);
             t->P()->TDBGrid1->item(0, 1)->setText("Sedici caratteri");
             // No units are typed for the second building either, yet the length is what gets
             // reported: it is checked before the units.
             t->P()->TDBGrid1->item(1, 1)->setText("B");
         },
         {"La descrizione degli edifici deve essere di massimo 15 caratteri ", 48, ""}, 2, 1, "TDBGrid1"},
        {"units 0",
         [](VarCondoTest* t) {
             test::Clicca(t->P()->Option2);
             t->Edifici(2);
             t->P()->TDBGrid1->item(0, 1)->setText("A");
             // The first building is complete with 4 units, so the refusal can come from the
             // second one alone.
             t->P()->TDBGrid1->item(0, 2)->setText("4");
             t->P()->TDBGrid1->item(1, 1)->setText("B");
         },
         {"Non è stato inserito il numero delle unità immobiliari di tutti gli edifici ", 48, ""}, 2, 1, "TDBGrid1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that nothing typed for one case reaches the next. As no
        // case writes, each starts from the same record.
        Apri();
        c.prepara(this);
        // The grid cases start from the "Edifici" page, the others from the
        // first.
        Rifiuto(c.pagina == 1 ? 1 : 0, c.messaggio, c.beep, c.pagina, c.fuoco);
        EXPECT_TRUE(w->isVisible());
        // Besides the message, the archive is compared: a refusal that came after the write would
        // show here.
        const DatiCondominio r = Stored();
        EXPECT_EQ(r.descrizione, "Condominio Aurora");
        EXPECT_EQ(r.supercondominio, 0);
        EXPECT_EQ(r.unita_per_edificio[1], 24);
    }
}

TEST_F(VarCondoTest, SaveRewritesTheRecordAndKeepsWhatItDoesNotShow)
{
    // The main window has to exist before the save, since its title is compared at the end.
    MDIForm1 principale;
    principale.show();
    Apri();
    // Meanwhile another workstation issued a new table number.
    DatiCondominio altrove = Stored();
    // Written after Apri, so the window was filled while the number was still 7. A save that wrote
    // back the record as it was at opening would return it to 7 and the same table number could be
    // issued twice.
    altrove.ultima_tabella = 9;
    ASSERT_EQ(Scrivi(arch_condo, codice_condominio, altrove, 0), 0);

    P()->Text1->setText(QStringLiteral("  Condominio Aurora Nuovo  "));
    P()->Text2->setText(QStringLiteral(" Via Po 3"));
    P()->Text5->setText(QStringLiteral("24100"));
    // An emptied field must be stored as empty, not taken as "leave the old value".
    P()->text300->setText(QString());
    test::Clicca(P()->Option2);
    Edifici(2);
    // Exactly 15 characters, the longest description that the check lets through.
    P()->TDBGrid1->item(0, 1)->setText(QStringLiteral("Quindici caratt"));
    P()->TDBGrid1->item(0, 2)->setText(QStringLiteral("10"));
    P()->TDBGrid1->item(1, 1)->setText(QStringLiteral("Scala B"));
    // The leading zero must not make the number octal: 14 is expected, not 12.
    P()->TDBGrid1->item(1, 2)->setText(QStringLiteral("014"));
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);

    const DatiCondominio r = Stored();
    // The description loses its outer blanks, whereas the address on the next line keeps its
    // leading one.
    EXPECT_EQ(r.descrizione, "Condominio Aurora Nuovo");
    EXPECT_EQ(r.indirizzo, " Via Po 3");
    EXPECT_EQ(r.cap, "24100");
    EXPECT_EQ(r.conto_corrente_postale, "");
    EXPECT_EQ(r.supercondominio, 1);
    EXPECT_EQ(r.numero_edifici, 2);
    EXPECT_EQ(r.nomi_edifici[1], "Quindici caratt");
    EXPECT_EQ(r.unita_per_edificio[1], 10);
    EXPECT_EQ(r.nomi_edifici[2], "Scala B");
    EXPECT_EQ(r.unita_per_edificio[2], 14);
    EXPECT_EQ(r.password, "segreta");
    // The 9 written after the opening, not the 7 that was there when the window was filled.
    EXPECT_EQ(r.ultima_tabella, 9);
    EXPECT_EQ(r.codice_usato, 1);
    EXPECT_EQ(r.attivo, 1);
    // The record in memory must follow the archive, because other code works from rec_condo
    // without reading it again.
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora Nuovo");
    EXPECT_EQ(principale.Label4()->text(), QStringLiteral("Condominio Aurora Nuovo - Gestione 2025"));
}

TEST_F(VarCondoTest, FewerBuildingsKeepTheEntriesBeyondAndSimpleIsOneBuilding)
{
    Supercondominio({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}});
    Apri();
    // From five buildings to three: numero_edifici becomes 3, but slots 4 and 5 stay in the record
    // as they were. Code that reads the slots must therefore stop at numero_edifici.
    Edifici(3);
    test::Clicca(w->Command1);
    DatiCondominio r = Stored();
    EXPECT_EQ(r.numero_edifici, 3);
    EXPECT_EQ(r.nomi_edifici[3], "C");
    EXPECT_EQ(r.nomi_edifici[4], "D");
    EXPECT_EQ(r.unita_per_edificio[5], 5);

    Apri();
    // Going back to simple uses slot 1 for the whole condominium: "A" becomes "Edificio unico" and
    // its units become the 40 typed.
    test::Clicca(P()->Option1);
    P()->text10->setText(QStringLiteral("40"));
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.vuoto());
    r = Stored();
    EXPECT_EQ(r.supercondominio, 0);
    EXPECT_EQ(r.numero_edifici, 1);
    EXPECT_EQ(r.nomi_edifici[1], "Edificio unico");
    EXPECT_EQ(r.unita_per_edificio[1], 40);
}

TEST_F(VarCondoTest, LeavingTheDescription)
{
    Apri();
    // Its own description: nothing.
    P()->Text1->setFocus(Qt::TabFocusReason);
    P()->Text1->setText(QStringLiteral("Condominio Aurora"));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(messaggi.vuoto());
    P()->Text1->setFocus(Qt::TabFocusReason);
    P()->Text1->setText(QStringLiteral("Condominio Borea"));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{"Descrizione già registrata", 48, "Errore"}}));
    // The refusal brings the focus back to the description, which is why the next attempt can set
    // the text without entering the field again.
    EXPECT_EQ(w->focusWidget(), P()->Text1);

    // Blanks around another's description do not make it a new one (it is
    // stored without them), nor around its own a description of another.
    messaggi.azzera();
    P()->Text1->setText(QStringLiteral(" Condominio Borea  "));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{"Descrizione già registrata", 48, "Errore"}}));
    EXPECT_EQ(w->focusWidget(), P()->Text1);
    messaggi.azzera();
    P()->Text1->setText(QStringLiteral("  Condominio Aurora "));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(VarCondoTest, AnnullaWritesNothing)
{
    Apri();
    P()->Text1->setText(QStringLiteral("Altro nome"));
    test::Clicca(w->Command2);
    EXPECT_FALSE(w->isVisible());
    // Read from the archive, since the text typed would otherwise be seen in the window alone.
    EXPECT_EQ(Stored().descrizione, "Condominio Aurora");
}

TEST_F(VarCondoTest, MenuOpensTheCondominiumModallyAndThePeriodAsAChild)
{
    MDIForm1 principale;
    principale.show();
    // The windows are registered before the first command, as the lines below open them by name.
    RegistraFinestreCondominio();
    test::VerificaAperturaModale<VARCONDO>(QStringLiteral("VARCONDO"), QStringLiteral("b2"));

    // The period's window is a child of the main window, also beside other
    // windows; a second command brings the same one forward.
    QWidget* ges = MostraFinestra(QStringLiteral("VARGES"), Apertura::NonModale);
    Esegui_comando(QStringLiteral("b9"));
    // Stops the test on a null pointer before ges is used through its parent.
    ASSERT_NE(Finestra(QStringLiteral("VARGES")), nullptr);
    EXPECT_EQ(Finestra(QStringLiteral("VARGES")), ges);
    // QMdiArea wraps a child widget in a QMdiSubWindow, so a parent of this type shows that the
    // window lives inside the main one.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(ges->parentWidget()), nullptr);
    EXPECT_FALSE(ges->isModal());

    // With it open, the condominium's window is refused.
    messaggi.azzera();
    Esegui_comando(QStringLiteral("b2"));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Tutte le finestre devono essere chiuse")});
    // Closed while principale, which holds it, still exists.
    ges->close();
}

// While another workstation creates a condominium (halted at its first sync,
// holding the registry's descriptions), "Registra" is refused with the name
// of the command in the way, nothing is written and the window stays as
// the user filled it; once the creation has ended it is registered.
TEST_F(VarCondoTest, TheChangeWaitsForACreationHoldingTheDescriptions)
{
    Apri();
    P()->Text1->setText(QStringLiteral("Condominio Aurora Nuovo"));
    ChiudiArchivio(arch_condo); // a process forked now shares no connection
    arch_condo = 0;
    // The child gets a copy of the stdio buffers; text still waiting in them could be printed by
    // both processes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child stops at its first sync instead of ending, so it still holds what it had
        // taken. The parent recognises this below with WIFSTOPPED.
        vmx::detail::crashAtSync(1, true);
        // The child opens a connection of its own, since the parent closed the one it had before
        // the fork. It leaves with _exit, so neither the remaining tests nor the parent's exit
        // handlers run in it.
        Apri_condo();
        DatiNuovoCondominio d;
        d.descrizione = QStringLiteral("Condominio Nuovo");
        d.unita = 4;
        d.descrizione_gestione = QStringLiteral("Gestione 2025");
        d.data_inizio = QStringLiteral("01/01/2025");
        d.data_fine = QStringLiteral("31/12/2025");
        d.piano.numero_rate = 1;
        d.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 1, 12);
        ::_exit(Crea_condominio(d) ? 0 : 1);
    }
    int stato = 0;
    // WUNTRACED makes waitpid return for a stopped child too; without it the parent would wait for
    // an end that does not come.
    ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(stato)) << "the creation ended before its first sync";
    Apri_condo();

    // The array is zeroed and one byte is left out of the size given to gethostname, so the name
    // is terminated even if it was cut. The child runs on this same machine, hence its host name
    // is the one in the message.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    messaggi.azzera();
    test::Clicca(w->Command1);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Impossibile eseguire ora la variazione dei dati del condominio: sulla "
                                         "postazione \"%1\" è in corso la creazione del condominio 001. Riprovare "
                                         "quando l'altra postazione avrà terminato.")
                              .arg(QString::fromLocal8Bit(host))});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(P()->Text1->text(), QStringLiteral("Condominio Aurora Nuovo"));
    EXPECT_EQ(Stored().descrizione, "Condominio Aurora");

    // The parent gives up its connection while the child goes on, and takes a new one after the
    // child has ended.
    ChiudiArchivio(arch_condo);
    arch_condo = 0;
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFEXITED(stato));
    // The child exits with 0 when Crea_condominio returned true, so the halted creation must have
    // been completed in spite of the refused change.
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "the creation did not end well";
    Apri_condo();

    messaggi.azzera();
    // The same click with nothing typed again: what is saved is the text that the window kept
    // through the refusal.
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Stored().descrizione, "Condominio Aurora Nuovo");
}

// Another workstation changes the password (and takes a table number)
// while the change of the data waits for the registry: its change stays.
TEST_F(VarCondoTest, APasswordChangedMeanwhileAtAnotherWorkstationIsKept)
{
    Apri();
    test::ScriviNelCampo(P()->Text2, QStringLiteral("Via Po 3"));
    // The first function plays the other workstation, the second gives the command during which
    // its write takes place.
    const int esito = test::ScritturaDuranteComando(
        [] {
            int32_t h = 0;
            DatiCondominio r{};
            if (ApriArchivio(NomeArchivio(QStringLiteral("condo")), h) != 0 ||
                Leggi(h, 0, 1, QStringLiteral("004"), r) != 0)
                return false;
            // The record is read first and two fields are changed, so the rest goes back as it
            // was. The window was opened before this and knows neither value.
            r.password = "cambiata";
            r.ultima_tabella = 9;
            return Scrivi(h, QStringLiteral("004"), r, 2) == 0;
        },
        [this] { test::Clicca(w->Command1); });
    EXPECT_EQ(esito, 0);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const DatiCondominio r = Stored();
    // Both changes must be in the one record: the address from this window, the password and the
    // table number from the other workstation. This works if the save reads the record again once
    // its turn has come.
    EXPECT_EQ(r.indirizzo, "Via Po 3");
    EXPECT_EQ(r.password, "cambiata") << "the other workstation's password lost";
    EXPECT_EQ(r.ultima_tabella, 9);
}
