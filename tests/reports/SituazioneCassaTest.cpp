// The cash situation: the lines by currency, the funds listed, the figures
// read from the archives, the window's list and its print.
#include "reports/SituazioneCassa.h"
#include "reports/FixtureReport.h"

#include "output/StampeRegistrate.h"
#include "reports/FinestreReport.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace zp;

namespace {

// Checks the cash situation at three levels: the text lines made from given figures, the figures
// read from the archives, and the window that lists and prints those lines. The small builders
// below produce input figures and expected lines, so that the layout of 30 characters for the
// label and 13 for the amount is written down once. The archive and window tests store records
// with Metti before reading, because a window keeps the lines it has loaded until told to reload.
// The last test covers the registration of the report windows by name.
class CassaTest : public zp::test::FixtureReport {};

QString Vuota_cassa()
{
    return QString(30, u' ');
}

// Both paddings only widen and never cut, so a label over 30 characters or an amount over 13 would
// lengthen the line.
QString Riga_attesa_cassa(const char* etichetta, const char* importo)
{
    return QString::fromUtf8(etichetta).leftJustified(30) + QString::fromUtf8(importo).rightJustified(13);
}

// The previous balance and the funds stay double, while receipts and payments become Currency, as
// the fields of the structure require.
DatiSituazioneCassa Dati_cassa(double precedente, double entrate, double uscite,
                               std::vector<std::pair<QString, double>> fondi = {})
{
    DatiSituazioneCassa d;
    d.saldo_precedente = precedente;
    d.entrate = Currency(entrate);
    d.uscite = Currency(uscite);
    d.fondi = std::move(fondi);
    return d;
}

} // namespace

TEST_F(CassaTest, LinesByCurrency)
{
    // One blank and twelve dashes fill the 13 characters of the amount column.
    const QString trattini = Vuota_cassa() + QStringLiteral(" ------------");
    const struct {
        const char* caso;
        int16_t euro;
        DatiSituazioneCassa dati;
        QStringList righe;
    } casi[] = {
        {"euro with a fund", 1, Dati_cassa(1000, 250.5, 1300, {{QStringLiteral("Fondo scale"), 1500}}),
         {QStringLiteral("Situazione Cassa"), QString(), Riga_attesa_cassa("Saldo precedente gestione", "1.000,00"),
          Riga_attesa_cassa("Entrate", "250,50"), Riga_attesa_cassa("Uscite", "1.300,00"), trattini,
          Vuota_cassa() + QStringLiteral("-49,50").rightJustified(13), Riga_attesa_cassa("Fondo scale", "1.500,00"),
          trattini, Vuota_cassa() + QStringLiteral("1.450,50").rightJustified(13)}},
        {"lira, zero previous balance and empty journal", 0, Dati_cassa(0, 0, 0),
         {QStringLiteral("Situazione Cassa"), QString(), Riga_attesa_cassa("Saldo precedente gestione", ""),
          Riga_attesa_cassa("Entrate", "0"), Riga_attesa_cassa("Uscite", "0"), trattini,
          Vuota_cassa() + QString(13, u' ')}},
        {"a figure wider than its column is whole", 1, Dati_cassa(123456789012.0, 0, 0),
         {QStringLiteral("Situazione Cassa"), QString(),
          QStringLiteral("Saldo precedente gestione").leftJustified(30) + QStringLiteral("123.456.789.012,00"),
          Riga_attesa_cassa("Entrate", "0,00"), Riga_attesa_cassa("Uscite", "0,00"), trattini,
          Vuota_cassa() + QStringLiteral("123.456.789.012,00")}},
    };
    for (const auto& c : casi) {
        gestione_euro = c.euro;
        EXPECT_EQ(Righe_situazione_cassa(c.dati), c.righe) << c.caso;
    }
}

// What decides is the running sum, not the fund's own balance. With 0, 100, 0, -100 the sums are
// 0, 100, 100, 0: the empty C is listed and D, which holds -100, is not. The closing total appears
// only when the final sum is not zero.
TEST_F(CassaTest, AFundIsListedWhenTheRunningFundTotalAfterItIsNotZero)
{
    const struct {
        const char* caso;
        std::vector<std::pair<QString, double>> fondi;
        QStringList elencati;
        bool totale;
    } casi[] = {
        {"no funds", {}, {}, false},
        {"only zero funds", {{"A", 0}, {"B", 0}}, {}, false},
        {"balances cancelling out", {{"A", 0}, {"B", 100}, {"C", 0}, {"D", -100}}, {"B", "C"}, false},
        {"a fund after a zero", {{"A", 0}, {"B", 70}}, {"B"}, true},
        {"back to zero, then on", {{"A", 50}, {"B", -50}, {"C", 0}, {"D", 20}}, {"A", "D"}, true},
    };
    for (const auto& c : casi) {
        const QStringList righe = Righe_situazione_cassa(Dati_cassa(10, 0, 0, c.fondi));
        QStringList elencati;
        // The first seven lines are title, blank, three figures, dashes and result, so funds start
        // at index 7. Closing dashes and total have an empty label and are skipped.
        for (int i = 7; i < righe.size(); ++i)
            if (!righe[i].startsWith(Vuota_cassa()))
                elencati << righe[i].left(30).trimmed();
        EXPECT_EQ(elencati, c.elencati) << c.caso;
        // A closing total adds two lines, the dashes and the sum; without it the list ends at the
        // last fund.
        EXPECT_EQ(righe.size(), 7 + elencati.size() + (c.totale ? 2 : 0)) << c.caso;
    }
}

