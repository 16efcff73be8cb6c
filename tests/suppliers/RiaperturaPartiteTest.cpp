// A payment of an item that a full payment closed, cancelled afterwards:
// the item is reopened for what is still owed on it, the windows show it
// and pay exactly that, and the cash and the account add up. Everything is
// done as a user does it, through the commands of the menu and the windows.
#include "support/ProcessiInsieme.h"
#include "FixtureFornitori.h"

#include "mainwindow/Comandi.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/FinestreFornitori.h"
#include "suppliers/PagamentiFornitori.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "suppliers/SITSCAFF.h"

#include "platform/UccisioneOperazione.h"

#include <QFile>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace zp::test {
namespace {

// The item of the tests: "Fattura 2" of 200,00 under the key 00000001.
constexpr double kDovutoRiapertura = 200;
const QString kVoceRiapertura = QStringLiteral("00000001");

// What the three windows show of the item: its amount in each list (empty
// when the list does not show it) and the list's total.
struct ElenchiRiapertura {
    QString sitscaff, totale_sitscaff;
    QString regpag, totale_regpag;
    QString regpag2;
};

class RiaperturaPartite : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        RegistraFinestreFornitori();
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 100);
        Fornitore("00001", "Idraulica");
        Conto("00060", "Banca", 0);
        Riga("00000001", "00001", "20240110", "Fattura 2", 0, kDovutoRiapertura);
    }

    // Opens a modeless window by its command and makes it the active one.
    template <class T> T* Apri(const char* comando, const char* nome)
    {
        Esegui_comando(QString::fromLatin1(comando));
        auto* w = qobject_cast<T*>(Finestra(QString::fromLatin1(nome)));
        EXPECT_NE(w, nullptr) << nome;
        if (w != nullptr) MostraPerClic(w);
        return w;
    }
    // Closes a window with its "&Annulla" button, which unloads it.
    static void Chiudi(QAbstractButton* annulla, const char* nome)
    {
        Clicca(annulla);
        EXPECT_TRUE(QTest::qWaitFor([nome] { return Finestra(QString::fromLatin1(nome)) == nullptr; })) << nome;
    }
    // The line of the list that ends with the key, or -1.
    static int RigaDi(const QListWidget* lista, const QString& chiave)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().endsWith(chiave)) return i;
        return -1;
    }

    // A payment on account of the item through "Registrazione pagamento
    // parziale", from the bank account.
    void AccontoDaFinestra(const QString& importo)
    {
        auto* w = Apri<REGPAG2>("e10", "REGPAG2");
        ASSERT_NE(w, nullptr);
        ScegliScrivendo(w->combo1, QStringLiteral("Idraulica"));
        const int riga = RigaDi(w->List1, kVoceRiapertura);
        ASSERT_GE(riga, 0);
        ClicRiga(w->List1, riga);
        ScriviNelCampo(w->text2, importo);
        ScegliScrivendo(w->Combo4, QStringLiteral("Banca"));
        Clicca(w->command1);
        EXPECT_EQ(w->List1->count(), 0) << messaggi.testi().join(u'|').toStdString();
        Chiudi(w->Command2, "REGPAG2");
    }
    // The item paid through "Registrazione pagamento", from the bank
    // account, as the window lists it.
    void SaldoDaFinestra()
    {
        auto* w = Apri<REGPAG>("e9", "REGPAG");
        ASSERT_NE(w, nullptr);
        ScegliScrivendo(w->combo1, QStringLiteral("Idraulica"));
        const int riga = RigaDi(w->List1, kVoceRiapertura);
        ASSERT_GE(riga, 0);
        ClicRiga(w->List1, riga);
        ScegliScrivendo(w->Combo4, QStringLiteral("Banca"));
        Clicca(w->command1);
        EXPECT_EQ(w->List1->count(), 0) << messaggi.testi().join(u'|').toStdString();
        Chiudi(w->Command2, "REGPAG");
    }

    // The key of the item's payment of `importo`, on account or final.
    QString PagamentoDellaVoce(bool acconto, double importo)
    {
        for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")))
            if (r.numero_fattura_pagata == 1 && r.importo_pagato == importo && (r.acconto == 1.0) == acconto)
                return chiave;
        return QString();
    }

    // Cancels a payment through "Annullamento pagamento parziale" (on
    // account) or "Annullamento pagamento" (final), which open modally:
    // the supplier chosen, the payment's line clicked, "&Elimina" and the
    // question answered Yes, then "&Annulla". True when the payment's line
    // is gone from the window's list afterwards.
    bool AnnullaDaFinestra(bool acconto, const QString& chiave)
    {
        bool vista = false, tolta = false;
        QTimer guardia;
        guardia.setInterval(5);
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            auto* w = qobject_cast<FinestraAnnullaFornitori*>(QApplication::activeModalWidget());
            if (w == nullptr || !w->isVisible() || vista) return;
            vista = true;
            guardia.stop();
            EXPECT_EQ(w->objectName(), acconto ? QStringLiteral("ANNSCAFO2") : QStringLiteral("ANNSCAFO3"));
            ScegliScrivendo(w->combo1, QStringLiteral("Idraulica"));
            const int riga = RigaDi(w->List1, chiave);
            EXPECT_GE(riga, 0) << chiave.toStdString();
            if (riga >= 0) {
                ClicRiga(w->List1, riga);
                Clicca(w->command1);
                tolta = RigaDi(w->List1, chiave) < 0;
            }
            Clicca(w->Command2);
        });
        guardia.start();
        Esegui_comando(acconto ? QStringLiteral("e12") : QStringLiteral("e11"));
        guardia.stop();
        EXPECT_TRUE(vista);
        return tolta;
    }

    // The same as the windows do: Fattura 2 paid on account 40 and 25 from
    // the bank account, then closed by the full payment of the 135 left.
    // The payments on account as written.
    std::vector<EsitoPagamento> ChiusaDopoAcconti()
    {
        DatiPagamento p;
        p.fornitore = QStringLiteral("00001");
        p.data = QStringLiteral("20240315");
        p.descrizione = QStringLiteral("Bonifico");
        p.conto = QStringLiteral("00060");
        std::vector<EsitoPagamento> acconti{zp::PagaAcconto(p, Vista(kVoceRiapertura), Currency(40))};
        acconti.push_back(zp::PagaAcconto(p, Vista(kVoceRiapertura), Currency(25)));
        EXPECT_TRUE(acconti[0].fatto && acconti[1].fatto);
        EXPECT_TRUE(PagaScadenze(p, Viste({kVoceRiapertura})).fatto);
        return acconti;
    }
    // Nothing of the store open in this process: a process forked now
    // shares no connection with it.
    static void ChiudiStore()
    {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
    }
    void RiapriStore()
    {
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
    }

    // What "Elenco scadenze non pagate", "Registrazione pagamento" and
    // "Registrazione pagamento parziale" show of the item.
    ElenchiRiapertura Elenchi()
    {
        ElenchiRiapertura e;
        if (auto* s = Apri<SITSCAFF>("e8", "SITSCAFF")) {
            for (int r = 0; r < s->Grid1->rowCount(); ++r)
                if (s->Grid1->item(r, 3)->text() == QStringLiteral("Fattura 2"))
                    e.sitscaff = s->Grid1->item(r, 2)->text().trimmed();
            e.totale_sitscaff = s->Label20->text();
            Chiudi(s->Command3, "SITSCAFF");
        }
        if (auto* p = Apri<REGPAG>("e9", "REGPAG")) {
            ScegliScrivendo(p->combo1, QStringLiteral("Idraulica"));
            if (const int riga = RigaDi(p->List1, kVoceRiapertura); riga >= 0)
                e.regpag = p->List1->item(riga)->text().mid(51, 11).trimmed();
            e.totale_regpag = p->Label3->text();
            Chiudi(p->Command2, "REGPAG");
        }
        if (auto* p2 = Apri<REGPAG2>("e10", "REGPAG2")) {
            ScegliScrivendo(p2->combo1, QStringLiteral("Idraulica"));
            if (const int riga = RigaDi(p2->List1, kVoceRiapertura); riga >= 0)
                e.regpag2 = p2->List1->item(riga)->text().mid(51, 11).trimmed();
            Chiudi(p2->Command2, "REGPAG2");
        }
        return e;
    }

    // The item's payments in the ledger, on account and final.
    double PagatoSullaVoce()
    {
        double pagato = 0;
        for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")))
            if (r.numero_fattura_pagata == 1) pagato += r.importo_pagato;
        return pagato;
    }
    // The money out of the cash journal; the cash totals and the account
    // must agree with their rows.
    double UsciteCassa()
    {
        double uscite = 0, movimenti = 0;
        for (const auto& [chiave, r] : Tutti<DatiMovimentoCassa>(QStringLiteral("mca")))
            uscite += r.avere - r.dare;
        for (const auto& [chiave, r] : Tutti<DatiMovimentoConto>(QStringLiteral("mcc")))
            movimenti += r.avere - r.dare;
        EXPECT_EQ(Cassa(), -uscite);
        EXPECT_EQ(SaldoConto("00060"), -movimenti);
        EXPECT_EQ(uscite, movimenti);
        return uscite;
    }
};

