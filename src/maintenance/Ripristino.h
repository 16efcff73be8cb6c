// The restore of a backup: the entries of its zip file checked, and the
// archives they hold put in the data folder, all of them or none.
#pragma once

#include "maintenance/Backup.h" // Avanzamento

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace zp {

// Whether an entry of a backup zip may be restored: a plain file name (no
// folder, drive, absolute path or "..") of an archive file (".ISM", ".ISD",
// ".ISF") or of a backup-date file ("...BK.DAT"), letters without case.
bool VoceRipristinabile(const QString& nome);

// The entries of the zip file `percorso`, checked. Returns 0 with the
// entry names in `voci`; a non-zero code (libzip's for a file that is not a
// zip, -2 for an entry that may not be restored, -3 for two entries of one
// name (the entry named, and that it is there twice), -4 for a zip without
// entries, -5 for an entry stored as a symbolic link) with a description in
// `errore`.
int LeggiPianoRipristino(const QString& percorso, QStringList& voci, QString* errore = nullptr);

// A condominium that a restore registered again: its periods came back with
// the restore and its registry record was free (its last period deleted
// since the backup, or a code never used in this folder).
struct CondominioRiportato {
    QString codice;
    QString descrizione;    // the one it was given ("Condominio 003")
    bool cancellato = false; // the code had held a condominium, deleted
    // Kept within reach by a restore that took the registry from the
    // backup: its periods stand in the data folder and the backup's
    // registry leaves its record free. `mantenuto`: the folder's record of
    // it kept as it was (description, address, buildings); otherwise
    // registered again as above.
    bool dalla_cartella = false;
    bool mantenuto = false;
    // Kept, with the description `descrizione` instead of the one it had,
    // `descrizione_prima`, which the backup's registry gives to another
    // condominium; empty when kept as it was.
    QString descrizione_prima{};
    // Live in the backup's registry, with no period standing in the data
    // folder once restored: left out of the registry (its record freed, as
    // the deletion of its last period frees it), `descrizione` the one it
    // had there. No list would offer a period of it.
    bool tolto = false;
};

// A period whose mark is that of another condominium the registry keeps
// (RegistroRipristino.h): a copy of one of that condominium's periods,
// made outside the program under another code. It is not registered as a
// condominium of its own.
struct GestioneCopia {
    QString codice;   // the code and period it stands at
    QString gestione;
    QString di;             // the code of the condominium whose mark it carries
    QString descrizione_di; // that condominium's description
    // In the backup: not restored (the data folder's files at its names
    // stay as they are). Otherwise in the data folder, left as it is.
    bool dal_backup = false;
};

// A line of the restore's message naming the copy `c`: where it stands,
// whose mark it carries and what was done with it.
QString TestoGestioneCopia(const GestioneCopia& c);

// A period of which a backup holds some archives but that does not stand
// in it as the program makes a period: some of the archives a backup of it
// holds (ArchiviGestioneIntera) are not in it, or are damaged there, or its
// period record archive "ges" is. It was so in the data folder the backup
// was made of (another user or program removed, renamed or damaged its
// files), and it comes back as it was, or not at all.
struct GestioneNonIntera {
    QString codice;
    QString gestione;
    QStringList mancanti;   // archives (codes and short name) not in the backup
    QStringList danneggiati; // files of its archives damaged in the backup: not restored
    enum class Esito {
        // Restored as it was: its files in the backup, the others it lacks
        // not in the data folder either.
        Ripristinata,
        // Not restored, with all of its condominium: the data folder holds
        // archives it lacks (which would stand beside the backup's), or
        // archives of its condominium when nothing in the backup tells
        // whose it is (no archive "ges" of any of its periods).
        CondominioNellaCartella,
        // Not restored: its condominium is not in the list of condominiums,
        // no period of it in the backup stands, and it could not be
        // registered again from this period (its period record not sound
        // in the backup, the registry of the backup restored, no free
        // record of its code, or a copy of another condominium's).
        SenzaCondominio,
    } esito = Esito::Ripristinata;
};

// The lines of the restore's message for the periods `non_intere`.
QStringList TestoGestioniNonIntere(const std::vector<GestioneNonIntera>& non_intere);

// Restores the zip file `percorso` into `cartella`, all of it or nothing.
// Every entry is checked (LeggiPianoRipristino); each one to be restored
// must expand to no more than the restore's limit (eight times the folder's
// largest archive file, at least 256 MB: another file beyond it is left out
// into `esclusi` unread) and all together must fit the free space of the
// folder's disk (-6 otherwise), all before anything is written. The
// entries are then extracted whole, their checksums verified, into the
// folder of the restore's operation inside `cartella` (VmxOperazione.h);
// one whose first bytes show it is no archive file of the store is not
// written on (left out into `esclusi` when it is no archive of the program
// by its name). An archive of the program by its name (a catalogue's short
// name after no code, a condominium's or a condominium's and period's)
// that is not sound (the store's check of its database fails: random bytes,
// cut short, a page changed; its marker or lock file not the store's)
// stops the restore (-7, the files named) when it is an archive of the
// whole folder, of a period that stands in the backup (all the archives a
// backup of it holds are there, its "ges" sound), or of a condominium with
// such a period: the archives of a condominium are restored together or
// not at all. So does a database that holds the description (key length,
// flags, record layout) of another archive of the catalogue than the one
// its name says (-9, the files named and what they hold): the bytes of
// another archive under its name would read no row. A period of the backup
// that does not stand in it (GestioneNonIntera: it was so in the folder the
// backup was made of) comes back as it was, its damaged files left out,
// when nothing in the data folder would stand beside it (no archive it
// lacks, and, when no archive "ges" of its condominium in the backup tells
// whose it is, no archive of its condominium) and its condominium is kept
// live by the registry in place after the restore or has a period standing
// in the backup; otherwise its condominium's files (or the period's, for
// want of a registered condominium) are left out, the folder's files
// staying as they are: each named in `non_intere`. A backup left with
// nothing to restore that way is refused (-10, each period named with the
// archives missing). Another file of the zip that is not an archive of the
// program is left out, named in `esclusi`, and the data folder's file of
// that name stays as it is. With nothing left to restore: -8. Only then are
// the registry's files "condo.IS?" set aside as "tmpcondo.IS?" (a copy that
// cannot be written, or a symbolic link in the copy's place, stops the
// restore before anything is replaced; nothing is ever written through a
// link), and every file takes its place in the data folder (names matched
// without case, the store journal of a file replaced removed), all of them
// or none, also across a crash: a restore a crash interrupted is completed
// at the next start of the program or run of the restore. The registry's
// files are taken from the zip only with `con_registro`; the set-aside copy
// "tmpcondo.IS?" held by a zip is never restored. When the registry is not
// taken from the zip, a condominium whose periods stand in the backup and
// whose registry record is free is registered again, its record written by
// the same operation after its archives (named in `riportati`), and a code
// that another condominium holds now stops the restore before anything is
// written (-11, the code named): see RegistroRipristino.h. Returns 0, or a
// non-zero code with a description in `errore`; on failure the data folder
// holds what it held before (but the set-aside registry copy when the
// failure came after it). Only what the program makes is restored: an
// entry naming a condominium or period with a code no list offers
// (NomeConCodiciFuoriElenco: 000, 0a1, 1000, a period 00, 100 or AB,
// full-width digits) stops the restore before anything is written
// (-12, the entries named); a condominium's own archives without any of
// its periods for a condominium the registry does not keep live, is left
// out and named in `fuori_elenco` (a backup holding nothing else is refused
// before anything is written: -12, the entries named). With the
// registry of the backup, a condominium whose periods stand in the folder
// and whose record that registry leaves free stays in it (RegistriTenuti),
// named in `riportati`. Whatever the registry, a condominium of the backup
// whose code holds another condominium in the folder (CondominiAltrui)
// stops the restore before anything is written (-11, each code named with
// both descriptions). A period that is a copy of another condominium's
// (GestioneCopia) is not registered: one of the backup is not restored,
// one of the folder is left as it is, each named in `copie`; a backup
// holding nothing else is refused before anything is written (-13, the
// copies named).
int Ripristina(const QString& percorso, const QString& cartella, bool con_registro,
               const Avanzamento& avanzamento = {}, QString* errore = nullptr, QStringList* esclusi = nullptr,
               std::vector<CondominioRiportato>* riportati = nullptr, QStringList* fuori_elenco = nullptr,
               std::vector<GestioneCopia>* copie = nullptr, std::vector<GestioneNonIntera>* non_intere = nullptr);

// A size told to the user: in KB below 1 MB, else in MB to one decimal
// (Italian figures: "1,5 MB"); rounded up with `eccesso` (what is needed),
// down without (what there is), so that what is needed never reads as what
// there is when it is more.
QString Dimensione(qint64 byte, bool eccesso);

} // namespace zp
