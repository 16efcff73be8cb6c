// The opening dues of the next period: split, rounding and currency of the
// instalments, the credit row, the due dates from the first, and the rows
// written with their numbers, holders and the balances no row carries.
#include "closing/ScadenzeApertura.h"

#include "AperturaArchivi.h"
#include "storage/Contatori.h"
#include "storage/ErroreArchivi.h"

using namespace zp;
using zp::test::LeggiApertura;

namespace {

// The tests follow an opening balance from arithmetic to stored rows. The calculation tests feed
// literal amounts to the functions that balance a unit, split a debit, round a credit, date the
// instalments and build the rows, without opening an archive themselves. The fixture tests then
// write to period "02", where the counter archive and the dues archive have to agree: numbers are
// reserved in the first, rows are stored under them in the second, and both are read back. The
// handles opened in set-up are shared by the generator, the block numbering and the rows planted
// as another workstation's.
Currency Eur(double x)
{
    return Currency(x);
}

TEST(ScadenzeAperturaCalcolo, InstalmentsBySplitRoundingAndCurrency)
{
    // Every instalment is rounded by itself and the remainder is not put on the last one: 1000 in
    // three gives 3 x 333.33 = 999.99, or 3 x 334 = 1002 with the rounding box. The box works in
    // whole euros or thousands of lire and goes up even from a small fraction (333.33 to 334, 750
    // lire to 1000), yet a trace does not push it up: 100.005 stays 100 and 3000.5 stays 3000.
    // Without the box a half goes up: 100.005 gives 100.01.
    const struct {
        double saldo;
        int n;
        std::vector<double> percentuali; // empty: equal amounts
        bool arrotonda;
        bool euro;
        std::vector<double> rate;
    } casi[] = {
        {1000, 3, {}, false, true, {333.33, 333.33, 333.33}},
        {1000, 3, {}, true, true, {334, 334, 334}},
        {1000000, 3, {}, true, false, {334000, 334000, 334000}},
        {1000000, 3, {}, false, false, {333333, 333333, 333333}},
        {100.005, 1, {}, true, true, {100}},
        {100.005, 1, {}, false, true, {100.01}},
        {3000.5, 1, {}, true, false, {3000}},
        {3000.5, 1, {}, false, false, {3001}},
        {1000, 3, {50, 30, 20}, false, true, {500, 300, 200}},
        {1000, 3, {50, 50, 0}, true, true, {500, 500, 0}},
        {1000, 3, {33.33, 33.33, 33.34}, false, true, {333.3, 333.3, 333.4}},
        {100, 2, {33.33, 66.67}, true, true, {34, 67}},
        {0.01, 3, {}, false, true, {0, 0, 0}},
        {1500, 2, {}, true, false, {1000, 1000}},
        {2000000, 2, {60, 40}, false, false, {1200000, 800000}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.saldo << " n=" << c.n << " perc=" << c.percentuali.size()
                                        << " arrotonda=" << c.arrotonda << " euro=" << c.euro);
        // A new plan for each case, so percentages of a longer case do not stay behind in a
        // shorter one.
        PianoApertura piano;
        piano.numero_rate = c.n;
        piano.rate_uguali = c.percentuali.empty();
        // Instalments count from 1 in the plan and in the result, while the case tables count from
        // 0; hence the shift by one here and in the comparison below.
        for (size_t i = 0; i < c.percentuali.size(); ++i)
            piano.percentuali[i + 1] = c.percentuali[i];
        piano.arrotonda = c.arrotonda;
        const auto rate = RateApertura(Eur(c.saldo), piano, c.euro);
        for (int i = 1; i <= c.n; ++i)
            EXPECT_EQ(rate[i], Eur(c.rate[i - 1])) << "rata " << i;
    }
}

TEST(ScadenzeAperturaCalcolo, CreditsRoundToTheCentOrTheLiraWhateverTheRoundingBox)
{
    // The result depends on the currency alone: cents for euro, units for lire. Exact halves go
    // up, and 150.5 giving 151 rules out rounding to the even number. A credit under half a cent
    // becomes zero, which later means no row at all.
    EXPECT_EQ(ArrotondaCreditoApertura(Eur(150.456), true), Eur(150.46));
    EXPECT_EQ(ArrotondaCreditoApertura(Eur(150.455), true), Eur(150.46));
    EXPECT_EQ(ArrotondaCreditoApertura(Eur(150.5), false), Eur(151));
    EXPECT_EQ(ArrotondaCreditoApertura(Eur(0.004), true), Eur(0));
}

TEST(ScadenzeAperturaCalcolo, DueDatesFromTheFirstAMonthApart)
{
    // Each date takes its day from the first date, not from the one before it: after the shortened
    // February, March is back at 31 and April stops at 30. The slot past the last instalment stays
    // empty.
    const auto a = DateRateApertura(QStringLiteral("31/01/2016"), 4);
    EXPECT_EQ((QStringList{a[1], a[2], a[3], a[4], a[5]}),
              (QStringList{"31/01/2016", "28/02/2016", "31/03/2016", "30/04/2016", ""}));
    // The month count runs over the end of the year: the third date falls in January 2017.
    const auto b = DateRateApertura(QStringLiteral("15/11/2016"), 3);
    EXPECT_EQ((QStringList{b[1], b[2], b[3]}), (QStringList{"15/11/2016", "15/12/2016", "15/01/2017"}));
}

TEST(ScadenzeAperturaCalcolo, PercentagesMustAddUpToExactlyOneHundred)
{
    // The refused cases are near misses. 50.4 + 50.4 is 100.8, but would pass if each percentage
    // were first rounded to 50; 99.99 would pass if the sum were rounded. An instalment of zero is
    // accepted as long as the total is 100.
    const struct {
        std::vector<double> p;
        bool valida;
    } casi[] = {
        {{50, 30, 20}, true}, {{33.33, 33.33, 33.34}, true}, {{50.4, 50.4}, false},
        {{99.99}, false},     {{100}, true},                 {{0, 100, 0}, true},
    };
    for (const auto& c : casi) {
        // Zero-filled, with slot 0 unused, so there is room for twelve instalments.
        std::array<double, 13> p{};
        for (size_t i = 0; i < c.p.size(); ++i)
            p[i + 1] = c.p[i];
        EXPECT_EQ(PercentualiApertura100(p, static_cast<int>(c.p.size())), c.valida) << c.p.size() << " " << c.p[0];
    }
}

TEST(ScadenzeAperturaCalcolo, RowsOfADebitAndOfACredit)
{
    PianoApertura piano;
    piano.numero_rate = 3;
    piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 3);
    // The plan holds dates as day/month/year, while the rows store them as yyyymmdd. The last
    // argument is the opening date, which debit rows do not use: theirs come from the plan.
    auto righe = RigheApertura(Eur(1000), false, QStringLiteral("00051"), QStringLiteral("01002"), piano, true,
                               QStringLiteral("20260101"));
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].descrizione, "Saldo precedente gestione 1° rata");
    EXPECT_EQ(righe[2].descrizione, "Saldo precedente gestione 3° rata");
    EXPECT_EQ(righe[1].data, "20260228");
    EXPECT_EQ(righe[1].data_scadenza, "20260228");
    // Combined keys: the holder's or the unit's code followed directly by the date, so that text
    // order within one holder or unit is date order.
    EXPECT_EQ(righe[1].nominativo_data, "0005120260228");
    EXPECT_EQ(righe[1].unita_data, "0100220260228");
    EXPECT_EQ(righe[1].tipo, TipoScadenza_SaldoPrecedenteProprietario);
    EXPECT_EQ(righe[1].soggetto, TipoPagante_Proprietario);
    EXPECT_EQ(righe[1].addebito, 333.33);
    EXPECT_EQ(righe[1].accredito, 0);
    EXPECT_EQ(righe[1].saldata, 0);
    EXPECT_EQ(righe[1].data_pagamento, "");

    // A description given in the plan replaces the standard text, and with a single instalment no
    // ordinal is added to it.
    piano.numero_rate = 1;
    piano.descrizione = QStringLiteral("Conguaglio 2025");
    righe = RigheApertura(Eur(10), true, QStringLiteral("00060"), QStringLiteral("01002"), piano, true,
                          QStringLiteral("20260101"));
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].descrizione, "Conguaglio 2025");
    EXPECT_EQ(righe[0].tipo, TipoScadenza_SaldoPrecedenteInquilino);
    EXPECT_EQ(righe[0].soggetto, TipoPagante_Inquilino);

    // The sign picks the kind of row. A negative balance gives one row with the positive amount
    // under accredito, already settled, and dated and paid on the opening date instead of the
    // plan's 31/01/2026. The plan's own description is still set here, but a credit keeps its
    // fixed text.
    righe = RigheApertura(Eur(-150.456), true, QStringLiteral("00060"), QStringLiteral("01002"), piano, true,
                          QStringLiteral("20260101"));
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].descrizione, "Credito precedente gestione");
    EXPECT_EQ(righe[0].accredito, 150.46);
    EXPECT_EQ(righe[0].addebito, 0);
    EXPECT_EQ(righe[0].saldata, 1);
    EXPECT_EQ(righe[0].data, "20260101");
    EXPECT_EQ(righe[0].data_scadenza, "20260101");
    EXPECT_EQ(righe[0].data_pagamento, "20260101");

    // Neither a zero balance nor a credit that rounds to 0.00 leaves a row.
    EXPECT_TRUE(RigheApertura(Eur(0), false, "00051", "01002", piano, true, "20260101").empty());
    EXPECT_TRUE(RigheApertura(Eur(-0.004), false, "00051", "01002", piano, true, "20260101").empty());
}

