// What the windows of owners, tenants, buildings and units share: the keys
// of buildings and units, the reading and the save of a building's units and
// of their values in the allocation tables, the numbers typed in grid cells,
// the grid with a frozen left pane and a footer, and the bits of behaviour
// every window of the registry has (placement, background, the keypad's
// decimal key).
#pragma once

#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include "platform/PiedeColonne.h"
#include "platform/widgets/CelleGriglia.h"
#include "storage/records/DatiUnita.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Currency.h"

class QStandardItemModel;

namespace zp {

// ---- Buildings and units ----------------------------------------------------------

// The building code of building b (1 to 99): "01".. "99".
QString Codice_edificio(int edificio);
// A unit's key in edi: the building code and the unit number as 3 digits.
QString Chiave_unita(const QString& codice_edificio, int unita);

// A building of the current condominium (rec_condo): its name and its unit
// count.
struct EdificioCondominio {
    QString nome;
    int unita = 0;
};
// The buildings 1 to numero_edifici of the current condominium, in order.
std::vector<EdificioCondominio> Edifici_condominio();
// Whether the current condominium is a supercondominium.
bool Condominio_con_edifici();

// ---- The unit line -------------------------------------------------------------------

struct DatiUnita;

// The text that stands for a unit in a list in the fixed-pitch font: the
// building's name in 21 characters (only when `nome_edificio` is given, that
// is in a supercondominium), the description in 16, the staircase in 6, the
// floor in 6, then the interior as it stands. A field longer than its column
// is cut so that one blank always follows it and the columns stay aligned.
QString Riga_unita(const DatiUnita& unita, const std::optional<QString>& nome_edificio = std::nullopt);
// How a unit is named in a sentence: its description, staircase, floor and
// interior as far as it has them ("Appartamento scala A piano 1 interno
// 3").
QString Nome_unita(const QString& descrizione, const QString& scala, const QString& piano, const QString& interno);
QString Nome_unita(const DatiUnita& unita);
// The heading of the unit line, with or without the building column.
QString Intestazione_riga_unita(bool con_edificio);
// The unit count of building b of the current condominium (0 outside 1..99).
int Unita_edificio(int edificio);

// ---- A unit's owner and tenant ---------------------------------------------------

// The key in pp of the unit's owner as of now: the new owner's when a change
// of owner is registered (subentro_proprietario 1), the owner's otherwise.
std::string Codice_proprietario_corrente(const DatiUnita& unita);
// The tenant's key likewise: the tenant's with subentro_inquilino 0, the new
// tenant's with 1; any other mark gives no tenant (an empty key).
std::string Codice_inquilino_corrente(const DatiUnita& unita);
// The name of the person with that key in pp; an empty key, or a key that
// finds nobody, gives an empty name. Works on arch_pp, which the caller
// keeps open.
QString Nome_persona_unita(const std::string& codice);

// ---- Reading a building's units -----------------------------------------------------

// Units 1 to `unita` of the building, each read from edi by its key: element
// u - 1 holds unit u, empty when the unit has no record. Opens and closes
// edi.
std::vector<std::optional<DatiUnita>> Unita_edificio_lette(const QString& codice_edificio, int unita);

// ---- The units of a building (REGEDIF) ---------------------------------------------

// One unit as the building's grid shows it: owner and tenant by name.
struct RigaEdificio {
    bool registrata = false; // the unit's record exists
    QString descrizione;
    QString scala;
    QString piano;
    QString interno;
    QString proprietario;
    QString inquilino; // empty: no tenant
    QString persone;   // the number of persons as shown, "" or digits
};

// Units 1 to `unita` of the building, each read by its key; a unit without a
// record gives a row with registrata false and every text empty. An owner or
// a tenant no longer in pp gives an empty name. Opens and closes edi and pp.
std::vector<RigaEdificio> Leggi_unita_edificio(const QString& codice_edificio, int unita);

// The first fault of the rows that stops a save, in the order of the checks:
// every row's description and owner first, then, row by row, the owner's and
// the tenant's names in pp.
struct ErroreEdificio {
    QString messaggio;
    int riga = -1;    // row of the unit (0 = unit 1)
    int colonna = -1; // grid column of the cell at fault: 1 description, 5 owner, 6 tenant
    // The grid's current cell goes to the cell at fault: only for a name
    // that pp does not hold; a missing description or owner leaves it where
    // the save put it.
    bool sposta_cella = false;
};
std::optional<ErroreEdificio> Controlla_unita_edificio(const std::vector<RigaEdificio>& righe);

// Writes units 1 to righe.size() of the building: a stored unit is read again
// and rewritten with only the fields the grid shows changed (description, up
// to 15 characters, staircase, floor, interior, owner and tenant codes found
// by name, persons) and its sort key rebuilt; every other field keeps its
// stored value. A unit without a record is created with every other field
// empty. A failed write is reported and the next unit follows. Names not in
// pp must have been refused by Controlla_unita_edificio first. Opens and
// closes edi and pp.
void Salva_unita_edificio(const QString& codice_edificio, const std::vector<RigaEdificio>& righe);

// Rewrites one stored unit changed by `cambia`, the unit read again under
// the archive's write lock: only what `cambia` sets changes, and what
// another workstation wrote into its other fields meanwhile (its totals, a
// change of owner) stays. A unit no longer there (removed at another
// workstation after the window listed it) is not written back: the user is
// told, `coda` saying what was not done. Other failures are reported at
// `posizione`. True when the unit was written. Opens and closes edi.
bool Riscrivi_unita(const QString& chiave_unita, int16_t posizione, const QString& coda,
                    const std::function<void(DatiUnita&)>& cambia);

// ---- The units' values in the allocation tables (REGVAL) -----------------------------

// A table that has a column in the values grid.
struct TabellaValori {
    int numero = 0;     // the table's number, index in valori_tabelle
    QString descrizione;
};
// The tables of types 1 to 3 (millesimal, percentage, square metres) in key
// order, at most 900. Opens and closes tab.
std::vector<TabellaValori> Tabelle_valori();

struct RigaValori {
    bool registrata = false;
    QString descrizione, scala, piano, interno;
    std::vector<double> valori; // one per table shown
};
// Units 1 to `unita` of the building with their values in the tables.
// Opens and closes edi.
std::vector<RigaValori> Leggi_valori_edificio(const QString& codice_edificio, int unita,
                                              const std::vector<TabellaValori>& tabelle);

// Writes the values of the tables shown into units 1 to valori.size() of the
// building: each stored unit is read again, only the entries of the tables
// shown change, and the record is rewritten; a unit without a record is
// skipped. A failed write is reported and the next unit follows. Opens and
// closes edi.
void Salva_valori_edificio(const QString& codice_edificio, const std::vector<TabellaValori>& tabelle,
                           const std::vector<std::vector<double>>& valori);

// The total of a column of values, added exactly: each value is taken to
// four decimals and the sum is made in Currency. Nothing when a value or the
// sum lies beyond the range of the type (the footer is then left without a
// total rather than showing a wrong one).
std::optional<Currency> Totale_colonna_unita(const std::vector<double>& valori);

// ---- Numbers typed in grid cells ------------------------------------------------------

// A cell's text as a number: digits with at most one decimal comma ("12,5",
// ",5", "7,"); an empty text, a lone comma or any other text gives nothing.
std::optional<double> Numero_cella_unita(const QString& testo);
// A number as a cell's text for editing: a decimal comma, no needless zeros,
// every digit kept so that the text reads back as the same number.
QString Testo_cella_unita(double valore);

// ---- The grid ---------------------------------------------------------------------------

// One pane of the grid: a table view that can draw a footer line under its
// rows, one text per column.
class VistaGriglia : public CelleGriglia<ConPiedeColonne<QTableView>> {
    Q_OBJECT

public:
    explicit VistaGriglia(QWidget* genitore = nullptr);

