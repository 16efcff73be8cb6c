// Full payments and payments on account, their cancellations, manual due
// dates and previous-period balances.
#include "FixtureFornitori.h"

#include "storage/Formato.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"
#include "suppliers/ANNSCAFO.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/PagamentiFornitori.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "suppliers/REGSCAF2.h"
#include "suppliers/REGSCAFO.h"

#include <functional>

namespace zp::test {
namespace {

// The ledger rows a test writes take the low numbers: the counter "sf"
// starts further on, as in a period in use.
class PagamentiFornitori : public FornitoriTest {
protected:
    // The base class must run first, since the counter is written through arch_pr. New ledger rows
    // then start at 00000101, above the hand-written keys, so in key order they come after them.
    // PaymentTable relies on this to tell the payment's rows from those already there.
    void SetUp() override
    {
        FornitoriTest::SetUp();
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 100);
    }
};

// A valid payment from account 00060 dated 20 April 2024. The spaces around the description are
// deliberate: the checks below expect the cash row and the row of a payment on account to keep
// them, while the account movement holds the trimmed text.
DatiPagamento DaConto()
{
    DatiPagamento p;
    p.fornitore = QStringLiteral("00001");
    p.data = QStringLiteral("20240420");
    p.descrizione = QStringLiteral("  Bonifico  ");
    p.fonte = FontePagamento::Conto;
    p.conto = QStringLiteral("00060");
    return p;
}

// The same payment with the fund as its source. The account is cleared so that the two sources are
// never both filled in.
DatiPagamento DaFondo()
{
    DatiPagamento p = DaConto();
    p.fonte = FontePagamento::Fondo;
    p.fondo = QStringLiteral("Riserva");
    p.conto.clear();
    return p;
}

// One case of the payment table: the ledger before, the payment, and what
// the archives hold afterwards.
struct CasoPagamento {
    const char* nome;
    // Runs after the supplier, the account with 1000 and the fund with 2000 have been written, and
    // before the items are listed.
    std::function<void()> ledger;
    bool acconto;      // payment on account (else full)
    bool fondo;        // from the fund (else from the account)
    QStringList chiavi; // items paid (one for a payment on account)
    // Read for payments on account alone; full payments leave it at 0 and take the amount from
    // what is left on each item.
    double importo;    // amount on account
    // Expected:
    double movimento;  // the account or fund movement (0: none)
    int righe_pagamento;
    int righe_cassa;
    // Items that had changed, were already paid or were gone. In the table a value above 0 always
    // goes with no movement and no new rows, because one such item stops the whole payment.
    int saltate;
    std::vector<double> pagati; // importo_pagato of the new payment rows, in order
    int chiuse = 0;             // items closed with nothing left to pay
    // What another workstation does after the window listed the items.
    std::function<void()> nel_frattempo = {};
};

// Each case runs against its own fresh period: write the ledger, list the items, let the other
// workstation act, pay, then compare the ledger, cash, account, fund and balances with the
// expected values. A new case needs only a row in the table, as long as its hand-written keys stay
// below 100.
TEST_F(PagamentiFornitori, PaymentTable)
{
    const std::vector<CasoPagamento> casi = {
        {"three items from an account",
         [this] {
             auto* p = this;
             p->Riga("00000001", "00001", "20240110", "Fattura 1", 0, 100);
             p->Riga("00000002", "00001", "20240111", "Fattura 2", 0, 200);
             p->Riga("00000003", "00001", "20240112", "Fattura 3", 0, 300);
         },
         false, false, {"00000001", "00000002", "00000003"}, 0, 600, 3, 3, 0, {100, 200, 300}},
        {"three items from a fund",
         [this] {
             auto* p = this;
             p->Riga("00000001", "00001", "20240110", "Fattura 1", 0, 100);
             p->Riga("00000002", "00001", "20240111", "Fattura 2", 0, 200);
             p->Riga("00000003", "00001", "20240112", "Fattura 3", 0, 300);
         },
         false, true, {"00000001", "00000002", "00000003"}, 0, 600, 3, 0, 0, {100, 200, 300}},
        {"a credit is paid with its sign",
         [this] {
             // A credit is an item with a negative amount due. Paying it gives a movement of -50,
             // so the account goes from 1000 to 1050 and cash rises by 50.
             this->Riga("00000001", "00001", "20240110", "Nota di credito", 0, -50);
         },
         false, false, {"00000001"}, 0, -50, 1, 1, 0, {-50}},
        {"the payments on account are deducted",
         [this] {
             auto* p = this;
             // 1000 - 400 - 150 leaves 450 to pay. If the 99 of supplier 00002 were deducted as
             // well, the result would be 351.
             p->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
             p->Acconto("00000002", "00001", "20240201", "00000001", 400);
             p->Acconto("00000003", "00001", "20240301", "00000001", 150);
             // Another supplier's row naming the same number does not count.
             p->Acconto("00000004", "00002", "20240301", "00000001", 99);
         },
         false, false, {"00000001"}, 0, 450, 1, 1, 0, {450}},
        {"an item its payments on account cover is closed without money",
         [this] {
             // 1000 - 1000 leaves 0, so the item is marked paid with no payment row and no
             // movement. The payment still counts as done, which is why chiuse is 1 while
             // movimento is 0.
             this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
             this->Acconto("00000002", "00001", "20240201", "00000001", 1000);
         },
         false, false, {"00000001"}, 0, 0, 0, 0, 0, {}, 1},
        {"payments on account beyond the amount leave nothing to pay back",
         [this] {
             auto* p = this;
             // 1000 - 1200 would be -200, but what is left stops at 0. The total is therefore the
             // 100 of the second item and not -100. This differs from a credit, whose own amount
             // is negative and is paid with its sign.
             p->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
             p->Acconto("00000002", "00001", "20240201", "00000001", 1200);
             p->Riga("00000003", "00001", "20240111", "Fattura 2", 0, 100);
         },
         false, false, {"00000001", "00000003"}, 0, 100, 1, 1, 0, {100}, 1},
        {"from a fund an item covered on account moves nothing",
         [this] {
             this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
             this->Acconto("00000002", "00001", "20240201", "00000001", 1500);
         },
         false, true, {"00000001"}, 0, 0, 0, 0, 0, {}, 1},
        {"an item paid or gone since it was listed refuses the whole payment",
         [this] {
             auto* p = this;
             // Two of the three items go stale after the listing: the first is paid and the last
             // is deleted. The second is still open for 70, yet it must not be paid either, so
             // saltate is 2 and nothing is written.
             p->Riga("00000001", "00001", "20240110", "Pagata altrove", 0, 100);
             p->Riga("00000002", "00001", "20240111", "Aperta", 0, 70);
             p->Riga("00000009", "00001", "20240112", "Cancellata", 0, 30);
         },
         false, false, {"00000001", "00000009", "00000002"}, 0, 0, 0, 0, 2, {}, 0,
         [this] {
             auto* p = this;
             // Writing under the same key replaces the open row with a paid one, as if the item
             // had been settled elsewhere.
             p->Riga("00000001", "00001", "20240110", "Pagata altrove", 0, 100, 1, 1);
             int32_t h = 0;
             // A failing ASSERT leaves this lambda and not the test, so the case would carry on
             // with the row still present and report further failures.
             ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sf")), h), 0);
             EXPECT_EQ(Cancella(h, QStringLiteral("00000009")), 0);
             ChiudiArchivio(h);
         }},
        {"an item paid on account since it was listed refuses the whole payment",
         [this] {
             auto* p = this;
             // The window still holds 1000 left to pay while the ledger now gives 600. The item
             // counts as changed, and the untouched second item is held back with it.
             p->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
             p->Riga("00000002", "00001", "20240111", "Aperta", 0, 70);
         },
         false, false, {"00000001", "00000002"}, 0, 0, 0, 0, 1, {}, 0,
         [this] { this->Acconto("00000003", "00001", "20240201", "00000001", 400); }},
        {"on account of an item paid on account since it was listed",
         [this] {
             // The 400 would still fit in the 600 that is left, but the payment is refused all the
             // same: what counts is that the item no longer matches what was listed.
             this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
         },
         true, false, {"00000001"}, 400, 0, 0, 0, 1, {}, 0,
         [this] { this->Acconto("00000003", "00001", "20240201", "00000001", 400); }},
        {"on account of an item closed since it was listed",
         [this] {
             this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
         },
         true, false, {"00000001"}, 400, 0, 0, 0, 1, {}, 0,
         [this] { this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000, 1, 1); }},
        {"nothing left to pay writes nothing",
         [this] {
             this->Riga("00000001", "00001", "20240110", "Pagata", 0, 100, 1, 1);
         },
         false, false, {"00000001"}, 0, 0, 0, 0, 1, {}},
        {"on account from an account",
         [this] {
             this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
         },
         true, false, {"00000001"}, 400, 400, 1, 1, 0, {400}},
        {"on account from a fund",
         [this] {
             this->Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
         },
         true, true, {"00000001"}, 400, 400, 1, 0, 0, {400}},
        {"on account of an item gone",
         [] {}, true, false, {"00000001"}, 400, 0, 0, 0, 1, {}},
    };

