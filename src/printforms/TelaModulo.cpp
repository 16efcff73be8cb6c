/*
 * Draws a scrollable page with its grid and guide line, and keeps movable labels on it. Positions
 * are held in twips and turned into pixels only for drawing and placing, at 15 twips to the pixel.
 * A label stores its top from the page's edge, while callers give and read it from the visible
 * top, so the current scroll offset enters each conversion. Mouse events on a label are passed on,
 * in twips, to whatever callbacks have been set.
 */
#include "printforms/TelaModulo.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace zp {

class TelaModulo::PaginaTela : public QWidget {
public:
    PaginaTela(TelaModulo* tela) : QWidget(nullptr), tela_(tela)
    {
        // Rounded to whole pixels: 11900 / 15 gives 793 and 16840 / 15 gives 1123.
        setFixedSize(static_cast<int>(std::lround(kLarghezzaPagina / kTwipPerPixel)),
                     static_cast<int>(std::lround(kAltezzaPagina / kTwipPerPixel)));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        for (int y : tela_->LineeOrizzontali()) {
            const int py = static_cast<int>(std::lround(y / kTwipPerPixel));
            painter.drawLine(0, py, width(), py);
        }
        for (int x : tela_->LineeVerticali()) {
            const int px = static_cast<int>(std::lround(x / kTwipPerPixel));
            painter.drawLine(px, 0, px, height());
        }
        // Drawn after the grid so that the red line stays on top of the grey ones; the labels are
        // child widgets and cover both.
        if (tela_->GuidaVisibile()) {
            QPen penna(Qt::red);
            penna.setStyle(Qt::DashLine);
            painter.setPen(penna);
            const int py = static_cast<int>(std::lround(tela_->GuidaY() / kTwipPerPixel));
            painter.drawLine(static_cast<int>(std::lround(tela_->GuidaX1() / kTwipPerPixel)), py,
                             static_cast<int>(std::lround(tela_->GuidaX2() / kTwipPerPixel)), py);
        }
    }

private:
    TelaModulo* tela_;
};

TelaModulo::TelaModulo(QWidget* parent) : QScrollArea(parent)
{
    orizzontali_ = PosizioniGriglia(59);
    verticali_ = PosizioniGriglia(41);
    pagina_ = new PaginaTela(this);
    // The page is created without a parent; setWidget makes the scroll area its owner.
    setWidget(pagina_);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundRole(QPalette::Base);
}

double TelaModulo::Scroll() const
{
    return verticalScrollBar()->value() * kTwipPerPixel;
}

void TelaModulo::ImpostaScroll(double twip)
{
    // The bar holds whole pixels within its range, so Scroll() may return another value: 100 twips
    // become 7 pixels and read back as 105.
    verticalScrollBar()->setValue(static_cast<int>(std::lround(twip / kTwipPerPixel)));
}

void TelaModulo::MostraGuida(double x1, double x2, double y_pagina)
{
    guida_visibile_ = true;
    guida_x1_ = x1;
    guida_x2_ = x2;
    guida_y_ = y_pagina;
    pagina_->update();
}

void TelaModulo::NascondiGuida()
{
    guida_visibile_ = false;
    pagina_->update();
}

EtichettaTela::EtichettaTela(TelaModulo* tela, int indice, bool colonna)
    : QLabel(tela->Pagina()), tela_(tela), indice_(indice), colonna_(colonna)
{
    setObjectName(QStringLiteral("%1%2").arg(colonna ? QStringLiteral("LRR") : QStringLiteral("LKK")).arg(indice));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Without tracking, moves would arrive only while a button is held, and mouseMove could not
    // follow a hovering pointer.
    setMouseTracking(true);
    ImpostaSfondo(colonna ? QColor(0xFF, 0xC0, 0xC0) : QColor(Qt::white));
    if (colonna) {
        setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        setFont(f);
    }
    // A new label has no size yet, so it stays hidden until its user places and shows it.
    hide();
}

