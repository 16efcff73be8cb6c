// The receipts and credits views: rows, total, merged dates and sheets.
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "reports/VISACCR.h"
#include "reports/VISINC.h"
#include "reports/VisteMovimenti.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/Sfondo.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/TestSupport.h"
#include "support/ClicFinestra.h"

#include <gtest/gtest.h>

namespace zp::test {

// One set of movements serves both views: VISINC lists the receipts and VISACCR the credits, each
// with its total, and each can copy its rows to the sheet read through F1Book1. The movements
// point to persons, units, items and tables by code, and some of those codes have no record, so
// the tests also fix what is shown when a lookup finds nothing. The views work from global
// settings and archives, so these must be ready before a window is opened.
class VisteMovimentiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir_.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        gestione_euro = 1;
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        for (const char* b : {"mc", "edi", "pp", "spe", "tab"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        DatiNominativo p;
        p.nominativo = "Bianchi Anna";
        VmMetti("pp", QStringLiteral("P01"), p);
        DatiUnita u;
        u.descrizione = "Appartamento";
        u.scala = "A";
        u.piano = "2";
        u.interno = "5";
        // Building names are looked up by this number: "02" leads to nomi_edifici[2].
        u.codice_edificio = "02";
        VmMetti("edi", QStringLiteral("U01"), u);
        DatiTabella t;
        t.descrizione = "Generale";
        VmMetti("tab", QStringLiteral("001"), t);
        DatiVoceSpesa v;
        v.descrizione = "Pulizia";
        v.numero_tabella = 1;
        VmMetti("spe", QStringLiteral("Pulizia"), v);
        DatiVoceSpesa orfana;
        orfana.descrizione = "Orfana";
        // Table 7 is never written, so this item's table has no description to show.
        orfana.numero_tabella = 7;
        VmMetti("spe", QStringLiteral("Orfana"), orfana);
        // Types 5 and 6 go to the receipts view and types 7 and 8 to the credits view, while type
        // 1 goes to neither. Movements of amount 0 are left out of both. P99 and U99 have no
        // record.
        for (auto [data, tipo, dare, voce, persona, unita] :
             std::vector<std::tuple<const char*, int16_t, double, const char*, const char*, const char*>>{
                 {"20240105", 5, 100, "", "P01", "U01"},
                 {"20240105", 6, -20, "", "P99", "U99"},
                 {"20240110", 5, 0, "", "P01", "U01"},
                 {"20240111", 1, 50, "Pulizia", "", ""},
                 {"20240112", 7, 30, "Pulizia", "", ""},
                 {"20240112", 7, 3, "Orfana", "", ""},
                 {"20240113", 8, 4.5, "Pulizia", "P01", ""},
                 {"20240114", 8, 1, "Pulizia", "P99", ""},
                 {"20240115", 8, 0, "Pulizia", "P01", ""}}) {
            DatiMovimento m;
            m.data = data;
            m.tipo = tipo;
            m.dare = dare;
            m.voce_spesa = voce;
            m.codice_nominativo = persona;
            m.codice_unita = unita;
            m.descrizione = "Mov";
            // Keys are consecutive numbers padded to eight digits, starting from 1, so n_ ends as
            // the last key and a test can delete every movement by counting up to it.
            VmMetti("mc", QStringLiteral("%1").arg(++n_, 8, 10, QLatin1Char('0')), m);
        }
    }
    // The sheet window is a single shared instance. Deleting it keeps one test's sheet from
    // reaching the next, and a null pointer is harmless to delete.
    void TearDown() override { delete Foglio::Istanza(); }
    // Returns void because the ASSERT macros need it. A failed one leaves this helper but does not
    // stop the caller.
    template <class R> static void VmMetti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    TempDir dir_;
    int n_ = 0;
};

TEST_F(VisteMovimentiTest, ReceiptsViewListsPersonUnitAndBuilding)
{
    // Brings in the ninth column, the building.
    rec_condo.supercondominio = 1;
    rec_condo.nomi_edifici[2] = "Torre B";
    VISINC w;
    MostraPerClic(&w);
    ASSERT_EQ(w.Grid1->columnCount(), 9);
    ASSERT_EQ(w.Grid1->rowCount(), 2);
    const QStringList prima = {"05/01/2024", "Mov", "100,00", "Bianchi Anna", "Appartamento", "A", "2", "5", "Torre B"};
    for (int c = 0; c < prima.size(); ++c) EXPECT_EQ(w.Grid1->item(0, c)->text(), prima[c]) << c;
    EXPECT_EQ(w.Grid1->item(1, 2)->text(), QStringLiteral("-20,00"));
    EXPECT_EQ(w.Grid1->item(1, 3)->text(), QString());
    // An unknown person gives a cell with empty text, but an unknown unit gives no cell at all, so
    // item() must be checked before its text is read.
    EXPECT_EQ(w.Grid1->item(1, 4), nullptr);
    EXPECT_EQ(w.Grid1->rowSpan(0, 0), 2); // one date cell for the same day
    // The type 6 amount is negative and lowers the total: 100 - 20 = 80.
    EXPECT_EQ(w.Label2->text(), QStringLiteral("80,00"));

    Clicca(w.PulsanteFoglio);
    // The title is on row 1, the headings on row 3 and the data from row 4, so two receipts put
    // the total on row 6. Merged dates exist in the grid alone.
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Dettaglio incassi"));
    EXPECT_EQ(f.Testo(3, 9), QStringLiteral("Edificio"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("05/01/2024")); // written in each row
    EXPECT_DOUBLE_EQ(f.Numero(4, 3), 100);
    EXPECT_EQ(f.Testo(4, 9), QStringLiteral("Torre B"));
    EXPECT_DOUBLE_EQ(f.Numero(6, 3), 80);
    EXPECT_EQ(f.Stile(6, 3).alto.stile, 2);
    EXPECT_TRUE(f.Stile(3, 9).carattere.grassetto);
}

TEST_F(VisteMovimentiTest, CreditsViewShowsTableOrCreditedPerson)
{
    VISACCR w;
    MostraPerClic(&w);
    ASSERT_EQ(w.Grid1->columnCount(), 5);
    ASSERT_EQ(w.Grid1->rowCount(), 4);
    // The last column depends on the credit. Type 7 shows the description of the item's table,
    // blank for the missing table 7. Type 8 shows the fixed words and the person's name, so for
    // the unknown P99 the text ends with a space.
    const QStringList tabelle = {"Generale", "", "Accredito individuale Bianchi Anna", "Accredito individuale "};
    for (int r = 0; r < tabelle.size(); ++r) EXPECT_EQ(w.Grid1->item(r, 4)->text(), tabelle[r]) << r;
    EXPECT_EQ(w.Grid1->item(0, 3)->text(), QStringLiteral("Pulizia"));
    // 30 + 3 + 4,50 + 1. On the sheet the four rows fill 4 to 7 and the total is on row 8.
    EXPECT_EQ(w.Label2->text(), QStringLiteral("38,50"));
    Clicca(w.PulsanteFoglio);
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Dettaglio accrediti registrate"));
    EXPECT_EQ(f.Testo(6, 5), QStringLiteral("Accredito individuale Bianchi Anna"));
    EXPECT_DOUBLE_EQ(f.Numero(8, 3), 38.5);
}

TEST_F(VisteMovimentiTest, OnlyTheReceiptsViewTakesTheBackgroundPicture)
{
    QPixmap quadro(8, 8);
    quadro.fill(Qt::red);
    rec_param.stile_sfondo = 1;
    // The source holds a reference to the local picture, so it has to be removed before this test
    // returns.
    ImpostaFonteSfondo([&] { return quadro; });
    // A window without a picture has a brush whose texture is a null pixmap.
    const auto con_quadro = [](const QWidget& w) { return !w.palette().brush(QPalette::Window).texture().isNull(); };
    {
        // The inner block destroys both windows before the picture source is taken away.
        VISINC incassi;
        EXPECT_TRUE(con_quadro(incassi));
        VISACCR accrediti;
        EXPECT_FALSE(con_quadro(accrediti));
        EXPECT_FALSE(accrediti.autoFillBackground());
    }
    ImpostaFonteSfondo(nullptr);
    rec_param.stile_sfondo = 0;
}

TEST_F(VisteMovimentiTest, EmptyPeriodShowsTotalByCurrency)
{
    // Removes all the movements under the keys given in SetUp, from 1 to n_. The other archives
    // stay filled.
    for (int i = 1; i <= n_; ++i) {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc")), h), 0);
        Cancella(h, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        ChiudiArchivio(h);
    }
    // With no rows the total still depends on the currency: blank text when gestione_euro is 0,
    // "0,00" when it is 1.
    const std::vector<std::pair<int16_t, QString>> casi = {{0, QString()}, {1, QStringLiteral("0,00")}};
    for (const auto& [euro, testo] : casi) {
        gestione_euro = euro;
        VISINC w;
    MostraPerClic(&w);
        EXPECT_EQ(w.Grid1->rowCount(), 0);
        EXPECT_EQ(w.Label2->text(), testo);
    }
    // Called without a window, and with gestione_euro left at 1 by the last case. The total takes
    // the first data row, 4, as a real number with its border above.
    CaricaFoglioAccreditiRegistrati();
    EXPECT_EQ(F1Book1().Contenuto(4, 3), FoglioContenuto::Numero);
    EXPECT_EQ(F1Book1().Stile(4, 3).alto.stile, 2);
    gestione_euro = 1;
}

} // namespace zp::test
