// Internals of the record store that the tests reach directly: the record
// encoding, key cutting, the mapping of SQLite and system errors to store
// statuses, and the case-insensitive file lookup. Not for the program's use.
#pragma once

#include "platform/vmx/Vmx.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vmx {
struct OperazioneInCorso;
}

namespace vmx::detail {

// The checksum a record of format 2 carries: zlib's CRC-32 of its values.
uint32_t checksum(const unsigned char* p, std::size_t n);

// Checks a stored blob's format (and checksum, for format 2) and moves p
// past its header to its first value; false for a blob that is damaged or
// of no format of the store.
bool openRecord(const unsigned char*& p, const unsigned char* end);

// Checks a record against a layout and encodes it as one compact blob: a
// format byte, then each value in layout order without type tags: a text as
// its byte length (LEB128 varint) and its bytes; an integer as the varint of
// its zigzag value (0 takes one byte); a double that is a whole number of at
// most 53 bits as the varint of its zigzag value times two, any other double
// as the byte 1 and its 8 IEEE bytes (little-endian).
// Lossless widenings are accepted (a 16-bit integer where a 32-bit integer or
// a double is declared, a 32-bit integer where a double is declared); any
// other mismatch of count or type returns false (status 20).
bool encodeRecord(const Layout& layout, const Record& record, std::string& out);

// Decodes a blob written by encodeRecord into record (reusing its storage).
// Returns false on a blob that does not match the layout (damaged archive).
// With `leading` below the layout's count only that many leading values are
// decoded (the record holds those), and the rest of the blob is not read.
bool decodeRecord(const Layout& layout, const void* data, std::size_t size, Record& record,
                  std::size_t leading = SIZE_MAX);

// Whether every (flat position, value) lies inside the record and fits its
// field's type as encodeRecord accepts it.
bool fieldsFit(const Layout& layout, const std::vector<std::pair<int, Value>>& fields);

// Rewrites some values of an encoded record without decoding the others:
// out is the blob with each given field (flat position, value) encoded anew
// in its place, byte for byte what decoding the blob, changing those values
// and encoding it again would give. The same field given twice takes its
// last value. The whole blob is checked as decodeRecord checks it. Damaged:
// the blob does not match the layout; BadField: a position outside the
// record or a value that does not fit its field's type.
enum class SpliceResult { Ok, Damaged, BadField };
SpliceResult spliceRecord(const Layout& layout, const void* data, std::size_t size,
                          const std::vector<std::pair<int, Value>>& fields, std::string& out);

// The first n characters of a text: UTF-8 sequences are never split (a byte
// 10xxxxxx belongs to the character before it), so with ASCII keys this is
// the first n bytes.
std::string_view cutKey(std::string_view text, int n);

// The store status of an SQLite result code, given the system errno SQLite
// saw (sqlite3_system_errno) for the open and I/O errors.
int16_t statusFromSqlite(int rc, int systemErrno);

// The store status of a failed system call's errno.
int16_t statusFromErrno(int err);

// Resolves a path whose components may differ in letter case from the files
// on disk: each component that does not exist as spelt is looked up in its
// directory without regard to ASCII case (an exact match wins; among several
// case-insensitive matches the lowest in byte order). Returns the path as it
// exists on disk, or nothing when some component is missing. The folders'
// names come from their listings kept (below).
std::optional<std::string> findPathNoCase(const std::string& path);

// The names of a folder (VmxNomi.cpp). A listing of a folder is kept with
// what the folder's entry said then, and the folder is read again only when
// its entry changed (a file made, removed or renamed there by any process),
// or when the listing may miss a change made in the same tick of the
// folder's clock. A name taken from a listing is given only once it is seen
// on the disk at that path. `cartella` is a folder's path, with or without
// a final "/" ("" for the current folder).
// The entry of the folder whose name is `nome` without regard to ASCII case
// (as spelt, or else the lowest in byte order); nothing when there is none.
std::optional<std::string> nomeSenzaMaiuscole(const std::string& cartella, const std::string& nome);
// Whether the folder holds a name beginning with `prefisso` that `accetta`
// accepts; true as well when the folder cannot be read (nothing tells).
bool nomeConPrefisso(const std::string& cartella, const std::string& prefisso,
                     const std::function<bool(const std::string&)>& accetta);
// The names of the folder beginning with `prefisso` (byte for byte) that
// `accetta` accepts (all, without it), as a current listing gives them (in
// byte order, not looked at one by one); none, with `illeggibile` set, when
// it cannot be read.
std::vector<std::string> nomiCartella(const std::string& cartella, const std::string& prefisso = {},
                                      const std::function<bool(const std::string&)>& accetta = {},
                                      bool* illeggibile = nullptr);
// The same, for a command that changes those names next (under the hold of
// what they belong to): where no current listing of the folder is kept and
// none is followed (a share), the names of the prefix are read alone, in one
// pass over the folder's entries, however long the folder has been still: a
// listing of thousands of names read whole and put in order now would not
// be current after the command's own changes.
std::vector<std::string> nomiCartellaDaCambiare(const std::string& cartella, const std::string& prefisso,
                                                const std::function<bool(const std::string&)>& accetta = {},
                                                bool* illeggibile = nullptr);
// The names of the folder that `accetta` accepts (all, without it) and that
// are symbolic links now, in byte order, from a current listing as
// nomiCartella's: only the names the reading found to be links or could not
// tell, and those made since, are looked at on the disk. None, with
// `illeggibile` set, when the folder cannot be read.
std::vector<std::string> collegamentiCartella(const std::string& cartella,
                                              const std::function<bool(const std::string&)>& accetta = {},
                                              bool* illeggibile = nullptr);
// Forgets every listing kept (the next look reads each folder).
void dimenticaNomi();
// Whether the store's listing of the folder is followed through the
// system's notices (see VmxNomi.cpp): then current at every look of the
// functions above, however often the folder changes, without reading it
// again. Reads it when no listing is kept and it can be followed. False
// for a folder on a share, or one the system refuses to follow (neither
// read), or one that cannot be read.
bool cartellaSeguita(const std::string& cartella);
// The version of the names of a folder followed (cartellaSeguita): a
// number that changes whenever a name other than an archive's journal is
// made, removed or renamed there, or its listing is read anew, and is
// never the same for two states of it. False for a folder not followed:
// nothing then tells that its names are as they were.
bool versioneNomi(const std::string& cartella, uint64_t& versione);
// Whether folders that can be followed are (true at start); false: every
// folder is looked at as one on a share. Forgets every listing kept.
void seguiCartelle(bool segui);

// Record-lock byte of a primary key in the lock file (never 0).
int64_t lockOffset(std::string_view key);

// The failure of the calling thread that VmxLastFailure answers: `file`
// failed for `cause` (its folder the one named), or nothing to say.
void noteFailure(VmxCause cause, const std::string& file);
// The failure of a period held by another workstation's command (Held).
void noteHeld(const std::string& folder, const std::string& workstation, const std::string& description);
void clearFailure();
// Puts back a failure noted before (what a call that recovered left).
void restoreFailure(const VmxFailure& failure);

// A file of the store that was not opened because a symbolic link was in
// its place (SQLite's opening of a database, journal or temporary file, the
// store's own openings): remembered for the calling thread until the failing
// call notes it as its cause (takeRefusedLink gives it, with `cause`, and
// forgets it). `cause` Foreign for a journal found with other names (a hard
// link planted at its name).
void linkRefused(const std::string& file, VmxCause cause = VmxCause::Link);
std::string takeRefusedLink(VmxCause* cause = nullptr);

// Whether a failed system call's errno says that this user may not write
// there (permissions, a read-only mount).
bool notWritable(int err);

// Of a write refused by permissions on the file `file` (an archive's
// database, a lock file) in a folder this user may write: the file whose
// own permissions refused it (that file, or the archive's journal); empty
// when it is the folder (or nothing tells).
std::string fileNotWritable(const std::string& file);

// Of an archive's database file (".ISM") that could not be opened or
// written: the database, or its journal, found as something other than a
// file (a folder in its place); empty when both are files or missing.
std::string notAFile(const std::string& ismFile);

// The status of a failed system call on the file `path` (statusFromErrno),
// its cause noted.
int16_t failedOn(int err, const std::string& path);

// Whether an SQLite failure (with the system errno SQLite saw) is a write
// that the file's permissions or a read-only mount refused.
bool sqliteNotWritable(int rc, int systemErrno);

// The holds of the periods (VmxOperazione.h). The place of the archive
// `archivio` (a path, with or without its extension) in the holds' file of
// its folder, `cartella` (with a final "/"): its period's, its
// condominium's or the folder's, by its name; -1 for an archive of no
// period (one built in an operation's own folder).
long postoGestione(const std::string& archivio, std::string& cartella);
// Holds the place for writing, beside the other writers (a read lock),
// waiting at most `waitMs` for a command holding it alone: 0, or 85 with
// the cause Held noted (Interrupted for an operation on the period to be
// completed first), or the status of the holds' file that could not be
// opened (its cause noted: nothing is written without the hold). Each
// hold taken is let go once by lasciaGestione.
int16_t prendiGestione(const std::string& cartella, long posto, int waitMs);
void lasciaGestione(const std::string& cartella, long posto);
// Keeps what this process holds in the folder `cartella` held through the
// file now at the name of its holds' file: one deleted or replaced since is
// opened anew and every hold taken there as well, waiting at most `waitMs`
// for a command holding one alone through it. 0, or the failure (85 with
// the cause Held, or the file's status).
int16_t rinnovaGestione(const std::string& cartella, int waitMs);
// A lock file of the data folder (`file`) that this user may only read,
// where a write lock is needed: 14, with the cause NotWritable when the
// folder itself cannot be written (a read-only folder or mount: the file
// is not what is wrong), LockNotWritable otherwise (another user's file).
int16_t lockNotWritable(const std::string& file);
// Whether the folder `cartella` (with a final "/") holds the list of an
// operation that moves archives of the place `posto`: one still running
// (its folder locked by its process), or one interrupted, to be completed.
// The list of the operation whose folder is named `propria` (".zpop-...",
// the caller's own) is not counted; `chi` receives what the one found is
// and where, as its folder says (empty fields when it does not say).
// The operations are those marked as running (see VmxOperazione.cpp): the
// data folder itself is read only with `segnato`, the period's place found
// marked by a holder that ended without letting it go.
enum class OperazioneSulPosto { Nessuna, InCorso, Interrotta };
OperazioneSulPosto operazioneSu(const std::string& cartella, long posto, const std::string& propria = {},
                                OperazioneInCorso* chi = nullptr, bool segnato = false);
// Whether an operation of another process holds the part `ambito` of the
// folder `cartella` (with a final "/"), whatever it has written of its list
// so far, after waiting at most `waitMs` for it to end: `chi` then says
// which and where, as it described itself.
bool operazioneSullAmbito(const std::string& cartella, int ambito, OperazioneInCorso& chi, int waitMs);

// Forgets the identities of the data folders read so far, as a process
// starting anew knows none (what happens at the next start-up after the
// file "zeplano-vmx.id" changed).
void forgetFolders();

// The crash test hooks (ZEPLANO_VMX_CRASH_AT_SYNC, ZEPLANO_VMX_STOP_AT_SYNC)
// for a sync the store makes outside SQLite: counted with SQLite's, the
// process killed (stopped) before the N-th.
void syncPoint();
// Sets the hook from now on (0: none), counting syncs from 0 again; with
// `stop` the process stops itself there instead of being killed.
void crashAtSync(int n, bool stop = false);

} // namespace vmx::detail
