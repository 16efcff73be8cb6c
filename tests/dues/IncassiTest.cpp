// The engines of the receipts: open amount, receipt, interest, netting.
#include "dues/Incassi.h"
#include "dues/FixtureScadenze.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace zp::test {
namespace {

// --- Open amount ------------------------------------------------------------------

struct CasoAperto {
    const char* nome;
    std::vector<std::pair<double, const char*>> pagamenti; // accredito, due named
    // What must count as paid on due 00000001, which is not always the sum of the list above.
    double atteso_pagato;
};

// Takes its parameters through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ApertoTest : public FixtureScadenze, public ::testing::WithParamInterface<CasoAperto> {};

TEST_P(ApertoTest, SumsThePaymentRowsNamingTheDue)
{
    const CasoAperto& c = GetParam();
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000002", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 80));
    // Payments get the keys 00000010, 00000011 and so on, padded to eight digits, clear of the two
    // dues below and of the rows 50 and 51 added later.
    int n = 10;
    for (const auto& [importo, paga] : c.pagamenti)
        Pagamento(QStringLiteral("%1").arg(n++, 8, 10, QLatin1Char('0')).toLatin1().constData(), "00001", paga,
                  importo);
    // Another person's payment naming the same due, and a charge of another
    // kind carrying the key: neither counts.
    Pagamento("00000050", "00002", "00000001", 40);
    DatiScadenza estranea = Riga("00001", "20240301", "Addebito", TipoScadenza_Addebito, 0, 25);
    estranea.numero_rata_pagata = "00000001";
    MettiRiga("00000051", estranea);

    // The open amount is worked out in two steps: the rows of the person are read once, then
    // summed by the due they name. That one sum can serve many dues without reading the archive
    // again.
    const auto righe = RighePersona(QStringLiteral("00001"));
    const auto pagato = PagatoPerScadenza(righe, QStringLiteral("00001"));
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    const Currency aperto = ImportoAperto(due, pagato, QStringLiteral("00000001"));
    // Turns the open amount back into the paid one. With payments of 60 and 60 on a due of 100 the
    // open amount is -20, and 100 - (-20) gives the expected 120: the result is not held at zero.
    EXPECT_EQ(Currency(100) - aperto, Currency(c.atteso_pagato)) << c.nome;
    // The shortcut that starts from the key alone must agree with the two-step way above, also
    // when the amount is negative.
    EXPECT_EQ(*ApertoScadenza(QStringLiteral("00000001")), aperto) << c.nome;
}

// A negative payment is skipped, not subtracted: 0, -5 and 20 make 20, not 15. A payment naming
// 00000002 leaves the first due untouched, although person and kind are the same.
INSTANTIATE_TEST_SUITE_P(
    Casi, ApertoTest,
    ::testing::Values(CasoAperto{"nessun pagamento", {}, 0}, CasoAperto{"acconto 30", {{30, "00000001"}}, 30},
                      CasoAperto{"30 + 70", {{30, "00000001"}, {70, "00000001"}}, 100},
                      CasoAperto{"zero e negativo", {{0, "00000001"}, {-5, "00000001"}, {20, "00000001"}}, 20},
                      CasoAperto{"altra scadenza", {{50, "00000002"}}, 0},
                      CasoAperto{"oltre l'importo", {{60, "00000001"}, {60, "00000001"}}, 120}));

// Seven rows go in besides the payments and two come out. The others drop out for one reason
// apiece: marked settled, charge of zero, a credit, another person, or covered by payments
// although saldata is still 0.
TEST_F(FixtureScadenze, OpenDuesListTheRowsStillToReceiveInDateOrder)
{
    MettiRiga("00000003", Riga("00001", "20240301", "Rata 3", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
    MettiRiga("00000002", Riga("00001", "20240201", "Rata 2", TipoScadenza_RataPreventivo, 100));
    DatiScadenza saldata = Riga("00001", "20240115", "Saldata", TipoScadenza_Manuale, 50);
    saldata.saldata = 1;
    MettiRiga("00000004", saldata);
    MettiRiga("00000005", Riga("00001", "20240116", "Zero", TipoScadenza_Manuale, 0));
    // 17 is the kind a previous credit of the owner takes once the netting run has used it up. It
    // carries a credit and no charge, so there is nothing to receive.
    MettiRiga("00000006", Riga("00001", "20240117", "Compensata", 17, 0, 30));
    MettiRiga("00000007", Riga("00002", "20240101", "Altro", TipoScadenza_RataPreventivo, 70));
    Pagamento("00000010", "00001", "00000002", 100); // paid in full by down payments
    Pagamento("00000011", "00001", "00000003", 30);

    const auto aperte = ScadenzeAperte(QStringLiteral("00001"));
    ASSERT_EQ(aperte.size(), 2u);
    EXPECT_EQ(aperte[0].chiave, QStringLiteral("00000001"));
    EXPECT_EQ(aperte[0].aperto, Currency(100));
    EXPECT_EQ(aperte[1].chiave, QStringLiteral("00000003"));
    // The charge stays whole beside the open amount: 100 charged, 30 paid, 70 open.
    EXPECT_EQ(aperte[1].addebito, Currency(100));
    EXPECT_EQ(aperte[1].aperto, Currency(70));
    // The second argument is a limit date. Rata 1 falls on the limit itself and stays in; Rata 3,
    // of 20240301, is left out.
    EXPECT_EQ(ScadenzeAperte(QStringLiteral("00001"), QStringLiteral("20240101")).size(), 1u);
    EXPECT_TRUE(ScadenzeAperte(QStringLiteral("00009")).empty());
}

// --- Receipt ------------------------------------------------------------------------

class RicevutaTest : public FixtureScadenze {
protected:
    // Checks the cash record, account 00001 and the number of rows in the three journals. A
    // receipt adds one row to mc, one to mca and one to mcc, so the same count holds for all three
    // and a receipt written in part shows up as a difference. Account 00002 is not looked at here:
    // a test that pays into it reads it on its own.
    void Verifica(Currency atteso_cassa, Currency atteso_conto, int movimenti)
    {
        DatiCassa cassa;
        ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
        EXPECT_EQ(Currency(cassa.saldo_movimenti), atteso_cassa);
        EXPECT_EQ(cassa.saldo_precedente, 10);
        DatiContoCorrente conto;
        ASSERT_TRUE(Prendi("cc", QStringLiteral("00001"), conto));
        EXPECT_EQ(Currency(conto.saldo_movimenti), atteso_conto);
        EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), size_t(movimenti));
        EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), size_t(movimenti));
        EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), size_t(movimenti));
    }
};