// One payment to cancel: on account or final, by its amount.
struct PagamentoDaAnnullare {
    bool acconto;
    double importo;
};

struct CasoRiapertura {
    const char* nome;
    QStringList acconti;                       // paid on account before the full payment
    std::vector<PagamentoDaAnnullare> annulla; // cancelled afterwards, in order
    const char* elencato;                      // what the lists then show as owed ("": not listed)
    double uscite;                             // money out of the cash journal at the end
    double pagato;                             // the item's payments in the ledger at the end
};

// Fattura 2 of 200 paid on account, then closed by "Registrazione
// pagamento" with what was left; then payments cancelled. A full payment
// cancelled leaves its cash and account movement to be cancelled by hand
// (the window says so), so its money stays out.
TEST_F(RiaperturaPartite, ACancelledPaymentOfAClosedItemReopensItForWhatIsStillOwed)
{
    const std::vector<CasoRiapertura> casi = {
        {"the first payment on account", {"40", "25"}, {{true, 40}}, "40,00", 200, 200},
        {"the second payment on account", {"40", "25"}, {{true, 25}}, "25,00", 200, 200},
        {"both payments on account", {"40", "25"}, {{true, 40}, {true, 25}}, "65,00", 200, 200},
        {"the final payment", {"40", "25"}, {{false, 135}}, "135,00", 335, 200},
        {"a payment on account, then the final one", {"40", "25"}, {{true, 40}, {false, 135}}, "175,00", 335, 200},
        {"the final payment, then one on account", {"40", "25"}, {{false, 135}, {true, 40}}, "175,00", 335, 200},
        {"an item its payments on account closed without money", {"150", "50"}, {{true, 50}}, "50,00", 200, 200},
        {"payments on account that still cover the item", {"150", "100", "60"}, {{true, 60}}, "", 250, 250},
    };
    for (const CasoRiapertura& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh period for each case.
        TearDown();
        SetUp();
        for (const QString& importo : c.acconti)
            ASSERT_NO_FATAL_FAILURE(AccontoDaFinestra(importo));
        ASSERT_NO_FATAL_FAILURE(SaldoDaFinestra());
        ASSERT_EQ(SF("00000001").pagata, 1);
        ASSERT_GE(PagatoSullaVoce(), kDovutoRiapertura);

        for (const PagamentoDaAnnullare& a : c.annulla) {
            const QString chiave = PagamentoDellaVoce(a.acconto, a.importo);
            ASSERT_FALSE(chiave.isEmpty()) << a.importo;
            EXPECT_TRUE(AnnullaDaFinestra(a.acconto, chiave)) << a.importo;
        }
        EXPECT_TRUE(messaggi.testi().filter(QStringLiteral("non è stato annullato")).isEmpty());

        // Every list shows what is still owed on the item, and nothing else.
        const QString elencato = QString::fromLatin1(c.elencato);
        const bool aperta = !elencato.isEmpty();
        EXPECT_EQ(SF("00000001").pagata, aperta ? 0 : 1);
        const ElenchiRiapertura prima = Elenchi();
        EXPECT_EQ(prima.sitscaff, elencato);
        EXPECT_EQ(prima.totale_sitscaff, aperta ? elencato : QStringLiteral("0,00"));
        EXPECT_EQ(prima.regpag, elencato);
        EXPECT_EQ(prima.totale_regpag, aperta ? elencato : QStringLiteral("0,00"));
        // The payment on account lists the item with its whole amount due.
        EXPECT_EQ(prima.regpag2, aperta ? QStringLiteral("200,00") : QString());

        // Paid through the window: exactly what is owed, once.
        if (aperta) ASSERT_NO_FATAL_FAILURE(SaldoDaFinestra());
        EXPECT_EQ(SF("00000001").pagata, 1);
        EXPECT_EQ(PagatoSullaVoce(), c.pagato);
        EXPECT_EQ(UsciteCassa(), c.uscite);
        const ElenchiRiapertura dopo = Elenchi();
        EXPECT_TRUE(dopo.sitscaff.isEmpty());
        EXPECT_EQ(dopo.totale_sitscaff, QStringLiteral("0,00"));
        EXPECT_TRUE(dopo.regpag.isEmpty());
        EXPECT_TRUE(dopo.regpag2.isEmpty());
    }
}

