// The message box: the band and style rules, the window laid out for a
// request, and Messaggio answered by a responder or by clicks on the window.
#include "storage/MESSAGG.h"
#include "storage/Messaggio.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/SchermoDiProva.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace zp {
namespace {

// Tests the message box at two levels. Carica writes the shared messaggio_* globals and then
// builds a window that stays unshown, for checks of layout and style; the globals must be set
// before the constructor, which takes no arguments. MessaggioCon makes the blocking Messaggio call
// and works on the live window from a timer, for checks of answers, keys and beeps. PromptAlmeno
// sizes prompts by measuring them, so the threshold tests do not rest on one font's widths. The
// beep count, the responder and the override cursor outlive a single call, so tests that use them
// reset or remove them.
std::unique_ptr<MESSAGG> Carica(const QString& testo, int16_t stile, const QString& titolo = {})
{
    messaggio_testo = testo;
    messaggio_stile = stile;
    messaggio_titolo = titolo;
    return std::make_unique<MESSAGG>();
}

// Finds a button by object name and gives null when there is none. The match is case-sensitive, so
// the lower-case "command1" beside "Command2" and "Command3" has to be kept.
QPushButton* Bottone(QWidget& w, const char* nome)
{
    return w.findChild<QPushButton*>(QLatin1String(nome));
}

// Serves both the prompt's label and the four icons, which are QLabels too. Height measurements
// need the result cast to EtichettaMessaggio.
QLabel* Etichetta(QWidget& w, const char* nome)
{
    return w.findChild<QLabel*>(QLatin1String(nome));
}

// The message box shown now, if any.
MESSAGG* FinestraAperta()
{
    // Windows that are built but not shown, such as those from Carica, are also top-level widgets;
    // the isVisible test keeps them from being taken for the live box.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MESSAGG*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// Calls Messaggio with no responder, and acts on its window once it is
// shown modally. A window left open is closed after a while, so a test that
// goes wrong fails instead of waiting for ever.
int16_t MessaggioCon(const QString& testo, int16_t stile, const QString& titolo,
                     std::function<void(MESSAGG&)> azione)
{
    // Stays false if the timer finds no window, so the check after the call fails even when
    // Messaggio returns normally.
    bool fatto = false;
    // Queued before the blocking call, because nothing after that call runs until the box is gone.
    // The zero timer fires once the box's own event loop is running. The captures by reference
    // hold only while Messaggio blocks, so no responder may be set here.
    QTimer::singleShot(0, [&] {
        MESSAGG* m = FinestraAperta();
        if (!m) {
            ADD_FAILURE() << "no message window is shown";
            return;
        }
        // Set before the action runs: it records that the window was found, whatever the action's
        // own checks then say.
        fatto = true;
        azione(*m);
    });
    // A local timer rather than a static single shot: its destruction on return cancels the
    // timeout, which could otherwise close the window of a later test.
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [] {
        if (MESSAGG* m = FinestraAperta()) {
            ADD_FAILURE() << "the message window was still open";
            m->close();
        }
    });
    // The five seconds run from before the window appears and include the time the action takes.
    // An action that leaves early through an ASSERT without closing the box also ends here.
    guardia.start(5000);
    const int16_t r = Messaggio(testo, stile, titolo);
    EXPECT_TRUE(fatto);
    return r;
}

// A prompt of words measuring at least `twips` in the window's font: the
// shortest such prompt, and the one a letter shorter.
std::pair<QString, QString> PromptAlmeno(int twips)
{
    // Font and dots per inch must agree with what the window measures with, or a prompt would land
    // on the wrong side of a threshold.
    const QFont f = CarattereMessaggio();
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    // Twenty repeats give 20 * 56 = 1120 letters, and the loop ends only if the width is reached
    // within them. The widest request here is 27000 twips, or 18.75 inches.
    const QString base = QStringLiteral("La data inserita non è compresa nel periodo di gestione ");
    QString prima, testo;
    for (int i = 1;; ++i) {
        // Keeps the previous, one letter shorter prompt, which was still below the width. It is
        // empty if the first letter is already enough.
        prima = testo;
        testo = base.repeated(20).left(i);
        if (LarghezzaTestoTwips(testo, f, dpi) >= twips)
            return {testo, prima};
    }
}

// Takes each band at its two ends, which fixes every limit as belonging to the upper band: 2799 is
// still centred, 2800 is not.
TEST(FasciaMessaggio, BandsByMeasuredWidth)
{
    struct Caso {
        int w;
        FasciaMessaggio atteso;
    };
    // The first two bands share the window width 4785 and the button positions; they differ only
    // in the label's place and width and in the centring. From 6750 on, the window widens and the
    // buttons move right.
    const Caso casi[] = {
        {0, {4785, 1, 4780, 480, 1665, 1050, 2385, true}},
        {2799, {4785, 1, 4780, 480, 1665, 1050, 2385, true}},
        {2800, {4785, 960, 3375, 480, 1665, 1050, 2385, false}},
        {6749, {4785, 960, 3375, 480, 1665, 1050, 2385, false}},
        {6750, {6795, 960, 5295, 300, 2670, 2062, 3397, false}},
        {17999, {6795, 960, 5295, 300, 2670, 2062, 3397, false}},
        {18000, {9015, 960, 7575, 360, 3780, 3172, 4507, false}},
        {26999, {9015, 960, 7575, 360, 3780, 3172, 4507, false}},
        {27000, {11235, 960, 9855, 240, 4890, 4282, 5617, false}},
        {90000, {11235, 960, 9855, 240, 4890, 4282, 5617, false}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.w);
        const FasciaMessaggio f = FasciaPerLarghezza(c.w);
        EXPECT_EQ(f.larghezza_finestra, c.atteso.larghezza_finestra);
        EXPECT_EQ(f.label_left, c.atteso.label_left);
        EXPECT_EQ(f.label_larghezza, c.atteso.label_larghezza);
        EXPECT_EQ(f.label_top, c.atteso.label_top);
        EXPECT_EQ(f.command1_left, c.atteso.command1_left);
        EXPECT_EQ(f.command2_left, c.atteso.command2_left);
        EXPECT_EQ(f.command3_left, c.atteso.command3_left);
        EXPECT_EQ(f.centrato, c.atteso.centrato);
    }
}

// Checks the whole style table on unshown windows. Styles count as whole values, not as sums: 65
// (64 + 1) brings two buttons and Image1 where 64 has one button and Image2, while 49 (48 + 1)
// looks just like 48.
TEST(MESSAGG, ButtonsCaptionsFocusAndIconByStyle)
{
    struct Caso {
        int16_t stile;
        bool due_bottoni;
        const char* fuoco;
        const char* caption2;
        const char* caption3;
        const char* icona;
    };
    const Caso casi[] = {
        {16, false, "command1", "", "", "Image4"},
        {48, false, "command1", "", "", "Image1"},
        {64, false, "command1", "", "", "Image2"},
        {4, true, "Command2", "SI", "NO", "Image3"},
        {36, true, "Command2", "SI", "NO", "Image3"},
        {292, true, "Command3", "SI", "NO", "Image3"},
        {308, true, "Command3", "SI", "NO", "Image1"},
        {65, true, "Command2", "OK", "Annulla", "Image1"},
        {49, false, "command1", "", "", "Image1"},
        {0, false, "command1", "", "", "Image1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stile);
        auto m = Carica(QStringLiteral("Confermare l'operazione?"), c.stile);
        QPushButton* b1 = Bottone(*m, "command1");
        QPushButton* b2 = Bottone(*m, "Command2");
        QPushButton* b3 = Bottone(*m, "Command3");
        ASSERT_TRUE(b1 && b2 && b3);
        // isVisibleTo tells whether the button would show along with its window. Plain isVisible
        // would be false for all three, since this window is never shown.
        EXPECT_EQ(b1->isVisibleTo(m.get()), !c.due_bottoni);
        EXPECT_EQ(b2->isVisibleTo(m.get()), c.due_bottoni);
        EXPECT_EQ(b3->isVisibleTo(m.get()), c.due_bottoni);
        EXPECT_EQ(b1->text(), QStringLiteral("OK"));
        // With one button the other two are hidden and their captions are not compared, so the
        // empty strings in the table are only fillers.
        if (c.due_bottoni) {
            EXPECT_EQ(b2->text(), QLatin1String(c.caption2));
            EXPECT_EQ(b3->text(), QLatin1String(c.caption3));
        }
        // The window's focusWidget is known even while it is unshown, whereas hasFocus on the
        // button would need an active window.
        ASSERT_NE(m->focusWidget(), nullptr);
        EXPECT_EQ(m->focusWidget()->objectName(), QLatin1String(c.fuoco));
        // The name check alone would pass if no icon were visible; the count makes it exactly one.
        int visibili = 0;
        for (const char* nome : {"Image1", "Image2", "Image3", "Image4"}) {
            QLabel* img = Etichetta(*m, nome);
            ASSERT_NE(img, nullptr);
            if (img->isVisibleTo(m.get())) {
                ++visibili;
                EXPECT_STREQ(nome, c.icona);
            }
        }
        EXPECT_EQ(visibili, 1);
        // The affirmative answer follows the number of buttons: 6 with two, 1 with the single OK.
        EXPECT_EQ(RispostaAffermativa(c.stile), c.due_bottoni ? 6 : 1);
    }
}

TEST(MESSAGG, CaptionIsTheTitleOrTheProgramsTitle)
{
    struct Caso {
        QString titolo;
        QString caption;
    };
    // Only the missing title falls back to the program's own. A title of three blanks is kept as
    // it is, neither trimmed nor replaced.
    const Caso casi[] = {
        {QString(), QStringLiteral("Zeplano 8")},
        {QStringLiteral("   "), QStringLiteral("   ")},
        {QStringLiteral("Errore"), QStringLiteral("Errore")},
    };
    for (const Caso& c : casi) {
        auto m = Carica(QStringLiteral("Operazione effettuata"), 64, c.titolo);
        EXPECT_EQ(m->windowTitle(), c.caption);
        EXPECT_EQ(Etichetta(*m, "Label1")->text(), QStringLiteral("Operazione effettuata"));
    }
}

TEST(MESSAGG, WindowWidthFollowsTheMeasuredPrompt)
{
    // Around each threshold: the prompt that reaches it and the one a letter
    // shorter fall in neighbouring bands.
    struct Caso {
        int soglia;
        int sotto, sopra;   // outer widths below and from the threshold
    };
    // The 2800 limit is left out because the bands on both sides of it have the same window width,
    // so it could not be seen here.
    const Caso casi[] = {{6750, 4785, 6795}, {18000, 6795, 9015}, {27000, 9015, 11235}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.soglia);
        const auto [lungo, corto] = PromptAlmeno(c.soglia);
        auto m1 = Carica(corto, 48);
        // Makes sure the window's own measure puts the prompt on the same side of the threshold as
        // PromptAlmeno did.
        EXPECT_LT(m1->larghezzaTesto(), c.soglia);
        // The table holds outer widths, while width() leaves out the frame; the difference is 120
        // twips. For the first row 4785 - 120 = 4665 is expected, turned into pixels by the
        // window.
        EXPECT_EQ(m1->width(), m1->pixel(c.sotto - 120));
        auto m2 = Carica(lungo, 48);
        EXPECT_GE(m2->larghezzaTesto(), c.soglia);
        EXPECT_EQ(m2->width(), m2->pixel(c.sopra - 120));
        QLabel* label = Etichetta(*m2, "Label1");
        EXPECT_EQ(label->x(), m2->pixel(960));
        EXPECT_EQ(label->width(), m2->pixel(FasciaPerLarghezza(m2->larghezzaTesto()).label_larghezza));
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
    }
}

TEST(MESSAGG, ShortPromptIsCentredInTheWholeWidth)
{
    auto m = Carica(QStringLiteral("Operazione effettuata"), 64);
    // The numbers below hold only for the centred band, so a font that makes this prompt wider
    // stops the test here.
    ASSERT_LT(m->larghezzaTesto(), 2800);
    QLabel* label = Etichetta(*m, "Label1");
    EXPECT_EQ(label->x(), m->pixel(1));
    EXPECT_EQ(label->width(), m->pixel(4780));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    // 4665 is the band's 4785 less the 120 twips of frame, and 2145 is the height of a window
    // whose prompt needs no extra room.
    EXPECT_EQ(m->width(), m->pixel(4665));
    EXPECT_EQ(m->height(), m->pixel(2145));
}

TEST(MESSAGG, WidthIsThatOfTheWidestLine)
{
    const QFont f = CarattereMessaggio();
    const QString riga = QStringLiteral("Archivio: mov. conti correnti");
    // The dots per inch are passed as a fixed 96, so the result does not depend on the screen the
    // tests run on.
    const int sola = LarghezzaTestoTwips(riga, f, 96);
    EXPECT_GT(sola, 0);
    // The widest line stands in turn in the middle, at the end and at the start, with \r, \r\n and
    // \n as breaks. A break that was not recognised would join the lines and give a larger width.
    EXPECT_EQ(LarghezzaTestoTwips(QStringLiteral("Errore:  13\r") + riga + QStringLiteral("\rPos"), f, 96), sola);
    EXPECT_EQ(LarghezzaTestoTwips(QStringLiteral("ab\r\n") + riga, f, 96), sola);
    EXPECT_EQ(LarghezzaTestoTwips(riga + QStringLiteral("\nab"), f, 96), sola);
    // Twips follow the screen's dots per inch: 1440 to the inch.
    EXPECT_NEAR(LarghezzaTestoTwips(riga, f, 144), sola * 96.0 / 144.0, 1.0);
}

TEST(MESSAGG, CarriageReturnsBreakTheLines)
{
    auto una = Carica(QStringLiteral("Errore:  13"), 48);
    auto quattro = Carica(QStringLiteral("Errore:  13\rOperazione: apertura file\rArchivio: scadenze\rPosizione:  1318"), 48);
    auto* l1 = qobject_cast<EtichettaMessaggio*>(Etichetta(*una, "Label1"));
    auto* l4 = qobject_cast<EtichettaMessaggio*>(Etichetta(*quattro, "Label1"));
    ASSERT_TRUE(l1 && l4);
    // The height of one line, used as the unit. The comparison with four times this value holds
    // because none of the four lines is wide enough to wrap; a wrapped one would add a fifth.
    const int riga = l1->altezzaTesto(l1->width());
    EXPECT_EQ(l4->altezzaTesto(l4->width()), 4 * riga);
    // Four lines still fit above the buttons: the window keeps its height.
    EXPECT_EQ(quattro->height(), quattro->pixel(2145));
}

TEST(MESSAGG, LongPromptMakesTheWindowTallerAndKeepsEveryLine)
{
    QString lungo;
    // Fourteen lines, each ending in a return, plus the last one make fifteen, more than the usual
    // height can hold.
    for (int i = 1; i <= 14; ++i)
        lungo += QStringLiteral("Riga %1 del messaggio\r").arg(i);
    lungo += QStringLiteral("Ultima riga");
    auto m = Carica(lungo, 292);
    auto* label = qobject_cast<EtichettaMessaggio*>(Etichetta(*m, "Label1"));
    ASSERT_NE(label, nullptr);
    const int necessaria = label->altezzaTesto(label->width());
    EXPECT_GE(label->height(), necessaria);
    EXPECT_GT(m->height(), m->pixel(2145));
    // Both buttons must have moved down with the text: their top lies below the last line, and
    // their bottom edge is still inside the window.
    for (const char* nome : {"Command2", "Command3"}) {
        QPushButton* b = Bottone(*m, nome);
        EXPECT_GT(b->y(), label->y() + necessaria) << nome;
        EXPECT_LE(b->geometry().bottom(), m->height()) << nome;
    }
    // The space below the buttons stays that of the usual window.
    EXPECT_EQ(m->height() - Bottone(*m, "Command2")->y(), m->pixel(2145) - m->pixel(1560));
}

TEST(MESSAGG, AWordWiderThanTheLabelIsBrokenNotCut)
{
    // Without a blank there is no ordinary place to wrap, so the text can go on a second line only
    // by breaking inside the word.
    const QString percorso = QStringLiteral("/home/amministratore/Zeplano/dati/condomini/archivi/") + QString(40, QLatin1Char('x'));
    auto m = Carica(percorso, 16);
    auto* label = qobject_cast<EtichettaMessaggio*>(Etichetta(*m, "Label1"));
    ASSERT_NE(label, nullptr);
    const int riga = QFontMetrics(label->font()).lineSpacing();
    // One and a half lines is the dividing mark: a single line stays below it, two lines exceed
    // it, and small differences between the two ways of measuring do not matter.
    EXPECT_GT(label->altezzaTesto(label->width()), riga + riga / 2);
}

TEST(MESSAGG, CentredOnTheScreen)
{
    // One prompt from the narrowest band and one from a wider band, since the position depends on
    // the final size.
    for (const QString& testo : {QStringLiteral("Operazione effettuata"), PromptAlmeno(18000).first}) {
        auto m = Carica(testo, 48);
        // The available area can start away from zero when a panel takes part of the screen, hence
        // the added x and y below. The frame is counted in the size that is centred.
        const QRect schermo = m->screen()->availableGeometry();
        EXPECT_EQ(m->x(), schermo.x() + (schermo.width() - m->frameGeometry().width()) / 2);
        EXPECT_EQ(m->y(), schermo.y() + (schermo.height() - m->frameGeometry().height()) / 2);
    }
}

TEST(Messaggio, ClickingAButtonAnswersItsNumber)
{
    struct Caso {
        int16_t stile;
        const char* bottone;
        int16_t risposta;
    };
    // The answer belongs to the button and not to its caption: Command2 gives 6 and Command3 gives
    // 7 even in style 65, where they read "OK" and "Annulla".
    const Caso casi[] = {
        {16, "command1", 1}, {48, "command1", 1}, {64, "command1", 1}, {49, "command1", 1},
        {4, "Command2", 6},  {36, "Command3", 7}, {292, "Command2", 6}, {292, "Command3", 7},
        {308, "Command3", 7}, {65, "Command2", 6}, {65, "Command3", 7},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.stile << " " << c.bottone);
        const int16_t r = MessaggioCon(QStringLiteral("Confermare l'operazione?"), c.stile, {},
                                       [&](MESSAGG& m) { test::Clicca(Bottone(m, c.bottone)); });
        EXPECT_EQ(r, c.risposta);
        // The answer is also left in the global, which must agree with the returned value.
        EXPECT_EQ(messaggio_risposta, c.risposta);
        EXPECT_EQ(FinestraAperta(), nullptr);
    }
}

