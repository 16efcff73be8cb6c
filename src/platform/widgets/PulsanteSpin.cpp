/*
 * Joins two arrow buttons into one spin control with an optional bounded value. Mouse clicks and
 * handled keys both end in Freccia, which announces the press and then steps the value if the
 * range allows. The setters change the value silently, so only arrow steps emit cambiato.
 */
#include "platform/widgets/PulsanteSpin.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zp {

namespace {

// The arrow presses of Page Up and Page Down.
constexpr int kPassiPagina = 10;

// The room around the arrows where the focus is drawn.
constexpr int kMargineFuoco = 2;

} // namespace

PulsanteSpin::PulsanteSpin(QWidget* parent) : QWidget(parent)
{
    // Reached by Tab; a click lands on an arrow, which takes no focus.
    setFocusPolicy(Qt::TabFocus);
    su_ = new QToolButton(this);
    su_->setArrowType(Qt::UpArrow);
    su_->setObjectName(QStringLiteral("Su"));
    giu_ = new QToolButton(this);
    giu_->setArrowType(Qt::DownArrow);
    giu_->setObjectName(QStringLiteral("Giu"));
    for (QToolButton* b : {su_, giu_}) {
        b->setFixedSize(18, 12);
        // Holding an arrow down repeats clicked, and so repeats Freccia.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    // The buttons cover whatever the parent paints beneath them, so this margin keeps the focus
    // frame visible.
    layout->setContentsMargins(kMargineFuoco, kMargineFuoco, kMargineFuoco, kMargineFuoco);
    layout->setSpacing(0);
    layout->addWidget(su_);
    layout->addWidget(giu_);
    connect(su_, &QToolButton::clicked, this, [this] { Freccia(true); });
    connect(giu_, &QToolButton::clicked, this, [this] { Freccia(false); });
}

// The press signal comes first, even at a limit, so its listeners still read the old valore().
// With the initial range of 1 to 1, cambiato is never emitted.
void PulsanteSpin::Freccia(bool in_su)
{
    if (in_su) {
        emit su();
        if (valore_ < massimo_) {
            ++valore_;
            emit cambiato(valore_);
        }
    } else {
        emit giu();
        if (valore_ > minimo_) {
            --valore_;
            emit cambiato(valore_);
        }
    }
}

void PulsanteSpin::impostaValore(int valore)
{
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    valore_ = std::clamp(valore, minimo_, std::max(minimo_, massimo_));
}

void PulsanteSpin::impostaMassimo(int massimo)
{
    // With minimum 1 and value 8, a maximum of 5 lowers the value to 5, and 0 is raised to 1.
    massimo_ = std::max(massimo, minimo_);
    valore_ = std::min(valore_, massimo_);
}

void PulsanteSpin::keyPressEvent(QKeyEvent* event)
{
    // The arrows of the numeric keypad are the same keys.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    int passi = 0;
    switch (event->key()) {
    case Qt::Key_Up: passi = 1; break;
    case Qt::Key_Down: passi = -1; break;
    case Qt::Key_PageUp: passi = kPassiPagina; break;
    case Qt::Key_PageDown: passi = -kPassiPagina; break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    // From 3 with maximum 5, Page Up emits su ten times but cambiato only for 4 and 5.
    for (int i = 0; i < std::abs(passi); ++i)
        Freccia(passi > 0);
}

void PulsanteSpin::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter pittore(this);
    QStyleOptionFocusRect opzioni;
    opzioni.initFrom(this);
    opzioni.backgroundColor = palette().color(QPalette::Window);
    pittore.drawPrimitive(QStyle::PE_FrameFocusRect, opzioni);
}

void PulsanteSpin::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PulsanteSpin::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaints so that paintEvent, which checks hasFocus(), leaves the frame out.
    update();
}

} // namespace zp
