// What the user meets in the windows of the final balance: the message of
// an item whose table is missing, once per allocation; the allocated
// expenses the per-table report leaves in the units.
#include "closing/FixtureConsuntivo.h"
#include "closing/STACONS1.h"
#include "closing/STACONS2.h"

#include "support/ClicFinestra.h"

#include <QPushButton>

namespace zp::test {
namespace {

class FinestreChiusuraUtente : public FixtureConsuntivo {
protected:
    void SetUp() override
    {
        FixtureConsuntivo::SetUp();
        RegistraTutteLeFinestre();
    }
    // Opens the window by its menu command and clicks "OK".
    void Esegui(const char* comando, const char* nome)
    {
        Esegui_comando(QLatin1String(comando));
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(ok, nullptr);
        Clicca(ok);
    }
};

int ContaTesto(const QStringList& testi, const QString& testo)
{
    int n = 0;
    for (const QString& t : testi)
        n += t == testo;
    return n;
}

// Three buildings, the second of value 0 in the building split of table 7,
// whose record is gone. Two registrations of the whole supercondominium and
// one of a single building name items on tables no longer registered.
TEST_F(FinestreChiusuraUtente, AMissingTableIsToldOncePerAllocation)
{
    Supercondominio(3);
    Persona("00100", "Rossi Mario");
    Tabella(1, "Generale", TipoTabella_Millesimale);
    for (int b = 1; b <= 3; ++b) {
        Unita(b, 1, "Appartamento", "00100", "", {{1, 1000}});
        Edificio(b, {{1, 1000}, {7, b == 2 ? 0.0 : 500.0}});
    }
    Voce("Tetto", 7, 100, 0, 0, 1);
    Voce("Scale", 8);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Tetto", 900);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150401", "Tetto", 300);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150501", "Scale", 100, 0, "", 0, "", "02");
    const QString tetto = QStringLiteral("Tetto: La tabella corrispondente non risulta più registrata");
    const QString scale = QStringLiteral("Scale: La tabella corrispondente non risulta più registrata");

    struct Caso {
        const char* comando;
        const char* finestra;
        int tetto; // messages for "Tetto"
        int scale; // messages for "Scale"
    };
    // The statement allocates each registration: once per building for the
    // whole supercondominium (a building of value 0 too), once for one
    // building. The per-table report allocates table by table, and a table
    // no longer registered has no column: no message there.
    const Caso casi[] = {{"cmf1", "STACONS1", 2 * 3, 1}, {"cmf2", "STACONS2", 0, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        messaggi.azzera();
        Esegui(c.comando, c.finestra);
        const QStringList testi = messaggi.testi();
        EXPECT_EQ(ContaTesto(testi, tetto), c.tetto) << testi.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ContaTesto(testi, scale), c.scale);
        delete Finestra(QLatin1String(c.finestra));
    }
}

// After "OK" of the per-table report, the allocated-expense fields of every
// unit hold its shares of the last table listed (tables of meters are not
// listed); the statement per owner puts every table's shares there again.
TEST_F(FinestreChiusuraUtente, ThePerTableReportLeavesTheLastTablesSharesInTheUnits)
{
    DueUnitaConSubentro();
    Tabella(2, "Scale", TipoTabella_Millesimale);
    Tabella(3, "Acqua", TipoTabella_Contatori);
    Voce("Ascensore", 2, 70, 30);
    Voce("Acqua", 3);
    // Table 2: unit 01001 holds 300, unit 01002 holds 100.
    DatiUnita u1 = LeggiUnita("01001");
    u1.valori_tabelle[2] = 300;
    MettiUnita(u1, 1);
    DatiUnita u2 = LeggiUnita("01002");
    u2.valori_tabelle[2] = 100;
    MettiUnita(u2, 2);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Pulizie", 1000);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Ascensore", 400);
    Movimento(TipoMovimento_SpesaDaRipartire, "20150301", "Acqua", 80);

    struct Atteso {
        const char* comando;
        const char* finestra;
        double proprietario1, inquilino1, proprietario2, prec_proprietario2;
    };
    const Atteso casi[] = {
        // Table 2 alone: 300 x 70 % and 30 % to unit 1; 100 to unit 2's new
        // owner (registered after the change).
        {"cmf2", "STACONS2", 210, 90, 0, 100},
        // Every table: the cleaning too (600 and 400 of 1000).
        {"cmf1", "STACONS1", 210 + 420, 90 + 180, 0, 100 + 400},
    };
    for (const Atteso& c : casi) {
        SCOPED_TRACE(c.finestra);
        Esegui(c.comando, c.finestra);
        const DatiUnita a = LeggiUnita("01001");
        const DatiUnita b = LeggiUnita("01002");
        EXPECT_DOUBLE_EQ(a.ripartite_proprietario, c.proprietario1);
        EXPECT_DOUBLE_EQ(a.ripartite_inquilino, c.inquilino1);
        EXPECT_DOUBLE_EQ(b.ripartite_proprietario + b.ripartite_prec_proprietario,
                         c.proprietario2 + c.prec_proprietario2);
        delete Finestra(QLatin1String(c.finestra));
    }
}

} // namespace
} // namespace zp::test
