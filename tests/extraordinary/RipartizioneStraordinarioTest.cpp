// The allocation of an extraordinary budget put into the spreadsheet.
#include "FixtureStraordinario.h"

#include "extraordinary/STASTRA.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace zp::test {
namespace {

// Checks how an extraordinary budget is divided among the units, both by calling
// FoglioRipartizioneStraordinario directly and by driving the STASTRA window. SetUp stores one
// table, one item split 70/30, four persons and two budgets that differ only in their name and in
// how they are paid. Each test then adds its own units, because the shares come from the units'
// figures in table 1. The allocation leaves its result in two places, the sheet and the totals
// stored in the unit records, and the tests read both. Direct calls run between Inizia_foglio and
// Concludi_foglio.
class RipartizioneStraordinarioTest : public FixtureStraordinario {
protected:
    void SetUp() override
    {
        FixtureStraordinario::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Tetto", "Generali", 1, 70, 30);
        Persona("00100", "Rossi Mario");
        Persona("00101", "Bianchi Anna");
        Persona("00200", "Verdi Luca");
        Persona("00300", "Neri Paolo");
        DatiStraordinario b;
        b.descrizione = "Tetto";
        b.voci_spesa[0] = "Tetto";
        b.importi[0] = 1000;
        b.voci_spesa[1] = "Tetto";
        b.importi[1] = 0; // an empty slot: not allocated
        b.numero_rate = 3;
        b.rate_uguali = 1;
        Metti("bs", QStringLiteral("Tetto"), b);
        // The same record is stored again under a second key, so "Percentuali" keeps the 1000 and
        // the 3 instalments of "Tetto"; only the equal-instalments flag differs.
        b.descrizione = "Percentuali";
        b.rate_uguali = 0;
        Metti("bs", QStringLiteral("Percentuali"), b);
    }
};

TEST_F(RipartizioneStraordinarioTest, UnaRigaPerUnitaConQuoteERate)
{
    // 600 and 400 add up to 1000, so the budget of 1000 gives the units 600 and 400. Only the
    // first has a tenant.
    Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 600}});
    Unita(1, 2, "Appartamento 2", "00101", "", {{1, 400}});
    // A change of owner: the new owner's name is shown.
    auto edi = Tutti<DatiUnita>("edi");
    // Metti stores a whole record, so the stored unit is read first and only the two succession
    // fields are changed; its 400 in table 1 must survive.
    DatiUnita u2 = edi[QStringLiteral("01002")];
    u2.subentro_proprietario = 1;
    u2.codice_nuovo_proprietario = "00300";
    Metti("edi", QStringLiteral("01002"), u2);

    ColonneRipartizione tutte{};
    tutte.fill(true);
    FoglioModello& f = Inizia_foglio();
    // The result is the last row written: title in row 1, headings in row 3, the two units in rows
    // 4 and 5.
    EXPECT_EQ(FoglioRipartizioneStraordinario(f, QStringLiteral("Tetto"), tutte), 5);
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Condominio Aurora   Bilancio straordinario: Tetto    gestione dal "
                                            "01/01/2015 al 31/12/2015"));
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(f.Testo(3, 11), QStringLiteral("Importo rata inquil."));
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Appartamento 1"));
    EXPECT_EQ(f.Testo(4, 5), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.Testo(4, 6), QStringLiteral("Verdi Luca"));
    // 600 is split 70/30 between owner and tenant, 420 and 180; divided by 3 instalments that
    // makes 140 and 60.
    EXPECT_DOUBLE_EQ(f.Numero(4, 7), 420.0);
    EXPECT_DOUBLE_EQ(f.Numero(4, 8), 180.0);
    EXPECT_DOUBLE_EQ(f.Numero(4, 9), 3.0);
    EXPECT_DOUBLE_EQ(f.Numero(4, 10), 140.0);
    EXPECT_DOUBLE_EQ(f.Numero(4, 11), 60.0);
    EXPECT_EQ(f.Testo(5, 5), QStringLiteral("Neri Paolo"));
    EXPECT_EQ(f.Testo(5, 6), QString());
    // With no tenant the owner bears the whole 400, not 70% of it.
    EXPECT_DOUBLE_EQ(f.Numero(5, 7), 400.0);
    EXPECT_DOUBLE_EQ(f.Numero(5, 10), 133.33); // no remainder absorbed
    Concludi_foglio();
    // The units keep the printed budget's totals.
    EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].straordinario_inquilino, 180.0);

    // Only the ticked columns, numbered without gaps; by percentages the
    // instalment columns give 0.
    ColonneRipartizione alcune{};
    // Indexes start from 0 and sheet columns from 1: entries 0, 6 and 9 are columns 1, 7 and 10
    // when all are shown, and here close up to 1, 2 and 3.
    alcune[0] = alcune[6] = alcune[9] = true;
    FoglioModello& g = Inizia_foglio();
    FoglioRipartizioneStraordinario(g, QStringLiteral("Percentuali"), alcune);
    EXPECT_EQ(g.Testo(3, 2), QStringLiteral("Importo propr."));
    EXPECT_EQ(g.Testo(3, 3), QStringLiteral("Importo rata prop."));
    EXPECT_DOUBLE_EQ(g.Numero(4, 2), 420.0);
    EXPECT_DOUBLE_EQ(g.Numero(4, 3), 0.0);
    Concludi_foglio();
}

