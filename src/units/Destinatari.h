// The recipients of the circular letter, the letters, the e-mails and the
// address labels: one line per person and unit of the current period, of
// fixed columns and ending with the person's 5-character code.
//
//   columns  1-31  name, 32-47 unit description, 48-53 staircase,
//            54-59 floor, 60-68 interior, then in a supercondominium the
//            building's name, then 30 blanks and the code.
//
// The lines are built from the units (archive "edi", in primary-key order)
// and the persons they name (archive "pp", read by code); the selection
// writes nothing.
#pragma once

#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zp {

// Which persons of each unit are listed.
enum class SceltaDestinatari { Proprietari = 1, Inquilini = 2, Entrambi = 3 };

// The column header over the lists (with "  Edificio" in a supercondominium).
QString Intestazione_destinatari(const DatiCondominio& condominio);

// The line of one person for one unit. Values wider than their column are
// cut to it, so that the columns stay aligned and the code stays last.
QString Riga_destinatario(const QString& nominativo, const QString& codice, const DatiUnita& unita,
                          const DatiCondominio& condominio);

// The code of a line: its last five characters.
QString Codice_destinatario(const QString& riga);

// The lines of a fill: in the order of the units (List2) and sorted by the
// whole line (List1, by name then by the unit columns).
struct ElencoDestinatari {
    QStringList per_unita;
    QStringList per_nome;
};

// Reads the units and their persons: owner (or new owner after a registered
// change), tenant (or new tenant), the owner of a unit without tenant for
// "Inquilini", co-owners 1 to 50 when asked (never for "Inquilini"). A
// person a unit names but "pp" no longer holds gets no line and, except for
// a co-owner, a beep and "Il nominativo non risulta più registrato".
ElencoDestinatari Elenco_destinatari(SceltaDestinatari scelta, bool comproprietari,
                                     const DatiCondominio& condominio);

// Sorts lines as the name-ordered list keeps them.
void Ordina_destinatari(QStringList& righe);

// The untick of repeated names: in every group of lines whose first 30
// characters are equal (exact comparison) the first line keeps its tick as
// it was and the others are unticked, so a name whose first line is unticked
// keeps no tick; nothing is ticked, no line removed.
void Elimina_doppi(const QStringList& righe, std::vector<bool>& spunte);

// The codes of the ticked lines, top to bottom (one per ticked line).
QStringList Codici_spuntati(const QStringList& righe, const std::vector<bool>& spunte);

} // namespace zp
