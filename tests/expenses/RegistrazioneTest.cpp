// The posting of registrations: the rows, counters and balances by supplier
// and payment, the duplicate-key retries, and the registrations that stop
// with nothing written.
#include "expenses/Registrazione.h"
#include "FixtureSpese.h"
#include "storage/ArchiviGruppo.h"

#include <array>

namespace zp::test {
namespace {

// The unpaid cases below show the balances each test starts from: 500 in cash, 1000 on account
// 00001 and 300 on account 00002.
class RegistrazioneTest : public FixtureSpese {
protected:
    // An expense by table of `importo`, dated 10 March 2024.
    static Registrazione Spesa(double importo, const QString& fornitore, const QString& conto)
    {
        Registrazione r;
        r.posizioni = PosizioniTabellari();
        r.importo = Currency(importo);
        DatiMovimento& m = r.movimento;
        m.data = "20240310";
        m.voce_spesa = "Pulizia scale";
        // The expense item and the date are joined without a separator: "Pulizia scale20240310".
        m.voce_data = m.voce_spesa + m.data;
        m.codice_fornitore = fornitore.toStdString();
        m.descrizione = "Pulizia marzo";
        m.tipo = TipoMovimento_SpesaDaRipartire;
        m.avere = importo;
        r.fornitore = fornitore;
        // An empty `conto` means unpaid: the cash and account fields then keep their defaults. The
        // paid flag is held twice, as 1 or 0 in the movement and as a bool in the registration,
        // and the two have to agree.
        const bool pagata = !conto.isEmpty();
        m.pagata = pagata ? 1 : 0;
        r.pagata = pagata;
        if (pagata) {
            // A payment is given both a cash row and an account, even when made by bank: the cash
            // total covers every account, so both balances go down by the same amount.
            r.cassa = true;
            r.descrizione_cassa = QStringLiteral("Pagamento pulizie");
            r.cassa_avere = Currency(importo);
            r.conto = conto;
            r.descrizione_conto = QStringLiteral("Pagamento pulizie");
        }
        return r;
    }
};

TEST_F(RegistrazioneTest, SupplierAndPaymentDecideTheRowsCountersAndBalances)
{
    // `righe_sf` counts the supplier rows: none without a supplier, the invoice alone when unpaid,
    // invoice and payment when paid. `sf`, `mca` and `mcc` are the counters afterwards, not row
    // counts.
    struct Caso {
        const char* nome;
        const char* fornitore;
        const char* conto;
        int righe_sf;
        bool cassa;
        int32_t sf, mca, mcc;
        double saldo_cassa, saldo_banca, saldo_contante;
    };
    // With 120 paid by bank, cash goes from 500 to 380 and account 00001 from 1000 to 880; paid in
    // cash, account 00002 goes from 300 to 180 instead. An unpaid supplier expense still moves the
    // "sf" counter to 2 though it writes one row, so key 00000002 is left as a gap.
    const Caso casi[] = {
        {"no supplier, unpaid", "", "", 0, false, 0, 0, 0, 500, 1000, 300},
        {"no supplier, paid by bank", "", "00001", 0, true, 0, 1, 1, 380, 880, 300},
        {"supplier, unpaid", "00007", "", 1, false, 2, 0, 0, 500, 1000, 300},
        {"supplier, paid by bank", "00007", "00001", 2, true, 2, 1, 1, 380, 880, 300},
        {"supplier, paid in cash", "00007", "00002", 2, true, 2, 1, 1, 380, 1000, 180},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The handle belongs to the archives of the current code, so it is closed before the code
        // changes and Prepara() sets up the next ones.
        ChiudiArchivio(arch_pr);
        codice_condominio = QString::number(101 + n++); // fresh archives for each case
        Prepara();
        MessaggiRegistrati messaggi;
        const EsitoRegistrazione e = Registra(Spesa(120, QLatin1String(c.fornitore), QLatin1String(c.conto)));
        // Every check after this one reads rows that exist only if the registration went through,
        // so a failure here ends the test.
        ASSERT_TRUE(e.fatto);
        EXPECT_TRUE(messaggi.vuoto());
        EXPECT_EQ(e.chiave, "00000001");
        EXPECT_EQ(Contatore("mc"), 1);
        EXPECT_EQ(Contatore("sf"), c.sf);
        EXPECT_EQ(Contatore("mca"), c.mca);
        EXPECT_EQ(Contatore("mcc"), c.mcc);
        EXPECT_EQ(Contatore("sd"), 0);

        DatiMovimento m;
        ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), m));
        // `cassa` also stands for "paid" in these checks, because in this table a cash row is
        // written exactly when there is a payment.
        EXPECT_EQ(m.pagata, c.cassa ? 1 : 0);
        EXPECT_EQ(m.avere, 120);
        EXPECT_EQ(m.codice_fornitore, c.fornitore);
        EXPECT_EQ(m.numero_fattura, c.righe_sf > 0 ? "00000001" : "");
        // Unpaid, the movement names no payment even though the counter has gone past that number:
        // the name follows the row written, not the number reserved.
        EXPECT_EQ(m.numero_pagamento, c.righe_sf > 1 ? "00000002" : "");
        EXPECT_EQ(m.numero_movimento_cassa, c.cassa ? "00000001" : "");
        EXPECT_EQ(m.numero_movimento_conto, c.cassa ? "00000001" : "");
        EXPECT_EQ(m.numero_scadenza, "");
        EXPECT_EQ(m.numero_movimento_fondo, "");