    for (const CasoPagamento& c : casi) {
        // Puts the case name in every failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.nome);
        // A fresh period for each case.
        ChiudiArchivio(arch_pr);
        // Both archives are closed before SetUp runs again and prepares a new period. The new
        // start also resets the counters, which the checks on "mca" and "mcc" at the end of the
        // loop need in order to find exactly 1.
        ChiudiArchivio(arch_condo);
        SetUp();
        Fornitore("00001", "Idraulica");
        Conto("00060", "Banca", 1000);
        Fondo("Riserva", 2000);
        c.ledger();
        // The items are read before nel_frattempo runs, as a window would hold them. Swapping the
        // two steps would hand the payment up-to-date items, and the refusal cases would no longer
        // test anything.
        const std::vector<PartitaVista> viste = Viste(c.chiavi);
        if (c.nel_frattempo) c.nel_frattempo();
        // Taken after the other workstation has acted, so that a row it adds or deletes is not
        // mistaken for the work of the payment.
        const auto prima = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
        messaggi.azzera();

        const DatiPagamento p = c.fondo ? DaFondo() : DaConto();
        // A payment on account takes a single item, so chiavi must hold at least one key for
        // front() to be valid.
        const EsitoPagamento e =
            c.acconto ? PagaAcconto(p, viste.front(), Currency(c.importo)) : PagaScadenze(p, viste);
        // Done means that money moved or that at least one item was closed without money. A
        // refusal gives false, and the recorded messages are printed if the check fails.
        EXPECT_EQ(e.fatto, c.movimento != 0 || c.chiuse > 0)
            << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(static_cast<int>(e.saltate.size()), c.saltate);
        EXPECT_EQ(e.totale, Currency(c.movimento));
        // Every item paid in full or closed is marked paid.
        if (!c.acconto) {
            // The result lists the items that got a payment row together with those closed at
            // zero. With 1200 on account against 1000, plus a second item of 100, that makes 1 + 1
            // = 2.
            EXPECT_EQ(static_cast<int>(e.pagate.size()), c.righe_pagamento + c.chiuse);
            for (const QString& chiave : e.pagate)
                EXPECT_EQ(SF(chiave.toLatin1().constData()).pagata, 1) << chiave.toStdString();
        }

        const auto dopo = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
        ASSERT_EQ(static_cast<int>(dopo.size()), static_cast<int>(prima.size()) + c.righe_pagamento);
        std::vector<double> pagati;
        // The first prima.size() rows are the old ones and the rest belong to the payment. This
        // holds because new keys start at 101 and the rows come back in key order; a hand-written
        // key above the counter would shift the split.
        for (size_t i = prima.size(); i < dopo.size(); ++i) {
            const DatiScadenzaFornitore& r = dopo[i].second;
            pagati.push_back(r.importo_pagato);
            EXPECT_EQ(r.data, "20240420");
            EXPECT_EQ(r.data_pagamento, "20240420");
            EXPECT_EQ(r.pagata, 1);
            EXPECT_EQ(r.tipo, 2);
            EXPECT_EQ(r.importo_dovuto, 0);
            if (c.acconto) {
                EXPECT_EQ(r.acconto, 1.0);
                EXPECT_EQ(r.descrizione, "  Bonifico  ");
                // The supplier's five digits followed by the date as yyyymmdd. A payment on
                // account is filed under its own date, 20240420, while a full payment below takes
                // over this field from the item it pays.
                EXPECT_EQ(r.fornitore_data, "0000120240420");
                // The paid item is stored as a number, not as a key: 1 stands for "00000001". To
                // find the item again the number has to be padded to eight digits, as the lookup
                // for full payments does.
                EXPECT_EQ(r.numero_fattura_pagata, 1);
                // A payment from a fund leaves both movement numbers empty, so nothing in its row
                // points to cash or to an account.
                EXPECT_EQ(r.numero_movimento_cassa, c.fondo ? "" : "00000001");
                EXPECT_EQ(r.numero_movimento_conto, c.fondo ? "" : "00000001");
            } else {
                EXPECT_EQ(r.acconto, 0);
                // Filed under the paid item's own date.
                const DatiScadenzaFornitore voce = SF(Format(r.numero_fattura_pagata, QStringLiteral("00000000"))
                                                          .toLatin1()
                                                          .constData());
                EXPECT_EQ(r.fornitore_data, voce.fornitore_data);
                EXPECT_EQ(voce.pagata, 1);
                // A full payment names the item it pays and does not use the description given in
                // DaConto; that text goes to the cash rows and the account movement instead.
                EXPECT_EQ(r.descrizione, "Pagamento " + voce.descrizione);
            }
        }
        // Compares the number, the order and the sign of the amounts. In the refused cases and in
        // those closed without money both sides are empty.
        EXPECT_EQ(pagati, c.pagati);

        const auto cassa = Tutti<DatiMovimentoCassa>(QStringLiteral("mca"));
        // Cash gets one row for each item paid from an account, while the account gets a single
        // movement for the total: three items of 100, 200 and 300 give three cash rows and one
        // movement of 600. Payments from a fund leave cash alone.
        EXPECT_EQ(static_cast<int>(cassa.size()), c.righe_cassa);
        double uscite = 0;
        for (const auto& [k, r] : cassa) {
            EXPECT_EQ(r.descrizione, "  Bonifico  ");
            uscite += r.avere;
        }
        // Cash starts at 0 in the fresh period, so its balance must be exactly minus the sum of
        // the rows. For the credit the sum is -50 and the balance is 50.
        EXPECT_EQ(Cassa(), -uscite);
        const auto conto = Tutti<DatiMovimentoConto>(QStringLiteral("mcc"));
        const auto fondo = Tutti<DatiMovimentoFondo>(QStringLiteral("mfo"));
        // The other branch covers payments from the fund as well as refusals and closures without
        // money; in all of them the account keeps its opening 1000.
        if (c.movimento != 0 && !c.fondo) {
            ASSERT_EQ(conto.size(), 1u);
            EXPECT_EQ(conto[0].second.avere, c.movimento);
            EXPECT_EQ(conto[0].second.descrizione, "Bonifico"); // trimmed
            EXPECT_EQ(conto[0].second.conto_data, "0006020240420");
            EXPECT_EQ(SaldoConto("00060"), 1000 - c.movimento);
        } else {
            EXPECT_TRUE(conto.empty());
            EXPECT_EQ(SaldoConto("00060"), 1000);
        }
        if (c.movimento != 0 && c.fondo) {
            ASSERT_EQ(fondo.size(), 1u);
            EXPECT_EQ(fondo[0].second.avere, c.movimento);
            EXPECT_EQ(fondo[0].second.fondo_data, "Riserva20240420");
            EXPECT_EQ(SaldoFondo("Riserva"), 2000 - c.movimento);
        } else {
            EXPECT_TRUE(fondo.empty());
            EXPECT_EQ(SaldoFondo("Riserva"), 2000);
        }
        // A payment on account takes a number of each counter whatever the source.
        if (c.acconto && c.movimento != 0) {
            EXPECT_EQ(Contatore(QStringLiteral("mca")), 1);
            EXPECT_EQ(Contatore(QStringLiteral("mcc")), 1);
        }
    }
}

