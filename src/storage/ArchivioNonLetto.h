// An archive that an operation must read whole before it writes (a
// generation reads the units, the tables, the items, the budget), and
// could not: it did not open, a read of it failed, or it lacks a record
// the program keeps in it (emptied or replaced by another user). The
// operation then writes nothing and says, in one message, which file of
// which condominium and period, what is wrong with it and what to do.
//
// The archives are opened and read here without any message: what failed
// is noted, and told once by Rifiuto_archivio_non_letto.
#pragma once

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"

#include <QString>
#include <cstdint>

namespace zp {

struct ArchivioNonLetto {
    QString breve;      // its short name ("spe")
    QString condominio; // its condominium's code
    QString gestione;   // its period's code; empty for an archive of the condominium
    // The store's status: 0 read whole; 1 a record missing (`mancante`).
    int16_t stato = 0;
    bool in_apertura = false; // it did not open (else a read of it failed)
    QString mancante;         // what it lacks, as a message names it ("l'unità \"01002\"")
    vmx::VmxFailure guasto;   // what the store knew of the failure then

    bool Letto() const { return stato == 0; }
};

// Opens the archive `breve` of the current condominium and period into
// `handle`: false, `handle` 0 and `non_letto` filled, when it does not.
bool ApriPerLeggere(const QString& breve, int32_t& handle, ArchivioNonLetto& non_letto);

// Notes in `non_letto` that a read of the open archive `breve` failed
// (its status in stato_archivi).
void NotaLetturaFallita(const QString& breve, ArchivioNonLetto& non_letto);

// Notes in `non_letto` that the archive `breve` lacks `mancante`, a record
// the program keeps in it.
void NotaRecordMancante(const QString& breve, const QString& mancante, ArchivioNonLetto& non_letto);

// Reads every record of the archive `breve` of the current context in key
// order, giving each to `ogni(chiave, record)`: true once the last was
// read; false at the first failure, noted in `non_letto`. The archive is
// opened and closed here.
template <class R, class F> bool LeggiArchivioIntero(const QString& breve, F&& ogni, ArchivioNonLetto& non_letto)
{
    int32_t h = 0;
    if (!ApriPerLeggere(breve, h, non_letto)) return false;
    R rec;
    QString chiave;
    int16_t stato = Inizio(h, 0);
    if (stato == 0)
        while ((stato = LeggiSuccessivo(h, 0, rec, &chiave)) == 0)
            ogni(chiave, rec);
    const bool letto = stato == vmx::kNotFound;
    if (!letto) NotaLetturaFallita(breve, non_letto);
    ChiudiArchivio(h);
    stato_archivi = letto ? int16_t(0) : non_letto.stato;
    return letto;
}

// Reads the record `chiave` of the archive `breve` of the current context
// (opened and closed here): 0 read, 1 not there (nothing noted), any
// other status a failure noted in `non_letto`.
template <class R> int16_t LeggiRecordDa(const QString& breve, const QString& chiave, R& rec, ArchivioNonLetto& non_letto)
{
    int32_t h = 0;
    if (!ApriPerLeggere(breve, h, non_letto)) return non_letto.stato;
    const int16_t stato = Leggi(h, 0, 1, chiave, rec);
    if (stato != 0 && stato != vmx::kNotFound) NotaLetturaFallita(breve, non_letto);
    ChiudiArchivio(h);
    stato_archivi = stato;
    return stato;
}

// Whether the counter `contatore` of the period's counters (`pr`, open
// under arch_pr while the period is in use) can be read: false, with the
// failure noted in `non_letto`, when their archive cannot (a counter not
// there yet is no failure).
bool ContatoreLeggibile(const QString& contatore, ArchivioNonLetto& non_letto);

// What is said of it: the file, of which condominium and period, and what
// is wrong with it; then `esito` (what the operation did not do); then
// what to do before the operation is repeated.
QString Testo_archivio_non_letto(const ArchivioNonLetto& a, const QString& esito);

// Tells it in one message (a beep, style 48, title "Errore", counted by
// Rifiuti_spiegati). Where the store has words of its own for the failure
// (the period or condominium deleted on another workstation, or held by
// another workstation's command, an archive in use), those are told
// instead, as the archive reporter tells them. stato_archivi keeps its
// value.
void Rifiuto_archivio_non_letto(const ArchivioNonLetto& a, const QString& esito);

} // namespace zp