// A unit after the final balance.
UnitaConsuntivo UnitaApertura(const char* chiave, double ripartite_prop, double pagato_prop, double ripartite_inq,
                              double pagato_inq)
{
    // Every unit built here has the same owner and tenant codes, and only the current holders'
    // shares and payments are set. Tests add whatever else they need to the result.
    UnitaConsuntivo u;
    u.chiave = QString::fromLatin1(chiave);
    u.unita.codice_proprietario = "00051";
    u.unita.codice_inquilino = "00060";
    u.unita.ripartite_proprietario = ripartite_prop;
    u.unita.pagato_proprietario = pagato_prop;
    u.unita.ripartite_inquilino = ripartite_inq;
    u.unita.pagato_inquilino = pagato_inq;
    return u;
}

TEST(ScadenzeAperturaCalcolo, TheFourBalancesOfAUnit)
{
    // Each balance is what was due less what was received. Owner: 10 + 500 + 5 - 1 - 200 = 314.
    // Tenant: 100 - 150 = -50, a credit. Previous owner: 4 + 80 + 20 - 30 - 2 = 72. Different
    // amounts make a field left out or added with the wrong sign show in the sum.
    UnitaConsuntivo u = UnitaApertura("01001", 500, 200, 100, 150);
    u.saldo_precedente_proprietario = Eur(10);
    u.unita.individuali_proprietario = 5;
    u.unita.accrediti_proprietario = 1;
    u.unita.ripartite_prec_proprietario = 80;
    u.unita.preventivo_proprietario = 20;   // the previous owner's individual expenses
    u.unita.straordinario_proprietario = 30; // the previous owner's receipts
    u.unita.accrediti_prec_proprietario = 2;
    u.saldo_precedente_prec_proprietario = Eur(4);
    u.unita.ripartite_prec_inquilino = 7;
    const SaldiApertura s = SaldiUnitaApertura(u);
    EXPECT_EQ(s.proprietario, Eur(314));
    EXPECT_EQ(s.inquilino, Eur(-50));
    EXPECT_EQ(s.prec_proprietario, Eur(72));
    EXPECT_EQ(s.prec_inquilino, Eur(7));
}