TEST_F(RipartizioneStraordinarioTest, SupercondominioECaselleDelleRate)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    // The index is the building's number, so this name must head the block of building 2.
    rec_condo.nomi_edifici[2] = "Edificio B";
    SalvaCondominio();
    Voce("Tetto", "Generali", 1, 100, 0, 0, 1);
    // Each unit is alone in its building and so takes all of that building's share: 1000 is first
    // divided 600/400 by the buildings' figures, then 1/1 inside each.
    Unita(1, 1, "A1", "00100", "", {{1, 1}});
    Unita(2, 1, "B1", "00101", "", {{1, 1}});
    Edificio(1, {{1, 600}});
    Edificio(2, {{1, 400}});
    ColonneRipartizione tutte{};
    tutte.fill(true);
    FoglioModello& f = Inizia_foglio();
    // Each building has its own block of name, headings and units: rows 3 to 5 for the first, 7 to
    // 9 for the second.
    EXPECT_EQ(FoglioRipartizioneStraordinario(f, QStringLiteral("Tetto"), tutte), 9);
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Edificio A"));
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(f.Numero(5, 7), 600.0);
    EXPECT_EQ(f.Testo(7, 1), QStringLiteral("Edificio B"));
    EXPECT_EQ(f.Testo(8, 1), QStringLiteral("Descrizione"));
    EXPECT_EQ(f.Testo(9, 1), QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(f.Numero(9, 7), 400.0);
    Concludi_foglio();

    Esegui_comando(QStringLiteral("bmf4"));
    auto* w = qobject_cast<STASTRA*>(Finestra(QStringLiteral("STASTRA")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ScegliDallElenco(w->combo2, QStringLiteral("Percentuali"));
    // isHidden tells whether the box itself was hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(w->Check[9]->isHidden());
    EXPECT_FALSE(w->Check[10]->isChecked());
    ScegliDallElenco(w->combo2, QStringLiteral("Tetto"));
    EXPECT_FALSE(w->Check[9]->isHidden());
    // A box that comes back is not ticked again by itself; its column stays out until the user
    // ticks it.
    EXPECT_FALSE(w->Check[9]->isChecked());
}

// The budgets' list completes what is typed, in a fixed-pitch font; the
// budget chosen so is the one allocated, and a text that names no budget
// allocates nothing.
TEST_F(RipartizioneStraordinarioTest, TheBudgetIsChosenByTypingItsBeginning)
{
    Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 600}});
    Unita(1, 2, "Appartamento 2", "00101", "", {{1, 400}});
    // Totals left by an earlier computation.
    auto edi = Tutti<DatiUnita>("edi");
    DatiUnita u1 = edi[QStringLiteral("01001")];
    // 77 is a marker that no allocation here produces, since this owner's share is 420; finding it
    // unchanged proves that the unit was not touched.
    u1.straordinario_proprietario = 77;
    Metti("edi", QStringLiteral("01001"), u1);

    Esegui_comando(QStringLiteral("bmf4"));
    auto* w = qobject_cast<STASTRA*>(Finestra(QStringLiteral("STASTRA")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    EXPECT_EQ(w->combo2->font().family(), QStringLiteral("Courier New"));
    ASSERT_TRUE(w->combo2->isEditable());

    // "zz" names no budget: OK resets no unit and builds no sheet.
    QTest::mouseClick(w->combo2->lineEdit(), Qt::LeftButton);
    // The keys go to whichever widget holds the focus after the click, as they would for a user.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
    EXPECT_EQ(w->combo2->currentText(), QStringLiteral("zz"));
    // Cleared just before the click, so that the beep counted below can only come from OK.
    messaggi.azzera();
    Clicca(w->command1);
    EXPECT_GE(messaggi.beep(), 1);
    EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].straordinario_proprietario, 77.0);
    EXPECT_FALSE(F1Book1().Testo(1, 1).contains(QStringLiteral("zz")));

    // "pe" shows "Percentuali" whole; Tab chooses it as a click does.
    QTest::mouseClick(w->combo2->lineEdit(), Qt::LeftButton);
    // Selects the "zz" still in the field, so that "pe" replaces it instead of being added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pe"));
    // Case is ignored here because the completed text may keep the small letters typed; after Tab
    // the budget's exact name is required.
    EXPECT_EQ(w->combo2->currentText().compare(QStringLiteral("Percentuali"), Qt::CaseInsensitive), 0)
        << w->combo2->currentText().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->combo2->currentText(), QStringLiteral("Percentuali"));
    EXPECT_TRUE(w->Check[9]->isHidden());
    Clicca(w->command1);
    EXPECT_TRUE(F1Book1().Testo(1, 1).contains(QStringLiteral("Bilancio straordinario: Percentuali")));
    // 420 and not 497: the old 77 is reset before the new share is added.
    EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].straordinario_proprietario, 420.0);
}

} // namespace
} // namespace zp::test
