// Two workstations on one item of a supplier's ledger: a full payment, a
// payment on account or the cancellation of one of its payments on the
// first, a payment on the second, whose window listed the item before the
// first went on. The first is held before its group, halted inside its
// commit (at its first and at its last sync) or let run to its end; whatever
// the order, the item is never paid beyond its amount nor closed with
// something left to pay on it, and the cash and the account equal their
// rows. A window whose item changed meanwhile says so and keeps its
// form.
#include "support/ProcessiInsieme.h"
#include "FixtureFornitori.h"
#include "PagamentoCompilato.h"

#include "platform/UccisioneOperazione.h"
#include "platform/vmx/VmxDetail.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"
#include "suppliers/ANNSCAFO.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

// What a workstation's command ended with (its exit status).
enum EsitoComandoFornitore { kPagFatto = 0, kPagRifiutato = 1, kPagFallito = 2 };

enum class ComandoFornitore { Regpag, Regpag2, Annscafo2, Annscafo3 };

const char* NomeComandoFornitore(ComandoFornitore c)
{
    switch (c) {
    case ComandoFornitore::Regpag: return "REGPAG";
    case ComandoFornitore::Regpag2: return "REGPAG2";
    case ComandoFornitore::Annscafo2: return "ANNSCAFO2";
    case ComandoFornitore::Annscafo3: return "ANNSCAFO3";
    }
    return "";
}

// The item of the tests, "Fattura" of 200,00: paid 50 on account, closed by
// the final payment of the 150 left, reopened for 50 by the cancellation of
// the payment on account, then paid 20 on account: 30 left to pay, two
// payments (the final one of 150, the one on account of 20).
constexpr double kDovutoConcorrente = 200;
const QString kVoceConcorrente = QStringLiteral("00000001");
constexpr double kAccontoConcorrente = 20; // what REGPAG2 pays: twice is more than is left

// A workstation of these tests; its failure is kPagFallito.
struct PostazioneFornitori : PostazioneFiglia {
    PostazioneFornitori() : PostazioneFiglia(kPagFallito) {}
};

// What each command's window had on the screen when the user clicked: the
// item as listed, and the payments the cancellation windows listed.
struct SchermoFornitori {
    PartitaVista voce;
    QString acconto; // the payment on account of 20
    QString saldo;   // the final payment of 150
};

DatiPagamento BonificoConcorrente()
{
    DatiPagamento p;
    p.fornitore = QStringLiteral("00001");
    p.data = QStringLiteral("20240315");
    p.descrizione = QStringLiteral("Bonifico");
    p.conto = QStringLiteral("00060");
    return p;
}

// The command as its window runs it on what it showed; its exit status.
int EseguiComandoFornitore(ComandoFornitore c, const SchermoFornitori& s)
{
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return kPagFallito;
    switch (c) {
    case ComandoFornitore::Regpag: {
        const EsitoPagamento e = PagaScadenze(BonificoConcorrente(), {s.voce});
        return e.fatto ? kPagFatto : e.saltate.empty() ? kPagFallito : kPagRifiutato;
    }
    case ComandoFornitore::Regpag2: {
        const EsitoPagamento e = PagaAcconto(BonificoConcorrente(), s.voce, Currency(kAccontoConcorrente));
        return e.fatto ? kPagFatto : e.saltate.empty() ? kPagFallito : kPagRifiutato;
    }
    case ComandoFornitore::Annscafo2: {
        const EsitoAnnullaAcconto e = AnnullaAcconto(s.acconto);
        return e.fatto ? kPagFatto : e.sparito ? kPagRifiutato : kPagFallito;
    }
    case ComandoFornitore::Annscafo3: {
        const EsitoAnnullaPagamento e = AnnullaPagamento(s.saldo);
        return e.fatto ? kPagFatto : e.sparito ? kPagRifiutato : kPagFallito;
    }
    }
    return kPagFallito;
}

