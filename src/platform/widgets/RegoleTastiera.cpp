#include "platform/widgets/RegoleTastiera.h"

#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/CaselleInColonne.h"
#include "platform/widgets/ClicCaselle.h"
#include "platform/widgets/ContestoCampi.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/UscitaCampo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QTreeView>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// A control of a window that has an Alt letter: a button (its shortcut) or
// a label that hands the focus to its buddy.
struct ControlloLettera {
    QWidget* controllo;
    QWidget* fuoco;              // where the letter sends the focus (nullptr: nowhere)
    QAbstractButton* pulsante;   // the button the letter presses, when it is one
};

// The Alt letter of the key, as a shortcut (Alt and the key), or an empty
// sequence for a key that is none.
QKeySequence SequenzaAlt(const QKeyEvent* tasto)
{
    if (!(tasto->modifiers() & Qt::AltModifier) || (tasto->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return QKeySequence();
    return QKeySequence(QKeyCombination(tasto->modifiers() & ~Qt::KeypadModifier, Qt::Key(tasto->key())));
}

// The controls of `modulo` (visible, enabled) whose Alt letter is `sequenza`.
QList<ControlloLettera> ControlliDellaLettera(QWidget* modulo, const QKeySequence& sequenza)
{
    QList<ControlloLettera> controlli;
    if (modulo == nullptr || sequenza.isEmpty())
        return controlli;
    for (QWidget* w : modulo->findChildren<QWidget*>()) {
        if (Modulo(w) != modulo)
            continue;
        if (auto* p = qobject_cast<QAbstractButton*>(w)) {
            if (Attivabile(p) && !p->shortcut().isEmpty() && p->shortcut() == sequenza)
                controlli.push_back({p, p->focusPolicy() == Qt::NoFocus ? nullptr : p, p});
        } else if (auto* etichetta = qobject_cast<QLabel*>(w)) {
            QWidget* compagno = etichetta->buddy();
            if (compagno != nullptr && etichetta->isVisible() && compagno->isVisible() && compagno->isEnabled()
                && QKeySequence::mnemonic(etichetta->text()) == sequenza)
                controlli.push_back({etichetta, compagno, nullptr});
        }
    }
    return controlli;
}

// True when the focus widget `fuoco` is the control `w` (or inside it, or
// standing in for it).
bool FuocoIn(const QWidget* fuoco, const QWidget* w)
{
    if (fuoco == nullptr || w == nullptr)
        return false;
    return fuoco == w || w->isAncestorOf(fuoco) || fuoco->focusProxy() == w || w->focusProxy() == fuoco;
}

// True when Tab stops at `w`: visible, enabled, taking the focus from the
// keyboard itself (not through another control); of a group of option
// buttons only the one chosen, when one is.
bool Fermata(const QWidget* w)
{
    // As the system has Tab stop: at every control that takes the focus
    // from it, or only at those that take a click too.
    const Qt::FocusPolicy tab = QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
                                    ? Qt::TabFocus
                                    : Qt::StrongFocus;
    const auto* opzione = qobject_cast<const QRadioButton*>(w);
    // (An option button of a group takes the focus from Tab only while it
    // has it: the system takes Tab off the others as one gets the focus,
    // and gives it back to none that the window chooses later. Which of
    // them Tab stops at is decided below, by the choice.)
    Qt::FocusPolicy politica = w->focusPolicy();
    if (opzione != nullptr && (politica & Qt::ClickFocus))
        politica = Qt::FocusPolicy(politica | Qt::TabFocus);
    if (!w->isVisible() || !w->isEnabled() || (politica & tab) != tab || w->focusProxy() != nullptr)
        return false;
    if (opzione == nullptr || opzione->isChecked())
        return true;
    for (const QAbstractButton* altra : GruppoOpzioni(opzione))
        if (altra != opzione && altra->isChecked() && altra->isVisible() && altra->isEnabled())
            return false;
    return true;
}

// True when `w` lies inside a control Tab stops at, below `limite` (an
// editor of a grid's cell, the line of a list one types into).
bool DentroFermata(const QWidget* w, const QWidget* limite)
{
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != limite; p = p->parentWidget())
        if (Fermata(p))
            return true;
    return false;
}

// True when `a`, placed at `ra`, comes before `b`, placed at `rb`, reading
// the window: above it, or side by side with it and on its left.
bool PrimaNellaLettura(const QRect& ra, const QRect& rb)
{
    const int margine = std::min(ra.height(), rb.height()) / 3;
    if (ra.bottom() <= rb.top() + margine)
        return true;
    if (rb.bottom() <= ra.top() + margine)
        return false;
    return ra.left() < rb.left() || (ra.left() == rb.left() && ra.top() < rb.top());
}

// The controls of `contenitore` that Tab stops at, in the order the window
// gave them.
void OrdineDato(QWidget* contenitore, QList<QWidget*>& ordine)
{
    int passi = 0;
    for (QWidget* w = contenitore->nextInFocusChain(); w != nullptr && w != contenitore && passi < 100000;
         w = w->nextInFocusChain(), ++passi)
        if (contenitore->isAncestorOf(w) && Fermata(w) && !DentroFermata(w, contenitore) && !ordine.contains(w))
            ordine << w;
}

// The controls a scroll area shows (the area is no stop of Tab, they
// are), or nullptr for any other control.
QWidget* ContenutoScorrevole(QWidget* w)
{
    auto* area = qobject_cast<QScrollArea*>(w);
    return area != nullptr && area->widget() != nullptr && area->widget()->isVisible() ? area->widget() : nullptr;
}

// Adds to `ordine` the controls of `contenitore` that Tab stops at, as the
// window shows them.
void OrdineMostrato(QWidget* contenitore, QList<QWidget*>& ordine)
{
    // A scroll area that shows controls: its controls, where they stand.
    if (QWidget* contenuto = ContenutoScorrevole(contenitore)) {
        OrdineMostrato(contenuto, ordine);
        return;
    }
    if (contenitore->property("zp_ordine_proprio").toBool()) {
        OrdineDato(contenitore, ordine);
        return;
    }
    struct Elemento {
        QWidget* w;
        bool fermata;
        QRect posto;
        QList<QWidget*> caselle;  // check boxes in columns, in their order
    };
    QList<Elemento> elementi;
    // Check boxes in columns: together where they stand, in their order.
    const QList<QList<QWidget*>> gruppi = CaselleInColonne(contenitore);
    for (const QList<QWidget*>& caselle : gruppi) {
        QRect posto;
        for (QWidget* casella : caselle)
            posto = posto.united(casella->geometry());
        elementi.push_back({caselle.first(), false, posto, caselle});
    }
    const auto in_gruppo = [&gruppi](QWidget* w) {
        return std::any_of(gruppi.begin(), gruppi.end(), [w](const QList<QWidget*>& g) { return g.contains(w); });
    };
    for (QObject* o : contenitore->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // (The windows of a work area have their own order.)
        if (w == nullptr || w->isWindow() || !w->isVisible() || qobject_cast<QMdiArea*>(w) != nullptr
            || in_gruppo(w))
            continue;
        if (ContenutoScorrevole(w) != nullptr)
            elementi.push_back({w, false, w->geometry(), {}});
        else if (Fermata(w))
            elementi.push_back({w, true, w->geometry(), {}});
        else if (w->focusProxy() == nullptr || w->isAncestorOf(w->focusProxy()))
            elementi.push_back({w, false, w->geometry(), {}});
    }
    // The one that nothing left comes before, each time.
    while (!elementi.isEmpty()) {
        qsizetype scelto = 0;
        for (qsizetype i = 0; i < elementi.size(); ++i) {
            bool primo = true;
            for (qsizetype j = 0; j < elementi.size() && primo; ++j)
                primo = j == i || !PrimaNellaLettura(elementi[j].posto, elementi[i].posto);
            if (primo) {
                scelto = i;
                break;
            }
        }
        const Elemento e = elementi.takeAt(scelto);
        if (!e.caselle.isEmpty()) {
            for (QWidget* casella : e.caselle)
                if (Fermata(casella))
                    ordine << casella;
        } else if (e.fermata)
            ordine << e.w;
        else
            OrdineMostrato(e.w, ordine);
    }
}

// The place in `ordine` of the control that has the focus `fuoco` (or
// holds it, or hands its focus to it); -1 when none.
qsizetype PostoNellOrdine(const QList<QWidget*>& ordine, const QWidget* fuoco)
{
    for (const QWidget* w = fuoco; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const qsizetype i = ordine.indexOf(const_cast<QWidget*>(w)); i >= 0)
            return i;
    return -1;
}

// True when the control uses Tab itself: a text of several lines that
// takes it as a character.
bool UsaTabProprio(const QWidget* controllo)
{
    if (const auto* testo = qobject_cast<const QTextEdit*>(controllo))
        return !testo->tabChangesFocus() && !testo->isReadOnly();
    if (const auto* testo = qobject_cast<const QPlainTextEdit*>(controllo))
        return !testo->tabChangesFocus() && !testo->isReadOnly();
    return false;
}

// A letter shared by several controls: the next of them after the focus,
// in the window's tab order, from the last back to the first; nullptr when
// none but the one that has the focus.
const ControlloLettera* ProssimoDellaLettera(QWidget* modulo, const QList<ControlloLettera>& controlli)
{
    QWidget* partenza = QApplication::focusWidget();
    if (partenza == nullptr || !modulo->isAncestorOf(partenza))
        partenza = modulo;
    // In the window's tab order, when the controls of the letter are in it.
    const QList<QWidget*> ordine = OrdineTab(modulo);
    const qsizetype n = ordine.size();
    const qsizetype da = PostoNellOrdine(ordine, partenza);
    for (qsizetype passo = 1; passo <= n; ++passo) {
        QWidget* w = ordine[((da < 0 ? -1 : da) + passo + n) % n];
        for (const ControlloLettera& c : controlli)
            if (c.fuoco != nullptr && FuocoIn(w, c.fuoco) && !FuocoIn(partenza, c.fuoco))
                return &c;
    }
    int passi = 0;
    for (QWidget* w = partenza->nextInFocusChain(); w != nullptr && w != partenza && passi < 100000;
         w = w->nextInFocusChain(), ++passi) {
        if (!modulo->isAncestorOf(w))
            continue;
        for (const ControlloLettera& c : controlli)
            if (c.fuoco != nullptr && c.fuoco == w && !FuocoIn(partenza, c.fuoco))
                return &c;
    }
    return nullptr;
}

// The grid (a view of cells, a sheet) that `controllo` is, or whose cell
// editor it is; nullptr for any other control.
QWidget* GrigliaDi(QWidget* controllo)
{
    for (QWidget* w = controllo; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w) != nullptr || w->inherits("zp::FoglioVista"))
            return w;
    return nullptr;
}

