// The pop-up menus of the main window: their items, how a text field opens
// the text menu, the text-field commands and the commands handed to the
// spreadsheet and the word processor.
#include "platform/widgets/TestoRicco.h"
#include "shell/MenuPopup.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestiOstili.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zp {
namespace {

// A main window with its pop-up menus and a window with one field of each
// kind (the rich-text box the program's own), shown and active so that its
// fields can hold the focus.
class MenuPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window comes first because the pop-up menus are built on it and the fields
        // later open them through it.
        principale_ = std::make_unique<QWidget>();
        Crea_menu_popup(principale_.get());

        finestra_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(finestra_.get());
        riga_ = new QLineEdit(finestra_.get());
        riga2_ = new QLineEdit(finestra_.get());
        testo_ = new TestoRicco(finestra_.get());
        semplice_ = new QPlainTextEdit(finestra_.get());
        spin_ = new QSpinBox(finestra_.get());
        for (QWidget* w : std::initializer_list<QWidget*>{riga_, riga2_, testo_, semplice_, spin_}) {
            layout->addWidget(w);
            AbilitaMenuTesto(w);
        }
        finestra_->show();
        finestra_->activateWindow();
        // Activation arrives through events, so they are processed for up to 50 rounds. Without an
        // active window no field would hold the focus, and the commands, which work on the focused
        // field, would have no target; hence the assertion.
        for (int i = 0; i < 50 && QApplication::activeWindow() != finestra_.get(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), finestra_.get());
    }

    void TearDown() override
    {
        // The command tables are process-wide and the tests fill them with lambdas that refer to
        // their own locals. Emptying them keeps a later test from calling into variables that no
        // longer exist.
        Imposta_comandi_foglio({});
        Imposta_comandi_documento({});
        // A test may end with a menu still open; it is hidden before its owner is destroyed. The
        // loop needs principale_ to be set, so a test that resets it must create another.
        for (QMenu* m : principale_->findChildren<QMenu*>())
            m->hide();
        finestra_.reset();
        principale_.reset();
    }

    // Needs the main window: Menu_popup_principale() is null once principale_ has been destroyed.
    static QMenu* Menu(const char* nome) { return Menu_popup_principale()->Menu(QLatin1String(nome)); }

    // A shown QMenu is a top-level widget even when it has a parent, so all top-level widgets are
    // searched. Returns null when no menu is open.
    static QMenu* MenuAperto()
    {
        QMenu* aperto = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                aperto = m;
        return aperto;
    }

    // Delivers a press and a release straight to the widget. This neither moves the pointer nor
    // makes the platform produce a context-menu event, which is why those two are handled
    // separately in the tests. On release the set of held buttons is already empty.
    static void Premi(QWidget* w, Qt::MouseButton tasto)
    {
        const QPointF locale(5, 5);
        QMouseEvent premuto(QEvent::MouseButtonPress, locale, w->mapToGlobal(locale), tasto, tasto, Qt::NoModifier);
        QApplication::sendEvent(w, &premuto);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, locale, w->mapToGlobal(locale), tasto, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(w, &rilasciato);
    }

    // Closes the open menu; the offscreen platform leaves no window active
    // after a pop-up closes, so the window of the fields is made active again.
    void Chiudi_menu()
    {
        if (QMenu* m = MenuAperto())
            m->hide();
        finestra_->activateWindow();
        for (int i = 0; i < 50 && QApplication::activeWindow() != finestra_.get(); ++i)
            QApplication::processEvents();
    }

    // The window must be active for the focus to be granted. A failed assertion leaves this helper
    // but not the calling test, which goes on with the failure recorded.
    static void Metti_fuoco(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // Chooses an item of a menu the way a click does.
    static void Scegli(const char* chiave)
    {
        // An item is found by its key, held as the action's object name, in whichever menu has it.
        // Triggering the action needs no open menu and leaves the focus alone, so the command
        // meets the field the test prepared.
        QAction* azione = nullptr;
        for (const char* nome : {"PopMenu1", "PopMenu3", "PopMenu6", "pop6a"})
            for (QAction* a : Menu(nome)->actions())
                if (a->objectName() == QLatin1String(chiave))
                    azione = a;
        // Returns before the null pointer would be used; the calling test continues.
        ASSERT_NE(azione, nullptr) << chiave;
        azione->trigger();
    }

    std::unique_ptr<QWidget> principale_;
    std::unique_ptr<QWidget> finestra_;
    QLineEdit* riga_ = nullptr;
    QLineEdit* riga2_ = nullptr;
    // Holds a TestoRicco but is typed as its base, so the tests check it through the plain
    // QTextEdit interface.
    QTextEdit* testo_ = nullptr;
    QPlainTextEdit* semplice_ = nullptr;
    QSpinBox* spin_ = nullptr;
};

