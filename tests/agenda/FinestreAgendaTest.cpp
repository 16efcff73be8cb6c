// The windows: the agenda's editor, calendar, search and print; the lists
// of commitments and works with their dialogs; the commands that open them.
#include "agenda/AGENDA.h"
#include "agenda/Agenda.h"
#include "agenda/DialoghiImpegno.h"
#include "agenda/DialoghiIntervento.h"
#include "agenda/FixtureAgenda.h"
#include "agenda/IMP1.h"
#include "agenda/INTER1.h"
#include "documents/EditorTesto.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "output/Modali.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "platform/vmx/Vmx.h"
#include "shell/RegistroFinestre.h"
#include "storage/Date.h"
#include "storage/Oggi.h"
#include "support/ClicFinestra.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeWidget>

namespace zp::test {
namespace {

// Fixes the surroundings of the window tests. The day set here, 1 January 2015, is the one the
// AGENDA window opens on; the dialogs for commitments and works are expected to propose
// 10/03/2015, which does not come from this SetUp.
class FinestreAgendaTest : public AgendaTest {
protected:
    void SetUp() override
    {
        // The base goes first, so the values below are the ones in force when the test starts.
        AgendaTest::SetUp();
        ImpostaOggi(QDate(2015, 1, 1));
        rec_param.foglio_esterno = 0;
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
    }
    void TearDown() override
    {
        // The sheet is a single shared object, so it is removed after each test and its cells do
        // not reach the next one. Deleting a null pointer does nothing, which covers the tests
        // that never open it.
        delete Foglio::Istanza();
        ImpostaOggi(QDate());
        AgendaTest::TearDown();
    }
    // Gives one column's texts from top to bottom, so comparing with an expected list checks the
    // filter, the number of rows and their order together.
    static QStringList Colonna(const QTreeWidget* elenco, int colonna)
    {
        QStringList testi;
        for (int r = 0; r < elenco->topLevelItemCount(); ++r)
            testi << elenco->topLevelItem(r)->text(colonna);
        return testi;
    }
    // A click on a field (on the editable part of a list one can type in),
    // its whole text selected (Ctrl+A) and `testo` typed over it.
    static void Batti(QWidget* campo, const QString& testo)
    {
        // The keyboard goes to the field's window, as on screen: a dialog
        // just opened, or a list's drop-down just folded, may not have
        // handed it the activation yet.
        QWidget* finestra = campo->window();
        // Lets pending window events be handled first, so the test below sees the current active
        // window.
        QApplication::processEvents();
        if (QApplication::activeWindow() != finestra)
            finestra->activateWindow();
        // A failed ASSERT leaves this helper only, not the test that called it; the steps after
        // the call still run.
        ASSERT_TRUE(QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; }));
        QTest::mouseClick(campo, Qt::LeftButton);
        // A composite field may hand the focus to another widget, its focus proxy. The keys
        // therefore go to the widget that really has the focus, once it is known to be the field
        // or its proxy.
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_TRUE(fuoco == campo || fuoco == campo->focusProxy()) << campo->objectName().toStdString();
        QTest::keyClick(fuoco, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fuoco, testo);
    }
    // A click on a row of the shown list (on its first cell: the row is
    // wider than the list): that row alone is selected; with Ctrl it is
    // added to the selection.
    static void Seleziona(QTreeWidget* elenco, int riga, Qt::KeyboardModifiers tasti = Qt::NoModifier)
    {
        // topLevelItem gives null for a row that does not exist, so a list shorter than expected
        // is reported with its row number instead of crashing.
        QTreeWidgetItem* voce = elenco->topLevelItem(riga);
        ASSERT_NE(voce, nullptr) << riga;
        // The click below uses viewport coordinates, so the row has to be scrolled into view
        // first; a row outside it could not be hit.
        elenco->scrollToItem(voce, QAbstractItemView::EnsureVisible);
        elenco->horizontalScrollBar()->setValue(0);
        const QModelIndex cella = elenco->model()->index(riga, 0);
        QTest::mouseClick(elenco->viewport(), Qt::LeftButton, tasti, elenco->visualRect(cella).center());
        // Also catches a Ctrl click on a row already selected, which would take it out of the
        // selection.
        ASSERT_TRUE(voce->isSelected()) << riga;
    }
};

