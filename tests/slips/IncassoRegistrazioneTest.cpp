// The receipts registered with their slip: every record a receipt writes,
// read back from the archives of a data directory.
#include "dues/FixtureScadenze.h"
#include "slips/IncassiBollettino.h"
#include "platform/vmx/Vmx.h"
#include "storage/records/DatiProgressivo.h"

#include <string>

namespace zp::test {
namespace {

// Every field of a record as text, in the record's order: two records
// compare field by field and a difference names its position.
struct IncassoCampiTesto {
    // Filled in the order in which a record's campi hands over its fields, so an index here is the
    // field's position in the record.
    std::vector<std::string> campi;
    void operator()(const std::string& s) { campi.push_back(s); }
    // Strings go to the overload above unchanged. Other types come here and have to be ones that
    // QString::number takes; a double is written with up to six significant digits, which is
    // enough for amounts such as 250.5.
    template <class T> void operator()(const T& x) { campi.push_back(QString::number(x).toStdString()); }
};
// Hands a collector to the record's own campi and returns what it gathered. The record comes by
// value, so the caller's stays as it was.
template <class R> std::vector<std::string> IncassoCampi(R r)
{
    IncassoCampiTesto t;
    r.campi(t);
    return t.campi;
}

// The keys one receipt should get.
struct IncassoChiaviAttese {
    // Also used to look the due up in originali, so it has to be one of the three keys seeded
    // there.
    const char* scadenza;
    double importo;   // received
    // A key in "sd", where payments draw on the same counter as the dues: after three dues the
    // first payment is 00000004.
    const char* pagamento;
    // This key and the two after it belong to "mc", "mca" and "mcc". Each archive counts for
    // itself, so the keys of one receipt can differ, as 00001001 beside 00000001.
    const char* movimento;
    const char* cassa;
    const char* conto;
};

struct IncassoCaso {
    // Becomes the end of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* nome;
    std::vector<const char*> chiavi;
    bool acconto_prima = false;   // 30 already paid on 00000001
    bool seconda_pagata = false;  // 00000002 settled before
    bool movimento_occupato = false; // "mc" 00000001 already taken
    // One entry for each receipt that goes through, in the order of chiavi. Refused dues have no
    // entry and are counted in rifiutati.
    std::vector<IncassoChiaviAttese> attesi;
    int rifiutati = 0;
};

// Calls RegistraIncassi directly, without a window or a print, once for each IncassoCaso.
class IncassoRegistrazioneTest : public FixtureScadenze, public ::testing::WithParamInterface<IncassoCaso> {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        originali["00000001"] = Riga("00001", "20240101", "Rata 1 preventivo", TipoScadenza_RataPreventivo, 100);
        originali["00000002"] = Riga("00001", "20240401", "Rata 2 preventivo", TipoScadenza_RataPreventivo, 250.5);
        originali["00000003"] = Riga("00001", "20240101", "Saldo precedente", TipoScadenza_SaldoPrecedenteProprietario,
                                     80, 0, TipoPagante_Inquilino);
        originali["00000002"].riferimento_straordinario = "";
        originali["00000003"].data_scadenza = "20240131";
        for (auto& [k, s] : originali) MettiRiga(k.c_str(), s);
        // The three dues hold keys 1 to 3, so the first payment is numbered 00000004.
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 3);
    }
    // The dues as stored before the receipt. A case that changes a stored due has to change it
    // here too, or the comparison field by field fails.
    std::map<std::string, DatiScadenza> originali;
};

