// Bank accounts, reserve funds, the cash journal and their movements: the
// reads, checks and writes that the treasury windows run, kept apart from the
// windows so that they can be used (and tested) on their own.
//
// Every balance follows its rows: a movement whose insert failed moves no
// balance, and a cancellation takes a row's amounts back out of its balance
// only once the row is really gone. Accounts are always named by their code
// (the primary key); funds by their description, which is their key.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zp {

// Messages of the treasury windows.
namespace msg_tesoreria {
inline const QString DescrizioneMancante = QStringLiteral("Non è stata inserita la descrizione ");
inline const QString ContoGiaRegistrato = QStringLiteral("Conto corrente già registrato");
inline const QString FondoGiaRegistrato = QStringLiteral("Fondo già registrato");
inline const QString ContoMovimentato =
    QStringLiteral("Il conto corrente non può essere cancellato perchè già movimentato");
inline const QString ContoConSaldo =
    QStringLiteral("Il conto corrente non può essere cancellato perchè ha un saldo");
inline const QString ContoNonRegistrato = QStringLiteral("Il conto corrente non risulta più registrato");
inline const QString ContoCambiato =
    QStringLiteral("Il conto corrente è stato cambiato o eliminato da un'altra postazione dopo essere stato scelto: "
                   "nulla è stato modificato. Sceglierlo di nuovo per vederlo come è registrato ora.");
inline const QString FondoMovimentato =
    QStringLiteral("Il fondo non può essere eliminato perchè è stato movimentato");
inline const QString FondoConSaldo = QStringLiteral("Il fondo non può essere eliminato perchè ha un saldo");
inline const QString FondoNonRegistrato = QStringLiteral("Il fondo non risulta più registrato");
inline const QString FondoCambiato =
    QStringLiteral("Il saldo precedente del fondo è stato cambiato da un'altra postazione dopo che il fondo è stato "
                   "scelto: nulla è stato modificato. Sceglierlo di nuovo per vederlo come è registrato ora.");
inline const QString ConfermaCancellaFondo = QStringLiteral("Cancellare il fondo registrato?");
inline const QString NessunConto = QStringLiteral("Non è stato inserito nessun conto corrente");
inline const QString NessunFondo = QStringLiteral("Non è stato inserito nessun fondo");
inline const QString NessunaDescrizione = QStringLiteral("Non è stata inserita nessuna descrizione");
inline const QString NessunImporto = QStringLiteral("Non è stato inserito nessun importo");
inline const QString DareEAvere = QStringLiteral("E' stato inserito sia un importo in dare che in avere");
inline const QString ConfermaAnnullaConto = QStringLiteral("Cancellare il movimento selezionato?");
inline const QString ConfermaAnnullaFondo = QStringLiteral(
    "Viene annullato soltanto il movimento del fondo e non le eventuali registrazioni ad esso collegate. "
    "Cancellare il movimento selezionato?");
inline const QString ConfermaAnnullaCassa = QStringLiteral(
    "Viene annullato solo il movimento di cassa e non le eventuali registrazioni ad esso collegate. "
    "Cancellare il movimento selezionato?");
} // namespace msg_tesoreria

// A movement row as the views, prints and lists read it.
struct RigaMovimento {
    QString chiave;       // primary key of the row
    QString data;         // "yyyymmdd"
    QString descrizione;
    double dare = 0;
    double avere = 0;
};

// --- Lists -------------------------------------------------------------------------

struct VoceConto {
    QString codice;      // 5 digits
    QString descrizione;
};

// Every account of "cc" in the order of its description index.
std::vector<VoceConto> ElencoConti();
// Every fund of "fon" in the order of its description index.
std::vector<QString> ElencoFondi();

// --- Accounts ----------------------------------------------------------------------

// True when an account other than `escluso` (a code, or empty) has the
// description, compared without outer blanks and without regard to letter
// case.
bool DescrizioneContoUsata(const QString& descrizione, const QString& escluso = QString());

// Reads an account by its code; false when there is none.
bool LeggiConto(const QString& codice, DatiContoCorrente& conto);

enum class EsitoConto {
    Fatto,
    DescrizioneVuota,     // the description is empty or blanks
    DescrizioneDuplicata, // another account has it
    NonRegistrato,        // the account chosen no longer exists
    Movimentato,          // it has movements (deletion)
    ConSaldo,             // it carries a balance (deletion)
    Cambiato,             // changed or replaced meanwhile at another workstation: nothing done
    ErroreArchivio,       // the write failed (already reported)
};