TEST(Messaggio, KeyboardPressesTheFocusedButtonAndEscapeDoesNothing)
{
    // Enter presses the button that starts with the focus: "NO" in 292.
    int16_t r = MessaggioCon(QStringLiteral("Confermare l'operazione?"), 292, {}, [](MESSAGG& m) {
        // The key goes straight to the focused widget, so the test does not need the window to be
        // the active one.
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(m.focusWidget(), &invio);
    });
    EXPECT_EQ(r, 7);

    // Escape leaves the window open; the click afterwards gives the answer.
    r = MessaggioCon(QStringLiteral("Stampare?"), 65, {}, [](MESSAGG& m) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&m, &esc);
        // Checked before the click, since a box closed by Escape would have no button left to
        // answer with.
        EXPECT_TRUE(m.isVisible());
        test::Clicca(Bottone(m, "Command3"));
    });
    EXPECT_EQ(r, 7);
}

TEST(Messaggio, ClosingWithoutAButtonAnswersZero)
{
    // Covers one and two buttons. Zero differs from the button answers 1, 6 and 7, so a caller can
    // tell a closed box from a "NO".
    for (int16_t stile : {48, 292, 65}) {
        SCOPED_TRACE(stile);
        const int16_t r = MessaggioCon(QStringLiteral("Confermare l'operazione?"), stile,
                                       QStringLiteral("Attenzione"), [](MESSAGG& m) { m.close(); });
        EXPECT_EQ(r, 0);
    }
}

