/*
 * Builds the context menus from a table of entries, opens them at the mouse pointer and runs the
 * command behind the chosen key. A right press on an enabled field passes through an event filter,
 * which gives the field the focus and opens PopMenu1; the chosen action then hands its key to
 * Esegui_comando_popup, which looks it up. The text commands ask which control has the focus when
 * they run, so the focus must be settled before a menu opens. Spreadsheet and word-processor
 * commands go through two replaceable sets of functions, which start out empty. The menu object,
 * the two sets and the filter are single instances shared by the whole program.
 */
#include "shell/MenuPopup.h"

#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/TestoRicco.h"
#include "storage/QRB1.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <utility>

namespace zp {

namespace {

// The caption is read as UTF-8 because captions hold accented letters ("Città"); the key is plain
// ASCII, so Latin-1 is enough. The values follow the field order of VocePopup: swapping key and
// sub-menu name would still compile, as both are QString.
VocePopup Voce(const char* caption, const char* chiave)
{
    return {0, QString::fromUtf8(caption), QString::fromLatin1(chiave), {}};
}

VocePopup Separatore()
{
    return {1, {}, {}, {}};
}

VocePopup Sottomenu(const char* caption, const char* menu)
{
    // The key stays empty because the item runs nothing itself. The name must equal the `nome` of
    // an entry in Menu_popup(), or the constructor of MenuPopup leaves the item out.
    return {2, QString::fromUtf8(caption), {}, QString::fromLatin1(menu)};
}

struct CampoUnione {
    const char* chiave;
    const char* testo;
};

// The merge fields of pop6a: the text inserted is not the caption.
constexpr CampoUnione kCampiUnione[] = {
    {"pop66a", "[Cognome nome]"}, {"pop66c", "[Indirizzo]"}, {"pop66d", "[Cap]"},
    {"pop66e", "[Città]"},        {"pop66f", "[Prov.]"},     {"pop66g", "[Telefono]"},
    {"pop66h", "[Email]"},        {"pop66i", "[Fax]"},       {"pop66l", "[Codice fiscale]"},
};

// The QPointer goes back to null by itself when the main window, parent of the object, destroys
// it; a plain pointer would be left dangling and Menu_popup_principale would hand it out.
QPointer<MenuPopup>& Istanza()
{
    static QPointer<MenuPopup> istanza;
    return istanza;
}

// Handed out by reference so that Imposta_comandi_foglio replaces the set in place. The command
// table asks for it again at every run, so a newly installed set counts from the next command on.
ComandiFoglio& ComandiFoglioInstallati()
{
    static ComandiFoglio comandi;
    return comandi;
}

ComandiDocumento& ComandiDocumentoInstallati()
{
    static ComandiDocumento comandi;
    return comandi;
}

// Calling an empty std::function throws std::bad_function_call; the test turns a command that no
// window has installed into one that does nothing.
template <class F, class... A>
void Chiama(const F& funzione, A&&... argomenti)
{
    if (funzione)
        funzione(std::forward<A>(argomenti)...);
}

// --- The text field that holds the focus -----------------------------------------

// The editable part of the focused control: a line, a rich-text box or a
// plain-text box; all null when the focus is elsewhere or nowhere.
struct CampoAttivo {
    QLineEdit* riga = nullptr;
    QTextEdit* testo = nullptr;
    QPlainTextEdit* semplice = nullptr;
};

CampoAttivo Campo_con_fuoco()
{
    CampoAttivo c;
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr)
        return c;
    // The viewport of a text box stands for the text box.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
        w = area;
    // A combo box or a spin box can hold the focus itself while the text is in the line inside it.
    // A combo box that is not editable has no such line: lineEdit() gives null and the commands
    // see no field. The spin box's line is looked up as a child because QAbstractSpinBox keeps its
    // own accessor protected.
    if (auto* riga = qobject_cast<QLineEdit*>(w))
        c.riga = riga;
    else if (auto* testo = qobject_cast<QTextEdit*>(w))
        c.testo = testo;
    else if (auto* semplice = qobject_cast<QPlainTextEdit*>(w))
        c.semplice = semplice;
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        c.riga = combo->lineEdit();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        c.riga = spin->findChild<QLineEdit*>();
    return c;
}

// For the two text boxes the selection is taken as a fragment: QTextCursor::selectedText would
// give paragraph breaks as U+2029 instead of line feeds, and other programs would paste them
// wrongly.
QString Testo_selezionato(const CampoAttivo& c)
{
    if (c.riga)
        return c.riga->selectedText();
    if (c.testo)
        return c.testo->textCursor().selection().toPlainText();
    if (c.semplice)
        return c.semplice->textCursor().selection().toPlainText();
    return {};
}

// No field at all counts as read-only, so Sostituisci_selezione stops there before it looks at the
// pointers.
bool Sola_lettura(const CampoAttivo& c)
{
    if (c.riga)
        return c.riga->isReadOnly();
    if (c.testo)
        return c.testo->isReadOnly();
    if (c.semplice)
        return c.semplice->isReadOnly();
    return true;
}

// A field that hides what is typed (a password) never gives its text away.
bool Testo_nascosto(const CampoAttivo& c)
{
    // The test is against Normal, not for Password, so that NoEcho and PasswordEchoOnEdit count as
    // hidden too.
    return c.riga != nullptr && c.riga->echoMode() != QLineEdit::Normal;
}

// Replaces the selection (or inserts at the cursor) with testo. A one-line
// field takes the text up to its first line break; the field's length
// limit, input mask and validator still apply.
void Sostituisci_selezione(const CampoAttivo& c, QString testo)
{
    if (Sola_lettura(c))
        return;
    if (c.riga) {
        // "abc\r\ndef" has its first break at index 3 and becomes "abc". A text that begins with a
        // break becomes empty, and the insertion below then just removes the selection. Without a
        // break the index is -1 and the text stays whole.
        const qsizetype a_capo = testo.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (a_capo >= 0)
            testo.truncate(a_capo);
        // insert() deletes the selected text first, so an empty text works as a plain delete,
        // which is what Taglia relies on.
        c.riga->insert(testo);
    } else if (auto* ricco = qobject_cast<TestoRicco*>(c.testo)) {
        // The program's rich-text boxes judge the text first, as a paste.
        ricco->Inserisci_testo(testo);
    } else if (c.testo) {
        // textCursor() returns a copy, but the edit goes to the document that the copy shares with
        // the box, so the cursor need not be set back. An empty text removes the selection here as
        // well.
        c.testo->textCursor().insertText(testo);
    } else if (c.semplice) {
        c.semplice->textCursor().insertText(testo);
    }
}

// Called with an empty text when nothing is selected or no field has the focus: the clipboard then
// loses what it held before.
void Metti_negli_appunti(const QString& testo)
{
    QClipboard* appunti = QApplication::clipboard();
    appunti->clear();
    appunti->setText(testo);
}

// The text must be copied before the selection is replaced. On a read-only field the copy still
// takes place and the removal is refused by Sostituisci_selezione, so cut behaves as copy there.
void Taglia()
{
    const CampoAttivo c = Campo_con_fuoco();
    if (Testo_nascosto(c))
        return;
    Metti_negli_appunti(Testo_selezionato(c));
    Sostituisci_selezione(c, QString());
}

void Copia()
{
    const CampoAttivo c = Campo_con_fuoco();
    if (Testo_nascosto(c))
        return;
    Metti_negli_appunti(Testo_selezionato(c));
}

void Incolla()
{
    const CampoAttivo c = Campo_con_fuoco();
    // A number field takes a paste as Ctrl+V gives it: the value the
    // clipboard holds, a spreadsheet cell's trailing line break no part of it.
    if (auto* numero = qobject_cast<CampoNumero*>(c.riga)) {
        numero->Incolla(QApplication::clipboard()->text());
        // Without this return the text would go in a second time through Sostituisci_selezione.
        return;
    }
    // A clipboard without text pastes the empty text: the selection goes.
    Sostituisci_selezione(c, QApplication::clipboard()->text());
}

// Works on read-only and hidden fields too, since selecting neither changes the text nor gives it
// away.
void Seleziona_tutto()
{
    const CampoAttivo c = Campo_con_fuoco();
    if (c.riga)
        c.riga->selectAll();
    else if (c.testo)
        c.testo->selectAll();
    else if (c.semplice)
        c.semplice->selectAll();
}

// --- Opening a menu ---------------------------------------------------------------

void Mostra_al_puntatore(const QString& nome)
{
    // The control that holds the focus keeps it (and gets it back from any
    // menu still open): the command chosen works on it.
    if (QWidget* attivo = QApplication::focusWidget())
        attivo->setFocus(Qt::PopupFocusReason);
    if (MenuPopup* menu = Menu_popup_principale())
        menu->Mostra(nome, QCursor::pos());
}

// The right-button handling of the fields given to AbilitaMenuTesto; one
// filter serves them all.
class FiltroMenuTesto : public QObject {
public:
    // Marks the field itself. The filter also sits on inner parts such as the viewport, which do
    // not carry the mark; Campo_di uses it to find the field they belong to.
    static constexpr const char* kProprieta = "zp_menu_testo";

