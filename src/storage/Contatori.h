// Numbering of the period's records from the counters archive "pr": every
// registration, ledger row, movement, person, supplier, bank account and
// withholding registration takes its key from a counter, read and rewritten
// under the counter's record lock so that workstations sharing the data
// directory never issue the same number twice.
#pragma once

#include <QString>
#include <cstdint>

namespace zp {

// Key of a counter value: "00000" for "conto", "00000000" for the others.
QString ChiaveContatore(const QString& contatore, int32_t valore);

// Waits for the counter's lock (asked again until granted).
void BloccaContatore(int32_t handle, const QString& contatore);
void SbloccaContatore(int32_t handle, const QString& contatore);

// Reads the counter, adds `quanti` and writes and flushes it: the caller
// holds the lock (or the numbering runs without one). Returns the new value
// (the last of the numbers taken), or -1 when the counter could not be read
// or written (already reported with the caller's positions).
int32_t IncrementaContatore(int32_t handle, const QString& contatore, int quanti,
                            int16_t posizione_lettura, int16_t posizione_scrittura);

// The whole protocol: lock, read, add, write, flush, unlock.
int32_t PrendiNumero(int32_t handle, const QString& contatore, int16_t posizione_lettura,
                     int16_t posizione_scrittura, int quanti = 1);

// After an insert found its key taken: the counter becomes the number tried
// plus 1000, written and flushed; returns the new value.
int32_t AlzaContatore(int32_t handle, const QString& contatore, int32_t tentato, int16_t posizione_scrittura);

// Writes a counter with a given value and an empty text (new periods).
int16_t ImpostaContatore(int32_t handle, const QString& contatore, int32_t valore);

} // namespace zp
