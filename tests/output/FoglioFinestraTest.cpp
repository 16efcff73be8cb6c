// The window and its sheet on screen: load, zoom, grid, borders panel,
// typing, keys, clipboard, the cell menu, and the sheet printed.
#include "FoglioTestSupporto.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include "output/FoglioDialoghi.h"
#include "platform/FoglioStampa.h"
#include "platform/FoglioVista.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPdfWriter>
#include <QToolBar>
#include <QToolButton>

namespace zp {
namespace {

using test::FoglioTest;

// Drives the sheet's window through keys, clicks and mouse events, and checks the results mostly
// on the FoglioModello behind it. Input goes in by two ways: the shared test helpers, or events
// built here and sent straight to a widget, which skips the normal focus handling, so the caller
// must name the right target. Keys for a cell being edited go to the view's editor, and mouse
// events go to its viewport in viewport coordinates. The last two tests need no window: they split
// a model into pages and print one to a PDF file.
void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = {})
{
    // Only the press is sent, with no release. Delivery is synchronous, so the event can live on
    // the stack and the caller can check the effect at once.
    QKeyEvent premuto(QEvent::KeyPress, tasto, mod, testo);
    QApplication::sendEvent(w, &premuto);
}

// A click on the toolbar's button of `chiave`.
void ClicSullaBarra(Foglio* f, const QString& chiave)
{
    QAction* azione = f->findChild<QAction*>(chiave);
    // A failed ASSERT leaves only this helper, and the calling test goes on without the click.
    ASSERT_NE(azione, nullptr) << chiave.toStdString();
    auto* pulsante = qobject_cast<QToolButton*>(f->Toolbar1()->widgetForAction(azione));
    ASSERT_NE(pulsante, nullptr) << chiave.toStdString();
    test::Clicca(pulsante);
}

TEST_F(FoglioTest, CaricamentoDellaFinestra)
{
    Foglio* f = Carica_foglio();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Foglio elettronico"));
    EXPECT_EQ(f->objectName(), QStringLiteral("Foglio"));
    EXPECT_EQ(f->F1Book1()->objectName(), QStringLiteral("F1Book1"));
    QStringList zoom;
    for (int i = 0; i < f->Combo1()->count(); ++i)
        zoom << f->Combo1()->itemText(i);
    EXPECT_EQ(zoom, (QStringList{"25", "50", "60", "70", "80", "90", "100", "150", "200", "300", "400"}));
    // Entries count from 0, so index 6 is "100", the same as the zoom of the view.
    EXPECT_EQ(f->Combo1()->currentIndex(), 6);
    EXPECT_EQ(f->F1Book1()->Zoom(), 100);
    EXPECT_EQ(f->Text1()->text(), QStringLiteral("Foglio1"));
    EXPECT_EQ(f->Modello().TitoloCartella(), QStringLiteral("Foglio1"));
    EXPECT_EQ(f->Modello().NomeFoglio(), QStringLiteral("Foglio1"));
    EXPECT_EQ(f->griglia_visibile(), 1);
    EXPECT_EQ(f->bordi_visibili(), 0);
    EXPECT_EQ(f->foglio_modificato(), 0);
    EXPECT_FALSE(f->Frame1()->isVisible());
    EXPECT_EQ(f->Modello().CaratterePredefinito().nome, QStringLiteral("arial"));
    EXPECT_EQ(f->Modello().CaratterePredefinito().dimensione, 10);
    // The toolbar's keys, with their tooltips.
    QStringList chiavi;
    // Actions without an object name, such as separators, are left out of the comparison.
    for (QAction* a : f->Toolbar1()->actions())
        if (!a->objectName().isEmpty())
            chiavi << a->objectName() + u'=' + a->toolTip();
    EXPECT_EQ(chiavi.join(u'|'),
              QStringLiteral("p1=Nuovo|p2=Apri|p3=Salva|p4=Stampa|p5=Taglia|p6=Copia|p7=Incolla|p8=Ordina|p9=Ordina|"
                             "p10=Font|p11=Colore sfondo|p12=Allinea a sinistra|p13=Centra|p14=Allinea a destra|"
                             "p15=Centra fra le celle|p16=Griglia|p17=Bordi|p19=Excel"));
    // The twelve buttons share one object name, so tests that need a single one take it with bordo
    // and its index.
    EXPECT_EQ(f->findChildren<QToolButton*>(QStringLiteral("bordo")).size(), 12);
}

TEST_F(FoglioTest, NumeriNeiFormatiDelProgramma)
{
    FoglioModello& f = F1Book1();
    f.ImpostaNumero(1, 1, 1234.5);
    f.ImpostaNumero(2, 1, -1234.5);
    f.ImpostaNumero(3, 1, 0.1234);
    f.ImpostaNumero(4, 1, 1234567.891);
    f.Seleziona(1, 1, 2, 1);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0,00"));
    f.Seleziona(3, 1, 3, 1);
    f.ImpostaFormatoNumero(QStringLiteral("##0,0%"));
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("-1.234,50"));
    // The percent format multiplies by 100 before rounding: 0.1234 becomes 12,34 and is shown as
    // 12,3%.
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("12,3%"));
    // Row 4 was in neither selection, so it still shows all its decimals and no thousands
    // separators. Once "#.##0" is set it is rounded to 1.234.568.
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("1234567,891"));
    f.Seleziona(4, 1, 4, 1);
    f.ImpostaFormatoNumero(QStringLiteral("#.##0"));
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("1.234.568"));
}

