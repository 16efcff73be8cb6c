#include "dues/ComuniIncassi.h"

#include "storage/CampoData.h"
#include "storage/Date.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace zp {

bool SvuotaListaConCanc(QComboBox* lista, QObject* oggetto, QEvent* evento)
{
    if (oggetto != lista || evento->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Delete)
        return false;
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
    return true;
}

void ControllaDataIncasso(CampoData* campo)
{
    QString testo = campo->Testo();
    if (!Controllo_data(testo)) {
        campo->setFocus();
        return;
    }
    campo->ImpostaTesto(testo);
}

} // namespace zp
