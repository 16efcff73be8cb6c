// The supercondominium split: the grid built from the tables and the
// buildings' records, the totals, the keys a value cell accepts, and the
// records written per building.
#include "condominium/REGTED.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>
#include <map>

namespace zp {
namespace {

// Fixture for the grid that splits a supercondominium's tables among its buildings. It holds three
// buildings in the global rec_condo and the tab and ted archives in a temporary folder; the tests
// fill these, open a REGTED window, act on its cells and compare what ted holds afterwards. In ted
// a record's key is the building's number in two digits, and a value's index is the table's
// number.
class RegTed : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("004");
        for (const char* breve : {"tab", "ted"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve)), QLatin1String(breve)), 0);
        // Starts from an empty record, so that nothing set by an earlier test remains. Building
        // names are counted from 1: index 1 belongs to record "01" and to the grid's first row.
        rec_condo = DatiCondominio{};
        rec_condo.supercondominio = 1;
        rec_condo.numero_edifici = 3;
        rec_condo.nomi_edifici[1] = "Palazzina A";
        rec_condo.nomi_edifici[2] = "Palazzina B";
        rec_condo.nomi_edifici[3] = "Villette";
    }

    void TearDown() override { rec_condo = DatiCondominio{}; }

    void ScriviTabella(const char* chiave, const char* descrizione, int16_t tipo)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab")), h), 0);
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), t, 1), 0);
        ChiudiArchivio(h);
    }

    // Tables that are not in the map keep the value of a fresh record. The key may already exist:
    // the test of typed cells writes the same three buildings again for each case.
    void ScriviEdificio(const char* chiave, std::map<int, double> valori)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ted")), h), 0);
        DatiRipartizioneEdificio r;
        for (auto [t, v] : valori)
            r.valori_tabelle[static_cast<std::size_t>(t)] = v;
        // A recognizable text after the values, there to show whether a save carries over the old
        // record or writes a new one.
        r.riserva2 = "vecchio";
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), r, 0), 0);
        ChiudiArchivio(h);
    }

    // Every record of ted: key -> the values that are not 0; the text
    // after the values, per key, into testi.
    std::map<QString, std::map<int, double>> Ripartizione(std::map<QString, std::string>* testi = nullptr)
    {
        std::map<QString, std::map<int, double>> tutto;
        int32_t h = 0;
        EXPECT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ted")), h), 0);
        DatiRipartizioneEdificio r;
        QString chiave;
        while (LeggiSuccessivo(h, 0, r, &chiave) == 0) {
            // The entry is made even when no value differs from 0, so a building with a record
            // full of zeros appears as an empty map, while a building without a record does not
            // appear at all.
            auto& valori = tutto[chiave];
            // Table numbers go up to 900 and index the array directly, so the upper bound is
            // included.
            for (int t = 0; t <= 900; ++t)
                if (r.valori_tabelle[static_cast<std::size_t>(t)] != 0.0)
                    valori[t] = r.valori_tabelle[static_cast<std::size_t>(t)];
            if (testi)
                (*testi)[chiave] = r.riserva2;
        }
        ChiudiArchivio(h);
        return tutto;
    }

    // The text held by the model, before the view formats it: "250,5" here is "250,500" in
    // Mostrato.
    static QString Cella(const REGTED& w, int r, int c)
    {
        return w.TDBGrid1()->model()->index(r, c).data().toString();
    }
    static QString Mostrato(const REGTED& w, int r, int c)
    {
        const QModelIndex i = w.TDBGrid1()->model()->index(r, c);
        const auto* delegato = qobject_cast<const QStyledItemDelegate*>(w.TDBGrid1()->itemDelegate());
        // Without a styled delegate it returns a text that no cell can match, so the comparison
        // fails with a readable reason.
        return delegato ? delegato->displayText(i.data(), QLocale()) : QStringLiteral("<nessun delegato>");
    }

    // Preparation shared by most cases: a millesimal table, a meter table,
    // a mixed table and a deleted table's values in the records.
    void Condominio()
    {
        ScriviTabella("001", "Generale", TipoTabella_Millesimale);
        ScriviTabella("002", "Acqua", TipoTabella_Contatori);
        ScriviTabella("004", "Scale e ascensore", TipoTabella_Mista);
        // Table 2 is a meter table and table 3 has no record in tab: their values 77 and 9 must
        // neither appear in the grid nor survive a save. Building 3 gets no record on purpose.
        ScriviEdificio("01", {{1, 500}, {2, 77}, {3, 9}, {4, 250.5}});
        ScriviEdificio("02", {{1, 300}});
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
};

