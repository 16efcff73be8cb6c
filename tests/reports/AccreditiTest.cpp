// The credits by item and category: loading, grouping, sheet and print.
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "reports/Accrediti.h"
#include "reports/STAACCR.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/TestSupport.h"
#include "support/ClicFinestra.h"

#include <gtest/gtest.h>

namespace zp::test {

// Checks the credits report in its three outlets: the sheet, the print and the window that chooses
// between them. SetUp writes one small set of items and registrations to temporary archives, and
// all the tests expect figures worked out from it. Registrations of type 7 and 8 count as credits
// when their item exists, items are grouped by category, and those with a zero sum are left out.
// The sheet is a shared object, so TearDown removes it between tests.
class AccreditiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir_.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        // With the euro on, amounts print with two decimals, as in "4,00".
        gestione_euro = 1;
        righe_pagina = 60;
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Torino";
        for (const char* b : {"spe", "mc"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        // Items without a category first; a category whose first items have
        // no credits; a category without credits; one whose credits cancel.
        for (auto [d, c] : std::vector<std::pair<const char*, const char*>>{
                 {"Varie", ""}, {"Acqua", "Consumi"}, {"Gas", "Consumi"}, {"Luce", "Consumi"},
                 {"Tetto", "Lavori"}, {"Ascensore", "Manutenzione"}, {"Scale", "Manutenzione"}}) {
            DatiVoceSpesa v;
            v.descrizione = d;
            v.categoria = c;
            // A combined value of category and description, kept in the record beside the two
            // separate fields.
            v.categoria_descrizione = CategoriaDescrizioneVoce(c, d);
            v.tipo_voce = 2;
            AccrMetti("spe", QString::fromLatin1(d), v);
        }
        // Gas adds up to 10 + 5.5 = 15.5. Luce has a zero credit and 99 of a type that does not
        // count, so it gets no row. Ascensore and Scale cancel out at 30 - 30. Sparita has no item
        // record, so its 1000 must not reach the total, which is 4 + 15.5 + 0 = 19.5.
        for (auto [voce, tipo, dare] : std::vector<std::tuple<const char*, int16_t, double>>{
                 {"Varie", 7, 4}, {"Gas", 7, 10}, {"Gas", 8, 5.5}, {"Luce", 7, 0}, {"Luce", 5, 99},
                 {"Ascensore", 7, 30}, {"Scale", 8, -30}, {"Sparita", 7, 1000}}) {
            DatiMovimento m;
            m.data = "20240110";
            m.voce_spesa = voce;
            m.tipo = tipo;
            m.dare = dare;
            // The running number padded to eight digits ("00000001") keeps the keys unique and in
            // the order of insertion.
            AccrMetti("mc", QStringLiteral("%1").arg(++n_, 8, 10, QLatin1Char('0')), m);
        }
    }
    // Deleting a null pointer does nothing, so this holds also for a test that leaves no sheet
    // behind.
    void TearDown() override { delete Foglio::Istanza(); }
    // Opens, writes and closes for each record, so no handle is left open when the report reads
    // the archive. An ASSERT in here ends this helper alone, not the calling test.
    template <class R> static void AccrMetti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    TempDir dir_;
    int n_ = 0;
};

TEST_F(AccreditiTest, SheetGroupsCreditsByCategory)
{
    CaricaFoglioAccrediti(QStringLiteral("ACCREDITI"));
    FoglioModello& f = F1Book1();
    // Row, text of column 1 and number of column 2. Headings have no number and are read as 0, and
    // subtotals have a number but no text. Acqua, Luce and the whole of Lavori are missing because
    // they have no credits to show.
    const std::vector<std::tuple<int, QString, double>> righe = {
        {1, "ACCREDITI", 0}, {3, "Varie", 4},        {4, "", 4},  {6, "Consumi", 0}, {7, "Gas", 15.5},
        {8, "", 15.5},       {10, "Manutenzione", 0}, {11, "Ascensore", 30}, {12, "Scale", -30},
        {13, "Totale", 19.5}};
    for (const auto& [r, testo, numero] : righe) {
        EXPECT_EQ(f.Testo(r, 1), testo) << r;
        EXPECT_DOUBLE_EQ(f.Numero(r, 2), numero) << r;
    }
    EXPECT_EQ(f.UltimaRiga(), 13); // no total for a category cancelling out
    EXPECT_TRUE(f.Stile(6, 1).carattere.grassetto);
    // The amount cells of a subtotal and of the grand total carry a line above them.
    EXPECT_EQ(f.Stile(8, 2).alto.stile, 2);
    EXPECT_EQ(f.Stile(13, 2).alto.stile, 2);
    EXPECT_TRUE(f.Stile(13, 1).carattere.grassetto);
}

TEST_F(AccreditiTest, PrintLaysOutItemsTotalsAndTitle)
{
    StampeRegistrate stampe;
    StampaAccrediti(QStringLiteral("ACCREDITI"), false);
    ASSERT_EQ(stampe.conta(), 1);
    const QStringList r = stampe.ultima().pagine.at(0).righe();
    // The figures end at character 43: "Gas" is 3 + 35 blanks + 5, "Scale" is 5 + 32 + 6. The
    // dashes start after 32 blanks and end one character further, at 44. Manutenzione cancels out,
    // so "Totale" follows its last item without dashes or subtotal.
    const QStringList attese = {"Condominio Aurora", "Via Roma 1", "Torino", "", QString(36, ' ') + "ACCREDITI", "",
                                "Varie" + QString(34, ' ') + "4,00",
                                QString(32, ' ') + "------------", QString(31, ' ') + "        4,00", "",
                                "Consumi",
                                "Gas" + QString(35, ' ') + "15,50",
                                QString(32, ' ') + "------------", QString(31, ' ') + "       15,50", "",
                                "Manutenzione",
                                "Ascensore" + QString(29, ' ') + "30,00",
                                "Scale" + QString(32, ' ') + "-30,00",
                                "Totale" + QString(32, ' ') + "19,50"};
    // The page may have further lines after the total; the expected ones must be its beginning.
    ASSERT_GE(r.size(), attese.size());
    for (int i = 0; i < attese.size(); ++i) EXPECT_EQ(r[i], attese[i]) << i;
}

TEST_F(AccreditiTest, WindowChoosesSheetOrPrint)
{
    StampeRegistrate stampe;
    STAACCR w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("ACCREDITI"));
    // Check3 selects the sheet and disables Check1 while it is ticked.
    Clicca(w.Check3);
    EXPECT_FALSE(w.Check1->isEnabled());
    Clicca(w.Command1);
    EXPECT_EQ(F1Book1().Testo(13, 1), QStringLiteral("Totale"));
    // Filling the sheet must not print as well. The window remains usable, so the same one is
    // switched to printing below.
    EXPECT_EQ(stampe.conta(), 0);
    Clicca(w.Check3);
    EXPECT_TRUE(w.Check1->isEnabled());
    Clicca(w.Command1);
    EXPECT_EQ(stampe.conta(), 1);
}

} // namespace zp::test
