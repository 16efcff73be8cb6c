// The accounting journal: its printed lines and columns, the date range, the
// paging, the spreadsheet and the window's boxes and date checks.
#include "reports/FixtureReport.h"
#include "reports/GiornaleContabile.h"

#include "output/FoglioServizio.h"
#include "output/Modali.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/CampoData.h"
#include "storage/Date.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QPushButton>

using namespace zp;

namespace {

// Checks the journal from the single line up to the window. Line tests call Riga_giornale on
// records built in memory and spell out the expected text; paging tests store registrations, print
// through a recorder and rebuild the expected pages from Testata and Riga_giornale, so they judge
// where pages break and not how a line looks. The sheet and window tests read the shared sheet
// after it has been filled. The currency, the page length and the heading data are globals that
// the base fixture sets again for each test.
class GiornaleTest : public zp::test::FixtureReport {
protected:
    // The seven lines at the top of each page. Their number matters: it is the value from which
    // the line counter restarts.
    static QStringList Testata()
    {
        return {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
                Titolo_giornale(), QString(), Intestazione_giornale()};
    }
};

// Fills only the fields that a journal line shows. The type is left out, and lines built this way
// still match those printed from stored registrations that have one.
DatiMovimento Movimento_giornale(const std::string& data, const std::string& descrizione, double dare, double avere)
{
    DatiMovimento m;
    m.data = data;
    m.descrizione = descrizione;
    m.dare = dare;
    m.avere = avere;
    return m;
}

} // namespace

TEST_F(GiornaleTest, HeadingLinesStandOverTheirColumns)
{
    const QString intestazione = Intestazione_giornale();
    EXPECT_EQ(intestazione,
              QStringLiteral("Data       Descrizione                                        Dare         Avere"));
    // The columns add up to 11 for the date and its blank, 41 for the description and 14 for each
    // amount: 11 + 41 + 14 + 14 = 80.
    EXPECT_EQ(intestazione.size(), 80);
    // The end of the word, not its start, must meet the right edge of the first amount column: 11
    // + 41 + 14 = 66.
    EXPECT_EQ(intestazione.indexOf(QStringLiteral("Dare")) + 4, 66);
    EXPECT_EQ(Titolo_giornale(), QString(30, u' ') + QStringLiteral("GIORNALE DI CONTABILITA'"));
}

TEST_F(GiornaleTest, PrintedLinesByCurrencyAndAmount)
{
    const QString quaranta = QString(40, u'x');
    const struct {
        const char* caso;
        int16_t euro;
        DatiMovimento movimento;
        QString riga;
    } casi[] = {
        {"euro expense", 1, Movimento_giornale("20240305", "Pulizia scale", 0, 1234.5),
         QStringLiteral("05/03/2024 ") + QStringLiteral("Pulizia scale").leftJustified(41) + QString(14, u' ')
             + QStringLiteral("1.234,50").rightJustified(14)},
        {"euro receipt", 1, Movimento_giornale("20240101", "Rata 1", 250, 0),
         QStringLiteral("01/01/2024 ") + QStringLiteral("Rata 1").leftJustified(41)
             + QStringLiteral("250,00").rightJustified(14) + QString(14, u' ')},
        {"lira amounts without decimals", 0, Movimento_giornale("19990630", "Luce", 0, 1250000),
         QStringLiteral("30/06/1999 ") + QStringLiteral("Luce").leftJustified(41) + QString(14, u' ')
             + QStringLiteral("1.250.000").rightJustified(14)},
        {"both amounts zero", 1, Movimento_giornale("20240102", "Nota", 0, 0),
         QStringLiteral("02/01/2024 ") + QStringLiteral("Nota").leftJustified(41) + QString(28, u' ')},
        {"forty characters then one blank", 1, Movimento_giornale("20240102", quaranta.toStdString(), 0, 1),
         QStringLiteral("02/01/2024 ") + quaranta + u' ' + QString(14, u' ')
             + QStringLiteral("1,00").rightJustified(14)},
        {"a figure wider than its column is whole", 1,
         Movimento_giornale("20240102", "Grande", 0, 123456789012.0),
         QStringLiteral("02/01/2024 ") + QStringLiteral("Grande").leftJustified(41) + QString(14, u' ')
             + QStringLiteral("123.456.789.012,00")},
    };
    for (const auto& c : casi) {
        // Riga_giornale takes the currency from this global, so it is set before each call.
        gestione_euro = c.euro;
        EXPECT_EQ(Riga_giornale(c.movimento), c.riga) << c.caso;
    }
}