// The tab widget of several pages whose pages the keys of the pages turn
// from the control: the one that holds it (a page's control, or its strip
// of tabs), inside its window; for a control outside every tab widget (a
// list above it, a button below it), the window's tab widget when the
// window shows only one.
QTabWidget* SchedeDi(QWidget* controllo, const QWidget* modulo)
{
    for (QWidget* w = controllo->parentWidget(); w != nullptr && w != modulo; w = w->parentWidget())
        if (auto* schede = qobject_cast<QTabWidget*>(w); schede && schede->count() > 1)
            return schede;
    if (modulo == nullptr)
        return nullptr;
    QTabWidget* unica = nullptr;
    for (QTabWidget* schede : modulo->findChildren<QTabWidget*>()) {
        if (schede->count() < 2 || !schede->isVisible() || Modulo(schede) != modulo)
            continue;
        if (unica != nullptr)
            return nullptr;
        unica = schede;
    }
    return unica;
}

// The control that Tab (or Shift+Tab) reaches from the grid, outside it:
// the next (previous) of the window's tab order that takes the focus from
// the keyboard.
QWidget* ControlloVicino(QWidget* griglia, QWidget* modulo, bool avanti)
{
    const QList<QWidget*> ordine = OrdineTab(modulo);
    if (const qsizetype posto = ordine.indexOf(griglia); posto >= 0) {
        const qsizetype n = ordine.size();
        for (qsizetype passo = 1; passo < n; ++passo) {
            QWidget* w = ordine[(posto + (avanti ? passo : n - passo)) % n];
            if (!griglia->isAncestorOf(w))
                return w;
        }
        return nullptr;
    }
    int passi = 0;
    for (QWidget* w = avanti ? griglia->nextInFocusChain() : griglia->previousInFocusChain();
         w != nullptr && w != griglia && passi < 100000;
         w = avanti ? w->nextInFocusChain() : w->previousInFocusChain(), ++passi) {
        if (griglia->isAncestorOf(w) || !modulo->isAncestorOf(w) || !w->isVisible() || !w->isEnabled())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() != nullptr)
            continue;
        return w;
    }
    return nullptr;
}

