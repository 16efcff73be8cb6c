// Test helper: the user at the keyboard and the mouse. The window is shown
// and made the active one, so that the focus moves as on screen; keys go to
// the control that has the focus, clicks to the middle of a control or of a
// line of a list, table or tree.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zp::test::utente {

// Shows the window and makes it the active one.
inline void Attiva(QWidget* finestra)
{
    finestra->show();
    QApplication::setActiveWindow(finestra);
    finestra->activateWindow();
    (void)QTest::qWaitForWindowActive(finestra);
    QApplication::processEvents();
}

// The control that has the focus (the window's own when none has it).
inline QWidget* Fuoco()
{
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w : QApplication::activeWindow();
}

// A click of the left button in the middle of the control, or at `punto`.
inline void Clic(QWidget* controllo, QPoint punto = QPoint())
{
    QTest::mouseClick(controllo, Qt::LeftButton, Qt::NoModifier, punto);
    QApplication::processEvents();
}

// A click on line `riga` of a list, table or tree (on its first visible
// cell).
inline void ClicRiga(QAbstractItemView* vista, int riga, QModelIndex genitore = QModelIndex())
{
    const QAbstractItemModel* modello = vista->model();
    for (int colonna = 0; colonna < modello->columnCount(genitore); ++colonna) {
        const QModelIndex cella = modello->index(riga, colonna, genitore);
        vista->scrollTo(cella);
        const QRect rettangolo = vista->visualRect(cella);
        if (rettangolo.isEmpty()) continue;
        Clic(vista->viewport(), rettangolo.center());
        return;
    }
}

// A key pressed and released where the focus is.
inline void Premi(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QTest::keyClick(Fuoco(), tasto, modificatori);
    QApplication::processEvents();
}

// Text typed where the focus is, one key after the other.
inline void Digita(const QString& testo)
{
    QTest::keyClicks(Fuoco(), testo);
    QApplication::processEvents();
}

// A click on the field, its whole text selected (Ctrl+A) and replaced by
// `testo` typed.
inline void Sostituisci(QWidget* campo, const QString& testo)
{
    Clic(campo);
    Premi(Qt::Key_A, Qt::ControlModifier);
    Digita(testo);
}

} // namespace zp::test::utente
