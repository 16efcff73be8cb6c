#include "storage/GruppoScritture.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/MessaggiTrattenuti.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"

#include <mutex>
#include <set>
#include <vector>

namespace zp {

namespace {

// The periods (data folder, condominium, period) this workstation has been
// told are consolidated, or consolidated itself.
std::mutex gConsolidateMutex;
std::set<QString> gConsolidateDette;

QString PeriodoCorrente()
{
    if (codice_condominio.isEmpty() || codice_gestione.isEmpty())
        return QString();
    return cartella_dati + QLatin1Char('\n') + codice_condominio + QLatin1Char('\n') + codice_gestione;
}

bool GiaDetta(const QString& periodo)
{
    std::lock_guard<std::mutex> lock(gConsolidateMutex);
    return gConsolidateDette.count(periodo) != 0;
}

// After a registration in the period chosen: when another workstation has
// consolidated it since, the user is told once, as the choice of a
// consolidated period tells it (what is registered now is not carried to
// the next period unless the consolidation is repeated). The group has
// ended; a record's lock its command still holds keeps the box until it is
// let go (see MessaggiTrattenuti.h).
void AvvisaSeConsolidata()
{
    const QString periodo = PeriodoCorrente();
    if (periodo.isEmpty() || GiaDetta(periodo))
        return;
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    DatiGestione g{};
    bool consolidata = false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges")), h) == 0) {
        consolidata = Leggi(h, 0, 1, QStringLiteral("1"), g) == 0 && g.consolidata == 1.0;
        ChiudiArchivio(h);
    }
    stato_archivi = stato;
    if (!consolidata)
        return;
    {
        std::lock_guard<std::mutex> lock(gConsolidateMutex);
        if (!gConsolidateDette.insert(periodo).second)
            return;
    }
    Beep();
    Messaggio(QStringLiteral("La gestione è stata consolidata"), 64, QStringLiteral("ATTENZIONE"));
    stato_archivi = stato;
}

} // namespace

void ConsolidazioneDetta()
{
    const QString periodo = PeriodoCorrente();
    if (periodo.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(gConsolidateMutex);
    gConsolidateDette.insert(periodo);
}

// The group is the record store's group of the calling thread: the store
// begins a transaction on each archive at the group's first write to it and
// commits or rolls back all of them together (see platform/vmx/Vmx.cpp for
// the order of the commits, the bounded waits that keep two workstations
// from waiting on each other for ever, and the counters kept outside).
// What the group's work tells the user is shown when the group has ended.
GruppoScritture::GruppoScritture() : aperto_(true), esterno_(vmx::VmxGroupDepth() == 0)
{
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
    if (stato_ == 0 && esterno_)
        AvvisaSeConsolidata();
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
    const int16_t stato = vmx::VmxGroupTake(handles, &fallito);
    if (stato == 0) return 0;
    int16_t nome = 0;
    for (const ArchivioGruppo& a : archivi)
        if (a.archivio == fallito) nome = a.nome;
    stato_archivi = stato;
    Errore_archivi(4, nome, posizione);
    stato_archivi = stato;
    return stato;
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