// The grid's own move of its current cell (what Tab does inside it). The
// move is a protected member of every view: a class derived from the views
// may name it, and the view at hand (of whatever class) answers it.
class MossaGriglia : public QAbstractItemView {
public:
    static QModelIndex Prossima(QAbstractItemView* vista, bool avanti)
    {
        constexpr auto mossa = &MossaGriglia::moveCursor;
        return (vista->*mossa)(avanti ? MoveNext : MovePrevious, Qt::NoModifier);
    }
};

// True when Tab (Shift+Tab) from the current cell of the grid would go back
// round to its first (last) cell, or nowhere: the current cell is the last
// (first) one.
bool UltimaCella(QAbstractItemView* vista, bool avanti)
{
    const QModelIndex attuale = vista->currentIndex();
    if (!attuale.isValid())
        return false;
    const QModelIndex prossima = MossaGriglia::Prossima(vista, avanti);
    if (!prossima.isValid() || prossima == attuale)
        return true;
    const QRect da = vista->visualRect(attuale);
    const QRect a = vista->visualRect(prossima);
    const auto prima = [](const QRect& x, const QRect& y) {
        return x.top() < y.top() || (x.top() == y.top() && x.left() < y.left());
    };
    return avanti ? prima(a, da) : prima(da, a);
}

// True when the user can type into the grid: it opens an edit on some key
// or click, and some cell of it takes one.
bool GrigliaScrivibile(const QAbstractItemView* vista)
{
    if (vista->editTriggers() == QAbstractItemView::NoEditTriggers || vista->model() == nullptr)
        return false;
    const QAbstractItemModel* modello = vista->model();
    const QModelIndex radice = vista->rootIndex();
    for (int riga = 0; riga < modello->rowCount(radice); ++riga)
        for (int colonna = 0; colonna < modello->columnCount(radice); ++colonna)
            if (modello->flags(modello->index(riga, colonna, radice)) & Qt::ItemIsEditable)
                return true;
    return false;
}

// True when the cell's edit is a drop-down list (its delegate makes a
// list to edit it in).
bool CellaConLista(QAbstractItemView* vista, const QModelIndex& cella)
{
    if (!cella.isValid() || !(cella.flags() & Qt::ItemIsEditable) || vista->indexWidget(cella) != nullptr)
        return false;
    QAbstractItemDelegate* delegato = vista->itemDelegateForIndex(cella);
    if (delegato == nullptr)
        return false;
    // An editor made and dropped, never shown: it tells its kind.
    QWidget sonda;
    std::unique_ptr<QWidget> editor(delegato->createEditor(&sonda, QStyleOptionViewItem(), cella));
    return qobject_cast<QComboBox*>(editor.get()) != nullptr;
}

