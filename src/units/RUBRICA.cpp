/*
 * Builds an address book from the archive of persons or of suppliers, shows it in a read-only
 * grid, hands a double-clicked number to a dialling function and copies the rows to a spreadsheet.
 * Records read on index 1 become VoceRubrica entries, then rows of texts, then grid cells. After
 * that the grid is the only copy kept, so both dialling and the spreadsheet read the texts back
 * from its cells. Captions, row texts, widths and column constants all share one column order and
 * have to change together. A switch of radio button reads the archive again.
 */
#include "units/RUBRICA.h"

#include "shell/Componi.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zp {

namespace {

constexpr int kRubricaColonne = 6;
// Columns count from 0 in the order of Riga_rubrica: name 0, telephone 1, then e-mail, town,
// address, and fax 5. If that order changes without these two constants, a double click would pass
// another field to the dialling function.
constexpr int kRubricaColonnaTelefono = 1;
constexpr int kRubricaColonnaFax = 5;
// Widths of the columns in twips.
constexpr int kRubricaLarghezze[kRubricaColonne] = {3700, 1755, 1755, 1900, 1900, 2500};
// The copy fits the widths of this many sheet columns.
constexpr int kRubricaColonneFoglio = 13;

// Reads the archive on its name index into entries; the same for persons
// and suppliers, whose records share the fields the list shows.
template <class R> void Leggi_voci_rubrica(int32_t archivio, std::vector<VoceRubrica>& voci)
{
    // Reading and positioning use the same index 1, whose order is the order of the list: nothing
    // sorts the entries afterwards.
    Inizio(archivio, 1);
    R letto;
    // Any result other than 0 ends the loop, whatever its cause.
    while (LeggiSuccessivo(archivio, 1, letto) == 0) {
        // The fax does not count here: a record with only a fax number is left out, while one with
        // only an e-mail address stays in, with an empty telephone cell.
        if (letto.telefono.empty() && letto.email.empty())
            continue;
        // The values fill VoceRubrica by position. All six members are of the same type, so two
        // swapped values would still compile and end up under the wrong captions.
        voci.push_back({QString::fromStdString(letto.nominativo), QString::fromStdString(letto.telefono),
                        QString::fromStdString(letto.email), QString::fromStdString(letto.citta),
                        QString::fromStdString(letto.indirizzo), QString::fromStdString(letto.fax)});
    }
}

} // namespace

std::vector<VoceRubrica> Voci_rubrica(bool fornitori)
{
    std::vector<VoceRubrica> voci;
    if (fornitori) {
        Apri_ff();
        // On a failed opening the function leaves without the closing call, which belongs only to
        // an archive that was opened. The caller gets an empty list, the same as for an archive
        // with nobody to show.
        if (stato_archivi != 0)
            return voci;
        // The record type has to be the one stored in the archive passed beside it; the archive is
        // a plain number, so the compiler cannot check the pair.
        Leggi_voci_rubrica<DatiFornitore>(arch_ff, voci);
        Chiudi_ff();
    } else {
        Apri_pp();
        if (stato_archivi != 0)
            return voci;
        Leggi_voci_rubrica<DatiNominativo>(arch_pp, voci);
        Chiudi_pp();
    }
    return voci;
}

QStringList Intestazione_rubrica()
{
    return {QStringLiteral("Nominativo"), QStringLiteral("Tel."), QStringLiteral("Email"),
            QStringLiteral("Città"),      QStringLiteral("Indirizzo"), QStringLiteral("Fax")};
}

QStringList Riga_rubrica(const VoceRubrica& voce)
{
    return {voce.nominativo, voce.telefono, voce.email, voce.citta, voce.indirizzo, voce.fax};
}

std::optional<QString> Numero_rubrica(int colonna, const QString& testo)
{
    // A cell in column 1 holding "555" gives "555"; the same text in column 2, or an empty cell in
    // column 1, gives nothing to dial.
    if ((colonna != kRubricaColonnaTelefono && colonna != kRubricaColonnaFax) || testo.isEmpty())
        return std::nullopt;
    return testo;
}

void Copia_rubrica_foglio(FoglioModello& foglio, const std::vector<QStringList>& righe)
{
    // Rows and columns count from 0 here and from 1 in the sheet: the header, righe[0], goes to
    // sheet row 1 and the first entry to row 2.
    for (int i = 0; i < static_cast<int>(righe.size()); ++i)
        for (int j = 0; j < righe[static_cast<std::size_t>(i)].size(); ++j)
            foglio.ImpostaTesto(i + 1, j + 1, righe[static_cast<std::size_t>(i)][j]);
    foglio.LarghezzaAutomatica(1, 1, static_cast<int>(righe.size()), kRubricaColonneFoglio, true);
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
}

