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
    // A column of whole positive numbers (readings, counts) takes digits
    // only, refused as they are typed or pasted.
    auto* campo = new CampoNumero(QString(), interi_, decimali_, negativi_, parent);
    if (decimali_ <= 0 && !negativi_)
        campo->SoloCifre(interi_);
    campo->setFrame(false);
    campo->GiudicaUscendo(false);
    return campo;
}

} // namespace zp
