// The postal slip statement: the statement's lines, the slip's figures,
// words and spaced texts, and the slip picture whose boxes meet them.
#include "output/ANTEP.h"
#include "output/BollettinoPostale.h"
#include "output/StampeRegistrate.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace zp;

namespace {

// Width of a character of "courier new" at a size, mm.
double C(double punti) { return 0.6 * punti * 25.4 / 72.0; }

// The statement is printed from global variables, so the fixture keeps copies of the two records
// it overwrites and puts them back after each test; what one test sets must not reach the next.
class BollettinoPostaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        condo_ = rec_condo;
        pp_ = rec_pp;
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Residenza dei Giardini Fioriti di Via Roma"; // 53 characters
        rec_condo.indirizzo = "Via Roma 12";
        rec_condo.citta = "Torino";
        rec_condo.conto_corrente_postale = "1234567";
        rec_pp = DatiNominativo{};
        rec_pp.nominativo = "Bianchi Giuseppe Maria Luigi"; // 28 characters
        rec_pp.indirizzo = "Corso Vittorio Emanuele II 100";
        // Six characters on purpose: the statement prints them all, while the slip has five boxes
        // and shows "1 0 1 2 3 ".
        rec_pp.cap = "101234";
        rec_pp.citta = "San Giovanni in Persiceto di Sopra";
        rec_pp.provincia = "BO";
        Azzera_stampa_bollettini();
    }
    void TearDown() override
    {
        rec_condo = condo_;
        rec_pp = pp_;
        Azzera_stampa_bollettini();
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        // Objects given to deleteLater go away only when an event loop, or an explicit call like
        // this one, delivers their DeferredDelete events; a null receiver means those of all
        // objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Prints the statement and returns the one page printed.
    PaginaStampa Stampa()
    {
        // The recorder has to exist before printing starts and lives only in this method, so the
        // page is returned by value.
        test::StampeRegistrate stampe;
        ANTEP::Finestra().StampaBollPosta();
        EXPECT_EQ(stampe.conta(), 1);
        EXPECT_FALSE(ANTEP::Finestra().isVisible());
        // A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT above
        // and an empty page here, which spares ultima() from being asked for a print that was not
        // made.
        if (stampe.conta() != 1)
            return {};
        EXPECT_EQ(stampe.ultima().pagine.size(), 1u);
        return stampe.ultima().pagine.at(0);
    }

private:
    DatiCondominio condo_;
    DatiNominativo pp_;
};

// Gives the first element with exactly this text, or null if there is none. The pointer leads into
// the page passed in, so that page must outlive it. For a text printed in several places, compare
// the positions as well.
const TestoStampa* Trova(const PaginaStampa& p, const QString& testo)
{
    for (const auto& e : p.elementi)
        if (const auto* t = std::get_if<TestoStampa>(&e); t && t->testo == testo)
            return t;
    return nullptr;
}

// Fills one row of the parallel global arrays at index i as given; the tests count from 1. The due
// date is written yyyymmdd, so "20240115" is printed as 15/01/2024.
void Riga(int i, const char* scadenza, double importo, const char* causale, double numero)
{
    boll_scadenza[static_cast<size_t>(i)] = QString::fromLatin1(scadenza);
    boll_importo[static_cast<size_t>(i)] = importo;
    boll_causale[static_cast<size_t>(i)] = QString::fromLatin1(causale);
    boll_scala[static_cast<size_t>(i)] = QStringLiteral("A");
    boll_piano[static_cast<size_t>(i)] = QStringLiteral("2");
    boll_interno[static_cast<size_t>(i)] = QStringLiteral("7");
    boll_numero[static_cast<size_t>(i)] = numero;
}

} // namespace