TEST_F(RicevutaTest, FullReceiptWritesEveryRowAndPointsThemTogether)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 120.5));
    // The due was stored under key 1 without passing through the counter. Setting it to 1 makes
    // 00000002 the next key, the one expected for the payment row.
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    RisultatoIncasso r;
    // For a full receipt the amount passed is zero: the engine works out the open amount and
    // returns it in r.importo.
    ASSERT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240310"), QStringLiteral("00001"),
                              Currency(), QStringLiteral("Incasso Rossi Mario"), TipoMovimento_Incasso, &r),
              EsitoIncasso::Fatto);
    EXPECT_EQ(r.chiave_pagamento, QStringLiteral("00000002"));
    EXPECT_EQ(r.importo, Currency(120.5));

    DatiScadenza due, pag;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 1);
    EXPECT_EQ(due.descrizione, "Rata 1");
    ASSERT_TRUE(Prendi("sd", r.chiave_pagamento, pag));
    EXPECT_EQ(pag.tipo, TipoScadenza_Pagamento);
    EXPECT_EQ(pag.accredito, 120.5);
    EXPECT_EQ(pag.addebito, 0);
    EXPECT_EQ(pag.saldata, 1);
    // Zero tells a receipt in full from a down payment, which is written with 1.
    EXPECT_EQ(pag.acconto, 0.0);
    EXPECT_EQ(pag.numero_rata_pagata, "00000001");
    // In a full receipt the payment row takes over the description of the due, while the text
    // passed by the caller goes to the journal row. A down payment puts the caller's text in the
    // payment row instead.
    EXPECT_EQ(pag.descrizione, "Rata 1");
    // Both joined fields are built again with the receipt date. Copied from the due they would
    // still end in 20240101.
    EXPECT_EQ(pag.nominativo_data, "0000120240310");
    EXPECT_EQ(pag.unita_data, "0000120240310");
    EXPECT_EQ(pag.data_pagamento, "20240310");
    EXPECT_EQ(pag.data_scadenza, "");

    DatiMovimento mov;
    ASSERT_TRUE(Prendi("mc", r.chiave_movimento, mov));
    EXPECT_EQ(mov.tipo, TipoMovimento_Incasso);
    EXPECT_EQ(mov.descrizione, "Incasso Rossi Mario");
    EXPECT_EQ(mov.dare, 120.5);
    // A receipt has no item code, so the field holds the date alone; an interest registration has
    // the item in front of it.
    EXPECT_EQ(mov.voce_data, "20240310");
    // The journal row in mc holds the keys of the other three rows: payment, cash movement and
    // account movement. From it the whole receipt can be found again.
    EXPECT_EQ(mov.numero_scadenza, r.chiave_pagamento.toStdString());
    EXPECT_EQ(mov.numero_movimento_cassa, r.chiave_cassa.toStdString());
    EXPECT_EQ(mov.numero_movimento_conto, r.chiave_conto.toStdString());
    DatiMovimentoConto mcc;
    ASSERT_TRUE(Prendi("mcc", r.chiave_conto, mcc));
    EXPECT_EQ(mcc.codice_conto, "00001");
    EXPECT_EQ(mcc.conto_data, "0000120240310");
    EXPECT_EQ(mcc.dare, 120.5);
    Verifica(Currency(120.5), Currency(120.5), 1);

    // Settled: a second receipt is refused and writes nothing.
    EXPECT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240310"), QStringLiteral("00001"),
                              Currency(), QStringLiteral("x"), TipoMovimento_Incasso),
              EsitoIncasso::GiaPagata);
    Verifica(Currency(120.5), Currency(120.5), 1);
}