TEST_F(RegTed, TheGridHasOneRowPerBuildingAndOneColumnPerTableButTheMeterTables)
{
    Condominio();
    REGTED w;
    const QAbstractItemModel* m = w.TDBGrid1()->model();
    ASSERT_EQ(m->rowCount(), 3);
    // The building's name plus tables 001 and 004; the meter table 002 gets no column.
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Edificio");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Generale");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Scale e ascensore");
    ASSERT_EQ(w.Colonne().size(), 2u);
    // A column's position is not its table's number: entry 1, shown as grid column 2, is table 4.
    // The save depends on this number to put the value at the right index.
    EXPECT_EQ(w.Colonne()[1].numero, 4);

    // "0" and "" differ: building 2 has a record without a value for table 4, building 3 has no
    // record at all.
    const std::vector<QStringList> attese = {
        {"Palazzina A", "500", "250,5"},
        {"Palazzina B", "300", "0"},
        {"Villette", "", ""}, // no record yet
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Cella(w, r, c), attese[static_cast<std::size_t>(r)][c]) << r << "," << c;
    EXPECT_EQ(Mostrato(w, 0, 2), "250,500");
    EXPECT_EQ(Mostrato(w, 2, 1), "");

    // Buildings are not edited; values are.
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

    // The total of a column, with empty cells counted as 0: 500 + 300 gives "800,000". After the
    // edit of building 3 it is 500 + 300 + 1200,25 = "2000,250".
    EXPECT_EQ(w.Piede(1), "800,000");
    EXPECT_EQ(w.Piede(2), "250,500");
    w.Modello()->setData(w.Modello()->index(2, 1), "1200,25");
    EXPECT_EQ(w.Piede(1), "2000,250");
    // Emptying the column's only value must bring the total back to zero, not leave the old one.
    w.Modello()->setData(w.Modello()->index(0, 2), "");
    EXPECT_EQ(w.Piede(2), "0,000");
}

// A table of a short name ("Scale"): its column is wide enough for a value
// of four digits and three decimals and for its heading, both shown whole,
// as a long name's column is.
TEST_F(RegTed, AColumnShowsAFourDigitValueAndItsHeadingWholeWhateverTheTablesName)
{
    ScriviTabella("001", "Scale", TipoTabella_Millesimale);
    ScriviTabella("002", "Riscaldamento centralizzato", TipoTabella_Millesimale);
    ScriviEdificio("01", {{1, 1000}, {2, 1000}});
    ScriviEdificio("02", {{1, 9999.999}, {2, 9999.999}});
    REGTED w;
    w.show();
    // The widths are read only after the shown window has handled its pending events.
    QApplication::processEvents();
    QTableView* g = w.TDBGrid1();
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(g->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(Mostrato(w, 0, c), "1000,000");
        EXPECT_EQ(Mostrato(w, 1, c), "9999,999");
        // What the cells and the heading need to be shown whole.
        EXPECT_GE(g->columnWidth(c), static_cast<const QAbstractItemView*>(g)->sizeHintForColumn(c));
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c));
    }
}

TEST_F(RegTed, AValueCellTakesDigitsAndOneDecimalComma)
{
    Condominio();
    REGTED w;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    QTableView* g = w.TDBGrid1();
    // Building 3 in the first table: a cell without a stored value.
    const QModelIndex cella = g->model()->index(2, 1);
    g->setCurrentIndex(cella);
    g->edit(cella);
    QApplication::processEvents();
    // The view creates the cell's editor as a child of its viewport, so it is looked for there.
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    messaggi.azzera();

    struct Tasto {
        int codice;
        const char* testo;
        Qt::KeyboardModifiers mod;
    };
    // Step by step: "12", then "-" and "a" refused, the keypad's point giving "12,", 5 giving
    // "12,5", Backspace back to "12," and 7 giving "12,7". Backspace carries a control character
    // as its text and must still pass the filter without a beep.
    const Tasto tasti[] = {
        {Qt::Key_1, "1", Qt::NoModifier},       {Qt::Key_2, "2", Qt::NoModifier},
        {Qt::Key_Minus, "-", Qt::NoModifier},   {Qt::Key_A, "a", Qt::NoModifier},
        {Qt::Key_Period, ".", Qt::KeypadModifier}, {Qt::Key_5, "5", Qt::KeypadModifier},
        {Qt::Key_Backspace, "\b", Qt::NoModifier}, {Qt::Key_7, "7", Qt::NoModifier},
    };
    for (const Tasto& t : tasti) {
        QKeyEvent giu(QEvent::KeyPress, t.codice, t.mod, QString::fromLatin1(t.testo));
        QApplication::sendEvent(editor, &giu);
    }
    EXPECT_EQ(editor->text(), "12,7"); // the keypad's decimal key types the comma
    EXPECT_EQ(messaggi.beep(), 2);     // "-" and "a"
    EXPECT_TRUE(messaggi.vuoto());

    // "Registra" takes the value still being typed.
    test::Clicca(w.Command1());
    // The editor was never closed by the test, so 12.7 can be in the record only if the save
    // commits the open edit first.
    EXPECT_EQ(Ripartizione()["03"], (std::map<int, double>{{1, 12.7}}));
}