TEST_F(FinestreAgendaTest, TheNoteOfTheDayIsSavedAtEveryChangeAndAnEmptiedNoteIsDeleted)
{
    {
        AGENDA agenda;
        // Days are counted as whole numbers: 42005 is 1 January 2015, the day fixed in SetUp, and
        // each following day adds one, so 2 January is 42006.
        EXPECT_EQ(agenda.GiornoCorrente(), 42005);
        EXPECT_EQ(agenda.HPScroll->value(), 42005);
        EXPECT_TRUE(agenda.RichTextBox1->toPlainText().isEmpty());
        agenda.RichTextBox1->insertPlainText(QStringLiteral("Assemblea"));
        DatiNotaAgenda n;
        // Read from the archive with the window still open, which shows that typing alone has
        // saved the note. The key is the day number padded to eight digits, followed by the user's
        // name.
        ASSERT_TRUE(Leggi1("gg", QStringLiteral("00042005amministratore"), n));
        EXPECT_EQ(n.testo, "Assemblea");
        EXPECT_EQ(QString::fromStdString(n.testo_rtf).left(5), QStringLiteral("{\\rtf"));

        // Another day shows empty; coming back shows the note again.
        agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 2));
        EXPECT_EQ(agenda.GiornoCorrente(), 42006);
        EXPECT_TRUE(agenda.RichTextBox1->toPlainText().isEmpty());
        EXPECT_EQ(agenda.HPScroll->value(), 42005); // a day picked leaves the scroll bar
        agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 1));
        EXPECT_EQ(agenda.RichTextBox1->toPlainText(), QStringLiteral("Assemblea"));
        EXPECT_EQ(Tutti<DatiNotaAgenda>("gg").size(), 1u); // showing a note writes nothing

        // Emptying it deletes it.
        agenda.RichTextBox1->selectAll();
        agenda.RichTextBox1->textCursor().removeSelectedText();
        // The record itself must be gone, not just its text. Going to another day and back then
        // shows that the window does not bring the old note back from memory.
        EXPECT_TRUE((Tutti<DatiNotaAgenda>("gg").empty()));
        agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 2));
        agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 1));
        EXPECT_TRUE(agenda.RichTextBox1->toPlainText().isEmpty());

        // The scroll bar moves 30 days from its own value.
        agenda.CSCalendar1->setSelectedDate(QDate(2015, 3, 1));
        // The calendar stands on 1 March but the bar is still at 42005, because picking a day does
        // not move it. One step gives 42005 + 30 = 42035, which is 31 January and not a day in
        // late March.
        agenda.HPScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(agenda.GiornoCalendario(), 42035);
        agenda.RichTextBox1->insertPlainText(QStringLiteral("Fine mese"));
        agenda.close();
    }
    DatiNotaAgenda n;
    // The window has been closed and destroyed by now, so the note can only come from the archive.
    ASSERT_TRUE(Leggi1("gg", QStringLiteral("00042035amministratore"), n));
    EXPECT_EQ(n.testo, "Fine mese");
    // Reopened at today.
    AGENDA di_nuovo;
    // A new window starts from today, not from 42035, the day the previous one was left on.
    EXPECT_EQ(di_nuovo.GiornoCorrente(), 42005);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(FinestreAgendaTest, TheSearchMovesTheCalendarAndSelectsTheFirstOccurrence)
{
    DatiNotaAgenda n;
    // The text holds a near match before the real one: "ascensori" differs in its last letter,
    // while "ASCENSORE" differs from the searched word only in case. The selection checked below
    // must be the second.
    n.testo = "Ditta ascensori: ASCENSORE fermo";
    n.testo_rtf = "{\\rtf1 Ditta ascensori: ASCENSORE fermo}";
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(cartella_dati + QStringLiteral("gg"), h), 0);
    // Written straight into the archive, on day 42010 (6 January), before the window exists; the
    // search has to find a note the window has never shown.
    Scrivi(h, QStringLiteral("00042010amministratore"), n, 0);
    ChiudiArchivio(h);

    AGENDA agenda;
    MostraPerClic(&agenda);
    Clicca(agenda.XPButton2012); // empty search text: nothing
    EXPECT_TRUE(messaggi.vuoto());
    ScriviNelCampo(agenda.text1, QStringLiteral("ascensore"));
    Clicca(agenda.XPButton2012);
    EXPECT_EQ(agenda.GiornoCalendario(), 42010);
    EXPECT_EQ(agenda.GiornoCorrente(), 42010);
    // A search moves the scroll bar together with the calendar, unlike a day picked by hand.
    EXPECT_EQ(agenda.HPScroll->value(), 42010);
    EXPECT_EQ(agenda.RichTextBox1->textCursor().selectedText(), QStringLiteral("ASCENSORE"));
    EXPECT_TRUE(messaggi.vuoto());
    // Nothing further on: "Fine ricerca", and the day stays.
    Clicca(agenda.XPButton2012);
    ASSERT_EQ(messaggi.conta(), 1);
    // The search goes on from the day after the one shown, otherwise it would find the note of
    // 42010 again and never end.
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Fine ricerca"), 64, QStringLiteral("Agenda")}));
    EXPECT_EQ(agenda.GiornoCalendario(), 42010);
    // Backward from a later day finds it again.
    agenda.CSCalendar1->setSelectedDate(QDate(2015, 2, 1));
    // 1 February is 42036, so the note at 42010 lies behind it and only the backward button can
    // reach it.
    Clicca(agenda.XPButton2013);
    EXPECT_EQ(agenda.GiornoCalendario(), 42010);
    EXPECT_EQ(agenda.HPScroll->value(), 42010);
}

