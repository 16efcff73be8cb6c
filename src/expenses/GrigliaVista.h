// The grid of the two views of the registrations: a heading row, columns of
// given widths (in twips) and alignments, read only, and consecutive equal
// dates of the first column shown once.
#pragma once

#include <QStringList>
#include <vector>

class QTableWidget;
class QWidget;

namespace zp {

struct ColonnaVista {
    QString intestazione;
    int larghezza_twip = 0;
    bool a_destra = false;
};

QTableWidget* NuovaGrigliaVista(const char* nome, const std::vector<ColonnaVista>& colonne, QWidget* parent);

// Replaces the rows of the grid (the headings stay), one list of cells per
// row, and merges consecutive equal cells of column 0.
void RiempiGrigliaVista(QTableWidget* griglia, const std::vector<QStringList>& righe);

} // namespace zp