TEST_P(IncassoRegistrazioneTest, WritesTheSevenRecordsOfEveryReceipt)
{
    const IncassoCaso& c = GetParam();
    // Key 9 lies beyond the payments 4 to 6 that a case can write, so the down payment takes no
    // number a receipt needs.
    if (c.acconto_prima) Pagamento("00000009", "00001", "00000001", 30);
    if (c.seconda_pagata) {
        originali["00000002"].saldata = 1;
        MettiRiga("00000002", originali["00000002"]);
    }
    if (c.movimento_occupato) {
        DatiMovimento altro;
        altro.descrizione = "Scritto da un'altra postazione";
        // The key is taken without moving the counter of "mc", so the first receipt is given a
        // number already in use.
        Metti("mc", QStringLiteral("00000001"), altro);
    }
    MessaggiRegistrati m;
    QStringList chiavi;
    for (const char* k : c.chiavi) chiavi << QLatin1String(k);
    std::vector<QString> dopo;
    // The name goes in with blanks around it, which the description has to lose. The empty list
    // means no line texts for the refusals, and the callback notes the key of each receipt
    // registered.
    const EsitoIncassi esito =
        RegistraIncassi(chiavi, QStringLiteral("20240320"), QStringLiteral("00001"),
                        DescrizioneIncasso(QStringLiteral("  Rossi Mario  ")), {},
                        [&](const IncassoRegistrato& r) { dopo.push_back(r.chiave); });

    // A refusal isn't an interruption: PaidEntry refuses one due and still has to end with
    // interrotto false.
    EXPECT_FALSE(esito.interrotto);
    EXPECT_EQ(esito.rifiutati, c.rifiutati);
    EXPECT_EQ(m.conta(), c.rifiutati);
    // Both sizes are asserted, not just expected, because the loop indexes both vectors by the
    // position in attesi.
    ASSERT_EQ(esito.registrati.size(), c.attesi.size());
    ASSERT_EQ(dopo.size(), c.attesi.size());
    const std::string t = "Incasso Rossi Mario";
    // Summed as double but compared as Currency, so that tiny binary rounding differences don't
    // count.
    double totale = 0;
    for (size_t i = 0; i < c.attesi.size(); ++i) {
        const IncassoChiaviAttese& a = c.attesi[i];
        SCOPED_TRACE(a.scadenza);
        const RisultatoIncasso& r = esito.registrati[i].risultato;
        EXPECT_EQ(dopo[i], QLatin1String(a.scadenza));
        EXPECT_EQ(r.importo, Currency(a.importo));
        EXPECT_EQ(r.chiave_pagamento, QLatin1String(a.pagamento));
        EXPECT_EQ(r.chiave_movimento, QLatin1String(a.movimento));
        EXPECT_EQ(r.chiave_cassa, QLatin1String(a.cassa));
        EXPECT_EQ(r.chiave_conto, QLatin1String(a.conto));
        totale += a.importo;
        const DatiScadenza& due = originali[a.scadenza];

        // 1. The due: settled, every other field as it was.
        DatiScadenza letta, attesa = due;
        // One field is changed in the copy, so any other field the receipt alters makes the
        // comparison fail.
        attesa.saldata = 1;
        ASSERT_TRUE(Prendi("sd", QLatin1String(a.scadenza), letta));
        EXPECT_EQ(IncassoCampi(letta), IncassoCampi(attesa));

        // 2. The payment row.
        DatiScadenza pag;
        // Fields not set here are expected at their defaults. The joined fields are a code
        // followed by the date: 00001 and 20240320 give 0000120240320.
        pag.data = "20240320";
        pag.codice_nominativo = "00001";
        pag.nominativo_data = "0000120240320";
        pag.codice_unita = "00001";
        pag.unita_data = "0000120240320";
        // The payment keeps the due's own text, whereas the movement, the cash row and the account
        // row carry "Incasso Rossi Mario".
        pag.descrizione = due.descrizione;
        pag.tipo = TipoScadenza_Pagamento;
        pag.soggetto = due.soggetto;
        pag.accredito = a.importo;
        pag.data_pagamento = "20240320";
        // A payment is written as settled from the start, and numero_rata_pagata leads back to the
        // due it pays.
        pag.saldata = 1;
        pag.numero_rata_pagata = a.scadenza;
        ASSERT_TRUE(Prendi("sd", QLatin1String(a.pagamento), letta));
        EXPECT_EQ(IncassoCampi(letta), IncassoCampi(pag));

        // 3. The registration.
        DatiMovimento mov, mov_atteso;
        mov_atteso.data = "20240320";
        // Just the date, with no code in front of it, unlike the joined fields of the payment.
        mov_atteso.voce_data = "20240320";
        mov_atteso.codice_nominativo = "00001";
        mov_atteso.codice_unita = "00001";
        mov_atteso.descrizione = t;
        mov_atteso.tipo = TipoMovimento_Incasso;
        mov_atteso.soggetto = due.soggetto;
        mov_atteso.dare = a.importo;
        // The movement ties the receipt together by holding the keys of the payment, the account
        // row and the cash row. For the first receipt of KeyTaken these are 00000004, 00000001 and
        // 00000001, while the movement itself is 00001001.
        mov_atteso.numero_scadenza = a.pagamento;
        mov_atteso.numero_movimento_conto = a.conto;
        mov_atteso.numero_movimento_cassa = a.cassa;
        ASSERT_TRUE(Prendi("mc", QLatin1String(a.movimento), mov));
        EXPECT_EQ(IncassoCampi(mov), IncassoCampi(mov_atteso));

        // 4. The cash-journal row.
        DatiMovimentoCassa cas, cas_attesa;
        cas_attesa.data = "20240320";
        cas_attesa.descrizione = t;
        cas_attesa.dare = a.importo;
        ASSERT_TRUE(Prendi("mca", QLatin1String(a.cassa), cas));
        EXPECT_EQ(IncassoCampi(cas), IncassoCampi(cas_attesa));

        // 6. The account movement.
        DatiMovimentoConto mcc, mcc_atteso;
        mcc_atteso.codice_conto = "00001";
        mcc_atteso.data = "20240320";
        mcc_atteso.conto_data = "0000120240320";
        mcc_atteso.descrizione = t;
        mcc_atteso.dare = a.importo;
        ASSERT_TRUE(Prendi("mcc", QLatin1String(a.conto), mcc));
        EXPECT_EQ(IncassoCampi(mcc), IncassoCampi(mcc_atteso));
    }
    // 5 and 7. The cash total and the account's balance moved by all of it.
    DatiCassa cassa;
    // The cash total is a single row under key 1. Receipts move saldo_movimenti, while
    // saldo_precedente has to stay at 10.
    ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
    EXPECT_EQ(Currency(cassa.saldo_movimenti), Currency(totale));
    EXPECT_EQ(cassa.saldo_precedente, 10);
    DatiContoCorrente banca, contante;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00001"), banca));
    EXPECT_EQ(Currency(banca.saldo_movimenti), Currency(totale));
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00002"), contante));
    // Account 00002 wasn't the one chosen, so its balance must not move.
    EXPECT_EQ(contante.saldo_movimenti, 0);
    // Nothing else in the journals.
    EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), c.attesi.size());
    EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), c.attesi.size());
    // In KeyTaken the row that held the key counts as well: two receipts and that row make 3.
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), c.attesi.size() + (c.movimento_occupato ? 1 : 0));
}

