/*
 * Shows and edits the matrix of values by which the buildings share each allocation table. The
 * constructor reads columns and values once into a Qt model, which from then on is the working
 * copy: the delegate puts typed text into it, its change signal refreshes the footer totals, and
 * Command1_Click reads it back for Scrivi_ripartizione. Model row r is building r + 1 and model
 * column c is colonne_[c - 1], with column 0 for the names, so both orders must hold from reading
 * to writing. Grid, held column and footer are separate views kept in step by scroll bar, header
 * and resize events.
 */
#include "condominium/REGTED.h"

#include "storage/records/DatiCondominio.h"
#include "platform/widgets/CelleGriglia.h"
#include "platform/widgets/DelegatoNumero.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace zp {

namespace {

// Display only: the text in the model keeps its own decimals.
const QString kFormatoRipartizione = QStringLiteral("##0.000");
// What a value cell takes: whole digits and decimals of a value.
constexpr int kCifreInteriRipartizione = 9;
// One decimal more than the format shows, so 0,3335 can be typed, is stored whole and counts whole
// in the total although the cell shows three decimals.
constexpr int kDecimaliRipartizione = 4;

// Totals use the same format as the cells, so the footer lines up with the figures above it.
QString Totale_ripartizione(double totale)
{
    return Format(totale, kFormatoRipartizione);
}

// The value cells: the platform's number cell, the value shown with the
// number format.
class DelegatoRipartizione : public DelegatoNumero {
public:
    explicit DelegatoRipartizione(QObject* genitore)
        : DelegatoNumero(kCifreInteriRipartizione, kDecimaliRipartizione, false, genitore)
    {
        // Digits and one decimal comma: a point is refused with a beep.
        RifiutaPunti();
    }

