// The keyboard rules of every window: a button's shortcut leaves the field
// as a click does, a refusal on leaving stops the click or the shortcut that
// caused it (one message, the button not pressed, not left drawn down, also
// under the real message window), Esc acts only where the window answers it,
// a window opens on the first control of its tab order, an Alt letter that
// several controls share moves the focus to the next of them and presses
// none, one that no control has types nothing,
// Enter presses the button that has the focus, and no grid keeps the
// keyboard.
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Messaggio.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/UscitaFinestra.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace zp;
using namespace zp::test;

namespace {

// A registration form: a code whose leaving looks up its name (and refuses
// an unknown code: its message, the focus back), an amount, and
// "&Registra", which stores what the form shows at that moment.
struct FormRegistrazione {
    QWidget finestra;
    QLineEdit* codice;
    CampoNumero* importo;
    QLabel* nome;
    QPushButton* registra;
    QPushButton* annulla;
    QStringList registrati;  // "name|amount" at each press of "&Registra"
    int uscite = 0;

    FormRegistrazione()
    {
        finestra.setObjectName(QStringLiteral("PROVAREG"));
        auto* l = new QVBoxLayout(&finestra);
        codice = new QLineEdit(&finestra);
        codice->setObjectName(QStringLiteral("Text2"));
        importo = new CampoNumero(QStringLiteral("Text3"), 6, 2, false, &finestra);
        importo->RiscriviUscendo(true);
        nome = new QLabel(&finestra);
        registra = new QPushButton(QStringLiteral("&Registra"), &finestra);
        annulla = new QPushButton(QStringLiteral("&Annulla"), &finestra);
        for (QWidget* w : {static_cast<QWidget*>(codice), static_cast<QWidget*>(importo),
                           static_cast<QWidget*>(nome), static_cast<QWidget*>(registra),
                           static_cast<QWidget*>(annulla)})
            l->addWidget(w);
        SuUscita(codice, &finestra, [this] {
            ++uscite;
            if (codice->text() == QLatin1String("1")) {
                nome->setText(QStringLiteral("Rossi Mario"));
            } else if (codice->text() == QLatin1String("2")) {
                // Found: the form goes on to the amount by itself.
                nome->setText(QStringLiteral("Bianchi Anna"));
                importo->setFocus();
            } else if (!codice->text().isEmpty()) {
                nome->clear();
                ErroreCampo(QStringLiteral("Codice non registrato"));
                codice->setFocus();
            }
        });
        QObject::connect(registra, &QPushButton::clicked, [this] {
            registrati << nome->text() + u'|' + importo->text();
        });
        QObject::connect(annulla, &QPushButton::clicked, &finestra, &QWidget::close);
        MostraPerClic(&finestra);
    }
};

// Errors of the fields told through the program's message box.
// Those installed before are put back at the end, for the tests that follow.
struct MessaggiDeiCampi {
    MessaggiDeiCampi()
        : prima(ImpostaAvvisiCampi([] {},
                                   [](const QString& testo) { Messaggio(testo, 48, QStringLiteral("Errore")); }))
    {
    }
    ~MessaggiDeiCampi() { ImpostaAvvisiCampi(prima.beep, prima.errore); }
    const AvvisiCampi prima;
};

// Presses the button the way the case says, from where the focus is.
enum class Modo { TabPoiClic, Clic, Scorciatoia };

void Premi(FormRegistrazione& f, Modo modo)
{
    switch (modo) {
    case Modo::TabPoiClic:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Clicca(f.registra);
        break;
    case Modo::Clic:
        Clicca(f.registra);
        break;
    case Modo::Scorciatoia:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        // The button shows its press for a moment, then acts.
        (void)QTest::qWaitFor([&f] { return !f.registra->isDown(); }, 10000);
        break;
    }
    QApplication::processEvents();
}

const char* NomeModo(Modo modo)
{
    switch (modo) {
    case Modo::TabPoiClic: return "Tab then a click";
    case Modo::Clic: return "a click from the field";
    case Modo::Scorciatoia: return "Alt+R from the field";
    }
    return "";
}

} // namespace