// Here a taken key does not stop the payment, unlike in the ledger. The counter would give
// 00000001, which is occupied, so the movement goes to 1 + 1000 = 00001001 and the counter follows
// to 1001.
TEST_F(PagamentiFornitori, ATakenFundMovementKeyIsRetriedAThousandFurtherOn)
{
    Fornitore("00001", "Idraulica");
    Fondo("Riserva", 0);
    Riga("00000001", "00001", "20240110", "Fattura", 0, 100);
    DatiMovimentoFondo m;
    m.descrizione_fondo = "Riserva";
    Scrivi1(QStringLiteral("mfo"), QStringLiteral("00000001"), m);
    const EsitoPagamento e = PagaScadenze(DaFondo(), Viste({QStringLiteral("00000001")}));
    EXPECT_TRUE(e.fatto);
    DatiMovimentoFondo letto;
    EXPECT_TRUE(Leggi1(QStringLiteral("mfo"), QStringLiteral("00001001"), letto));
    EXPECT_EQ(Contatore(QStringLiteral("mfo")), 1001);
}

// The ledger's next key taken by a row written past the counter (another
// supplier's): the payment on account, the full payment and the manual item
// each say so in one box and write nothing (the item stays open, no cash,
// account or journal row, no balance moved); done again, each goes through
// under the next number.
TEST_F(PagamentiFornitori, ATakenLedgerKeyIsToldInOneBoxAndNothingIsWritten)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
    // The order matters. REGPAG2 pays 400 on account and leaves the item open, then REGPAG pays
    // the remaining 600 and closes it; the other way round there would be no open item left to
    // select. Each call opens a new window, so the repeat starts from freshly listed items.
    const struct {
        const char* finestra;
        std::function<void()> registra; // opens the window, fills it and presses "&Registra"
    } casi[] = {
        {"REGPAG2",
         [] {
             REGPAG2 w;
             MostraPerClic(&w);
             ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
             ScriviNelCampo(w.text2, QStringLiteral("400"));
             ScegliScrivendo(w.Combo4, QStringLiteral("Banca"));
             ClicRiga(w.List1, 0);
             Clicca(w.command1);
         }},
        {"REGPAG",
         [] {
             REGPAG w;
             MostraPerClic(&w);
             ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
             ClicRiga(w.List1, 0);
             ScegliScrivendo(w.Combo4, QStringLiteral("Banca"));
             Clicca(w.command1);
         }},
        {"REGSCAFO",
         [] {
             REGSCAFO w;
             MostraPerClic(&w);
             ScegliDallElenco(w.Combo1, QStringLiteral("Idraulica"));
             ScriviNelCampo(w.text3, QStringLiteral("120,50"));
             ScriviNelCampo(w.Text2, QStringLiteral("Manuale"));
             Clicca(w.Command1);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        // The key the counter would give next: in the first round it stands at 100, so this is
        // 00000101. It is worked out again in each round because the earlier registrations have
        // moved the counter on.
        const QString presa = ChiaveContatore(QStringLiteral("sf"), Contatore(QStringLiteral("sf")) + 1);
        // The row belongs to supplier 00009, so it does not appear in Idraulica's list, where the
        // windows select row 0.
        Riga(presa.toLatin1().constData(), "00009", "20240101", "Scritta oltre il contatore", 0, 5);
        // Counted after the blocking row is written, so the refused attempt must leave the size as
        // it is and the repeat must add exactly one row.
        const auto sf = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
        const std::size_t mca = Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).size();
        const std::size_t mcc = Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).size();
        const double cassa = Cassa(), conto = SaldoConto("00060");
        const auto pagata = SF("00000001").pagata;
        messaggi.azzera();
        c.registra();
        // Comparing the whole list, and not just the last message, proves that there was a single
        // box. The taken number must appear in its text.
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      {QStringLiteral("Impossibile registrare: nell'archivio \"scadenze fornitori\" il numero \"%1\" "
                                      "dato dal contatore è già usato da un altro dato, scritto oltre il contatore (a "
                                      "mano, o lasciato da una vecchia copia dell'archivio). L'operazione non è stata "
                                      "eseguita: nessun dato è stato scritto. Ripetendola, il contatore darà un numero "
                                      "successivo.")
                           .arg(presa),
                       48, QStringLiteral("Errore")}}));
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), sf.size());
        EXPECT_EQ(SF("00000001").pagata, pagata);
        EXPECT_EQ(Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).size(), mca);
        EXPECT_EQ(Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).size(), mcc);
        EXPECT_EQ(Cassa(), cassa);
        EXPECT_EQ(SaldoConto("00060"), conto);

        messaggi.azzera();
        c.registra();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), sf.size() + 1);
    }
    EXPECT_EQ(SF("00000001").pagata, 1);
    // The two payments that went through add up to 400 + 600 = 1000. The refused attempts and the
    // manual item moved nothing.
    EXPECT_EQ(SaldoConto("00060"), -1000);
}

