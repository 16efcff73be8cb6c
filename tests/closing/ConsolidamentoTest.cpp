// The consolidation: supplier rows, cash, account and fund balances carried,
// the opening dues from the final balance with the total, the period
// marked; a failure leaves nothing and a second run is refused while the
// next period holds the carried rows.
#include "closing/AperturaGestione.h"
#include "support/ArchivioGrezzo.h"
#include "closing/Consolidamento.h"
#include "expenses/Registrazione.h"
#include "storage/records/DatiVoceSpesa.h"

#include "AperturaArchivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/GruppoScritture.h"

#include <QFile>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zp;
using zp::test::ContatoreApertura;
using zp::test::LeggiApertura;
using zp::test::ApriGestione2026;
using zp::test::ScriviApertura;
using zp::test::CassaContoFondoApertura;
using zp::test::MovimentoApertura;
using zp::test::UnitaApertura;

namespace {

// Fixture with a filled current period and an already opened next one, "02". The tests lean on the
// helpers' defaults: ScriviApertura without a fourth argument writes to the current period, while
// LeggiApertura and ContaApertura read the next one. That is why "sf" can count 0 after a failed
// run although the current period holds supplier rows.
class ConsolidamentoTest : public test::AperturaPeriodo {
public:
    // The order matters: what is written before ApriGestione2026 has its counterpart in the next
    // period, what follows it has not. Moving a record across that call changes which balances
    // find a place to go.
    void SetUp() override
    {
        test::AperturaPeriodo::SetUp();
        rec_condo = DatiCondominio{};
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 2;

        // The last two figures are paid and due. Alfa is still owed 1200 - 1000 = 200, Beta has
        // been overpaid by 200, and Gamma is even at 500, the case that must produce no carried
        // row.
        Fornitore("00055", "Alfa", 1000, 1200);
        Fornitore("00056", "Beta", 1200, 1000);
        Fornitore("00057", "Gamma", 500, 500);

        CassaContoFondoApertura(12345); // the cash record's own figure is not used for the balance

        UnitaApertura("01001", "00051", "00060");
        UnitaApertura("01002", "00052", "");

        // The messages are cleared after this step, so whatever a test finds in them comes from
        // its own calls and not from the opening.
        ASSERT_TRUE(ApriGestione2026());
        messaggi.azzera();

        // Added after the next period was opened: a supplier still gets its
        // row, an account is not there to take its balance.
        Fornitore("00058", "Delta", 0, 70);
        // A balance of 200 + 100.25 = 300.25 with no "00059" in the next period: the consolidation
        // has to name the account as missing and still succeed.
        DatiContoCorrente c{};
        c.descrizione = "Posta";
        c.saldo_precedente = 200;
        c.saldo_movimenti = 100.25;
        ScriviApertura("cc", QStringLiteral("00059"), c);
    }

    // Writes the supplier and two ledger rows, one with the amount due and one with the amount
    // paid, so the balance has to be summed over rows and cannot be read from a single one.
    static void Fornitore(const char* codice, const char* nome, double pagato, double dovuto)
    {
        DatiFornitore f{};
        f.nominativo = nome;
        ScriviApertura("ff", QLatin1String(codice), f);
        // Static, so the numbering runs on from one test to the next within a process. Tests must
        // not count on the keys of these current period rows, just on their number, two per
        // supplier.
        static int numero = 0;
        DatiScadenzaFornitore r{};
        r.codice_fornitore = codice;
        r.importo_dovuto = dovuto;
        ScriviApertura("sf", QStringLiteral("%1").arg(++numero, 8, 10, QLatin1Char('0')), r);
        // The same record is reused for the payment, so the due amount goes back to zero first;
        // otherwise it would count twice.
        r.importo_dovuto = 0;
        r.importo_pagato = pagato;
        ScriviApertura("sf", QStringLiteral("%1").arg(++numero, 8, 10, QLatin1Char('0')), r);
    }
    // Builds the options from the archives as they stand at the call. Suppliers or accounts
    // written afterwards are not in the lists, so a test calls this when its data is complete.
    OpzioniConsolidamento Opzioni(bool genera)
    {
        OpzioniConsolidamento o;
        o.genera_scadenze = genera;
        o.piano.numero_rate = 2;
        // Starting from the 31st exercises the end of the month: the second instalment falls on 28
        // February, as the dues test checks.
        o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 2);
        o.elenchi = LeggiElenchiConsolidamento();
        return o;
    }
};

