// The periods of the condominiums as the data folder holds them, found with
// one look at the folder instead of an attempt to open each of the 99
// period names, and the one rule by which a period is there: it stands as
// the program makes a period (GestioneInPiedi).
#pragma once

#include "storage/records/DatiGestione.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zp {

struct VoceCatalogo;

// What the name of a file says of the archive it belongs to, read by the
// one rule that the lists of periods, the creation's choice of a code and
// the restore's checks all go by: a short name of the catalogue, then
// ".ISM", ".ISD" or ".ISF" (letters without case), preceded by nothing for
// an archive of the whole folder, by a condominium's code "001" to "999"
// for one of its own archives, by that code and a period's "01" to "99"
// for an archive of the period. Codes are ASCII digits, as the store's
// listing and every list read them: no other digit, no period 00 or 100, no
// condominium 000 or 1000.
struct NomeDiArchivio {
    const VoceCatalogo* voce = nullptr;
    QString condominio; // empty for an archive of the whole folder
    QString gestione;   // empty but for an archive of a period
    QString breve;      // the short name as the file spells it
};
// Whether `nome` (a file name with its extension, no folder) names a file
// of an archive of the program; what it says goes into `letto`.
bool LeggiNomeArchivio(const QString& nome, NomeDiArchivio* letto = nullptr);
// Whether `nome` is shaped as the name of an archive of a condominium or a
// period yet carries codes no list offers: a short name of the catalogue
// and an archive's extension after a prefix holding a digit (of any
// script) that is not a code of the rule above ("00001ges.ISM",
// "00200ges.ISM", "001100ges.ISM", "100001ges.ISM", full-width digits).
bool NomeConCodiciFuoriElenco(const QString& nome);

// Whether the period `gestione` of the condominium `condominio` stands in
// the folder `cartella` as the program makes a period: the three files of
// each of its archives are there (named by the rule above, letters without
// case) as plain files (no link, folder, named pipe...), and its archive
// "ges" is a database the store reads as its own. A name that is not is
// never opened, written or changed: only the database of "ges" is opened,
// once its files are all plain files.
bool GestioneInPiedi(const QString& cartella, const QString& condominio, const QString& gestione);
// Whether every archive of the period `gestione` of `condominio` has its
// three files in `cartella` as plain files: GestioneInPiedi but for its
// look at the database of "ges", which is not opened. A period complete
// that does not stand has a "ges" the store does not read as its own (or
// this user may not read).
bool GestioneCompleta(const QString& cartella, const QString& condominio, const QString& gestione);
// The periods standing (GestioneInPiedi) in `cartella`, by condominium:
// code -> the codes of its periods, ascending. With `condominio`, of that
// condominium alone.
std::map<QString, QStringList> GestioniInPiedi(const QString& cartella, const QString& condominio = QString());
// The same among the names `nomi` of `cartella` read already (any names:
// those of no period's archive are passed over).
std::map<QString, QStringList> GestioniInPiediTraINomi(const QString& cartella, const QStringList& nomi);
// What stands in `cartella` at the names of the archives of the period
// `gestione` of `condominio` (a file, a folder or anything else whose name
// reads as one of its archives' by the rule above, letters without case),
// as spelt there, in byte order: empty when nothing does. Only the names
// are looked at.
QStringList NomiDellaGestione(const QString& cartella, const QString& condominio, const QString& gestione);

// What keeps a period from standing, one name at a time: a file of one of
// its archives missing, something else than a plain file at its name, a
// file this user may not read, or a database of its record ("ges") that is
// no archive of the store.
struct DifettoGestione {
    enum class Tipo : uint8_t {
        Manca,        // nothing at `file`, the name the program gives it
        NonFile,      // at `file` stands what `modo` says (a folder, a link, a named pipe...)
        NonLeggibile, // `file`, a plain file, is one this user may not read
        NonArchivio,  // `file`, the database of the period's record, is no archive of the store
    };
    Tipo tipo = Tipo::Manca;
    QString file; // its name in the folder (as found there, or as the program gives it)
    uint32_t modo = 0; // NonFile: the type of what stands there, as the system gives it (st_mode)
    // Of a file missing: a plain file of the folder whose name reads as
    // that file's renamed ("00201sd_vecchio.ISM" for "00201sd.ISM"); empty
    // when there is none.
    QString rinominato;
};

// What stands at the name `nome` of the folder `cartella` where a file of
// an archive is to be, looked at without following a link or opening it:
// nothing when it is a plain file this user may read; else the fault, of
// kind Manca (nothing there), NonFile (what stands there, in `modo`) or
// NonLeggibile, its `file` being `nome`. The one judgement of a file of an
// archive that the lists of periods and the commands that read archives
// go by.
std::optional<DifettoGestione> DifettoDelFile(const QString& cartella, const QString& nome);

// What keeps the period `gestione` of `condominio` from standing in
// `cartella` (GestioneInPiedi), every fault named: empty when it stands.
// An archive whose database is missing is named by its database alone.
// With `lati_rifatti`, the lock and marker files of an archive whose
// database is there count as there when missing, as the store makes them
// again for the period in use (vmx::VmxPeriodInUse). Only the names are
// looked at, each without following a link or opening it, but the
// database of "ges" once every file of it is a plain file.
std::vector<DifettoGestione> DifettiGestione(const QString& cartella, const QString& condominio,
                                             const QString& gestione, bool lati_rifatti = false);