TEST_F(PagamentiFornitori, RegpagListsWhatIsLeftToPayAndPaysTheSelection)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Riga("00000001", "00001", "20240110", "Una descrizione di trentacinque car", 0, 1000);
    Acconto("00000002", "00001", "20240201", "00000001", 400);
    Riga("00000003", "00001", "20240105", "Altra", 0, 250);
    REGPAG w;
    MostraPerClic(&w);
    ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(w.List1->count(), 2);
    // The items are sorted by date, so 00000003 of 5 January comes before 00000001 of 10 January.
    // The key closes the line, and the amount takes 11 characters starting at position 51.
    EXPECT_EQ(w.List1->item(0)->text().toStdString(),
              "05/01/2024 Altra                                        250,00" + std::string(30, ' ') + "00000003");
    EXPECT_EQ(w.List1->item(1)->text().mid(51, 11), QStringLiteral("     600,00"));
    // 250 for the second item plus 1000 - 400 = 600 for the first gives 850.
    EXPECT_EQ(w.Label3->text(), QStringLiteral("850,00"));
    EXPECT_EQ(w.text4->text(), QStringLiteral("Pagamento Idraulica"));

    // Nothing selected: nothing happens, no message.
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 3u);
    ClicRiga(w.List1, 1);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("600,00"));
    // Empties the choice and the text of the combo box, so that the missing account is reported
    // first. The description is tested afterwards, with the account filled in.
    w.Combo4->setCurrentIndex(-1);
    w.Combo4->setEditText(QString());
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stato inserito il conto corrente/Cassa contante"),
                                                      48, QStringLiteral("Errore")}));
    ScegliScrivendo(w.Combo4, QStringLiteral("Banca"));
    ScriviNelCampo(w.text4, QString());
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stata inserita la descrizione del pagamento"));
    ScriviNelCampo(w.text4, QStringLiteral("Saldo fattura"));
    Clicca(w.command1);
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(w.combo1->currentText().isEmpty());
    // Despite the variable's name this is the paid item; the payment is the last row of the
    // ledger, read below.
    const DatiScadenzaFornitore pagamento = SF("00000001");
    EXPECT_EQ(pagamento.pagata, 1);
    const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe.back().second.importo_pagato, 600);
    // The text is cut to 40 characters: "Pagamento " takes 10 and leaves 30 of the item's 35. The
    // "Saldo fattura" typed in the window does not reach this row.
    EXPECT_EQ(righe.back().second.descrizione, "Pagamento Una descrizione di trentacinqu");
    EXPECT_EQ(SaldoConto("00060"), -600);
}

