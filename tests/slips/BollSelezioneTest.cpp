// Which ledger rows get a slip, their order by person or by unit, and the
// rows of one person.
#include "FixtureBollettini.h"

#include "slips/SelezioneScadenze.h"

namespace zp::test {
namespace {

// Checks which rows of a small ledger are selected for slips and in what order. SetUp stores
// fourteen numbered due dates, and the selection tests compare the numbers that come back with
// those, so a row added there can change several expected lists. Seleziona_scadenze gives the rows
// by unit and date, each with name and date joined as its sort key; ordinades then reorders the
// same vector by that key. The rows of one person are asked for separately and come by date.
class BollSelezioneTest : public FixtureBollettini {
protected:
    void SetUp() override
    {
        FixtureBollettini::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the rows would be written on a failed fixture.
        if (HasFatalFailure()) return;
        Persona("00001", "Verdi Anna");
        Persona("00002", "Bianchi Luca");
        // Differs from 00002 only in case, which shows that sorting tells "B" from "b".
        Persona("00003", "bianchi luca");
        // Unit 01001 Verdi, 01002 Bianchi (owner) and Verdi too, 01003 lower-case name.
        Scadenza(1, "00001", "01001", "20150401", TipoScadenza_RataPreventivo, 100);
        Scadenza(2, "00001", "01001", "20150701", TipoScadenza_RataPreventivo, 100, "Rata", "", 1);
        Scadenza(3, "00002", "01002", "20150401", TipoScadenza_RataPreventivo, 200);
        Scadenza(4, "00001", "01002", "20150401", TipoScadenza_RataPreventivo, 50);
        Scadenza(5, "00003", "01003", "20150401", TipoScadenza_RataPreventivo, 70);
        // Amount zero: expected in no selection, while the negative balance of row 10 is.
        Scadenza(6, "00002", "01002", "20150401", TipoScadenza_RataPreventivo, 0);
        Scadenza(7, "00002", "01002", "20150501", TipoScadenza_RataStraordinario, 300, "Tetto", "Tetto 2015");
        Scadenza(8, "00002", "01002", "20150501", TipoScadenza_RataStraordinario, 310, "Facciata", "Facciata");
        Scadenza(9, "00001", "01001", "20150320", TipoScadenza_Addebito, 40, "  RIPARAZIONE CANCELLO ");
        Scadenza(10, "00001", "01001", "20150101", TipoScadenza_SaldoPrecedenteProprietario, -15);
        Scadenza(11, "00002", "01002", "20150101", TipoScadenza_SaldoPrecedenteInquilino, 25);
        Scadenza(12, "00001", "01001", "20150401", TipoScadenza_Pagamento, 100);
        Scadenza(13, "00001", "01001", "20150401", TipoScadenza_RataPreventivo + TipoScadenza_Compensata, 100);
        // The added flag changes the type value, so this row is not taken as a plain instalment.
        Scadenza(14, "00009", "01003", "20150401", TipoScadenza_RataPreventivo, 10); // person missing
    }