class PagamentiConcorrenti : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 100);
        Fornitore("00001", "Idraulica");
        Conto("00060", "Banca", 0);
        Riga("00000001", "00001", "20240110", "Fattura", 0, kDovutoConcorrente);
        const DatiPagamento p = BonificoConcorrente();
        const EsitoPagamento primo = PagaAcconto(p, Vista(kVoceConcorrente), Currency(50));
        ASSERT_TRUE(primo.fatto);
        const EsitoPagamento saldo = PagaScadenze(p, Viste({kVoceConcorrente}));
        ASSERT_TRUE(saldo.fatto);
        ASSERT_TRUE(AnnullaAcconto(primo.chiave_pagamento).fatto);
        const EsitoPagamento secondo = PagaAcconto(p, Vista(kVoceConcorrente), Currency(kAccontoConcorrente));
        ASSERT_TRUE(secondo.fatto);
        schermo.voce = Vista(kVoceConcorrente);
        ASSERT_EQ(schermo.voce.residuo, Currency(30));
        schermo.acconto = secondo.chiave_pagamento;
        for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")))
            if (EPagamentoAnnullabile(r)) schermo.saldo = chiave;
        ASSERT_FALSE(schermo.saldo.isEmpty());
        ASSERT_EQ(Libri(), "");

        // The folder as every case begins with it.
        ChiudiStore();
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(d.filePath(n), QDir(Modello()).filePath(n)));
        RiapriStore();
    }

    QString Modello() const { return QString::fromStdString(modello.path()); }
    // The data folder as SetUp left it, nothing of the store open.
    void Riprepara()
    {
        ChiudiStore();
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QFileInfo(d.filePath(n)).isDir() ? (void)QDir(d.filePath(n)).removeRecursively()
                                             : (void)QFile::remove(d.filePath(n));
        const QDir m(Modello());
        for (const QString& n : m.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(m.filePath(n), d.filePath(n)));
    }

    // What is wrong with the books (empty when nothing): the item paid
    // beyond its amount, closed with something left to pay, the cash or the
    // account not the sum of their rows, a payment on account without its
    // rows.
    std::string Libri()
    {
        std::ostringstream errori;
        const DatiScadenzaFornitore voce = SF("00000001");
        PagamentiPartite pagamenti;
        for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"))) {
            pagamenti.Aggiungi(r);
            if (!EAccontoAnnullabile(r)) continue;
            DatiMovimentoCassa m;
            DatiMovimentoConto c;
            if (!Leggi1(QStringLiteral("mca"), QString::fromStdString(r.numero_movimento_cassa), m) ||
                !Leggi1(QStringLiteral("mcc"), QString::fromStdString(r.numero_movimento_conto), c))
                errori << "payment on account " << chiave.toStdString() << " without its rows; ";
        }
        const ContoPartita conto = pagamenti.Conto(kVoceConcorrente, voce);
        if (conto.pagato > Currency(kDovutoConcorrente))
            errori << "paid " << conto.pagato.toDouble() << " on " << kDovutoConcorrente << "; ";
        if (voce.pagata == 1 && !conto.Residuo().isZero())
            errori << "closed with " << conto.Residuo().toDouble() << " left; ";
        double cassa = 0, banca = 0;
        for (const auto& [k, m] : Tutti<DatiMovimentoCassa>(QStringLiteral("mca")))
            cassa += m.dare - m.avere;
        for (const auto& [k, m] : Tutti<DatiMovimentoConto>(QStringLiteral("mcc")))
            banca += m.dare - m.avere;
        if (Cassa() != cassa) errori << "cash " << Cassa() << " rows " << cassa << "; ";
        if (SaldoConto("00060") != banca) errori << "account " << SaldoConto("00060") << " rows " << banca << "; ";
        return errori.str();
    }

    TempDir modello;
    SchermoFornitori schermo;
};