// Each menu as shown: "caption=key" for an item, "-" for a separator,
// "caption>menu" for a sub-menu item.
QString Contenuto(QMenu* menu)
{
    // Separators are tested first, then sub-menus, then plain items. The third entry of PopMenu6
    // thus gives "Inserisci campo>pop6a", with the name of the menu it opens in place of a key.
    QStringList voci;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            voci << QStringLiteral("-");
        else if (a->menu())
            voci << a->text() + QLatin1Char('>') + a->menu()->objectName();
        else
            voci << a->text() + QLatin1Char('=') + a->objectName();
    }
    return voci.join(QLatin1Char('|'));
}

TEST_F(MenuPopupTest, MenusShowTheirItemsInOrder)
{
    struct Atteso {
        const char* nome;
        const char* voci;
    };
    const Atteso attesi[] = {
        {"PopMenu1", "Taglia=popa|Copia=popb|Incolla=popc|-|Seleziona tutto=popd"},
        {"PopMenu3",
         "Inserisci cella (sposta a destra)=pop3a|Inserisci cella (sposta in basso)=pop3b|Inserisci riga=pop3c|"
         "Inserisci colonna=pop3d|-|Elimina cella (sposta a sinistra)=pop3e|Elimina cella (sposta in alto)=pop3f|"
         "Elimina riga=pop3g|Elimina colonna=pop3h|-|Altezza riga=pop3i|Larghezza colonna=pop3l|"
         "Larghezza colonna automatica=pop3m|-|Formato numero=pop3n|Ordinamento=pop3o|Somma automatica=pop3p|-|"
         "Impostazioni stampa=pop3r"},
        {"PopMenu6",
         "Inserisci immagine=pop6b|Inserisci testo=pop6c|Inserisci campo>pop6a|-|Taglia=pop6d|Copia=pop6e|"
         "Incolla=pop6f|Seleziona tutto=pop6g|-|Trova=pop6h|Sostituisci=pop6i|-|Formato foglio=pop6l|-|"
         "Invia a=pop6xx"},
        {"pop6a",
         "Cognome e nome=pop66a|Indirizzo=pop66c|Cap=pop66d|Città=pop66e|Provincia=pop66f|Telefono=pop66g|"
         "Email=pop66h|Fax=pop66i|Codice fiscale=pop66l"},
    };
    for (const Atteso& a : attesi) {
        QMenu* menu = Menu(a.nome);
        ASSERT_NE(menu, nullptr) << a.nome;
        // The captions go through UTF-8 because of "Città".
        EXPECT_EQ(Contenuto(menu), QString::fromUtf8(a.voci)) << a.nome;
        for (QAction* azione : menu->actions())
            EXPECT_TRUE(azione->isEnabled() && azione->isVisible() && !azione->isCheckable())
                << a.nome << " " << azione->text().toStdString();
    }
    // The built menus are the data other windows can read.
    ASSERT_EQ(Menu_popup().size(), 4u);
    // Counting from 0, this is the third entry of PopMenu6, "Inserisci campo": an entry of kind 2
    // opens a sub-menu and has no key, so there is no command to run for it.
    EXPECT_EQ(Menu_popup()[2].voci[2].tipo, 2);
    EXPECT_TRUE(Menu_popup()[2].voci[2].chiave.isEmpty());
}

