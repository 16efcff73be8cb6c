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
// The same rule holds whatever the restore does with the registry: a
// backup of every archive restored with the registry of the backup would
// put that registry's record over the folder's as well, so it too is
// refused where a code holds another condominium (CondominiAltrui). A
// registry that cannot be read, or without a record for the code (not one
// the program made: every code has its record), is left to the restore as
// it is.
//
// No two condominiums of the registry carry one mark: a period whose mark
// (other than 0) is that of another condominium the registry keeps is a
// copy of one of its periods made outside the program (its files copied
// under another code), not a condominium of its own. It is never
// registered under that mark: a copy in the data folder is left as it is,
// a copy in the backup is not restored, and the restore names each one
// (GestioneCopia).
#pragma once

#include "maintenance/Ripristino.h"
#include "storage/records/DatiCondominio.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace zp {

// A condominium of a backup whose code holds, live in the data folder's
// registry, a condominium with another mark.
struct CondominioAltrui {
    QString codice;
    QString nel_backup;     // its description in the backup's registry; empty when unknown
    QString nella_cartella; // the description of the one registered in the folder
};

// The condominiums of a backup that are not those the registry of the data
// folder `cartella` keeps at their codes: for each code of `gestioni`
// (condominium code -> the codes of its periods, extracted into the
// operation's folder `appoggio`), one of its periods carries another mark
// than the folder's live record of the code (also when only one of the two
// is 0: only two condominiums made before the marks were kept are not told
// apart). With `registro_backup` (the backup's registry extracted into the
// operation's folder, a full name without extension; empty when the backup
// holds none) the condominium is described as that registry describes it;
// with `con_registro` too (that registry takes the folder's place) a code
// that registry keeps live, of which the backup holds no period and the
// folder has periods standing, is compared by the mark of its record. Read
// under the restore's hold of the whole folder, before anything is written:
// any condominium found stops the restore (TestoCondominiAltrui).
std::vector<CondominioAltrui> CondominiAltrui(const QString& cartella, const QString& appoggio,
                                              const std::map<QString, QStringList>& gestioni,
                                              const QString& registro_backup, bool con_registro);

// The refusal of a restore that would replace the condominiums `altrui`
// (not empty): each code named with both descriptions, that nothing was
// changed, and what gets the backup's condominiums back without touching
// this folder's.
QString TestoCondominiAltrui(const std::vector<CondominioAltrui>& altrui);

// For the periods a restore puts in place, as `gestioni` (condominium code
// -> the codes of its periods), extracted into the operation's folder
// `appoggio`, reads the registry of `cartella` under the restore's hold and
// gives the records to write into it (`registri`: code and record) and the
// condominiums they bring back (`riportati`). A condominium registered
// again gets the description "Condominio" and its code ("Condominio 003"),
// with " (2)", " (3)"... when that is taken, its buildings and units as its
// periods' units and the split among buildings show them, and the number of
// its last allocation table; the user completes the rest. Called once
// CondominiAltrui found no code held by another condominium: a live record
// is the backup's condominium. A free record that still holds buildings
// and their units (as a deletion of another version left it) gives them to
// the condominium registered again; otherwise they come from its archives.
// A period of a free code carrying the mark of a condominium the registry
// keeps (or of one registered again before it) is a copy: it goes into
// `copie` and makes no condominium (a code whose periods are all copies is
// not registered).
void RegistriDelRipristino(const QString& cartella, const QString& appoggio,
                           const std::map<QString, QStringList>& gestioni,
                           std::vector<std::pair<QString, DatiCondominio>>& registri,
                           std::vector<CondominioRiportato>& riportati, std::vector<GestioneCopia>& copie);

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
// after it is put in place), the condominiums into `tenuti`. A period
// (the backup's or the folder's) carrying the mark of a condominium the
// registry keeps once restored (the backup's registry's live ones with a
// period standing, and those kept before it) is a copy: it goes into
// `copie` and makes no condominium; a code whose periods are all copies is
// neither kept nor registered. The condominiums `non_intere` have periods
// restored that do not stand (GestioneNonIntera): they are not freed, nor
// registered again for those. Called under the restore's hold of the whole
// folder.
void RegistriTenuti(const QString& cartella, const QString& appoggio, const QString& registro_backup,
                    const std::map<QString, QStringList>& gestioni,
                    std::vector<std::pair<QString, DatiCondominio>>& registri,
                    std::vector<CondominioRiportato>& tenuti, std::vector<GestioneCopia>& copie,
                    const QStringList& non_intere = {});

// Whether the condominium `codice` is live (its record active) in the
// registry archive `registro` (a full name without extension).
bool CondominioAttivoNelRegistro(const QString& registro, const QString& codice);

} // namespace zp