// ThreeTicked brings 100 + 250.5 + 80 = 430.5 to both cash and account. In KeyTaken the movement
// goes from 1 to 1 + 1000 = 1001 and the next is 1002. The due refused in PaidEntry uses up no
// number, so the one after it still gets payment 00000004. PartlyPaidEntry receives 100 - 30 = 70.
// The function at the end names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Casi, IncassoRegistrazioneTest,
    ::testing::Values(
        IncassoCaso{"Single", {"00000001"}, false, false, false,
                    {{"00000001", 100, "00000004", "00000001", "00000001", "00000001"}}},
        IncassoCaso{"ThreeTicked", {"00000001", "00000002", "00000003"}, false, false, false,
                    {{"00000001", 100, "00000004", "00000001", "00000001", "00000001"},
                     {"00000002", 250.5, "00000005", "00000002", "00000002", "00000002"},
                     {"00000003", 80, "00000006", "00000003", "00000003", "00000003"}}},
        // The registration's number is taken: it goes 1000 further, the
        // counter goes on from there; the other rows keep their numbers.
        IncassoCaso{"KeyTaken", {"00000001", "00000002"}, false, false, true,
                    {{"00000001", 100, "00000004", "00001001", "00000001", "00000001"},
                     {"00000002", 250.5, "00000005", "00001002", "00000002", "00000002"}}},
        // A due paid before is refused and the next one goes on.
        IncassoCaso{"PaidEntry", {"00000002", "00000003"}, false, true, false,
                    {{"00000003", 80, "00000004", "00000001", "00000001", "00000001"}}, 1},
        // Only what is still open is received: the down payment was money
        // received before.
        IncassoCaso{"PartlyPaidEntry", {"00000001"}, true, false, false,
                    {{"00000001", 70, "00000004", "00000001", "00000001", "00000001"}}}),
    [](const ::testing::TestParamInfo<IncassoCaso>& i) { return std::string(i.param.nome); });