    // Made at the first call and owned by qApp, so the QApplication must exist before a field is
    // enabled.
    static FiltroMenuTesto* Istanza()
    {
        static auto* filtro = new FiltroMenuTesto(qApp);
        return filtro;
    }

protected:
    // Returning true keeps the event from the field, false lets it through. The object may be the
    // field itself or a part inside it, as installed by AbilitaMenuTesto.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::ContextMenu:
            // The field's own menu never opens: the program's opens on the
            // button press instead.
            return true;
        case QEvent::MouseButtonPress:
        // Qt reports the second of two quick presses as a double click, not as a press; without
        // this case that one would reach the field.
        case QEvent::MouseButtonDblClick: {
            if (static_cast<QMouseEvent*>(evento)->button() != Qt::RightButton)
                return false;
            // The focus moves before the menu opens, because the command chosen later works on the
            // focused control and would otherwise act on the field used before.
            if (QWidget* campo = Campo_di(oggetto))
                campo->setFocus(Qt::MouseFocusReason);
            Menu_testo();
            return true; // the selection stays as it was, for the command
        }
        case QEvent::MouseButtonRelease:
            // The field never saw the right press, so it must not see its release either; the
            // other buttons pass.
            return static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton;
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    // Climbs from the object that got the event, itself included, to the first marked widget: from
    // a viewport it reaches the text box, from an inner line the spin box.
    static QWidget* Campo_di(QObject* oggetto)
    {
        for (QObject* o = oggetto; o != nullptr; o = o->parent())
            if (o->isWidgetType() && o->property(kProprieta).toBool())
                return static_cast<QWidget*>(o);
        return nullptr;
    }
};

} // namespace