TEST_F(RegTed, RegistraRewritesEveryBuildingWhole)
{
    Condominio();
    // The QPointer becomes null when the window is destroyed, which is how the test sees that the
    // save closed it. The window is on the heap because WA_DeleteOnClose deletes it.
    QPointer<REGTED> w = new REGTED;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QStandardItemModel* m = w->Modello();
    m->setData(m->index(0, 1), "450,125");
    m->setData(m->index(1, 2), "abc");       // not a number: 0
    m->setData(m->index(2, 2), "33,");       // a trailing comma still reads
    test::Clicca(w->Command1());
    // Deletion on close is deferred; it has to be delivered here before the pointer can be
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()); // the window closes after the save

    // The meter table's and the deleted table's values are gone; the
    // building without a record has one now.
    const std::map<QString, std::map<int, double>> attesa = {
        {"01", {{1, 450.125}, {4, 250.5}}},
        {"02", {{1, 300}}},
        {"03", {{4, 33}}},
    };
    std::map<QString, std::string> testi;
    EXPECT_EQ(Ripartizione(&testi), attesa);
    // "vecchio" is gone from 01 and 02: the save starts from a new record and does not update the
    // one it finds.
    EXPECT_EQ(testi, (std::map<QString, std::string>{{"01", ""}, {"02", ""}, {"03", ""}}));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(RegTed, WithOnlyMeterTablesTheSaveWritesEveryBuildingWithZeros)
{
    ScriviTabella("001", "Acqua", TipoTabella_Contatori);
    // Table 1 is a meter table here, so the 40 belongs to no column and must become 0 in the save.
    ScriviEdificio("02", {{1, 40}});
    REGTED w;
    EXPECT_EQ(w.TDBGrid1()->model()->columnCount(), 1);
    EXPECT_EQ(Cella(w, 1, 0), "Palazzina B");
    test::MostraPerClic(&w);
    test::Clicca(w.Command1());
    // Three empty maps mean three records without values; buildings 1 and 3 had no record before.
    const std::map<QString, std::map<int, double>> attesa = {{"01", {}}, {"02", {}}, {"03", {}}};
    EXPECT_EQ(Ripartizione(), attesa);
}

TEST_F(RegTed, AnnullaKeepsTheRecordsAsTheyWere)
{
    Condominio();
    QPointer<REGTED> w = new REGTED;
    w->setAttribute(Qt::WA_DeleteOnClose);
    test::MostraPerClic(w);
    w->Modello()->setData(w->Modello()->index(0, 1), "1");
    test::Clicca(w->Command2());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The cell was changed to 1 but only in the window, so the archive still holds 500, and
    // building 3 has not gained a record.
    EXPECT_EQ(Ripartizione()["01"].at(1), 500.0);
    EXPECT_EQ(Ripartizione().count("03"), 0u);
}

// Each case: what the user does on the first table's cells of the split,
// opened by its command; then "&Registra" clicked; the values stored for
// buildings 1 to 3 and the beeps heard.
struct CasoRipartizione {
    const char* titolo;
    std::function<void(QTableView*)> azioni;
    // Index 0 is building 1, which is row 0 of the grid and record "01".
    double valori[3];
    int beep;
};

