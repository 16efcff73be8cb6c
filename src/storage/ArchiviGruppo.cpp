/*
 * Keeps a stack of opened archives whose handle variables are borrowed and later given back, and
 * takes counter numbers for the records written to them. The usual order is open, lock for a
 * group, read and write, confirm, close. The results travel through the shared stato_archivi as
 * well as through return values, so the order of the calls matters.
 */
#include "storage/ArchiviGruppo.h"

#include <algorithm>
#include <cassert>

namespace zp {

bool ArchiviGruppo::Apri(const Archivio& archivio)
{
    // Saved before the open procedure overwrites the variable. A failed open puts it back and adds
    // nothing to aperti_, so Chiudi skips that archive.
    const int32_t prima = *archivio.handle;
    archivio.apri();
    if (stato_archivi != 0) {
        *archivio.handle = prima;
        return false;
    }
    aperti_.push_back({archivio, *archivio.handle, prima});
    return true;
}

int16_t ArchiviGruppo::Prendi(GruppoScritture& gruppo, int16_t posizione)
{
    // With nothing opened the answer is 0 and the group is left untouched: success here does not
    // mean a lock is held.
    if (aperti_.empty()) return 0;
    // The group takes its archives in one call, so in one order.
    std::vector<ArchivioGruppo> archivi;
    archivi.reserve(aperti_.size());
    for (const Aperto& x : aperti_) archivi.push_back(ArchivioGruppo{x.handle, x.archivio.nome});
    return gruppo.Prendi(archivi, posizione);
}

void ArchiviGruppo::Chiudi()
{
    // A close that succeeds leaves the status of what came before it.
    const int16_t stato = stato_archivi;
    // The close procedure takes no argument, so the variable must hold this object's handle during
    // the call. Undoing in reverse also unwinds one variable opened twice: with 3 before, then 5
    // and 7, closing 7 restores 5 and closing 5 restores 3.
    while (!aperti_.empty()) {
        const Aperto x = aperti_.back();
        aperti_.pop_back();
        *x.archivio.handle = x.handle;
        x.archivio.chiudi();
        *x.archivio.handle = x.prima;
    }
    if (stato_archivi == 0) stato_archivi = stato;
}

bool PrendiNumeriIn(const std::vector<NumeroRichiesto>& richieste)
{
    std::vector<RichiestaNumeri> blocchi;
    blocchi.reserve(richieste.size());
    for (const NumeroRichiesto& r : richieste) blocchi.push_back(r.richiesta);
    const std::vector<int32_t> ultimi = PrendiNumeri(arch_pr, blocchi);
    // A result of another length means failure, and no destination has been written yet.
    if (ultimi.size() != richieste.size()) return false;
    for (std::size_t i = 0; i < richieste.size(); ++i) *richieste[i].ultimo = ultimi[i];
    return true;
}

EsitoNuovoCodice RegistraNuovoCodice(ArchiviGruppo& archivi, const std::function<bool()>& nome_usato,
                                     const std::function<int16_t(const QString& codice)>& inserisci, int16_t archivio,
                                     QString& codice)
{
    const QString contatore = QStringLiteral("conto");
    if (nome_usato()) return EsitoNuovoCodice::NomeDoppio;
    for (;;) {
        // No number is known to be free when the counter fails (reported).
        const int32_t numero = PrendiNumero(arch_pr, contatore, 1150, 1151);
        if (numero < 0) return EsitoNuovoCodice::ErroreArchivio;
        // Declared inside the loop, so each try has its own group and the next number is taken
        // after the previous group has ended.
        GruppoScritture gruppo;
        if (archivi.Prendi(gruppo, 1152) != 0) return EsitoNuovoCodice::ErroreArchivio;
        if (nome_usato()) {
            gruppo.Conferma(); // nothing written
            return EsitoNuovoCodice::NomeDoppio;
        }
        const QString provato = ChiaveContatore(contatore, numero);
        // If the code for 41 is taken, the next turn asks the counter again; the loop sets no
        // limit on tries.
        if (inserisci(provato) == vmx::kDuplicate) {
            gruppo.Conferma(); // nothing written
            continue;
        }
        // This reads stato_archivi, not the value returned, so `inserisci` must leave its status
        // there too.
        if (stato_archivi == 0) gruppo.Conferma();
        Errore_archivi(4, archivio, 1152);
        if (stato_archivi != 0) return EsitoNuovoCodice::ErroreArchivio;
        codice = provato;
        return EsitoNuovoCodice::Registrato;
    }
}

} // namespace zp