// Descriptions are counted in characters, not bytes, and a stored date of
// another shape is turned the way of every date of the program.
TEST_F(GiornaleTest, LinesCountCharactersAndKeepOddDatesAndNegativeFigures)
{
    gestione_euro = 1;
    // 38 characters but 40 bytes in UTF-8. Padding by characters adds 3 blanks; counting bytes
    // would add only 1 and shift the amounts.
    const QString accentata = QString::fromUtf8("Manutenzione ascensore città (più ore)");
    // Exactly 41 characters in 42 bytes, so a cut made on bytes would lose the last x.
    const QString quarantuno = QString::fromUtf8("è") + QString(40, u'x');
    const struct {
        const char* caso;
        DatiMovimento movimento;
        QString riga;
    } casi[] = {
        {"accented description padded by characters", Movimento_giornale("20240305", accentata.toStdString(), 0, 10),
         QStringLiteral("05/03/2024 ") + accentata.leftJustified(41) + QString(14, u' ')
             + QStringLiteral("10,00").rightJustified(14)},
        {"accented description of 41 characters fills its column",
         Movimento_giornale("20240305", quarantuno.toStdString(), 0, 10),
         QStringLiteral("05/03/2024 ") + quarantuno + QString(14, u' ') + QStringLiteral("10,00").rightJustified(14)},
        {"a longer description is cut at 41 characters",
         Movimento_giornale("20240305", (quarantuno + QStringLiteral("yyyy")).toStdString(), 0, 10),
         QStringLiteral("05/03/2024 ") + quarantuno + QString(14, u' ') + QStringLiteral("10,00").rightJustified(14)},
        {"empty description", Movimento_giornale("20240305", "", 7.5, 0),
         QStringLiteral("05/03/2024 ") + QString(41, u' ') + QStringLiteral("7,50").rightJustified(14) + QString(14, u' ')},
        {"negative figure", Movimento_giornale("20240305", "Storno", 0, -1234.5),
         QStringLiteral("05/03/2024 ") + QStringLiteral("Storno").leftJustified(41) + QString(14, u' ')
             + QStringLiteral("-1.234,50").rightJustified(14)},
        {"half a cent rounds away from zero", Movimento_giornale("20240305", "Arrotondo", 2.345, 0),
         QStringLiteral("05/03/2024 ") + QStringLiteral("Arrotondo").leftJustified(41)
             + QStringLiteral("2,35").rightJustified(14) + QString(14, u' ')},
        {"date too short", Movimento_giornale("2024031", "Corta", 0, 0),
         Data_con_barre(Data_ggmmaaaa(QStringLiteral("2024031"))) + u' ' + QStringLiteral("Corta").leftJustified(41)
             + QString(28, u' ')},
        {"empty date", Movimento_giornale("", "Senza data", 0, 0),
         QStringLiteral("// ") + QStringLiteral("Senza data").leftJustified(41) + QString(28, u' ')},
        {"date with an accented character", Movimento_giornale("202403\xc3\xa0", "Strana", 0, 0),
         Data_con_barre(Data_ggmmaaaa(QString::fromUtf8("202403\xc3\xa0"))) + u' '
             + QStringLiteral("Strana").leftJustified(41) + QString(28, u' ')},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Riga_giornale(c.movimento), c.riga) << c.caso;
}

TEST_F(GiornaleTest, TheRangeHoldsBothEndDatesInDateOrder)
{
    // Stored out of date order on purpose, so that reading by key number would give another
    // sequence. "Prima" falls on the day before the narrow range starts.
    MettiMovimento("20240310", "Dopo", 1, 0, 30);
    MettiMovimento("20240201", "Inizio", 1, 0, 10);
    MettiMovimento("20240131", "Prima", 5, 5, 0);
    MettiMovimento("20240215", "Mezzo", 5, 20, 0);
    MettiMovimento("20240301", "Fine", 1, 0, 20);
    const struct {
        const char* dal;
        const char* al;
        QStringList descrizioni;
    } casi[] = {
        {"20240201", "20240301", {"Inizio", "Mezzo", "Fine"}},
        {"20240101", "20241231", {"Prima", "Inizio", "Mezzo", "Fine", "Dopo"}},
        {"20240301", "20240201", {}},
    };
    for (const auto& c : casi) {
        QStringList lette;
        for (const DatiMovimento& m : Movimenti_giornale(QLatin1String(c.dal), QLatin1String(c.al)))
            lette << QString::fromStdString(m.descrizione);
        EXPECT_EQ(lette, c.descrizioni) << c.dal << "-" << c.al;
    }
}

