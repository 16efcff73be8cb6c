/*
 * Builds the fields, buttons, lists and date dialog used by the agenda's windows. A list is
 * created empty by Elenco_agenda and filled by Riempi_elenco_agenda with rows that carry their own
 * cells, colour and key; the selected key and the shown cells are then read back from those rows.
 * Date fields are checked when they are left and again when a button confirms, because confirming
 * need not move the focus out of the field. DialogoDataAgenda puts the date field and two of the
 * buttons together and keeps the confirmed date for its caller.
 */
#include "agenda/ControlliAgenda.h"
#include "shell/Dimensioni.h"

#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"

#include <QEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zp {

namespace {

// The key sits under a role of its own, so it travels with the row without being displayed.
constexpr int kRuoloChiaveAgenda = Qt::UserRole + 1;

// A row of the list that answers from its own cells, colour and key: a
// list of 100,000 rows is filled without nine values stored one by one in
// each of its items. Anything else set on the row is kept as by any item.
class VoceAgenda final : public QTreeWidgetItem {
public:
    explicit VoceAgenda(const RigaElencoAgenda& riga) : QTreeWidgetItem(UserType), riga_(riga) {}

    // Display text, the colour of column 1 and the key come from riga_. A column without a cell,
    // an invalid colour or another role falls through to the base item.
    QVariant data(int colonna, int ruolo) const override
    {
        switch (ruolo) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (colonna >= 0 && colonna < riga_.celle.size())
                return riga_.celle.at(colonna);
            break;
        case Qt::ForegroundRole:
            if (colonna == 1 && riga_.colore.isValid())
                return QBrush(riga_.colore);
            break;
        case kRuoloChiaveAgenda:
            if (colonna == 0)
                return riga_.chiave;
            break;
        default: break;
        }
        return QTreeWidgetItem::data(colonna, ruolo);
    }

    void setData(int colonna, int ruolo, const QVariant& valore) override
    {
        if ((ruolo == Qt::DisplayRole || ruolo == Qt::EditRole) && colonna >= 0 && colonna < riga_.celle.size()) {
            riga_.celle[colonna] = valore.toString();
            // The base setData() is bypassed here, so the view has to be told itself that the cell
            // must be redrawn.
            emitDataChanged();
            return;
        }
        // data() prefers the row's own colour, so it is dropped first; otherwise the brush stored
        // below would never show.
        if (ruolo == Qt::ForegroundRole && colonna == 1)
            riga_.colore = QColor();
        if (ruolo == kRuoloChiaveAgenda && colonna == 0) {
            riga_.chiave = valore.toString();
            return;
        }
        QTreeWidgetItem::setData(colonna, ruolo, valore);
    }

private:
    RigaElencoAgenda riga_;
};

} // namespace

void Posiziona_finestra_agenda(QWidget* finestra, bool centrata)
{
    // The second argument divides the free height: 2 places the window at the middle, 8 at one
    // eighth from the top.
    Colloca_al_centro_all_apertura(finestra, centrata ? 2 : 8);
    ApplicaSfondo(finestra);
}

CampoData* Campo_data_agenda(const char* nome, bool oggi_uscendo, QWidget* finestra)
{
    auto* campo = new CampoData(QLatin1String(nome), finestra);
    campo->OggiUscendo(oggi_uscendo);
    // With the window as context, the connection ends when the window is destroyed. The check
    // works on a copy, so the field keeps what was typed.
    QObject::connect(campo, &CampoData::uscito, finestra, [campo] {
        QString copia = campo->Testo();
        if (!Controllo_data(copia))
            campo->setFocus();
    });
    return campo;
}

bool Data_confermata_agenda(CampoData* campo)
{
    // The field itself receives today's date, so a caller that reads Testo() after a true result
    // gets the date that was checked.
    if (DataNonInserita(campo->Testo()))
        campo->ImpostaTesto(data_oggi);
    QString copia = campo->Testo();
    if (Controllo_data(copia))
        return true;
    campo->setFocus();
    return false;
}

QPushButton* Pulsante_agenda(const char* nome, const QString& testo, QWidget* finestra)
{
    auto* pulsante = new QPushButton(testo, finestra);
    pulsante->setObjectName(QLatin1String(nome));
    // Enter in a field never confirms a dialog behind the user's back.
    pulsante->setAutoDefault(false);
    return pulsante;
}