// Adds the dues and counter archives of period "02" to the base fixture and keeps both open during
// the test, since the generator and the numbering take open handles.
class ScadenzeAperturaScrittura : public test::AperturaPeriodo {
public:
    void SetUp() override
    {
        test::AperturaPeriodo::SetUp();
        for (const char* breve : {"sd", "pr"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve), codice_condominio, "02"), QLatin1String(breve)),
                      0);
        // With the counter at 0 the first row written gets number 1.
        test::ContatoreApertura("sd", 0, "02");
        ASSERT_EQ(ApriArchivio(NomeArchivio("pr", codice_condominio, "02"), pr), 0);
        ASSERT_EQ(ApriArchivio(NomeArchivio("sd", codice_condominio, "02"), sd), 0);
    }
    void TearDown() override
    {
        ChiudiArchivio(sd);
        ChiudiArchivio(pr);
        test::AperturaPeriodo::TearDown();
    }
    int32_t pr = 0, sd = 0;
};

TEST_F(ScadenzeAperturaScrittura, RowsForTheHoldersATakenNumberMovesTheCounterAndPreviousHoldersAreListed)
{
    // A row another workstation wrote under the second number.
    ASSERT_EQ(Scrivi(sd, QStringLiteral("00000002"), DatiScadenza{}, 1), 0);

    std::vector<UnitaConsuntivo> unita;
    unita.push_back(UnitaApertura("01001", 1000, 0, 0, 150.456)); // owner 1000 owed, tenant credit
    UnitaConsuntivo cambio = UnitaApertura("01002", 600, 0, 0, 0);
    // With this flag set, the unit's current balance goes to the new owner's code 00052, while the
    // former balance stays with 00051.
    cambio.unita.subentro_proprietario = 1;
    cambio.unita.codice_nuovo_proprietario = "00052";
    cambio.unita.ripartite_prec_proprietario = 90.5; // the former owner still owes it
    unita.push_back(cambio);
    unita.push_back(UnitaApertura("01003", 0, 0, 0, 0)); // nothing to carry

    PianoApertura piano;
    piano.numero_rate = 2;
    piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 2);
    EsitoScadenzeApertura esito;
    int passi = 0;
    // The two flags are euro and conversion from lire. Five rows are expected: two of 500, one
    // credit, and two of 300 for the new owner. The callback is counted once for each of the three
    // units and once for each row.
    ASSERT_TRUE(Genera_scadenze_apertura(unita, piano, true, false, QStringLiteral("20260101"), pr, sd, esito,
                                         [&] { ++passi; }));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(esito.righe, 5);
    EXPECT_EQ(passi, 3 + 5);

    auto righe = LeggiApertura<DatiScadenza>("sd");
    // Drops the planted row, so that only the rows of this run are compared.
    righe.erase("00000002");
    std::vector<std::string> chiavi;
    for (const auto& [k, r] : righe)
        chiavi.push_back(k);
    // Number 2 is taken, so the numbering jumps 1000 ahead to 1002 and goes on from there; it does
    // not come back to 3.
    EXPECT_EQ(chiavi, (std::vector<std::string>{"00000001", "00001002", "00001003", "00001004", "00001005"}));
    EXPECT_EQ(righe["00000001"].addebito, 500);
    EXPECT_EQ(righe["00000001"].codice_nominativo, "00051");
    EXPECT_EQ(righe["00001002"].data, "20260228");
    EXPECT_EQ(righe["00001003"].accredito, 150.46);
    EXPECT_EQ(righe["00001003"].codice_nominativo, "00060");
    EXPECT_EQ(righe["00001004"].codice_nominativo, "00052");
    EXPECT_EQ(righe["00001004"].addebito, 300);
    auto contatori = LeggiApertura<DatiProgressivo>("pr");
    // The counter follows the highest key used, not the number of rows.
    EXPECT_EQ(contatori["sd"].valore, 1005);

    ASSERT_EQ(esito.precedenti.size(), 1u);
    EXPECT_EQ(esito.precedenti[0].unita, QStringLiteral("01002"));
    EXPECT_EQ(esito.precedenti[0].codice_nominativo, QStringLiteral("00051"));
    EXPECT_EQ(esito.precedenti[0].saldo, Eur(90.5));
    // The previous owner's balance is in the total, not in any row.
    EXPECT_EQ(TotaleSaldoPrecedente(unita, false), Eur(1000 - 150.456 + 600 + 90.5));
}