// A note of the archive the box could not lay out at a user's pace (a line
// of 300,000 characters with no blank, written there by another program) is
// told in one box, and not shown; it stays in the agenda as it is until the
// user writes in the box, which takes its place. A note at the limit shows.
TEST_F(FinestreAgendaTest, ANoteTheBoxCouldNotLayOutIsToldAndStaysUntilSomethingIsWrittenInItsPlace)
{
    const QString lunga = QString(300000, QLatin1Char('a'));
    // The limit concerns the unbroken run, not the whole note. The blank after "Codice:" ends the
    // first run, so the x's make a run of exactly 65,536 in a text of 65,544 characters, and it is
    // still shown.
    const QString al_limite = QStringLiteral("Codice: ") + QString(65536, QLatin1Char('x'));
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(cartella_dati + QStringLiteral("gg"), h), 0);
    DatiNotaAgenda n;
    n.testo = lunga.toStdString();
    n.testo_rtf = "{\\rtf1 " + n.testo + "}";
    // The long note goes on 2 January and the one at the limit on 3 January. 1 January stays
    // empty, so opening the window raises no message and the count below starts from zero.
    Scrivi(h, QStringLiteral("00042006amministratore"), n, 0);
    n.testo = al_limite.toStdString();
    n.testo_rtf = "{\\rtf1 " + n.testo + "}";
    Scrivi(h, QStringLiteral("00042007amministratore"), n, 0);
    ChiudiArchivio(h);
    const QString rifiuto =
        QStringLiteral("La nota del 02/01/2015 non è mostrata.") + QChar(13)
        + QStringLiteral("Il testo ha più di 65.536 caratteri di seguito senza uno spazio: il programma non riesce "
                         "a impaginarlo in tempi utili.")
        + QChar(13)
        + QStringLiteral("La nota del 02/01/2015 resta com'è; scrivendo nella casella, ciò che si scrive prende il suo "
                         "posto.");

    AGENDA agenda;
    MostraPerClic(&agenda);
    agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 2));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{rifiuto, 48, QStringLiteral("Errore")}));
    EXPECT_TRUE(agenda.RichTextBox1->toPlainText().isEmpty());
    // Into the box and out of it, and the window closed and opened: the note stays.
    QTest::mouseClick(agenda.RichTextBox1->viewport(), Qt::LeftButton);
    // Takes the focus out of the note box, which must not save the empty box over the hidden note.
    // The "aaa" typed here is also the text the search further down looks for, and it matches the
    // long run of a's.
    ScriviNelCampo(agenda.text1, QStringLiteral("aaa"));
    DatiNotaAgenda letta;
    ASSERT_TRUE(Leggi1("gg", QStringLiteral("00042006amministratore"), letta));
    EXPECT_EQ(QString::fromStdString(letta.testo), lunga);

    // The note at the limit shows.
    messaggi.azzera();
    agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 3));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.ultimo().testo.toStdString();
    EXPECT_EQ(agenda.RichTextBox1->toPlainText(), al_limite);

    // The search finds the long note: told again, nothing selected.
    agenda.CSCalendar1->setSelectedDate(QDate(2015, 1, 1));
    Clicca(agenda.XPButton2012);
    // Starting from 1 January, the search reaches 42006 through the archive's text, although the
    // box cannot show it.
    EXPECT_EQ(agenda.GiornoCalendario(), 42006);
    // Exactly one box since the last reset: the refusal is told once, with no end-of-search
    // message beside it.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, rifiuto);
    EXPECT_TRUE(agenda.RichTextBox1->toPlainText().isEmpty());
    ASSERT_TRUE(Leggi1("gg", QStringLiteral("00042006amministratore"), letta));
    EXPECT_EQ(QString::fromStdString(letta.testo), lunga);

    // Written in the box, the new note takes its place.
    QTest::mouseClick(agenda.RichTextBox1->viewport(), Qt::LeftButton);
    QTest::keyClicks(agenda.RichTextBox1, QStringLiteral("Nuova nota"));
    agenda.close();
    // The same key now holds only what was typed; the 300,000 characters are gone.
    ASSERT_TRUE(Leggi1("gg", QStringLiteral("00042006amministratore"), letta));
    EXPECT_EQ(letta.testo, "Nuova nota");
    // Still the one box from the search: replacing the hidden note asks and tells nothing.
    EXPECT_EQ(messaggi.conta(), 1);
}