// A due with down payments is received for what is still open.
TEST_F(RicevutaTest, FullReceiptAfterDownPaymentsTakesTheOpenAmount)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    RisultatoIncasso a;
    // With TipoMovimento_IncassoAcconto the amount passed is the one registered. The due stays
    // unsettled, so the full receipt further down can still be made.
    ASSERT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240201"), QStringLiteral("00001"),
                              Currency(30), QStringLiteral("Acconto rata"), TipoMovimento_IncassoAcconto, &a),
              EsitoIncasso::Fatto);
    DatiScadenza due, pag;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 0);
    ASSERT_TRUE(Prendi("sd", a.chiave_pagamento, pag));
    EXPECT_EQ(pag.acconto, 1.0);
    EXPECT_EQ(pag.descrizione, "Acconto rata");
    DatiMovimento mov;
    ASSERT_TRUE(Prendi("mc", a.chiave_movimento, mov));
    EXPECT_EQ(mov.tipo, TipoMovimento_IncassoAcconto);

    RisultatoIncasso r;
    ASSERT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240301"), QStringLiteral("00002"),
                              Currency(), QStringLiteral("Incasso Rossi Mario"), TipoMovimento_Incasso, &r),
              EsitoIncasso::Fatto);
    // 100 less the 30 of the down payment. The payment row written by the first receipt is what
    // brings the amount down, since the due itself still charges 100.
    EXPECT_EQ(r.importo, Currency(70));
    // Cash: 30 + 70; the bank got 30, the cash account 70.
    Verifica(Currency(100), Currency(30), 2);
    // The cash record adds up the receipts of both accounts, while the balance of an account moves
    // only for what was paid into it: 30 in 00001 and 70 in 00002.
    DatiContoCorrente contante;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00002"), contante));
    EXPECT_EQ(contante.saldo_movimenti, 70);
}

// A down payment beyond what is still open is registered as typed.
TEST_F(RicevutaTest, DownPaymentBeyondTheOpenAmountIsRegistered)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
    // The due is fully covered but its saldata is still 0. In this state a full receipt answers
    // GiaPagata, as in the case "pagata da acconti" below, while a down payment goes through.
    Pagamento("00000002", "00001", "00000001", 100);
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 2);
    RisultatoIncasso r;
    ASSERT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240301"), QStringLiteral("00001"),
                              Currency(25), QStringLiteral("Acconto"), TipoMovimento_IncassoAcconto, &r),
              EsitoIncasso::Fatto);
    EXPECT_EQ(r.importo, Currency(25));
    // 100 - 100 - 25: the amount paid in excess shows as a negative open amount.
    EXPECT_EQ(*ApertoScadenza(QStringLiteral("00000001")), Currency(-25));
    Verifica(Currency(25), Currency(25), 1);
}

struct CasoRifiuto {
    const char* nome;
    double addebito;
    // Amount of a payment row stored beforehand; zero stores none.
    double gia_pagato;
    int16_t saldata;
    int16_t tipo;
    TipoMovimento movimento;
    // Amount passed to the receipt. It is zero in the cases of a full receipt, where the engine
    // finds the amount by itself.
    double importo;
    EsitoIncasso atteso;
};

class RifiutoTest : public RicevutaTest, public ::testing::WithParamInterface<CasoRifiuto> {};

// Goes through the reasons for refusing a receipt. The return code alone is not enough: balances,
// journals and ledger must also be as they were before the call.
TEST_P(RifiutoTest, RefusesAndWritesNothing)
{
    const CasoRifiuto& c = GetParam();
    DatiScadenza s = Riga("00001", "20240101", "Rata", c.tipo, c.addebito);
    s.saldata = c.saldata;
    MettiRiga("00000001", s);
    if (c.gia_pagato != 0) Pagamento("00000002", "00001", "00000001", c.gia_pagato);
    // Key 2 may be taken by the earlier payment, so the counter starts from 2 in all the cases. A
    // row written by mistake would then get a key of its own and be counted below.
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 2);
    EXPECT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240301"), QStringLiteral("00001"),
                              Currency(c.importo), QStringLiteral("x"), c.movimento),
              c.atteso)
        << c.nome;
    Verifica(Currency(), Currency(), 0);
    // The due, plus the earlier payment where the case has one.
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), c.gia_pagato != 0 ? 2u : 1u);
}

// A full receipt is refused when saldata is set or when nothing is left to receive, which includes
// overpaid dues (100 - 120 = -20) and charges of zero or less. A down payment is refused on a
// settled due even with a good amount, and on an open one when its amount is not above zero.
INSTANTIATE_TEST_SUITE_P(
    Casi, RifiutoTest,
    ::testing::Values(
        CasoRifiuto{"saldata", 100, 0, 1, 1, TipoMovimento_Incasso, 0, EsitoIncasso::GiaPagata},
        CasoRifiuto{"pagata da acconti", 100, 100, 0, 1, TipoMovimento_Incasso, 0, EsitoIncasso::GiaPagata},
        CasoRifiuto{"pagata oltre", 100, 120, 0, 1, TipoMovimento_Incasso, 0, EsitoIncasso::GiaPagata},
        CasoRifiuto{"addebito zero", 0, 0, 0, 5, TipoMovimento_Incasso, 0, EsitoIncasso::GiaPagata},
        CasoRifiuto{"addebito negativo", -20, 0, 0, 5, TipoMovimento_Incasso, 0, EsitoIncasso::GiaPagata},
        CasoRifiuto{"acconto su saldata", 100, 0, 1, 1, TipoMovimento_IncassoAcconto, 10,
                    EsitoIncasso::GiaPagata},
        CasoRifiuto{"acconto zero", 100, 0, 0, 1, TipoMovimento_IncassoAcconto, 0, EsitoIncasso::ImportoNullo},
        CasoRifiuto{"acconto negativo", 100, 0, 0, 1, TipoMovimento_IncassoAcconto, -5,
                    EsitoIncasso::ImportoNullo}));

