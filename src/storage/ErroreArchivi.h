// The archive error reporter: tells the user about a failed call of the
// record store, whose status is in stato_archivi.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include <vector>

namespace vmx {
enum class VmxCause : uint8_t;
struct CartellaLasciata;
struct VmxPeriodState;
}

namespace zp {

// The archives' numbers in the error report, which names each archive.
enum ArchivioErrore : int16_t {
    kArchivioPianoConti = 1,
    kArchivioCt = 2,
    kArchivioCondominio = 3,
    kArchivioProgressivi = 4,
    kArchivioGestione = 5,
    kArchivioTabella = 6,
    kArchivioNominativi = 7,
    kArchivioEdificio = 8,
    kArchivioRipartizioneEdifici = 9,
    kArchivioFornitori = 10,
    kArchivioSpese = 11,
    kArchivioPreventivo = 12,
    kArchivioStraordinario = 13,
    kArchivioScadenze = 14,
    kArchivioConti = 15,
    kArchivioMovimentiConti = 16,
    kArchivioCassa = 17,
    kArchivioMovimentiCassa = 18,
    kArchivioFondi = 19,
    kArchivioMovimentiFondi = 20,
    kArchivioAgenda = 21,
    kArchivioParametri = 22,
    kArchivioModuli = 23,
    kArchivioSceltaModulo = 24,
    kArchivioTt = 25,
    kArchivioScadenzeFornitori = 26,
    kArchivioMovimentiSpese = 27,
    kArchivioRitenute = 28,
    kArchivioParametri2 = 29,
    kArchivioModuloVisuale = 37,
    kArchivioModuloCampi = 38,
    kArchivioModuloRighe = 39,
    kArchivioImpegni = 40,
    kArchivioInterventi = 41,
};

// What the record store knows of its last failure with status 14 beyond the
// status: the text that says what is wrong and what to do for a data
// folder this user cannot write, and for an archive not opened beside a
// commit left half-done that it cannot tell its own, and for a file of the
// data folder found as a symbolic link (named). Empty when the store
// knows nothing more (a damaged disk or file: "ERRORE DISCO").
QString Spiegazione_errore_disco();

// What another user left in the folders of the operations that ran
// (vmx::VmxCartelleLasciate): for each, the folder, what stands in it
// (named as it is: "una cartella "x"", "una pipe con nome (FIFO) "y"", ...)
// and where it was moved aside, or that it could not be and must be moved
// by hand. Empty when there is none.
QString Testo_cartelle_lasciate(const std::vector<vmx::CartellaLasciata>& lasciate);

// Tells the user, in one message, what another user left in the folders of
// the operations a command runs, once the command is over: made before the
// command's operation (its notes of earlier commands forgotten), it shows
// at its end what is left to tell (style 48, title "Attenzione"). A command
// that ends with a message of its own puts the text there (Prendi).
// Made inside a command that has one already (a window's, around the
// command it runs), it leaves everything to that one: it forgets nothing and
// shows nothing, so that the command tells it all in one message. While one
// is alive, a refusal told in words (Rifiuto_spiegato) carries the text in
// its own message.
class AvvisoCartelleLasciate {
public:
    // `precedenti`: the notes taken before it (since the last one, or
    // Dimentica) are kept and told with its own: a window whose checks ran
    // before its command (the leaving of a field).
    explicit AvvisoCartelleLasciate(bool precedenti = false);
    ~AvvisoCartelleLasciate();
    AvvisoCartelleLasciate(const AvvisoCartelleLasciate&) = delete;
    AvvisoCartelleLasciate& operator=(const AvvisoCartelleLasciate&) = delete;
    // The text of what was noted so far (Testo_cartelle_lasciate), which is
    // then not shown again.
    QString Prendi();
    // The same, after two line breaks, to end a message with; empty when
    // there is nothing to tell.
    QString Coda();
    // Forgets what was noted so far (a window opening, whose commands tell
    // only what they find).
    static void Dimentica();

private:
    bool esterno_ = false; // the outermost one: it tells
};

// What another user left in the folders of the operations of the command
// running on this thread (while an AvvisoCartelleLasciate lives), after two
// line breaks, to end the message that refuses the command with: then not
// told again. Empty when there is nothing to tell, or no command's notice.
QString Coda_rifiuto();

// A status told to the user beside what failed: "errore N", for 18 (the
// process or the system has as many files open as it may) with the words
// that say it ("sono aperti troppi file: errore 18").
QString Testo_stato(int16_t stato);

// After a status 85 whose cause is a period held alone by a command of
// another workstation (a consolidation, a restore): "Impossibile registrare
// ora: " and that command with its workstation, as it described itself.
// Errore_archivi shows it for such a failure. When the cause is an
// interrupted operation on the period's archives: that it must be completed
// (a start of the program does it).
QString Testo_periodo_occupato();

// After a status 13 whose cause is an archive deleted by another
// workstation (its period or condominium): what happened, by its name.
QString Testo_archivio_eliminato();

// What is said of files of the data folder `cartella` (as the user reads
// it) found as symbolic links, named by `file`: the program does not use
// them; what to do.
QString Testo_collegamenti(const QString& cartella, const QStringList& file);

// What is said of the data folder's file of the holds of the periods or of
// the operations, `file` (as the user reads it), that could not serve:
// another user's file this user may not write (LockNotWritable), a folder
// in its place (NotAFile), or one deleted or replaced while a command held
// the periods through it (HoldLost); what to do. A folder in the place of
// an archive's database or journal, and a file in the place of the folder
// of an operation on many archives (NotAFile as well), are named as such.
QString Testo_file_blocchi(vmx::VmxCause causa, const QString& file);

// What is said of what stands at the name of the data folder's folder
// where the operations on many archives mark themselves while they run
// ("zeplano-in-corso"), `percorso` (as the user reads it): something that
// is no folder (NotAFile, Link: a file, a named pipe, a link...), or a
// folder this user may not write in (FolderNotWritable), and whose it is;
// what to do.
QString Testo_cartella_in_corso(vmx::VmxCause causa, const QString& percorso);

// What is said of a file found in the data folder `cartella` (as the user
// reads it) at the name `nome` of a file of the program, that the program
// did not make and does not write (another name of a file that is also
// elsewhere, or a file put there by someone else): the operation was not
// carried out; what to do. With `avvio`: of such a file at the name of an
// initial archive on the first start, which then cannot go on.
// With `archivio`, `nome` is the name of an archive's database: the file
// there is no archive, and the archive is brought back from its backup.
QString Testo_file_altrui(const QString& cartella, const QString& nome, bool avvio = false, bool archivio = false);

// An archive's file that the store did not open since it has other names
// as well (`percorso`, its path): its other names in the data folder found
// and named, to be removed (the file keeps its data under its own name).
QString Testo_archivio_con_altri_nomi(const std::string& percorso);

// The archive a file of the data folder (its name) belongs to, as the
// messages name it: " (archivio "scadenze fornitori")"; empty when it has
// no name there.
QString ArchivioDelFile(const QString& nome);

// What keeps a period from standing, as the period in use's refusal says
// it: "manca il file "00101ges.ISM" (archivio "gestione"), ...".
QString Testo_gestione_incompleta(const vmx::VmxPeriodState& stato);

// How many failures Errore_archivi has told this thread in words of their
// own (a period held by another workstation's command, an archive deleted
// by another workstation, a file of the data folder that cannot serve, an
// archive in use): a caller compares it before and after its work, so that
// a failure already told is not told again in other words.
unsigned Rifiuti_spiegati();

// What a command that must have the period alone (`comando`: "il
// ripristino", "la cancellazione", "il consolidamento") is told when it was
// refused with 85: the command of another workstation that holds the
// period, and where, as Testo_periodo_occupato says it; otherwise that
// another workstation is working on the period (writing it) and kept its
// archives for longer than the wait, nothing changed.
QString Testo_gestione_occupata(const QString& comando);

// Shows `testo` (a beep, style 48) as a failure told in words, counted by
// Rifiuti_spiegati; stato_archivi keeps its value.
void Rifiuto_spiegato(const QString& testo, const QString& titolo = QStringLiteral("Errore"));

// A record looked for by its key (the key a list or another record gave)
// that is not in its archive any more: what is said of it, naming the
// record and the archive (its reporter's number): another workstation
// deleted or changed it, or replaced the period's archives.
QString Testo_dato_scomparso(int16_t archivio, const QString& chiave);
// Tells it (a beep and that text, followed by `seguito` when given: what
// the operation did about it); stato_archivi keeps its value. A notice of
// what the operation met, not counted by Rifiuti_spiegati: an operation that
// goes on without the row and then fails still says so.
void Errore_dato_scomparso(int16_t archivio, const QString& chiave, const QString& seguito = QString());

// What is said when every key the counter gave a new record of `archivio`
// (its reporter's number) was found taken, by records written past the
// counter (by hand, or left by an old copy of the archive): the keys
// tried, in their order; the operation was not carried out and wrote
// nothing (its group is rolled back), and the counter gives later numbers.
QString Testo_chiavi_occupate(int16_t archivio, const QStringList& chiavi);

// Reports the status in stato_archivi for the operation (1 creation, 2 open,
// 3 close, 4 write, 5 read, 6 deletion, 7 deletion of archives) on the
// archive (its reporter's number) at the caller's position. Silent when the
// status is 0; otherwise a beep, the status's own box when it has one, and
// the four-line report (not for status 4, nor after a box that says in
// words what happened: 85, 22, 13 for an archive deleted by another
// workstation, 14 when Spiegazione_errore_disco says something, which the
// box then says). Nothing for kGestioneCambiata (GestioneNota.h): the
// refusal was told already. The caller goes on afterwards.
void Errore_archivi(int16_t operazione, int16_t archivio, int16_t posizione);

} // namespace zp