TEST_F(FinestreAgendaTest, TheCalendarNamesTheMonthsWithACapital)
{
    AGENDA agenda;
    agenda.show();
    QApplication::processEvents();
    // The buttons are found by the object names QCalendarWidget gives its own parts. They are not
    // part of Qt's documented interface, so the null checks stop the test if a name is not found.
    auto* mese = agenda.CSCalendar1->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(mese, nullptr);
    EXPECT_EQ(mese->text(), QStringLiteral("Gennaio"));
    const QStringList mesi = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                              "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    ASSERT_NE(mese->menu(), nullptr);
    QStringList elenco;
    for (const QAction* a : mese->menu()->actions()) elenco << a->text();
    // The menu must list all twelve months, in calendar order and with the same capitals as the
    // button.
    EXPECT_EQ(elenco, mesi);
    // The month after, by the calendar's own arrow, and a month reached
    // with the scroll bar under it.
    auto* avanti = agenda.CSCalendar1->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(avanti, nullptr);
    QTest::mouseClick(avanti, Qt::LeftButton);
    EXPECT_EQ(mese->text(), QStringLiteral("Febbraio"));
    // The step is counted from the bar's own value, not from the month on show: 42005 + 345 =
    // 42350, the 346th day of 2015.
    agenda.HPScroll->setValue(agenda.HPScroll->value() + 345); // 12/12/2015
    EXPECT_EQ(agenda.CSCalendar1->monthShown(), 12);
    EXPECT_EQ(mese->text(), QStringLiteral("Dicembre"));
}

TEST_F(FinestreAgendaTest, PrintingSendsTheDateLineAndTheNoteToThePrinter)
{
    // Must exist before the print button is clicked: it records the print jobs, so the pages can
    // be read back here.
    StampeRegistrate stampe;
    AGENDA agenda;
    MostraPerClic(&agenda);
    Clicca(agenda.XPButton206);
    ASSERT_EQ(stampe.conta(), 1);
    // An empty note still prints a page, with the date line between two blank ones. The second
    // print adds the note after the same three lines.
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe(), (QStringList{"", "Data: 01/01/2015", ""}));
    agenda.RichTextBox1->insertPlainText(QStringLiteral("Riunione consiglieri"));
    Clicca(agenda.XPButton206);
    ASSERT_EQ(stampe.conta(), 2);
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe(),
              (QStringList{"", "Data: 01/01/2015", "", "Riunione consiglieri"}));
}

