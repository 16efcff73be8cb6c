// The new-condominium window: the order of the checks of "Registra", the
// creation and the window emptied afterwards, and the handlers of its fields.
#include "condominium/APRICONDO.h"
#include "condominium/CreaCondominio.h"
#include "condominium/FinestreCondominio.h"
#include "condominium/PianoRate.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "FixtureRegistro.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTabBar>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace zp;

namespace {

using Msg = test::MessaggioRegistrato;

// Positions of the four tabs of TabPro1, in the order in which they stand. They serve to show a
// page, to read which one is shown, to ask whether a tab is enabled and to find its rectangle for
// a mouse click, so moving a tab in the window means changing them here.
constexpr int kGeneralita = 0;
constexpr int kEdifici = 1;
constexpr int kGestione = 2;
constexpr int kPreventivo = 3;

// Works on a real window opened by SetUp: a test fills it through Valido and Super or through
// focus changes and key events, then looks at the recorded messages and beeps and at what reached
// the registry. The members are public because the table of cases calls them through an
// AprCondoTest pointer from inside a test's derived class, where protected access through the base
// would not compile.
class AprCondoTest : public test::FixtureRegistro<APRICONDO> {
public:
    void SetUp() override
    {
        // These values outlive a test, so they are set before the base class and the window can
        // read them. The fixed year makes the date preset "__/__/2025" whatever the day of the
        // run.
        codice_condominio.clear();
        codice_gestione.clear();
        maschera_data = QStringLiteral("__/__/2025");
        FixtureRegistro::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the window would be opened on a fixture that is half prepared.
        if (HasFatalFailure())
            return;
        Apri();
    }

    // A simple condominium of 24 units that passes every check.
    void Valido()
    {
        // The values every check accepts; a test then spoils one of them, or turns the condominium
        // into a supercondominium with Super.
        P()->Text1->setText(QStringLiteral("Condominio Aurora"));
        P()->Text2->setText(QStringLiteral("Via Roma 12"));
        P()->text3->setText(QStringLiteral("Bergamo"));
        P()->Text4->setText(QStringLiteral("BG"));
        P()->Text5->setText(QStringLiteral("24121"));
        P()->Text6->setText(QStringLiteral("95012340167"));
        P()->text300->setText(QStringLiteral("12345678"));
        P()->text10->setText(QStringLiteral("24"));
        w->text500->setText(QStringLiteral("Gestione 2025"));
        w->DataInizio->setText(QStringLiteral("01/01/2025"));
        w->DataFine->setText(QStringLiteral("31/12/2025"));
        // Index 3 is the entry "4". SceltaNumero is called directly, before the due dates are
        // written into the rows.
        w->Piano->Combo1()->setCurrentIndex(3);
        w->Piano->SceltaNumero();
        // Four dates three months apart, counted from index 1: 31/01, 30/04, 31/07 and 31/10/2025.
        // The day goes back to 31 after April's 30.
        const auto date = DateRate(QStringLiteral("31/01/2025"), 4, 3);
        for (int i = 1; i <= 4; ++i)
            w->Piano->Rata(i)->setText(date[i]);
    }

    // A supercondominium whose buildings are given as rows of description
    // and units.
    void Super(const std::vector<std::pair<QString, QString>>& righe)
    {
        // The kind comes before the number, because the meaning of text10 and the digits it takes
        // depend on it. UscitaNumero stands in for leaving the field and gives the grid its rows.
        test::Clicca(P()->Option2);
        P()->text10->setText(QString::number(righe.size()));
        P()->UscitaNumero();
        // The row count is checked as well because the grid need not have a row for every building
        // passed, and item() gives a null pointer beyond the last one. Column 0 holds the row
        // number, so description and units go into columns 1 and 2.
        for (std::size_t r = 0; r < righe.size() && static_cast<int>(r) < P()->TDBGrid1->rowCount(); ++r) {
            P()->TDBGrid1->item(static_cast<int>(r), 1)->setText(righe[r].first);
            P()->TDBGrid1->item(static_cast<int>(r), 2)->setText(righe[r].second);
        }
    }