        const auto sf = Tutti<DatiScadenzaFornitore>("sf");
        // The size is asserted before sf[0] and sf[1] are read, since indexing past the end would
        // be undefined.
        ASSERT_EQ(static_cast<int>(sf.size()), c.righe_sf);
        if (c.righe_sf > 0) {
            const DatiScadenzaFornitore& f = sf[0].second;
            EXPECT_EQ(f.codice_fornitore, "00007");
            // Supplier code and date joined: "00007" and "20240310".
            EXPECT_EQ(f.fornitore_data, "0000720240310");
            EXPECT_EQ(f.descrizione, "Pulizia marzo");
            EXPECT_EQ(f.importo_dovuto, 120);
            // The invoice keeps 0 as its paid amount even when settled; the amount paid stands on
            // the second row, and only the flag and the payment date mark the invoice as closed.
            EXPECT_EQ(f.importo_pagato, 0);
            EXPECT_EQ(f.pagata, c.cassa ? 1 : 0);
            EXPECT_EQ(f.data_pagamento, c.cassa ? "20240310" : "");
            EXPECT_EQ(f.tipo, TipoScadenzaFornitore_Fattura);
        }
        if (c.righe_sf > 1) {
            // The rows are expected in key order, so the payment, numbered after the invoice,
            // comes second.
            const DatiScadenzaFornitore& p = sf[1].second;
            EXPECT_EQ(p.descrizione, "Pagamento Pulizia marzo");
            EXPECT_EQ(p.importo_dovuto, 0);
            EXPECT_EQ(p.importo_pagato, 120);
            EXPECT_EQ(p.pagata, 1);
        }
        const auto mca = Tutti<DatiMovimentoCassa>("mca");
        ASSERT_EQ(mca.size(), c.cassa ? 1u : 0u);
        if (c.cassa) {
            EXPECT_EQ(mca[0].second.descrizione, "Pagamento pulizie");
            EXPECT_EQ(mca[0].second.avere, 120);
            EXPECT_EQ(mca[0].second.dare, 0);
        }
        const auto mcc = Tutti<DatiMovimentoConto>("mcc");
        ASSERT_EQ(mcc.size(), c.cassa ? 1u : 0u);
        if (c.cassa) {
            EXPECT_EQ(mcc[0].second.codice_conto, c.conto);
            EXPECT_EQ(mcc[0].second.conto_data, std::string(c.conto) + "20240310");
            EXPECT_EQ(mcc[0].second.avere, 120);
        }
        EXPECT_EQ(SaldoCassa(), c.saldo_cassa);
        EXPECT_EQ(SaldoConto("00001"), c.saldo_banca);
        EXPECT_EQ(SaldoConto("00002"), c.saldo_contante);
        // A shared expense charges no single person and uses no fund, so neither archive may
        // receive a row.
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoFondo>("mfo").empty());
    }
}