// An item that its payments on account cover, or more than cover, has
// nothing left to pay: "&Registra" closes it and moves no money for it.
TEST_F(PagamentiFornitori, RegpagClosesAnItemItsPaymentsOnAccountCover)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Riga("00000001", "00001", "20240110", "Coperta", 0, 1000);
    Acconto("00000002", "00001", "20240201", "00000001", 1000);
    Riga("00000003", "00001", "20240111", "Oltre", 0, 1000);
    Acconto("00000004", "00001", "20240202", "00000003", 1200);
    Riga("00000005", "00001", "20240112", "Piccola", 0, 100);
    REGPAG w;
    MostraPerClic(&w);
    ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(w.List1->count(), 3);
    // Nothing left to pay on the first two, not a sum to pay back.
    EXPECT_EQ(w.List1->item(0)->text().mid(51, 11), QStringLiteral("       0,00"));
    EXPECT_EQ(w.List1->item(1)->text().mid(51, 11), QStringLiteral("       0,00"));
    // 0 + 0 + 100. If the second item counted as 1000 - 1200 = -200, the label would show -100.
    EXPECT_EQ(w.Label3->text(), QStringLiteral("100,00"));

    // The covered item alone.
    ClicRiga(w.List1, 0);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("0,00"));
    ScegliScrivendo(w.Combo4, QStringLiteral("Banca"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(SF("00000001").pagata, 1);
    // Still the five rows written above: closing a covered item changes its own row and adds none.
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 5u);
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).empty());
    EXPECT_TRUE(Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).empty());
    EXPECT_EQ(SaldoConto("00060"), 0);

    // The item covered beyond its amount with an item of 100, from the
    // account at 0.
    ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(w.List1->count(), 2);
    // The second click adds to the selection and does not replace it, as the label with 0 + 100
    // confirms.
    ClicRiga(w.List1, 0);
    ClicRiga(w.List1, 1);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("100,00"));
    // The account is not chosen again: the window keeps it after a registration, while the
    // supplier has to be picked anew.
    Clicca(w.command1);
    EXPECT_EQ(SF("00000003").pagata, 1);
    EXPECT_EQ(SF("00000005").pagata, 1);
    EXPECT_EQ(SaldoConto("00060"), -100);
    EXPECT_EQ(Cassa(), -100);
    for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")))
        EXPECT_GE(r.importo_pagato, 0) << chiave.toStdString();
    // With the cash balance at -100, rows that are all 100 can only be one row, so the
    // over-covered item left no cash row of its own.
    for (const auto& [chiave, r] : Tutti<DatiMovimentoCassa>(QStringLiteral("mca")))
        EXPECT_EQ(r.avere, 100) << chiave.toStdString();
    const auto conto = Tutti<DatiMovimentoConto>(QStringLiteral("mcc"));
    ASSERT_EQ(conto.size(), 1u);
    EXPECT_EQ(conto[0].second.avere, 100);
}

