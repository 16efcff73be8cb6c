/*
 * Finds the grids laid directly on a container whose visible check boxes span at least two rows
 * and two columns with no other focusable control among them. The container's focus chain is
 * walked once; each grid is then collected, tested and sorted by that chain. The widgets are only
 * read, never changed.
 */
#include "platform/widgets/CaselleInColonne.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace zp {

QList<QList<QWidget*>> CaselleInColonne(QWidget* contenitore)
{
    QList<QList<QWidget*>> gruppi;
    if (contenitore == nullptr)
        return gruppi;
    QList<QGridLayout*> griglie = contenitore->findChildren<QGridLayout*>();
    if (auto* propria = qobject_cast<QGridLayout*>(contenitore->layout()); propria != nullptr
                                                                          && !griglie.contains(propria))
        griglie.prepend(propria);
    // The order the window gave its controls.
    QList<QWidget*> catena;
    // The focus chain is a ring through the whole window, so the walk normally ends back at the
    // container; the cap on steps ends it otherwise.
    int passi = 0;
    for (QWidget* w = contenitore->nextInFocusChain(); w != nullptr && w != contenitore && passi < 100000;
         w = w->nextInFocusChain(), ++passi)
        if (w->parentWidget() == contenitore)
            catena << w;
    for (QGridLayout* griglia : griglie) {
        if (griglia->parentWidget() != contenitore)
            continue;  // the grid of a control inside
        QList<QWidget*> caselle;
        // Sets, so that distinct rows and columns are counted: four boxes one under another give
        // four rows but one column, and no group.
        QSet<int> righe, colonne;
        for (int i = 0; i < griglia->count(); ++i) {
            auto* casella = qobject_cast<QCheckBox*>(griglia->itemAt(i)->widget());
            // A widget in a window not yet shown is not visible either, so the groups come out
            // empty until then.
            if (casella == nullptr || !casella->isVisible())
                continue;
            int riga = 0, colonna = 0, altezza = 0, larghezza = 0;
            griglia->getItemPosition(i, &riga, &colonna, &altezza, &larghezza);
            // A box spanning cells is left out here, and then counts below as another control that
            // can break the group.
            if (altezza != 1 || larghezza != 1)
                continue;
            caselle << casella;
            righe.insert(riga);
            colonne.insert(colonna);
        }
        if (righe.size() < 2 || colonne.size() < 2)
            continue;
        // Another control among them (a field beside each box): the boxes
        // stand in the form, not in columns of their own.
        const int prima_riga = *std::min_element(righe.begin(), righe.end());
        const int ultima_riga = *std::max_element(righe.begin(), righe.end());
        const int prima_colonna = *std::min_element(colonne.begin(), colonne.end());
        const int ultima_colonna = *std::max_element(colonne.begin(), colonne.end());
        bool sole = true;
        for (int i = 0; i < griglia->count() && sole; ++i) {
            QWidget* altro = griglia->itemAt(i)->widget();
            if (altro == nullptr || caselle.contains(altro) || !altro->isVisible()
                || altro->focusPolicy() == Qt::NoFocus)
                continue;
            int riga = 0, colonna = 0, altezza = 0, larghezza = 0;
            griglia->getItemPosition(i, &riga, &colonna, &altezza, &larghezza);
            // True when the control lies wholly outside the rectangle of the boxes. With boxes on
            // rows 1 to 3, a field at row 0 two rows high ends at 0 + 2 - 1 = 1, so it is not
            // above them.
            sole = riga > ultima_riga || riga + altezza - 1 < prima_riga || colonna > ultima_colonna
                   || colonna + larghezza - 1 < prima_colonna;
        }
        if (!sole)
            continue;
        std::stable_sort(caselle.begin(), caselle.end(), [&catena](QWidget* a, QWidget* b) {
            return catena.indexOf(a) < catena.indexOf(b);
        });
        gruppi << caselle;
    }
    return gruppi;
}

} // namespace zp
