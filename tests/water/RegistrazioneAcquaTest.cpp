// Registration of a water bill: the rows written for every charged unit,
// the supplier's invoice, the payment and balances, the stored readings,
// the refusals before writing and the roll-back of a failed write.
#include "FixtureAcqua.h"
#include "support/ArchivioGrezzo.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "water/RegistrazioneAcqua.h"

#include <map>

namespace zp::test {
namespace {

// Every test starts from the bill built by Bolletta, alters it where needed, hands it to
// RegistraBollettaAcqua and reads the archives back to compare rows, balances and readings. The
// result carries fatto, the keys written and a message, while MessaggiRegistrati gathers what the
// engine says by itself. Expected figures rest on the starting state: cash at 500, account 00001
// at 1000, unit 01002 with reading 77. Loops whose cases write rows call SetUp again for each
// case, so that keys and balances start afresh.
class RegistrazioneAcquaTest : public FixtureAcqua {
protected:
    void SetUp() override
    {
        FixtureAcqua::SetUp();
        // Stored after the base SetUp, which empties the archives and would otherwise wipe it. A
        // value other than 0 lets the tests tell a reading that was kept from one overwritten by
        // an empty or zero reading.
        LetturaPrecedente(QStringLiteral("01002"), 77);
    }
    // The three totals add up to 30,25 + 0 + 10 = 40,25, the amount the tests expect on the
    // invoice, the payment and both balances. Changing a row here changes those figures throughout
    // the file.
    static RegistrazioneAcqua Bolletta(int pagamento)
    {
        RegistrazioneAcqua r;
        r.data = QStringLiteral("20240310");
        r.voce = QStringLiteral("Acqua");
        r.descrizione = QStringLiteral("Acqua primo trimestre");
        r.fornitore = QStringLiteral("00007");
        r.pagamento = pagamento;
        // The outer spaces are dropped by the registration: the cash journal must show the text
        // without them.
        r.descrizione_pagamento = QStringLiteral(" Pagamento Idraulica Rossi ");
        if (pagamento == PagamentoAcqua_Conto)
            r.conto = QStringLiteral("00001");
        // The payer is a five-character person code followed by one digit for the subject, so
        // "000022" is person 00002 with subject 2. The second row has no total and gives no
        // charge. The third has a total but reading 0, which counts as not read.
        r.righe = {{QStringLiteral("01001"), QStringLiteral("000022"), Currency(135), *Currency::parse(QStringLiteral("30,25"))},
                   {QStringLiteral("01002"), QStringLiteral("000031"), Currency(), Currency()},
                   {QStringLiteral("01002"), QStringLiteral("000031"), Currency(0), Currency(10)}};
        return r;
    }
    // Index 2 of valori_tabelle is where the registration puts the water reading; the other tables
    // of the unit must stay as they were.
    static double Lettura(const char* unita)
    {
        DatiUnita u;
        Prendi("edi", QLatin1String(unita), u);
        return u.valori_tabelle[2];
    }
};

// Follows one bill paid from the account through every archive. Three rows go in but only two
// charges come out, because the second row has no total.
TEST_F(RegistrazioneAcquaTest, OgniUnitaAddebitataHaRegistrazioneEAddebito)
{
    const EsitoRegistrazioneAcqua e = RegistraBollettaAcqua(Bolletta(PagamentoAcqua_Conto));
    ASSERT_TRUE(e.fatto) << e.messaggio.toStdString();
    EXPECT_EQ(e.movimenti, (std::vector<QString>{QStringLiteral("00000001"), QStringLiteral("00000002")}));
    EXPECT_EQ(e.scadenze, (std::vector<QString>{QStringLiteral("00000001"), QStringLiteral("00000002")}));

    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 2u);
    const DatiMovimento& m = mc[0].second;
    EXPECT_EQ(m.data, "20240310");
    EXPECT_EQ(m.voce_spesa, "Acqua");
    // A combined field is the plain value followed by the date, here "Acqua" and "20240310"; the
    // person, unit and account fields checked further down are built the same way.
    EXPECT_EQ(m.voce_data, "Acqua20240310");
    EXPECT_EQ(m.codice_nominativo, "00002");
    EXPECT_EQ(m.codice_fornitore, "00007");
    EXPECT_EQ(m.codice_unita, "01001");
    EXPECT_EQ(m.descrizione, "Acqua primo trimestre");
    EXPECT_EQ(m.tipo, TipoMovimento_SpesaIndividuale);
    EXPECT_EQ(m.pagata, 1);
    // Taken from the last digit of the payer: "000022" gives 2, and "000031" gives 1 for the
    // second movement.
    EXPECT_EQ(m.soggetto, 2);
    EXPECT_EQ(m.dare, 0.0);
    EXPECT_EQ(m.avere, 30.25);
    // The link runs both ways: the movement holds the number of its charge, and the charge holds
    // the number of its movement.
    EXPECT_EQ(m.numero_scadenza, "00000001");
    EXPECT_TRUE(m.numero_fattura.empty());
    EXPECT_TRUE(m.numero_movimento_cassa.empty());
    // The second movement comes from the third row of the bill, so positions in the archive do not
    // match positions in righe.
    EXPECT_EQ(mc[1].second.soggetto, 1);
    EXPECT_EQ(mc[1].second.codice_nominativo, "00003");

    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 2u);
    const DatiScadenza& s = sd[0].second;
    EXPECT_EQ(s.codice_nominativo, "00002");
    EXPECT_EQ(s.nominativo_data, "0000220240310");
    EXPECT_EQ(s.unita_data, "0100120240310");
    EXPECT_EQ(s.tipo, TipoScadenza_Addebito);
    EXPECT_EQ(s.soggetto, 2);
    EXPECT_EQ(s.addebito, 30.25);
    EXPECT_EQ(s.data_scadenza, "20240310");
    EXPECT_EQ(s.numero_movimento, "00000001");

