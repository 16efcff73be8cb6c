// The units' values in the allocation tables: which tables get a column, the
// values grid from the archive to the footers and back (cleared cells
// included), the keys a value cell takes, and the copy of a column through
// COPIATAB.
#include "units/COPIATAB.h"
#include "units/REGVAL.h"
#include "units/FixtureUnita.h"

#include "support/ClicFinestra.h"
#include "support/Tastiera.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;
using zp::test::Clicca;
using zp::test::MostraPerClic;
using zp::test::ScegliDallElenco;

namespace {

// Index of the first value column: the columns before it identify the unit. Value columns follow
// the order of Tabelle(), not the table numbers, so table 12, third in that list, is found at kC +
// 2, in the cells and in the footers alike.
constexpr int kC = REGVAL::kColonneIdentita;

class REGVALTest : public zp::test::FixtureUnita {
protected:
    // Six tables of six types, with gaps in their numbers, so that a mix-up between a table's
    // number and its position cannot pass unnoticed. The units carry values for tables 1, 4, 7 and
    // 12.
    void SetUp() override
    {
        FixtureUnita::SetUp();
        MettiTabella(QStringLiteral("001"), "Proprietà generale", TipoTabella_Millesimale);
        MettiTabella(QStringLiteral("002"), "Persone", TipoTabella_Persone);
        MettiTabella(QStringLiteral("004"), "Acqua", TipoTabella_Contatori);
        MettiTabella(QStringLiteral("005"), "Mista", TipoTabella_Mista);
        MettiTabella(QStringLiteral("007"), "Superficie", TipoTabella_MetriQuadrati);
        MettiTabella(QStringLiteral("012"), "Scale", TipoTabella_Percentuale);
        // The three units give footers that are easy to check: table 1 adds 100 + 200 + 300 = 600,
        // table 7 adds 3 × 50.25 = 150.75 and table 12 adds 3 × 33.333 = 99.999.
        for (int u = 1; u <= 3; ++u) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = "Appartamento";
            unita.scala = "A";
            unita.interno = std::to_string(u);
            unita.valori_tabelle[1] = 100.0 * u;
            // Table 4 gets no column in the window, so this value is there to be kept: a save that
            // rebuilt the record from the grid would lose it.
            unita.valori_tabelle[4] = 1234.5 + u; // a meter reading
            unita.valori_tabelle[7] = 50.25;
            unita.valori_tabelle[12] = 33.333;
            // Amounts that have nothing to do with the tables, so that comparing whole records
            // after a save also covers fields the grid does not show.
            unita.ripartite_proprietario = 10.0 * u;
            unita.pagato_inquilino = 5;
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }

    // Sends one key press straight to the widget, without a release; the modifier lets a test tell
    // the keypad's keys from the main keyboard's. Inside the fixture the plain name finds this
    // function, so tests that type a whole string have to write zp::test::Digita in full.
    static void Digita(QWidget* w, Qt::Key tasto, const QString& testo, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QKeyEvent evento(QEvent::KeyPress, tasto, mod, testo);
        QCoreApplication::sendEvent(w, &evento);
    }

    // Looks the button up by its Qt object name, which is case sensitive ("command1" but
    // "Command3"), and gives nullptr when there is none.
    static QPushButton* Pulsante(const QWidget& w, const char* nome)
    {
        return w.findChild<QPushButton*>(QLatin1String(nome));
    }

    // A click on "&Registra".
    static void Registra(const REGVAL& w) { Clicca(Pulsante(w, "command1")); }

    // A supercondominium of two buildings: "Palazzina A" with the units of
    // the fixture, "Palazzina B" with `unita_b` units.
    static void DueEdifici(int unita_b)
    {
        // Buildings count from 1. The units of building 1 are left as the base fixture set them,
        // three in number. Call this before the window is built, as both users do, since the
        // window fills its list of buildings from these values.
        rec_condo.supercondominio = 1;
        rec_condo.numero_edifici = 2;
        rec_condo.nomi_edifici[1] = "Palazzina A";
        rec_condo.nomi_edifici[2] = "Palazzina B";
        rec_condo.unita_per_edificio[2] = unita_b;
    }
};

} // namespace

