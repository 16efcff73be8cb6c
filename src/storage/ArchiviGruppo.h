// The archives an operation writes in one group of writes (GruppoScritture),
// handled together:
//
//     // every counter number first, each under its counter's short lock
//     const int32_t n_mca = PrendiNumero(arch_pr, "mca", ...);
//     GruppoScritture gruppo;
//     ArchiviGruppo archivi;
//     if (!archivi.Apri(kGruppoMca) || !archivi.Apri(kGruppoCas)) return ...;   // reported
//     if (archivi.Prendi(gruppo, posizione) != 0) return ...;                     // reported
//     ... read the cash total, write the row and the total ...
//     gruppo.Conferma();
//
// Prendi takes the write locks of every archive opened at once, in the
// store's one order, before the operation reads what it is going to change:
// a balance, a total or a period record read after it cannot be changed by
// another workstation until the group ends, so no update is lost; and as
// every operation takes its archives in the same order, two workstations
// never wait for each other. The counters' numbers are taken before, or
// under the hold once what the rows name has been read (a counter's lock is
// held only while its number is taken, never while the group waits for an
// archive or writes).
//
// The archives are closed in the reverse order by Chiudi or at the end of
// the object. Each archive's handle variable (arch_mc, ...) holds this
// object's handle from Apri to Chiudi and gets back the value it had before,
// so that an operation run inside another one (a cash movement inside a
// receipt) leaves the outer operation's handles as they were.
#pragma once

#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace zp {

class ArchiviGruppo {
public:
    // An archive of the current context: its open and close procedures, its
    // handle variable and its number in the archive error reports.
    struct Archivio {
        void (*apri)();
        void (*chiudi)();
        int32_t* handle;
        int16_t nome;
    };

    ArchiviGruppo() = default;
    ~ArchiviGruppo() { Chiudi(); }
    ArchiviGruppo(const ArchiviGruppo&) = delete;
    ArchiviGruppo& operator=(const ArchiviGruppo&) = delete;

    // Opens the archive through its open procedure (which reports a
    // failure). False when it could not be opened.
    bool Apri(const Archivio& archivio);

    // Takes the write locks of every archive opened, for the group (see
    // GruppoScritture::Prendi): 0; or the status, reported at `posizione`
    // naming the archive that stayed busy, with the group rolled back.
    int16_t Prendi(GruppoScritture& gruppo, int16_t posizione);

    // Closes the archives opened, the last first. stato_archivi keeps the
    // status it had unless a close fails (reported).
    void Chiudi();

private:
    struct Aperto {
        Archivio archivio;
        int32_t handle;    // this object's handle
        int32_t prima;     // the handle variable's value before Apri
    };
    std::vector<Aperto> aperti_;
};

// The archives of the period that the registrations, receipts and payments
// write.
inline const ArchiviGruppo::Archivio kGruppoMc{Apri_mc, Chiudi_mc, &arch_mc, kArchivioMovimentiSpese};
inline const ArchiviGruppo::Archivio kGruppoSd{Apri_sd, Chiudi_sd, &arch_sd, kArchivioScadenze};
inline const ArchiviGruppo::Archivio kGruppoSf{Apri_sf, Chiudi_sf, &arch_sf, kArchivioScadenzeFornitori};
inline const ArchiviGruppo::Archivio kGruppoCc{Apri_cc, Chiudi_cc, &arch_cc, kArchivioConti};
inline const ArchiviGruppo::Archivio kGruppoMcc{Apri_mcc, Chiudi_mcc, &arch_mcc, kArchivioMovimentiConti};
inline const ArchiviGruppo::Archivio kGruppoCas{Apri_cas, Chiudi_cas, &arch_cas, kArchivioCassa};
inline const ArchiviGruppo::Archivio kGruppoMca{Apri_mca, Chiudi_mca, &arch_mca, kArchivioMovimentiCassa};
inline const ArchiviGruppo::Archivio kGruppoFon{Apri_fon, Chiudi_fon, &arch_fon, kArchivioFondi};
inline const ArchiviGruppo::Archivio kGruppoMfo{Apri_mfo, Chiudi_mfo, &arch_mfo, kArchivioMovimentiFondi};
inline const ArchiviGruppo::Archivio kGruppoEdi{Apri_edi, Chiudi_edi, &arch_edi, kArchivioEdificio};
inline const ArchiviGruppo::Archivio kGruppoFf{Apri_ff, Chiudi_ff, &arch_ff, kArchivioFornitori};

