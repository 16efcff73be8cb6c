// What this workstation knows of the period it works in, and the check
// that every registration makes against it.
//
// The choice of the period notes the period as it finds it: the files of
// its archives, every one of them, as the store finds them (at the names
// the program gives them, or in another letter case; a restore of a backup
// puts others in their place, under the names of its entries), and whether
// it is consolidated (the choice says so). While this workstation works in
// it, another one may consolidate the period, or put other archives in its
// place: what the windows here show and what a
// registration relies on is then no longer what the period holds. So the
// group of writes of every registration, once it holds the period (see
// GruppoScritture::Prendi: after waiting for such a command of another
// workstation to end), checks the period against what is known of it. Found
// consolidated, or with other archives (any of them another file, or no
// longer found where it was), since this workstation knew it, the
// registration writes nothing and the user is told, once, in words; so are
// the registrations that the same command goes on to make (without a second
// word). From the user's next command on, what he was told is known: a
// consolidated period then takes registrations as one chosen knowingly does
// (what is registered in it is not carried into the next period unless the
// consolidation is repeated), and the archives now in place are the
// period's.
#pragma once

#include <QString>

#include <cstdint>

namespace zp {

// The status of a group that the check refused (the user told already):
// nothing of it was written. Errore_archivi says nothing more of it.
inline constexpr int16_t kGestioneCambiata = 90;

// The choice of the current period: it is known as it is now, consolidated
// when `consolidata` (the choice found it so and tells the user). Standing
// as the program makes a period, it takes no write from now on once it no
// longer does (InUsoEliminato::Incompleta).
void GestioneScelta(bool consolidata);

// This workstation knows that the current period is consolidated: it
// consolidated the period itself, or was told so.
void ConsolidazioneDetta();

// This workstation put the archives of the current period in place itself
// (it restored a backup): they are known as they are now (when the
// period was chosen here).
void ArchiviGestioneRinnovati();

// Under the hold of a group that takes archives of the current period:
// whether the period is as this workstation knows it. 0 when it is (of a
// period set without the choice, by parts of the program that run without
// it, only the consolidation is known: not told); otherwise
// kGestioneCambiata, the user told (at the first refusal of a command),
// stato_archivi keeping its value.
int16_t ControllaGestioneNota();

// The record of the condominium `codice` in the registry, read again now:
// live (active), free (deleted, on this or another workstation), or not
// read (the registry or the record cannot be read; nothing tells).
enum class CondominioNelRegistro : uint8_t { NonLetto, Attivo, Libero };
CondominioNelRegistro CondominioNelRegistroOra(const QString& codice);

// What another workstation deleted of what this one works in.
enum class InUsoEliminato : uint8_t {
    Niente,
    Gestione,   // the period in use (its condominium still registered)
    Condominio, // the condominium in use, its last period with it
    // The period in use, that stood as the program makes a period when it
    // was chosen, no longer does, though files of it are still there (an
    // archive of it removed, or replaced by something else, by another
    // user): it takes no write (vmx::VmxPeriodInUse) until it stands again.
    Incompleta,
};

// Looked at now: the period in use has none of its archives in the data
// folder (at the names the program gives them, in any letter case) while
// the folder holds the registry of the condominiums: another workstation
// deleted the period, and the condominium with it when the registry holds
// its record free. With files of it still there, Incompleta when it no
// longer stands though it did when it was chosen. Niente with no period in
// use, while it stands (or, set without the choice, any archive of it is
// there), and when the registry is not found either (the whole folder
// moved away, or its disk not reachable: no deletion).
InUsoEliminato InUsoEliminatoOra();

// What the user is told of it (not of Niente): what is gone, by its codes,
// deleted on another workstation (of Incompleta: every file missing or
// wrong in it); then `esito`, what the command did and what it leaves to
// do ("L'operazione non è stata eseguita: "), which leads into "scegliere
// un'altra gestione" (or "un altro condominio") "con "Scelta condominio"
// (menu Archivi)." (of Incompleta, into the steps that get the user through
// from this period: Passi_gestione_incompleta).
QString Testo_in_uso_eliminato(InUsoEliminato cosa, const QString& esito);

// For a failure of an archive of the period or condominium in use (its
// reporter's number; 0: any of them): when it is gone (InUsoEliminatoOra)
// the user is told so, in words, once in a command (a beep, style 48, as
// Rifiuto_spiegato tells it); told already in the same command, nothing is
// shown again. True when it is gone. Errore_archivi calls it for an
// archive that could not be found (and counts it for Rifiuti_spiegati
// either way), and a command that cannot go on without the period calls it
// first.
bool Rifiuto_in_uso_eliminato(int16_t archivio = 0);

// As Rifiuto_in_uso_eliminato, for what works on the condominium in use
// alone (its own archives, its record in the registry): true, the user
// told, only when the condominium itself is gone (InUsoEliminato::
// Condominio); its period alone deleted, false and nothing is told.
bool Rifiuto_condominio_eliminato();

// Whether the message `testo` was told already in the command under way:
// true then; otherwise false, and it counts as told from now until the
// command ends. What the archives of a command fail with, told once.
bool Gia_detto_nel_comando(const QString& testo);

// Whether the command under way has told the user (Rifiuto_in_uso_eliminato)
// that the period or condominium in use is gone: what it read since is not
// there, and nothing it goes on to make of it (a print, a registration) is
// made.
bool In_uso_eliminato_detto();

} // namespace zp
