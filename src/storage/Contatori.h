// Numbering of the period's records from the counters archive "pr": every
// registration, ledger row, movement, person, supplier, bank account and
// withholding registration takes its key from a counter, read and rewritten
// under the counter's record lock so that workstations sharing the data
// directory never issue the same number twice.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zp {

// Key of a counter value: "00000" for "conto", "00000000" for the others.
QString ChiaveContatore(const QString& contatore, int32_t valore);

// Counters are never part of a group of writes (GruppoScritture): the
// counters' archive is marked so that each of its writes commits at once,
// under the counter's lock, also inside a group. A number taken by a group
// that is then rolled back is a gap in the numbering, never a number issued
// twice. The period of the counters stays held (for writing, beside the
// other workstations) from the numbers until the rows written with them:
// the store hands the hold to the next group, or lets it go after the next
// write outside a group, or when the program goes back to wait for the
// user; a restore or a deletion of the period never comes in between.

// Every function here given the handle 0 numbers with the period's counters
// (arch_pr), opening them first when they are not open (the opening at the
// choice of the period failed): an opening that fails is reported and ends
// the numbering as a failed lock does.

// Takes the counter's lock, asking again while another workstation holds it
// (status 84), which it does only for the few writes of one registration.
// Any other status (14: a read-only folder or a share without locks; 13: the
// archive vanished; 20: no such handle) stops at once: it is reported
// through Errore_archivi (a failed write of "progressivi" at `posizione`) and
// returned; the caller must not go on with the numbering. Returns 0 when the
// lock is held. Sets stato_archivi.
int16_t BloccaContatore(int32_t handle, const QString& contatore, int16_t posizione = 0);
void SbloccaContatore(int32_t handle, const QString& contatore);

// Reads the counter, adds `quanti` and writes and flushes it: the caller
// holds the lock (or the numbering runs without one). Returns the new value
// (the last of the numbers taken), or -1 when the counter could not be read,
// written or flushed (already reported with the caller's positions).
int32_t IncrementaContatore(int32_t handle, const QString& contatore, int quanti,
                            int16_t posizione_lettura, int16_t posizione_scrittura);

// The whole protocol: lock, read, add, write, flush, unlock. -1 when the lock
// could not be taken or the counter not read or written (reported).
int32_t PrendiNumero(int32_t handle, const QString& contatore, int16_t posizione_lettura,
                     int16_t posizione_scrittura, int quanti = 1);

// Numbers from several counters at once, as an operation takes them before
// its first write: each counter's lock in turn (in the order of their
// names, so two workstations never wait for each other), every counter read
// and raised, all of them written in one commit of the counters' archive,
// the locks released. One sync for the lot instead of one or more per
// counter.
struct RichiestaNumeri {
    QString contatore;
    int quanti = 1;
    int16_t posizione_lettura = 0;
    int16_t posizione_scrittura = 0;
};
// The last number of each block, in the order asked; empty when a lock could
// not be taken or a counter not read or written (reported at that counter's
// positions; no counter is raised then).
std::vector<int32_t> PrendiNumeri(int32_t handle, const std::vector<RichiestaNumeri>& richieste);

// After an insert found its key taken: the counter becomes the number tried
// plus 1000 (never less than the value another workstation has reached
// meanwhile), written and flushed under the counter's lock (taken here
// unless the caller holds it through BloccaContatore); returns the new
// value, or -1 when the lock could not be taken or the counter not written
// (reported at posizione_scrittura). With `seguenti`, the numbers that
// follow the new value (the rest of a block the caller numbers in turn) are
// taken too: the counter stands at the new value plus `seguenti`.
int32_t AlzaContatore(int32_t handle, const QString& contatore, int32_t tentato, int16_t posizione_scrittura,
                      int32_t seguenti = 0);

// Writes a counter with a given value and an empty text (new periods).
int16_t ImpostaContatore(int32_t handle, const QString& contatore, int32_t valore);

} // namespace zp
