// The program's context menus: one for the text fields of every window
// (PopMenu1), one for the built-in spreadsheet (PopMenu3) and one for the word
// processor (PopMenu6, with its merge-field sub-menu pop6a). They belong to the
// main window, which builds them once when it loads (Crea_menu_popup); every
// item is always enabled and nothing changes them afterwards.
//
// A text field opens PopMenu1 with the right mouse button once its window has
// called AbilitaMenuTesto on it; the spreadsheet and the word processor call
// Menu_foglio and Menu_documento from their own right-button handlers. The
// menu opens at the mouse pointer and the chosen item runs Esegui_comando_popup
// with its key. The text-field commands work here on the control that holds
// the focus; the commands of the spreadsheet and of the word processor are
// carried out by those windows through the commands they install while they
// are loaded (Imposta_comandi_foglio, Imposta_comandi_documento).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QMenu;
class QPoint;
class QWidget;

namespace zp {

// --- The menus as data ---------------------------------------------------------

// One entry of a menu: kind 0 command item (caption and key), 1 separator,
// 2 sub-menu item (caption and the name of the menu it opens, no key).
struct VocePopup {
    int16_t tipo = 0;
    QString caption;
    QString chiave;
    QString sottomenu;
};

struct DatiMenuPopup {
    QString nome;
    std::vector<VocePopup> voci;
};

// The three menus and the sub-menu, in the order they are built: PopMenu1,
// PopMenu3, PopMenu6, pop6a.
const std::vector<DatiMenuPopup>& Menu_popup();

// Text of the merge field inserted by a key of pop6a ("pop66a" ->
// "[Cognome nome]"); empty for any other key.
QString Campo_unione(const QString& chiave);

// --- The menus of the main window ------------------------------------------------

// The pop-up control of the main window: the menus built from Menu_popup(),
// shown by name, each item running Esegui_comando_popup with its key.
class MenuPopup : public QObject {
    Q_OBJECT

public:
    explicit MenuPopup(QWidget* principale);
    ~MenuPopup() override;

    // The menu of that name (PopMenu1, PopMenu3, PopMenu6, pop6a), else nullptr.
    QMenu* Menu(const QString& nome) const;

    // Closes any of the menus still open, then opens the named one at the
    // screen position (pixels).
    void Mostra(const QString& nome, const QPoint& posizione);

signals:
    // An item was chosen; its command has already run.
    void VoceScelta(const QString& chiave);

private:
    struct Voce {
        QString nome;
        QPointer<QMenu> menu;
    };
    std::vector<Voce> menu_;
};

// Builds the pop-up menus of the main window; called once by its load. The
// menus live as long as the window. A second call replaces the first set.
MenuPopup* Crea_menu_popup(QWidget* principale);

// The menus of the main window, nullptr before Crea_menu_popup or after the
// window is gone.
MenuPopup* Menu_popup_principale();

// --- Showing the menus -------------------------------------------------------------

// Each opens its menu at the mouse pointer after giving the focus back to the
// control that holds it; without the main window's menus they do nothing.
void Menu_testo();     // PopMenu1, from a text field
void Menu_foglio();    // PopMenu3, from the spreadsheet
void Menu_documento(); // PopMenu6, from the word-processor's editor

// Gives a text field of any window the program's context menu: a press of the
// right button on it gives it the focus and calls Menu_testo; the field's own
// context menu no longer opens. Works on QLineEdit, QTextEdit,
// QPlainTextEdit, editable QComboBox and the spin boxes; calling it twice on
// the same field changes nothing.
void AbilitaMenuTesto(QWidget* campo);

// AbilitaMenuTesto on the text fields (of the kinds above) of finestra named
// in `campi`: the window's own list of the fields that offer the text menu,
// every other field keeping to itself. A name ending in "(*)" stands for
// every field of that array ("Rata(*)": "Rata(1)", "Rata(2)", ...). A window
// calls it at the end of its load, once the named fields exist.
void AbilitaMenuTestoCampi(QWidget* finestra, const QStringList& campi);

// --- The commands --------------------------------------------------------------------

// The item-click handler: runs the one command whose key equals chiave (exact
// comparison). An unknown key does nothing; no command shows a message.
void Esegui_comando_popup(const QString& chiave);

// What the spreadsheet window does for the commands of PopMenu3, installed by
// it while it is loaded. An empty function leaves its command without effect.
struct ComandiFoglio {
    // Insert and delete on the selection, kind 1 (cells, shift right/left),
    // 2 (cells, shift down/up), 3 (whole rows), 4 (whole columns).
    std::function<void(int16_t tipo)> inserisci;
    std::function<void(int16_t tipo)> elimina;
    // The measure dialog fogliod1; tipo_misura_foglio is set (1 row height,
    // 2 column width) before it is called.
    std::function<void()> misura;
    // Column widths fitted over the range from row 1, column 1 to the sheet's
    // last row and column.
    std::function<void()> larghezza_automatica;
    std::function<void()> formato_numero;      // fogliod2
    std::function<void()> ordinamento;         // fogliod3
    std::function<void()> somma_automatica;    // Somma_automatica
    std::function<void()> impostazioni_stampa; // FOGLIO2
};

// What the word processor does for the commands of PopMenu6 and pop6a,
// installed by it while it is loaded.
struct ComandiDocumento {
    std::function<void()> inserisci_immagine; // zpwrite_inserisci_immagine
    std::function<void()> inserisci_testo;    // Inserisci_testo
    // Gives the editor the focus, then cut (1), copy (2) or paste (3).
    std::function<void(int16_t azione)> appunti;
    // Selects the editor's whole text without moving the focus.
    std::function<void()> seleziona_tutto;
    // The editor's find (1) or replace (2) dialog.
    std::function<void(int16_t modo)> trova_sostituisci;
    std::function<void()> formato_foglio; // zpwrite_dialog1
    std::function<void()> invia_a;        // WRITE5, modal
    // Inserts a new merge field with that text at the cursor, then gives the
    // editor the focus.
    std::function<void(const QString& testo)> inserisci_campo;
};

// The spreadsheet window installs its commands when it loads and installs an
// empty set when it unloads; likewise the word processor.
void Imposta_comandi_foglio(ComandiFoglio comandi);
void Imposta_comandi_documento(ComandiDocumento comandi);

} // namespace zp