    const auto sf = Tutti<DatiScadenzaFornitore>("sf");
    ASSERT_EQ(sf.size(), 2u);
    EXPECT_EQ(sf[0].first, QStringLiteral("00000001"));
    // One invoice covers the whole bill, 30,25 + 10 = 40,25, whatever the number of units charged.
    EXPECT_EQ(sf[0].second.importo_dovuto, 40.25);
    EXPECT_EQ(sf[0].second.data_pagamento, "20240310");
    // The payment is a supplier row of its own, with the amount paid and nothing due; its
    // description is the bill's with "Pagamento " put before it.
    EXPECT_EQ(sf[1].second.descrizione, "Pagamento Acqua primo trimestre");
    EXPECT_EQ(sf[1].second.importo_pagato, 40.25);
    EXPECT_EQ(sf[1].second.importo_dovuto, 0.0);

    const auto mca = Tutti<DatiMovimentoCassa>("mca");
    ASSERT_EQ(mca.size(), 1u);
    EXPECT_EQ(mca[0].second.descrizione, "Pagamento Idraulica Rossi");
    EXPECT_EQ(mca[0].second.avere, 40.25);
    const auto mcc = Tutti<DatiMovimentoConto>("mcc");
    ASSERT_EQ(mcc.size(), 1u);
    EXPECT_EQ(mcc[0].second.conto_data, "0000120240310");
    // A payment from the account also passes through the cash journal, so both balances fall by
    // 40,25: cash to 459,75 and the account to 959,75.
    EXPECT_DOUBLE_EQ(SaldoCassa(), 500 - 40.25);
    EXPECT_DOUBLE_EQ(SaldoConto("00001"), 1000 - 40.25);

    // The reading is stored; a unit not read keeps its stored reading.
    EXPECT_EQ(Lettura("01001"), 135.0);
    EXPECT_EQ(Lettura("01002"), 77.0);
}

