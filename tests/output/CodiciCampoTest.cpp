// The field codes of the visual print forms.
#include "output/CodiciCampo.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "storage/QRB1.h"

#include <gtest/gtest.h>

using namespace zp;

namespace {

// Checks the text Testo_campo_modulo gives for a print field's code and a line number. The fixture
// keeps copies of the global records rec_pp, rec_condo and rec_edi, overwrites them and the boll_
// values with known data, and puts the records back at the end. Some codes read the records or the
// single boll_ values, others the entry of the boll_ arrays at the line passed. The tests work on
// these globals directly, so a test may change one of them before calling the function.
class CodiciCampoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copies must be taken before the assignments below, because TearDown puts the globals
        // back from them.
        pp_ = rec_pp;
        condo_ = rec_condo;
        edi_ = rec_edi;
        rec_pp = DatiNominativo{};
        rec_pp.nominativo = "Rossi Mario";
        rec_pp.indirizzo = "Via Roma 1";
        rec_pp.cap = "00100";
        rec_pp.citta = "Roma";
        rec_pp.provincia = "RM";
        rec_pp.codice_fiscale = "RSSMRA70A01H501U";
        rec_pp.telefono = "06 1234567";
        rec_pp.email = "mario@example.it";
        rec_pp.fax = "06 7654321";
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Po 2";
        rec_condo.cap = "10100";
        rec_condo.citta = "Torino";
        rec_condo.provincia = "TO";
        rec_condo.codice_fiscale = "97000000001";
        // Entries 0, 2 and 99 are filled so that the building codes "00", "02" and "99" can each
        // be told from an empty result.
        rec_condo.nomi_edifici[0] = "Nessuno";
        rec_condo.nomi_edifici[2] = "Scala B";
        rec_condo.nomi_edifici[99] = "Ultimo";
        rec_edi = DatiUnita{};
        rec_edi.codice_edificio = "02";
        Azzera_stampa_bollettini();
        boll_descrizione_unita[3] = QStringLiteral("Appartamento");
        boll_scala[3] = QStringLiteral("B");
        boll_piano[3] = QStringLiteral("2");
        boll_interno[3] = QStringLiteral("7");
        boll_scadenza[3] = QStringLiteral("20240131");
        boll_numero[3] = 1234;
        // Three decimals show the rounding: [17] gives 1.234.568 and [18] gives 1.234.567,89.
        boll_importo[3] = 1234567.891;
        boll_causale[3] = QStringLiteral("Rata 1");
        boll_totale = 1234.56;
        boll_data_emissione = QStringLiteral("15/01/2024");
    }
    void TearDown() override
    {
        rec_pp = pp_;
        rec_condo = condo_;
        rec_edi = edi_;
        // The boll_ values are not saved by SetUp, so they are reset here and not restored.
        Azzera_stampa_bollettini();
    }

private:
    DatiNominativo pp_;
    DatiCondominio condo_;
    DatiUnita edi_;
};