TEST_F(ScadenzeAperturaScrittura, ABlockOfNumbersLeavesTheCounterAtTheHighestKeyUsedPastEveryTakenKey)
{
    // Numbers as offsets from the counter's value before the run; each case
    // numbers from a range of its own.
    const struct {
        // A taken key k is retried at k + 1000, and later rows carry on from the new number. With
        // 2 and 1003 taken, the second row goes to 1002, the third finds 1003 taken and lands on
        // 2003, and the fourth gets 2004.
        std::vector<int> prese; // keys already taken when the run starts
        int contate;            // rows counted for the block
        int scritte;            // rows written
        std::vector<int> chiavi;
    } casi[] = {
        {{}, 4, 4, {1, 2, 3, 4}},
        {{1}, 4, 4, {1001, 1002, 1003, 1004}},
        {{4}, 4, 4, {1, 2, 3, 1004}},
        {{2, 1003}, 4, 4, {1, 1002, 2003, 2004}},
        {{}, 2, 3, {1, 2, 3}}, // a row beyond those counted takes a number of its own
    };
    int32_t base = 0;
    for (const auto& c : casi) {
        // The archive is not emptied between cases. The highest offset used is 2004, so steps of
        // 10000 keep the ranges apart.
        base += 10000;
        SCOPED_TRACE(testing::Message() << "from " << base);
        test::ContatoreApertura("sd", base, "02");
        DatiScadenza altra{};
        altra.descrizione = "Altra postazione";
        for (int k : c.prese)
            ASSERT_EQ(Scrivi(sd, ChiaveContatore(QStringLiteral("sd"), base + k), altra, 1), 0);

        NumerazioneBlocco numeri(pr, QStringLiteral("sd"), kArchivioScadenze, 1139);
        ASSERT_TRUE(numeri.Prendi(c.contate));
        std::vector<int> chiavi;
        for (int i = 0; i < c.scritte; ++i) {
            DatiScadenza r{};
            r.descrizione = "Riga " + std::to_string(i);
            // The callback hands back the status of the write, which is how the numbering learns
            // that a key is taken and tries another.
            const QString chiave = numeri.Inserisci([&](const QString& k) { return Scrivi(sd, k, r, 1); });
            ASSERT_FALSE(chiave.isEmpty());
            chiavi.push_back(chiave.toInt() - base);
        }
        EXPECT_EQ(chiavi, c.chiavi);
        EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sd"].valore, base + c.chiavi.back());
        auto righe = LeggiApertura<DatiScadenza>("sd");
        // The other workstation's rows must still hold their own text: a collision moves the new
        // row and never overwrites the old one.
        for (int k : c.prese)
            EXPECT_EQ(righe[ChiaveContatore(QStringLiteral("sd"), base + k).toStdString()].descrizione,
                      "Altra postazione");
        for (size_t i = 0; i < chiavi.size(); ++i)
            EXPECT_EQ(righe[ChiaveContatore(QStringLiteral("sd"), base + chiavi[i]).toStdString()].descrizione,
                      "Riga " + std::to_string(i));
    }
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
}

