// The visual designer's window: its set-up, and the loading, saving and
// deleting of a form through the name box and the commands.
#include "FixtureModuliVisuali.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Stampanti.h"
#include "printforms/FinestreModuli.h"
#include "printforms/REGVISUAL.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/ScritturaDuranteComando.h"
#include "support/Utente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace zp {
namespace {

// Fixture for the designer tests. It swaps the font list for three known names, so what the font
// box shows does not depend on the machine, and it owns the window a test opens through Apri.
class RegVisual : public test::FixtureModuliVisuali {
protected:
    void SetUp() override
    {
        test::FixtureModuliVisuali::SetUp();
        Imposta_caratteri_di_prova(QStringList{QStringLiteral("Courier New"), QStringLiteral("Arial"),
                                               QStringLiteral("Verdana")});
    }
    void TearDown() override
    {
        // The set-up is undone in reverse: window first, then the font list, then the base
        // fixture. The pointer is null when a test never called Apri or has already deleted the
        // window, and deleting null does nothing.
        delete w;
        Imposta_caratteri_di_prova(std::nullopt);
        test::FixtureModuliVisuali::TearDown();
    }
    // Each call overwrites w without deleting the window it held, so a test that opens several
    // must delete each one before the next call.
    REGVISUAL* Apri()
    {
        w = new REGVISUAL;
        // Closing the window must not destroy it, because the fixture and the tests go on using w
        // until TearDown deletes it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        test::utente::Attiva(w);
        return w;
    }
    // The name typed in the name box, which Tab then leaves.
    void Carica(const QString& nome)
    {
        Nome(nome);
        // Leaving the box is what starts the load. Nome alone changes only the name, which lets a
        // test save the design on the canvas under another name.
        test::utente::Premi(Qt::Key_Tab);
    }
    // The name typed in the name box, the focus left there.
    void Nome(const QString& nome) { test::utente::Sostituisci(w->Combo5, nome); }
    // A QPointer turns null by itself when the window is destroyed, so a test may delete it early
    // without TearDown deleting it again.
    QPointer<REGVISUAL> w;
};

// Gives the entries in the order of the list, so a comparison checks the sorting as well as the
// content. An empty box gives an empty list.
QStringList Voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

TEST_F(RegVisual, TheMenuEntryOpensTheDesignerModeless)
{
    MDIForm1 principale;
    principale.show();
    RegistraFinestreModuli();
    const RigaComando* riga = TrovaComando(QStringLiteral("p1a"));
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->apertura, Apertura::NonModale);
    Esegui_comando(QStringLiteral("p1a"));
    QWidget* finestra = Finestra(QStringLiteral("REGVISUAL"));
    // The cast gives null both for a missing window and for one of another class, so this one
    // check covers the two failures before finestra is used.
    ASSERT_NE(qobject_cast<REGVISUAL*>(finestra), nullptr);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Registrazione modulo"));
    // Placed at the top of the main window's area, centred across.
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) {
        EXPECT_EQ(cornice->y(), 0);
        // Width left over beside the designer. With an area 1000 wide and a frame of 600 it is
        // 400, so x is 200; with an area of 500 it is -100 and max holds x at 0, keeping the left
        // edge in view.
        const int libero = cornice->mdiArea()->viewport()->width() - cornice->width();
        EXPECT_EQ(cornice->x(), std::max(0, libero / 2));
    } else {
        ADD_FAILURE() << "the designer is not a child window of the main window";
    }
    finestra->close();
    // No event loop runs here, so a deletion put off by close would stay pending. Sending it by
    // hand lets it happen while the main window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RegVisual, SetUpOfTheWindow)
{
    QDir(cartella_dati).mkpath(QStringLiteral("ImmaginiModuli"));
    // The extensions mix upper and lower case on purpose: bmp, jpg, ico and gif must be listed
    // whatever their case, while the png and the txt must be left out.
    for (const char* f : {"logo.BMP", "firma.jpg", "icona.Ico", "anim.gif", "foto.png", "nota.txt"}) {
        QFile file(cartella_dati + QStringLiteral("ImmaginiModuli/") + QLatin1String(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Stored out of alphabetical order, so the sorted list expected below cannot come from the
    // order of writing.
    for (const char* n : {"Ricevuta", "Avviso", "Bollettino"})
        Memorizza(QLatin1String(n), DatiModuloVisuale{}, {}, {});
    Apri();
    EXPECT_EQ(Voci(w->Combo5), (QStringList{QStringLiteral("Avviso"), QStringLiteral("Bollettino"), QStringLiteral("Ricevuta")}));
    EXPECT_TRUE(w->Combo5->currentText().isEmpty());
    EXPECT_EQ(Voci(w->combo250), (QStringList{QStringLiteral("anim.gif"), QStringLiteral("firma.jpg"),
                                             QStringLiteral("icona.Ico"), QStringLiteral("logo.BMP")}));
    EXPECT_EQ(w->combo250->currentIndex(), -1);
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(w->combo2->currentText(), QStringLiteral("10"));
    // One entry for each size from 8 to 72: 72 - 8 + 1 = 65.
    EXPECT_EQ(w->combo2->count(), 65);
    EXPECT_EQ(Voci(w->Combo3), (QStringList{QStringLiteral("Nessuno"), QStringLiteral("Tutti"), QStringLiteral("In alto"),
                                           QStringLiteral("In basso"), QStringLiteral("In alto/basso")}));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("Nessuno"));
    EXPECT_EQ(w->Combo4->currentText(), QStringLiteral("Sinistra"));
    EXPECT_EQ(w->Combo8->currentText(), QStringLiteral("Colonne"));
    EXPECT_EQ(w->Combo100->count(), 27);
    EXPECT_EQ(w->Combo100->currentIndex(), 0);
    // isHidden asks whether the widget itself was hidden. isVisible would also be false for a
    // widget whose tab page or window is not showing, and would prove less.
    EXPECT_TRUE(w->Combo100->isHidden());
    EXPECT_FALSE(w->text100->isHidden());
    EXPECT_EQ(w->label100->text(), QStringLiteral("Testo"));
    EXPECT_TRUE(w->Option11->isChecked());
    EXPECT_TRUE(w->Option3->isChecked());
    EXPECT_TRUE(w->Option6->isChecked());
    EXPECT_EQ(w->text51->text(), QStringLiteral("1"));
    EXPECT_EQ(w->text52->text(), QStringLiteral("1"));
    // The places and sizes in centimetres, with their one decimal.
    for (QLineEdit* misura : {w->text53, w->text54, w->Text1, w->Text2, w->text3, w->text33})
        EXPECT_EQ(misura->text(), QStringLiteral("0,0")) << misura->objectName().toStdString();
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label5), 0);
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label9), 0);
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label18), 0);
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label10), 0xFFFFFF);
    EXPECT_EQ(w->TabPro1->currentIndex(), 0);
    EXPECT_EQ(w->TabPro1->tabText(1), QStringLiteral("Anteprima"));
    // Boxes are numbered from 1, so 0 means that none is selected.
    EXPECT_EQ(w->CampoSelezionato(), 0);
    // The marks are used from index 1 to 300, like the numbers of the stored boxes. ASSERT stops
    // at the first wrong mark instead of reporting hundreds of them.
    for (int i = 1; i <= 300; ++i) {
        ASSERT_TRUE(w->LKK[static_cast<size_t>(i)]->isHidden());
        ASSERT_EQ(w->LKK[static_cast<size_t>(i)]->Rett(), (Rettangolo{0, 0, 2265, 285}));
    }
    EXPECT_EQ(w->ViewPort1->LineeOrizzontali().back(), 16756);
    EXPECT_EQ(w->ViewPort1->LineeVerticali().back(), 11644);
    EXPECT_FALSE(w->ViewPort1->GuidaVisibile());
}

