// The settings dialog opened from the menu: the program's text menu opens on
// the fields that have it, and on no other.
#include "Supporto.h"

#include "shell/FinestreArchivi.h"
#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>

namespace zp {
namespace {

// The base class supplies the main window; this fixture adds a fresh data folder with the initial
// archives and registers the archive windows, since the test opens the dialog by its command and
// then looks it up by name.
class PargesMenu : public test::ConFinestraPrincipale {
protected:
    void SetUp() override
    {
        test::ConFinestraPrincipale::SetUp();
        cartella_dati = QString::fromStdString(dati_.path());
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        RegistraFinestreArchivi();
    }

    // Gives the first visible menu among the top-level widgets, whichever it is, so the caller
    // compares the pointer with the menu it expects; null when no menu is open.
    static QMenu* MenuTestoAperto()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                return m;
        return nullptr;
    }

    // Press and release go straight to the widget with sendEvent, which returns once they are
    // handled. No context menu event is made, so a menu can only come from the handling of these
    // mouse events.
    static void PremiDestro(QWidget* w)
    {
        const QPointF punto(5, 5);
        QMouseEvent premuto(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), Qt::RightButton, Qt::RightButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &premuto);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::RightButton,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &rilasciato);
        QApplication::processEvents();
    }

    test::TempDir dati_;
};

TEST_F(PargesMenu, TheTextMenuOpensOnlyOnTheFieldsThatHaveIt)
{
    Esegui_comando(QStringLiteral("c10"));
    QWidget* dialogo = Finestra(QStringLiteral("Parges"));
    ASSERT_NE(dialogo, nullptr);
    auto* schede = dialogo->findChild<QTabWidget*>(QStringLiteral("TabPro1"));
    ASSERT_NE(schede, nullptr);
    QMenu* menuTesto = Menu_popup_principale()->Menu(QStringLiteral("PopMenu1"));
    ASSERT_NE(menuTesto, nullptr);

    struct Caso {
        const char* campo;
        bool menu;
    };
    const Caso casi[] = {
        {"text1", true},    {"text2", true},    {"text200", true},  {"text201", true},  {"text400", true},
        {"text401", true},  {"text402", true},  {"text403", true},  {"text50", true},   {"text51", true},
        {"text800", false}, {"text801", false}, {"text802", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        auto* campo = dialogo->findChild<QLineEdit*>(QLatin1String(c.campo));
        ASSERT_NE(campo, nullptr);
        // The field's tab in front, as the user has it to click on it.
        for (QWidget* p = campo->parentWidget(); p != nullptr; p = p->parentWidget())
            if (schede->indexOf(p) >= 0)
                schede->setCurrentWidget(p);
        QApplication::processEvents();
        PremiDestro(campo);
        // With no menu open the left side is null, which differs from menuTesto, asserted non-null
        // above; so a field marked false expects the text menu to stay shut.
        EXPECT_EQ(MenuTestoAperto() == menuTesto, c.menu);
        // A menu left open would still be found for the next field: after text51 it would make
        // text800 fail.
        if (QMenu* aperto = MenuTestoAperto())
            aperto->hide();
        QApplication::processEvents();
    }
    dialogo->close();
}

} // namespace
} // namespace zp