TEST(RegoleTastieraTest, AShortcutLeavesTheFieldAsAClickDoes)
{
    for (Modo modo : {Modo::TabPoiClic, Modo::Clic, Modo::Scorciatoia}) {
        SCOPED_TRACE(NomeModo(modo));
        MessaggiRegistrati messaggi;
        // The amount typed last, then the code: the button is pressed
        // straight from the code's field.
        FormRegistrazione f;
        f.importo->setFocus(Qt::MouseFocusReason);
        Digita(f.importo, QStringLiteral("1.200"));
        f.codice->setFocus(Qt::MouseFocusReason);
        Digita(f.codice, QStringLiteral("1"));
        f.uscite = 0;
        Premi(f, modo);
        EXPECT_EQ(f.registrati, QStringList{QStringLiteral("Rossi Mario|1200,00")});
        EXPECT_EQ(f.uscite, 1);
        EXPECT_TRUE(messaggi.vuoto());
        EXPECT_FALSE(f.registra->isDown());

        // The amount retyped and the button pressed straight from it: its
        // text is judged and rewritten first.
        f.importo->setFocus(Qt::MouseFocusReason);
        Riscrivi(f.importo, QStringLiteral("2000"));
        Premi(f, modo);
        ASSERT_EQ(f.registrati.size(), 2);
        EXPECT_EQ(f.registrati.at(1), QStringLiteral("Rossi Mario|2000,00"));
    }
}

TEST(RegoleTastieraTest, ALeavingThatHandsTheFocusOnRefusesNothing)
{
    for (Modo modo : {Modo::Clic, Modo::Scorciatoia}) {
        SCOPED_TRACE(NomeModo(modo));
        MessaggiRegistrati messaggi;
        FormRegistrazione f;
        f.codice->setFocus(Qt::MouseFocusReason);
        Digita(f.codice, QStringLiteral("2"));
        Premi(f, modo);
        EXPECT_EQ(f.registrati, QStringList{QStringLiteral("Bianchi Anna|")});
        EXPECT_TRUE(messaggi.vuoto());
        EXPECT_FALSE(f.registra->isDown());
    }
}

TEST(RegoleTastieraTest, ARefusalOnLeavingStopsTheButtonWithOneMessage)
{
    const struct {
        const char* caso;
        std::function<void(FormRegistrazione&)> scrivi;  // leaves the focus in the refused field
        QString messaggio;
    } rifiuti[] = {
        {"an unknown code",
         [](FormRegistrazione& f) {
             f.codice->setFocus(Qt::MouseFocusReason);
             Digita(f.codice, QStringLiteral("7"));
         },
         QStringLiteral("Codice non registrato")},
        {"an amount that is no number",
         [](FormRegistrazione& f) {
             f.importo->setFocus(Qt::MouseFocusReason);
             Digita(f.importo, QStringLiteral("1.2.3"));
         },
         QStringLiteral("Il numero inserito non è valido")},
    };
    for (const auto& r : rifiuti) {
        for (Modo modo : {Modo::Clic, Modo::Scorciatoia}) {
            SCOPED_TRACE(std::string(r.caso) + ", " + NomeModo(modo));
            MessaggiDeiCampi campi;
            MessaggiRegistrati messaggi;
            FormRegistrazione f;
            r.scrivi(f);
            QWidget* rifiutato = QApplication::focusWidget();
            Premi(f, modo);
            EXPECT_EQ(messaggi.testi(), QStringList{r.messaggio});
            EXPECT_TRUE(f.registrati.isEmpty());
            EXPECT_FALSE(f.registra->isDown());
            EXPECT_EQ(QApplication::focusWidget(), rifiutato);
            // Put right, the next click goes through.
            messaggi.azzera();
            if (rifiutato == f.codice)
                Riscrivi(f.codice, QStringLiteral("1"));
            else
                Riscrivi(f.importo, QStringLiteral("5"));
            Clicca(f.registra);
            EXPECT_EQ(f.registrati.size(), 1);
            EXPECT_TRUE(messaggi.vuoto());
        }
    }
}

// Under the real message window the refusal is answered inside the
// window's own event loop, after the click that caused it has begun.
TEST(RegoleTastieraTest, ARefusalAnsweredInTheMessageWindowStopsTheClick)
{
    for (Modo modo : {Modo::Clic, Modo::Scorciatoia}) {
        SCOPED_TRACE(NomeModo(modo));
        MessaggiDeiCampi campi;
        FormRegistrazione f;
        f.codice->setFocus(Qt::MouseFocusReason);
        Digita(f.codice, QStringLiteral("7"));
        qsizetype finestre_viste = 0;
        {
            InvioAiMessaggi utente;
            Premi(f, modo);
            finestre_viste = utente.viste();
        }
        EXPECT_EQ(finestre_viste, 1);
        EXPECT_TRUE(f.registrati.isEmpty());
        EXPECT_FALSE(f.registra->isDown());
        // (The window is active again once the system gives it back.)
        EXPECT_EQ(f.finestra.focusWidget(), f.codice);
        // Nothing of the stopped click is left over: the next click works.
        MostraPerClic(&f.finestra);
        Riscrivi(f.codice, QStringLiteral("1"));
        Clicca(f.registra);
        EXPECT_EQ(f.registrati.size(), 1);
    }
}