// The same among the names `nomi` of `cartella` read already (those of the
// period among them).
std::vector<DifettoGestione> DifettiGestioneTraINomi(const QString& cartella, const QString& condominio,
                                                     const QString& gestione, const std::vector<std::string>& nomi,
                                                     bool lati_rifatti = false);

// What stands, among the names `nomi` of `cartella` read already, at the
// names of the files of the archives of the period `gestione` of
// `condominio` that is no plain file (a folder, a named pipe, a link...):
// faults of kind NonFile, each looked at without following it or opening
// it, nothing else looked at.
std::vector<DifettoGestione> NonFileTraINomi(const QString& cartella, const QString& condominio,
                                             const QString& gestione, const std::vector<std::string>& nomi);

// A period of a condominium that stands (GestioneInPiedi) and whose archive
// "ges" opens.
struct GestioneTrovata {
    QString codice;       // "01" to "99"
    DatiGestione record;  // its period record; as made when not read
    bool letta = false;   // whether the period record could be read
};

// A period of a condominium as the lists that offer periods show it: one
// that stands and whose archive "ges" opens, or one that the program made
// and another user broke (an archive of it removed, renamed or replaced):
// more than half of its archives still have their database at their
// names, and what keeps it from standing is named. A few archives copied by
// hand at a period's names make none.
struct GestioneNellaCartella {
    QString codice;        // "01" to "99"
    bool in_piedi = false; // it stands and its archive "ges" opens
    bool letta = false;    // its period record was read
    DatiGestione record;   // as made when not read
    std::vector<DifettoGestione> difetti; // empty when it stands
};

// The periods of the condominiums as one look at the data folder finds
// them. Every list and report of the program that looks for a
// condominium's periods, or for its last one, goes through here (or
// GestioniCondominio, UltimaGestione), so that all of them judge a period
// by one rule: it stands as the program makes a period (GestioneInPiedi)
// and its archive "ges" opens. What stands at a period's names without
// making one (a copy by hand of its "ges" alone, in any letter case, or of
// a few of its archives) is no period: it is left as it is, and nothing of
// it is opened or read.
//
// The names come from the listing of the data folder that the store keeps
// for its openings (vmx::VmxFolderNames): read again whenever the folder
// changed since, so a period made, deleted or renamed by another
// workstation is seen at the next look as at the next open. When the
// folder cannot be listed every period code is tried, and the opens decide
// as they did one by one.
class GestioniCartella {
public:
    // One look at the data folder (cartella_dati): every condominium's
    // periods.
    GestioniCartella();
    // One look at the periods of `condominio` alone: of any other
    // condominium nothing is given.
    explicit GestioniCartella(const QString& condominio);
    // The same from the data folder's names `nomi` read already (those of
    // `condominio` among them, as a command holding it read them).
    GestioniCartella(const QString& condominio, const std::vector<std::string>& nomi);

    // The codes ("01" to "99") of the periods of `condominio` whose archive
    // "ges" has its database in the folder (any letter case), whether they
    // stand or not, in ascending order.
    QStringList Di(const QString& condominio) const;

    // The periods of `condominio` that stand and whose archive "ges" opens,
    // with their records, in ascending order; stato_archivi is left as it
    // was.
    std::vector<GestioneTrovata> Trovate(const QString& condominio) const;

    // The periods of `condominio` to offer in a list: those of Trovate and
    // those that another user broke (GestioneNellaCartella), in ascending
    // order; stato_archivi is left as it was. The record of a broken one is
    // read only when every file of its archive "ges" is whole.
    std::vector<GestioneNellaCartella> Elencate(const QString& condominio) const;

    // The last period of `condominio`: the highest-numbered of Trovate,
    // looked for from the highest down (the others are not opened); empty
    // when there is none. stato_archivi is left as it was.
    QString Ultima(const QString& condominio) const;
    // The same with its record; nothing when there is none.
    std::optional<GestioneTrovata> UltimaTrovata(const QString& condominio) const;

    // Whether `gestione` is the one period of `condominio` that the lists
    // offer (Elencate): no other of its periods stands, nor has most of
    // its archives at their names. Judged by the names found alone. Without
    // a listing, false.
    bool SolaElencata(const QString& condominio, const QString& gestione) const;

private:
    // The names of the files of the folder that begin with a condominium's
    // and a period's five digits (all, or those of one condominium), in
    // byte order; null when the folder could not be listed.
    std::shared_ptr<const std::vector<std::string>> nomi_;
    // Whether the period `gestione` of `condominio` stands by the names
    // found (GestioneInPiedi); without a listing, true: its open decides.
    // With `apre` the caller opens its archive "ges" next, and that open
    // tells whether the store reads it as its own.
    bool InPiedi(const QString& condominio, const QString& gestione, bool apre) const;
    // UltimaTrovata, its record read when `leggi`.
    std::optional<GestioneTrovata> UltimaAperta(const QString& condominio, bool leggi) const;
};

// The periods of `condominio` that stand and whose archive "ges" opens
// (GestioniCartella::Trovate), from one look at the data folder.
std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio);
// The same from the data folder's names `nomi` read already (those of
// `condominio` among them).
std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio, const std::vector<std::string>& nomi);

// Whether a period other than `gestione` of `condominio` can be chosen: a
// period that stands of a condominium of the registry (of `condominio`
// itself, or of another). Looked for condominium by condominium until one
// is found.
bool AltraGestioneDaScegliere(const QString& condominio, const QString& gestione);

// The last period of `condominio` (GestioniCartella::Ultima) from a look of
// its own.
QString UltimaGestione(const QString& condominio);

} // namespace zp
