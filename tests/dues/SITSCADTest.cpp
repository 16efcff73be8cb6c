// The unpaid dues: the grid, the two printed layouts with their pages, and
// the spreadsheet.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/SITSCAD.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Prepares dues with part, full and no payment and follows them through the grid, the two printed
// layouts and the spreadsheet. At 15/03/2024 three remain open: Rossi's 100 - 30 = 70 and 25, and
// Bianchi's 10, in all 105; her 40 is fully paid and drops out. The tests open the window
// themselves through Apri, after any change to the records or settings they need.
class SITSCADTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        // The page length is a global setting; the page counts expected in PagesHold54Dues hold
        // for this value.
        righe_pagina = 60;
        MettiRiga("00000001", Riga("00001", "20240110", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00002", "20240110", "Rata 1", TipoScadenza_RataPreventivo, 40));
        MettiRiga("00000003", Riga("00001", "20240301", "Conguaglio", TipoScadenza_Manuale, 25));
        DatiScadenza senza_unita = Riga("00002", "20240201", "Interessi", TipoScadenza_Addebito, 10);
        // No unit has this code, so the due must still be listed, with the unit's columns empty.
        senza_unita.codice_unita = "09009";
        MettiRiga("00000004", senza_unita);
        // The third argument is the key of the due being paid: 30 goes against due 00000001.
        Pagamento("00000005", "00001", "00000001", 30);
        Pagamento("00000006", "00002", "00000002", 40); // paid off by down payments
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("SITSCAD"));
        delete Foglio::Istanza();
        FixtureScadenze::TearDown();
    }
    SITSCAD* Apri()
    {
        RegistraFinestreScadenze();
        return qobject_cast<SITSCAD*>(MostraFinestra(QStringLiteral("SITSCAD"), Apertura::FinestraPropria));
    }
    static QStringList Testi(const Documento& d)
    {
        QStringList t;
        // A page break becomes a marker of its own, so that tests can count the pages and find
        // where the last one starts.
        for (const ElementoDocumento& e : d) t.push_back(e.nuova_pagina ? QStringLiteral("<pagina>") : e.testo);
        return t;
    }
};