    // The footer is hidden until shown here; it keeps its texts while hidden.
    void MostraPiede(bool mostra);

    // Commits the edit in progress, when there is one; false when the cell
    // refused what is being typed (the refusal told, the edit still open).
    bool ConfermaModifica();
    // Whether a cell is being edited.
    bool InModifica() const { return state() == QAbstractItemView::EditingState; }
};

// A grid of rows over one model: the first `bloccate` columns stay in a left
// pane that does not scroll sideways, the others scroll in the right pane.
// Both panes share the model, the selection and the vertical scrolling.
class GrigliaUnita : public QWidget {
    Q_OBJECT

public:
    GrigliaUnita(int bloccate, bool piede, QWidget* genitore = nullptr);

    QStandardItemModel* Modello() const { return modello_; }
    VistaGriglia* Bloccata() const { return sinistra_; }
    VistaGriglia* Scorrevole() const { return destra_; }
    int Bloccate() const { return bloccate_; }

    // Sets the columns: headings and widths in pixels. Rows are left empty.
    void ImpostaColonne(const QStringList& intestazioni, const std::vector<int>& larghezze);
    // Sets the number of rows, every cell empty.
    void ImpostaRighe(int righe);
    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    // A column's footer, in whichever pane the column is.
    void ImpostaPiede(int colonna, const QString& testo);
    QString Piede(int colonna) const;
    // Commits any edit in progress in either pane; false when a cell refused
    // what is being typed (told to the user, the edit still open).
    bool ConfermaModifica();
    // The width the left pane takes.
    void AdattaPannelloSinistro();
    // What the grid adds to the widths of its columns: the panes' frames and
    // the vertical scroll bar.
    int Larghezza_cornici() const;

private:
    int bloccate_;
    QStandardItemModel* modello_;
    VistaGriglia* sinistra_;
    VistaGriglia* destra_;
};

// ---- Window behaviour ---------------------------------------------------------------------

// Twips in pixels at the screen's resolution.
int Pixel_unita(int twips);

// The load of a registry window: the main window's background picture when
// the settings ask for a background style (and, for a tab control, the
// picture and the style's colour), and, when the window is first shown, its
// place: horizontally centred in the area that holds it, the top at one
// eighth of the free height (at half of it when centrata is true).
void Prepara_finestra_unita(QWidget* finestra, QWidget* schede = nullptr, bool centrata = false);

// Makes the numeric keypad's decimal key type a comma in every control of
// the window (the grid's editors too) while the window lives.
void Virgola_tastierino_unita(QWidget* finestra);

} // namespace zp