// Of the six tables, those by persons, by meters and of mixed type are left out. The remaining
// three come in the order of their numbers: 1, 7, 12.
TEST_F(REGVALTest, OnlyMillesimalPercentageAndSquareMetreTablesGetAColumn)
{
    REGVAL w;
    ASSERT_EQ(w.Tabelle().size(), 3u);
    EXPECT_EQ(w.Tabelle()[0].numero, 1);
    EXPECT_EQ(w.Tabelle()[1].numero, 7);
    EXPECT_EQ(w.Tabelle()[2].numero, 12);
    EXPECT_EQ(w.Intestazioni_tabelle(),
              (QStringList{QStringLiteral("Proprietà generale"), QStringLiteral("Superficie"), QStringLiteral("Scale")}));
    EXPECT_EQ(w.Griglia()->Modello()->columnCount(), kC + 3);
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 3);
    // Row 2 is the unit with key 01003, whose interno is also 3, so both checks expect the same
    // text.
    EXPECT_EQ(w.Griglia()->Testo(2, 0), QStringLiteral("3"));
    EXPECT_EQ(w.Griglia()->Testo(2, 4), QStringLiteral("3"));
    // A cell shows the decimals its value has, while a footer has three: 100 + 200 + 300 reads
    // "600,000".
    EXPECT_EQ(w.Griglia()->Testo(1, kC + 2), QStringLiteral("33,333"));
    EXPECT_EQ(w.Griglia()->Piede(kC), QStringLiteral("600,000"));
    EXPECT_EQ(w.Griglia()->Piede(kC + 1), QStringLiteral("150,750"));
    EXPECT_EQ(w.Griglia()->Piede(kC + 2), QStringLiteral("99,999"));
}

TEST_F(REGVALTest, ValuesGoBackToTheirUnitsAndClearedCellsStoreZero)
{
    // The grid has rows for the building's three units only. This record has a valid key but no
    // row, so the save has to leave it as it is.
    Metti("edi", QStringLiteral("01004"), DatiUnita{}); // beyond the building's 3 units
    // Taken before the window exists: the expected records are built from this copy, with only the
    // edited values replaced.
    const auto prima = Tutti<DatiUnita>("edi");
    {
        // The window lives in its own block and is gone before the archive is read again, so the
        // checks below see stored values and not what a grid still holds.
        REGVAL w;
        MostraPerClic(&w);
        w.Griglia()->ImpostaTesto(0, kC, QStringLiteral("12,5"));
        w.Griglia()->ImpostaTesto(1, kC, QString());           // cleared
        // A lone comma counts as zero, as a cleared cell does: the footer of this column becomes
        // 12.5 + 0 + 0 = "12,500", and the save stores 0 for the unit.
        w.Griglia()->ImpostaTesto(2, kC, QStringLiteral(","));  // no number
        w.Griglia()->ImpostaTesto(2, kC + 2, QStringLiteral("1000"));
        EXPECT_EQ(w.Griglia()->Piede(kC), QStringLiteral("12,500"));
        // 33.333 + 33.333 + 1000 = 1066.666: the footer follows each change of a cell, before any
        // save.
        EXPECT_EQ(w.Griglia()->Piede(kC + 2), QStringLiteral("1066,666"));
        MessaggiRegistrati msg;
        Registra(w);
        EXPECT_TRUE(msg.vuoto());
        EXPECT_FALSE(w.isVisible()) << "a simple condominium's window closes after the save";
    }
    const auto dopo = Tutti<DatiUnita>("edi");
    ASSERT_EQ(dopo.size(), 4u);
    // One row per unit and one column per shown table, in the order 1, 7, 12. Only four values
    // differ from those of SetUp: table 1 in the three units and table 12 in the third.
    const double attesi[3][3] = {{12.5, 50.25, 33.333}, {0, 50.25, 33.333}, {0, 50.25, 1000}};
    for (int u = 1; u <= 3; ++u) {
        const QString chiave = Chiave_unita(QStringLiteral("01"), u);
        // Starts from the whole earlier record and replaces the three shown tables, so the
        // comparison also fails if the save touches the reading of table 4 or the amounts.
        DatiUnita atteso = prima.at(chiave);
        atteso.valori_tabelle[1] = attesi[u - 1][0];
        atteso.valori_tabelle[7] = attesi[u - 1][1];
        atteso.valori_tabelle[12] = attesi[u - 1][2];
        EXPECT_TRUE(vmx::Record(toRecord(dopo.at(chiave))) == toRecord(atteso))
            << "unit " << u << ": only the shown tables' values change";
    }
    EXPECT_TRUE(vmx::Record(toRecord(dopo.at(QStringLiteral("01004")))) == toRecord(prima.at(QStringLiteral("01004"))));

    // Opened again, the grid and its footers show what was stored.
    REGVAL w;
    EXPECT_EQ(w.Griglia()->Testo(0, kC), QStringLiteral("12,5"));
    // The cleared cell comes back as "0" and not blank: the archive holds a number, and a blank
    // cell is kept for a unit without a record.
    EXPECT_EQ(w.Griglia()->Testo(1, kC), QStringLiteral("0"));
    EXPECT_EQ(w.Griglia()->Piede(kC), QStringLiteral("12,500"));
    EXPECT_EQ(w.Griglia()->Piede(kC + 2), QStringLiteral("1066,666"));
}

