// The registration windows give the main window's text-field menu to their
// text fields only, not to the lists one can type in; the cancellation and
// the virtual allocator are closed by "&Annulla" alone, not by Escape.
#include "FixtureSpese.h"
#include "expenses/ANNSPE.h"
#include "expenses/REGACCR.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPE.h"
#include "expenses/REGSPEFO.h"
#include "expenses/REGSPEIN.h"
#include "expenses/RIPVIRT.h"
#include "expenses/SpeseCollettive.h"
#include "expenses/VISSPE.h"
#include "shell/MenuPopup.h"
#include "support/Tastiera.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

// Stands in for the main window: principale_ owns the popup menus that Crea_menu_popup() builds,
// while each test shows the registration windows as separate top-level widgets.
class MenuTestoSpese : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        principale_ = std::make_unique<QWidget>();
        Crea_menu_popup(principale_.get());
    }
    void TearDown() override
    {
        // A menu still open after a failed check is hidden before its parent is destroyed, so that
        // it is not left visible for the next test.
        for (QMenu* m : principale_->findChildren<QMenu*>()) m->hide();
        principale_.reset();
    }

    // A QMenu is a window of its own even when it has a parent, so it is looked for among the
    // top-level widgets; null means that no menu is showing.
    static QMenu* MenuAperto()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
        return nullptr;
    }
    // sendEvent() runs the handlers before it returns, so the caller can look for the menu at
    // once. On the release the held buttons are NoButton, since Qt leaves out the button that has
    // just come up.
    static void PremiDestro(QWidget* w)
    {
        const QPointF locale(5, 5);
        QMouseEvent premuto(QEvent::MouseButtonPress, locale, w->mapToGlobal(locale), Qt::RightButton,
                            Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w, &premuto);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, locale, w->mapToGlobal(locale), Qt::RightButton,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &rilasciato);
    }

    std::unique_ptr<QWidget> principale_;
};

// The name a line answers to: its own, or that of the list it types into.
QString NomeCampo(const QLineEdit* riga)
{
    // An editable QComboBox is the parent of the line it types into, so the parent's type tells a
    // list's line from a plain field.
    if (auto* lista = qobject_cast<QComboBox*>(riga->parentWidget())) return lista->objectName();
    return riga->objectName();
}

TEST_F(MenuTestoSpese, TheTextMenuOpensOnTheNamedFieldsOnly)
{
    const struct {
        const char* finestra;
        std::function<QWidget*()> crea;
        QStringList con_menu;
    } casi[] = {
        {"REGSPE", [] { return new REGSPE; }, {"Text1", "Text2", "text3", "Text4"}},
        {"REGACCR", [] { return new REGACCR; }, {"Text1", "Text2", "text3"}},
        {"REGSPEIN", [] { return new REGSPEIN; }, {"Text1", "Text2", "text3", "Text4"}},
        {"REGACCR2", [] { return new REGACCR2; }, {"Text1", "Text2", "text3"}},
        {"REGSPECO", [] { return new REGSPECO; }, {"Text1", "Text2", "text3"}},
        {"REGSPEFO", [] { return new REGSPEFO; }, {"text1", "text2", "text3", "text4"}},
        {"ANNSPE", [] { return new ANNSPE; }, {"Text1"}},
        {"RIPVIRT", [] { return new RIPVIRT; }, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        MessaggiRegistrati messaggi;
        std::unique_ptr<QWidget> w(c.crea());
        // The unique_ptr owns the window; deletion on close would make a second owner and a double
        // delete.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        MostraAttiva(w.get());
        QStringList aperti;
        int liste = 0;
        for (QLineEdit* riga : w->findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(riga->parentWidget())) ++liste;
            // A field the payment choice leaves hidden or disabled is tried
            // as when it is shown.
            QWidget* campo = qobject_cast<QComboBox*>(riga->parentWidget()) ? riga->parentWidget() : riga;
            // The state is changed on the list rather than on its inner line, because a child
            // cannot be enabled or shown while its parent is not. It is put back right after the
            // press, so one trial does not alter the next.
            const bool abilitato = campo->isEnabled();
            const bool nascosto = campo->isHidden();
            campo->setEnabled(true);
            campo->show();
            PremiDestro(riga);
            campo->setEnabled(abilitato);
            campo->setHidden(nascosto);
            if (QMenu* m = MenuAperto()) {
                // The pointers are compared: it must be the main window's own menu, not another
                // with the same entries.
                EXPECT_EQ(m, Menu_popup_principale()->Menu(QStringLiteral("PopMenu1")));
                aperti << NomeCampo(riga);
                m->hide();
                MostraAttiva(w.get());
            }
        }
        // findChildren() follows the object tree, not the order of the table, so both sides are
        // sorted before they are compared.
        aperti.sort();
        QStringList attesi = c.con_menu;
        attesi.sort();
        EXPECT_EQ(aperti, attesi);
        // Without at least one such list tried, the absence of list names from `aperti` would
        // prove nothing.
        if (QStringLiteral("ANNSPE") != QLatin1String(c.finestra)) EXPECT_GT(liste, 0) << "lists one can type in";
    }
}

TEST_F(MenuTestoSpese, EscapeLeavesTheCancellationAndTheAllocatorOpen)
{
    // VISSPE is the counter-proof: there the same key press does close the window, so the two that
    // stay open are not just missing the key.
    const struct {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* campo;
        bool chiusa;
    } casi[] = {
        {"ANNSPE", [] { return new ANNSPE; }, "Text1", false},
        {"RIPVIRT", [] { return new RIPVIRT; }, "text3", false},
        {"VISSPE", [] { return new VISSPE; }, "text1", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        MessaggiRegistrati messaggi;
        // Closing may delete the window, and the QPointer then turns null; the final delete does
        // nothing in that case.
        QPointer<QWidget> w(c.crea());
        MostraAttiva(w);
        auto* campo = w->findChild<QWidget*>(QLatin1String(c.campo));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Escape);
        // Deletions put off with deleteLater() are carried out here, so that the check below sees
        // the final state.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.chiusa);
        delete w.data();
    }
}

} // namespace
} // namespace zp::test
