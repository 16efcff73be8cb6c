// The visual designer's canvas and panel at work: selecting, dragging and
// resizing with the mouse (synthetic mouse events), inserting and deleting
// boxes, laying out the central columns, the panel's write-back, the
// block's corrections and the previews.
#include "FixtureModuliVisuali.h"

#include "output/Modali.h"
#include "output/ServerStampaProva.h"
#include "output/StampeRegistrate.h"
#include "platform/StampaSceltaStampante.h"
#include "platform/StampaAnteprima.h"
#include "platform/Stampanti.h"
#include "printforms/REGVISUAL.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace zp {
namespace {

const QColor kGiallo(0xFF, 0xFF, 0xC0);

// The texts of a page that are not empty, in drawing order.
QStringList Scritte(const PaginaStampa& pagina)
{
    QStringList r = pagina.righe();
    r.removeAll(QString());
    return r;
}

class RegVisualTela : public test::FixtureModuliVisuali {
protected:
    void SetUp() override
    {
        test::FixtureModuliVisuali::SetUp();
        Imposta_caratteri_di_prova(QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New")});
    }
    void TearDown() override
    {
        delete w;
        REGVISUAL::ImpostaSceltaColore(nullptr);
        Imposta_caratteri_di_prova(std::nullopt);
        test::FixtureModuliVisuali::TearDown();
    }
    // Opens the designer with a stored form of two boxes and two columns.
    REGVISUAL* ApriConModulo()
    {
        DatiModuloVisuale testata;
        testata.righe = 3;
        testata.colonne = 2;
        testata.x_righe = 1;
        testata.y_righe = 10;
        testata.bordi_righe = "Colonne";
        DatiCampoModulo primo = Campo(2, 3, "Primo");
        DatiCampoModulo secondo = Campo(8, 3, "");
        secondo.tipo_contenuto = 1;
        secondo.codice = " [12]";
        secondo.carattere = "Courier New";
        secondo.dimensione = "14";
        secondo.bordi = "Tutti";
        Memorizza(QStringLiteral("Prova"), testata, {{1, primo}, {2, secondo}},
                  {{1, Colonna(3, " [15]")}, {2, Colonna(4, " [18]")}});
        w = new REGVISUAL;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        test::utente::Attiva(w);
        Carica(QStringLiteral("Prova"));
        return w;
    }
    // The name typed in the name box, which Tab then leaves.
    void Carica(const QString& nome)
    {
        test::utente::Sostituisci(w->Combo5, nome);
        test::utente::Premi(Qt::Key_Tab);
    }
    static void Mouse(QWidget* bersaglio, QEvent::Type tipo, QPointF pixel, Qt::MouseButton pulsante,
                      Qt::MouseButtons premuti)
    {
        QMouseEvent e(tipo, pixel, bersaglio->mapToGlobal(pixel), pulsante, premuti, Qt::NoModifier);
        QCoreApplication::sendEvent(bersaglio, &e);
    }
    // A press and release at a point of the label: a click.
    static void Clic(QWidget* etichetta, QPointF pixel = QPointF(40, 8))
    {
        Mouse(etichetta, QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton);
        Mouse(etichetta, QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton);
    }
    static void Muovi(QWidget* etichetta, QPointF pixel, bool premuto)
    {
        Mouse(etichetta, QEvent::MouseMove, pixel, Qt::NoButton, premuto ? Qt::LeftButton : Qt::NoButton);
    }
    static void Scegli(QComboBox* combo, const QString& testo)
    {
        const int i = combo->findText(testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // A click into the field, then Tab to the next control.
    static void EsciDa(QWidget* campo)
    {
        test::utente::Clic(campo);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        test::utente::Premi(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), campo);
    }
    // A click on the tab of the page: "Selezione" (0) or "Anteprima" (1).
    void Scheda(int indice)
    {
        QTabBar* schede = w->TabPro1->tabBar();
        QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(indice).center());
        QApplication::processEvents();
    }
    QPointer<REGVISUAL> w;
};

TEST_F(RegVisualTela, AClickSelectsABoxAndFillsThePanel)
{
    ApriConModulo();
    Clic(w->LKK[2]);
    EXPECT_EQ(w->CampoSelezionato(), 2);
    EXPECT_EQ(w->ColonnaSelezionata(), 0);
    EXPECT_EQ(w->LKK[2]->Sfondo(), kGiallo);
    EXPECT_EQ(w->LKK[1]->Sfondo(), QColor(Qt::white));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("8,0"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("3,0"));
    EXPECT_EQ(w->combo2->currentText(), QStringLiteral("14"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("Tutti"));
    EXPECT_TRUE(w->Option5->isChecked());
    EXPECT_FALSE(w->Combo100->isHidden());
    EXPECT_EQ(w->Combo100->currentText().right(5), QStringLiteral(" [12]"));
    EXPECT_EQ(w->label100->text(), QStringLiteral("Codice"));
    // Filling the panel wrote nothing back.
    EXPECT_EQ(w->Modello().campi[2].bordi, "Tutti");

    // A column: its mark shows "X", the box loses its highlight, "H:" 0.5.
    Clic(w->LRR[2]);
    EXPECT_EQ(w->ColonnaSelezionata(), 2);
    EXPECT_EQ(w->CampoSelezionato(), 0);
    EXPECT_EQ(w->LRR[2]->text(), QStringLiteral("X"));
    EXPECT_EQ(w->LRR[1]->text(), QString());
    EXPECT_EQ(w->LKK[2]->Sfondo(), QColor(Qt::white));
    EXPECT_EQ(w->text3->text(), QStringLiteral("4,0"));
    EXPECT_EQ(w->text33->text(), QStringLiteral("0,5"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("4,0"));
}

TEST_F(RegVisualTela, DraggingTheSelectedBoxMovesItAndStoresItsPlaceRounded)
{
    ApriConModulo();
    EtichettaTela* e = w->LKK[1];
    Clic(e);
    const double left = e->Left(), top = e->Top();
    Muovi(e, QPointF(40, 8), false); // inside: no edge, arrow
    EXPECT_EQ(e->Puntatore(), 0);
    Mouse(e, QEvent::MouseButtonPress, QPointF(40, 8), Qt::LeftButton, Qt::LeftButton);
    Muovi(e, QPointF(60, 28), true); // 20 pixels = 300 twips each way
    EXPECT_DOUBLE_EQ(e->Left(), left + 300);
    EXPECT_DOUBLE_EQ(e->Top(), top + 300);
    EXPECT_EQ(e->Puntatore(), 99);
    EXPECT_DOUBLE_EQ(w->Modello().campi[1].x, 2.5);  // (1134 + 300) / 567 = 2.529
    EXPECT_DOUBLE_EQ(w->Modello().campi[1].y, 3.5);  // (1701 + 300) / 567 = 3.529
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2,5"));
    // Beyond the right border it stops at 11900 - W.
    Muovi(e, QPointF(40 + 2000, 8), true);
    EXPECT_DOUBLE_EQ(e->Left(), 11900 - e->Width());
    Mouse(e, QEvent::MouseButtonRelease, QPointF(40, 8), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(e->Puntatore(), 0);
    EXPECT_EQ(w->CampoSelezionato(), 1); // the release is a click
}

TEST_F(RegVisualTela, DraggingTheRightEdgeResizesTheBox)
{
    ApriConModulo();
    EtichettaTela* e = w->LKK[1];
    Clic(e);
    const double larghezza = e->Width(); // 4 cm = 2268 twips
    Muovi(e, QPointF(150, 8), false);   // 2250 twips: the right edge
    EXPECT_EQ(e->Puntatore(), 9);
    Mouse(e, QEvent::MouseButtonPress, QPointF(150, 8), Qt::LeftButton, Qt::LeftButton);
    Muovi(e, QPointF(170, 8), true); // 2550 twips
    EXPECT_DOUBLE_EQ(e->Width(), larghezza + (2550 - larghezza));
    EXPECT_DOUBLE_EQ(w->Modello().campi[1].larghezza, 4.5);
    Mouse(e, QEvent::MouseButtonRelease, QPointF(170, 8), Qt::LeftButton, Qt::NoButton);
    // The bottom edge: "s" with the vertical pointer.
    Muovi(e, QPointF(40, e->Height() / 15.0 - 0.5), false);
    EXPECT_EQ(e->Puntatore(), 7);
}

TEST_F(RegVisualTela, ABoxNotSelectedIgnoresTheMouseUntilTheClick)
{
    ApriConModulo();
    EtichettaTela* e = w->LKK[1];
    const Rettangolo prima = e->Rett();
    Mouse(e, QEvent::MouseButtonPress, QPointF(40, 8), Qt::LeftButton, Qt::LeftButton);
    Muovi(e, QPointF(80, 30), true);
    EXPECT_EQ(e->Rett(), prima);
    Mouse(e, QEvent::MouseButtonRelease, QPointF(80, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(e->Rett(), prima);
    EXPECT_EQ(w->CampoSelezionato(), 1);
    // The right button starts neither a drag nor a resize.
    Mouse(e, QEvent::MouseButtonPress, QPointF(40, 8), Qt::RightButton, Qt::RightButton);
    Muovi(e, QPointF(80, 30), false);
    EXPECT_EQ(e->Rett(), prima);
}

TEST_F(RegVisualTela, ResizingAColumnMovesTheBorderWithTheNext)
{
    ApriConModulo();
    EtichettaTela* uno = w->LRR[1];
    EtichettaTela* due = w->LRR[2];
    Clic(uno);
    const double fine = due->Left() + due->Width();
    const double px = uno->Width() / 15.0 - 1; // just inside the right edge
    Muovi(uno, QPointF(px, 5), false);
    EXPECT_EQ(uno->Puntatore(), 9);
    Mouse(uno, QEvent::MouseButtonPress, QPointF(px, 5), Qt::LeftButton, Qt::LeftButton);
    Muovi(uno, QPointF(px + 20, 5), true);
    EXPECT_NEAR(uno->Width(), 3 * 567 + 300 - 15, 1);
    EXPECT_NEAR(due->Left() + due->Width(), fine, 1e-9); // the block keeps its width
    EXPECT_DOUBLE_EQ(w->Modello().colonne[1].larghezza, CmDaTwip(uno->Width()));
    EXPECT_DOUBLE_EQ(w->Modello().colonne[2].larghezza, CmDaTwip(due->Width()));
    Mouse(uno, QEvent::MouseButtonRelease, QPointF(px + 20, 5), Qt::LeftButton, Qt::NoButton);
}

TEST_F(RegVisualTela, InsertingBoxes)
{
    ApriConModulo();
    // Nothing selected: top left of the visible part, 4.0 x 0.5 cm.
    w->ViewPort1->ImpostaScroll(1500);
    const double scroll = w->ViewPort1->Scroll();
    w->check52->setChecked(true); // ignored without a selection
    test::Clicca(w->Command5);
    ASSERT_EQ(w->CampoSelezionato(), 3);
    EXPECT_FALSE(w->LKK[3]->isHidden());
    EXPECT_EQ(w->LKK[3]->Sfondo(), kGiallo);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0,0"));
    EXPECT_EQ(w->text3->text(), QStringLiteral("4,0"));
    EXPECT_EQ(w->text33->text(), QStringLiteral("0,5"));
    EXPECT_EQ(w->Text2->text(), TestoCentimetri(CmDaTwip(scroll)));
    EXPECT_EQ(w->Modello().campi[3].definito, 1);
    EXPECT_TRUE(w->Modello().presente[3]);
    EXPECT_TRUE(w->Modello().campi[3].testo.empty());
    w->ViewPort1->ImpostaScroll(0);

    // "A destra" of the selected box.
    Clic(w->LKK[1]);
    test::Clicca(w->Command5);
    ASSERT_EQ(w->CampoSelezionato(), 4);
    EXPECT_DOUBLE_EQ(w->LKK[4]->Left(), w->LKK[1]->Left() + w->LKK[1]->Width());
    EXPECT_DOUBLE_EQ(w->LKK[4]->Top(), w->LKK[1]->Top());
    EXPECT_EQ(w->Modello().campi[4].carattere, "Arial"); // the panel's properties

    // "Testo + codice" without "Stesse dimensioni": 1 cm, then 283.5 twips.
    w->check52->setChecked(false);
    w->Check54->setChecked(true);
    Clic(w->LKK[1]);
    test::Clicca(w->Command5);
    ASSERT_EQ(w->CampoSelezionato(), 6);
    EXPECT_DOUBLE_EQ(w->LKK[5]->Height(), 567);
    EXPECT_DOUBLE_EQ(w->LKK[6]->Height(), 283.5);
    EXPECT_DOUBLE_EQ(w->LKK[6]->Top(), w->LKK[5]->Top() + 283.5);
    EXPECT_DOUBLE_EQ(w->Modello().campi[5].altezza, 1.0);
    EXPECT_EQ(w->Modello().campi[6].definito, 1);
}

TEST_F(RegVisualTela, AllSlotsInUseInsertNothing)
{
    ApriConModulo();
    for (int i = 1; i <= 300; ++i)
        w->Modello().presente[static_cast<size_t>(i)] = true;
    test::MessaggiRegistrati messaggi;
    test::Clicca(w->Command5);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_TRUE(w->LKK[3]->isHidden());
}

TEST_F(RegVisualTela, DeletingABox)
{
    ApriConModulo();
    test::MessaggiRegistrati messaggi;
    Clic(w->LRR[1]);
    test::Clicca(w->command6);
    Clic(w->LRR[2]);
    test::Clicca(w->command6);
    EXPECT_EQ(messaggi.testi(),
              (QStringList{QStringLiteral("Non è possibile eliminare le righe centrali. Inserirle di nuovo le righe "
                                          "centrali che si sostituiranno alle precedenti."),
                           QStringLiteral("Non è stato selezionato nessun campo")}));
    Clic(w->LKK[2]);
    test::Clicca(w->command6);
    EXPECT_TRUE(w->LKK[2]->isHidden());
    EXPECT_EQ(w->LKK[2]->Rett(), (Rettangolo{0, w->LKK[2]->Top(), 2265, 285}));
    EXPECT_FALSE(w->Modello().presente[2]);
    EXPECT_EQ(w->Modello().campi[2].definito, 0);
    EXPECT_EQ(w->CampoSelezionato(), 0);
    EXPECT_TRUE(w->Option6->isChecked());
    EXPECT_EQ(w->Combo100->currentIndex(), 0);
    // Saved, the form keeps only the other box.
    test::utente::Sostituisci(w->Combo5, QStringLiteral("Dopo"));
    QTest::mouseClick(w->Command12, Qt::LeftButton);
    EXPECT_EQ(Chiavi(TuttoRegistrato().campi).filter(QStringLiteral("Dopo")), QStringList{QStringLiteral("Dopo001")});
}

TEST_F(RegVisualTela, LayingOutTheCentralColumns)
{
    ApriConModulo();
    w->text51->setText(QStringLiteral("3"));
    w->text52->setText(QStringLiteral("4"));
    w->text53->setText(QStringLiteral("1"));
    w->text54->setText(QStringLiteral("10"));
    test::MessaggiRegistrati messaggi;
    messaggi.rispondi(7); // columns exist: No changes nothing
    test::Clicca(w->Command7);
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 292);
    EXPECT_TRUE(w->LRR[3]->isHidden());
    EXPECT_FALSE(w->ViewPort1->GuidaVisibile());

    messaggi.azzera();
    test::Clicca(w->Command7);
    ASSERT_EQ(messaggi.conta(), 2);
    EXPECT_EQ(messaggi.ultimo().stile, 64);
    EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("Vengono inserite 4 colonne nella posizione X  Y")));
    const double sinistre[] = {567, 3345.3, 6123.6, 8901.9};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(w->LRR[static_cast<size_t>(k)]->isHidden());
        EXPECT_NEAR(w->LRR[static_cast<size_t>(k)]->Left(), sinistre[k - 1], 1e-6);
        EXPECT_NEAR(w->LRR[static_cast<size_t>(k)]->Width(), 2778.3, 1e-6);
        EXPECT_EQ(w->LRR[static_cast<size_t>(k)]->Height(), 283);
        EXPECT_DOUBLE_EQ(w->Modello().colonne[static_cast<size_t>(k)].larghezza, 4.9);
        EXPECT_EQ(w->Modello().colonne[static_cast<size_t>(k)].tipo_contenuto, 2);
        EXPECT_EQ(w->Modello().colonne[static_cast<size_t>(k)].carattere, "Courier New");
        EXPECT_EQ(w->Modello().colonne[static_cast<size_t>(k)].dimensione, "10");
    }
    EXPECT_TRUE(w->ViewPort1->GuidaVisibile());
    EXPECT_NEAR(w->ViewPort1->GuidaX2(), 11680.2, 1e-6);
    EXPECT_NEAR(w->ViewPort1->GuidaY(), 5670 + 750, 1e-6);
    EXPECT_EQ(w->CampoSelezionato(), 0);
    EXPECT_EQ(w->ColonnaSelezionata(), 0);

    // A width of zero or less is refused and nothing changes.
    w->text53->setText(QStringLiteral("0"));
    w->text54->setText(QStringLiteral("0,1"));
    messaggi.azzera();
    test::Clicca(w->Command7);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_NEAR(w->LRR[1]->Width(), 2778.3, 1e-6);
    EXPECT_DOUBLE_EQ(w->Modello().colonne[1].larghezza, 4.9);
}

TEST_F(RegVisualTela, PanelChangesReachTheSelectedElementOnly)
{
    ApriConModulo();
    Clic(w->LKK[1]);
    Scegli(w->Combo3, QStringLiteral("In basso"));
    EXPECT_EQ(w->Modello().campi[1].bordi, "In basso");
    Scegli(w->combo2, QStringLiteral("20"));
    EXPECT_EQ(w->Modello().campi[1].dimensione, "20");
    EXPECT_EQ(w->LKK[1]->font().pointSizeF(), 20);
    test::Clicca(w->Check1);
    EXPECT_EQ(w->Modello().campi[1].grassetto, 1);
    EXPECT_TRUE(w->LKK[1]->font().bold());
    w->text100->setText(QStringLiteral("Nuovo testo"));
    emit w->text100->textEdited(w->text100->text());
    EXPECT_EQ(w->Modello().campi[1].testo, "Nuovo testo");
    EXPECT_EQ(w->LKK[1]->text(), QStringLiteral("Nuovo testo"));
    test::Clicca(w->Option4);
    EXPECT_EQ(w->Modello().campi[1].posizione, 2);

    // With a column selected, borders, "Coda" and pictures change nothing.
    Clic(w->LRR[1]);
    const ColonnaVisuale prima = w->Modello().colonne[1];
    Scegli(w->Combo3, QStringLiteral("Tutti"));
    test::Clicca(w->Option3);
    test::Clicca(w->Check4);
    EXPECT_EQ(w->Modello().colonne[1], prima);
    Scegli(w->Combo4, QStringLiteral("Centro"));
    EXPECT_EQ(w->Modello().colonne[1].allineamento, "Centro");

    // "Codice" empties the text; "Testo" afterwards keeps the code chosen.
    Clic(w->LKK[1]);
    test::Clicca(w->Option5);
    EXPECT_TRUE(w->text100->text().isEmpty());
    EXPECT_EQ(w->Modello().campi[1].tipo_contenuto, 1);
    Scegli(w->Combo100, w->Combo100->itemText(w->Catalogo().IndiceDelCodice(QStringLiteral(" [05]"))));
    EXPECT_EQ(w->Modello().campi[1].codice, " [05]");
    test::Clicca(w->Option6);
    EXPECT_EQ(w->Combo100->currentText().right(5), QStringLiteral(" [05]"));
    EXPECT_TRUE(w->text100->text().isEmpty());
}

TEST_F(RegVisualTela, ColoursPictureListAndPlacementOptions)
{
    QDir(cartella_dati).mkpath(QStringLiteral("ImmaginiModuli"));
    QFile f(cartella_dati + QStringLiteral("ImmaginiModuli/logo.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ApriConModulo();
    Clic(w->LKK[1]);
    REGVISUAL::ImpostaSceltaColore([](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); });
    test::Clicca(w->Command1);
    EXPECT_EQ(w->Modello().campi[1].colore_bordo, 0xFF);
    REGVISUAL::ImpostaSceltaColore([](const QColor&) { return std::optional<QColor>(); });
    test::Clicca(w->command8); // cancelled: nothing
    EXPECT_EQ(w->Modello().campi[1].colore_carattere, 0);

    test::Clicca(w->Check4);
    EXPECT_EQ(w->combo250->count(), 1);
    EXPECT_EQ(w->Modello().campi[1].immagine, 1);
    EXPECT_TRUE(w->Modello().campi[1].file_immagine.empty());
    Scegli(w->combo250, QStringLiteral("logo.bmp"));
    EXPECT_EQ(w->Modello().campi[1].file_immagine, "logo.bmp");
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w->combo250, &canc);
    EXPECT_EQ(w->Modello().campi[1].immagine, 1);
    EXPECT_TRUE(w->Modello().campi[1].file_immagine.empty());

    test::Clicca(w->check52);
    EXPECT_FALSE(w->check53->isEnabled());
    EXPECT_FALSE(w->check53->isChecked());
    test::Clicca(w->check52);
    EXPECT_TRUE(w->check53->isEnabled());
    EXPECT_FALSE(w->check53->isChecked());

    // The form's name takes no apostrophe, typed or pasted (a paste that
    // holds one is refused whole).
    test::MessaggiRegistrati messaggi;
    struct Caso {
        const char* digitato;
        const char* incollato;
        const char* atteso;
        int beep;
    } casi[] = {{"No'me", nullptr, "Nome", 1}, {"Nome", "l'altro", "Nome", 1}, {"Nome", " 2", "Nome 2", 0}};
    for (const Caso& c : casi) {
        messaggi.azzera();
        w->Combo5->setFocus(Qt::MouseFocusReason);
        w->Combo5->clearEditText();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.digitato));
        if (c.incollato) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.incollato));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(w->Combo5->currentText(), QString::fromUtf8(c.atteso)) << c.digitato;
        EXPECT_EQ(messaggi.beep(), c.beep) << c.digitato;
    }
}

