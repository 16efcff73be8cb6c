// Rows of the water windows: order, person charged and previous readings.
#include "expenses/FixtureSpese.h"
#include "water/UnitaAcqua.h"

namespace zp::test {
namespace {

// The expected text is the code of the person charged followed by one digit, 2 for a tenant and 1
// for an owner. A tenant comes before the owner, and a change flag of 1 puts the new code in place
// of the old one, so tenant 00002 replaced by 00005 gives 000052.
TEST(UnitaAcquaPagante, InquilinoPoiProprietarioConSubentri)
{
    struct Caso { const char* prop; const char* nuovoProp; int subProp; const char* inq; const char* nuovoInq; int subInq; const char* atteso; };
    const Caso casi[] = {
        {"00001", "", 0, "00002", "", 0, "000022"},
        {"00001", "", 0, "00002", "00005", 1, "000052"},
        {"00001", "", 0, "", "", 0, "000011"},
        {"00001", "00004", 1, "", "", 0, "000041"},
        {"00001", "00004", 1, "00002", "", 1, "000041"}, // a tenant changed to nobody
    };
    for (const Caso& c : casi) {
        DatiUnita u;
        u.codice_proprietario = c.prop;
        u.codice_nuovo_proprietario = c.nuovoProp;
        u.subentro_proprietario = int16_t(c.subProp);
        u.codice_inquilino = c.inq;
        u.codice_nuovo_inquilino = c.nuovoInq;
        u.subentro_inquilino = int16_t(c.subInq);
        EXPECT_EQ(PaganteUnita(u), QLatin1String(c.atteso)) << c.atteso;
    }
}

class UnitaAcquaCarica : public FixtureSpese {};

TEST_F(UnitaAcquaCarica, RigheInOrdineConLetture)
{
    DatiUnita u;
    ASSERT_TRUE(Prendi("edi", QStringLiteral("01002"), u));
    // Index 3 must be the same one passed to CaricaUnitaAcqua below: 412 then comes back as the
    // previous reading of 01002, while 01001 is not given a reading here and must show a zero
    // amount.
    u.valori_tabelle[3] = 412;
    Metti("edi", QStringLiteral("01002"), u);
    const auto righe = CaricaUnitaAcqua(rec_condo, 3);
    // A wrong count stops the test here, because the rows are then read by index.
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].chiave, QStringLiteral("01001"));
    EXPECT_EQ(righe[0].pagante, QStringLiteral("000022"));
    EXPECT_EQ(righe[0].locatario, QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(righe[0].edificio, QStringLiteral("Edificio unico"));
    EXPECT_EQ(righe[0].interno, QStringLiteral("3"));
    EXPECT_EQ(righe[1].pagante, QStringLiteral("000031"));
    EXPECT_EQ(righe[1].locatario, QStringLiteral("Verdi Luca"));
    EXPECT_EQ(righe[1].precedente, Currency(412));
    EXPECT_EQ(righe[0].precedente, Currency());
}

} // namespace
} // namespace zp::test
