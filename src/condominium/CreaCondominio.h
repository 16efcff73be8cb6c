// The creation of a condominium: a free code of the registry "condo", the
// registry record, the condominium's own archives and those of its first
// period "01", and their first records (the period record, the cash totals,
// the counters and the cash account "Cassa contante").
//
// A condominium is created whole or not at all, also across a crash: its
// archives are built in an operation's own folder (VmxOperazione.h), moved
// into the data folder once all are made, and its registry record becomes
// live last; after a failure nothing of it is in the data folder and the
// user is told.
#pragma once

#include "condominium/PianoRate.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zp {

struct EdificioNuovo {
    QString descrizione; // 1 to 15 characters
    int16_t unita = 0;   // 1 to 999
};

// What the new-condominium window hands over once its checks have passed.
struct DatiNuovoCondominio {
    QString descrizione; // trimmed, not empty
    QString indirizzo, citta, provincia, cap, codice_fiscale, conto_corrente_postale;
    bool supercondominio = false;
    int16_t unita = 0;                   // simple condominium: its units
    std::vector<EdificioNuovo> edifici;  // supercondominium: 2 to 99 buildings
    QString descrizione_gestione;        // as typed
    QString data_inizio, data_fine;      // "dd/mm/yyyy"
    DatiPianoRate piano;
};

// The archives of a new condominium in the order they are created, with the
// position a failure of the creation is reported with.
struct ArchivioNuovo {
    const char* breve;
    int16_t posizione;
};
const std::vector<ArchivioNuovo>& ArchiviNuovoCondominio();

// The counters of a new condominium's "pr" in the order they are written,
// with their first value ("conto" 50, "magaz" 1, every other 0).
const std::vector<std::pair<const char*, int32_t>>& ContatoriNuovoCondominio();

// The archives of one period of a condominium while an all-or-nothing
// operation makes them (a new condominium, the next period). A failure of
// a step is reported through Errore_archivi with the archive's number and
// the position given, and the step answers false.
class ArchiviInCreazione {
public:
    // With `cartella` the archives are made there (an operation's own
    // folder, see VmxOperazione.h) instead of in the data folder.
    ArchiviInCreazione(const QString& condominio, const QString& gestione, const QString& cartella = QString())
        : condominio_(condominio), gestione_(gestione), cartella_(cartella)
    {
    }
    ArchiviInCreazione(const ArchiviInCreazione&) = delete;
    ArchiviInCreazione& operator=(const ArchiviInCreazione&) = delete;

    QString Nome(const char* breve) const;
    // The number of an archive in the catalogue, which its failures are
    // reported with (0 for a name it does not hold).
    static int16_t Numero(const char* breve);
    // Creates the archive empty.
    bool Crea(const char* breve, int16_t posizione);
    // Opens the archive as the one open now (Aperto()), which Chiudi or
    // Elimina closes again.
    bool Apri(const char* breve, int16_t archivio, int16_t posizione);
    int32_t Aperto() const { return aperto_; }
    // Closes the archive open now. With a position, a failure to close is
    // reported and answers false; without one it is not looked at.
    bool Chiudi(int16_t archivio = 0, int16_t posizione = -1);
    // Writes an archive's first record, under the key "1" (opened and
    // closed here; see Chiudi for the position of closing).
    template <class R>
    bool ScriviPrimoRecord(const char* breve, const R& record, int16_t archivio, int16_t pos_apertura,
                           int16_t pos_scrittura, int16_t pos_chiusura = -1)
    {
        if (!Apri(breve, archivio, pos_apertura))
            return false;
        Scrivi(aperto_, QStringLiteral("1"), record, 0);
        Errore_archivi(4, archivio, pos_scrittura);
        const bool scritto = stato_archivi == 0;
        return Chiudi(archivio, pos_chiusura) && scritto;
    }
private:
    QString condominio_, gestione_, cartella_;
    int32_t aperto_ = 0;
};

// The code a new condominium takes: the lowest code never used; when every
// code has been used, the lowest whose condominium was deleted; empty when
// every code holds a live condominium. A record that cannot be read counts
// as taken, and so do the codes in `esclusi` and those that archives in the
// data folder keep (ArchiviCheTengonoIlCodice): a creation or a duplication
// never writes over archives it did not make.
QString CodiceLibero(const QStringList& esclusi = {});

// The names in the data folder of the archives of the condominium `codice`
// (its own archives, and those of any of its periods, by the rule of the
// lists: LeggiNomeArchivio, GestioniCartella.h), whatever stands at those
// names (a file, a folder, a link). Looked up among the names beginning with
// the code in the store's listing of the folder, never by a listing of the
// whole folder: empty when the folder cannot be read.
QStringList ArchiviDelCodice(const QString& codice);

// The mark (DatiCondominio::contrassegno) of a condominium the program
// makes (created, or a copy of another one): a whole number from 1 to
// 2^53 - 1 drawn from the system's source of randomness, that no record of
// the registry `registro` (the open registry when 0) holds. Two
// condominiums made on the same code, in this folder after a deletion or
// in two folders (two offices, a new computer), thus have two marks: a
// backup of a period of one is never taken for one of the other.
double NuovoContrassegno(int32_t registro = 0);

// For tests: with a seed other than 0, the marks NuovoContrassegno draws
// come from a generator of their own started from `seme` (started again at
// each call), so that condominiums made in two runs from the same folder
// have the same archives byte for byte; 0 gives the system's source back.
void ImpostaSemeContrassegni(quint32 seme);

