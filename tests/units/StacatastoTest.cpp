// The condominium registry print: the cadastral fields of a unit, its lines
// with the cadastral values cut to their columns, the persons of each unit (owner or new owner,
// co-owners, tenant or new tenant), the pages and their headings, the
// preview and the window's keys.
#include "units/STACATASTO.h"
#include "units/Catasto.h"
#include "units/FixtureStampaUnita.h"

#include "output/ANTEP.h"
#include "output/Modali.h"
#include "output/StampeRegistrate.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

using namespace zp;

namespace {

// Each test fills the archives "pp" (persons) and "edi" (units), runs the registry print and
// compares what comes out with literal lines. The print starts either from the window's Command1
// or from Stampa_registro_anagrafe called directly. `stampe` records the printed pages and
// `messaggi` the messages, and Pagine() turns the last print into lists of lines. The constants
// below are the fixed lines of a page, shared by the expected headings and separators. Archives
// and settings must be ready before the print is started, since the results are read only from the
// recorders.
const QString kTitolo = QString(30, QLatin1Char(' ')) + QStringLiteral("REGISTRO ANAGRAFE CONDOMINIALE");
// The headings fix the columns by their offsets: Scala at 16, Piano at 22, Interno at 28, Foglio
// at 38, Particella at 49, Subalterno at 60. One test takes the offsets from this text, so a
// change in its blanks moves the expected columns too.
const QString kUnitaTitoli = QStringLiteral("Unità           Scala Piano Interno   Foglio     Particella Subalterno");
// "Codice fiscale" starts at offset 31, the column where a person's line puts the code: "Rossi
// Mario" is 11 characters followed by 20 blanks.
const QString kPersoneTitoli = QStringLiteral("Proprietari                    Codice fiscale");
// One dash more than the 71 characters of a full unit line. It closes the heading as well as each
// unit's block, so it counts as a line in both.
const QString kSeparatore = QString(72, QLatin1Char('-'));

// The 60 characters of the cadastral data as they are stored.
std::string Catasto(const char* foglio, const char* particella, const char* subalterno)
{
    // With `true`, leftJustified also cuts a text longer than 20, so the three parts start at 0,
    // 20 and 40 whatever is passed in.
    return QString::fromUtf8(foglio).leftJustified(20, u' ', true).toStdString()
        + QString::fromUtf8(particella).leftJustified(20, u' ', true).toStdString()
        + QString::fromUtf8(subalterno).leftJustified(20, u' ', true).toStdString();
}

class StacatastoTest : public test::FixtureStampaUnita {
protected:
    void SetUp() override
    {
        FixtureStampaUnita::SetUp();
        // Tests that depend on where a page ends set righe_pagina themselves just before printing.
        ImpostaStampa(QStringLiteral("15mm"), 50);
        rec_param.orientamento = 1;
        rec_param.zoom_anteprima = "75";
    }

    // Stores a person under the code that units refer to. A code never passed here stands for a
    // person who is no longer registered, as "00098" and "00099" do further down.
    static void Persona(const char* codice, const char* nome, const char* codice_fiscale)
    {
        DatiNominativo p;
        p.nominativo = nome;
        p.codice_fiscale = codice_fiscale;
        Metti("pp", QLatin1String(codice), p);
    }

    // Only builds the record, in building "01", without storing it. A test can therefore add
    // cadastral data, co-owners or tenants before it calls MettiUnita.
    static DatiUnita Unita(const char* descrizione, const char* scala, const char* piano, const char* interno,
                           const char* proprietario)
    {
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = descrizione;
        u.scala = scala;
        u.piano = piano;
        u.interno = interno;
        u.codice_proprietario = proprietario;
        return u;
    }

    // `chiave` is the archive key and has no part in the printing order, which follows the sort
    // key worked out here from building, staircase, floor and interior. The record is taken by
    // value, so the caller's copy keeps its own sort key.
    static void MettiUnita(const QString& chiave, DatiUnita u)
    {
        u.chiave_ordinamento = ChiaveOrdinamentoUnita(u.codice_edificio, u.scala, u.piano, u.interno);
        Metti("edi", chiave, u);
    }

