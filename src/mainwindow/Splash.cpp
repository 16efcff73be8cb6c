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

void Splash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF area = rect();

    // Plain fills draw fastest, and the splash is the first thing painted.
    p.fillRect(area, QColor(0x2f, 0x64, 0x96));
    p.fillRect(QRectF(0, 0, width(), 150), QColor(0x1f, 0x4e, 0x79));

    // A row of stylised buildings along the bottom edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    const int base = height() - 20;
    const int altezze[] = {60, 95, 75, 110, 80, 100, 65};
    int x = 30;
    for (int h : altezze) {
        p.drawRect(x, base - h, 52, h);
        x += 60;
    }
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(0, base, width(), 2);

    // The texts use the family every window uses, so the splash loads no
    // font file of its own.
    p.setPen(Qt::white);
    const QString famiglia = font().family();
    QFont titolo(famiglia, 34, QFont::Bold);
    p.setFont(titolo);
    p.drawText(QRectF(0, 40, width(), 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Zeplano 8"));

    QFont sotto(famiglia, 13);
    p.setFont(sotto);
    p.drawText(QRectF(0, 100, width(), 30), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Amministrazione condomini"));

    QFont versione(famiglia, 9);
    p.setFont(versione);
    p.drawText(QRectF(0, 130, width(), 24), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Versione ") + kVersioneProgramma);

    p.setPen(QColor(255, 255, 255, 160));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void Splash::keyPressEvent(QKeyEvent* event)
{
    close();
    event->accept();
}

} // namespace zp
