// Test helpers: a user's clicks and typing on a window's controls, through
// the events Qt delivers for them (the window is shown first, so that its
// controls have their places).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zp::test {

// Shows the window, makes it the active one (its keyboard shortcuts then
// work) and lets it lay out its controls.
inline void MostraPerClic(QWidget* finestra)
{
    finestra->show();
    finestra->activateWindow();
    // (Under a window manager on a loaded machine activation may take long.)
    EXPECT_TRUE(QTest::qWaitForWindowActive(finestra, 60000));
    QApplication::processEvents();
}

// A left click in the middle of a button; on a check box or an option
// button, in the middle of its box and caption (the part that answers).
inline void Clicca(QAbstractButton* pulsante)
{
    ASSERT_TRUE(pulsante->isVisible()) << pulsante->objectName().toStdString();
    QPoint punto = pulsante->rect().center();
    const bool casella = qobject_cast<QCheckBox*>(pulsante) != nullptr;
    if (casella || qobject_cast<QRadioButton*>(pulsante) != nullptr) {
        QStyleOptionButton opzioni;
        opzioni.initFrom(pulsante);
        opzioni.text = pulsante->text();
        punto = pulsante->style()
                    ->subElementRect(casella ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                                     &opzioni, pulsante)
                    .center();
    }
    QTest::mouseClick(pulsante, Qt::LeftButton, {}, punto);
}

// Presses a button's keyboard shortcut (Alt and its underlined letter)
// where the focus is, which leaves the focus there, and waits for the click
// the button then shows.
inline void PremiScorciatoia(QAbstractButton* pulsante)
{
    const QKeyCombination tasto = pulsante->shortcut()[0];
    ASSERT_NE(tasto.key(), Qt::Key_unknown) << pulsante->objectName().toStdString();
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    QTest::keyClick(fuoco, tasto.key(), tasto.keyboardModifiers());
    EXPECT_TRUE(pulsante->isDown());
    EXPECT_TRUE(QTest::qWaitFor([pulsante] { return !pulsante->isDown(); }));
}

// A left click on a row of a list (in a list of several selections it
// selects the row or takes it out of the selection).
inline void ClicRiga(QListWidget* lista, int riga)
{
    ASSERT_LT(riga, lista->count());
    QListWidgetItem* voce = lista->item(riga);
    lista->scrollToItem(voce);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voce).center());
}

// Ticks (or unticks) the check box of a list's row: a click on the row,
// then Space.
inline void SpuntaRiga(QListWidget* lista, int riga)
{
    ClicRiga(lista, riga);
    QTest::keyClick(lista, Qt::Key_Space);
}

// Chooses an entry of a drop-down list from the keyboard: F4 drops the
// list down, the arrows go to the entry, Enter chooses it.
inline void ScegliDallElenco(QComboBox* lista, const QString& testo)
{
    const int indice = lista->findText(testo);
    ASSERT_GE(indice, 0) << testo.toStdString();
    lista->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lista, Qt::Key_F4);
    QAbstractItemView* elenco = lista->view();
    ASSERT_TRUE(elenco->isVisible());
    for (int passi = 0; elenco->currentIndex().row() != indice && passi <= lista->count(); ++passi)
        QTest::keyClick(elenco, elenco->currentIndex().row() < indice ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(elenco->currentIndex().row(), indice);
    QTest::keyClick(elenco, Qt::Key_Return);
    QApplication::processEvents();
    // The list folded, its window is the active one again (the window
    // counts as active while the folded list still is: wait for the window
    // itself, or the next keys go to the list).
    if (QApplication::activeWindow() != lista->window()) {
        lista->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([lista] { return QApplication::activeWindow() == lista->window(); }));
    }
}

// Types a name into an editable list and confirms it with Enter, as a user
// chooses an entry by its name.
inline void ScegliScrivendo(QComboBox* lista, const QString& testo)
{
    ASSERT_TRUE(lista->isEditable());
    lista->setFocus();
    lista->lineEdit()->selectAll();
    QTest::keyClicks(lista->lineEdit(), testo);
    QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
}

// Replaces the text of a field by typing.
inline void ScriviNelCampo(QLineEdit* campo, const QString& testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, testo);
}

} // namespace zp::test
