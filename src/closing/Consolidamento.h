// The consolidation of the current period into the next one: each
// supplier's open balance becomes a row "Saldo precedente gestione" of the
// next period's suppliers' ledger, the cash, bank-account and fund balances
// become the next period's previous-period balances, when asked the final
// balance is recomputed and turned into opening dues with the total carried,
// and last the current period is marked consolidated.
//
// Everything is one group of writes: after any failure nothing of the run
// is left (the next period's counters only keep the numbers taken) and the
// period stays unmarked. What is carried is read and computed before the
// group, and the next period's numbers of the supplier rows and of the
// opening dues are taken then, one block per counter.
//
// Two workstations may both pass the window's checks: what the run relies
// on (the next period as the window found it, no balance carried into it
// yet, the period not consolidated since the window looked) is checked
// again once the group holds its archives, before its first write. Another
// consolidation of the period holds the same archives until it has
// committed, so the second one to get them finds the first one's rows and
// is refused with nothing written.
#pragma once

#include "closing/Consuntivo.h"
#include "closing/ScadenzeApertura.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zp {

// The next period as the consolidation finds it.
struct GestioneSuccessivaConsolida {
    bool aperta = false; // its period record could be opened
    int16_t euro = 1;    // 1 euro, 0 lire
    QString inizio;      // "yyyymmdd"
};
GestioneSuccessivaConsolida LeggiGestioneSuccessiva();

// True when the next period already holds rows carried by a consolidation
// (marked `riportata` when written): supplier rows of previous balance, or
// opening dues and credits. The previous balances the user entered there by
// hand do not count. None when
// one of those archives could not be opened or read (reported): the check
// could not be made.
std::optional<bool> SaldiGiaRiportati();

// Whether the current period is marked consolidated (its record read).
bool GestioneConsolidata();

// The suppliers, bank accounts and funds of the current period by their
// first index (name or description): supplier and account codes, fund keys.
struct ElenchiConsolidamento {
    QStringList fornitori, conti, fondi;
    // False when one of the three archives could not be opened or read to
    // its end (reported): the lists then lack what was not read.
    bool completi = true;
};
ElenchiConsolidamento LeggiElenchiConsolidamento();

struct OpzioniConsolidamento {
    bool genera_scadenze = true; // the opening dues and the total carried
    bool dividi_subentri = true; // for the final balance
    bool converti = false;       // every amount carried from lire to euro
    PianoApertura piano;
    ElenchiConsolidamento elenchi;
    // The period was marked consolidated when the window looked, and the
    // user confirmed running it again (the next period deleted and opened
    // anew). Without it a period found consolidated under the run's hold
    // was consolidated meanwhile by another workstation: refused.
    bool ripeti = false;
    // The bar: its maximum once, then one step at a time.
    std::function<void(int massimo)> inizio;
    std::function<void()> avanzamento;
};

struct EsitoConsolidamento {
    bool riuscito = false;
    // Refused, nothing written: under the run's hold the next period held
    // balances carried already, or the period had been consolidated since
    // the window looked (another workstation ran it meanwhile).
    bool gia_riportati = false;
    // Refused, nothing written: the next period was no longer the one the
    // window found (deleted, or deleted and opened anew, meanwhile).
    bool successiva_cambiata = false;
    // Accounts and funds that the next period does not hold: not carried.
    QStringList mancanti;
    // The final balance (with its notices) when the dues were generated.
    EsitoConsuntivo consuntivo;
    EsitoScadenzeApertura scadenze;
    int righe_fornitori = 0;
};

// The archives the consolidation reads and writes (full names, as
// NomeArchivio gives them): with `successiva` false, those of the current
// period and of the condominium (the final balance's with
// `genera_scadenze`); with it, those of the next period. The run looks at
// them all under its hold before its first read (ArchiviDaLeggere.h), and
// the window before its questions: one that cannot be read refuses it in
// one message, nothing written.
QStringList ArchiviConsolidamento(bool genera_scadenze, bool successiva);

// The message that refuses the consolidation for an archive of
// ArchiviConsolidamento that cannot be read; empty when all can.
QString ArchiviConsolidamentoNonLeggibili(bool genera_scadenze, bool successiva);

// The run, after the window's checks. `converti` is applied also when the
// current period is in lire and the next one in euro.
EsitoConsolidamento Consolida(const OpzioniConsolidamento& opzioni);

// The consolidation leaves a trace of its run in the data folder (an
// operation's folder without steps, see VmxOperazione.h) while it runs:
// a crash leaves it, and the next start tells the user that the
// consolidation of the period was interrupted. The trace is an operation on
// the condominium: a restore, a deletion, an opening, a duplication of it
// or another consolidation running on any workstation refuses the run at
// once (the user told which, once), and they are refused while it runs,
// whatever became of the folder's lock files. Its name begins with
// "consolidamento-", the condominium's and the period's codes and "-".
std::string NomeTracciaConsolidamento(const QString& condominio, const QString& gestione);

// The text listing the balances of previous owners and tenants that no row
// carries (empty when there is none).
QString TestoTitolariPrecedenti(const std::vector<SaldoTitolarePrecedente>& precedenti);

} // namespace zp
