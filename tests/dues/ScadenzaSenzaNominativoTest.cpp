// A due kept under no person (its code empty) receives no payment and no
// interest: the payment row or the charge would be nobody's, listed nowhere,
// while the money received stayed in the cash and the account.
#include "FixtureScadenze.h"

#include "dues/Incassi.h"
#include "storage/CodiceIntestatario.h"

#include <functional>

namespace zp::test {
namespace {

using ScadenzaSenzaNominativo = FixtureScadenze;

// The three writes run in turn on one archive that is never set up again between them. This works
// because each must leave it as it was, so a row written by an early case also fails the checks of
// the later ones.
TEST_F(ScadenzaSenzaNominativo, NoReceiptAndNoInterestIsWrittenForIt)
{
    // The row is put in the archive directly with an empty person code, since the functions under
    // test act on a due that is already there.
    MettiRiga("00000001", Riga("", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 120));
    // The counter is set to match the key just written, so an interest charge written by mistake
    // would show as a second row and not replace this one.
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    MessaggiRegistrati messaggi;
    struct Caso {
        const char* nome;
        // True stands for the outcome Fatto alone. EXPECT_FALSE therefore accepts whatever other
        // outcome comes back, and the message compared below is what ties the refusal to the
        // missing person.
        std::function<bool()> scrive;
    } casi[] = {
        {"full receipt",
         [] {
             return RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240310"), QStringLiteral("00001"),
                                    Currency(), QStringLiteral("Incasso"), TipoMovimento_Incasso) ==
                    EsitoIncasso::Fatto;
         }},
        {"down payment",
         [] {
             return RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240310"), QStringLiteral("00002"),
                                    Currency(10), QStringLiteral("Acconto"), TipoMovimento_IncassoAcconto) ==
                    EsitoIncasso::Fatto;
         }},
        {"late-payment interest",
         [] {
             return RegistraInteressi(QStringLiteral("00000001"), QStringLiteral("20240310"), Currency(5),
                                      QStringLiteral("Interessi"), QStringLiteral("Interessi mora"),
                                      QStringLiteral("Interessi mora ")) == EsitoInteressi::Fatto;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Without this the second case would also find the message of the first, and the
        // comparison with a list of exactly one text would fail.
        messaggi.azzera();
        EXPECT_FALSE(c.scrive());
        EXPECT_EQ(messaggi.testi(), QStringList{kSenzaNominativo});
        const auto righe = Tutti<DatiScadenza>("sd");
        // Fatal, because righe[0] is read next. A size of 2 would mean that an interest charge had
        // been added.
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0].second.saldata, 0);
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
        DatiCassa cassa;
        ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
        EXPECT_EQ(cassa.saldo_movimenti, 0);
        // The full receipt names 00001 and the down payment 00002, so both balances are looked at
        // after each case.
        for (const char* conto : {"00001", "00002"}) {
            DatiContoCorrente cc;
            ASSERT_TRUE(Prendi("cc", QLatin1String(conto), cc));
            EXPECT_EQ(cc.saldo_movimenti, 0) << conto;
        }
    }
}

} // namespace
} // namespace zp::test