TEST_F(BollettinoPostaleTest, StatementListsLinesOneToTwentyWithAnAmountAndTheCallersTotal)
{
    Riga(1, "20240115", 5, "Rata 1", 101);
    Riga(2, "20240215", 0, "Rata 2 saldata", 102);
    Riga(3, "20240315", 1234567.8, "Conguaglio riscaldamento e acqua calda sanitaria 2023", 103);
    // Rows 21 to 25 have amounts too, and are there to show that the listing stops at 20. Row 2 is
    // left out for its zero amount.
    for (int i = 4; i <= 25; ++i)
        Riga(i, "20241231", 10, "Spesa", i);
    // Deliberately not the sum of the rows, which exceeds 1.2 million: the printed total has to
    // come from this variable.
    boll_totale = 1234.5;

    const PaginaStampa p = Stampa();
    EXPECT_EQ(p.dimensione, QSizeF(297, 210));
    // The row of 15/03 fills its columns: the 12 characters of 1.234.567,80 touch the date, and
    // the causale is cut after 40 characters, at "sa", so the scala follows without a space.
    QStringList attese = {
        QStringLiteral("Condominio Residenza dei Giardini Fioriti di Via Roma"),
        QStringLiteral("Via Roma 12 Torino"),
        QStringLiteral("Spett."),
        QStringLiteral("Bianchi Giuseppe Maria Luigi"),
        QStringLiteral("Corso Vittorio Emanuele II 100"),
        QStringLiteral("101234 San Giovanni in Persiceto di Sopra BO"),
        QStringLiteral("ESTRATTO CONTO IMPORTI DA PAGARE"),
        QStringLiteral("Scadenza      Importo Causale                                  Scala Piano Interno  Rif."),
        QStringLiteral("15/01/2024      05,00 Rata 1                                   A     2     7        101"),
        QStringLiteral("15/03/20241.234.567,80 Conguaglio riscaldamento e acqua calda saA     2     7        103"),
    };
    for (int i = 4; i <= 20; ++i)
        attese << QStringLiteral("31/12/2024      10,00 Spesa                                    A     2     7        %1")
                      .arg(i);
    attese << QStringLiteral("---------------------") << QStringLiteral("TOTALE:      1.234,50");
    // Only the beginning of the page is compared, since the slip's texts are printed after the
    // statement's.
    EXPECT_EQ(p.righe().mid(0, attese.size()), attese);

    // The statement starts at 5 mm, 20 mm from the top, one line under the other.
    const TestoStampa* titolo = Trova(p, attese[6]);
    const TestoStampa* intestazione = Trova(p, attese[7]);
    ASSERT_TRUE(titolo && intestazione);
    EXPECT_DOUBLE_EQ(titolo->riquadro.left(), 5.0);
    EXPECT_DOUBLE_EQ(titolo->riquadro.top(), 20.0);
    EXPECT_NEAR(intestazione->riquadro.top() - titolo->riquadro.top(), titolo->riquadro.height(), 1e-9);
    EXPECT_EQ(titolo->carattere.nome.toLower(), QStringLiteral("courier new"));
    EXPECT_DOUBLE_EQ(titolo->carattere.dimensione, 9.0);
    const TestoStampa* spett = Trova(p, QStringLiteral("Spett."));
    ASSERT_TRUE(spett);
    EXPECT_EQ(spett->riquadro.topLeft(), QPointF(210, 60));
}

TEST_F(BollettinoPostaleTest, SlipTextsInTheirPlaces)
{
    Riga(1, "20240115", 1234.5, "Rata 1", 1);
    boll_totale = 1234.5;
    const PaginaStampa p = Stampa();

    // Spaced texts are cut to the number of their boxes: 35 characters for the condominium, 25 for
    // the name and the address, 5 for the cap, 19 for the town. The left part repeats these texts
    // unspaced and whole, its last line without the province.
    struct Atteso {
        const char* testo;
        double x, y, punti;
    } attesi[] = {
        {"      1 2 3 4 5 0", 91, 121, 10},
        {"      1 2 3 4 5 0", 251, 121, 10},
        {"1 2 3 4 5 6 7 ", 31, 121, 9},
        {"C o n d o m i n i o   R e s i d e n z a   d e i   G i a r d i n i   F ", 139, 136, 10},
        {"Spese condominiali", 139, 151, 9},
        {"B i a n c h i   G i u s e p p e   M a r i a   L u ", 182, 158, 10},
        {"C o r s o   V i t t o r i o   E m a n u e l e   I ", 182, 173, 10},
        {"1 0 1 2 3 ", 182, 181, 10},
        {"S a n   G i o v a n n i   i n   P e r ", 208, 181, 10},
        {"milleduecentotrentaquattro,50", 170, 128, 9},
        {"Condominio Residenza dei Giardini Fioriti di Via Roma", 15, 138, 9},
        {"Bianchi Giuseppe Maria Luigi", 15, 166, 9},
        {"Corso Vittorio Emanuele II 100", 15, 173, 9},
        {"101234 San Giovanni in Persiceto di Sopra", 15, 183, 9},
    };
    for (const auto& a : attesi) {
        bool trovato = false;
        for (const auto& e : p.elementi) {
            const auto* t = std::get_if<TestoStampa>(&e);
            // Position is part of the search because the same figures are printed at both 91 and
            // 251 mm.
            if (t && t->testo == QString::fromLatin1(a.testo) && t->riquadro.left() == a.x && t->riquadro.top() == a.y) {
                EXPECT_DOUBLE_EQ(t->carattere.dimensione, a.punti) << a.testo;
                trovato = true;
            }
        }
        EXPECT_TRUE(trovato) << a.testo;
    }
    // The words appear twice, the left one as well; the cut line closes the page.
    EXPECT_EQ(p.righe().count(QStringLiteral("milleduecentotrentaquattro,50")), 2);
    // Last in printing order, not in height: the line lies at 100 mm, above the slip's texts.
    EXPECT_EQ(p.righe().last(), QString(153, QLatin1Char('-')));
    const TestoStampa* taglio = Trova(p, QString(153, QLatin1Char('-')));
    EXPECT_EQ(taglio->riquadro.topLeft(), QPointF(0, 100));
}

