// What the commitments and the works share: the issue of a new key, the
// rows of their lists, the copy of a list into the spreadsheet, and the
// names their dialogs offer (suppliers, condominiums).
#pragma once

#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zp {

// The key after the last one of an archive with eight-digit keys: its
// numeric value plus 1, "00000000"; "00000001" for an empty archive. Reads
// the last key only. Empty when the read fails or the keys are used up
// (stato_archivi tells which).
QString Chiave_successiva(int32_t handle);

// The key after `chiave` ("00000007" -> "00000008"); empty after
// "99999999".
QString Chiave_dopo(const QString& chiave);

// Inserts `rec` under `chiave` or, when that key is taken (another
// workstation registered meanwhile), under the next free key after it.
// Returns the key written, or empty with the failure in stato_archivi.
template <class R> QString Inserisci_da_chiave(int32_t handle, QString chiave, const R& rec)
{
    // Each refusal means one more record was added since the last key was
    // read: a bounded number of tries covers any number of workstations.
    for (int tentativo = 0; tentativo < 1000 && !chiave.isEmpty(); ++tentativo) {
        if (Scrivi(handle, chiave, rec, 1) != 2)
            return stato_archivi == 0 ? chiave : QString();
        chiave = Chiave_dopo(chiave);
        if (chiave.isEmpty())
            stato_archivi = 2;
    }
    return QString();
}

// Inserts `rec` under a new key: Chiave_successiva, or the next free one.
template <class R> QString Inserisci_con_chiave_nuova(int32_t handle, const R& rec)
{
    const QString chiave = Chiave_successiva(handle);
    if (chiave.isEmpty())
        return QString();
    return Inserisci_da_chiave(handle, chiave, rec);
}

// The outcome of a change or a closing: written, the record no longer
// there (nothing written, nothing said), or a failure (reported).
enum class EsitoScritturaAgenda { Scritto, Mancante, Errore };

// One row of a list of commitments or works: the record's key and the
// cells as shown, the first cell being the row's date; `colore` is the
// colour of the second cell's text (invalid: the list's own).
struct RigaElencoAgenda {
    QString chiave;
    QStringList celle;
    QColor colore;
};

// "dd/mm/yyyy" of a stored "yyyymmdd".
QString Data_elenco_agenda(const std::string& aaaammgg);

// Copies a list into the spreadsheet as its user sees it: the headers in
// row 1, each list row in the next row, every value as text; column widths
// fitted over columns 1 to 13, active cell (1, 1); with the external
// program of the settings the sheet goes there.
void Copia_elenco_nel_foglio(const QStringList& intestazioni, const std::vector<QStringList>& righe);

// The names of the suppliers of the current condominium and period, in name
// order (empty when ff cannot be opened).
QStringList Nomi_fornitori_agenda();

// The names of the live condominiums of the registry, in name order (free
// codes, whose name is empty, left out). The registry's read buffer
// rec_condo is not touched.
QStringList Nomi_condomini_agenda();

} // namespace zp