TEST_F(ConsolidamentoTest, CarriesSuppliersCashAccountsAndFundsAndMarksThePeriod)
{
    const ElenchiConsolidamento e = LeggiElenchiConsolidamento();
    // The order is by name, Alfa, Beta, Delta, Gamma, which puts 00058 before 00057. Gamma is
    // listed although its balance is zero; the zero is left out later, when the rows are written.
    EXPECT_EQ(e.fornitori, (QStringList{"00055", "00056", "00058", "00057"}));
    EXPECT_EQ(e.conti, (QStringList{"00050", "00059"}));
    EXPECT_EQ(e.fondi, (QStringList{"Fondo lavori"}));

    // A recognisable total placed in the next period beforehand, to show that a run without dues
    // does not touch it.
    DatiGestione g = GestioneApertura("02");
    g.saldo_precedente = 55;
    ScriviApertura("ges", QStringLiteral("1"), g, "02");

    const EsitoConsolidamento esito = Consolida(Opzioni(false));
    ASSERT_TRUE(esito.riuscito);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    // An account without a counterpart is returned in the outcome and not reported as a message,
    // so both this list and the empty messages are checked.
    EXPECT_EQ(esito.mancanti, (QStringList{"Conto corrente: Posta"}));

    auto sf = LeggiApertura<DatiScadenzaFornitore>("sf");
    // Four suppliers were chosen, three rows come out: Gamma's 500 - 500 leaves nothing to carry.
    ASSERT_EQ(sf.size(), 3u);
    const DatiScadenzaFornitore& alfa = sf["00000001"];
    EXPECT_EQ(alfa.codice_fornitore, "00055");
    EXPECT_EQ(alfa.importo_dovuto, 200);
    EXPECT_EQ(alfa.importo_pagato, 0);
    EXPECT_EQ(alfa.data, "20260101");
    // The supplier's code followed by the date, "00055" + "20260101"; it has to agree with the two
    // separate fields above.
    EXPECT_EQ(alfa.fornitore_data, "0005520260101");
    EXPECT_EQ(alfa.descrizione, "Saldo precedente gestione");
    EXPECT_EQ(alfa.tipo, TipoScadenzaFornitore_SaldoPrecedente);
    EXPECT_EQ(alfa.pagata, 0);
    EXPECT_EQ(sf["00000002"].codice_fornitore, "00056");
    // Beta's balance is 1000 - 1200 = -200. It is carried as a positive amount on the paid side,
    // not as a negative due.
    EXPECT_EQ(sf["00000002"].importo_pagato, 200);
    EXPECT_EQ(sf["00000003"].codice_fornitore, "00058");
    EXPECT_EQ(sf["00000003"].importo_dovuto, 70);
    // The stored counter is the last number given out, so the next supplier row of the new period
    // takes 4.
    EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr")["sf"].valore, 3);

    auto cas = LeggiApertura<DatiCassa>("cas");
    EXPECT_EQ(cas["1"].saldo_precedente, 150);
    auto cc = LeggiApertura<DatiContoCorrente>("cc");
    EXPECT_EQ(cc["00050"].saldo_precedente, 300.25);
    EXPECT_EQ(cc["00050"].descrizione, "Banca");
    EXPECT_EQ(cc.count("00059"), 0u);
    EXPECT_EQ(LeggiApertura<DatiFondo>("fon")["Fondo lavori"].saldo_precedente, 7);

    // Without the dues: no rows in "sd", the total left as it was.
    EXPECT_EQ(test::ContaApertura("sd"), 0);
    EXPECT_EQ(GestioneApertura("02").saldo_precedente, 55);
    EXPECT_TRUE(GestioneConsolidata());

    // The next period now holds carried rows.
    EXPECT_EQ(SaldiGiaRiportati(), std::optional<bool>(true));
}

