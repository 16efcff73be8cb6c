#include "platform/widgets/ClicCaselle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QIconEngine>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>

namespace zp {

namespace {

bool Casella(const QWidget* controllo)
{
    return qobject_cast<const QCheckBox*>(controllo) != nullptr || qobject_cast<const QRadioButton*>(controllo) != nullptr;
}

// The arrows of the extension button of a menu bar or a toolbar (the button
// that shows what does not fit): a double chevron pointing `verso`, drawn at
// the size asked in the colour of the text.
class FrecceEstensione : public QIconEngine {
public:
    explicit FrecceEstensione(Qt::ArrowType verso)
        : verso_(verso)
    {
    }

    void paint(QPainter* p, const QRect& r, QIcon::Mode modo, QIcon::State) override
    {
        const QPalette tavolozza = QApplication::palette();
        const QColor colore = tavolozza.color(modo == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                              QPalette::WindowText);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(colore, std::max(1.0, r.width() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->translate(QRectF(r).center());
        const qreal lato = std::min(r.width(), r.height()) / 2.0;
        // Drawn pointing right, then turned.
        p->rotate(verso_ == Qt::LeftArrow ? 180 : verso_ == Qt::DownArrow ? 90 : 0);
        for (const qreal x : {-lato * 0.5, lato * 0.1}) {
            const QPointF punte[] = {{x, -lato * 0.45}, {x + lato * 0.4, 0}, {x, lato * 0.45}};
            p->drawPolyline(punte, 3);
        }
        p->restore();
    }

    QPixmap pixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override
    {
        QPixmap pm(misura);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), misura), modo, stato);
        return pm;
    }

    QIconEngine* clone() const override { return new FrecceEstensione(verso_); }

private:
    Qt::ArrowType verso_;
};

// The style of the application, but for the place that takes a check box's
// or an option button's click (the whole control), and for the arrows of the
// extension buttons, drawn instead of read from Qt's image files: the first
// image file read loads every image plugin of the system, a cost the start
// of the program would pay for its menu bar alone.
class StileProgramma : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement elemento, const QStyleOption* opzione, const QWidget* controllo) const override
    {
        if ((elemento == SE_CheckBoxClickRect || elemento == SE_RadioButtonClickRect) && opzione != nullptr
            && Casella(controllo))
            return opzione->rect;
        return QProxyStyle::subElementRect(elemento, opzione, controllo);
    }

    QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione, const QWidget* controllo) const override
    {
        if (icona == SP_ToolBarHorizontalExtensionButton) {
            const bool destra = (controllo ? controllo->layoutDirection() : QApplication::layoutDirection())
                                == Qt::LeftToRight;
            return QIcon(new FrecceEstensione(destra ? Qt::RightArrow : Qt::LeftArrow));
        }
        if (icona == SP_ToolBarVerticalExtensionButton)
            return QIcon(new FrecceEstensione(Qt::DownArrow));
        return QProxyStyle::standardIcon(icona, opzione, controllo);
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
    QApplication::setStyle(new StileProgramma(QApplication::style()->name()));
}

} // namespace zp