    static void Registro(int n, const std::string& descrizione)
    {
        // Registers a live condominium directly, without the window. The number becomes a key of
        // three digits, 5 giving "005", which leaves "001" free for the creation under test. A
        // failed ASSERT here ends this function but not the test that called it.
        DatiCondominio r{};
        r.codice_usato = 1;
        r.attivo = 1;
        r.descrizione = descrizione;
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), r, 0), 0);
    }

    // True when no condominium was created.
    bool NienteScritto() const
    {
        // Looks under "001", the code a creation takes in these tests, on both sides: the registry
        // record must be neither used nor live, and no file of the data folder may begin with that
        // code. The result of the read is not examined; the two flags decide.
        DatiCondominio r{};
        Leggi(arch_condo, 0, 1, QStringLiteral("001"), r);
        return r.codice_usato == 0 && r.attivo == 0 &&
               QDir(cartella_dati).entryList({QStringLiteral("001*")}, QDir::Files).isEmpty();
    }
};

const QString kDataNonValida = QStringLiteral("La data inserita non è valida");

} // namespace

TEST_F(AprCondoTest, ChecksOfRegistraInTheirOrder)
{
    Registro(5, "Condominio Esistente");
    // One way of spoiling a valid window and the refusal it must give. Some cases break two rules
    // to fix their order. With rows of 16 characters and of no description, the missing
    // description is reported, so that check covers every row before the length is looked at; with
    // a first row of 16 characters and no units, the length is reported before the units.
    struct Caso {
        const char* nome;
        std::function<void(AprCondoTest*)> prepara;
        // Mostly a page other than the one the refusal should lead to, so that the move is seen.
        // Where the starting page and the expected page are the same and the focus stays on
        // Command1, the check is expected to leave the user where he was.
        int pagina_iniziale;
        Msg messaggio;
        int beep;
        int pagina;         // the page shown afterwards
        const char* fuoco;  // the control with the focus afterwards
    } casi[] = {
        {"description of blanks", [](AprCondoTest* t) { t->P()->Text1->setText("   "); }, kPreventivo,
         {"Non è stata inserita la descrizione", 48, ""}, 2, kGeneralita, "Command1"},
        {"description of another condominium", [](AprCondoTest* t) { t->P()->Text1->setText("Condominio Esistente"); },
         kPreventivo, {"Descrizione già registrata", 16, "Errore"}, 2, kGeneralita, "Text1"},
        {"simple with 0 units", [](AprCondoTest* t) { t->P()->text10->setText("0"); }, kPreventivo,
         {"Non è stato inserito il numero delle unità immobiliari", 48, ""}, 1, kGeneralita, "text10"},
        {"supercondominium of 0 buildings", [](AprCondoTest* t) { t->Super({}); }, kPreventivo,
         {"Non è stato inserito il numero degli edifici", 48, ""}, 1, kGeneralita, "text10"},
        {"supercondominium of 1 building", [](AprCondoTest* t) { t->Super({{"A", "5"}}); }, kPreventivo,
         {"Un supercondominio con un solo edificio deve essere considerato come un condominio semplice ", 48, ""}, 1,
         kGeneralita, "Command1"},
        {"empty description before a long one",
         [](AprCondoTest* t) { t->Super({{"Sedici caratteri", "5"}, {"", "6"}, {"C", "7"}}); }, kPreventivo,
         {"Non è stata inserita la descrizione di tutti gli edifici ", 48, ""}, 2, kPreventivo, "Command1"},
        {"building description of 16 characters",
         [](AprCondoTest* t) { t->Super({{"Sedici caratteri", ""}, {"B", "6"}, {"C", "7"}}); }, kPreventivo,
         {"La descrizione degli edifici deve essere di massimo 15 caratteri ", 48, ""}, 2, kPreventivo, "Command1"},
        {"a units cell left empty", [](AprCondoTest* t) { t->Super({{"A", "5"}, {"B", "6"}, {"C", ""}}); },
         kPreventivo, {"Non è stato inserito il numero delle unità immobiliari di tutti gli edifici ", 48, ""}, 2,
         kPreventivo, "Command1"},
        {"a units cell of 0", [](AprCondoTest* t) { t->Super({{"A", "5"}, {"B", "000"}}); }, kPreventivo,
         {"Non è stato inserito il numero delle unità immobiliari di tutti gli edifici ", 48, ""}, 2, kPreventivo,
         "Command1"},
        {"period description of blanks", [](AprCondoTest* t) { t->w->text500->setText("  "); }, kPreventivo,
         {"Non è stata inserita la descrizione della gestione ", 48, ""}, 1, kGestione, "text500"},
        {"start left empty", [](AprCondoTest* t) { t->w->DataInizio->clear(); }, kPreventivo,
         {kDataNonValida, 48, "Errore"}, 2, kGestione, "DataInizio"},
        {"start as the untouched preset", [](AprCondoTest* t) { t->w->DataInizio->setText(maschera_data); },
         kPreventivo, {kDataNonValida, 48, "Errore"}, 2, kGestione, "DataInizio"},
        {"end not a date", [](AprCondoTest* t) { t->w->DataFine->setText("31/02/2025"); }, kPreventivo,
         {kDataNonValida, 48, "Errore"}, 2, kGestione, "DataFine"},
        {"end on the start day", [](AprCondoTest* t) { t->w->DataFine->setText("01/01/2025"); }, kPreventivo,
         {"La data di fine gestione è minore della data di inizio gestione ", 48, ""}, 1, kPreventivo, "Command1"},
        {"due date of row 2 empty", [](AprCondoTest* t) { t->w->Piano->Rata(2)->clear(); }, kGeneralita,
         {kDataNonValida, 48, "Errore"}, 2, kPreventivo, "Rata(2)"},
        {"percentages 30, 30, 30, 9",
         [](AprCondoTest* t) {
             // Manual percentages are chosen first, since the check concerns those entered by
             // hand. The sum is 30 + 30 + 30 + 9 = 99, one short of the 100 required.
             t->w->Piano->ImpostaRateUguali(false);
             for (int i = 1; i <= 4; ++i)
                 t->w->Piano->Perc(i)->setText(i < 4 ? "30" : "9");
         },
         kGeneralita,
         {"La somma delle percentuali delle rate dei preventivi inserite manualmente non è uguale a 100%", 48, ""}, 1,
         kGeneralita, "Command1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that the kind of condominium, the grid rows and the
        // fields spoiled by the case before do not carry over.
        Apri();
        Valido();
        // The user has filled the window and left its fields: what changes
        // now (another workstation taking the description, say) is found by
        // "Registra" alone, not by the leaving of a field still holding the
        // focus on a page no longer shown.
        w->Command1->setFocus(Qt::OtherFocusReason);
        c.prepara(this);
        Rifiuto(c.pagina_iniziale, c.messaggio, c.beep, c.pagina, c.fuoco);
        // Checked after every case: a refusal that had written something would also take "001"
        // away from the cases that follow.
        EXPECT_TRUE(NienteScritto());
    }
}

TEST_F(AprCondoTest, EmptyWindowGivesOnlyTheDescriptionMessage)
{
    // Started from another page to see the window come back to the first. The other required
    // fields are empty too, so a single message shows that the checks stop at the first one that
    // fails.
    w->TabPro1->setCurrentIndex(kGestione);
    test::Clicca(w->Command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non è stata inserita la descrizione")});
    EXPECT_EQ(w->TabPro1->currentIndex(), kGeneralita);
}

TEST_F(AprCondoTest, CreationEmptiesTheWindowForTheNextOne)
{
    Valido();
    // Four manual shares of 25 make exactly 100. They also leave the equal-amounts box off, a
    // state that must outlive the creation.
    w->Piano->ImpostaRateUguali(false);
    for (int i = 1; i <= 4; ++i)
        w->Piano->Perc(i)->setText(QStringLiteral("25"));
    w->TabPro1->setCurrentIndex(kPreventivo);
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();

    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
    EXPECT_EQ(r.attivo, 1);
    EXPECT_EQ(r.descrizione, "Condominio Aurora");
    EXPECT_EQ(r.unita_per_edificio[1], 24);
    int32_t h = 0;
    // The period's record is in an archive of its own, named from the new code and the first
    // period "01". The record's key is "1".
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("001"), QStringLiteral("01")), h), 0);
    DatiGestione g{};
    ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
    ChiudiArchivio(h);
    EXPECT_EQ(g.numero_rate, 4);
    EXPECT_EQ(g.rate_manuali, 1);
    EXPECT_EQ(g.date_rate[4], "31/10/2025");
    EXPECT_EQ(g.percentuali_rate[4], 25.0);

    // Emptied, "Semplice" again, the first page; the postal account, the
    // number of instalments and the equal-amounts box as they were.
    for (QLineEdit* campo : {P()->Text1, P()->Text2, P()->text3, P()->Text4, P()->Text5, P()->Text6, w->text500})
        EXPECT_EQ(campo->text(), QString()) << campo->objectName().toStdString();
    // An emptied date shows the bare mask, not the preset with the year 2025, which appears when
    // the field is entered.
    EXPECT_EQ(w->DataInizio->Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(w->DataFine->Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(w->Piano->Text200()->Testo(), QStringLiteral("__/__/____"));
    // All twelve rows are looked at, not just the four in use, so the 25 of the first four must
    // have gone back to "0".
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(w->Piano->Rata(i)->Testo(), QStringLiteral("__/__/____"));
        EXPECT_EQ(w->Piano->Perc(i)->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(P()->text10->text(), QStringLiteral("0"));
    EXPECT_EQ(P()->text300->text(), QStringLiteral("12345678"));
    EXPECT_EQ(w->Piano->Combo1()->currentText(), QStringLiteral("4"));
    EXPECT_FALSE(w->Piano->RateUguali());
    EXPECT_TRUE(P()->Option1->isChecked());
    EXPECT_EQ(P()->Label8->text(), QStringLiteral("Unità immobiliari:"));
    EXPECT_FALSE(w->TabPro1->isTabEnabled(kEdifici));
    // No rows are left here, while a window just opened has 99.
    EXPECT_EQ(P()->TDBGrid1->rowCount(), 0);
    EXPECT_EQ(w->TabPro1->currentIndex(), kGeneralita);
    EXPECT_EQ(w->focusWidget(), w->Command2);
    EXPECT_TRUE(w->isVisible());

    // The same description again is refused at "Registra".
    Valido();
    // Valido fills the emptied window again with the same description, now registered under "001".
    // The recorder was empty until here, so the comparison also shows that nothing else was said.
    test::Clicca(w->Command1);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{"Descrizione già registrata", 16, "Errore"}}));
}