TEST_F(RegVisualTela, GeometryFieldsAndBlockCorrections)
{
    ApriConModulo();
    Clic(w->LKK[1]);
    w->Text1->setText(QStringLiteral("25"));
    EsciDa(w->Text1);
    EXPECT_DOUBLE_EQ(w->LKK[1]->Left(), 14175);
    EXPECT_EQ(w->Modello().campi[1].x, 25);
    EXPECT_TRUE(w->Text1->isReadOnly());
    // One decimal: a second is refused as it is typed, after a comma or a
    // point, and what the field shows is what the box takes.
    const struct {
        QLineEdit* campo;
        const char* digitato;
        const char* mostrato;  // as typed
        const char* uscendo;   // once left
        double CampoVisuale::*misura;
        double valore;
    } misure[] = {{w->text3, "3,14", "3,1", "3,1", &CampoVisuale::larghezza, 3.1},
                  {w->text33, "2.55", "2.5", "2,5", &CampoVisuale::altezza, 2.5}};
    for (const auto& m : misure) {
        SCOPED_TRACE(m.digitato);
        test::MessaggiRegistrati battute;
        test::utente::Clic(m.campo);
        test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
        test::utente::Digita(QLatin1String(m.digitato));
        EXPECT_EQ(m.campo->text(), QLatin1String(m.mostrato));
        EXPECT_EQ(battute.beep(), 1);
        test::utente::Premi(Qt::Key_Tab);
        EXPECT_TRUE(battute.vuoto()) << battute.testi().join(u'|').toStdString();
        EXPECT_EQ(m.campo->text(), QLatin1String(m.uscendo));
        EXPECT_DOUBLE_EQ(w->Modello().campi[1].*m.misura, m.valore);
    }
    // Up to 99 cm: a third whole digit is refused with a beep as it is
    // typed, and leaving the field tells nothing: the box takes the 99 cm
    // that were taken.
    {
        test::MessaggiRegistrati troppo;
        QTest::mouseDClick(w->text3, Qt::LeftButton, {}, w->text3->rect().center());
        ASSERT_FALSE(w->text3->isReadOnly());
        test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
        test::utente::Digita(QStringLiteral("993"));
        EXPECT_EQ(w->text3->text(), QStringLiteral("99"));
        EXPECT_EQ(troppo.beep(), 1);
        test::utente::Premi(Qt::Key_Tab);
        EXPECT_TRUE(troppo.vuoto()) << troppo.testi().join(u'|').toStdString();
        EXPECT_NE(QApplication::focusWidget(), w->text3);
        EXPECT_DOUBLE_EQ(w->Modello().campi[1].larghezza, 99);
    }
    // A box of a stored form 3.14 cm wide: the next move over it, selected,
    // stores its geometry rounded.
    w->Modello().campi[1].larghezza = 3.14;
    w->LKK[1]->ImpostaWidth(3.14 * 567);
    Muovi(w->LKK[1], QPointF(20, 5), false);
    EXPECT_DOUBLE_EQ(w->Modello().campi[1].larghezza, 3.1);
    // A read-only field is made editable by a double-click while a box is
    // selected; with a column selected the double-click does nothing.
    Clic(w->LRR[1]);
    w->CampoGeometria_DoppioClic(w->Text1);
    EXPECT_TRUE(w->Text1->isReadOnly());
    Clic(w->LKK[1]);
    w->CampoGeometria_DoppioClic(w->Text1);
    EXPECT_FALSE(w->Text1->isReadOnly());

    test::MessaggiRegistrati messaggi;
    struct Caso {
        QLineEdit* campo;
        const char* valore;
        const char* atteso;
        int beep;
    } casi[] = {{w->text51, "0", "1", 1},     {w->text51, "7", "7", 0},      {w->text52, "0", "1", 1},
                {w->text52, "25", "20", 1},   {w->text52, "20", "20", 0},    {w->text53, "18", "18", 0},
                {w->text53, "18,5", "0,0", 1}, {w->text54, "28,5", "0,0", 1},   {w->text54, "28", "28", 0}};
    for (const auto& c : casi) {
        messaggi.azzera();
        c.campo->setText(QLatin1String(c.valore));
        EsciDa(c.campo);
        EXPECT_EQ(c.campo->text(), QLatin1String(c.atteso)) << c.valore;
        EXPECT_EQ(messaggi.beep(), c.beep) << c.valore;
        EXPECT_TRUE(messaggi.vuoto());
    }
}