TEST_F(GiornaleTest, PagesRestartTheCounterAtSevenAndTheAdministratorIsOnTheFirstOnly)
{
    // The number completes the day, "2024020" + 7 = "20240207", so it must stay a single digit.
    for (int i = 1; i <= 7; ++i)
        MettiMovimento("2024020" + std::to_string(i), "Spesa " + std::to_string(i), 1, 0, i);
    // Turns on the administrator's two lines, which are expected above the heading of the first
    // page alone.
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Verdi";
    rec_param.intestazione2 = "";
    righe_pagina = 9;  // the tenth counted line starts a new page
    test::StampeRegistrate stampe;
    Stampa_giornale(QStringLiteral("20240101"), QStringLiteral("20241231"), false);
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_EQ(pagine.size(), 3u);
    // The heading counts 7 and three registrations bring the count to 10, past the limit of 9, so
    // a page holds three. The first page holds three as well, although it has two lines more: the
    // administrator's lines are not counted.
    const std::vector<std::vector<int>> per_pagina = {{1, 2, 3}, {4, 5, 6}, {7}};
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        QStringList attese;
        if (p == 0)
            attese << QStringLiteral("Studio Verdi") << QString();
        attese << Testata();
        for (int i : per_pagina[p])
            attese << Riga_giornale(Movimento_giornale("2024020" + std::to_string(i), "Spesa " + std::to_string(i), 0, i));
        EXPECT_EQ(pagine[p].righe(), attese) << "page " << p + 1;
    }
}

// Lines are printed as the registrations are read: the one that fills the
// last page is followed by a page with the heading alone, and an empty
// period prints the heading alone.
TEST_F(GiornaleTest, ALastLineThatFillsThePageIsFollowedByTheHeadingAloneAsAnEmptyPeriod)
{
    // Six registrations are two full pages at three a page.
    for (int i = 1; i <= 6; ++i)
        MettiMovimento("2024020" + std::to_string(i), "Spesa " + std::to_string(i), 1, 0, i);
    righe_pagina = 9;
    const struct {
        const char* dal;
        const char* al;
        std::vector<std::vector<int>> per_pagina;
    } casi[] = {
        {"20240101", "20241231", {{1, 2, 3}, {4, 5, 6}, {}}},
        {"20240131", "20240203", {{1, 2, 3}, {}}},
        {"20240102", "20240204", {{1, 2, 3}, {4}}},
        {"20240301", "20241231", {{}}},
    };
    for (const auto& c : casi) {
        // A new recorder for each case, so that the count of one job applies to that case alone.
        test::StampeRegistrate stampe;
        Stampa_giornale(QLatin1String(c.dal), QLatin1String(c.al), false);
        ASSERT_EQ(stampe.conta(), 1) << c.dal;
        const auto& pagine = stampe.ultima().pagine;
        ASSERT_EQ(pagine.size(), c.per_pagina.size()) << c.dal;
        for (std::size_t p = 0; p < pagine.size(); ++p) {
            // rec_param is as SetUp left it, so no administrator lines are expected here, not even
            // on the first page.
            QStringList attese = Testata();
            for (int i : c.per_pagina[p])
                attese << Riga_giornale(
                    Movimento_giornale("2024020" + std::to_string(i), "Spesa " + std::to_string(i), 0, i));
            EXPECT_EQ(pagine[p].righe(), attese) << c.dal << " page " << p + 1;
        }
    }
}

