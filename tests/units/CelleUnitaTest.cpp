// What a user types or pastes into the cells of the units' grids is what is
// stored: the share cells of the values grid and the persons' cells of the
// building's grid, driven with the mouse, the keyboard and the clipboard in
// windows opened by their command, then read back from the archive.
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "units/FixtureUnita.h"
#include "units/REGEDIF.h"
#include "units/REGVAL.h"
#include "shell/Principale.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

// The share columns follow the identity columns. This one belongs to the first table, stored in
// valori_tabelle[1]; the next column belongs to the second, in valori_tabelle[2].
constexpr int kColonnaQuote = REGVAL::kColonneIdentita;

// The user's hands on a grid pane: a click on a cell, keys where the focus
// is, a paste.
struct ManiGriglia {
    // Not owned; it must not be used after the window is closed.
    QAbstractItemView* vista;

    void Clic(int riga, int colonna) const
    {
        const QModelIndex cella = vista->model()->index(riga, colonna);
        // Scrolling comes first because visualRect gives the cell's place in the viewport as it
        // stands; for a cell out of sight the click would miss.
        vista->scrollTo(cella);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(cella).center());
        QApplication::processEvents();
    }
    static QWidget* Fuoco()
    {
        // Looked up again for every key. The first key typed on a cell may open an editor, and the
        // following ones must go to that editor and not to the view. With no focus widget the
        // active window gets the key.
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w : QApplication::activeWindow();
    }
    static void Tasto(Qt::Key tasto, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(Fuoco(), tasto, mod);
        QApplication::processEvents();
    }
    // Typed key by key; '\x01' is the numeric keypad's decimal key.
    static void Scrivi(const QString& testo)
    {
        for (const QChar c : testo) {
            if (c == QChar(1))
                QTest::keyClick(Fuoco(), Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClick(Fuoco(), c.toLatin1());
            QApplication::processEvents();
        }
    }
    // The user takes his time before the next click: longer than a double
    // click, so that a click on the cell just typed is a click of its own.
    static void Pausa() { QTest::qWait(QApplication::doubleClickInterval() + 100); }
    static void Incolla(const QString& testo)
    {
        // Replaces the clipboard's content and then presses Ctrl+V wherever the focus is, so the
        // caller opens the cell's editor first if the text is meant for it.
        QApplication::clipboard()->setText(testo);
        Tasto(Qt::Key_V, Qt::ControlModifier);
    }
};

// Keys depend on a focus widget, and that needs an active window. The result of the wait is
// dropped on purpose: a window that does not become active shows up in the expectations that
// follow.
void Attiva(QWidget* finestra)
{
    finestra->show();
    QApplication::setActiveWindow(finestra);
    finestra->activateWindow();
    (void)QTest::qWaitForWindowActive(finestra);
    QApplication::processEvents();
}

// Opens a window the way the menu does, by its command, then finds it by name. The result is null
// if no window has that name or if it is of another class; this is reported here, but the caller
// must still stop before using the pointer.
template <class F> F* ApriConComando(const char* chiave, const char* nome)
{
    RegistraTutteLeFinestre();
    Esegui_comando(QLatin1String(chiave));
    auto* f = qobject_cast<F*>(Finestra(QLatin1String(nome)));
    EXPECT_NE(f, nullptr) << nome;
    if (f != nullptr)
        Attiva(f);
    return f;
}

