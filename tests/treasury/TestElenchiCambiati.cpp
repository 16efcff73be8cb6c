// The cancellation windows act on the rows as they listed them: another
// workstation that cancels a listed row and registers another movement that
// takes its key (as after a restore of the backup) while the user is asked
// to confirm leaves "&Elimina" cancelling nothing, and saying so; the books
// still add up. A row nobody touched goes as before.
#include "FixtureTesoreria.h"
#include "storage/Contatori.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "treasury/ANNMOVC.h"
#include "treasury/ANNMOVCA.h"
#include "treasury/ANNMOVFO.h"
#include "treasury/Tesoreria.h"

#include <functional>
#include <memory>

namespace zp::test {
namespace {

using ElenchiCambiatiTest = TesoreriaTest;

struct CasoElencoCambiato {
    const char* nome;
    const char* contatore;
    // Registers a movement of the window's account, fund or cash journal.
    std::function<bool(const char* descrizione, double dare, double avere)> registra;
    std::function<bool(const QString& chiave)> annulla;
    std::function<std::unique_ptr<FinestraAnnullamento>()> apri;
    // The balance the movements moved, and the archive of the rows.
    std::function<double()> saldo;
    const char* righe;
};

// The window with the account or fund chosen from its list.
template <class W> std::unique_ptr<FinestraAnnullamento> ApriScegliendo(const QString& voce)
{
    auto w = std::make_unique<W>();
    MostraPerClic(w.get());
    ScegliDallElenco(w->Combo1, voce);
    return w;
}

TEST_F(ElenchiCambiatiTest, ACancellationActsOnlyOnTheRowsItListed)
{
    Conto(QStringLiteral("00050"), "Banca");
    Fondo("Fondo lavori");
    const QString conto = QStringLiteral("00050");
    const QString fondo = QStringLiteral("Fondo lavori");
    const std::vector<CasoElencoCambiato> casi = {
        {"ANNMOVCA", "mca",
         [](const char* d, double dare, double avere) {
             return RegistraMovimentoCassa(QStringLiteral("20240301"), QString::fromUtf8(d), Currency(dare),
                                           Currency(avere)) == EsitoMovimento::Fatto;
         },
         [](const QString& k) { return AnnullaMovimentoCassa(k); },
         [] { return std::unique_ptr<FinestraAnnullamento>(new ANNMOVCA); },
         [this] {
             DatiCassa c;
             EXPECT_TRUE(Leggi1(QStringLiteral("cas"), QStringLiteral("1"), c));
             return c.saldo_movimenti;
         },
         "mca"},
        {"ANNMOVC", "mcc",
         [conto](const char* d, double dare, double avere) {
             return RegistraMovimentoConto(conto, QStringLiteral("20240301"), QString::fromUtf8(d), Currency(dare),
                                           Currency(avere)) == EsitoMovimento::Fatto;
         },
         [](const QString& k) { return AnnullaMovimentoConto(k); },
         [] { return ApriScegliendo<ANNMOVC>(QStringLiteral("Banca")); },
         [this, conto] { return LeggiCC(conto).saldo_movimenti; }, "mcc"},
        {"ANNMOVFO", "mfo",
         [fondo](const char* d, double dare, double avere) {
             return RegistraMovimentoFondo(fondo, QStringLiteral("20240301"), QString::fromUtf8(d), Currency(dare),
                                           Currency(avere)) == EsitoMovimento::Fatto;
         },
         [](const QString& k) { return AnnullaMovimentoFondo(k); },
         [] { return ApriScegliendo<ANNMOVFO>(QStringLiteral("Fondo lavori")); },
         [this, fondo] { return LeggiFon(fondo).saldo_movimenti; }, "mfo"},
    };
    const QString chiave = QStringLiteral("00000007");
    for (const CasoElencoCambiato& c : casi) {
        for (const bool cambiata : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (cambiata ? " replaced" : " untouched"));
            // "post1 0,10" under the key 00000007, beside another row.
            ImpostaContatore(arch_pr, QLatin1String(c.contatore), 2);
            ASSERT_TRUE(c.registra("Versamento", 50, 0));
            ImpostaContatore(arch_pr, QLatin1String(c.contatore), 6);
            ASSERT_TRUE(c.registra("post1", 0.10, 0));

            std::unique_ptr<FinestraAnnullamento> w = c.apri();
            MostraPerClic(w.get());
            ASSERT_EQ(w->List1->count(), 2);
            ASSERT_TRUE(w->List1->item(1)->text().contains(QStringLiteral("post1")));
            ClicRiga(w->List1, 1);
            AltraPostazioneAllaDomanda altra([&c, &chiave, cambiata] {
                if (!cambiata)
                    return 0;
                if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
                    return 2;
                // The row cancelled and its key given again, as a restore
                // of an older backup does.
                if (!c.annulla(chiave) || ImpostaContatore(arch_pr, QLatin1String(c.contatore), 6) != 0)
                    return 3;
                return c.registra("Pagamento idraulico", 0, 120) ? 0 : 4;
            });
            Clicca(w->Command1);
            EXPECT_EQ(altra.esiti, std::vector<int>{0});
            ASSERT_FALSE(altra.detti.empty());
            EXPECT_EQ(altra.detti[0].stile, 292);

            RigaMovimento riga;
            bool trovata = false;
            std::vector<RigaMovimento> righe = std::string(c.righe) == "mca"   ? MovimentiCassa()
                                               : std::string(c.righe) == "mcc" ? MovimentiConto(conto)
                                                                                : MovimentiFondo(fondo);
            Currency somma;
            for (const RigaMovimento& r : righe) {
                somma += Currency(r.dare) - Currency(r.avere);
                if (r.chiave == chiave) {
                    riga = r;
                    trovata = true;
                }
            }
            // The books add up whatever happened.
            EXPECT_EQ(Currency(c.saldo()), somma);
            if (cambiata) {
                // The other workstation's movement is kept, and the user is told.
                ASSERT_TRUE(trovata);
                EXPECT_EQ(riga.descrizione, QStringLiteral("Pagamento idraulico"));
                ASSERT_EQ(altra.detti.size(), 2u);
                EXPECT_TRUE(altra.detti[1].testo.startsWith(
                    QStringLiteral("Nessun movimento è stato annullato: nel frattempo un'altra postazione ha cambiato "
                                   "o eliminato:\n01/03/2024 post1")))
                    << altra.detti[1].testo.toStdString();
                EXPECT_EQ(altra.detti[1].stile, 48);
                // The list shows the rows as they are now.
                ASSERT_EQ(w->List1->count(), 2);
                EXPECT_TRUE(w->List1->item(1)->text().contains(QStringLiteral("Pagamento idraulico")));
            } else {
                EXPECT_FALSE(trovata);
                EXPECT_EQ(altra.detti.size(), 1u);
                EXPECT_EQ(w->List1->count(), 1);
            }
            EXPECT_EQ(righe.size(), cambiata ? 2u : 1u);
            w.reset();
            // The next case starts from no rows.
            for (const RigaMovimento& r : righe)
                ASSERT_TRUE(c.annulla(r.chiave));
        }
    }
}

} // namespace
} // namespace zp::test
