/*
 * Turns the closing balances of each unit into ledger rows for the next period and writes them
 * under numbers taken from a counter. Every balance goes through one chain: it is summed from the
 * unit's amounts, converted if asked, split and rounded by the plan, then made into rows. The
 * counting pass and the writing pass share that chain, so the block of numbers reserved after the
 * first matches the rows of the second. Row making knows nothing of storage: it hands each row to
 * a callback, which either collects it or writes it. A false from the callback stops the run at
 * once.
 */
#include "closing/ScadenzeApertura.h"

#include "condominium/PianoRate.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Conversioni.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace zp {

namespace {

// Amounts stored as doubles become Currency one by one before they are added, so the sums are made
// in fixed point and a settled balance can compare equal to zero.
Currency Valore(double x)
{
    return Currency(x);
}

} // namespace

std::array<QString, 13> DateRateApertura(const QString& prima, int numero_rate)
{
    return DateRate(prima, numero_rate, 1);
}

bool PercentualiApertura100(const std::array<double, 13>& percentuali, int numero_rate)
{
    // Each percentage is converted before it is added, which makes the equality with 100 below an
    // exact one. The bound of 12 keeps the index inside the array whatever numero_rate holds; with
    // 0 instalments the sum is 0 and the answer is false.
    Currency somma;
    for (int i = 1; i <= numero_rate && i <= 12; ++i)
        somma += Currency(percentuali[i]);
    return somma == Currency(100);
}

QString DescrizioneRataApertura(const QString& descrizione, int i, int n)
{
    if (n == 1)
        return descrizione;
    return descrizione + QStringLiteral(" ") + QString::number(i) + QStringLiteral("° rata");
}

// With arrotonda the amount goes up to the next whole step, otherwise to the nearest cent or whole
// lira. A zero stays zero in every branch, so an empty share never becomes a row.
Currency ArrotondaRataApertura(Currency a, bool arrotonda, bool euro)
{
    if (arrotonda && !euro) {
        // Int((a + 999) / 1000) x 1000, on the exact value.
        const int64_t mille = 1000 * Currency::kScala;
        // Works on raw scaled units: 1001 lire become 2000 / 1000 = 2, so 2000, while 1000 become
        // 1999 / 1000 = 1 and stay 1000.
        int64_t q = (a + Currency(999)).raw();
        // C++ division truncates toward zero, so a negative value is divided by its magnitude
        // rounded up and negated, which gives the floor.
        q = q >= 0 ? q / mille : -((-q + mille - 1) / mille);
        return Currency::fromRaw(q * mille);
    }
    // Up to the whole euro: 10.01 + 0.99 = 11.00 gives 11, while 10.00 + 0.99 = 10.99 stays 10.
    if (arrotonda)
        return (a + Currency(0.99)).floor(0);
    return a.roundHalfUp(euro ? 2 : 0);
}

// A credit ignores the plan's arrotonda: rounding up to 1 euro or 1000 lire applies to debits
// alone.
Currency ArrotondaCreditoApertura(Currency credito, bool euro)
{
    return credito.roundHalfUp(euro ? 2 : 0);
}

std::array<Currency, 13> RateApertura(Currency saldo, const PianoApertura& piano, bool euro)
{
    std::array<Currency, 13> rate{};
    // The clamp keeps the index within the 13 slots and the division below away from zero.
    const int n = std::clamp(piano.numero_rate, 1, 12);
    for (int i = 1; i <= n; ++i) {
        // Each share is taken from the whole balance, not from what the earlier instalments left.
        // 100 euro in 3 equal parts gives 33.33 three times (99.99), or 34 three times (102) with
        // arrotonda.
        const double quota = piano.rate_uguali ? saldo.toDouble() / n
                                               : saldo.toDouble() * piano.percentuali[i] / 100.0;
        rate[i] = ArrotondaRataApertura(Currency(quota), piano.arrotonda, euro);
    }
    return rate;
}

