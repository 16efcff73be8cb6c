// The print and the sheet of an extraordinary budget by category or table.
#include "FixtureStraordinario.h"

#include "extraordinary/STASTRA2.h"
#include "platform/FoglioModello.h"
#include "output/FoglioServizio.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QLineEdit>

namespace zp::test {
namespace {

// Follows an extraordinary budget from its stored record to its two outputs, the text report and
// the sheet. CaricaRigheStraordinario turns the record into lines, OrdinaRigheStraordinario orders
// them by category or by table, and ReportStraordinario or FoglioStraordinario lays them out with
// subtotals and a total. The flag given to the ordering must match the one given to the output,
// true meaning by table, since the groups rely on that order. The last test checks the fonts in
// the STASTRA2 window.
class StampaStraordinarioTest : public FixtureStraordinario {
protected:
    // Builds lines without any stored budget; the fields are category, item, table and amount, in
    // that order.
    static std::vector<RigaStampaStraordinario> RigheStampa(
        std::vector<std::tuple<const char*, const char*, const char*, double>> righe)
    {
        std::vector<RigaStampaStraordinario> v;
        for (const auto& [c, voce, t, imp] : righe)
            v.push_back({QString::fromUtf8(c), QString::fromUtf8(voce), QString::fromUtf8(t), imp});
        return v;
    }
    static QString L(const char* t, int n) { return QString::fromUtf8(t).leftJustified(n); }
    // rightJustified pads but does not cut, so a figure longer than 12 characters would stay
    // whole.
    static QString R(const char* t) { return QString::fromUtf8(t).rightJustified(12); }
    static QStringList Testi(const std::vector<RigaReport>& rep)
    {
        QStringList t;
        // A page break is shown as a marker, so a break in an unexpected place makes the
        // comparison fail.
        for (const auto& r : rep)
            t << (r.nuova_pagina ? QStringLiteral("<pagina>") : r.testo);
        return t;
    }
};

TEST_F(StampaStraordinarioTest, RaggruppamentoSenzaIntreccioEImportiInteri)
{
    // "Gen" is the beginning of "Generali": each category still forms one
    // group, with its items in order.
    auto righe = RigheStampa({{"Generali", "Tetto", "Millesimi", 1000},
                              {"Gen", "Zoccolo", "Millesimi", 5},
                              {"Generali", "Facciata", "Scale", 250.5},
                              {"Gen", "Androne", "Scale", 12345678.9}});
    OrdinaRigheStraordinario(righe, false);
    QStringList voci;
    for (const auto& r : righe)
        voci << r.voce;
    // Category first, then item: "Gen" goes wholly before "Generali" although the input alternates
    // them.
    EXPECT_EQ(voci, (QStringList{"Androne", "Zoccolo", "Facciata", "Tetto"}));
    const QStringList t = Testi(ReportStraordinario(righe, QStringLiteral("Titolo"), false));
    // The title is centred on 80 characters: (80 - 6) / 2 gives 37 blanks before "Titolo". Amounts
    // start after 31 characters and group totals after 45, that is 31 + 12 + 2, where the final
    // total also stands. It is 12.345.683,90 + 1.250,50 = 12.346.934,40.
    const QStringList attese{
        "Condominio Aurora", "Via Roma 1", "Torino", "", "Gestione dal 01/01/2015 al 31/12/2015", "",
        QString(37, u' ') + "Titolo", "",
        "Gen", "",
        " " + L("Androne", 30) + "12.345.678,90", // the whole figure, the line grows
        " " + L("Zoccolo", 30) + R("5,00"),
        QString(31, u' ') + "------------  ------------",
        QString(31, u' ') + "12.345.683,90  12.345.683,90", "",
        "Generali", "",
        " " + L("Facciata", 30) + R("250,50"),
        " " + L("Tetto", 30) + R("1.000,00"),
        QString(31, u' ') + "------------  ------------",
        QString(31, u' ') + R("1.250,50") + "  " + R("1.250,50"), "",
        "Totale" + QString(39, u' ') + "12.346.934,40"};
    EXPECT_EQ(t, attese);

    // By table; a group with an empty title at the end still gets its subtotal.
    auto per_tabella = RigheStampa({{"", "Tetto", "Millesimi", 10}, {"", "Acqua", "", 3}});
    OrdinaRigheStraordinario(per_tabella, true);
    const QStringList tt = Testi(ReportStraordinario(per_tabella, QString(), true));
    // The first eight lines are the heading. The empty table sorts first, so "Acqua" opens the
    // body with no title line above it. By table there is a single column of amounts, and the
    // total stands under it.
    EXPECT_EQ(tt.mid(8), (QStringList{L("Acqua", 31) + R("3,00"),
                                      QString(31, u' ') + "------------",
                                      QString(31, u' ') + R("3,00"), "",
                                      "Millesimi", "",
                                      L("Tetto", 31) + R("10,00"),
                                      QString(31, u' ') + "------------",
                                      QString(31, u' ') + R("10,00"), "",
                                      "Totale" + QString(25, u' ') + R("13,00")}));
    // An empty title still takes its line, centred by the same rule: 80 / 2 blanks.
    EXPECT_EQ(tt[6], QString(40, u' '));
}

TEST_F(StampaStraordinarioTest, CaricamentoEFoglioPerCategoriaEPerTabella)
{
    Tabella(1, "Millesimi", TipoTabella_Millesimale);
    Voce("Tetto", "Generali", 1);
    DatiStraordinario b;
    b.descrizione = "Lavori";
    b.voci_spesa[0] = "Tetto";
    b.importi[0] = 100;
    b.edifici[0] = "01";
    b.voci_spesa[2] = "Tetto"; // the same item for a second building
    b.importi[2] = 50;
    // No such item is stored. Loading reports it but keeps its line, without a category, so that
    // its 7 still counts in the total.
    b.voci_spesa[3] = "Sparita";
    b.importi[3] = 7;
    Metti("bs", QStringLiteral("Lavori"), b);
    auto righe = CaricaRigheStraordinario(QStringLiteral("Lavori"));
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[1].importo, 50.0);
    EXPECT_EQ(righe[0].tabella, QStringLiteral("Millesimi"));
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La spesa Sparita non risulta più registrata"));
    OrdinaRigheStraordinario(righe, false);

