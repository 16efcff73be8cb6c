// The structure of the current condominium as a tree: the condominium, its
// buildings (supercondominium only), under each building its staircases,
// floors and units, each unit with its interior number and the names of its
// owner and tenant. Clicking a node copies its text to the clipboard.
#pragma once

#include "storage/records/DatiUnita.h"

#include <QString>
#include <QWidget>
#include <vector>

class QImage;
class QTreeWidget;
class QTreeWidgetItem;

namespace zp {

// A node of the tree: its key, its parent's key (empty for the root), its
// text and the index of its picture (1 unit, 2 condominium and building,
// 7 staircase, 8 floor).
struct NodoStruttura {
    QString chiave;
    QString genitore;
    QString testo;
    int immagine = 0;
};

// The key of a staircase, a floor or a unit node. Each field enters the key
// with its length in front of it, so that two different staircases, floors
// or units of the condominium never share a key, whatever their texts
// (staircase "1" with floor "12" and staircase "11" with floor "2" stay two
// floors). A unit is keyed by its own record's key as well: two units with
// the same interior number on the same floor are two nodes.
QString Chiave_scala(const std::string& codice_edificio, const std::string& scala);
QString Chiave_piano(const std::string& codice_edificio, const std::string& scala, const std::string& piano);
QString Chiave_unita_struttura(const DatiUnita& unita, const QString& chiave_unita);

// The owner's name (the new owner's when a change of owner is registered),
// then "/" and the tenant's name (the new tenant's when a change of tenant
// is registered) when there is one. A key that finds nobody gives an empty
// name. Works on arch_pp, which the caller keeps open.
QString Testo_nominativi(const DatiUnita& unita);

// The nodes of the current condominium and period, parents before their
// children, the units in the order of their sort key. Opens and closes edi
// and pp.
std::vector<NodoStruttura> Struttura_condominio();

class LISTAPC : public QWidget {
    Q_OBJECT

public:
    explicit LISTAPC(QWidget* genitore = nullptr);

    QTreeWidget* Albero() const { return TreeView1; }
    // The node with that key, or nullptr.
    QTreeWidgetItem* Nodo(const QString& chiave) const;
    // Clicking a node: its text to the clipboard.
    void TreeView1_NodeClick(QTreeWidgetItem* nodo);

private:
    QTreeWidget* TreeView1 = nullptr;
};

} // namespace zp
