// An individual expense whose owner's or tenant's code is empty is not
// registered: its charge would be nobody's, listed nowhere, while the
// payment of the expense moved the cash and the account.
#include "FixtureSpese.h"

#include "expenses/Addebiti.h"
#include "expenses/Registrazione.h"
#include "storage/CodiceIntestatario.h"

namespace zp::test {
namespace {

using AddebitoSenzaNominativo = FixtureSpese;

TEST_F(AddebitoSenzaNominativo, TheRegistrationIsRefusedAndWritesNothing)
{
    MessaggiRegistrati messaggi;
    for (const bool inquilino : {false, true}) {
        SCOPED_TRACE(inquilino ? "tenant" : "owner");
        DatiIndividuale d;
        d.data = QStringLiteral("20240310");
        d.voce = QStringLiteral("Pulizia scale");
        d.descrizione = QStringLiteral("Riparazione citofono");
        d.codice_unita = QStringLiteral("01001");
        // The first round leaves the owner's code empty with the whole 100% on the owner. The
        // second has a valid owner and a tenant whose code is one space, which must count as empty
        // too.
        d.proprietario = inquilino ? QStringLiteral("00001") : QString();
        d.inquilino = inquilino ? QStringLiteral(" ") : QString();
        d.importo = Currency(80);
        // At 50/50 the owner's 40 could be charged properly, yet the tenant's missing code must
        // stop the whole registration, the owner's due included.
        d.percentuale_proprietario = inquilino ? 50 : 100;
        d.percentuale_inquilino = inquilino ? 50 : 0;
        Registrazione r = RegistrazioneIndividuale(d, TipoMovimento_SpesaIndividuale);
        // The expense is marked as paid, with 80 out of the cash and an account named, so that a
        // refusal coming too late would show in the movements and balances below.
        r.pagata = true;
        r.movimento.pagata = 1;
        r.cassa = true;
        r.cassa_avere = Currency(80);
        r.descrizione_cassa = QStringLiteral("Pagamento citofono");
        r.conto = QStringLiteral("00001");
        r.descrizione_conto = QStringLiteral("Pagamento citofono");
        // Balances are compared with their values before the call, so the test does not depend on
        // what the fixture starts them with.
        const double cassa = SaldoCassa(), banca = SaldoConto("00001");
        messaggi.azzera();
        EXPECT_FALSE(Registra(r).fatto);
        EXPECT_EQ(messaggi.testi(), QStringList{kSenzaNominativo});
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
        EXPECT_EQ(SaldoCassa(), cassa);
        EXPECT_EQ(SaldoConto("00001"), banca);
    }
}

} // namespace
} // namespace zp::test
