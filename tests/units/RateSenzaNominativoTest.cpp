// The instalments of a succession are not moved to no person: they would
// belong to nobody, listed nowhere and received by nobody.
#include "FixtureSubentro.h"

#include "storage/CodiceIntestatario.h"
#include "units/Successione.h"

namespace zp::test {
namespace {

using RateSenzaNominativo = FixtureSubentro;

TEST_F(RateSenzaNominativo, NoInstalmentMovesToAnEmptyCode)
{
    const DatiScadenza rata =
        Rata_di(kRossi, TipoPagante_Proprietario, "20240301", 150, TipoScadenza_RataPreventivo, kUnita);
    Metti("sd", QStringLiteral("00000001"), rata);
    MessaggiRegistrati messaggi;
    for (const bool inquilino : {false, true}) {
        SCOPED_TRACE(inquilino ? "tenant" : "owner");
        messaggi.azzera();
        EXPECT_TRUE(Trasferisci_rate({QStringLiteral("00000001")}, inquilino ? QStringLiteral(" ") : QString(),
                                     inquilino ? LatoSubentro::Inquilino : LatoSubentro::Proprietario)
                        .isEmpty());
        EXPECT_EQ(messaggi.testi(), QStringList{kSenzaNominativo});
        const auto righe = Tutti<DatiScadenza>("sd");
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe.begin()->second.codice_nominativo, kRossi.toStdString());
        EXPECT_EQ(righe.begin()->second.soggetto, TipoPagante_Proprietario);
    }
}

} // namespace
} // namespace zp::test
