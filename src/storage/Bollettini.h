// The slip print buffer: the lines of the slips a slip window fills before it
// calls the print methods of the preview window. Lines are numbered 1 to 100;
// element 0 is never filled and reads as empty text or 0.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zp {

inline constexpr int kRigheBollettino = 100;

using RigheTesto = std::array<QString, kRigheBollettino + 1>;
using RigheNumero = std::array<double, kRigheBollettino + 1>;

extern RigheTesto boll_edificio;          // building of the line's unit (supercondominium only)
extern RigheTesto boll_descrizione_unita; // description of the unit
extern RigheTesto boll_scala;             // staircase
extern RigheTesto boll_piano;             // floor
extern RigheTesto boll_interno;           // flat
extern RigheTesto boll_scadenza;          // due date, "yyyymmdd"
extern RigheNumero boll_numero;           // reference number (the due row's number)
extern RigheNumero boll_importo;          // amount due
extern RigheTesto boll_causale;           // reason of the payment
extern double boll_totale;                // total of the slip, set by the slip window
extern QString boll_data_emissione;       // issue date "dd/mm/yyyy"; "__/__/____" for none
extern QString boll_nome_modulo;          // visual print form to print
extern int16_t boll_anteprima;            // 1: the form stays in the preview control; 0: printed

// Empties lines 1 to 100 (texts empty, numbers 0), the total and the issue
// date. Line 0, the form name and the preview flag keep their values.
void Azzera_stampa_bollettini();

} // namespace zp
