// The field codes of the visual print forms: a box or a column of the
// central block shows either a fixed text or the value of a field code, a
// two-digit number standing for a datum of the payer (rec_pp), of the unit
// (rec_edi), of a line of the slip print buffer (boll_*), of the condominium
// (rec_condo) or of the slip's total.
//
//   01 name          02 address      03 postal code  04 town      05 province
//   06 fiscal code   07 telephone    08 e-mail       09 fax
//   10 the unit's building name (from the condominium's building names)
//   11 unit description  12 staircase  13 floor  14 flat
//   15 due date "dd/mm/yyyy"  16 reference number  17 amount without decimals
//   18 amount with cents  19 reason                       (of the line)
//   20 issue date
//   21 condominium name  22 address  23 postal code  24 town  25 province
//   26 fiscal code
//   30 total with cents  31 total in words
#pragma once

#include <QString>

namespace zp {

// The code of a stored code text: its third and fourth characters (the
// designer stores the five characters " [nn]" of its catalogue); empty for
// a shorter text.
QString CodiceDelCampo(const QString& codice_campo);

// Testo_campo_modulo: the text of a field code for line `riga` of the slip
// print buffer (0 for the boxes of the form's head, which no line fills).
// The line codes 11 to 19 are empty for a line outside 0 to 100; every code
// not in the list, or not a number, gives empty text.
QString Testo_campo_modulo(const QString& codice_campo, int riga);

} // namespace zp
