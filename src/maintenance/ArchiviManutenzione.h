// The lists of archives that the index rebuild, the deletion, the
// duplication and the restore walk.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zp {

// The archives of the index rebuild, in their order, with their scope.
enum class AmbitoArchivio { Gestione, Condominio, Globale };
struct ArchivioManutenzione {
    const char* breve;
    AmbitoArchivio ambito;
};
const std::vector<ArchivioManutenzione>& ArchiviRicostruzione();
// The rebuild's data file of an archive: its name and ".isd".
QString FileRicostruzione(const ArchivioManutenzione& a, const QString& cartella, const QString& condominio,
                          const QString& gestione);

// The archives a deletion removes: the period's, in order, then, with its
// last period, the condominium's own (the withholding archive included).
const std::vector<const char*>& ArchiviGestioneDaCancellare();
const std::vector<const char*>& ArchiviCondominioDaCancellare();

// The archives a duplication copies: the condominium's, then the period's.
const std::vector<const char*>& ArchiviCondominioDaDuplicare();
const std::vector<const char*>& ArchiviGestioneDaDuplicare();

// The archives that a backup of the period `gestione` of `condominio`
// always holds (one of the whole folder as well), by their names (codes
// and short name, without folder): every archive of the period (its
// sixteen) and its condominium's own archives but the withholding tax's
// (`mra`, `Kra`), which a condominium may lack (one made before `Kra`
// existed, or duplicated, has no `Kra` until it is opened), in the
// catalogue's order. A restore takes a period whole: all of these or none.
QStringList ArchiviGestioneIntera(const QString& condominio, const QString& gestione);

} // namespace zp
