// The stored form of a unit's cadastral data: three fields of 20 characters.
#include "units/Catasto.h"
#include "units/FixtureUnita.h"

#include <gtest/gtest.h>

using namespace zp;

TEST(Catasto, ThreeValuesPackIntoSixtyCharactersAndReadBack)
{
    struct Caso {
        DatiCatastali dati;
        std::string memorizzato;
        DatiCatastali riletto;
    };
    const std::string venti(20, ' ');
    const Caso casi[] = {
        {{"12", "345", "6"},
         "12" + std::string(18, ' ') + "345" + std::string(17, ' ') + "6" + std::string(19, ' '),
         {"12", "345", "6"}},
        {{"", "", ""}, std::string(60, ' '), {"", "", ""}},
        {{"", "", "7"}, venti + venti + "7" + std::string(19, ' '), {"", "", "7"}},
        // Twenty characters exactly fill the field, blanks inside a value stay.
        {{"ABCDEFGHIJ0123456789", "12 bis", " 3 "},
         "ABCDEFGHIJ0123456789" + std::string("12 bis") + std::string(14, ' ') + " 3 " + std::string(17, ' '),
         {"ABCDEFGHIJ0123456789", "12 bis", "3"}},
        // Accented letters count as one character each.
        {{"Città", "è", ""}, "Città" + std::string(15, ' ') + "è" + std::string(19, ' ') + venti, {"Città", "è", ""}},
    };
    for (const Caso& c : casi) {
        const std::string testo = Componi_dati_catastali(c.dati);
        EXPECT_EQ(testo, c.memorizzato) << c.dati.foglio.toStdString();
        EXPECT_EQ(QString::fromStdString(testo).size(), 60);
        EXPECT_EQ(Leggi_dati_catastali(testo), c.riletto) << c.dati.foglio.toStdString();
    }
}

TEST(Catasto, AValueLongerThanItsFieldIsCutAndTheOthersKeepTheirPlaces)
{
    const std::string testo = Componi_dati_catastali({"1234567890123456789012345", "8", "9"});
    EXPECT_EQ(testo, "12345678901234567890" + std::string("8") + std::string(19, ' ') + "9" + std::string(19, ' '));
    EXPECT_EQ(Leggi_dati_catastali(testo), (DatiCatastali{"12345678901234567890", "8", "9"}));
}

TEST(Catasto, StoredTextsShorterThanSixtyCharactersReadByPlace)
{
    struct Caso {
        std::string memorizzato;
        DatiCatastali letto;
    };
    const Caso casi[] = {
        {"", {"", "", ""}},
        {"12", {"12", "", ""}},
        // The sheet and parcel only, the trailing blanks lost: the parcel is
        // not taken for the sub-unit.
        {"12" + std::string(18, ' ') + "345", {"12", "345", ""}},
        {"12" + std::string(18, ' ') + "345" + std::string(17, ' ') + "6", {"12", "345", "6"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Leggi_dati_catastali(c.memorizzato), c.letto) << c.memorizzato;
}