TEST_F(MenuPopupTest, RightButtonOnAFieldOpensTheTextMenuAtThePointer)
{
    const QPoint puntatore(240, 180);
    // Set apart from the clicks, which fall at (5, 5) inside each field, so that the position
    // check below tells the pointer from the place of the event.
    QCursor::setPos(puntatore);
    // Mouse events of the two multi-line boxes arrive at their viewport, so the right button has
    // to be caught there and not on the box itself.
    for (QWidget* bersaglio : std::initializer_list<QWidget*>{riga_, testo_->viewport(), semplice_->viewport()}) {
        SCOPED_TRACE(bersaglio->metaObject()->className());
        // The focus starts on another field, so that the check at the end shows it reached the
        // clicked one.
        Metti_fuoco(riga2_);
        Premi(bersaglio, Qt::LeftButton);
        Premi(bersaglio, Qt::MiddleButton);
        EXPECT_EQ(MenuAperto(), nullptr);

        Premi(bersaglio, Qt::RightButton);
        QMenu* aperto = MenuAperto();
        ASSERT_EQ(aperto, Menu("PopMenu1"));
        EXPECT_EQ(aperto->pos(), QCursor::pos());
        // The clicked field holds the focus, so the command works on it.
        QWidget* campo = bersaglio == riga_ ? static_cast<QWidget*>(riga_)
                         : bersaglio == testo_->viewport() ? static_cast<QWidget*>(testo_)
                                                           : static_cast<QWidget*>(semplice_);
        EXPECT_EQ(QApplication::focusWidget(), campo);
        Chiudi_menu();
    }
}

TEST_F(MenuPopupTest, AWindowGivesTheMenuToTheFieldsItNamesOnly)
{
    QWidget altra;
    auto* layout = new QVBoxLayout(&altra);
    auto* riga = new QLineEdit(&altra);
    riga->setObjectName(QStringLiteral("Text1"));
    auto* esclusa = new QLineEdit(&altra);
    esclusa->setObjectName(QStringLiteral("text10"));
    auto* testo = new QTextEdit(&altra);
    testo->setObjectName(QStringLiteral("TextBox1"));
    auto* numero = new QDoubleSpinBox(&altra);
    numero->setObjectName(QStringLiteral("Perc(1)"));
    auto* numero2 = new QDoubleSpinBox(&altra);
    numero2->setObjectName(QStringLiteral("Perc(12)"));
    auto* scrivibile = new QComboBox(&altra);
    scrivibile->setObjectName(QStringLiteral("Combo1"));
    scrivibile->setEditable(true);
    auto* pulsante = new QPushButton(QStringLiteral("OK"), &altra);
    pulsante->setObjectName(QStringLiteral("Command1"));
    for (QWidget* w : std::initializer_list<QWidget*>{riga, esclusa, testo, numero, numero2, scrivibile, pulsante})
        layout->addWidget(w);
    // "Perc(*)" stands for all the fields of a numbered group, here Perc(1) and Perc(12). "Text1"
    // must not reach "text10". "Command1" is named too, but a button is no text field and gets no
    // menu.
    AbilitaMenuTestoCampi(&altra, {"Text1", "TextBox1", "Perc(*)", "Command1"});
    altra.show();
    altra.activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != &altra; ++i)
        QApplication::processEvents();

    struct Caso {
        QWidget* bersaglio;
        bool menu;
    };
    // A spin box and an editable combo box hold an inner line that receives the click, so the
    // event is sent to that line. The combo box takes text as well, yet gets no menu because the
    // list above leaves it out.
    const Caso casi[] = {
        {riga, true},           {esclusa, false},          {testo->viewport(), true},
        {numero->findChild<QLineEdit*>(), true}, {numero2->findChild<QLineEdit*>(), true},
        {scrivibile->lineEdit(), false}, {pulsante, false},
    };
    for (const Caso& c : casi) {
        Premi(c.bersaglio, Qt::RightButton);
        EXPECT_EQ(MenuAperto() == Menu("PopMenu1"), c.menu) << c.bersaglio->metaObject()->className();
        // The menu of one case would otherwise still be open when the next case looks for one.
        if (QMenu* m = MenuAperto())
            m->hide();
        altra.activateWindow();
        for (int i = 0; i < 50 && QApplication::activeWindow() != &altra; ++i)
            QApplication::processEvents();
    }
}

