// The values of the field codes of text-grid print forms on slips and
// receipts: for each code its value, the width it fills and the template
// positions it covers.
//
// Every slip window fills the same codes the same way; what differs from one
// window to the other is which codes it fills, which it leaves blank, and
// where a few values come from (an amount or a reason typed in the window
// instead of the due date's). The table of members (MembriCodici) holds one
// row for each window and kind of slip.
//
//   code  value                                            width   placing
//   01-09 person: name, address, postal code, town,         30 30 5 25 4
//         province, fiscal code, telephone, e-mail, fax     16 15 30 15  text
//   10    building name of the unit ("01" is building 1)    20      text
//   11-14 unit: description, staircase, floor, flat         15 5 5 8 text
//   15    due date as dd/mm/yyyy                            10      as is
//   16    the due date's number "#######"                    7      left
//   17    amount "###,###,##0"                              11      right
//   18    amount "###,##0.00"                               10      right
//   19    reason of the due date                            40      text
//   20    issue date; 10 blanks for the empty mask          10      as is
//   21-26 condominium: name, address, postal code, town,    40 30 5 25 4
//         province, fiscal code                             16      text
//   27    amount in words without decimals                  its length
//   28    amount in words with decimals                     its length
//   51    total of the slip's due dates "###,##0.00"        10      right
//
// A text is filled with blanks to its width and cut to it, so the template
// resumes where the field ends. A figure is never cut: one longer than its
// width is printed whole and pushes the rest of the line to the right.
// Any other code, and a code the member does not fill, appends nothing and
// covers one position (only its "[" is dropped).
#pragma once

#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <bitset>
#include <optional>
#include <vector>

namespace zp {

inline constexpr int kCodiciCampo = 100; // codes "00" to "99"

// How a member serves a code.
struct MembroCodici {
    QString finestra;                  // the window and kind of slip
    std::bitset<kCodiciCampo> valori;  // codes filled with their value
    std::bitset<kCodiciCampo> spazi;   // codes filled with blanks of their width
};

// Codes from `primo` to `ultimo` (both included), for the table of members.
std::bitset<kCodiciCampo> CodiciDa(std::initializer_list<std::pair<int, int>> intervalli);

// The table of members, one row for each window and kind of slip:
//   "BOLL1"             slip per due date of the slip window (01 to 28)
//   "BOLL1 nominativo"  slip per person of the slip window (01-09, 20-26, 51)
//   "BOLL2"             single due-date slip (01 to 28)
//   "BOLL3"             payment receipt (01 to 28)
//   "REGINCT"           receipt registered from its number (01 to 28)
//   "REGINC2T"          receipt of one of a person's dues registered
//                       together (01-09, 17-28; 10-16 blank)
//   "BOLL8"             summary slip of a person's due dates (01-09, 20-26,
//                       51; 10-19 print as their figures)
//   "BOLL4"             manual receipt (01-09, 17-28 with the typed amount
//                       and reason; 10-16 blank)
//   "BOLL6", "BOLL7"    print forms for persons (01-09, 20-26; 10-19 blank)
const std::vector<MembroCodici>& MembriCodici();
// The row of a window; nullptr when there is none.
const MembroCodici* CercaMembroCodici(const QString& finestra);

// What the codes of one slip are filled from. Records left null fill their
// codes with blanks.
struct DatiCampi {
    const DatiNominativo* persona = nullptr;
    const DatiUnita* unita = nullptr;
    const DatiScadenza* scadenza = nullptr;
    const DatiCondominio* condominio = nullptr;
    QString chiave_scadenza;     // the due date's "sd" key (code 16)
    QString data_emissione;      // the window's issue date (code 20)
    double totale = 0;           // the slip's total (code 51)
    // In place of the due date's amount and reason, for windows where they
    // are typed (codes 17, 18, 19, 27, 28).
    std::optional<double> importo;
    std::optional<QString> causale;
};

// Width of a code's value in the template; 0 for a code without one
// (27, 28 and codes outside the table).
int LarghezzaCodice(int codice);

// Appends the value of `codice` (the two characters after "[") as
// `membro` serves it and returns the template positions covered.
int Sostituisci_codice(const MembroCodici& membro, const QString& codice, const DatiCampi& dati, QString& riga);

} // namespace zp
