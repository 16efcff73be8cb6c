#include "shell/Dimensioni.h"

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <algorithm>

namespace zp {

namespace {

// The title bar of a child window's frame as the frame draws it at the
// given width: the frame leaves a border of 4 pixels around it.
QStyleOptionTitleBar Barra_titolo(const QMdiSubWindow* cornice, int larghezza)
{
    QStyleOptionTitleBar opzioni;
    opzioni.initFrom(cornice);
    opzioni.subControls = QStyle::SC_All;
    opzioni.titleBarFlags = cornice->windowFlags();
    opzioni.titleBarState = int(cornice->windowState()) | QStyle::State_Active;
    opzioni.state |= QStyle::State_Active;
    opzioni.icon = cornice->windowIcon();
    opzioni.text = cornice->windowTitle();
    opzioni.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int altezza = cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opzioni, cornice);
    constexpr int bordo = 4;
    opzioni.rect = QRect(bordo, bordo, std::max(larghezza - 2 * bordo, 0), altezza);
    return opzioni;
}

} // namespace

QSize Dimensione_necessaria(QWidget* finestra)
{
    finestra->ensurePolished();
    if (QLayout* disposizione = finestra->layout())
        disposizione->activate();

    QSize dimensione = finestra->testAttribute(Qt::WA_Resized) ? finestra->size() : finestra->sizeHint();
    dimensione = dimensione.expandedTo(QSize(0, 0))
                     .expandedTo(finestra->minimumSizeHint())
                     .expandedTo(finestra->minimumSize());

    // Controls placed by position: the rectangle they cover, with the
    // margin they keep on the left and at the top kept on the other sides.
    if (finestra->layout() == nullptr) {
        QRect coperto;
        for (QObject* figlio : finestra->children()) {
            auto* controllo = qobject_cast<QWidget*>(figlio);
            if (controllo == nullptr || controllo->isWindow() || controllo->isHidden())
                continue;
            coperto |= controllo->geometry();
        }
        if (coperto.isValid())
            dimensione = dimensione.expandedTo(QSize(coperto.right() + 1 + std::max(coperto.left(), 0),
                                                     coperto.bottom() + 1 + std::max(coperto.top(), 0)));
    }
    return dimensione.boundedTo(finestra->maximumSize());
}

int Larghezza_titolo(const QMdiSubWindow* cornice)
{
    const QString titolo = cornice->windowTitle();
    if (titolo.isEmpty())
        return 0;
    const int larghezza = std::max(cornice->width(), 200);
    const QStyleOptionTitleBar opzioni = Barra_titolo(cornice, larghezza);
    const int etichetta =
        cornice->style()->subControlRect(QStyle::CC_TitleBar, &opzioni, QStyle::SC_TitleBarLabel, cornice).width();
    // The label's width grows one for one with the frame's; a couple of
    // pixels more keep the last letter clear of the rounding.
    return larghezza - etichetta + opzioni.fontMetrics.horizontalAdvance(titolo) + 2;
}

void Adatta_finestra(QWidget* finestra)
{
    const QSize dimensione = Dimensione_necessaria(finestra);
    if (dimensione.isValid() && (!finestra->testAttribute(Qt::WA_Resized) || dimensione != finestra->size()))
        finestra->resize(dimensione);
}

void Adatta_cornice(QMdiSubWindow* cornice, const QSize& dimensione)
{
    cornice->ensurePolished();
    QSize esterna = dimensione.grownBy(cornice->contentsMargins());
    esterna = esterna.expandedTo(cornice->minimumSizeHint());
    esterna.setWidth(std::max(esterna.width(), Larghezza_titolo(cornice)));
    cornice->resize(esterna.boundedTo(cornice->maximumSize()));
}

} // namespace zp