TEST_F(AprCondoTest, SupercondominiumBuildingsFromTheGrid)
{
    Valido();
    // Replaces the 24 units that Valido entered with three buildings. Records count buildings from
    // 1 and the grid counts rows from 0, so row 1, "Scala B", is read back as nomi_edifici[2].
    Super({{"Scala A", "10"}, {"Scala B", "12"}, {"Scala C", "8"}});
    EXPECT_TRUE(w->TabPro1->isTabEnabled(kEdifici));
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
    EXPECT_EQ(r.supercondominio, 1);
    EXPECT_EQ(r.numero_edifici, 3);
    EXPECT_EQ(r.nomi_edifici[2], "Scala B");
    EXPECT_EQ(r.unita_per_edificio[3], 8);
}

TEST_F(AprCondoTest, NumberOfBuildingsAndKindOfCondominium)
{
    EXPECT_EQ(P()->TDBGrid1->rowCount(), 99);
    EXPECT_FALSE(w->TabPro1->isTabEnabled(kEdifici));
    test::Clicca(P()->Option2);
    EXPECT_EQ(P()->Label7->text(), QString());
    EXPECT_EQ(P()->Label8->text(), QStringLiteral("Numero edifici:"));
    // Two digits allow up to 99 buildings; going back to "Semplice" restores three digits, up to
    // 999 units.
    EXPECT_EQ(P()->text10->maxLength(), 2);
    // Choosing the kind is not enough to open the buildings page: it stays disabled until a number
    // of buildings has been entered and its field left.
    EXPECT_FALSE(w->TabPro1->isTabEnabled(kEdifici));

    // Leaving the number: the page and three numbered rows.
    P()->text10->setFocus(Qt::TabFocusReason);
    P()->text10->setText(QStringLiteral("3"));
    // Moving the focus runs the field's own leaving handler, which Super skips by calling
    // UscitaNumero itself.
    P()->Text1->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w->TabPro1->isTabEnabled(kEdifici));
    ASSERT_EQ(P()->TDBGrid1->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(P()->TDBGrid1->item(r, 0)->text(), QString::number(r + 1));
    P()->TDBGrid1->item(0, 1)->setText(QStringLiteral("Scala A"));
    P()->TDBGrid1->item(2, 1)->setText(QStringLiteral("Scala C"));

    // Fewer buildings: the rows that stay keep their entries.
    P()->text10->setFocus(Qt::TabFocusReason);
    // From 3 to 2 the last row goes, and "Scala C" with it, while "Scala A" in row 0 must survive
    // the resizing.
    P()->text10->setText(QStringLiteral("2"));
    P()->Text1->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(P()->TDBGrid1->rowCount(), 2);
    EXPECT_EQ(P()->TDBGrid1->item(0, 1)->text(), QStringLiteral("Scala A"));

    test::Clicca(P()->Option1);
    EXPECT_EQ(P()->Label7->text(), QStringLiteral("Numero"));
    EXPECT_EQ(P()->Label8->text(), QStringLiteral("Unità immobiliari:"));
    EXPECT_EQ(P()->text10->text(), QStringLiteral("0"));
    EXPECT_EQ(P()->text10->maxLength(), 3);
    EXPECT_FALSE(w->TabPro1->isTabEnabled(kEdifici));

    // A simple condominium's number does not open the page.
    P()->text10->setFocus(Qt::TabFocusReason);
    P()->text10->setText(QStringLiteral("30"));
    P()->Text1->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(w->TabPro1->isTabEnabled(kEdifici));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(AprCondoTest, LeavingTheDescriptionOfAnotherCondominium)
{
    Registro(5, "Condominio Esistente");
    P()->Text1->setFocus(Qt::TabFocusReason);
    // The text is set while the field has the focus, so the check comes from leaving it. The focus
    // then has to return to the field to let the user correct it.
    P()->Text1->setText(QStringLiteral("Condominio Esistente"));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{"Descrizione già registrata", 16, "Errore"}}));
    EXPECT_EQ(w->focusWidget(), P()->Text1);

    // Towards "Annulla" nothing is checked; a new description passes.
    messaggi.azzera();
    // The refused description is still in the field at this point. Going to "Annulla" must stay
    // silent, or the user could not give up without first correcting it.
    w->Command2->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(messaggi.vuoto());
    P()->Text1->setFocus(Qt::TabFocusReason);
    P()->Text1->setText(QStringLiteral("Condominio Nuovo"));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(messaggi.vuoto());

    // Blanks around it do not make it another description: it is stored
    // without them.
    P()->Text1->setFocus(Qt::TabFocusReason);
    P()->Text1->setText(QStringLiteral("  Condominio Esistente "));
    P()->Text2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{"Descrizione già registrata", 16, "Errore"}}));
    EXPECT_EQ(w->focusWidget(), P()->Text1);
}

