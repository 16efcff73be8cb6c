#include "platform/widgets/LarghezzaCampo.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace zp {

int Larghezza_per_testo(const QLineEdit* campo, const QString& testo)
{
    // As the field measures its own size: the text's advance, the text
    // margins, two pixels each side and the cursor, within the frame the
    // style draws.
    const QFontMetrics metriche(campo->font());
    const QMargins margini = campo->textMargins();
    const int larghezza = metriche.horizontalAdvance(testo) + margini.left() + margini.right() + 2 * 2 + 1;
    const int altezza = std::max(metriche.height(), 14) + margini.top() + margini.bottom();
    QStyleOptionFrame opzioni;
    opzioni.initFrom(campo);
    opzioni.rect = campo->contentsRect();
    opzioni.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, campo) : 0;
    opzioni.midLineWidth = 0;
    opzioni.state |= QStyle::State_Sunken;
    opzioni.features = QStyleOptionFrame::None;
    const QMargins propri = campo->contentsMargins();
    return campo->style()->sizeFromContents(QStyle::CT_LineEdit, &opzioni, QSize(larghezza, altezza), campo).width()
           + propri.left() + propri.right();
}

void Mostra_intero(QLineEdit* campo, const QString& testo)
{
    campo->setMinimumWidth(std::max(campo->minimumWidth(), Larghezza_per_testo(campo, testo)));
}

} // namespace zp
