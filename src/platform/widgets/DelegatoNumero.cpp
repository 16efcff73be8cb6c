#include "platform/widgets/DelegatoNumero.h"

#include "platform/widgets/CampoCifre.h"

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
    CampoNumero* campo = decimali_ <= 0 && !negativi_ ? new CampoCifre("", interi_, parent)
                                                      : new CampoNumero(QString(), interi_, decimali_, negativi_, parent);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo->setFrame(false);
    campo->GiudicaUscendo(false);
    return campo;
}

} // namespace zp