TEST_F(AprCondoTest, EnteringADateFieldShowsThePreset)
{
    w->TabPro1->setCurrentIndex(kGestione);
    // A complete date is already in the field when it is entered, which shows that the preset
    // replaces what is there. The two fields are entered with different focus reasons, Tab and
    // mouse, with the same result.
    w->DataInizio->setText(QStringLiteral("15/03/2024"));
    w->DataInizio->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->DataInizio->Testo(), QStringLiteral("__/__/2025"));
    w->DataFine->setText(QStringLiteral("15/03/2024"));
    w->DataFine->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->DataFine->Testo(), QStringLiteral("__/__/2025"));
}

TEST_F(AprCondoTest, DigitsOnlyInThePostalCodeAndTheUnitsCells)
{
    // Sends the key press straight to the given widget and returns once it has been handled. The
    // text passed is what the line edit would insert, so it must agree with the key.
    auto premi = [](QWidget* campo, int tasto, const QString& testo) {
        QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QApplication::sendEvent(campo, &e);
    };
    P()->Text5->setFocus(Qt::TabFocusReason);
    premi(P()->Text5, Qt::Key_2, QStringLiteral("2"));
    premi(P()->Text5, Qt::Key_A, QStringLiteral("a"));
    premi(P()->Text5, Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(P()->Text5->text(), QStringLiteral("24"));
    EXPECT_EQ(messaggi.beep(), 1);

    Super({{"A", ""}, {"B", ""}});
    w->TabPro1->setCurrentIndex(kEdifici);
    QTableWidget* g = P()->TDBGrid1;
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentCell(0, 2);
    g->editItem(g->item(0, 2));
    // The cell's editor exists only while the cell is being edited and takes the focus on opening,
    // which is how it is found here. It has to be fetched again for the next cell.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    premi(editor, Qt::Key_X, QStringLiteral("x"));
    premi(editor, Qt::Key_Comma, QStringLiteral(","));
    premi(editor, Qt::Key_1, QStringLiteral("1"));
    premi(editor, Qt::Key_2, QStringLiteral("2"));
    // The count runs on from the postal code: one beep for "a", then one each for "x" and the
    // comma.
    EXPECT_EQ(messaggi.beep(), 3);
    // Closes the open editor and puts its text into the cell; until then the item does not hold
    // what was typed.
    P()->ConfermaGriglia();
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("12"));

    // The description cell takes any character, at most 20.
    g->setCurrentCell(1, 1);
    g->editItem(g->item(1, 1));
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The cell accepts 20 characters while "Registra" refuses more than 15, so a description of 16
    // can be typed here and is stopped there.
    EXPECT_EQ(editor->maxLength(), 20);
    // An editor opens with its text selected, and the comma would replace "B". Moving to the end
    // without selecting gives "B,".
    editor->end(false);
    premi(editor, Qt::Key_Comma, QStringLiteral(","));
    P()->ConfermaGriglia();
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("B,"));
}

