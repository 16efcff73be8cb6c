// The field codes of text-grid slips: each code's value, width and the
// template positions it covers, for a slip per due date and per person.
#include <gtest/gtest.h>

#include "slips/CampiBollettino.h"
#include "slips/RigaModulo.h"

namespace {

// Holds a full set of sample records and turns one template line into the printed line, so a test
// changes only the field it is about and compares the text. Riga looks up the code table of a
// window by name and hands Sostituisci_codice to ComponiRigaModulo, which calls it for the codes
// it meets. campi points at the records inside the same object: edits made before Riga are seen,
// but a copy of the struct would still point at the original's records.
struct BollDatiCampiProva {
    zp::DatiNominativo persona;
    zp::DatiUnita unita;
    zp::DatiScadenza scadenza;
    zp::DatiCondominio condominio;
    zp::DatiCampi campi;

    // Several values are picked for what they show: 1234.5 makes rounding visible, the key has
    // leading zeros, and the total 2469 differs from the instalment so the two cannot be confused.
    // Changing the amount also changes the widths of "[27]" and "[28]" in the table below.
    BollDatiCampiProva()
    {
        persona.nominativo = "Rossi Mario";  // 11 characters
        persona.indirizzo = "Via Po 3";
        persona.cap = "10100";
        persona.citta = "Torino";
        persona.provincia = "TO";
        persona.codice_fiscale = "RSSMRA70A01L219X";
        persona.telefono = "011 123456";
        persona.email = "mario.rossi@posta.it"; // 20 characters
        persona.fax = "011 654321";
        unita.codice_edificio = "03";
        unita.descrizione = "Appartamento";
        unita.scala = "B";
        unita.piano = "2";
        unita.interno = "7";
        scadenza.data = "20150401";
        scadenza.addebito = 1234.5;
        scadenza.descrizione = "Rata 1 preventivo";
        condominio.descrizione = "Condominio Aurora";
        condominio.indirizzo = "Via Roma 1";
        condominio.cap = "10121";
        condominio.citta = "Torino";
        condominio.provincia = "TO";
        condominio.codice_fiscale = "97000000000";
        condominio.nomi_edifici[1] = "Scala A";
        condominio.nomi_edifici[2] = "Scala B";
        condominio.nomi_edifici[3] = "Palazzina C";
        campi.persona = &persona;
        campi.unita = &unita;
        campi.scadenza = &scadenza;
        campi.condominio = &condominio;
        campi.chiave_scadenza = QStringLiteral("00001234");
        campi.data_emissione = QStringLiteral("20/03/2015");
        campi.totale = 2469;
    }