// The example, figure by figure: Fattura 2 of 200 paid on account 40
// and 25, then 135 by the full payment; the 40 cancelled comes back to the
// cash and the account, and the item is owed 40 again, paid once.
TEST_F(RiaperturaPartite, TheCancelledFortyIsOwedAgainAndPaidOnce)
{
    ASSERT_NO_FATAL_FAILURE(AccontoDaFinestra(QStringLiteral("40")));
    ASSERT_NO_FATAL_FAILURE(AccontoDaFinestra(QStringLiteral("25")));
    ASSERT_NO_FATAL_FAILURE(SaldoDaFinestra());
    ASSERT_EQ(PagamentoDellaVoce(false, 135).isEmpty(), false);
    ASSERT_EQ(Cassa(), -200);
    EXPECT_TRUE(AnnullaDaFinestra(true, PagamentoDellaVoce(true, 40)));
    EXPECT_EQ(Cassa(), -160);
    EXPECT_EQ(SaldoConto("00060"), -160);
    EXPECT_EQ(SF("00000001").pagata, 0);
    const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    double saldo = 0; // the supplier's account: paid less due
    for (const auto& [chiave, r] : righe)
        saldo += r.importo_pagato - r.importo_dovuto;
    EXPECT_EQ(saldo, -40);
    ASSERT_NO_FATAL_FAILURE(SaldoDaFinestra());
    const auto conto = Tutti<DatiMovimentoConto>(QStringLiteral("mcc"));
    ASSERT_FALSE(conto.empty());
    EXPECT_EQ(conto.back().second.avere, 40);
    EXPECT_EQ(Cassa(), -200);
    EXPECT_EQ(PagatoSullaVoce(), 200);
}

