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
#include <memory>
#include <vector>

namespace zp {

class GestioniCartella {
public:
    // One look at the data folder (cartella_dati): every condominium's
    // periods.
    GestioniCartella();
    // One look at the periods of `condominio` alone: of any other
    // condominium Di and Ultima give nothing.
    explicit GestioniCartella(const QString& condominio);

    // The codes ("01" to "99") of the periods of `condominio` in the
    // folder, in ascending order.
    QStringList Di(const QString& condominio) const;

    // The last period of `condominio`: the highest-numbered whose archive
    // "ges" opens (it is closed again); empty when none does. stato_archivi
    // holds the status of the last open tried.
    QString Ultima(const QString& condominio) const;

    // The periods of a condominium, by period number (1 to 99).
    using Periodi = std::bitset<100>;

private:
    const Periodi& PeriodiDi(const QString& condominio) const;

    // Indexed by the condominium's code ("000" to "999"); null when the
    // folder could not be listed.
    std::shared_ptr<const std::vector<Periodi>> periodi_;
};

// A period of a condominium whose archive "ges" opens.
struct GestioneTrovata {
    QString codice;       // "01" to "99"
    DatiGestione record;  // its period record; as made when not read
    bool letta = false;   // whether the period record could be read
};

// The periods of `condominio` whose archive "ges" opens, in ascending
// order, from one look at the data folder; stato_archivi is left as it was.
std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio);

// The last period of `condominio` (GestioniCartella::Ultima) from a look of
// its own.
QString UltimaGestione(const QString& condominio);

} // namespace zp
