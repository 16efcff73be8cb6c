// The opening dues of the next period: each owner's and tenant's balance of
// the closing period becomes up to 12 instalments of the next period's
// ledger "sd" (a debit) or one row "Credito precedente gestione" (a credit),
// and the total of every balance carried is stored in the next period's
// record.
//
// The instalments are each the balance's share rounded by itself, so they
// need not add up to the balance: the next period's final balance settles
// the difference.
#pragma once

#include "closing/Consuntivo.h"
#include "platform/Currency.h"
#include "storage/records/DatiScadenza.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zp {

// The instalment plan of the consolidation, as the window holds it.
struct PianoApertura {
    int numero_rate = 1;                 // 1 to 12
    std::array<QString, 13> date{};      // "dd/mm/yyyy" at 1 to numero_rate
    bool rate_uguali = true;             // else by the percentages
    std::array<double, 13> percentuali{}; // at 1 to numero_rate
    bool arrotonda = false;              // to 1 euro or 1000 lire
    QString descrizione = QStringLiteral("Saldo precedente gestione");
};

// The due dates from the first one, a month apart: the first date's day,
// 30 for a 31 in April, June, September and November, 28 for a 29, 30 or
// 31 in February.
std::array<QString, 13> DateRateApertura(const QString& prima, int numero_rate);

// True when the percentages of instalments 1 to n add up to exactly 100
// (33.33 + 33.33 + 33.34 does, 50.4 + 50.4 does not).
bool PercentualiApertura100(const std::array<double, 13>& percentuali, int numero_rate);

// The text of instalment i of n: the description alone for one instalment,
// else the description, a space, i and "° rata".
QString DescrizioneRataApertura(const QString& descrizione, int i, int n);

// The rounding of an instalment (positive) and of a credit (its absolute
// value), by the next period's currency.
Currency ArrotondaRataApertura(Currency rata, bool arrotonda, bool euro);
Currency ArrotondaCreditoApertura(Currency credito, bool euro);

// The instalments 1 to n of a positive balance, each split and rounded
// (index 0 unused; an instalment may be 0).
std::array<Currency, 13> RateApertura(Currency saldo, const PianoApertura& piano, bool euro);

// The four balances of a unit after the final balance: positive when owed
// by the holder.
struct SaldiApertura {
    Currency proprietario, inquilino, prec_proprietario, prec_inquilino;
};
SaldiApertura SaldiUnitaApertura(const UnitaConsuntivo& u);

// A balance of a previous owner or tenant: no row carries it, so the run
// lists it for the administrator.
struct SaldoTitolarePrecedente {
    QString unita;
    Titolare titolare = Titolare::PrecedenteProprietario;
    QString codice_nominativo;
    Currency saldo; // as carried (converted when the amounts are)
};

struct EsitoScadenzeApertura {
    int righe = 0;                                  // rows written
    std::vector<SaldoTitolarePrecedente> precedenti; // non-zero ones, in unit order
    Currency totale;                                // the total carried
};

// The rows of one holder's balance, as they are written (keys left empty):
// the instalments of a debit, the credit row of a credit, none for zero.
std::vector<DatiScadenza> RigheApertura(Currency saldo, bool inquilino, const QString& codice_nominativo,
                                        const QString& codice_unita, const PianoApertura& piano, bool euro,
                                        const QString& inizio_successiva);

// Every row of the opening dues of every unit handed to `riga` as it is
// made, in the order they are written (keys left empty), until `riga`
// answers false (then false); the balances of previous holders that no row
// carries added to `precedenti` when given. `converti`: each balance from
// lire to euro first. `avanzamento` is called once per unit. The same
// units and plan give the same rows every time: a run can count them,
// then make them again to write them.
bool PerOgniRigaApertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                         bool converti, const QString& inizio_successiva,
                         std::vector<SaldoTitolarePrecedente>* precedenti,
                         const std::function<void()>& avanzamento,
                         const std::function<bool(const DatiScadenza&)>& riga);

// How many rows PerOgniRigaApertura makes of the same units and plan,
// counted without making them; the previous holders' balances added to
// `precedenti` and `avanzamento` called as it does.
int ContaRigheApertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                       bool converti, std::vector<SaldoTitolarePrecedente>* precedenti,
                       const std::function<void()>& avanzamento);

// The numbers of a counter of `pr` for rows counted beforehand: Prendi takes
// them as one block under the counter's lock (one counter write for the
// whole run, before the group's first write), Inserisci hands them out in
// order. A number found taken (another workstation numbering from the same
// counter, a row written without it) moves the counter 1000 on, as one
// number taken alone would: the row is written under the new value, and the
// rows still to come take a new block after it, so the counter always ends
// at the highest key used. Failures are reported with (4, archivio,
// posizione); the counter's own as a write of "progressivi".
class NumerazioneBlocco {
public:
    NumerazioneBlocco(int32_t pr, const QString& contatore, int16_t archivio, int16_t posizione);

    // Takes the numbers of `quanti` rows (none for 0). False when the
    // counter could not be taken (reported).
    bool Prendi(int quanti);
    // The same for several numberings of one counters' archive, each with
    // the rows it counts, their blocks taken in one commit of the counters
    // (one sync for all of them). False when a counter could not be taken
    // (reported); none is raised then.
    static bool PrendiInsieme(const std::vector<std::pair<NumerazioneBlocco*, int>>& blocchi);

    // Writes a row under the next number (`inserisci` writes it under the
    // key given and answers the store's status). Returns the key, or "" on
    // failure (reported). A row beyond those counted takes a number of its
    // own.
    QString Inserisci(const std::function<int16_t(const QString& chiave)>& inserisci);

private:
    bool NuovoBlocco(int quanti);

    int32_t pr_ = 0;
    QString contatore_;
    int16_t archivio_ = 0;
    int16_t posizione_ = 0;
    int32_t prossimo_ = 0;  // the next number of the block
    int restanti_ = 0;      // numbers of the block still unused
    int da_numerare_ = 0;   // rows counted and not yet written
};

// Rows of the opening dues written one by one into the next period's
// ledger (sd_succ) under the numbers of `numeri` (counter "sd"), each
// marked as carried; `avanzamento` once per row. Scrivi is false when the
// row could not be written (reported); the caller's group of writes then
// takes everything back.
class ScritturaRigheApertura {
public:
    ScritturaRigheApertura(NumerazioneBlocco& numeri, int32_t sd_succ, EsitoScadenzeApertura& esito,
                           std::function<void()> avanzamento = {});
    bool Scrivi(const DatiScadenza& riga);

private:
    NumerazioneBlocco& numeri_;
    int32_t sd_succ_;
    EsitoScadenzeApertura& esito_;
    std::function<void()> avanzamento_;
    DatiScadenza r_;
};

// Prepares, numbers and writes the opening dues of every unit into the next
// period's ledger (sd_succ), the numbers taken as one block from the next
// period's counter "sd" (pr_succ). `avanzamento`: once per unit and once
// per row written. False when a row could not be written (reported).
bool Genera_scadenze_apertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                              bool converti, const QString& inizio_successiva, int32_t pr_succ, int32_t sd_succ,
                              EsitoScadenzeApertura& esito, const std::function<void()>& avanzamento = {});

// The total of the four balances of every unit, converted once at the end
// when asked.
Currency TotaleSaldoPrecedente(const std::vector<UnitaConsuntivo>& unita, bool converti);

} // namespace zp