TEST_F(CassaTest, FiguresComeFromJournalCashRecordAndFundsInNameOrder)
{
    DatiMovimentoCassa m;
    m.data = "20240110";
    m.dare = 100.25;
    Metti("mca", QStringLiteral("000001"), m);
    m.data = "20240105";
    // The same record is reused, so the old receipt must be cleared or it would be counted twice.
    m.dare = 0;
    m.avere = 40.1;
    Metti("mca", QStringLiteral("000002"), m);
    DatiCassa cassa;
    cassa.saldo_precedente = 500;
    Metti("cas", QStringLiteral("1"), cassa);
    // A fund's figure is previous balance plus movements: Riserva 10 + 5 = 15, Ascensore 0 - 3 =
    // -3. Riserva is written first, so finding Ascensore at index 0 shows the order by name.
    for (const auto& [nome, precedente, movimenti] :
         std::vector<std::tuple<std::string, double, double>>{{"Riserva", 10, 5}, {"Ascensore", 0, -3}}) {
        DatiFondo f;
        f.descrizione = nome;
        f.saldo_precedente = precedente;
        f.saldo_movimenti = movimenti;
        Metti("fon", QString::fromStdString(nome), f);
    }
    const DatiSituazioneCassa d = Leggi_situazione_cassa();
    EXPECT_DOUBLE_EQ(d.saldo_precedente, 500);
    EXPECT_EQ(d.entrate, Currency(100.25));
    EXPECT_EQ(d.uscite, Currency(40.1));
    ASSERT_EQ(d.fondi.size(), 2u);
    EXPECT_EQ(d.fondi[0].first, QStringLiteral("Ascensore"));
    EXPECT_DOUBLE_EQ(d.fondi[0].second, -3);
    EXPECT_DOUBLE_EQ(d.fondi[1].second, 15);
}

TEST_F(CassaTest, WindowListsAndPrintsWhatItShowsStraightToThePrinter)
{
    DatiCassa cassa;
    cassa.saldo_precedente = 20;
    Metti("cas", QStringLiteral("1"), cassa);
    SITCASSA w;
    test::MostraPerClic(&w);
    auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
    // Seven rows means no funds. It has to hold before going on, since item() returns null for a
    // row that is not there.
    ASSERT_EQ(lista->count(), 7);
    EXPECT_EQ(lista->item(6)->text(), Vuota_cassa() + QStringLiteral("20,00").rightJustified(13));

    DatiMovimentoCassa m;
    m.data = "20240110";
    m.dare = 5;
    Metti("mca", QStringLiteral("000001"), m);
    // The movement was stored after the window had loaded, so the result must still be 20; only
    // Command2 reads the archives again and gives 20 + 5 = 25.
    EXPECT_EQ(lista->item(6)->text(), Vuota_cassa() + QStringLiteral("20,00").rightJustified(13));
    test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command2")));
    EXPECT_EQ(lista->item(6)->text(), Vuota_cassa() + QStringLiteral("25,00").rightJustified(13));

    // A previous report left the preview on: this print still reaches the printer.
    ANTEP::Finestra().Documento().impostaAnteprima(true);
    rec_param.intestazione_stampe = 0;
    test::StampeRegistrate stampe;
    test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1")));
    ASSERT_EQ(stampe.conta(), 1);
    QStringList attese = {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"),
                          QString(), QStringLiteral("Gestione dal 01/01/2024 al 31/12/2024"), QString(), QString(),
                          QStringLiteral("Data: 15/03/2024"), QString(), QString()};
    // The expected body is copied from the list itself, so the page must match the window row by
    // row, and the whole-page comparison allows nothing after it.
    for (int i = 0; i < lista->count(); ++i)
        attese << lista->item(i)->text();
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe(), attese);
}

TEST_F(CassaTest, TheWindowListsTheFundsWhileTheirRunningTotalIsNotZero)
{
    // In name order, balances 0, 100, 0 and -100: the second and the third.
    for (const auto& [nome, saldo] : std::vector<std::pair<std::string, double>>{
             {"A fondo", 0}, {"B fondo", 100}, {"C fondo", 0}, {"D fondo", -100}}) {
        DatiFondo f;
        f.descrizione = nome;
        f.saldo_movimenti = saldo;
        Metti("fon", QString::fromStdString(nome), f);
    }
    SITCASSA w;
    test::MostraPerClic(&w);
    auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
    // Seven fixed rows plus two funds; the balances end at zero, so no closing dashes and total
    // follow.
    ASSERT_EQ(lista->count(), 9);
    EXPECT_EQ(lista->item(7)->text().left(30).trimmed(), QStringLiteral("B fondo"));
    EXPECT_EQ(lista->item(8)->text().left(30).trimmed(), QStringLiteral("C fondo"));
}

TEST_F(CassaTest, TheReportWindowsAreRegisteredUnderTheirNames)
{
    // Must run before the loop, which looks the windows up by name.
    RegistraFinestreReport();
    for (const char* nome : {"STAGIORN", "SITCASSA", "STAT1", "STAT2"}) {
        ASSERT_TRUE(FinestraRegistrata(QLatin1String(nome))) << nome;
        QWidget* w = MostraFinestra(QLatin1String(nome), Apertura::NonModale);
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_EQ(w->objectName(), QLatin1String(nome));
        // Shown again, the same window comes back.
        EXPECT_EQ(MostraFinestra(QLatin1String(nome), Apertura::NonModale), w) << nome;
        // The guarded pointer turns null if closing destroys the window. Deferred deletions are
        // carried out at once, since no event loop runs here to do it; the delete below then
        // either removes a window that survived or does nothing on null.
        QPointer<QWidget> finestra = w;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete finestra.data();
    }
}