QTreeWidget* Elenco_agenda(const QStringList& intestazioni, const std::vector<int>& larghezze, QWidget* finestra)
{
    auto* elenco = new QTreeWidget(finestra);
    elenco->setObjectName(QStringLiteral("XPLV1"));
    elenco->setUpdatesEnabled(false);
    elenco->setColumnCount(static_cast<int>(intestazioni.size()));
    elenco->setHeaderLabels(intestazioni);
    elenco->setRootIsDecorated(false);
    // Lets the view measure one row for all, which matters with very long lists; it holds only
    // while the rows share one height.
    elenco->setUniformRowHeights(true);
    elenco->setSortingEnabled(false);
    elenco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco->setSelectionMode(QAbstractItemView::ExtendedSelection);
    elenco->setSelectionBehavior(QAbstractItemView::SelectRows);
    elenco->header()->setSectionsMovable(false);
    elenco->header()->setStretchLastSection(false);
    QFont carattere(QStringLiteral("Courier New"));
    // Where "Courier New" is not installed, the hint steers the choice towards another typewriter
    // font.
    carattere.setStyleHint(QFont::TypeWriter);
    elenco->setFont(carattere);
    elenco->header()->setFont(carattere);
    // Expects no more widths than there are headers; columns beyond the last width keep the
    // default.
    for (int c = 0; c < static_cast<int>(larghezze.size()); ++c)
        elenco->setColumnWidth(c, larghezze[static_cast<std::size_t>(c)]);
    elenco->setUpdatesEnabled(true);
    return elenco;
}

void Riempi_elenco_agenda(QTreeWidget* elenco, const std::vector<RigaElencoAgenda>& righe)
{
    elenco->setUpdatesEnabled(false);
    // Deletes the old items, so pointers to rows taken before this call are no longer valid.
    elenco->clear();
    QList<QTreeWidgetItem*> voci;
    voci.reserve(static_cast<qsizetype>(righe.size()));
    for (const RigaElencoAgenda& r : righe)
        voci.push_back(new VoceAgenda(r));
    // One insertion for the whole batch spares the view a notice per row; the tree owns the items
    // from here on.
    elenco->addTopLevelItems(voci);
    elenco->setUpdatesEnabled(true);
}

QString Chiave_selezionata_agenda(const QTreeWidget* elenco)
{
    // Walks the rows from the top because selectedItems() promises no order, and with several rows
    // selected the first shown must win.
    for (int r = 0; r < elenco->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* voce = elenco->topLevelItem(r);
        if (voce->isSelected())
            return voce->data(0, kRuoloChiaveAgenda).toString();
    }
    return QString();
}

std::vector<QStringList> Righe_elenco_agenda(const QTreeWidget* elenco)
{
    std::vector<QStringList> righe;
    righe.reserve(static_cast<std::size_t>(elenco->topLevelItemCount()));
    for (int r = 0; r < elenco->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* voce = elenco->topLevelItem(r);
        QStringList celle;
        // Goes by the columns of the list, not by the cells of the row, so a row with fewer cells
        // yields empty texts and all the rows have equal length.
        for (int c = 0; c < elenco->columnCount(); ++c)
            celle << voce->text(c);
        righe.push_back(celle);
    }
    return righe;
}

DialogoDataAgenda::DialogoDataAgenda(const char* nome, const QString& titolo, const QString& etichetta,
                                     QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titolo);
    setModal(true);
    // The field is created before the buttons, and Qt's default Tab order follows creation.
    text1 = Campo_data_agenda("text1", true, this);
    command1 = Pulsante_agenda("command1", QStringLiteral("OK"), this);
    Command2 = Pulsante_agenda("Command2", QStringLiteral("&Annulla"), this);
    auto* riga = new QHBoxLayout;
    auto* label = new QLabel(etichetta, this);
    label->setObjectName(QStringLiteral("Label1"));
    riga->addWidget(label);
    riga->addWidget(text1);
    riga->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(riga);
    colonna->addLayout(pulsanti);
    connect(command1, &QPushButton::clicked, this, &DialogoDataAgenda::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DialogoDataAgenda::Command2_Click);
    text1->ImpostaTesto(data_oggi);
    Posiziona_finestra_agenda(this, true);
}

void DialogoDataAgenda::command1_Click()
{
    // A refused date leaves the dialog open, with the focus already back on the field.
    if (!Data_confermata_agenda(text1))
        return;
    // Read only after the check, which may have put today's date into an untouched field.
    data_ = text1->Testo();
    accept();
}

void DialogoDataAgenda::Command2_Click()
{
    // An empty data_ is how the caller recognises a cancelled dialog.
    data_.clear();
    reject();
}

} // namespace zp