TEST_F(REGVALTest, AFooterIsTheExactSumOfTheValuesTyped)
{
    // Added as doubles, the first sum comes to ...400,4004999..., rounded
    // down; the values as typed add up to ...400,4005, rounded up. A sum
    // beyond the range of exact amounts leaves the footer blank.
    struct Caso {
        const char* valori[3];
        const char* piede;
    };
    // In the second case the sum is 0.0015, which rounds to "0,002"; rounding each value to three
    // decimals before adding would give 0,003. So the sum is taken on the values as typed and
    // rounded once, at the end.
    const Caso casi[] = {
        {{"1000000000,0005", "100000000000,4", "0"}, "101000000000,401"},
        {{"0,0005", "0,0005", "0,0005"}, "0,002"},
        {{"0,1", "0,2", "0,3"}, "0,600"},
        {{"999999999999999", "1", ""}, ""},
    };
    // A new window for each case, and no save: the cells start again from the fixture's values,
    // and all three are overwritten before the footer is read.
    for (const Caso& caso : casi) {
        REGVAL w;
        for (int r = 0; r < 3; ++r)
            w.Griglia()->ImpostaTesto(r, kC, QString::fromUtf8(caso.valori[r]));
        EXPECT_EQ(w.Griglia()->Piede(kC), QString::fromUtf8(caso.piede)) << caso.valori[0] << " + " << caso.valori[1];
    }
}

TEST_F(REGVALTest, AMissingUnitShowsABlankRowAndIsNotWritten)
{
    // The condominium now declares four units while the archive has records for three. The count
    // has to change before the window is built, because the rows are made from it.
    rec_condo.unita_per_edificio[1] = 4;
    REGVAL w;
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 4);
    // The identity columns are blank too, so the row does not pass for a unit with zero values.
    for (int c = 0; c < kC + 3; ++c)
        EXPECT_TRUE(w.Griglia()->Testo(3, c).isEmpty()) << c;
    // The cell is locked because a value typed here would have no record to go to.
    EXPECT_FALSE(w.Griglia()->Modello()->item(3, kC)->isEditable());
    MostraPerClic(&w);
    Registra(w);
    // Still three: the save skips the blank row and does not create a record 01004 full of zeros.
    EXPECT_EQ(Tutti<DatiUnita>("edi").size(), 3u);
}