// A key that is not in the ledger has its own result, distinct from an archive that cannot be
// used.
TEST_F(RicevutaTest, MissingDueIsRefused)
{
    MessaggiRegistrati m;
    EXPECT_EQ(RegistraIncasso(QStringLiteral("00000009"), QStringLiteral("20240301"), QStringLiteral("00001"),
                              Currency(), QStringLiteral("x"), TipoMovimento_Incasso),
              EsitoIncasso::NonTrovata);
    Verifica(Currency(), Currency(), 0);
}

// The period deleted on another workstation after the due was listed: the
// receipt meets its archives gone, tells that alone (once), and is no
// missing due (which the window would tell as a second message).
TEST_F(RicevutaTest, ADueOfAPeriodDeletedElsewhereIsNoMissingDue)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 50));
    // SetUp does not create this archive. The test needs it so that the condominium is still
    // registered while the files of its period are gone.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("condo")), QStringLiteral("condo")), 0);
    DatiCondominio aurora;
    aurora.attivo = 1;
    Metti("condo", QStringLiteral("001"), aurora);
    // The handle is closed before the files go, as an open file may refuse to be removed. Setting
    // it to 0 keeps TearDown from closing the old handle number a second time.
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    const QDir cartella(cartella_dati);
    // The file names start with the condominium and the period, 001 and 01. The list is complete
    // before the first removal, so deleting does not disturb the loop.
    for (const QString& n : cartella.entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::remove(cartella.filePath(n))) << n.toStdString();
    MessaggiRegistrati m;
    EXPECT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240301"), QStringLiteral("00001"),
                              Currency(), QStringLiteral("x"), TipoMovimento_Incasso),
              EsitoIncasso::ErroreArchivio);
    ASSERT_EQ(m.conta(), 1) << m.testi().join('|').toStdString();
    // Compares only the beginning of the message, which names the condominium and the period.
    EXPECT_TRUE(m.testi().front().startsWith(
        QStringLiteral("La gestione in uso (condominio 001, gestione 01) non è più nella cartella dati")))
        << m.testi().front().toStdString();
    // The failed receipt must not create the archives again: empty files would make the deleted
    // period look as if it were still there.
    EXPECT_EQ(cartella.entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());
}

// Keys already taken in "sd", "mca", "mcc" and "mc" are passed over: every
// row is written and nothing already there is touched.
TEST_F(RicevutaTest, TakenKeysAreRetriedPast)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 50));
    MettiRiga("00000002", Riga("00002", "20240101", "Occupata", TipoScadenza_RataPreventivo, 5));
    DatiMovimentoCassa occ_ca;
    occ_ca.descrizione = "occupata";
    Metti("mca", QStringLiteral("00000001"), occ_ca);
    DatiMovimentoConto occ_cc;
    occ_cc.descrizione = "occupata";
    Metti("mcc", QStringLiteral("00000001"), occ_cc);
    DatiMovimento occ_mc;
    occ_mc.descrizione = "occupata";
    Metti("mc", QStringLiteral("00000001"), occ_mc);
    // Makes 00000002 the first key tried, which the row of another person already holds. The
    // counters of the three journals are still 0 from SetUp, so they meet their taken key
    // 00000001.
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);

    RisultatoIncasso r;
    MessaggiRegistrati m;
    ASSERT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240310"), QStringLiteral("00001"),
                              Currency(), QStringLiteral("Incasso Rossi"), TipoMovimento_Incasso, &r),
              EsitoIncasso::Fatto);
    // A taken key is passed with a jump of 1000: 2 is taken and 1002 is free. In the journal it
    // goes from 1 to 1001 in the same way.
    EXPECT_EQ(r.chiave_pagamento, QStringLiteral("00001002"));
    EXPECT_EQ(r.chiave_movimento, QStringLiteral("00001001"));
    EXPECT_NE(r.chiave_cassa, QStringLiteral("00000001"));
    EXPECT_NE(r.chiave_conto, QStringLiteral("00000001"));
    DatiScadenza occupata;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), occupata));
    EXPECT_EQ(occupata.descrizione, "Occupata");
    DatiMovimento mov;
    ASSERT_TRUE(Prendi("mc", r.chiave_movimento, mov));
    // The pointers must carry the keys really used after the retries, not the first ones tried.
    EXPECT_EQ(mov.numero_movimento_cassa, r.chiave_cassa.toStdString());
    EXPECT_EQ(mov.numero_movimento_conto, r.chiave_conto.toStdString());
    DatiCassa cassa;
    ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
    EXPECT_EQ(cassa.saldo_movimenti, 50);
    // Passing over a taken key is normal work and shows the user nothing.
    EXPECT_TRUE(m.messaggi().empty());
}

// An account that no longer exists stops the receipt before anything stays
// written: the due is open again, no payment row and no journal row remain.
TEST_F(RicevutaTest, FailureHalfWayLeavesNothingWritten)
{
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 50));
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    MessaggiRegistrati m;
    // SetUp creates accounts 00001 and 00002, so 00099 does not exist. The result is an archive
    // error, and whatever was written up to that point has to be taken back.
    EXPECT_EQ(RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240310"), QStringLiteral("00099"),
                              Currency(), QStringLiteral("Incasso Rossi"), TipoMovimento_Incasso),
              EsitoIncasso::ErroreArchivio);
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 0);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
    // The cash balance is back to zero movements as well, and the three journals are empty.
    Verifica(Currency(), Currency(), 0);
}

// --- Interest -------------------------------------------------------------------------