    static QStringList Chiavi(const std::vector<ScadenzaSelezionataPerSlip>& s)
    {
        QStringList c;
        // Through toInt the key loses its leading zeros: "00000014" is compared as "14".
        for (const auto& x : s)
            c << QString::number(x.chiave.toInt());
        return c;
    }
};

TEST_F(BollSelezioneTest, RegolePerTipo)
{
    struct Caso {
        TipoSelezione tipo;
        bool tutte;
        const char* data;
        const char* straordinario;
        const char* descrizione;
        QStringList attese;  // in unit-and-date order
    };
    // "Tetto" finds nothing because row 7 carries it only as its reason; its extraordinary budget
    // is "Tetto 2015", matched whole. For charges the case is ignored, but the text without its
    // leading space finds nothing, even with all dates allowed.
    const Caso casi[] = {
        {TipoSelezione::Preventivo, true, "", "", "", {"1", "2", "3", "4", "5", "14"}},
        {TipoSelezione::Preventivo, false, "01/04/2015", "", "", {"1", "3", "4", "5", "14"}},
        {TipoSelezione::Preventivo, false, "01/07/2015", "", "", {"2"}},
        {TipoSelezione::Straordinario, true, "", "Tetto 2015", "", {"7"}},
        {TipoSelezione::Straordinario, true, "", "Tetto", "", {}},
        {TipoSelezione::Straordinario, false, "01/05/2015", "Facciata", "", {"8"}},
        {TipoSelezione::Addebiti, false, "20/03/2015", "", " riparazione cancello", {"9"}},
        {TipoSelezione::Addebiti, true, "", "", "riparazione cancello", {}},
        {TipoSelezione::SaldoPrecedente, true, "", "", "", {"10", "11"}},
        {TipoSelezione::SaldoPrecedente, false, "02/01/2015", "", "", {}},
    };
    for (const Caso& c : casi) {
        CriteriSelezione k;
        k.tipo = c.tipo;
        k.tutte = c.tutte;
        k.data = QString::fromLatin1(c.data);
        k.straordinario = QString::fromLatin1(c.straordinario);
        k.descrizione = QString::fromLatin1(c.descrizione);
        EXPECT_EQ(Chiavi(Seleziona_scadenze(k)), c.attese)
            << static_cast<int>(c.tipo) << " " << c.data << " " << c.straordinario;
    }
}

TEST_F(BollSelezioneTest, OrdinePerNominativoStabile)
{
    CriteriSelezione k;
    k.tutte = true;
    auto s = Seleziona_scadenze(k);
    // The type is left at its default, which selects the same six instalments as Preventivo.
    ASSERT_EQ(s.size(), 6u);
    // The missing person's row has the date alone as its key.
    EXPECT_EQ(s.back().ordinamento, QStringLiteral("20150401"));
    EXPECT_EQ(s.front().ordinamento, QStringLiteral("Verdi Anna20150401"));
    ordinades(s);
    // By code: the date alone first, then "B" before "V" before "b"; Verdi's
    // two rows of 01/04 keep the order of their units.
    EXPECT_EQ(Chiavi(s), (QStringList{"14", "3", "1", "4", "2", "5"}));
}

TEST_F(BollSelezioneTest, OrdinamentoNonQuadraticoEStabile)
{
    std::vector<ScadenzaSelezionataPerSlip> s;
    // Seven sort keys over 20000 rows make long runs of equal keys. The row numbers rise as they
    // are added, so two equal rows that changed places would show as a falling number.
    for (int i = 0; i < 20000; ++i)
        s.push_back({QString::number(i), QStringLiteral("N%1").arg(i % 7)});
    ordinades(s);
    for (size_t i = 1; i < s.size(); ++i) {
        ASSERT_LE(s[i - 1].ordinamento, s[i].ordinamento);
        if (s[i - 1].ordinamento == s[i].ordinamento)
            ASSERT_LT(s[i - 1].chiave.toInt(), s[i].chiave.toInt());
    }
}

TEST_F(BollSelezioneTest, ScadenzeDiUnaPersonaInOrdineDiData)
{
    CriteriSelezione k;
    k.tutte = true;
    // By unit the order would be 1, 2, 4; by date row 4 of 01/04 comes before row 2 of 01/07.
    EXPECT_EQ(Seleziona_scadenze_nominativo(k, QStringLiteral("00001")),
              (QStringList{Chiave(1), Chiave(4), Chiave(2)}));
    EXPECT_EQ(Seleziona_scadenze_nominativo(k, QStringLiteral("00002")), QStringList{Chiave(3)});
    EXPECT_TRUE(Seleziona_scadenze_nominativo(k, QStringLiteral("00004")).isEmpty());
    k.tipo = TipoSelezione::SaldoPrecedente;
    EXPECT_EQ(Seleziona_scadenze_nominativo(k, QStringLiteral("00001")), QStringList{Chiave(10)});
}

} // namespace
} // namespace zp::test
