// The preview of the form being designed, as data: one table of one cell
// per defined box and one table for the central block, every position and
// size given as a measure text ("03.3cm"), in codes mode (each field shows
// its code) or filled mode (each field a run of "*" as long as the field).
// The print layer draws the plan into a print document.
#pragma once

#include "platform/StampaDocumento.h"
#include "printforms/CatalogoVisuale.h"
#include "printforms/ModuloVisualeModello.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zp {

enum class ModoAnteprima { Codici, Riempita };

enum class AllineamentoPiano { Nessuno, Sinistra, Destra, Centro, Giustificato };

struct StileColonnaPiano {
    QString carattere, dimensione;
    bool grassetto = false, sottolineato = false, corsivo = false;
    int32_t colore_testo = 0;
    AllineamentoPiano allineamento = AllineamentoPiano::Nessuno;
    int32_t colore_sfondo = 0xFFFFFF;
    QString immagine; // the picture file's full name (boxes only)
    bool operator==(const StileColonnaPiano&) const = default;
};

struct TabellaPiano {
    QString posizione_y;                 // measure of the table's top
    QString rientro;                     // measure of its left indent
    int righe = 1, colonne = 1;
    std::vector<QString> larghezze;      // measure of each column
    QString altezza_riga;                // measure, "-1", or empty (not given)
    std::optional<BordiTabella> bordi;   // no value: as the previous table
    int32_t colore_penna = 0;
    std::vector<StileColonnaPiano> stili; // one per column
    std::vector<std::vector<QString>> testi; // [row][column]
    bool operator==(const TabellaPiano&) const = default;
};

struct PianoAnteprima {
    std::vector<TabellaPiano> tabelle; // boxes in order, then the block
};

// A measure in centimetres as the surface takes it: at least two integer
// digits, one decimal (halves away from zero), a point, "cm".
QString MisuraTestoCm(double cm);

// The border lines of a box ("Nessuno", "Tutti", "In alto", "In basso",
// "In alto/basso") and of the block ("Nessuno", "Tutti", "Righe",
// "Colonne"); no value for any other text.
std::optional<BordiTabella> BordiCampoPiano(const std::string& bordi);
std::optional<BordiTabella> BordiBloccoPiano(const std::string& bordi);

// The plan of the preview from the model: every box in use whose kind is
// 1, then the central block with the rows and columns of its fields.
// `cartella_immagini` ends with a separator.
PianoAnteprima PianificaAnteprima(const ModelloVisuale& m, const CatalogoVisuale& catalogo, ModoAnteprima modo,
                                  const QString& cartella_immagini);

// Draws the plan into a new document (preview mode), each table at its
// own place from the sheet's top-left corner; a picture that cannot be
// loaded is left out.
void DisegnaAnteprima(DocumentoStampa& documento, const PianoAnteprima& piano);

} // namespace zp