// Each balance is the previous one plus allocated and individual expenses, less payments and
// credits: 100 + 500 + 50 - 600 - 0 leaves 50 owed. A negative result is a credit of the holder.
SaldiApertura SaldiUnitaApertura(const UnitaConsuntivo& u)
{
    const UnitaBilancio& e = u.unita;
    SaldiApertura s;
    s.proprietario = u.saldo_precedente_proprietario + Valore(e.ripartite_proprietario) +
                     Valore(e.individuali_proprietario) - Valore(e.pagato_proprietario) -
                     Valore(e.accrediti_proprietario);
    s.inquilino = u.saldo_precedente_inquilino + Valore(e.ripartite_inquilino) + Valore(e.individuali_inquilino) -
                  Valore(e.pagato_inquilino) - Valore(e.accrediti_inquilino);
    // The previous holders' individual expenses are in fields 24 and 25,
    // their receipts in 27 and 28.
    s.prec_proprietario = u.saldo_precedente_prec_proprietario + Valore(e.ripartite_prec_proprietario) +
                          Valore(e.preventivo_proprietario) - Valore(e.straordinario_proprietario) -
                          Valore(e.accrediti_prec_proprietario);
    s.prec_inquilino = u.saldo_precedente_prec_inquilino + Valore(e.ripartite_prec_inquilino) +
                       Valore(e.preventivo_inquilino) - Valore(e.straordinario_inquilino) -
                       Valore(e.accrediti_prec_inquilino);
    return s;
}

