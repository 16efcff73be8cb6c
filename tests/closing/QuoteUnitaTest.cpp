// The shares of an amount computed several units at a time must leave every
// unit's totals bit for bit as the shares computed one unit at a time: the
// same table of groups and amounts through both, amounts at the edges where
// the roundings change (beyond 2^50 ten-thousandths, NaN, -0, negative),
// tenants' totals already holding an amount that was never rounded, units
// missing from a building, and the units after a run that are not its own.
#include "closing/QuoteUnita.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zp::test {

namespace {

using consuntivo_detail::Destinazione;
using consuntivo_detail::Gruppo;
using consuntivo_detail::QuotaUnita;
using consuntivo_detail::Riparto;

const std::string kSubentro = "20150601";
// Dates of a change that are not eight digits: compared as texts.
const std::string kSubentroVuoto, kSubentroCorto = "2015061";

// A building of `n` units from index `primo`, unit `salta` missing; every
// third with a tenant, every seventh with a change of owner, every eleventh
// with a change of tenant (and the thirteenth, which has a tenant); with
// `data_strana` 1 (2), the date of the change of owner (tenant) of one unit
// is not eight digits.
Gruppo GruppoDiProva(int primo, int n, int salta, const std::vector<double>& pesi, bool dividi,
                     int data_strana = 0)
{
    Gruppo g;
    for (int k = 0; k < n; ++k) {
        if (k == salta) continue;
        QuotaUnita& q = g.quote.emplace_back();
        q.unita = primo + k;
        q.peso = pesi[static_cast<size_t>(k) % pesi.size()];
        q.inquilino = k % 3 == 0;
        q.cambio_proprietario = k % 7 == 3;
        q.cambio_inquilino = k % 11 == 5 || k == 12;
        q.giorni_prima_proprietario = 151;
        q.giorni_prima_inquilino = 40;
        q.data_subentro_proprietario = data_strana == 1 && k == 10 ? &kSubentroVuoto : &kSubentro;
        q.data_subentro_inquilino = data_strana == 2 && k == 12 ? &kSubentroCorto : &kSubentro;
    }
    g.n = n;
    consuntivo_detail::PreparaTratti(g, dividi);
    return g;
}

// Totals already there: rounded amounts, a tenant's total that was never
// rounded (an individual credit) on units without a tenant, -0, a total
// beyond 2^50 ten-thousandths.
void Riempi(Destinazione& d, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        d.proprietario[i] = 0.1 * static_cast<double>(i);
        // A tenant's total of odd ten-thousandths beyond 2^52 too.
        d.inquilino[i] = i % 4 == 1 ? 1.0 / 3.0 : (i % 4 == 2 ? -0.0 : (i % 8 == 3 ? 652949945747.9613 : 0.0));
        d.prec_proprietario[i] = 2.5;
        d.prec_inquilino[i] = i % 5 == 0 ? 1e12 : 0.0;
    }
}

bool StessiBit(const std::vector<double>& a, const std::vector<double>& b, size_t n, std::string& dove)
{
    for (size_t i = 0; i < n; ++i)
        if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) {
            dove = "unit " + std::to_string(i) + ": " + std::to_string(a[i]) + " against " + std::to_string(b[i]);
            return false;
        }
    return true;
}

struct Caso {
    const char* nome;
    bool mista;
    bool ripartibile;
    double importo_su_totale;
    double variabile_su_totale;
    int64_t fissa_decimillesimi;
    std::vector<double> pesi;
};

} // namespace