TEST_F(REGVALTest, AValueCellTakesDigitsAndOneDecimalComma)
{
    REGVAL w;
    w.show();
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    vista->setCurrentIndex(w.Griglia()->Modello()->index(0, kC + 1));
    // The line edit exists only while the cell is being edited, so it has to be looked up after
    // this call.
    vista->edit(vista->currentIndex());
    auto* campo = vista->findChild<QLineEdit*>();
    ASSERT_NE(campo, nullptr);
    // The editor opens on the stored 50,25; without this the typed characters would be mixed with
    // it.
    campo->clear();
    MessaggiRegistrati msg;
    Digita(campo, Qt::Key_1, QStringLiteral("1"));
    Digita(campo, Qt::Key_Minus, QStringLiteral("-"));  // refused
    Digita(campo, Qt::Key_A, QStringLiteral("a"));      // refused
    Digita(campo, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier); // the keypad types a comma
    Digita(campo, Qt::Key_2, QStringLiteral("2"));
    Digita(campo, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(campo->text(), QStringLiteral("1,25"));
    // One beep for the minus and one for the letter; the keypad's point gives none, since it is
    // taken as a comma.
    EXPECT_EQ(msg.beep(), 2);
    // Ends the edit and hands the text to the model; the footer then adds 1.25 + 50.25 + 50.25 =
    // 101.75.
    vista->ConfermaModifica();
    EXPECT_EQ(w.Griglia()->Testo(0, kC + 1), QStringLiteral("1,25"));
    EXPECT_EQ(w.Griglia()->Piede(kC + 1), QStringLiteral("101,750"));
}

// A point (the main keyboard's), a second comma and a whole digit beyond
// the cell's nine are dropped with a beep as they are typed: the cell ends
// its edit at a click on another cell with what was taken, and no message
// comes, then or at the next click.
TEST_F(REGVALTest, AValueCellDropsAPointAndAWholeDigitBeyondItsOwnAsTheyAreTyped)
{
    // The second case is written as two adjoining literals because a hex escape takes every hex
    // digit that follows: in one piece, "\x01" would swallow the 2. There the keypad key gives the
    // comma, the later point is dropped with a beep, and "1,25" is left. The last case shows that
    // the limit of nine counts whole digits only: the four decimals after them go in without a
    // beep.
    const struct {
        const char* digitato;  // "\x01": the keypad's decimal key
        const char* tenuto;
        int beep;
    } casi[] = {
        {"1.25", "125", 1},
        {"1\x01" "2.5", "1,25", 1},
        {"1,2,5", "1,25", 1},
        {"1234567890", "123456789", 1},
        {"123456789,1234", "123456789,1234", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        REGVAL w;
        MostraPerClic(&w);
        VistaGriglia* vista = w.Griglia()->Scorrevole();
        const QModelIndex cella = w.Griglia()->Modello()->index(0, kC + 1);
        vista->setCurrentIndex(cella);
        vista->edit(cella);
        auto* campo = vista->findChild<QLineEdit*>();
        ASSERT_NE(campo, nullptr);
        campo->clear();
        MessaggiRegistrati msg;
        zp::test::Digita(campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.tenuto));
        EXPECT_EQ(msg.beep(), c.beep);
        for (int riga : {1, 2}) {
            const QModelIndex altra = w.Griglia()->Modello()->index(riga, kC + 1);
            // The first click leaves the edited cell and so ends the edit; the second would bring
            // out a message that came late. Pending events run after each one, before the messages
            // are checked.
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(altra).center());
            QApplication::processEvents();
        }
        // A beep is counted apart from the messages, so the list is empty even where a key was
        // refused.
        EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
        EXPECT_EQ(w.Griglia()->Testo(0, kC + 1), QString::fromLatin1(c.tenuto));
    }
}

TEST_F(REGVALTest, CopyingAColumnChangesOnlyTheDestinationUntilTheSave)
{
    REGVAL w;
    MostraPerClic(&w);
    // The arguments are positions among the shown tables, not table numbers: 0 is table 1 and 2 is
    // table 12.
    w.Copia_colonna(0, 2);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(w.Griglia()->Testo(r, kC + 2), w.Griglia()->Testo(r, kC));
    EXPECT_EQ(w.Griglia()->Piede(kC + 2), QStringLiteral("600,000"));
    EXPECT_EQ(w.Griglia()->Piede(kC), QStringLiteral("600,000"));
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01001")).valori_tabelle[12], 33.333) << "nothing stored yet";
    Registra(w);
    // Unit 2 had 200 in table 1, and only the save carries it to table 12 in the archive.
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01002")).valori_tabelle[12], 200.0);
}