// Registers a new account under the next free number of the counter
// "conto"; the description is stored without outer blanks, the movement
// balance starts at 0. On success `codice` receives the new code.
EsitoConto RegistraConto(DatiContoCorrente dati, QString* codice = nullptr);

// Rewrites the account `codice` with the data given, keeping the movement
// balance it has in the archive at that moment. The cash account keeps its
// name. With `mostrato` (the record as the window read it when the account
// was chosen) the account is rewritten only when, read again under the
// archive's write lock, it still holds what was shown, its movement balance
// apart: else Cambiato, nothing written.
EsitoConto VariaConto(const QString& codice, DatiContoCorrente dati, const DatiContoCorrente* mostrato = nullptr);

// True when the account has at least one movement in "mcc".
bool ContoHaMovimenti(const QString& codice);

// The checks before a deletion, in order: the account exists, it has no
// movement, it carries no balance (an opening balance or movements carried
// in would be lost with it). The cash account is deleted like any other.
EsitoConto ControllaCancellazioneConto(const QString& codice);
// Deletes the account after ControllaCancellazioneConto; the failure of the
// deletion is reported. With `descrizione` (as the list showed it) the
// account is deleted only when, read again under the hold, it still has
// that description: else Cambiato, nothing deleted.
EsitoConto CancellaConto(const QString& codice, const QString& descrizione = QString());

// The text of a refusal.
QString TestoEsitoConto(EsitoConto esito);

// --- Funds -------------------------------------------------------------------------

enum class EsitoFondo {
    Fatto,
    DescrizioneVuota,
    DescrizioneDuplicata,
    NonRegistrato,
    Cambiato, // its previous-period balance changed meanwhile at another workstation: nothing written
    Movimentato,
    ConSaldo,
    ErroreArchivio,
};

bool LeggiFondo(const QString& descrizione, DatiFondo& fondo);
// True when a fund has the description, without regard to letter case.
bool DescrizioneFondoUsata(const QString& descrizione);
EsitoFondo RegistraFondo(const QString& descrizione, double saldo_precedente);
// Sets the fund's previous-period balance, keeping its movement balance.
// With `mostrato` (the previous-period balance the window showed) it is set
// only when, read again under the archive's write lock, the fund still has
// it: else Cambiato, nothing written.
EsitoFondo VariaFondo(const QString& descrizione, double saldo_precedente, const double* mostrato = nullptr);
bool FondoHaMovimenti(const QString& descrizione);
EsitoFondo ControllaCancellazioneFondo(const QString& descrizione);
EsitoFondo CancellaFondo(const QString& descrizione);
QString TestoEsitoFondo(EsitoFondo esito);

// --- Manual movements ----------------------------------------------------------------

// The checks of a typed movement, in the order the windows run them; the
// date is checked by the window afterwards (Controllo_data, Data_in_gestione).
enum class EsitoMovimento { Fatto, NessunConto, NessunaDescrizione, NessunImporto, DareEAvere, ErroreArchivio };
EsitoMovimento ControllaMovimento(bool scelto, const QString& descrizione, Currency dare, Currency avere);
QString TestoEsitoMovimento(EsitoMovimento esito, bool fondo);

// Where a movement reports its steps to the archive error box: its
// counter's read and write, the row's insert, and the read and rewrite of
// its balance record.
struct PosizioniMovimento {
    int16_t lettura_contatore = 0;
    int16_t scrittura_contatore = 0;
    int16_t riga = 0;
    int16_t lettura_saldo = 0;
    int16_t scrittura_saldo = 0;
};

// Writes one movement of the account (date "yyyymmdd") under a number of the
// counter "mcc" and moves the account's balance by dare - avere, in one group
// of writes whose archives are taken before the balance is read (a movement
// registered meanwhile at another workstation is never lost). When the
// insert fails, or the account can no longer be read or rewritten, nothing
// stays written. On success `chiave` receives the row's key. `numero` is a
// number of the counter taken by a caller under its own group's hold, once
// it has read the account there (which is then not read again here; 0: it
// is taken here, under the hold, before anything is written). `posizioni`,
// when given, replaces the positions the account's own windows report. The
// account is read once, under the hold (before it only when `nome_conto` is
// empty), and the number is taken only after: one deleted meanwhile at
// another workstation writes nothing, takes no number and is said once, in
// words naming it (`nome_conto`, when the caller shows its name).
EsitoMovimento RegistraMovimentoConto(const QString& codice_conto, const QString& data, const QString& descrizione,
                                      Currency dare, Currency avere, QString* chiave = nullptr, int32_t numero = 0,
                                      const PosizioniMovimento* posizioni = nullptr,
                                      const QString& nome_conto = QString());
