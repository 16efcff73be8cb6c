// Test helper: the keyboard as the user uses it. Typing goes key by key
// through the control's own key handling, the numeric keypad's decimal key
// is Key_Period with the keypad modifier, a paste is the clipboard and
// Ctrl+V, and a grid cell is typed into as the user does it: the first key
// on the current cell starts its edit, the others go to the cell's editor,
// Enter ends the edit.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>

namespace zp::test {

// The character that stands for the numeric keypad's decimal key in the
// texts typed by Digita: "7\x01" "25" is 7, the keypad's key, 2 and 5.
inline constexpr char kTastoDecimale = '\x01';

// The decimal key of the numeric keypad.
inline void TastoDecimale(QWidget* controllo)
{
    QTest::keyClick(controllo, Qt::Key_Period, Qt::KeypadModifier);
}

// Types `testo` into `controllo`, one key after the other.
inline void Digita(QWidget* controllo, const QString& testo)
{
    for (const QChar c : testo) {
        if (c == QLatin1Char(kTastoDecimale))
            TastoDecimale(controllo);
        else
            QTest::keyClick(controllo, c.toLatin1());
    }
}

// Ctrl+A, then `testo`: what the field held is typed over.
inline void Riscrivi(QLineEdit* campo, const QString& testo)
{
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    Digita(campo, testo);
}

// `testo` copied to the clipboard and pasted with Ctrl+V.
inline void Incolla(QWidget* controllo, const QString& testo)
{
    QApplication::clipboard()->setText(testo);
    QTest::keyClick(controllo, Qt::Key_V, Qt::ControlModifier);
}

// Shows the window and makes it the active one, so that the focus moves
// between its controls as it does for the user.
inline void MostraAttiva(QWidget* finestra)
{
    finestra->show();
    QApplication::setActiveWindow(finestra);
    finestra->activateWindow();
    QApplication::processEvents();
}

// Types `testo` into cell (riga, colonna) of a grid of an active window
// (kTastoDecimale for the keypad's decimal key) and ends the edit with
// Enter.
inline void DigitaInCella(QTableWidget* griglia, int riga, int colonna, const QString& testo)
{
    griglia->setFocus(Qt::OtherFocusReason);
    griglia->setCurrentCell(riga, colonna);
    const auto destinatario = [griglia] {
        QWidget* fuoco = QApplication::focusWidget();
        return fuoco ? fuoco : griglia;
    };
    for (const QChar c : testo)
        Digita(destinatario(), QString(c));
    QTest::keyClick(destinatario(), Qt::Key_Return);
    // The grid takes the edit once the event loop runs.
    QApplication::processEvents();
}

} // namespace zp::test
