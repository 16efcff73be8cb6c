// The sheet on screen: column letters and row numbers, the cells at the
// chosen zoom, the selection, editing in place, the clipboard, sizes
// dragged with the mouse.
//
// The user selects with the mouse (a cell, a block, whole columns or rows
// from their headings, the whole sheet from the corner) and the keyboard
// (arrows, Shift to extend, Ctrl+arrows to the edge of the data, Tab,
// Enter, Page Up/Down, Home, Ctrl+Home, Ctrl+End, Ctrl+A). Typing replaces
// the active cell's content, F2 or a double-click edits it; Enter and Tab
// confirm, Esc cancels. Delete empties the selected cells. Dragging the
// edge between two headings changes a width or a height; a double-click
// on it fits the column to its contents.
#pragma once

#include "platform/FoglioModello.h"

#include <QAbstractScrollArea>
#include <QPoint>

class QLineEdit;

namespace zp {

class FoglioVista : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit FoglioVista(QWidget* parent = nullptr);
    ~FoglioVista() override;

    FoglioModello& Modello() { return *modello_; }
    const FoglioModello& Modello() const { return *modello_; }

    // Zoom in percent, 10 to 400.
    void ImpostaZoom(int percento);
    int Zoom() const { return zoom_; }

    // ---- Editing --------------------------------------------------------
    // Opens the editor on the active cell, with its content, or with
    // `testo` in its place.
    void Modifica();
    void Modifica(const QString& testo);
    bool StaModificando() const;
    // Confirms the edit; false when the text is a formula the sheet cannot
    // read (the editor stays open).
    bool ConfermaModifica();
    void AnnullaModifica();
    QLineEdit* Editor() const { return editor_; }

    // ---- Clipboard ------------------------------------------------------
    // The selection goes to the clipboard as text (one line per row, cells
    // separated by tabs) and, within the program, with its formulas and
    // looks; Taglia then empties it. Incolla places it at the active cell,
    // or reads the clipboard's text into cells.
    void Taglia();
    void Copia();
    void Incolla();

    // ---- Geometry -------------------------------------------------------
    // The first row and column shown.
    int PrimaRiga() const;
    int PrimaColonna() const;
    // Scrolls so the cell is in view.
    void MostraCella(int riga, int colonna);
    // Where a cell lies in the viewport.
    QRect RettangoloCella(int riga, int colonna) const;
    // The cell under a point of the viewport (rows and columns from 1), or
    // 0 in place of a row or column when the point lies on a heading.
    std::pair<int, int> CellaIn(const QPoint& punto) const;
    int AltezzaIntestazione() const;
    int LarghezzaIntestazione() const;

signals:
    // The user changed the sheet: a cell's content, the clipboard, a size.
    void modificatoDallUtente();
    // A formula typed into a cell could not be read.
    void inserimentoRifiutato();
    // The right button was pressed on the cells, at this screen position.
    void menuRichiesto(const QPoint& globale);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    bool viewportEvent(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool focusNextPrevChild(bool next) override;

private:
    double Scala() const;
    void AggiornaBarre();
    void PosizionaEditor();
    void Muovi(int righe, int colonne, bool estendi);
    void VaiA(int riga, int colonna, bool estendi);
    void FineDati(int& riga, int& colonna, int dr, int dc) const;
    // The edge between two headings under a point: the column (or row)
    // on its left (or above), or 0.
    int BordoColonna(const QPoint& punto) const;
    int BordoRiga(const QPoint& punto) const;
    void DisegnaIntestazioni(QPainter& p);
    void DisegnaSelezione(QPainter& p);

    FoglioModello* modello_;
    int zoom_ = 100;
    QLineEdit* editor_ = nullptr;
    QString testo_originale_;
    bool editor_da_digitazione_ = false;
    int riga_editor_ = 0, colonna_editor_ = 0;

    // The corner of the selection that moves with Shift and the mouse; the
    // other corner is the active cell.
    int riga_estremo_ = 1, colonna_estremo_ = 1;
    enum class Trascina { Niente, Celle, Colonne, Righe, LarghezzaColonna, AltezzaRiga };
    Trascina trascina_ = Trascina::Niente;
    int misura_indice_ = 0; // the column or row being resized
    int misura_origine_ = 0;
    int misura_iniziale_ = 0;
};

} // namespace zp