// Does nothing to a window that is not open, so it can be called again in TearDown. The posted
// deletions are delivered at once, so that the next opening by the same name does not meet a
// window about to go.
void ChiudiFinestra(const char* nome)
{
    if (QWidget* w = Finestra(QLatin1String(nome)))
        w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's work area, where the windows opened by their command
// go, as in the program.
class AreaDiLavoroCelle : public ServiziPrincipale {
public:
    AreaDiLavoroCelle()
    {
        area_ = new QMdiArea(&finestra_);
        finestra_.setCentralWidget(area_);
        finestra_.resize(1366, 768);
        // Registered once the area is in place, since from here on the program may ask this object
        // for it.
        ImpostaPrincipale(this);
        Attiva(&finestra_);
    }
    ~AreaDiLavoroCelle()
    {
        // The windows are closed while the work area and the main window still exist; the members
        // go after this body. The registration is withdrawn last, so no pointer to this object
        // remains behind.
        ChiudiFinestra("REGVAL");
        ChiudiFinestra("REGEDIF");
        ImpostaPrincipale(nullptr);
    }
    QWidget* Genitore() override { return &finestra_; }
    QMdiArea* AreaFinestre() const override { return area_; }
    void MostraTitolo(const QString&) override {}
    QPixmap SfondoFinestre() const override { return {}; }

private:
    QMainWindow finestra_;
    // Belongs to finestra_, its Qt parent, which deletes it.
    QMdiArea* area_ = nullptr;
};

// Gives each test two tables, four persons and three equal units of building 01, owned by Rossi
// Mario. The tests act on a window, save with its button and then read the archive through Unita,
// so what they compare is the stored record and not the text on the screen.
class CelleUnitaTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        MettiTabella(QStringLiteral("001"), "Proprietà generale", TipoTabella_Millesimale);
        MettiTabella(QStringLiteral("002"), "Superficie", TipoTabella_MetriQuadrati);
        rec_param.descrizioni_unita[0] = "Appartamento";
        MettiPersona(QStringLiteral("00052"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00053"), "Rossi Mario");
        // In order of name this person follows the owner, which is what one press of Down in the
        // owner's list relies on.
        MettiPersona(QStringLiteral("00054"), "Verdi Luca");
        MettiPersona(QStringLiteral("00055"), "Zanetti Ugo");
        MettiUnita();
    }
    // Units 1 to 3 of the building, as each case starts.
    static void MettiUnita()
    {
        // Called again before each case of a table of cases, so that shares or persons saved by
        // one do not reach the next. The first table gets 100, 200 and 300, hence a footer of
        // 600,000 when nothing changes; the second gets 80 throughout.
        for (int u = 1; u <= 3; ++u) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = "Appartamento";
            unita.interno = std::to_string(u);
            unita.codice_proprietario = "00053";
            unita.numero_persone = 2;
            unita.valori_tabelle[1] = 100.0 * u;
            unita.valori_tabelle[2] = 80;
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }
    void TearDown() override
    {
        // Closed here as well, because a failed ASSERT leaves a test before it reaches its own
        // closing calls.
        ChiudiFinestra("REGVAL");
        ChiudiFinestra("REGEDIF");
        FixtureUnita::TearDown();
    }

    // Reads the whole archive again at each call, so it sees the latest save; a unit that is not
    // there makes at() throw.
    static DatiUnita Unita(int u) { return Tutti<DatiUnita>("edi").at(Chiave_unita(QStringLiteral("01"), u)); }
};

// Each case: what the user does on the share cells of the first table,
// then "&Registra"; the shares stored for units 1 to 3, the beeps heard,
// the footer shown before the save.
struct CasoQuote {
    const char* titolo;
    std::function<void(const ManiGriglia&)> azioni;
    double quote[3];
    int beep;
    // Null leaves the footer unchecked, for the case whose edit is still open when the footer
    // would be read.
    const char* piede;
};

} // namespace