TEST_F(AprCondoTest, AnnullaClosesWithoutWriting)
{
    Valido();
    test::Clicca(w->Command2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(NienteScritto());
}

TEST_F(AprCondoTest, OpenedModallyFromTheMenuOnlyWithEveryWindowClosed)
{
    // The fixture's own window would count as an open one and the command would be refused. The
    // main window shown next does not count.
    w.reset();
    MDIForm1 principale;
    principale.show();
    RegistraFinestreCondominio();
    test::VerificaAperturaModale<APRICONDO>(QStringLiteral("APRICONDO"), QStringLiteral("a2"));

    // With another window open: the closed-windows message and nothing.
    QWidget altra;
    altra.setWindowTitle(QStringLiteral("altra"));
    altra.show();
    messaggi.azzera();
    Esegui_comando(QStringLiteral("a2"));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Tutte le finestre devono essere chiuse")});
    EXPECT_EQ(Finestra(QStringLiteral("APRICONDO")), nullptr);
}

TEST_F(AprCondoTest, TextFieldsOfferTheProgramsMenu)
{
    // Fields are looked up by object name. The first and the last of the twelve rows stand for the
    // rows between them.
    for (const char* nome : {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text300", "text10", "text500",
                             "DataInizio", "DataFine", "Text200", "Rata(1)", "Rata(12)", "Perc(1)", "Perc(12)"}) {
        auto* campo = w->findChild<QWidget*>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        EXPECT_TRUE(campo->property("zp_menu_testo").toBool()) << nome;
    }
}

// The buildings grid typed as a user does: a click on the first
// description, then each description and number of units with Tab between
// them, row after row; a paste into a units cell is filtered as typing is.
TEST_F(AprCondoTest, BuildingsTypedWithTabFromRowToRowAreAllKept)
{
    Valido();
    // The focused widget is asked for at every key, because Tab moves the focus and a key may open
    // a cell's editor. Pending events are processed before the next key so that it reaches the new
    // widget.
    auto tasto = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    };
    auto scrivi = [](const QString& testo) {
        for (const QChar c : testo) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QApplication::processEvents();
        }
    };
    test::Clicca(P()->Option2);
    QTest::mouseClick(P()->text10, Qt::LeftButton);
    // Selects what the field holds, so that "3" replaces it instead of being added to it.
    tasto(Qt::Key_A, Qt::ControlModifier);
    scrivi(QStringLiteral("3"));
    tasto(Qt::Key_Tab);
    ASSERT_TRUE(w->TabPro1->isTabEnabled(kEdifici));
    QTabBar* linguette = w->TabPro1->tabBar();
    QTest::mouseClick(linguette, Qt::LeftButton, {}, linguette->tabRect(kEdifici).center());
    ASSERT_EQ(w->TabPro1->currentIndex(), kEdifici);
    QTableWidget* g = P()->TDBGrid1;
    // Item views take mouse events on their viewport, and visualRect is in its coordinates. Column
    // 1 of row 0 is the first description.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
    messaggi.azzera();
    scrivi(QStringLiteral("Scala A"));
    tasto(Qt::Key_Tab);
    scrivi(QStringLiteral("10"));
    // From a units cell Tab must lead to the description of the next row, passing over the column
    // of row numbers.
    tasto(Qt::Key_Tab);
    scrivi(QStringLiteral("Scala B"));
    tasto(Qt::Key_Tab);
    QApplication::clipboard()->setText(QStringLiteral("1O"));
    tasto(Qt::Key_V, Qt::ControlModifier); // refused: a letter O
    EXPECT_EQ(messaggi.beep(), 1);
    // Shows that nothing of the refused paste stayed: had its "1" been kept, the cell would hold
    // "112" and not the 12 read back at the end.
    scrivi(QStringLiteral("12"));
    tasto(Qt::Key_Tab);
    scrivi(QStringLiteral("Scala C"));
    tasto(Qt::Key_Tab);
    QApplication::clipboard()->setText(QStringLiteral("8"));
    tasto(Qt::Key_V, Qt::ControlModifier);
    // Confirms the last cell, which no Tab follows. The count of beeps is still 1, so the paste of
    // "8" was accepted.
    tasto(Qt::Key_Return);
    EXPECT_EQ(messaggi.beep(), 1);
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
    EXPECT_EQ(r.numero_edifici, 3);
    EXPECT_EQ(r.nomi_edifici[1], "Scala A");
    EXPECT_EQ(r.nomi_edifici[2], "Scala B");
    EXPECT_EQ(r.nomi_edifici[3], "Scala C");
    EXPECT_EQ(r.unita_per_edificio[1], 10);
    EXPECT_EQ(r.unita_per_edificio[2], 12);
    EXPECT_EQ(r.unita_per_edificio[3], 8);
}