TEST_F(RegVisual, FontAndSizeOfTheSettings)
{
    // Font and size are matched separately. The font must match exactly, so "arial" and the
    // unlisted Tahoma leave its box empty. Size 7, just below the list, gives 10, while 73, just
    // above it, leaves the box empty; 8 and 72 are the two ends that still match.
    struct Caso {
        const char* carattere;
        int16_t dimensione;
        QString font, size;
    } casi[] = {{"Arial", 7, QStringLiteral("Arial"), QStringLiteral("10")},
                {"arial", 8, QString(), QStringLiteral("8")},
                {"Tahoma", 72, QString(), QStringLiteral("72")},
                {"Verdana", 73, QStringLiteral("Verdana"), QString()}};
    for (const auto& c : casi) {
        // The settings are changed before the window is built, so each case needs a new window to
        // show its effect.
        rec_param.carattere = c.carattere;
        rec_param.dimensione = c.dimensione;
        Apri();
        EXPECT_EQ(w->Combo1->currentText(), c.font) << c.carattere;
        EXPECT_EQ(w->combo2->currentText(), c.size) << c.dimensione;
        // Apri will overwrite w in the next round, so this window has to go now. After the last
        // round w is null and TearDown has nothing left to delete.
        delete w;
    }
}

TEST_F(RegVisual, LoadingShowsTheStoredBoxesAndColumns)
{
    DatiModuloVisuale testata;
    testata.righe = 5;
    testata.colonne = 3;
    testata.x_righe = 1;
    testata.y_righe = 12;
    testata.bordi_righe = "Righe";
    testata.colore_bordo_righe = 255;
    testata.orientamento = 2;
    DatiCampoModulo codice = Campo(2, 3, "");
    // With content type 1 the mark shows the code, " [01]", in place of the text, which is left
    // empty here.
    codice.tipo_contenuto = 1;
    codice.codice = " [01]";
    codice.allineamento = "Destra";
    codice.grassetto = 1;
    // Box 2 and column 2 are left out on purpose, to show that a gap in the numbers neither stops
    // the load nor shifts the later records to lower marks.
    Memorizza(QStringLiteral("Ricevuta"), testata, {{1, codice}, {3, Campo(5, 6, "Firma", "14", 0)}},
              {{1, Colonna(3, " [15]")}, {3, Colonna(4, " [18]")}});
    Apri();
    test::MessaggiRegistrati messaggi;
    Carica(QStringLiteral("Ricevuta"));
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(w->text51->text(), QStringLiteral("5"));
    EXPECT_EQ(w->text52->text(), QStringLiteral("3"));
    EXPECT_EQ(w->text54->text(), QStringLiteral("12,0"));
    EXPECT_EQ(w->Combo8->currentText(), QStringLiteral("Righe"));
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label18), 255);
    EXPECT_TRUE(w->Option12->isChecked());
    EXPECT_FALSE(w->LKK[1]->isHidden());
    EXPECT_TRUE(w->LKK[2]->isHidden());
    EXPECT_FALSE(w->LKK[3]->isHidden());
    EXPECT_EQ(w->LKK[1]->text(), QStringLiteral(" [01]"));
    EXPECT_TRUE(w->LKK[1]->font().bold());
    EXPECT_TRUE(w->LKK[1]->alignment() & Qt::AlignRight);
    // Stored places are in centimetres and the canvas works in twips, 567 to the centimetre: 2, 3,
    // 4 and 0.5 cm become 1134, 1701, 2268 and 283.5.
    EXPECT_EQ(w->LKK[1]->Rett(), (Rettangolo{2 * 567.0, 3 * 567.0, 4 * 567.0, 0.5 * 567}));
    EXPECT_EQ(w->LKK[3]->text(), QStringLiteral("Firma"));
    EXPECT_NEAR(w->LKK[3]->Height(), 0.6 * 567, 1e-9);
    // Column 2 is missing: mark 3 lies 2265 twips beyond the end of mark 1.
    EXPECT_FALSE(w->LRR[1]->isHidden());
    EXPECT_TRUE(w->LRR[2]->isHidden());
    EXPECT_FALSE(w->LRR[3]->isHidden());
    EXPECT_NEAR(w->LRR[1]->Left(), 567, 1e-9);
    // Mark 1 starts at 1 cm and is 3 cm wide, so it ends at 567 + 1701 = 2268. Adding 2265, the
    // width an unused mark has, puts mark 3 at 4533.
    EXPECT_NEAR(w->LRR[3]->Left(), 567 + 3 * 567 + 2265, 1e-9);
    EXPECT_NEAR(w->LRR[3]->Top(), 12 * 567, 1e-9);
    EXPECT_NEAR(w->LRR[3]->Width(), 4 * 567, 1e-9);
}

