#include "closing/QuoteUnita.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace zp::consuntivo_detail {

// One unit's share of an amount added into `d`. Flattened so that the
// conversions to currency are inlined.
[[gnu::flatten]] void AggiungiQuota(const QuotaUnita& u, const Riparto& r, std::string_view data, Destinazione& d)
{
    // A total kept in currency: the amount added to it as currency.
    auto somma = [](double& totale_unita, Currency parte) { totale_unita = (ValutaDa(totale_unita) + parte).toDouble(); };
    double quota = 0.0;
    if (r.mista) {
        Currency q = r.fissa_unita;
        if (r.ripartibile) q += ValutaDa(r.variabile_su_totale * u.peso);
        quota = q.toDouble();
    } else {
        quota = r.importo_su_totale * u.peso;
    }
    double prop = quota;
    Currency inq;
    // The tenant's part in ten-thousandths, when Scalato gives it.
    double inq_scalato = 0.0;
    bool scalato = true;
    if (u.inquilino) {
        prop = quota * r.percentuale_proprietario / 100.0;
        const double q = quota * r.percentuale_inquilino / 100.0;
        scalato = Scalato(q, inq_scalato);
        inq = scalato ? Currency::fromRaw(static_cast<int64_t>(inq_scalato)) : ValutaDa(q);
    }
    const size_t i = static_cast<size_t>(u.unita);
    double& proprietario = d.proprietario[i];
    double& inquilino = d.inquilino[i];

    if (!(r.dividi && u.cambio_proprietario)) {
        proprietario += prop;
    } else if (r.per_data) {
        if (data >= *u.data_subentro_proprietario) proprietario += prop;
        else d.prec_proprietario[i] += prop;
    } else {
        const Currency prima = ParteDeiGiorni(prop, r.giorni, u.giorni_prima_proprietario);
        somma(proprietario, ValutaDa(prop) - prima);
        somma(d.prec_proprietario[i], prima);
    }

    if (!(r.dividi && u.cambio_inquilino)) {
        // Nothing for a tenant leaves a tenant's total still at +0 as
        // it is (the sum would give +0 again).
        if (u.inquilino || std::bit_cast<uint64_t>(inquilino) != 0) {
            if (scalato) SommaScalata(inquilino, inq_scalato);
            else somma(inquilino, inq);
        }
    } else if (r.per_data) {
        somma(data >= *u.data_subentro_inquilino ? inquilino : d.prec_inquilino[i], inq);
    } else {
        const Currency prima = ParteDeiGiorni(inq.toDouble(), r.giorni, u.giorni_prima_inquilino);
        somma(inquilino, inq - prima);
        somma(d.prec_inquilino[i], prima);
    }
}