TEST_F(PagamentiConcorrenti, ThePaymentOfAnItemChangedMeanwhileIsRefusedAndNothingIsPaidTwice)
{
    enum class Momento {
        Prima,      // the first held before its group while the second runs to its end
        PrimoSync,  // the first halted at its first sync while the second passes its checks
        UltimoSync, // the first halted at its last sync (inside its commit) likewise
        Dopo,       // the first run to its end, then the second
    };
    const ComandoFornitore primi[] = {ComandoFornitore::Regpag, ComandoFornitore::Regpag2,
                                      ComandoFornitore::Annscafo2, ComandoFornitore::Annscafo3};
    const ComandoFornitore secondi[] = {ComandoFornitore::Regpag, ComandoFornitore::Regpag2};
    const Momento momenti[] = {Momento::Prima, Momento::PrimoSync, Momento::UltimoSync, Momento::Dopo};
    const char* nomi_momenti[] = {"held before its group", "halted at its first sync", "halted at its last sync",
                                  "run to its end"};
    const SchermoFornitori s = schermo;

    for (const ComandoFornitore a : primi) {
        const bool pagamento = a == ComandoFornitore::Regpag || a == ComandoFornitore::Regpag2;
        const int sync_a = uccisione::NumeroSync([this] { Riprepara(); },
                                                 [a, &s] { ::_exit(EseguiComandoFornitore(a, s)); });
        ASSERT_GT(sync_a, 0) << NomeComandoFornitore(a);
        for (const ComandoFornitore b : secondi) {
            for (const Momento m : momenti) {
                SCOPED_TRACE(std::string(NomeComandoFornitore(a)) + " " + nomi_momenti[static_cast<int>(m)] +
                             ", then " + NomeComandoFornitore(b));
                Riprepara();
                PostazioneFornitori pa, pb;
                int esito_a = -1, esito_b = -1;
                switch (m) {
                case Momento::Prima:
                    pa.Avvia([a, &s](PostazioneFiglia& f) {
                        f.Dice();
                        f.Aspetta();
                        return EseguiComandoFornitore(a, s);
                    });
                    ASSERT_TRUE(pa.Ascolta());
                    pb.Avvia([b, &s](PostazioneFiglia&) { return EseguiComandoFornitore(b, s); });
                    esito_b = pb.Fine();
                    pa.Via();
                    esito_a = pa.Fine();
                    break;
                case Momento::PrimoSync:
                case Momento::UltimoSync:
                    pa.Avvia([a, &s](PostazioneFiglia&) { return EseguiComandoFornitore(a, s); },
                             m == Momento::PrimoSync ? 1 : sync_a);
                    ASSERT_TRUE(pa.Fermo()) << "the first command ended before its sync";
                    pb.Avvia([b, &s](PostazioneFiglia& f) {
                        f.Dice();
                        return EseguiComandoFornitore(b, s);
                    });
                    ASSERT_TRUE(pb.Ascolta());
                    ::kill(pa.pid, SIGCONT);
                    esito_a = pa.Fine();
                    esito_b = pb.Fine();
                    break;
                case Momento::Dopo:
                    pa.Avvia([a, &s](PostazioneFiglia&) { return EseguiComandoFornitore(a, s); });
                    esito_a = pa.Fine();
                    pb.Avvia([b, &s](PostazioneFiglia&) { return EseguiComandoFornitore(b, s); });
                    esito_b = pb.Fine();
                    break;
                }
                RiapriStore();
                EXPECT_EQ(Libri(), "");
                // A cancellation is never refused: the payment its window
                // listed is still there. The second's window listed the item
                // before the first changed it.
                if (!pagamento) EXPECT_EQ(esito_a, kPagFatto);
                switch (m) {
                case Momento::Prima:
                    EXPECT_EQ(esito_b, kPagFatto);
                    if (pagamento) EXPECT_EQ(esito_a, kPagRifiutato);
                    break;
                case Momento::PrimoSync:
                    if (pagamento)
                        EXPECT_TRUE((esito_a == kPagFatto && esito_b == kPagRifiutato) ||
                                    (esito_a == kPagRifiutato && esito_b == kPagFatto))
                            << "first " << esito_a << ", second " << esito_b;
                    else
                        EXPECT_TRUE(esito_b == kPagFatto || esito_b == kPagRifiutato) << esito_b;
                    break;
                case Momento::UltimoSync:
                case Momento::Dopo:
                    EXPECT_EQ(esito_a, kPagFatto);
                    EXPECT_EQ(esito_b, kPagRifiutato);
                    break;
                }
            }
        }
    }
}

// Another workstation pays the item on account after the window listed it:
// "&Registra" is refused with the reason, nothing is written, and the
// window keeps the supplier, the selection and what the user typed.
TEST_F(PagamentiConcorrenti, AWindowWhoseItemChangedMeanwhileSaysSoAndKeepsItsForm)
{
    struct Caso {
        const char* nome;
        bool acconto; // REGPAG2 (else REGPAG)
    };
    for (const Caso& c : {Caso{"REGPAG", false}, Caso{"REGPAG2", true}}) {
        SCOPED_TRACE(c.nome);
        Riprepara();
        RiapriStore();
        std::unique_ptr<FinestraPagamento> w = PagamentoCompilato(c.acconto, QStringLiteral("Saldo idraulico"));
        ASSERT_EQ(w->List1->count(), 1);

        // Meanwhile, on another workstation, 20 on account.
        ChiudiStore();
        const SchermoFornitori s = schermo;
        EXPECT_EQ(ProcessiInsieme({[&s] { return EseguiComandoFornitore(ComandoFornitore::Regpag2, s); }}),
                  std::vector<int>{kPagFatto});
        RiapriStore();
        const auto prima = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
        const double cassa = Cassa();

        messaggi.azzera();
        Clicca(w->command1);
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Il pagamento non è stato registrato: nel frattempo le "
                                                      "seguenti scadenze sono state cambiate da un'altra postazione:"
                                                      "\r10/01/2024 Fattura (resta da pagare 10,00 invece di 30,00)"
                                                      "\rScegliere di nuovo il fornitore per vedere le scadenze come "
                                                      "sono ora."),
                                       48, QStringLiteral("Attenzione")}));
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), prima.size());
        EXPECT_EQ(Cassa(), cassa);
        EXPECT_EQ(Libri(), "");
        EXPECT_EQ(w->combo1->currentText(), QStringLiteral("Idraulica"));
        ASSERT_EQ(w->List1->count(), 1);
        EXPECT_TRUE(w->List1->item(0)->isSelected());
        EXPECT_EQ(w->text4->text(), QStringLiteral("Saldo idraulico"));

        // Chosen again from the list's drop-down, the supplier's item shows
        // what is left now, and it is paid: the 10 left, or 5 on account.
        w->combo1->setFocus();
        QTest::keyClick(w->combo1, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w->combo1->view()->isVisible(); }));
        QTest::keyClick(w->combo1->view(), Qt::Key_Return);
        ClicRiga(w->List1, 0);
        ScriviNelCampo(w->text4, QStringLiteral("Saldo idraulico"));
        if (c.acconto) ScriviNelCampo(static_cast<REGPAG2*>(w.get())->text2, QStringLiteral("5"));
        Clicca(w->command1);
        EXPECT_EQ(w->List1->count(), 0) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(Cassa(), cassa - (c.acconto ? 5 : 10));
        EXPECT_EQ(Libri(), "");
        w.reset();
    }
}