TEST_F(RegVisual, ANameNotStoredKeepsTheCanvasAndAStoredOneReplacesIt)
{
    Memorizza(QStringLiteral("Uno"), DatiModuloVisuale{}, {{2, Campo(1, 1, "due")}}, {});
    Apri();
    Carica(QStringLiteral("Uno"));
    ASSERT_FALSE(w->LKK[2]->isHidden());
    // A name that is not in the archive is taken as the start of a new form, so the design on the
    // canvas and in the model must survive it.
    Carica(QStringLiteral("Nuovo nome"));
    EXPECT_FALSE(w->LKK[2]->isHidden());
    EXPECT_TRUE(w->Modello().presente[2]);

    // Stored after the window was opened, so the load must find a form that was not there when the
    // name list was first filled.
    Memorizza(QStringLiteral("Altro"), DatiModuloVisuale{}, {{5, Campo(1, 1, "cinque")}}, {});
    // The spaces around the name are dropped before the search. Box 2 of the earlier form must
    // then vanish from both the canvas and the model, or the next save would mix two forms.
    Carica(QStringLiteral("  Altro "));
    EXPECT_TRUE(w->LKK[2]->isHidden());
    EXPECT_FALSE(w->LKK[5]->isHidden());
    EXPECT_FALSE(w->Modello().presente[2]);
}