namespace {

// Four doubles, and four whole numbers of 64 bits (masks: all ones or 0).
using Doppi = double __attribute__((vector_size(8 * kCorsie)));
using Maschere = int64_t __attribute__((vector_size(8 * kCorsie)));

inline Doppi Scegli(Maschere m, Doppi si, Doppi no)
{
    return m < 0 ? si : no;
}
// Whether a lane of m is set: the two halves folded into one first.
inline bool Qualcuna(Maschere m)
{
    const Maschere h = m | __builtin_shufflevector(m, m, 2, 3, 2, 3);
    return (h[0] | h[1]) != 0;
}
// The nearest whole number (a half to the even one) of each x below 2^51
// in size, as ArrotondaScalato and Scalato round it: 1.5 x 2^52 added and
// taken away (the sum lies between 2^52 and 2^53, where the doubles are
// the whole numbers, and is rounded there to the nearest, a half to the
// even one; 1.5 x 2^52 is even). A result of 0 may come with either sign:
// every sum these take part in ends in + 0.0, or adds a fixed part that is
// a whole number (+0 for none), and makes it +0 as the whole number 0
// gives.
inline Doppi Intero(Doppi x)
{
    constexpr double k15p52 = 6755399441055744.0;
    return (x + k15p52) - k15p52;
}

// The lanes where x is 2^50 or more in size, or NaN: its bits without the
// sign, as a whole number, above those of the double before 2^50 (those
// of infinities and NaN are).
inline Maschere Fuori(Doppi x)
{
    constexpr int64_t kPrima2p50 = 0x430FFFFFFFFFFFFF;
    return (std::bit_cast<Maschere>(x) & INT64_MAX) > kPrima2p50;
}

// What the shares of one amount use of it, taken once before the units'
// loop (in locals the loop's stores cannot reach).
struct FattoriQuote {
    explicit FattoriQuote(const Riparto& r)
        : mista(r.mista), ripartibile(r.ripartibile), k(r.mista ? r.variabile_su_totale : r.importo_su_totale),
          fissa(static_cast<double>(r.fissa_unita.raw())), proprietario(r.percentuale_proprietario),
          inquilino(r.percentuale_inquilino)
    {
    }
    bool mista, ripartibile;
    double k;     // the amount (a mixed table's rest) over the table's total
    double fissa; // a mixed table's fixed part per unit, in ten-thousandths
    double proprietario, inquilino;
};

// Four units' shares of an amount (their values `w`, tenants `m`) as
// AggiungiQuota computes them before adding them: the owner's part, the
// tenant's part in ten-thousandths before it is rounded (Intero), and the
// lanes where a figure is beyond 2^50 ten-thousandths or NaN.
struct QuoteQuattro {
    Doppi proprietario;
    Doppi inquilino;
    Maschere fuori;
};
// Four units' shares of an amount before a tenant's part is taken (their
// values `w`), and the lanes where a figure is beyond 2^50 ten-thousandths
// or NaN added to `fuori`.
template <bool kMista> inline Doppi QuotaDi(Doppi w, const FattoriQuote& f, Maschere& fuori)
{
    constexpr double kScala = static_cast<double>(Currency::kScala);
    Doppi quota = f.k * w;
    if constexpr (kMista) {
        // The fixed part and the rounded rest, as whole ten-thousandths.
        const Doppi resto = quota * kScala;
        if (f.ripartibile) fuori |= Fuori(resto);
        quota = (f.fissa + (f.ripartibile ? Intero(resto) : Doppi{})) / kScala;
    }
    return quota;
}
template <bool kMista> inline QuoteQuattro QuoteDi(Doppi w, Maschere m, const FattoriQuote& f)
{
    constexpr double kScala = static_cast<double>(Currency::kScala);
    QuoteQuattro q{};
    const Doppi quota = QuotaDi<kMista>(w, f, q.fuori);
    q.proprietario = Scegli(m, quota * f.proprietario / 100.0, quota);
    q.inquilino = quota * f.inquilino / 100.0 * kScala;
    q.fuori |= m & Fuori(q.inquilino);
    return q;
}
inline QuoteQuattro QuoteDi(Doppi w, Maschere m, const FattoriQuote& f)
{
    return f.mista ? QuoteDi<true>(w, m, f) : QuoteDi<false>(w, m, f);
}

// The units of lanes [j, j + 4) of the run `t` that are the run's, one at
// a time (a figure of one of them is beyond what the vectors do).
[[gnu::noinline]] void QuoteUnaAllaVolta(const Gruppo& g, const Tratto& t, int j, const Riparto& r,
                                         std::string_view data, Destinazione& d)
{
    const int64_t* const attive = g.attive.data() + t.quota;
    for (int l = 0; l < kCorsie; ++l)
        if (attive[j + l])
            AggiungiQuota(g.quote[static_cast<size_t>(g.corsie_quote[static_cast<size_t>(t.quota + j + l)])], r, data,
                          d);
}

// The vectors of the run `t` from lane `da` on, whatever their units (with
// kTutti, every unit shared out there has a tenant).
template <bool kMista, bool kTutti = false>
[[gnu::always_inline]] inline void QuoteGenerali(const Gruppo& g, const Tratto& t, int da, const Riparto& r,
                                                 const FattoriQuote& f, std::string_view data, Destinazione& d)
{
    constexpr double kScala = static_cast<double>(Currency::kScala);
    double* const prop = d.proprietario.data() + t.unita;
    double* const inq = d.inquilino.data() + t.unita;
    const double* const pesi = g.pesi.data() + t.quota;
    const int64_t* const con_inq = g.con_inquilino.data() + t.quota;
    const int64_t* const attive = g.attive.data() + t.quota;
    const int n = t.n;
    for (int j = da; j < n; j += kCorsie) {
        Doppi w, p, c;
        Maschere m, a;
        std::memcpy(&w, pesi + j, sizeof w);
        std::memcpy(&a, attive + j, sizeof a);
        std::memcpy(&p, prop + j, sizeof p);
        std::memcpy(&c, inq + j, sizeof c);
        if constexpr (kTutti)
            m = ~Maschere{};
        else
            std::memcpy(&m, con_inq + j, sizeof m);
        const QuoteQuattro q = QuoteDi<kMista>(w, m, f);
        // The tenant's part in ten-thousandths (0 without a tenant).
        const Doppi parte = Scegli(m, Intero(q.inquilino), Doppi{});
        // The tenant's total, where a tenant or a total is there.
        const Maschere somma = m | (std::bit_cast<Maschere>(c) != 0);
        const Doppi sc = c * kScala;
        const Maschere fuori = (q.fuori | (somma & Fuori(sc))) & a;
        if (Qualcuna(fuori)) {
            QuoteUnaAllaVolta(g, t, j, r, data, d);
            continue;
        }
        const Doppi nuovo = (Intero(sc) + parte + 0.0) / kScala;
        const Doppi p2 = Scegli(a, p + q.proprietario, p);
        const Doppi c2 = Scegli(a & somma, nuovo, c);
        std::memcpy(prop + j, &p2, sizeof p2);
        std::memcpy(inq + j, &c2, sizeof c2);
    }
}

// The loop of AggiungiTratto, for a mixed table or not.
template <bool kMista>
[[gnu::always_inline]] inline void QuoteTratto(const Gruppo& g, const Tratto& t, const Riparto& r,
                                               std::string_view data, Destinazione& d)
{
    double* const prop = d.proprietario.data() + t.unita;
    const double* const inq = d.inquilino.data() + t.unita;
    const double* const pesi = g.pesi.data() + t.quota;
    const int64_t* const attive = g.attive.data() + t.quota;
    const FattoriQuote f(r);
    const int n = t.n;
    if (t.specie == kSenzaInquilini) {
        // Without tenants: while no unit of the run has a tenant's total
        // (+0: a -0 becomes +0 as a sum does), only the owner's part, which
        // is not rounded (a mixed table's rest is).
        Maschere totali{};
        for (int j = 0; j < n; j += kCorsie) {
            Maschere a, c;
            std::memcpy(&a, attive + j, sizeof a);
            std::memcpy(&c, inq + j, sizeof c);
            totali |= a & c;
        }
        if (!Qualcuna(totali)) {
            int j = 0;
            for (; j < n; j += kCorsie) {
                Doppi w, p;
                Maschere a, fuori{};
                std::memcpy(&w, pesi + j, sizeof w);
                std::memcpy(&a, attive + j, sizeof a);
                std::memcpy(&p, prop + j, sizeof p);
                const Doppi quota = QuotaDi<kMista>(w, f, fuori);
                if constexpr (kMista)
                    if (Qualcuna(a & fuori)) break;
                const Doppi p2 = Scegli(a, p + quota, p);
                std::memcpy(prop + j, &p2, sizeof p2);
            }
            if (j == n) return;
            // A vector beyond what the vectors do: it and the rest as
            // below.
            QuoteGenerali<kMista>(g, t, j, r, f, data, d);
            return;
        }
    }
    if (t.specie == kConInquilini)
        QuoteGenerali<kMista, true>(g, t, 0, r, f, data, d);
    else
        QuoteGenerali<kMista>(g, t, 0, r, f, data, d);
}

} // namespace