TEST_F(ConsolidamentoTest, OpeningDuesFromTheFinalBalanceAndTheTotalCarried)
{
    // The last two figures are the amount received and the amount charged. The owner of 01001 ends
    // at 300 owed, its tenant at 100 - 40 = 60 in credit, and the owner of 01002 at 99.99 owed.
    MovimentoApertura("00000001", TipoMovimento_SpesaIndividuale, "01001", TipoPagante_Proprietario, 0, 300);
    MovimentoApertura("00000002", TipoMovimento_SpesaIndividuale, "01001", TipoPagante_Inquilino, 0, 40);
    MovimentoApertura("00000003", TipoMovimento_Incasso, "01001", TipoPagante_Inquilino, 100, 0);
    MovimentoApertura("00000004", TipoMovimento_SpesaIndividuale, "01002", TipoPagante_Proprietario, 0, 99.99);
    ContatoreApertura("mc", 4);
    ContatoreApertura("sf", 8);

    // False is a real answer, "looked and found none"; an empty optional would mean that the check
    // could not be made.
    EXPECT_EQ(SaldiGiaRiportati(), std::optional<bool>(false));
    int massimo = -1, passi = 0;
    OpzioniConsolidamento o = Opzioni(true);
    // Both callbacks write to locals of this test by reference, so they have to stay in scope
    // until Consolida returns.
    o.inizio = [&](int m) { massimo = m; };
    o.avanzamento = [&] { ++passi; };
    const EsitoConsolidamento esito = Consolida(o);
    ASSERT_TRUE(esito.riuscito);
    EXPECT_EQ(massimo, 4 + 8); // "mc" 4 and "sf" 8 in this folder
    // The steps may fall short of the announced maximum but not pass it, or a progress bar driven
    // by them would overrun.
    EXPECT_LE(passi, massimo);
    EXPECT_GT(passi, 0);

    auto sd = LeggiApertura<DatiScadenza>("sd");
    // Two instalments for each of the two owners in debt and a single row for the tenant: a credit
    // is not split, and its row is already marked settled.
    ASSERT_EQ(sd.size(), 5u);
    EXPECT_EQ(sd["00000001"].codice_nominativo, "00051");
    EXPECT_EQ(sd["00000001"].addebito, 150);
    EXPECT_EQ(sd["00000001"].descrizione, "Saldo precedente gestione 1° rata");
    EXPECT_EQ(sd["00000002"].data, "20260228");
    EXPECT_EQ(sd["00000003"].codice_nominativo, "00060");
    EXPECT_EQ(sd["00000003"].accredito, 60);
    EXPECT_EQ(sd["00000003"].saldata, 1);
    EXPECT_EQ(sd["00000004"].addebito, 50); // 99.99 / 2 = 49.995 -> 50.00
    EXPECT_EQ(sd["00000005"].addebito, 50);
    // The total is 339.99, taken from the balances themselves. Summing the rows would give 150 +
    // 150 - 60 + 50 + 50 = 340, a cent more, because each half of 99.99 is rounded up.
    EXPECT_EQ(GestioneApertura("02").saldo_precedente, 300 - 60 + 99.99);
    EXPECT_EQ(SaldiGiaRiportati(), std::optional<bool>(true));
}

TEST_F(ConsolidamentoTest, ASupplierRowMeetingATakenNumberMovesTheCounterOn)
{
    // A row another workstation wrote meanwhile under the first number.
    DatiScadenzaFornitore altra{};
    // No counter is moved for this row, so the consolidation's first number, 1, collides with it.
    altra.descrizione = "Fattura";
    ScriviApertura("sf", QStringLiteral("00000001"), altra, "02");
    ASSERT_TRUE(Consolida(Opzioni(false)).riuscito);
    auto sf = LeggiApertura<DatiScadenzaFornitore>("sf");
    std::vector<std::string> chiavi;
    for (const auto& [k, r] : sf)
        chiavi.push_back(k);
    // After the collision the numbering jumps ahead by a thousand, from 1 to 1001, and then goes
    // on by one. The row already there keeps its number and its contents.
    EXPECT_EQ(chiavi, (std::vector<std::string>{"00000001", "00001001", "00001002", "00001003"}));
    EXPECT_EQ(sf["00000001"].descrizione, "Fattura");
    EXPECT_EQ(sf["00001001"].codice_fornitore, "00055");
}

TEST_F(ConsolidamentoTest, PreviousHoldersAreListedByNameWithWhatTheyOwe)
{
    DatiNominativo p{};
    p.nominativo = "Rossi Mario";
    // Just 00051 gets a name record. 00099 has none, so its line must fall back to the bare code.
    ScriviApertura("pp", QStringLiteral("00051"), p);
    const QString testo = TestoTitolariPrecedenti(
        {{QStringLiteral("01001"), Titolare::PrecedenteProprietario, QStringLiteral("00051"), Currency(1234.5)},
         {QStringLiteral("01002"), Titolare::PrecedenteInquilino, QStringLiteral("00099"), Currency(-20)}});
    const QStringList righe = testo.split(QStringLiteral("\r\n"));
    // One line ahead of the two holders. The size also shows that no line break follows the last
    // holder, since that would add an empty piece to the split.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[1], QStringLiteral("Unità 01001, precedente proprietario Rossi Mario: 1.234,50"));
    EXPECT_EQ(righe[2], QStringLiteral("Unità 01002, precedente inquilino 00099: -20,00"));
    // With no holders the text is empty, without even the leading line, so a caller can test it
    // for emptiness.
    EXPECT_EQ(TestoTitolariPrecedenti({}), QString());
}