TEST_F(SITSCADTest, GridOfTheRangeWithTheOpenAmounts)
{
    SITSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    // The range proposed at opening runs from the start of the year to the current date.
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w->Text2->Testo(), QStringLiteral("15/03/2024"));
    ASSERT_EQ(w->Grid1->model()->columnCount(), 8);
    EXPECT_EQ(w->Grid1->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Interno"));
    ASSERT_EQ(w->Righe->rowCount(), 3);
    QStringList prima;
    for (int c = 0; c < 8; ++c) prima.push_back(w->Grid1->model()->index(0, c).data().toString());
    // The amount is what is left to pay, 100 - 30, not the original due. The rows follow the due
    // date, so 10 January comes first.
    EXPECT_EQ(prima, (QStringList{QStringLiteral("10/01/2024"), QStringLiteral("Rossi Mario"), QStringLiteral("70,00"),
                                  QStringLiteral("Rata 1"), QStringLiteral("Appartamento"), QStringLiteral("A"),
                                  QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(w->Righe->Testo(1, 1), QStringLiteral("Bianchi Anna"));
    EXPECT_TRUE(w->Righe->Testo(1, 4).isEmpty()); // its unit is missing
    // 70 + 10 + 25, the open amounts of the three rows.
    EXPECT_EQ(w->Label20->text(), QStringLiteral("105,00"));
    // Leaving "Alla data" empty lists that single day.
    MostraPerClic(w);
    ScriviNelCampo(w->Text1, QStringLiteral("01022024"));
    ScriviNelCampo(w->Text2, QString());
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    // The empty last date takes the value of the first, and of that day only the 10 of interest is
    // found.
    EXPECT_EQ(w->Text2->Testo(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(w->Righe->rowCount(), 1);
    // The first date after the last: nothing.
    ScriviNelCampo(w->Text1, QStringLiteral("01042024"));
    ScriviNelCampo(w->Text2, QStringLiteral("01012024"));
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    EXPECT_EQ(w->Righe->rowCount(), 0);
    EXPECT_EQ(w->Label20->text(), QStringLiteral("0,00"));
}

TEST_F(SITSCADTest, EachDueShowsItsOwnUnitAndBuilding)
{
    // Set before the window opens, because the grid then has a ninth column for the building.
    rec_condo.supercondominio = 1;
    rec_condo.nomi_edifici[0] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina C";
    // Units holding table values and co-owners as well: only the texts the
    // lists show are taken from them.
    DatiUnita pieno;
    ASSERT_TRUE(Prendi("edi", QStringLiteral("00001"), pieno));
    pieno.valori_tabelle.fill(1.5);
    pieno.codici_comproprietari.fill("00002");
    pieno.dati_catastali = "Foglio 12";
    Metti("edi", QStringLiteral("00001"), pieno);
    DatiUnita box = pieno;
    // The building's code is the index into nomi_edifici: "02" gives element 2, "Palazzina C".
    // Element 1 is left unset, so an index off by one would not find that name.
    box.codice_edificio = "02";
    // Longer than the unit's field, yet the list and the grid must show it whole.
    box.descrizione = "Box auto con un nome lungo oltre il campo";
    box.scala = "C";
    box.piano = "-1";
    box.interno = "12";
    Metti("edi", QStringLiteral("02004"), box);
    DatiScadenza del_box = Riga("00002", "20240115", "Rata box", TipoScadenza_RataPreventivo, 15);
    del_box.codice_unita = "02004";
    MettiRiga("00000008", del_box);

    // The range is passed as year, month and day without separators, unlike the dates shown in the
    // window.
    const std::vector<VoceInsoluta> voci = ElencoInsolute(QStringLiteral("20240101"), QStringLiteral("20240315"));
    struct Attesa {
        const char* nominativo;
        bool trovata;
        const char* unita;
        const char* scala;
        const char* piano;
        const char* interno;
        const char* edificio;
    };
    // In order of due date: 10 January, 15 January for the box, 1 February, 1 March. Bianchi's two
    // dues thus show that the unit belongs to the due and not to the person.
    const std::vector<Attesa> attese = {
        {"Rossi Mario", true, "Appartamento", "A", "1", "3", "Palazzina A"},
        {"Bianchi Anna", true, "Box auto con un nome lungo oltre il campo", "C", "-1", "12", "Palazzina C"},
        {"Bianchi Anna", false, "", "", "", "", ""}, // its unit is missing
        {"Rossi Mario", true, "Appartamento", "A", "1", "3", "Palazzina A"},
    };
    // Stops here when the sizes differ, as the loop below indexes both lists together.
    ASSERT_EQ(voci.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        const VoceInsoluta& v = voci[i];
        const Attesa& a = attese[i];
        EXPECT_EQ(v.nominativo, QLatin1String(a.nominativo)) << i;
        EXPECT_EQ(v.unita_trovata, a.trovata) << i;
        EXPECT_EQ(v.unita, QLatin1String(a.unita)) << i;
        EXPECT_EQ(v.scala, QLatin1String(a.scala)) << i;
        EXPECT_EQ(v.piano, QLatin1String(a.piano)) << i;
        EXPECT_EQ(v.interno, QLatin1String(a.interno)) << i;
        EXPECT_EQ(v.edificio, QLatin1String(a.edificio)) << i;
    }
    // The grid of a supercondominium has the building's column.
    SITSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Grid1->model()->columnCount(), 9);
    EXPECT_EQ(w->Righe->Testo(1, 4), QStringLiteral("Box auto con un nome lungo oltre il campo"));
    EXPECT_EQ(w->Righe->Testo(1, 8), QStringLiteral("Palazzina C"));
    // The earlier 105 plus the 15 of the box.
    EXPECT_EQ(w->Label20->text(), QStringLiteral("120,00"));
}

TEST_F(SITSCADTest, ANegativeTotalKeepsItsSign)
{
    // 100 paid on a due of 25 leaves -75. Only a due paid exactly disappears; an overpaid one
    // stays and lowers the total: 70 + 10 - 75 = 5.
    Pagamento("00000007", "00001", "00000003", 100, 0.0); // paid above the due
    SITSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label20->text(), QStringLiteral("5,00"));
    MostraPerClic(w);
    ScriviNelCampo(w->Text1, QStringLiteral("01032024"));
    // "Alla data" entered and left as it is.
    QTest::mouseClick(w->Text2, Qt::LeftButton);
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    // From 1 March only the overpaid due is in the range. Tab applies the new first date even
    // though the last date was not altered.
    EXPECT_EQ(w->Label20->text(), QStringLiteral("-75,00"));
    // An empty second argument asks for the layout of a range; a date there asks for the layout of
    // a single day.
    const QStringList t = Testi(DocumentoInsolute(ElencoInsolute(QStringLiteral("20240301"),
                                                                   QStringLiteral("20240315")), QString()));
    EXPECT_EQ(t.back(), QStringLiteral("Totale: -75,00"));
}

TEST_F(SITSCADTest, TheTwoPrintedLayouts)
{
    const std::vector<VoceInsoluta> voci = ElencoInsolute(QStringLiteral("20240101"), QStringLiteral("20240315"));
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(RigaStampaIntervallo(voci[0]),
              QStringLiteral("10/01/2024 Rossi Mario                    A      1      3              70,00"));
    // A missing unit leaves its columns blank.
    EXPECT_EQ(RigaStampaGiorno(voci[1]),
              QStringLiteral("Bianchi Anna").leftJustified(31) + QString(23, QLatin1Char(' ')) + QStringLiteral("      10,00"));
    const QStringList intervallo = Testi(DocumentoInsolute(voci, QString()));
    // The first seven elements make up the page heading: the title is at index 4 and the column
    // names at index 6.
    EXPECT_EQ(intervallo.mid(0, 7),
              (QStringList{QStringLiteral("Condominio Aurora"), QString(), QString(), QString(),
                           QStringLiteral("                        ELENCO SCADENZE CONDOMINI"), QString(),
                           QStringLiteral("Data       Nominativo                     Scala  Piano  Interno      Importo")}));
    EXPECT_EQ(intervallo.back(), QStringLiteral("Totale: 105,00"));

    // One day: by name, the day in the title.
    const std::vector<VoceInsoluta> giorno = {voci[0], voci[1]};
    const QStringList t = Testi(DocumentoInsolute(giorno, QStringLiteral("10/01/2024")));
    EXPECT_EQ(t[4], QStringLiteral("                    ELENCO SCADENZE CONDOMINI DEL 10/01/2024"));
    EXPECT_EQ(t[6], QStringLiteral("Nominativo                     Scala  Piano  Interno      Importo"));
    EXPECT_TRUE(t[7].startsWith(QStringLiteral("Bianchi Anna")));
    EXPECT_TRUE(t[8].startsWith(QStringLiteral("Rossi Mario")));
}

TEST_F(SITSCADTest, PagesHold54Dues)
{
    struct Caso {
        int scadenze;
        int pagine; // page breaks
        bool totale_solo; // the last page holds the heading and the total only
    };
    const VoceInsoluta v = ElencoInsolute(QStringLiteral("20240101"), QStringLiteral("20240315")).front();
    // 53 dues fit on one page. The 54th fills it and brings a break, leaving the total alone on
    // the next page; a 55th due joins the total there. 108 is twice 54, hence two breaks and again
    // a total on its own.
    for (const Caso& c : {Caso{53, 0, false}, Caso{54, 1, true}, Caso{55, 1, false}, Caso{108, 2, true}}) {
        const QStringList t = Testi(DocumentoInsolute(std::vector<VoceInsoluta>(size_t(c.scadenze), v), QString()));
        EXPECT_EQ(t.count(QStringLiteral("<pagina>")), c.pagine) << c.scadenze;
        const int ultima = int(t.lastIndexOf(QStringLiteral("<pagina>")));
        if (c.pagine > 0) {
            // Each new page starts with the page heading and its title.
            EXPECT_EQ(t[ultima + 5], QStringLiteral("                        ELENCO SCADENZE CONDOMINI")) << c.scadenze;
            // Nine elements after the last break are the seven of the heading, one more and the
            // total; each due on that page would add another.
            EXPECT_EQ(t.size() - ultima - 1 == 9, c.totale_solo) << c.scadenze;
        }
    }
}

TEST_F(SITSCADTest, TheSpreadsheet)
{
    // With this setting at 0 the sheet is filled inside the program, where F1Book1 can read it
    // back.
    rec_param.foglio_esterno = 0;
    SITSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    Clicca(w->Command1);
    const FoglioModello& f = F1Book1();
    // Row 1 holds the title, row 3 the column names, rows 4 to 6 the dues and row 7 the total.
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Scadenze non pagate"));
    EXPECT_EQ(f.Testo(3, 8), QStringLiteral("Interno"));
    // The ninth column is for the building, which only a supercondominium shows.
    EXPECT_TRUE(f.Testo(3, 9).isEmpty());
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("10/01/2024"));
    // Amounts are stored as numbers and not as formatted text, so the sheet can calculate with
    // them.
    EXPECT_EQ(f.Numero(4, 3), 70.0);
    EXPECT_EQ(f.Testo(4, 5), QStringLiteral("Appartamento"));
    // Bianchi's due without a unit: the cell stays empty while the row is kept.
    EXPECT_TRUE(f.Testo(5, 5).isEmpty());
    EXPECT_EQ(f.Numero(7, 3), 105.0);
}

} // namespace
} // namespace zp::test
