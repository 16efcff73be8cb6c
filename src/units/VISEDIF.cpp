/*
 * Shows a building's units in a read-only grid, with one column per allocation table after the
 * fixed ones, and copies that grid to a spreadsheet. Choosing a building sets the unit count; its
 * units are then read into rows, turned into text cells and totalled for the footer. Without a
 * supercondominium there is nothing to choose, so the constructor shows building 1 at once. The
 * table list is read once, before the columns are built, and its order ties everything together:
 * table k is entry k of a row's values, of the figures after the fixed cells and of the footer.
 * The export reads the texts back from the grid instead of the archives.
 */
#include "units/VISEDIF.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiUnita.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "units/ComuniUnita.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace zp {

namespace {

const QString kVisedifFormatoValori = QStringLiteral("##0.000");
const QString kVisedifFormatoPersone = QStringLiteral("##0");
// Zero-based position of "Persone", the last fixed column. The six columns before it have no total
// and the ones after it hold table values, so the footer and the alignment of cells both depend on
// it.
constexpr int kVisedifColonnaPersone = 6;
// The fixed columns: captions and widths in twips.
const char* const kVisedifIntestazioni[] = {"Descrizione", "Scala", "Piano", "Interno",
                                            "Proprietario", "Inquilino", "Persone"};
// Same order and length as the captions: Prepara_colonne walks both arrays with one index up to
// kColonneFisse, so a new fixed column needs an entry in each, and a cell in Celle_visedif.
constexpr int kVisedifLarghezze[] = {2200, 750, 750, 1100, 3750, 3750, 1000};

QString Visedif_testo(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Row i always stands for unit i + 1. A unit without a record keeps its default row, with
// registrata false and no values, so later units do not move up.
std::vector<RigaVisedif> Leggi_visione_edificio(const QString& codice_edificio, int unita,
                                                const std::vector<TabellaValori>& tabelle)
{
    const std::vector<std::optional<DatiUnita>> lette = Unita_edificio_lette(codice_edificio, unita);
    std::vector<RigaVisedif> righe(lette.size());
    // Nome_persona_unita works on pp already open, so the archive stays open for the whole loop;
    // edi has already been read and closed by Unita_edificio_lette.
    Apri_pp();
    for (std::size_t i = 0; i < lette.size(); ++i) {
        if (!lette[i])
            continue;
        const DatiUnita& letta = *lette[i];
        RigaVisedif& riga = righe[i];
        riga.registrata = true;
        riga.descrizione = Visedif_testo(letta.descrizione);
        riga.scala = Visedif_testo(letta.scala);
        riga.piano = Visedif_testo(letta.piano);
        riga.interno = Visedif_testo(letta.interno);
        riga.persone = letta.numero_persone;
        riga.proprietario = Nome_persona_unita(Codice_proprietario_corrente(letta));
        riga.inquilino = Nome_persona_unita(Codice_inquilino_corrente(letta));
        // The table's number, not its place in the list, is the index into the stored values: with
        // tables 2 and 5 listed, valori[0] is entry 2 and valori[1] is entry 5.
        for (const TabellaValori& t : tabelle)
            riga.valori.push_back(letta.valori_tabelle[static_cast<std::size_t>(t.numero)]);
    }
    Chiudi_pp();
    return righe;
}

// A width in twips, 140 for each character once outer blanks are dropped: "Riscaldamento" has 13
// characters and gives 1820. A blank description gives 0, which Mostra_edificio then widens to fit
// the figures.
int Larghezza_tabella_visedif(const QString& descrizione)
{
    return 140 * static_cast<int>(descrizione.trimmed().size());
}

// Gives as many texts as the grid has columns, whatever the row holds. With 2 tables that is 9,
// all empty for a unit without a record, so that it shows blanks and not zeros.
QStringList Celle_visedif(const RigaVisedif& riga, std::size_t tabelle)
{
    QStringList celle;
    if (!riga.registrata) {
        for (std::size_t c = 0; c < VISEDIF::kColonneFisse + tabelle; ++c)
            celle << QString();
        return celle;
    }
    celle << riga.descrizione << riga.scala << riga.piano << riga.interno << riga.proprietario << riga.inquilino
          << Format(riga.persone, kVisedifFormatoPersone);
    // A row with fewer values than tables gets empty cells at the end, so the figures present stay
    // under their own headings.
    for (std::size_t k = 0; k < tabelle; ++k)
        celle << (k < riga.valori.size() ? Format(riga.valori[k], kVisedifFormatoValori) : QString());
    return celle;
}

// One text per grid column: six empty ones, the total of persons, then a total for each table, so
// that the total of table k is at position 7 + k.
QStringList Piedi_visedif(const std::vector<RigaVisedif>& righe, std::size_t tabelle)
{
    QStringList piedi;
    for (int c = 0; c < kVisedifColonnaPersone; ++c)
        piedi << QString();
    // A row without a record counts 0.
    std::vector<double> persone;
    for (const RigaVisedif& r : righe)
        persone.push_back(r.registrata ? r.persone : 0.0);
    // Units with 2 persons, no record and 3 persons are summed as 2, 0 and 3 and give 5. When the
    // sum cannot be held in Currency there is no total and the footer stays empty.
    const std::optional<Currency> totale_persone = Totale_colonna_unita(persone);
    piedi << (totale_persone ? Format(*totale_persone, kVisedifFormatoPersone) : QString());
    for (std::size_t k = 0; k < tabelle; ++k) {
        std::vector<double> valori;
        for (const RigaVisedif& r : righe)
            valori.push_back(k < r.valori.size() ? r.valori[k] : 0.0);
        const std::optional<Currency> totale = Totale_colonna_unita(valori);
        piedi << (totale ? Format(*totale, kVisedifFormatoValori) : QString());
    }
    return piedi;
}

// Sheet rows and columns count from 1. Headings go in row 1, row 2 stays empty, unit r (from 0)
// goes in row r + 3 and the totals follow the last unit: 10 units take rows 3 to 12 and the totals
// row 13.
void Copia_visedif_foglio(FoglioModello& foglio, const QStringList& intestazioni,
                          const std::vector<QStringList>& celle, const QStringList& piedi)
{
    const int colonne = static_cast<int>(intestazioni.size());
    const int unita = static_cast<int>(celle.size());
    const int tabelle = colonne - VISEDIF::kColonneFisse;
    for (int c = 0; c < colonne; ++c)
        foglio.ImpostaTesto(1, c + 1, intestazioni[c]);
    // A list of cells shorter than the headings is allowed: its missing cells are not written.
    for (int c = 0; c < colonne; ++c)
        for (int r = 0; r < unita; ++r)
            if (c < celle[static_cast<std::size_t>(r)].size())
                foglio.ImpostaTesto(r + 3, c + 1, celle[static_cast<std::size_t>(r)][c]);
    for (int c = 0; c < colonne && c < piedi.size(); ++c)
        foglio.ImpostaTesto(unita + 3, c + 1, piedi[c]);

    foglio.Seleziona(1, 1, 1, tabelle + 8);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0, false, false);
    // Sheet column 7 is "Persone", so this alignment covers the persons and the table figures and
    // leaves the descriptive columns as they are.
    foglio.Seleziona(3, 7, unita + 4, tabelle + 8);
    foglio.ImpostaAllineamento(4, false, 2, 0);
    // Only the totals row, from "Persone" to the last table, gets the border that sets it apart
    // from the units.
    foglio.Seleziona(unita + 3, 7, unita + 3, tabelle + 7);
    foglio.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    foglio.LarghezzaAutomatica(1, 1, unita + 5, tabelle + 7, true);
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
}

VISEDIF::VISEDIF(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("VISEDIF"));
    setWindowTitle(QStringLiteral("Visualizzazione edificio"));

