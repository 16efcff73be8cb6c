#include "platform/widgets/RegoleTastiera.h"

#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/UscitaCampo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace zp {

namespace {

// The windows of the system (files, printers, colours, fonts, messages,
// progress) and the pop-ups keep their own keys.
bool FinestraDelProgramma(const QWidget* modulo)
{
    if (modulo == nullptr || modulo->objectName().isEmpty())
        return false;
    const Qt::WindowType tipo = modulo->windowType();
    if (modulo->isWindow() && (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen))
        return false;
    static const char* const kSistema[] = {"QMessageBox",     "QFileDialog",      "QColorDialog",
                                           "QFontDialog",     "QInputDialog",     "QProgressDialog",
                                           "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                                           "QErrorMessage",   "QMenu"};
    for (const char* classe : kSistema)
        if (modulo->inherits(classe))
            return false;
    return true;
}

QWidget* Modulo(QWidget* controllo)
{
    return const_cast<QWidget*>(ModuloDelControllo(controllo));
}

// A control that uses Esc itself: a cell editor of a grid (Esc drops the
// edit), or one marked so (UsaEsc).
bool UsaEscProprio(const QWidget* controllo)
{
    if (controllo->property("zp_usa_esc").toBool())
        return true;
    for (const QWidget* w = controllo->parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w) != nullptr)
            return true;
    return false;
}

bool Attivabile(const QAbstractButton* pulsante)
{
    return pulsante != nullptr && pulsante->isVisible() && pulsante->isEnabled();
}

// The cancel button of a window: the one marked so, or captioned "&Annulla".
QAbstractButton* PulsanteAnnullaDi(QWidget* modulo)
{
    const auto pulsanti = modulo->findChildren<QAbstractButton*>();
    for (QAbstractButton* p : pulsanti)
        if (p->property("zp_annulla").toBool() && Attivabile(p) && Modulo(p) == modulo)
            return p;
    for (QAbstractButton* p : pulsanti)
        if (PulsanteAnnulla(p) && Attivabile(p) && Modulo(p) == modulo)
            return p;
    return nullptr;
}

QAbstractButton* PulsantePredefinitoDi(QWidget* modulo)
{
    const auto pulsanti = modulo->findChildren<QAbstractButton*>();
    for (QAbstractButton* p : pulsanti)
        if (p->property("zp_predefinito").toBool() && Attivabile(p) && Modulo(p) == modulo)
            return p;
    return nullptr;
}

void ChiudiModulo(QWidget* modulo)
{
    if (auto* dialogo = qobject_cast<QDialog*>(modulo)) {
        dialogo->reject();
        return;
    }
    // A window of the work area closes with its frame.
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(modulo->parentWidget())) {
        if (modulo->close())
            cornice->close();
        return;
    }
    modulo->close();
}