TEST_F(PagamentiFornitori, Regpag2ChecksInOrderAndPaysOnAccount)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
    REGPAG2 w;
    MostraPerClic(&w);
    ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
    EXPECT_EQ(w.text4->text(), QStringLiteral("Pagamento acconto"));
    ASSERT_EQ(w.List1->count(), 1);
    // Amount and date are both wrong at this point, so the message shows which check comes first.
    // With the amount filled in, the date is reported next.
    w.text1->ImpostaTesto(QStringLiteral("31/02/2024"));
    Clicca(w.command1); // the amount first
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stato inserito l'importo"), 48, {}}));
    ScriviNelCampo(w.text2, QStringLiteral("400"));
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è valida"));
    w.text1->ImpostaTesto(QStringLiteral("20/04/2024"));
    ScegliScrivendo(w.Combo4, QStringLiteral("Banca"));
    Clicca(w.command1); // no item selected, checked last
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Non è stata selezionata nessuna scadenza"), 48, {}}));
    ClicRiga(w.List1, 0);
    Clicca(w.command1);
    EXPECT_EQ(SaldoConto("00060"), -400);
    EXPECT_EQ(Cassa(), -400);
    EXPECT_EQ(SF("00000001").pagata, 0); // the item stays open
    EXPECT_EQ(w.List1->count(), 0);
    // 1000 - 400 = 600: the item's own row is unchanged and what is left comes from deducting the
    // payment on account.
    EXPECT_EQ(PartiteAperte(QStringLiteral("00001")).front().residuo, Currency(600));
}