// The names of ArchiviDelCodice that keep the code from a new condominium:
// those of a period of it that stands in the folder (GestioneInPiedi: what
// a restore keeps in the choice of condominiums), and whatever stands at a
// name the new condominium's archives `foglie` (file names without
// extension) would take, which it would replace. Any other name (an empty
// file, a link or a named pipe at another period's name, a database copied
// there alone) keeps nothing, and is left as it is.
QStringList ArchiviCheTengonoIlCodice(const QString& codice, const std::vector<QString>& foglie);

// Writes the registry data of `d` into a condominium's record: the texts,
// the code used and active, and the buildings (a simple condominium is the
// one building "Edificio unico" with its units). Every other field, and the
// building entries beyond the number, keep what they hold.
void ScriviRegistro(const DatiNuovoCondominio& d, DatiCondominio& r);

// True when a condominium other than the one of `escluso` (a code, or
// empty) has this description in the registry (a creation or duplication
// that a crash interrupted completed or removed first).
bool DescrizioneCondominioUsata(const QString& descrizione, const QString& escluso = QString());
// The same, read from the registry as it is (arch_condo, open, or the
// handle `registro`), without completing any operation first: for a
// command that holds the registry's descriptions (AmbitoDescrizioniCondomini,
// or the whole folder).
bool DescrizioneRegistrata(const QString& descrizione, const QString& escluso = QString(), int32_t registro = 0);

// The operation (see VmxOperazione.h) that brings the condominium `codice`
// into being: its creation or a duplication.
std::string NomeOperazioneCondominio(const QString& codice);

// The operations on many archives of a condominium (the opening of its next
// period, the deletion of a period or of the condominium, its creation and
// duplication, a restore) never run at once on one condominium, on any
// workstation: each holds the condominium, as a part of the data folder
// (VmxOperazione.h), from its beginning to its end, and checks again what it
// relies on once it holds it.
// The part that the condominium `codice` is.
int AmbitoCondominio(const QString& codice);
// The part that the descriptions of the registry are: the creation and the
// duplication hold it besides their condominiums, so that two workstations
// never register two condominiums of one description, each having found it
// free before the other wrote it.
int AmbitoDescrizioniCondomini();
// How an operation names the condominium to the other workstations: its
// code and its description in the registry (the code alone when the record
// cannot be read).
QString NomeCondominioOperazione(const QString& codice);
// Whether the condominium `codice` is in the registry now: its record read
// again, and active.
bool CondominioRegistrato(const QString& codice);
// Whether the condominium `codice` is known to be gone: the registry, read
// again, holds its record free (deleted, on this or another workstation).
// False when it is live, and when the registry or the record cannot be read
// (nothing tells).
bool CondominioCancellato(const QString& codice);
// Whether a new condominium may still take the code (as CodiceLibero
// chooses it): its record read again, and no archive that keeps the code
// in the data folder (ArchiviCheTengonoIlCodice) looked for again.
bool CodiceCondominioLibero(const QString& codice);
// Tells the user that `comando` ("l'apertura della gestione successiva")
// was not carried out since the operation of another workstation that
// `operazione` found in its way (its Inizia answered 85) is running.
void AvvisaOperazioneInCorso(const vmx::Operazione& operazione, const QString& comando);
// Writes a condominium's registry record into a registry archive made in
// the operation's folder `appoggio`, for the operation to write it into the
// registry. False after a reported failure.
bool ScriviRegistroInAppoggio(const QString& appoggio, const QString& codice, const DatiCondominio& registro);
// The same for several records (code, record); with `errore` a failure is
// not reported but described there.
bool ScriviRegistroInAppoggio(const QString& appoggio,
                              const std::vector<std::pair<QString, DatiCondominio>>& registri,
                              QString* errore = nullptr);
// The file names (without folder) of the archives of a new condominium.
std::vector<QString> ArchiviCondominioCreato(const QString& codice);
// Lists the archives `foglie` built in the operation's folder and the
// registry record, and carries the operation out: the condominium is live
// with every archive in place, or nothing of it is in the data folder
// (failures reported). Archives of the code found in the data folder
// (ArchiviCheTengonoIlCodice: put there by hand since the code was taken) are never
// replaced: the operation is not carried out, and the user is told which
// and that it is to be done again (a refusal told in words). Done but stopped before its end (its list written,
// then a step failed, and the recovery failed again), it is left for the
// next start to complete, and the user is told what stopped it
// ("La creazione del condominio" or "La duplicazione del condominio": `cosa`)
// and what to do.
bool ConfermaCondominio(vmx::Operazione& operazione, const QString& codice, const std::vector<QString>& foglie,
                        const QString& cosa);

// Rewrites the registry record of the condominium `codice` with the data of
// the change window (ScriviRegistro); what the window does not show (the
// password, the last table number) is written back as it is stored now. It
// holds the condominium and the registry's descriptions, as the creation and
// the duplication do, and checks again under that hold that the condominium
// is still registered and that no other one has taken the description
// meanwhile. False when refused or failed (the user was told; nothing was
// written).
bool VariaCondominio(const QString& codice, const DatiNuovoCondominio& dati);

// Creates the condominium. The code's registry record is locked from the
// choice of the code to the end, and a code another workstation holds
// locked is passed over; so is a code found taken once the creation holds
// it (registered meanwhile, or its archives put in the folder since it was
// chosen): the next free code is taken then. False when no code is free (the message
// "Non si possono aprire più condomini..." was shown, nothing written) or
// when the creation failed (the failures and the message that the
// condominium was not created were shown; nothing of it is left). The code
// taken goes to `codice` on success. The working context does not change;
// rec_condo holds the current condominium's record again afterwards.
bool Crea_condominio(const DatiNuovoCondominio& dati, QString* codice = nullptr);

} // namespace zp