QString T(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST_F(CodiciCampoTest, EveryCode)
{
    struct Caso {
        const char* codice;
        int riga;
        const char* testo;
    } casi[] = {
        {" [01]", 0, "Rossi Mario"},       {" [02]", 0, "Via Roma 1"},
        {" [03]", 0, "00100"},             {" [04]", 0, "Roma"},
        {" [05]", 0, "RM"},                {" [06]", 0, "RSSMRA70A01H501U"},
        {" [07]", 0, "06 1234567"},        {" [08]", 0, "mario@example.it"},
        {" [09]", 0, "06 7654321"},        {" [10]", 0, "Scala B"},
        {" [11]", 3, "Appartamento"},      {" [12]", 3, "B"},
        {" [13]", 3, "2"},                 {" [14]", 3, "7"},
        {" [15]", 3, "31/01/2024"},        {" [16]", 3, "1234"},
        {" [17]", 3, "1.234.568"},         {" [18]", 3, "1.234.567,89"},
        {" [19]", 3, "Rata 1"},            {" [20]", 3, "15/01/2024"},
        {" [21]", 0, "Condominio Aurora"}, {" [22]", 0, "Via Po 2"},
        {" [23]", 0, "10100"},             {" [24]", 0, "Torino"},
        {" [25]", 0, "TO"},                {" [26]", 0, "97000000001"},
        {" [30]", 5, "1.234,56"},          {" [31]", 5, "milleduecentotrentaquattro,56"},
        // Codes without a datum, and texts that hold no code.
        {" [27]", 0, ""},  {" [28]", 0, ""},  {" [29]", 0, ""},  {" [32]", 0, ""}, {" [00]", 0, ""},
        {" [ab]", 0, ""},  {" [1]", 0, ""},   {"[01]", 0, ""},   {"", 0, ""},      {" [٠١]", 0, ""},
    };
    // The code includes its leading space: " [01]" gives the name, while "[01]" gives nothing.
    // Digits other than 0 to 9 are not taken either.
    for (const auto& c : casi)
        EXPECT_EQ(Testo_campo_modulo(T(c.codice), c.riga), T(c.testo)) << c.codice << " riga " << c.riga;
}

TEST_F(CodiciCampoTest, LineCodesFollowTheLine)
{
    // Line 0 (head boxes) is never filled; lines outside 0 to 100 are empty.
    for (const char* codice : {" [11]", " [12]", " [13]", " [14]", " [15]", " [16]", " [17]", " [18]", " [19]"}) {
        EXPECT_EQ(Testo_campo_modulo(T(codice), 0), QString()) << codice;
        EXPECT_EQ(Testo_campo_modulo(T(codice), 4), QString()) << codice;
        EXPECT_EQ(Testo_campo_modulo(T(codice), 101), QString()) << codice;
        EXPECT_EQ(Testo_campo_modulo(T(codice), -1), QString()) << codice;
    }
    // The codes that do not depend on the line give the same on every row.
    EXPECT_EQ(Testo_campo_modulo(T(" [01]"), 150), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(Testo_campo_modulo(T(" [31]"), 42), QStringLiteral("milleduecentotrentaquattro,56"));
}

// Zero is blank in the line fields but still printed in the total: [18] gives nothing where [30]
// gives "0,00".
TEST_F(CodiciCampoTest, ZerosAndEmptyDates)
{
    boll_importo[3] = 0;
    boll_numero[3] = 0;
    boll_scadenza[3] = QStringLiteral("00000000");
    boll_totale = 0;
    boll_data_emissione = QStringLiteral("__/__/____");
    EXPECT_EQ(Testo_campo_modulo(T(" [17]"), 3), QString());
    EXPECT_EQ(Testo_campo_modulo(T(" [18]"), 3), QString());
    EXPECT_EQ(Testo_campo_modulo(T(" [16]"), 3), QString());
    EXPECT_EQ(Testo_campo_modulo(T(" [15]"), 3), QString());
    EXPECT_EQ(Testo_campo_modulo(T(" [30]"), 3), QStringLiteral("0,00"));
    // The words for zero are empty, so only the decimals remain.
    EXPECT_EQ(Testo_campo_modulo(T(" [31]"), 3), QStringLiteral(",00"));
    // The unfilled date mask comes out as ten spaces, whereas the due date of eight zeros gives an
    // empty text.
    EXPECT_EQ(Testo_campo_modulo(T(" [20]"), 3), QString(10, QLatin1Char(' ')));
}

// The building code is a text used as an index from 0 to 99. "100" and "-1" fall just outside, and
// an empty or non-numeric code gives no name, not entry 0.
TEST_F(CodiciCampoTest, BuildingNameOnlyForAValidBuildingCode)
{
    struct Caso {
        const char* codice_edificio;
        const char* nome;
    } casi[] = {{"02", "Scala B"}, {"99", "Ultimo"}, {"00", "Nessuno"}, {"", ""},
                {"100", ""},       {"-1", ""},       {"xy", ""}};
    for (const auto& c : casi) {
        rec_edi.codice_edificio = c.codice_edificio;
        EXPECT_EQ(Testo_campo_modulo(T(" [10]"), 0), T(c.nome)) << c.codice_edificio;
    }
}
