// The postal slip statement: one landscape page with the payer's statement
// of the amounts due, a cut line and, below it, a postal current-account
// payment slip filled in with the total in figures and in words, the
// condominium's postal account, the condominium as beneficiary, the reason
// and the payer. The blank slip is a picture the program draws itself.
#pragma once

#include "platform/Currency.h"
#include "platform/StampaDocumento.h"

#include <QImage>
#include <QString>

namespace zp {

// The blank slip: on white, the payer's receipt on the left and the part
// for the account holder on the right, each with boxes for the account
// number and the amount (a comma before the last two), a line for the
// amount in words, the beneficiary, the reason and the payer. Natural size
// 371.2 x 262.5 mm (1403 x 992 pixels at 96 dots per inch, drawn at twice
// that resolution); its top quarter is blank. The boxes are drawn where
// the slip's texts fall when the picture is drawn at 5 mm from the left
// and 60 mm from the top at 77 % of its natural size.
const QImage& ImmagineBollettino();

// Position and scale of the picture on the page.
inline constexpr double kBollettinoSinistra = 5.0;   // mm
inline constexpr double kBollettinoAlto = 60.0;      // mm
inline constexpr double kBollettinoScala = 77.0;     // percent

// The amount in figures for the slip's nine boxes: the whole part in seven
// places, blanks before its first digit, then the two cent digits, each
// character followed by a blank but the last (17 characters). The amount is
// first rounded to the cent. A whole part of more than seven digits, or a
// negative amount ("-" before the first digit), gives more characters on
// the left, so the cents stay in their boxes.
// 1234.50 -> "      1 2 3 4 5 0"; 0 -> twelve blanks and "0 0 0".
QString CifreBollettino(Currency importo);

// A text with a blank after each character, so that each character falls
// in a box: "ABC" -> "A B C ".
QString Spaziato(const QString& testo);

// Builds the postal slip statement of the slip print buffer (lines 1 to 20,
// leaving out those whose amount is 0, and boll_totale), rec_pp and
// rec_condo into the document: without preview, landscape, one page. The
// document is started here and left open; ending it prints it.
void ComponiBollettinoPostale(DocumentoStampa& documento);

} // namespace zp