// The number of units (or buildings) and the number of instalments take
// digits only, typed or pasted; a paste that does not fit whole is refused
// with a beep and the text stays as it was.
TEST_F(AprCondoTest, TheCountsTakeDigitsTypedOrPasted)
{
    QComboBox* rate = w->Piano->Combo1();
    ASSERT_NE(rate->lineEdit(), nullptr);
    // The focus goes to `campo` and the text is read from `testo`: the same widget for the units,
    // but the combo box and its inner line edit for the instalments. Typing drops just the
    // characters refused, "1a2" giving "12" and "1234" giving "123", while a paste is taken whole
    // or not at all.
    struct Caso {
        const char* nome;
        int pagina;
        QWidget* campo;
        QLineEdit* testo;
        const char* digitato;
        const char* incollato; // nullptr: nothing pasted
        const char* atteso;
        int beep;
    } casi[] = {
        {"units typed", kGeneralita, P()->text10, P()->text10, "1a2", nullptr, "12", 1},
        {"units too long", kGeneralita, P()->text10, P()->text10, "1234", nullptr, "123", 1},
        {"units pasted", kGeneralita, P()->text10, P()->text10, "", "24", "24", 0},
        {"units pasted letters", kGeneralita, P()->text10, P()->text10, "", "2a", "", 1},
        {"units pasted tab", kGeneralita, P()->text10, P()->text10, "", "2\t0", "", 1},
        {"instalments typed", kPreventivo, rate, rate->lineEdit(), "1x2", nullptr, "12", 1},
        {"instalments pasted", kPreventivo, rate, rate->lineEdit(), "", "-4", "", 1},
        {"instalments pasted long", kPreventivo, rate, rate->lineEdit(), "", "123", "", 1},
    };
    for (const Caso& c : casi) {
        // A widget on a page that is not shown cannot take the focus, and the keys below go to
        // whatever has it.
        w->TabPro1->setCurrentIndex(c.pagina);
        c.campo->setFocus(Qt::TabFocusReason);
        // Every case starts from an empty field, so a refused paste leaves "". The recorder is
        // cleared after the deletion, so that beeps are counted from the typing on.
        c.testo->selectAll();
        QTest::keyClick(c.testo, Qt::Key_Delete);
        messaggi.azzera();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.digitato));
        if (c.incollato) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.incollato));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(c.testo->text(), QString::fromLatin1(c.atteso)) << c.nome;
        EXPECT_EQ(messaggi.beep(), c.beep) << c.nome;
    }
}