// The added rows carry readings but no totals, so this exercises the storing of readings apart
// from the charges.
TEST_F(RegistrazioneAcquaTest, LettureDiMoltiUnitaSoloNellaTabella)
{
    // Some hundreds of units: each reading lands in its own unit and table,
    // nothing else of a unit changes.
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi")), h), 0);
        GruppoScritture g;
        for (int i = 1; i <= 300; ++i) {
            DatiUnita u;
            u.descrizione = "Unità " + std::to_string(i);
            u.valori_tabelle[2] = i;
            u.valori_tabelle[3] = 7;
            // Padding to three digits gives keys from 02001 to 02300, which leaves 02400 free to
            // stand for a unit that does not exist.
            ASSERT_EQ(Scrivi(h, QStringLiteral("02%1").arg(i, 3, 10, QLatin1Char('0')), u, 1), 0);
        }
        // The units are confirmed and the archive closed before the bill is registered, so the
        // registration starts from stored records.
        ASSERT_EQ(g.Conferma(), 0);
        ChiudiArchivio(h);
    }
    RegistrazioneAcqua r = Bolletta(PagamentoAcqua_NonPagato);
    // The expected readings start with the two fixture units: 01001 takes 135 from the bill, and
    // 01002 keeps its 77 because neither of its rows has a reading.
    std::map<QString, double> attese = {{QStringLiteral("01001"), 135}, {QStringLiteral("01002"), 77}};
    for (int i = 1; i <= 300; ++i) {
        const QString unita = QStringLiteral("02%1").arg(i, 3, 10, QLatin1Char('0'));
        double lettura = 1000 + i;
        if (i == 50)
            lettura = 50; // the reading stored already
        if (i == 150)
            lettura = 0; // not read: the stored reading stays
        r.righe.push_back({unita, QStringLiteral("000031"), Currency(lettura), Currency()});
        // Unit 02150 was stored with 150 and its row says 0, so 150 is expected; unit 02001 goes
        // from 1 to 1001.
        attese[unita] = i == 150 ? 150 : lettura;
    }
    // A unit that is not in the archive is passed over; the same unit twice
    // keeps the later reading.
    r.righe.push_back({QStringLiteral("02400"), QStringLiteral("000031"), Currency(5), Currency()});
    r.righe.push_back({QStringLiteral("02100"), QStringLiteral("000031"), Currency(600), Currency()});
    // Unit 02100 appears first with 1100 and then with 600, and the row further down the bill
    // wins.
    attese[QStringLiteral("02100")] = 600;

    ASSERT_TRUE(RegistraBollettaAcqua(r).fatto);
    const auto edi = Tutti<DatiUnita>("edi");
    // 300 units plus the two of the fixture make 302; a larger count would mean that 02400 had
    // been created.
    ASSERT_EQ(edi.size(), attese.size());
    for (const auto& [chiave, u] : edi) {
        SCOPED_TRACE(chiave.toStdString());
        ASSERT_TRUE(attese.count(chiave));
        EXPECT_EQ(u.valori_tabelle[2], attese[chiave]);
        if (chiave.startsWith(QLatin1String("02"))) {
            EXPECT_EQ(u.valori_tabelle[3], 7.0);
            EXPECT_EQ(u.descrizione, "Unità " + std::to_string(chiave.mid(2).toInt()));
        }
    }
    // Still only the two charges of the basic bill: a row with a reading and no total writes no
    // movement.
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);
}

