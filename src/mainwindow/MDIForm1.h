// The main window: menu bar, toolbar, the area of the child windows and the
// status panel with the current condominium and period.
#pragma once

#include "shell/Principale.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <vector>

class QLabel;
class QMdiArea;
class QMenuBar;
class QPaintEvent;
class QPixmap;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace zp {

class MDIForm1 : public QMainWindow, public ServiziPrincipale {
    Q_OBJECT

public:
    // Builds the window: the menu bar first (Crea_barra_menu), then the
    // toolbar, the child-window area, the status panel and the hidden
    // picture boxes. The single main window of the program registers itself
    // as FinestraPrincipale() and, for the windows of the subsystems, as
    // Principale() (shell/Principale.h).
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The window's title.
    static QString Titolo();

    QMenuBar* Menu1() const { return menu1_; }
    QMdiArea* AreaFinestre() const override { return area_; }

    // What the windows of the subsystems use of the main window.
    QWidget* Genitore() override { return this; }
    void MostraTitolo(const QString& testo) override;
    QPixmap SfondoFinestre() const override;

    // The toolbar and its buttons by index (0 to 20); nullptr for an index
    // without a button.
    QToolBar* Picture5() const { return picture5_; }
    QToolButton* Button(int indice) const;
    // The indexes of the buttons, left to right.
    static const std::vector<int>& IndiciPulsanti();

    // Status panel along the bottom: Label4 shows the current condominium
    // and period, Label1 the dialler's status line.
    QStatusBar* XPPanel3() const { return xpPanel3_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label4() const { return label4_; }

    // Hidden picture boxes: Picture1 the built-in background of the main
    // window, Picture2 to Picture4 the three background styles of the other
    // windows, PictureX the background the other windows copy.
    QLabel* Picture1() const { return Immagine(1); }
    QLabel* Picture2() const { return Immagine(2); }
    QLabel* Picture3() const { return Immagine(3); }
    QLabel* Picture4() const { return Immagine(4); }
    QLabel* PictureX() const { return picture_[0]; }

    // The background of the area of the child windows: the picture
    // `immagine`, a vertical shading (every column alike, as the built-in
    // Picture1), stretched over the whole screen, so that it never repeats
    // behind the child windows; or the plain colour `colore`.
    void ImpostaSfumaturaArea(const QPixmap& immagine);
    void ImpostaColoreArea(const QColor& colore);

    // Switches the availability of an item of the menu bar (the choice of
    // condominium does it for "c4" of "mc"); false for an unknown item.
    bool AbilitaVoceMenu(const QString& chiaveMenu, const QString& chiaveVoce, bool disponibile);

protected:
    // The close box never closes the window: the exit command runs instead.
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaBarraStrumenti();
    void CreaPannelloStato();
    void CreaImmagini();
    void DisegnaSfumaturaArea(QPaintEvent* evento);

    QMenuBar* menu1_ = nullptr;
    QMdiArea* area_ = nullptr;
    QToolBar* picture5_ = nullptr;
    std::vector<QToolButton*> pulsanti_; // by index, 0 to 20
    QStatusBar* xpPanel3_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* picture_[5] = {}; // 0 = PictureX, 1..4 = Picture1..Picture4
    // The colours of the rows of the shading behind the child windows, top
    // to bottom; empty for a plain colour.
    std::vector<QRgb> sfumatura_area_;
    // The built-in pictures are drawn the first time they are asked for.
    QLabel* Immagine(int indice) const;
    mutable bool immagine_disegnata_[5] = {};
};

// The program's main window while it exists, else nullptr.
MDIForm1* FinestraPrincipale();

// The main window (when shown) brought forward and made the active one, so
// that its menu's letters act at once: when a dialog closes, a window
// manager may give the keyboard to no window, and where none runs nothing
// gives it back.
void AttivaFinestraPrincipale();

} // namespace zp
