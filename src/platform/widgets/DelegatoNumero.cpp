#include "platform/widgets/DelegatoNumero.h"

#include "platform/widgets/CampoNumero.h"

namespace zp {

DelegatoNumero::DelegatoNumero(int interi, int decimali, bool negativi, QObject* parent)
    : QStyledItemDelegate(parent), interi_(interi), decimali_(decimali), negativi_(negativi)
{
}

QWidget* DelegatoNumero::createEditor(QWidget* parent, const QStyleOptionViewItem& /*opzioni*/,
                                      const QModelIndex& /*indice*/) const
{
    auto* campo = new CampoNumero(QString(), interi_, decimali_, negativi_, parent);
    campo->setFrame(false);
    return campo;
}

} // namespace zp