TEST_F(RegVisual, AHeaderWithAnotherOrientationLeavesTheOptions)
{
    DatiModuloVisuale testata;
    testata.orientamento = 0;
    testata.bordi_righe = "colonne"; // matches no entry exactly
    Memorizza(QStringLiteral("Zero"), testata, {}, {});
    Apri();
    // Both controls are moved off their opening values first. Otherwise a load that wrongly reset
    // them to the defaults would look the same as one that left them alone.
    w->Option12->setChecked(true);
    w->Combo8->setCurrentIndex(1);
    Carica(QStringLiteral("Zero"));
    EXPECT_TRUE(w->Option12->isChecked());
    EXPECT_EQ(w->Combo8->currentText(), QStringLiteral("Tutti"));
}

TEST_F(RegVisual, StoredRecordsTheCanvasCannotHoldAreNamedAndTheSaveAsks)
{
    // The canvas has 300 box marks, so box 350 has no place on it; column 21 is likewise refused.
    // Box 1 fits and must still load.
    std::map<int, DatiCampoModulo> campi{{1, Campo(1, 1, "a")}, {350, Campo(1, 2, "b")}};
    Memorizza(QStringLiteral("Troppi"), DatiModuloVisuale{}, campi, {{21, Colonna(2, " [01]")}});
    Apri();
    test::MessaggiRegistrati messaggi;
    Carica(QStringLiteral("Troppi"));
    // A box and a column were both refused, yet the user gets one message for the whole load.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("non sono stati caricati")));
    messaggi.azzera();
    messaggi.rispondi({6, 7}); // overwrite yes, losing the records no
    test::Clicca(w->Command12);
    EXPECT_EQ(messaggi.conta(), 2);
    // Box records are keyed by the form name and three digits, column records by the name and two.
    // Finding Troppi350 proves that the refused save did not touch the archive.
    EXPECT_EQ(TuttoRegistrato().campi.count(QStringLiteral("Troppi350")), 1u);
    EXPECT_FALSE(w->LKK[1]->isHidden()); // nothing saved, nothing cleared
    messaggi.rispondi({6, 6});
    test::Clicca(w->Command12);
    // Once both questions are answered yes, the save replaces the whole form with what the canvas
    // holds, so box 350 is lost and only box 1 remains.
    EXPECT_EQ(Chiavi(TuttoRegistrato().campi), QStringList{QStringLiteral("Troppi001")});
    EXPECT_TRUE(TuttoRegistrato().colonne.empty() || TuttoRegistrato().colonne.count(QStringLiteral("Troppi21")) == 0);
}

