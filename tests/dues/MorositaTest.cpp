// The three measures of what is owed, each by its own rule.
#include "dues/FixtureScadenze.h"
#include "dues/Morosita.h"

namespace zp::test {
namespace {

using MorositaTest = FixtureScadenze;

// A row falling due on `scadenza` ("yyyymmdd", or empty for a payment).
DatiScadenza RigaScadenza(const char* persona, const char* scadenza, int16_t tipo, double addebito, double accredito)
{
    // The person, due date, kind and amounts vary from case to case, and these are what the table
    // below tests.
    DatiScadenza s;
    s.codice_nominativo = persona;
    // One fixed registration date for every row, earlier than the limit of 10 March 2024. A row
    // left out for its date is therefore left out by `data_scadenza`, not by `data`.
    s.data = "20240101";
    s.data_scadenza = scadenza;
    s.tipo = tipo;
    s.addebito = addebito;
    s.accredito = accredito;
    return s;
}

// Each case puts one row to ContaNelSaldo without opening an archive, so the rule is tested apart
// from the sums built on it.
TEST(MorositaSaldo, WhichRowsCountInTheBalanceAtADate)
{
    struct Caso {
        const char* descrizione;
        DatiScadenza riga;
        // Last due date that still counts, as "yyyymmdd". Empty means no limit: the instalment due
        // on 11 March is out at "20240310" and in at "".
        const char* fino_a;
        bool conta;
    };
    // Two rules show here. The date limit includes its own day, and a payment passes it because
    // its due date is empty. Kinds 17 and 18, credits already netted into an instalment, stay out
    // whatever the limit, even an empty one.
    const std::vector<Caso> casi = {
        {"instalment due on the date", RigaScadenza("1", "20240310", TipoScadenza_RataPreventivo, 100, 0), "20240310", true},
        {"instalment due the day after", RigaScadenza("1", "20240311", TipoScadenza_RataPreventivo, 100, 0), "20240310", false},
        {"the same with every row", RigaScadenza("1", "20240311", TipoScadenza_RataPreventivo, 100, 0), "", true},
        {"payment after the date", RigaScadenza("1", "", TipoScadenza_Pagamento, 0, 50), "20240310", true},
        {"credit of kind 6", RigaScadenza("1", "20240101", TipoScadenza_Accredito, 0, 20), "20240310", true},
        {"netted credit", RigaScadenza("1", "20240101", 17, 0, 80), "20240310", false},
        {"netted credit, every row", RigaScadenza("1", "20240101", 18, 0, 80), "", false},
    };
    // All cases share this one check, so the description is what tells which of them failed.
    for (const Caso& c : casi) EXPECT_EQ(ContaNelSaldo(c.riga, c.fino_a), c.conta) << c.descrizione;
}

// Two balances from the same rows. Up to 31 March, Rossi has 100 to pay (the April instalment is
// not due yet) and 60 paid, so 40. With no limit it is 200 - 60 = 140. Bianchi has just a credit
// of 30, so the balance goes below zero, to -30.
TEST_F(MorositaTest, DueAndPaidOfEveryPersonFromOneReading)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000002", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 100));
    Pagamento("00000003", "00001", "00000001", 60);
    // Large enough to show at once if it were counted: the March balance would be -460 instead of
    // 40.
    MettiRiga("00000004", Riga("00001", "20240101", "Compensato", 17, 0, 500));
    MettiRiga("00000005", Riga("00002", "20240101", "Saldo a credito", TipoScadenza_SaldoPrecedenteInquilino, 0, 30,
                               TipoPagante_Inquilino));
    // The payment is read back and put under its own key again, so it replaces the first row and
    // the paid total stays 60 rather than 120.
    DatiScadenza pagamento;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000003"), pagamento));
    pagamento.data_scadenza.clear(); // payments carry no due date
    MettiRiga("00000003", pagamento);