TEST_F(RegistrazioneAcquaTest, UnitaIlleggibileSaltata)
{
    // A unit whose stored record is damaged cannot take its reading: it is
    // left as it is and the registration goes on with the others.
    ASSERT_EQ(test::SqlSuArchivio(NomeArchivio(QStringLiteral("edi")) + QStringLiteral(".ISM"),
                                  "UPDATE records SET data = x'01FFFF' WHERE pk = '01001'"),
              1);
    RegistrazioneAcqua r = Bolletta(PagamentoAcqua_NonPagato);
    // Gives the readable unit a new reading, so that the test can see the work carry on past the
    // damaged one: 77 must become 90.
    r.righe[2].attuale = Currency(90);
    const EsitoRegistrazioneAcqua e = RegistraBollettaAcqua(r);
    ASSERT_TRUE(e.fatto);
    // The damaged unit 01001 is still charged; only its reading is skipped.
    EXPECT_EQ(e.movimenti.size(), 2u);
    EXPECT_EQ(Lettura("01002"), 90.0);
}

TEST_F(RegistrazioneAcquaTest, PagamentoDecideLeRighe)
{
    struct Caso { int pagamento; const char* fornitore; size_t sf, mca, mcc; double cassa; };
    const Caso casi[] = {
        {PagamentoAcqua_NonPagato, "00007", 1, 0, 0, 500},
        {PagamentoAcqua_Contanti, "", 0, 1, 0, 500 - 40.25},
    };
    // Without the reset the invoice left by the unpaid case would still be there when the cash
    // case expects no supplier rows.
    for (const Caso& c : casi) {
        ChiudiArchivio(arch_pr);
        SetUp(); // archives emptied again
        RegistrazioneAcqua r = Bolletta(c.pagamento);
        r.fornitore = QLatin1String(c.fornitore);
        ASSERT_TRUE(RegistraBollettaAcqua(r).fatto);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), c.sf);
        EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), c.mca);
        EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), c.mcc);
        EXPECT_DOUBLE_EQ(SaldoCassa(), c.cassa);
        // An unpaid bill leaves its movements marked 0; either kind of payment marks them 1.
        EXPECT_EQ(Tutti<DatiMovimento>("mc")[0].second.pagata, c.pagamento == PagamentoAcqua_NonPagato ? 0 : 1);
    }
}

TEST_F(RegistrazioneAcquaTest, RifiutiPrimaDiScrivere)
{
    // A refusal is either the engine's message for the window to show, or
    // told by the engine itself (a supplier or an account no longer
    // registered): never both.
    struct Caso { void (*guasta)(RegistrazioneAcqua&); const char* messaggio; const char* detto; };
    const Caso casi[] = {
        {[](RegistrazioneAcqua& r) { r.righe[2].totale = Currency(-1); }, "Non possono essere registrati importi negativi", ""},
        {[](RegistrazioneAcqua& r) { r.voce = QStringLiteral("Gas"); }, "La voce di spesa \"Gas\" non è stata trovata", ""},
        {[](RegistrazioneAcqua& r) { r.fornitore = QStringLiteral("00099"); }, "",
         "Il fornitore scelto non risulta più registrato: nel frattempo è stato cancellato da un'altra postazione, "
         "oppure gli archivi della gestione sono stati sostituiti (ad esempio con il ripristino di un backup). Nulla "
         "è stato registrato."},
        {[](RegistrazioneAcqua& r) { r.conto = QStringLiteral("00099"); }, "",
         "Il conto corrente scelto non risulta più registrato: nel frattempo è stato cancellato da un'altra "
         "postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio con il ripristino di un "
         "backup). Nulla è stato registrato."},
        {[](RegistrazioneAcqua& r) { r.righe[0].pagante = QStringLiteral("     1"); },
         "La bolletta non è stata registrata: l'unità \"01001\" non ha né proprietario né inquilino, e il suo "
         "importo non sarebbe addebitato a nessuno. Registrare chi la occupa prima di registrare la bolletta: nulla "
         "è stato scritto.", ""},
        {[](RegistrazioneAcqua& r) { for (auto& riga : r.righe) riga.totale = Currency(); }, "", ""},
    };
    // There is no reset between cases: a refusal writes nothing, so each case finds the archives
    // as the first did. The last case, with no amount at all, is refused with both texts empty.
    for (const Caso& c : casi) {
        RegistrazioneAcqua r = Bolletta(PagamentoAcqua_Conto);
        c.guasta(r);
        MessaggiRegistrati detti;
        const EsitoRegistrazioneAcqua e = RegistraBollettaAcqua(r);
        EXPECT_FALSE(e.fatto);
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
        // Joining the texts makes a second message show up as a difference, and gives an empty
        // string when nothing was said.
        EXPECT_EQ(detti.testi().join(u'|'), QString::fromUtf8(c.detto));
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        EXPECT_EQ(Lettura("01001"), 0.0);
        EXPECT_DOUBLE_EQ(SaldoCassa(), 500);
    }
}