    // Formats at painting time and leaves the model's text alone, so showing a value never
    // shortens it. An empty cell is no number for Numero_cella and goes to the base class instead
    // of being formatted as a zero.
    QString displayText(const QVariant& valore, const QLocale& locale) const override
    {
        const QString testo = valore.toString();
        if (const std::optional<double> numero = Numero_cella(testo))
            return Format(*numero, kFormatoRipartizione);
        return DelegatoNumero::displayText(valore, locale);
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        // The base call fills the option from the index, alignment included, so the right
        // alignment has to be set after it.
        DelegatoNumero::initStyleOption(opzione, indice);
        opzione->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

// The grid with its building column held at the left: a second view over
// the same model shows column 0 alone on top of the first, which scrolls
// the table columns beneath it.
class GrigliaRipartizione : public CelleGriglia<QTableView> {
public:
    explicit GrigliaRipartizione(QWidget* genitore) : CelleGriglia<QTableView>(genitore)
    {
        // A child of the grid itself and not of its viewport, so that it stays put when the
        // viewport's contents scroll.
        fisso_ = new QTableView(this);
        fisso_->setObjectName(QStringLiteral("Split0"));
        // Without focus the keyboard stays with the main grid, whose moveCursor and editing rules
        // then apply to every key.
        fisso_->setFocusPolicy(Qt::NoFocus);
        fisso_->verticalHeader()->hide();
        fisso_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fisso_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fisso_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fisso_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Both views must scroll by pixels: their vertical bars exchange raw values, which would
        // mean rows in one and pixels in the other if the modes differed.
        fisso_->setVerticalScrollMode(ScrollPerPixel);
        fisso_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        // Viewport and held view are siblings inside the grid; this order makes the held view
        // cover the grid's own column 0.
        viewport()->stackUnder(fisso_);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        verticalHeader()->hide();

        // The two bars drive each other without looping, because a slider emits valueChanged only
        // when its value really changes.
        connect(fisso_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fisso_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        // Column 0 is resized in the main header; the held view must take over the width both for
        // its column and for its own geometry.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sezione, int, int larghezza) {
            if (sezione == 0) {
                fisso_->setColumnWidth(0, larghezza);
                Posiziona_fisso();
            }
        });
    }

    void setModel(QAbstractItemModel* modello) override
    {
        // The main view takes the model first, because this call creates the selection model that
        // the held view then shares. The model must not be null and must already have its columns:
        // only those present now are hidden in the held view.
        QTableView::setModel(modello);
        fisso_->setModel(modello);
        fisso_->setSelectionModel(selectionModel());
        for (int c = 1; c < modello->columnCount(); ++c)
            fisso_->setColumnHidden(c, true);
        fisso_->setColumnWidth(0, columnWidth(0));
        fisso_->show();
        Posiziona_fisso();
    }

    QTableView* Fisso() const { return fisso_; }

    // Commits the value being typed, if any, and closes its editor; false
    // when the cell refused it (told to the user, the edit still open).
    bool Concludi_modifica()
    {
        // With no editor open there is nothing to commit, and that counts as success.
        if (state() != EditingState)
            return true;
        QWidget* editor = indexWidget(currentIndex());
        if (editor == nullptr)
            return true;
        // Tested before the commit, so that a refused text never reaches the model.
        if (!DelegatoNumero::Accettabile(editor))
            return false;
        // Commit comes before close: closing with NoHint just removes the editor and would lose
        // the typed text. The commit changes the model, which also refreshes the column's total.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        QTableView::resizeEvent(evento);
        Posiziona_fisso();
    }

    // Moving left from the first table column stays there: the building
    // column takes no cursor.
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override
    {
        QModelIndex indice = QTableView::moveCursor(azione, modificatori);
        // For example, Home would land on column 0 and is sent to column 1 of the same row. With
        // no table columns there is nowhere else to go, and the index is left as it is.
        if (indice.isValid() && indice.column() == 0 && model() && model()->columnCount() > 1)
            indice = model()->index(indice.row(), 1);
        return indice;
    }

    // A table column never hides under the building column.
    void scrollTo(const QModelIndex& indice, ScrollHint suggerimento) override
    {
        // Kept because the base call may also scroll sideways; for the building column, always
        // visible in the held view, only the vertical movement is wanted.
        const int orizzontale = horizontalScrollBar()->value();
        QTableView::scrollTo(indice, suggerimento);
        if (indice.column() == 0) {
            horizontalScrollBar()->setValue(orizzontale);
            return;
        }
        // The base class does not know that the held view covers the left edge. With column 0 at
        // 200 pixels and the target at 150, 50 pixels are hidden, so the bar goes back by 50 and
        // the column starts at 200.
        const int sinistra = columnViewportPosition(indice.column());
        if (sinistra < columnWidth(0))
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + sinistra - columnWidth(0));
    }

private:
    void Posiziona_fisso()
    {
        // Starts inside the frame and spans header and viewport, so the held view's own header
        // covers the grid's and the rows of both line up.
        fisso_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                            viewport()->height() + horizontalHeader()->height());
    }

    QTableView* fisso_ = nullptr;
};

