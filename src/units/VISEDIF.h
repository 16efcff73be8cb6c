// The view of a building: its units as read-only rows (description,
// staircase, floor, interior, owner, tenant, persons), one column for each
// millesimal, percentage or square-metre table with the unit's value in it,
// and the totals of persons and of each table under the columns. The whole
// grid, totals included, can be copied into the spreadsheet.
#pragma once

#include "units/Unita.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class FoglioModello;

// One unit as the view shows it: owner and tenant by name, as of now (the
// new owner or tenant when a change is registered).
struct RigaVisedif {
    bool registrata = false; // the unit's record exists
    QString descrizione;
    QString scala;
    QString piano;
    QString interno;
    QString proprietario; // empty: the key finds nobody
    QString inquilino;    // empty: no tenant, or the key finds nobody
    double persone = 0.0;
    std::vector<double> valori; // one per table column, in column order
};

// Units 1 to `unita` of the building, each read by its key; a unit without a
// record gives a row with registrata false and nothing in it. Opens and
// closes edi and pp.
std::vector<RigaVisedif> Leggi_visione_edificio(const QString& codice_edificio, int unita,
                                                const std::vector<TabellaValori>& tabelle);

// The width of a table's column in twips: 140 for each character of its
// description trimmed of blanks.
int Larghezza_tabella_visedif(const QString& descrizione);

// A row's cells as the grid shows them: columns 0 to 6, then one per table
// ("##0" persons, "##0.000" values); a unit without a record gives empty
// cells.
QStringList Celle_visedif(const RigaVisedif& riga, std::size_t tabelle);

// The footer of the grid, one text per column: empty under columns 0 to 5,
// the persons' total ("##0") under column 6, each table's total
// ("##0.000") under its column. Totals are added exactly; a total that
// cannot be made leaves its footer empty.
QStringList Piedi_visedif(const std::vector<RigaVisedif>& righe, std::size_t tabelle);

// Writes the grid into the sheet: the captions in row 1, the rows from row
// 3, the footer in the row after the last unit, then the looks (bold
// captions, figures right-aligned, a line above the totals) and the widths
// fitted to the contents.
void Copia_visedif_foglio(FoglioModello& foglio, const QStringList& intestazioni,
                          const std::vector<QStringList>& celle, const QStringList& piedi);

class VISEDIF : public QWidget {
    Q_OBJECT

public:
    explicit VISEDIF(QWidget* genitore = nullptr);

    // The fixed columns before the table columns; table k (from 1) is grid
    // column 6 + k.
    static constexpr int kColonneFisse = 7;

    GrigliaUnita* Griglia() const { return TDBGrid1; }
    QComboBox* Edifici() const { return Combo1; }
    const std::vector<TabellaValori>& Tabelle() const { return tabelle_; }
    // The captions of every column, in grid order.
    QStringList Intestazioni() const;

    // Choosing building `posizione` (0 = the first) in the building list.
    void Combo1_Click(int posizione);
    // "&Carica nel foglio elettronico".
    void Command3_Click();

private:
    void Prepara_colonne();
    void Mostra_edificio();
    QString Codice_edificio_scelto() const;

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    GrigliaUnita* TDBGrid1 = nullptr;
    QPushButton* Command3 = nullptr;
    std::vector<TabellaValori> tabelle_;
    int unita_ = 0;
    bool mostrato_ = false; // a building has been shown
};

} // namespace zp
