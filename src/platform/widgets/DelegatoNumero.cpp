#include "platform/widgets/DelegatoNumero.h"

#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/ContestoCampi.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <algorithm>

namespace zp {

namespace {

// The rule of a cell's editor, kept on the editor so that a grid can judge
// what is typed without knowing its columns' delegates.
const char* const kDelegatoCella = "zp_delegato_numero";
// The refusal was told as the focus left the editor: what ends the edit
// next (the button the focus went to, the move to another cell) does not
// tell it again.
const char* const kRifiutoDetto = "zp_rifiuto_detto";

// A column of decimals takes one decimal comma, and no point after it (a
// point is a thousands point, which only the whole part has): a second
// comma or such a point, typed (the keypad's decimal key too) or pasted,
// is refused as it comes, with a beep, instead of being taken and refused
// only as the edit ends; so is a decimal beyond the column's, as in every
// number field.
class ValidatoreCella : public ValidatoreNumero {
public:
    using ValidatoreNumero::ValidatoreNumero;

    State validate(QString& testo, int& posizione) const override
    {
        const qsizetype virgola = testo.indexOf(u',');
        if (virgola >= 0 && (testo.indexOf(u',', virgola + 1) >= 0 || testo.indexOf(u'.', virgola + 1) >= 0))
            return Invalid;
        return ValidatoreNumero::validate(testo, posizione);
    }
};

// The window a control belongs to: its frame in the work area, or its own
// window.
const QWidget* FinestraDi(const QWidget* controllo)
{
    for (const QWidget* w = controllo; w != nullptr; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w) != nullptr || w->isWindow())
            return w;
    return nullptr;
}

} // namespace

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
    else if (decimali_ > 0)
        campo->setValidator(new ValidatoreCella(interi_, decimali_, negativi_, campo));
    campo->PuntiRifiutati(!punti_);
    campo->setFrame(false);
    // The cell's text is judged by the cell as its edit ends.
    campo->GiudicaUscendo(false);
    campo->setProperty(kDelegatoCella, QVariant::fromValue(static_cast<QObject*>(const_cast<DelegatoNumero*>(this))));
    return campo;
}

std::optional<QString> DelegatoNumero::Lettura(const QString& testo, QString* errore) const
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return QString();
    RegolaNumero regola;
    regola.interi = interi_;
    regola.decimali = decimali_;
    regola.negativi = negativi_;
    const LetturaNumero lettura = LeggiNumero(t, regola);
    // A lone sign or separator begins a number but is none: a cell would
    // read it as 0.
    const bool cifre = std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!lettura.valore || !cifre) {
        if (errore != nullptr)
            *errore = lettura.valore ? QStringLiteral("Il numero inserito non è valido") : lettura.errore;
        return std::nullopt;
    }
    QString numero = lettura.testo;
    if (numero.endsWith(u','))
        numero.chop(1);
    return numero;
}

void DelegatoNumero::Rifiuta(QWidget* editor) const
{
    auto* campo = qobject_cast<CampoNumero*>(editor);
    QString errore;
    if (rifiutando_ || campo == nullptr || Lettura(campo->text(), &errore).has_value())
        return;
    rifiutando_ = true;
    ErroreCampo(errore);
    rifiutando_ = false;
    if (editor->isVisible())
        editor->setFocus();
}

bool DelegatoNumero::Accettabile(QWidget* editor)
{
    if (editor == nullptr)
        return true;
    auto* delegato = qobject_cast<DelegatoNumero*>(editor->property(kDelegatoCella).value<QObject*>());
    auto* campo = qobject_cast<CampoNumero*>(editor);
    if (delegato == nullptr || campo == nullptr || delegato->Lettura(campo->text()).has_value())
        return true;
    // The focus that just left the cell for the control now asking (the
    // button that saves) has told the refusal already.
    if (campo->property(kRifiutoDetto).toBool()) {
        campo->setProperty(kRifiutoDetto, false);
        if (editor->isVisible())
            editor->setFocus();
        return false;
    }
    delegato->Rifiuta(campo);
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
        // The edit ends another way (an arrow key, a click on another
        // cell): the cell keeps its value, and the user is told, unless the
        // focus leaving the cell on the way has told it.
        if (campo->property(kRifiutoDetto).toBool())
            campo->setProperty(kRifiutoDetto, false);
        else
            Rifiuta(campo);
        return;
    }
    if (modello->data(indice, Qt::EditRole).toString() != *lettura)
        modello->setData(indice, *lettura, Qt::EditRole);
}

bool DelegatoNumero::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* campo = qobject_cast<CampoNumero*>(oggetto);
    if (campo != nullptr) {
        if (evento->type() == QEvent::FocusOut) {
            // The message has the focus: the editor is neither committed
            // nor closed, and has the focus back when the message closes.
            if (rifiutando_)
                return false;
            // The focus leaves a text that is no number (for a button, a
            // field): the user is told and the edit stays open with it; the
            // window losing the focus to another one (of the work area or
            // not) leaves it as it is, and the other window has the focus:
            // a cell never holds the other windows.
            if (!Lettura(campo->text())) {
                const Qt::FocusReason causa = static_cast<QFocusEvent*>(evento)->reason();
                const QWidget* verso = QApplication::focusWidget();
                const bool altra_finestra = verso != nullptr && FinestraDi(verso) != FinestraDi(campo);
                if (causa != Qt::ActiveWindowFocusReason && causa != Qt::PopupFocusReason && !altra_finestra) {
                    Rifiuta(campo);
                    campo->setProperty(kRifiutoDetto, true);
                }
                return false;
            }
        }
        if (evento->type() == QEvent::FocusIn)
            campo->setProperty(kRifiutoDetto, false);
        if (evento->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(evento)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // The edit ends here: a text that is no number keeps the
                // editor open, with the message.
                if (!Accettabile(campo))
                    return true;
                break;
            default:
                break;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(oggetto, evento);
}

} // namespace zp