namespace {

// What a plan makes of every balance alike, worked out once for a run: the
// dates and texts of its instalments, the date of a credit.
struct ModelloApertura {
    // The plan's dates pass through Data_aaaammgg, but inizio_successiva is stored as given, so
    // the caller must supply it in the form the ledger keeps. Texts use the clamped n, so their
    // numbering agrees with the rows.
    ModelloApertura(const PianoApertura& p, bool e, const QString& inizio_successiva)
        : piano(p), euro(e), n(std::clamp(p.numero_rate, 1, 12)), inizio(inizio_successiva.toStdString())
    {
        for (int i = 1; i <= n; ++i) {
            date[static_cast<std::size_t>(i)] = Data_aaaammgg(piano.date[static_cast<std::size_t>(i)]).toStdString();
            descrizioni[static_cast<std::size_t>(i)] = DescrizioneRataApertura(piano.descrizione, i, n).toStdString();
        }
    }
    // Held by reference: the plan must outlive the model.
    const PianoApertura& piano;
    bool euro;
    int n;
    std::string inizio;
    std::array<std::string, 13> date, descrizioni;
};

// The amounts of one holder's balance: the credit of a credit (0: none),
// else the instalments of a debit (an instalment of 0 makes no row).
struct ImportiApertura {
    // At most one of the two is filled. A credit that rounds to 0 leaves both empty and so makes
    // no row.
    Currency credito;
    std::array<Currency, 13> rate{};
};

// The sign picks the branch, and a credit is passed on as a positive amount.
ImportiApertura Importi(Currency saldo, const ModelloApertura& m)
{
    ImportiApertura i;
    if (saldo.isZero())
        return i;
    if (saldo.isNegative())
        i.credito = ArrotondaCreditoApertura(saldo.abs(), m.euro);
    else
        i.rate = RateApertura(saldo, m.piano, m.euro);
    return i;
}

// How many rows those amounts make.
int RigheImporti(const ImportiApertura& i, const ModelloApertura& m)
{
    // This count must follow the same rules as RigheTitolare, zero instalments skipped included,
    // because the block of numbers is sized from it.
    if (!i.credito.isZero())
        return 1;
    int righe = 0;
    for (int k = 1; k <= m.n; ++k)
        righe += i.rate[static_cast<std::size_t>(k)].isZero() ? 0 : 1;
    return righe;
}

// The rows of one holder's balance handed to `riga` one by one, each made
// in `r`, until `riga` answers false (then false).
template <class F>
bool RigheTitolare(Currency saldo, bool inquilino, const std::string& codice_nominativo,
                   const std::string& codice_unita, const ModelloApertura& m, DatiScadenza& r, F riga)
{
    const ImportiApertura importi = Importi(saldo, m);
    // No rows is not a failure: false here would stop the whole run.
    if (RigheImporti(importi, m) == 0)
        return true;
    // Resets the whole record first, so nothing of the previous row, such as an addebito, survives
    // in the reused r. The two combined fields are a code followed by the row's date and must be
    // built from the same values as the single ones.
    auto base = [&](const std::string& data) {
        r = DatiScadenza{};
        r.data = data;
        r.codice_nominativo = codice_nominativo;
        r.nominativo_data = r.codice_nominativo + r.data;
        r.codice_unita = codice_unita;
        r.unita_data = r.codice_unita + r.data;
        r.tipo = inquilino ? TipoScadenza_SaldoPrecedenteInquilino : TipoScadenza_SaldoPrecedenteProprietario;
        r.soggetto = inquilino ? TipoPagante_Inquilino : TipoPagante_Proprietario;
        r.data_scadenza = r.data;
    };
    // A credit is one row dated at the start of the next period and already settled: its payment
    // date is its own date and saldata is 1.
    if (!importi.credito.isZero()) {
        base(m.inizio);
        r.descrizione = "Credito precedente gestione";
        r.accredito = importi.credito.toDouble();
        r.data_pagamento = r.data;
        r.saldata = 1;
        return riga(static_cast<const DatiScadenza&>(r));
    }
    for (int i = 1; i <= m.n; ++i) {
        const Currency rata = importi.rate[static_cast<std::size_t>(i)];
        // Skipped instalments keep their place in the numbering: percentages 50, 0 and 50 give the
        // texts "1° rata" and "3° rata".
        if (rata.isZero())
            continue;
        base(m.date[static_cast<std::size_t>(i)]);
        r.descrizione = m.descrizioni[static_cast<std::size_t>(i)];
        r.addebito = rata.toDouble();
        if (!riga(static_cast<const DatiScadenza&>(r)))
            return false;
    }
    return true;
}

// One unit's balances as carried (from lire to euro when `converti`), and
// the codes of the holders its rows name.
struct UnitaApertura {
    SaldiApertura saldi;
    // These point into the unit's own record, so they are valid only as long as the
    // UnitaConsuntivo is.
    const std::string* proprietario = nullptr;
    const std::string* inquilino = nullptr;
};

// Converts each balance by itself, before any split or rounding, so the instalments are worked out
// in the new currency.
UnitaApertura SaldiRiportati(const UnitaConsuntivo& u, bool converti)
{
    UnitaApertura a;
    a.saldi = SaldiUnitaApertura(u);
    if (converti) {
        Converti_lire_euro(a.saldi.proprietario);
        Converti_lire_euro(a.saldi.inquilino);
        Converti_lire_euro(a.saldi.prec_proprietario);
        Converti_lire_euro(a.saldi.prec_inquilino);
    }
    const UnitaBilancio& e = u.unita;
    // After a change of holder the rows name the new one; the old code then belongs to the
    // previous holder, which is how AggiungiPrecedenti uses it.
    a.proprietario = e.subentro_proprietario == 1 ? &e.codice_nuovo_proprietario : &e.codice_proprietario;
    a.inquilino = e.subentro_inquilino == 1 ? &e.codice_nuovo_inquilino : &e.codice_inquilino;
    return a;
}

// The previous holders' balances of a unit that no row carries.
void AggiungiPrecedenti(const UnitaConsuntivo& u, const SaldiApertura& s,
                        std::vector<SaldoTitolarePrecedente>& precedenti)
{
    const UnitaBilancio& e = u.unita;
    if (!s.prec_proprietario.isZero())
        precedenti.push_back({u.chiave, Titolare::PrecedenteProprietario,
                              QString::fromStdString(e.codice_proprietario), s.prec_proprietario});
    if (!s.prec_inquilino.isZero())
        precedenti.push_back({u.chiave, Titolare::PrecedenteInquilino, QString::fromStdString(e.codice_inquilino),
                              s.prec_inquilino});
}

} // namespace

std::vector<DatiScadenza> RigheApertura(Currency saldo, bool inquilino, const QString& codice_nominativo,
                                        const QString& codice_unita, const PianoApertura& piano, bool euro,
                                        const QString& inizio_successiva)
{
    std::vector<DatiScadenza> righe;
    const ModelloApertura m(piano, euro, inizio_successiva);
    DatiScadenza r;
    RigheTitolare(saldo, inquilino, codice_nominativo.toStdString(), codice_unita.toStdString(), m, r,
                  [&righe](const DatiScadenza& riga) {
                      // A copy is needed, since the same record is refilled for the next row.
                      righe.push_back(riga);
                      return true;
                  });
    return righe;
}