    // The caller opens the archive and both calls read through the same handle. It is closed
    // before the checks, so a failing ASSERT, which leaves the test at once, cannot leave it open.
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
    const auto al_marzo = DovutoPersone(h, QStringLiteral("20240331"));
    const auto tutti = DovutoPersone(h, QString());
    ChiudiArchivio(h);
    // The person must be present before `at` is used on the lines below.
    ASSERT_EQ(al_marzo.count("00001"), 1u);
    EXPECT_EQ(al_marzo.at("00001").da_pagare, Currency(100));
    EXPECT_EQ(al_marzo.at("00001").pagato, Currency(60));
    EXPECT_EQ(al_marzo.at("00001").Saldo(), Currency(40));
    EXPECT_EQ(tutti.at("00001").Saldo(), Currency(140));
    EXPECT_EQ(al_marzo.at("00002").Saldo(), Currency(-30));
}

// Both ends of the range count: 1 January and 31 January are in, 1 February is out. Of the rest, a
// due drops out when it is marked settled or when its payments equal its amount. One paid too much
// stays, with a negative open amount.
TEST_F(MorositaTest, UnpaidDuesInARangeWithTheirOpenAmount)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Prima", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000002", Riga("00001", "20240131", "Ultimo giorno", TipoScadenza_Manuale, 80));
    MettiRiga("00000003", Riga("00001", "20240201", "Fuori", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000004", Riga("00002", "20240115", "Pagata a rate", TipoScadenza_RataPreventivo, 50));
    MettiRiga("00000005", Riga("00002", "20240116", "Pagata troppo", TipoScadenza_Addebito, 50));
    // No payment names this due, so its open amount would be 50: the settled flag alone keeps it
    // out of the list.
    DatiScadenza saldata = Riga("00002", "20240117", "Saldata", TipoScadenza_RataPreventivo, 50);
    saldata.saldata = 1;
    MettiRiga("00000006", saldata);
    Pagamento("00000007", "00001", "00000001", 30);
    // Two payments are added up against the same due: 50 - 20 - 30 = 0, so "Pagata a rate" is not
    // listed.
    Pagamento("00000008", "00002", "00000004", 20);
    Pagamento("00000009", "00002", "00000004", 30);
    Pagamento("00000010", "00002", "00000005", 70);
    Pagamento("00000011", "00001", "00000002", 80, 0.0); // another person's payment naming the due: not counted
    // The payment is first written for 00001, then handed to 00002 while it still names due
    // 00000002. Since the person must match too, that due stays open for 80 instead of falling to
    // 0.
    DatiScadenza altrui;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000011"), altrui));
    altrui.codice_nominativo = "00002";
    MettiRiga("00000011", altrui);

    const auto elenco = ScadenzeInsolute(QStringLiteral("20240101"), QStringLiteral("20240131"));
    struct Attesa {
        const char* chiave;
        double aperto;
    };
    // 100 - 30 = 70, 50 - 70 = -20, and 80 untouched. Key 00000005 comes before 00000002 because
    // the date rules the order, not the key.
    const std::vector<Attesa> attese = {{"00000001", 70}, {"00000005", -20}, {"00000002", 80}};
    // The loop indexes `elenco` by the length of `attese`, so the sizes must agree first.
    ASSERT_EQ(elenco.size(), attese.size());
    // Date order: 01/01, 16/01, 31/01.
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(elenco[i].chiave, QLatin1String(attese[i].chiave)) << i;
        EXPECT_EQ(elenco[i].aperto, Currency(attese[i].aperto)) << i;
    }
    // A range whose start is after its end gives an empty list, not an error.
    EXPECT_TRUE(ScadenzeInsolute(QStringLiteral("20240201"), QStringLiteral("20240101")).empty());
}

