// Printing a visual print form from its three archives.
#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "output/Stampamodulo2.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <cmath>

using namespace zp;

namespace {

// Builds a box that prints, with measures in centimetres. Tests then change the fields they are
// about.
DatiCampoModulo Campo(double x, double y, double larghezza, int16_t tipo, const char* codice_o_testo)
{
    DatiCampoModulo c;
    // Without this mark the box is skipped, as "NASCOSTO" shows below.
    c.definito = 1;
    c.posizione = PosizioneCampo_Testa;
    c.x = x;
    c.y = y;
    c.larghezza = larghezza;
    c.altezza = 0;
    c.carattere = "Arial";
    c.dimensione = "10";
    c.colore_sfondo = 16777215;
    c.bordi = BordiCampo_Nessuno;
    c.allineamento = Allineamento_Sinistra;
    c.tipo_contenuto = tipo;
    // A data box carries a code to look up, other kinds a literal text. Kind 0, used for the
    // picture box, goes to the text as well.
    if (tipo == ContenutoCampo_Dati)
        c.codice = codice_o_testo;
    else
        c.testo = codice_o_testo;
    return c;
}

// Builds a data column of the central block, its width in centimetres. Right alignment lets the
// tests compute the right edge of a text from the widths.
DatiRigheModulo Colonna(double larghezza, const char* codice)
{
    DatiRigheModulo r;
    r.larghezza = larghezza;
    r.carattere = "Courier New";
    r.dimensione = "9";
    r.allineamento = Allineamento_Destra;
    r.colore = 16777215;
    r.tipo_contenuto = ContenutoColonna_Dati;
    r.codice = codice;
    return r;
}

// Printing a form takes its input from global variables. The fixture saves them, puts in known
// values and a folder of its own, and restores them afterwards, so the tests do not influence one
// another.
class Stampamodulo2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_ = cartella_dati;
        pp_ = rec_pp;
        modulo2_ = rec_modulo2;
        nome_ = boll_nome_modulo;
        anteprima_ = boll_anteprima;
        // From here archives and pictures are looked for in the temporary folder; this must come
        // before Salva, which creates them there.
        cartella_dati = QString::fromStdString(dir.path());
        rec_pp = DatiNominativo{};
        rec_pp.nominativo = "Rossi Mario";
        // Clears first and fills afterwards: the other order would wipe the two instalments set
        // below.
        Azzera_stampa_bollettini();
        // Instalments are numbered from 1 and dates are written year, month, day.
        boll_scadenza[1] = QStringLiteral("20240131");
        boll_importo[1] = 100;
        boll_scadenza[2] = QStringLiteral("20240229");
        boll_importo[2] = 200.5;
        // The total is set by hand and must agree with the instalments: 100 + 200.5.
        boll_totale = 300.5;
    }
    void TearDown() override
    {
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        // Objects given to deleteLater wait for an event loop, which these tests do not run.
        // Sending the events now deletes them before the globals go back to their old values.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cartella_dati = cartella_;
        rec_pp = pp_;
        rec_modulo2 = modulo2_;
        boll_nome_modulo = nome_;
        boll_anteprima = anteprima_;
        Azzera_stampa_bollettini();
    }

    // Stores a form: its header, its boxes by number and its columns.
    void Salva(const QString& nome, const DatiModuloVisuale& testata,
               const std::vector<std::pair<int, DatiCampoModulo>>& campi,
               const std::vector<std::pair<int, DatiRigheModulo>>& colonne)
    {
        Apri_modulo2();
        // The name ties the three archives together: the header is stored under it alone, boxes
        // and columns under the name with their number.
        const std::string n = nome.toStdString();
        Scrivi(arch_modulo2, nome, testata, 0);
        for (const auto& [numero, campo] : campi)
            Scrivi(arch_modulo2c, QString::fromStdString(DatiCampoModulo::chiave(n, numero)), campo, 0);
        for (const auto& [numero, colonna] : colonne)
            Scrivi(arch_modulo2r, QString::fromStdString(DatiRigheModulo::chiave(n, numero)), colonna, 0);
        // Closed again because the print opens the archives by itself.
        Chiudi_modulo2();
    }

    // Prints the form as the slip windows do: header in rec_modulo2, name in
    // boll_nome_modulo.
    void Stampa(const QString& nome, const DatiModuloVisuale& testata, int16_t anteprima)
    {
        // Stampamodulo2 has no parameters, so these values must be in place before the call. With
        // anteprima 0 the form goes to the printer, with 1 it stays in the window's document.
        rec_modulo2 = testata;
        boll_nome_modulo = nome;
        boll_anteprima = anteprima;
        ANTEP::Finestra().Stampamodulo2();
    }

    // New for each test, since the fixture is built anew: forms stored by one are not found by
    // another.
    test::TempDir dir;