// The central block's rows and columns are whole numbers: digits only, at
// most three for the rows and two for the columns; any other key, and a
// digit beyond them, is refused with a beep as it is typed, and a paste
// that would not be all digits within them is refused whole. Leaving the
// field then corrects only what its rule corrects.
TEST_F(RegVisualTela, TheBlocksRowsAndColumnsTakeWholeNumbersOnly)
{
    ApriConModulo();
    const struct {
        QLineEdit* campo;
        bool incolla;
        const char* testo;
        const char* mostrato;  // as it is typed or pasted
        int beep;
        const char* uscendo;   // once left
    } casi[] = {
        {w->text51, false, "a3b", "3", 2, "3"},
        {w->text51, false, "-3", "3", 1, "3"},
        {w->text51, false, "2.5", "25", 1, "25"},
        {w->text51, false, "2,5", "25", 1, "25"},
        {w->text51, false, "1234", "123", 1, "123"},
        {w->text51, true, "2.5", "", 1, "1"},
        {w->text51, true, "100", "100", 0, "100"},
        {w->text52, false, "123", "12", 1, "12"},
        {w->text52, false, "25", "25", 0, "20"},
        {w->text52, true, "-3", "", 1, "1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo->objectName().toStdString()) + (c.incolla ? " pasted " : " typed ") + c.testo);
        test::utente::Clic(c.campo);
        test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
        test::utente::Premi(Qt::Key_Backspace);
        test::MessaggiRegistrati messaggi;
        if (c.incolla)
            test::Incolla(c.campo, QString::fromLatin1(c.testo));
        else
            test::Digita(c.campo, QString::fromLatin1(c.testo));
        EXPECT_EQ(c.campo->text(), QLatin1String(c.mostrato));
        EXPECT_EQ(messaggi.beep(), c.beep);
        test::utente::Premi(Qt::Key_Tab);
        EXPECT_EQ(c.campo->text(), QLatin1String(c.uscendo));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    }
}


// The preview's print on real queues: a queue that refuses the job is
// reported and the designer keeps its preview; a queue that takes it
// receives the form.
TEST_F(RegVisualTela, ThePreviewsPrintOnARefusingQueueIsReported)
{
    test::ServerStampaProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const QString rifiuta = QStringLiteral("Rifiuta"), ufficio = QStringLiteral("Ufficio");
    ASSERT_TRUE(server.CodaSuFile(ufficio, QStringLiteral("modulo.pdf")) && server.CodaNulla(rifiuta) &&
                server.Comando(QStringLiteral("cupsreject"), {rifiuta}))
        << server.UltimoComando().toStdString();
    test::ServizioStampaDiProva servizio(server.socket());
    test::MessaggiRegistrati messaggi;
    QString coda = rifiuta;
    test::AlOgniModale<StampaSceltaStampante> domanda([&coda](StampaSceltaStampante* s) {
        s->Stampanti()->setCurrentText(coda);
        test::Clicca(s->Ok());
    });
    ApriConModulo();
    Scheda(1);
    test::Clicca(w->Command17);
    EXPECT_EQ(domanda.aperti(), 1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La stampa su Rifiuta non è riuscita")});
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->VS->documento().numeroPagine(), 1);
    EXPECT_TRUE(server.LavoriInSospeso(rifiuta).isEmpty());

    messaggi.azzera();
    coda = ufficio;
    test::Clicca(w->Command17);
    EXPECT_EQ(domanda.aperti(), 2);
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_TRUE(server.AttendiCompletati(ufficio, 1)) << server.Log().toStdString();
    EXPECT_TRUE(test::TestoPdf(server.Uscita(QStringLiteral("modulo.pdf"))).contains(QStringLiteral("Primo")));
}

// A box inserted and not yet saved is in the preview the tab then shows:
// the focus, on the page that goes, never passes through the name box,
// whose leaving would load the stored form over the work.
TEST_F(RegVisualTela, TheTabOfThePreviewShowsTheBoxJustInserted)
{
    ApriConModulo();
    Clic(w->LKK[1]);
    test::Clicca(w->Command5);
    ASSERT_EQ(w->CampoSelezionato(), 3);
    test::utente::Clic(w->text100);
    QTest::keyClicks(w->text100, QStringLiteral("Nuovo"));
    ASSERT_EQ(w->Modello().campi[3].testo, "Nuovo");
    test::MessaggiRegistrati messaggi;
    Scheda(1);
    EXPECT_EQ(w->TabPro1->currentIndex(), 1);
    EXPECT_TRUE(w->Modello().presente[3]);
    EXPECT_TRUE(Scritte(w->VS->documento().pagine()[0]).contains(QStringLiteral("Nuovo")));
    Scheda(0);
    EXPECT_EQ(w->TabPro1->currentIndex(), 0);
    EXPECT_FALSE(w->LKK[3]->isHidden());
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(RegVisualTela, LoadingClearsTheColumnSelection)
{
    ApriConModulo();
    Memorizza(QStringLiteral("Altro"), DatiModuloVisuale{}, {}, {{1, Colonna(5, " [01]")}, {2, Colonna(6, " [02]")}});
    Clic(w->LRR[2]);
    Carica(QStringLiteral("Altro"));
    EXPECT_EQ(w->ColonnaSelezionata(), 0);
    const ColonnaVisuale prima = w->Modello().colonne[2];
    Scegli(w->Combo4, QStringLiteral("Centro"));
    EXPECT_EQ(w->Modello().colonne[2], prima);
}

TEST_F(RegVisualTela, PreviewInCodesAndFilledModeAndItsPrint)
{
    ApriConModulo();
    Scheda(1);
    const DocumentoStampa& d = w->VS->documento();
    ASSERT_EQ(d.numeroPagine(), 1);
    EXPECT_EQ(Scritte(d.pagine()[0]), (QStringList{QStringLiteral("Primo"), QStringLiteral(" [12]"),
                                                  QStringLiteral(" [15]"), QStringLiteral(" [18]")}));
    test::Clicca(w->Command15);
    EXPECT_EQ(Scritte(w->VS->documento().pagine()[0]),
              (QStringList{QStringLiteral("Primo"), QStringLiteral("*****"), QStringLiteral("**********"),
                           QStringLiteral("**********"), QStringLiteral("**********"), QStringLiteral("**********"),
                           QStringLiteral("**********"), QStringLiteral("**********")}));
    // Back to the tab: codes mode again.
    Scheda(0);
    Scheda(1);
    ASSERT_EQ(w->TabPro1->currentIndex(), 1);
    EXPECT_EQ(Scritte(w->VS->documento().pagine()[0]).size(), 4);

    test::StampeRegistrate stampe;
    test::Clicca(w->Command17);
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(Scritte(stampe.ultima().pagine.at(0)).first(), QStringLiteral("Primo"));
}

} // namespace
} // namespace zp