// --- The menus as data ---------------------------------------------------------------

const std::vector<DatiMenuPopup>& Menu_popup()
{
    // Built once at the first call, so the reference returned stays valid and both loops of the
    // constructor of MenuPopup see the same entries.
    static const std::vector<DatiMenuPopup> menu = [] {
        std::vector<DatiMenuPopup> m;
        m.push_back({QStringLiteral("PopMenu1"),
                     {Voce("Taglia", "popa"), Voce("Copia", "popb"), Voce("Incolla", "popc"), Separatore(),
                      Voce("Seleziona tutto", "popd")}});
        m.push_back({QStringLiteral("PopMenu3"),
                     {Voce("Inserisci cella (sposta a destra)", "pop3a"),
                      Voce("Inserisci cella (sposta in basso)", "pop3b"), Voce("Inserisci riga", "pop3c"),
                      Voce("Inserisci colonna", "pop3d"), Separatore(),
                      Voce("Elimina cella (sposta a sinistra)", "pop3e"),
                      Voce("Elimina cella (sposta in alto)", "pop3f"), Voce("Elimina riga", "pop3g"),
                      Voce("Elimina colonna", "pop3h"), Separatore(), Voce("Altezza riga", "pop3i"),
                      Voce("Larghezza colonna", "pop3l"), Voce("Larghezza colonna automatica", "pop3m"),
                      Separatore(), Voce("Formato numero", "pop3n"), Voce("Ordinamento", "pop3o"),
                      Voce("Somma automatica", "pop3p"), Separatore(), Voce("Impostazioni stampa", "pop3r")}});
        m.push_back({QStringLiteral("PopMenu6"),
                     {Voce("Inserisci immagine", "pop6b"), Voce("Inserisci testo", "pop6c"),
                      Sottomenu("Inserisci campo", "pop6a"), Separatore(), Voce("Taglia", "pop6d"),
                      Voce("Copia", "pop6e"), Voce("Incolla", "pop6f"), Voce("Seleziona tutto", "pop6g"),
                      Separatore(), Voce("Trova", "pop6h"), Voce("Sostituisci", "pop6i"), Separatore(),
                      Voce("Formato foglio", "pop6l"), Separatore(), Voce("Invia a", "pop6xx")}});
        // These keys have no row in the command table: Esegui_comando_popup resolves them through
        // Campo_unione. An item added here needs its entry in kCampiUnione, or choosing it does
        // nothing.
        m.push_back({QStringLiteral("pop6a"),
                     {Voce("Cognome e nome", "pop66a"), Voce("Indirizzo", "pop66c"), Voce("Cap", "pop66d"),
                      Voce("Città", "pop66e"), Voce("Provincia", "pop66f"), Voce("Telefono", "pop66g"),
                      Voce("Email", "pop66h"), Voce("Fax", "pop66i"), Voce("Codice fiscale", "pop66l")}});
        return m;
    }();
    return menu;
}