// An item closed without payments of its own that cover it (an expense
// registered as paid, with its immediate payment, which names no item): a
// payment on account of it cannot be cancelled while it stays closed, for
// reopening it would offer what was paid again. Nothing changes and the
// message says which payment to cancel first.
TEST_F(RiaperturaPartite, AClosedItemItsPaymentsDoNotCoverRefusesTheCancellation)
{
    Riga("00000002", "00001", "20240110", "Fattura 3", 0, 300, 1, 1);
    Riga("00000003", "00001", "20240110", "Pagamento Fattura 3", 300, 0, 1, 1);
    Acconto("00000004", "00001", "20240201", "00000002", 40);
    const auto prima = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    messaggi.azzera();
    EXPECT_FALSE(AnnullaDaFinestra(true, QStringLiteral("00000004")));
    ASSERT_EQ(messaggi.conta(), 2) << messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Il pagamento non è stato annullato: la scadenza 10/01/2024 "
                                                  "Fattura 3 risulta pagata ma i suoi pagamenti non la coprono. "
                                                  "Annullare prima il pagamento che l'ha chiusa, poi questo acconto."),
                                   48, QStringLiteral("Errore")}));
    const auto dopo = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    ASSERT_EQ(dopo.size(), prima.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        EXPECT_EQ(dopo[i].first, prima[i].first);
        EXPECT_EQ(dopo[i].second.pagata, prima[i].second.pagata);
        EXPECT_EQ(dopo[i].second.importo_pagato, prima[i].second.importo_pagato);
    }
    const ElenchiRiapertura e = Elenchi();
    EXPECT_EQ(e.totale_regpag, QStringLiteral("200,00")); // Fattura 2 alone
}