TEST_F(FinestreAgendaTest, FontAlignmentAndColourAreSavedWithTheNote)
{
    AGENDA agenda;
    MostraPerClic(&agenda);
    agenda.RichTextBox1->insertPlainText(QStringLiteral("Urgente"));
    agenda.RichTextBox1->selectAll();
    CarattereAgenda proposto;
    // Stands in for the font dialog: it receives the current font of the selection and returns the
    // choice, here the same font made bold and red. An optional is returned because a choice may
    // also be missing.
    AGENDA::ImpostaRispostaCarattere([&proposto](const CarattereAgenda& p) {
        proposto = p;
        CarattereAgenda c = p;
        c.grassetto = true;
        c.colore = QColor(255, 0, 0);
        return std::optional<CarattereAgenda>(c);
    });
    Clicca(agenda.XPButton203);
    // The reply belongs to the class, not to this window, so it is removed before other code can
    // meet it; proposto is also a local of this test.
    AGENDA::ImpostaRispostaCarattere(nullptr);
    // Shows that the reply was really asked for and that it was offered the selection's state
    // before the change.
    EXPECT_EQ(proposto.grassetto, std::optional<bool>(false));
    Clicca(agenda.XPButton202);
    // A second window, opened while the first is still there, can only get the formatting from the
    // archive, so font, colour and alignment must already have been saved.
    AGENDA di_nuovo_letta;
    di_nuovo_letta.RichTextBox1->selectAll();
    const CarattereAgenda letto = di_nuovo_letta.CarattereSelezione();
    EXPECT_EQ(letto.grassetto, std::optional<bool>(true));
    EXPECT_EQ(letto.colore, std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_TRUE(di_nuovo_letta.RichTextBox1->alignment().testFlag(Qt::AlignHCenter));
}

TEST_F(FinestreAgendaTest, AnAgendaArchiveThatCannotBeOpenedIsReportedAndEveryDayIsEmpty)
{
    // The archive of the notes is removed before the window is built, so the first opening fails.
    vmx::VmxKill((cartella_dati + QStringLiteral("gg")).toStdString());
    AGENDA agenda;
    // At least one box, as the exact number is not the point here; after the reset below, the
    // failed save must give exactly one.
    ASSERT_GE(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.testi().join(QLatin1Char('\n')).contains(QStringLiteral("1291")));
    messaggi.azzera();
    agenda.RichTextBox1->insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(messaggi.conta(), 1); // the failed save, told
    // A failed save must not take away what the user has typed.
    EXPECT_EQ(agenda.RichTextBox1->toPlainText(), QStringLiteral("x"));
}

TEST_F(FinestreAgendaTest, TheCommitmentsListFiltersColoursAndRunsItsCommands)
{
    // The numbers after the date are the priority, from 0 for high to 2 for low, and the state, 1
    // for closed. With 10 March as the starting date, the second record is too early by one day
    // and the third is left out only while the list shows open ones.
    Impegno("00000001", "20150310", 0, 0, "Alta aperta");
    Impegno("00000002", "20150309", 1, 0, "Troppo presto");
    Impegno("00000003", "20150312", 2, 1, "Bassa chiusa");
    Impegno("00000004", "20150311", 1, 0, "Media aperta");
    IMP1 lista;
    EXPECT_EQ(lista.text1->Testo(), QStringLiteral("01/01/2015"));
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 0);
    MostraPerClic(&lista);
    ScriviNelCampo(lista.text1, QStringLiteral("10032015"));
    Clicca(lista.Command1);
    // Rows follow the date, not the key: adding the closed one of 12 March below puts 00000003
    // after 00000004.
    EXPECT_EQ(Colonna(lista.XPLV1, 2), (QStringList{"Alta aperta", "Media aperta"}));
    Clicca(lista.Option5); // state "Tutti": the list empties until "Carica dati"
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 0);
    Clicca(lista.Command1);
    // A closed commitment shows its state in place of its priority, in green; the low priority of
    // the third record does not appear.
    EXPECT_EQ(Colonna(lista.XPLV1, 1), (QStringList{"Alta", "Media", "Chiuso"}));
    EXPECT_EQ(lista.XPLV1->topLevelItem(2)->foreground(1).color(), QColor(0, 255, 0));
    EXPECT_EQ(lista.XPLV1->topLevelItem(0)->foreground(1).color(), QColor(255, 0, 0));

    // Row commands without a selection do nothing.
    lista.XPLV1->clearSelection();
    // No dialog is prepared for these clicks, so a command that opened one without a selection
    // would also be noticed.
    Clicca(lista.Command6);
    Clicca(lista.Command5);
    Clicca(lista.Command4);
    EXPECT_TRUE(messaggi.vuoto());

    // Deleting: No keeps it, Yes deletes the first selected row.
    Seleziona(lista.XPLV1, 1);
    Seleziona(lista.XPLV1, 2, Qt::ControlModifier);
    // Two rows must be selected at this point, otherwise the check that only the first one is
    // deleted would prove nothing.
    ASSERT_TRUE(lista.XPLV1->topLevelItem(1)->isSelected());
    // The answer No serves the first click only. The second click has no answer prepared and gets
    // the default, with which the row is deleted.
    messaggi.rispondi(7);
    Clicca(lista.Command6);
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 3);
    Clicca(lista.Command6);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Cancellare l'impegno selezionato?"), 292,
                                                      QStringLiteral("Attenzione")}));
    EXPECT_EQ(Colonna(lista.XPLV1, 2), (QStringList{"Alta aperta", "Bassa chiusa"}));
    DatiImpegno r;
    EXPECT_FALSE(Leggi1("imp", QStringLiteral("00000004"), r));

    // Closing through IMP3: cancelled, then confirmed with today's date.
    Seleziona(lista.XPLV1, 0);
    // The action is registered before the click because the command does not return until its
    // dialog is closed; the action then runs inside the open dialog.
    AlProssimoModale<IMP3>([](IMP3* d) { Clicca(d->Command2); });
    Clicca(lista.Command5);
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoImpegno_Aperto);
    Seleziona(lista.XPLV1, 0);
    AlProssimoModale<IMP3>([](IMP3* d) { Clicca(d->command1); });
    Clicca(lista.Command5);
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoImpegno_Chiuso);
    // The closing date is stored as shown, 10/03/2015, while the due date of the same record is
    // stored as 20150310. Code that compares or sorts the two must take this into account.
    EXPECT_EQ(r.data_chiusura, "10/03/2015");
    EXPECT_EQ(lista.XPLV1->topLevelItem(0)->text(6), QStringLiteral("10/03/2015"));

    // Into the spreadsheet as shown.
    Clicca(lista.Command7);
    // Sheet cells are counted from 1 and the first row holds the captions, so list row 0, column 0
    // is cell (2, 1). Two commitments fill rows 2 and 3, and row 4 must be empty.
    FoglioModello& foglio = F1Book1();
    EXPECT_EQ(foglio.Testo(1, 2), QStringLiteral("Priorità"));
    EXPECT_EQ(foglio.Testo(2, 1), QStringLiteral("10/03/2015"));
    EXPECT_EQ(foglio.Testo(2, 2), QStringLiteral("Chiuso"));
    EXPECT_EQ(foglio.Testo(3, 3), QStringLiteral("Bassa chiusa"));
    EXPECT_EQ(foglio.Testo(4, 1), QString());
}