QString Campo_unione(const QString& chiave)
{
    // An empty result also tells the caller that the key is no merge field, so no entry of the
    // table may have an empty text.
    for (const CampoUnione& c : kCampiUnione)
        if (chiave == QLatin1String(c.chiave))
            return QString::fromUtf8(c.testo);
    return {};
}

// --- The menus of the main window ----------------------------------------------------

MenuPopup::MenuPopup(QWidget* principale) : QObject(principale)
{
    setObjectName(QStringLiteral("XPPop1"));
    // Every menu first, so that a sub-menu item can name a menu added later.
    for (const DatiMenuPopup& dati : Menu_popup()) {
        // The menu's parent is the main window, not this object, which is why the destructor has
        // to delete the menus itself.
        auto* menu = new QMenu(principale);
        menu->setObjectName(dati.nome);
        menu_.push_back({dati.nome, menu});
    }
    for (const DatiMenuPopup& dati : Menu_popup()) {
        QMenu* menu = Menu(dati.nome);
        for (const VocePopup& voce : dati.voci) {
            switch (voce.tipo) {
            case 0: {
                QAction* azione = menu->addAction(voce.caption);
                azione->setObjectName(voce.chiave);
                azione->setData(voce.chiave);
                const QString chiave = voce.chiave;
                // With `this` as context the connection ends together with the MenuPopup.
                connect(azione, &QAction::triggered, this, [this, chiave] {
                    Esegui_comando_popup(chiave);
                    emit VoceScelta(chiave);
                });
                break;
            }
            case 1:
                menu->addSeparator();
                break;
            case 2:
                // The item shows the title of the sub-menu, so the caption is set there. addMenu
                // takes no ownership: the sub-menu stays a child of the main window and is deleted
                // like the others.
                if (QMenu* sotto = Menu(voce.sottomenu)) {
                    sotto->setTitle(voce.caption);
                    menu->addMenu(sotto);
                }
                break;
            }
        }
    }
}