TEST(QuoteUnita, SeveralUnitsAtATimeGiveEveryTotalAsOneAtATime)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Shares whose ten-thousandths lie between 2^52 and 2^53, odd ones
    // among them: there adding and taking away 2^52 would round them.
    const double kGrande = 1234567890123.4567 / 0.7771;
    const std::vector<Caso> casi = {
        {"by value", false, true, 123.45 / 1000.0, 0, 0, {12.5, 40, 3, 0, 7.25}},
        {"negative credit", false, true, -57.3 / 977.0, 0, 0, {1, 2, 3, 4, 5, 6, 7}},
        {"beyond 2^50 ten-thousandths", false, true, kGrande, 0, 0, {1.37, 0.913, 2.71, 3.19, 1.07}},
        {"some units beyond", false, true, 2.0e9, 0, 0, {1, 9000, 0.001, 5000}},
        {"NaN value", false, true, 0.75, 0, 0, {1, nan, 3}},
        {"-0 values", false, true, 0.5, 0, 0, {-0.0, 2, -0.0}},
        {"mixed", true, true, 0, 80.0 / 733.0, 20000, {10, 20, 30, 0}},
        {"mixed, nothing to divide", true, false, 0, 0, 12345, {0}},
        {"mixed, rest beyond 2^50", true, true, 0, kGrande / 3.3, 500, {1.37, 0.913, 2.71, 3.19, 1.07}},
        {"mixed, fixed part beyond 2^50", true, true, 0, 1.5, int64_t{1} << 51, {1, 2}},
    };
    // Split or not; and the units with a change kept apart without a split
    // (they are shared as the others).
    const std::vector<std::pair<bool, bool>> modi = {{true, true}, {false, false}, {false, true}};
    for (const auto& [dividi, a_parte] : modi)
        for (const bool per_data : {true, false})
            for (const int data_strana : {1, 2})
                for (const Caso& c : casi) {
                    SCOPED_TRACE(std::string(c.nome) + (dividi ? ", split" : "") + (a_parte ? ", apart" : "")
                                 + (per_data ? ", by date" : "")
                                 + (data_strana == 1 ? ", odd owner's date" : ", odd tenant's date"));
                    Riparto r;
                    r.mista = c.mista;
                    r.ripartibile = c.ripartibile;
                    r.dividi = dividi;
                    r.per_data = per_data;
                    r.fissa_unita = Currency::fromRaw(c.fissa_decimillesimi);
                    r.importo_su_totale = c.importo_su_totale;
                    r.variabile_su_totale = c.variabile_su_totale;
                    r.percentuale_proprietario = 70;
                    r.percentuale_inquilino = 30;
                    r.giorni = 365;
                    // Two buildings side by side, the second's first units
                    // right after the first's last (a run's last vector covers
                    // them), and 3 units after both.
                    constexpr size_t kUnita = 3 + 23 + 18 + 3;
                    const std::vector<Gruppo> gruppi = {GruppoDiProva(3, 23, 9, c.pesi, a_parte),
                                                        GruppoDiProva(26, 18, -1, c.pesi, a_parte, data_strana)};
                    Destinazione a(kUnita), b(kUnita);
                    Riempi(a, kUnita);
                    Riempi(b, kUnita);
                    // Registrations before, on and after the change date, and
                    // one whose date is not eight digits.
                    for (const char* data : {"20150310", "20150601", "20151231", "2015"})
                        for (const Gruppo& g : gruppi) {
                            consuntivo_detail::AggiungiQuote(g, r, data, a);
                            for (const QuotaUnita& u : g.quote)
                                consuntivo_detail::AggiungiQuota(u, r, data, b);
                        }
                    std::string dove;
                    EXPECT_TRUE(StessiBit(a.proprietario, b.proprietario, kUnita, dove)) << "owner, " << dove;
                    EXPECT_TRUE(StessiBit(a.inquilino, b.inquilino, kUnita, dove)) << "tenant, " << dove;
                    EXPECT_TRUE(StessiBit(a.prec_proprietario, b.prec_proprietario, kUnita, dove))
                        << "previous owner, " << dove;
                    EXPECT_TRUE(StessiBit(a.prec_inquilino, b.prec_inquilino, kUnita, dove)) << "previous tenant, " << dove;
                }
}

