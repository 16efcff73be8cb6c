/*
 * Hides the key at display time only: the delegate set on the list passes each string it shows
 * through Riga_senza_chiave, while the model's text stays whole.
 */
#include "platform/widgets/RigheConChiave.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace zp {

namespace {

class DelegatoSenzaChiave : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& valore, const QLocale& locale) const override
    {
        if (valore.userType() == QMetaType::QString)
            return Riga_senza_chiave(valore.toString());
        return QStyledItemDelegate::displayText(valore, locale);
    }
};

} // namespace

QString Riga_senza_chiave(const QString& riga)
{
    // Eight blanks between "Rossi" and "42" show "Rossi"; seven leave the line whole, as does a
    // blank after the key.
    static const QRegularExpression chiave(QStringLiteral(" {8,}\\S+$"));
    const QRegularExpressionMatch trovata = chiave.match(riga);
    if (!trovata.hasMatch())
        return riga;
    QString visibile = riga.left(trovata.capturedStart());
    while (!visibile.isEmpty() && visibile.back() == u' ')
        visibile.chop(1);
    return visibile;
}

void NascondiChiaveRighe(QAbstractItemView* lista)
{
    // The view does not take ownership of a delegate, so the list is its parent and frees it.
    lista->setItemDelegate(new DelegatoSenzaChiave(lista));
}

void NascondiChiaveRighe(QComboBox* lista)
{
    lista->setItemDelegate(new DelegatoSenzaChiave(lista));
}

} // namespace zp
