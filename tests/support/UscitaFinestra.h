// Test helper: the three ways the user leaves a window while the field that
// has the focus holds what its check on losing the focus refuses.
#pragma once

#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/UscitaCampo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace zp::test {

enum class ModoUscita { Annulla, Esc, Chiusura };
inline constexpr ModoUscita kModiUscita[] = {ModoUscita::Annulla, ModoUscita::Esc, ModoUscita::Chiusura};

inline const char* NomeUscita(ModoUscita modo)
{
    switch (modo) {
    case ModoUscita::Annulla: return "Annulla";
    case ModoUscita::Esc: return "Esc";
    case ModoUscita::Chiusura: return "close box";
    }
    return "";
}

// True when the way out closes the window: Esc closes only the windows that
// answer it.
inline bool Chiude(const QWidget& finestra, ModoUscita modo)
{
    return modo != ModoUscita::Esc || EscDellaFinestra(finestra.objectName()) != AzioneEsc::Nessuna;
}

// Shows the window, active, with the focus on the field.
inline void MostraConFuoco(QWidget& finestra, QWidget* campo)
{
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    finestra.activateWindow();
    QApplication::processEvents();
    campo->setFocus(Qt::OtherFocusReason);
}

// Leaves the window the given way, as the user does it: a mouse press on
// "Annulla" gives it the focus before the click; Esc is typed in the field;
// the close box closes the window.
inline void EsciDallaFinestra(QWidget& finestra, QWidget* campo, QAbstractButton* annulla, ModoUscita modo)
{
    switch (modo) {
    case ModoUscita::Annulla:
        QTest::mouseClick(annulla, Qt::LeftButton);
        break;
    case ModoUscita::Esc: {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(campo, &esc);
        break;
    }
    case ModoUscita::Chiusura:
        finestra.close();
        break;
    }
    QApplication::processEvents();
}

// The leaving of `campo` (a field of `finestra`) refuses "?": the message
// `errore` told, the focus back in the field.
inline void RifiutaInterrogativo(QLineEdit* campo, QWidget* finestra, const QString& errore)
{
    SuUscita(campo, finestra, [campo, errore] {
        if (campo->text() == QLatin1String("?")) {
            ErroreCampo(errore);
            campo->setFocus();
        }
    });
}

} // namespace zp::test