// The counter starts at 0, so the first key tried is 00000001. That one is taken, the retry lands
// on 00001001, and the counter has to move to 1001 or the next registration would run into the
// same key again.
TEST_F(RegistrazioneTest, ATakenRegistrationKeyIsStoredAThousandOnAndTheCounterFollows)
{
    DatiMovimento altro;
    altro.descrizione = "scritta da un'altra postazione";
    Metti("mc", QStringLiteral("00000001"), altro);
    const EsitoRegistrazione e = Registra(Spesa(50, QStringLiteral("00007"), QString()));
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.chiave, "00001001");
    EXPECT_EQ(Contatore("mc"), 1001);
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00001001"), m));
    EXPECT_EQ(m.descrizione, "Pulizia marzo");
    // The row already there is read back to show that the retry did not overwrite it.
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), m));
    EXPECT_EQ(m.descrizione, "scritta da un'altra postazione");
    // The next one goes on from there.
    EXPECT_EQ(Registra(Spesa(50, QString(), QString())).chiave, "00001002");
}

// The registration's own row has two keys to try, 1 and 1001; with both taken it must give up
// before any other row or balance is touched.
TEST_F(RegistrazioneTest, ARegistrationWhoseKeyIsTakenTwiceWritesNothingAndMovesNoBalance)
{
    DatiMovimento altro;
    Metti("mc", QStringLiteral("00000001"), altro);
    Metti("mc", QStringLiteral("00001001"), altro);
    MessaggiRegistrati messaggi;
    // Supplier and bank payment are both set, so that rows in "sf", "mca" and "mcc" would appear
    // if the posting went on past the failure.
    const EsitoRegistrazione e = Registra(Spesa(70, QStringLiteral("00007"), QStringLiteral("00001")));
    EXPECT_FALSE(e.fatto);
    // One box, in words: the keys tried, and that nothing was written.
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {Testo_chiavi_occupate(kArchivioMovimentiSpese, {QStringLiteral("00000001"), QStringLiteral("00001001")}),
                   48, QStringLiteral("Errore")}}));
    // The two rows are those put there above.
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
    EXPECT_EQ(SaldoCassa(), 500);
    EXPECT_EQ(SaldoConto("00001"), 1000);
    // The "mc" lock was released: the next registration goes through.
    Metti("mc", QStringLiteral("00000001"), altro);
    // Unpaid and with no supplier, this registration writes to "mc" alone, so its success depends
    // on nothing but that archive being free again.
    EXPECT_TRUE(Registra(Spesa(70, QString(), QString())).fatto);
}

// The balance records are read before any counter is raised. Unlike a failure on a taken key,
// which leaves a gap in the numbers, this one must leave the counters at 0.
TEST_F(RegistrazioneTest, ABalanceRecordThatCannotBeReadStopsBeforeAnyNumberIsTaken)
{
    struct Caso {
        const char* nome;
        const char* conto;
        bool senza_cassa;
        QStringList detti; // after the archive error box, if any
    };
    // The case that deletes the cash totals has to stay last: the archives are not set up again
    // between cases, so one added after it would find the record missing too.
    const Caso casi[] = {
        // Said once, in words.
        {"account missing", "00009", false,
         {QStringLiteral("Il conto corrente scelto non risulta più registrato: nel frattempo è stato cancellato da "
                         "un'altra postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio "
                         "con il ripristino di un backup). Nulla è stato registrato.")}},
        {"cash totals missing", "00001", true, {MessaggioRegistrazioneNonEseguita()}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.senza_cassa) {
            int32_t h = 0;
            // The record is deleted through a handle of the test's own, closed again before
            // Registra() runs, so that the test holds nothing open on that archive.
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("cas")), h), 0);
            Cancella(h, QStringLiteral("1"));
            ChiudiArchivio(h);
        }
        MessaggiRegistrati messaggi;
        EXPECT_FALSE(Registra(Spesa(70, QStringLiteral("00007"), QLatin1String(c.conto))).fatto);
        const QStringList testi = messaggi.testi();
        // Only the tail of the messages is compared, as an archive error box may come first: with
        // two boxes shown and one expected, the comparison starts from the second.
        EXPECT_EQ(testi.mid(testi.size() - c.detti.size()), c.detti) << testi.join(u'|').toStdString();
        // A missing account is told by its own sentence alone, with no archive error box before
        // it.
        if (!c.senza_cassa) EXPECT_EQ(testi.size(), 1);
        EXPECT_EQ(Contatore("mc"), 0);
        EXPECT_EQ(Contatore("sf"), 0);
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
        EXPECT_EQ(SaldoConto("00001"), 1000);
    }
}