class RegoleTastiera : public QObject {
public:
    explicit RegoleTastiera(QObject* genitore) : QObject(genitore) { genitore->installEventFilter(this); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Shortcut:
            return Scorciatoia(oggetto);
        case QEvent::ShortcutOverride:
            // The letter of a button of the window the user is in goes to
            // the button, before the main window's menu bar or any other
            // shortcut that has the same letter.
            if (PulsanteDellaLettera(oggetto, static_cast<QKeyEvent*>(evento)) != nullptr) {
                evento->accept();
                return true;
            }
            return false;
        case QEvent::FocusOut:
            // (The style hears of the focus leaving too, after the field.)
            if (oggetto->isWidgetType() && static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason) {
                verso_ = QApplication::focusWidget();
                lasciato_ = static_cast<QWidget*>(oggetto);
                messaggi_ = MessaggiSegnalatiCampi();
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!Pressione(oggetto))
                return false;
            evento->accept();
            return true;
        case QEvent::MouseButtonRelease:
            if (rilascio_ != nullptr && oggetto == rilascio_) {
                rilascio_ = nullptr;
                evento->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            return Tasto(oggetto, static_cast<QKeyEvent*>(evento));
        case QEvent::Show:
            if (oggetto->isWidgetType())
                Apertura(static_cast<QWidget*>(oggetto));
            return false;
        default:
            return false;
        }
    }

private:
    // The shortcut moves the focus to the button as a click would; the
    // button is pressed only when the focus got there.
    bool Scorciatoia(QObject* oggetto)
    {
        auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
        if (pulsante == nullptr || !Attivabile(pulsante))
            return false;
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco == nullptr || fuoco == pulsante || Modulo(fuoco) != Modulo(pulsante))
            return false;
        if (pulsante->focusPolicy() == Qt::NoFocus) {
            // A button that takes no focus (a toolbar's) leaves no field:
            // only the number field's text is judged.
            if (auto* campo = qobject_cast<CampoNumero*>(fuoco); campo && !PulsanteAnnulla(pulsante))
                return !campo->GiudicaPrimaDelPulsante();
            return false;
        }
        const int messaggi = MessaggiSegnalatiCampi();
        pulsante->setFocus(Qt::ShortcutFocusReason);
        return Rifiutata(pulsante, fuoco, messaggi);
    }

    // True when the leaving of `lasciato`, caused by a move of the focus to
    // `verso`, refused: the focus is back in the field, or it is elsewhere
    // and the leaving told a message. A leaving that succeeded and handed
    // the focus on to another control (a list it has just filled) refuses
    // nothing.
    static bool Rifiutata(const QWidget* verso, const QWidget* lasciato, int messaggi_prima)
    {
        const QWidget* fuoco = QApplication::focusWidget();
        const auto dentro = [](const QWidget* w, const QWidget* in) {
            return w != nullptr && in != nullptr && (w == in || in->isAncestorOf(w));
        };
        if (dentro(fuoco, verso))
            return false;
        if (dentro(fuoco, lasciato) || (lasciato != nullptr && dentro(lasciato, fuoco)))
            return true;
        return MessaggiSegnalatiCampi() != messaggi_prima;
    }

    // A click whose focus move was refused goes no further.
    bool Pressione(QObject* oggetto)
    {
        if (!oggetto->isWidgetType())
            return false;
        auto* controllo = static_cast<QWidget*>(oggetto);
        // A press elsewhere with no release since the last stopped one: that
        // release went elsewhere (to a message box being answered). (A press
        // left unused by a control comes to its window too.)
        if (rilascio_ != nullptr && controllo != rilascio_ && !controllo->isAncestorOf(rilascio_))
            rilascio_ = nullptr;
        if (verso_.isNull())
            return false;
        QWidget* verso = verso_.data();
        if (verso != controllo && !verso->isAncestorOf(controllo))
            return false;
        verso_ = nullptr;
        if (!Rifiutata(verso, lasciato_.data(), messaggi_))
            return false;
        rilascio_ = controllo;
        return true;
    }

    // The button of the window of `oggetto` whose shortcut is the key
    // (Alt and its underlined letter), visible and enabled.
    static QAbstractButton* PulsanteDellaLettera(QObject* oggetto, const QKeyEvent* tasto)
    {
        if (!oggetto->isWidgetType() || !(tasto->modifiers() & Qt::AltModifier)
            || (tasto->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return nullptr;
        const QKeySequence sequenza(QKeyCombination(tasto->modifiers() & ~Qt::KeypadModifier, Qt::Key(tasto->key())));
        QWidget* modulo = Modulo(static_cast<QWidget*>(oggetto));
        if (modulo == nullptr)
            return nullptr;
        const auto pulsanti = modulo->findChildren<QAbstractButton*>();
        for (QAbstractButton* p : pulsanti)
            if (Attivabile(p) && !p->shortcut().isEmpty() && p->shortcut() == sequenza && Modulo(p) == modulo)
                return p;
        return nullptr;
    }

    bool Tasto(QObject* oggetto, QKeyEvent* tasto)
    {
        if (!oggetto->isWidgetType())
            return false;
        if (QAbstractButton* pulsante = PulsanteDellaLettera(oggetto, tasto)) {
            // Pressed as its shortcut: the focus goes to it first.
            if (!tasto->isAutoRepeat() && !Scorciatoia(pulsante))
                pulsante->animateClick();
            return true;
        }
        auto* controllo = static_cast<QWidget*>(oggetto);
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if (modificatori != Qt::NoModifier)
            return false;
        QWidget* modulo = Modulo(controllo);
        if (!FinestraDelProgramma(modulo))
            return false;
        if (tasto->key() == Qt::Key_Escape) {
            const AzioneEsc azione = EscDellaFinestra(modulo->objectName());
            // A control that uses Esc itself (a cell being edited drops its
            // edit) has it first; what it leaves unused comes back to the
            // window. A window that does not answer Esc lets its controls
            // have it, and does nothing with what they leave.
            if (controllo != modulo && (azione == AzioneEsc::Nessuna || UsaEscProprio(controllo)))
                return false;
            switch (azione) {
            case AzioneEsc::Nessuna:
                return true;
            case AzioneEsc::Chiude:
                ChiudiModulo(modulo);
                return true;
            case AzioneEsc::Annulla:
                if (QAbstractButton* annulla = PulsanteAnnullaDi(modulo))
                    annulla->click();
                else
                    ChiudiModulo(modulo);
                return true;
            }
            return true;
        }
        if ((tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) && controllo == modulo
            && !qobject_cast<QDialog*>(modulo)) {
            // Enter left unused by the controls.
            if (QAbstractButton* predefinito = PulsantePredefinitoDi(modulo)) {
                predefinito->click();
                return true;
            }
        }
        return false;
    }

    // The focus a window opens with.
    void Apertura(QWidget* widget)
    {
        QWidget* modulo = Modulo(widget);
        if (modulo != widget || !FinestraDelProgramma(modulo) || modulo->property("zp_aperta").toBool())
            return;
        modulo->setProperty("zp_aperta", true);
        QWidget* fuoco = modulo->focusWidget();
        if (fuoco != nullptr && fuoco != modulo && !qobject_cast<QTabBar*>(fuoco) && fuoco->isVisible()
            && fuoco->isEnabled())
            return;
        if (QWidget* primo = PrimoControllo(modulo))
            primo->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> verso_;     // where the last click moved the focus
    QPointer<QWidget> lasciato_;  // the control it left
    int messaggi_ = 0;            // the messages told before it left
    QPointer<QWidget> rilascio_;  // the control whose press was stopped
};

} // namespace

QWidget* PrimoControllo(QWidget* finestra)
{
    if (finestra == nullptr)
        return nullptr;
    for (QWidget* w = finestra->nextInFocusChain(); w != nullptr && w != finestra; w = w->nextInFocusChain()) {
        if (!finestra->isAncestorOf(w) || !w->isVisible() || !w->isEnabled())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() != nullptr)
            continue;
        if (qobject_cast<QTabBar*>(w) != nullptr)
            continue;
        return w;
    }
    return nullptr;
}

void InstallaRegoleTastiera()
{
    static QPointer<RegoleTastiera> regole;
    if (regole.isNull() && QCoreApplication::instance() != nullptr)
        regole = new RegoleTastiera(QCoreApplication::instance());
}

void UsaEsc(QWidget* controllo)
{
    if (controllo != nullptr)
        controllo->setProperty("zp_usa_esc", true);
}

void SegnaPredefinito(QAbstractButton* pulsante)
{
    if (pulsante != nullptr)
        pulsante->setProperty("zp_predefinito", true);
}

} // namespace zp