TEST(Messaggio, EachMessageBeepsOnceAndStartsFromTheInitialLayout)
{
    // Earlier tests leave their beeps in the count, so it has to start from zero here.
    AzzeraBeep();
    int larghezza_lunga = 0, larghezza_corta = 0;
    // The widest layout comes first on purpose: if anything of it were kept, the short message
    // that follows would be too wide.
    MessaggioCon(PromptAlmeno(27000).first, 48, {}, [&](MESSAGG& m) {
        larghezza_lunga = m.width();
        Bottone(m, "command1")->click();
    });
    EXPECT_EQ(ContaBeep(), 1);
    MessaggioCon(QStringLiteral("Operazione effettuata"), 64, {}, [&](MESSAGG& m) {
        larghezza_corta = m.width();
        Bottone(m, "command1")->click();
    });
    EXPECT_EQ(ContaBeep(), 2);
    // The temporary window serves only to turn twips into pixels.
    EXPECT_EQ(larghezza_corta, MESSAGG().pixel(4665));
    EXPECT_GT(larghezza_lunga, larghezza_corta);
}

TEST(Messaggio, TheBusyPointerIsGoneAfterAMessage)
{
    // Shown as a window and answered by a responder alike.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack. With two set, restoring just one would leave the pointer
    // busy, so this shows that all of them are removed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts true so that the check fails if the action never runs.
    bool durante = true;
    MessaggioCon(QStringLiteral("Operazione effettuata"), 64, {}, [&](MESSAGG& m) {
        durante = QApplication::overrideCursor() != nullptr;
        Bottone(m, "command1")->click();
    });
    EXPECT_FALSE(durante);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While this object lives, Messaggio is answered without a window, which covers the second way
    // through the call.
    test::MessaggiRegistrati registro;
    Messaggio(QStringLiteral("Operazione effettuata"), 64, {});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Messaggio, AResponderAnswersWithoutAWindowAndTheBeepIsCounted)
{
    AzzeraBeep();
    QString testo, titolo;
    int16_t stile = 0;
    // The responder captures locals of this test by reference, so it has to be removed before they
    // go out of scope.
    ImpostaRispostaMessaggio([&](const QString& t, int16_t s, const QString& ti) {
        testo = t;
        stile = s;
        titolo = ti;
        EXPECT_EQ(FinestraAperta(), nullptr);
        return int16_t(7);
    });
    const QString prompt = QStringLiteral("Confermare l'operazione?");
    const QString tit = QStringLiteral("Attenzione");
    EXPECT_EQ(Messaggio(prompt, 292, tit), 7);
    // Removed before the checks, so that later tests get the real window again.
    ImpostaRispostaMessaggio(nullptr);
    EXPECT_EQ(testo, prompt);
    EXPECT_EQ(stile, 292);
    EXPECT_EQ(titolo, tit);
    // The one beep comes from Messaggio itself, even though no window was shown; the direct Beep
    // below adds the second.
    EXPECT_EQ(ContaBeep(), 1);
    Beep();
    EXPECT_EQ(ContaBeep(), 2);
    AzzeraBeep();
    EXPECT_EQ(ContaBeep(), 0);
}

