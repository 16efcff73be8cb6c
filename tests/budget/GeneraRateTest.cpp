// The instalments of a unit from its budget totals, the plan and the rounding.
#include "FixtureBilancio.h"

#include "budget/GeneraRate.h"

namespace zp::test {
namespace {

// Checks how a unit's budget totals become dated instalments, and how these become numbered rows
// of the ledger. Piano and UnitaCon build the plan and the unit in memory, so the tests of the
// calculation need no archive. The last test writes through ScriviRatePreventivo into a real
// ledger and reads back both the rows and the counter. In a plan, dates and percentages count from
// 1, while the lists passed to Piano count from 0.
PianoGenerazione Piano(int n, bool euro, bool arrotonda, std::vector<const char*> date = {},
                       std::vector<double> perc = {})
{
    PianoGenerazione p;
    p.numero_rate = n;
    p.euro = euro;
    p.arrotonda = arrotonda;
    // An instalment without a date given falls on the first of the month with its number: 2
    // becomes "20150201". This yields real dates up to 12 instalments.
    for (int i = 1; i <= n; ++i)
        p.date[static_cast<size_t>(i)] = i <= static_cast<int>(date.size())
                                             ? QString::fromLatin1(date[static_cast<size_t>(i - 1)])
                                             : QStringLiteral("2015%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("01");
    // Giving percentages is what makes the plan manual; without them the total is divided equally.
    if (!perc.empty()) {
        p.rate_manuali = true;
        for (size_t i = 0; i < perc.size(); ++i)
            p.percentuali[i + 1] = perc[i];
    }
    return p;
}

// A unit with nothing due from the tenant has an empty tenant code, as if it had no tenant.
DatiUnita UnitaCon(double prop, double inq)
{
    DatiUnita u;
    u.codice_proprietario = "00100";
    u.codice_inquilino = inq != 0 ? "00200" : "";
    u.preventivo_proprietario = prop;
    u.preventivo_inquilino = inq;
    return u;
}

TEST(GeneraRate, ArrotondamentoDiOgniRata)
{
    // Rounded amounts go up to the next thousand lire or the next euro, but what lies below one
    // lira or one cent is dropped first: 12000.5 lire stay 12000 and 12.005 euro stay 12, while
    // 12.01 becomes 13. Without rounding, lire lose their decimals (12345.9 gives 12345) and euro
    // go to the nearest cent, the half upwards (12.345 gives 12.35).
    struct Caso {
        double x;
        bool euro;
        bool arrotonda;
        double atteso;
    } casi[] = {
        {12345.5, false, true, 13000}, {12000, false, true, 12000}, {12000.5, false, true, 12000},
        {12.01, true, true, 13},       {12.005, true, true, 12},    {12.00, true, true, 12},
        {12345.9, false, false, 12345}, {12.345, true, false, 12.35}, {12.3449, true, false, 12.34},
        {333.3333, true, false, 333.33}, {333.3333, true, true, 334}, {10288, false, true, 11000},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ArrotondaRata(Currency(c.x), c.euro, c.arrotonda), Currency(c.atteso))
            << c.x << " euro " << c.euro << " arrotonda " << c.arrotonda;
}

TEST(GeneraRate, RateDegliEsempi)
{
    // Each instalment is worked out alone and no remainder is carried: 1000 in three gives 333.33
    // three times, 999.99 in all, and 334 three times, 1002, when rounded. The owner's instalments
    // come before the tenant's. A negative total keeps its sign, and a total of zero gives no
    // instalment at all.
    struct Caso {
        const char* nome;
        DatiUnita unita;
        PianoGenerazione piano;
        std::vector<double> importi;
    } casi[] = {
        {"1200 in 12 rate", UnitaCon(1200, 0), Piano(12, true, false), std::vector<double>(12, 100)},
        {"1000 in 3 rate", UnitaCon(1000, 0), Piano(3, true, false), {333.33, 333.33, 333.33}},
        {"1000 in 3 rate arrotondate", UnitaCon(1000, 0), Piano(3, true, true), {334, 334, 334}},
        {"piano 50 30 20", UnitaCon(1000, 0), Piano(3, true, false, {}, {50, 30, 20}), {500, 300, 200}},
        {"proprietario e inquilino", UnitaCon(300, 90), Piano(3, true, false), {100, 100, 100, 30, 30, 30}},
        {"totale negativo", UnitaCon(-300, 0), Piano(3, true, false), {-100, -100, -100}},
        {"totali zero", UnitaCon(0, 0), Piano(3, true, false), {}},
    };
    for (const Caso& c : casi) {
        const auto rate = RateUnita(c.unita, c.piano);
        // Stops here when the sizes differ, since the loop below indexes the expected amounts by
        // the instalments obtained.
        ASSERT_EQ(rate.size(), c.importi.size()) << c.nome;
        for (size_t i = 0; i < rate.size(); ++i)
            EXPECT_EQ(rate[i].importo, Currency(c.importi[i])) << c.nome << " rata " << i;
    }
}

TEST(GeneraRate, LeRateDalGiornoDelSubentroVannoAlNuovoProprietario)
{
    DatiUnita u = UnitaCon(300, 0);
    u.subentro_proprietario = 1;
    // The day of the change counts for the new owner: the instalment of 20150701, dated that same
    // day, already carries the code "00300", and only the one of 20150401 stays with "00100".
    u.data_subentro_proprietario = "20150701";
    u.codice_nuovo_proprietario = "00300";
    const auto rate = RateUnita(u, Piano(3, true, false, {"20150401", "20150701", "20151001"}));
    ASSERT_EQ(rate.size(), 3u);
    EXPECT_EQ(rate[0].soggetto, TipoPagante_Proprietario);
    EXPECT_EQ(rate[0].codice_nominativo, "00100");
    EXPECT_EQ(rate[1].soggetto, TipoPagante_NuovoProprietario);
    EXPECT_EQ(rate[1].codice_nominativo, "00300");
    EXPECT_EQ(rate[1].data, QStringLiteral("20150701"));
    EXPECT_EQ(rate[2].soggetto, TipoPagante_NuovoProprietario);
}

TEST(GeneraRate, PianoDaGestioneERigaDelLibro)
{
    DatiGestione g;
    g.numero_rate = 2;
    g.date_rate[1] = "01/04/2015";
    g.date_rate[2] = "01/10/2015";
    const PianoGenerazione p = PianoDaGestione(g, true, false);
    EXPECT_EQ(p.date[1], QStringLiteral("20150401"));
    // The accepted numbers run from 1 to 12, so the values just outside and the upper limit itself
    // are tried.
    EXPECT_FALSE(NumeroRateValido(0));
    EXPECT_FALSE(NumeroRateValido(13));
    EXPECT_TRUE(NumeroRateValido(12));

    // The two combined fields are a code followed by the date as yyyymmdd: "00100" and "20150401"
    // give "0010020150401". The description alone shows the date as dd/mm/yyyy.
    const DatiScadenza r = RigaRataPreventivo(QStringLiteral("01002"), {QStringLiteral("20150401"), "00100", 1, Currency(50)});
    EXPECT_EQ(r.data, "20150401");
    EXPECT_EQ(r.nominativo_data, "0010020150401");
    EXPECT_EQ(r.unita_data, "0100220150401");
    EXPECT_EQ(r.descrizione, "Rata bilancio preventivo 01/04/2015");
    EXPECT_EQ(r.tipo, TipoScadenza_RataPreventivo);
    EXPECT_EQ(r.addebito, 50.0);
    EXPECT_EQ(r.data_scadenza, "20150401");
}

class ScritturaRateTest : public FixtureBilancio {};

// Numbers from the counter, consecutive; a key found taken (a row written
// without the counter) gives way to fresh numbers until one is free, and the
// rows already there are left as they are.
TEST_F(ScritturaRateTest, NumeriConsecutiviDalContatoreEChiaviPreseCedonoANumeriLiberi)
{
    struct Caso {
        const char* nome;
        std::vector<const char*> prese;           // keys written beforehand
        std::map<QString, double> rate;           // key -> amount of each instalment
        int32_t contatore;                        // the counter afterwards
    };
    // With the counter at 10, three instalments get the block 11 to 13. In the first case 12 is
    // taken, so the second instalment moves to 14, while the third keeps 13. In the second case 11
    // is taken and so is 14, so the first instalment ends on 15. The counter finishes on the
    // highest number used.
    const std::vector<Caso> casi = {
        {"one key of the block taken", {"00000012"},
         {{QStringLiteral("00000011"), 10}, {QStringLiteral("00000013"), 30}, {QStringLiteral("00000014"), 20}}, 14},
        // N + 1, the first of the block, and the first fresh number after it.
        {"the fresh number taken too", {"00000011", "00000014"},
         {{QStringLiteral("00000015"), 10}, {QStringLiteral("00000012"), 20}, {QStringLiteral("00000013"), 30}}, 15},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one archive, so the rows of the case before are removed and the counter
        // goes back to 10.
        for (const auto& [chiave, r] : Tutti<DatiScadenza>("sd"))
            Cancella1("sd", chiave);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 10);
        DatiScadenza altra;
        altra.tipo = TipoScadenza_Manuale;
        for (const char* chiave : c.prese)
            Metti("sd", QLatin1String(chiave), altra);
        Apri_sd();
        const std::vector<RataPreventivo> r{{QStringLiteral("20150401"), "00100", 1, Currency(10)},
                                            {QStringLiteral("20150701"), "00100", 1, Currency(20)},
                                            {QStringLiteral("20151001"), "00100", 1, Currency(30)}};
        EXPECT_EQ(ScriviRatePreventivo({{QStringLiteral("01001"), r}}), 0);
        Chiudi_sd();
        const auto sd = Tutti<DatiScadenza>("sd");
        // The exact sum shows that no instalment was lost and none was written over a row already
        // there.
        ASSERT_EQ(sd.size(), c.prese.size() + c.rate.size());
        for (const char* chiave : c.prese)
            EXPECT_EQ(sd.at(QLatin1String(chiave)).tipo, TipoScadenza_Manuale) << chiave;
        for (const auto& [chiave, importo] : c.rate)
            EXPECT_EQ(sd.at(chiave).addebito, importo) << chiave.toStdString();
        EXPECT_EQ(Contatore(QStringLiteral("sd")), c.contatore);
        EXPECT_TRUE(messaggi.vuoto());
    }
}

} // namespace
} // namespace zp::test
