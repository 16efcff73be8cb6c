#include "mainwindow/Splash.h"

#include "mainwindow/Avvio.h"

#include <QKeyEvent>
#include <QPainter>

namespace zp {

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Zeplano 8"));
    setFixedSize(480, 300);
    setFocusPolicy(Qt::StrongFocus);
    Centra_sullo_schermo(*this);
}

namespace {

// White laid over `fondo` with the opacity `alfa` (0 to 255), as one opaque
// colour: the splash knows what lies under each of its shapes, and a fill of
// a plain opaque colour is the cheapest the painter has (a blended one of
// many lines is split among threads, and the start-up would wait for them).
QColor Schiarito(const QColor& fondo, int alfa)
{
    auto verso_bianco = [alfa](int c) { return c + ((255 - c) * alfa + 127) / 255; };
    return QColor(verso_bianco(fondo.red()), verso_bianco(fondo.green()), verso_bianco(fondo.blue()));
}

} // namespace

void Splash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    const int fascia = 150; // the height of the darker band at the top
    const QColor sopra(0x1f, 0x4e, 0x79);
    const QColor sotto(0x2f, 0x64, 0x96);

    p.fillRect(QRect(0, 0, w, fascia), sopra);
    p.fillRect(QRect(0, fascia, w, h - fascia), sotto);

    // A row of stylised buildings along the bottom edge, on the lower band.
    const QColor edifici = Schiarito(sotto, 40);
    const int base = h - 20;
    const int altezze[] = {60, 95, 75, 110, 80, 100, 65};
    int x = 30;
    for (int alto : altezze) {
        p.fillRect(QRect(x, base - alto, 52, alto), edifici);
        x += 60;
    }
    p.fillRect(QRect(0, base, w, 2), Schiarito(sotto, 70));

    // The texts use the family every window uses, so the splash loads no
    // font file of its own.
    p.setPen(Qt::white);
    const QString famiglia = font().family();
    QFont titolo(famiglia, 34, QFont::Bold);
    p.setFont(titolo);
    p.drawText(QRectF(0, 40, w, 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Zeplano 8"));

    QFont sotto_titolo(famiglia, 13);
    p.setFont(sotto_titolo);
    p.drawText(QRectF(0, 100, w, 30), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Amministrazione condomini"));

    QFont versione(famiglia, 9);
    p.setFont(versione);
    p.drawText(QRectF(0, 130, w, 24), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Versione ") + kVersioneProgramma);

    // The frame, one pixel wide, over each band in its own colour.
    const QColor bordo_sopra = Schiarito(sopra, 160);
    const QColor bordo_sotto = Schiarito(sotto, 160);
    p.fillRect(QRect(0, 0, w, 1), bordo_sopra);
    p.fillRect(QRect(0, h - 1, w, 1), bordo_sotto);
    for (int lato : {0, w - 1}) {
        p.fillRect(QRect(lato, 0, 1, fascia), bordo_sopra);
        p.fillRect(QRect(lato, fascia, 1, h - fascia), bordo_sotto);
    }
}

void Splash::keyPressEvent(QKeyEvent* event)
{
    close();
    event->accept();
}

} // namespace zp
