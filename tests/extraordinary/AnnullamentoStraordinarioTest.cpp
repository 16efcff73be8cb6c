// The cancellation of an extraordinary budget with its instalments.
#include "FixtureStraordinario.h"

#include "extraordinary/ANNSTRA.h"
#include "storage/records/DatiStraordinario.h"

namespace zp::test {
namespace {

class AnnullamentoStraordinarioTest : public FixtureStraordinario {
protected:
    static void BilancioAnn(const char* descrizione, int16_t definitivo)
    {
        DatiStraordinario b;
        b.descrizione = descrizione;
        b.definitivo = definitivo;
        b.voci_spesa[0] = "Tetto";
        b.importi[0] = 100;
        Metti("bs", QString::fromUtf8(descrizione), b);
    }
    static void RigaSd(int n, int16_t tipo, const char* riferimento)
    {
        DatiScadenza r;
        r.tipo = tipo;
        r.riferimento_straordinario = riferimento;
        r.addebito = 10;
        Metti("sd", QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), r);
    }
};

TEST_F(AnnullamentoStraordinarioTest, CancellaIlBilancioESoloLeSueRate)
{
    BilancioAnn("Tetto", 1);
    BilancioAnn("Tetto nord", 1);
    BilancioAnn("Prova", 0);
    RigaSd(1, TipoScadenza_RataStraordinario, "Tetto");
    RigaSd(2, TipoScadenza_RataStraordinario, "Tetto nord"); // shares a beginning: stays
    RigaSd(3, 4, "Tetto");                                   // a payment: stays
    RigaSd(4, TipoScadenza_RataStraordinario, "Tetto");
    RigaSd(5, 1, "");

    RegistraTutteLeFinestre();
    auto* w = new ANNSTRA;
    w->command1_Click(); // nothing chosen: nothing happens
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_EQ(w->combo2->count(), 3);

    struct Caso {
        const char* bilancio;
        int16_t risposta;
        const char* domanda;
        std::vector<QString> sd_rimaste;
        int bilanci_rimasti;
    };
    const Caso casi[] = {
        {"Tetto", 7, "Il bilancio straordinario è stato generato in modo definitivo. Verranno cancellate anche tutte "
                     "le scadenze generate. Confermare l'operazione.",
         {"00000001", "00000002", "00000003", "00000004", "00000005"}, 3},
        {"Tetto", 6, nullptr, {"00000002", "00000003", "00000005"}, 2},
        {"Prova", 6, "Cancellare il bilancio straordinario?", {"00000002", "00000003", "00000005"}, 1},
    };
    for (const Caso& c : casi) {
        messaggi.azzera();
        w->combo2->setCurrentIndex(w->combo2->findText(QString::fromUtf8(c.bilancio)));
        messaggi.rispondi(c.risposta);
        w->command1_Click();
        ASSERT_EQ(messaggi.conta(), 1) << c.bilancio;
        if (c.domanda) EXPECT_EQ(messaggi.ultimo().testo, QString::fromUtf8(c.domanda));
        std::vector<QString> chiavi;
        for (const auto& [k, r] : Tutti<DatiScadenza>("sd"))
            chiavi.push_back(k);
        EXPECT_EQ(chiavi, c.sd_rimaste) << c.bilancio;
        EXPECT_EQ(static_cast<int>(Tutti<DatiStraordinario>("bs").size()), c.bilanci_rimasti);
        EXPECT_EQ(w->combo2->count(), c.bilanci_rimasti);
        if (c.risposta == 6) EXPECT_EQ(w->combo2->currentIndex(), -1);
    }
    delete w;
}

} // namespace
} // namespace zp::test