TEST_F(ConsolidamentoTest, AFailedWriteLeavesNothingAndThePeriodUnmarked)
{
    // The next period's funds can no longer be opened: the step after the
    // suppliers, the cash and the accounts fails.
    const QString fon = NomeArchivio(QStringLiteral("fon"), codice_condominio, QStringLiteral("02"));
    for (const char* estensione : {".ISM", ".ISD", ".ISF"})
        QFile::remove(fon + QLatin1String(estensione));
    // The archive is put back as a file with unreadable contents, so the opening meets something
    // present but damaged.
    QFile f(fon + QStringLiteral(".ISM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("rovinato");
    f.close();

    const EsitoConsolidamento esito = Consolida(Opzioni(false));
    EXPECT_FALSE(esito.riuscito);
    EXPECT_FALSE(messaggi.vuoto()); // the failed open was reported
    // The supplier rows come before the funds in the run, so a zero here shows that work already
    // done was undone, and not merely that it had not started.
    EXPECT_EQ(test::ContaApertura("sf"), 0);
    EXPECT_EQ(LeggiApertura<DatiCassa>("cas")["1"].saldo_precedente, 0);
    EXPECT_EQ(LeggiApertura<DatiContoCorrente>("cc")["00050"].saldo_precedente, 0);
    EXPECT_FALSE(GestioneConsolidata());
    // The next period can still be read and holds no carried rows, hence a plain false and not an
    // empty answer.
    EXPECT_EQ(SaldiGiaRiportati(), std::optional<bool>(false));
}

TEST_F(ConsolidamentoTest, CarriedRowsCannotBeRuledOutWhenTheNextPeriodCannotBeRead)
{
    // An opening due the check cannot read: no answer, reported, rather
    // than "none carried", which would let the balances be carried twice.
    DatiScadenza r{};
    r.tipo = TipoScadenza_SaldoPrecedenteProprietario;
    ScriviApertura("sd", QStringLiteral("0000000001"), r, QStringLiteral("02"));
    const QString sd = NomeArchivio(QStringLiteral("sd"), codice_condominio, QStringLiteral("02"));
    // The update has no condition, so it replaces the contents of every record while the keys
    // stay: the row is still found, but cannot be decoded.
    ASSERT_GE(test::SqlSuArchivio(sd + QStringLiteral(".ISM"), "UPDATE records SET data = x'01FFFF'"), 0);
    EXPECT_EQ(SaldiGiaRiportati(), std::nullopt);
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("lettura dati")));

    // The suppliers' ledger of the next period gone: no answer either.
    messaggi.azzera();
    const QString sf = NomeArchivio(QStringLiteral("sf"), codice_condominio, QStringLiteral("02"));
    for (const char* estensione : {".ISM", ".ISD", ".ISF"})
        QFile::remove(sf + QLatin1String(estensione));
    EXPECT_EQ(SaldiGiaRiportati(), std::nullopt);
    EXPECT_FALSE(messaggi.vuoto());
}

TEST_F(ConsolidamentoTest, LireCarriedIntoAEuroPeriodAreAlwaysConverted)
{
    gestione_euro = 0;
    DatiContoCorrente c{};
    c.descrizione = "Banca";
    // At the fixed rate of 1936.27 lire to the euro this is exactly 1000 euro, so no rounding
    // enters the account's check.
    c.saldo_precedente = 1936270;
    ScriviApertura("cc", QStringLiteral("00050"), c);
    DatiCassa cassa{};
    cassa.saldo_precedente = 1;
    ScriviApertura("cas", QStringLiteral("1"), cassa);
    // Blank movements under these two numbers leave the cash with its opening lira alone. 1 /
    // 1936.27 is about 0.0005, which rounds to 0.00 euro.
    for (const char* k : {"00000001", "00000002"})
        ScriviApertura("mca", QLatin1String(k), DatiMovimentoCassa{});

    OpzioniConsolidamento o = Opzioni(false);
    // An empty choice of suppliers is valid: the run succeeds and carries the other balances.
    o.elenchi.fornitori.clear();
    ASSERT_TRUE(Consolida(o).riuscito);
    EXPECT_EQ(LeggiApertura<DatiContoCorrente>("cc")["00050"].saldo_precedente, 1000);
    EXPECT_EQ(LeggiApertura<DatiCassa>("cas")["1"].saldo_precedente, 0);
}

