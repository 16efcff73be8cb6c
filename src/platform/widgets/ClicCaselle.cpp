#include "platform/widgets/ClicCaselle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>

namespace zp {

namespace {

bool Casella(const QWidget* controllo)
{
    return qobject_cast<const QCheckBox*>(controllo) != nullptr || qobject_cast<const QRadioButton*>(controllo) != nullptr;
}

// The style of the application, but for the place that takes a check box's
// or an option button's click: the whole control.
class StileCaselle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement elemento, const QStyleOption* opzione, const QWidget* controllo) const override
    {
        if ((elemento == SE_CheckBoxClickRect || elemento == SE_RadioButtonClickRect) && opzione != nullptr
            && Casella(controllo))
            return opzione->rect;
        return QProxyStyle::subElementRect(elemento, opzione, controllo);
    }
};

// The mouse on a label that captions a check box or an option button goes
// to the control, as on its own caption.
class DidascalieCaselle : public QObject {
public:
    explicit DidascalieCaselle(QObject* genitore) : QObject(genitore) { genitore->installEventFilter(this); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick
            && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseMove)
            return false;
        auto* etichetta = qobject_cast<QLabel*>(oggetto);
        if (etichetta == nullptr)
            return false;
        auto* casella = qobject_cast<QAbstractButton*>(etichetta->buddy());
        if (casella == nullptr || !Casella(casella) || !casella->isVisible() || !casella->isEnabled())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (tipo == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton))
            return false;
        // A press takes the focus to the control, as on its caption (the
        // field left judged as by any click).
        if (tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseMove && mouse->button() == Qt::LeftButton
            && (casella->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            const QPointer<QAbstractButton> vivo = casella;
            casella->setFocus(Qt::MouseFocusReason);
            if (vivo.isNull())
                return true;
        }
        // On the label: in the control; off it: off the control too.
        const QPointF punto = etichetta->rect().contains(mouse->position().toPoint())
                                  ? QPointF(casella->rect().center())
                                  : QPointF(-1, -1);
        QMouseEvent inoltrato(tipo, punto, casella->mapToGlobal(punto), mouse->button(), mouse->buttons(),
                              mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(casella, &inoltrato);
        evento->setAccepted(inoltrato.isAccepted());
        return true;
    }
};

} // namespace

void InstallaClicCaselle()
{
    static QPointer<DidascalieCaselle> didascalie;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!didascalie.isNull() || app == nullptr)
        return;
    didascalie = new DidascalieCaselle(app);
    QApplication::setStyle(new StileCaselle(QApplication::style()->name()));
}

} // namespace zp