TEST_F(FoglioTest, IlMenuDiTestoDellaFinestraPrincipale)
{
    QStringList campi;
    // Must be set before the window and the dialogs are built, because they hand over their text
    // fields while being created. Each field is noted with its parent's name, since several of
    // them are called Text1.
    Foglio::ImpostaMenuTesto([&](QWidget* campo) { campi << campo->parentWidget()->objectName() + u'.' + campo->objectName(); });
    Carica_foglio();
    FoglioModello f;
    { FOGLIO2 d(f); }
    { tipo_misura_foglio = 1; fogliod1 d(f); }
    { fogliod2 d(f); }
    // The list follows the order of construction, and FOGLIO2 hands over two fields.
    EXPECT_EQ(campi, (QStringList{"Foglio.Text1", "FOGLIO2.Text1", "FOGLIO2.Text2", "fogliod1.Text1", "fogliod2.Text1"}));
}

TEST_F(FoglioTest, ZoomSoloDaUnaVoceScelta)
{
    Foglio* f = Carica_foglio();
    test::MostraPerClic(f);
    QComboBox* zoom = f->Combo1();
    // The first entry is "25", a value different from the starting 100, so the change can be seen.
    test::ScegliDallElenco(zoom, zoom->itemText(0));
    EXPECT_EQ(f->F1Book1()->Zoom(), 25);
    test::ScriviNelCampo(zoom->lineEdit(), QStringLiteral("150"));
    EXPECT_EQ(f->F1Book1()->Zoom(), 25) << "typing does not change the zoom";
    // A text typed, an entry's or not, and left with Tab or confirmed with
    // Enter chooses nothing.
    const struct {
        const char* testo;
        Qt::Key tasto;
    } digitati[] = {{"150", Qt::Key_Tab}, {"300", Qt::Key_Return}, {"abc", Qt::Key_Return}, {"0", Qt::Key_Return}};
    // The texts include two that are entries of the list and two that are not. With each of them
    // the zoom stays at 25, the last one really chosen.
    for (const auto& d : digitati) {
        test::ScriviNelCampo(zoom->lineEdit(), QLatin1String(d.testo));
        QTest::keyClick(zoom->lineEdit(), d.tasto);
        // Lets queued events run first, so that a zoom changed with a delay would still be caught.
        QApplication::processEvents();
        EXPECT_EQ(f->F1Book1()->Zoom(), 25) << d.testo;
    }
    // The arrows take the entry next to the current one, whatever was
    // typed.
    test::ScegliDallElenco(zoom, QStringLiteral("50"));
    EXPECT_EQ(f->F1Book1()->Zoom(), 50);
    test::ScriviNelCampo(zoom->lineEdit(), QStringLiteral("25"));
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(f->F1Book1()->Zoom(), 25);
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_EQ(f->F1Book1()->Zoom(), 50);
}