TEST_F(RegTed, ACellStoresWhatTheUserTypedOrPasted)
{
    auto clic = [](QTableView* g, int r, int c) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, c)).center());
        QApplication::processEvents();
    };
    // Keys go to whichever widget has the focus: the grid at first, then the editor that opens
    // when typing begins. Sending them to the grid would miss the editor.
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
    // F2 opens the editor and Ctrl+A selects the old value, so the pasted text replaces it and is
    // not added to it; Return ends the edit.
    auto incolla = [&](QTableView* g, int r, const QString& testo) {
        clic(g, r, 1);
        tasto(Qt::Key_F2);
        tasto(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(testo);
        tasto(Qt::Key_V, Qt::ControlModifier);
        tasto(Qt::Key_Return);
    };
    // `testo` typed in the cell of building 3, the edit ended with Return.
    auto digita = [&](const char* testo) {
        // testo is captured by value because the returned function runs after digita has ended;
        // the helpers captured by reference live until the end of the test.
        return [&, testo](QTableView* g) {
            clic(g, 2, 1);
            scrivi(QString::fromLatin1(testo));
            tasto(Qt::Key_Return);
        };
    };
    // The values start at 500, 300 and 0, and a case changes only what its actions touch. A
    // refused paste leaves 500 with one beep. A dropped key does not stop the typing: "249.5" goes
    // on as 2495, "2,5,5" as 2,55, and the tenth digit of "1234567890" is lost, leaving 123456789.
    const CasoRipartizione casi[] = {
        {"a pasted text that is no number is refused", [&](QTableView* g) { incolla(g, 0, "12AB"); },
         {500, 300, 0}, 1},
        {"a pasted number with its thousands point", [&](QTableView* g) { incolla(g, 1, "1.234,56"); },
         {500, 1234.56, 0}, 0},
        {"a point typed is dropped with a beep", digita("249.5"), {500, 300, 2495}, 1},
        {"a whole digit beyond nine is dropped as it is typed", digita("1234567890"), {500, 300, 123456789}, 1},
        {"a second comma is dropped as it is typed", digita("2,5,5"), {500, 300, 2.55}, 1},
        {"a point after the comma is dropped as a second comma is, with the letter and the minus",
         [&](QTableView* g) {
             clic(g, 2, 1);
             scrivi("12,5,5a-.");
             // Looked at before Return, to show that the keys were dropped while typing. The four
             // beeps are for the second comma, the letter, the minus and the point.
             EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("12,55"));
             tasto(Qt::Key_Return);
         },
         {500, 300, 12.55}, 4},
        {"the keypad's decimal key types the comma, and once only",
         [&](QTableView* g) {
             clic(g, 2, 1);
             scrivi("12");
             tasto(Qt::Key_Period, Qt::KeypadModifier);
             scrivi("5");
             // The comma is already there, so this second press is refused with the case's only
             // beep and the 5 that follows gives 12,55.
             tasto(Qt::Key_Period, Qt::KeypadModifier);
             scrivi("5");
             tasto(Qt::Key_Return);
         },
         {500, 300, 12.55}, 1},
        {"each row keeps what was typed in it",
         [&](QTableView* g) {
             clic(g, 0, 1);
             scrivi("250,5");
             // Down ends the edit of building 1 and moves to building 2, where the typing goes on
             // without a click.
             tasto(Qt::Key_Down);
             scrivi("249,5");
             tasto(Qt::Key_Return);
             clic(g, 2, 1);
             // No Return here: the 12 is still in the editor when "Registra" is clicked and must
             // be stored all the same.
             scrivi("12");
         },
         {250.5, 249.5, 12}, 0},
    };
    // Esegui_comando can open REGTED only once the windows are registered.
    RegistraTutteLeFinestre();
    Condominio();
    for (const CasoRipartizione& caso : casi) {
        // The previous case saved its own results, so the three records are put back to 500, 300
        // and no value before each one.
        ScriviEdificio("01", {{1, 500}});
        ScriviEdificio("02", {{1, 300}});
        ScriviEdificio("03", {});
        Esegui_comando(QStringLiteral("c4"));
        auto* w = qobject_cast<REGTED*>(Finestra(QStringLiteral("REGTED")));
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        messaggi.azzera();
        caso.azioni(w->TDBGrid1());
        // Checked before "Registra" is clicked, so that only the beeps of typing and pasting
        // count.
        EXPECT_EQ(messaggi.beep(), caso.beep) << caso.titolo;
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
        // The closed window must really be gone, or Finestra could still find it and the next case
        // would not start on a new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Finestra(QStringLiteral("REGTED")), nullptr) << caso.titolo;
        EXPECT_TRUE(messaggi.vuoto()) << caso.titolo;
        auto valori = Ripartizione();
        // Only table 1, the column the actions work on, is compared. A missing record would read
        // as 0 here, since the map creates the entry it is asked for.
        for (int b = 0; b < 3; ++b)
            EXPECT_DOUBLE_EQ(valori[QStringLiteral("0%1").arg(b + 1)][1], caso.valori[b]) << caso.titolo << ", " << b;
    }
}

} // namespace
} // namespace zp