TEST_F(BollettinoPostaleTest, LeftPartKeepsTextsWholeWithinItsLines)
{
    // Long words of a large total fit the left part at a smaller size.
    boll_totale = 777777.77;
    Riga(1, "20240115", 777777.77, "Rata", 1);
    const PaginaStampa p = Stampa();
    // These are 53 characters. In courier new at 9 points each takes 1.905 mm, about 101 mm in
    // all, so from 35 mm they would end near 136, past the limit of 131. They fit from about 8.5
    // points down.
    const QString parole = QStringLiteral("settecentosettantasettemilasettecentosettantasette,77");
    int viste = 0;
    for (const auto& e : p.elementi) {
        const auto* t = std::get_if<TestoStampa>(&e);
        if (!t || t->testo != parole)
            continue;
        ++viste;
        if (t->riquadro.left() == 35) {
            EXPECT_LT(t->carattere.dimensione, 9.0);
            EXPECT_LE(t->riquadro.left() + LarghezzaTestoMm(parole, t->carattere), 131.0 + 1e-6);
        }
    }
    EXPECT_EQ(viste, 2);
}

TEST_F(BollettinoPostaleTest, TotalOfZero)
{
    boll_totale = 0;
    const PaginaStampa p = Stampa();
    EXPECT_TRUE(Trova(p, QStringLiteral("TOTALE:          0,00")));
    EXPECT_TRUE(Trova(p, QString(12, QLatin1Char(' ')) + QStringLiteral("0 0 0")));
    // Zero has no words before the comma, so both places show just the cents.
    EXPECT_EQ(p.righe().count(QStringLiteral(",00")), 2);
}

