// A group of writes that are all or nothing.
//
// An operation that writes several records (a registration with its ledger,
// cash and account rows, a receipt, a payment, a generation of instalments,
// a consolidation) opens a group before its first write and confirms it after
// its last one:
//
//     GruppoScritture gruppo;
//     if (Scrivi(arch_mc, chiave, recw_mc, 1) != 0) { Errore_archivi(4, kArchivioMovimentiSpese, 1); return; }
//     if (Scrivi(arch_sd, ...) != 0) { Errore_archivi(...); return; }  // both rolled back
//     if (gruppo.Conferma() != 0) { Errore_archivi(...); return; }
//
// While the group lives, every write and deletion of this program (Scrivi,
// Cancella, vmx::VmxPut, vmx::VmxDelete) on any archive joins it: nothing is
// seen by other workstations, nor survives a crash, until Conferma commits
// every archive the group wrote. A group destroyed without Conferma (an early
// return, an exception) rolls every one of them back, and so does Conferma
// itself when a write inside the group failed. Counters (Contatori.h) are
// never part of a group: a number taken is committed at once, so two
// workstations never issue the same number and a rolled-back group only
// leaves a gap in the numbering. A group opened while another is alive joins
// the outer one, which alone commits; an inner group abandoned rolls the
// whole operation back, and the outer Conferma then answers the failure.
//
// Inside a group, reads of an archive the group has written see the group's
// writes (scans included). A write whose status is 1 (not found) or 2 (key
// taken) changed nothing and does not spoil the group: the caller may take
// another number and insert again. Any other failure rolls every archive of
// the group back at once; later writes in the group then answer that status
// without writing, and Conferma answers it too. A group waits a bounded time
// for an archive another workstation is writing: when the wait runs out, the
// whole group is rolled back and the status is 85 (report it with
// Errore_archivi; the user repeats the operation).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zp {

// An archive of a group, with its number in the archive error report.
struct ArchivioGruppo {
    int32_t archivio = 0;   // the open handle
    int16_t nome = 0;       // ArchivioErrore: names it in the report
};

class GruppoScritture {
public:
    GruppoScritture();
    ~GruppoScritture();
    GruppoScritture(const GruppoScritture&) = delete;
    GruppoScritture& operator=(const GruppoScritture&) = delete;

    // Commits every archive written in the group. Returns 0, or the store
    // status of the failure (the failed write's, or the commit's), in which
    // case nothing of the group is left. Sets stato_archivi.
    int16_t Conferma();

    // Takes the write locks of these archives now, before the group reads
    // the records it is going to change (a cash total, an account balance,
    // a period record, a unit's totals), so that no other workstation
    // changes them until the group ends: an update is never lost. Every
    // operation takes them in the store's one order, so two workstations
    // never wait for each other; each is waited for about 10 s at most.
    // Returns 0; or reports the failure through Errore_archivi (operation
    // 4, the archive that stayed busy, `posizione`: for 85 the message says
    // that another workstation is using it), rolls the group back and
    // returns the status. Take the counters' numbers before this.
    // The first time in an operation that they include an archive of a
    // period, the period, held now, is checked against what this
    // workstation knows of it (GestioneNota.h): consolidated or replaced by
    // another workstation meanwhile, the user is told and the answer is
    // kGestioneCambiata, the group kept open and failed as above.
    int16_t Prendi(std::initializer_list<ArchivioGruppo> archivi, int16_t posizione);
    int16_t Prendi(const std::vector<ArchivioGruppo>& archivi, int16_t posizione);

    // For a command that holds the period alone and checks again, under that
    // hold, what it relies on (the consolidation): the operation's archives
    // are taken without the check of the period. Before Prendi.
    void GestioneGiaControllata();

    // Rolls the group back now (the destructor does it when not confirmed).
    void Annulla();

    // True while the group is open (neither confirmed nor abandoned).
    bool Aperto() const { return aperto_; }

    // The group's status so far: 0 while every write in it succeeded, else
    // the status of the write that failed (the group is rolled back already
    // and its later writes answer the same status without writing). After
    // Conferma, what Conferma answered.
    int16_t Stato() const;

    // True for the outermost group of the thread (the one that commits).
    bool Esterno() const { return esterno_; }

private:
    bool aperto_ = false;
    bool esterno_ = false; // the outermost group of the thread
    int16_t stato_ = 0;    // the status Conferma answered (or the failure at Annulla)
};

} // namespace zp
