// VISMOVCA "Movimenti cassa": the cash journal with the running balance after
// each row; and the movement grid, which the account movement view shares.
#pragma once

#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QTableWidget>
#include <vector>

namespace zp {

// The movement grid: "Data", "Descrizione", "Dare", "Avere", "Saldo" in the
// fixed-pitch font, read-only; consecutive rows of the same date show one
// merged date cell. A column is never narrower than its contents, so an
// amount is always seen whole.
class GrigliaSaldi : public QTableWidget {
    Q_OBJECT

public:
    explicit GrigliaSaldi(QWidget* parent = nullptr);

    // Headings, widths, alignments and merging of the date column.
    void Imposta();
    // Writes the five headings.
    void Intestazione_griglia();
    // Empties the grid to its headings, then writes the rows; the current
    // cell becomes column 0 of the last row, and the grid takes the focus.
    void Mostra(const std::vector<RigaGriglia>& righe);
    // The text of a cell ("" when the cell is empty).
    QString Testo(int riga, int colonna) const;

signals:
    void doppioClic();

protected:
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    void AdattaColonne();
};

class VISMOVCA : public FinestraTesoreria {
    Q_OBJECT

public:
    VISMOVCA();
    GrigliaSaldi* Grid1 = nullptr;

    // Reads the cash record and the journal again and rebuilds the grid.
    void Carica_giornale();
    void Grid1_DblClick();
};

} // namespace zp
