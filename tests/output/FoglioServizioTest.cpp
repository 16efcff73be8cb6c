// The spreadsheet protocol of the reports: a fresh sheet for each report,
// the built-in window or the external program, the export and the save
// under the sheet's name, and the questions before the user's changes are
// thrown away.
#include "FoglioTestSupporto.h"

#include "platform/FoglioVista.h"
#include "platform/FoglioXlsx.h"

#include <QFile>
#include <QFrame>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zp {
namespace {

using test::FoglioTest;
using test::MessaggioRegistrato;
using test::ProgrammaAvviato;

// What a small report writes.
void Report(FoglioModello& f, const QString& titolo)
{
    // The title goes into A1, which is where the tests look to tell which report a sheet holds.
    f.ImpostaTesto(1, 1, titolo);
    f.ImpostaTesto(3, 1, QStringLiteral("Nominativo"));
    f.ImpostaTesto(3, 2, QStringLiteral("Importo"));
    f.ImpostaTesto(4, 1, QStringLiteral("Rossi Mario"));
    f.ImpostaNumero(4, 2, 1250.4);
    f.ImpostaTesto(5, 1, QStringLiteral("Bianchi Anna"));
    f.ImpostaNumero(5, 2, 99.6);
    // The total is 1250.4 + 99.6 = 1350.0, a figure the export test reads back. The formula is
    // written "Sum" on purpose, because the same test expects "SUM" after the trip through the
    // file.
    f.ImpostaFormula(6, 2, QStringLiteral("Sum(B4:B5)"));
    // Font, number format and column width take no cell of their own: the first two act on the
    // current selection, so each Seleziona has to come before its formatting call. The report ends
    // with B4:B6 selected.
    f.Seleziona(3, 1, 3, 2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    f.Seleziona(4, 2, 6, 2);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    f.LarghezzaAutomatica(2, 1, 6, 2, true);
}

// The user types into a cell of the window.
void ScriveUtente(Foglio& f, int riga, int colonna, const QString& testo)
{
    // The text goes through the editor of the view and is confirmed there, since writes made
    // straight into the model do not count as the user's. An ASSERT in a helper leaves only the
    // helper, so the calling test would still go on.
    f.Modello().ImpostaCellaAttiva(riga, colonna);
    f.F1Book1()->Modifica(testo);
    ASSERT_TRUE(f.F1Book1()->ConfermaModifica());
}

TEST_F(FoglioTest, ConIlFoglioIntegratoIlFoglioRestaAVideo)
{
    FoglioModello& f = Inizia_foglio();
    Report(f, QStringLiteral("Elenco"));
    Concludi_foglio();
    Foglio* finestra = Foglio::Istanza();
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    // The addresses are compared: the reference handed to the report must be the very model the
    // window shows, not a copy.
    EXPECT_EQ(&finestra->Modello(), &f);
    // Report leaves B4:B6 selected, so finding A1 here shows that Concludi_foglio has put the
    // selection back to the start.
    EXPECT_EQ(f.Selezione(), (FoglioArea{1, 1, 1, 1}));
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(finestra->foglio_modificato(), 0) << "a report's writes are not the user's changes";
    EXPECT_TRUE(avviati_.empty());
    // With the built-in window in use, nothing is started and nothing is written to the Temp
    // directory.
    EXPECT_FALSE(QFile::exists(Temp(QStringLiteral("Foglio1.xlsx"))));
    EXPECT_TRUE(messaggi_.vuoto());
}

TEST_F(FoglioTest, OgniReportIniziaUnFoglioNuovo)
{
    Report(Inizia_foglio(), QStringLiteral("Primo"));
    Concludi_foglio();
    Foglio* prima = Foglio::Istanza();
    // A column the report never touches gets an unusual width, so that the fresh sheet can be
    // checked for leftover sizes as well as leftover cells. Being a write to the model, it does
    // not raise the question.
    prima->Modello().ImpostaLarghezzaColonne(5, 5, 4000);

    FoglioModello& f = Inizia_foglio();
    EXPECT_NE(Foglio::Istanza(), prima);
    EXPECT_TRUE(f.Celle().empty());
    EXPECT_EQ(f.LarghezzaColonna(5), FoglioModello::LarghezzaPredefinita);
    f.ImpostaTesto(1, 1, QStringLiteral("Secondo"));
    Concludi_foglio();
    EXPECT_EQ(Foglio::Istanza()->Modello().Testo(1, 1), QStringLiteral("Secondo"));
    EXPECT_TRUE(messaggi_.vuoto()) << "a sheet the user did not change goes without a question";
}

TEST_F(FoglioTest, UnReportSulFoglioModificatoDallUtenteChiedePrima)
{
    Report(Inizia_foglio(), QStringLiteral("Primo"));
    Concludi_foglio();
    // Row 10 lies below the six rows Report fills, so the note can only vanish if the whole sheet
    // is replaced.
    ScriveUtente(*Foglio::Istanza(), 10, 1, QStringLiteral("appunto mio"));

    // No: the user's sheet stays, and the report writes into it.
    messaggi_.rispondi(7);
    Foglio* prima = Foglio::Istanza();
    FoglioModello& f = Inizia_foglio();
    EXPECT_EQ(messaggi_.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Uscire senza registrare il foglio Foglio1"), 308, QString()}}));
    // After No, both the window and its contents must be the old ones: same address, and the note
    // still in A10.
    EXPECT_EQ(Foglio::Istanza(), prima);
    EXPECT_EQ(f.Testo(10, 1), QStringLiteral("appunto mio"));

    // Yes: a fresh sheet.
    messaggi_.azzera();
    messaggi_.rispondi(6);
    // The question comes up again because answering No did not clear the user's mark. The record
    // was emptied just before, so the count of 1 belongs to this call alone.
    FoglioModello& g = Inizia_foglio();
    EXPECT_EQ(messaggi_.conta(), 1);
    EXPECT_TRUE(g.Celle().empty());
}

TEST_F(FoglioTest, ConIlProgrammaEsternoIlFoglioVaNelFileEIlProgrammaLoApre)
{
    ConProgrammaEsterno();
    // In this mode the window exists from the start, as the report needs a model to write into,
    // but it is not shown.
    FoglioModello& f = Inizia_foglio();
    Foglio* finestra = Foglio::Istanza();
    ASSERT_NE(finestra, nullptr);
    EXPECT_FALSE(finestra->isVisible()) << "hidden while the report fills it";
    Report(f, QStringLiteral("Elenco fornitori"));
    Concludi_foglio();

    // The file takes its name from the sheet, here the default Foglio1 that the test never
    // changes.
    const QString file = Temp(QStringLiteral("Foglio1.xlsx"));
    // Program and file go as separate arguments, blanks and all.
    EXPECT_EQ(avviati_, (std::vector<ProgrammaAvviato>{{QStringLiteral("/opt/Il mio foglio/bin/foglio calcolo"), {file}}}));
    EXPECT_EQ(Foglio::Istanza(), nullptr) << "the window is unloaded";
    // The window and its model are gone, so the contents are checked by reading the file into a
    // separate model.
    FoglioModello letto;
    ASSERT_TRUE(FoglioLeggiXlsx(letto, file));
    EXPECT_EQ(letto.Testo(1, 1), QStringLiteral("Elenco fornitori"));
    EXPECT_EQ(letto.Numero(4, 2), 1250.4);
    EXPECT_EQ(letto.Formula(6, 2), QStringLiteral("SUM(B4:B5)"));
    EXPECT_EQ(letto.Numero(6, 2), 1350.0);
    // The format must come back in the sheet's own notation, with "." for the thousands and ","
    // for the decimals, although the file holds it the way Excel writes it.
    EXPECT_EQ(letto.Stile(5, 2).formato, QStringLiteral("#.##0,00"));
    EXPECT_TRUE(letto.Stile(3, 1).carattere.grassetto);

    // The next export overwrites the same file.
    Report(Inizia_foglio(), QStringLiteral("Elenco condomini"));
    Concludi_foglio();
    // The same model is used for the second reading: what it held from the first report is
    // replaced.
    ASSERT_TRUE(FoglioLeggiXlsx(letto, file));
    EXPECT_EQ(letto.Testo(1, 1), QStringLiteral("Elenco condomini"));
    // The list is not cleared between the two exports, so it holds one start for each of them.
    EXPECT_EQ(avviati_.size(), 2u);
}

TEST_F(FoglioTest, QuandoIlProgrammaNonPartesiVedeIlFoglioIntegrato)
{
    ConProgrammaEsterno(false);
    Report(Inizia_foglio(), QStringLiteral("Elenco"));
    Concludi_foglio();
    Foglio* finestra = Foglio::Istanza();
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_FALSE(finestra->isMinimized());
    EXPECT_EQ(finestra->Modello().Testo(1, 1), QStringLiteral("Elenco"));
    // The file is written before the program is started, so it stays on disk even when the start
    // fails.
    EXPECT_TRUE(QFile::exists(Temp(QStringLiteral("Foglio1.xlsx"))));
    EXPECT_TRUE(messaggi_.vuoto());

    // With no program at all the real start fails the same way.
    ImpostaAvvioProgramma(nullptr);
    // A null function takes the recorder away, and the empty path leaves nothing that could be
    // run. The external setting is still on, so Esporta_foglio tries the export with the window
    // left over from above.
    rec_param.percorso_foglio.clear();
    Esporta_foglio();
    ASSERT_NE(Foglio::Istanza(), nullptr);
    EXPECT_TRUE(Foglio::Istanza()->isVisible());
}

TEST_F(FoglioTest, QuandoIlFileNonSiScriveSiVedeIlFoglioIntegrato)
{
    ConProgrammaEsterno();
    // Nothing can be created under /proc, not even by root, so the write fails whoever runs the
    // tests. TearDown puts the old directory back.
    cartella_dati = QStringLiteral("/proc/zeplano-non-esiste/");
    Report(Inizia_foglio(), QStringLiteral("Elenco"));
    Concludi_foglio();
    ASSERT_NE(Foglio::Istanza(), nullptr);
    EXPECT_TRUE(Foglio::Istanza()->isVisible());
    // When the write fails the program must not be started, or it would be told to open a file
    // that is not there.
    EXPECT_TRUE(avviati_.empty());
}

TEST_F(FoglioTest, EsportazioneDelFoglioCheLUtenteTieneAperto)
{
    // The user keeps an edited sheet open, and the report writes into it:
    // the export's unloading asks again, and No brings the window back.
    Report(Inizia_foglio(), QStringLiteral("Primo"));
    Concludi_foglio();
    ScriveUtente(*Foglio::Istanza(), 10, 1, QStringLiteral("appunto"));
    // The switch comes only after the first report, so the user's edited sheet is an ordinary
    // visible window when the external mode begins.
    ConProgrammaEsterno();
    // Two answers are queued, both No: the first is used by Inizia_foglio, which keeps the edited
    // sheet, the second by the unloading inside Concludi_foglio.
    messaggi_.rispondi({7, 7});
    Report(Inizia_foglio(), QStringLiteral("Secondo"));
    Concludi_foglio();
    EXPECT_EQ(messaggi_.conta(), 2);
    ASSERT_NE(Foglio::Istanza(), nullptr);
    EXPECT_TRUE(Foglio::Istanza()->isVisible());
    // The second No holds back the unloading but not the export: the program has been started once
    // all the same.
    EXPECT_EQ(avviati_.size(), 1u);
}

TEST_F(FoglioTest, SalvataggioColNomeDelFoglio)
{
    struct Caso {
        const char* nome;
        const char* file; // nullptr: nothing written, nothing started
    };
    // Blanks at the ends are dropped and each inner blank becomes an underscore, so the two blanks
    // in "  Spese  2024 " give "Spese__2024". An empty name leaves the bare extension, and a name
    // with a slash is refused.
    const Caso casi[] = {
        {"Foglio1", "Foglio1.xlsx"},
        {"  Spese  2024 ", "Spese__2024.xlsx"},
        {"", ".xlsx"},
        {"../fuori", nullptr},
        {"a/b", nullptr},
    };
    ConProgrammaEsterno();
    rec_param.foglio_esterno = 0; // the button works whatever the setting
    for (const Caso& c : casi) {
        // The list is emptied in each round because it is compared as a whole: a start left from
        // the round before would make the next comparison fail.
        avviati_.clear();
        Foglio* f = Carica_foglio();
        f->Modello().ImpostaNumero(1, 1, 7);
        // The name is typed into the box only. The model's own sheet name is not set here, so the
        // file name has to come from Text1.
        f->Text1()->setText(QString::fromUtf8(c.nome));
        f->Toolbar1_ButtonClick(QStringLiteral("p19"));
        EXPECT_EQ(Foglio::Istanza(), f) << "the window stays";
        if (!c.file) {
            EXPECT_TRUE(avviati_.empty()) << c.nome;
            // Seen from Temp, "../fuori" would end up in the data directory itself, so that is
            // where a stray file is looked for.
            EXPECT_FALSE(QFile::exists(cartella_dati + QStringLiteral("fuori.xlsx")));
            continue;
        }
        const QString file = Temp(QString::fromUtf8(c.file));
        EXPECT_TRUE(QFile::exists(file)) << c.nome;
        EXPECT_EQ(avviati_, (std::vector<ProgrammaAvviato>{{QStringLiteral("/opt/Il mio foglio/bin/foglio calcolo"), {file}}}))
            << c.nome;
    }
}

TEST_F(FoglioTest, NuovoChiedeSoloSeLUtenteHaCambiatoIlFoglio)
{
    Report(Inizia_foglio(), QStringLiteral("Elenco"));
    Concludi_foglio();
    Foglio* f = Foglio::Istanza();
    // "p1" empties the sheet. The report's writes left the mark at 0, so no question is expected
    // the first time.
    f->Toolbar1_ButtonClick(QStringLiteral("p1"));
    EXPECT_TRUE(messaggi_.vuoto());
    EXPECT_TRUE(f->Modello().Celle().empty());
    EXPECT_EQ(f->Text1()->text(), QString());
    EXPECT_EQ(f->Modello().NomeFoglio(), QStringLiteral("Foglio1")) << "until Text1 loses the focus";

    // The box now says Prova while the model was last seen as Foglio1. The question below quotes
    // Prova, so its text follows the box.
    f->Text1()->setText(QStringLiteral("Prova"));
    ScriveUtente(*f, 1, 1, QStringLiteral("mio"));
    EXPECT_EQ(f->foglio_modificato(), 1);
    messaggi_.rispondi(7);
    f->Toolbar1_ButtonClick(QStringLiteral("p1"));
    EXPECT_EQ(messaggi_.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Cancellare il foglio Prova"), 308, QString()}}));
    EXPECT_EQ(f->Modello().Testo(1, 1), QStringLiteral("mio"));
    // No must keep the mark as well as the cells, otherwise the next click would throw the user's
    // text away without asking.
    EXPECT_EQ(f->foglio_modificato(), 1);

    messaggi_.rispondi(6);
    f->Toolbar1_ButtonClick(QStringLiteral("p1"));
    EXPECT_TRUE(f->Modello().Celle().empty());
    EXPECT_EQ(f->foglio_modificato(), 0);
}

TEST_F(FoglioTest, ApriChiedePrimaDiSostituireIlFoglioCambiato)
{
    // A workbook to open.
    FoglioModello salvato;
    // The workbook is made with a model of its own and written directly, so neither the window nor
    // its mark is involved.
    Report(salvato, QStringLiteral("Dal file"));
    salvato.ImpostaNomeFoglio(QStringLiteral("Rendiconto"));
    const QString file = Temp(QStringLiteral("Rendiconto.xlsx"));
    ASSERT_TRUE(FoglioScriviXlsx(salvato, file));
    int scelte = 0;
    // This stands in for the file dialog and counts how often it is asked; the flag is false for
    // opening and true for saving. It refers to local variables, so it must not outlive the test:
    // it is replaced below, and TearDown removes the last one.
    Foglio::ImpostaSceltaFile([&](bool salva, const QString&) {
        ++scelte;
        EXPECT_FALSE(salva);
        return file;
    });

    Foglio* f = Carica_foglio();
    ScriveUtente(*f, 1, 1, QStringLiteral("mio"));
    messaggi_.rispondi(7);
    f->Toolbar1_ButtonClick(QStringLiteral("p2"));
    EXPECT_EQ(messaggi_.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Cancellare il foglio Foglio1"), 308, QString()}}));
    // The question comes before the choice of the file. After No the dialog is not even reached,
    // so the count stays at 0.
    EXPECT_EQ(scelte, 0);
    EXPECT_EQ(f->Modello().Testo(1, 1), QStringLiteral("mio"));

    messaggi_.rispondi(6);
    f->Toolbar1_ButtonClick(QStringLiteral("p2"));
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(f->Modello().Testo(1, 1), QStringLiteral("Dal file"));
    EXPECT_EQ(f->Modello().Formula(6, 2), QStringLiteral("SUM(B4:B5)"));
    // The box takes the sheet's name from the workbook just opened, and the mark goes back to 0,
    // since what is on view is what the file holds.
    EXPECT_EQ(f->Text1()->text(), QStringLiteral("Rendiconto"));
    EXPECT_EQ(f->Modello().TitoloCartella(), QStringLiteral("Rendiconto"));
    EXPECT_EQ(f->foglio_modificato(), 0);

    // An unchanged sheet opens without a question; a file that cannot be
    // read leaves everything as it was.
    messaggi_.azzera();
    // The chosen file does not exist, so the reading fails. No question comes first, because the
    // opening above cleared the mark.
    Foglio::ImpostaSceltaFile([&](bool, const QString&) { return Temp(QStringLiteral("manca.xlsx")); });
    f->Toolbar1_ButtonClick(QStringLiteral("p2"));
    EXPECT_TRUE(messaggi_.vuoto());
    EXPECT_EQ(f->Modello().Testo(1, 1), QStringLiteral("Dal file"));
}

TEST_F(FoglioTest, SalvaScriveIlFileScelto)
{
    Foglio* f = Carica_foglio();
    Report(f->Modello(), QStringLiteral("Da salvare"));
    f->Text1()->setText(QStringLiteral("Mio foglio"));
    QString proposto;
    Foglio::ImpostaSceltaFile([&](bool salva, const QString& p) {
        EXPECT_TRUE(salva);
        proposto = p;
        return Temp(QStringLiteral("scelto"));
    });
    // This edit sets the mark before the save, so that the last check can tell whether saving
    // cleared it.
    ScriveUtente(*f, 9, 1, QStringLiteral("x"));
    f->Toolbar1_ButtonClick(QStringLiteral("p3"));
    EXPECT_EQ(proposto, QStringLiteral("Mio foglio"));
    FoglioModello letto;
    ASSERT_TRUE(FoglioLeggiXlsx(letto, Temp(QStringLiteral("scelto.xlsx"))));
    EXPECT_EQ(letto.Testo(1, 1), QStringLiteral("Da salvare"));
    EXPECT_EQ(f->foglio_modificato(), 1) << "saving does not clear the mark";
}

TEST_F(FoglioTest, ChiusuraDelFoglioCambiato)
{
    Foglio* f = Carica_foglio();
    EXPECT_TRUE(f->close()) << "an unchanged sheet closes without a question";
    EXPECT_TRUE(messaggi_.vuoto());
    // Even a widget set to delete itself on close does so later, from the event loop, so the
    // pointer is still good here. Deleting it at once lets the next load start with no window.
    delete f;

    f = Carica_foglio();
    f->Text1()->setText(QStringLiteral("Conti"));
    ScriveUtente(*f, 2, 2, QStringLiteral("12,5"));
    messaggi_.rispondi(7);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messaggi_.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Uscire senza registrare il foglio Conti"), 308, QString()}}));
    EXPECT_EQ(Foglio::Istanza(), f);

    // A cell still being typed is a change too.
    messaggi_.azzera();
    messaggi_.rispondi(6);
    // This Yes unloads the edited sheet and is the first of the two questions counted below.
    EXPECT_TRUE(Scarica_foglio());
    EXPECT_EQ(Foglio::Istanza(), nullptr);
    f = Carica_foglio();
    // The text is left in the editor, without ConfermaModifica. Closing has to confirm it first,
    // or the change would go unnoticed: that is why A1 holds the text afterwards even though the
    // closing was refused.
    f->F1Book1()->Modifica(QStringLiteral("non confermato"));
    messaggi_.rispondi(7);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messaggi_.conta(), 2);
    EXPECT_EQ(f->Modello().Testo(1, 1), QStringLiteral("non confermato"));
}

TEST_F(FoglioTest, CambiamentiDellUtenteOltreAlleCelle)
{
    // Clipboard and sorting change what the cells hold: they are the
    // user's changes too, and closing afterwards asks.
    struct Caso {
        const char* nome;
        std::function<void(Foglio&)> azione;
    };
    // The actions work on the rows Report filled: row 4 is copied to row 20, row 4 is cut, and
    // rows 4 and 5 are sorted.
    const Caso casi[] = {
        {"incolla", [](Foglio& f) { f.Modello().Seleziona(4, 1, 4, 2); f.Toolbar1_ButtonClick(QStringLiteral("p6")); f.Modello().ImpostaCellaAttiva(20, 1); f.Toolbar1_ButtonClick(QStringLiteral("p7")); }},
        {"taglia", [](Foglio& f) { f.Modello().Seleziona(4, 1, 4, 2); f.Toolbar1_ButtonClick(QStringLiteral("p5")); }},
        {"ordina", [](Foglio& f) { f.Modello().Seleziona(4, 1, 5, 2); f.Toolbar1_ButtonClick(QStringLiteral("p8")); }},
    };
    for (const Caso& c : casi) {
        Report(Inizia_foglio(), QStringLiteral("Elenco"));
        Concludi_foglio();
        Foglio* f = Foglio::Istanza();
        // The mark must be 0 before the action, or the 1 expected after it would prove nothing.
        ASSERT_EQ(f->foglio_modificato(), 0) << c.nome;
        c.azione(*f);
        EXPECT_EQ(f->foglio_modificato(), 1) << c.nome;
        // Yes lets the changed sheet go, so the next round begins without a window and
        // Inizia_foglio has no question to ask.
        messaggi_.rispondi(6);
        EXPECT_TRUE(Scarica_foglio());
    }
    // Copying, the grid and the borders panel change nothing of the sheet.
    Foglio* f = Carica_foglio();
    f->Toolbar1_ButtonClick(QStringLiteral("p6"));
    f->Toolbar1_ButtonClick(QStringLiteral("p16"));
    f->Toolbar1_ButtonClick(QStringLiteral("p17"));
    // One check covers the three clicks, since a mark set by any of them would still be there.
    EXPECT_EQ(f->foglio_modificato(), 0);
}

// The formatting commands change how the cells look, not what they hold:
// after them the sheet closes without asking, as after a report; a cell the
// user then types into makes closing ask.
TEST_F(FoglioTest, IComandiDiFormatoNonRendonoModificatoIlFoglio)
{
    Report(Inizia_foglio(), QStringLiteral("Elenco"));
    Concludi_foglio();
    Foglio* f = Foglio::Istanza();
    ASSERT_NE(f, nullptr);
    // The real toolbar button is looked up by the name of its action and clicked with the mouse,
    // so the link from button to command is tested too. f is captured by reference, so the same
    // lambda works on the second window after f is given a new value.
    const auto clic = [&f](const char* chiave) {
        auto* azione = f->findChild<QAction*>(QLatin1String(chiave));
        auto* pulsante = azione ? qobject_cast<QToolButton*>(f->Toolbar1()->widgetForAction(azione)) : nullptr;
        ASSERT_NE(pulsante, nullptr) << chiave;
        QTest::mouseClick(pulsante, Qt::LeftButton);
    };
    f->Modello().Seleziona(4, 1, 5, 2);
    // "Allinea a sinistra", "Centra", "Allinea a destra", "Centra fra le
    // celle", then "Bordi" and two of its borders.
    for (const char* chiave : {"p12", "p13", "p14", "p15", "p17"})
        clic(chiave);
    QList<QToolButton*> bordi = f->findChild<QFrame*>(QStringLiteral("Frame1"))->findChildren<QToolButton*>();
    // The borders are picked by position, up to index 4, so at least five buttons are needed
    // before indexing.
    ASSERT_GE(bordi.size(), 5);
    QTest::mouseClick(bordi[4], Qt::LeftButton);
    QTest::mouseClick(bordi[1], Qt::LeftButton);
    // Proof that the clicks reached the cells. Without it, closing without a question would also
    // pass if the buttons had done nothing.
    EXPECT_NE(f->Modello().Stile(4, 1).orizzontale, FoglioStile{}.orizzontale);
    messaggi_.azzera();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(messaggi_.vuoto()) << messaggi_.ultimo().testo.toStdString();
    // A deletion put off by close() is carried out now, so that the closed window is gone before
    // the next report begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Report(Inizia_foglio(), QStringLiteral("Elenco"));
    Concludi_foglio();
    f = Foglio::Istanza();
    ASSERT_NE(f, nullptr);
    // A formatting command comes first and the typing after it, so the question can only come from
    // the typed cell.
    clic("p14");
    ScriveUtente(*f, 7, 1, QStringLiteral("Nota"));
    messaggi_.rispondi(7);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messaggi_.ultimo().testo, QStringLiteral("Uscire senza registrare il foglio Foglio1"));
    messaggi_.rispondi(6);
    EXPECT_TRUE(Scarica_foglio());
}

TEST_F(FoglioTest, FinestraFigliaDellaFinestraPrincipale)
{
    // The area owns the frames, and through them the sheets, so what is still loaded goes with it
    // when the test ends.
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // addSubWindow wraps the sheet in a frame, which becomes its parent widget. Showing, hiding
    // and minimising therefore concern the frame as well as the sheet.
    ImpostaCaricatoreFoglio([&]() {
        auto* f = new Foglio;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* cornice = area.addSubWindow(f);
        cornice->setAttribute(Qt::WA_DeleteOnClose);
        cornice->show();
        return f;
    });
    Report(Inizia_foglio(), QStringLiteral("Primo"));
    Concludi_foglio();
    Foglio* primo = Foglio::Istanza();
    ASSERT_TRUE(Foglio_visibile());
    auto* cornice = qobject_cast<QMdiSubWindow*>(primo->parentWidget());
    ASSERT_NE(cornice, nullptr);
    EXPECT_EQ(cornice->pos(), QPoint(0, 0)) << "top left inside the main window";
    // A minimised sheet is still visible: the next report starts afresh.
    cornice->showMinimized();
    EXPECT_TRUE(Foglio_visibile());
    FoglioModello& f = Inizia_foglio();
    EXPECT_TRUE(f.Celle().empty());

    // Hidden for the external program, and back in its normal state when
    // the program does not start.
    ConProgrammaEsterno(false);
    Report(Inizia_foglio(), QStringLiteral("Secondo"));
    Foglio* secondo = Foglio::Istanza();
    // Foglio_visibile tells a minimised sheet, which counts as visible, from one hidden for the
    // export, which does not.
    EXPECT_FALSE(Foglio_visibile());
    Concludi_foglio();
    EXPECT_TRUE(Foglio_visibile());
    auto* c2 = qobject_cast<QMdiSubWindow*>(secondo->parentWidget());
    ASSERT_NE(c2, nullptr);
    // Both the frame and the sheet inside it are checked, since showing only one of them would
    // leave the user without a usable window.
    EXPECT_FALSE(c2->isMinimized());
    EXPECT_TRUE(secondo->isVisible());
    EXPECT_EQ(secondo->Modello().Testo(1, 1), QStringLiteral("Secondo"));
}

TEST_F(FoglioTest, IlCaricatoreDellaFinestraPrincipale)
{
    int chiamate = 0;
    ImpostaCaricatoreFoglio([&]() {
        ++chiamate;
        auto* f = new Foglio;
        f->show();
        return f;
    });
    // The first call finds no window and runs the loader; the second must return the model of the
    // same window without running it again.
    FoglioModello& a = F1Book1();
    FoglioModello& b = F1Book1();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(chiamate, 1) << "one window at a time";
    Nascondi_foglio();
    EXPECT_FALSE(Foglio_visibile());
    // Hiding is not unloading: the window is still there to be shown again.
    EXPECT_NE(Foglio::Istanza(), nullptr);
}

} // namespace
} // namespace zp
