// Printing a visual print form: the boxes of its head placed on the page and
// its central block, a table with one row for each line of the slip print
// buffer, filled with fixed texts and field codes (CodiciCampo.h).
#pragma once

#include "platform/StampaDocumento.h"
#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiRigheModulo.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace zp {

// A form as read for one print.
struct ModuloVisuale {
    DatiModuloVisuale testata;
    // Boxes 1, 2, ... up to the first number without a record.
    std::vector<DatiCampoModulo> campi;
    // Columns 1 to 30 of the central block (index 0 unused); a column
    // without a record has no value.
    std::array<std::optional<DatiRigheModulo>, ColonneModuloVisualeMassime + 1> colonne{};
};

// Reads the boxes and the columns of the form `nome` from "modulo2c" and
// "modulo2r" (opening and closing the three archives of the visual forms),
// with the header the caller left in rec_modulo2.
ModuloVisuale Leggi_modulo_visuale(const QString& nome);

// A position or size of the form, in centimetres, as the print places it:
// rounded to one decimal (a half away from zero), i.e. to the millimetre.
// Returned in millimetres.
double MisuraModulo(double cm);

// Builds one copy of the form into the document, leaving it open:
// preview flag from boll_anteprima; margins margine_alto and
// margine_sinistro; the page in the form's orientation; font
// carattere_stampa of size dimensione_carattere; the defined head boxes,
// the central block, then the defined tail boxes. Boxes and the block are
// placed at their own coordinates from the sheet's top-left corner, where
// the designer shows them.
void ComponiModulo2(DocumentoStampa& documento, const ModuloVisuale& modulo);

} // namespace zp