namespace zp {
namespace {

// The form's name refuses the apostrophe wherever the key arrives: after a
// click into the box (the focus then on the box itself), and in a paste.
TEST_F(RegVisualTela, NameRefusesTheApostropheAfterAClickAndInAPaste)
{
    struct Caso {
        const char* descrizione;
        const char* appunti; // nullptr: typed, else pasted with Ctrl+V
        const char* tasti;
        const char* nome;    // the box afterwards
        int beep;
    };
    const Caso casi[] = {
        {"typed after a click", nullptr, "Mod'ello d'esempio", "Modello desempio", 2},
        {"typed, no apostrophe", nullptr, "Ricevuta", "Ricevuta", 0},
        {"pasted with an apostrophe", "Condomini d'Italia", "", "", 1},
        {"pasted without", "Condomini", "", "Condomini", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        w = new REGVISUAL;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        test::utente::Attiva(w);
        test::MessaggiRegistrati messaggi;
        QTest::mouseClick(w->Combo5->lineEdit(), Qt::LeftButton);
        QApplication::processEvents();
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_TRUE(fuoco == w->Combo5 || fuoco == w->Combo5->lineEdit());
        if (c.appunti) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.appunti));
            QTest::keyClick(fuoco, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(fuoco, QString::fromUtf8(c.tasti));
        }
        EXPECT_EQ(w->Combo5->currentText(), QString::fromUtf8(c.nome));
        EXPECT_EQ(messaggi.beep(), c.beep);
        EXPECT_TRUE(messaggi.vuoto());
        delete w;
        w = nullptr;
    }
}

} // namespace
} // namespace zp