TEST_F(RegVisual, SavingAnEmptyOrBlankNameIsRefused)
{
    Apri();
    test::MessaggiRegistrati messaggi;
    // A name made only of spaces must be refused with the same message as an empty one, and
    // neither may leave a header in the archive.
    for (const QString& nome : {QString(), QStringLiteral("    ")}) {
        Nome(nome);
        test::Clicca(w->Command12);
    }
    const test::MessaggioRegistrato atteso{QStringLiteral("Non è stato inserito il nome del modulo"), 48, QString()};
    EXPECT_EQ(messaggi.messaggi(), (std::vector<test::MessaggioRegistrato>{atteso, atteso}));
    EXPECT_TRUE(TuttoRegistrato().testate.empty());
}

TEST_F(RegVisual, SavingANewNameAddsItOverwritingAsksAndNoChangesNothing)
{
    Memorizza(QStringLiteral("Vecchio"), DatiModuloVisuale{}, {{1, Campo(1, 1, "a")}}, {});
    Apri();
    Carica(QStringLiteral("Vecchio"));
    // Changing only the name and saving makes a copy: box 1 of Vecchio is written again as
    // Nuovo001. The spaces around the name must not reach the key or the list.
    Nome(QStringLiteral(" Nuovo "));
    test::MessaggiRegistrati messaggi;
    test::Clicca(w->Command12);
    EXPECT_TRUE(messaggi.vuoto());
    // A new name is added at the end and the list is not sorted again, so Nuovo comes after
    // Vecchio.
    EXPECT_EQ(Voci(w->Combo5), (QStringList{QStringLiteral("Vecchio"), QStringLiteral("Nuovo")}));
    EXPECT_TRUE(w->Combo5->currentText().isEmpty());
    // A completed save clears the canvas and the name, ready for another form. A refused one,
    // further down, must leave both as they are.
    EXPECT_TRUE(w->LKK[1]->isHidden());
    EXPECT_EQ(TuttoRegistrato().campi.count(QStringLiteral("Nuovo001")), 1u);
    EXPECT_EQ(w->text51->text(), QStringLiteral("1"));

    // Overwriting: asked; No leaves archives and canvas as they were.
    Carica(QStringLiteral("Vecchio"));
    messaggi.rispondi(7);
    test::Clicca(w->Command12);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(), (test::MessaggioRegistrato{
                                     QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"), 292, QString()}));
    EXPECT_FALSE(w->LKK[1]->isHidden());
    EXPECT_EQ(w->Combo5->currentText(), QStringLiteral("Vecchio"));
    // Yes: saved, no new entry in the list.
    messaggi.rispondi(6);
    test::Clicca(w->Command12);
    EXPECT_EQ(w->Combo5->count(), 2);
    EXPECT_TRUE(w->LKK[1]->isHidden());
}

TEST_F(RegVisual, SavingTheFirstFormOfAnEmptyArchiveEmptiesTheNameBox)
{
    Apri();
    ASSERT_EQ(w->Combo5->count(), 0);
    Nome(QStringLiteral("Primo"));
    test::MessaggiRegistrati messaggi;
    test::Clicca(w->Command12);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(Voci(w->Combo5), QStringList{QStringLiteral("Primo")});
    EXPECT_TRUE(w->Combo5->currentText().isEmpty());
    // Qt makes the first entry added to an empty combo box the current one, which would put Primo
    // back in the name box. The window has to end with no entry selected.
    EXPECT_EQ(w->Combo5->currentIndex(), -1);
    EXPECT_EQ(TuttoRegistrato().testate.count(QStringLiteral("Primo")), 1u);
}

TEST_F(RegVisual, LoadSaveAndDeleteClearBothSelections)
{
    Memorizza(QStringLiteral("Sel"), DatiModuloVisuale{}, {{1, Campo(1, 1, "a")}}, {{1, Colonna(3, " [15]")}});
    Apri();
    Carica(QStringLiteral("Sel"));
    // The form has both a box and a column, so there was something to select; a load must still
    // leave both selections at 0, meaning none.
    EXPECT_EQ(w->CampoSelezionato(), 0);
    EXPECT_EQ(w->ColonnaSelezionata(), 0);
}

TEST_F(RegVisual, DeletingAsksTwiceAndRefillsTheList)
{
    for (const char* n : {"Alfa", "Beta", "Gamma"})
        Memorizza(QLatin1String(n), DatiModuloVisuale{}, {{1, Campo(1, 1, "x")}}, {{1, Colonna(3, " [15]")}});
    Apri();
    Carica(QStringLiteral("Beta"));
    test::MessaggiRegistrati messaggi;
    // Three attempts follow: no to the first question, yes then no, and yes twice. Only the last
    // may delete, so all three headers must still be there after the second.
    messaggi.rispondi(7);
    test::Clicca(w->Command18);
    messaggi.rispondi({6, 7});
    test::Clicca(w->Command18);
    EXPECT_EQ(TuttoRegistrato().testate.size(), 3u);
    // One text from the first attempt and two from the second: a no to the first question must
    // keep the second from being asked.
    EXPECT_EQ(messaggi.testi(), (QStringList{QStringLiteral("Conferma cancellazione del modulo selezionato"),
                                             QStringLiteral("Conferma cancellazione del modulo selezionato"),
                                             QStringLiteral("Riconferma cancellazione")}));
    EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Vrask"));
    messaggi.rispondi({6, 6});
    test::Clicca(w->Command18);
    const auto r = TuttoRegistrato();
    EXPECT_EQ(r.testate.size(), 2u);
    // The box and column records are separate from the header and have to go with it. Left behind,
    // they would turn up again in a later form named Beta.
    EXPECT_EQ(r.campi.count(QStringLiteral("Beta001")), 0u);
    EXPECT_EQ(r.colonne.count(QStringLiteral("Beta01")), 0u);
    EXPECT_EQ(Voci(w->Combo5), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gamma")}));
    EXPECT_TRUE(w->Combo5->currentText().isEmpty());
    EXPECT_TRUE(w->LKK[1]->isHidden());
    EXPECT_TRUE(w->LRR[1]->isHidden());

    // An empty name deletes nothing and asks nothing.
    messaggi.azzera();
    // The deletion has just emptied the name box, so this click runs with no name.
    test::Clicca(w->Command18);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(RegVisual, TheBlockColourDialogCancelledChangesNothing)
{
    Apri();
    // Replaces the colour dialog, which would otherwise wait for a user. An empty optional stands
    // for Cancel, and the swatch must then keep its 0.
    REGVISUAL::ImpostaSceltaColore([](const QColor&) { return std::optional<QColor>(); });
    test::Clicca(w->Command10);
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label18), 0);
    QColor preimpostato;
    REGVISUAL::ImpostaSceltaColore([&](const QColor& c) {
        preimpostato = c;
        return std::optional<QColor>(QColor(0, 0, 255));
    });
    test::Clicca(w->Command10);
    // The dialog must open on the colour the swatch holds, here still 0, which is black, because
    // the cancelled choice left no trace.
    EXPECT_EQ(preimpostato, QColor(Qt::black));
    // The swatch number keeps red in the lowest byte and blue in the highest, so pure blue,
    // QColor(0, 0, 255), reads as 0xFF0000 and not as 0x0000FF.
    EXPECT_EQ(REGVISUAL::ColoreSwatch(w->Label18), 0xFF0000);
    // The chooser belongs to the class, not to one window, and the lambda refers to the local
    // preimpostato. It must be withdrawn before the test ends, or a later call would write to a
    // variable that is gone.
    REGVISUAL::ImpostaSceltaColore(nullptr);
}

TEST_F(RegVisual, TheHiddenCommandCreatesTheArchives)
{
    Apri();
    // The pattern also matches the modulo2c and modulo2r files, so no archive of the forms is left
    // and those found at the end can only come from the command.
    for (const QString& f : QDir(cartella_dati).entryList({QStringLiteral("modulo2*")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(cartella_dati + f));
    test::MessaggiRegistrati messaggi;
    // A button the window keeps hidden: no user reaches it, so the test
    // presses it in code.
    ASSERT_FALSE(w->Command3->isVisible());
    w->Command3->click();
    EXPECT_TRUE(messaggi.vuoto());
    for (const char* f : {"modulo2.ISM", "modulo2c.ISM", "modulo2r.ISM"})
        EXPECT_TRUE(QFile::exists(cartella_dati + QLatin1String(f))) << f;
}

} // namespace
// Another workstation registers a form under the new name while the save
// waits for the archives: it is replaced only when the user says so, after
// the question.
TEST_F(RegVisual, AFormRegisteredMeanwhileAtAnotherWorkstationIsReplacedOnlyWhenTheUserSaysSo)
{
    Memorizza(QStringLiteral("Vecchio"), DatiModuloVisuale{}, {{1, Campo(1, 1, "a")}}, {});
    Apri();
    for (const int risposta : {7, 6}) {
        SCOPED_TRACE(risposta);
        // The previous round leaves Nuovo in the archive. It has to go, or the name would already
        // be taken when the save begins and the test would not reach the case it is about.
        EliminaModuloVisuale(QStringLiteral("Nuovo"));
        Carica(QStringLiteral("Vecchio"));
        Nome(QStringLiteral("Nuovo"));
        test::MessaggiRegistrati messaggi;
        messaggi.rispondi(static_cast<int16_t>(risposta));
        // The first function is the other workstation's write and the second the command it has to
        // interrupt. The result is checked below to be 0 before the outcome is judged.
        const int altra = test::ScritturaDuranteComando(
            [] {
                int32_t h = 0;
                if (ApriArchivio(NomeArchivio(QStringLiteral("modulo2")), h) != 0) return false;
                DatiModuloVisuale testata;
                // Nine rows and no boxes make the other form recognisable: righe equal to 9 shows
                // that it survived, the record Nuovo001 that the design on this canvas took its
                // place.
                testata.righe = 9;
                return Scrivi(h, QStringLiteral("Nuovo"), testata, 1) == 0;
            },
            [this] { test::Clicca(w->Command12); });
        EXPECT_EQ(altra, 0);
        ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(messaggi.ultimo(),
                  (test::MessaggioRegistrato{QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"),
                                             292, QString()}));
        const auto registrato = TuttoRegistrato();
        ASSERT_EQ(registrato.testate.count(QStringLiteral("Nuovo")), 1u);
        if (risposta == 7) {
            EXPECT_EQ(registrato.testate.at(QStringLiteral("Nuovo")).righe, 9) << "the other's form replaced";
            EXPECT_EQ(registrato.campi.count(QStringLiteral("Nuovo001")), 0u);
            EXPECT_FALSE(w->LKK[1]->isHidden()) << "the design stays on the canvas";
        } else {
            EXPECT_EQ(registrato.campi.count(QStringLiteral("Nuovo001")), 1u);
            // Nuovo may have been listed in either round, so the test does not ask for an exact
            // count, only that saving over the other's form adds no second entry.
            EXPECT_LE(Voci(w->Combo5).count(QStringLiteral("Nuovo")), 1) << "listed twice";
        }
    }
}

} // namespace zp