// Four units with a change of holder, shared four at a time: each total of
// each of them, when it is the one of odd ten-thousandths beyond 2^52,
// never rounded or -0, leaves every total as the shares one at a time
// leave it, by date (before, on and after the change) and by days (of a
// period with days and without).
TEST(QuoteUnita, TheUnitsWithAChangeFourAtATimeAsOneAtATime)
{
    struct Unita {
        bool inquilino, cambio_proprietario, cambio_inquilino;
    };
    const Unita unita[] = {{true, true, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    Gruppo g;
    for (int i = 0; i < 4; ++i) {
        QuotaUnita& q = g.quote.emplace_back();
        q.unita = i;
        q.peso = 10.0 * (i + 1) + 0.37;
        q.inquilino = unita[i].inquilino;
        q.cambio_proprietario = unita[i].cambio_proprietario;
        q.cambio_inquilino = unita[i].cambio_inquilino;
        q.giorni_prima_proprietario = 151;
        q.giorni_prima_inquilino = 40;
        q.data_subentro_proprietario = &kSubentro;
        q.data_subentro_inquilino = &kSubentro;
    }
    consuntivo_detail::PreparaTratti(g, true);
    ASSERT_EQ(g.divise_unita.size(), 4u);
    enum Totale { Proprietario, Inquilino, PrecProprietario, PrecInquilino };
    struct Caso {
        const char* nome;
        double valore;
    };
    const Caso casi[] = {{"rounded", 12.5},
                         {"odd ten-thousandths beyond 2^52", 652949945747.9613},
                         {"never rounded", 1.0 / 3.0},
                         {"-0", -0.0}};
    for (const Caso& c : casi)
        for (int totale = Proprietario; totale <= PrecInquilino; ++totale)
            for (size_t unita_cambiata = 0; unita_cambiata < 4; ++unita_cambiata)
                for (const bool per_data : {true, false})
                    for (const int giorni : {365, 0}) {
                        SCOPED_TRACE(std::string(c.nome) + ", total " + std::to_string(totale) + " of unit "
                                     + std::to_string(unita_cambiata) + (per_data ? ", by date" : ", by days")
                                     + ", " + std::to_string(giorni) + " days");
                        Riparto r;
                        r.dividi = true;
                        r.per_data = per_data;
                        r.importo_su_totale = 123.45 / 977.0;
                        r.percentuale_proprietario = 70;
                        r.percentuale_inquilino = 30;
                        r.giorni = giorni;
                        Destinazione a(4), b(4);
                        for (Destinazione* d : {&a, &b}) {
                            std::vector<double>* v[] = {&d->proprietario, &d->inquilino, &d->prec_proprietario,
                                                        &d->prec_inquilino};
                            (*v[totale])[unita_cambiata] = c.valore;
                        }
                        for (const char* data : {"20150310", "20150601", "20151231"}) {
                            consuntivo_detail::AggiungiQuote(g, r, data, a);
                            for (const QuotaUnita& u : g.quote)
                                consuntivo_detail::AggiungiQuota(u, r, data, b);
                        }
                        std::string dove;
                        EXPECT_TRUE(StessiBit(a.proprietario, b.proprietario, 4, dove)) << "owner, " << dove;
                        EXPECT_TRUE(StessiBit(a.inquilino, b.inquilino, 4, dove)) << "tenant, " << dove;
                        EXPECT_TRUE(StessiBit(a.prec_proprietario, b.prec_proprietario, 4, dove))
                            << "previous owner, " << dove;
                        EXPECT_TRUE(StessiBit(a.prec_inquilino, b.prec_inquilino, 4, dove))
                            << "previous tenant, " << dove;
                    }
}

// Units of a kind side by side (as the final balance places their totals):
// those without a tenant, then those with one, then those with a change,
// given in no order. The runs without tenants take only the owner's part
// while no unit of theirs has a tenant's total; one that has (-0 too, a
// total never rounded) or a mixed table's rest beyond 2^50 ten-thousandths
// leaves every total as one at a time.
TEST(QuoteUnita, UnitsOfAKindSideBySideAsOneAtATime)
{
    const double kGrande = 1234567890123.4567 / 0.7771;
    struct Importo {
        const char* nome;
        bool mista;
        double su_totale;
        int64_t fissa;
    };
    const Importo importi[] = {{"by value", false, 123.45 / 977.0, 0},
                               {"mixed", true, 80.0 / 733.0, 20000},
                               {"mixed, rest beyond 2^50", true, kGrande / 3.3, 500}};
    struct Totale {
        const char* nome;
        size_t unita; // a unit without a tenant
        double valore;
    };
    const Totale totali[] = {{"none", 0, 0.0}, {"-0", 5, -0.0}, {"never rounded", 17, 1.0 / 3.0}};
    constexpr int kSenza = 21, kCon = 14, kCambio = 6, kUnita = kSenza + kCon + kCambio;
    Gruppo g;
    for (int k = kUnita - 1; k >= 0; --k) {
        QuotaUnita& q = g.quote.emplace_back();
        q.unita = k;
        q.peso = k == 9 ? std::numeric_limits<double>::quiet_NaN() : 1.5 + 0.37 * k;
        q.inquilino = k >= kSenza && (k < kSenza + kCon || k % 2 == 0);
        q.cambio_proprietario = k >= kSenza + kCon && k % 3 != 0;
        q.cambio_inquilino = k >= kSenza + kCon && k % 3 != 1;
        q.giorni_prima_proprietario = 151;
        q.giorni_prima_inquilino = 40;
        q.data_subentro_proprietario = &kSubentro;
        q.data_subentro_inquilino = &kSubentro;
    }
    consuntivo_detail::PreparaTratti(g, true);
    bool senza = false;
    for (const consuntivo_detail::Tratto& t : g.tratti) senza = senza || t.specie == consuntivo_detail::kSenzaInquilini;
    ASSERT_TRUE(senza);
    for (const Importo& i : importi)
        for (const Totale& t : totali) {
            SCOPED_TRACE(std::string(i.nome) + ", tenant's total of a unit without a tenant: " + t.nome);
            Riparto r;
            r.mista = i.mista;
            r.ripartibile = true;
            r.dividi = true;
            r.fissa_unita = Currency::fromRaw(i.fissa);
            r.importo_su_totale = r.variabile_su_totale = i.su_totale;
            r.percentuale_proprietario = 70;
            r.percentuale_inquilino = 30;
            r.giorni = 365;
            Destinazione a(kUnita), b(kUnita);
            for (Destinazione* d : {&a, &b}) {
                Riempi(*d, kUnita);
                for (size_t k = 0; k < kSenza; ++k) d->inquilino[k] = 0.0;
                d->inquilino[t.unita] = t.valore;
            }
            for (const char* data : {"20150310", "20151231"}) {
                consuntivo_detail::AggiungiQuote(g, r, data, a);
                for (const QuotaUnita& u : g.quote)
                    consuntivo_detail::AggiungiQuota(u, r, data, b);
            }
            std::string dove;
            EXPECT_TRUE(StessiBit(a.proprietario, b.proprietario, kUnita, dove)) << "owner, " << dove;
            EXPECT_TRUE(StessiBit(a.inquilino, b.inquilino, kUnita, dove)) << "tenant, " << dove;
            EXPECT_TRUE(StessiBit(a.prec_proprietario, b.prec_proprietario, kUnita, dove)) << "previous owner, " << dove;
            EXPECT_TRUE(StessiBit(a.prec_inquilino, b.prec_inquilino, kUnita, dove)) << "previous tenant, " << dove;
        }
}

TEST(QuoteUnita, TheRunsFollowTheUnitsAndLeaveTheChangedOnesApart)
{
    const Gruppo g = GruppoDiProva(10, 10, 4, {1.0}, true);
    // Units 10..13, then 15..19 after the missing one: two runs, each of
    // whole vectors (the second cut where its vectors' kind changes: the
    // last one's only unit has a tenant); the units with a change of owner
    // (k = 3) or of tenant (k = 5) apart.
    ASSERT_EQ(g.tratti.size(), 3u);
    EXPECT_EQ(g.tratti[0].unita, 10);
    EXPECT_EQ(g.tratti[0].n, 4);
    EXPECT_EQ(g.tratti[1].unita, 15);
    EXPECT_EQ(g.tratti[1].n, 4);
    EXPECT_EQ(g.tratti[2].unita, 19);
    EXPECT_EQ(g.tratti[2].n, 4);
    EXPECT_EQ(g.tratti[2].specie, consuntivo_detail::kConInquilini);
    for (const consuntivo_detail::Tratto& t : g.tratti)
        EXPECT_EQ(t.n % consuntivo_detail::kCorsie, 0);
    ASSERT_EQ(g.divise.size(), 2u);
    EXPECT_EQ(g.quote[static_cast<size_t>(g.divise[0])].unita, 13);
    EXPECT_EQ(g.quote[static_cast<size_t>(g.divise[1])].unita, 15);
}

} // namespace zp::test
