// The visual form designer's model of the form being edited: one slot per
// box of the canvas, one per column of the central block, and the header
// values of the block; with the reading of a stored form into it, the
// writing of it under a name and the deletion of a stored form (archives
// "modulo2", "modulo2c", "modulo2r").
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

namespace zp {

// One box of the form (a stored box record of kind 1, or a line element
// whose fields 23 to 28 are carried unchanged).
struct CampoVisuale {
    int16_t definito = 0;
    int16_t posizione = 0;
    double x = 0, y = 0, larghezza = 0, altezza = 0;
    std::string carattere, dimensione;
    int16_t grassetto = 0, sottolineato = 0, corsivo = 0;
    int32_t colore_carattere = 0;
    std::string bordi, allineamento;
    int32_t colore_bordo = 0, colore_sfondo = 0;
    int16_t tipo_contenuto = 0, immagine = 0;
    std::string file_immagine, codice, testo;
    double x_inizio = 0, x_fine = 0, y_inizio = 0, y_fine = 0, spessore_linea = 0;
    int32_t colore_linea = 0;
    bool operator==(const CampoVisuale&) const = default;
};

// One column of the central block.
struct ColonnaVisuale {
    double larghezza = 0;
    std::string carattere, dimensione;
    int16_t grassetto = 0, sottolineato = 0, corsivo = 0;
    int32_t colore_carattere = 0;
    std::string allineamento;
    int32_t colore = 0; // back colour of the column's cells
    int16_t tipo_contenuto = 0;
    std::string codice, testo;
    bool operator==(const ColonnaVisuale&) const = default;
};

// The header of the form: the central block as its fields show it.
struct TestataVisuale {
    double righe = 1;          // "Righe:"
    double colonne = 1;        // "Colonne:"
    double x = 0;              // "X:" of the block, cm
    double y = 0;              // "Y:" of the block, cm
    std::string bordi = "Colonne";
    int32_t colore_bordo = 0;
    int16_t orientamento = 1;  // 1 portrait, 2 landscape
    bool operator==(const TestataVisuale&) const = default;
};

struct ModelloVisuale {
    static constexpr int kCampi = 300;         // box labels of the canvas
    static constexpr int kColonneCanvas = 20;  // column marks of the canvas
    static constexpr int kColonne = 30;        // column records a form may hold
    static constexpr int kNumeriCampo = 999;   // box record numbers "001".."999"

    std::array<bool, kCampi + 1> presente{};           // slot in use (index 0 unused)
    std::array<CampoVisuale, kCampi + 1> campi{};
    std::array<bool, kColonneCanvas + 1> colonna_presente{};
    std::array<ColonnaVisuale, kColonne + 1> colonne{};
    TestataVisuale testata;

    // Stored records the canvas could not hold when the form was loaded
    // (boxes numbered above 300, columns above 20); a save of this model
    // drops them.
    int campi_non_caricati = 0;
    int colonne_non_caricate = 0;

    // Clears every box and column value, leaving which slots are in use.
    void Azzera_campi_modulo();
    // Frees every slot and column mark.
    void LiberaTutto();
    int CampiPresenti() const;
};

// The key of a form: the name as typed, the blanks at both ends removed,
// at most 40 characters. Empty for a name of blanks only.
QString ChiaveModuloVisuale(const QString& nome);

// The height shown for a box stored with height 0, from its font size:
// 0.4 cm up to 9 points, 0.6 cm for 13 to 15, 0.8 cm above 15, else 0.5 cm.
double AltezzaPredefinita(const std::string& dimensione);

// The whole number of a central-block field (halves to the even number).
int InteroBlocco(double valore);

struct EsitoCaricamento {
    bool trovato = false;
    int campi = 0;                 // boxes loaded
    int campi_non_caricati = 0;    // stored boxes numbered above 300
    int colonne_non_caricate = 0;  // stored columns numbered above 20
};

// Reads the form `nome` (ChiaveModuloVisuale) into the model. A name not stored
// leaves the model as it was. Otherwise the model is cleared and filled:
// boxes "001" to "999" of kind 1 at the slot of their number (a missing
// number or another kind is passed over; a height of 0 becomes
// AltezzaPredefinita), columns "01" to "20" at their number (a missing one
// passed over). Opens and closes the archives.
EsitoCaricamento CaricaModuloVisuale(const QString& nome, ModelloVisuale& modello);

// Writes the model under `nome` (ChiaveModuloVisuale, not empty): the header, the
// boxes in use renumbered 1..k in slot order, the columns 1 to the whole
// number of "Colonne:". Every record is written first; only when all of
// them are, the records of the name numbered beyond them are deleted. The
// first failed write is reported (Errore_archivi 4, archive 37/38/39,
// position 3101/3102) and ends the save with false. One group of writes.
// With `gia_registrato` the form is only inserted as new: when one of that
// name is stored (registered meanwhile at another workstation) nothing is
// written nor reported, *gia_registrato is set and the answer is false.
bool RegistraModuloVisuale(const QString& nome, const ModelloVisuale& modello, bool* gia_registrato = nullptr);

// Deletes the form `nome` (ChiaveModuloVisuale): header, boxes and columns. A name
// not stored deletes nothing. Nothing is reported.
void EliminaModuloVisuale(const QString& nome);

// True when a header is stored under the name.
bool EsisteModuloVisuale(const QString& nome);

// The names of the stored forms, in key order.
QStringList NomiModuliVisuali();

} // namespace zp
