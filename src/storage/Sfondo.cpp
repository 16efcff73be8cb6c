#include "storage/Sfondo.h"

#include "storage/Parametri.h"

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

} // namespace zp
