// The ledger of a card: the rows of a person's, a unit's or a supplier's
// account as the cards list them (date, description, the amount due under
// "Dare" and the amount paid or credited under "Avere", a zero amount left
// blank, and for the person card the unit of each row), the total of dues
// minus payments with its caption, and the grid that shows them in the
// fixed-pitch font. The amounts are summed as Currency, each stored amount
// converted before it is added.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

class QTableWidget;

namespace zp {

// The pattern of an amount in a ledger row: "###,###,###" in a lira
// period, "###,##0.00" in a euro period (gestione_euro).
QString Modello_riga_estratto();
// The pattern of a ledger's total: "###,###,##0" in a lira period,
// "###,##0.00" in a euro period.
QString Modello_totale_estratto();

// An amount cell of a ledger row: empty when the amount is zero, else the
// whole figure in the row pattern.
QString Cella_importo_estratto(double importo);

// A stored date "yyyymmdd" as the ledgers show it, "dd/mm/yyyy".
QString Data_estratto(const std::string& data);

// Today (Oggi) as the ledgers compare it with the stored dates,
// "yyyymmdd".
QString Oggi_estratto();

// Whether a row of the owners' ledger has been annulled by offsetting
// (its kind raised above 8): such a row is neither shown nor counted.
bool Scadenza_annullata_estratto(int16_t tipo);

// The total of a ledger: dues minus payments.
class TotaleEstratto {
public:
    // Adds a row: + the amount due, - the amount paid or credited.
    void Aggiungi(double addebito, double accredito);
    Currency Valore() const { return totale_; }
    // "Totale a credito:" when the total is below zero, else "Totale a
    // debito:" (a zero total included).
    QString Didascalia() const;
    // The total without its sign, in the total's pattern.
    QString Importo() const;

private:
    Currency totale_;
};

// One row of a ledger as its grid shows it, cell by cell.
struct RigaEstratto {
    QString data;        // "dd/mm/yyyy"
    QString descrizione;
    QString dare;        // empty when zero
    QString avere;       // empty when zero
    // The row's unit (person card): empty when the unit is not found.
    QString unita;
    QString scala;
    QString piano;
    QString interno;
    QString edificio;    // supercondominium only

    // The first `colonne` cells, in the order of the grid's columns: date,
    // description, dare, avere, unit, staircase, floor, interior, building.
    QStringList Celle(int colonne) const;
};

// A stored row as a ledger row: its date, description and the two amount
// cells; the unit's cells are left empty.
RigaEstratto Riga_estratto(const std::string& data, const std::string& descrizione, double addebito,
                           double accredito);

// A column of a ledger grid: its heading, its width in twips and whether
// its cells are aligned to the right (the amounts).
struct ColonnaEstratto {
    QString intestazione;
    int twips = 0;
    bool destra = false;
};

// The columns "Data" 1350, "Descrizione" 4900, "Dare" 1400 and "Avere"
// 1400 that every ledger begins with.
std::vector<ColonnaEstratto> Colonne_base_estratto();

// Makes `griglia` a ledger grid: read-only, whole rows selected, the
// fixed-pitch font, one heading per column with its width and alignment,
// and no rows.
void Prepara_griglia_estratto(QTableWidget* griglia, const std::vector<ColonnaEstratto>& colonne);

// The width a ledger grid needs to show its columns at their set widths.
int Larghezza_griglia_estratto(const std::vector<ColonnaEstratto>& colonne);

// Empties the grid down to its headings and writes its rows, each cell
// aligned as its column; a column whose cells are wider than its set
// width grows so that no figure or text is cut.
void Riempi_griglia_estratto(QTableWidget* griglia, const std::vector<ColonnaEstratto>& colonne,
                             const std::vector<RigaEstratto>& righe);

// The hourglass pointer while a ledger is read: set when made, the normal
// pointer back when it goes.
class ClessidraEstratto {
public:
    ClessidraEstratto();
    ~ClessidraEstratto();
    ClessidraEstratto(const ClessidraEstratto&) = delete;
    ClessidraEstratto& operator=(const ClessidraEstratto&) = delete;
};

} // namespace zp