TEST_F(RegistrazioneAcquaTest, AddebitoConChiaveOccupataVaMilleAvanti)
{
    // Occupies the number the first charge would take, so 1 + 1000 gives 00001001.
    Metti("sd", QStringLiteral("00000001"), DatiScadenza{});
    const EsitoRegistrazioneAcqua e = RegistraBollettaAcqua(Bolletta(PagamentoAcqua_NonPagato));
    ASSERT_TRUE(e.fatto);
    EXPECT_EQ(e.scadenze[0], QStringLiteral("00001001"));
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", e.movimenti[0], m));
    // The movement must point to the number actually used, not to the one first tried.
    EXPECT_EQ(m.numero_scadenza, "00001001");
}

TEST_F(RegistrazioneAcquaTest, OgniChiaveOccupataVaMilleAvanti)
{
    // A key already taken in the invoices, the cash journal or the account
    // movements moves that record a thousand on, as for the charges; an
    // invoice moved on keeps its payment on the number after it.
    struct Caso { const char* archivio; const char* occupata; const char* fattura; const char* pagamento;
                  const char* cassa; const char* conto; };
    // After the archive and the key occupied in it come the keys expected for invoice, payment,
    // cash and account rows. With invoice 1 taken, the invoice moves to 1001 and the payment
    // follows at 1002, though 2 is free. With only 2 taken, the invoice stays at 1 and the payment
    // alone moves to 1002.
    const Caso casi[] = {
        {"sf", "00000001", "00001001", "00001002", "00000001", "00000001"},
        {"sf", "00000002", "00000001", "00001002", "00000001", "00000001"},
        {"mca", "00000001", "00000001", "00000002", "00001001", "00000001"},
        {"mcc", "00000001", "00000001", "00000002", "00000001", "00001001"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.archivio) + " " + c.occupata);
        ChiudiArchivio(arch_pr);
        SetUp(); // archives emptied again
        if (QLatin1String(c.archivio) == QLatin1String("sf"))
            Metti("sf", QLatin1String(c.occupata), DatiScadenzaFornitore{});
        else if (QLatin1String(c.archivio) == QLatin1String("mca"))
            Metti("mca", QLatin1String(c.occupata), DatiMovimentoCassa{});
        else
            Metti("mcc", QLatin1String(c.occupata), DatiMovimentoConto{});
        ASSERT_TRUE(RegistraBollettaAcqua(Bolletta(PagamentoAcqua_Conto)).fatto);
        DatiScadenzaFornitore f, p;
        ASSERT_TRUE(Prendi("sf", QLatin1String(c.fattura), f));
        EXPECT_EQ(f.importo_dovuto, 40.25);
        ASSERT_TRUE(Prendi("sf", QLatin1String(c.pagamento), p));
        EXPECT_EQ(p.importo_pagato, 40.25);
        DatiMovimentoCassa mca;
        ASSERT_TRUE(Prendi("mca", QLatin1String(c.cassa), mca));
        EXPECT_EQ(mca.avere, 40.25);
        DatiMovimentoConto mcc;
        ASSERT_TRUE(Prendi("mcc", QLatin1String(c.conto), mcc));
        EXPECT_EQ(mcc.avere, 40.25);
        // Moving a record to another key must not change the amount taken from the account, nor
        // take it twice.
        EXPECT_DOUBLE_EQ(SaldoConto("00001"), 1000 - 40.25);
    }
}