TEST_F(PagamentiFornitori, CancellingAFullPaymentReopensItsItemOnly)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Riga("00000001", "00001", "20240110", "F1", 0, 100);
    Riga("00000002", "00001", "20240111", "F2", 0, -50);
    // Writes the payment rows 00000101 and 00000102, two cash rows of 100 and -50, and one account
    // movement of 50. That is why the account stands at -50 at the end.
    ASSERT_TRUE(PagaScadenze(DaConto(), Viste({QStringLiteral("00000001"), QStringLiteral("00000002")})).fatto);
    Acconto("00000010", "00001", "20240201", "00000001", 10);
    Riga("00000011", "00001", "20240201", "Pagamento senza voce", 30, 0, 2, 1);

    ANNSCAFO3 w;
    MostraPerClic(&w);
    ScegliDallElenco(w.combo1, QStringLiteral("Idraulica"));
    // Payments on account and rows naming no item are not listed.
    ASSERT_EQ(w.List1->count(), 2);
    // The payment of the credit is listed as 50,00 without its sign, although its row holds -50.
    EXPECT_EQ(w.List1->item(1)->text().toStdString(),
              "20/04/2024 Pagamento F2" + std::string(29, ' ') + "       50,00" + std::string(10, ' ') + "00000102");
    ClicRiga(w.List1, 0);
    // The answer 7 declines the confirmation, so the list keeps both rows. It applies to one box
    // only: the second attempt goes through without setting another answer.
    messaggi.rispondi(7);
    Clicca(w.command1);
    EXPECT_EQ(w.List1->count(), 2);
    ClicRiga(w.List1, 0);
    Clicca(w.command1);
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_EQ(SF("00000001").pagata, 0);
    // Its payment was made together with the cancelled one, but it has its own row and stays
    // valid.
    EXPECT_EQ(SF("00000002").pagata, 1);
    EXPECT_EQ(Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).size(), 2u); // untouched
    EXPECT_EQ(SaldoConto("00060"), -50);
    EXPECT_TRUE(w.Label2->text().startsWith(QStringLiteral("ATTENZIONE: viene annullata solo")));
}

TEST_F(PagamentiFornitori, CancellingAPaymentOnAccountRestoresCashAndAccount)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Fondo("Riserva", 0);
    Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
    const EsitoPagamento conto = PagaAcconto(DaConto(), Vista(QStringLiteral("00000001")), Currency(400));
    // The item is read again here because the first payment has brought what is left from 1000 to
    // 600. Using the earlier reading would have the second payment refused as out of date.
    const EsitoPagamento fondo = PagaAcconto(DaFondo(), Vista(QStringLiteral("00000001")), Currency(100));
    ASSERT_TRUE(conto.fatto && fondo.fatto);
    // Only the 400 from the account passed through cash; the 100 from the fund did not.
    ASSERT_EQ(Cassa(), -400);

    ANNSCAFO2 w;
    MostraPerClic(&w);
    EXPECT_TRUE(w.Label2->text().contains(QStringLiteral("fondo")));
    ScegliDallElenco(w.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(w.List1->count(), 2);
    // Row 0 is the payment from the account, the first one written. Cancelling it deletes its cash
    // and account movements and brings both balances back to 0.
    ClicRiga(w.List1, 0);
    Clicca(w.command1);
    EXPECT_EQ(Cassa(), 0);
    EXPECT_EQ(SaldoConto("00060"), 0);
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).empty());
    EXPECT_TRUE(Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).empty());
    EXPECT_EQ(SF("00000001").pagata, 0);

    // From a fund: the payment row alone; the fund movement stays.
    const EsitoAnnullaAcconto e = AnnullaAcconto(fondo.chiave_pagamento);
    EXPECT_TRUE(e.fatto);
    EXPECT_TRUE(e.da_fondo);
    EXPECT_EQ(Tutti<DatiMovimentoFondo>(QStringLiteral("mfo")).size(), 1u);
    EXPECT_EQ(SaldoFondo("Riserva"), -100);
    EXPECT_FALSE(AnnullaAcconto(fondo.chiave_pagamento).fatto); // gone already
}