    static void SvuotaUnita(const QString& chiave)
    {
        int32_t h = 0;
        // The ASSERT macros need a function returning void. A failure here leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("edi")), h), 0);
        ASSERT_EQ(Cancella(h, chiave), 0);
        ChiudiArchivio(h);
    }

    // `n` units, each with the owner only (3 lines in the registry), in
    // staircases "S01", "S02"...
    static void UnitaSemplici(int n)
    {
        // All the units share this one owner, so each block is the unit line, the owner's line and
        // the separator.
        Persona("00051", "Rossi Mario", "RSSMRA70A01L219X");
        for (int i = 1; i <= n; ++i) {
            // The zero padding makes the text order of the staircases follow the number: unit 3
            // gets staircase "S03" and key "01003".
            const std::string scala = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            MettiUnita(QStringLiteral("01%1").arg(i, 3, 10, QLatin1Char('0')),
                       Unita("Box", scala.c_str(), "T", "1", "00051"));
        }
    }

    // Nine lines, the number the page count starts from: three for the condominium, a blank, the
    // title, a blank, the two rows of column headings and the separator.
    static QStringList Intestazione()
    {
        return {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
                kTitolo, QString(), kUnitaTitoli, kPersoneTitoli, kSeparatore};
    }

    // The lines of each page of the last print, without trailing blanks.
    std::vector<QStringList> Pagine() const
    {
        // Takes the last recorded print, so one must have been made. Trailing blanks go, which
        // lets the expected lines be written without padding and turns a line of blanks into an
        // empty string. The padding itself is checked on Riga_unita_registro.
        std::vector<QStringList> pagine;
        for (const PaginaStampa& p : stampe.ultima().pagine) {
            QStringList righe;
            for (QString r : p.righe()) {
                while (r.endsWith(QLatin1Char(' ')))
                    r.chop(1);
                righe << r;
            }
            pagine.push_back(righe);
        }
        return pagine;
    }

