#include "storage/GruppoScritture.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/MessaggiTrattenuti.h"

#include <algorithm>
#include <vector>

namespace zp {

namespace {

// Whether the outermost group of the thread has had the period checked
// (see GestioneNota.h), or needs no check.
thread_local bool tGestioneControllata = false;

// Whether an archive of the error report's number is one of a period.
bool ArchivioDiGestione(int16_t nome)
{
    for (const VoceCatalogo& v : Catalogo())
        if (v.numero == nome && v.ambito == Ambito::Gestione)
            return true;
    return false;
}

} // namespace

// The group is the record store's group of the calling thread: the store
// begins a transaction on each archive at the group's first write to it and
// commits or rolls back all of them together (see platform/vmx/Vmx.cpp for
// the order of the commits, the bounded waits that keep two workstations
// from waiting on each other for ever, and the counters kept outside).
// What the group's work tells the user is shown when the group has ended.
GruppoScritture::GruppoScritture() : aperto_(true), esterno_(vmx::VmxGroupDepth() == 0)
{
    if (esterno_)
        tGestioneControllata = false;
    vmx::VmxGroupBegin();
    TrattieniMessaggi();
}

GruppoScritture::~GruppoScritture()
{
    if (aperto_) Annulla();
}

int16_t GruppoScritture::Conferma()
{
    if (!aperto_) {
        // Already confirmed or abandoned: nothing left to commit.
        stato_archivi = stato_;
        return stato_;
    }
    aperto_ = false;
    stato_ = vmx::VmxGroupCommit();
    LasciaMessaggi();
    stato_archivi = stato_;
    return stato_;
}

int16_t GruppoScritture::Prendi(std::initializer_list<ArchivioGruppo> archivi, int16_t posizione)
{
    return Prendi(std::vector<ArchivioGruppo>(archivi), posizione);
}

int16_t GruppoScritture::Prendi(const std::vector<ArchivioGruppo>& archivi, int16_t posizione)
{
    std::vector<int32_t> handles;
    handles.reserve(archivi.size());
    for (const ArchivioGruppo& a : archivi) handles.push_back(a.archivio);
    int32_t fallito = 0;
    int16_t stato = vmx::VmxGroupTake(handles, &fallito);
    if (stato == 0) {
        // The period held now (any command of another workstation that
        // held it alone has ended), it is checked against what this
        // workstation knows of it, once for the whole operation.
        const bool gestione = std::any_of(archivi.begin(), archivi.end(),
                                          [](const ArchivioGruppo& a) { return ArchivioDiGestione(a.nome); });
        if (tGestioneControllata || !gestione) return 0;
        tGestioneControllata = true;
        stato = ControllaGestioneNota();
        if (stato == 0) return 0;
        // Nothing of the group is written: it answers the refusal from now
        // on, and stays open at its level until it ends.
        vmx::VmxGroupBegin();
        vmx::VmxGroupRollback(stato);
        stato_archivi = stato;
        Errore_archivi(4, archivi.begin()->nome, posizione); // told already: only counted
        stato_archivi = stato;
        return stato;
    }
    int16_t nome = 0;
    for (const ArchivioGruppo& a : archivi)
        if (a.archivio == fallito) nome = a.nome;
    stato_archivi = stato;
    Errore_archivi(4, nome, posizione);
    stato_archivi = stato;
    return stato;
}

void GruppoScritture::GestioneGiaControllata()
{
    tGestioneControllata = true;
}

int16_t GruppoScritture::Stato() const
{
    return aperto_ ? vmx::VmxGroupStatus() : stato_;
}

void GruppoScritture::Annulla()
{
    if (!aperto_) return;
    aperto_ = false;
    // An inner group given up makes the whole operation fail: the outer one
    // is rolled back with it and its Conferma answers the failure (the
    // failed write's status, or 85 when the operation stopped on its own).
    stato_ = vmx::VmxGroupStatus();
    if (stato_ == 0) stato_ = vmx::kBusy;
    vmx::VmxGroupRollback(stato_);
    const int16_t stato = stato_archivi;
    LasciaMessaggi();
    stato_archivi = stato;
}

} // namespace zp
