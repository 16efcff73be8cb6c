// The readings grid of the water and meter windows: a table with a footer
// line under its rows holding one text per column (the column totals),
// each right-aligned under its column and following the sideways scrolling.
// A reading is typed as a whole number: its cells take digits only (any
// other character typed or pasted is refused with a beep), typing on a
// cell that can be edited starts its edit, and a cell takes what is typed
// in the cell that shows the caret.
//
// A locked cell (one that takes no typing: the identity columns, the
// amounts, the previous reading until it is unlocked) never takes the cell
// cursor: Tab and Shift+Tab go row after row to the next or previous cell
// that can be typed into, and past the last one (or before the first) on to
// the next control of the window; the arrows, Home and End stop on such
// cells only; a click on a locked cell leaves the cursor where it was.
#pragma once

#include "platform/PiedeColonne.h"
#include "platform/widgets/CelleGriglia.h"

#include <QColor>
#include <QTableWidget>

#include <initializer_list>

namespace zp {

class GrigliaAcqua : public CelleGriglia<ConPiedeColonne<QTableWidget>> {
    Q_OBJECT

public:
    explicit GrigliaAcqua(QWidget* genitore = nullptr);

    // Digits of a reading.
    static constexpr int kCifreLettura = 9;

    // True when cell (riga, colonna) is shown and can be typed into.
    bool CellaAperta(int riga, int colonna) const;

    // Opens the cells of a column to typing, or locks them, and paints
    // them on `sfondo`: each window shades its locked columns.
    void ImpostaColonna(int colonna, bool aperta, const QColor& sfondo);
    // True when the column's cells take typing (its first cell tells).
    bool ColonnaAperta(int colonna) const;
    // The columns' widths, in twips from the first column on (0 leaves a
    // column, a hidden one, as it is).
    void LarghezzeColonne(std::initializer_list<int> twips);

protected:
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    // The first open cell of the row from `colonna` on, stepping by `passo`
    // (+1 to the right, -1 to the left); none when there is no such cell.
    QModelIndex ApertaNellaRiga(int riga, int colonna, int passo) const;
};

} // namespace zp