    // The recorders are members of the fixture, and googletest builds a new fixture for each test,
    // so the counts refer to one test only.
    test::MessaggiRegistrati messaggi;
    test::StampeRegistrate stampe;
};

// The fields are read by position, 0 to 19, 20 to 39 and from 40 on. Padding at the end is dropped
// while inner blanks stay, as in "A 12". The shortened texts try the limit of the third field: 45
// characters leave it five blanks, hence empty, and 41 leave it the single "7".
TEST_F(StacatastoTest, CadastralFieldsAreReadFromTheirTwentyCharacters)
{
    const struct {
        std::string dati;
        const char *foglio, *particella, *subalterno;
    } casi[] = {
        {"", "", "", ""},
        {Catasto("12", "345", "6"), "12", "345", "6"},
        {Catasto("A 12", "345/B", "6 bis"), "A 12", "345/B", "6 bis"},
        {Catasto("12345678901234567890", "ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopqrst"), "12345678901234567890",
         "ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopqrst"},
        // A shorter text: its subalterno is what stands after character 40,
        // never the end of the particella.
        {"12", "12", "", ""},
        {Catasto("12", "345", "").substr(0, 45), "12", "345", ""},
        {Catasto("12", "345", "7").substr(0, 41), "12", "345", "7"},
    };
    for (const auto& c : casi) {
        const DatiCatastali campi = Leggi_dati_catastali(c.dati);
        EXPECT_EQ(campi.foglio, QString::fromUtf8(c.foglio)) << c.dati;
        EXPECT_EQ(campi.particella, QString::fromUtf8(c.particella)) << c.dati;
        EXPECT_EQ(campi.subalterno, QString::fromUtf8(c.subalterno)) << c.dati;
    }
}

// Foglio and particella get 10 characters and a blank each, the subalterno 11 with nothing after
// it: 38 + 11 + 11 + 11 = 71. A foglio of 11 therefore loses its last character instead of
// touching the particella. The interior is not cut: "Scala int. 3" has 12 characters from offset
// 28, so the foglio starts at 41 instead of 38 and the line grows to 74.
TEST_F(StacatastoTest, UnitLineCutsTheCadastralValuesToTheirColumns)
{
    const struct {
        const char* nome;
        const char* interno;
        std::string catasto;
        QString riga;
    } casi[] = {
        {"the columns", "1", Catasto("12", "345", "6"),
         QStringLiteral("Box 1           A     T     1         12         345        6          ")},
        {"no cadastral data", "1", "",
         QStringLiteral("Box 1           A     T     1") + QString(42, u' ')}, // 71 characters
        {"foglio of 15, particella of 20 and subalterno of 15", "1",
         Catasto("123456789012345", "ABCDEFGHIJKLMNOPQRST", "abcdefghijklmno"),
         QStringLiteral("Box 1           A     T     1         1234567890 ABCDEFGHIJ abcdefghijk")},
        {"foglio of exactly 11", "1", Catasto("12345678901", "345", "6"),
         QStringLiteral("Box 1           A     T     1         1234567890 345        6          ")},
        {"foglio and particella of exactly 10, subalterno of exactly 11", "1",
         Catasto("1234567890", "ABCDEFGHIJ", "abcdefghijk"),
         QStringLiteral("Box 1           A     T     1         1234567890 ABCDEFGHIJ abcdefghijk")},
        {"interior of 12", "Scala int. 3", Catasto("12", "345", "6"),
         QStringLiteral("Box 1           A     T     Scala int. 3 12         345        6          ")},
    };
    // The line is built straight from the record, without archives or a print, so the trailing
    // blanks are still there to compare.
    for (const auto& c : casi) {
        DatiUnita u = Unita("Box 1", "A", "T", c.interno, "00051");
        u.dati_catastali = c.catasto;
        EXPECT_EQ(Riga_unita_registro(u), c.riga) << c.nome;
    }
    EXPECT_EQ(Riga_persona_registro(QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA70A01L219X")),
              QStringLiteral("Rossi Mario                    RSSMRA70A01L219X"));
}

// Long cadastral values printed by "OK": each starts under its heading and
// the line ends within the 71 characters of the columns.
TEST_F(StacatastoTest, LongCadastralValuesKeepTheColumnsOfThePrintedUnitLine)
{
    Persona("00051", "Rossi Mario", "RSSMRA70A01L219X");
    DatiUnita box = Unita("Box 1", "A", "T", "1", "00051");
    // Foglio and subalterno exceed their columns here, while in the second unit it is the
    // particella. Each cut is thus followed by a different neighbour.
    box.dati_catastali = Catasto("123456789012345", "12/B", "ABCDEFGHIJKLMNO");
    MettiUnita(QStringLiteral("01001"), box);
    DatiUnita cantina = Unita("Cantina", "A", "S1", "2", "00051");
    cantina.dati_catastali = Catasto("7", "123456789012345", "9");
    MettiUnita(QStringLiteral("01002"), cantina);

    STACATASTO w;
    w.show();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(stampe.conta(), 1);
    const std::vector<QStringList> pagine = Pagine();
    ASSERT_EQ(pagine.size(), 1u);
    const QStringList& righe = pagine[0];
    // Returns the first line with the given start, or an empty string if there is none. A unit
    // that was not printed then shows up as a failed comparison below.
    const auto riga = [&righe](const QString& inizio) {
        for (const QString& r : righe)
            if (r.startsWith(inizio)) return r;
        return QString();
    };
    const QString riga_box = riga(QStringLiteral("Box 1"));
    const QString riga_cantina = riga(QStringLiteral("Cantina"));
    EXPECT_EQ(riga_box, QStringLiteral("Box 1           A     T     1         1234567890 12/B       ABCDEFGHIJK"));
    EXPECT_EQ(riga_cantina, QStringLiteral("Cantina         A     S1    2         7          1234567890 9"));
    // The offsets come from the heading text, 38, 49 and 60, so the checks tie the values to the
    // headings and not only to literal lines.
    const qsizetype foglio = kUnitaTitoli.indexOf(QStringLiteral("Foglio"));
    const qsizetype particella = kUnitaTitoli.indexOf(QStringLiteral("Particella"));
    const qsizetype subalterno = kUnitaTitoli.indexOf(QStringLiteral("Subalterno"));
    EXPECT_EQ(riga_box.mid(foglio, 10), QStringLiteral("1234567890"));
    EXPECT_EQ(riga_box.mid(particella, 4), QStringLiteral("12/B"));
    EXPECT_EQ(riga_box.mid(subalterno), QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(riga_cantina.mid(particella, 10), QStringLiteral("1234567890"));
    EXPECT_EQ(riga_cantina.mid(subalterno), QStringLiteral("9"));
    EXPECT_LE(riga_box.size(), 71);
}

TEST_F(StacatastoTest, RegistryPrintsEachUnitWithItsPersonsInSortKeyOrder)
{
    Persona("00051", "Rossi Mario", "RSSMRA70A01L219X");
    Persona("00052", "Bianchi Anna", "BNCNNA80B41F205Y");
    Persona("00053", "Verdi Luca", "VRDLCU75C12H501Z");
    Persona("00054", "Neri Paolo", "NREPLA60D15A662W");
    Persona("00055", "Gialli Sara", "GLLSRA90E55B157V");

    // Stored in an order other than that of the sort key.
    DatiUnita app = Unita("Appartamento", "B", "2", "5", "00051");
    // The old owner is not printed in this case: the expected page has an empty line in his place,
    // so the block keeps its owner's line.
    app.subentro_proprietario = 1; // change of owner without a new owner
    app.codice_inquilino = "00054";
    app.subentro_inquilino = 1;
    // Once the change of tenant is marked, the new tenant is printed and "00054" is not, whereas
    // Box 1, without the mark, prints "00054".
    app.codice_nuovo_inquilino = "00055";
    MettiUnita(QStringLiteral("01001"), app);
    DatiUnita box = Unita("Box 1", "A", "T", "1", "00051");
    box.dati_catastali = Catasto("12", "345", "6");
    // The co-owners sit in scattered positions, 2, 7 and 9, so the print has to go past the empty
    // ones in between. They come out in the order of their positions.
    box.codici_comproprietari[2] = "00052";
    box.codici_comproprietari[7] = "00053";
    box.codici_comproprietari[9] = "00099"; // no longer in pp: left out silently
    box.codice_inquilino = "00054";
    MettiUnita(QStringLiteral("01002"), box);
    // The missing owner leaves an empty line and raises the message checked at the end. The unit
    // has no tenant, so the "Inquilino" line is absent as well.
    DatiUnita negozio = Unita("Negozio", "C", "T", "", "00098"); // owner deleted
    negozio.subentro_inquilino = 0;
    MettiUnita(QStringLiteral("01003"), negozio);
    DatiUnita attico = Unita("Attico", "D", "9", "18", "00051");
    attico.subentro_proprietario = 1;
    attico.codice_nuovo_proprietario = "00052";
    MettiUnita(QStringLiteral("01004"), attico);

    STACATASTO w;
    test::MostraPerClic(&w);
    test::Clicca(w.Command1);

    ASSERT_EQ(stampe.conta(), 1);
    // Check10 was left unticked, so the pages go to the printer and the preview must not appear.
    EXPECT_FALSE(ANTEP::Finestra().isVisible());
    const std::vector<QStringList> pagine = Pagine();
    ASSERT_EQ(pagine.size(), 1u);
    QStringList attese = Intestazione();
    // The order is staircases A, B, C, D, although the archive keys would put Appartamento,
    // staircase B, first.
    attese << QStringLiteral("Box 1           A     T     1         12         345        6")
           << QStringLiteral("Rossi Mario                    RSSMRA70A01L219X")
           << QStringLiteral("Bianchi Anna                   BNCNNA80B41F205Y")
           << QStringLiteral("Verdi Luca                     VRDLCU75C12H501Z") << QStringLiteral("Inquilino")
           << QStringLiteral("Neri Paolo                     NREPLA60D15A662W") << kSeparatore
           << QStringLiteral("Appartamento    B     2     5") << QString() << QStringLiteral("Inquilino")
           << QStringLiteral("Gialli Sara                    GLLSRA90E55B157V") << kSeparatore
           << QStringLiteral("Negozio         C     T") << QString() << kSeparatore
           << QStringLiteral("Attico          D     9     18")
           << QStringLiteral("Bianchi Anna                   BNCNNA80B41F205Y") << kSeparatore;
    EXPECT_EQ(pagine[0], attese);

    // Only the deleted owner is reported, once.
    EXPECT_EQ(messaggi.messaggi(), (std::vector<test::MessaggioRegistrato>{
                                       {QStringLiteral("Il nominativo non risulta più registrato"), 48,
                                        QStringLiteral("Errore")},
                                   }));
    EXPECT_GE(messaggi.beep(), 1);
}

// The count is compared after a whole block has been added: 9, 12, 15, 18 and then 21, which
// passes 20 and opens a new page. That happens even if no unit is left, so four units give a
// second page with the heading alone.
TEST_F(StacatastoTest, PagesBreakAfterTheBlockThatPassesTheLinesPerPage)
{
    // With 20 lines a page, a page holds its heading (9 lines) and four
    // blocks of 3: the fourth takes the count to 21.
    const struct {
        int unita;
        std::vector<int> per_pagina; // unit lines on each page
    } casi[] = {
        {3, {3}},
        {4, {4, 0}}, // the last block fills the page: the heading follows
        {5, {4, 1}},
        {8, {4, 4, 0}},
        {9, {4, 4, 1}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.unita);
        // The rounds share one archive within the test, so it is emptied first and each round
        // prints just its own units.
        for (const auto& voce : Tutti<DatiUnita>("edi"))
            SvuotaUnita(voce.first);
        UnitaSemplici(c.unita);
        righe_pagina = 20;
        Stampa_registro_anagrafe(false);
        const std::vector<QStringList> pagine = Pagine();
        ASSERT_EQ(pagine.size(), c.per_pagina.size());
        for (std::size_t p = 0; p < pagine.size(); ++p) {
            EXPECT_EQ(pagine[p].mid(0, 9), Intestazione()) << p;
            const auto unita = std::count_if(pagine[p].begin(), pagine[p].end(),
                                             [](const QString& r) { return r.startsWith(QStringLiteral("Box ")); });
            EXPECT_EQ(unita, c.per_pagina[p]) << p;
            // No line besides the heading and the blocks is allowed: a page with four units has 9
            // + 3 * 4 = 21 lines.
            EXPECT_EQ(pagine[p].size(), 9 + 3 * c.per_pagina[p]) << p;
        }
    }
}

TEST_F(StacatastoTest, AdministratorHeadingOnTheFirstPageOnlyAndBlocksNeverSplit)
{
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Verdi";
    righe_pagina = 20;
    UnitaSemplici(3);
    Persona("00052", "Bianchi Anna", "BNCNNA80B41F205Y");
    DatiUnita grande = Unita("Grande", "S04", "T", "1", "00051");
    // Bianchi is both co-owner and tenant, and is printed in both places. The block reaches six
    // lines: unit, owner, co-owner, "Inquilino", tenant, separator.
    grande.codici_comproprietari[1] = "00052";
    grande.codice_inquilino = "00052";
    MettiUnita(QStringLiteral("01004"), grande);
    MettiUnita(QStringLiteral("01005"), Unita("Ultimo", "S05", "T", "1", "00051"));

    Stampa_registro_anagrafe(false);
    const std::vector<QStringList> pagine = Pagine();
    ASSERT_EQ(pagine.size(), 2u);
    // The heading of the first page follows the administrator's two lines,
    // yet the count starts at 9 all the same: three blocks of 3, then the
    // block of 6 whole on the same page (count 24).
    QStringList prima = {QStringLiteral("Studio Verdi"), QString()};
    prima << Intestazione();
    EXPECT_EQ(pagine[0].mid(0, 11), prima);
    // The page holds 26 lines with righe_pagina at 20, because the administrator's two lines are
    // not counted and a block once begun is finished.
    EXPECT_EQ(pagine[0].size(), 11 + 9 + 6);
    // The large block starts at 20, after the 11 heading lines and three blocks of 3.
    EXPECT_EQ(pagine[0].mid(20), (QStringList{QStringLiteral("Grande          S04   T     1"),
                                              QStringLiteral("Rossi Mario                    RSSMRA70A01L219X"),
                                              QStringLiteral("Bianchi Anna                   BNCNNA80B41F205Y"),
                                              QStringLiteral("Inquilino"),
                                              QStringLiteral("Bianchi Anna                   BNCNNA80B41F205Y"),
                                              kSeparatore}));
    QStringList seconda = Intestazione();
    seconda << QStringLiteral("Ultimo          S05   T     1")
            << QStringLiteral("Rossi Mario                    RSSMRA70A01L219X") << kSeparatore;
    EXPECT_EQ(pagine[1], seconda);
}

TEST_F(StacatastoTest, PreviewShowsTheRegistryInsteadOfPrintingIt)
{
    UnitaSemplici(2);
    STACATASTO w;
    test::MostraPerClic(&w);
    test::Clicca(w.Check10);
    bool mostrata = false;
    // The action must be registered before the click on Command1: the preview is modal, so that
    // click returns only once Command3 has closed it.
    test::AlProssimoModale<ANTEP>([&](ANTEP* a) {
        // Proves that the action really ran. Without this flag the check inside it could be
        // skipped unnoticed.
        mostrata = true;
        EXPECT_EQ(a->Documento().numeroPagine(), 1);
        test::Clicca(a->Command3());
    });
    test::Clicca(w.Command1);
    // Delivers pending deleteLater requests at once, so that no dialog waiting for deletion
    // outlives the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(StacatastoTest, EnterPrintsAndEscapeCloses)
{
    UnitaSemplici(1);
    STACATASTO w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa registro anagrafe condominiale"));
    EXPECT_EQ(w.Check10->text(), QStringLiteral("Anteprima di stampa"));
    w.Check10->setFocus();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the check box, not to a button, so the print shows that Enter reaches "OK"
    // from another control.
    QApplication::sendEvent(w.Check10, &invio);
    EXPECT_EQ(stampe.conta(), 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.Check10, &esc);
    EXPECT_FALSE(w.isVisible());
    // Still one print: Escape closed the window without starting another.
    EXPECT_EQ(stampe.conta(), 1);
}

// "OK" is the default button only while no other button has the focus:
// Enter on "&Annulla" cancels.
TEST_F(StacatastoTest, EnterOnTheFocusedCancelButtonCloses)
{
    UnitaSemplici(1);
    STACATASTO w;
    w.show();
    w.Command2->setFocus();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.Command2, &invio);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(StacatastoTest, NothingIsPrintedWhenTheUnitsCannotBeOpened)
{
    // A file that is no archive stands for the period's units.
    QFile::remove(NomeArchivio(QStringLiteral("edi")) + QStringLiteral(".ISM"));
    {
        // The inner block closes the file before the print tries to open it, so the text is on
        // disk by then.
        QFile rotto(NomeArchivio(QStringLiteral("edi")) + QStringLiteral(".ISM"));
        ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
        rotto.write("questo non è un archivio");
    }
    Stampa_registro_anagrafe(false);
    EXPECT_EQ(stampe.conta(), 0);
    // An ASSERT, because ultimo() below needs at least one message.
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore durante operazione sugli archivi"));
    // Leaving early on the error must also take away any cursor set for the duration of the print.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