// Keys and dates are interleaved on purpose: the rows of 5 January have keys 2 and 5, those of 10
// January keys 1, 3 and 4. Sorting by date must keep equal dates in key order, also when a paid
// due is dropped from the middle of its group.
TEST_F(MorositaTest, UnpaidDuesOfOneDateKeepTheOrderOfTheirKeys)
{
    MettiRiga("00000001", Riga("00001", "20240110", "Prima del 10", TipoScadenza_RataPreventivo, 10));
    MettiRiga("00000002", Riga("00002", "20240105", "Prima del 5", TipoScadenza_RataPreventivo, 20));
    MettiRiga("00000003", Riga("00001", "20240110", "Pagata", TipoScadenza_RataPreventivo, 30));
    MettiRiga("00000004", Riga("00002", "20240110", "Seconda del 10", TipoScadenza_RataPreventivo, 40));
    MettiRiga("00000005", Riga("00001", "20240105", "Seconda del 5", TipoScadenza_RataPreventivo, 50));
    MettiRiga("00000006", Riga("00002", "20240120", "Ultima", TipoScadenza_RataPreventivo, 60));
    // Pays 00000003 in full, so the group of 10 January closes up to keys 1 and 4. The next
    // payment leaves 60 - 15 = 45 open on the last due.
    Pagamento("00000007", "00001", "00000003", 30);
    Pagamento("00000008", "00002", "00000006", 15);

    const auto elenco = ScadenzeInsolute(QStringLiteral("20240101"), QStringLiteral("20240131"));
    struct Attesa {
        const char* chiave;
        const char* descrizione;
        double aperto;
    };
    const std::vector<Attesa> attese = {{"00000002", "Prima del 5", 20},    {"00000005", "Seconda del 5", 50},
                                        {"00000001", "Prima del 10", 10},   {"00000004", "Seconda del 10", 40},
                                        {"00000006", "Ultima", 45}};
    ASSERT_EQ(elenco.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(elenco[i].chiave, QLatin1String(attese[i].chiave)) << i;
        EXPECT_EQ(elenco[i].descrizione, attese[i].descrizione) << i;
        EXPECT_EQ(elenco[i].aperto, Currency(attese[i].aperto)) << i;
        // The unit travels with each due, whichever of the two persons owes it.
        EXPECT_EQ(elenco[i].codice_unita, "00001") << i;
    }
}

// ScadenzeSollecito reads one person's dues up to a date and takes off the down payments alone.
// Two of the five dues do not come back: the one falling due on 11 March, a day past the limit,
// and the settled one.
TEST_F(MorositaTest, AmountStillDueCountsOnlyDownPayments)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Due acconti", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000002", Riga("00001", "20240102", "Coperta", TipoScadenza_RataPreventivo, 40));
    MettiRiga("00000003", Riga("00001", "20240103", "Pagamento non acconto", TipoScadenza_Manuale, 25));
    MettiRiga("00000004", Riga("00001", "20240311", "Dopo la data", TipoScadenza_RataPreventivo, 10));
    DatiScadenza saldata = Riga("00001", "20240104", "Saldata", TipoScadenza_RataPreventivo, 50);
    saldata.saldata = 1;
    MettiRiga("00000005", saldata);
    Pagamento("00000006", "00001", "00000001", 30);
    Pagamento("00000007", "00001", "00000001", 20);
    Pagamento("00000008", "00001", "00000002", 40);
    // The last argument makes this a payment that is not a down payment. Although it equals the
    // due, nothing is taken off and the due is still listed with 25.
    Pagamento("00000009", "00001", "00000003", 25, 0.0);
    const auto elenco = ScadenzeSollecito(QStringLiteral("00001"), QStringLiteral("20240310"));
    ASSERT_EQ(elenco.size(), 3u);
    EXPECT_EQ(elenco[0].chiave, QStringLiteral("00000001"));
    // Both down payments count: 100 - 30 - 20 = 50.
    EXPECT_EQ(elenco[0].dovuto, Currency(50));
    // Covered by its down payment, not settled: listed with 0.
    EXPECT_EQ(elenco[1].chiave, QStringLiteral("00000002"));
    EXPECT_EQ(elenco[1].dovuto, Currency());
    EXPECT_EQ(elenco[2].chiave, QStringLiteral("00000003"));
    EXPECT_EQ(elenco[2].dovuto, Currency(25));
}

} // namespace
} // namespace zp::test