// Prompts taller or wider than a screen: the end message of a backup that
// names fifty files, a list of two hundred names asking a question, many
// lines of one paragraph, a path with no blank.
struct PromptLungo {
    const char* nome;
    QString testo;
    int16_t stile;
    const char* bottone; // clicked to answer
    int16_t risposta;
};

// Builds prompts that overflow in different ways: many short lines with hard breaks, one paragraph
// that wraps at blanks, and a single word that has to be broken.
std::vector<PromptLungo> PromptLunghi()
{
    QString cinquanta = QStringLiteral("Operazione effettuata.\r\rI file seguenti hanno il nome di un archivio ma non "
                                       "sono archivi del programma e non sono stati copiati nel backup:");
    // The number is padded to two digits, so the names run from 00201sd.ISM to 00250sd.ISM.
    for (int i = 1; i <= 50; ++i)
        cinquanta += QStringLiteral("\r002%1sd.ISM").arg(i, 2, 10, QLatin1Char('0'));
    QString duecento = QStringLiteral("Cancellare i condòmini seguenti?");
    // One arg call fills both %1 marks: for 7 the line reads "Rossi Mario 7, Via Roma 7, Bergamo".
    for (int i = 1; i <= 200; ++i)
        duecento += QStringLiteral("\rRossi Mario %1, Via Roma %1, Bergamo").arg(i);
    return {
        {"fifty files named", cinquanta, 64, "command1", 1},
        {"a question on two hundred names", duecento, 292, "Command2", 6},
        {"one paragraph", QStringLiteral("La data inserita non è compresa nel periodo di gestione. ").repeated(120), 48,
         "command1", 1},
        {"a path with no blank", QStringLiteral("/home/amministratore/") + QString(3000, QLatin1Char('x')), 16,
         "command1", 1},
    };
}

