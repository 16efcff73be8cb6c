#include "shell/PulsantiGestione.h"

#include "platform/widgets/UscitaCampo.h"
#include "storage/GestioneNota.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace zp {

namespace {

// A button's press ends, whatever pressed it (the mouse, its letter, Space,
// Enter, a click of the program's own), in its release and, at once after
// it, its click: the release is where the click can still be held back.
// Once the user is told, the button's signals are held until the event
// loop runs again, so the click that follows the release reaches none of
// the window's commands.
void AlRilascio(QAbstractButton* pulsante)
{
    if (PulsanteAnnulla(pulsante) || !Rifiuto_in_uso_eliminato())
        return;
    pulsante->blockSignals(true);
    QTimer::singleShot(0, pulsante, [pulsante] { pulsante->blockSignals(false); });
}

} // namespace

void SorvegliaPulsantiGestione(QWidget* finestra)
{
    if (finestra == nullptr)
        return;
    for (QAbstractButton* pulsante : finestra->findChildren<QAbstractButton*>()) {
        // Command buttons only: a check box or an option button chooses,
        // and a button that stays down is a choice too.
        if ((qobject_cast<QPushButton*>(pulsante) == nullptr && qobject_cast<QToolButton*>(pulsante) == nullptr) ||
            pulsante->isCheckable())
            continue;
        QObject::connect(pulsante, &QAbstractButton::released, pulsante, [pulsante] { AlRilascio(pulsante); });
    }
}

} // namespace zp
