// The periods of the condominiums as the data folder holds them, found with
// one look at the folder instead of an attempt to open each of the 99
// period names.
//
// A period is there when its archive "ges" is ("<condominium><period>ges",
// in any letter case, as the archives are opened). That its file is listed
// does not say that it opens: a damaged one is passed over by the open
// that follows, as it was when each name was tried.
//
// The names come from the listing of the data folder that the store keeps
// for its openings (vmx::VmxFolderNames): read again whenever the folder
// changed since, so a period made, deleted or renamed by another
// workstation is seen at the next look as at the next open. When the
// folder cannot be listed every period code is given, and the opens decide
// as they did one by one.
#pragma once

#include "storage/records/DatiGestione.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <map>
#include <memory>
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

class GestioniCartella {
public:
    // One look at the data folder (cartella_dati): every condominium's
    // periods.
    GestioniCartella();
    // One look at the periods of `condominio` alone: of any other
    // condominium Di and Ultima give nothing.
    explicit GestioniCartella(const QString& condominio);
    // The same from the data folder's names `nomi` read already (those of
    // `condominio` among them, as a command holding it read them).
    GestioniCartella(const QString& condominio, const std::vector<std::string>& nomi);

    // The codes ("01" to "99") of the periods of `condominio` in the
    // folder, in ascending order.
    QStringList Di(const QString& condominio) const;

    // The last period of `condominio`: the highest-numbered whose archive
    // "ges" opens (it is closed again); empty when none does. stato_archivi
    // holds the status of the last open tried. An archive "ges" whose
    // database stands without its other two files (a copy of it made by
    // hand) is not opened: the store's open would make them beside it.
    QString Ultima(const QString& condominio) const;

    // The periods of a condominium, by period number (1 to 99).
    using Periodi = std::bitset<100>;
    // Whether the archive "ges" of a period listed stands with its three
    // files, so that it may be opened.
    bool Apribile(const QString& condominio, const QString& gestione) const;

    struct Elenco {
        std::vector<Periodi> periodi; // by the condominium's code
        std::vector<Periodi> interi;  // those whose "ges" has its three files
    };

private:
    const Periodi& PeriodiDi(const QString& condominio) const;

    // Indexed by the condominium's code ("000" to "999"); null when the
    // folder could not be listed.
    std::shared_ptr<const Elenco> periodi_;
};

// A period of a condominium whose archive "ges" opens (GestioniCartella::Ultima).
struct GestioneTrovata {
    QString codice;       // "01" to "99"
    DatiGestione record;  // its period record; as made when not read
    bool letta = false;   // whether the period record could be read
};

// The periods of `condominio` that stand (GestioneInPiedi) and whose
// archive "ges" opens, in ascending order, from one look at the data
// folder; stato_archivi is left as it was. What stands at a period's names
// without making a period (a copy of its "ges" alone, in any letter case,
// or of a few of its archives) is not a period: it is not offered, and
// nothing of it is opened. When the folder cannot be listed every period
// whose "ges" opens is given, as the opens decide.
std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio);
// The same from the data folder's names `nomi` read already (those of
// `condominio` among them).
std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio, const std::vector<std::string>& nomi);

// The last period of `condominio` (GestioniCartella::Ultima) from a look of
// its own.
QString UltimaGestione(const QString& condominio);

} // namespace zp
