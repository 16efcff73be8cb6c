// A period that does not stand (an archive of it removed, renamed or
// replaced by another user or another program), as the user is told of it
// wherever he meets it: what is wrong with it, every fault named, and the
// steps that get him through from where he is, with a backup of the
// period and without one. The first step is always the one the others
// need: something that is no file at an archive's name (a folder, a named
// pipe, a link) stops the restore and the deletion alike until whoever put
// it there takes it away.
#pragma once

#include "storage/GestioniCartella.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zp {

// Where the user meets the period.
enum class DoveIncompleta : uint8_t {
    InUso,  // the period in use, a command refused: he works in it
    Scelta, // chosen in the choice of condominium and period
    Elenco, // a report across condominiums left its condominium out
};

// What the steps can name besides the faults.
struct SituazioneIncompleta {
    // Another period can be chosen (AltraGestioneDaScegliere): the restore
    // and the deletion are reached from it. Without one they are reached
    // from a new condominium (or from a backup of every archive restored).
    bool altra = true;
    // The period is its condominium's only one (GestioniCartella::
    // SolaElencata): deleting it deletes the condominium.
    bool unica = false;
};

// What keeps the period from standing, every fault named, in small letters:
// "mancano i file "00201mc.ISM" (archivio "movimenti spese") e "00201sd.ISM"
// (archivio "scadenze"), eliminati o spostati da un altro utente o da un
// altro programma; al posto del file ... c'è una cartella, messa lì ...".
// `cartella` is the data folder (the owner of a file this user may not read
// is named).
QString Testo_difetti_gestione(const std::vector<DifettoGestione>& difetti, const QString& cartella);

// The same in short, for the period's entry in a list of periods:
// "incompleta: mancano "00201mc.ISM" e "00201sd.ISM"".
QString Testo_difetti_breve(const std::vector<DifettoGestione>& difetti);

// The entry of a period in a list of periods: its description, and what is
// wrong with it when it does not stand; "gestione 01" for a description
// that could not be read.
QString Voce_gestione(const GestioneNellaCartella& g);

// The steps that get the user through, from `dove`, in small letters and
// ending with a full stop: what stands at an archive's name taken away by
// whoever put it there, the permission to read granted, a file renamed
// given its name back, the missing files put back or the period's backup
// restored; without a backup, the period deleted ("Cancellazione
// archivi"). The menus are named as the program names them.
QString Passi_gestione_incompleta(const std::vector<DifettoGestione>& difetti, DoveIncompleta dove,
                                  const SituazioneIncompleta& situazione);

// What a window that offers periods says, from `dove`, of the period `g` of
// the condominium `condominio` (its code) described `descrizione` when it is
// chosen and cannot be opened: why, and what to do. Without another period
// to choose (situazione.altra false), the choice of the period says that
// the window that follows lets the user register a new condominium or
// restore a backup.
QString Testo_gestione_non_usabile(const QString& condominio, const QString& descrizione,
                                   const GestioneNellaCartella& g, const SituazioneIncompleta& situazione,
                                   DoveIncompleta dove = DoveIncompleta::Scelta);

// What the deletion of archives says of the period `g` of `condominio`
// (code and description) when something that is no file stands at the
// name of one of its archives (`difetti`, those of kind NonFile): the
// program did not make it and does not delete it; nothing was deleted;
// whoever put it there is to take it away, then the deletion repeated.
QString Testo_cancellazione_non_file(const QString& condominio, const QString& descrizione,
                                     const GestioneNellaCartella& g, const std::vector<DifettoGestione>& difetti);

// The step that takes away what is no file at the names of `difetti` (of
// kind NonFile): "far eliminare o rinominare da chi l'ha messa la cartella
// "00101sf.ISM" (è dell'utente "rossi")", in small letters.
QString Testo_togliere_non_file(const std::vector<DifettoGestione>& difetti);

// The faults among `difetti` of kind NonFile: what the restore and the
// deletion cannot go past.
std::vector<DifettoGestione> NonFile(const std::vector<DifettoGestione>& difetti);

} // namespace zp
