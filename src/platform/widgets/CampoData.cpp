#include "platform/widgets/CampoData.h"

#include "platform/Controlli.h"
#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/UscitaCampo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHideEvent>
#include <QMouseEvent>
#include <algorithm>

namespace zp {

namespace {
const QString kCampoDataVuota = QStringLiteral("__/__/____");
} // namespace

CampoData::CampoData(const QString& nome, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(nome);
    setInputMask(QStringLiteral("00/00/0000;_"));
    AdattaLarghezza();
    InstallaRegoleTastiera();
}

QString CampoData::Data() const
{
    const QString t = Testo();
    return t == kCampoDataVuota ? QString() : t;
}

void CampoData::AdattaLarghezza()
{
    const QFontMetrics fm(font());
    const int testo = std::max(fm.horizontalAdvance(QStringLiteral("00/00/0000")), fm.horizontalAdvance(kCampoDataVuota));
    setFixedWidth(testo + fm.averageCharWidth() * 2 + 16);
}

void CampoData::changeEvent(QEvent* evento)
{
    QLineEdit::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        AdattaLarghezza();
}

void CampoData::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    const auto motivo = static_cast<Qt::FocusReason>(evento->reason());
    // The focus the field has when its window opens is an entry as a click
    // or Tab is.
    const bool apertura = !entrato_ && isVisible() && motivo == Qt::ActiveWindowFocusReason;
    const bool entrata = FuocoTraCampi(motivo) || apertura;
    entrato_ = true;
    if (maschera_entrando_ && entrata) {
        // The user types day and month of the current year.
        setText(MascheraCampi());
        setCursorPosition(0);
    }
}

void CampoData::hideEvent(QHideEvent* evento)
{
    QLineEdit::hideEvent(evento);
    // The window closed: its next opening is a new entry.
    if (!evento->spontaneous())
        entrato_ = false;
}

void CampoData::focusOutEvent(QFocusEvent* evento)
{
    // Leaving the field is the platform's one rule: the focus going to
    // another control of the field's form, but its cancel button.
    // A preset shown again after its date was refused is no date left
    // empty by the user: it stays, and is refused in its turn.
    const bool uscita = Uscita_dal_modulo(evento, this);
    if (uscita && oggi_uscendo_ && DataNonInserita(Testo()) && !RifiutatoUscendo(this))
        setText(OggiCampi());
    QLineEdit::focusOutEvent(evento);
    if (uscita) {
        emit uscito();
        EsitoUscita(this);
    }
}

void CampoData::mousePressEvent(QMouseEvent* evento)
{
    QLineEdit::mousePressEvent(evento);
    // In a field with no date the caret goes to the day, wherever the click
    // fell (past the preset year, typing would fill nothing).
    if (evento->button() == Qt::LeftButton && !hasSelectedText() && DataNonInserita(Testo()))
        setCursorPosition(0);
}

bool DataNonInserita(const QString& testo)
{
    return testo.isEmpty() || testo == kCampoDataVuota || testo == MascheraCampi();
}

bool FuocoTraCampi(int motivo)
{
    switch (static_cast<Qt::FocusReason>(motivo)) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

CampoData* NuovoCampoData(const char* nome, QWidget* parent)
{
    auto* campo = new CampoData(QString::fromLatin1(nome), parent);
    campo->setFont(CarattereFisso());
    campo->OggiUscendo(true);
    return campo;
}

} // namespace zp