// The fund row follows the same retry as the other rows, from 00000001 to 00001001. The movement
// has to name the key actually stored, both in the result handed back and in the row read from
// "mc".
TEST_F(RegistrazioneTest, AFundMovementWhoseKeyIsTakenIsStoredAThousandOnAndTheRegistrationNamesIt)
{
    DatiMovimentoFondo altro;
    altro.descrizione_fondo = "Altro";
    Metti("mfo", QStringLiteral("00000001"), altro);
    // Paid from account 00002, so the 250 has to leave the fund, the cash total and that account
    // together.
    Registrazione r = Spesa(250, QString(), QStringLiteral("00002"));
    r.movimento.tipo = TipoMovimento_UtilizzoFondo;
    r.movimento.voce_spesa.clear();
    r.fondo = QStringLiteral("Fondo riserva");
    const EsitoRegistrazione e = Registra(r);
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.movimento.numero_movimento_fondo, "00001001");
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", e.chiave, m));
    EXPECT_EQ(m.numero_movimento_fondo, "00001001");
    DatiMovimentoFondo mf;
    ASSERT_TRUE(Prendi("mfo", QStringLiteral("00001001"), mf));
    EXPECT_EQ(mf.descrizione_fondo, "Fondo riserva");
    // The fund's name and the date joined, as with the other combined keys.
    EXPECT_EQ(mf.fondo_data, "Fondo riserva20240310");
    EXPECT_EQ(mf.avere, 250);
    EXPECT_EQ(Contatore("mfo"), 1001);
    // The fund may go below zero.
    EXPECT_EQ(SaldoFondo(), -150);
    // 500 - 250 in cash, and 300 - 250 on account 00002 in the next check.
    EXPECT_EQ(SaldoCassa(), 250);
    EXPECT_EQ(SaldoConto("00002"), 50);
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// Adds nothing to the fixture; it gives the tests on taken keys and refused locks a suite name of
// their own.
class RegistrazioneFallita : public FixtureSpese {};

// An individual expense of 100 on a supplier, paid through the account
// "00001" and charged 60 to the owner and 40 to the tenant: every row a
// registration writes.
Registrazione IndividualeCompleta()
{
    // The charges of 60 and 40 add up to the amount of 100; whoever changes one figure has to
    // change the others, and the checks in both tests that use this registration.
    Registrazione r;
    r.posizioni = PosizioniIndividuali();
    r.importo = Currency(100);
    r.movimento.data = "20240310";
    r.movimento.tipo = TipoMovimento_SpesaIndividuale;
    r.movimento.avere = 100;
    r.fornitore = QStringLiteral("00007");
    r.pagata = true;
    r.cassa = true;
    r.cassa_avere = Currency(100);
    r.conto = QStringLiteral("00001");
    r.scadenze = true;
    // The charge has to be given a value before its fields are reached through the arrow; the same
    // goes for the tenant's below.
    r.proprietario = DatiScadenza{};
    r.proprietario->codice_nominativo = "00001";
    r.proprietario->addebito = 60;
    r.inquilino = DatiScadenza{};
    r.inquilino->codice_nominativo = "00002";
    r.inquilino->addebito = 40;
    return r;
}