TEST_F(REGVALTest, CopiaTabChoosesBothTablesOrSaysSo)
{
    REGVAL w;
    MostraPerClic(&w);
    MessaggiRegistrati msg;
    // First "OK" with one list chosen only, then the second choice and "OK".
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<COPIATAB*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Copia tabella"));
        EXPECT_EQ(d->Origine()->count(), 3);
        EXPECT_EQ(d->Destinazione()->itemText(2), QStringLiteral("Scale"));
        ScegliDallElenco(d->Origine(), QStringLiteral("Superficie"));
        Clicca(Pulsante(*d, "command1"));
        // "OK" without a destination gives the message and keeps the dialog open, so the choice
        // already made in the first list still holds for the second "OK".
        EXPECT_TRUE(d->isVisible());
        ScegliDallElenco(d->Destinazione(), QStringLiteral("Proprietà generale"));
        Clicca(Pulsante(*d, "command1"));
    });
    Clicca(Pulsante(w, "Command3"));
    EXPECT_EQ(msg.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Non è stata selezionata la tabella"), 48, QString()}}));
    // The globals hold positions in the lists, counted from 0: "Superficie" is 1 and "Proprietà
    // generale" is 0.
    EXPECT_EQ(copia_tabella_origine, 1);
    EXPECT_EQ(copia_tabella_destinazione, 0);
    EXPECT_EQ(w.Griglia()->Testo(2, kC), QStringLiteral("50,25"));
    EXPECT_EQ(w.Griglia()->Piede(kC), QStringLiteral("150,750"));

    // "&Annulla": no choice, no change.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<COPIATAB*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ScegliDallElenco(d->Origine(), QStringLiteral("Scale"));
        ScegliDallElenco(d->Destinazione(), QStringLiteral("Superficie"));
        Clicca(Pulsante(*d, "Command2"));
    });
    Clicca(Pulsante(w, "Command3"));
    // Cancelling puts both back to 0, so the origin 1 of the copy before does not linger. As 0 is
    // also the first table's position, these values alone do not tell that nothing was chosen; the
    // grid below does.
    EXPECT_EQ(copia_tabella_origine, 0);
    EXPECT_EQ(copia_tabella_destinazione, 0);
    // Had the copy been made, this column would show the 33,333 of "Scale".
    EXPECT_EQ(w.Griglia()->Testo(0, kC + 1), QStringLiteral("50,25"));
    EXPECT_EQ(w.Griglia()->Testo(0, kC), QStringLiteral("50,25"));
}

TEST_F(REGVALTest, SupercondominiumStoresOneBuildingAtATime)
{
    DueEdifici(1);
    DatiUnita b;
    b.codice_edificio = "02";
    Metti("edi", QStringLiteral("02001"), b);
    REGVAL w;
    MostraPerClic(&w);
    // With more than one building there are no rows until one is chosen, and a save at this point
    // only beeps.
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 0);
    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_EQ(msg.beep(), 1);
    EXPECT_TRUE(msg.vuoto());

    ScegliDallElenco(w.Edifici(), QStringLiteral("Palazzina B"));
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 1);
    // "80" typed over the cell's value, the edit still open at the click.
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    // The keys go to whichever widget has the focus, so the grid needs it first. The focus is
    // asked for again at each key, because the first one opens the cell's editor, which then takes
    // the second.
    vista->setFocus(Qt::OtherFocusReason);
    vista->setCurrentIndex(w.Griglia()->Modello()->index(0, kC + 1));
    for (const QChar c : QStringLiteral("80"))
        zp::test::Digita(QApplication::focusWidget(), QString(c));
    ASSERT_TRUE(vista->InModifica());
    // The click has to close the open edit before the save reads the grid; otherwise the 80 would
    // not reach the archive.
    Registra(w);
    EXPECT_TRUE(w.isVisible());
    // Unlike a simple condominium's window, this one stays open after the save, with no building
    // chosen and no rows, ready for the next building.
    EXPECT_EQ(w.Edifici()->currentIndex(), -1);
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 0);
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("02001")).valori_tabelle[7], 80.0);
    // The unit of the other building keeps its value: only the chosen building is written.
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01001")).valori_tabelle[7], 50.25);
}

// In a supercondominium the window opens on the list of buildings, the
// first thing to choose: Shift+Tab from the list goes round to the
// window's last button, Tab back; Down chooses the first building and
// loads its units.
TEST_F(REGVALTest, ASupercondominiumOpensOnTheListOfBuildings)
{
    DueEdifici(1);
    REGVAL w;
    MostraPerClic(&w);
    // Asserted, because the keys below are sent to whichever widget has the focus and would mean
    // nothing elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), w.Edifici());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QPushButton*>(QStringLiteral("Command2")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.Edifici());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w.Edifici()->currentText(), QStringLiteral("Palazzina A"));
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 3);
}