TEST_F(FinestreAgendaTest, ANewCommitmentIsCheckedWrittenAndListed)
{
    Nominativo("00001", "Bianchi Anna");
    IMP1 lista;
    MostraPerClic(&lista);
    ScriviNelCampo(lista.text1, QStringLiteral("01012015"));
    AlProssimoModale<IMP2>([this](IMP2* d) {
        // The list of names is disabled at first; it can be used after the option clicked below,
        // and from then on a name is required.
        EXPECT_FALSE(d->Combo1->isEnabled());
        EXPECT_TRUE(d->Option2->isChecked());
        EXPECT_EQ(d->Text3->Testo(), QStringLiteral("10/03/2015"));
        Clicca(d->Option6);
        Batti(d->text2, QStringLiteral("Perdita in cantina"));
        // The refusal leaves the dialog open, so the steps that follow complete the same entry
        // without typing the description again.
        Clicca(d->command1); // no name chosen: refused, the dialog stays
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato inserito il nominativo"));
        ScegliDallElenco(d->Combo1, d->Combo1->itemText(0));
        Batti(d->text1, QStringLiteral("20032015"));
        Clicca(d->Option1);
        Clicca(d->command1);
    });
    Clicca(lista.Command2);
    DatiImpegno r;
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    // The date is typed as digits only, 20032015, and stored with the year first. The request
    // date, never touched, keeps the proposed 10 March.
    EXPECT_EQ(r.data_termine, "20150320");
    EXPECT_EQ(r.data_richiesta, "20150310");
    EXPECT_EQ(r.descrizione, "Perdita in cantina");
    EXPECT_EQ(r.richiedente, "Bianchi Anna");
    EXPECT_EQ(r.tipo_richiedente, TipoRichiedente_Condomino);
    EXPECT_EQ(r.priorita, PrioritaImpegno_Alta);
    EXPECT_EQ(r.condominio, "Condominio Aurora");
    // The list has been filled again after the confirmation, with no click on its load button.
    EXPECT_EQ(Colonna(lista.XPLV1, 4), (QStringList{"Bianchi Anna"}));

    // Cancelled: nothing written, no refill.
    lista.XPLV1->clear();
    AlProssimoModale<IMP2>([](IMP2* d) {
        Batti(d->text2, QStringLiteral("Non registrato"));
        Clicca(d->Command2);
    });
    // The list was emptied by hand just before, so a refill after the cancelled dialog would show
    // up as a row.
    Clicca(lista.Command2);
    EXPECT_EQ(Tutti<DatiImpegno>("imp").size(), 1u);
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 0);

    // Changed to closed without a closing date: refused until one is typed.
    Clicca(lista.Command1);
    Seleziona(lista.XPLV1, 0);
    AlProssimoModale<IMP4>([this](IMP4* d) {
        EXPECT_EQ(d->text2->text(), QStringLiteral("Perdita in cantina"));
        EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("Bianchi Anna"));
        Clicca(d->Option21);
        // Choosing the closed state is not enough: without a date the change is refused and the
        // dialog stays, and the second confirmation then goes through.
        Clicca(d->command1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stata inserita la data di chiusura"));
        Batti(d->text6, QStringLiteral("21032015"));
        Clicca(d->command1);
    });
    Clicca(lista.Command4);
    ASSERT_TRUE(Leggi1("imp", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoImpegno_Chiuso);
    EXPECT_EQ(r.data_chiusura, "21/03/2015");
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 0); // closed: not among the open ones
}