// A row found at a key a registration's row takes (written past the
// counter): the row goes 1000 on, the second row of its pair follows it,
// the registration names the keys stored and the counter covers them;
// nothing already there is touched and the user is told nothing.
TEST_F(RegistrazioneFallita, ATakenKeyOfARowIsPassedOverAndTheRegistrationNamesTheKeyStored)
{
    struct Caso {
        const char* nome;
        const char* archivio; // a row put there first, under `chiave`
        const char* chiave;
        // The keys the registration names: invoice, payment, cash, account,
        // owner's charge, tenant's charge.
        std::array<const char*, 6> chiavi;
        int32_t contatore; // the counter of `archivio` afterwards
    };
    // Owner's key 1 taken: the owner moves to 1001 and the tenant follows at 1002, not 2. Tenant's
    // key 2 taken: the owner stays at 1 and only the tenant moves, to 1002. Invoice and payment
    // behave alike, so in all four cases the counter ends at 1002. Cash and account rows have no
    // second row, so theirs ends at 1001.
    const Caso casi[] = {
        {"owner's charge key taken", "sd", "00000001",
         {"00000001", "00000002", "00000001", "00000001", "00001001", "00001002"}, 1002},
        {"tenant's charge key taken", "sd", "00000002",
         {"00000001", "00000002", "00000001", "00000001", "00000001", "00001002"}, 1002},
        {"invoice key taken", "sf", "00000001",
         {"00001001", "00001002", "00000001", "00000001", "00000001", "00000002"}, 1002},
        {"payment key taken", "sf", "00000002",
         {"00000001", "00001002", "00000001", "00000001", "00000001", "00000002"}, 1002},
        {"cash row key taken", "mca", "00000001",
         {"00000001", "00000002", "00001001", "00000001", "00000001", "00000002"}, 1001},
        {"account movement key taken", "mcc", "00000001",
         {"00000001", "00000002", "00000001", "00001001", "00000001", "00000002"}, 1001},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ChiudiArchivio(arch_pr);
        // The codes start from 201 here and from 101 and 301 in the other two looping tests, so no
        // case meets the archives of another.
        codice_condominio = QString::number(201 + n++);
        Prepara();
        const std::string archivio = c.archivio;
        const QString presa = QLatin1String(c.chiave);
        // Each archive holds its own record type, hence one line for each. A blank record is
        // enough to occupy the key, and its zero amounts cannot be mistaken for the rows checked
        // below.
        if (archivio == "sd") Metti("sd", presa, DatiScadenza{});
        if (archivio == "sf") Metti("sf", presa, DatiScadenzaFornitore{});
        if (archivio == "mca") Metti("mca", presa, DatiMovimentoCassa{});
        if (archivio == "mcc") Metti("mcc", presa, DatiMovimentoConto{});
        MessaggiRegistrati messaggi;
        const EsitoRegistrazione e = Registra(IndividualeCompleta());
        ASSERT_TRUE(e.fatto);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(e.chiave, QStringLiteral("00000001"));
        DatiMovimento m;
        ASSERT_TRUE(Prendi("mc", e.chiave, m));
        // The order has to match that of `chiavi` in the table: invoice, payment, cash, account,
        // owner, tenant.
        const std::array<std::string, 6> nominate = {m.numero_fattura,         m.numero_pagamento,
                                                     m.numero_movimento_cassa, m.numero_movimento_conto,
                                                     m.numero_scadenza,        m.numero_scadenza_bis};
        for (std::size_t i = 0; i < nominate.size(); ++i) EXPECT_EQ(nominate[i], c.chiavi[i]) << i;
        // Each row is where the registration says, the one found there as
        // it was.
        DatiScadenzaFornitore fattura, pagamento;
        // Reading at the expected key and checking the amount shows that the name in the
        // registration leads to the new row and not to the blank one.
        ASSERT_TRUE(Prendi("sf", QLatin1String(c.chiavi[0]), fattura));
        EXPECT_EQ(fattura.importo_dovuto, 100);
        ASSERT_TRUE(Prendi("sf", QLatin1String(c.chiavi[1]), pagamento));
        EXPECT_EQ(pagamento.importo_pagato, 100);
        DatiMovimentoCassa cassa;
        ASSERT_TRUE(Prendi("mca", QLatin1String(c.chiavi[2]), cassa));
        EXPECT_EQ(cassa.avere, 100);
        DatiMovimentoConto conto;
        ASSERT_TRUE(Prendi("mcc", QLatin1String(c.chiavi[3]), conto));
        EXPECT_EQ(conto.avere, 100);
        DatiScadenza proprietario, inquilino;
        ASSERT_TRUE(Prendi("sd", QLatin1String(c.chiavi[4]), proprietario));
        EXPECT_EQ(proprietario.addebito, 60);
        // The link goes both ways: the registration names the charge and the charge names the
        // registration.
        EXPECT_EQ(proprietario.numero_movimento, "00000001");
        ASSERT_TRUE(Prendi("sd", QLatin1String(c.chiavi[5]), inquilino));
        EXPECT_EQ(inquilino.addebito, 40);
        EXPECT_EQ(inquilino.numero_movimento, "00000001");
        // Two rows come from the registration, and a third is the blank one when this is the
        // archive under trial; the archives with a single row go from one to two.
        EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), archivio == "sd" ? 3u : 2u);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), archivio == "sf" ? 3u : 2u);
        EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), archivio == "mca" ? 2u : 1u);
        EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), archivio == "mcc" ? 2u : 1u);
        // The balances moved once.
        EXPECT_EQ(SaldoCassa(), 400);
        // 1000 - 100 gives 900; a retry that applied the amount a second time would leave 800.
        EXPECT_EQ(SaldoConto("00001"), 900);
        EXPECT_EQ(Contatore(c.archivio), c.contatore);
        // The registration's own key was free, so its counter moves by one whichever row had to be
        // retried.
        EXPECT_EQ(Contatore("mc"), 1);
    }
}