TEST_F(RegistrazioneAcquaTest, ScritturaFallitaAnnullaTutto)
{
    // The second unit's registration finds its key and the key + 1000 taken.
    Metti("mc", QStringLiteral("00000002"), DatiMovimento{});
    // With 1002 taken as well, the single jump of a thousand has nowhere to land and the write
    // fails; the first unit, on key 1, had no such obstacle.
    Metti("mc", QStringLiteral("00001002"), DatiMovimento{});
    MessaggiRegistrati messaggi;
    const EsitoRegistrazioneAcqua e = RegistraBollettaAcqua(Bolletta(PagamentoAcqua_Conto));
    EXPECT_FALSE(e.fatto);
    // Said in words, in one box: the window adds none.
    EXPECT_EQ(messaggi.testi(), QStringList{Testo_chiavi_occupate(kArchivioMovimentiSpese,
                                                                  {QStringLiteral("00000002"),
                                                                   QStringLiteral("00001002")})});
    EXPECT_TRUE(e.messaggio.isEmpty());
    // The two rows are the ones planted above; a third would be the first unit's movement
    // surviving the roll-back.
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
    EXPECT_EQ(Lettura("01001"), 0.0);
    EXPECT_DOUBLE_EQ(SaldoCassa(), 500);
    EXPECT_DOUBLE_EQ(SaldoConto("00001"), 1000);
}

TEST_F(RegistrazioneAcquaTest, FatturaOPagamentoNonScrittiAnnullanoLeUnita)
{
    // The invoice, the cash journal or the account movement finds its key
    // and the key + 1000 taken: the charges and readings already written go.
    const struct {
        const char* archivio;
        int16_t errore; // its number in the reports
    } casi[] = {{"sf", kArchivioScadenzeFornitori}, {"mca", kArchivioMovimentiCassa}, {"mcc", kArchivioMovimentiConti}};
    for (const auto& [archivio, errore] : casi) {
        SCOPED_TRACE(archivio);
        ChiudiArchivio(arch_pr);
        SetUp();
        // Both the first key and the one a thousand on are occupied, so the record of the archive
        // under test cannot be placed.
        for (const char* chiave : {"00000001", "00001001"}) {
            if (QLatin1String(archivio) == QLatin1String("sf"))
                Metti("sf", QLatin1String(chiave), DatiScadenzaFornitore{});
            else if (QLatin1String(archivio) == QLatin1String("mca"))
                Metti("mca", QLatin1String(chiave), DatiMovimentoCassa{});
            else
                Metti("mcc", QLatin1String(chiave), DatiMovimentoConto{});
        }
        MessaggiRegistrati messaggi;
        const EsitoRegistrazioneAcqua e = RegistraBollettaAcqua(Bolletta(PagamentoAcqua_Conto));
        EXPECT_FALSE(e.fatto);
        EXPECT_EQ(messaggi.testi(), QStringList{Testo_chiavi_occupate(
                                        errore, {QStringLiteral("00000001"), QStringLiteral("00001001")})});
        EXPECT_TRUE(e.messaggio.isEmpty());
        // The result must not hand back numbers of movements that were undone.
        EXPECT_TRUE(e.movimenti.empty());
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        EXPECT_EQ(Lettura("01001"), 0.0);
        // For "sf" the two rows are the planted ones; in the other cases none may remain, so the
        // invoice does not outlive a failed payment.
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), QLatin1String(archivio) == QLatin1String("sf") ? 2u : 0u);
        EXPECT_DOUBLE_EQ(SaldoCassa(), 500);
        EXPECT_DOUBLE_EQ(SaldoConto("00001"), 1000);
    }
}

} // namespace
} // namespace zp::test