REGTED::REGTED(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tabelle ripartizione supercondominio"));

    colonne_ = Colonne_ripartizione();
    // Bounds the rows to what the two-digit building key can hold: building 100 would need a third
    // digit.
    numero_edifici_ = std::clamp<int>(rec_condo.numero_edifici, 0, 99);
    const int n = static_cast<int>(colonne_.size());
    const MatriceRipartizione valori = Leggi_ripartizione(colonne_, numero_edifici_);

    modello_ = new QStandardItemModel(numero_edifici_, n + 1, this);
    modello_->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Edificio")));
    for (int c = 1; c <= n; ++c)
        modello_->setHorizontalHeaderItem(c, new QStandardItem(colonne_[static_cast<std::size_t>(c - 1)].descrizione));
    const QBrush faccia = palette().brush(QPalette::Button);
    for (int r = 0; r < numero_edifici_; ++r) {
        auto* edificio = new QStandardItem(QString::fromStdString(rec_condo.nomi_edifici[static_cast<std::size_t>(r + 1)]));
        // Neither editable nor selectable: the names are shown here, not changed.
        edificio->setFlags(Qt::ItemIsEnabled);
        edificio->setBackground(faccia);
        modello_->setItem(r, 0, edificio);
        for (int c = 1; c <= n; ++c) {
            const std::optional<double>& v = valori[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)];
            // A building without a record gets empty cells, while a stored zero shows as a number.
            modello_->setItem(r, c, new QStandardItem(v ? Testo_cella(*v) : QString()));
        }
    }

    griglia_ = new GrigliaRipartizione(this);
    griglia_->setObjectName(QStringLiteral("TDBGrid1"));
    griglia_->setItemDelegate(new DelegatoRipartizione(griglia_));
    // The names need a plain delegate: the number delegate would show a building called "12" as a
    // formatted value.
    griglia_->Fisso()->setItemDelegate(new QStyledItemDelegate(griglia_->Fisso()));
    griglia_->setModel(modello_);
    griglia_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Widths are set after setModel, since the header has no sections before it.
    griglia_->setColumnWidth(0, Pixel(this, 2500));
    // Each table column takes the widest of three: 140 twips per character of its description,
    // room for "0000,000", and the header text as measured. A 10-character description asks for
    // 1400 twips, 93 pixels at 96 dpi.
    const int minima = griglia_->fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 12;
    for (int c = 1; c <= n; ++c) {
        const QString descrizione = colonne_[static_cast<std::size_t>(c - 1)].descrizione.trimmed();
        const int intestazione = griglia_->horizontalHeader()->fontMetrics().horizontalAdvance(descrizione) + 12;
        griglia_->setColumnWidth(c, std::max({Pixel(this, 140 * static_cast<int>(descrizione.size())), minima,
                                              intestazione}));
    }

    // The footer: "Totali:" under the building column, the totals under
    // the table columns, scrolled with them.
    totali_ = new QLabel(QStringLiteral("Totali:"), this);
    totali_->setObjectName(QStringLiteral("Totali"));
    totali_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    totali_->setAutoFillBackground(true);
    totali_->setMargin(3);
    QFont grassetto = totali_->font();
    grassetto.setBold(true);
    totali_->setFont(grassetto);
    // As many columns as the grid, with column 0 hidden, so that one column number serves both
    // models.
    modello_piede_ = new QStandardItemModel(1, n + 1, this);
    piede_ = new QTableView(this);
    piede_->setObjectName(QStringLiteral("Piede"));
    piede_->setModel(modello_piede_);
    piede_->horizontalHeader()->hide();
    piede_->verticalHeader()->hide();
    piede_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    piede_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    piede_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    piede_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    piede_->setSelectionMode(QAbstractItemView::NoSelection);
    piede_->setFocusPolicy(Qt::NoFocus);
    piede_->setFrameShape(QFrame::NoFrame);
    piede_->setFont(grassetto);
    piede_->setColumnHidden(0, true);
    for (int c = 1; c <= n; ++c) {
        auto* voce = new QStandardItem;
        voce->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modello_piede_->setItem(0, c, voce);
        piede_->setColumnWidth(c, griglia_->columnWidth(c));
    }
    const int altezza_piede = griglia_->verticalHeader()->defaultSectionSize() + 2;
    piede_->verticalHeader()->setDefaultSectionSize(altezza_piede);
    piede_->setFixedHeight(altezza_piede);
    totali_->setFixedHeight(altezza_piede);
    // One direction is enough here: the footer has no visible bar and no focus, and it only
    // follows the grid.
    connect(griglia_->horizontalScrollBar(), &QAbstractSlider::valueChanged, piede_->horizontalScrollBar(),
            &QAbstractSlider::setValue);
    // Connected after the starting widths were copied above; from here on, later resizes reach the
    // footer through this signal.
    connect(griglia_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sezione, int, int larghezza) {
        if (sezione > 0)
            piede_->setColumnWidth(sezione, larghezza);
        Allinea_piede();
    });
    griglia_->installEventFilter(this);
    // The vertical bar is watched too, because its appearing or vanishing changes the viewport's
    // width, on which the footer's width depends.
    griglia_->verticalScrollBar()->installEventFilter(this);

    // The model was filled before dataChanged was connected, so the first totals are computed by
    // hand.
    for (int c = 1; c <= n; ++c)
        Ricalcola_totale(c);
    connect(modello_, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& da, const QModelIndex& a) {
                // A change may span several columns; column 0 holds names and has no total.
                for (int c = std::max(da.column(), 1); c <= a.column(); ++c)
                    Ricalcola_totale(c);
            });

    command1_ = new QPushButton(QStringLiteral("&Registra"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    connect(command1_, &QPushButton::clicked, this, &REGTED::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    auto* riga_piede = new QHBoxLayout;
    riga_piede->setSpacing(0);
    riga_piede->addWidget(totali_);
    riga_piede->addWidget(piede_);
    riga_piede->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->setSpacing(0);
    layout->addLayout(riga_piede);
    layout->addSpacing(8);
    layout->addLayout(pulsanti);

    int larghezza = griglia_->columnWidth(0);
    for (int c = 1; c <= n; ++c)
        larghezza += griglia_->columnWidth(c);
    // At most 12 rows count towards the starting height; more buildings scroll. The width stays
    // between 7000 and 15000 twips, 467 to 1000 pixels at 96 dpi.
    const int righe = std::min(numero_edifici_, 12);
    resize(std::clamp(larghezza + 40, Pixel(this, 7000), Pixel(this, 15000)),
           griglia_->horizontalHeader()->sizeHint().height() + (righe + 1) * griglia_->verticalHeader()->defaultSectionSize() +
               altezza_piede + 90);

    // Has to run before the window is first shown, since the placement waits for that first Show
    // event.
    Prepara_finestra(this);
    Virgola_tastierino(this);
    if (n > 0 && numero_edifici_ > 0)
        griglia_->setCurrentIndex(modello_->index(0, 1));
}

QTableView* REGTED::TDBGrid1() const
{
    return griglia_;
}

QString REGTED::Piede(int colonna) const
{
    // Column 0 and columns out of range have no item and give an empty text.
    const QStandardItem* voce = modello_piede_->item(0, colonna);
    return voce ? voce->text() : QString();
}

void REGTED::Ricalcola_totale(int colonna)
{
    // Column 0 and numbers past the last table are ignored.
    if (colonna < 1 || colonna >= modello_->columnCount())
        return;
    // Adds up the whole column again from the cells' full text, so no rounding builds up from edit
    // to edit. Empty cells count as 0: "12,5", "" and "7,25" make 19.75.
    double totale = 0.0;
    for (int r = 0; r < modello_->rowCount(); ++r)
        totale += Numero_cella(modello_->index(r, colonna).data().toString()).value_or(0.0);
    if (QStandardItem* voce = modello_piede_->item(0, colonna))
        voce->setText(Totale_ripartizione(totale));
}

void REGTED::Allinea_piede()
{
    // "Totali:" spans the building column; the totals' view ends where the
    // grid's viewport ends, so both scroll over the same width.
    const int w0 = griglia_->columnWidth(0);
    // The label starts at the layout's edge and the grid's columns after its frame, hence the
    // added frame width. With column 0 at 200, a viewport of 800 and tables 1000 wide in all, the
    // footer gets 600 and both bars range over 400 pixels.
    totali_->setFixedWidth(w0 + griglia_->frameWidth());
    piede_->setFixedWidth(std::max(0, griglia_->viewport()->width() - w0));
    // Set again because a change of width changes the footer bar's range, which may have cut its
    // value.
    piede_->horizontalScrollBar()->setValue(griglia_->horizontalScrollBar()->value());
}

bool REGTED::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Installed only once the footer exists, because Allinea_piede uses it. The event is just
    // observed and still reaches its widget.
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show || evento->type() == QEvent::Hide)
        Allinea_piede();
    return QWidget::eventFilter(oggetto, evento);
}

void REGTED::Command1_Click()
{
    // A value that is no number has been refused: nothing is written.
    if (!griglia_->Concludi_modifica())
        return;
    // Brings the cursor back to the first value once the open editor has been committed.
    if (!colonne_.empty() && numero_edifici_ > 0)
        griglia_->setCurrentIndex(modello_->index(0, 1));
    griglia_->setFocus();

    // Built with the shape Leggi_ripartizione returned. Cells without a number stay empty here,
    // and Scrivi_ripartizione stores them as 0.
    MatriceRipartizione valori(static_cast<std::size_t>(numero_edifici_),
                               std::vector<std::optional<double>>(colonne_.size()));
    for (int r = 0; r < numero_edifici_; ++r)
        for (int c = 1; c <= static_cast<int>(colonne_.size()); ++c)
            valori[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)] =
                Numero_cella(modello_->index(r, c).data().toString());
    Scrivi_ripartizione(colonne_, valori);
    close();
}

} // namespace zp
