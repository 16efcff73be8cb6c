// Water bill computation: bands, minimum consumption, extra charges, VAT
// rounding, fixed quota and the priced meter readings.
#include "water/CalcoloBolletta.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zp::test {
namespace {

// Decimals are written with a comma, as in "12,5". The text must be a valid amount, because the
// parsed result is dereferenced without a check.
Currency Eur(const char* s) { return *Currency::parse(QString::fromLatin1(s)); }

// Band 1 up to 100 at 1, band 2 from 101 to 200 at 2, band 3 from 201 to
// 300 at 3; band 6 from 301 at 4 when asked.
TariffaBolletta TreScaglioni(double da6 = 0)
{
    TariffaBolletta t;
    t.limite1 = 100;
    t.prezzo1 = 1;
    // Index 0 of these arrays is band 2, so the four entries are bands 2 to 5; bands 1 and 6 have
    // their own fields. Bounds left at 0 keep bands 4 and 5 out of the calculation.
    t.da = {101, 201, 0, 0};
    t.a = {200, 300, 0, 0};
    t.prezzo = {2, 3, 0, 0};
    // With 0 there is no band 6 and the table ends at 300, which the tests of a refused
    // consumption rely on: 301 then has no band.
    t.da6 = da6;
    // The price goes with the lower bound, since ControllaTariffa refuses a band 6 that starts at
    // 301 with price 0.
    t.prezzo6 = da6 > 0 ? 4 : 0;
    return t;
}

// A consumption pays the bands below its own in full, then its band's price on what exceeds the
// upper limit of the band before. The excess is counted from that limit and not from the band's
// lower bound, so 250 pays 50 units at 3, from 200, and not 49 from 201.
TEST(CalcoloBolletta, ImportoPerScaglioni)
{
    struct Caso { double da6; const char* consumo; const char* atteso; };
    const Caso casi[] = {
        {0, "100", "100"},   // the band 1 limit is priced wholly at P1
        {0, "101", "102"},   // lower bound of band 2: 100 + 2 x 1 over the limit
        {0, "150", "200"},
        {0, "200", "300"},   // upper bound of band 2 inclusive
        {0, "250", "450"},   // 100 + 200 + 150
        {301, "310", "640"}, // 100 + 200 + 300 + 4 x 10
        {0, "-5", "-5"},     // a reading gone backwards stays in band 1
        {0, "12,5", "12,5"},
    };
    for (const Caso& c : casi) {
        const auto q = ImportoConsumo(TreScaglioni(c.da6), Eur(c.consumo));
        // A consumption that fits no band gives an empty result, so this has to stop the test
        // before the value is read.
        ASSERT_TRUE(q.has_value()) << c.consumo;
        EXPECT_EQ(*q, Eur(c.atteso)) << c.consumo;
    }
}

TEST(CalcoloBolletta, ScaglioniSovrappostiESenzaInizio)
{
    TariffaBolletta t = TreScaglioni();
    t.da[1] = 150; // band 3 from 150: 180 lies in bands 2 and 3, band 3 decides
    // When several bands match, the last one decides, and the excess still starts from band 2's
    // upper limit, here above the consumption. Bands 1 and 2 are charged in full, 100 + 200, and 3
    // x (180 - 200) takes 60 off: 240, where band 2 alone would give 100 + 2 x 80 = 260.
    EXPECT_EQ(*ImportoConsumo(t, Currency(180)), Currency(100 + 200 + 3 * (180 - 200)));

    TariffaBolletta z;
    z.limite1 = 10;
    z.prezzo1 = 1;
    z.a[0] = 50; // band 2 with no lower bound still matches from 0
    z.prezzo[0] = 2;
    // A lower bound of 0 passes the check of the tariff, so the calculation has to cope with a
    // band like this one.
    EXPECT_FALSE(ControllaTariffa(z).has_value());
    // 5 is within band 1, but band 2 matches too and prevails: 10 for the whole of band 1, less 2
    // x 5, makes 0 and not 5.
    EXPECT_EQ(*ImportoConsumo(z, Currency(5)), Currency(10 + 2 * (5 - 10)));
    EXPECT_EQ(*ImportoConsumo(z, Currency(30)), Currency(10 + 2 * 20));
    EXPECT_FALSE(ImportoConsumo(z, Currency(51)).has_value()); // beyond every band
}

TEST(CalcoloBolletta, ConsumoMinimo)
{
    TariffaBolletta t = TreScaglioni();
    // A price other than 1 tells the minimum in units from the amount charged: 10 units at 1.5
    // make 15.
    t.prezzo1 = 1.5;
    t.usaMinimo = true;
    t.consumoMinimo = 10;
    EXPECT_EQ(*ImportoConsumo(t, Currency(4)), Currency(15));
    EXPECT_EQ(*ImportoConsumo(t, Currency(10)), Currency(15));
    // A negative consumption is raised to the minimum as well. Without the minimum it would give a
    // negative amount, as -5 does in the bands test.
    EXPECT_EQ(*ImportoConsumo(t, Currency(-3)), Currency(15));
    // Above the minimum the real consumption is charged, 20 x 1.5, and the minimum is not added to
    // it.
    EXPECT_EQ(*ImportoConsumo(t, Currency(20)), Currency(30));
}

TEST(CalcoloBolletta, SpeseAccessorie)
{
    SpesaAccessoria s;
    s.usa = true;
    // Mode 2 takes a percentage of the amount, the third argument; mode 1 takes a percentage of
    // the consumption, the second, and prices those units.
    s.modo = 2;
    s.percentualeImporto = 10;
    s.usaMinimo = true;
    s.minimo = 10;
    s.usaAggiunta = true;
    s.aggiunta = 2;
    // The minimum is applied before the addition: 10% of 80 is 8, raised to 10, plus 2 makes 12.
    // In the reverse order 8 + 2 would already reach the minimum and give 10.
    EXPECT_EQ(ImportoSpesaAccessoria(s, Currency(50), Currency(80)), Currency(12));
    // 10% of 200 is 20, over the minimum, so just the addition of 2 is put on top.
    EXPECT_EQ(ImportoSpesaAccessoria(s, Currency(50), Currency(200)), Currency(22));

    SpesaAccessoria p; // 33.333% of 10 = 3.3333 units at 1.5
    p.usa = true;
    p.modo = 1;
    p.percentuale = 33.333;
    p.importo = 1.5;
    EXPECT_EQ(ImportoSpesaAccessoria(p, Currency(10), Currency()), Eur("4,99995"));
}

// VAT goes up to the next whole lira, or the next cent in euro, as soon as the excess reaches a
// tenth of that unit; below a tenth it is dropped. So 4,1 lire become 5 while 4,0999 stay 4, and
// 12,341 euro become 12,35 while 12,3409 stay 12,34.
TEST(CalcoloBolletta, ArrotondamentoIva)
{
    struct Caso { bool euro; const char* iva; const char* atteso; };
    const Caso casi[] = {
        {false, "4,1", "5"}, {false, "4,05", "4"}, {false, "4", "4"}, {false, "4,0999", "4"},
        {true, "12,341", "12,35"}, {true, "12,3409", "12,34"}, {true, "12,34", "12,34"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ArrotondaIva(Eur(c.iva), c.euro), Eur(c.atteso)) << c.iva;

    TariffaBolletta t = TreScaglioni();
    t.usaIva = true;
    t.aliquotaIva = 10;
    RigaBolletta r;
    r.importo = Currency(41);
    // CompletaRiga works out total, VAT and total with VAT from the amounts already in the row.
    // 10% of 41 is 4,1, which rounds up to 5, hence 46; with 40,5 the VAT is 4,05 and drops to 4.
    CompletaRiga(r, t, false);
    EXPECT_EQ(r.iva, Currency(5));
    EXPECT_EQ(r.totaleIva, Currency(46));
    r.importo = Eur("40,5");
    CompletaRiga(r, t, false);
    EXPECT_EQ(r.iva, Currency(4));
    t.usaIva = false;
    // The same row still holds the VAT of 4 from the call before, so this also proves that
    // switching VAT off clears the old value.
    CompletaRiga(r, t, true);
    EXPECT_EQ(r.iva, Currency());
    EXPECT_EQ(r.totaleIva, r.totale);
}

// ControllaTariffa returns the first problem it meets: bands, then minimum consumption, then extra
// charges. Two cases break two things at once to fix that order: the first has a bad band 1 and a
// minimum without a value, the fifth that same minimum and an incomplete extra charge. A band
// whose lower bound equals its upper one, 200 and 200, is refused too.
TEST(CalcoloBolletta, ControlliInOrdine)
{
    struct Caso { void (*guasta)(TariffaBolletta&); const char* messaggio; };
    const Caso casi[] = {
        {[](TariffaBolletta& t) { t.limite1 = 0; t.usaMinimo = true; }, "Ci sono incongruenze nella tabella scaglioni"},
        {[](TariffaBolletta& t) { t.prezzo[1] = 0; }, "Ci sono incongruenze nella tabella scaglioni"},
        {[](TariffaBolletta& t) { t.da[0] = 200; }, "Ci sono incongruenze nella tabella scaglioni"},
        {[](TariffaBolletta& t) { t.da6 = 301; t.prezzo6 = 0; }, "Ci sono incongruenze nella tabella scaglioni"},
        {[](TariffaBolletta& t) { t.usaMinimo = true; t.spese[0].usa = true; }, "Non è stato inserito il valore del consumo minimo"},
        {[](TariffaBolletta& t) { t.spese[1].usa = true; t.spese[1].importo = 1; }, "Non è stata inserita la percentuale delle spese accessorie"},
        {[](TariffaBolletta& t) { t.spese[0].usa = true; t.spese[0].percentuale = 5; }, "Non è stato inserito l'importo delle spese accessorie"},
        {[](TariffaBolletta& t) { t.spese[0].usa = true; t.spese[0].modo = 2; t.spese[0].usaMinimo = true; }, "Non è stato inserito l'importo minimo da addebitare delle spese accessorie"},
        {[](TariffaBolletta& t) { t.usaIva = true; }, "Non è stata inserita l'aliquota iva"},
    };
    for (const Caso& c : casi) {
        // Each case starts from a fresh valid tariff, so that the damage done by one cannot decide
        // the message of the next.
        TariffaBolletta t = TreScaglioni();
        c.guasta(t);
        const auto m = ControllaTariffa(t);
        ASSERT_TRUE(m.has_value()) << c.messaggio;
        EXPECT_EQ(*m, QString::fromUtf8(c.messaggio));
    }
    EXPECT_FALSE(ControllaTariffa(TreScaglioni(301)).has_value());
}

TEST(CalcoloBolletta, CalcoloDelleRighe)
{
    TariffaBolletta t = TreScaglioni();
    // Extra charge 1 in mode 2, at 10% of the amount, with neither minimum nor addition: 20 on the
    // first row's 200.
    t.spese[0] = {true, 2, 0, 0, 10, false, 0, false, 0};
    t.usaIva = true;
    t.aliquotaIva = 10;
    std::vector<RigaBolletta> righe(3);
    righe[0].consumo = Currency(150);
    // No consumption: what an earlier computation left from another
    // reading goes; the fixed quota stays and the row is completed with it.
    righe[1].quota = Currency(7);
    righe[1].importo = Currency(99);
    righe[1].spesa1 = Currency(9);
    righe[1].totale = Currency(115);
    righe[1].iva = Currency(11);
    righe[1].totaleIva = Currency(126);
    righe[2].consumo = Currency(50);
    righe[2].spesa2 = Currency(3); // extra charge 2 switched off since
    ASSERT_FALSE(CalcolaBollette(righe, t, true).has_value());
    EXPECT_EQ(righe[0].importo, Currency(200));
    EXPECT_EQ(righe[0].spesa1, Currency(20));
    EXPECT_EQ(righe[0].totale, Currency(220));
    EXPECT_EQ(righe[0].iva, Currency(22));
    EXPECT_EQ(righe[0].totaleIva, Currency(242));
    EXPECT_EQ(righe[1].importo, Currency());
    EXPECT_EQ(righe[1].quota, Currency(7));
    EXPECT_EQ(righe[1].spesa1, Currency()) << "no consumption, no extra charge, its minimum neither";
    EXPECT_EQ(righe[1].spesa2, Currency());
    EXPECT_EQ(righe[1].totale, Currency(7));
    EXPECT_EQ(righe[1].iva, Eur("0,7"));
    EXPECT_EQ(righe[1].totaleIva, Eur("7,7"));
    EXPECT_EQ(righe[2].spesa2, Currency());
    // 50 of consumption and 5 of extra charge make 55; the VAT of 5,5 is already a whole number of
    // cents and stays as it is. The old 3 in extra charge 2 would have raised the total, had it
    // not been cleared.
    EXPECT_EQ(righe[2].totaleIva, Currency(55 + 5) + Eur("0,5"));
    // The totals follow the amount columns in order: consumption amount, quota, the two extra
    // charges, total, VAT, total with VAT.
    const auto s = TotaliBollette(righe);
    EXPECT_EQ(s[0], Currency(200 + 50));
    EXPECT_EQ(s[1], Currency(7)) << "the totals count the quota of the row without consumption";
    EXPECT_EQ(s[6], Currency(242) + Eur("7,7") + Eur("60,5"));
    EXPECT_EQ(PiedeImporto(Eur("1234,5"), true), QStringLiteral("1.234,50"));
    EXPECT_EQ(PiedeImporto(Currency(1234), false), QStringLiteral("1.234"));

    // A consumption beyond the last band is refused naming the unit, and
    // nothing changes.
    const auto prima = righe;
    righe[2].descrizione = QStringLiteral("Rossi Mario");
    // One unit past the 300 where band 3 ends, with no band 6 in this tariff.
    righe[2].consumo = Currency(301);
    const auto m = CalcolaBollette(righe, t, true);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->contains(QStringLiteral("Rossi Mario")));
    EXPECT_EQ(righe[0].totaleIva, prima[0].totaleIva);
    // The row keeps the amount of 50 computed earlier, although its consumption now reads 301.
    EXPECT_EQ(righe[2].importo, prima[2].importo);
}

// The quota is either given whole to each unit (singolo) or divided among them, and solo restricts
// it to rows with a consumption above zero, which also fixes the divisor: 10 over {3, 0, 2} is 5
// each. Shares are rounded one by one, so three shares of 100 add up to 99,99. An exact half goes
// up: 0,025 becomes 0,03, and 2,5 lire become 3.
TEST(CalcoloBolletta, QuotaFissa)
{
    struct Caso { bool euro; bool singolo; bool solo; const char* f; std::vector<int> consumi; std::vector<const char*> attese; };
    // With {0, -1} and solo no row qualifies, and the division has to be avoided: the quotas come
    // out 0.
    const Caso casi[] = {
        {true, false, false, "100", {0, 5, 0}, {"33,33", "33,33", "33,33"}},
        {true, false, false, "0,05", {1, 1}, {"0,03", "0,03"}},
        {false, false, false, "5", {1, 0}, {"3", "3"}},
        {true, true, true, "12", {4, 0, -2}, {"12", "0", "0"}},
        {true, false, true, "10", {0, -1}, {"0", "0"}},
        {true, false, true, "10", {3, 0, 2}, {"5", "0", "5"}},
    };
    TariffaBolletta t;
    t.usaIva = true;
    t.aliquotaIva = 10;
    for (const Caso& c : casi) {
        std::vector<RigaBolletta> righe(c.consumi.size());
        for (size_t i = 0; i < righe.size(); ++i)
            righe[i].consumo = Currency(c.consumi[i]);
        InserisciQuotaFissa(righe, Eur(c.f).toDouble(), c.singolo, c.solo, t, c.euro);
        for (size_t i = 0; i < righe.size(); ++i) {
            EXPECT_EQ(righe[i].quota, Eur(c.attese[i])) << c.f << " row " << i;
            // These rows have no other amounts, so the total is the quota alone; inserting it
            // completes the row without a separate call.
            EXPECT_EQ(righe[i].totale, righe[i].quota);
            // VAT follows the usual rounding on the quota: 10% of 33,33 is 3,333, which goes up to
            // 3,34 and gives 36,67.
            EXPECT_EQ(righe[i].totaleIva, righe[i].quota + ArrotondaIva(righe[i].quota * 0.1, c.euro));
        }
    }
    std::vector<RigaBolletta> righe(1);
    righe[0].importo = Currency(5);
    InserisciQuotaFissa(righe, 0, true, false, t, true); // F = 0 touches nothing
    // A total of 0 beside an amount of 5 shows that the row was not even completed.
    EXPECT_EQ(righe[0].totale, Currency());
}

// The check of "Registra" on bills computed by one tariff, since changed (or
// not) to another, with and without a fixed quota inserted. A tariff whose
// band table is empty charges no consumption: the quota inserted is the
// bill, whatever the consumptions. Wherever the refusal sends the user to
// "Calcola" and "Inserisci" alone, they compute and the refusal then lets
// the bill through; where "Calcola" would refuse the tariff or a
// consumption, the refusal names what to change on "Parametri" instead.
TEST(CalcoloBolletta, RegistraNamesOnlyAStepThatGetsThrough)
{
    const TariffaBolletta computata = TreScaglioni();
    TariffaBolletta vuota;
    TariffaBolletta conIva = computata;
    conIva.usaIva = true;
    conIva.aliquotaIva = 10;
    TariffaBolletta senzaPrezzo = computata;
    senzaPrezzo.prezzo1 = 0;
    TariffaBolletta ivaSenzaAliquota = computata;
    ivaSenzaAliquota.usaIva = true;
    TariffaBolletta vuotaConSpesa;
    vuotaConSpesa.spese[0] = {true, 1, 10, 1, 0, false, 0, false, 0};
    TariffaBolletta vuotaConIva = vuota;
    vuotaConIva.usaIva = true;
    vuotaConIva.aliquotaIva = 10;
    const std::pair<const char*, TariffaBolletta> tariffe[] = {
        {"the one computed", computata},
        {"VAT switched on", conIva},
        {"band 1 without its price", senzaPrezzo},
        {"VAT without its rate", ivaSenzaAliquota},
        {"no bands", vuota},
        {"no bands, an extra charge", vuotaConSpesa},
        {"no bands, VAT", vuotaConIva},
    };
    // Bands without a problem, a consumption beyond the last band, no consumption at all, and a
    // reading gone backwards beside a normal one. Each is crossed with both quotas and the seven
    // tariffs.
    const std::vector<int> consumi[] = {{60, 0}, {400, 0}, {0, 0}, {-5, 20}};
    const QString calcola = QStringLiteral(": premere \"Calcola\"");
    const QString inserisci = QStringLiteral(": premere \"Inserisci\" prima di registrare");
    for (const std::vector<int>& consumo : consumi) {
        for (const double quota : {0.0, 10.0}) {
            for (const auto& [nome, tariffa] : tariffe) {
                SCOPED_TRACE(std::string(nome) + ", quota " + std::to_string(quota) + ", consumption "
                             + std::to_string(consumo[0]));
                std::vector<RigaBolletta> righe(consumo.size());
                for (size_t i = 0; i < righe.size(); ++i)
                    righe[i].consumo = Currency(consumo[i]);
                // 400 lies beyond band 3: nothing is computed then.
                (void)CalcolaBollette(righe, computata, true);
                // This object is told which quota was inserted; the rows and the tariff are handed
                // to it at each check.
                OrigineBollette origine;
                if (quota != 0) {
                    InserisciQuotaFissa(righe, quota, true, false, computata, true);
                    origine.QuotaInserita(quota);
                }
                // The quota as the window shows it, with the same two flags passed to
                // InserisciQuotaFissa, so that a refusal comes from the tariff or the amounts and
                // not from a changed quota.
                const QuotaFissaBollette mostrata{quota, true, false};
                const std::optional<QString> rifiuto = origine.Rifiuto(righe, tariffa, mostrata, true);
                // CalcolaBollette writes into the rows it is given, so the trial runs on a copy.
                // The real rows must stay as refused until the steps named in the message are
                // carried out.
                std::vector<RigaBolletta> prova = righe;
                const bool calcolabile = !CalcolaBollette(prova, tariffa, true).has_value();
                if (!rifiuto)
                    continue;
                // The message may name "Calcola", with or without "Inserisci" after it, or end by
                // asking for "Inserisci" alone. Any other wording counts as a request to change
                // the tariff or a consumption.
                const bool soloPassi = rifiuto->contains(calcola) || rifiuto->endsWith(inserisci);
                if (!soloPassi) {
                    // What to change first, as "Calcola" refuses.
                    EXPECT_FALSE(calcolabile) << rifiuto->toStdString();
                    EXPECT_TRUE(rifiuto->contains(QStringLiteral("\"Parametri\""))) << rifiuto->toStdString();
                    continue;
                }
                // "Calcola" has to come before "Inserisci", because the second completes each row
                // from the amounts the first has written.
                if (rifiuto->contains(calcola)) {
                    EXPECT_TRUE(calcolabile) << rifiuto->toStdString();
                    ASSERT_FALSE(CalcolaBollette(righe, tariffa, true).has_value());
                }
                if (rifiuto->contains(QStringLiteral("\"Inserisci\""))) {
                    // With a quota of 0 InserisciQuotaFissa does nothing, so a message asking for
                    // it could never be satisfied.
                    ASSERT_NE(quota, 0.0);
                    InserisciQuotaFissa(righe, quota, true, false, tariffa, true);
                }
                // The quota need not be recorded again: the one inserted again is the one already
                // recorded.
                EXPECT_EQ(origine.Rifiuto(righe, tariffa, mostrata, true), std::nullopt) << rifiuto->toStdString();
            }
        }
    }

    // Without bands, the readings and the quota alone: no refusal, nor with
    // VAT brought in by "Inserisci".
    std::vector<RigaBolletta> righe(2);
    righe[0].consumo = Currency(60);
    righe[1].consumo = Currency(-5);
    OrigineBollette origine;
    InserisciQuotaFissa(righe, 100, false, false, vuotaConIva, true);
    origine.QuotaInserita(100);
    // 100 shared between two units is 50 each, and 10% VAT brings it to 55. The consumption of -5
    // takes nothing off, since it was never priced.
    EXPECT_EQ(righe[1].totaleIva, Currency(55));
    EXPECT_EQ(origine.Rifiuto(righe, vuotaConIva, {100, false, false}, true), std::nullopt);
}

TEST(CalcoloBolletta, PiediDelleColonne)
{
    // Every row counts, and each amount column has its own total; the
    // consumption is whole in either currency and a large total is whole.
    std::vector<RigaBolletta> righe(3);
    righe[0].consumo = Currency(1500);
    righe[0].importo = Eur("1234567,5");
    righe[0].spesa1 = Eur("2,25");
    righe[0].totale = Eur("1234569,75");
    righe[0].iva = Eur("0,3");
    righe[0].totaleIva = Eur("1234570,05");
    righe[1].consumo = Currency(-20);
    righe[1].quota = Eur("3,1");
    righe[1].spesa2 = Eur("1,05");
    righe[2].spesa1 = Eur("0,75");
    // 1500 - 20 = 1480: the negative consumption is subtracted, and the row without one adds 0.
    EXPECT_EQ(PiedeConsumo(righe), QStringLiteral("1.480"));
    struct Caso { bool euro; std::array<const char*, 7> attesi; };
    const Caso casi[] = {
        {true, {"1.234.567,50", "3,10", "3,00", "1,05", "1.234.569,75", "0,30", "1.234.570,05"}},
        {false, {"1.234.568", "3", "3", "1", "1.234.570", "0", "1.234.570"}},
    };
    for (const Caso& c : casi) {
        const std::array<QString, 7> piedi = PiediImporti(righe, c.euro);
        // The index plus 11 is the grid column, so a failure names columns 11 to 17.
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(piedi[k], QString::fromUtf8(c.attesi[k])) << "column " << 11 + k << (c.euro ? " euro" : " lire");
    }
    EXPECT_EQ(PiedeConsumo({}), QStringLiteral("0"));
}

TEST(CalcoloBolletta, ImportoLettura)
{
    // Previous reading, current reading, price: 15 units at 2.5 make 37,5.
    EXPECT_EQ(ImportoLettura(Currency(120), Currency(135), 2.5), Eur("37,5"));
    // A current reading of 0 means not read yet and gives 0, where the plain difference would
    // charge -300.
    EXPECT_EQ(ImportoLettura(Currency(120), Currency(0), 2.5), Currency());
    // A lower reading that is not 0 keeps its negative amount.
    EXPECT_EQ(ImportoLettura(Currency(150), Currency(100), 1), Currency(-50));
}

} // namespace
} // namespace zp::test
