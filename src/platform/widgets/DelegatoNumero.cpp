#include "platform/widgets/DelegatoNumero.h"

#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/ContestoCampi.h"

#include <QKeyEvent>
#include <QPointer>

namespace zp {

namespace {

// The rule of a cell's editor, kept on the editor so that a grid can judge
// what is typed without knowing its columns' delegates.
const char* const kDelegatoCella = "zp_delegato_numero";

} // namespace

DelegatoNumero::DelegatoNumero(int interi, int decimali, bool negativi, QObject* parent)
    : QStyledItemDelegate(parent), interi_(interi), decimali_(decimali), negativi_(negativi)
{
}

QWidget* DelegatoNumero::createEditor(QWidget* parent, const QStyleOptionViewItem& /*opzioni*/,
                                      const QModelIndex& /*indice*/) const
{
    auto* campo = new CampoNumero(QString(), interi_, decimali_, negativi_, parent);
    campo->setFrame(false);
    campo->setProperty(kDelegatoCella, QVariant::fromValue(static_cast<QObject*>(const_cast<DelegatoNumero*>(this))));
    return campo;
}

std::optional<QString> DelegatoNumero::Lettura(const QString& testo) const
{
    QString t = testo.trimmed();
    if (t.isEmpty())
        return QString();
    ValidatoreNumero regola(interi_, decimali_, negativi_);
    int posizione = static_cast<int>(t.size());
    if (regola.validate(t, posizione) != QValidator::Acceptable)
        return std::nullopt;
    // What the rule lets stand while a number is being typed is not yet a
    // number: a lone sign or comma; a trailing comma closes the number.
    if (t.endsWith(u','))
        t.chop(1);
    if (t.isEmpty() || t == QLatin1String("-") || !Currency::parse(t).has_value())
        return std::nullopt;
    return t;
}

QString DelegatoNumero::MessaggioRifiuto()
{
    return QStringLiteral("Il valore inserito non è un numero valido");
}

bool DelegatoNumero::Accettabile(QWidget* editor)
{
    if (editor == nullptr)
        return true;
    auto* delegato = qobject_cast<DelegatoNumero*>(editor->property(kDelegatoCella).value<QObject*>());
    auto* campo = qobject_cast<CampoNumero*>(editor);
    if (delegato == nullptr || campo == nullptr || delegato->Lettura(campo->text()).has_value())
        return true;
    delegato->rifiutando_ = true;
    ErroreCampo(MessaggioRifiuto());
    delegato->rifiutando_ = false;
    if (editor->isVisible())
        editor->setFocus();
    return false;
}

void DelegatoNumero::setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const
{
    auto* campo = qobject_cast<CampoNumero*>(editor);
    if (campo == nullptr) {
        QStyledItemDelegate::setModelData(editor, modello, indice);
        return;
    }
    const std::optional<QString> lettura = Lettura(campo->text());
    if (!lettura) {
        // The edit ends without Return or Tab (a click elsewhere, an arrow
        // key): the cell keeps its value and the user is told once.
        if (!rifiutando_) {
            rifiutando_ = true;
            ErroreCampo(MessaggioRifiuto());
            rifiutando_ = false;
        }
        return;
    }
    if (modello->data(indice, Qt::EditRole).toString() != *lettura)
        modello->setData(indice, *lettura, Qt::EditRole);
}

bool DelegatoNumero::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* campo = qobject_cast<CampoNumero*>(oggetto);
    if (campo != nullptr) {
        // The message has the focus: the editor is neither committed nor
        // closed, and has the focus back when the message closes.
        if (rifiutando_ && evento->type() == QEvent::FocusOut)
            return false;
        if (evento->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(evento)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // The edit ends here: a text that is no number keeps the
                // editor open, with the message.
                QPointer<CampoNumero> vivo(campo);
                if (!Accettabile(campo))
                    return true;
                if (vivo.isNull())
                    return true;
                break;
            }
            default:
                break;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(oggetto, evento);
}

} // namespace zp