MenuPopup::~MenuPopup()
{
    // A menu already destroyed along with the main window has left its QPointer null, and deleting
    // null does nothing, so the order of destruction does not matter.
    for (Voce& v : menu_)
        delete v.menu.data();
}

QMenu* MenuPopup::Menu(const QString& nome) const
{
    for (const Voce& v : menu_)
        if (v.nome == nome)
            return v.menu;
    return nullptr;
}

void MenuPopup::Mostra(const QString& nome, const QPoint& posizione)
{
    // An unknown name still closes the open menus and then opens none.
    for (const Voce& v : menu_)
        if (v.menu && v.menu->isVisible())
            v.menu->hide();
    // popup() returns at once, unlike exec(): the command runs later, from the triggered signal of
    // its action.
    if (QMenu* menu = Menu(nome))
        menu->popup(posizione);
}

MenuPopup* Crea_menu_popup(QWidget* principale)
{
    // The old object goes first and takes its menus with it; otherwise the window would keep two
    // sets with the same object names.
    delete Istanza().data();
    Istanza() = new MenuPopup(principale);
    return Istanza();
}

MenuPopup* Menu_popup_principale()
{
    return Istanza();
}

// --- Showing the menus -----------------------------------------------------------------

void Menu_testo()
{
    Mostra_al_puntatore(QStringLiteral("PopMenu1"));
}

void Menu_foglio()
{
    Mostra_al_puntatore(QStringLiteral("PopMenu3"));
}

void Menu_documento()
{
    Mostra_al_puntatore(QStringLiteral("PopMenu6"));
}

void AbilitaMenuTesto(QWidget* campo)
{
    // Lets a caller pass the result of findChild directly, even when no control has that name.
    if (campo == nullptr)
        return;
    FiltroMenuTesto* filtro = FiltroMenuTesto::Istanza();
    campo->setProperty(FiltroMenuTesto::kProprieta, true);
    // Installing the same filter again on an object does not make it run twice, so a repeated call
    // is harmless.
    campo->installEventFilter(filtro);
    // The mouse reaches a text box through its viewport and a spin box or an
    // editable combo box through the line inside it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(campo))
        area->viewport()->installEventFilter(filtro);
    // Only the lines that exist now get the filter: a combo box must be made editable before this
    // call.
    if (qobject_cast<QAbstractSpinBox*>(campo) || qobject_cast<QComboBox*>(campo))
        for (QLineEdit* riga : campo->findChildren<QLineEdit*>())
            riga->installEventFilter(filtro);
}

void AbilitaMenuTestoCampi(QWidget* finestra, const QStringList& campi)
{
    if (finestra == nullptr)
        return;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        auto* combo = qobject_cast<QComboBox*>(w);
        const bool campo_di_testo = qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
                                    || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                                    || (combo != nullptr && combo->isEditable());
        if (nome.isEmpty() || !campo_di_testo)
            continue;
        for (const QString& campo : campi) {
            // chopped(2) removes "*)" and keeps the bracket: "Rata(*)" becomes "Rata(", which
            // matches "Rata(1)" and "Rata(12)" but not "Rata1" or "Rata".
            const bool serie = campo.endsWith(QLatin1String("(*)"));
            if (serie ? nome.startsWith(campo.chopped(2)) : nome == campo) {
                AbilitaMenuTesto(w);
                break;
            }
        }
    }
}

// --- The commands ------------------------------------------------------------------------