TEST(RegoleTastieraTest, EscActsOnlyInTheWindowsThatAnswerIt)
{
    const struct {
        const char* finestra;
        bool dialogo;
        bool chiusa;     // the window closes
        bool annullato;  // through its cancel button
    } casi[] = {
        {"VISSPE", false, true, false},   // closes
        {"REGCC", false, true, true},     // presses "&Annulla"
        {"REGSPE", false, false, false},  // no Esc: stays, the text kept
        {"APRICONDO", true, false, false},
        {"fogliod1", true, true, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        QPointer<QWidget> finestra = c.dialogo ? new QDialog : new QWidget;
        finestra->setObjectName(QString::fromLatin1(c.finestra));
        auto* l = new QVBoxLayout(finestra);
        auto* descrizione = new QLineEdit(finestra);
        auto* annulla = new QPushButton(QStringLiteral("&Annulla"), finestra);
        l->addWidget(descrizione);
        l->addWidget(annulla);
        bool annullato = false;
        QObject::connect(annulla, &QPushButton::clicked, [&annullato, finestra] {
            annullato = true;
            finestra->close();
        });
        MostraPerClic(finestra);
        descrizione->setFocus(Qt::MouseFocusReason);
        Digita(descrizione, QStringLiteral("abc"));
        QTest::keyClick(descrizione, Qt::Key_Escape);
        EXPECT_EQ(!finestra->isVisible(), c.chiusa);
        EXPECT_EQ(annullato, c.annullato);
        EXPECT_EQ(descrizione->text(), QStringLiteral("abc"));
        delete finestra.data();
    }
}

TEST(RegoleTastieraTest, EscDropsTheEditOfAGridCellOnly)
{
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("REGSPESE"));
    auto* l = new QVBoxLayout(&finestra);
    auto* griglia = new QTableWidget(2, 2, &finestra);
    l->addWidget(griglia);
    griglia->setItem(0, 0, new QTableWidgetItem(QStringLiteral("uno")));
    MostraPerClic(&finestra);
    griglia->setFocus();
    griglia->setCurrentCell(0, 0);
    griglia->editItem(griglia->item(0, 0));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, griglia);
    QTest::keyClicks(editor, QStringLiteral("due"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(griglia->item(0, 0)->text(), QStringLiteral("uno"));
    QTest::keyClick(griglia, Qt::Key_Escape);
    EXPECT_TRUE(finestra.isVisible());
}

TEST(RegoleTastieraTest, AWindowOpensOnTheFirstControlOfItsTabOrder)
{
    // A window of tabs: the first field of the first tab, not the tab strip.
    {
        QWidget finestra;
        finestra.setObjectName(QStringLiteral("APRICONDO"));
        auto* l = new QVBoxLayout(&finestra);
        auto* schede = new QTabWidget(&finestra);
        auto* pagina = new QWidget;
        auto* lp = new QVBoxLayout(pagina);
        auto* descrizione = new QLineEdit(pagina);
        lp->addWidget(descrizione);
        lp->addWidget(new QLineEdit(pagina));
        schede->addTab(pagina, QStringLiteral("Dati"));
        schede->addTab(new QWidget, QStringLiteral("Altro"));
        l->addWidget(schede);
        MostraPerClic(&finestra);
        EXPECT_EQ(QApplication::focusWidget(), descrizione);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Condominio Aurora"));
        EXPECT_EQ(descrizione->text(), QStringLiteral("Condominio Aurora"));
    }
    // A window that gives the focus to a control of its own keeps it.
    {
        QWidget finestra;
        finestra.setObjectName(QStringLiteral("REGCONT"));
        auto* l = new QVBoxLayout(&finestra);
        l->addWidget(new QLineEdit(&finestra));
        auto* data = new QLineEdit(&finestra);
        l->addWidget(data);
        data->setFocus();
        MostraPerClic(&finestra);
        EXPECT_EQ(QApplication::focusWidget(), data);
    }
}

TEST(RegoleTastieraTest, EnterPressesTheDefaultButtonWhereThereIsOne)
{
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("STAMOVCC"));
    auto* l = new QVBoxLayout(&finestra);
    auto* campo = new QLineEdit(&finestra);
    auto* ok = new QPushButton(QStringLiteral("OK"), &finestra);
    l->addWidget(campo);
    l->addWidget(ok);
    SegnaPredefinito(ok);
    int stampe = 0;
    QObject::connect(ok, &QPushButton::clicked, [&stampe] { ++stampe; });
    MostraPerClic(&finestra);
    campo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(stampe, 1);
}

