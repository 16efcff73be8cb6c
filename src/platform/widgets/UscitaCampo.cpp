#include "platform/widgets/UscitaCampo.h"

#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace zp {

bool Uscita_verso_controllo(const QEvent* evento, const QWidget* campo, const QWidget* finestra,
                            const QWidget* annulla)
{
    if (evento == nullptr || evento->type() != QEvent::FocusOut || finestra == nullptr)
        return false;
    // A window being closed has already been hidden when the focus leaves
    // its controls.
    if (!finestra->isVisible())
        return false;
    // The window's focus is handed over before the field hears of it: the
    // control that has it now is where the user went. A message box,
    // another window or a pop-up coming forward leaves it on the field.
    // A control's own part (a combo box's line editor) is still the
    // control.
    const QWidget* nuovo = finestra->focusWidget();
    if (nuovo == nullptr || nuovo == campo || !finestra->isAncestorOf(nuovo) || !nuovo->isVisible()
        || (campo != nullptr && campo->isAncestorOf(nuovo)))
        return false;
    // The cancel button clicked (or its letter pressed) leaves the window:
    // nothing is checked. Tab and Shift+Tab only take the focus to it.
    const Qt::FocusReason motivo = static_cast<const QFocusEvent*>(evento)->reason();
    if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason)
        return true;
    if (annulla != nullptr && (nuovo == annulla || annulla->isAncestorOf(nuovo)))
        return false;
    if (PulsanteAnnulla(nuovo))
        return false;
    return true;
}

const QWidget* ModuloDelControllo(const QWidget* controllo)
{
    const QWidget* w = controllo;
    while (w != nullptr && !w->isWindow() && !qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

bool Uscita_dal_modulo(const QEvent* evento, const QWidget* campo)
{
    return Uscita_verso_controllo(evento, campo, ModuloDelControllo(campo), nullptr);
}

void SegnaAnnulla(QAbstractButton* pulsante)
{
    if (pulsante)
        pulsante->setProperty("zp_annulla", true);
}

bool PulsanteAnnulla(const QWidget* controllo)
{
    const auto* pulsante = qobject_cast<const QAbstractButton*>(controllo);
    if (pulsante == nullptr)
        return false;
    if (pulsante->property("zp_annulla").toBool())
        return true;
    return QString(pulsante->text()).remove(u'&') == QStringLiteral("Annulla");
}

namespace {

// The buttons whose press began and may not have ended yet.
std::vector<QPointer<QAbstractButton>>& Pressioni()
{
    static std::vector<QPointer<QAbstractButton>> pressioni;
    return pressioni;
}

// Forgets the presses that have ended (their button up or gone).
void PressioniFinite()
{
    std::erase_if(Pressioni(), [](const QPointer<QAbstractButton>& p) { return p.isNull() || !p->isDown(); });
}

} // namespace

void NotaPressione(QAbstractButton* pulsante)
{
    if (pulsante == nullptr)
        return;
    PressioniFinite();
    for (const QPointer<QAbstractButton>& p : Pressioni())
        if (p == pulsante)
            return;
    Pressioni().emplace_back(pulsante);
}

bool PressioneInCorso()
{
    PressioniFinite();
    return !Pressioni().empty();
}

namespace {

const char* const kRifiutato = "zp_rifiutato";

// What the field shows: a masked field's blanks included.
QString TestoMostrato(const QWidget* campo)
{
    if (const auto* riga = qobject_cast<const QLineEdit*>(campo))
        return riga->displayText();
    if (const auto* lista = qobject_cast<const QComboBox*>(campo))
        return lista->currentText();
    return campo->property("text").toString();
}

} // namespace

void EsitoUscita(QWidget* campo)
{
    if (campo == nullptr)
        return;
    // The check put the focus back (in a window that a message box has made
    // inactive, as the window's own focus).
    const bool rifiutato = campo->hasFocus() || campo->window()->focusWidget() == campo;
    campo->setProperty(kRifiutato, rifiutato ? QVariant(TestoMostrato(campo)) : QVariant());
}

void RiscegliUscendo(QWidget* campo)
{
    if (campo != nullptr)
        campo->setProperty(kRifiutato, TestoMostrato(campo));
}

bool RifiutatoUscendo(const QWidget* campo)
{
    const QWidget* campi[] = {campo, campo != nullptr ? campo->focusProxy() : nullptr};
    for (const QWidget* c : campi) {
        if (c == nullptr)
            continue;
        const QVariant rifiutato = c->property(kRifiutato);
        if (rifiutato.isValid() && rifiutato.toString() == TestoMostrato(c))
            return true;
    }
    return false;
}

namespace {

// Sees the focus leaving a field.
class UscitaDalCampo : public QObject {
public:
    UscitaDalCampo(QWidget* campo, QWidget* finestra, std::function<void()> uscita, const QWidget* annulla,
                   bool solo_cambiata)
        : QObject(campo), campo_(campo), finestra_(finestra), modulo_(finestra == nullptr), annulla_(annulla),
          uscita_(std::move(uscita)), solo_cambiata_(solo_cambiata)
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The text the control had when the user came into it: from
        // another control (a click, the tab keys, a page turned), or the
        // focus it has when its window opens; not back from a pop-up or
        // another window, which is no new entry.
        if (solo_cambiata_ && oggetto == campo_ && evento->type() == QEvent::FocusIn
            && (FuocoTraCampi(static_cast<const QFocusEvent*>(evento)->reason()) || !entrata_.has_value()))
            entrata_ = TestoMostrato(campo_);
        if (oggetto == campo_ && evento->type() == QEvent::FocusOut
            && Uscita_verso_controllo(evento, campo_, modulo_ ? ModuloDelControllo(campo_) : finestra_.data(),
                                      annulla_)) {
            if (solo_cambiata_ && entrata_ == TestoMostrato(campo_) && !RifiutatoUscendo(campo_))
                return false;
            // A number field judges its text first: the window's leaving
            // reads only a number the field took, never one it refuses.
            if (auto* numero = qobject_cast<CampoNumero*>(campo_); numero && !numero->GiudicaPrimaDelPulsante()) {
                EsitoUscita(campo_);
                return false;
            }
            uscita_();
            EsitoUscita(campo_);
        }
        return false;
    }

private:
    QWidget* campo_;
    QPointer<QWidget> finestra_;
    bool modulo_;  // no window given: the field's form when the focus leaves
    QPointer<const QWidget> annulla_;
    std::function<void()> uscita_;
    bool solo_cambiata_;
    std::optional<QString> entrata_;
};

// The watch of the control that has the field's focus for it.
void OsservaUscita(QWidget* campo, QWidget* finestra, std::function<void()> uscita, const QWidget* annulla,
                   bool solo_cambiata)
{
    if (campo == nullptr)
        return;
    QWidget* osservato = campo->focusProxy() ? campo->focusProxy() : campo;
    new UscitaDalCampo(osservato, finestra, std::move(uscita), annulla, solo_cambiata);
}

} // namespace

void SuUscita(QWidget* campo, QWidget* finestra, std::function<void()> uscita, const QWidget* annulla)
{
    OsservaUscita(campo, finestra, std::move(uscita), annulla, false);
}

void SuUscitaCambiata(QWidget* campo, QWidget* finestra, std::function<void()> uscita, const QWidget* annulla)
{
    OsservaUscita(campo, finestra, std::move(uscita), annulla, true);
}


} // namespace zp
