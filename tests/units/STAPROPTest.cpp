// The list of owners and tenants: the printed lines and their columns, the
// paging, the preview, the spreadsheet and the choices of the window.
#include "units/STAPROP.h"
#include "units/FixtureStampaUnita.h"

#include "output/ANTEP.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "output/Modali.h"
#include "output/StampeRegistrate.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

using namespace zp;

namespace {

// Turns column numbers counted from 1, as in the names of the check boxes, into flags counted from
// 0: Solo({1, 8}) sets flags 0 and 7. The braces start every flag at false, so Solo({}) means
// nothing chosen. Numbers must lie between 1 and the number of columns, as they are not checked.
ScelteElencoCondomini Solo(std::initializer_list<int> colonne)
{
    ScelteElencoCondomini scelte{};
    for (int c : colonne)
        scelte[static_cast<std::size_t>(c - 1)] = true;
    return scelte;
}

class STAPROPTest : public zp::test::FixtureStampaUnita {
protected:
    void SetUp() override
    {
        FixtureStampaUnita::SetUp();
        // Short pages of 10 lines, so that a handful of persons is enough to fill several.
        ImpostaStampa(QStringLiteral("10mm"), 10);
        QDir().mkpath(cartella_dati + QStringLiteral("Temp"));
        // Stands in for the start of an external program: it reports success and runs nothing.
        // TearDown takes it away again, since the setting would outlast the test.
        ImpostaAvvioProgramma([](const QString&, const QStringList&) { return true; });
    }
    void TearDown() override
    {
        delete Foglio::Istanza();
        ImpostaAvvioProgramma(nullptr);
        FixtureStampaUnita::TearDown();
    }