// The shares of an amount for the run `t` of the group `g`, a vector of
// units at a time: for each unit the same operations as AggiungiQuota, in
// the same order, on the same doubles (the roundings to ten-thousandths by
// adding and taking away 2^52, where ValutaDa, Scalato and SommaScalata
// round so), so every total comes out bit for bit the same. A vector with a
// unit that needs what this does not do (a figure beyond 2^50
// ten-thousandths, NaN) is done one unit at a time by AggiungiQuota. Lanes
// that are not the run's keep their totals as they are. Built for the
// machine's wider vectors where it has them.
[[gnu::target_clones("avx2", "default")]] void AggiungiTratto(const Gruppo& g, const Tratto& t, const Riparto& r,
                                                               std::string_view data, Destinazione& d)
{
    if (r.mista)
        QuoteTratto<true>(g, t, r, data, d);
    else
        QuoteTratto<false>(g, t, r, data, d);
}

namespace {

// An eight-digit date "yyyymmdd" as the number yyyymmdd, which orders as
// the text does; NaN for anything else.
double NumeroData(std::string_view data)
{
    if (data.size() != 8) return std::numeric_limits<double>::quiet_NaN();
    double n = 0;
    for (char c : data) {
        if (c < '0' || c > '9') return std::numeric_limits<double>::quiet_NaN();
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

// The shares of an amount for four units of `g` with a split between the
// previous and the new holder (lanes [j, j + 4) of divise_*), each as
// AggiungiQuota computes it, with the same operations in the same order
// on the same doubles: the holder's part by the registration's date
// (`data` as NumeroData gives it), or the previous holder's part by the
// days before the change, rounded to ten-thousandths as ValutaDa rounds,
// each total the holder's sum in ten-thousandths as somma and SommaScalata
// make it. Four units with a figure beyond 2^50 ten-thousandths, NaN, or a
// date that is not eight digits where the date decides are done one at a
// time by AggiungiQuota.
[[gnu::always_inline]] inline void DiviseQuattro(const Gruppo& g, size_t j, const Riparto& r, const FattoriQuote& f,
                                                 double data, std::string_view testo_data, Destinazione& d)
{
    constexpr double kScala = static_cast<double>(Currency::kScala);
    const double giorni = static_cast<double>(r.giorni);
    Doppi w, gp, gi, sp, si;
    Maschere m, cp, ci;
    std::memcpy(&w, g.divise_pesi.data() + j, sizeof w);
    std::memcpy(&gp, g.divise_giorni_proprietario.data() + j, sizeof gp);
    std::memcpy(&gi, g.divise_giorni_inquilino.data() + j, sizeof gi);
    std::memcpy(&sp, g.divise_data_proprietario.data() + j, sizeof sp);
    std::memcpy(&si, g.divise_data_inquilino.data() + j, sizeof si);
    std::memcpy(&m, g.divise_inquilino.data() + j, sizeof m);
    std::memcpy(&cp, g.divise_cambio_proprietario.data() + j, sizeof cp);
    std::memcpy(&ci, g.divise_cambio_inquilino.data() + j, sizeof ci);
    if (!r.dividi) cp = ci = Maschere{};
    const int* const unita = g.divise_unita.data() + j;
    // A lane of no unit (after the last four) takes totals of 0 and gives
    // nothing back. Four units one after the other have their totals side
    // by side.
    const bool contigue = g.divise_contigue[j / kCorsie];
    Doppi P{}, C{}, PP{}, PC{};
    if (contigue) {
        const auto i = static_cast<size_t>(unita[0]);
        std::memcpy(&P, d.proprietario.data() + i, sizeof P);
        std::memcpy(&C, d.inquilino.data() + i, sizeof C);
        std::memcpy(&PP, d.prec_proprietario.data() + i, sizeof PP);
        std::memcpy(&PC, d.prec_inquilino.data() + i, sizeof PC);
    }
    for (int l = 0; l < kCorsie && !contigue; ++l) {
        if (unita[l] < 0) continue;
        const auto i = static_cast<size_t>(unita[l]);
        P[l] = d.proprietario[i];
        C[l] = d.inquilino[i];
        PP[l] = d.prec_proprietario[i];
        PC[l] = d.prec_inquilino[i];
    }
    const QuoteQuattro q = QuoteDi(w, m, f);
    Maschere fuori = q.fuori;
    const Doppi prop = q.proprietario;
    const Doppi inq = Scegli(m, Intero(q.inquilino), Doppi{}); // ten-thousandths
    const Doppi Ps = P * kScala, Cs = C * kScala, PPs = PP * kScala, PCs = PC * kScala;

    // The owner's part.
    Doppi P2, PP2;
    if (r.per_data) {
        fuori |= cp & ~(sp == sp);
        const Maschere dopo = ~cp | (data >= sp);
        P2 = Scegli(dopo, P + prop, P);
        PP2 = Scegli(dopo, PP, PP + prop);
    } else {
        Doppi prima{};
        if (r.giorni > 0) {
            const Doppi x = prop / giorni * gp * kScala;
            fuori |= cp & Fuori(x);
            prima = Intero(x);
        }
        const Doppi vp = prop * kScala;
        fuori |= cp & (Fuori(vp) | Fuori(Ps) | Fuori(PPs));
        P2 = Scegli(cp, (Intero(Ps) + (Intero(vp) - prima) + 0.0) / kScala, P + prop);
        PP2 = Scegli(cp, (Intero(PPs) + prima + 0.0) / kScala, PP);
    }

    // The tenant's part: without a change, added where a tenant or a total
    // is there (SommaScalata).
    const Maschere somma = ~ci & (m | (std::bit_cast<Maschere>(C) != 0));
    fuori |= (somma | ci) & Fuori(Cs);
    const Doppi C_somma = (Intero(Cs) + inq + 0.0) / kScala;
    Doppi C2, PC2;
    if (r.per_data) {
        fuori |= ci & ~(si == si);
        const Maschere dopo = ci & (data >= si), prima = ci & ~(data >= si);
        fuori |= prima & Fuori(PCs);
        C2 = Scegli(somma | dopo, C_somma, C);
        PC2 = Scegli(prima, (Intero(PCs) + inq + 0.0) / kScala, PC);
    } else {
        Doppi prima{};
        if (r.giorni > 0) {
            const Doppi x = inq / kScala / giorni * gi * kScala;
            fuori |= ci & Fuori(x);
            prima = Intero(x);
        }
        fuori |= ci & Fuori(PCs);
        C2 = Scegli(ci, (Intero(Cs) + (inq - prima) + 0.0) / kScala, Scegli(somma, C_somma, C));
        PC2 = Scegli(ci, (Intero(PCs) + prima + 0.0) / kScala, PC);
    }

    if (Qualcuna(fuori)) {
        for (int l = 0; l < kCorsie; ++l)
            if (unita[l] >= 0)
                AggiungiQuota(g.quote[static_cast<size_t>(g.divise[j + static_cast<size_t>(l)])], r, testo_data, d);
        return;
    }
    if (contigue) {
        const auto i = static_cast<size_t>(unita[0]);
        std::memcpy(d.proprietario.data() + i, &P2, sizeof P2);
        std::memcpy(d.inquilino.data() + i, &C2, sizeof C2);
        std::memcpy(d.prec_proprietario.data() + i, &PP2, sizeof PP2);
        std::memcpy(d.prec_inquilino.data() + i, &PC2, sizeof PC2);
        return;
    }
    for (int l = 0; l < kCorsie; ++l) {
        if (unita[l] < 0) continue;
        const auto i = static_cast<size_t>(unita[l]);
        d.proprietario[i] = P2[l];
        d.inquilino[i] = C2[l];
        d.prec_proprietario[i] = PP2[l];
        d.prec_inquilino[i] = PC2[l];
    }
}

// The units of `g` with a split four at a time (the lanes of divise_*), as
// DiviseQuattro computes them.
[[gnu::target_clones("avx2", "default")]] void AggiungiDivise(const Gruppo& g, const Riparto& r, double data,
                                                               std::string_view testo_data, Destinazione& d)
{
    const FattoriQuote f(r);
    for (size_t j = 0; j < g.divise_unita.size(); j += kCorsie)
        DiviseQuattro(g, j, r, f, data, testo_data, d);
}

// Every unit's share of an amount added into `dest`, the same operations in
// the same order for every share as one share at a time (every rounding
// stays): in runs of units several at a time, the units with a split
// four at a time apart. A mixed table whose fixed part is beyond 2^50 ten-thousandths
// is shared one unit at a time.
void AggiungiQuote(const Gruppo& g, const Riparto& r, std::string_view data, Destinazione& dest)
{
    constexpr int64_t k2p50 = int64_t{1} << 50;
    const int64_t fissa = r.fissa_unita.raw();
    if (r.mista && (fissa >= k2p50 || fissa <= -k2p50)) {
        for (const QuotaUnita& u : g.quote)
            AggiungiQuota(u, r, data, dest);
        return;
    }
    for (const Tratto& t : g.tratti)
        AggiungiTratto(g, t, r, data, dest);
    const size_t quattro = g.divise_unita.size();
    // The registration's date decides only by date.
    const double numero_data = r.per_data && quattro > 0 ? NumeroData(data) : 0.0;
    if (!r.per_data || numero_data == numero_data)
        AggiungiDivise(g, r, numero_data, data, dest);
    else
        for (const int k : g.divise)
            AggiungiQuota(g.quote[static_cast<size_t>(k)], r, data, dest);
}

// The runs of `g` (Gruppo::tratti and its lanes) from its units: with
// `dividi`, a unit with a change of holder is shared out apart. The lanes
// of a run are quote's units in order; a run is broken where the next unit
// is not the next among the units.
void PreparaTratti(Gruppo& g, bool dividi)
{
    auto prima = [](const QuotaUnita& a, const QuotaUnita& b) { return a.unita < b.unita; };
    if (!std::is_sorted(g.quote.begin(), g.quote.end(), prima)) std::sort(g.quote.begin(), g.quote.end(), prima);
    g.tratti.clear();
    g.divise.clear();
    g.pesi.clear();
    g.con_inquilino.clear();
    g.attive.clear();
    g.corsie_quote.clear();
    // Each lane once, with the lanes that fill the runs' last vectors: room
    // made at once.
    const size_t corsie = g.quote.size() + kCorsie;
    g.pesi.reserve(corsie);
    g.con_inquilino.reserve(corsie);
    g.attive.reserve(corsie);
    g.corsie_quote.reserve(corsie);
    auto riempi = [&g] {
        // The last vector of the last run filled with lanes of no unit.
        if (g.tratti.empty()) return;
        Tratto& t = g.tratti.back();
        while (t.n % kCorsie != 0) {
            g.pesi.push_back(0.0);
            g.con_inquilino.push_back(0);
            g.attive.push_back(0);
            g.corsie_quote.push_back(-1);
            ++t.n;
        }
    };
    for (size_t i = 0; i < g.quote.size(); ++i) {
        const QuotaUnita& u = g.quote[i];
        const bool divisa = dividi && (u.cambio_proprietario || u.cambio_inquilino);
        if (divisa) g.divise.push_back(static_cast<int>(i));
        if (g.tratti.empty() || g.tratti.back().unita + g.tratti.back().n != u.unita) {
            riempi();
            g.tratti.push_back({u.unita, static_cast<int>(g.pesi.size()), 0});
        }
        g.pesi.push_back(u.peso);
        g.con_inquilino.push_back(u.inquilino ? -1 : 0);
        g.attive.push_back(divisa ? 0 : -1);
        g.corsie_quote.push_back(static_cast<int>(i));
        ++g.tratti.back().n;
    }
    riempi();
    // Each run cut where the kind of its vectors changes; the vectors with
    // nothing to share out left out.
    std::vector<Tratto> tratti;
    tratti.swap(g.tratti);
    for (const Tratto& t : tratti)
        for (int v = 0; v < t.n; v += kCorsie) {
            bool senza = false, con = false;
            for (int l = t.quota + v; l < t.quota + v + kCorsie; ++l)
                if (g.attive[static_cast<size_t>(l)]) (g.con_inquilino[static_cast<size_t>(l)] ? con : senza) = true;
            const Specie specie = !senza && !con ? kNessuna : (!con ? kSenzaInquilini : (!senza ? kConInquilini : kGenerale));
            if (specie == kNessuna) continue;
            Tratto* ultimo = g.tratti.empty() ? nullptr : &g.tratti.back();
            if (ultimo && ultimo->specie == specie && ultimo->quota + ultimo->n == t.quota + v
                && ultimo->unita + ultimo->n == t.unita + v)
                ultimo->n += kCorsie;
            else
                g.tratti.push_back({t.unita + v, t.quota + v, kCorsie, specie});
        }
    // The units with the split, four at a time.
    g.divise_unita.clear();
    g.divise_pesi.clear();
    g.divise_giorni_proprietario.clear();
    g.divise_giorni_inquilino.clear();
    g.divise_data_proprietario.clear();
    g.divise_data_inquilino.clear();
    g.divise_inquilino.clear();
    g.divise_cambio_proprietario.clear();
    g.divise_cambio_inquilino.clear();
    g.divise_contigue.clear();
    auto data = [](const std::string* d) {
        return d ? NumeroData(*d) : std::numeric_limits<double>::quiet_NaN();
    };
    // Whole vectors: the last one filled with lanes of no unit.
    const size_t quattro = (g.divise.size() + kCorsie - 1) / kCorsie * kCorsie;
    for (std::vector<double>* v : {&g.divise_pesi, &g.divise_giorni_proprietario, &g.divise_giorni_inquilino,
                                   &g.divise_data_proprietario, &g.divise_data_inquilino})
        v->reserve(quattro);
    for (std::vector<int64_t>* v : {&g.divise_inquilino, &g.divise_cambio_proprietario, &g.divise_cambio_inquilino})
        v->reserve(quattro);
    g.divise_unita.reserve(quattro);
    for (size_t k = 0; k < quattro; ++k) {
        if (k >= g.divise.size()) {
            // A lane of no unit: no value, no holder, no change.
            g.divise_unita.push_back(-1);
            for (std::vector<double>* v : {&g.divise_pesi, &g.divise_giorni_proprietario, &g.divise_giorni_inquilino,
                                           &g.divise_data_proprietario, &g.divise_data_inquilino})
                v->push_back(0.0);
            for (std::vector<int64_t>* v :
                 {&g.divise_inquilino, &g.divise_cambio_proprietario, &g.divise_cambio_inquilino})
                v->push_back(0);
            continue;
        }
        const QuotaUnita& u = g.quote[static_cast<size_t>(g.divise[k])];
        g.divise_unita.push_back(u.unita);
        g.divise_pesi.push_back(u.peso);
        g.divise_giorni_proprietario.push_back(static_cast<double>(u.giorni_prima_proprietario));
        g.divise_giorni_inquilino.push_back(static_cast<double>(u.giorni_prima_inquilino));
        g.divise_data_proprietario.push_back(data(u.data_subentro_proprietario));
        g.divise_data_inquilino.push_back(data(u.data_subentro_inquilino));
        g.divise_inquilino.push_back(u.inquilino ? -1 : 0);
        g.divise_cambio_proprietario.push_back(u.cambio_proprietario ? -1 : 0);
        g.divise_cambio_inquilino.push_back(u.cambio_inquilino ? -1 : 0);
    }
    for (size_t k = 0; k < quattro; k += kCorsie) {
        bool contigue = g.divise_unita[k] >= 0;
        for (size_t l = 1; l < kCorsie; ++l) contigue = contigue && g.divise_unita[k + l] == g.divise_unita[k] + static_cast<int>(l);
        g.divise_contigue.push_back(contigue);
    }
}

} // namespace zp::consuntivo_detail