NumerazioneBlocco::NumerazioneBlocco(int32_t pr, const QString& contatore, int16_t archivio, int16_t posizione)
    : pr_(pr), contatore_(contatore), archivio_(archivio), posizione_(posizione)
{
}

// PrendiNumero answers the last number of the block, negative on failure. If 6 numbers end at 25,
// the first is 25 - 6 + 1 = 20.
bool NumerazioneBlocco::NuovoBlocco(int quanti)
{
    const int32_t ultimo = PrendiNumero(pr_, contatore_, 1137, 1138, quanti);
    if (ultimo < 0)
        return false;
    prossimo_ = ultimo - quanti + 1;
    restanti_ = quanti;
    return true;
}

bool NumerazioneBlocco::Prendi(int quanti)
{
    // A negative count is taken as 0, and numbers left from an earlier block are dropped. With
    // nothing to number the counter is not touched.
    da_numerare_ = std::max(quanti, 0);
    restanti_ = 0;
    return da_numerare_ == 0 || NuovoBlocco(da_numerare_);
}

// The blocks are all requested on the pr_ of the first numbering that has rows, so the numberings
// passed must share one counters' archive. Those with no rows are left out of the request;
// richieste, numerazioni and ultimi therefore run in parallel by index.
bool NumerazioneBlocco::PrendiInsieme(const std::vector<std::pair<NumerazioneBlocco*, int>>& blocchi)
{
    std::vector<RichiestaNumeri> richieste;
    std::vector<NumerazioneBlocco*> numerazioni;
    for (const auto& [n, quanti] : blocchi) {
        n->da_numerare_ = std::max(quanti, 0);
        n->restanti_ = 0;
        if (n->da_numerare_ == 0) continue;
        richieste.push_back({n->contatore_, n->da_numerare_, 1137, 1138});
        numerazioni.push_back(n);
    }
    if (richieste.empty()) return true;
    const std::vector<int32_t> ultimi = PrendiNumeri(numerazioni.front()->pr_, richieste);
    // On failure every restanti_ is still 0, so no numbering holds numbers it did not obtain.
    if (ultimi.size() != richieste.size()) return false;
    for (std::size_t i = 0; i < numerazioni.size(); ++i) {
        numerazioni[i]->prossimo_ = ultimi[i] - richieste[i].quanti + 1;
        numerazioni[i]->restanti_ = richieste[i].quanti;
    }
    return true;
}

QString NumerazioneBlocco::Inserisci(const std::function<int16_t(const QString& chiave)>& inserisci)
{
    // An empty block is refilled for all rows still expected, or for a single one when more rows
    // come than were counted.
    if (restanti_ == 0 && !NuovoBlocco(std::max(da_numerare_, 1)))
        return QString();
    // The number is used up before the write, so a failed write does not offer it again.
    const int32_t numero = prossimo_++;
    --restanti_;
    da_numerare_ = std::max(da_numerare_ - 1, 0);
    QString chiave = ChiaveContatore(contatore_, numero);
    stato_archivi = inserisci(chiave);
    if (stato_archivi == vmx::kDuplicate) {
        // Another workstation numbers from the same counter: move it well
        // on; the rest of the block is left as a gap and the rows still to
        // come are numbered after the new value.
        const int32_t nuovo = AlzaContatore(pr_, contatore_, numero, 1138);
        if (nuovo < 0)
            return QString();
        // Forces a new block at the next call. With 20 to 25 taken for 6 rows and 21 found in use,
        // 20 is written, this row goes under the raised value, and the next call takes 4 numbers.
        // The write is retried once; a second duplicate is returned as a failure.
        restanti_ = 0;
        chiave = ChiaveContatore(contatore_, nuovo);
        stato_archivi = inserisci(chiave);
    }
    // Reached after successful writes as well; the outcome is then read from stato_archivi.
    Errore_archivi(4, archivio_, posizione_);
    return stato_archivi == 0 ? chiave : QString();
}