TEST(BollettinoPostale, FiguresForTheNineBoxes)
{
    // The total is rounded to cents and written without the comma, at least three figures, one
    // space between them, padded on the left to 17 characters (nine boxes and eight gaps). 1234.5
    // gives 123450: 11 characters after 6 spaces. 1234.505 rounds up to 1234.51, and a minus sign
    // takes a box of its own.
    struct Caso {
        double totale;
        const char* cifre;
    } casi[] = {
        {1234.5, "      1 2 3 4 5 0"},
        {0, "            0 0 0"},
        {5, "            5 0 0"},
        {0.05, "            0 0 5"},
        {1000000, "1 0 0 0 0 0 0 0 0"},
        {9999999.99, "9 9 9 9 9 9 9 9 9"},
        {1234.505, "      1 2 3 4 5 1"},
        {1234.999999, "      1 2 3 5 0 0"},
        // More than seven figures, and a negative total, grow on the left.
        {12345678.9, "1 2 3 4 5 6 7 8 9 0"},
        {-12.5, "        - 1 2 5 0"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CifreBollettino(Currency(c.totale)), QString::fromLatin1(c.cifre)) << c.totale;
    // Unlike the figures, a spaced text keeps a space after its last character.
    EXPECT_EQ(Spaziato(QStringLiteral("ABC")), QStringLiteral("A B C "));
    EXPECT_EQ(Spaziato(QString()), QString());
}

TEST_F(BollettinoPostaleTest, FiguresBeyondSevenDigitsKeepTheCentsInTheirBoxes)
{
    boll_totale = 12345678.9;
    const PaginaStampa p = Stampa();
    const TestoStampa* cifre = Trova(p, QStringLiteral("1 2 3 4 5 6 7 8 9 0"));
    // Ten figures make 19 characters instead of 17, so the text starts two characters further
    // left, at about 86.77 mm instead of 91.
    ASSERT_TRUE(cifre);
    // Its last character falls where the last of the 17 characters would.
    EXPECT_NEAR(cifre->riquadro.left() + 18 * C(10), 91 + 16 * C(10), 1e-9);
}

TEST(BollettinoPostale, PictureBoxesMeetTheCharactersPrintedOverThem)
{
    const QImage& img = ImmagineBollettino();
    const double pxPerMm = img.dotsPerMeterX() / 1000.0;
    // Natural size 371.2 x 262.5 mm.
    EXPECT_NEAR(img.width() / pxPerMm, 371.2, 0.2);
    // Drawn at 77 %, the blank fifth of 52.5 mm takes about 40.4 mm, from 60 to just past 100 mm
    // on the page, which is where the cut line is printed.
    EXPECT_NEAR(img.height() / pxPerMm, 262.5, 0.2);
    // The top fifth is blank.
    for (int y = 0; y < img.height() / 5; y += 7)
        for (int x = 0; x < img.width(); x += 7)
            ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;

    // A point of the page (mm) on the picture drawn at 5 mm, 60 mm, 77 %.
    const auto pixel = [&](double x, double y) {
        // Undoes the drawing: take off the origin, divide by the scale, turn mm into pixels. The
        // page point (91, 121) is at about 111.7 mm, 79.2 mm on the picture.
        return img.pixel(static_cast<int>((x - 5) / 0.77 * pxPerMm), static_cast<int>((y - 60) / 0.77 * pxPerMm));
    };
    const auto inchiostro = [](QRgb c) { return qGray(c) < 200; };
    // Start and size of the spaced texts as the slip test expects them, with the number of boxes
    // under each. A change of position or size there has to be matched here and in the picture.
    struct Righe {
        double x, y, punti;
        int caselle;
    } righe[] = {{91, 121, 10, 9},  {251, 121, 10, 9}, {31, 121, 9, 12},  {162, 121, 9, 12},
                 {139, 136, 10, 35}, {182, 158, 10, 25}, {182, 173, 10, 25}, {182, 181, 10, 5},
                 {208, 181, 10, 19}};
    for (const auto& r : righe) {
        const double c = C(r.punti);
        const double meta = r.y + 0.45 * r.punti * 25.4 / 72.0; // half way down the characters
        // Characters alternate with spaces, so boxes are two character widths apart. At 91 mm and
        // 10 points a character is 2.117 mm wide: box 1 has its centre at 96.29 mm and its sides
        // at 94.18 and 98.41. The right side of one box is the left side of the next.
        for (int k = 0; k < r.caselle; ++k) {
            // The k-th character of the spaced text is inside the k-th box,
            // with the box's sides half a character either side of it.
            const double centro = r.x + (2 * k + 0.5) * c;
            EXPECT_FALSE(inchiostro(pixel(centro, meta))) << r.x << " casella " << k;
            EXPECT_TRUE(inchiostro(pixel(centro - c, meta))) << r.x << " lato " << k;
            EXPECT_TRUE(inchiostro(pixel(centro + c, meta))) << r.x << " lato " << k + 1;
        }
        // No box after the last one (short of the slip's frame).
        const double dopo = r.x + (2 * r.caselle + 0.5) * c;
        // Rows that reach the right edge are left out, as the frame's own ink could be met there:
        // the one at 251 mm would be sampled at about 290.2. The row of five boxes at 182 mm is
        // sampled at about 204.2, in the gap before the town's boxes at 208.
        if (dopo < 285)
            EXPECT_FALSE(inchiostro(pixel(dopo, meta))) << r.x;
    }
}