TEST_F(ScadenzeAperturaScrittura, BlocksOfSeveralCountersAreTakenTogetherOrNotAtAll)
{
    test::ContatoreApertura("sf", 500, "02");
    test::ContatoreApertura("sd", 1000, "02");
    // Stores nothing and reports success, so the call returns the first number of the block.
    auto prima = [](NumerazioneBlocco& n) { return n.Inserisci([](const QString&) { return int16_t(0); }); };

    NumerazioneBlocco sf(pr, QStringLiteral("sf"), kArchivioScadenze, 8120);
    // This local hides the fixture's handle of the same name for the rest of the test.
    NumerazioneBlocco sd(pr, QStringLiteral("sd"), kArchivioScadenze, 1139);
    ASSERT_TRUE(NumerazioneBlocco::PrendiInsieme({{&sf, 3}, {&sd, 5}}));
    // The counters already stand at the end of their blocks before a row is inserted: 500 + 3 and
    // 1000 + 5.
    EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sf"].valore, 503);
    EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sd"].valore, 1005);
    EXPECT_EQ(prima(sf), QStringLiteral("00000501"));
    EXPECT_EQ(prima(sd), QStringLiteral("00001001"));

    // No rows: that counter is not touched.
    NumerazioneBlocco nessuna(pr, QStringLiteral("sf"), kArchivioScadenze, 8120);
    NumerazioneBlocco altre(pr, QStringLiteral("sd"), kArchivioScadenze, 1139);
    ASSERT_TRUE(NumerazioneBlocco::PrendiInsieme({{&nessuna, 0}, {&altre, 2}}));
    EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sf"].valore, 503);
    EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sd"].valore, 1007);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

    // A counter that cannot be read: reported, and no counter is raised.
    NumerazioneBlocco mancante(pr, QStringLiteral("mcc"), kArchivioScadenze, 1139);
    NumerazioneBlocco ancora(pr, QStringLiteral("sd"), kArchivioScadenze, 1139);
    // The readable counter comes first on purpose: were counters raised one by one as they are
    // read, it would already stand at 1011 when the second one fails.
    EXPECT_FALSE(NumerazioneBlocco::PrendiInsieme({{&ancora, 4}, {&mancante, 1}}));
    EXPECT_FALSE(messaggi.vuoto());
    EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sd"].valore, 1007);
}

TEST_F(ScadenzeAperturaScrittura, LireConvertedBeforeTheSplitAndTheTotalConvertedOnce)
{
    // At 1936.27 lire to the euro, 1936270 lire are exactly 1000 euro. The tenant has paid 1 lira
    // against no share, which makes a credit of 1 lira.
    std::vector<UnitaConsuntivo> unita{UnitaApertura("01001", 1936270, 0, 0, 1)};
    PianoApertura piano;
    piano.date[1] = QStringLiteral("31/01/2026");
    EsitoScadenzeApertura esito;
    ASSERT_TRUE(
        Genera_scadenze_apertura(unita, piano, true, true, QStringLiteral("20260101"), pr, sd, esito));
    auto righe = LeggiApertura<DatiScadenza>("sd");
    ASSERT_EQ(righe.size(), 1u); // a balance of 1 lira becomes 0.00 euro: no row
    EXPECT_EQ(righe.begin()->second.addebito, 1000);
    // The total is summed in lire and then converted: 1936269 lire are 999.9995 euro, which rounds
    // to 1000.00 and so agrees with the single row written.
    EXPECT_EQ(TotaleSaldoPrecedente(unita, true), Eur(1000));
}

} // namespace