// Sends the context-menu event that a platform adds to a right click. Qt's text widgets would
// answer it with their own menu, which would then compete with PopMenu1.
TEST_F(MenuPopupTest, TheFieldsOwnContextMenuNeverOpens)
{
    for (QWidget* bersaglio : std::initializer_list<QWidget*>{riga_, testo_->viewport(), spin_->findChild<QLineEdit*>()}) {
        QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), bersaglio->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(bersaglio, &evento);
        QApplication::processEvents();
        EXPECT_EQ(MenuAperto(), nullptr) << bersaglio->metaObject()->className();
    }
}

TEST_F(MenuPopupTest, RightButtonKeepsTheSelectionForTheCommand)
{
    riga_->setText(QStringLiteral("Via Roma 12"));
    // Four characters from position 4 are "Roma". Had the right press moved the cursor, the
    // selection would be gone and the copy would leave the clipboard empty.
    riga_->setSelection(4, 4);
    Premi(riga_, Qt::RightButton);
    Scegli("popb");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Roma"));
}

TEST_F(MenuPopupTest, ShowingProceduresOpenTheirOwnMenu)
{
    struct Caso {
        void (*mostra)();
        const char* menu;
    };
    // The menus are not closed between the cases, so each procedure must itself lead to the
    // earlier menu being hidden for the count below to be 1.
    for (const Caso& c : {Caso{Menu_testo, "PopMenu1"}, Caso{Menu_foglio, "PopMenu3"}, Caso{Menu_documento, "PopMenu6"}}) {
        Metti_fuoco(riga_);
        c.mostra();
        EXPECT_EQ(MenuAperto(), Menu(c.menu));
        // Only one menu is open at a time.
        int aperti = 0;
        for (const char* nome : {"PopMenu1", "PopMenu3", "PopMenu6", "pop6a"})
            aperti += Menu(nome)->isVisible() ? 1 : 0;
        EXPECT_EQ(aperti, 1);
        // The focus has to stay on the field while a menu is open, because the text commands look
        // for the focused field when they run.
        EXPECT_EQ(QApplication::focusWidget(), riga_);
    }
}

// The text-field commands, checked on each kind of field through the
// field's own API.
class ComandiTesto : public MenuPopupTest {
protected:
    // The last cast is not checked: these helpers accept the three kinds that Campi() returns, and
    // another widget, such as the spin box, would yield a null pointer.
    QString Testo(QWidget* w)
    {
        if (auto* r = qobject_cast<QLineEdit*>(w))
            return r->text();
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return t->toPlainText();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    }
    // Replaces the text and selects lunghezza characters from inizio. A length of 0 places the
    // cursor there with nothing selected. The text is set first because setting it resets the
    // selection.
    void Imposta(QWidget* w, const QString& testo, int inizio, int lunghezza)
    {
        if (auto* r = qobject_cast<QLineEdit*>(w)) {
            r->setText(testo);
            r->setSelection(inizio, lunghezza);
            return;
        }
        // The first move drops the anchor and the second carries the position away from it, which
        // leaves the cursor at the end of the selection.
        auto seleziona = [&](QTextCursor c) {
            c.setPosition(inizio);
            c.setPosition(inizio + lunghezza, QTextCursor::KeepAnchor);
            return c;
        };
        if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setPlainText(testo);
            t->setTextCursor(seleziona(t->textCursor()));
        } else {
            auto* p = qobject_cast<QPlainTextEdit*>(w);
            p->setPlainText(testo);
            p->setTextCursor(seleziona(p->textCursor()));
        }
    }
    // The selection is read as a fragment because QTextCursor::selectedText() gives paragraph
    // separators in place of "\n", and would then differ from toPlainText() on a text of several
    // lines.
    QString Selezione(QWidget* w)
    {
        if (auto* r = qobject_cast<QLineEdit*>(w))
            return r->selectedText();
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return t->textCursor().selection().toPlainText();
        return qobject_cast<QPlainTextEdit*>(w)->textCursor().selection().toPlainText();
    }
    std::vector<QWidget*> Campi() { return {riga_, testo_, semplice_}; }
};