// Each long prompt in the real message box: the box, its frame included,
// within the screen's room, its buttons on screen, every line of the prompt
// there to read (scrolled with the page keys, the focus on the button) and
// the answer given by a click on its button.
TEST(MESSAGG, EveryBoxFitsTheScreenWithItsButtonsAndEveryLine)
{
    for (const PromptLungo& p : PromptLunghi()) {
        SCOPED_TRACE(p.nome);
        // An ASSERT in this action leaves only the lambda. The box then stays open until
        // MessaggioCon's guard closes it, and the answer check fails as well.
        const int16_t r = MessaggioCon(p.testo, p.stile, {}, [&p](MESSAGG& m) {
            const QRect schermo = m.screen()->availableGeometry();
            EXPECT_TRUE(schermo.contains(m.frameGeometry())) << m.frameGeometry().height() << " "
                                                             << m.frameGeometry().width();
            // Hidden buttons are skipped; the visible ones are compared in global coordinates,
            // because the screen's rectangle is global.
            for (QPushButton* b : m.findChildren<QPushButton*>())
                if (b->isVisible())
                    EXPECT_TRUE(schermo.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                        << b->objectName().toStdString();
            auto* etichetta = qobject_cast<EtichettaMessaggio*>(Etichetta(m, "Label1"));
            ASSERT_NE(etichetta, nullptr);
            // The label keeps the full height of the text even when it is taller than the window;
            // the scroll area then shows a part of it.
            EXPECT_GE(etichetta->height(), etichetta->altezzaTesto(etichetta->width()));
            QWidget* fuoco = m.focusWidget();
            ASSERT_NE(fuoco, nullptr);
            auto* area = m.findChild<QScrollArea*>(QStringLiteral("AreaTesto"));
            // Whether the text scrolls depends on the screen and the font, so both layouts are
            // accepted and each has its own checks.
            if (area == nullptr || !area->isVisible()) {
                // All of it in the window, above the buttons.
                EXPECT_TRUE(m.rect().contains(etichetta->geometry()));
            } else {
                EXPECT_TRUE(area->isAncestorOf(etichetta));
                EXPECT_TRUE(m.rect().contains(area->geometry()));
                EXPECT_LT(area->geometry().bottom(), Bottone(m, p.bottone)->y());
                QScrollBar* barra = area->verticalScrollBar();
                // The range must be exactly what does not fit: a label of 900 pixels in a viewport
                // of 300 gives 600. With less, the last lines could not be reached.
                EXPECT_EQ(barra->maximum(), etichetta->height() - area->viewport()->height());
                // The keys are sent to the focused button, not to the scroll area: the text has to
                // scroll while the button keeps the focus and the box stays open.
                QTest::keyClick(fuoco, Qt::Key_PageDown);
                EXPECT_GT(barra->value(), 0);
                QTest::keyClick(fuoco, Qt::Key_End);
                EXPECT_EQ(barra->value(), barra->maximum());
                QTest::keyClick(fuoco, Qt::Key_Home);
                EXPECT_EQ(barra->value(), 0);
                EXPECT_EQ(m.focusWidget(), fuoco);
                EXPECT_TRUE(m.isVisible());
            }
            test::Clicca(Bottone(m, p.bottone));
        });
        EXPECT_EQ(r, p.risposta);
    }
}

// The check above on smaller screens: 1366x768 (a list of fifty files once
// made the box 849 pixels tall there), 1024x600 and 640x480, narrower than
// the widest box.
TEST(MESSAGG, EveryBoxFitsASmallScreen)
{
    // Declared outside the loop so that the directory lasts through all three screen sizes.
    test::TempDir dir;
    for (const QSize schermo : {QSize(1366, 768), QSize(1024, 600), QSize(640, 480)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(schermo.width()).arg(schermo.height()).toStdString());
        QProcessEnvironment ambiente;
        // A fatal failure inside a helper function ends only the helper; the wrapper makes it end
        // this test too, before an unfinished environment is used.
        ASSERT_NO_FATAL_FAILURE(test::AmbienteConSchermo(QString::fromStdString(dir.path()), schermo, ambiente));
        // The test is chosen by its name as a string, which must be changed along with the name if
        // that test is renamed.
        test::PassaConAmbiente(QStringLiteral("MESSAGG.EveryBoxFitsTheScreenWithItsButtonsAndEveryLine"), ambiente);
    }
}

TEST(MessaggiRegistrati, RecordsAndAnswersFromTheQueueThenAffirmatively)
{
    {
        test::MessaggiRegistrati registro;
        // The first two calls take 7 and 0 from the queue. Once it is empty the answer is the
        // affirmative one for the style: 6 for 292 and 1 for 48.
        registro.rispondi({7, 0});
        EXPECT_EQ(Messaggio(QStringLiteral("a"), 292, {}), 7);
        EXPECT_EQ(Messaggio(QStringLiteral("b"), 65, QStringLiteral("t")), 0);
        EXPECT_EQ(Messaggio(QStringLiteral("c"), 292, {}), 6);
        EXPECT_EQ(Messaggio(QStringLiteral("d"), 48, QStringLiteral("Errore")), 1);
        Beep();
        const std::vector<test::MessaggioRegistrato> attesi = {
            {QStringLiteral("a"), 292, {}},
            {QStringLiteral("b"), 65, QStringLiteral("t")},
            {QStringLiteral("c"), 292, {}},
            {QStringLiteral("d"), 48, QStringLiteral("Errore")},
        };
        EXPECT_EQ(registro.messaggi(), attesi);
        // The expected entries above carry no answers, so the recorded answer is checked
        // separately.
        EXPECT_EQ(registro.messaggi()[1].risposta, 0);
        // Four messages and the direct Beep make five.
        EXPECT_EQ(registro.beep(), 5);
        // Clears the recorded messages and the beep count together.
        registro.azzera();
        EXPECT_TRUE(registro.vuoto());
        EXPECT_EQ(registro.beep(), 0);
    }
    // Gone with the helper: the window answers again.
    const int16_t r = MessaggioCon(QStringLiteral("e"), 48, {},
                                   [](MESSAGG& m) { Bottone(m, "command1")->click(); });
    EXPECT_EQ(r, 1);
}

} // namespace
} // namespace zp
