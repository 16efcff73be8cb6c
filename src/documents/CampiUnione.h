// Merge fields of the word processor: marked runs of the document whose
// text is a placeholder such as "[Cognome nome]", filled with an owner's or
// tenant's data for a print and put back afterwards.
//
// A field is a run of text whose character format carries its number
// (kProprietaCampoRtf, from 1); the numbers stay with the fields, so deleting
// field 1 leaves fields 2 and 3. A field whose text is empty keeps a
// zero-width mark so that it stays in the document and can be written again.
#pragma once

#include "storage/records/DatiNominativo.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace zp {

// At most this many fields take part in a merge.
constexpr int kMassimoCampiUnione = 500;

struct CampoUnione {
    const char* segnaposto;                   // "[Cognome nome]"
    std::string DatiNominativo::*campo;       // the person's field it takes
};

// The nine placeholders in the order they are compared.
const std::array<CampoUnione, 9>& Campi_unione();

// The text of field `numero` (without the mark of an empty field); false when
// no field has that number.
bool Testo_campo(const QTextDocument& documento, int numero, QString& testo);

// Writes the text of field `numero`; false when no field has that number.
bool Scrivi_campo(QTextDocument& documento, int numero, const QString& testo);

// Inserts at the cursor a new field with the text (replacing a selection);
// its number is one more than the highest in the document. Returns it.
int Inserisci_campo(QTextCursor& cursore, const QString& testo);

// The numbers of the fields present, ascending.
std::vector<int> Numeri_campi(const QTextDocument& documento);

// After a paste of positions inizio..fine: a pasted field whose number a field
// outside that range already has takes a new number (one more than the
// highest in the document), so that a copied field is a field of its own;
// a field cut and pasted back keeps its number.
void Rinumera_campi_incollati(QTextDocument& documento, int inizio, int fine);

// Consecutive field numbers from 1 that exist, at most 500.
int Conta_campi(const QTextDocument& documento);

// Fields da..a: each whose text is one of the placeholders receives the
// person's field; others, and numbers with no field, are left alone.
void Compila_campi(QTextDocument& documento, int da, int a, const DatiNominativo& persona);

// Reads the person of `pp` with that code into `persona`. False, `persona`
// untouched, for an empty code or a code no longer in `pp`: then nothing is
// merged (never the data of a person read before).
bool Leggi_persona_unione(const QString& codice, DatiNominativo& persona);

// The code of a person in a names-list item: its last 5 characters.
QString Codice_da_voce(const QString& voce);

} // namespace zp
