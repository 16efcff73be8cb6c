/*
 * Reads the unit archive once and turns it into a flat list of nodes, from which the window builds
 * its tree. Staircases and floors have no list of their own here: each appears when the first unit
 * on it is read. Length-prefixed keys link a node to its parent, and the list keeps parents ahead
 * of children so that the tree can be built in a single pass. Names come from the person archive,
 * and without it the structure is still shown.
 */
#include "units/LISTAPC.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>

namespace zp {

namespace {

// Each item carries its node's key, by which Nodo finds it, and its picture index, which cannot be
// read back from the icon.
constexpr int kListapcRuoloChiave = Qt::UserRole + 1;
constexpr int kListapcRuoloImmagine = Qt::UserRole + 2;

// A field as it enters a key: its length, ":" and its text.
QString Campo_chiave_listapc(const std::string& campo)
{
    const QString testo = QString::fromStdString(campo);
    // With building "A", staircase "1" gives "s1:A1:1" and its floor "12" gives "s1:A1:12:12",
    // while staircase "11" with floor "2" gives "s1:A2:111:2". The length counts QString
    // characters, not the bytes of the stored text.
    return QString::number(testo.size()) + QLatin1Char(':') + testo;
}

// The pictures of the image list by index.
QIcon Immagine_listapc(int indice)
{
    QStyle* stile = QApplication::style();
    switch (indice) {
    case 1: return stile->standardIcon(QStyle::SP_FileIcon);
    case 2: return stile->standardIcon(QStyle::SP_DirHomeIcon);
    case 7: return stile->standardIcon(QStyle::SP_DirClosedIcon);
    case 8: return stile->standardIcon(QStyle::SP_FileDialogListView);
    default: return QIcon();
    }
}

} // namespace

QString Chiave_scala(const std::string& codice_edificio, const std::string& scala)
{
    return QLatin1Char('s') + Campo_chiave_listapc(codice_edificio) + Campo_chiave_listapc(scala);
}

QString Chiave_piano(const std::string& codice_edificio, const std::string& scala, const std::string& piano)
{
    return Chiave_scala(codice_edificio, scala) + Campo_chiave_listapc(piano);
}

QString Chiave_unita_struttura(const DatiUnita& unita, const QString& chiave_unita)
{
    return Chiave_piano(unita.codice_edificio, unita.scala, unita.piano) + Campo_chiave_listapc(unita.interno)
        + Campo_chiave_listapc(chiave_unita.toStdString());
}

QString Testo_nominativi(const DatiUnita& unita)
{
    const QString proprietario = Nome_persona_unita(Codice_proprietario_corrente(unita));
    const QString inquilino = Nome_persona_unita(Codice_inquilino_corrente(unita));
    // Owner "A" and tenant "B" give "A/B"; with no tenant the slash is left out, and with no
    // owner's name the text is "/B".
    QString testo = proprietario.trimmed();
    if (!inquilino.trimmed().isEmpty())
        testo += QLatin1Char('/') + inquilino.trimmed();
    return testo;
}

std::vector<NodoStruttura> Struttura_condominio()
{
    std::vector<NodoStruttura> nodi;
    // The root is added before the archives are opened, so the list is never empty, even when they
    // fail.
    nodi.push_back({QStringLiteral("condo"), QString(), QString::fromStdString(rec_condo.descrizione), 2});

    // Where the staircases of each building hang: the building's node in a
    // supercondominium, the root otherwise (every unit, whatever its code).
    const bool edifici = Condominio_con_edifici();
    std::map<std::string, QString> nodo_edificio;
    if (edifici) {
        const std::vector<EdificioCondominio> elenco = Edifici_condominio();
        // Building codes count from 1 while the vector counts from 0, hence the b - 1.
        for (int b = 1; b <= static_cast<int>(elenco.size()); ++b) {
            const QString chiave = QStringLiteral("x") + Codice_edificio(b);
            nodi.push_back({chiave, QStringLiteral("condo"), elenco[static_cast<std::size_t>(b - 1)].nome, 2});
            nodo_edificio[Codice_edificio(b).toStdString()] = chiave;
        }
    }

    Apri_edi();
    if (stato_archivi != 0)
        return nodi;
    // A person archive that fails to open costs the names and not the tree; the flag also decides
    // whether it is closed at the end.
    const bool persone = (Apri_pp(), stato_archivi == 0);
    std::map<QString, bool> presenti;
    Inizio(arch_edi, 2);
    DatiUnita unita;
    QString chiave_unita;
    while (LeggiSuccessivo(arch_edi, 2, unita, &chiave_unita) == 0) {
        QString genitore = QStringLiteral("condo");
        if (edifici) {
            const auto edificio = nodo_edificio.find(unita.codice_edificio);
            // In a supercondominium a unit whose code matches no building is skipped before its
            // staircase and floor are added, so no node is left without a parent.
            if (edificio == nodo_edificio.end())
                continue;
            genitore = edificio->second;
        }
        const QString scala = Chiave_scala(unita.codice_edificio, unita.scala);
        // operator[] adds a missing key as false, so the first unit of a staircase creates the
        // node and later ones find it. The same map serves floors, whose keys differ from
        // staircase keys by one more field.
        if (!presenti[scala]) {
            presenti[scala] = true;
            nodi.push_back({scala, genitore, QString::fromStdString(unita.scala), 7});
        }
        const QString piano = Chiave_piano(unita.codice_edificio, unita.scala, unita.piano);
        if (!presenti[piano]) {
            presenti[piano] = true;
            nodi.push_back({piano, scala, QString::fromStdString(unita.piano), 8});
        }
        // Interior "3" with owner "A" and tenant "B" reads "3  -  A/B"; without the person archive
        // the text stops after the dash.
        const QString testo = QString::fromStdString(unita.interno).trimmed() + QStringLiteral("  -  ")
            + (persone ? Testo_nominativi(unita) : QString());
        nodi.push_back({Chiave_unita_struttura(unita, chiave_unita), piano, testo, 1});
    }
    if (persone)
        Chiudi_pp();
    Chiudi_edi();
    return nodi;
}

LISTAPC::LISTAPC(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("LISTAPC"));
    setWindowTitle(QStringLiteral("Struttura condominio"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setMinimumSize(Pixel_unita(6600), Pixel_unita(6000));
    // The column follows its longest text instead of the window's width, so long names can be
    // scrolled to rather than cut.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(TreeView1);

    Prepara_finestra_unita(this);
    // A click on a node copies its text; moving through the tree with the
    // keys leaves the clipboard alone.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* nodo, int) { TreeView1_NodeClick(nodo); });

    // Every node is shown opened: each level in the order the units' sort
    // key gives.
    std::map<QString, QTreeWidgetItem*> per_chiave;
    // The nodes are read once, at construction: units changed later do not appear in a window
    // already open.
    for (const NodoStruttura& n : Struttura_condominio()) {
        QTreeWidgetItem* nodo = nullptr;
        if (n.genitore.isEmpty()) {
            nodo = new QTreeWidgetItem(TreeView1);
        } else {
            // This lookup relies on parents coming first in the list. A node whose parent is not
            // yet in the map is dropped, and so are its descendants, since it never enters the map
            // itself.
            const auto genitore = per_chiave.find(n.genitore);
            if (genitore == per_chiave.end())
                continue;
            nodo = new QTreeWidgetItem(genitore->second);
        }
        nodo->setText(0, n.testo);
        nodo->setIcon(0, Immagine_listapc(n.immagine));
        nodo->setData(0, kListapcRuoloChiave, n.chiave);
        nodo->setData(0, kListapcRuoloImmagine, n.immagine);
        per_chiave[n.chiave] = nodo;
    }
    TreeView1->expandAll();
}

QTreeWidgetItem* LISTAPC::Nodo(const QString& chiave) const
{
    // The iterator walks the whole tree, nested items included, comparing stored keys and not the
    // visible texts, which may repeat.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, kListapcRuoloChiave).toString() == chiave)
            return *it;
    return nullptr;
}

void LISTAPC::TreeView1_NodeClick(QTreeWidgetItem* nodo)
{
    if (nodo == nullptr)
        return;
    QClipboard* appunti = QApplication::clipboard();
    appunti->clear();
    appunti->setText(nodo->text(0));
}

} // namespace zp