private:
    QString cartella_, nome_;
    DatiNominativo pp_;
    DatiModuloVisuale modulo2_;
    int16_t anteprima_ = 0;
};

// Leaves out empty texts, so that the lists compared below hold what can be read on the page. The
// pointers lead into the page.
std::vector<const TestoStampa*> TestiModulo(const PaginaStampa& p)
{
    std::vector<const TestoStampa*> t;
    for (const auto& e : p.elementi)
        if (const auto* x = std::get_if<TestoStampa>(&e); x && !x->testo.isEmpty())
            t.push_back(x);
    return t;
}

// First text equal to the one asked for, blanks and case included; null if there is none.
const TestoStampa* TrovaModulo(const PaginaStampa& p, const QString& testo)
{
    for (const auto* t : TestiModulo(p))
        if (t->testo == testo)
            return t;
    return nullptr;
}

} // namespace

TEST(Stampamodulo2, MeasuresGoToTheNearestMillimetre)
{
    struct Caso {
        // Halves go away from zero: 2.05 cm is 20.5 mm and gives 21, -1.25 gives -13, while 0.949
        // (9.49 mm) gives 9. NaN counts as 0.
        double cm, mm;
    } casi[] = {{2.04, 20}, {2.05, 21}, {2.4, 24}, {12, 120}, {0, 0}, {0.949, 9}, {-1.25, -13}, {std::nan(""), 0}};
    for (const auto& c : casi)
        EXPECT_NEAR(MisuraModulo(c.cm), c.mm, 1e-9) << c.cm;
}