// Has no SetUp of its own: each test writes the dues it needs and sets up its own refusal, failure
// or long run.
class IncassoEsitiTest : public FixtureScadenze {};

TEST_F(IncassoEsitiTest, RefusalsTellTheLookupsMessageAndWriteNothing)
{
    DatiScadenza s = Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100);
    s.saldata = 1;
    MettiRiga("00000001", s);
    MessaggiRegistrati m;
    // The line texts go with the keys by position. The first is added to its message after a
    // colon; the second is empty, and its message ends without one.
    const EsitoIncassi esito =
        RegistraIncassi({QStringLiteral("00000001"), QStringLiteral("00000077")}, QStringLiteral("20240320"),
                        QStringLiteral("00001"), QStringLiteral("Incasso Rossi"),
                        {QStringLiteral("01/01/2024 Rata 1"), QString()});
    EXPECT_TRUE(esito.registrati.empty());
    EXPECT_EQ(esito.rifiutati, 2);
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("La scadenza risulta già pagata: 01/01/2024 Rata 1"), 48, {}},
                                {QStringLiteral("La scadenza non risulta più registrata"), 48, QStringLiteral("Errore")}}));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    // The one row is the due itself; a payment would make it two.
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 1u);
}

// A receipt is registered whole or not at all: the first stays, the second fails and leaves no
// row, and the third stays open.
TEST_F(IncassoEsitiTest, AFailedWriteStopsTheRunAndLeavesNothingOfThatReceipt)
{
    for (const char* k : {"00000001", "00000002", "00000003"})
        MettiRiga(k, Riga("00001", "20240101", "Rata", TipoScadenza_RataPreventivo, 100));
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 3);
    MessaggiRegistrati m;
    int stampati = 0;
    // After the first receipt the cash journal goes missing.
    const EsitoIncassi esito = RegistraIncassi(
        {QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003")},
        QStringLiteral("20240320"), QStringLiteral("00001"), QStringLiteral("Incasso Rossi Mario"), {},
        [&](const IncassoRegistrato&) {
            ++stampati;
            // The callback runs once the first receipt is registered, so removing the journal's
            // file here hits the second. If this assertion fails it leaves the callback, not the
            // test.
            ASSERT_EQ(vmx::VmxKill(NomeArchivio(QStringLiteral("mca")).toStdString()), 0);
        });
    EXPECT_TRUE(esito.interrotto);
    ASSERT_EQ(esito.registrati.size(), 1u);
    EXPECT_EQ(stampati, 1);
    ASSERT_FALSE(m.vuoto());
    // The last message is the one compared, which allows for others told before it about the
    // failed write itself.
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{TestoIncassiInterrotti(1, 3), 48, QStringLiteral("Errore")}));
    EXPECT_TRUE(m.ultimo().testo.contains(QStringLiteral("Incassi registrati: 1 su 3")));
    // The second due is open as it was, the third untouched; only the
    // first receipt's rows are there.
    for (const char* k : {"00000002", "00000003"}) {
        DatiScadenza due;
        ASSERT_TRUE(Prendi("sd", QLatin1String(k), due));
        EXPECT_EQ(due.saldata, 0) << k;
    }
    // Three dues and the payment of the first receipt.
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 4u);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
    EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), 1u);
    DatiContoCorrente banca;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00001"), banca));
    // 200 would mean the second receipt had moved the balance before it failed.
    EXPECT_EQ(banca.saldo_movimenti, 100);
}