struct CasoInteressi {
    const char* da;
    const char* a;
    double importo;
    double tasso;
    bool euro;
    // Days from the first date to the second, negative when they are in reverse order.
    int giorni;
    double registrato;
};

// Needs no archives: days, interest and rounding are worked out from the arguments alone.
class InteressiTest : public ::testing::TestWithParam<CasoInteressi> {};

// The days are those of the calendar and the year counts 360. From 31 January to 2 March 2023
// there are 30 days, so 1000 at 10 per cent gives 1000 * 0.10 * 30 / 360 = 8.333, rounded down to
// 8.33.
TEST_P(InteressiTest, DaysOver360AndRoundedDown)
{
    const CasoInteressi& c = GetParam();
    const int g = GiorniMora(QLatin1String(c.da), QLatin1String(c.a));
    EXPECT_EQ(g, c.giorni);
    EXPECT_EQ(ArrotondaInteressi(InteressiMora(c.importo, c.tasso, g), c.euro), Currency(c.registrato));
}

// Down means towards minus infinity: with the dates exchanged -8.333 becomes -8.34, not -8.33. The
// same stretch in 2024 has 31 days because of 29 February. A date that cannot be read counts as
// zero days and so gives no interest.
INSTANTIATE_TEST_SUITE_P(Casi, InteressiTest,
                         ::testing::Values(CasoInteressi{"20230131", "20230302", 1000, 10, true, 30, 8.33},
                                           CasoInteressi{"20240110", "20240120", 3600, 10, true, 10, 10},
                                           CasoInteressi{"20230302", "20230131", 1000, 10, true, -30, -8.34},
                                           CasoInteressi{"20240131", "20240302", 1000, 0, true, 31, 0},
                                           CasoInteressi{"20240229", "20240301", 1000, 36, true, 1, 1},
                                           CasoInteressi{"20240101", "20240101", 1000, 10, true, 0, 0},
                                           CasoInteressi{"x", "20240101", 1000, 10, true, 0, 0}));

// Without the euro the rounding goes to the whole unit, again downwards: 12345.9 becomes 12345 and
// -0.5 becomes -1. With the euro the same 12345.9 is kept, having no more than two decimals.
TEST(InteressiLire, RoundedDownToTheLira)
{
    EXPECT_EQ(ArrotondaInteressi(12345.9, false), Currency(12345));
    EXPECT_EQ(ArrotondaInteressi(12345.9, true), Currency(12345.9));
    EXPECT_EQ(ArrotondaInteressi(-0.5, false), Currency(-1));
}

// --- Netting ------------------------------------------------------------------------------

struct CasoCompensa {
    double credito;
    // No value means that no instalment was found, which is a different case from an instalment of
    // zero.
    std::optional<double> prima;
    std::optional<double> seconda;
    CasoCompensazione caso;
    // Amount left on the first instalment after the credit is taken off. It carries information in
    // cases B and E; the other cases expect zero in both amounts.
    double nuova_prima;
    double nuova_seconda;
};

class CompensazioneTest : public ::testing::TestWithParam<CasoCompensa> {};

TEST_P(CompensazioneTest, DecidesTheCase)
{
    const CasoCompensa& c = GetParam();
    // Turns the plain numbers of the table into Currency and keeps a missing instalment missing.
    auto cur = [](std::optional<double> v) { return v ? std::optional<Currency>(Currency(*v)) : std::nullopt; };
    const DecisioneCompensazione d = DecidiCompensazione(Currency(c.credito), cur(c.prima), cur(c.seconda));
    EXPECT_EQ(d.caso, c.caso) << c.credito;
    EXPECT_EQ(d.nuova_prima, Currency(c.nuova_prima));
    EXPECT_EQ(d.nuova_seconda, Currency(c.nuova_seconda));
}

// A: no first instalment, even if there is a second. B: credit below the first, 150 - 100 = 50. C:
// equal to it. D: above it with no second. E: between the first and the sum, 200 - 150 = 50 taken
// from the second, which keeps 100. F: equal to the sum, 300. G: above the sum. A credit of
// 100.00004 against 100 must fall in C: a difference that small does not make it greater.
INSTANTIATE_TEST_SUITE_P(
    Casi, CompensazioneTest,
    ::testing::Values(CasoCompensa{100, std::nullopt, 150, CasoCompensazione::A, 0, 0},
                      CasoCompensa{100, 150, std::nullopt, CasoCompensazione::B, 50, 0},
                      CasoCompensa{150, 150, std::nullopt, CasoCompensazione::C, 0, 0},
                      CasoCompensa{200, 150, std::nullopt, CasoCompensazione::D, 0, 0},
                      CasoCompensa{200, 150, 150, CasoCompensazione::E, 0, 100},
                      CasoCompensa{300, 150, 150, CasoCompensazione::F, 0, 0},
                      CasoCompensa{400, 150, 150, CasoCompensazione::G, 0, 0},
                      CasoCompensa{100.00004, 100, std::nullopt, CasoCompensazione::C, 0, 0},
                      CasoCompensa{0.01, 100, 100, CasoCompensazione::B, 99.99, 0}));

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// --- Interest registration -----------------------------------------------------------------

class RegistraInteressiTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        // The base goes first: it creates the archive and opens arch_pr, both used by the lines
        // below.
        FixtureScadenze::SetUp();
        // The due belongs to the tenant, not to the owner that Riga sets by default, so the test
        // can tell that the interest row takes the payer from the due.
        DatiScadenza s = Riga("00001", "20230131", "Rata 1", TipoScadenza_RataPreventivo, 1000, 0,
                              TipoPagante_Inquilino);
        MettiRiga("00000001", s);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    }
};