// The same for a fund, with the counter "mfo".
EsitoMovimento RegistraMovimentoFondo(const QString& fondo, const QString& data, const QString& descrizione,
                                      Currency dare, Currency avere, QString* chiave = nullptr);

// Writes one row of the cash journal (date "yyyymmdd") under a number of the
// counter "mca" and moves the cash total (record "1" of "cas") by
// dare - avere, as RegistraMovimentoConto does. When the insert fails, or the
// cash total can no longer be read or rewritten, nothing stays written. On
// success `chiave` receives the row's key.
EsitoMovimento RegistraMovimentoCassa(const QString& data, const QString& descrizione, Currency dare, Currency avere,
                                      QString* chiave = nullptr, int32_t numero = 0,
                                      const PosizioniMovimento* posizioni = nullptr);

// --- Cancellations ----------------------------------------------------------------------

// Each deletes the row with that key and, once it is deleted, takes its
// amounts back out of the balance it belongs to. False when the row was not
// there or could not be deleted (nothing changes then).
bool AnnullaMovimentoConto(const QString& chiave);
bool AnnullaMovimentoFondo(const QString& chiave);
bool AnnullaMovimentoCassa(const QString& chiave);

// Where a cancellation reports each of its steps through Errore_archivi; a
// position 0 leaves that step unreported. The read of the row reports a
// missing row too.
struct PosizioniAnnullamento {
    int16_t lettura_riga = 0;    // the row read by its key
    int16_t cancellazione = 0;   // its deletion
    int16_t lettura_saldo = 0;   // the balance record (account, fund, cash total) read
    int16_t scrittura_saldo = 0; // the balance rewritten
};

enum class EsitoAnnullamento {
    Annullato,     // the row is gone and its balance moved back
    Mancante,      // there was no such row: nothing changed
    NonCancellato, // the row could not be deleted, or its archive not opened, or
                   // the balance not rewritten: nothing of it changed, and the
                   // group of writes it belongs to has failed
};

// The same cancellations, reported at the caller's positions and telling a
// missing row from one that could not be deleted. Inside a caller's group
// of writes they join it; a balance record that cannot be read is reported
// and leaves that balance as it is, the row being deleted all the same.
EsitoAnnullamento AnnullaMovimentoConto(const QString& chiave, const PosizioniAnnullamento& posizioni);
EsitoAnnullamento AnnullaMovimentoFondo(const QString& chiave, const PosizioniAnnullamento& posizioni);
EsitoAnnullamento AnnullaMovimentoCassa(const QString& chiave, const PosizioniAnnullamento& posizioni);

// The rows a cancellation window listed, cancelled only as they were listed.
// In one group of writes the rows and their balances are taken, every row is
// read again and, only when each is still the row listed (the same key, and
// the same account or fund, date, description and amounts), all of them are
// cancelled as AnnullaMovimento* does. A row changed or deleted meanwhile at
// another workstation (a key taken by another movement after a restore
// included) cancels nothing: `cambiate` receives the rows no longer as
// listed. `fatto` is false as well when an archive failed (reported).
struct EsitoAnnullamentiElencati {
    bool fatto = false;
    std::vector<RigaMovimento> cambiate;
};
// `codice`: the account the rows were listed for.
EsitoAnnullamentiElencati AnnullaMovimentiContoElencati(const QString& codice, const std::vector<RigaMovimento>& righe);
// `fondo`: the fund the rows were listed for.
EsitoAnnullamentiElencati AnnullaMovimentiFondoElencati(const QString& fondo, const std::vector<RigaMovimento>& righe);
EsitoAnnullamentiElencati AnnullaMovimentiCassaElencati(const std::vector<RigaMovimento>& righe);

// --- Cash totals --------------------------------------------------------------------------

// The previous-period cash balance (0 when the record "1" is missing).
double SaldoCassaPrecedente();
// Writes it, with the movement total read again just before the write.
bool RegistraSaldoCassaPrecedente(double valore);

// --- Rows read for the views and prints ------------------------------------------------------

// An account's movements in date order.
std::vector<RigaMovimento> MovimentiConto(const QString& codice);
// A fund's movements in date order (the rows of funds whose name merely
// begins with the same text are left out).
std::vector<RigaMovimento> MovimentiFondo(const QString& fondo);
// The whole cash journal in date order.
std::vector<RigaMovimento> MovimentiCassa();

} // namespace zp