// The dialling function is set before anything else, so a double click has one to call even if
// ImpostaComposizione is never used.
RUBRICA::RUBRICA(QWidget* genitore) : QWidget(genitore), componi_([](const QString& numero) { Componi_numero(numero); })
{
    setObjectName(QStringLiteral("RUBRICA"));
    setWindowTitle(QStringLiteral("Rubrica"));

    Option1 = new QRadioButton(QStringLiteral("Condomini"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Fornitori"), this);
    Option2->setObjectName(QStringLiteral("Option2"));

    Grid1 = new QTableWidget(0, kRubricaColonne, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFont(Carattere_fisso_unita2());
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid1->horizontalHeader()->setHighlightSections(false);
    // Starts from the frame on both sides, the vertical scroll bar and 2 spare pixels; the loop
    // adds the six columns, so that at the minimum size they all fit side by side.
    int larghezza = 2 * Grid1->frameWidth() + Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    for (int c = 0; c < kRubricaColonne; ++c) {
        Grid1->setColumnWidth(c, Pixel_unita(kRubricaLarghezze[c]));
        larghezza += Pixel_unita(kRubricaLarghezze[c]);
    }
    Grid1->setMinimumSize(larghezza, Pixel_unita(5000));

    Command1 = new QPushButton(QStringLiteral("&Copia nel foglio el."), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(Option1);
    opzioni->addWidget(Option2);
    opzioni->addStretch(1);
    opzioni->addWidget(Command1);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(opzioni);
    disposizione->addWidget(Grid1, 1);

    Prepara_finestra_unita(this);
    // A switch emits toggled from both buttons, the one going off and the one coming on; the test
    // lets only the latter load the list. These connections must precede the setChecked at the
    // end, whose signal fills the grid for the first time.
    connect(Option1, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            Option2_Click();
    });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &RUBRICA::Grid1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &RUBRICA::Command1_Click);

    // The window opens on the suppliers.
    Option2->setChecked(true);
}

std::vector<QStringList> RUBRICA::Righe() const
{
    std::vector<QStringList> righe;
    QStringList intestazione;
    // The header items exist because Riempi sets them before it reads the archive, and the
    // constructor has already run it once.
    for (int c = 0; c < Grid1->columnCount(); ++c)
        intestazione << Grid1->horizontalHeaderItem(c)->text();
    righe.push_back(intestazione);
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < Grid1->columnCount(); ++c)
            riga << (Grid1->item(r, c) != nullptr ? Grid1->item(r, c)->text() : QString());
        righe.push_back(riga);
    }
    return righe;
}

void RUBRICA::Option1_Click()
{
    Riempi(false);
}

void RUBRICA::Option2_Click()
{
    Riempi(true);
}

// Replaces the whole content of the grid. The captions are set before the reading, so an archive
// that cannot be opened leaves a grid with its header and no rows.
void RUBRICA::Riempi(bool fornitori)
{
    // Override cursors are stacked: each one set needs its own restore at the end, also on a new
    // way out of the function.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Grid1->clearContents();
    Grid1->setRowCount(0);
    Grid1->setHorizontalHeaderLabels(Intestazione_rubrica());
    const std::vector<VoceRubrica> voci = Voci_rubrica(fornitori);
    // The rows must exist before setItem, which does not add any. The grid takes ownership of the
    // items it is given.
    Grid1->setRowCount(static_cast<int>(voci.size()));
    for (int r = 0; r < static_cast<int>(voci.size()); ++r) {
        const QStringList celle = Riga_rubrica(voci[static_cast<std::size_t>(r)]);
        for (int c = 0; c < celle.size(); ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            cella->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            Grid1->setItem(r, c, cella);
        }
    }
    if (Grid1->rowCount() > 0)
        Grid1->setCurrentCell(0, 0);
    QApplication::restoreOverrideCursor();
}

void RUBRICA::Grid1_DblClick(int riga, int colonna)
{
    const QTableWidgetItem* cella = Grid1->item(riga, colonna);
    if (const std::optional<QString> numero = Numero_rubrica(colonna, cella != nullptr ? cella->text() : QString()))
        componi_(*numero);
}

void RUBRICA::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows come from the grid and not from a new reading, so the sheet receives the list that
    // is on show, even if the archive has changed meanwhile.
    Copia_rubrica_foglio(Inizia_foglio(), Righe());
    Concludi_foglio();
    // The list's current cell is left on the last cell copied.
    if (Grid1->rowCount() > 0)
        Grid1->setCurrentCell(Grid1->rowCount() - 1, Grid1->columnCount() - 1);
    QApplication::restoreOverrideCursor();
}

} // namespace zp