TEST_F(RegistraInteressiTest, WritesTheInterestDueAndItsRegistration)
{
    const Currency interessi =
        ArrotondaInteressi(InteressiMora(1000, 10, GiorniMora(QStringLiteral("20230131"), QStringLiteral("20230302"))),
                           true);
    QString k_sd, k_mc;
    // The date passed is the day up to which interest runs. It becomes both the date and the due
    // date of the new row.
    ASSERT_EQ(RegistraInteressi(QStringLiteral("00000001"), QStringLiteral("20230302"), interessi,
                                QStringLiteral("Interessi"), QStringLiteral("Interessi mora Rossi Mario"),
                                QStringLiteral("Interessi mora "), &k_sd, &k_mc),
              EsitoInteressi::Fatto);
    DatiScadenza s;
    ASSERT_TRUE(Prendi("sd", k_sd, s));
    EXPECT_EQ(s.tipo, TipoScadenza_Addebito);
    EXPECT_EQ(s.interessi_mora, 1);
    EXPECT_EQ(s.addebito, 8.33);
    // Taken over from the due that bears the interest.
    EXPECT_EQ(s.soggetto, TipoPagante_Inquilino);
    EXPECT_EQ(s.data, "20230302");
    EXPECT_EQ(s.data_scadenza, "20230302");
    EXPECT_EQ(s.nominativo_data, "0000120230302");
    // The link goes one way: the journal row names the interest due through numero_scadenza, and
    // the due does not name the journal row.
    EXPECT_EQ(s.numero_movimento, "");
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", k_mc, m));
    EXPECT_EQ(m.tipo, TipoMovimento_SpesaIndividuale);
    // Interest is journalled as an individual expense on the avere side, while a receipt goes to
    // dare. No money has come in yet, the person has just been charged.
    EXPECT_EQ(m.avere, 8.33);
    // The item passed by the caller followed by the date.
    EXPECT_EQ(m.voce_data, "Interessi20230302");
    EXPECT_EQ(m.numero_scadenza, k_sd.toStdString());
    EXPECT_EQ(m.descrizione, "Interessi mora Rossi Mario");
}

struct CasoInteressiRifiuto {
    const char* chiave;
    const char* fino_a;
    double interessi;
    EsitoInteressi atteso;
};

class InteressiRifiutoTest : public RegistraInteressiTest,
                             public ::testing::WithParamInterface<CasoInteressiRifiuto> {};

// The refusals leave the ledger with the due stored by SetUp and the journal empty.
TEST_P(InteressiRifiutoTest, WritesNothing)
{
    const CasoInteressiRifiuto& c = GetParam();
    EXPECT_EQ(RegistraInteressi(QLatin1String(c.chiave), QLatin1String(c.fino_a), Currency(c.interessi),
                                QStringLiteral("Interessi"), QStringLiteral("a"), QStringLiteral("b")),
              c.atteso);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

// The due is dated 20230131, so a date one day earlier is refused. One cent below zero is enough
// for ImportoNegativo; -8.34 is what the rounding gives for dates in reverse order.
INSTANTIATE_TEST_SUITE_P(
    Casi, InteressiRifiutoTest,
    ::testing::Values(CasoInteressiRifiuto{"00000009", "20230302", 5, EsitoInteressi::NonTrovata},
                      CasoInteressiRifiuto{"00000001", "20230130", 5, EsitoInteressi::DataPrecedente},
                      CasoInteressiRifiuto{"00000001", "20230302", -0.01, EsitoInteressi::ImportoNegativo},
                      CasoInteressiRifiuto{"00000001", "20230302", -8.34, EsitoInteressi::ImportoNegativo}));

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// --- Netting run ------------------------------------------------------------------------------

class CompensaTest : public FixtureScadenze {
protected:
    // Stores a previous balance in favour of the person: the amount goes in accredito and the
    // charge is zero. Kind and payer are passed together, since a tenant's credit differs from an
    // owner's in both.
    static void Credito(const char* chiave, const char* persona, double importo,
                        int16_t tipo = TipoScadenza_SaldoPrecedenteProprietario, int16_t soggetto = TipoPagante_Proprietario)
    {
        MettiRiga(chiave, Riga(persona, "20240101", "Saldo precedente", tipo, 0, importo, soggetto));
    }
    static void Rata(const char* chiave, const char* persona, const char* data, double importo,
                     int16_t soggetto = TipoPagante_Proprietario)
    {
        MettiRiga(chiave, Riga(persona, data, "Rata", TipoScadenza_RataPreventivo, importo, 0, soggetto));
    }
    // The first instalment is the one dated 20240301, the second the one on the date passed. An
    // empty date runs the netting with a first instalment alone.
    std::vector<QString> Esegui(const char* seconda = "20240401")
    {
        return CompensaCreditiPrecedenti(QStringLiteral("20240301"), QLatin1String(seconda),
                                         QStringLiteral("Rata ridotta"));
    }
};

// Case B from the archives: 150 - 100 leaves 50 on the instalment, which also takes the
// description passed to the run. The log has the message and then a line of blanks that separates
// it from the next one.
TEST_F(CompensaTest, CreditBelowTheFirstReducesIt)
{
    Credito("00000001", "00001", 100);
    Rata("00000002", "00001", "20240301", 150);
    const auto log = Esegui("");
    EXPECT_EQ(log, (std::vector<QString>{
                       QStringLiteral("La prima rata del bilancio preventivo del condomino: Rossi Mario è stata "
                                      "aggiornata detraendo il credito precedente."),
                       QStringLiteral("  ")}));
    DatiScadenza r, c;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.addebito, 50);
    EXPECT_EQ(r.descrizione, "Rata ridotta");
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), c));
    // The run moves the used credit from kind 7 to 17. This is what keeps a second run from taking
    // it off again.
    EXPECT_EQ(c.tipo, 17);
    // Run again: the netted credit is not taken up.
    EXPECT_EQ(Esegui(""), (std::vector<QString>{
                              QStringLiteral("Non risulta nessun saldo a credito della precedente gestione")}));
}

