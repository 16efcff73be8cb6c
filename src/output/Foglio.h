// The built-in spreadsheet window "Foglio elettronico": a child window of
// the main window around the sheet F1Book1. The reports fill the sheet
// (FoglioServizio.h), the user edits it here; the toolbar offers new, open,
// save, print, clipboard, sort, font, fill colour, alignment, grid, borders
// and the hand-over to the external spreadsheet program; the cell menu
// opens the dialogs of FoglioDialoghi.h. The window asks before it
// discards a sheet the user has changed.
//
// There is at most one window: Foglio::Istanza() is the loaded one.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace zp {

class FoglioModello;
class FoglioVista;

class Foglio : public QWidget {
    Q_OBJECT

public:
    explicit Foglio(QWidget* parent = nullptr);
    ~Foglio() override;

    // The loaded window, or nullptr.
    static Foglio* Istanza();

    FoglioVista* F1Book1() const { return f1book1_; }
    FoglioModello& Modello() const;
    QToolBar* Toolbar1() const { return toolbar1_; }
    QComboBox* Combo1() const { return combo1_; }
    QLineEdit* Text1() const { return text1_; }
    QFrame* Frame1() const { return frame1_; }
    QToolButton* bordo(int indice) const;

    // Window state: 1 grid lines shown and printed; 1 borders panel shown;
    // 1 the user has changed the sheet since it was loaded or cleared.
    int16_t griglia_visibile() const { return griglia_visibile_; }
    int16_t bordi_visibili() const { return bordi_visibili_; }
    int16_t foglio_modificato() const { return foglio_modificato_; }
    // The user changed the sheet through a command of the cell menu or a
    // dialog.
    void SegnaModificato() { foglio_modificato_ = 1; }

    // The toolbar command of a key, "p1" to "p19"; other keys do nothing.
    void Toolbar1_ButtonClick(const QString& chiave);
    // A button of the borders panel, index 0 to 11.
    void bordo_Click(int indice);
    // The zoom list's choice of an item.
    void Combo1_Click();

    // Reads a workbook into the sheet ("Apri" after its dialog): the
    // workbook's title and Text1 take the name of its first sheet. False,
    // with the sheet unchanged, when the file cannot be read.
    bool ApriFile(const QString& percorso);
    // Writes the sheet to a workbook ("Salva" after its dialog); the
    // extension ".xlsx" is added when the name has none.
    bool SalvaFile(const QString& percorso);

    // The file dialogs of "Apri" (salva false) and "Salva": the chosen
    // file, or empty on cancel. Replaceable, so tests choose the file.
    using SceltaFile = std::function<QString(bool salva, const QString& proposto)>;
    static void ImpostaSceltaFile(SceltaFile scelta);

    // The main window's pop-up menus. `menu` shows the cell menu (the main
    // window's Menu_foglio); `abilita` gives a text field the program's text
    // menu (the main window's AbilitaMenuTesto), and is called on every text
    // field of the window and of its dialogs when they load. Without them
    // the cell menu is shown by the window itself and text fields keep
    // their own menu.
    static void ImpostaMenuFoglio(std::function<void()> menu);
    using AbilitazioneMenuTesto = std::function<void(QWidget* campo)>;
    static void ImpostaMenuTesto(AbilitazioneMenuTesto abilita);
    static const AbilitazioneMenuTesto& MenuTesto();
    // Shows the cell menu at a screen position (the right button on the
    // sheet).
    void MenuCelle(const QPoint& globale);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CreaBarra();
    void CreaBordi();
    void Text1_LostFocus();
    void Nuovo();
    void Apri();
    void Salva();
    void Stampa();
    void Carattere();
    void ColoreSfondo();
    void Allinea(int16_t orizzontale);
    void Griglia();
    void Bordi();

    FoglioVista* f1book1_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QFrame* frame1_ = nullptr;
    std::vector<QToolButton*> bordi_;
    int16_t griglia_visibile_ = 1;
    int16_t bordi_visibili_ = 0;
    int16_t foglio_modificato_ = 0;
    bool posizionata_ = false;
};

} // namespace zp