    // Persons "Persona 01" .. named so that the name order is the number's.
    static void MettiPersone(int quante)
    {
        // Codes are padded to five digits ("00101" for the first) and names to two, so that up to
        // 99 persons the order by name is also the order by number.
        for (int i = 1; i <= quante; ++i)
            MettiPersona(QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Persona %1").arg(i, 2, 10, QLatin1Char('0')).toStdString());
    }

    // The seven lines that open every page: three for the condominium, a blank, the title after 40
    // blanks, a blank and the column headings. Only the last depends on the columns chosen, so the
    // caller passes it.
    static QStringList Intestazione(const QString& colonne)
    {
        return {QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QString(),
                QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO CONDOMINI"), QString(), colonne};
    }
};

// A person with a value in each of the nine columns, so that a column missing from a line is due
// to the choice and not to an empty field.
DatiNominativo Completa()
{
    DatiNominativo p;
    p.nominativo = "Rossi Mario";
    p.indirizzo = "Via Po 3";
    p.cap = "00100";
    p.citta = "Roma";
    p.provincia = "RM";
    p.codice_fiscale = "RSSMRA70A01H501U";
    p.telefono = "06 1234567";
    p.fax = "06 7654321";
    p.email = "mario@rossi.it";
    return p;
}

} // namespace

TEST_F(STAPROPTest, PrintedLinesPadEachChosenColumnAndKeepLongValuesWhole)
{
    // Three values that do not fit with a blank to spare. A name of 35 characters in a column of
    // 31 is printed whole with one blank after it, and so is a postal code of 7 in a column of 7,
    // which takes 8 places. The values after them move to the right, out of line with their
    // headings, but nothing is cut and no two values touch.
    DatiNominativo lunga = Completa();
    lunga.nominativo = "Società Cooperativa Edilizia Aurora";  // 35 characters
    lunga.telefono = "+39 011 1234567 int. 22";              // 23 characters
    lunga.cap = "1234567";                                   // as long as its column
    // Two conventions show in the cases: the e-mail, the last column, is not padded, while the fax
    // keeps its padding even when it ends the line; and the province has a heading of three blanks
    // in print, though the spreadsheet calls it "Prov.".
    const struct {
        const char* caso;
        DatiNominativo persona;
        ScelteElencoCondomini scelte;
        QString intestazione;
        QString riga;
    } casi[] = {
        {"name only", Completa(), Solo({1}), QStringLiteral("Cognome e nome").leftJustified(31),
         QStringLiteral("Rossi Mario").leftJustified(31)},
        {"fax without e-mail", Completa(), Solo({1, 8}),
         QStringLiteral("Cognome e nome").leftJustified(31) + QStringLiteral("Fax").leftJustified(16),
         QStringLiteral("Rossi Mario").leftJustified(31) + QStringLiteral("06 7654321").leftJustified(16)},
        {"every column", Completa(), Solo({1, 2, 3, 4, 5, 6, 7, 8, 9}),
         QStringLiteral("Cognome e nome").leftJustified(31) + QStringLiteral("Indirizzo").leftJustified(31)
             + QStringLiteral("C.a.p.").leftJustified(7) + QString::fromUtf8("Città").leftJustified(26) + QString(3, u' ')
             + QStringLiteral("Codice fiscale").leftJustified(17) + QStringLiteral("Telefono").leftJustified(16)
             + QStringLiteral("Fax").leftJustified(16) + QStringLiteral("Email"),
         QStringLiteral("Rossi Mario").leftJustified(31) + QStringLiteral("Via Po 3").leftJustified(31)
             + QStringLiteral("00100").leftJustified(7) + QStringLiteral("Roma").leftJustified(26)
             + QStringLiteral("RM").leftJustified(3) + QStringLiteral("RSSMRA70A01H501U").leftJustified(17)
             + QStringLiteral("06 1234567").leftJustified(16) + QStringLiteral("06 7654321").leftJustified(16)
             + QStringLiteral("mario@rossi.it")},
        {"nothing chosen", Completa(), Solo({}), QString(), QString()},
        {"values longer than their columns", lunga, Solo({1, 3, 7, 9}),
         QStringLiteral("Cognome e nome").leftJustified(31) + QStringLiteral("C.a.p. ")
             + QStringLiteral("Telefono").leftJustified(16) + QStringLiteral("Email"),
         QStringLiteral("Società Cooperativa Edilizia Aurora ") + QStringLiteral("1234567 ")
             + QStringLiteral("+39 011 1234567 int. 22 ") + QStringLiteral("mario@rossi.it")},
    };
    for (const auto& c : casi) {
        // Heading and line are made by separate functions that have to agree on the widths, so
        // each case checks both with the same choice of columns.
        EXPECT_EQ(Intestazione_elenco_condomini(c.scelte), c.intestazione) << c.caso;
        EXPECT_EQ(Riga_elenco_condomini(c.persona, c.scelte), c.riga) << c.caso;
    }
}

TEST_F(STAPROPTest, PagesHoldTheSameNumberOfPersonsAndAFullLastPageIsFollowedByTheHeading)
{
    // 10 lines per page: 4 persons a page, with or without the
    // administrator's lines on the first page.
    const struct {
        // A page is closed as soon as its fourth person is printed: with 4 persons a second page
        // follows with the heading alone, with 9 the pages hold 4, 4 and 1. With no persons there
        // is still one page with the heading.
        int persone;
        bool amministratore;
        std::vector<int> per_pagina;
    } casi[] = {
        {3, false, {3}},
        {4, false, {4, 0}},
        {8, true, {4, 4, 0}},
        {9, true, {4, 4, 1}},
        {0, false, {0}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.persone);
        // Clears the persons left by the case before, as the archive lasts for the whole test. The
        // loop goes over records already read into memory, so deleting them does not disturb it.
        for (const auto& [codice, p] : Tutti<DatiNominativo>("pp")) {
            int32_t h = 0;
            ApriArchivio(NomeArchivio(QStringLiteral("pp")), h);
            Cancella(h, codice);
            ChiudiArchivio(h);
        }
        MettiPersone(c.persone);
        rec_param.intestazione_stampe = c.amministratore ? 1 : 0;
        rec_param.intestazione1 = "Studio Verdi";
        // Although this line is empty, the first page is expected to begin with two lines, "Studio
        // Verdi" and a blank one.
        rec_param.intestazione2 = "";
        test::StampeRegistrate stampe;
        Stampa_elenco_condomini(Solo({1}), false);
        ASSERT_EQ(stampe.conta(), 1);
        const auto& pagine = stampe.ultima().pagine;
        ASSERT_EQ(pagine.size(), c.per_pagina.size());
        const QStringList intestazione = Intestazione(QStringLiteral("Cognome e nome").leftJustified(31));
        // Runs on from page to page, so a person skipped or printed twice at a page break would
        // show up.
        int numero = 0;
        for (std::size_t i = 0; i < pagine.size(); ++i) {
            QStringList attese;
            // These lines come on the first page only and take no room from the persons, who are
            // still four.
            if (i == 0 && c.amministratore)
                attese << QStringLiteral("Studio Verdi") << QString();
            attese << intestazione;
            for (int k = 0; k < c.per_pagina[i]; ++k)
                attese << QStringLiteral("Persona %1").arg(++numero, 2, 10, QLatin1Char('0')).leftJustified(31);
            EXPECT_EQ(pagine[i].righe(), attese) << "page " << i + 1;
        }
    }
}

TEST_F(STAPROPTest, PreviewShowsTheListInsteadOfPrintingIt)
{
    MettiPersone(2);
    STAPROP w;
    test::MostraPerClic(&w);
    test::Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check10")));
    test::StampeRegistrate stampe;
    bool mostrata = false;
    // Has to be set up before the click on "command1": the preview is modal, and the click does
    // not return until this function has closed it.
    test::AlProssimoModale<ANTEP>([&](ANTEP* a) {
        mostrata = true;
        EXPECT_EQ(a->Documento().pagine().at(0).righe().last(), QStringLiteral("Persona 02").leftJustified(31));
        test::Clicca(a->Command3());
    });
    test::Clicca(w.findChild<QPushButton*>(QStringLiteral("command1")));
    // Carries out the deletions Qt has put off, which would otherwise wait for an event loop that
    // does not run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mostrata);
    // Checking the preview box diverts the list: nothing goes to the printer.
    EXPECT_EQ(stampe.conta(), 0);
    // No wait cursor is left behind: each one that was set has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(STAPROPTest, SpreadsheetHoldsTitleHeadingsAndEveryValueAsText)
{
    DatiNominativo p = Completa();
    Metti("pp", QStringLiteral("00052"), p);
    MettiPersona(QStringLiteral("00053"), "Bianchi Anna");
    STAPROP w;
    test::MostraPerClic(&w);
    // Added to the name, which is already chosen when the window opens. Object names are case
    // sensitive, and "check11" begins with a small letter, unlike "Check10".
    for (const char* nome : {"Check3", "Check5"})
        test::Clicca(w.findChild<QCheckBox*>(QLatin1String(nome)));
    test::Clicca(w.findChild<QCheckBox*>(QStringLiteral("check11")));
    test::StampeRegistrate stampe;
    test::Clicca(w.findChild<QPushButton*>(QStringLiteral("command1")));
    EXPECT_EQ(stampe.conta(), 0);

    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Elenco condomini"));
    // The chosen columns are closed up: 1, 3 and 5 of the list become 1, 2 and 3 of the sheet, and
    // the fourth stays empty. The title is on row 1, the headings on row 3 and the persons from
    // row 4.
    const QStringList titoli = {QStringLiteral("Cognome e nome"), QStringLiteral("C.a.p. "), QStringLiteral("Prov.")};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(f.Testo(3, c), titoli[c - 1]);
        EXPECT_TRUE(f.Stile(3, c).carattere.grassetto);
        EXPECT_TRUE(f.Stile(1, c).carattere.grassetto);
    }
    // First by name, though its code 00053 comes after 00052.
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.Testo(5, 2), QStringLiteral("00100"));
    // As a number, the postal code 00100 would turn into 100.
    EXPECT_EQ(f.Contenuto(5, 2), FoglioContenuto::Testo);
    EXPECT_EQ(f.Testo(5, 3), QStringLiteral("RM"));
    EXPECT_TRUE(f.Testo(3, 4).isEmpty());
    EXPECT_FALSE(f.Stile(4, 1).carattere.grassetto);
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(f.ColonnaAttiva(), 1);
}

TEST_F(STAPROPTest, SpreadsheetWithNoColumnChosenHoldsOnlyTheTitle)
{
    MettiPersone(3);
    Carica_foglio_elenco(Solo({}));
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Elenco condomini"));
    // With no column chosen the three persons leave no rows at all: the title's cell is the only
    // one used.
    EXPECT_EQ(f.UltimaRigaUsata(), 1);
    EXPECT_EQ(f.UltimaColonnaUsata(), 1);
}

TEST_F(STAPROPTest, PreviewAndSpreadsheetExcludeEachOther)
{
    STAPROP w;
    test::MostraPerClic(&w);
    auto* anteprima = w.findChild<QCheckBox*>(QStringLiteral("Check10"));
    auto* foglio = w.findChild<QCheckBox*>(QStringLiteral("check11"));
    // The window opens with the name alone chosen, and with neither output box checked the list is
    // printed.
    EXPECT_EQ(w.Scelte(), Solo({1}));
    EXPECT_FALSE(anteprima->isChecked());
    EXPECT_FALSE(foglio->isChecked());

    // Tried in both directions, since each box has to lock the other.
    const struct {
        QCheckBox* premuta;
        QCheckBox* altra;
    } casi[] = {{anteprima, foglio}, {foglio, anteprima}};
    for (const auto& c : casi) {
        test::Clicca(c.premuta);
        EXPECT_TRUE(c.premuta->isChecked());
        EXPECT_FALSE(c.altra->isChecked());
        EXPECT_FALSE(c.altra->isEnabled());
        // Unchecking frees the other box. The next case depends on it, as it begins with a click
        // on the box that was locked.
        test::Clicca(c.premuta);
        EXPECT_FALSE(c.premuta->isChecked());
        EXPECT_TRUE(c.altra->isEnabled());
        EXPECT_TRUE(c.premuta->isEnabled());
    }
}

TEST_F(STAPROPTest, EnterPrintsAndEscCloses)
{
    MettiPersone(1);
    auto* w = new STAPROP;
    // Closing the window also deletes it, so it is made with new; the QPointer turns null at that
    // moment and tells the two outcomes apart without touching a deleted object.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<STAPROP> guardia = w;
    w->show();
    auto* casella = w->findChild<QCheckBox*>(QStringLiteral("Check2"));
    test::StampeRegistrate stampe;
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to a check box and not to the window: the keys have to work wherever the focus is.
    QApplication::sendEvent(casella, &invio);
    EXPECT_EQ(stampe.conta(), 1);
    // Printing leaves the window open, so that another list can be made; only Esc closes it.
    EXPECT_FALSE(guardia.isNull());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(casella, &esc);
    // Deletion on close is put off by Qt, so it has to be carried out here before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
}

TEST_F(STAPROPTest, PersonsThatCannotBeReadLeaveTheHeadingsAndAReport)
{
    MettiPersone(2);
    const QString pp = NomeArchivio(QStringLiteral("pp"));
    // Renamed rather than removed, so that the archive can be put back as it was.
    ASSERT_TRUE(QFile::rename(pp + QStringLiteral(".ISM"), pp + QStringLiteral(".via")));
    test::MessaggiRegistrati msg;
    test::StampeRegistrate stampe;
    Stampa_elenco_condomini(Solo({1}), false);
    // Put back before the other checks, because an ASSERT that fails ends the test there and then.
    ASSERT_TRUE(QFile::rename(pp + QStringLiteral(".via"), pp + QStringLiteral(".ISM")));
    EXPECT_FALSE(msg.vuoto());
    ASSERT_EQ(stampe.conta(), 1);
    ASSERT_EQ(stampe.ultima().pagine.size(), 1u);
    // The page is printed even though the read failed, with the seven heading lines and no
    // persons.
    EXPECT_EQ(stampe.ultima().pagine[0].righe(), Intestazione(QStringLiteral("Cognome e nome").leftJustified(31)));
    // The wait cursor has to be taken back on the failing path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