TEST_F(CelleUnitaTest, AShareCellStoresWhatTheUserTypedOrPasted)
{
    using M = ManiGriglia;
    const CasoQuote casi[] = {
        {"a pasted text that is no number is refused and the share stays",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             M::Tasto(Qt::Key_F2);
             M::Tasto(Qt::Key_A, Qt::ControlModifier);
             // The text is refused whole, with one beep, and the selected 100 stays in the editor;
             // Return then confirms it and the footer remains 600,000.
             M::Incolla(QStringLiteral("12AB"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 300}, 1, "600,000"},
        {"a pasted amount with its thousands point",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             M::Tasto(Qt::Key_F2);
             M::Tasto(Qt::Key_A, Qt::ControlModifier);
             // In a pasted text the point is accepted as a thousands separator: 1234.56 + 200 +
             // 300 = 1734.56. The footer has three decimals and no thousands point.
             M::Incolla(QStringLiteral("1.234,56"));
             M::Tasto(Qt::Key_Return);
         },
         {1234.56, 200, 300}, 0, "1734,560"},
        {"a spreadsheet cell pasted: its line break is no part of the share",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             M::Tasto(Qt::Key_F2);
             M::Tasto(Qt::Key_A, Qt::ControlModifier);
             M::Incolla(QStringLiteral("260\n"));
             M::Tasto(Qt::Key_Return);
         },
         {260, 200, 300}, 0, "760,000"},
        {"a spreadsheet cell of Windows pasted, with blanks",
         [](const M& m) {
             m.Clic(1, kColonnaQuote);
             M::Tasto(Qt::Key_F2);
             M::Tasto(Qt::Key_A, Qt::ControlModifier);
             // The blank in front and the line end are both left out: 100 + 1234.5 + 300 = 1634.5.
             M::Incolla(QStringLiteral(" 1.234,5\r\n"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 1234.5, 300}, 0, "1634,500"},
        {"two cells of a column pasted are refused",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             M::Tasto(Qt::Key_F2);
             M::Tasto(Qt::Key_A, Qt::ControlModifier);
             // The line break at the end could be dropped, but the one in the middle parts two
             // values; joining them would give 260270.
             M::Incolla(QStringLiteral("260\n270\n"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 300}, 1, "600,000"},
        {"a point typed is dropped with a beep",
         [](const M& m) {
             m.Clic(1, kColonnaQuote);
             // Typed, unlike pasted, a point is never taken. The digits around it close up, 249.5
             // becomes 2495, and the beep warns the user: 100 + 2495 + 300 = 2895.
             M::Scrivi(QStringLiteral("249.5"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 2495, 300}, 1, "2895,000"},
        {"the keypad's decimal key is the comma",
         [](const M& m) {
             m.Clic(2, kColonnaQuote);
             M::Scrivi(QStringLiteral("12") + QChar(1) + QStringLiteral("75"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 12.75}, 0, "312,750"},
        {"each row keeps what was typed in it",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             M::Scrivi(QStringLiteral("250,5"));
             // The arrow ends the edit and moves down in one step, so the next keys open the cell
             // of the second row.
             M::Tasto(Qt::Key_Down);
             M::Scrivi(QStringLiteral("249,5"));
             M::Tasto(Qt::Key_Return);
             M::Pausa();
             m.Clic(1, kColonnaQuote);
             // The same value typed again replaces the one there; if it were added to the old text
             // the share would change.
             M::Scrivi(QStringLiteral("249,5"));
             M::Tasto(Qt::Key_Return);
         },
         {250.5, 249.5, 300}, 0, "800,000"},
        {"a click on the current cell, then typing: that cell takes the keys",
         [](const M& m) {
             m.Clic(2, kColonnaQuote);
             M::Scrivi(QStringLiteral("7"));
             M::Tasto(Qt::Key_Return);
             M::Pausa();
             m.Clic(2, kColonnaQuote);
             // Expected 28 and not 728: typing on a cell that is current but not in edit starts
             // from an empty text.
             M::Scrivi(QStringLiteral("28"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 28}, 0, "328,000"},
        {"a value still being typed is taken by the save",
         [](const M& m) {
             m.Clic(2, kColonnaQuote);
             // No Return here. The click on the button has to end the edit and take 7.25 before
             // the shares are written.
             M::Scrivi(QStringLiteral("7,25"));
         },
         {100, 200, 7.25}, 0, nullptr},
        {"a second comma is dropped as it is typed",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             // The second comma is left out with a beep and the digit after it still counts,
             // giving 1,55 and a sum of 1.55 + 200 + 300 = 501.55.
             M::Scrivi(QStringLiteral("1,5,5"));
             M::Tasto(Qt::Key_Return);
         },
         {1.55, 200, 300}, 1, "501,550"},
        {"a point after the comma is dropped as a second comma is, with the letter and the minus",
         [](const M& m) {
             m.Clic(2, kColonnaQuote);
             // Four keys are refused, each with its beep: the second comma, the letter, the minus
             // and the point. What remains is 12,55.
             M::Scrivi(QStringLiteral("12,5,5a-."));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 12.55}, 4, "312,550"},
        {"the keypad's decimal key after a comma is dropped",
         [](const M& m) {
             m.Clic(2, kColonnaQuote);
             // The keypad's key stands for a comma, so after one comma it falls under the same
             // rule: 12,53 and one beep.
             M::Scrivi(QStringLiteral("12,5") + QChar(1) + QStringLiteral("3"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 12.53}, 1, "312,530"},
        {"a pasted text with two commas is refused whole",
         [](const M& m) {
             m.Clic(1, kColonnaQuote);
             M::Tasto(Qt::Key_F2);
             M::Tasto(Qt::Key_A, Qt::ControlModifier);
             // A paste is judged as one text. Here it is not thinned out to 1,55 as the same
             // characters are when typed.
             M::Incolla(QStringLiteral("1,5,5"));
             M::Tasto(Qt::Key_Return);
         },
         {100, 200, 300}, 1, "600,000"},
        {"a minus sign is refused as it is typed",
         [](const M& m) {
             m.Clic(0, kColonnaQuote);
             // Only the minus is lost; the keys after it go on as usual and give 5,5.
             M::Scrivi(QStringLiteral("-5,5"));
             M::Tasto(Qt::Key_Return);
         },
         {5.5, 200, 300}, 1, "505,500"},
        {"a thousands point typed is dropped with a beep too",
         [](const M& m) {
             m.Clic(1, kColonnaQuote);
             M::Scrivi(QStringLiteral("1.200"));
             // Tab ends the edit as Return does. Without its point the text reads 1200, so the sum
             // is 100 + 1200 + 300 = 1600.
             M::Tasto(Qt::Key_Tab);
         },
         {100, 1200, 300}, 1, "1600,000"},
    };
    for (const CasoQuote& caso : casi) {
        // The units are restored before the window opens, because it takes its values from the
        // archive.
        MettiUnita();
        {
            REGVAL* w = ApriConComando<REGVAL>("c5", "REGVAL");
            ASSERT_NE(w, nullptr);
            MessaggiRegistrati msg;
            caso.azioni(ManiGriglia{w->Griglia()->Scorrevole()});
            EXPECT_EQ(msg.beep(), caso.beep) << caso.titolo;
            // Read before the save, so it shows that the sum follows the edit and not the archive.
            if (caso.piede != nullptr)
                EXPECT_EQ(w->Griglia()->Piede(kColonnaQuote), QLatin1String(caso.piede)) << caso.titolo;
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
            QApplication::processEvents();
            // What is refused key by key or on pasting gives a beep and no message, and does not
            // hold up the save.
            EXPECT_TRUE(msg.vuoto()) << caso.titolo << ": " << msg.testi().join(u'|').toStdString();
        }
        for (int u = 1; u <= 3; ++u) {
            EXPECT_DOUBLE_EQ(Unita(u).valori_tabelle[1], caso.quote[u - 1]) << caso.titolo << ", unit " << u;
            // The second table's share was not touched and must come through the save unchanged.
            EXPECT_EQ(Unita(u).valori_tabelle[2], 80.0) << caso.titolo << ", unit " << u;
        }
        ChiudiFinestra("REGVAL");
    }
}

// A share cell whose text is no number, left for another window of the
// work area: the other window has the clicks and the keys, with no message,
// as often as the user clicks there; back in the cell, its edit is refused
// as it ends, and Esc drops it.
TEST_F(CelleUnitaTest, ARefusedShareDoesNotHoldTheOtherWindows)
{
    // Both windows must live in one work area for clicks to pass between them. Being local, the
    // area closes them at the end of the test, before TearDown looks for them.
    AreaDiLavoroCelle area;
    REGEDIF* edificio = ApriConComando<REGEDIF>("b4", "REGEDIF");
    REGVAL* valori = ApriConComando<REGVAL>("c5", "REGVAL");
    ASSERT_TRUE(edificio != nullptr && valori != nullptr);
    MessaggiRegistrati msg;
    ManiGriglia quote{valori->Griglia()->Scorrevole()};
    quote.Clic(0, kColonnaQuote);
    // A lone comma may be typed, as the start of a decimal, but is no number by itself: the edit
    // stays open with a text that cannot be stored.
    ManiGriglia::Scrivi(QStringLiteral(","));
    // Kept so that the test can later click back into this very editor.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);

    VistaGriglia* celle = edificio->Griglia()->Scorrevole();
    ManiGriglia altra{celle};
    for (int volta = 0; volta < 3; ++volta) {
        // The rows go 1, 2, 1, so each round clicks a cell different from the last one.
        altra.Clic(1 + volta % 2, REGEDIF::Scala);
        EXPECT_TRUE(msg.vuoto()) << volta << ": " << msg.testi().join(u'|').toStdString();
        // The focus may be on the grid itself or on something inside it, such as an editor.
        EXPECT_TRUE(celle->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == celle) << volta;
    }
    altra.Clic(1, REGEDIF::Scala);
    ManiGriglia::Scrivi(QStringLiteral("B"));
    ManiGriglia::Tasto(Qt::Key_Return);
    EXPECT_EQ(edificio->Griglia()->Testo(1, REGEDIF::Scala), QStringLiteral("B"));
    EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();

    QTest::mouseClick(editor, Qt::LeftButton);
    QApplication::processEvents();
    // The editor left behind must still be there with its comma; going back to it raises no
    // message yet.
    ASSERT_EQ(QApplication::focusWidget(), editor);
    ManiGriglia::Tasto(Qt::Key_Return);
    // The first message of the whole test: leaving for the other window did not judge the text,
    // Return does.
    EXPECT_EQ(msg.conta(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    ManiGriglia::Tasto(Qt::Key_Escape);
    QTest::mouseClick(valori->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
    QApplication::processEvents();
    // Esc gave the cell its old share back, so the save finds nothing to refuse and the count
    // stays at one.
    EXPECT_EQ(msg.conta(), 1) << msg.testi().join(u'|').toStdString();
    EXPECT_EQ(Unita(1).valori_tabelle[1], 100.0);
}

TEST_F(CelleUnitaTest, RegistraFirstMovesTheCurrentCellToTheFirstDescription)
{
    REGVAL* w = ApriConComando<REGVAL>("c5", "REGVAL");
    ASSERT_NE(w, nullptr);
    ManiGriglia m{w->Griglia()->Scorrevole()};
    // Third row, second table: the value typed belongs to unit 3 and valori_tabelle[2].
    m.Clic(2, kColonnaQuote + 1);
    ManiGriglia::Scrivi(QStringLiteral("90"));
    std::vector<std::pair<int, int>> celle;
    // Connected after the click and the typing, so the moves collected are those caused by the
    // button.
    QObject::connect(w->Griglia()->Scorrevole()->selectionModel(), &QItemSelectionModel::currentChanged, w,
                     [&](const QModelIndex& cella) { celle.emplace_back(cella.row(), cella.column()); });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(celle.empty());
    // The first move is the one that matters, since leaving the cell is what ends its edit; later
    // moves are not examined.
    EXPECT_EQ(celle.front(), std::make_pair(0, 1)) << "row 1, \"Descrizione\"";
    EXPECT_EQ(Unita(3).valori_tabelle[2], 90.0) << "the value being typed is stored";
}

// Each case: what is typed or pasted into unit 1's "Persone" cell; the
// persons stored and the beeps heard.
struct CasoPersone {
    const char* titolo;
    // True puts the text through the clipboard, false types it key by key.
    bool incolla;
    const char* testo;
    int16_t persone;
    int beep;
};

TEST_F(CelleUnitaTest, PersonsTakeDigitsOnlyTypedOrPasted)
{
    // Every case starts from 2 persons, so a refused paste leaves 2. Typed texts lose just the
    // keys that do not fit: "1a,2" becomes 12 with two beeps, and "1234" stops at 123 with one,
    // while the same "1234" pasted is refused as a whole.
    const CasoPersone casi[] = {
        {"a pasted negative number is refused", true, "-5", 2, 1},
        {"a pasted letter O among the digits is refused", true, "1O5", 2, 1},
        {"pasted digits", true, "12", 12, 0},
        {"more than three digits pasted are refused, never cut", true, "1234", 2, 1},
        {"typed: letters and a comma are refused", false, "1a,2", 12, 2},
        {"typed: a fourth digit is refused", false, "1234", 123, 1},
    };
    for (const CasoPersone& caso : casi) {
        MettiUnita();
        {
            REGEDIF* w = ApriConComando<REGEDIF>("b4", "REGEDIF");
            ASSERT_NE(w, nullptr);
            ManiGriglia m{w->Griglia()->Scorrevole()};
            MessaggiRegistrati msg;
            m.Clic(0, REGEDIF::Persone);
            ManiGriglia::Tasto(Qt::Key_F2);
            // The old value is selected so that the new text replaces it. Without this, "12" would
            // be added to the 2 already there.
            ManiGriglia::Tasto(Qt::Key_A, Qt::ControlModifier);
            if (caso.incolla)
                ManiGriglia::Incolla(QString::fromLatin1(caso.testo));
            else
                ManiGriglia::Scrivi(QString::fromLatin1(caso.testo));
            ManiGriglia::Tasto(Qt::Key_Return);
            EXPECT_EQ(msg.beep(), caso.beep) << caso.titolo;
            // The button is "Command1" in this window and "command1" in REGVAL; findChild tells
            // upper and lower case apart.
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(msg.vuoto()) << caso.titolo << ": " << msg.testi().join(u'|').toStdString();
        }
        EXPECT_EQ(Unita(1).numero_persone, caso.persone) << caso.titolo;
        // The neighbouring unit shows that the edit reached one row only.
        EXPECT_EQ(Unita(2).numero_persone, 2) << caso.titolo;
        ChiudiFinestra("REGEDIF");
    }
}

TEST_F(CelleUnitaTest, TheOwnerChosenInTheListIsTheOneHighlighted)
{
    REGEDIF* w = ApriConComando<REGEDIF>("b4", "REGEDIF");
    ASSERT_NE(w, nullptr);
    ManiGriglia m{w->Griglia()->Scorrevole()};
    // The interior typed, then Tab into the owner's cell: its list opens on
    // the owner; Down highlights the next person and Return takes him.
    m.Clic(1, REGEDIF::Interno);
    ManiGriglia::Scrivi(QStringLiteral("7"));
    ManiGriglia::Tasto(Qt::Key_Tab);
    // Editors of a Qt item view are children of its viewport, so the open list is looked for
    // there.
    auto* lista = w->Griglia()->Scorrevole()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(lista, nullptr) << "the owner's list is open";
    EXPECT_EQ(w->Griglia()->Scorrevole()->currentIndex().column(), REGEDIF::Proprietario);
    // The popup may appear a little after the cell is entered; keys sent earlier could go to the
    // cell instead.
    ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->view()->isVisible(); }));
    EXPECT_EQ(lista->view()->currentIndex().data().toString(), QStringLiteral("Rossi Mario"));
    ManiGriglia::Tasto(Qt::Key_Down);
    const QString evidenziato = lista->view()->currentIndex().data().toString();
    EXPECT_EQ(evidenziato, QStringLiteral("Verdi Luca"));
    ManiGriglia::Tasto(Qt::Key_Return);
    // Return takes the highlighted name, and Tab then leaves the cell.
    ManiGriglia::Tasto(Qt::Key_Tab);
    EXPECT_EQ(w->Griglia()->Testo(1, REGEDIF::Proprietario), evidenziato);
    EXPECT_EQ(w->Griglia()->Testo(1, REGEDIF::Interno), QStringLiteral("7"));
    MessaggiRegistrati msg;
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
    // The second row is unit 2. The grid shows a name, but the record takes the person's code.
    EXPECT_EQ(Unita(2).codice_proprietario, "00054");
    EXPECT_EQ(Unita(2).interno, "7");
    EXPECT_EQ(Unita(1).codice_proprietario, "00053");
}


TEST_F(CelleUnitaTest, AShareThatIsNoNumberIsRefusedWithItsMessageAndNothingIsStored)
{
    const MessaggioRegistrato rifiuto{QStringLiteral("Il numero inserito non è valido"), 48, QStringLiteral("Errore")};
    REGVAL* w = ApriConComando<REGVAL>("c5", "REGVAL");
    ASSERT_NE(w, nullptr);
    ManiGriglia m{w->Griglia()->Scorrevole()};
    MessaggiRegistrati msg;
    // Return on a lone comma: the message, and the cell stays in its edit.
    m.Clic(0, kColonnaQuote);
    ManiGriglia::Scrivi(QStringLiteral(","));
    ManiGriglia::Tasto(Qt::Key_Return);
    // The full list is compared, so a second message from the same key would be noticed.
    EXPECT_EQ(msg.messaggi(), std::vector<MessaggioRegistrato>{rifiuto});
    EXPECT_TRUE(w->Griglia()->Scorrevole()->InModifica());
    // "&Registra" with it still there: the message again, nothing stored,
    // the window open.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
    QApplication::processEvents();
    // The counts add up over the test: one after Return, two after the save, three after the arrow
    // key.
    EXPECT_EQ(msg.conta(), 2);
    EXPECT_TRUE(w->isVisible());
    // Leaving the cell with an arrow key: the message, and the cell keeps
    // its share.
    ManiGriglia::Tasto(Qt::Key_Down);
    EXPECT_EQ(msg.conta(), 3);
    // Unlike Return, which leaves the comma in its edit, the arrow drops it and the cell shows 100
    // again.
    EXPECT_EQ(w->Griglia()->Testo(0, kColonnaQuote), QStringLiteral("100"));
    EXPECT_EQ(w->Griglia()->Piede(kColonnaQuote), QStringLiteral("600,000"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
    QApplication::processEvents();
    // With the comma gone the save has nothing to refuse, so no fourth message comes.
    EXPECT_EQ(msg.conta(), 3);
    EXPECT_EQ(Unita(1).valori_tabelle[1], 100.0);
}

// The owner's or tenant's list opened by a double-click on its cell: the
// list opens under the pointer, and the release of the double-click, on
// whichever name it falls, picks nothing; a click on a name then takes it.
TEST_F(CelleUnitaTest, TheDoubleClickThatOpensAListChoosesNothing)
{
    struct Caso {
        const char* titolo;
        int colonna;
        int righe_sotto; // where the release falls: lines below the pointer's press
        bool tenuto;     // the button held a moment (or the machine slow to draw the list)
    } casi[] = {
        {"owner, released at once where it was pressed", REGEDIF::Proprietario, 0, false},
        {"owner, held a moment", REGEDIF::Proprietario, 0, true},
        {"owner, held while the hand moved a line down", REGEDIF::Proprietario, 1, true},
        {"tenant, held while the hand moved two lines down", REGEDIF::Inquilino, 2, true},
        {"description, held a moment", REGEDIF::Descrizione, 0, true},
    };
    // A second description is needed for the last case: the test picks the last entry of the list,
    // which must differ from the "Appartamento" already in the cell.
    rec_param.descrizioni_unita[1] = "Box";
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.titolo);
        MettiUnita();
        REGEDIF* w = ApriConComando<REGEDIF>("b4", "REGEDIF");
        ASSERT_NE(w, nullptr);
        VistaGriglia* vista = w->Griglia()->Scorrevole();
        const QString prima = w->Griglia()->Testo(0, caso.colonna);
        const QModelIndex cella = vista->model()->index(0, caso.colonna);
        vista->scrollTo(cella);
        QWindow* finestra = w->window()->windowHandle();
        ASSERT_NE(finestra, nullptr);
        // Events sent to the QWindow use its coordinates, so the cell's centre is carried over
        // from the viewport to the window.
        const QPoint punto = vista->viewport()->mapTo(w->window(), vista->visualRect(cella).center());
        // Through the window system, as the hand does: once the list is
        // open, the mouse belongs to it.
        QTest::mousePress(finestra, Qt::LeftButton, {}, punto);
        QTest::mouseRelease(finestra, Qt::LeftButton, {}, punto);
        // The second press follows at once: a double-click (the test library
        // puts a pause after every release).
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mousePress(finestra, Qt::LeftButton, {}, punto);
        // A guarded pointer, because the release further down could close the editor and delete
        // the list.
        QPointer<QComboBox> lista = vista->viewport()->findChild<QComboBox*>();
        ASSERT_FALSE(lista.isNull()) << "the double-click opens the list";
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->view()->isVisible(); }));
        const int altezza = lista->view()->sizeHintForRow(0);
        // One or two lines of the popup below the press, so that the release falls on a name other
        // than the one under the pointer.
        const QPoint rilascio = punto + QPoint(0, caso.righe_sotto * altezza);
        QTest::mouseMove(finestra, rilascio);
        // A Qt combo box ignores a release that comes right after its popup opens. Holding the
        // button past the double-click interval tries the case in which that delay has run out.
        if (caso.tenuto)
            QTest::qWait(QApplication::doubleClickInterval() + 100);
        QTest::mouseRelease(finestra, Qt::LeftButton, {}, rilascio);
        QApplication::processEvents();
        EXPECT_EQ(w->Griglia()->Testo(0, caso.colonna), prima);
        // Noted without ending the test, so the remaining cases still run; the window is closed
        // first so that the next case opens a new one.
        if (lista.isNull() || !lista->view()->isVisible()) {
            ADD_FAILURE() << "the list closed on the release of the double-click";
            ChiudiFinestra("REGEDIF");
            continue;
        }
        // A click on an entry of the list takes it.
        const QString scelta = lista->itemText(lista->count() - 1);
        const QModelIndex voce = lista->model()->index(lista->count() - 1, 0);
        lista->view()->scrollTo(voce);
        QTest::mouseClick(lista->view()->viewport(), Qt::LeftButton, {}, lista->view()->visualRect(voce).center());
        QApplication::processEvents();
        EXPECT_NE(scelta, prima);
        EXPECT_EQ(w->Griglia()->Testo(0, caso.colonna), scelta);
        ChiudiFinestra("REGEDIF");
    }
}
