#include "shell/PulsantiGestione.h"

#include "platform/widgets/UscitaCampo.h"
#include "storage/GestioneNota.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace zp {

namespace {

const char* const kInUso = "zp_in_uso";

InUso Richiesto(const QAbstractButton* pulsante, InUso della_finestra)
{
    const QVariant proprio = pulsante->property(kInUso);
    return proprio.isValid() ? static_cast<InUso>(proprio.toInt()) : della_finestra;
}

// A button's press ends, whatever pressed it (the mouse, its letter, Space,
// Enter, a click of the program's own), in its release and, at once after
// it, its click: the release is where the click can still be held back.
// Once the user is told, the button's signals are held until the event
// loop runs again, so the click that follows the release reaches none of
// the window's commands.
void AlRilascio(QAbstractButton* pulsante, InUso della_finestra)
{
    if (PulsanteAnnulla(pulsante) || !Rifiuto_in_uso(Richiesto(pulsante, della_finestra)))
        return;
    pulsante->blockSignals(true);
    QTimer::singleShot(0, pulsante, [pulsante] { pulsante->blockSignals(false); });
}

} // namespace

bool Rifiuto_in_uso(InUso richiede)
{
    switch (richiede) {
    case InUso::Gestione:
        return Rifiuto_in_uso_eliminato();
    case InUso::Condominio:
        return Rifiuto_condominio_eliminato();
    case InUso::Nessuno:
        return false;
    }
    return false;
}

void ComandoRichiede(QAbstractButton* pulsante, InUso richiede)
{
    if (pulsante != nullptr)
        pulsante->setProperty(kInUso, static_cast<int>(richiede));
}

void SorvegliaPulsantiGestione(QWidget* finestra, InUso richiede)
{
    if (finestra == nullptr)
        return;
    for (QAbstractButton* pulsante : finestra->findChildren<QAbstractButton*>()) {
        // Command buttons only: a check box or an option button chooses,
        // and a button that stays down is a choice too.
        if ((qobject_cast<QPushButton*>(pulsante) == nullptr && qobject_cast<QToolButton*>(pulsante) == nullptr) ||
            pulsante->isCheckable())
            continue;
        QObject::connect(pulsante, &QAbstractButton::released, pulsante,
                         [pulsante, richiede] { AlRilascio(pulsante, richiede); });
    }
}

} // namespace zp