// The grid button flips one flag and sets both the screen grid and the printed grid from it. The
// borders button shows and hides the panel whose buttons act on the selection.
TEST_F(FoglioTest, GrigliaEPannelloDeiBordi)
{
    Foglio* f = Carica_foglio();
    test::MostraPerClic(f);
    FoglioModello& m = f->Modello();
    ClicSullaBarra(f, QStringLiteral("p16"));
    EXPECT_EQ(f->griglia_visibile(), 0);
    EXPECT_FALSE(m.GrigliaSchermo());
    EXPECT_FALSE(m.GrigliaStampata());
    // The print settings may print the grid on their own; the next press
    // sets both from the flag.
    m.ImpostaGrigliaStampata(true);
    // The flag is 0 here while the printed grid is on. Both end up on, which would fail if the
    // button flipped each setting by itself.
    ClicSullaBarra(f, QStringLiteral("p16"));
    EXPECT_EQ(f->griglia_visibile(), 1);
    EXPECT_TRUE(m.GrigliaSchermo());
    EXPECT_TRUE(m.GrigliaStampata());

    ClicSullaBarra(f, QStringLiteral("p17"));
    EXPECT_EQ(f->bordi_visibili(), 1);
    EXPECT_TRUE(f->Frame1()->isVisible());
    // Index 9 then 10: double lines above and below; index 0 takes all away.
    m.Seleziona(3, 2, 3, 3);
    test::Clicca(f->bordo(9));
    test::Clicca(f->bordo(10));
    // Checked after both clicks, so it also shows that setting the lower border leaves the upper
    // one in place.
    EXPECT_EQ(m.Stile(3, 2).alto, (FoglioBordo{6, 4}));
    EXPECT_EQ(m.Stile(3, 3).basso, (FoglioBordo{6, 4}));
    test::Clicca(f->bordo(0));
    // A default FoglioBordo stands for no border at all.
    EXPECT_EQ(m.Stile(3, 2).alto, FoglioBordo{});
    EXPECT_EQ(m.Stile(3, 3).basso, FoglioBordo{});
    ClicSullaBarra(f, QStringLiteral("p17"));
    EXPECT_FALSE(f->Frame1()->isVisible());
}

TEST_F(FoglioTest, AllineamentiEOrdinamentiDellaBarra)
{
    Foglio* f = Carica_foglio();
    test::MostraPerClic(f);
    FoglioModello& m = f->Modello();
    m.ImpostaNumero(1, 1, 3);
    m.ImpostaNumero(2, 1, 1);
    m.ImpostaNumero(3, 1, 2);
    m.Seleziona(1, 1, 3, 1);
    // Each button is paired with the horizontal code it must store. The vertical code stays 2 and
    // wrapping stays off for all four.
    const std::pair<const char*, int16_t> allineamenti[] = {{"p12", 2}, {"p13", 3}, {"p14", 4}, {"p15", 7}};
    for (const auto& [chiave, codice] : allineamenti) {
        ClicSullaBarra(f, QLatin1String(chiave));
        EXPECT_EQ(m.Stile(2, 1).orizzontale, codice);
        EXPECT_EQ(m.Stile(2, 1).verticale, 2);
        EXPECT_FALSE(m.Stile(2, 1).a_capo);
    }
    // The column holds 3, 1, 2. The first button sorts it ascending to 1, 2, 3 and the second
    // descending, which brings 3 back to the top.
    ClicSullaBarra(f, QStringLiteral("p8"));
    EXPECT_EQ(m.Numero(1, 1), 1);
    EXPECT_EQ(m.Numero(3, 1), 3);
    ClicSullaBarra(f, QStringLiteral("p9"));
    EXPECT_EQ(m.Numero(1, 1), 3);
}