// The work-area window that holds the control, or nullptr.
QMdiSubWindow* CorniceDi(QWidget* controllo)
{
    for (QWidget* w = controllo; w != nullptr; w = w->parentWidget()) {
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(w))
            return cornice;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

bool CtrlF4(const QKeyEvent* tasto)
{
    return tasto->key() == Qt::Key_F4 && (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// True when the key turns a page of tabs: Ctrl+Tab or Ctrl+PgDn, or back
// (`indietro`) Ctrl+Shift+Tab or Ctrl+PgUp.
bool TastoDiPagina(const QKeyEvent* tasto, bool* indietro)
{
    const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
    const int chiave = tasto->key();
    if (chiave == Qt::Key_Tab || chiave == Qt::Key_Backtab) {
        if ((modificatori & ~Qt::ShiftModifier) != Qt::ControlModifier)
            return false;
        *indietro = chiave == Qt::Key_Backtab || (modificatori & Qt::ShiftModifier);
        return true;
    }
    if ((chiave == Qt::Key_PageDown || chiave == Qt::Key_PageUp) && modificatori == Qt::ControlModifier) {
        *indietro = chiave == Qt::Key_PageUp;
        return true;
    }
    return false;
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
            if (LetteraDellaFinestra(oggetto, static_cast<QKeyEvent*>(evento))
                || CtrlTabNellaGriglia(oggetto, static_cast<QKeyEvent*>(evento))
                || ChiusuraFinestraFiglia(oggetto, static_cast<QKeyEvent*>(evento))) {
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
            if (auto* pulsante = qobject_cast<QAbstractButton*>(oggetto))
                NotaPressione(pulsante);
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
        case QEvent::Polish:
            TestoACasella(oggetto);
            ListaSemplice(oggetto);
            return false;
        case QEvent::FocusIn:
            SenzaRigaEntrando(oggetto);
            ListaSemplice(oggetto);
            return false;
        case QEvent::Show:
            if (qobject_cast<QMdiArea*>(oggetto) != nullptr)
                PrimaDellaZonaDiLavoro();
            if (oggetto->isWidgetType()) {
                Apertura(static_cast<QWidget*>(oggetto));
                ModaleAperta(static_cast<QWidget*>(oggetto));
            }
            return false;
        case QEvent::Hide:
            // (A window the system hides, minimized, has not been closed.)
            if (oggetto->isWidgetType() && !evento->spontaneous())
                ModaleChiusa(static_cast<QWidget*>(oggetto));
            return false;
        case QEvent::WindowActivate:
            if (oggetto->isWidgetType())
                AperturaAttivata(static_cast<QWidget*>(oggetto));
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
        NotaPressione(pulsante);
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

    // A button pressed by its letter, as its shortcut: the focus goes to it
    // first, and it acts unless the field left refused.
    void Premi(QAbstractButton* pulsante)
    {
        if (!Scorciatoia(pulsante))
            pulsante->animateClick();
    }

    // The controls of the window of `oggetto` (visible, enabled) whose Alt
    // letter is the key.
    static QList<ControlloLettera> ControlliDelTasto(QObject* oggetto, const QKeyEvent* tasto)
    {
        if (!oggetto->isWidgetType())
            return {};
        const QKeySequence sequenza = SequenzaAlt(tasto);
        if (sequenza.isEmpty())
            return {};
        return ControlliDellaLettera(Modulo(static_cast<QWidget*>(oggetto)), sequenza);
    }

    // The button of the window of `oggetto` whose shortcut is the key
    // (Alt and its underlined letter), or a letter that several controls of
    // a window of the program share: the rules answer the key, before the
    // main window's menu bar or any other shortcut that has the same letter.
    static bool LetteraDellaFinestra(QObject* oggetto, const QKeyEvent* tasto)
    {
        const QList<ControlloLettera> controlli = ControlliDelTasto(oggetto, tasto);
        if (controlli.size() > 1 && FinestraDelProgramma(Modulo(static_cast<QWidget*>(oggetto))))
            return true;
        for (const ControlloLettera& c : controlli)
            if (c.pulsante != nullptr)
                return true;
        return false;
    }

    // Alt and a letter: the button that alone has it is pressed; a letter
    // that several controls share moves the focus to the next of them after
    // the focus and presses none; a letter that no control and no menu has
    // types nothing.
    bool Lettera(QWidget* controllo, QKeyEvent* tasto)
    {
        if (SequenzaAlt(tasto).isEmpty())
            return false;
        QWidget* modulo = Modulo(controllo);
        const bool programma = FinestraDelProgramma(modulo);
        const QList<ControlloLettera> controlli = ControlliDelTasto(controllo, tasto);
        if (programma && controlli.size() > 1) {
            // The focus goes to the next of them after the focus, and no
            // button is pressed: Enter or Space then presses the one
            // reached.
            const ControlloLettera* prossimo = ProssimoDellaLettera(modulo, controlli);
            if (prossimo != nullptr && !tasto->isAutoRepeat())
                prossimo->fuoco->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        for (const ControlloLettera& c : controlli) {
            if (c.pulsante == nullptr)
                continue;
            if (!tasto->isAutoRepeat())
                Premi(c.pulsante);
            return true;
        }
        // (A menu's letter, or a label's, never comes here as a key.)
        const int chiave = tasto->key();
        return programma && controlli.isEmpty() && !(tasto->modifiers() & Qt::KeypadModifier)
               && chiave > Qt::Key_Space && chiave <= Qt::Key_ydiaeresis;
    }

    // Enter on a command button that has the focus presses it, as Space
    // does.
    static bool InvioSulPulsante(QWidget* controllo, const QKeyEvent* tasto)
    {
        if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter)
            return false;
        auto* pulsante = qobject_cast<QAbstractButton*>(controllo);
        if (pulsante == nullptr || (qobject_cast<QPushButton*>(pulsante) == nullptr
                                    && qobject_cast<QToolButton*>(pulsante) == nullptr)
            || !pulsante->hasFocus() || !Attivabile(pulsante) || !FinestraDelProgramma(Modulo(pulsante)))
            return false;
        if (!tasto->isAutoRepeat())
            pulsante->click();
        return true;
    }

    // Ctrl+Tab (Ctrl+Shift+Tab) in a grid of a window of the program: the
    // grid leaves it before the work area, which would take it to move
    // among its windows.
    static bool CtrlTabNellaGriglia(QObject* oggetto, const QKeyEvent* tasto)
    {
        if (!oggetto->isWidgetType())
            return false;
        auto* controllo = static_cast<QWidget*>(oggetto);
        QWidget* modulo = Modulo(controllo);
        // (And Ctrl+Tab, Ctrl+PgDn and their ways back on a page of tabs.)
        bool indietro = false;
        if (TastoDiPagina(tasto, &indietro) && FinestraDelProgramma(modulo) && SchedeDi(controllo, modulo) != nullptr)
            return true;
        if ((tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab)
            || (tasto->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier)
            return false;
        QWidget* griglia = GrigliaDi(controllo);
        return griglia != nullptr && FinestraDelProgramma(modulo) && Modulo(griglia) == modulo;
    }

    // Ctrl+Tab and Ctrl+PgDn (Ctrl+Shift+Tab, Ctrl+PgUp) on a page of tabs,
    // from any control of the page or from its strip, and from any control
    // of a window that has one tab widget: the next (previous) enabled
    // page, round from the last to the first; the control the key came from
    // keeps it (a list keeps its choice). The focus, when it was on the
    // page left, goes to the control of the page shown that had it last,
    // else to the page's first control (the page itself when it is one
    // with none inside it, a box of notes); on the strip, or outside the
    // tab widget, it stays.
    // (The work area of windows would take the key to move among its
    // windows, and a key handed to the tab widget was not always heard by
    // it: the rules turn the page themselves.)
    static bool GiraPagina(QWidget* controllo, const QKeyEvent* tasto)
    {
        bool indietro = false;
        if (!TastoDiPagina(tasto, &indietro))
            return false;
        QWidget* modulo = Modulo(controllo);
        if (!FinestraDelProgramma(modulo))
            return false;
        QTabWidget* schede = SchedeDi(controllo, modulo);
        if (schede == nullptr)
            return false;
        const int pagine = schede->count();
        int pagina = schede->currentIndex();
        for (int i = 1; i < pagine; ++i) {
            pagina = (pagina + (indietro ? pagine - 1 : 1)) % pagine;
            if (schede->isTabEnabled(pagina))
                break;
        }
        if (pagina == schede->currentIndex() || !schede->isTabEnabled(pagina))
            return true;
        QWidget* fuoco = QApplication::focusWidget();
        const QWidget* lasciata = schede->currentWidget();
        const bool sulla_pagina =
            fuoco != nullptr && lasciata != nullptr && (fuoco == lasciata || lasciata->isAncestorOf(fuoco));
        QWidget* nuova = schede->widget(pagina);
        const QPointer<QWidget> ultimo = nuova->focusWidget();
        schede->setCurrentIndex(pagina);
        if (!sulla_pagina || schede->currentWidget() != nuova)
            return true;
        QWidget* verso = ultimo;
        if (verso == nullptr || !nuova->isAncestorOf(verso) || !verso->isVisible() || !verso->isEnabled())
            verso = PrimoControllo(nuova);
        // (A scroll area that shows something is no stop of Tab: the strip.)
        if (verso == nullptr && Fermata(nuova) && ContenutoScorrevole(nuova) == nullptr)
            verso = nuova;
        if (verso == nullptr)
            verso = schede->tabBar();
        if (QApplication::focusWidget() != verso)
            verso->setFocus(Qt::TabFocusReason);
        return true;
    }

    // Tab and Ctrl+Tab in a grid: Tab goes from cell to cell as the grid
    // moves it, and on from the last cell to the next control of the
    // window (Shift+Tab from the first cell to the previous one); Ctrl+Tab
    // leaves the grid from any cell. On a page of tabs, Ctrl+Tab turns the
    // page from the grid as from every other control of the page, and so do
    // Ctrl+PgDn (Ctrl+Shift+Tab and Ctrl+PgUp back).
    static bool TabNellaGriglia(QWidget* controllo, const QKeyEvent* tasto)
    {
        const int chiave = tasto->key();
        const bool tab = chiave == Qt::Key_Tab || chiave == Qt::Key_Backtab;
        const bool pagina = chiave == Qt::Key_PageDown || chiave == Qt::Key_PageUp;
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if ((!tab && !pagina) || (modificatori & ~(Qt::ShiftModifier | Qt::ControlModifier)))
            return false;
        const bool ctrl = modificatori & Qt::ControlModifier;
        if (pagina && (!ctrl || (modificatori & Qt::ShiftModifier)))
            return false;
        QWidget* griglia = GrigliaDi(controllo);
        QWidget* modulo = Modulo(controllo);
        if (griglia == nullptr || !FinestraDelProgramma(modulo) || Modulo(griglia) != modulo)
            return false;
        // (On a page of tabs, GiraPagina has turned the page.)
        if (ctrl && pagina)
            return false;
        const bool avanti = chiave == Qt::Key_Tab && !(modificatori & Qt::ShiftModifier);
        if (!ctrl) {
            // (A sheet has no last cell: Tab stays in it.) A grid the user
            // cannot type into is left at once.
            auto* vista = qobject_cast<QAbstractItemView*>(griglia);
            if (vista == nullptr || !vista->tabKeyNavigation()
                || (GrigliaScrivibile(vista) && !UltimaCella(vista, avanti)))
                return false;
        }
        if (QWidget* vicino = ControlloVicino(griglia, modulo, avanti))
            vicino->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // Tab (Shift+Tab) in a window of the program: the next (previous)
    // control of the window's tab order, round from the last to the first
    // (the first to the last), inside the window. A grid that moves among
    // its cells and a text of several lines keep their own Tab.
    static bool TabNellaFinestra(QWidget* controllo, const QKeyEvent* tasto)
    {
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if ((tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab)
            || (modificatori != Qt::NoModifier && modificatori != Qt::ShiftModifier))
            return false;
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco == nullptr || controllo != fuoco || qobject_cast<QMdiSubWindow*>(fuoco) != nullptr)
            return false;
        QWidget* modulo = Modulo(fuoco);
        if (!FinestraDelProgramma(modulo) || UsaTabProprio(fuoco))
            return false;
        // A grid that moves among its cells with Tab, and a cell's editor,
        // keep it.
        if (QWidget* griglia = GrigliaDi(fuoco)) {
            auto* vista = qobject_cast<QAbstractItemView*>(griglia);
            if (griglia != fuoco || vista == nullptr || vista->tabKeyNavigation())
                return false;
        }
        const QList<QWidget*> ordine = OrdineTab(modulo);
        if (ordine.isEmpty())
            return false;
        const bool avanti = tasto->key() == Qt::Key_Tab && modificatori == Qt::NoModifier;
        const qsizetype n = ordine.size();
        const qsizetype posto = PostoNellOrdine(ordine, fuoco);
        QWidget* prossimo = posto < 0 ? (avanti ? ordine.first() : ordine.last())
                                      : ordine[(posto + (avanti ? 1 : n - 1)) % n];
        if (prossimo != ordine.value(posto))
            prossimo->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // Ctrl+F4 in a window of the work area, whatever control has the
    // focus: the rules take the key before the control (a list, a grid, a
    // sheet) or any shortcut.
    static bool ChiusuraFinestraFiglia(QObject* oggetto, const QKeyEvent* tasto)
    {
        return oggetto->isWidgetType() && CtrlF4(tasto) && CorniceDi(static_cast<QWidget*>(oggetto)) != nullptr;
    }

    // Ctrl+F4 closes the window of the work area that has the focus, as its
    // close button does.
    static bool ChiudiFinestraFiglia(QWidget* controllo, const QKeyEvent* tasto)
    {
        if (!CtrlF4(tasto))
            return false;
        QMdiSubWindow* cornice = CorniceDi(controllo);
        if (cornice == nullptr)
            return false;
        // The window is asked first (a dialog is rejected), then its frame.
        if (!tasto->isAutoRepeat()) {
            QWidget* finestra = cornice->widget();
            if (finestra == nullptr || finestra->close())
                cornice->close();
        }
        return true;
    }

    // A drop-down list the user cannot type into: the characters typed
    // choose an entry by their beginning, a blank among them; the list opens
    // on F4 or Alt+Down (its own keys), never on Space.
    static bool CarattereNellaLista(QWidget* controllo, const QKeyEvent* tasto)
    {
        auto* lista = qobject_cast<QComboBox*>(controllo);
        if (lista == nullptr || lista->isEditable() || !FinestraDelProgramma(Modulo(lista))
            || (tasto->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
            return false;
        // (An open list has the keys itself.)
        if (lista->view() != nullptr && lista->view()->isVisible())
            return false;
        return ScegliPerIniziale(lista, tasto->text());
    }

    // Alt+Down (or F4) on a grid's cell that is edited in a drop-down list
    // opens its edit with the list dropped, as the list's own keys do.
    static bool ApriListaDellaCella(QWidget* controllo, const QKeyEvent* tasto)
    {
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if (!((tasto->key() == Qt::Key_Down && modificatori == Qt::AltModifier)
              || (tasto->key() == Qt::Key_F4 && modificatori == Qt::NoModifier)))
            return false;
        auto* vista = qobject_cast<QAbstractItemView*>(controllo);
        if (vista == nullptr || !FinestraDelProgramma(Modulo(vista)) || !vista->isEnabled()
            || vista->editTriggers() == QAbstractItemView::NoEditTriggers)
            return false;
        const QModelIndex cella = vista->currentIndex();
        if (!CellaConLista(vista, cella))
            return false;
        if (tasto->isAutoRepeat())
            return true;
        vista->edit(cella);
        if (auto* lista = qobject_cast<QComboBox*>(vista->indexWidget(cella)); lista && !lista->view()->isVisible())
            lista->showPopup();
        return true;
    }

    bool Tasto(QObject* oggetto, QKeyEvent* tasto)
    {
        if (!oggetto->isWidgetType())
            return false;
        auto* controllo = static_cast<QWidget*>(oggetto);
        PrimaRigaAlPrimoTasto(controllo, tasto);
        if (ChiudiFinestraFiglia(controllo, tasto))
            return true;
        if (Lettera(controllo, tasto))
            return true;
        if (GiraPagina(controllo, tasto) || TabNellaGriglia(controllo, tasto))
            return true;
        if (TabNellaFinestra(controllo, tasto))
            return true;
        if (CarattereNellaLista(controllo, tasto) || ApriListaDellaCella(controllo, tasto))
            return true;
        const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
        if (modificatori != Qt::NoModifier)
            return false;
        if (InvioSulPulsante(controllo, tasto))
            return true;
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

    // A work area of windows watches the keys of the whole application (it
    // takes Ctrl+Tab to move among its windows): the rules, installed again
    // after it, see the keys first, and a grid keeps its Ctrl+Tab.
    void PrimaDellaZonaDiLavoro()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                parent()->removeEventFilter(this);
                parent()->installEventFilter(this);
            },
            Qt::QueuedConnection);
    }

    // A text of several lines of a window of the program is a text box:
    // Tab leaves it, unless it is a word processor's page (TabNelTesto).
    static void TestoACasella(QObject* oggetto)
    {
        auto* testo = qobject_cast<QTextEdit*>(oggetto);
        auto* semplice = qobject_cast<QPlainTextEdit*>(oggetto);
        if ((testo == nullptr && semplice == nullptr) || oggetto->property("zp_tab_carattere").toBool()
            || !FinestraDelProgramma(Modulo(static_cast<QWidget*>(oggetto))))
            return;
        if (testo != nullptr)
            testo->setTabChangesFocus(true);
        else
            semplice->setTabChangesFocus(true);
    }

    // A list of a window of the program that one types into and that is
    // no auto-completing one never completes what is typed (looked at as
    // it is shown, and again as it takes the focus, in case it was made
    // editable since).
    static void ListaSemplice(QObject* oggetto)
    {
        auto* lista = qobject_cast<QComboBox*>(oggetto);
        if (lista != nullptr && lista->isEditable() && FinestraDelProgramma(Modulo(lista)))
            ListaSenzaCompletamento(lista);
    }

    // A list of lines (a list box, a list view) entered with no current
    // line: the view makes its first line current, unselected, on taking
    // the focus; the first Down (or Up) is to take that line, not the next.
    static bool ListaDiRighe(const QObject* oggetto)
    {
        const auto* vista = qobject_cast<const QAbstractItemView*>(oggetto);
        return vista != nullptr && (qobject_cast<const QListView*>(vista) || qobject_cast<const QTreeView*>(vista))
               && vista->selectionModel() != nullptr && vista->selectionMode() != QAbstractItemView::NoSelection;
    }

    static void SenzaRigaEntrando(QObject* oggetto)
    {
        if (!ListaDiRighe(oggetto))
            return;
        auto* vista = static_cast<QAbstractItemView*>(oggetto);
        if (!FinestraDelProgramma(Modulo(vista)))
            return;
        vista->setProperty("zp_senza_riga", !vista->currentIndex().isValid());
    }

    // Down or Up, the first key in a list entered with no current line and
    // nothing chosen since: the line the view made current on its own goes,
    // and the key takes the first line.
    static void PrimaRigaAlPrimoTasto(QWidget* controllo, const QKeyEvent* tasto)
    {
        if (!ListaDiRighe(controllo) || !controllo->property("zp_senza_riga").toBool())
            return;
        if (tasto->key() == Qt::Key_Shift || tasto->key() == Qt::Key_Control || tasto->key() == Qt::Key_Alt)
            return;
        controllo->setProperty("zp_senza_riga", false);
        auto* vista = static_cast<QAbstractItemView*>(controllo);
        const bool freccia = (tasto->key() == Qt::Key_Down || tasto->key() == Qt::Key_Up)
                             && (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (freccia && !vista->selectionModel()->hasSelection())
            vista->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    // The focus a window opens with.
    void Apertura(QWidget* widget)
    {
        QWidget* modulo = Modulo(widget);
        if (modulo != widget || !FinestraDelProgramma(modulo) || modulo->property("zp_aperta").toBool())
            return;
        modulo->setProperty("zp_aperta", true);
        AttivaAllApertura(modulo);
        QWidget* fuoco = modulo->focusWidget();
        if (fuoco != nullptr && fuoco != modulo && !qobject_cast<QTabBar*>(fuoco) && fuoco->isVisible()
            && fuoco->isEnabled())
            return;
        if (QWidget* primo = PrimoControllo(modulo))
            primo->setFocus(Qt::OtherFocusReason);
    }

    // A window of its own that opens is brought to the front and asked to
    // be the active one as it is shown (a window manager decides on its own
    // which window it activates, and may leave the keyboard where it was);
    // when it is activated the first time, the keyboard is on the control
    // that Apertura gave the focus, or on the first control when none of
    // the window's controls has it then.
    static void AttivaAllApertura(QWidget* modulo)
    {
        if (!modulo->isWindow())
            return;
        modulo->setProperty("zp_da_attivare", true);
        // (A window that is not modal: not over a modal window that is open.)
        if (QWidget* modale = QApplication::activeModalWidget();
            modulo->windowModality() == Qt::NonModal && modale != nullptr && modale != modulo)
            return;
        if (!modulo->isActiveWindow()) {
            modulo->raise();
            modulo->activateWindow();
        }
    }

    static void AperturaAttivata(QWidget* modulo)
    {
        if (!modulo->isWindow() || !modulo->property("zp_da_attivare").toBool())
            return;
        modulo->setProperty("zp_da_attivare", false);
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco != nullptr && fuoco != modulo && modulo->isAncestorOf(fuoco))
            return;
        QWidget* voluto = modulo->focusWidget();
        if (voluto == nullptr || voluto == modulo || !voluto->isVisible() || !voluto->isEnabled()
            || qobject_cast<QTabBar*>(voluto) != nullptr)
            voluto = PrimoControllo(modulo);
        if (voluto != nullptr)
            voluto->setFocus(Qt::ActiveWindowFocusReason);
    }

    // A window of the program that blocks the others while it is open (a
    // modal window or dialog, a message box, a system's dialog); a pop-up
    // is none.
    static bool Modale(const QWidget* finestra)
    {
        return finestra->isWindow() && finestra->windowModality() != Qt::NonModal
               && finestra->windowType() != Qt::Popup && finestra->windowType() != Qt::ToolTip;
    }

    // A modal window opens: the window that has the keyboard then is the
    // one it gives it back to.
    void ModaleAperta(QWidget* finestra)
    {
        if (!Modale(finestra))
            return;
        std::erase_if(sotto_i_modali_, [finestra](const auto& coppia) {
            return coppia.first.isNull() || coppia.first == finestra;
        });
        QWidget* attiva = QApplication::activeWindow();
        sotto_i_modali_.emplace_back(finestra, attiva != finestra ? attiva : nullptr);
    }

    // A modal window closes: a window manager may give the keyboard to no
    // window (and where none runs nothing gives it back), so that the keys
    // the user types, the menu's Alt letters among them, would reach no
    // window until one is clicked. The keyboard goes back at once to the
    // modal window still open under it, else to the window that had it when
    // it opened, else to the window it was opened over, else to the main
    // window; unless another window of the program has taken it already.
    void ModaleChiusa(QWidget* finestra)
    {
        if (!Modale(finestra))
            return;
        QPointer<QWidget> sotto;
        for (auto coppia = sotto_i_modali_.begin(); coppia != sotto_i_modali_.end(); ++coppia)
            if (coppia->first == finestra) {
                sotto = coppia->second;
                sotto_i_modali_.erase(coppia);
                break;
            }
        if (QWidget* attiva = QApplication::activeWindow();
            attiva != nullptr && attiva != finestra && attiva->isVisible())
            return;
        const auto aperta = [finestra](QWidget* w) {
            return w != nullptr && w != finestra && w->isVisible() ? w : nullptr;
        };
        QWidget* verso = aperta(QApplication::activeModalWidget());
        if (verso == nullptr && !sotto.isNull())
            verso = aperta(sotto->window());
        if (verso == nullptr && finestra->parentWidget() != nullptr)
            verso = aperta(finestra->parentWidget()->window());
        if (verso == nullptr)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (verso == nullptr && qobject_cast<QMainWindow*>(w) != nullptr)
                    verso = aperta(w);
        if (verso == nullptr)
            return;
        verso->raise();
        verso->activateWindow();
    }

    QPointer<QWidget> verso_;     // where the last click moved the focus
    QPointer<QWidget> lasciato_;  // the control it left
    int messaggi_ = 0;            // the messages told before it left
    QPointer<QWidget> rilascio_;  // the control whose press was stopped
    // The modal windows open, each with the window that had the keyboard
    // when it opened.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> sotto_i_modali_;
};

} // namespace

QWidget* PrimoControllo(QWidget* finestra)
{
    if (finestra == nullptr)
        return nullptr;
    // (A strip of tabs is turned, never typed into: not the first.)
    for (QWidget* w : OrdineTab(finestra))
        if (qobject_cast<QTabBar*>(w) == nullptr)
            return w;
    return nullptr;
}

QList<QWidget*> OrdineTab(QWidget* finestra)
{
    QList<QWidget*> ordine;
    if (finestra != nullptr)
        OrdineMostrato(finestra, ordine);
    return ordine;
}

void OrdineProprio(QWidget* contenitore)
{
    if (contenitore != nullptr)
        contenitore->setProperty("zp_ordine_proprio", true);
}

void InstallaRegoleTastiera()
{
    static QPointer<RegoleTastiera> regole;
    if (regole.isNull() && QCoreApplication::instance() != nullptr)
        regole = new RegoleTastiera(QCoreApplication::instance());
    InstallaClicCaselle();
}

void UsaEsc(QWidget* controllo)
{
    if (controllo != nullptr)
        controllo->setProperty("zp_usa_esc", true);
}

void TabNelTesto(QWidget* testo)
{
    if (testo == nullptr)
        return;
    testo->setProperty("zp_tab_carattere", true);
    if (auto* ricco = qobject_cast<QTextEdit*>(testo))
        ricco->setTabChangesFocus(false);
    else if (auto* semplice = qobject_cast<QPlainTextEdit*>(testo))
        semplice->setTabChangesFocus(false);
}

void SegnaPredefinito(QAbstractButton* pulsante)
{
    if (pulsante != nullptr)
        pulsante->setProperty("zp_predefinito", true);
}

QList<QAbstractButton*> GruppoOpzioni(const QRadioButton* opzione)
{
    QList<QAbstractButton*> gruppo;
    if (opzione->group() != nullptr && opzione->group()->exclusive())
        gruppo = opzione->group()->buttons();
    else if (opzione->autoExclusive() && opzione->parentWidget() != nullptr)
        for (QRadioButton* altra : opzione->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (altra->autoExclusive() && altra->group() == nullptr)
                gruppo << altra;
    return gruppo;
}

} // namespace zp