// Two persons in one run. The tenant's credit of 200 is case E: the first instalment is deleted
// and the second falls from 150 to 100. The owner's credit of 300 is case F, 150 + 150, and both
// instalments are deleted.
TEST_F(CompensaTest, CreditAcrossBothInstalments)
{
    Credito("00000001", "00001", 200, TipoScadenza_SaldoPrecedenteInquilino, TipoPagante_Inquilino);
    Rata("00000002", "00001", "20240301", 150, TipoPagante_Inquilino);
    Rata("00000003", "00001", "20240401", 150, TipoPagante_Inquilino);
    Credito("00000004", "00002", 300);
    MettiRiga("00000005", Riga("00002", "20240301", "Rata", TipoScadenza_RataPreventivo, 150));
    MettiRiga("00000006", Riga("00002", "20240401", "Rata", TipoScadenza_RataPreventivo, 150));
    const auto log = Esegui();
    ASSERT_EQ(log.size(), 6u);
    DatiScadenza r;
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000002"), r));
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000003"), r));
    EXPECT_EQ(r.addebito, 100);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), r));
    // A tenant's credit becomes 18 where an owner's becomes 17, so the two stay distinct after
    // netting.
    EXPECT_EQ(r.tipo, 18);
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000005"), r));
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000006"), r));
    // The lines about the second person follow those about the first, and this one tells case F.
    EXPECT_TRUE(log[3].contains(QStringLiteral("uguale alla prima più la seconda rata")));
}

// Person 00001 is case G: 400 is more than 150 + 150, and the log asks for the work to be done by
// hand. Person 00002 is case A, whose message is not followed by the line of blanks.
TEST_F(CompensaTest, UntouchedCasesKeepTheCredit)
{
    Credito("00000001", "00001", 400);
    Rata("00000002", "00001", "20240301", 150);
    Rata("00000003", "00001", "20240401", 150);
    // Another unit's instalment is not matched: case A.
    Credito("00000004", "00002", 50);
    DatiScadenza altra = Riga("00002", "20240301", "Rata", TipoScadenza_RataPreventivo, 150);
    // The person and the date match the credit, the unit does not: a credit is used on instalments
    // of its own unit.
    altra.codice_unita = "00009";
    MettiRiga("00000005", altra);
    const auto log = Esegui();
    EXPECT_EQ(log, (std::vector<QString>{
                       QStringLiteral("Il credito precedente del condomino: Rossi Mario risulta maggiore della "
                                      "prima rata più la seconda rata del preventivo: l'operazione deve essere "
                                      "fatta manualmente."),
                       QStringLiteral("  "),
                       QStringLiteral("Non è stata trovata la rata del bilancio preventivo del condomino: Bianchi "
                                      "Anna.")}));
    DatiScadenza c;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), c));
    // Still the kind of an unused credit, so a later run will consider it again.
    EXPECT_EQ(c.tipo, 7);
}

// An instalment already paid in full is deleted all the same when the
// credit equals it; the payment row that names it stays as it is. (One paid
// in part is reduced: see the window's test.)
TEST_F(CompensaTest, AnInstalmentPaidInFullIsNettedAllTheSame)
{
    Credito("00000004", "00002", 80);
    DatiScadenza saldata = Riga("00002", "20240301", "Rata", TipoScadenza_RataPreventivo, 80);
    saldata.saldata = 1;
    MettiRiga("00000005", saldata);
    // Stored with acconto at zero, as a receipt in full writes it.
    Pagamento("00000006", "00002", "00000005", 80, 0);
    EXPECT_EQ(Esegui(""), (std::vector<QString>{
                              QStringLiteral("La prima rata del bilancio preventivo del condomino: Bianchi Anna è "
                                             "uguale al credito precedente: la rata è stata annullata."),
                              QStringLiteral("  ")}));
    DatiScadenza r;
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000005"), r));
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000004"), r));
    EXPECT_EQ(r.tipo, 17);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000006"), r));
    EXPECT_EQ(r.accredito, 80);
    // The payment goes on naming a key that is no longer in the ledger. Code that follows this
    // field has to expect a due that is not found.
    EXPECT_EQ(r.numero_rata_pagata, "00000005");
}

