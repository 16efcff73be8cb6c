/*
 * Edits the values that each unit of a building has in the value tables, with one row per unit and
 * one column per table, then writes the whole grid back. The constructor reads the tables once
 * into tabelle_, and their order fixes the columns: table i is always column kColonneIdentita + i.
 * The chosen building sets unita_, from which Carica_griglia fills the rows. Typing refreshes a
 * column's footer through the model's dataChanged signal, while caricamento_ silences that signal
 * during bulk writes, which then refresh the totals themselves.
 */
#include "units/REGVAL.h"

#include "storage/Formato.h"
#include "platform/widgets/DelegatoNumero.h"
#include "storage/Messaggio.h"
#include "units/COPIATAB.h"

#include <QHeaderView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zp {

namespace {

const QString kRegvalFormato = QStringLiteral("##0.000");
const QColor kRegvalColoreIdentita(237, 237, 232);
// Identity column widths in twips.
constexpr int kRegvalLarghezze[] = {600, 2200, 750, 750, 1100};

// A table column's value cells: the platform's number cell, the value
// shown with three decimals.
class DelegatoValoreRegval : public DelegatoNumero {
public:
    explicit DelegatoValoreRegval(QObject* genitore)
        : DelegatoNumero(REGVAL::kCifreIntere, REGVAL::kCifreDecimali, false, genitore)
    {
        // Digits and one decimal comma: a point is refused with a beep.
        RifiutaPunti();
    }