TEST_F(FinestreAgendaTest, TheWorksListRunsNewCopyCloseAndDelete)
{
    Fornitore("00001", "Verde Srl");
    Intervento("00000001", "20150305", 0, "Potatura");
    INTER1 lista;
    EXPECT_TRUE(lista.Option6->isChecked());
    MostraPerClic(&lista);
    Clicca(lista.Command1);
    EXPECT_EQ(Colonna(lista.XPLV1, 1), (QStringList{"Potatura"}));

    // New: the condominium in use preselected among the live ones only.
    AlProssimoModale<INTER2>([this](INTER2* d) {
        EXPECT_EQ(d->Combo2->count(), 2);
        EXPECT_EQ(d->Combo2->currentText(), QStringLiteral("Condominio Aurora"));
        Batti(d->text2, QStringLiteral("Pulizia grondaie"));
        Clicca(d->command1);
        EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato inserito il fornitore"));
        // This supplier is not in the archive, where only one was written; the list also accepts a
        // name typed in.
        Batti(d->Combo1, QStringLiteral("Lattoniere Gialli"));
        Batti(d->text1, QStringLiteral("01042015"));
        Clicca(d->command1);
    });
    Clicca(lista.Command2);
    // The new work is planned for 1 April and comes after the one of 5 March.
    EXPECT_EQ(Colonna(lista.XPLV1, 1), (QStringList{"Potatura", "Pulizia grondaie"}));
    DatiIntervento r;
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.fornitore, "Lattoniere Gialli");
    EXPECT_EQ(r.data_prevista, "20150401");

    // Copy of the first one, planned for today when the date is left as the mask.
    Seleziona(lista.XPLV1, 0);
    // The copy takes description and supplier from the selected work but leaves the date at its
    // mask, so the old date cannot be confirmed by oversight.
    AlProssimoModale<INTER5>([](INTER5* d) {
        EXPECT_EQ(d->text1->Testo(), maschera_data); // not the copied work's date
        EXPECT_EQ(d->text2->text(), QStringLiteral("Potatura"));
        EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("Verde Srl"));
        Clicca(d->command1);
    });
    Clicca(lista.XPButton201);
    // The copy gets the next key, 00000003, and its own date, 10 March; the work it came from
    // keeps its record.
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000003"), r));
    EXPECT_EQ(r.descrizione, "Potatura");
    EXPECT_EQ(r.data_prevista, "20150310");

    // Closing cancelled: no refill; confirmed: done, out of "Da effettuare".
    Seleziona(lista.XPLV1, 0);
    AlProssimoModale<INTER3>([](INTER3* d) { d->close(); });
    Clicca(lista.Command5);
    // The selection is the evidence: filling the list again would make new rows, none of them
    // selected.
    EXPECT_TRUE(lista.XPLV1->topLevelItem(0)->isSelected());
    AlProssimoModale<INTER3>([](INTER3* d) {
        Batti(d->text1, QStringLiteral("06032015"));
        Clicca(d->command1);
    });
    Clicca(lista.Command5);
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoIntervento_Chiuso);
    EXPECT_EQ(r.data_effettuato, "06/03/2015");
    Clicca(lista.Option7);
    Clicca(lista.Command1);
    // With the other option chosen, the list shows the works already done, with the date just
    // typed in its last column.
    EXPECT_EQ(Colonna(lista.XPLV1, 4), (QStringList{"06/03/2015"}));

    // Deleted after Yes.
    Seleziona(lista.XPLV1, 0);
    // No answer is prepared, so the confirmation gets the default, which deletes.
    Clicca(lista.Command6);
    EXPECT_FALSE(Leggi1("int", QStringLiteral("00000001"), r));
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 0);

    // Into the spreadsheet: only the captions for an empty list.
    Clicca(lista.Command7);
    // The caption row is written even when no work is listed, and the row below it stays empty.
    EXPECT_EQ(F1Book1().Testo(1, 5), QStringLiteral("Data effett."));
    EXPECT_EQ(F1Book1().Testo(2, 1), QString());
}

