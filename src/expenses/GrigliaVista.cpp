/*
 * Builds a read-only table from column descriptions and fills it with rows of text.
 * NuovaGrigliaVista has to come first, because RiempiGrigliaVista takes the column count and the
 * alignment of the cells from the headings set there.
 */
#include "expenses/GrigliaVista.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zp {

QTableWidget* NuovaGrigliaVista(const char* nome, const std::vector<ColonnaVista>& colonne, QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(nome));
    g->setColumnCount(static_cast<int>(colonne.size()));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    for (int c = 0; c < static_cast<int>(colonne.size()); ++c) {
        const ColonnaVista& col = colonne[static_cast<size_t>(c)];
        auto* titolo = new QTableWidgetItem(col.intestazione);
        titolo->setTextAlignment((col.a_destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        g->setHorizontalHeaderItem(c, titolo);
        // There are 15 twips to a pixel at 96 dpi, so 1500 twips give 100 pixels; the division
        // drops any remainder.
        g->setColumnWidth(c, col.larghezza_twip / 15);
    }
    return g;
}

void RiempiGrigliaVista(QTableWidget* g, const std::vector<QStringList>& righe)
{
    g->clearSpans();
    // Going through zero rows deletes the old cells, so a new row with fewer cells cannot show old
    // text.
    g->setRowCount(0);
    g->setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const QStringList& celle = righe[static_cast<size_t>(r)];
        for (int c = 0; c < g->columnCount() && c < celle.size(); ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            const QTableWidgetItem* titolo = g->horizontalHeaderItem(c);
            cella->setTextAlignment(titolo ? Qt::Alignment(titolo->textAlignment()) : (Qt::AlignLeft | Qt::AlignVCenter));
            g->setItem(r, c, cella);
        }
    }
    // Consecutive registrations of one date show the date once.
    int inizio = 0;
    const int n = static_cast<int>(righe.size());
    // The extra pass r == n closes the last run. With dates A, A, B, r = 2 merges rows 0 and 1,
    // then r = 3 finds a run of one row and leaves it unmerged.
    for (int r = 1; r <= n; ++r) {
        if (r < n && righe[static_cast<size_t>(r)].value(0) == righe[static_cast<size_t>(inizio)].value(0)) continue;
        if (r - inizio > 1) g->setSpan(inizio, 0, r - inizio, 1);
        inizio = r;
    }
}

} // namespace zp
