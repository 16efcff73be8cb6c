// Who bears an individual charge, how it is split between owner and tenant,
// and what an individual registration writes in the ledger.
#include "expenses/Addebiti.h"
#include "FixtureSpese.h"

namespace zp::test {
namespace {

// The owner's share is cut, not rounded, to the smallest unit of the period: two decimals in euro,
// none in lire. 33.33% of 1000 lire is 333.3, cut to 333, and the tenant takes 1000 - 333 = 667.
// Since the second share is a subtraction, the two add up to the amount in each case.
TEST(Addebiti, TheOwnerShareIsCutDownExactlyAndTheTenantTakesTheRest)
{
    struct Caso {
        const char* importo;
        double percentuale;
        bool euro;
        bool inquilino;
        const char* proprietario;
        const char* quota_inquilino;
    };
    // In the fourth row 33% of 10.01 is 3.3033, cut to 3.30, which leaves 6.71. In the last,
    // 99.99% of 999999.99 is 999899.990001, cut to 999899.99, which leaves exactly 100.
    const Caso casi[] = {
        {"100", 60, true, true, "60", "40"},
        {"100.01", 33.33, true, true, "33.33", "66.68"},
        {"1000", 33.33, false, true, "333", "667"},
        {"10.01", 33, true, true, "3.3", "6.71"},
        {"10001", 33, false, true, "3300", "6701"},
        // A product of doubles would give 1.14 and a tenant's 0.01.
        {"1.15", 100, true, true, "1.15", "0"},
        {"0.29", 100, true, true, "0.29", "0"},
        {"100", 70, true, true, "70", "30"},   // the tenant takes the rest, whatever its percentage
        {"100", 0, true, true, "0", "100"},
        {"100", 60, true, false, "100", "0"},  // no tenant: all to the owner
        {"999999.99", 99.99, true, true, "999899.99", "100"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.importo) + " at " + std::to_string(c.percentuale));
        const QuoteAddebito q =
            QuoteIndividuali(*Currency::parse(QString::fromLatin1(c.importo)), c.percentuale, c.euro, c.inquilino);
        // Compared as text, so the expected values follow the form toString gives, without
        // trailing zeros: "3.3" and not "3.30".
        EXPECT_EQ(q.proprietario.toString(), c.proprietario);
        EXPECT_EQ(q.inquilino.toString(), c.quota_inquilino);
    }
}

// Without a tenant the result is 1 whatever the percentages, even 0/0. With a tenant it is 2 as
// soon as the tenant bears a share, 1 when the owner bears it all, and 0 when both percentages are
// zero.
TEST(Addebiti, ThePayerKindFollowsThePercentagesAndTheTenant)
{
    struct Caso {
        double proprietario, inquilino;
        bool con_inquilino;
        int16_t soggetto;
    };
    for (const Caso& c : {Caso{60, 40, true, 2}, Caso{100, 0, true, 1}, Caso{0, 100, true, 2}, Caso{60, 40, false, 1},
                          Caso{0, 0, true, 0}, Caso{0, 0, false, 1}})
        EXPECT_EQ(SoggettoRegistrazione(c.proprietario, c.inquilino, c.con_inquilino), c.soggetto)
            << c.proprietario << "/" << c.inquilino << " tenant " << c.con_inquilino;
}

// The day of the change already belongs to the new person: on 20240531 the owner is still 00001,
// on 20240601 it is 00003. Dates are yyyymmdd texts, whose alphabetical order is also their order
// in time.
TEST(Addebiti, AChangeOfOwnerOrTenantCountsFromItsDate)
{
    DatiUnita u;
    u.codice_proprietario = "00001";
    u.codice_inquilino = "00002";
    u.subentro_proprietario = 1;
    u.data_subentro_proprietario = "20240601";
    u.codice_nuovo_proprietario = "00003";
    struct Caso {
        const char* data;
        int16_t subentro_inquilino;
        const char* proprietario;
        const char* inquilino;
    };
    // The last case has the tenant's change recorded but not yet reached: 20240615 comes before
    // 20240701, so 00002 stays, while the owner has already changed.
    for (const Caso& c : {Caso{"20240531", 0, "00001", "00002"}, Caso{"20240601", 0, "00003", "00002"},
                          Caso{"20240701", 1, "00003", "00004"}, Caso{"20240615", 1, "00003", "00002"}}) {
        // The unit is shared by the cases. The owner's change is set once above, and the tenant's
        // is written again in each round.
        u.subentro_inquilino = c.subentro_inquilino;
        u.data_subentro_inquilino = "20240701";
        u.codice_nuovo_inquilino = "00004";
        const PagantiUnita p = PagantiAllaData(u, QLatin1String(c.data));
        EXPECT_EQ(p.proprietario, c.proprietario) << c.data;
        EXPECT_EQ(p.inquilino, c.inquilino) << c.data;
    }
    // No tenant before the date of a first tenant.
    u.codice_inquilino.clear();
    // The date 20240701 and the code 00004 are still those set in the loop. On 20240301 the answer
    // must be empty, not the tenant to come.
    u.subentro_inquilino = 1;
    EXPECT_TRUE(PagantiAllaData(u, QStringLiteral("20240301")).inquilino.isEmpty());
}

class AddebitiRegistrati : public FixtureSpese {};

// With an amount of 100 each percentage is also the expected share. The "no tenant" case keeps
// 60/40 on purpose: the owner must still be charged the whole 100, in one row.
TEST_F(AddebitiRegistrati, EachNonZeroShareIsARowOfTheLedgerUnderItsOwnNumber)
{
    struct Caso {
        const char* nome;
        double proprietario, inquilino;
        const char* codice_inquilino;
        int16_t tipo;
        // Empty when that share is zero, so the ledger row names no due that was not written.
        const char* numero_scadenza;
        const char* numero_scadenza_bis;
        double quota_proprietario, quota_inquilino;
        const char* persona;
        int16_t soggetto;
    };
    const Caso casi[] = {
        {"60/40 with a tenant", 60, 40, "00002", TipoMovimento_SpesaIndividuale, "00000001", "00000002", 60, 40,
         "00002", 2},
        {"no tenant", 60, 40, "", TipoMovimento_SpesaIndividuale, "00000001", "", 100, 0, "00001", 1},
        {"all to the tenant", 0, 100, "00002", TipoMovimento_SpesaIndividualeCollettiva, "", "00000002", 0, 100,
         "00002", 2},
        {"credit 60/40", 60, 40, "00002", TipoMovimento_AccreditoIndividuale, "00000001", "00000002", 60, 40, "00002",
         2},
    };
    // Each case works in a condominium of its own, 201 to 204, prepared afresh. The expected keys
    // 00000001 and 00000002 and the counter of 2 hold only if numbering starts again from nothing.
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ChiudiArchivio(arch_pr);
        codice_condominio = QString::number(201 + n++);
        Prepara();
        DatiIndividuale d;
        d.data = QStringLiteral("20240310");
        d.voce = QStringLiteral("Riparazione citofono");
        d.descrizione = QStringLiteral("Citofono interno 3");
        d.codice_unita = QStringLiteral("01001");
        d.proprietario = QStringLiteral("00001");
        d.inquilino = QLatin1String(c.codice_inquilino);
        d.importo = Currency(100);
        d.percentuale_proprietario = c.proprietario;
        d.percentuale_inquilino = c.inquilino;
        const EsitoRegistrazione e = Registra(RegistrazioneIndividuale(d, c.tipo));
        ASSERT_TRUE(e.fatto);
        EXPECT_EQ(Contatore("sd"), 2); // two numbers, also when a share is 0
        DatiMovimento m;
        ASSERT_TRUE(Prendi("mc", e.chiave, m));
        EXPECT_EQ(m.tipo, c.tipo);
        EXPECT_EQ(m.numero_scadenza, c.numero_scadenza);
        EXPECT_EQ(m.numero_scadenza_bis, c.numero_scadenza_bis);
        EXPECT_EQ(m.codice_nominativo, c.persona);
        EXPECT_EQ(m.soggetto, c.soggetto);
        EXPECT_EQ(m.codice_unita, "01001");
        // A credit mirrors an expense on both sides: the ledger amount moves from avere to dare,
        // and the amount of the due from addebito to accredito. The opposite field must stay 0.
        const bool accredito = c.tipo == TipoMovimento_AccreditoIndividuale;
        EXPECT_EQ(m.dare, accredito ? 100 : 0);
        EXPECT_EQ(m.avere, accredito ? 0 : 100);
        const auto sd = Tutti<DatiScadenza>("sd");
        // Each comparison counts as 0 or 1, so the sum is the number of shares that are not zero:
        // 2 for 60/40, 1 for 100/0.
        ASSERT_EQ(sd.size(), static_cast<size_t>((c.quota_proprietario != 0) + (c.quota_inquilino != 0)));
        for (const auto& [chiave, s] : sd) {
            // The first number is kept for the owner even when the owner pays nothing. In "all to
            // the tenant" the single row is therefore 00000002, and the key alone tells whose it
            // is.
            const bool proprietario = chiave == "00000001";
            EXPECT_EQ(s.codice_nominativo, proprietario ? "00001" : c.codice_inquilino);
            EXPECT_EQ(s.soggetto, proprietario ? 1 : 2);
            EXPECT_EQ(s.tipo, accredito ? TipoScadenza_Accredito : TipoScadenza_Addebito);
            EXPECT_EQ(accredito ? s.accredito : s.addebito, proprietario ? c.quota_proprietario : c.quota_inquilino);
            EXPECT_EQ(accredito ? s.addebito : s.accredito, 0);
            // The link goes both ways: the ledger row holds the numbers of the dues, and each due
            // holds the key of the ledger row.
            EXPECT_EQ(s.numero_movimento, e.chiave.toStdString());
            // Unit code and date joined, "01001" + "20240310". The next field is built the same
            // way from the person's code.
            EXPECT_EQ(s.unita_data, "0100120240310");
            EXPECT_EQ(s.nominativo_data, s.codice_nominativo + "20240310");
            EXPECT_EQ(s.data_scadenza, "20240310");
            EXPECT_EQ(s.saldata, 0);
        }
    }
}

} // namespace
} // namespace zp::test
