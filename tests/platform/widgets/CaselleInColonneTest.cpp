// Tab through check boxes in a grid: in the order the window numbers them
// (down the columns where they stand in columns, across where numbered
// across), the boxes together where they stand; boxes with fields among
// them go as the window reads, and a hidden box is no stop.
#include "platform/widgets/RegoleTastiera.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace zp;

namespace {

// One window: a field above, the grid of the case in a panel, a button
// below.
struct CasoCaselle {
    // Shown through SCOPED_TRACE, so a failed comparison names the layout it came from.
    const char* titolo;
    // Runs before the window is activated, on a panel whose grid layout is still empty; the
    // widgets it adds must be children of the panel.
    std::function<void(QWidget* pannello, QGridLayout* griglia)> disponi;
    // Object names in the order expected, starting at "testa" and ending at "OK". Its length also
    // sets how many keys are pressed in each direction.
    QStringList catena;  // from the field, by Tab
};

// The number goes into the object name, which is what the walk records, so it must be unique
// within a case.
QCheckBox* CasellaGriglia(QWidget* pannello, int n)
{
    auto* casella = new QCheckBox(QStringLiteral("Colonna %1").arg(n), pannello);
    casella->setObjectName(QStringLiteral("Check%1").arg(n));
    return casella;
}

// Takes the same number as the box it stands beside: Text3 goes with Check3.
QLineEdit* CampoGriglia(QWidget* pannello, int n)
{
    auto* campo = new QLineEdit(pannello);
    campo->setObjectName(QStringLiteral("Text%1").arg(n));
    return campo;
}

QStringList NomiCatena(std::initializer_list<const char*> nomi)
{
    QStringList l;
    for (const char* n : nomi)
        l << QString::fromLatin1(n);
    return l;
}

} // namespace

TEST(CaselleInColonne, TabTakesTheBoxesOfAGridAsTheWindowNumbersThem)
{
    const CasoCaselle casi[] = {
        {"three columns numbered down each column",
         [](QWidget* p, QGridLayout* g) {
             // Row is i % 3 and column i / 3: i = 3 puts Check4 at the top of the second column.
             for (int i = 0; i < 9; ++i)
                 g->addWidget(CasellaGriglia(p, i + 1), i % 3, i / 3);
         },
         NomiCatena({"testa", "Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
               "OK"})},
        {"two columns of unequal length, numbered down each column",
         [](QWidget* p, QGridLayout* g) {
             // The second column holds only two boxes: Check4 lands at row 0 and Check5 at row 1.
             for (int i = 1; i <= 5; ++i)
                 g->addWidget(CasellaGriglia(p, i), i <= 3 ? i - 1 : i - 4, i <= 3 ? 0 : 1);
         },
         NomiCatena({"testa", "Check1", "Check2", "Check3", "Check4", "Check5", "OK"})},
        {"two columns numbered across the rows",
         [](QWidget* p, QGridLayout* g) {
             // Here the row is i / 2, so Check3 (i = 2) starts the second row instead of
             // continuing a column.
             for (int i = 0; i < 6; ++i)
                 g->addWidget(CasellaGriglia(p, i + 1), i / 2, i % 2);
         },
         NomiCatena({"testa", "Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "OK"})},
        {"a field beside each box: as the window reads",
         [](QWidget* p, QGridLayout* g) {
             for (int i = 0; i < 4; ++i) {
                 // Boxes take columns 0 and 2, fields 1 and 3. Check3 (i = 2) lands at row 0,
                 // column 2, so the top row reads Check1, Text1, Check3, Text3 although Check2 has
                 // the lower number.
                 g->addWidget(CasellaGriglia(p, i + 1), i % 2, (i / 2) * 2);
                 g->addWidget(CampoGriglia(p, i + 1), i % 2, (i / 2) * 2 + 1);
             }
         },
         NomiCatena({"testa", "Check1", "Text1", "Check3", "Text3", "Check2", "Text2", "Check4", "Text4", "OK"})},
        {"a hidden box is no stop",
         [](QWidget* p, QGridLayout* g) {
             for (int i = 0; i < 6; ++i)
                 g->addWidget(CasellaGriglia(p, i + 1), i % 3, i / 3);
             // An explicit hide made before the window is shown survives the showing of its
             // parent.
             p->findChild<QCheckBox*>(QStringLiteral("Check2"))->hide();
         },
         NomiCatena({"testa", "Check1", "Check3", "Check4", "Check5", "Check6", "OK"})},
    };
    for (const CasoCaselle& caso : casi) {
        SCOPED_TRACE(caso.titolo);
        QWidget finestra;
        finestra.setObjectName(QStringLiteral("STACASELLE"));
        auto* disposizione = new QVBoxLayout(&finestra);
        auto* testa = new QLineEdit(&finestra);
        testa->setObjectName(QStringLiteral("testa"));
        disposizione->addWidget(testa);
        auto* pannello = new QWidget(&finestra);
        caso.disponi(pannello, new QGridLayout(pannello));
        disposizione->addWidget(pannello);
        auto* ok = new QPushButton(QStringLiteral("OK"), &finestra);
        ok->setObjectName(QStringLiteral("OK"));
        disposizione->addWidget(ok);
        zp::test::utente::Attiva(&finestra);
        // Both walks depend on this start: the first name recorded is the widget that has the
        // focus now.
        testa->setFocus(Qt::OtherFocusReason);
        QStringList percorso;
        // Records first, then presses, so the last Tab leaves "OK" and must wrap to "testa".
        // Losing the focus ends the loop early, and the shorter list fails the comparison.
        for (qsizetype i = 0; i < caso.catena.size() && QApplication::focusWidget() != nullptr; ++i) {
            percorso << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(percorso, caso.catena);
        // Shift+Tab goes back the same way.
        QStringList indietro;
        // Starts from "testa", where the forward walk wrapped to. Here the key comes before the
        // recording: the first press reaches "OK", the last returns to "testa", and prepending
        // leaves the names in forward order, comparable with the same chain.
        for (qsizetype i = 0; i < caso.catena.size() && QApplication::focusWidget() != nullptr; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            indietro.prepend(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(indietro, caso.catena);
    }
}