TEST_F(Stampamodulo2Test, HeadBoxesCentralBlockAndTailBoxes)
{
    QDir(cartella_dati).mkpath(QStringLiteral("ImmaginiModuli"));
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(cartella_dati + QStringLiteral("ImmaginiModuli/logo.png")));

    DatiModuloVisuale testata;
    // Three rows for two instalments, so the third has nothing to print; of the three columns the
    // second gets no record.
    testata.righe = 3;
    testata.colonne = 3;
    testata.x_righe = 1.0;
    testata.y_righe = 10.0;
    testata.bordi_righe = BordiRighe_Tutti;
    testata.orientamento = OrientamentoModuloVisuale_Verticale;

    DatiCampoModulo nome = Campo(2.04, 3.06, 8, ContenutoCampo_Dati, " [01]");
    DatiCampoModulo titolo = Campo(10, 1, 6, ContenutoCampo_Testo, "RICEVUTA");
    titolo.grassetto = 1;
    titolo.allineamento = Allineamento_Centro;
    titolo.bordi = BordiCampo_Tutti;
    titolo.altezza = 1.5;
    DatiCampoModulo non_definito = Campo(1, 20, 5, ContenutoCampo_Testo, "NASCOSTO");
    non_definito.definito = 0;
    // A code of the rows in a head box: outside the central block it prints nothing.
    DatiCampoModulo riga_testa = Campo(1, 5, 5, ContenutoCampo_Dati, " [18]");
    DatiCampoModulo firma = Campo(12, 25, 5, ContenutoCampo_Testo, "Firma");
    // Tail boxes are printed after the rows, so "Firma" is last in the list although its number is
    // 5.
    firma.posizione = PosizioneCampo_Coda;
    DatiCampoModulo immagine = Campo(1, 1, 4, 0, "");
    immagine.immagine = 1;
    immagine.file_immagine = "logo.png";
    DatiCampoModulo immagine_mancante = Campo(1, 15, 4, ContenutoCampo_Testo, "senza logo");
    immagine_mancante.immagine = 1;
    // The file does not exist: the print goes on, without a picture but with the text of the box.
    immagine_mancante.file_immagine = "manca.png";
    DatiCampoModulo lettere = Campo(1, 7, 15, ContenutoCampo_Dati, " [31]");
    // Stored as number 10 while 9 is missing. Boxes are read from 1 up to the first gap, so this
    // one is not printed. Columns differ: number 3 prints without number 2.
    DatiCampoModulo dopo_il_buco = Campo(1, 27, 5, ContenutoCampo_Testo, "DOPO IL BUCO");
    DatiRigheModulo scadenza = Colonna(3, " [15]");
    DatiRigheModulo importo = Colonna(4, " [18]");
    Salva(QStringLiteral("Ricevuta"), testata,
          {{1, nome}, {2, titolo}, {3, non_definito}, {4, riga_testa}, {5, firma}, {6, immagine},
           {7, immagine_mancante}, {8, lettere}, {10, dopo_il_buco}},
          {{1, scadenza}, {3, importo}});

    test::StampeRegistrate stampe;
    Stampa(QStringLiteral("Ricevuta"), testata, 1);
    EXPECT_EQ(stampe.conta(), 0); // kept for a PDF file, nothing printed
    EXPECT_FALSE(ANTEP::Finestra().isVisible());
    const DocumentoStampa& d = ANTEP::Finestra().Documento();
    ASSERT_EQ(d.numeroPagine(), 1);
    const PaginaStampa& p = d.pagine()[0];
    EXPECT_EQ(p.dimensione, QSizeF(210, 297));

    QStringList testi;
    for (const auto* t : TestiModulo(p))
        testi << t->testo;
    // Order of the print: head boxes by number, then the rows from left to right, then the tail.
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("RICEVUTA"),
                                  QStringLiteral("senza logo"), QStringLiteral("trecento,50"),
                                  QStringLiteral("31/01/2024"), QStringLiteral("100,00"),
                                  QStringLiteral("29/02/2024"), QStringLiteral("200,50"), QStringLiteral("Firma")}));

    // Boxes at their own place on the sheet, to the millimetre.
    const TestoStampa* t_nome = TrovaModulo(p, QStringLiteral("Rossi Mario"));
    // 2.04 cm goes to 20 mm, and the text starts half a millimetre inside the box. In the same way
    // 3.06 cm gives the 31 mm just below.
    EXPECT_NEAR(t_nome->riquadro.left(), 20.5, 1e-9);
    EXPECT_GT(t_nome->riquadro.top(), 31.0);
    EXPECT_LT(t_nome->riquadro.top(), 32.0);
    EXPECT_EQ(t_nome->carattere.nome, QStringLiteral("Arial"));
    const TestoStampa* t_titolo = TrovaModulo(p, QStringLiteral("RICEVUTA"));
    EXPECT_TRUE(t_titolo->carattere.grassetto);
    EXPECT_EQ(t_titolo->allineamento, AllineamentoStampa::Centro);
    // The central block: column 1 at 10 mm, column 3 after a column without
    // a record, rows one under the other from 100 mm.
    const TestoStampa* scad1 = TrovaModulo(p, QStringLiteral("31/01/2024"));
    const TestoStampa* imp1 = TrovaModulo(p, QStringLiteral("100,00"));
    const TestoStampa* scad2 = TrovaModulo(p, QStringLiteral("29/02/2024"));
    EXPECT_NEAR(scad1->riquadro.left(), 10.5, 1e-9);
    EXPECT_GT(scad1->riquadro.top(), 100.0);
    // A column without a record is 0 wide, so the third ends at 10 + 30 + 0 + 40 = 80 mm and its
    // right-aligned text half a millimetre before.
    EXPECT_NEAR(imp1->riquadro.right(), 10 + 30 + 0 + 40 - 0.5, 1e-9);
    EXPECT_EQ(imp1->allineamento, AllineamentoStampa::Destra);
    EXPECT_NEAR(scad1->riquadro.top(), imp1->riquadro.top(), 1e-9);
    EXPECT_GT(scad2->riquadro.top(), scad1->riquadro.bottom());
    // The picture of box 6 is drawn in its box.
    int immagini = 0;
    for (const auto& e : p.elementi)
        if (const auto* i = std::get_if<ImmagineStampa>(&e)) {
            ++immagini;
            EXPECT_GE(i->riquadro.left(), 10.0);
            EXPECT_LE(i->riquadro.right(), 50.0);
        }
    // One picture for two picture boxes: the one whose file is missing adds none.
    EXPECT_EQ(immagini, 1);
}

