// The two meter windows as the user finds them and moves through them: they
// open from their commands on today's date with the focus in "Data"; in the
// readings grid the cell cursor goes from reading to reading, never onto a
// locked column; the text menu opens on the fields that have it only.
#include "FixtureAcqua.h"
#include "mainwindow/Comandi.h"
#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"
#include "support/Tastiera.h"
#include "support/Utente.h"
#include "water/FinestreAcqua.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace zp::test {
namespace {

struct FinestraAcqua {
    const char* comando;
    const char* nome;
    const char* voci;  // the list of the items
    int bloccata;      // the locked amount column after the reading
};

const FinestraAcqua kFinestreAcqua[] = {
    {"aj5", "REGCONT", "combo1", 8},
    {"aj6", "REGCONT5", "Combo1", 8},
};

class AperturaAcqua : public FixtureAcqua {
protected:
    void SetUp() override
    {
        FixtureAcqua::SetUp();
        RegistraFinestreAcqua();
    }
    void TearDown() override
    {
        for (const FinestraAcqua& f : kFinestreAcqua)
            delete Finestra(QLatin1String(f.nome));
        FixtureAcqua::TearDown();
    }
    // The window opened by its command and made the active one.
    static QWidget* Apri(const FinestraAcqua& f)
    {
        Esegui_comando(QLatin1String(f.comando));
        QWidget* w = Finestra(QLatin1String(f.nome));
        if (w != nullptr)
            utente::Attiva(w);
        return w;
    }
    // The item chosen as the user does it: typed in its list and Enter.
    static void ScegliVoceDigitando(QWidget* w, const FinestraAcqua& f)
    {
        auto* voci = w->findChild<QComboBox*>(QLatin1String(f.voci));
        voci->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(voci->lineEdit(), QStringLiteral("Acqua"));
        QTest::keyClick(voci->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static QPoint Cella(GrigliaAcqua* g, int r, int c) { return g->visualRect(g->model()->index(r, c)).center(); }
};

TEST_F(AperturaAcqua, EachWindowOpensOnTodaysDateWithTheFocusInData)
{
    for (const FinestraAcqua& f : kFinestreAcqua) {
        SCOPED_TRACE(f.nome);
        QWidget* w = Apri(f);
        ASSERT_NE(w, nullptr);
        auto* data = w->findChild<CampoData*>(QStringLiteral("Text1"));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Testo(), QStringLiteral("15/03/2024"));
        EXPECT_EQ(QApplication::focusWidget(), data);
        // Typed over, the date is the one typed.
        QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(data, QStringLiteral("20032024"));
        EXPECT_EQ(data->Testo(), QStringLiteral("20/03/2024"));
        delete w;
    }
}

TEST_F(AperturaAcqua, TabGoesFromReadingToReadingAndNeverOntoALockedColumn)
{
    for (const FinestraAcqua& f : kFinestreAcqua) {
        SCOPED_TRACE(f.nome);
        MessaggiRegistrati messaggi;
        QWidget* w = Apri(f);
        ASSERT_NE(w, nullptr);
        ScegliVoceDigitando(w, f);
        auto* g = w->findChild<GrigliaAcqua*>(QStringLiteral("TDBGrid1"));
        ASSERT_EQ(g->rowCount(), 2);
        // REGCONT's choice leads to the price, which, left, leads on to
        // the supplier.
        if (QApplication::focusWidget() == w->findChild<QWidget*>(QStringLiteral("text3")))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Into the grid: the cursor on the first reading.
        g->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        // A reading typed and Tab: on to the next row's reading.
        for (const char* cifra : {"1", "3", "5"})
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(cifra));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("135"));
        EXPECT_EQ(g->currentIndex(), g->model()->index(1, 7));
        // Shift+Tab back to the first, past the locked columns.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        // The arrows stop on the reading: its neighbours are locked.
        if (QApplication::focusWidget() != g)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(g, Qt::Key_Right);
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        QTest::keyClick(g, Qt::Key_Left);
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        // A click on a locked cell leaves the cursor where it was.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Cella(g, 1, f.bloccata));
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Cella(g, 1, 1));
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        // From the last reading Tab leaves the grid.
        g->setCurrentCell(1, 7);
        QTest::keyClick(g, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), g);
        EXPECT_FALSE(g->isAncestorOf(QApplication::focusWidget()));
        // "Precedente" opens the previous readings to the cursor.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentCell(0, 7);
        QTest::keyClick(g, Qt::Key_Left);
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 6));
        QTest::keyClick(g, Qt::Key_Tab);
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 7));
        EXPECT_EQ(messaggi.beep(), 0);
        delete w;
    }
}