// A missing account concerns the whole run, so it is told once for two dues and ends the run,
// whereas a refused due lets the next one go on.
TEST_F(IncassoEsitiTest, AnAccountGoneIsToldOnceAndStopsTheRun)
{
    for (const char* k : {"00000001", "00000002"})
        MettiRiga(k, Riga("00001", "20240101", "Rata", TipoScadenza_RataPreventivo, 100));
    // The account, deleted on another workstation after it was chosen.
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("cc")), h), 0);
        ASSERT_EQ(Cancella(h, QStringLiteral("00001")), 0);
        // Closed before the receipts start, so the test holds no handle of its own on the accounts
        // while they run.
        ChiudiArchivio(h);
    }
    MessaggiRegistrati m;
    const EsitoIncassi esito =
        RegistraIncassi({QStringLiteral("00000001"), QStringLiteral("00000002")}, QStringLiteral("20240320"),
                        QStringLiteral("00001"), QStringLiteral("Incasso Rossi Mario"), {});
    EXPECT_TRUE(esito.interrotto);
    EXPECT_TRUE(esito.registrati.empty());
    ASSERT_EQ(m.messaggi().size(), 1u);
    EXPECT_TRUE(m.ultimo().testo.contains(QStringLiteral("non risulta più registrato"))) << m.ultimo().testo.toStdString();
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
}

// The amounts are 10.01 times 1 to 25, together 10.01 * 325 = 3253.25. The cash total, the
// account's balance and the sum of the cash rows all have to come to that.
TEST_F(IncassoEsitiTest, BalancesAfterManyReceipts)
{
    const int n = 25;
    QStringList chiavi;
    double totale = 0;
    for (int i = 1; i <= n; ++i) {
        const QString k = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        const double importo = 10.01 * i;
        // The bytes from toLatin1 live until the end of the statement, so the pointer is good
        // during the call.
        MettiRiga(k.toLatin1().constData(),
                  Riga("00002", "20240101", "Rata", TipoScadenza_RataPreventivo, importo));
        chiavi << k;
        totale += importo;
    }
    // The dues took numbers 1 to 25, so the payments run from 00000026 to 00000050.
    ImpostaContatore(arch_pr, QStringLiteral("sd"), n);
    const EsitoIncassi esito = RegistraIncassi(chiavi, QStringLiteral("20240320"), QStringLiteral("00002"),
                                               DescrizioneIncasso(QStringLiteral("Bianchi Anna")));
    ASSERT_EQ(esito.registrati.size(), size_t(n));
    DatiCassa cassa;
    ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
    EXPECT_EQ(Currency(cassa.saldo_movimenti), Currency(totale));
    DatiContoCorrente contante;
    ASSERT_TRUE(Prendi("cc", QStringLiteral("00002"), contante));
    EXPECT_EQ(Currency(contante.saldo_movimenti), Currency(totale));
    Currency somma;
    // Each amount is made a Currency before it is added, so the sum gathers no binary rounding
    // over the 25 rows.
    for (const auto& [k, r] : Tutti<DatiMovimentoCassa>("mca")) somma += Currency(r.dare);
    EXPECT_EQ(somma, Currency(totale));
    // The counters stand at the last number each issued.
    for (const auto& [contatore, valore] :
         std::vector<std::pair<const char*, int>>{{"sd", 2 * n}, {"mc", n}, {"mca", n}, {"mcc", n}}) {
        DatiProgressivo p;
        // "sd" has to stand at 50, for 25 dues and 25 payments on one counter. The other three
        // stand at 25, one number for each receipt.
        ASSERT_EQ(Leggi(arch_pr, 0, 1, QLatin1String(contatore), p), 0) << contatore;
        EXPECT_EQ(p.valore, valore) << contatore;
    }
}

TEST(IncassoDescrizioneTest, NameTrimmedAndCut)
{
    EXPECT_EQ(DescrizioneIncasso(QStringLiteral("  Rossi Mario  ")), QStringLiteral("Incasso Rossi Mario"));
    // The limit counts the name alone: "Amministrazione condominiale V" is 30 characters, and with
    // the 8 of the prefix the result has 38.
    EXPECT_EQ(DescrizioneIncasso(QStringLiteral("Amministrazione condominiale Via Roma 12"), 30),
              QStringLiteral("Incasso Amministrazione condominiale V"));
    // The name is trimmed before the prefix goes in front, so with no name the blank after
    // "Incasso" stays.
    EXPECT_EQ(DescrizioneIncasso(QString()), QStringLiteral("Incasso "));
}

} // namespace
} // namespace zp::test