TEST_F(PagamentiFornitori, AnnscafoOffersTheOpenItemsAndDeletesTheChosenOne)
{
    Fornitore("00001", "Idraulica");
    Riga("00000001", "00001", "20240101", "Saldo precedente gestione", 300, 0, 4);
    Riga("00000002", "00001", "20240110", "Nota", 0, -80);
    Riga("00000003", "00001", "20240111", "Pagata", 0, 100, 1, 1);
    Riga("00000004", "00001", "20240112", "Parziale", 0, 500, 3);
    Acconto("00000005", "00001", "20240113", "00000004", 100);
    ANNSCAFO w;
    MostraPerClic(&w);
    ScegliDallElenco(w.combo1, QStringLiteral("Idraulica"));
    // Rows 1, 2 and 4 are offered. The paid item and the payment on account are left out, so index
    // 2 below is item 00000004.
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(),
              "01/01/2024 Saldo precedente gestione                      300,00                      00000001");
    // The credit of -80 is shown without its sign.
    EXPECT_EQ(w.List1->item(1)->text().mid(52, 24).toStdString(), "                   80,00");
    ClicRiga(w.List1, 2);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Cancellare la scadenza selezionata?"), 292,
                                                      QStringLiteral("Attenzione")}));
    EXPECT_EQ(w.List1->count(), 2);
    DatiScadenzaFornitore r;
    EXPECT_FALSE(Leggi1(QStringLiteral("sf"), QStringLiteral("00000004"), r));
    EXPECT_TRUE(Leggi1(QStringLiteral("sf"), QStringLiteral("00000005"), r)); // its payment on account stays
}

TEST_F(PagamentiFornitori, RegscafoWritesAnOpenManualItemUnderTheNextNumber)
{
    Fornitore("00001", "Idraulica");
    REGSCAFO w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Idraulica"));
    Clicca(w.Command1); // amount 0: nothing
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).empty());
    w.text3->setText(QStringLiteral("120,50"));
    w.Text2->clear();
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stata inserita la descrizione"), 48,
                                                      QStringLiteral("Errore")}));
    w.Text2->setText(QString(40, QLatin1Char('x')));
    Clicca(w.Command1);
    w.text3->setText(QStringLiteral("10"));
    w.Text2->setText(QStringLiteral("Seconda"));
    Clicca(w.Command1);
    const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    ASSERT_EQ(righe.size(), 2u);
    // 100 + 1: the two earlier clicks, with no amount and with no description, used up no number.
    EXPECT_EQ(righe[0].first, QStringLiteral("00000101"));
    EXPECT_EQ(righe[0].second.importo_dovuto, 120.5);
    EXPECT_EQ(righe[0].second.tipo, 3);
    EXPECT_EQ(righe[0].second.pagata, 0);
    // No date was entered, so this is the one the window proposes, 15 March 2024. The same date
    // comes back below when the field is left empty.
    EXPECT_EQ(righe[0].second.data, "20240315");
    EXPECT_EQ(righe[0].second.fornitore_data, "0000120240315");
    EXPECT_EQ(righe[0].second.data_pagamento, "");
    EXPECT_EQ(righe[0].second.descrizione.size(), 40u);
    EXPECT_TRUE(w.Text2->text().isEmpty());

    // A date outside the period goes back to the field with the period message.
    messaggi.azzera();
    // Typed with real key presses because this check runs when the field loses the focus, which
    // the Tab triggers.
    utente::Sostituisci(w.Text1, QStringLiteral("01/01/2023"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio")});
    utente::Clic(w.Text1);
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    utente::Premi(Qt::Key_Delete);
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("15/03/2024"));
}

TEST_F(PagamentiFornitori, Regscaf2StoresTheSignedBalanceAndAsksBeforeASecondOne)
{
    Fornitore("00001", "Idraulica");
    REGSCAF2 w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Saldo precedente gestione"));
    ScegliDallElenco(w.Combo1, QStringLiteral("Idraulica"));
    w.text3->setText(QStringLiteral("-1250"));
    // A negative balance is stored as a positive importo_dovuto of 1250, and the positive one
    // registered below goes to importo_pagato. The sign picks the field, and neither row holds a
    // negative amount.
    Clicca(w.Command1);
    EXPECT_TRUE(w.Text2->text().isEmpty()); // the default is not put back
    w.Text2->setText(QStringLiteral("Saldo bis"));
    w.text3->setText(QStringLiteral("1250"));
    // Declining must write nothing and must leave the fields filled in, since the next click
    // registers the same data with no further typing.
    messaggi.rispondi(7);
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("Risulta già registrato il saldo della precedente gestione. Registrare lo stesso?"));
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 1u);
    Clicca(w.Command1); // Yes
    const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].second.importo_dovuto, 1250);
    EXPECT_EQ(righe[0].second.importo_pagato, 0);
    EXPECT_EQ(righe[1].second.importo_pagato, 1250);
    EXPECT_EQ(righe[1].second.importo_dovuto, 0);
    EXPECT_EQ(righe[1].second.tipo, 4);

    // One day before the period starts. ImpostaTesto does not pass through the keyboard, so here
    // it is the button that checks the date. The single message also shows that this check stops
    // the registration before the question about a second balance.
    w.Text1->ImpostaTesto(QStringLiteral("31/12/2023"));
    w.Text2->setText(QStringLiteral("Fuori"));
    w.text3->setText(QStringLiteral("10"));
    messaggi.azzera();
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio")});
}

} // namespace
} // namespace zp::test