    FoglioModello& f = Inizia_foglio();
    // The 12 rows are two of title, then from row 4 "Sparita" and its subtotal, from row 7
    // "Generali" with two items and a subtotal, and the total in row 12, with blank rows between.
    // Column 2 holds the amounts, column 3 the group totals.
    EXPECT_EQ(FoglioStraordinario(f, righe, QStringLiteral("Bilancio straordinario: Lavori"), false), 12);
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Condominio Aurora  Gestione dal 01/01/2015 al 31/12/2015"));
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("Bilancio straordinario: Lavori"));
    EXPECT_EQ(f.Testo(3, 1), QString());
    // The line without category comes first, with no title of its own.
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Sparita"));
    EXPECT_DOUBLE_EQ(f.Numero(4, 2), 7.0);
    EXPECT_DOUBLE_EQ(f.Numero(5, 3), 7.0);
    EXPECT_EQ(f.Testo(7, 1), QStringLiteral("Generali"));
    // The two lines of "Tetto" are not merged: they stay in slot order, 100 then 50, and meet only
    // in the subtotal of 150.
    EXPECT_DOUBLE_EQ(f.Numero(8, 2), 100.0);
    EXPECT_DOUBLE_EQ(f.Numero(9, 2), 50.0);
    EXPECT_DOUBLE_EQ(f.Numero(10, 2), 150.0);
    EXPECT_DOUBLE_EQ(f.Numero(10, 3), 150.0);
    EXPECT_EQ(f.Testo(12, 1), QStringLiteral("Totale"));
    // 7 + 150, the sum of the group totals.
    EXPECT_DOUBLE_EQ(f.Numero(12, 3), 157.0);
    Concludi_foglio();

    // An empty budget: the total in row 4, column B by table.
    FoglioModello& g = Inizia_foglio();
    EXPECT_EQ(FoglioStraordinario(g, {}, QString(), true), 4);
    EXPECT_EQ(g.Testo(4, 1), QStringLiteral("Totale"));
    EXPECT_DOUBLE_EQ(g.Numero(4, 2), 0.0);
    Concludi_foglio();
}

// The heading and the budgets' list show what is typed or chosen in
// "Courier New", their list's entries too; the window's other captions
// keep the window's font.
TEST_F(StampaStraordinarioTest, TheHeadingAndTheBudgetListAreInCourierNew)
{
    DatiStraordinario b;
    b.descrizione = "Lavori";
    Metti("bs", QStringLiteral("Lavori"), b);
    RegistraTutteLeFinestre();
    Esegui_comando(QStringLiteral("bmf3"));
    auto* w = qobject_cast<STASTRA2*>(Finestra(QStringLiteral("STASTRA2")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    // The field that is typed in and the list that drops down are widgets of their own inside the
    // combo box, each with its own font, so each is checked.
    const QList<QWidget*> fissi{w->text1, w->combo2, w->combo2->lineEdit(), w->combo2->view()};
    for (QWidget* c : fissi) {
        ASSERT_NE(c, nullptr);
        SCOPED_TRACE(c->metaObject()->className());
        EXPECT_EQ(c->font().family(), QStringLiteral("Courier New"));
        // family() gives only the name asked for; QFontInfo describes the font really used, which
        // may be a substitute and must still be fixed-pitch.
        EXPECT_TRUE(QFontInfo(c->font()).fixedPitch());
    }
    // Guards against the font being set on the whole window instead of on these fields.
    EXPECT_FALSE(QFontInfo(w->Option2->font()).fixedPitch());
}

} // namespace
} // namespace zp::test