// The registration names the keys of its rows, so it cannot stand without them: when one row runs
// out of keys, everything written up to then has to go, the "mc" row included.
TEST_F(RegistrazioneFallita, AFailureAfterTheRegistrationRollsEveryRowAndBalanceBack)
{
    // Every key a row tries is taken: the row cannot be written.
    struct Caso {
        const char* nome;
        const char* archivio; // rows put there first, under every key the row tries
        int32_t numero;       // the first of them; the others 1000 apart
        int16_t errore;       // the archive's number in the reports
    };
    // The tenant's case starts at 2, leaving key 1 free for the owner's charge, so it also shows
    // that the first row of a pair does not survive the failure of the second.
    const Caso casi[] = {
        {"owner's charge keys taken", "sd", 1, kArchivioScadenze},
        {"tenant's charge keys taken", "sd", 2, kArchivioScadenze},
        {"invoice keys taken", "sf", 1, kArchivioScadenzeFornitori},
        {"cash row keys taken", "mca", 1, kArchivioMovimentiCassa},
        {"account movement keys taken", "mcc", 1, kArchivioMovimentiConti},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ChiudiArchivio(arch_pr);
        codice_condominio = QString::number(301 + n++);
        Prepara();
        const std::string archivio = c.archivio;
        QStringList provate;
        // Exactly as many keys are occupied as the posting tries, 1000 apart: from 2 they are 2,
        // 1002 and so on. One fewer and the last attempt would succeed.
        for (int i = 0; i < kTentativiChiave; ++i) {
            const QString chiave = ChiaveContatore(QLatin1String(c.archivio), c.numero + 1000 * i);
            // The keys are kept in the order in which they are tried, because the message expected
            // below lists them that way.
            provate << chiave;
            if (archivio == "sd") Metti("sd", chiave, DatiScadenza{});
            if (archivio == "sf") Metti("sf", chiave, DatiScadenzaFornitore{});
            if (archivio == "mca") Metti("mca", chiave, DatiMovimentoCassa{});
            if (archivio == "mcc") Metti("mcc", chiave, DatiMovimentoConto{});
        }
        const std::size_t prese = kTentativiChiave;
        MessaggiRegistrati messaggi;
        EXPECT_FALSE(Registra(IndividualeCompleta()).fatto);
        // One box, in words: every key tried, and that nothing was written.
        EXPECT_EQ(messaggi.testi(), QStringList{Testo_chiavi_occupate(c.errore, provate)});
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        // What is left in the archive under trial is only what the test put there; the others must
        // be empty, even where the registration had already written a row.
        EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), archivio == "sd" ? prese : 0u);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), archivio == "sf" ? prese : 0u);
        EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), archivio == "mca" ? prese : 0u);
        EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), archivio == "mcc" ? prese : 0u);
        // Back at the starting balances: the 100 paid must not remain taken from cash or account.
        EXPECT_EQ(SaldoCassa(), 500);
        EXPECT_EQ(SaldoConto("00001"), 1000);
        // The numbers taken stay taken: a gap, never a number issued twice.
        EXPECT_EQ(Contatore("mc"), 1);
    }
}

TEST_F(RegistrazioneFallita, ALockRefusedForAnotherReasonThanAnotherWorkstationEndsTheCommand)
{
    ChiudiArchivio(arch_pr); // the counters' archive is no longer open
    MessaggiRegistrati messaggi;
    // The plainest registration, unpaid and with no supplier, so that nothing but the counters'
    // archive can stop it.
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(10);
    r.movimento.data = "20240310";
    EXPECT_FALSE(Registra(r).fatto);
    // Only the last box is checked, since an archive error may be reported before it.
    EXPECT_EQ(messaggi.ultimo().testo, MessaggioRegistrazioneNonEseguita());
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // The archive is opened again into the same shared handle before the counter is read; the 0
    // found there shows that no number was used up.
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    EXPECT_EQ(Contatore("mc"), 0);
}

} // namespace
} // namespace zp::test
