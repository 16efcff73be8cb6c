// The field codes as the summary slip, the manual receipt and the print
// forms for persons serve them: which codes each window fills, which it
// leaves blank and which it prints as ordinary characters.
#include <gtest/gtest.h>

#include "slips/CampiBollettino.h"
#include "slips/RigaModulo.h"

namespace zp {
namespace {

struct PersoneDatiCampi {
    DatiNominativo persona;
    DatiUnita unita;
    DatiScadenza scadenza;
    DatiCondominio condominio;
    DatiCampi campi;

    PersoneDatiCampi()
    {
        persona.nominativo = "Rossi Mario";
        persona.email = "rossi@posta.it"; // 14 characters
        unita.codice_edificio = "01";
        unita.descrizione = "Box";
        scadenza.addebito = 99;
        scadenza.descrizione = "Rata";
        condominio.descrizione = "Condominio Aurora";
        condominio.nomi_edifici[1] = "Scala A";
        campi.persona = &persona;
        campi.condominio = &condominio;
        campi.data_emissione = QStringLiteral("20/03/2015");
        campi.totale = 2469;
    }

    QString Riga(const QString& membro, const QString& testo)
    {
        const MembroCodici* m = CercaMembroCodici(membro);
        EXPECT_NE(m, nullptr) << membro.toStdString();
        if (m == nullptr)
            return QString();
        return ComponiRigaModulo(testo, 200, [&](const QString& c, QString& r) {
            return Sostituisci_codice(*m, c, campi, r);
        });
    }
};

QString PersoneSp(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(PersoneCodiciTest, EachWindowServesItsOwnCodes)
{
    struct Caso {
        const char* membro;
        QString modello;
        QString atteso;
    } casi[] = {
        // Person, issue date and condominium everywhere.
        {"BOLL6", QStringLiteral("[01]..........................|"), QStringLiteral("Rossi Mario") + PersoneSp(19) + "|"},
        {"BOLL7", QStringLiteral("[08]..........................|"), QStringLiteral("rossi@posta.it") + PersoneSp(16) + "|"},
        {"BOLL8", QStringLiteral("[20]......|"), QStringLiteral("20/03/2015|")},
        {"BOLL4", QStringLiteral("[21]....................................|"),
         QStringLiteral("Condominio Aurora") + PersoneSp(23) + "|"},
        // The forms for persons print the unit's and the due date's codes as
        // blanks of their width, so a form made for a receipt keeps its layout.
        {"BOLL6", QStringLiteral("[10]................|[11]...........|[15]......|[16]...|[17].......|[18]......|"),
         PersoneSp(20) + "|" + PersoneSp(15) + "|" + PersoneSp(10) + "|" + PersoneSp(7) + "|" + PersoneSp(11) + "|"
             + PersoneSp(10) + "|"},
        {"BOLL7", QStringLiteral("[19]") + QString(36, '.') + "|", PersoneSp(40) + "|"},
        // ... and know neither the words nor the total.
        {"BOLL6", QStringLiteral("[27] [28] [51]"), QStringLiteral("27] 28] 51]")},
        // The summary slip prints those codes as their figures; "[51]" is the
        // total of its due dates.
        {"BOLL8", QStringLiteral("[10] [11] [17] [19] [27]"), QStringLiteral("10] 11] 17] 19] 27]")},
        {"BOLL8", QStringLiteral("[51]......|"), QStringLiteral("  2.469,00|")},
        // The manual receipt: no unit nor due date, the amount and the reason
        // typed in the window.
        {"BOLL4", QStringLiteral("[11]...........|[15]......|[16]...|"),
         PersoneSp(15) + "|" + PersoneSp(10) + "|" + PersoneSp(7) + "|"},
        {"BOLL4", QStringLiteral("[51]"), QStringLiteral("51]")},
    };
    for (const Caso& c : casi) {
        PersoneDatiCampi d;
        d.campi.unita = &d.unita;
        d.campi.scadenza = &d.scadenza;
        EXPECT_EQ(d.Riga(QString::fromLatin1(c.membro), c.modello), c.atteso) << c.membro << " " << c.modello.toStdString();
    }
}

TEST(PersoneCodiciTest, TheManualReceiptPrintsTheTypedAmountAndReason)
{
    PersoneDatiCampi d;
    d.campi.importo = 1234.56;
    d.campi.causale = QStringLiteral("Rimborso spese");
    EXPECT_EQ(d.Riga(QStringLiteral("BOLL4"), QStringLiteral("[17].......|[18]......|[19]")),
              QStringLiteral("      1.235|  1.234,56|Rimborso spese") + PersoneSp(26));
    // The words cover as many template positions as they have characters.
    EXPECT_EQ(d.Riga(QStringLiteral("BOLL4"), QStringLiteral("[27].....|[28]")),
              QStringLiteral("mille/235|milleduecentotrentaquattro,56"));
    // A million or more keeps every figure and pushes the line.
    d.campi.importo = 1234567.891;
    EXPECT_EQ(d.Riga(QStringLiteral("BOLL4"), QStringLiteral("[17].......|[18]......|")),
              QStringLiteral("  1.234.568|1.234.567,89|"));
}

} // namespace
} // namespace zp