TEST_F(Stampamodulo2Test, AFormPrintsOnlyItsOwnBoxesAndInItsOrientation)
{
    DatiModuloVisuale grande;
    grande.orientamento = OrientamentoModuloVisuale_Verticale;
    std::vector<std::pair<int, DatiCampoModulo>> campi;
    for (int i = 1; i <= 5; ++i)
        campi.push_back({i, Campo(1, i, 5, ContenutoCampo_Testo, "grande")});
    Salva(QStringLiteral("Grande"), grande, campi, {});
    DatiModuloVisuale piccolo;
    piccolo.orientamento = OrientamentoModuloVisuale_Orizzontale;
    Salva(QStringLiteral("Piccolo"), piccolo, {{1, Campo(1, 1, 5, ContenutoCampo_Testo, "piccolo")}}, {});

    test::StampeRegistrate stampe;
    // The larger form goes first, through the same window: boxes 2 to 5 left over from it would
    // appear in the second print.
    Stampa(QStringLiteral("Grande"), grande, 0);
    Stampa(QStringLiteral("Piccolo"), piccolo, 0);
    ASSERT_EQ(stampe.conta(), 2);
    EXPECT_EQ(stampe.stampe()[0].pagine.at(0).righe().size(), 5);
    EXPECT_EQ(stampe.stampe()[1].pagine.at(0).righe(), QStringList{QStringLiteral("piccolo")});
    // The orientation comes from the header of the form being printed, so the landscape sheet
    // follows a portrait one.
    EXPECT_EQ(stampe.stampe()[1].pagine.at(0).dimensione, QSizeF(297, 210));
    EXPECT_EQ(stampe.stampe()[0].stampante, QStringLiteral("Ufficio"));
}

TEST_F(Stampamodulo2Test, MissingFormPrintsAnEmptyPageAndCreatesItsArchives)
{
    test::StampeRegistrate stampe;
    test::MessaggiRegistrati messaggi;
    // Nothing was stored under this name. The page comes out empty and, as checked below, without
    // a message to the user.
    Stampa(QStringLiteral("Inesistente"), DatiModuloVisuale{}, 0);
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_TRUE(stampe.ultima().pagine.at(0).righe().isEmpty());
    EXPECT_TRUE(messaggi.vuoto());
    // Salva was not called here, so it is the print itself that has created the archives.
    for (const char* archivio : {"modulo2.ISM", "modulo2c.ISM", "modulo2r.ISM"})
        EXPECT_TRUE(QFile::exists(cartella_dati + QLatin1String(archivio))) << archivio;
}
