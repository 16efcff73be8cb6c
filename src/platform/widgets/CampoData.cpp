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
    // The window getting the keyboard back gives the field the focus as an
    // entry when the field did not have it as the window lost it: the focus
    // the field has when its window opens, and the focus the program put in
    // it while a message box was up (a date refused on leaving, told in the
    // box, then the focus back in the field as the box closes), are entries
    // as a click or Tab is. Back from another window it had left the field
    // in, the focus is no entry.
    const bool ridato = motivo == Qt::ActiveWindowFocusReason && isVisible() && !lasciato_fuori_;
    const bool entrata = FuocoTraCampi(motivo) || ridato;
    entrato_ = true;
    lasciato_fuori_ = false;
    if (maschera_entrando_ && entrata) {
        // A date refused on leaving stays refused as the preset: leaving the
        // field again with it does not give today's date.
        const bool rifiutata = RifiutatoUscendo(this);
        // The user types day and month of the current year.
        setText(MascheraCampi());
        setCursorPosition(0);
        if (rifiutata)
            EsitoUscita(this);
    }
}

void CampoData::hideEvent(QHideEvent* evento)
{
    QLineEdit::hideEvent(evento);
    // The window closed: its next opening is a new entry.
    if (!evento->spontaneous()) {
        entrato_ = false;
        lasciato_fuori_ = false;
    }
}

void CampoData::focusOutEvent(QFocusEvent* evento)
{
    // Leaving the field is the platform's one rule: the focus going to
    // another control of the field's form, but its cancel button.
    // A preset shown again after its date was refused is no date left
    // empty by the user: it stays, and is refused in its turn.
    const bool uscita = Uscita_dal_modulo(evento, this);
    lasciato_fuori_ = !FuocoTraCampi(evento->reason());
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