TEST_F(FoglioTest, IlNomeDelFoglioAllUscitaDalCampo)
{
    Foglio* f = Carica_foglio();
    // The window must be active for Tab to move the focus, and leaving the field is what makes the
    // name take effect.
    zp::test::utente::Attiva(f);
    zp::test::utente::Sostituisci(f->Text1(), QStringLiteral("Rendiconto 2024"));
    zp::test::utente::Premi(Qt::Key_Tab);
    // The one field sets both the title of the workbook and the name of the sheet.
    EXPECT_EQ(f->Modello().TitoloCartella(), QStringLiteral("Rendiconto 2024"));
    EXPECT_EQ(f->Modello().NomeFoglio(), QStringLiteral("Rendiconto 2024"));
}

TEST_F(FoglioTest, ScritturaNelleCelleDaTastiera)
{
    Foglio* f = Carica_foglio();
    FoglioVista* v = f->F1Book1();
    FoglioModello& m = f->Modello();
    m.ImpostaCellaAttiva(2, 2);
    // Typing starts the edit; Enter confirms and moves down.
    Tasto(v, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    // Stops the test here if no edit has begun, because the next lines send keys to the editor.
    ASSERT_TRUE(v->StaModificando());
    // After the first character the keys go to the editor and no longer to the view, as sendEvent
    // does not follow the focus.
    Tasto(v->Editor(), Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    // The decimal point of the keypad types the comma.
    Tasto(v->Editor(), Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    Tasto(v->Editor(), Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(v->Editor()->text(), QStringLiteral("12,5"));
    Tasto(v->Editor(), Qt::Key_Return);
    EXPECT_FALSE(v->StaModificando());
    EXPECT_EQ(m.Contenuto(2, 2), FoglioContenuto::Numero);
    EXPECT_EQ(m.Numero(2, 2), 12.5);
    EXPECT_EQ(m.RigaAttiva(), 3);
    EXPECT_EQ(f->foglio_modificato(), 1);

    // A formula; Tab moves right.
    v->Modifica(QStringLiteral("=b2*2"));
    Tasto(v->Editor(), Qt::Key_Tab);
    EXPECT_EQ(m.Numero(3, 2), 25);
    EXPECT_EQ(m.ColonnaAttiva(), 3);
    // A formula that cannot be read beeps and stays in the editor.
    messaggi_.azzera();
    // The closing bracket is missing, so the formula cannot be parsed.
    v->Modifica(QStringLiteral("=SUM(B2"));
    Tasto(v->Editor(), Qt::Key_Return);
    EXPECT_TRUE(v->StaModificando());
    EXPECT_EQ(messaggi_.beep(), 1);
    // Esc leaves the cell as it was.
    Tasto(v->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(v->StaModificando());
    // The active cell had moved to row 3, column 3 with Tab, and the rejected formula must not
    // have reached it.
    EXPECT_EQ(m.Contenuto(3, 3), FoglioContenuto::Vuota);

    // Shift and arrows extend the selection; Delete empties it.
    m.ImpostaCellaAttiva(2, 2);
    Tasto(v, Qt::Key_Down, Qt::ShiftModifier);
    // The cell active before the press stays as the fixed corner, and the arrow moves the opposite
    // one.
    EXPECT_EQ(m.Selezione(), (FoglioArea{2, 2, 3, 2}));
    Tasto(v, Qt::Key_Delete);
    EXPECT_EQ(m.Contenuto(2, 2), FoglioContenuto::Vuota);
    EXPECT_EQ(m.Contenuto(3, 2), FoglioContenuto::Vuota);
    // Ctrl and an arrow go to the end of the data.
    for (int r = 5; r <= 9; ++r)
        m.ImpostaNumero(r, 1, r);
    // The numbers fill rows 5 to 9. The first Ctrl+Down stops at 9, the end of the block, and the
    // second finds nothing below and goes on to the last row of the sheet.
    m.ImpostaCellaAttiva(5, 1);
    Tasto(v, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(m.RigaAttiva(), 9);
    Tasto(v, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(m.RigaAttiva(), FoglioMaxRighe);
    Tasto(v, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(m.RigaAttiva(), 1);
    EXPECT_EQ(m.ColonnaAttiva(), 1);
}

TEST_F(FoglioTest, AppuntiDentroEFuoriDalProgramma)
{
    Foglio* f = Carica_foglio();
    FoglioVista* v = f->F1Book1();
    FoglioModello& m = f->Modello();
    m.ImpostaNumero(1, 1, 10);
    m.ImpostaNumero(2, 1, 20);
    m.ImpostaFormula(3, 1, QStringLiteral("SUM(A1:A2)"));
    m.Seleziona(1, 1, 3, 1);
    v->Copia();
    // The text on the clipboard has one line per row, each ended by a newline, and gives the
    // formula as its result, 30.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("10\n20\n30\n"));
    m.ImpostaCellaAttiva(1, 3);
    v->Incolla();
    // The paste lands two columns to the right, so A1:A2 becomes C1:C2. The plain text holds only
    // 30, so inside the program the copy carries more than that text.
    EXPECT_EQ(m.Formula(3, 3), QStringLiteral("SUM(C1:C2)"));
    EXPECT_EQ(m.Selezione(), (FoglioArea{1, 3, 3, 3}));

    // Text from another program: numbers written the Italian way.
    QApplication::clipboard()->setText(QStringLiteral("Luce\t1.234,50\r\nAcqua\t99\r\n"));
    m.ImpostaCellaAttiva(10, 2);
    v->Incolla();
    EXPECT_EQ(m.Testo(10, 2), QStringLiteral("Luce"));
    EXPECT_EQ(m.Numero(10, 3), 1234.5);
    EXPECT_EQ(m.Numero(11, 3), 99);
    // The pasted block becomes the selection: two lines of two fields each, starting at row 10,
    // column 2.
    EXPECT_EQ(m.Selezione(), (FoglioArea{10, 2, 11, 3}));

    m.Seleziona(10, 2, 11, 3);
    v->Taglia();
    EXPECT_EQ(m.Contenuto(10, 2), FoglioContenuto::Vuota);
    m.ImpostaCellaAttiva(20, 1);
    v->Incolla();
    // The cut block was two columns wide, so its second column, with 1234.5, lands in column 2
    // when it is pasted at column 1.
    EXPECT_EQ(m.Numero(20, 2), 1234.5);
}

TEST_F(FoglioTest, IlTastoDestroApreIlMenuDelleCelle)
{
    Foglio* f = Carica_foglio();
    int aperture = 0;
    // A counter takes the place of the real menu, which would otherwise open and wait for the
    // user.
    Foglio::ImpostaMenuFoglio([&] { ++aperture; });
    FoglioVista* v = f->F1Book1();
    // Gives the view a fixed size, so that the cells pressed below, up to row 6 and column 5, lie
    // inside it.
    v->resize(600, 400);
    FoglioModello& m = f->Modello();
    m.Seleziona(1, 1, 3, 3);
    const QPoint dentro = v->RettangoloCella(2, 2).center();
    QMouseEvent destro(QEvent::MouseButtonPress, dentro, v->viewport()->mapToGlobal(dentro), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &destro);
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(m.Selezione(), (FoglioArea{1, 1, 3, 3})) << "a press inside the selection keeps it";
    const QPoint fuori = v->RettangoloCella(6, 5).center();
    QMouseEvent altrove(QEvent::MouseButtonPress, fuori, v->viewport()->mapToGlobal(fuori), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &altrove);
    EXPECT_EQ(aperture, 2);
    // A right press outside the selection first selects the cell under the pointer, so the menu's
    // commands act on that cell.
    EXPECT_EQ(m.Selezione(), (FoglioArea{6, 5, 6, 5}));
    // The left button selects, and opens no menu.
    const QPoint sinistro = v->RettangoloCella(4, 1).center();
    QMouseEvent clic(QEvent::MouseButtonPress, sinistro, v->viewport()->mapToGlobal(sinistro), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &clic);
    EXPECT_EQ(aperture, 2);
    EXPECT_EQ(m.Selezione(), (FoglioArea{4, 1, 4, 1}));
}

// Sends one mouse event with the button state Qt uses for real input: a release has no button held
// any more, and a move names no button as its cause.
void Mouse(QWidget* w, QEvent::Type tipo, const QPoint& punto, Qt::MouseButton tasto = Qt::LeftButton,
           Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    const Qt::MouseButtons premuti = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(tasto);
    QMouseEvent e(tipo, punto, w->mapToGlobal(punto), tipo == QEvent::MouseMove ? Qt::NoButton : tasto, premuti, mod);
    QApplication::sendEvent(w, &e);
}

TEST_F(FoglioTest, IntestazioniEMisureColMouse)
{
    Foglio* f = Carica_foglio();
    FoglioVista* v = f->F1Book1();
    v->resize(600, 400);
    FoglioModello& m = f->Modello();
    QWidget* area = v->viewport();
    // Half the height of the column headings and half the width of the row headings give points
    // that lie well inside each of them.
    const int alto = v->AltezzaIntestazione() / 2;
    const int sinistra = v->LarghezzaIntestazione() / 2;

    // A column heading selects the column; Shift on another extends.
    Mouse(area, QEvent::MouseButtonPress, {v->RettangoloCella(1, 2).center().x(), alto});
    // Every press gets its release, otherwise the next event could be taken as part of a drag
    // still going on.
    Mouse(area, QEvent::MouseButtonRelease, {v->RettangoloCella(1, 2).center().x(), alto});
    EXPECT_EQ(m.Selezione(), (FoglioArea{1, 2, FoglioMaxRighe, 2}));
    Mouse(area, QEvent::MouseButtonPress, {v->RettangoloCella(1, 4).center().x(), alto}, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(area, QEvent::MouseButtonRelease, {v->RettangoloCella(1, 4).center().x(), alto});
    // Shift extends from the column selected first, 2, to the one pressed, 4, over every row.
    EXPECT_EQ(m.Selezione(), (FoglioArea{1, 2, FoglioMaxRighe, 4}));
    // A row heading, and the corner.
    Mouse(area, QEvent::MouseButtonPress, {sinistra, v->RettangoloCella(3, 1).center().y()});
    Mouse(area, QEvent::MouseButtonRelease, {sinistra, v->RettangoloCella(3, 1).center().y()});
    EXPECT_EQ(m.Selezione(), (FoglioArea{3, 1, 3, FoglioMaxColonne}));
    Mouse(area, QEvent::MouseButtonPress, {sinistra, alto});
    EXPECT_EQ(m.Selezione(), (FoglioArea{1, 1, FoglioMaxRighe, FoglioMaxColonne}));
    Mouse(area, QEvent::MouseButtonRelease, {sinistra, alto});
    // Dragging over cells selects a block.
    Mouse(area, QEvent::MouseButtonPress, v->RettangoloCella(2, 2).center());
    // During a drag no button changes but the left one is held, so it is passed only as the held
    // state.
    QMouseEvent trascina(QEvent::MouseMove, v->RettangoloCella(4, 3).center(), area->mapToGlobal(v->RettangoloCella(4, 3).center()),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &trascina);
    Mouse(area, QEvent::MouseButtonRelease, v->RettangoloCella(4, 3).center());
    EXPECT_EQ(m.Selezione(), (FoglioArea{2, 2, 4, 3}));
    // The active cell stays where the drag began, not where it ended.
    EXPECT_EQ(m.RigaAttiva(), 2);
    EXPECT_EQ(f->foglio_modificato(), 0);

    // Dragging the edge after column B widens it by the pixels moved.
    const int bordo = v->RettangoloCella(1, 2).right() + 1;
    Mouse(area, QEvent::MouseButtonPress, {bordo, alto});
    QMouseEvent allarga(QEvent::MouseMove, QPoint(bordo + 40, alto), area->mapToGlobal(QPoint(bordo + 40, alto)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &allarga);
    Mouse(area, QEvent::MouseButtonRelease, {bordo + 40, alto});
    // Widths are in twips, 1440 to the inch, so the pixels are converted with the screen's
    // resolution: at 96 dots per inch, 40 pixels are 600 twips. The margin of 2 allows for
    // rounding.
    EXPECT_NEAR(m.LarghezzaColonna(2), FoglioModello::LarghezzaPredefinita + 40 * 1440 / v->logicalDpiX(), 2);
    EXPECT_EQ(m.Selezione(), (FoglioArea{2, 2, 4, 3})) << "resizing leaves the selection";
    // A column's width is how the sheet looks: no edit of the user's.
    EXPECT_EQ(f->foglio_modificato(), 0);
    // A double click on the edge fits the column to its contents.
    m.ImpostaTesto(5, 2, QStringLiteral("abc"));
    // The edge has moved with the resize, so its position must be read again.
    const int bordo2 = v->RettangoloCella(1, 2).right() + 1;
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPoint(bordo2, alto), area->mapToGlobal(QPoint(bordo2, alto)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &doppio);
    // "abc" needs less room than the default width, so the fitted column ends up narrower than it
    // was even before the drag.
    EXPECT_LT(m.LarghezzaColonna(2), FoglioModello::LarghezzaPredefinita);
}

TEST_F(FoglioTest, PagineDellaStampa)
{
    FoglioModello f;
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 12; ++c)
            f.ImpostaNumero(r, c, r * c);
    // 12 columns of 960 twips on pages 5000 twips wide: 5, 5 and 2 columns;
    // 100 rows of 255 twips on pages 10000 high: 39, 39, 22 rows.
    const auto pagine = FoglioPagine(f, 5000, 10000);
    // Three groups of columns times three groups of rows make nine pages.
    ASSERT_EQ(pagine.size(), 9u);
    EXPECT_EQ(pagine[0], (FoglioArea{1, 1, 39, 5}));
    EXPECT_EQ(pagine[1], (FoglioArea{40, 1, 78, 5})) << "down first, then across";
    EXPECT_EQ(pagine[2], (FoglioArea{79, 1, 100, 5}));
    // Once the first five columns have been printed down to row 100, the pages start again at row
    // 1 with the next five.
    EXPECT_EQ(pagine[3], (FoglioArea{1, 6, 39, 10}));
    EXPECT_EQ(pagine[8], (FoglioArea{79, 11, 100, 12}));
    // A column wider than the page has a page of its own.
    f.ImpostaLarghezzaColonne(2, 2, 9000);
    // At this height all 100 rows fit on one page, about 25500 twips, so only the columns decide
    // where the pages break.
    const auto larghe = FoglioPagine(f, 5000, 100000);
    EXPECT_EQ(larghe[0], (FoglioArea{1, 1, 100, 1}));
    EXPECT_EQ(larghe[1], (FoglioArea{1, 2, 100, 2}));
    // After the wide column the normal filling goes on: five columns of 960 twips take 4800 of the
    // 5000.
    EXPECT_EQ(larghe[2], (FoglioArea{1, 3, 100, 7}));
    // An empty sheet still prints one page, for the header and footer.
    EXPECT_EQ(FoglioPagine(FoglioModello(), 5000, 5000).size(), 1u);
}

TEST_F(FoglioTest, StampaInPdf)
{
    test::TempDir dir;
    FoglioModello f;
    for (int r = 1; r <= 120; ++r) {
        f.ImpostaTesto(r, 1, QStringLiteral("Riga %1").arg(r));
        f.ImpostaNumero(r, 2, r * 1.5);
    }
    f.ImpostaIntestazione(QStringLiteral("Condominio Aurora"));
    f.ImpostaPiePagina(QStringLiteral("Pagina"));
    f.ImpostaOrizzontale(true);
    const QString file = QString::fromStdString(dir.path()) + QStringLiteral("foglio.pdf");
    {
        // The writer lives in a block of its own, so that it is destroyed and the file is complete
        // before it is read back.
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        ASSERT_TRUE(FoglioStampa(f, pdf));
        // The orientation comes from the model: the writer was given none, so printing must have
        // set it.
        EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    }
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // The pages are counted below in the raw bytes. The character after "/Page" is part of the
    // search, because a bare "/Type /Page" would also match the "/Type /Pages" node of the page
    // tree.
    const QByteArray dati = letto.readAll();
    EXPECT_TRUE(dati.startsWith("%PDF"));
    // 120 rows of 255 twips on a landscape A4 page go on more than one page.
    EXPECT_GE(dati.count("/Type /Page\n") + dati.count("/Type /Page\r") + dati.count("/Type /Page "), 2);
}

} // namespace
} // namespace zp
