// What the windows of the allocation tables share: the table numbers and
// the condominium's table counter, the reading of the tables in description
// or number order, the checks that keep descriptions unique and that guard a
// table still in use, the supercondominium split per building, and the
// bits of behaviour their windows have in common (placement, background,
// the keypad's decimal key, decimal-comma numbers in grid cells).
#pragma once

#include "storage/records/DatiTabella.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace zp {

// The highest table number: the value arrays of units and buildings hold
// indexes 0 to 900, index 0 holding no table.
constexpr int kUltimaTabellaPossibile = 900;

// A table's key from its number: "001", "002", ...
QString Chiave_tabella(int numero);
// A table's number from its key: "007" -> 7; 0 for a key that is no number.
int Numero_tabella(const QString& chiave);

struct TabellaRegistrata {
    QString chiave;   // "001"
    DatiTabella dati;
};

// Every table of the current condominium, by description (index 1) or by
// number (primary key). Opens and closes tab.
std::vector<TabellaRegistrata> Tabelle_per_descrizione();
std::vector<TabellaRegistrata> Tabelle_per_numero();

// The table whose description equals the text, blanks at both ends ignored
// (descriptions are stored trimmed). Opens and closes tab; nothing for an
// empty text.
std::optional<TabellaRegistrata> Cerca_tabella(const QString& descrizione);

// Takes the next table number from the current condominium's counter: the
// record is read again from condo into rec_condo under the archive's write
// lock, its ultima_tabella increased by one and the whole record rewritten
// (every other field as read). Returns the new number; 0, without touching
// the record, when the counter already stands at the last possible number;
// -1 when the record cannot be taken, read or rewritten (reported).
int Nuovo_numero_tabella();

// Inserts the new table `t` under `chiave` (its number just taken with
// Nuovo_numero_tabella), under the tables' write lock: its description is
// looked at again there (another workstation may have registered it since
// the window looked), and a mixed table's base must still be registered.
// Nothing is written otherwise; a failed write is reported.
enum class EsitoNuovaTabella { Registrata, Doppia, SenzaBase, Errore };
EsitoNuovaTabella Registra_tabella(const QString& chiave, const DatiTabella& t);

// Why a table cannot be deleted.
struct UsoTabella {
    // Sconosciuto: the expense items could not be read to the end (the
    // failure was reported), so a use cannot be ruled out. Cambiata: the
    // table listed is no longer under its key (deleted, or another table
    // there after a restore).
    enum Tipo { Libera, VoceSpesa, Cambiata, Sconosciuto } tipo = Libera;
    QString descrizione; // the expense item
};

// Whether a table is in use: an expense item of any kind names it. A mixed
// table based on it does not keep it: the mixed table goes on allocating by
// the values the units keep at the base's number. Opens and closes spe.
UsoTabella Uso_tabella(const QString& chiave);

// Deletes the table `chiave` listed as `descrizione` when, read again under
// the write locks of spe and tab, it is still that table and nothing uses
// it: Libera, with `eliminata` true when it is gone (false when the
// deletion failed, reported); else why it was kept (nothing deleted).
UsoTabella Elimina_tabella(const QString& chiave, const QString& descrizione, bool* eliminata);

// Column 3 of the list of tables for a mixed table: the fixed share
// ("00.00"), the caption, and the base table's description, or, for a base
// that is no longer registered, its key marked as missing.
QString Composizione_mista(double quota_fissa, const std::optional<QString>& descrizione_base,
                           const QString& chiave_base);

// ---- Supercondominium split ---------------------------------------------------

// A column of the split: a table that is not a meter table, in number order.
struct ColonnaRipartizione {
    int numero = 0;
    QString descrizione;
};
std::vector<ColonnaRipartizione> Colonne_ripartizione();

// The values of the buildings 1 to numero_edifici in the tables of the
// columns, as read from ted: row b - 1 is building b; a building without a
// record has no values (empty cells).
using MatriceRipartizione = std::vector<std::vector<std::optional<double>>>;
MatriceRipartizione Leggi_ripartizione(const std::vector<ColonnaRipartizione>& colonne, int numero_edifici);

// Writes one record per building 1 to the number of rows, each rewritten
// whole: the value of every column at its table number, 0 for empty cells
// and for every other number. A failed write is reported and the next
// building follows. Opens and closes ted.
void Scrivi_ripartizione(const std::vector<ColonnaRipartizione>& colonne, const MatriceRipartizione& valori);

// ---- Numbers in grid cells --------------------------------------------------------

// A cell's text as a number: digits with at most one decimal comma; an
// empty text or any other text gives nothing.
std::optional<double> Numero_cella(const QString& testo);
// A number as a cell's text, with a decimal comma and no trailing zeros.
QString Testo_cella(double valore);

// ---- Window behaviour ----------------------------------------------------------------

// Twips in pixels at the widget's screen resolution.
int Pixel(const QWidget* w, int twips);

// The load of a window: the main window's background picture when the
// settings ask for one, and, when the window is first shown, its place:
// horizontally centred in the area that holds it (the main window's child
// area, or the screen), the top at one eighth of the free height, or at half
// of it for the windows centred both ways.
void Prepara_finestra(QWidget* finestra, bool centrata_verticalmente = false);

// Makes the numeric keypad's decimal key type a comma in every control of
// the window, while the window lives.
void Virgola_tastierino(QWidget* finestra);

} // namespace zp
