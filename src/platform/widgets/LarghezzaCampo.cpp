#include "platform/widgets/LarghezzaCampo.h"

#include "platform/widgets/CampoNumero.h"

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

QString Testo_piu_lungo(const QLineEdit* campo)
{
    if (auto* numero = qobject_cast<const CampoNumero*>(campo))
        return numero->TestoPiuLungo();
    if (!campo->inputMask().isEmpty()) {
        // Every position of the mask filled with a digit.
        QString t = campo->displayText();
        for (QChar& c : t)
            if (c == u'_')
                c = u'0';
        return t;
    }
    const int lunghezza = campo->maxLength();
    if (lunghezza <= 0 || lunghezza > kPiuLungoMisurato)
        return QString();
    return QString(lunghezza, u'x');
}

void Larghezza_propria(QLineEdit* campo)
{
    campo->setProperty("zp_larghezza_propria", true);
}

void Larghezze_dai_massimi(QWidget* finestra)
{
    for (QLineEdit* campo : finestra->findChildren<QLineEdit*>()) {
        if (campo->property("zp_larghezza_propria").toBool() || campo->echoMode() != QLineEdit::Normal)
            continue;
        // The line of an editable list is sized by its list.
        if (campo->parentWidget() != nullptr && campo->parentWidget()->inherits("QComboBox"))
            continue;
        // A grid's cell editor is sized by its cell.
        if (campo->parentWidget() != nullptr && campo->parentWidget()->parentWidget() != nullptr
            && campo->parentWidget()->parentWidget()->inherits("QAbstractItemView"))
            continue;
        const QString testo = Testo_piu_lungo(campo);
        if (testo.isEmpty())
            continue;
        const int larghezza = Larghezza_per_testo(campo, testo);
        if (campo->maximumWidth() < larghezza)
            campo->setMaximumWidth(larghezza);
        if (campo->minimumWidth() < larghezza)
            campo->setMinimumWidth(larghezza);
    }
}

} // namespace zp