TEST_F(GiornaleTest, SheetHoldsTitleHeadingsTextsAndNumbers)
{
    MettiMovimento("20240105", "Rata", 5, 300, 0);
    // Both amounts are zero: the registration keeps its row, but its two amount cells stay empty
    // instead of showing 0.
    MettiMovimento("20240106", "Nulla", 1, 0, 0);
    MettiMovimento("20240107", "Pulizia", 1, 0, 45.5);
    // Without the euro the number format has no decimals, yet the cell keeps the full value, as
    // 45.5 shows below.
    gestione_euro = 0;
    Carica_foglio_giornale(QStringLiteral("20240101"), QStringLiteral("20241231"));
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("GIORNALE DI CONTABILITA'"));
    const QStringList intestazioni = {"Data", "Descrizione", "Dare", "Avere"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(f.Testo(3, c + 1), intestazioni[c]);
    // Title in row 1, headings in row 3, registrations from row 4 on: three of them fill rows 4 to
    // 6.
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("05/01/2024"));
    EXPECT_EQ(f.Testo(4, 2), QStringLiteral("Rata"));
    EXPECT_DOUBLE_EQ(f.Numero(4, 3), 300.0);
    EXPECT_EQ(f.Testo(4, 4), QString());
    EXPECT_EQ(f.Testo(5, 3), QString());
    EXPECT_EQ(f.Testo(5, 4), QString());
    EXPECT_DOUBLE_EQ(f.Numero(6, 4), 45.5);
    // The row after the last registration is empty, as the sheet has no total.
    EXPECT_EQ(f.Testo(7, 2), QString());
    EXPECT_TRUE(f.Stile(3, 1).carattere.grassetto);
    // This cell lies outside the data, in row 7 and column 6: the format is applied beyond the
    // filled cells.
    EXPECT_EQ(f.Stile(7, 6).formato, QStringLiteral("#.##0"));
    // After loading, the active cell is back at the top left.
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(f.ColonnaAttiva(), 1);
}

TEST_F(GiornaleTest, WindowChecksDatesAndTheBoxesExcludeEachOther)
{
    STAGIORN w;
    test::MostraPerClic(&w);
    auto* anteprima = w.findChild<QCheckBox*>(QStringLiteral("Check1"));
    auto* foglio = w.findChild<QCheckBox*>(QStringLiteral("Check3"));
    test::Clicca(anteprima);
    EXPECT_FALSE(foglio->isEnabled());
    test::Clicca(anteprima);
    EXPECT_TRUE(foglio->isEnabled());
    // The sheet box stays ticked from here on, so both clicks on Command1 below aim at the sheet
    // and not at the printer.
    test::Clicca(foglio);
    EXPECT_FALSE(anteprima->isEnabled());
    EXPECT_FALSE(anteprima->isChecked());

    // Stored while the window is already open: the archive is read when Command1 is clicked.
    MettiMovimento("20240105", "Rata", 5, 300, 0);
    // A date is typed as digits into the field a click went to.
    auto scrivi_data = [&w](const char* campo, const char* cifre, const char* attesa) {
        auto* data = w.findChild<CampoData*>(QLatin1String(campo));
        test::utente::Clic(data);
        test::Riscrivi(data, QLatin1String(cifre));
        EXPECT_EQ(data->Testo(), QLatin1String(attesa)) << campo;
    };
    // The field itself accepts 31 February. The date is checked only on confirmation, and the
    // second date is valid so that the message can come from the first alone.
    scrivi_data("Text1", "31022024", "31/02/2024");
    scrivi_data("Text2", "31122024", "31/12/2024");
    {
        // The block limits the message recorder to the refused attempt.
        test::MessaggiRegistrati messaggi;
        test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1")));
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo().testo, QString::fromUtf8("La data inserita non è valida"));
        // The refusal comes before any output, so no sheet has appeared.
        EXPECT_FALSE(Foglio_visibile());
    }
    // The window is still open after the message, and correcting the one field is enough to go on.
    scrivi_data("Text1", "01012024", "01/01/2024");
    test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1")));
    EXPECT_EQ(F1Book1().Testo(4, 2), QStringLiteral("Rata"));
    // The headings of the amounts stand on the right, as in every sheet.
    for (int c = 3; c <= 5; ++c) {
        EXPECT_EQ(F1Book1().Stile(3, c).orizzontale, 4) << c;
        EXPECT_EQ(F1Book1().Stile(3, c).verticale, 2) << c;
    }
    EXPECT_EQ(F1Book1().Stile(3, 2).orizzontale, 1);
}