void Esegui_comando_popup(const QString& chiave)
{
    using Comando = std::function<void()>;
    struct Riga {
        const char* chiave;
        Comando comando;
    };
    static const std::vector<Riga> comandi = {
        // Text fields.
        {"popa", Taglia},
        {"popb", Copia},
        {"popc", Incolla},
        {"popd", Seleziona_tutto},
        // Spreadsheet.
        {"pop3a", [] { Chiama(ComandiFoglioInstallati().inserisci, int16_t(1)); }},
        {"pop3b", [] { Chiama(ComandiFoglioInstallati().inserisci, int16_t(2)); }},
        {"pop3c", [] { Chiama(ComandiFoglioInstallati().inserisci, int16_t(3)); }},
        {"pop3d", [] { Chiama(ComandiFoglioInstallati().inserisci, int16_t(4)); }},
        {"pop3e", [] { Chiama(ComandiFoglioInstallati().elimina, int16_t(1)); }},
        {"pop3f", [] { Chiama(ComandiFoglioInstallati().elimina, int16_t(2)); }},
        {"pop3g", [] { Chiama(ComandiFoglioInstallati().elimina, int16_t(3)); }},
        {"pop3h", [] { Chiama(ComandiFoglioInstallati().elimina, int16_t(4)); }},
        {"pop3i",
         [] {
             // misura takes no argument, so the kind reaches the dialog through this shared
             // variable; it must be set before the call, and changes even when no function is
             // installed.
             tipo_misura_foglio = 1;
             Chiama(ComandiFoglioInstallati().misura);
         }},
        {"pop3l",
         [] {
             tipo_misura_foglio = 2;
             Chiama(ComandiFoglioInstallati().misura);
         }},
        {"pop3m", [] { Chiama(ComandiFoglioInstallati().larghezza_automatica); }},
        {"pop3n", [] { Chiama(ComandiFoglioInstallati().formato_numero); }},
        {"pop3o", [] { Chiama(ComandiFoglioInstallati().ordinamento); }},
        {"pop3p", [] { Chiama(ComandiFoglioInstallati().somma_automatica); }},
        {"pop3r", [] { Chiama(ComandiFoglioInstallati().impostazioni_stampa); }},
        // Word processor.
        {"pop6b", [] { Chiama(ComandiDocumentoInstallati().inserisci_immagine); }},
        {"pop6c", [] { Chiama(ComandiDocumentoInstallati().inserisci_testo); }},
        {"pop6d", [] { Chiama(ComandiDocumentoInstallati().appunti, int16_t(1)); }},
        {"pop6e", [] { Chiama(ComandiDocumentoInstallati().appunti, int16_t(2)); }},
        {"pop6f", [] { Chiama(ComandiDocumentoInstallati().appunti, int16_t(3)); }},
        {"pop6g", [] { Chiama(ComandiDocumentoInstallati().seleziona_tutto); }},
        {"pop6h", [] { Chiama(ComandiDocumentoInstallati().trova_sostituisci, int16_t(1)); }},
        {"pop6i", [] { Chiama(ComandiDocumentoInstallati().trova_sostituisci, int16_t(2)); }},
        {"pop6l", [] { Chiama(ComandiDocumentoInstallati().formato_foglio); }},
        {"pop6xx", [] { Chiama(ComandiDocumentoInstallati().invia_a); }},
    };
    for (const Riga& r : comandi) {
        if (chiave == QLatin1String(r.chiave)) {
            r.comando();
            return;
        }
    }
    // Only keys without a row above get here: "pop66e" gives "[Città]", which goes to
    // inserisci_campo, while an unknown key gives an empty text and stops.
    const QString campo = Campo_unione(chiave);
    if (!campo.isEmpty())
        Chiama(ComandiDocumentoInstallati().inserisci_campo, campo);
}

// Replaces the whole set; the functions installed before are destroyed with whatever they
// captured. A window must install an empty set before it goes away, because Chiama can tell an
// empty function from a set one, but not whether the window behind it still exists.
void Imposta_comandi_foglio(ComandiFoglio comandi)
{
    ComandiFoglioInstallati() = std::move(comandi);
}

void Imposta_comandi_documento(ComandiDocumento comandi)
{
    ComandiDocumentoInstallati() = std::move(comandi);
}

} // namespace zp