// A block of numbers an operation takes before its first write, with the
// place that receives the last number of the block.
struct NumeroRichiesto {
    int32_t* ultimo;
    RichiestaNumeri richiesta;
};
// Takes every block at once from the period's counters (PrendiNumeri: each
// counter's lock only while its numbers are taken, one commit for all).
// False when they could not be taken (reported; no counter is raised then).
bool PrendiNumeriIn(const std::vector<NumeroRichiesto>& richieste);

// Inserts `rec` in `handle` under the counter's number `numero`, taken
// before the group began or under its hold. When the key is taken (a row written past the
// counter), the counter is raised to the number + 1000 (AlzaContatore, its
// lock held only for that) and the insert is tried under the new number, up
// to `tentativi` inserts in all. Returns the key stored; empty when the
// insert failed (reported as a write of `archivio` at `posizione`; status 2
// when every key tried was taken, told in words instead: Testo_chiavi_occupate,
// counted by Rifiuti_spiegati) or the counter could not be raised (reported
// at `posizione_contatore`). stato_archivi keeps the status.
// A caller that numbers a block of records in turn passes `seguenti`, the
// numbers of the block still to come after this one, and `usato`: a raise
// takes them after the new number too, and `usato` receives the number the
// record was stored under, so that the rest of the block goes on from it.
// A row of the owners' and tenants' ledger, and a row a registration or a
// receipt writes with it, tries up to kTentativiChiave keys, each 1000 above
// the last one found taken: rows written past the counter (by hand, by an
// old copy of the archive) are passed over and the operation is written
// whole.
inline constexpr int kTentativiChiave = 20;
template <class R>
QString InserisciNumerato(int32_t handle, const QString& contatore, int32_t numero, const R& rec, int16_t archivio,
                          int16_t posizione, int16_t posizione_contatore, int tentativi = 2, int32_t seguenti = 0,
                          int32_t* usato = nullptr)
{
    QStringList provate;
    for (int tentativo = 1;; ++tentativo) {
        const QString chiave = ChiaveContatore(contatore, numero);
        Scrivi(handle, chiave, rec, 1);
        provate << chiave;
        if (stato_archivi == 2 && tentativo < tentativi) {
            numero = AlzaContatore(arch_pr, contatore, numero, posizione_contatore, seguenti);
            if (numero < 0) return {};
            continue;
        }
        const int16_t stato = stato_archivi;
        // Every key tried taken: told in words, once; the caller rolls its
        // group back and adds no box of its own (Rifiuti_spiegati).
        if (stato == 2)
            Rifiuto_spiegato(Testo_chiavi_occupate(archivio, provate));
        else
            Errore_archivi(4, archivio, posizione);
        stato_archivi = stato;
        if (stato == 0 && usato != nullptr) *usato = numero;
        return stato == 0 ? chiave : QString();
    }
}

// A new record of an archive of names (persons, suppliers) under the next
// number of the period's counter "conto", its name unique. The name is
// checked (`nome_usato`) before a number is taken, so that a refusal costs
// no number; then, each time: the number is taken under the counter's short
// lock, the archive (the one opened in `archivi`) is taken for a group of
// its own, the name is checked again and `inserisci` writes the record under
// the code (mode 1, answering the store's status). So two workstations
// cannot register one name between the check and the write; a code found
// taken makes it take the next number. Failures are reported (the counter at
// 1150 and 1151, the archive at 1152 as `archivio`).
enum class EsitoNuovoCodice { Registrato, NomeDoppio, ErroreArchivio };
EsitoNuovoCodice RegistraNuovoCodice(ArchiviGruppo& archivi, const std::function<bool()>& nome_usato,
                                     const std::function<int16_t(const QString& codice)>& inserisci, int16_t archivio,
                                     QString& codice);

} // namespace zp