TEST_F(FinestreAgendaTest, AFailedWriteKeepsTheDialogOpenWithItsFields)
{
    // Archives of another layout: every write of a work or a commitment fails.
    ASSERT_EQ(vmx::VmxCreate((cartella_dati + QStringLiteral("int")).toStdString(), 8, 0, 0, 0, "x8$"), 0);
    // Both archives exist and can be created, but with a layout that the records do not fit. The
    // failure therefore comes at the write, after the dialog has accepted its fields.
    ASSERT_EQ(vmx::VmxCreate((cartella_dati + QStringLiteral("imp")).toStdString(), 8, 0, 0, 0, "x8$"), 0);
    Fornitore("00001", "Verde Srl");
    INTER1 lavori;
    MostraPerClic(&lavori);
    // The state of the dialog is noted while it is still open, since it cannot be examined once
    // the command has returned. The action must then cancel it, because the write never succeeds
    // and the command would go on waiting.
    bool aperta = false;
    AlProssimoModale<INTER2>([&aperta](INTER2* d) {
        Batti(d->text2, QStringLiteral("Potatura"));
        Batti(d->Combo1, QStringLiteral("Verde Srl"));
        Clicca(d->command1);
        aperta = d->isVisible() && d->text2->text() == QStringLiteral("Potatura");
        Clicca(d->Command2);
    });
    Clicca(lavori.Command2);
    EXPECT_TRUE(aperta);
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("8120")));

    messaggi.azzera();
    IMP1 impegni;
    MostraPerClic(&impegni);
    aperta = false;
    // No name is chosen here: the dialog's initial option does not require one, so the entry
    // reaches the write and fails there, not at the field check.
    AlProssimoModale<IMP2>([&aperta](IMP2* d) {
        Batti(d->text2, QStringLiteral("Preventivo"));
        Clicca(d->command1);
        aperta = d->isVisible() && d->text2->text() == QStringLiteral("Preventivo");
        Clicca(d->Command2);
    });
    Clicca(impegni.Command2);
    EXPECT_TRUE(aperta);
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("8120")));
}

TEST_F(FinestreAgendaTest, AWorkMarkedDoneWithoutADateIsRefused)
{
    Fornitore("00001", "Verde Srl");
    Intervento("00000001", "20150305", 0, "Potatura");
    INTER1 lista;
    MostraPerClic(&lista);
    Clicca(lista.Command1);
    Seleziona(lista.XPLV1, 0);
    AlProssimoModale<INTER4>([this](INTER4* d) {
        // The stored 20150305 is shown as 05/03/2015.
        EXPECT_EQ(d->text1->Testo(), QStringLiteral("05/03/2015"));
        EXPECT_FALSE(d->text6->isEnabled());
        Clicca(d->Option21);
        // The date of completion can be typed only once the work is marked as done; the option
        // enables the field but does not fill it.
        EXPECT_TRUE(d->text6->isEnabled());
        Clicca(d->command1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stata inserita la data di effettuazione"),
                                                          48, QString()}));
        Batti(d->text6, QStringLiteral("07032015"));
        Clicca(d->command1);
    });
    Clicca(lista.Command4);
    DatiIntervento r;
    ASSERT_TRUE(Leggi1("int", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.stato, StatoIntervento_Chiuso);
    EXPECT_EQ(r.data_effettuato, "07/03/2015");
    // The change rewrites the whole record, so the description, which was not touched, must still
    // be there.
    EXPECT_EQ(r.descrizione, "Potatura");
    // The list is filled again after the change and shows only the works still to do, so this one
    // has left it.
    EXPECT_EQ(lista.XPLV1->topLevelItemCount(), 0);
}

TEST_F(FinestreAgendaTest, TheCommandsOpenTheWindows)
{
    // Must come before the commands, which need the windows to be registered.
    RegistraTutteLeFinestre();
    struct Caso {
        const char* chiave;
        const char* finestra;
    } casi[] = {{"v1", "AGENDA"}, {"v4x", "IMP1"}, {"v4y", "INTER1"}};
    for (const Caso& c : casi) {
        Esegui_comando(QString::fromLatin1(c.chiave));
        QWidget* w = Finestra(QString::fromLatin1(c.finestra));
        // Stops before w is used if a command did not open its window, and names the command that
        // failed.
        ASSERT_NE(w, nullptr) << c.chiave;
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
    // These dialogs are opened from the lists, not by a command, so only their registration is
    // checked.
    for (const char* nome : {"IMP2", "IMP3", "IMP4", "INTER2", "INTER3", "INTER4", "INTER5"})
        EXPECT_TRUE(FinestraRegistrata(QString::fromLatin1(nome))) << nome;
}

} // namespace
} // namespace zp::test