    // Only the painted text is formatted; the model keeps the text as typed, which is what totals,
    // copying and saving read. Text that is not a number falls back to the base class.
    QString displayText(const QVariant& valore, const QLocale& locale) const override
    {
        if (const std::optional<double> numero = Numero_cella_unita(valore.toString()))
            return Format(*numero, kRegvalFormato);
        return DelegatoNumero::displayText(valore, locale);
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        // The base call comes first because it fills the option from the item, and would overwrite
        // an alignment set before it.
        DelegatoNumero::initStyleOption(opzione, indice);
        opzione->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

REGVAL::REGVAL(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("REGVAL"));
    setWindowTitle(QStringLiteral("Valori tabelle per unità immobiliari"));

    Label1 = new QLabel(QStringLiteral("Edificio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Pixel_unita(4000));
    Label1->setBuddy(Combo1);

    TDBGrid1 = new GrigliaUnita(kColonneIdentita, true, this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));

    command1 = new QPushButton(QStringLiteral("&Registra"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Copia tabella"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* p : {command1, Command2, Command3})
        p->setMinimumWidth(Pixel_unita(1335));

    auto* riga_edificio = new QHBoxLayout;
    riga_edificio->addWidget(Label1);
    riga_edificio->addWidget(Combo1);
    riga_edificio->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Command3);
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(riga_edificio);
    disposizione->addWidget(TDBGrid1, 1);
    disposizione->addLayout(pulsanti);

    // The columns: the unit's identity, then one per table of types 1 to 3,
    // as wide as its description.
    tabelle_ = Tabelle_valori();
    QStringList intestazioni{QString(), QStringLiteral("Descrizione"), QStringLiteral("Scala"),
                             QStringLiteral("Piano"), QStringLiteral("Interno")};
    std::vector<int> larghezze;
    for (int twips : kRegvalLarghezze)
        larghezze.push_back(Pixel_unita(twips));
    const QFontMetrics misure(TDBGrid1->Scorrevole()->horizontalHeader()->font());
    int larghezza_tabelle = 0;
    for (const TabellaValori& t : tabelle_) {
        const QString descrizione = t.descrizione.trimmed();
        intestazioni << descrizione;
        // 140 twips a character, and never narrower than the heading or a
        // value with its decimals.
        const int larghezza = std::max({Pixel_unita(140 * static_cast<int>(descrizione.size())),
                                        misure.horizontalAdvance(descrizione) + 12,
                                        misure.horizontalAdvance(QStringLiteral("0000,000")) + 12});
        // A description of 10 characters asks for 1400 twips, unless the heading or the sample
        // value measures wider.
        larghezze.push_back(larghezza);
        larghezza_tabelle += larghezza;
    }
    TDBGrid1->ImpostaColonne(intestazioni, larghezze);
    VistaGriglia* vista = TDBGrid1->Scorrevole();
    // One delegate serves all the table columns. The view does not take ownership of a delegate
    // set on a column, so it is given the view as parent and is destroyed with it.
    auto* delegato = new DelegatoValoreRegval(vista);
    for (int i = 0; i < static_cast<int>(tabelle_.size()); ++i)
        vista->setItemDelegateForColumn(kColonneIdentita + i, delegato);
    vista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The window is wide enough for all the identity columns, but for no more than 9000 twips of
    // tables, so a condominium with many tables does not force a huge window.
    int larghezza_identita = 0;
    for (int c = 0; c < kColonneIdentita; ++c)
        larghezza_identita += larghezze[static_cast<std::size_t>(c)];
    TDBGrid1->setMinimumSize(larghezza_identita + std::min(larghezza_tabelle, Pixel_unita(9000))
                                 + TDBGrid1->Larghezza_cornici(),
                             Pixel_unita(4200));

    // A value accepted in a cell: its column's total again.
    connect(TDBGrid1->Modello(), &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& da, const QModelIndex& a) {
                if (caricamento_)
                    return;
                // A change may span several columns, and identity columns have no total. With five
                // identity columns, a change from column 3 to 6 recomputes only 5 and 6.
                for (int c = std::max(da.column(), kColonneIdentita); c <= a.column(); ++c)
                    Totale_colonna(c);
            });
    // The activated signal comes from the user's choice only, so the setCurrentIndex calls in this
    // class do not load the grid a second time.
    connect(Combo1, &QComboBox::activated, this, &REGVAL::Combo1_Click);
    connect(command1, &QPushButton::clicked, this, &REGVAL::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGVAL::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &REGVAL::Command3_Click);

    Prepara_finestra_unita(this);
    Virgola_tastierino_unita(this);
    if (!Condominio_con_edifici()) {
        Label1->hide();
        Combo1->hide();
        unita_ = Unita_edificio(1);
        Carica_griglia();
    } else {
        // The list and unita_edifici_ are filled together, so one position serves for both;
        // Combo1_Click relies on it.
        for (const EdificioCondominio& e : Edifici_condominio()) {
            Combo1->addItem(e.nome);
            unita_edifici_.push_back(e.unita);
        }
        // Qt selects the first item added to an empty list, so the selection is removed to make
        // the user choose a building.
        Combo1->setCurrentIndex(-1);
        Carica_griglia();
        // The building is chosen first: the window opens on its list.
        Combo1->setFocus();
    }
}

QStringList REGVAL::Intestazioni_tabelle() const
{
    QStringList intestazioni;
    for (int i = 0; i < static_cast<int>(tabelle_.size()); ++i)
        intestazioni << TDBGrid1->Modello()->headerData(kColonneIdentita + i, Qt::Horizontal).toString();
    return intestazioni;
}

QString REGVAL::Codice_edificio_scelto() const
{
    // The list is hidden when there is no choice of building, and then building 1 is meant.
    // isHidden reflects the explicit hide() and, unlike isVisible, does not depend on the window
    // being on screen.
    if (Combo1->isHidden())
        return Codice_edificio(1);
    // List positions start at 0 and building numbers at 1, so position 2 gives building 3. With
    // nothing selected the number would be 0, which command1_Click prevents by checking the
    // selection first.
    return Codice_edificio(Combo1->currentIndex() + 1);
}

void REGVAL::Combo1_Click(int posizione)
{
    if (posizione < 0 || posizione >= static_cast<int>(unita_edifici_.size()))
        return;
    // The selection is set before loading because Carica_griglia takes the building's code from
    // the list, also when this method is called from code with another position.
    Combo1->setCurrentIndex(posizione);
    unita_ = unita_edifici_[static_cast<std::size_t>(posizione)];
    Carica_griglia();
}

void REGVAL::Carica_griglia()
{
    // With unita_ at 0 the archive is not read and the grid is left without rows.
    const std::vector<RigaValori> righe =
        unita_ > 0 ? Leggi_valori_edificio(Codice_edificio_scelto(), unita_, tabelle_) : std::vector<RigaValori>{};
    QStandardItemModel* modello = TDBGrid1->Modello();
    // Each setItem below makes the model report a change; without the flag, totals would be
    // recomputed cell by cell on a half-filled grid.
    caricamento_ = true;
    TDBGrid1->ImpostaRighe(static_cast<int>(righe.size()));
    const int colonne = kColonneIdentita + static_cast<int>(tabelle_.size());
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const RigaValori& riga = righe[static_cast<std::size_t>(r)];
        // The number shown is the row's position plus one, left blank for a unit whose record
        // could not be read.
        const QString identita[kColonneIdentita] = {riga.registrata ? QString::number(r + 1) : QString(),
                                                    riga.descrizione, riga.scala, riga.piano, riga.interno};
        for (int c = 0; c < colonne; ++c) {
            auto* cella = new QStandardItem;
            if (c < kColonneIdentita) {
                cella->setText(identita[c]);
                cella->setEditable(false);
                cella->setBackground(kRegvalColoreIdentita);
                if (c == 0)
                    cella->setTextAlignment(Qt::AlignCenter);
            } else if (riga.registrata) {
                // Values are indexed by table, not by column: with five identity columns, column 7
                // takes valori[2].
                cella->setData(Testo_cella_unita(riga.valori[static_cast<std::size_t>(c - kColonneIdentita)]),
                               Qt::EditRole);
            } else {
                // A unit whose record cannot be read stays blank and is not
                // saved: nothing to type there.
                cella->setEditable(false);
            }
            modello->setItem(r, c, cella);
        }
    }
    caricamento_ = false;
    // The footers are recomputed even with no rows, so that totals of the previous building do not
    // remain.
    for (int c = kColonneIdentita; c < colonne; ++c)
        Totale_colonna(c);
    TDBGrid1->setFocus();
}

void REGVAL::Totale_colonna(int colonna)
{
    // The values as typed, added exactly; an empty or unreadable cell counts
    // for nothing.
    std::vector<double> valori;
    for (int r = 0; r < TDBGrid1->Modello()->rowCount(); ++r)
        if (const std::optional<double> valore = Numero_cella_unita(TDBGrid1->Testo(r, colonna)))
            valori.push_back(*valore);
    // When no total comes back, the footer is blanked.
    const std::optional<Currency> totale = Totale_colonna_unita(valori);
    TDBGrid1->ImpostaPiede(colonna, totale ? Format(*totale, kRegvalFormato) : QString());
}

void REGVAL::command1_Click()
{
    // With a visible list and no building chosen there is no code to save under, so the click only
    // beeps.
    if (!Combo1->isHidden() && Combo1->currentIndex() < 0) {
        Beep();
        return;
    }
    // The current cell goes to the first row's "Descrizione", which stores
    // the value being typed; a value that is no number has been refused and
    // nothing is stored.
    if (!TDBGrid1->ConfermaModifica())
        return;
    if (TDBGrid1->Modello()->rowCount() > 0)
        TDBGrid1->Scorrevole()->setCurrentIndex(TDBGrid1->Modello()->index(0, 1));
    TDBGrid1->setFocus();

    // A cell that holds no number (emptied, or a lone comma) counts 0 in its
    // column's total, and 0 is what is stored: footer and archive agree.
    std::vector<std::vector<double>> valori(static_cast<std::size_t>(TDBGrid1->Modello()->rowCount()));
    // A row is built for every grid row, blank ones included, so that position r in the values
    // stays the same unit as row r in the grid.
    for (int r = 0; r < static_cast<int>(valori.size()); ++r)
        for (int i = 0; i < static_cast<int>(tabelle_.size()); ++i)
            valori[static_cast<std::size_t>(r)].push_back(
                Numero_cella_unita(TDBGrid1->Testo(r, kColonneIdentita + i)).value_or(0.0));
    Salva_valori_edificio(Codice_edificio_scelto(), tabelle_, valori);

    if (Combo1->isHidden()) {
        close();
        return;
    }
    // Clearing unita_ before the reload empties the grid without asking for the code of an
    // unselected building.
    unita_ = 0;
    Combo1->setCurrentIndex(-1);
    Carica_griglia();
    // This comes after the reload, since Carica_griglia leaves the focus on the grid.
    Combo1->setFocus();
}

void REGVAL::Command2_Click()
{
    close();
}

void REGVAL::Command3_Click()
{
    // A value still being typed is stored first, so that the copy includes it; if it is refused,
    // the dialog does not open.
    if (!TDBGrid1->ConfermaModifica())
        return;
    // These shared variables are reset before the dialog, so a choice from an earlier copy cannot
    // be applied again. If both are still 0 afterwards, the first table is merely copied onto
    // itself.
    copia_tabella_origine = 0;
    copia_tabella_destinazione = 0;
    copia_numero_tabelle = static_cast<int16_t>(tabelle_.size());
    {
        COPIATAB dialogo(Intestazioni_tabelle(), this);
        dialogo.exec();
    }
    Copia_colonna(copia_tabella_origine, copia_tabella_destinazione);
}

void REGVAL::Copia_colonna(int origine, int destinazione)
{
    const int n = static_cast<int>(tabelle_.size());
    // Both positions count tables from 0, so with 3 tables the accepted range is 0 to 2; anything
    // else leaves the grid untouched.
    if (origine < 0 || origine >= n || destinazione < 0 || destinazione >= n)
        return;
    QStandardItemModel* modello = TDBGrid1->Modello();
    caricamento_ = true;
    for (int r = 0; r < modello->rowCount(); ++r) {
        QStandardItem* cella = modello->item(r, kColonneIdentita + destinazione);
        // Cells of units whose record could not be read are not editable and stay blank. For the
        // others the typed text is copied, not the formatted one, and reaches the archive only
        // with command1_Click.
        if (cella != nullptr && cella->isEditable())
            cella->setData(TDBGrid1->Testo(r, kColonneIdentita + origine), Qt::EditRole);
    }
    caricamento_ = false;
    // The signal handler was silenced during the loop, so the destination's total is computed
    // here, once for all rows. The source column has not changed.
    Totale_colonna(kColonneIdentita + destinazione);
    TDBGrid1->setFocus();
}

} // namespace zp