// Two credits of the same person: the second finds the first instalment as
// the first credit left it.
TEST_F(CompensaTest, TwoCreditsOneAfterTheOther)
{
    // 150 - 100 leaves 50, and the second credit of 50 equals it, so the instalment is deleted.
    // Had the second credit still seen 150, the row would remain with 100.
    Credito("00000001", "00001", 100);
    MettiRiga("00000002", Riga("00001", "20240102", "Saldo precedente", 7, 0, 50));
    Rata("00000003", "00001", "20240301", 150);
    Esegui("");
    DatiScadenza r;
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000003"), r));
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// --- Rows entered by hand -------------------------------------------------------------------

struct CasoManuale {
    const char* persona;
    // Signed amount as entered: above zero it is a charge, below zero a credit.
    double importo;
    EsitoScadenzaManuale atteso;
    double addebito;
    double accredito;
};

class ManualeTest : public FixtureScadenze, public ::testing::WithParamInterface<CasoManuale> {};

// The sign chooses the field and the amount is stored without it: -150 gives addebito 0 and
// accredito 150.
TEST_P(ManualeTest, ChargeOrCredit)
{
    const CasoManuale& c = GetParam();
    QString chiave;
    EXPECT_EQ(RegistraScadenzaManuale(QStringLiteral("20240115"), QLatin1String(c.persona), QStringLiteral("00001"),
                                      QStringLiteral("Spese legali"), TipoScadenza_Manuale, TipoPagante_Inquilino,
                                      Currency(c.importo), &chiave),
              c.atteso);
    const auto righe = Tutti<DatiScadenza>("sd");
    // A refused entry must leave the ledger empty, and there is no row to check further.
    if (c.atteso != EsitoScadenzaManuale::Fatto) {
        EXPECT_TRUE(righe.empty());
        return;
    }
    ASSERT_EQ(righe.size(), 1u);
    const DatiScadenza& r = righe[0].second;
    // The key handed back to the caller is the one under which the row was stored.
    EXPECT_EQ(righe[0].first, chiave);
    EXPECT_EQ(r.addebito, c.addebito);
    EXPECT_EQ(r.accredito, c.accredito);
    EXPECT_EQ(r.tipo, TipoScadenza_Manuale);
    EXPECT_EQ(r.soggetto, TipoPagante_Inquilino);
    EXPECT_EQ(r.data_scadenza, "20240115");
    EXPECT_EQ(r.unita_data, "0000120240115");
    EXPECT_EQ(r.saldata, 0);
}

// An amount of zero is neither charge nor credit and is refused. A person code made of blanks
// counts as missing, the same as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Casi, ManualeTest,
    ::testing::Values(CasoManuale{"00001", 150, EsitoScadenzaManuale::Fatto, 150, 0},
                      CasoManuale{"00001", -150, EsitoScadenzaManuale::Fatto, 0, 150},
                      CasoManuale{"00001", 1234567, EsitoScadenzaManuale::Fatto, 1234567, 0},
                      CasoManuale{"00001", 0, EsitoScadenzaManuale::ImportoNullo, 0, 0},
                      CasoManuale{"", 150, EsitoScadenzaManuale::PersonaMancante, 0, 0},
                      CasoManuale{"   ", 150, EsitoScadenzaManuale::PersonaMancante, 0, 0}));

// The counter is at 0, so 00000001 is tried first and found taken. The same jump of 1000 used for
// receipts leads to 00001001, and the row already there is not overwritten.
TEST_F(FixtureScadenze, ManualRowPassesATakenKey)
{
    MettiRiga("00000001", Riga("00002", "20240101", "Occupata", TipoScadenza_Manuale, 5));
    QString chiave;
    ASSERT_EQ(RegistraScadenzaManuale(QStringLiteral("20240115"), QStringLiteral("00001"), QStringLiteral("00001"),
                                      QStringLiteral("Saldo"), TipoScadenza_SaldoPrecedenteProprietario,
                                      TipoPagante_Proprietario, Currency(10), &chiave),
              EsitoScadenzaManuale::Fatto);
    EXPECT_EQ(chiave, QStringLiteral("00001001"));
    DatiScadenza r;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), r));
    EXPECT_EQ(r.descrizione, "Occupata");
}

// A match needs both the unit and the kind. Unit 00002 has an owner's balance and unit 00001 a
// tenant's: asking for the opposite kind on either unit answers false, and so does a unit without
// rows.
TEST_F(FixtureScadenze, PreviousBalanceOfTheSameUnitAndKind)
{
    DatiScadenza s = Riga("00002", "20240101", "Saldo", TipoScadenza_SaldoPrecedenteProprietario, 10);
    s.codice_unita = "00002";
    // Riga had joined the date to unit 00001; the field is written again so that it follows the
    // new unit.
    s.unita_data = "0000220240101";
    MettiRiga("00000001", s);
    MettiRiga("00000002", Riga("00001", "20240101", "Saldo inq.", TipoScadenza_SaldoPrecedenteInquilino, 10));
    EXPECT_TRUE(SaldoPrecedenteRegistrato(QStringLiteral("00002"), TipoScadenza_SaldoPrecedenteProprietario));
    EXPECT_FALSE(SaldoPrecedenteRegistrato(QStringLiteral("00002"), TipoScadenza_SaldoPrecedenteInquilino));
    EXPECT_TRUE(SaldoPrecedenteRegistrato(QStringLiteral("00001"), TipoScadenza_SaldoPrecedenteInquilino));
    EXPECT_FALSE(SaldoPrecedenteRegistrato(QStringLiteral("00001"), TipoScadenza_SaldoPrecedenteProprietario));
    EXPECT_FALSE(SaldoPrecedenteRegistrato(QStringLiteral("00009"), TipoScadenza_SaldoPrecedenteProprietario));
}

} // namespace
} // namespace zp::test