// The program's text menu opens on the fields each window names, and on no
// other line of it (not the notes, the lower band limits, the lists).
TEST_F(AperturaAcqua, TheTextMenuOpensOnTheNamedFieldsOnly)
{
    QWidget principale;
    Crea_menu_popup(&principale);
    QStringList regcont5 = {QStringLiteral("Text1"),   QStringLiteral("Text2"),   QStringLiteral("Text4"),
                            QStringLiteral("text10"),  QStringLiteral("text20"),  QStringLiteral("text101"),
                            QStringLiteral("text150"), QStringLiteral("text160"), QStringLiteral("text400"),
                            QStringLiteral("text500")};
    for (int k = 112; k <= 115; ++k) regcont5 << QStringLiteral("text%1").arg(k);
    for (int k = 121; k <= 126; ++k) regcont5 << QStringLiteral("text%1").arg(k);
    for (int k = 201; k <= 205; ++k) regcont5 << QStringLiteral("text%1").arg(k);
    for (int k = 301; k <= 305; ++k) regcont5 << QStringLiteral("text%1").arg(k);
    const struct {
        const FinestraAcqua& finestra;
        QStringList con_menu;
    } casi[] = {
        {kFinestreAcqua[0], {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("text3"),
                             QStringLiteral("Text4")}},
        {kFinestreAcqua[1], regcont5},
    };
    const auto menu_aperto = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
        return static_cast<QMenu*>(nullptr);
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra.nome);
        MessaggiRegistrati messaggi;
        QWidget* w = Apri(c.finestra);
        ASSERT_NE(w, nullptr);
        auto* schede = w->findChild<QTabWidget*>(QStringLiteral("TabPro1"));
        QStringList aperti;
        for (QLineEdit* riga : w->findChildren<QLineEdit*>()) {
            auto* lista = qobject_cast<QComboBox*>(riga->parentWidget());
            QWidget* campo = lista ? static_cast<QWidget*>(lista) : riga;
            if (campo->objectName().isEmpty()) continue;
            // The field's tab in front, and the field open to the mouse, as
            // the user has it when he clicks on it.
            if (schede != nullptr)
                for (QWidget* p = campo->parentWidget(); p != nullptr; p = p->parentWidget())
                    if (schede->indexOf(p) >= 0) schede->setCurrentWidget(p);
            const bool abilitato = campo->isEnabled();
            campo->setEnabled(true);
            QApplication::processEvents();
            const QPointF punto(3, 3);
            QMouseEvent premuto(QEvent::MouseButtonPress, punto, riga->mapToGlobal(punto), Qt::RightButton,
                                Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(riga, &premuto);
            QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, riga->mapToGlobal(punto), Qt::RightButton,
                                   Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(riga, &rilasciato);
            campo->setEnabled(abilitato);
            if (QMenu* m = menu_aperto()) {
                EXPECT_EQ(m, Menu_popup_principale()->Menu(QStringLiteral("PopMenu1")));
                aperti << campo->objectName();
                m->hide();
                utente::Attiva(w);
            }
        }
        aperti.sort();
        QStringList attesi = c.con_menu;
        attesi.sort();
        EXPECT_EQ(aperti, attesi);
        delete w;
    }
    for (QMenu* m : principale.findChildren<QMenu*>()) m->hide();
}

} // namespace
} // namespace zp::test