    // The default of 200 columns is wider than any line tested here, so the expected texts depend
    // on the codes alone.
    QString Riga(const char* membro, const QString& testo, int colonne = 200)
    {
        const zp::MembroCodici* m = zp::CercaMembroCodici(QString::fromLatin1(membro));
        // EXPECT and not ASSERT, since gtest's fatal checks need a function returning void; the
        // explicit return below is what keeps a null table from being dereferenced.
        EXPECT_NE(m, nullptr) << membro;
        if (m == nullptr)
            return QString();
        return zp::ComponiRigaModulo(testo, colonne, [&](const QString& c, QString& r) {
            return zp::Sostituisci_codice(*m, c, campi, r);
        });
    }
};

QString BollSp(int n)
{
    return QString(n, QLatin1Char(' '));
}

struct BollCasoCodice {
    const char* codice;    // the code, placed at the start of a template line
    QString atteso;        // what it prints
    int larghezza;         // positions it covers in the template
};

class BollCodiciTest : public ::testing::TestWithParam<BollCasoCodice> {};

// Each code is followed in the template by filler up to its width and "|":
// the value replaces the code and its filler, and the "|" comes right after.
TEST_P(BollCodiciTest, ValoreELarghezza)
{
    const BollCasoCodice& c = GetParam();
    BollDatiCampiProva d;
    QString testo = QString::fromLatin1(c.codice);
    // The code itself takes four positions, so "[01]" with width 30 gets 26 dots. A code covering
    // too few positions would leave dots in the result, one covering too many would swallow the
    // "|".
    testo += QString(std::max(c.larghezza - 4, 0), QLatin1Char('.')) + QStringLiteral("|");
    EXPECT_EQ(d.Riga("BOLL1", testo), c.atteso + QStringLiteral("|")) << c.codice;
}

// Texts and the key are padded on the right, amounts on the left. "[10]" turns building "03" into
// nomi_edifici[3], "[16]" drops the key's leading zeros, and "[17]" rounds 1234,50 up to 1.235.
// "[27]" writes the thousands of that rounded figure in words and the rest as three digits, while
// "[28]" keeps the cents. These last two are as wide as their text, 9 and 29 here.
INSTANTIATE_TEST_SUITE_P(
    Tabella, BollCodiciTest,
    ::testing::Values(
        BollCasoCodice{"[01]", QStringLiteral("Rossi Mario") + BollSp(19), 30},
        BollCasoCodice{"[02]", QStringLiteral("Via Po 3") + BollSp(22), 30},
        BollCasoCodice{"[03]", QStringLiteral("10100"), 5},
        BollCasoCodice{"[04]", QStringLiteral("Torino") + BollSp(19), 25},
        BollCasoCodice{"[05]", QStringLiteral("TO  "), 4},
        BollCasoCodice{"[06]", QStringLiteral("RSSMRA70A01L219X"), 16},
        BollCasoCodice{"[07]", QStringLiteral("011 123456") + BollSp(5), 15},
        BollCasoCodice{"[08]", QStringLiteral("mario.rossi@posta.it") + BollSp(10), 30},
        BollCasoCodice{"[09]", QStringLiteral("011 654321") + BollSp(5), 15},
        BollCasoCodice{"[10]", QStringLiteral("Palazzina C") + BollSp(9), 20},
        BollCasoCodice{"[11]", QStringLiteral("Appartamento") + BollSp(3), 15},
        BollCasoCodice{"[12]", QStringLiteral("B    "), 5},
        BollCasoCodice{"[13]", QStringLiteral("2    "), 5},
        BollCasoCodice{"[14]", QStringLiteral("7       "), 8},
        BollCasoCodice{"[15]", QStringLiteral("01/04/2015"), 10},
        BollCasoCodice{"[16]", QStringLiteral("1234   "), 7},
        BollCasoCodice{"[17]", BollSp(6) + QStringLiteral("1.235"), 11},
        BollCasoCodice{"[18]", QStringLiteral("  1.234,50"), 10},
        BollCasoCodice{"[19]", QStringLiteral("Rata 1 preventivo") + BollSp(23), 40},
        BollCasoCodice{"[20]", QStringLiteral("20/03/2015"), 10},
        BollCasoCodice{"[21]", QStringLiteral("Condominio Aurora") + BollSp(23), 40},
        BollCasoCodice{"[22]", QStringLiteral("Via Roma 1") + BollSp(20), 30},
        BollCasoCodice{"[23]", QStringLiteral("10121"), 5},
        BollCasoCodice{"[24]", QStringLiteral("Torino") + BollSp(19), 25},
        BollCasoCodice{"[25]", QStringLiteral("TO  "), 4},
        BollCasoCodice{"[26]", QStringLiteral("97000000000") + BollSp(5), 16},
        BollCasoCodice{"[27]", QStringLiteral("mille/235"), 9},
        BollCasoCodice{"[28]", QStringLiteral("milleduecentotrentaquattro,50"), 29}));

TEST(BollCodiciNominativo, SoloPersonaDataCondominioETotale)
{
    BollDatiCampiProva d;
    EXPECT_EQ(d.Riga("BOLL1 nominativo", QStringLiteral("[01]..........................|")),
              QStringLiteral("Rossi Mario") + BollSp(19) + QStringLiteral("|"));
    // The total 2469 fills ten positions, right-aligned, and comes from campi.totale rather than
    // from the instalment's 1234,50.
    EXPECT_EQ(d.Riga("BOLL1 nominativo", QStringLiteral("[51]......|")), QStringLiteral("  2.469,00|"));
    EXPECT_EQ(d.Riga("BOLL1 nominativo", QStringLiteral("[20]......|")), QStringLiteral("20/03/2015|"));
    // No codes of a unit, a due date or the words.
    EXPECT_EQ(d.Riga("BOLL1 nominativo", QStringLiteral("[27] [11] [16]")), QStringLiteral("27] 11] 16]"));
    // On a slip per due date "[51]" is no code.
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[51]")), QStringLiteral("51]"));
}