// An expense of 1.25 of the next period from the supplier "00055", paid
// from cash through the account "00050".
Registrazione SpesaSuccessiva(int n)
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(1.25);
    DatiMovimento& m = r.movimento;
    m.data = "20260310";
    m.voce_spesa = "Pulizia scale";
    // Joined from the two fields set just before, so it must follow both assignments.
    m.voce_data = m.voce_spesa + m.data;
    m.descrizione = QStringLiteral("Pulizia %1").arg(n).toStdString();
    m.tipo = TipoMovimento_SpesaDaRipartire;
    // The same 1.25 goes into the movement and the cash side, and the final sums depend on it. It
    // has an exact binary form, so multiplying it by the number of registrations adds no error.
    m.avere = 1.25;
    m.codice_fornitore = "00055";
    m.pagata = 1;
    r.fornitore = QStringLiteral("00055");
    r.pagata = true;
    r.cassa = true;
    r.descrizione_cassa = QStringLiteral("Pagamento pulizia %1").arg(n);
    r.cassa_avere = Currency(1.25);
    r.conto = QStringLiteral("00050");
    r.descrizione_conto = r.descrizione_cassa;
    return r;
}

// The consolidation while another workstation registers expenses in the
// next period, one after the other from before the consolidation begins
// until after it ends: both go through (the consolidation takes its
// archives together, in the store's order, and waits its turn as the
// registrations do), and the next period's books add up: every registration
// whole, the cash and the account carrying both the balance carried and
// every registration's movement.
TEST_F(ConsolidamentoTest, WhileAnotherWorkstationRegistersInTheNextPeriodBothGoThroughAndTheBooksAddUp)
{
    MovimentoApertura("00000001", TipoMovimento_SpesaIndividuale, "01001", TipoPagante_Proprietario, 0, 300);
    MovimentoApertura("00000002", TipoMovimento_SpesaIndividuale, "01002", TipoPagante_Proprietario, 0, 99.99);
    ContatoreApertura("mc", 2);
    // Many suppliers with a balance: the consolidation writes their rows for
    // a while, and the registrations run meanwhile.
    const int fornitori = 3000;
    {
        int32_t ff = 0, sf = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff")), ff), 0);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sf")), sf), 0);
        // One write group spans both archives; the rows are confirmed together, before the
        // archives are closed.
        GruppoScritture gruppo;
        for (int i = 0; i < fornitori; ++i) {
            // Codes run from 10000 to 12999, clear of the fixture's 00055 to 00058. The ledger
            // keys start at 90000000, clear of the running numbers that Fornitore hands out.
            const QString codice = QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0'));
            DatiFornitore f{};
            f.nominativo = QStringLiteral("Fornitore %1").arg(codice).toStdString();
            ASSERT_EQ(Scrivi(ff, codice, f, 0), 0);
            DatiScadenzaFornitore r{};
            r.codice_fornitore = codice.toStdString();
            r.importo_dovuto = 10;
            ASSERT_EQ(Scrivi(sf, QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')), r, 0), 0);
        }
        ASSERT_EQ(gruppo.Conferma(), 0);
        ChiudiArchivio(sf);
        ChiudiArchivio(ff);
    }
    const OpzioniConsolidamento opzioni = Opzioni(true);
    ASSERT_EQ(opzioni.elenchi.fornitori.size(), 4 + fornitori);
    // The item the registrations name.
    DatiVoceSpesa pulizia{};
    pulizia.descrizione = "Pulizia scale";
    pulizia.numero_tabella = 1;
    pulizia.percentuale_proprietario = 100;
    ScriviApertura("spe", QStringLiteral("Pulizia scale"), pulizia);

    // No connection of this process goes into the other one.
    ChiudiArchivio(arch_pr);
    // Parent and child each open their own counters archive after the fork, the child once it has
    // switched to period "02".
    arch_pr = 0;
    // One pipe brings back the ready byte and later the count of registrations; the other carries
    // the signal to stop.
    int dal_figlio[2], al_figlio[2];
    ASSERT_EQ(::pipe(dal_figlio), 0);
    ASSERT_EQ(::pipe(al_figlio), 0);
    // Buffered output would be copied into the child by the fork and could then be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The other workstation, in the next period.
        codice_gestione = QStringLiteral("02");
        inizio_gestione = QStringLiteral("20260101");
        fine_gestione = QStringLiteral("20261231");
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            ::_exit(2);
        int32_t fatte = 0;
        for (;;) {
            if (!Registra(SpesaSuccessiva(fatte)).fatto) {
                std::fprintf(stderr, "registration %d: %s\n", fatte, messaggi.testi().join('|').toStdString().c_str());
                ::_exit(1);
            }
            // The ready byte goes out after the first complete registration, so the consolidation
            // starts with the other process known to be at work.
            if (++fatte == 1)
                (void)!::write(dal_figlio[1], "r", 1);
            // Until the consolidation has ended.
            pollfd fine{al_figlio[0], POLLIN, 0};
            // The wait of a millisecond paces the loop as well as watching for the stop byte. It
            // comes between registrations, so none is cut short and the count covers them all.
            if (::poll(&fine, 1, 0) > 0)
                break;
        }
        (void)!::write(dal_figlio[1], &fatte, sizeof fatte);
        ::_exit(0);
    }
    char pronto = 0;
    ASSERT_EQ(::read(dal_figlio[0], &pronto, 1), 1);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);

    // The outcome is asserted further down, after the child has been stopped and collected: a
    // failed ASSERT returns from the test at once and would leave the child registering.
    const EsitoConsolidamento esito = Consolida(opzioni);

    (void)!::write(al_figlio[1], "f", 1);
    int32_t fatte = 0;
    ASSERT_EQ(::read(dal_figlio[0], &fatte, sizeof fatte), static_cast<ssize_t>(sizeof fatte));
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    for (int f : {dal_figlio[0], dal_figlio[1], al_figlio[0], al_figlio[1]})
        ::close(f);
    // The exit status has a meaning only if the process ended by itself, so this is established
    // first.
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "a registration failed";
    std::printf("registrations meanwhile: %d\n", fatte);
    ASSERT_TRUE(esito.riuscito) << messaggi.testi().join('|').toStdString();
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_TRUE(GestioneConsolidata());

    const auto mc = LeggiApertura<DatiMovimento>("mc");
    const auto mca = LeggiApertura<DatiMovimentoCassa>("mca");
    const auto mcc = LeggiApertura<DatiMovimentoConto>("mcc");
    const auto sf = LeggiApertura<DatiScadenzaFornitore>("sf");
    // The two expenses of the current period are not carried over as movements; what "mc" holds
    // here is the other process's work alone.
    ASSERT_EQ(mc.size(), static_cast<size_t>(fatte));
    EXPECT_EQ(mca.size(), mc.size());
    EXPECT_EQ(mcc.size(), mc.size());
    for (const auto& [k, m] : mc) {
        // Each expense names its cash movement, its account movement and its two supplier rows. A
        // missing one would mean a registration written in part, or a number lost to the
        // consolidation.
        EXPECT_EQ(mca.count(m.numero_movimento_cassa), 1u) << k;
        EXPECT_EQ(mcc.count(m.numero_movimento_conto), 1u) << k;
        EXPECT_EQ(sf.count(m.numero_fattura), 1u) << k;
        EXPECT_EQ(sf.count(m.numero_pagamento), 1u) << k;
    }
    // The suppliers' balances carried, two rows per registration.
    EXPECT_EQ(sf.size(), static_cast<size_t>(3 + fornitori) + 2u * mc.size());
    EXPECT_EQ(test::ContaApertura("sd"), esito.scadenze.righe);
    EXPECT_GT(esito.scadenze.righe, 0);

    Currency movimenti;
    for (const auto& [k, r] : mca)
        movimenti += Currency(r.dare) - Currency(r.avere);
    // Eight registrations, for example, make -10.00.
    EXPECT_EQ(movimenti, Currency(-1.25 * fatte));
    const DatiCassa cassa = LeggiApertura<DatiCassa>("cas")["1"];
    // The two processes update different fields of the same record: the consolidation the opening
    // balance, the registrations the movements. Checking both shows that neither wrote back an old
    // copy over the other's change.
    EXPECT_EQ(Currency(cassa.saldo_precedente), Currency(150));
    EXPECT_EQ(Currency(cassa.saldo_movimenti), movimenti);
    const DatiContoCorrente conto = LeggiApertura<DatiContoCorrente>("cc")["00050"];
    EXPECT_EQ(Currency(conto.saldo_precedente), Currency(300.25));
    EXPECT_EQ(Currency(conto.saldo_movimenti), movimenti);
}

} // namespace
