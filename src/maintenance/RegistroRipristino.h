// What a restore does with the registry of condominiums when it does not
// take it from the backup (a backup of one period holds none; a backup of
// every archive restored with "Ripristina dati elenco condomìni" unticked
// leaves the folder's): every condominium whose periods it puts back must be
// one the registry offers, and it must never put a condominium's archives
// over those of another one that holds its code now.
//
// Which condominium a backup's period belongs to is told by the mark its
// period record carries (DatiGestione::contrassegno) against the one of the
// registry record of its code (DatiCondominio::contrassegno). Every
// condominium the program makes gets a mark of its own (NuovoContrassegno),
// which its periods carry; one registered again by a restore keeps its
// backup's. Every condominium and period made before the mark was kept has
// the mark 0: two of them, nothing tells apart. So:
//   - a registry record that is free (the deletion of its last period
//     emptied it; or a code never used here) is written again, live, for
//     the condominium of the backup, with its period's mark;
//   - a live record whose mark is the period's is the same condominium: the
//     restore goes on as it always did;
//   - a live record whose mark is another one belongs to another
//     condominium: one that took the code after the backup's was deleted
//     (or the backup's took it after), or one made on the same code in
//     another folder or office: the restore is refused before anything is
//     written.
// A registry that cannot be read, or without a record for the code (not one
// the program made: every code has its record), is left to the restore as
// it is.
#pragma once

#include "maintenance/Ripristino.h"
#include "storage/records/DatiCondominio.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace zp {

// For the periods a restore puts in place, as `gestioni` (condominium code
// -> the codes of its periods), extracted into the operation's folder
// `appoggio`, reads the registry of `cartella` under the restore's hold and
// gives the records to write into it (`registri`: code and record) and the
// condominiums they bring back (`riportati`). A condominium registered
// again gets the description "Condominio" and its code ("Condominio 003"),
// with " (2)", " (3)"... when that is taken, its buildings and units as its
// periods' units and the split among buildings show them, and the number of
// its last allocation table; the user completes the rest. Returns 0, or -11
// with the reason in `errore` when a code is held by another condominium
// than the backup's. A free record that still holds buildings and their
// units (as a deletion of another version left it) gives them to the
// condominium registered again; otherwise they come from its archives.
int RegistriDelRipristino(const QString& cartella, const QString& appoggio,
                          const std::map<QString, QStringList>& gestioni,
                          std::vector<std::pair<QString, DatiCondominio>>& registri,
                          std::vector<CondominioRiportato>& riportati, QString* errore);

// With the registry taken from a backup (its archive extracted into the
// operation's folder `appoggio` as `registro_backup`, a name without
// extension): every condominium whose periods stand in the data folder
// `cartella` once restored (the backup's, `gestioni`, and the folder's
// own that stand as the program makes them: GestioneInPiedi) and whose
// record that registry leaves free is kept within reach. The record the
// folder's registry holds for it, live, is kept as it is (its description
// made unique when the backup's registry gives it to another condominium:
// the one it had in `descrizione_prima`); else it is registered again as
// RegistriDelRipristino does. A condominium the backup's registry holds
// live with no period standing once restored is freed (`tolto`), as the
// deletion of its last period frees it: no list would offer a period of
// it. The records go into `registri` (to be written into the registry
// after it is put in place), the condominiums into `tenuti`. Called under
// the restore's hold of the whole folder.
void RegistriTenuti(const QString& cartella, const QString& appoggio, const QString& registro_backup,
                    const std::map<QString, QStringList>& gestioni,
                    std::vector<std::pair<QString, DatiCondominio>>& registri,
                    std::vector<CondominioRiportato>& tenuti);

// Whether the condominium `codice` is live (its record active) in the
// registry archive `registro` (a full name without extension).
bool CondominioAttivoNelRegistro(const QString& registro, const QString& codice);

} // namespace zp