// A budget form: "&Inserisci" and "R&ichiama" share I, "&Importo" (a label
// of the amount) too; "&Registra" alone has R.
struct FormLettere {
    QWidget finestra;
    QLineEdit* descrizione;
    QLineEdit* importo;
    QPushButton* inserisci;
    QPushButton* richiama;
    QPushButton* registra;

    FormLettere()
    {
        finestra.setObjectName(QStringLiteral("REGPREV"));
        auto* l = new QVBoxLayout(&finestra);
        descrizione = new QLineEdit(&finestra);
        auto* etichetta = new QLabel(QStringLiteral("&Importo"), &finestra);
        importo = new QLineEdit(&finestra);
        etichetta->setBuddy(importo);
        inserisci = new QPushButton(QStringLiteral("&Inserisci"), &finestra);
        richiama = new QPushButton(QStringLiteral("R&ichiama"), &finestra);
        registra = new QPushButton(QStringLiteral("&Registra"), &finestra);
        for (QWidget* w : {static_cast<QWidget*>(descrizione), static_cast<QWidget*>(etichetta),
                           static_cast<QWidget*>(importo), static_cast<QWidget*>(inserisci),
                           static_cast<QWidget*>(richiama), static_cast<QWidget*>(registra)})
            l->addWidget(w);
        MostraPerClic(&finestra);
        descrizione->setFocus(Qt::MouseFocusReason);
    }
};

// A letter that several controls share moves the focus to the next of them
// after the focus, round from the last to the first, and presses none (the
// label hands the focus to its field); Enter or Space then presses the
// button reached.
TEST(RegoleTastieraTest, ALetterSharedBySeveralControlsMovesTheFocusAmongThemAndPressesNone)
{
    MessaggiRegistrati messaggi;
    FormLettere f;
    QSignalSpy inseriti(f.inserisci, &QPushButton::clicked);
    QSignalSpy richiamati(f.richiama, &QPushButton::clicked);
    const struct {
        QWidget* da;     // where the focus is
        QWidget* fuoco;  // where the letter takes it
    } passi[] = {
        {f.descrizione, f.importo},
        {f.importo, f.inserisci},
        {f.inserisci, f.richiama},
        {f.richiama, f.importo},  // from the last back to the first
        {f.registra, f.importo},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.da->metaObject()->className() + (" " + p.da->objectName()).toStdString());
        p.da->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(p.da, Qt::Key_I, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), p.fuoco);
        EXPECT_EQ(inseriti.count(), 0);
        EXPECT_EQ(richiamati.count(), 0);
        EXPECT_FALSE(f.inserisci->isDown());
        EXPECT_FALSE(f.richiama->isDown());
        // Nothing typed where the focus was.
        EXPECT_EQ(f.importo->text(), QString());
    }
    // Enter, or Space, presses the button the letter reached.
    f.importo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f.importo, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.inserisci);
    QTest::keyClick(f.inserisci, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&inseriti] { return inseriti.count() == 1; }, 10000));
    QTest::keyClick(f.inserisci, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.richiama);
    QTest::keyClick(f.richiama, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&richiamati] { return richiamati.count() == 1; }, 10000));
    EXPECT_EQ(inseriti.count(), 1);
    EXPECT_TRUE(messaggi.vuoto());
}