TEST(BollCodiciLimiti, DataEmissioneVuotaDaDieciSpazi)
{
    BollDatiCampiProva d;
    // An unfilled date mask must print as blanks of the same width, not as its underscores.
    d.campi.data_emissione = QStringLiteral("__/__/____");
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[20]xxxxxx|")), BollSp(10) + QStringLiteral("|"));
}

TEST(BollCodiciLimiti, TestiTagliatiCifreIntere)
{
    // Text and figures overflow differently. The 45-letter name is cut to 30, while 12.345.678,90
    // needs 13 places in a field of 10 and pushes the "|" three columns right.
    BollDatiCampiProva d;
    d.persona.nominativo = std::string(45, 'N');
    d.scadenza.addebito = 12345678.9;
    // A name longer than its room keeps the template's columns.
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[01]..........................|")), QString(30, QLatin1Char('N')) + "|");
    // An amount never loses digits: it pushes the line.
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[18]......|")), QStringLiteral("12.345.678,90|"));
    // Rounded to whole units the amount has ten characters and still fits the eleven positions,
    // hence the single leading blank.
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[17].......|")), QStringLiteral(" 12.345.679|"));
    d.campi.chiave_scadenza = QStringLiteral("12345678");
    // Eight digits in seven positions: the key is kept whole, like the amounts.
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[16]...|")), QStringLiteral("12345678|"));
}

TEST(BollCodiciLimiti, EdificioFuoriElenco)
{
    BollDatiCampiProva d;
    // Zero, a non-number, an empty code and a number beyond the buildings all give the field's 20
    // blanks, so the columns after it stay in place.
    for (const char* codice : {"00", "xx", "", "120"}) {
        d.unita.codice_edificio = codice;
        EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[10]")), BollSp(20)) << codice;
    }
}

TEST(BollCodiciLimiti, ImportoDellaFinestra)
{
    BollDatiCampiProva d;
    // An amount and a description set in campi win over the instalment's 1234,50 and "Rata 1
    // preventivo".
    d.campi.importo = 18;
    d.campi.causale = QStringLiteral("Quota");
    // The words cover as many template positions as they have characters.
    EXPECT_EQ(d.Riga("BOLL1", QStringLiteral("[27]|[28].......|[18]......|[19]")),
              QStringLiteral("/018|diciotto,00|     18,00|Quota") + BollSp(35));
}

TEST(BollCodiciMembri, OgniFinestraHaLaSuaRiga)
{
    for (const char* f : {"BOLL1", "BOLL1 nominativo", "BOLL2", "BOLL3"})
        EXPECT_NE(zp::CercaMembroCodici(QString::fromLatin1(f)), nullptr) << f;
    // The null result for an unknown name is what Riga tests for before using the table.
    EXPECT_EQ(zp::CercaMembroCodici(QStringLiteral("nessuna")), nullptr);
    // A member that leaves codes blank covers their width with blanks.
    zp::MembroCodici m{QStringLiteral("prova"), zp::CodiciDa({{1, 9}}), zp::CodiciDa({{10, 19}})};
    BollDatiCampiProva d;
    QString riga;
    // The ranges include both ends: 19 closes the blank range 10-19, so it yields its full width
    // of 40 in blanks.
    EXPECT_EQ(zp::Sostituisci_codice(m, QStringLiteral("19"), d.campi, riga), 40);
    EXPECT_EQ(riga, BollSp(40));
    // Emptied so that the last check proves code 20 wrote nothing.
    riga.clear();
    // 20 is in neither range, and the returned 1 is the single position skipped for an unknown
    // code.
    EXPECT_EQ(zp::Sostituisci_codice(m, QStringLiteral("20"), d.campi, riga), 1);
    EXPECT_TRUE(riga.isEmpty());
}

} // namespace
