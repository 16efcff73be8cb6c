/*
 * Paints the backgrounds of windows and tab pages through the Window role of their palettes. The
 * picture comes from a callback kept in one static, so ImpostaFonteSfondo has to run first for
 * there to be one. It is asked for afresh at each call, and a window already painted keeps its
 * picture until ApplicaSfondo runs on it again.
 */
#include "storage/Sfondo.h"

#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"

#include <QTabWidget>

#include <QPalette>
#include <QWidget>

namespace zp {

namespace {
std::function<QPixmap()>& FonteSfondo()
{
    static std::function<QPixmap()> fonte;
    return fonte;
}
} // namespace

void ImpostaFonteSfondo(std::function<QPixmap()> fonte)
{
    FonteSfondo() = std::move(fonte);
}

QPixmap Sfondo_finestre()
{
    // An unset source gives a null pixmap, which both ApplicaSfondo overloads take as no picture.
    return FonteSfondo() ? FonteSfondo()() : QPixmap();
}

void ApplicaSfondo(QWidget* finestra)
{
    if (!finestra || rec_param.stile_sfondo <= 0) return;
    const QPixmap sfondo = Sfondo_finestre();
    if (sfondo.isNull()) return;
    QPalette tavolozza = finestra->palette();
    tavolozza.setBrush(QPalette::Window, QBrush(sfondo));
    finestra->setPalette(tavolozza);
    finestra->setAutoFillBackground(true);
}

void ApplicaSfondo(QWidget* finestra, QTabWidget* schede)
{
    if (!finestra || rec_param.stile_sfondo <= 0) return;
    ApplicaSfondo(finestra);
    if (!schede) return;
    const QPixmap sfondo = Sfondo_finestre();
    const QColor colore = Colore_schede_stile(rec_param.stile_sfondo);
    for (int i = 0; i < schede->count(); ++i) {
        QWidget* pagina = schede->widget(i);
        QPalette p = pagina->palette();
        // The picture wins over the style's colour; with neither, the page keeps its palette and
        // fill setting.
        if (!sfondo.isNull())
            p.setBrush(QPalette::Window, QBrush(sfondo));
        else if (colore.isValid())
            p.setColor(QPalette::Window, colore);
        else
            continue;
        pagina->setPalette(p);
        pagina->setAutoFillBackground(true);
    }
}

} // namespace zp
