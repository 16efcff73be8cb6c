/*
 * Gives the readings table its typing rules and steers its cursor by the cells' own flags.
 * ImpostaColonna sets those flags column by column, CellaAperta reads them together with the
 * hidden state, and both moveCursor and mousePressEvent ask CellaAperta about the target cell. No
 * separate list of open columns is kept, so a change of flags counts from the next key or click.
 */
#include "water/GrigliaAcqua.h"

#include "condominium/Tabelle.h"
#include "platform/widgets/DelegatoNumero.h"

#include <QMouseEvent>

namespace zp {

GrigliaAcqua::GrigliaAcqua(QWidget* genitore) : CelleGriglia<ConPiedeColonne<QTableWidget>>(genitore)
{
    setItemDelegate(new DelegatoNumero(kCifreLettura, 0, false, this));
    setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed);
    updateGeometries();
}

bool GrigliaAcqua::CellaAperta(int riga, int colonna) const
{
    // Indices outside the grid are accepted and answer false.
    if (riga < 0 || colonna < 0 || riga >= rowCount() || colonna >= columnCount() || isRowHidden(riga)
        || isColumnHidden(colonna))
        return false;
    const QTableWidgetItem* cella = item(riga, colonna);
    return cella != nullptr && (cella->flags() & Qt::ItemIsEditable) && (cella->flags() & Qt::ItemIsEnabled);
}

void GrigliaAcqua::ImpostaColonna(int colonna, bool aperta, const QColor& sfondo)
{
    // Setting flags or background can emit itemChanged, so a window listening to that signal has
    // to guard this call.
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* cella = item(r, colonna)) {
            cella->setFlags(aperta ? cella->flags() | Qt::ItemIsEditable : cella->flags() & ~Qt::ItemIsEditable);
            cella->setBackground(sfondo);
        }
}

bool GrigliaAcqua::ColonnaAperta(int colonna) const
{
    // With no rows there is no first cell, and the column counts as locked.
    const QTableWidgetItem* cella = item(0, colonna);
    return cella != nullptr && (cella->flags() & Qt::ItemIsEditable);
}

void GrigliaAcqua::LarghezzeColonne(std::initializer_list<int> twips)
{
    int colonna = 0;
    for (const int t : twips) {
        if (t > 0)
            setColumnWidth(colonna, Pixel(this, t));
        // Advances on a 0 too: {1300, 0, 750} sets columns 0 and 2.
        ++colonna;
    }
}

QModelIndex GrigliaAcqua::ApertaNellaRiga(int riga, int colonna, int passo) const
{
    for (int c = colonna; c >= 0 && c < columnCount(); c += passo)
        if (CellaAperta(riga, c))
            return model()->index(riga, c);
    return QModelIndex();
}

QModelIndex GrigliaAcqua::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori)
{
    const QModelIndex attuale = currentIndex();
    switch (azione) {
    case MoveNext:
    case MovePrevious: {
        // Row after row from the cell beside the current one; past the end
        // there is no cell, and Tab goes on to the next control.
        const int colonne = columnCount();
        const int celle = rowCount() * colonne;
        const int passo = azione == MoveNext ? 1 : -1;
        // Cells are numbered row by row: with 11 columns, row 2 column 7 is 29 and Tab searches
        // from 30 on. Division and remainder by the column count give back row and column.
        int p = attuale.isValid() ? attuale.row() * colonne + attuale.column() + passo : (passo > 0 ? 0 : celle - 1);
        for (; colonne > 0 && p >= 0 && p < celle; p += passo)
            if (CellaAperta(p / colonne, p % colonne))
                return model()->index(p / colonne, p % colonne);
        return QModelIndex();
    }
    case MoveLeft:
    case MoveRight: {
        if (!attuale.isValid())
            break;
        const int passo = azione == MoveRight ? 1 : -1;
        const QModelIndex accanto = ApertaNellaRiga(attuale.row(), attuale.column() + passo, passo);
        return accanto.isValid() ? accanto : attuale;
    }
    case MoveHome:
    case MoveEnd: {
        // The base class picks the row; the search then starts from that row's edge, not from the
        // column it picked.
        const QModelIndex meta = QTableWidget::moveCursor(azione, modificatori);
        if (!meta.isValid())
            return attuale;
        const QModelIndex aperta = azione == MoveHome ? ApertaNellaRiga(meta.row(), 0, 1)
                                                      : ApertaNellaRiga(meta.row(), columnCount() - 1, -1);
        return aperta.isValid() ? aperta : attuale;
    }
    default:
        break;
    }
    // Up and down keep the column.
    const QModelIndex meta = QTableWidget::moveCursor(azione, modificatori);
    // A locked target leaves the cursor in place; the search does not go on to a further row.
    if (meta.isValid() && !CellaAperta(meta.row(), meta.column()) && attuale.isValid())
        return attuale;
    return meta;
}

void GrigliaAcqua::mousePressEvent(QMouseEvent* evento)
{
    const QModelIndex cella = indexAt(evento->position().toPoint());
    if (cella.isValid() && !CellaAperta(cella.row(), cella.column())) {
        // The grid takes the focus (ending an edit in progress); the cursor
        // stays where it was.
        setFocus(Qt::MouseFocusReason);
        evento->accept();
        return;
    }
    CelleGriglia<ConPiedeColonne<QTableWidget>>::mousePressEvent(evento);
}

} // namespace zp