// The cancellation that reopens the item is one group of writes: killed at
// any sync of the store, it leaves the payment, its cash-journal row, its
// account movement, the cash, the account and the item all as before, or
// all as after.
TEST_F(RiaperturaPartite, ACancellationKilledAnywhereLeavesTheBooksBeforeOrAfter)
{
    QString pagamento, cassa, movimento;
    auto prepara = [&] {
        TearDown();
        SetUp();
        const std::vector<EsitoPagamento> acconti = ChiusaDopoAcconti();
        pagamento = acconti[0].chiave_pagamento;
        cassa = acconti[0].chiave_cassa;
        movimento = acconti[0].chiave_conto;
        ChiudiStore();
    };
    auto stato = [&]() -> std::string {
        DatiScadenzaFornitore acconto;
        DatiMovimentoCassa riga;
        DatiMovimentoConto mov;
        const bool c_acconto = Leggi1(QStringLiteral("sf"), pagamento, acconto);
        const bool c_riga = Leggi1(QStringLiteral("mca"), cassa, riga);
        const bool c_mov = Leggi1(QStringLiteral("mcc"), movimento, mov);
        const int16_t pagata = SF("00000001").pagata;
        const double c = Cassa(), b = SaldoConto("00060");
        if (c_acconto && c_riga && c_mov && pagata == 1 && c == -200 && b == -200) return "prima";
        if (!c_acconto && !c_riga && !c_mov && pagata == 0 && c == -160 && b == -160) return "dopo";
        return "payment " + std::to_string(c_acconto) + " journal " + std::to_string(c_riga) + " movement " +
               std::to_string(c_mov) + " pagata " + std::to_string(pagata) + " cash " + std::to_string(c) +
               " account " + std::to_string(b);
    };
    int uccisioni = 0, prima = 0, dopo = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 500) << "the cancellation never ended";
        prepara();
        const bool uccisa = uccisione::UccisaAlSync(n, [&] { ::_exit(AnnullaAcconto(pagamento).fatto ? 0 : 1); });
        vmx::VmxRecuperaOperazioni(cartella_dati.toStdString());
        RiapriStore();
        const std::string trovato = stato();
        if (!uccisa) {
            EXPECT_EQ(trovato, "dopo");
            break;
        }
        ++uccisioni;
        if (trovato == "prima")
            ++prima;
        else if (trovato == "dopo")
            ++dopo;
        else
            ADD_FAILURE() << "torn: " << trovato;
        // The user cancels it again: done once, whatever the kill left.
        if (trovato == "prima") EXPECT_TRUE(AnnullaAcconto(pagamento).fatto);
        EXPECT_EQ(stato(), "dopo");
    }
    std::printf("cancellation reopening its item: %d kill points, %d before, %d after\n", uccisioni, prima, dopo);
    EXPECT_GT(uccisioni, 0);
    EXPECT_GT(prima, 0);
}

// Two workstations cancel the two payments on account of the closed item
// at the same moment: whichever goes first reopens it, and the books end the
// same either way: both payments gone with their money, the item owed 65.
TEST_F(RiaperturaPartite, TwoWorkstationsCancellingBothPaymentsOnAccountReopenTheItemOnce)
{
    for (int prova = 0; prova < 3; ++prova) {
        SCOPED_TRACE(prova);
        TearDown();
        SetUp();
        const std::vector<EsitoPagamento> acconti = ChiusaDopoAcconti();
        ChiudiStore();
        std::vector<std::function<int()>> postazioni;
        for (const EsitoPagamento& a : acconti)
            postazioni.push_back([chiave = a.chiave_pagamento] { return AnnullaAcconto(chiave).fatto ? 0 : 1; });
        for (const int esito : ProcessiInsieme(postazioni))
            EXPECT_EQ(esito, 0);
        RiapriStore();
        DatiScadenzaFornitore r;
        for (const EsitoPagamento& a : acconti)
            EXPECT_FALSE(Leggi1(QStringLiteral("sf"), a.chiave_pagamento, r));
        EXPECT_EQ(SF("00000001").pagata, 0);
        EXPECT_EQ(UsciteCassa(), 135);
        const ElenchiRiapertura e = Elenchi();
        EXPECT_EQ(e.regpag, QStringLiteral("65,00"));
        EXPECT_EQ(e.sitscaff, QStringLiteral("65,00"));
    }
}

} // namespace
} // namespace zp::test