bool PerOgniRigaApertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                         bool converti, const QString& inizio_successiva,
                         std::vector<SaldoTitolarePrecedente>* precedenti,
                         const std::function<void()>& avanzamento,
                         const std::function<bool(const DatiScadenza&)>& riga)
{
    const ModelloApertura m(piano, euro, inizio_successiva);
    DatiScadenza r;
    for (const UnitaConsuntivo& u : unita) {
        if (avanzamento)
            avanzamento();
        const UnitaApertura a = SaldiRiportati(u, converti);
        const std::string chiave = u.chiave.toStdString();
        // Owner first, then tenant, and a refused row ends the run, leaving the later units
        // untouched.
        if (!RigheTitolare(a.saldi.proprietario, false, *a.proprietario, chiave, m, r, riga)
            || !RigheTitolare(a.saldi.inquilino, true, *a.inquilino, chiave, m, r, riga))
            return false;
        if (precedenti)
            AggiungiPrecedenti(u, a.saldi, *precedenti);
    }
    return true;
}

int ContaRigheApertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                       bool converti, std::vector<SaldoTitolarePrecedente>* precedenti,
                       const std::function<void()>& avanzamento)
{
    // The start date affects only the content of a credit row, not the number of rows, so an empty
    // one will do for counting.
    const ModelloApertura m(piano, euro, QString());
    int righe = 0;
    for (const UnitaConsuntivo& u : unita) {
        if (avanzamento)
            avanzamento();
        const UnitaApertura a = SaldiRiportati(u, converti);
        // Uses the same Importi as the row making, rounding included, so both passes agree on
        // which amounts vanish.
        righe += RigheImporti(Importi(a.saldi.proprietario, m), m) + RigheImporti(Importi(a.saldi.inquilino, m), m);
        if (precedenti)
            AggiungiPrecedenti(u, a.saldi, *precedenti);
    }
    return righe;
}

// The numbering and the result are kept by reference and must outlive this object.
ScritturaRigheApertura::ScritturaRigheApertura(NumerazioneBlocco& numeri, int32_t sd_succ,
                                               EsitoScadenzeApertura& esito, std::function<void()> avanzamento)
    : numeri_(numeri), sd_succ_(sd_succ), esito_(esito), avanzamento_(std::move(avanzamento))
{
}

bool ScritturaRigheApertura::Scrivi(const DatiScadenza& riga)
{
    // Marked as carried: a later run knows them from the balances the user
    // enters in the next period by hand. One record for every row, its
    // texts' room reused.
    r_ = riga;
    r_.riserva22 = 1.0;
    // The zp:: is needed because this method's own name hides the free function. An empty key
    // means the row was not written.
    if (numeri_.Inserisci([this](const QString& k) { return zp::Scrivi(sd_succ_, k, r_, 1); }).isEmpty())
        return false;
    // Counted only after a successful write, and added to the value the caller passed in.
    ++esito_.righe;
    if (avanzamento_)
        avanzamento_();
    return true;
}

bool Genera_scadenze_apertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                              bool converti, const QString& inizio_successiva, int32_t pr_succ, int32_t sd_succ,
                              EsitoScadenzeApertura& esito, const std::function<void()>& avanzamento)
{
    // The rows counted, their numbers taken, then made again and written
    // one by one.
    esito.precedenti.clear();
    // This pass alone lists the previous holders and reports progress per unit; the second gets
    // nullptr and an empty callback, so neither happens twice.
    const int righe = ContaRigheApertura(unita, piano, euro, converti, &esito.precedenti, avanzamento);
    NumerazioneBlocco numeri(pr_succ, QStringLiteral("sd"), kArchivioScadenze, 1139);
    // The numbers must be taken before the first row is written; with no rows this succeeds and
    // the second pass writes nothing.
    if (!numeri.Prendi(righe))
        return false;
    ScritturaRigheApertura scrittura(numeri, sd_succ, esito, avanzamento);
    return PerOgniRigaApertura(unita, piano, euro, converti, inizio_successiva, nullptr, {},
                               [&scrittura](const DatiScadenza& r) { return scrittura.Scrivi(r); });
}

// Sums the unrounded balances, including those of previous holders that get no row, and converts
// the sum once. It may therefore differ from the total of the rows written.
Currency TotaleSaldoPrecedente(const std::vector<UnitaConsuntivo>& unita, bool converti)
{
    Currency totale;
    for (const UnitaConsuntivo& u : unita) {
        const SaldiApertura s = SaldiUnitaApertura(u);
        totale += s.proprietario + s.inquilino + s.prec_proprietario + s.prec_inquilino;
    }
    if (converti)
        Converti_lire_euro(totale);
    return totale;
}

} // namespace zp