TEST_F(ComandiTesto, ClipboardCommandsOnEveryKindOfField)
{
    struct Caso {
        const char* descrizione;
        const char* testo;
        int inizio, lunghezza;
        const char* appunti_prima;
        const char* chiave;
        const char* testo_dopo;
        const char* appunti_dopo;
    };
    // Cut and copy without a selection still replace the clipboard, with an empty text: "vecchio"
    // is lost. Pasting an empty clipboard still removes the selection: from "Mario Rossi", six
    // characters from position 5 are " Rossi", and "Mario" remains.
    const Caso casi[] = {
        {"cut", "Mario Rossi", 6, 5, "vecchio", "popa", "Mario ", "Rossi"},
        {"cut without selection", "Mario Rossi", 3, 0, "vecchio", "popa", "Mario Rossi", ""},
        {"copy", "Mario Rossi", 0, 5, "vecchio", "popb", "Mario Rossi", "Mario"},
        {"copy without selection", "Mario Rossi", 2, 0, "vecchio", "popb", "Mario Rossi", ""},
        {"paste over the selection", "Mario Rossi", 6, 5, "Bianchi", "popc", "Mario Bianchi", "Bianchi"},
        {"paste at the cursor", "Mario", 5, 0, " Verdi", "popc", "Mario Verdi", " Verdi"},
        {"paste of an empty clipboard", "Mario Rossi", 5, 6, "", "popc", "Mario", ""},
    };
    for (QWidget* campo : Campi()) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(campo->metaObject()->className()) + ": " + c.descrizione);
            Metti_fuoco(campo);
            // The earlier content is set anew for each case, since the clipboard is shared and the
            // previous case has left its own result on it.
            QApplication::clipboard()->setText(QString::fromUtf8(c.appunti_prima));
            Imposta(campo, QString::fromUtf8(c.testo), c.inizio, c.lunghezza);
            Scegli(c.chiave);
            EXPECT_EQ(Testo(campo), QString::fromUtf8(c.testo_dopo));
            EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.appunti_dopo));
        }
    }
}

TEST_F(ComandiTesto, SelectAllSelectsTheWholeTextOrNothing)
{
    for (QWidget* campo : Campi()) {
        for (const char* testo : {"Condominio Aurora\nscala B", ""}) {
            Metti_fuoco(campo);
            // Starts with nothing selected, so a selection found afterwards comes from the
            // command. For the empty text both sides of the comparison are empty.
            Imposta(campo, QString::fromUtf8(testo), 0, 0);
            Scegli("popd");
            EXPECT_EQ(Selezione(campo), Testo(campo)) << campo->metaObject()->className();
        }
    }
}

TEST_F(ComandiTesto, CopyAndCutReplaceNonTextDataOnTheClipboard)
{
    for (const char* chiave : {"popa", "popb"}) {
        QImage immagine(4, 4, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        // The image must be gone after the command and not merely joined by the text, so both the
        // kind of data and the text are checked.
        QApplication::clipboard()->setImage(immagine);
        Metti_fuoco(riga_);
        Imposta(riga_, QStringLiteral("abc"), 0, 2);
        Scegli(chiave);
        EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage()) << chiave;
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
    }
}