    Label1 = new QLabel(QStringLiteral("Edificio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Pixel_unita(4000));
    Label1->setBuddy(Combo1);
    // The unit count of each listed building, kept beside the list.
    Combo100 = Lista_nascosta_unita2("Combo100", this);

    // The description stays in view while the table columns scroll.
    TDBGrid1 = new GrigliaUnita(1, true, this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    // Column 0 goes back to the view's own delegate; nothing is typed in this grid, as the loop
    // below turns off every edit trigger in both panes.
    TDBGrid1->Bloccata()->setItemDelegateForColumn(0, nullptr);
    for (VistaGriglia* vista : {TDBGrid1->Bloccata(), TDBGrid1->Scorrevole()})
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Command3 = new QPushButton(QStringLiteral("&Carica nel foglio elettronico"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* riga_edificio = new QHBoxLayout;
    riga_edificio->addWidget(Label1);
    riga_edificio->addWidget(Combo1);
    riga_edificio->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command3);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(riga_edificio);
    disposizione->addWidget(TDBGrid1, 1);
    disposizione->addLayout(pulsanti);

    Prepara_finestra_unita(this);
    // The activated signal comes only from the user's choice, so the calls to setCurrentIndex in
    // this class do not load a building by themselves.
    connect(Combo1, &QComboBox::activated, this, &VISEDIF::Combo1_Click);
    connect(Command3, &QPushButton::clicked, this, &VISEDIF::Command3_Click);

    const bool edifici = Condominio_con_edifici();
    if (!edifici) {
        Label1->hide();
        Combo1->hide();
    } else {
        for (const EdificioCondominio& e : Edifici_condominio()) {
            Combo1->addItem(e.nome);
            // Both lists are filled in the same pass, so one position gives a building's name and
            // its unit count. The count is kept as text, 7 as "007", and Combo1_Click turns it
            // back into 7.
            Combo100->addItem(QStringLiteral("%1").arg(e.unita, 3, 10, QLatin1Char('0')));
        }
        Combo1->setCurrentIndex(-1);
        Combo100->setCurrentIndex(-1);
    }

    // The tables must be known before the columns are built, and the columns must exist before the
    // minimum width below is worked out from them.
    tabelle_ = Tabelle_valori();
    Prepara_colonne();

    // As wide as the fixed columns and some of the tables, within reason.
    int larghezza = 0;
    for (int twips : kVisedifLarghezze)
        larghezza += Pixel_unita(twips);
    int larghezza_tabelle = 0;
    for (int c = kColonneFisse; c < TDBGrid1->Modello()->columnCount(); ++c)
        larghezza_tabelle += TDBGrid1->Scorrevole()->columnWidth(c);
    // The table columns add at most 3000 twips to the minimum width, so many tables make the right
    // pane scroll instead of forcing a very wide window.
    TDBGrid1->setMinimumSize(larghezza + std::min(larghezza_tabelle, Pixel_unita(3000)) + TDBGrid1->Larghezza_cornici(),
                             Pixel_unita(4200));

    if (!edifici) {
        unita_ = Unita_edificio(1);
        Mostra_edificio();
    }
}

QStringList VISEDIF::Intestazioni() const
{
    QStringList intestazioni;
    for (int c = 0; c < TDBGrid1->Modello()->columnCount(); ++c)
        intestazioni << TDBGrid1->Modello()->headerData(c, Qt::Horizontal).toString();
    return intestazioni;
}

// The list holds the buildings in order from 1, so position 0 gives "01". The hidden list marks a
// condominium without buildings to choose; isHidden tells this even before the window is shown,
// when isVisible would be false in either case.
QString VISEDIF::Codice_edificio_scelto() const
{
    if (Combo1->isHidden())
        return Codice_edificio(1);
    return Codice_edificio(Combo1->currentIndex() + 1);
}

void VISEDIF::Combo1_Click(int posizione)
{
    if (posizione < 0 || posizione >= Combo100->count())
        return;
    // The position is set before the grid is filled because Codice_edificio_scelto reads the
    // building from the list, not from the argument.
    Combo1->setCurrentIndex(posizione);
    unita_ = Combo100->itemText(posizione).toInt();
    Mostra_edificio();
}

void VISEDIF::Prepara_colonne()
{
    QStringList intestazioni;
    std::vector<int> larghezze;
    for (int c = 0; c < kColonneFisse; ++c) {
        intestazioni << QString::fromUtf8(kVisedifIntestazioni[c]);
        larghezze.push_back(Pixel_unita(kVisedifLarghezze[c]));
    }
    for (const TabellaValori& t : tabelle_) {
        intestazioni << t.descrizione;
        larghezze.push_back(Pixel_unita(Larghezza_tabella_visedif(t.descrizione)));
    }
    TDBGrid1->ImpostaColonne(intestazioni, larghezze);
}

void VISEDIF::Mostra_edificio()
{
    // Building the columns again brings back their starting widths, so a column widened for the
    // previous building's figures does not stay wide for this one.
    Prepara_colonne();
    const std::vector<RigaVisedif> righe = Leggi_visione_edificio(Codice_edificio_scelto(), unita_, tabelle_);
    QStandardItemModel* modello = TDBGrid1->Modello();
    TDBGrid1->ImpostaRighe(static_cast<int>(righe.size()));
    const int colonne = modello->columnCount();
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const QStringList celle = Celle_visedif(righe[static_cast<std::size_t>(r)], tabelle_.size());
        for (int c = 0; c < colonne; ++c) {
            auto* cella = new QStandardItem(celle.value(c));
            cella->setEditable(false);
            if (c == kVisedifColonnaPersone)
                cella->setTextAlignment(Qt::AlignCenter);
            else if (c > kVisedifColonnaPersone)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The model takes ownership of the cell and deletes whatever item was in that place.
            modello->setItem(r, c, cella);
        }
    }
    const QStringList piedi = Piedi_visedif(righe, tabelle_.size());
    for (int c = 0; c < piedi.size(); ++c)
        TDBGrid1->ImpostaPiede(c, piedi[c]);

    // A table column is as wide as its description asks, but never so narrow
    // that its caption or a figure in it is cut: a cut figure reads as
    // another.
    VistaGriglia* vista = TDBGrid1->Scorrevole();
    const QFontMetrics misure_intestazione(vista->horizontalHeader()->font());
    const QFontMetrics misure(vista->font());
    const QStringList intestazioni = Intestazioni();
    for (int c = kColonneFisse; c < colonne; ++c) {
        // The width needed is that of the widest text among caption, total and cells, plus 12
        // pixels of margin: if the widest is 60 pixels, a column of 50 grows to 72 and one of 90
        // stays as it is.
        int necessaria = misure_intestazione.horizontalAdvance(intestazioni.value(c)) + 12;
        necessaria = std::max(necessaria, misure.horizontalAdvance(piedi.value(c)) + 12);
        for (int r = 0; r < modello->rowCount(); ++r)
            necessaria = std::max(necessaria, misure.horizontalAdvance(TDBGrid1->Testo(r, c)) + 12);
        if (vista->columnWidth(c) < necessaria)
            vista->setColumnWidth(c, necessaria);
    }
    // From here on Command3_Click has something to copy; the mark is never taken back, since
    // choosing another building only replaces the rows.
    mostrato_ = true;
    TDBGrid1->setFocus();
}

void VISEDIF::Command3_Click()
{
    // Before a building is chosen there is no grid to copy.
    if (!mostrato_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QStringList> celle;
    QStandardItemModel* modello = TDBGrid1->Modello();
    // The texts are taken as the grid shows them, already formatted, so the sheet has the same
    // decimals and the same blanks for units without a record.
    for (int r = 0; r < modello->rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < modello->columnCount(); ++c)
            riga << TDBGrid1->Testo(r, c);
        celle.push_back(riga);
    }
    QStringList piedi;
    for (int c = 0; c < modello->columnCount(); ++c)
        piedi << TDBGrid1->Piede(c);
    const QStringList intestazioni = Intestazioni();
    // The sheet is started, filled and concluded in this order, with the wait cursor on until the
    // end; each override of the cursor needs its own restore.
    Copia_visedif_foglio(Inizia_foglio(), intestazioni, celle, piedi);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