// Only the controls the user can reach share a letter: one hidden (on a
// page not shown) or disabled does not count, and a letter left to one
// button presses it, the focus on it as a click leaves it.
TEST(RegoleTastieraTest, AHiddenOrDisabledControlDoesNotShareItsLetter)
{
    const struct {
        const char* caso;
        bool richiama_nascosto, richiama_disabilitato, importo_disabilitato;
        bool premuto;  // "&Inserisci" pressed; else only the focus on it
    } casi[] = {
        {"all shown", false, false, false, false},
        {"R&ichiama hidden", true, false, false, false},
        {"R&ichiama disabled", false, true, false, false},
        {"R&ichiama hidden, the label's field disabled", true, false, true, true},
        {"R&ichiama disabled, the label's field disabled", false, true, true, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FormLettere f;
        f.richiama->setVisible(!c.richiama_nascosto);
        f.richiama->setEnabled(!c.richiama_disabilitato);
        f.importo->setEnabled(!c.importo_disabilitato);
        QSignalSpy inseriti(f.inserisci, &QPushButton::clicked);
        QSignalSpy richiamati(f.richiama, &QPushButton::clicked);
        // From the amount (from the description when it is disabled): the
        // next control of the letter is "&Inserisci".
        QWidget* da = c.importo_disabilitato ? static_cast<QWidget*>(f.descrizione) : f.importo;
        da->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(da, Qt::Key_I, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f.inserisci);
        if (c.premuto) {
            EXPECT_TRUE(QTest::qWaitFor([&inseriti] { return inseriti.count() == 1; }, 10000));
        } else {
            EXPECT_FALSE(f.inserisci->isDown());
            EXPECT_EQ(inseriti.count(), 0);
        }
        EXPECT_EQ(richiamati.count(), 0);
        EXPECT_TRUE(messaggi.vuoto());
    }
}

// The focus that a shared letter moves leaves the field as Tab does: a
// field that refuses keeps it, with its message.
TEST(RegoleTastieraTest, ASharedLetterLeavesTheFieldAsTabDoes)
{
    MessaggiRegistrati messaggi;
    FormLettere f;
    RifiutaInterrogativo(f.descrizione, &f.finestra, QStringLiteral("Descrizione non valida"));
    Digita(f.descrizione, QStringLiteral("?"));
    QTest::keyClick(f.descrizione, Qt::Key_I, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.descrizione);
    EXPECT_EQ(f.descrizione->text(), QStringLiteral("?"));
}

TEST(RegoleTastieraTest, AnAltLetterOfNoControlTypesNothing)
{
    MessaggiRegistrati messaggi;
    FormLettere f;
    Digita(f.descrizione, QStringLiteral("Ab"));
    for (Qt::Key lettera : {Qt::Key_X, Qt::Key_Z, Qt::Key_5})
        QTest::keyClick(f.descrizione, lettera, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(f.descrizione->text(), QStringLiteral("Ab"));
    EXPECT_EQ(QApplication::focusWidget(), f.descrizione);
    // The letters without Alt are typed as ever.
    Digita(f.descrizione, QStringLiteral("x"));
    EXPECT_EQ(f.descrizione->text(), QStringLiteral("Abx"));
}

TEST(RegoleTastieraTest, EnterOnAFocusedButtonPressesItAsSpaceDoes)
{
    for (bool dialogo : {false, true}) {
        SCOPED_TRACE(dialogo ? "a dialog" : "a window");
        MessaggiRegistrati messaggi;
        std::unique_ptr<QWidget> finestra(dialogo ? new QDialog : new QWidget);
        finestra->setObjectName(QStringLiteral("GENPREV"));
        auto* l = new QVBoxLayout(finestra.get());
        auto* campo = new QLineEdit(finestra.get());
        auto* ok = new QPushButton(QStringLiteral("OK"), finestra.get());
        auto* annulla = new QPushButton(QStringLiteral("&Annulla"), finestra.get());
        auto* strumento = new QToolButton(finestra.get());
        strumento->setText(QStringLiteral("..."));
        strumento->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* w : {static_cast<QWidget*>(campo), static_cast<QWidget*>(ok), static_cast<QWidget*>(annulla),
                           static_cast<QWidget*>(strumento)})
            l->addWidget(w);
        SegnaPredefinito(ok);
        QSignalSpy premuti_ok(ok, &QPushButton::clicked);
        QSignalSpy premuti_annulla(annulla, &QPushButton::clicked);
        QSignalSpy premuti_strumento(strumento, &QToolButton::clicked);
        MostraPerClic(finestra.get());

        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
        EXPECT_EQ(premuti_ok.count(), 1);
        // The keypad's Enter too; the default button is not the one pressed.
        annulla->setFocus(Qt::TabFocusReason);
        QTest::keyClick(annulla, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(premuti_annulla.count(), 1);
        EXPECT_EQ(premuti_ok.count(), 1);
        strumento->setFocus(Qt::TabFocusReason);
        QTest::keyClick(strumento, Qt::Key_Return);
        EXPECT_EQ(premuti_strumento.count(), 1);
        // Space presses it as ever.
        QTest::keyClick(strumento, Qt::Key_Space);
        EXPECT_EQ(premuti_strumento.count(), 2);
        if (!dialogo) {
            // Enter in the field still presses the default button.
            campo->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(campo, Qt::Key_Return);
            EXPECT_EQ(premuti_ok.count(), 2);
        }
        EXPECT_EQ(premuti_annulla.count(), 1);
        EXPECT_TRUE(messaggi.vuoto());
    }
}

namespace {

// A window with a field before a grid of 2 rows by 2 cells and one after;
// with `pagine`, the grid is on the first of two pages of tabs.
struct FormGriglia {
    QWidget finestra;
    QLineEdit* prima;
    QTableWidget* griglia;
    QLineEdit* dopo;
    QTabWidget* schede = nullptr;
    QLineEdit* seconda = nullptr;  // the field of the second page

    explicit FormGriglia(bool pagine)
    {
        finestra.setObjectName(QStringLiteral("APRICONDO"));
        auto* l = new QVBoxLayout(&finestra);
        prima = new QLineEdit(&finestra);
        l->addWidget(prima);
        griglia = new QTableWidget(2, 2);
        griglia->setTabKeyNavigation(true);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                griglia->setItem(r, c, new QTableWidgetItem);
        if (pagine) {
            schede = new QTabWidget(&finestra);
            auto* pagina = new QWidget;
            (new QVBoxLayout(pagina))->addWidget(griglia);
            schede->addTab(pagina, QStringLiteral("Edifici"));
            auto* altra = new QWidget;
            seconda = new QLineEdit(altra);
            (new QVBoxLayout(altra))->addWidget(seconda);
            schede->addTab(altra, QStringLiteral("Gestione"));
            l->addWidget(schede);
        } else {
            l->addWidget(griglia);
        }
        dopo = new QLineEdit(&finestra);
        l->addWidget(dopo);
        MostraPerClic(&finestra);
    }

    // The focus in the grid, on the cell.
    void Cella(int riga, int colonna)
    {
        griglia->setFocus(Qt::TabFocusReason);
        griglia->setCurrentCell(riga, colonna);
        QApplication::processEvents();
    }
};

} // namespace

TEST(RegoleTastieraTest, TabGoesFromCellToCellAndOnFromTheLastToTheNextControl)
{
    MessaggiRegistrati messaggi;
    FormGriglia f(false);
    f.Cella(0, 0);
    for (int passo = 0; passo < 3; ++passo)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.griglia);
    EXPECT_EQ(f.griglia->currentRow(), 1);
    EXPECT_EQ(f.griglia->currentColumn(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.dopo);

    // Back: Shift+Tab from the first cell to the field before.
    f.Cella(0, 1);
    QTest::keyClick(f.griglia, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.griglia);
    EXPECT_EQ(f.griglia->currentColumn(), 0);
    QTest::keyClick(f.griglia, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.prima);

    // An edit open on the last cell: what was typed is kept, the focus goes
    // on.
    f.Cella(1, 1);
    QTest::keyClick(f.griglia, Qt::Key_1);
    ASSERT_NE(QApplication::focusWidget(), f.griglia);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.dopo);
    EXPECT_EQ(f.griglia->item(1, 1)->text(), QStringLiteral("12"));
    // An edit inside the grid goes on to the next cell, its edit open.
    f.Cella(0, 0);
    QTest::keyClicks(f.griglia, QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f.griglia->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(f.griglia->currentColumn(), 1);
    EXPECT_TRUE(f.griglia->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST(RegoleTastieraTest, CtrlTabLeavesAGridFromAnyCell)
{
    MessaggiRegistrati messaggi;
    FormGriglia f(false);
    f.Cella(0, 0);
    QTest::keyClick(f.griglia, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.dopo);
    f.Cella(1, 1);
    QTest::keyClick(f.griglia, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.prima);
    // From a cell being edited, what was typed kept.
    f.Cella(0, 1);
    QTest::keyClicks(f.griglia, QStringLiteral("5"));
    ASSERT_NE(QApplication::focusWidget(), f.griglia);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.dopo);
    EXPECT_EQ(f.griglia->item(0, 1)->text(), QStringLiteral("5"));
}

// On a page of tabs, Ctrl+Tab and Ctrl+PgDn turn the page from the grid,
// as from any other control of the page.
TEST(RegoleTastieraTest, OnAPageOfTabsCtrlTabAndCtrlPgDnTurnThePageFromTheGrid)
{
    const struct {
        const char* caso;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        bool editando;
    } casi[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, false},
        {"Ctrl+Tab, editing", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FormGriglia f(true);
        f.Cella(0, 0);
        if (c.editando)
            QTest::keyClicks(f.griglia, QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), c.tasto, c.modificatori);
        QApplication::processEvents();
        EXPECT_EQ(f.schede->currentIndex(), 1);
        EXPECT_FALSE(f.griglia->isAncestorOf(QApplication::focusWidget()));
        EXPECT_NE(QApplication::focusWidget(), f.griglia);
        if (c.editando)
            EXPECT_EQ(f.griglia->item(0, 0)->text(), QStringLiteral("3"));
        // Tab from the last cell goes on to the next control that shows.
        f.schede->setCurrentIndex(0);
        f.Cella(1, 1);
        QTest::keyClick(f.griglia, Qt::Key_Tab);
        EXPECT_FALSE(f.griglia->isAncestorOf(QApplication::focusWidget()));
        EXPECT_NE(QApplication::focusWidget(), f.griglia);
    }
}

// A grid the user cannot type into (a view) keeps no Tab: Tab and
// Shift+Tab go on from any cell to the control after and before it.
TEST(RegoleTastieraTest, AGridTheUserCannotTypeIntoGivesTabToTheNextControlAtOnce)
{
    const struct {
        const char* caso;
        std::function<void(QTableWidget*)> sola_lettura;
    } casi[] = {
        {"no edit trigger", [](QTableWidget* g) { g->setEditTriggers(QAbstractItemView::NoEditTriggers); }},
        {"no cell takes an edit",
         [](QTableWidget* g) {
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 2; ++c)
                     g->item(r, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FormGriglia f(false);
        c.sola_lettura(f.griglia);
        f.Cella(0, 0);
        QTest::keyClick(f.griglia, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.dopo);
        f.Cella(1, 1);
        QTest::keyClick(f.griglia, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.prima);
        // The arrows still move among its cells.
        f.Cella(0, 0);
        QTest::keyClick(f.griglia, Qt::Key_Right);
        EXPECT_EQ(f.griglia->currentColumn(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.griglia);
        EXPECT_TRUE(messaggi.vuoto());
    }
}

namespace {

// A window with a drop-down list of expense items between two fields, and
// what the list said it chose.
struct FormLista {
    QWidget finestra;
    QLineEdit* prima;
    QComboBox* lista;
    QLineEdit* dopo;
    QStringList scelte;  // the texts of `activated`, in turn

    FormLista()
    {
        finestra.setObjectName(QStringLiteral("REGPREV"));
        auto* l = new QVBoxLayout(&finestra);
        prima = new QLineEdit(&finestra);
        lista = new QComboBox(&finestra);
        lista->addItems({QStringLiteral("Amministrazione"), QStringLiteral("Assicurazione"),
                         QStringLiteral("Assicurazione fabbricato"), QStringLiteral("Acqua"),
                         QStringLiteral("Pulizia scale"), QStringLiteral("pulizia cortile")});
        lista->setCurrentIndex(-1);
        dopo = new QLineEdit(&finestra);
        for (QWidget* w : {static_cast<QWidget*>(prima), static_cast<QWidget*>(lista), static_cast<QWidget*>(dopo)})
            l->addWidget(w);
        QObject::connect(lista, &QComboBox::activated, [this](int i) { scelte << lista->itemText(i); });
        MostraPerClic(&finestra);
        lista->setFocus(Qt::TabFocusReason);
    }

    bool Aperta() const { return lista->view()->isVisible(); }
};

} // namespace

// The letters typed in a drop-down list choose an entry by its beginning,
// a blank among them: Space never opens it; F4 and Alt+Down do.
TEST(RegoleTastieraTest, LettersTypedChooseADropDownListsEntryByItsBeginningAndSpaceOpensNothing)
{
    const struct {
        const char* digitato;  // typed in the list, one key after the other
        const char* scelto;    // the entry then chosen ("": none)
    } casi[] = {
        {"Assicurazione fabbricato", "Assicurazione fabbricato"},
        {"Assicurazione", "Assicurazione"},
        {"assicurazione F", "Assicurazione fabbricato"},
        {"A", "Amministrazione"},
        {"AA", "Assicurazione"},    // a letter again: the next entry it begins
        {"AAAAA", "Amministrazione"},  // round to the first
        {"pulizia c", "pulizia cortile"},
        {"Acq", "Acqua"},
        {"Assicurazione x", "Assicurazione fabbricato"},  // nothing begins so: the entry stays
        {" ", ""},
        {"Z", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        MessaggiRegistrati messaggi;
        FormLista f;
        QTest::keyClicks(f.lista, QString::fromUtf8(c.digitato));
        QApplication::processEvents();
        EXPECT_FALSE(f.Aperta());
        EXPECT_EQ(f.lista->currentText(), QString::fromUtf8(c.scelto));
        EXPECT_EQ(QApplication::focusWidget(), f.lista);
        if (*c.scelto)
            EXPECT_EQ(f.scelte.value(f.scelte.size() - 1), QString::fromUtf8(c.scelto));
        // Tab then goes on to the next field, which takes what is typed.
        QTest::keyClick(f.lista, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.dopo);
        QTest::keyClicks(f.dopo, QStringLiteral("150"));
        EXPECT_EQ(f.dopo->text(), QStringLiteral("150"));
        EXPECT_TRUE(messaggi.vuoto());
    }
    // F4 and Alt+Down open the list; Space in it opens nothing.
    for (const auto& [tasto, modificatori] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier)},
                                              std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
        FormLista f;
        QTest::keyClick(f.lista, Qt::Key_Space);
        EXPECT_FALSE(f.Aperta());
        QTest::keyClick(f.lista, tasto, modificatori);
        EXPECT_TRUE(f.Aperta());
        f.lista->hidePopup();
    }
}

// Ctrl+F4 closes the window of the work area whatever control of it has the
// focus: a field, a list, a grid.
TEST(RegoleTastieraTest, CtrlF4ClosesTheWorkAreaWindowFromAnyControl)
{
    for (const char* controllo : {"campo", "lista", "griglia", "elenco"}) {
        SCOPED_TRACE(controllo);
        MessaggiRegistrati messaggi;
        QWidget principale;
        principale.setObjectName(QStringLiteral("MDIForm1"));
        auto* area = new QMdiArea(&principale);
        (new QVBoxLayout(&principale))->addWidget(area);
        auto* finestra = new QWidget;
        finestra->setObjectName(QStringLiteral("SITSCAFF"));
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        auto* l = new QVBoxLayout(finestra);
        auto* campo = new QLineEdit(finestra);
        campo->setObjectName(QStringLiteral("campo"));
        auto* lista = new QComboBox(finestra);
        lista->setObjectName(QStringLiteral("lista"));
        lista->addItems({QStringLiteral("Rossi"), QStringLiteral("Bianchi")});
        auto* griglia = new QTableWidget(2, 2, finestra);
        griglia->setObjectName(QStringLiteral("griglia"));
        auto* elenco = new QListWidget(finestra);
        elenco->setObjectName(QStringLiteral("elenco"));
        elenco->addItems({QStringLiteral("Rossi"), QStringLiteral("Bianchi")});
        for (QWidget* w : {static_cast<QWidget*>(campo), static_cast<QWidget*>(lista),
                           static_cast<QWidget*>(griglia), static_cast<QWidget*>(elenco)})
            l->addWidget(w);
        QPointer<QMdiSubWindow> cornice = area->addSubWindow(finestra);
        QPointer<QWidget> vivo = finestra;
        principale.resize(800, 600);
        MostraPerClic(&principale);
        cornice->show();
        area->setActiveSubWindow(cornice);
        QWidget* fuoco = finestra->findChild<QWidget*>(QLatin1String(controllo));
        fuoco->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), fuoco);
        QTest::keyClick(fuoco, Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
        EXPECT_TRUE(cornice.isNull() || !cornice->isVisible());
        EXPECT_TRUE(area->subWindowList().isEmpty() || cornice.isNull() || !cornice->isVisible());
        EXPECT_TRUE(messaggi.vuoto());
    }
}

namespace {

// The cells of a column edited in a drop-down list of names.
class DelegatoNomi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* lista = new QComboBox(genitore);
        lista->addItems({QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Anna")});
        return lista;
    }
};

} // namespace

// Alt+Down (and F4) on a grid's cell edited in a drop-down list opens the
// list; on any other cell Alt+Down moves down as ever.
TEST(RegoleTastieraTest, AltDownOpensTheListOfAGridsDropDownCell)
{
    for (const auto& [tasto, modificatori] : {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                                              std::pair{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        MessaggiRegistrati messaggi;
        FormGriglia f(false);
        f.griglia->setItemDelegateForColumn(1, new DelegatoNomi(f.griglia));
        f.Cella(0, 1);
        QTest::keyClick(f.griglia, tasto, modificatori);
        QApplication::processEvents();
        auto* lista = qobject_cast<QComboBox*>(f.griglia->indexWidget(f.griglia->currentIndex()));
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(lista->view()->isVisible());
        EXPECT_EQ(f.griglia->currentRow(), 0);
        lista->hidePopup();
        QTest::keyClick(lista, Qt::Key_Escape);
        QApplication::processEvents();
        if (tasto == Qt::Key_Down) {
            // A cell typed into: the row below.
            f.Cella(0, 0);
            QTest::keyClick(f.griglia, tasto, modificatori);
            EXPECT_EQ(f.griglia->currentRow(), 1);
            EXPECT_EQ(QApplication::focusWidget(), f.griglia);
        }
        EXPECT_TRUE(messaggi.vuoto());
    }
}