// The cancellation windows: the payment listed was cancelled meanwhile on
// another workstation. "&Elimina" says so; nothing changes twice.
TEST_F(PagamentiConcorrenti, ACancellationOfAPaymentCancelledMeanwhileSaysSo)
{
    struct Caso {
        const char* nome;
        ComandoFornitore altra;
    };
    for (const Caso& c : {Caso{"ANNSCAFO2", ComandoFornitore::Annscafo2}, Caso{"ANNSCAFO3", ComandoFornitore::Annscafo3}}) {
        SCOPED_TRACE(c.nome);
        Riprepara();
        RiapriStore();
        std::unique_ptr<FinestraAnnullaFornitori> w;
        if (c.altra == ComandoFornitore::Annscafo2)
            w = std::make_unique<ANNSCAFO2>();
        else
            w = std::make_unique<ANNSCAFO3>();
        MostraPerClic(w.get());
        ScegliScrivendo(w->combo1, QStringLiteral("Idraulica"));
        ASSERT_EQ(w->List1->count(), 1);
        ClicRiga(w->List1, 0);

        ChiudiStore();
        const SchermoFornitori s = schermo;
        EXPECT_EQ(ProcessiInsieme({[&s, &c] { return EseguiComandoFornitore(c.altra, s); }}),
                  std::vector<int>{kPagFatto});
        RiapriStore();
        const double cassa = Cassa(), banca = SaldoConto("00060");
        const DatiScadenzaFornitore voce = SF("00000001");

        messaggi.azzera();
        Clicca(w->command1);
        ASSERT_EQ(messaggi.conta(), 2) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Il pagamento non è stato annullato: nel frattempo è stato "
                                                      "annullato o cambiato da un'altra postazione. Nulla è stato "
                                                      "annullato. Scegliere di nuovo il fornitore per vedere i "
                                                      "pagamenti come sono ora."),
                                       48, QStringLiteral("Errore")}));
        EXPECT_EQ(Cassa(), cassa);
        EXPECT_EQ(SaldoConto("00060"), banca);
        EXPECT_EQ(SF("00000001").pagata, voce.pagata);
        EXPECT_EQ(Libri(), "");
        EXPECT_EQ(w->List1->count(), 1); // the list as the user chose in it
        w.reset();
    }
}

// The deletion of a due date whose item another workstation paid since the
// window listed it: refused with its reason, the item and its payments
// left as they are (deleting it would leave its payments without it).
TEST_F(PagamentiConcorrenti, TheDeletionOfAnItemPaidMeanwhileIsRefused)
{
    ANNSCAFO w;
    MostraPerClic(&w);
    ScegliDallElenco(w.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(w.List1->count(), 1);
    ClicRiga(w.List1, 0);

    ChiudiStore();
    const SchermoFornitori s = schermo;
    EXPECT_EQ(ProcessiInsieme({[&s] { return EseguiComandoFornitore(ComandoFornitore::Regpag, s); }}),
              std::vector<int>{kPagFatto});
    RiapriStore();
    const auto prima = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));

    messaggi.azzera();
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("La scadenza non è stata cancellata: nel frattempo è stata pagata, "
                                                  "cambiata o cancellata da un'altra postazione. Nulla è stato "
                                                  "cancellato. Scegliere di nuovo il fornitore per vedere le scadenze "
                                                  "come sono ora."),
                                   48, QStringLiteral("Errore")}));
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), prima.size());
    EXPECT_EQ(SF("00000001").pagata, 1);
    EXPECT_EQ(Libri(), "");
}

} // namespace
} // namespace zp::test