double EtichettaTela::Top() const
{
    // Changes as the canvas scrolls although the label stays put on the page: a page top of 3000
    // with a scroll of 600 reads as 2400.
    return top_pagina_ - tela_->Scroll();
}

void EtichettaTela::ImpostaLeft(double twip)
{
    left_ = twip;
    Riposiziona();
}

void EtichettaTela::ImpostaTop(double twip)
{
    // Reverse of Top(): the scroll offset at the time of the call is added, fixing the label to
    // the page.
    top_pagina_ = twip + tela_->Scroll();
    Riposiziona();
}

void EtichettaTela::ImpostaWidth(double twip)
{
    if (twip < 0)
        return;
    width_ = twip;
    Riposiziona();
}

void EtichettaTela::ImpostaHeight(double twip)
{
    if (twip < 0)
        return;
    height_ = twip;
    Riposiziona();
}

void EtichettaTela::ImpostaRett(const Rettangolo& r)
{
    left_ = r.left;
    top_pagina_ = r.top + tela_->Scroll();
    // Width and height are checked separately, so a negative one keeps its old value while the
    // rest of the rectangle still applies.
    if (r.width >= 0)
        width_ = r.width;
    if (r.height >= 0)
        height_ = r.height;
    Riposiziona();
}

void EtichettaTela::Riposiziona()
{
    // Only the widget geometry is rounded; the twip fields keep their exact values, so repeated
    // moves add up no rounding error. A size of 5 twips rounds to 0 and is raised to one pixel.
    setGeometry(static_cast<int>(std::lround(left_ / kTwipPerPixel)),
                static_cast<int>(std::lround(top_pagina_ / kTwipPerPixel)),
                std::max(1, static_cast<int>(std::lround(width_ / kTwipPerPixel))),
                std::max(1, static_cast<int>(std::lround(height_ / kTwipPerPixel))));
}

void EtichettaTela::ImpostaSfondo(const QColor& colore)
{
    sfondo_ = colore;
    QPalette p = palette();
    p.setColor(QPalette::Window, colore);
    setPalette(p);
}

void EtichettaTela::ImpostaPuntatore(int valore)
{
    // Kept even when the value has no cursor of its own, so Puntatore() returns what was set.
    puntatore_ = valore;
    switch (valore) {
    case PuntatoreVerticale:
        setCursor(Qt::SizeVerCursor);
        break;
    case PuntatoreOrizzontale:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        // The drag pointer has no picture of its own: the arrow.
        setCursor(Qt::ArrowCursor);
        break;
    }
}

int EtichettaTela::Pulsante(Qt::MouseButton b) const
{
    if (b == Qt::LeftButton)
        return 1;
    if (b == Qt::RightButton)
        return 2;
    if (b == Qt::MiddleButton)
        return 4;
    return 0;
}

void EtichettaTela::mousePressEvent(QMouseEvent* e)
{
    premuto_ = true;
    if (mouseDown)
        mouseDown(this, Pulsante(e->button()), e->position().x() * kTwipPerPixel, e->position().y() * kTwipPerPixel);
}

void EtichettaTela::mouseMoveEvent(QMouseEvent* e)
{
    // Here the number is the state of the left button, 1 while held and otherwise 0, not a code
    // from Pulsante().
    if (mouseMove)
        mouseMove(this, e->buttons() & Qt::LeftButton ? 1 : 0, e->position().x() * kTwipPerPixel,
                  e->position().y() * kTwipPerPixel);
}

void EtichettaTela::mouseReleaseEvent(QMouseEvent* e)
{
    // mouseUp runs before click, so a handler ending a drag has finished when the click arrives.
    if (mouseUp)
        mouseUp(this, Pulsante(e->button()), e->position().x() * kTwipPerPixel, e->position().y() * kTwipPerPixel);
    // A press and release on the same label is a click.
    if (premuto_) {
        premuto_ = false;
        if (click)
            click(this);
    }
}

} // namespace zp
