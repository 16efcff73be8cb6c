// The keyboard rules of every window: a button's shortcut leaves the field
// as a click does, a refusal on leaving stops the click or the shortcut that
// caused it (one message, the button not pressed, not left drawn down, also
// under the real message window), Esc acts only where the window answers it,
// and a window opens on the first control of its tab order.
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Messaggio.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
struct MessaggiDeiCampi {
    MessaggiDeiCampi()
    {
        ImpostaAvvisiCampi([] {}, [](const QString& testo) { Messaggio(testo, 48, QStringLiteral("Errore")); });
    }
    ~MessaggiDeiCampi() { ImpostaAvvisiCampi(nullptr, nullptr); }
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
        // Answers each message window with Enter once it is up (counting
        // each window once, however many times it takes the key).
        QList<QPointer<QWidget>> finestre_viste;
        QTimer risponditore;
        QObject::connect(&risponditore, &QTimer::timeout, [&finestre_viste] {
            QWidget* modale = QApplication::activeModalWidget();
            if (modale == nullptr || !modale->isVisible())
                return;
            if (!finestre_viste.contains(modale))
                finestre_viste << modale;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modale, Qt::Key_Return);
        });
        risponditore.start(20);
        Premi(f, modo);
        risponditore.stop();
        EXPECT_EQ(finestre_viste.size(), 1);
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