TEST_F(ComandiTesto, PasteOfNonTextDataClearsTheSelection)
{
    QImage immagine(4, 4, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    // An image gives no text to insert, so the paste acts like that of an empty clipboard: the
    // selected " Rossi" is removed and "Mario" remains.
    QApplication::clipboard()->setImage(immagine);
    Metti_fuoco(riga_);
    Imposta(riga_, QStringLiteral("Mario Rossi"), 5, 6);
    Scegli("popc");
    EXPECT_EQ(riga_->text(), QStringLiteral("Mario"));
}

TEST_F(ComandiTesto, CommandsWorkOnTheFieldThatHoldsTheFocusWhenChosen)
{
    riga_->setText(QStringLiteral("primo"));
    riga2_->setText(QStringLiteral("secondo"));
    Metti_fuoco(riga_);
    // The menu is opened while the first field has the focus, and the focus then moves. The
    // command must look up its field when it is chosen; a field remembered at opening would select
    // "primo" instead.
    Menu_testo();
    Metti_fuoco(riga2_);
    Scegli("popd");
    EXPECT_EQ(riga2_->selectedText(), QStringLiteral("secondo"));
    EXPECT_FALSE(riga_->hasSelectedText());
}

TEST_F(ComandiTesto, ReadOnlyFieldsAreCopiedButNeverChanged)
{
    QApplication::clipboard()->setText(QStringLiteral("incollato"));
    riga_->setReadOnly(true);
    testo_->setReadOnly(true);
    // Imposta() can still fill the fields, because read-only stops the user's editing and not
    // setText(). Cut turns into a copy here: the first five characters of "1.234,50", "1.234",
    // reach the clipboard and the text stays whole.
    for (QWidget* campo : std::initializer_list<QWidget*>{riga_, testo_}) {
        Metti_fuoco(campo);
        Imposta(campo, QStringLiteral("1.234,50"), 0, 5);
        Scegli("popc");
        EXPECT_EQ(Testo(campo), QStringLiteral("1.234,50"));
        Scegli("popa");
        EXPECT_EQ(Testo(campo), QStringLiteral("1.234,50"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.234"));
        // The cut has replaced the clipboard, so the text to paste is put back for the next field.
        QApplication::clipboard()->setText(QStringLiteral("incollato"));
    }
}

TEST_F(ComandiTesto, PasswordFieldsNeverGiveTheirTextToTheClipboard)
{
    riga_->setEchoMode(QLineEdit::Password);
    Metti_fuoco(riga_);
    for (const char* chiave : {"popa", "popb"}) {
        // The clipboard must keep "appunti": on a password field cut and copy leave it alone,
        // unlike the same commands without a selection, which empty it.
        QApplication::clipboard()->setText(QStringLiteral("appunti"));
        Imposta(riga_, QStringLiteral("segreta"), 0, 7);
        Scegli(chiave);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("appunti")) << chiave;
        EXPECT_EQ(riga_->text(), QStringLiteral("segreta")) << chiave;
    }
    // Pasting into it still works.
    Imposta(riga_, QString(), 0, 0);
    Scegli("popc");
    EXPECT_EQ(riga_->text(), QStringLiteral("appunti"));
}

// "Incolla" puts the clipboard's text into a rich-text box judged as Ctrl+V
// judges it: what the box could not lay out is refused in one message and
// the box keeps its text.
TEST_F(ComandiTesto, PasteIntoARichTextBoxIsJudgedAsAPaste)
{
    // The ending shared by both refusals. The messages break their lines with a carriage return,
    // character 13, and not with "\n".
    const QString dopo = QStringLiteral(": il programma non riesce a impaginarlo in tempi utili.") + QChar(13)
        + QStringLiteral("Copiarlo a parti più piccole.");
    // The two refused texts go past different limits. The first is a million lines of five
    // characters, five million in all. The second has 70,000 characters in a row with no blank,
    // above the 65,536 named in its message. The third is ordinary and shows that line breaks
    // alone are no reason to refuse.
    const struct {
        const char* caso;
        QString appunti;
        QString rifiuto; // empty: pasted
    } casi[] = {
        {"a million lines", test::Ripeti_pezzo(QStringLiteral("riga\n"), 1000000),
         QStringLiteral("Il testo ha troppe righe e caratteri da impaginare") + dopo},
        {"70,000 characters without a blank", QString(70000, QLatin1Char('a')),
         QStringLiteral("Il testo ha più di 65.536 caratteri di seguito senza uno spazio") + dopo},
        {"two lines", QStringLiteral("riga 1\nriga 2"), QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        test::MessaggiRegistrati messaggi;
        Metti_fuoco(testo_);
        QApplication::clipboard()->setText(c.appunti);
        // The cursor is placed after the five characters of "Nota ", so an accepted text is added
        // at the end and a refused one leaves exactly "Nota ".
        Imposta(testo_, QStringLiteral("Nota "), 5, 0);
        Scegli("popc");
        if (c.rifiuto.isEmpty()) {
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            EXPECT_EQ(testo_->toPlainText(), QStringLiteral("Nota ") + c.appunti);
        } else {
            // Must stop here when no message was recorded, since the next check reads the last
            // one.
            ASSERT_EQ(messaggi.conta(), 1);
            EXPECT_EQ(messaggi.ultimo(),
                      (test::MessaggioRegistrato{QStringLiteral("Impossibile incollare il testo.") + QChar(13)
                                                     + c.rifiuto,
                                                 48, QStringLiteral("Errore")}));
            EXPECT_EQ(testo_->toPlainText(), QStringLiteral("Nota "));
        }
    }
    // The clipboard outlives the test, so it is left empty for the tests that follow.
    QApplication::clipboard()->clear();
}

TEST_F(ComandiTesto, PasteKeepsTheRulesOfTheField)
{
    Metti_fuoco(riga_);
    // A one-line field takes the first line only.
    QApplication::clipboard()->setText(QStringLiteral("Via Roma 1\r\n00100 Roma"));
    Imposta(riga_, QString(), 0, 0);
    Scegli("popc");
    EXPECT_EQ(riga_->text(), QStringLiteral("Via Roma 1"));
    // Its length limit holds.
    riga_->setMaxLength(5);
    // Ten characters into a field limited to five: the first five, "01234", are kept and the rest
    // is dropped.
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    Imposta(riga_, QString(), 0, 0);
    Scegli("popc");
    EXPECT_EQ(riga_->text(), QStringLiteral("01234"));
    // A multi-line box keeps every line.
    Metti_fuoco(semplice_);
    QApplication::clipboard()->setText(QStringLiteral("riga 1\nriga 2"));
    Imposta(semplice_, QString(), 0, 0);
    Scegli("popc");
    EXPECT_EQ(semplice_->toPlainText(), QStringLiteral("riga 1\nriga 2"));
}

TEST_F(ComandiTesto, SpinBoxTextIsReachedThroughItsLine)
{
    // The range comes first: a QSpinBox starts with a maximum of 99 and would reduce 1250 to that.
    spin_->setRange(0, 9999);
    spin_->setValue(1250);
    Metti_fuoco(spin_);
    // The focus was given to the spin box, which is none of the three text widgets. Both commands
    // have to find the line inside it: the first selects "1250" and the second copies it.
    Scegli("popd");
    Scegli("popb");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1250"));
}

TEST_F(MenuPopupTest, SpreadsheetCommandsGoToTheInstalledSpreadsheet)
{
    std::vector<std::string> chiamate;
    auto registra = [&](std::string s) { chiamate.push_back(std::move(s)); };
    ComandiFoglio comandi;
    comandi.inserisci = [&](int16_t t) { registra("inserisci " + std::to_string(t)); };
    comandi.elimina = [&](int16_t t) { registra("elimina " + std::to_string(t)); };
    // Takes down tipo_misura_foglio at the time of the call, which proves that the kind is set
    // before the function runs: 1 for the row height, 2 for the column width.
    comandi.misura = [&] { registra("misura " + std::to_string(tipo_misura_foglio)); };
    comandi.larghezza_automatica = [&] { registra("automatica"); };
    comandi.formato_numero = [&] { registra("formato"); };
    comandi.ordinamento = [&] { registra("ordinamento"); };
    comandi.somma_automatica = [&] { registra("somma"); };
    comandi.impostazioni_stampa = [&] { registra("stampa"); };
    Imposta_comandi_foglio(comandi);

    struct Caso {
        const char* chiave;
        const char* chiamata;
    };
    // Insert and delete share one function each, told apart by a number from 1 to 4 in the order
    // of the menu items.
    const Caso casi[] = {
        {"pop3a", "inserisci 1"}, {"pop3b", "inserisci 2"}, {"pop3c", "inserisci 3"}, {"pop3d", "inserisci 4"},
        {"pop3e", "elimina 1"},   {"pop3f", "elimina 2"},   {"pop3g", "elimina 3"},   {"pop3h", "elimina 4"},
        {"pop3i", "misura 1"},    {"pop3l", "misura 2"},    {"pop3m", "automatica"},  {"pop3n", "formato"},
        {"pop3o", "ordinamento"}, {"pop3p", "somma"},       {"pop3r", "stampa"},
    };
    for (const Caso& c : casi) {
        chiamate.clear();
        Scegli(c.chiave);
        // The whole list is compared, so a key that called two functions, or the right one twice,
        // would fail as well.
        EXPECT_EQ(chiamate, std::vector<std::string>{c.chiamata}) << c.chiave;
    }
    // The measure kind stays as the last command left it.
    EXPECT_EQ(tipo_misura_foglio, 2);
}

TEST_F(MenuPopupTest, WordProcessorCommandsGoToTheInstalledEditor)
{
    std::vector<std::string> chiamate;
    auto registra = [&](std::string s) { chiamate.push_back(std::move(s)); };
    ComandiDocumento comandi;
    comandi.inserisci_immagine = [&] { registra("immagine"); };
    comandi.inserisci_testo = [&] { registra("testo"); };
    // Three items share this function, with 1 for cut, 2 for copy and 3 for paste; find and
    // replace likewise share the next but one, with 1 and 2.
    comandi.appunti = [&](int16_t a) { registra("appunti " + std::to_string(a)); };
    comandi.seleziona_tutto = [&] { registra("tutto"); };
    comandi.trova_sostituisci = [&](int16_t m) { registra("trova " + std::to_string(m)); };
    comandi.formato_foglio = [&] { registra("formato"); };
    comandi.invia_a = [&] { registra("invia"); };
    comandi.inserisci_campo = [&](const QString& t) { registra("campo " + t.toStdString()); };
    Imposta_comandi_documento(comandi);

    struct Caso {
        const char* chiave;
        const char* chiamata;
    };
    // The text inserted for a field is its name in square brackets, and it is not always the
    // caption of the item: "Cognome e nome" gives "[Cognome nome]" and "Provincia" gives
    // "[Prov.]".
    const Caso casi[] = {
        {"pop6b", "immagine"},  {"pop6c", "testo"},   {"pop6d", "appunti 1"}, {"pop6e", "appunti 2"},
        {"pop6f", "appunti 3"}, {"pop6g", "tutto"},   {"pop6h", "trova 1"},   {"pop6i", "trova 2"},
        {"pop6l", "formato"},   {"pop6xx", "invia"},
        {"pop66a", "campo [Cognome nome]"},  {"pop66c", "campo [Indirizzo]"}, {"pop66d", "campo [Cap]"},
        {"pop66e", "campo [Città]"},          {"pop66f", "campo [Prov.]"},     {"pop66g", "campo [Telefono]"},
        {"pop66h", "campo [Email]"},          {"pop66i", "campo [Fax]"},       {"pop66l", "campo [Codice fiscale]"},
    };
    for (const Caso& c : casi) {
        chiamate.clear();
        Scegli(c.chiave);
        EXPECT_EQ(chiamate, std::vector<std::string>{c.chiamata}) << c.chiave;
    }

    // "Inserisci campo" runs no command of its own; an unknown key runs none.
    chiamate.clear();
    Menu("pop6a")->menuAction()->trigger();
    Esegui_comando_popup(QStringLiteral("pop6a"));
    // Keys are compared with their case: "POP6B" is not "pop6b" and inserts no image.
    Esegui_comando_popup(QStringLiteral("POP6B"));
    EXPECT_TRUE(chiamate.empty());
}

TEST_F(MenuPopupTest, WithoutInstalledWindowsTheirCommandsDoNothing)
{
    riga_->setText(QStringLiteral("invariato"));
    Metti_fuoco(riga_);
    // Set to a value neither measure command uses, so that the final check shows the loop has
    // changed it.
    tipo_misura_foglio = 0;
    // Runs the plain items of the other menus, leaving out separators and sub-menus. PopMenu1 is
    // skipped because its commands work on the focused field without any installed window. In menu
    // order "pop3i" sets the measure kind to 1 and then "pop3l" sets it to 2, the value found at
    // the end.
    for (const DatiMenuPopup& menu : Menu_popup())
        if (menu.nome != QLatin1String("PopMenu1"))
            for (const VocePopup& voce : menu.voci)
                if (voce.tipo == 0)
                    Esegui_comando_popup(voce.chiave);
    EXPECT_EQ(riga_->text(), QStringLiteral("invariato"));
    EXPECT_EQ(tipo_misura_foglio, 2); // set before the missing dialog
}

TEST_F(MenuPopupTest, WithoutTheMainWindowNoMenuOpens)
{
    // Destroying the main window takes its menus with it. The fields outlive it and still react to
    // the right button, so both the click and the direct call must cope with there being no menus.
    principale_.reset();
    EXPECT_EQ(Menu_popup_principale(), nullptr);
    Metti_fuoco(riga_);
    Premi(riga_, Qt::RightButton);
    Menu_foglio();
    EXPECT_EQ(MenuAperto(), nullptr);
    principale_ = std::make_unique<QWidget>(); // for TearDown
}

} // namespace
} // namespace zp
