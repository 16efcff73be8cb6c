// The designer of the text-grid print forms: its opening, typing a form
// and saving it, reading it back, overwriting, the checks, a failed write,
// loading a stored form, the catalogue, deleting and the preview.
#include "printforms/FixtureModuli.h"

#include "output/Modali.h"
#include "output/StampeRegistrate.h"
#include "output/ANTEP.h"
#include "platform/StampaDisegno.h"
#include "printforms/CatalogoCodici.h"
#include "printforms/REGMOD2.h"
#include "support/ClicFinestra.h"
#include "support/ScritturaDuranteComando.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <map>
#include <vector>

using namespace zp;

namespace {

// Stores two forms before each test and drives the window with mouse and keys, because loading a
// stored form and checking a count happen when a field is left, not when its text changes. What
// was saved is then read from the archive with LeggiDiretto, so that the window is not the only
// witness of its own work.
class Regmod2 : public test::FixtureModuli {
protected:
    void SetUp() override
    {
        FixtureModuli::SetUp();
        // Two forms stored before the window opens.
        ModuloTesto ricevuta = NuovoModulo(QStringLiteral("Ricevuta"), 80, 4);
        // The blanks at the end are deliberate: later tests compare the line with them, so a load
        // or save that trimmed would fail.
        ricevuta.righe_testo[1] = QStringLiteral("RICEVUTA N. [16]   ");
        ricevuta.righe_testo[2] = QStringLiteral("Ricevo da [01]") + QString(26, QLatin1Char(' '));
        ricevuta.righe_testo[3] = QStringLiteral("la somma di euro [18]      ");
        ricevuta.righe_testo[6] = QStringLiteral("riga oltre il modulo");
        ricevuta.dimensioni[1] = 16;
        ricevuta.grassetto[1] = 1;
        ricevuta.grassetto[3] = 1;
        ASSERT_EQ(ScriviModulo(ricevuta), 0);
        // A copy with the same lines, sizes and bold flags; the continuous paper and its length of
        // 10.2 are what the tests use it for.
        ModuloTesto bollettino = ricevuta;
        bollettino.nome = QStringLiteral("Bollettino");
        bollettino.colonne = 120;
        bollettino.tipo_carta = TipoCarta_ModuloContinuo;
        bollettino.lunghezza_cm = 10.2;
        bollettino.orientamento = OrientamentoModulo_Verticale;
        ASSERT_EQ(ScriviModulo(bollettino), 0);
    }

    // A single-sheet landscape form of lines of size 12.
    static ModuloTesto NuovoModulo(const QString& nome, int colonne, int righe)
    {
        ModuloTesto m;
        m.nome = nome;
        // Azzera leaves the name set above and gives the lines size 12, which differs from the 10
        // of a new form in the window, so a loaded size can be told from the initial one.
        m.Azzera(12);
        m.colonne = colonne;
        m.righe = righe;
        m.tipo_carta = TipoCarta_FoglioSingolo;
        m.orientamento = OrientamentoModulo_Orizzontale;
        return m;
    }
    // The window on screen and active, as the user works in it.
    static void Attiva(REGMOD2& w)
    {
        // A window already active is left as it is, so that a helper called in the middle of a
        // test does not disturb the focus.
        if (!w.isVisible() || QApplication::activeWindow() != &w)
            test::MostraPerClic(&w);
    }
    static void ScegliDimensione(REGMOD2& w, int dimensione)
    {
        // The list holds the sizes from 8 to 72, so a size outside that range has no line to pick.
        Attiva(w);
        test::ScegliDallElenco(w.combo2, QString::number(dimensione));
    }
    // Types `testo` over what the field holds and, with `esci`, leaves it
    // with Tab.
    static void ScriviCampo(REGMOD2& w, QLineEdit* campo, const QString& testo, bool esci = true)
    {
        Attiva(w);
        test::ScriviNelCampo(campo, testo);
        // Leaving is what makes the window react: a stored name is loaded, a count is checked and
        // applied. With `esci` false the text just stays in the field, as when the user goes
        // straight to a button.
        if (esci) {
            QTest::keyClick(campo, Qt::Key_Tab);
            // What the change of focus has queued is handled here, before the caller looks at the
            // window.
            QApplication::processEvents();
        }
    }
    // The keys go to the line edit inside the combo box, the widget that takes the typing. If the
    // name is stored, leaving it replaces the lines, counts and options in the window.
    static void Nome(REGMOD2& w, const QString& nome, bool esci = true) { ScriviCampo(w, w.Combo1->lineEdit(), nome, esci); }
    static void Colonne(REGMOD2& w, const QString& valore) { ScriviCampo(w, w.text2, valore); }
    static void Righe(REGMOD2& w, const QString& valore) { ScriviCampo(w, w.text3, valore); }
    // A click of the user's mouse on a control of the window.
    static void Clic(REGMOD2& w, QAbstractButton* controllo)
    {
        Attiva(w);
        test::Clicca(controllo);
    }
    // One line forward. At the last line of the form the selector stays where it is, so calling
    // this once too often does no harm.
    static void Su(REGMOD2& w) { Clic(w, w.Spin1->Su()); }
    // A double click on the code's line of the list.
    static void Doppio(REGMOD2& w, QListWidget* lista, const char* codice)
    {
        Attiva(w);
        QListWidgetItem* voce = w.VoceCodice(lista, QLatin1String(codice));
        // A failed ASSERT ends only this helper, not the test that called it: the checks after the
        // call still run.
        ASSERT_NE(voce, nullptr) << codice;
        ASSERT_TRUE(lista->isVisible());
        // Without scrolling, the rectangle of a line further down lies outside the viewport and
        // the click would miss it.
        lista->scrollToItem(voce);
        const QPoint punto = lista->visualItemRect(voce).center();
        // A list receives its mouse events on the viewport. Click, double click and release follow
        // each other as they do for a real double click.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, punto);
        QApplication::processEvents();
    }
    // Types a small form: three lines, the first big and bold, a code from
    // the catalogue in the second.
    static void ScriviEsempio(REGMOD2& w)
    {
        Nome(w, QStringLiteral("Avviso"));
        Colonne(w, QStringLiteral("40"));
        Righe(w, QStringLiteral("3"));
        // The continuous form enables the length, which is typed with a decimal comma: "12,5" is
        // saved as 12.5.
        Clic(w, w.Option2);
        w.text1->setText(QStringLiteral("12,5"));
        Clic(w, w.Option4);
        w.RTESTA->insert(QStringLiteral("AVVISO DI PAGAMENTO"));
        ScegliDimensione(w, 14);
        Clic(w, w.Check1);
        // A new line shows its " " with the cursor before it: the blank
        // typed over stays after the text.
        Su(w);
        EXPECT_EQ(w.RTESTA->text(), QStringLiteral(" "));
        EXPECT_EQ(w.RTESTA->cursorPosition(), 0);
        w.RTESTA->insert(QStringLiteral("Sig."));
        // The code goes after the blank left by the new line, giving "Sig. [01]", and brings 26
        // blanks with it: 35 characters, within the 40 columns.
        Doppio(w, w.List1, "[01]");
        Su(w);
        w.RTESTA->insert(QStringLiteral("Prov."));
        Doppio(w, w.List1, "[05]");
    }
};

TEST_F(Regmod2, OpensWithTheStoredNamesTheCatalogueAndANewForm)
{
    REGMOD2 w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Registrazione modulo"));
    QStringList nomi;
    for (int i = 0; i < w.Combo1->count(); ++i)
        nomi << w.Combo1->itemText(i);
    // "Ricevuta" was stored first: the names come in alphabetical order, not in the order of
    // writing.
    EXPECT_EQ(nomi, (QStringList{"Bollettino", "Ricevuta"}));
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
    EXPECT_EQ(w.Combo1->lineEdit()->maxLength(), 40);

    ASSERT_EQ(w.combo2->count(), 65);
    EXPECT_EQ(w.combo2->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(w.combo2->itemText(64), QStringLiteral("72"));
    // The initial size is taken from rec_param.dimensione, which the test of size seven changes;
    // here it is 10.
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("10"));

    ASSERT_EQ(w.List1->count(), 30);
    ASSERT_EQ(w.List2->count(), 30);
    // List2 keeps the order of the catalogue while List1 is sorted by its text. The strict
    // comparison below also rules out two equal entries.
    EXPECT_EQ(w.List2->item(0)->text(), VociCatalogoCodici().at(0));
    EXPECT_EQ(w.List2->item(29)->text(), VociCatalogoCodici().at(29));
    for (int i = 1; i < 30; ++i)
        EXPECT_LT(w.List1->item(i - 1)->text(), w.List1->item(i)->text());
    // The window has not been shown, so isVisible() would be false for both lists; isVisibleTo()
    // tells which one would appear with it.
    EXPECT_TRUE(w.List1->isVisibleTo(&w));
    EXPECT_FALSE(w.List2->isVisibleTo(&w));
    EXPECT_EQ(w.elenco_per_codice, 0);

    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_TRUE(w.Option3->isChecked());
    // A new form is a single sheet, which has no length to type, so the field and its label start
    // disabled.
    EXPECT_FALSE(w.text1->isEnabled());
    EXPECT_FALSE(w.Label6->isEnabled());
    EXPECT_EQ(w.Spin1->valore(), 1);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("1"));
    // The loop starts from 0 although the lines of a form count from 1: the unused first element
    // is blank as well.
    for (int i = 0; i <= kRigheModulo; ++i) {
        const auto k = static_cast<size_t>(i);
        EXPECT_EQ(w.Lavoro().righe_testo[k], QStringLiteral(" "));
        EXPECT_EQ(w.Lavoro().dimensioni[k], 10);
        EXPECT_EQ(w.Lavoro().grassetto[k], 0);
    }
    // Object names are part of what the tests depend on: others find the count fields by them and
    // recognise the control holding the focus.
    for (const char* nome : {"Combo1", "text2", "text3", "Option1", "Option2", "text1", "Label6", "Option3",
                             "Option4", "List1", "List2", "CSCmdBtn1", "Lab1", "LAB2", "RTESTA", "VSViewPort1",
                             "Spin1", "Label1", "combo2", "Check1", "Label12", "Command1", "Command4", "Command6",
                             "Command2"})
        EXPECT_NE(w.findChild<QWidget*>(QLatin1String(nome)), nullptr) << nome;
}

TEST_F(Regmod2, TheRulersAndTheLineEditorShareOneFixedPitchColumnGrid)
{
    REGMOD2 w;
    w.show();
    ASSERT_EQ(w.Lab1->text().size(), 150);
    ASSERT_EQ(w.LAB2->text().size(), 150);
    EXPECT_EQ(w.LAB2->text(), QStringLiteral("1234567890").repeated(15));
    // Lab1 carries the tens digit at each tenth column and LAB2 the units. Column 100 shows 10 %
    // 10 = 0 and column 150 shows 15 % 10 = 5, which the two checks after the loop repeat by
    // position.
    for (int c = 1; c <= 150; ++c)
        EXPECT_EQ(w.Lab1->text().at(c - 1), c % 10 == 0 ? QChar(u'0' + (c / 10) % 10) : QChar(u' ')) << c;
    EXPECT_EQ(w.Lab1->text().mid(99, 1), QStringLiteral("0"));
    EXPECT_EQ(w.Lab1->text().right(1), QStringLiteral("5"));

    for (QLineEdit* e : {w.Lab1, w.LAB2, w.RTESTA}) {
        EXPECT_EQ(e->font(), w.RTESTA->font()) << e->objectName().toStdString();
        EXPECT_EQ(e->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(e->font().pointSizeF(), 9.0);
        EXPECT_TRUE(QFontInfo(e->font()).fixedPitch()) << QFontInfo(e->font()).family().toStdString();
        EXPECT_FALSE(e->hasFrame());
        // With the same font, margins, left edge and width, and no frame, column n of a ruler
        // falls at the same horizontal position as character n of the line. A difference in one of
        // them would shift the rulers against the text.
        EXPECT_EQ(e->textMargins(), w.RTESTA->textMargins());
        EXPECT_EQ(e->x(), w.RTESTA->x());
        EXPECT_EQ(e->width(), w.RTESTA->width());
        // Every column is as wide as every other, and 150 of them fit.
        const QFontMetrics m(e->font());
        EXPECT_EQ(m.horizontalAdvance(QStringLiteral("i")), m.horizontalAdvance(QStringLiteral("W")));
        EXPECT_LE(m.horizontalAdvance(QString(150, QLatin1Char('W'))), e->width());
        // Only the line editor may take the focus; a ruler that took it would become one more stop
        // for Tab.
        EXPECT_FALSE(e != w.RTESTA && e->focusPolicy() != Qt::NoFocus);
    }
    EXPECT_TRUE(w.Lab1->isReadOnly());
    EXPECT_TRUE(w.LAB2->isReadOnly());
    EXPECT_TRUE(QFontInfo(w.List1->font()).fixedPitch());
}

TEST_F(Regmod2, ASavedFormReadBackEqualsWhatWasTyped)
{
    REGMOD2 w;
    ScriviEsempio(w);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("Prov. [05]"));
    Clic(w, w.Command1);
    // The name is new and the form complete, so saving neither asks nor warns.
    EXPECT_TRUE(messaggi->vuoto());

    DatiModulo letto;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Avviso"), letto));
    EXPECT_EQ(letto.colonne, 40);
    EXPECT_EQ(letto.righe, 3);
    EXPECT_EQ(letto.tipo_carta, TipoCarta_ModuloContinuo);
    EXPECT_DOUBLE_EQ(letto.lunghezza_cm, 12.5);
    EXPECT_EQ(letto.orientamento, OrientamentoModulo_Verticale);
    EXPECT_EQ(letto.righe_testo[1], "AVVISO DI PAGAMENTO");
    // The 26 blanks of the code are saved with the line: 9 characters and 26 blanks.
    EXPECT_EQ(QString::fromStdString(letto.righe_testo[2]), QStringLiteral("Sig. [01]") + QString(26, QLatin1Char(' ')));
    EXPECT_EQ(letto.righe_testo[3], "Prov. [05]");
    for (size_t i = 4; i <= 200; ++i)
        EXPECT_EQ(letto.righe_testo[i], " ") << i;
    EXPECT_EQ(letto.dimensioni_riga[1], 14.0);
    EXPECT_EQ(letto.grassetto_riga[1], 1);
    for (size_t i = 2; i <= 200; ++i) {
        EXPECT_EQ(letto.dimensioni_riga[i], 10.0) << i;
        EXPECT_EQ(letto.grassetto_riga[i], 0) << i;
    }

    // The window is ready for the next form; the new name is listed.
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
    EXPECT_GE(w.Combo1->findText(QStringLiteral("Avviso")), 0);
    EXPECT_TRUE(w.text2->text().isEmpty());
    EXPECT_TRUE(w.text3->text().isEmpty());
    EXPECT_TRUE(w.RTESTA->text().isEmpty());
    // Without columns the editor falls back to one character, which is why "abc" below leaves just
    // "a".
    EXPECT_EQ(w.RTESTA->maxLength(), 1);
    EXPECT_EQ(w.Spin1->massimo(), 1);
    EXPECT_EQ(w.Label1->text(), QString::number(w.Spin1->valore()));
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(w.Lavoro().righe_testo[2], QStringLiteral(" "));
    // Sizes, bold flags, options and length stay for the next form.
    EXPECT_EQ(w.Lavoro().dimensioni[1], 14);
    EXPECT_EQ(w.Lavoro().grassetto[1], 1);
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_TRUE(w.Option4->isChecked());
    EXPECT_EQ(w.text1->text(), QStringLiteral("12,5"));
    w.RTESTA->insert(QStringLiteral("abc"));
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("a"));

    // Leaving the name of the saved form brings back every field.
    Nome(w, QStringLiteral("Avviso"));
    EXPECT_EQ(w.text2->text(), QStringLiteral("40"));
    EXPECT_EQ(w.text3->text(), QStringLiteral("3"));
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_TRUE(w.text1->isEnabled());
    EXPECT_EQ(w.text1->text(), QStringLiteral("12,5"));
    EXPECT_TRUE(w.Option4->isChecked());
    // The limit of the editor must be 40 again before the line is shown, or the text would be cut
    // to the one character allowed after the save.
    EXPECT_EQ(w.RTESTA->maxLength(), 40);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("AVVISO DI PAGAMENTO"));
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(w.Spin1->valore(), 1);
    EXPECT_EQ(w.Spin1->massimo(), 3);
    Su(w);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("Sig. [01]") + QString(26, QLatin1Char(' ')));
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("10"));
    EXPECT_FALSE(w.Check1->isChecked());
}

TEST_F(Regmod2, ASingleSheetFormIsSavedWithLengthZeroAndLandscapeAsTheWindowOpens)
{
    REGMOD2 w;
    // No option is clicked, so paper and orientation are those of a newly opened window.
    Nome(w, QStringLiteral("Foglio"));
    Colonne(w, QStringLiteral("20"));
    Righe(w, QStringLiteral("1"));
    Clic(w, w.Command1);
    DatiModulo letto;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Foglio"), letto));
    EXPECT_EQ(letto.tipo_carta, TipoCarta_FoglioSingolo);
    EXPECT_EQ(letto.lunghezza_cm, 0.0);
    EXPECT_EQ(letto.orientamento, OrientamentoModulo_Orizzontale);

    // Loading a continuous form and then a single-sheet one: the length
    // goes back to 0 and is disabled.
    Nome(w, QStringLiteral("Bollettino"));
    EXPECT_TRUE(w.text1->isEnabled());
    EXPECT_EQ(w.text1->text(), QStringLiteral("10,2"));
    Nome(w, QStringLiteral("Ricevuta"));
    EXPECT_FALSE(w.text1->isEnabled());
    EXPECT_FALSE(w.Label6->isEnabled());
    // The "10,2" of the form loaded before must not stay behind in the disabled field.
    EXPECT_EQ(w.text1->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.Option3->isChecked());
}

TEST_F(Regmod2, ASizeOfSevenInTheSettingsShowsNoSizeAndIsSavedAsSeven)
{
    // Set before the window is built, since the window takes its initial size when it opens. With
    // 7 below the first size offered, 8, no entry can be selected.
    rec_param.dimensione = 7;
    REGMOD2 w;
    EXPECT_EQ(w.combo2->currentIndex(), -1);
    Nome(w, QStringLiteral("Piccolo"));
    Colonne(w, QStringLiteral("10"));
    Righe(w, QStringLiteral("2"));
    w.RTESTA->insert(QStringLiteral("x"));
    Clic(w, w.Command1);
    DatiModulo letto;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Piccolo"), letto));
    EXPECT_EQ(letto.dimensioni_riga[1], 7.0);
    EXPECT_EQ(letto.dimensioni_riga[200], 7.0);
}

TEST_F(Regmod2, SavingChecksNameColumnsLinesAndLengthInOrder)
{
    struct Caso {
        const char* nome;
        const char* nome_modulo;
        const char* colonne;
        const char* righe;
        bool continuo;
        const char* lunghezza;
        // Object name of the control that must hold the focus after the refused save.
        const char* campo;
        // True where the refusal also opens a message; the other refusals only beep and move the
        // focus.
        bool messaggio;
    };
    // A case may break several rules at once, and the first in order must win: "no name" also
    // lacks columns, lines and length, yet the focus goes to the name. "no columns" and "no lines"
    // lack the length too, and give no message about it.
    const Caso casi[] = {
        {"no name", "", "", "", true, "", "Combo1", false},
        {"no columns", "Nuovo", "", "3", true, "", "text2", false},
        {"columns 0", "Nuovo", "0", "3", false, "", "text2", false},
        {"no lines", "Nuovo", "30", "", true, "", "text3", false},
        {"lines 0", "Nuovo", "30", "0", false, "", "text3", false},
        {"continuous without length", "Nuovo", "30", "3", true, "", "text1", true},
        {"continuous with length 0", "Nuovo", "30", "3", true, "0", "text1", true},
        // Counts beyond the form's, still in their fields.
        {"columns 200", "Nuovo", "200", "3", false, "", "text2", false},
        {"lines 60", "Nuovo", "30", "60", false, "", "text3", false},
    };
    for (const Caso& c : casi) {
        // A new window for each case, so that counts and options of the one before cannot help or
        // hinder it.
        REGMOD2 w;
        w.show();
        // The name is not left and the counts are set without typing, so no check on leaving a
        // field runs. What is tested is the check made by the save itself, which must refuse 200
        // columns and 60 lines on its own.
        Nome(w, QLatin1String(c.nome_modulo), false);
        w.text2->setText(QLatin1String(c.colonne));
        w.text3->setText(QLatin1String(c.righe));
        if (c.continuo)
            Clic(w, w.Option2);
        w.text1->setText(QLatin1String(c.lunghezza));
        // Cleared after the filling, so that the beeps counted are those of the save alone.
        messaggi->azzera();
        Clic(w, w.Command1);
        // The message beeps too, as it opens.
        EXPECT_EQ(messaggi->beep(), c.messaggio ? 2 : 1) << c.nome;
        if (c.messaggio) {
            ASSERT_EQ(messaggi->conta(), 1) << c.nome;
            EXPECT_EQ(messaggi->ultimo(), (test::MessaggioRegistrato{
                                              QStringLiteral("Non è stata inserita la lunghezza del modulo"), 48,
                                              QStringLiteral("Errore")}));
        } else {
            EXPECT_TRUE(messaggi->vuoto()) << c.nome;
        }
        QWidget* fuoco = w.focusWidget();
        ASSERT_NE(fuoco, nullptr) << c.nome;
        // An editable combo box has a line edit inside it, so the focus may be reported on the
        // field itself or on a child of it.
        const bool giusto = fuoco->objectName() == QLatin1String(c.campo)
                            || (fuoco->parentWidget() && fuoco->parentWidget()->objectName() == QLatin1String(c.campo));
        EXPECT_TRUE(giusto) << c.nome << ": " << fuoco->objectName().toStdString();
        EXPECT_EQ(NomiModuli(), (QStringList{"Bollettino", "Ricevuta"})) << c.nome;
    }
}

TEST_F(Regmod2, OverwritingAStoredFormIsAskedAndNoChangesNothing)
{
    REGMOD2 w;
    // The stored form brought into the window by leaving its name, then
    // changed: columns, lines and its first line typed over.
    Nome(w, QStringLiteral("Ricevuta"));
    ASSERT_EQ(w.RTESTA->text(), QStringLiteral("RICEVUTA N. [16]   "));
    Colonne(w, QStringLiteral("30"));
    Righe(w, QStringLiteral("2"));
    test::ScriviNelCampo(w.RTESTA, QStringLiteral("nuova"));
    // Here 7 is the answer that refuses and 6 the one that agrees, as the stored columns show: 80
    // after the first, 30 after the second.
    messaggi->rispondi(7);
    test::Clicca(w.Command1);
    ASSERT_EQ(messaggi->conta(), 1);
    EXPECT_EQ(messaggi->ultimo(),
              (test::MessaggioRegistrato{
                  QStringLiteral("Il modulo risulta già registrato con lo stesso nome. Vuoi sovrascrivere?"), 292,
                  QString()}));
    DatiModulo letto;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Ricevuta"), letto));
    EXPECT_EQ(letto.colonne, 80);
    // A refusal also leaves the window alone: the changed count and line are still there for the
    // second attempt.
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Ricevuta"));
    EXPECT_EQ(w.text2->text(), QStringLiteral("30"));
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("nuova"));
    EXPECT_EQ(w.Lavoro().righe_testo[1], QStringLiteral("nuova"));

    // Copied before the save, because a successful save blanks the lines in the window and nothing
    // would be left to compare with.
    const ModuloTesto mostrato = w.Lavoro();
    messaggi->rispondi(6);
    test::Clicca(w.Command1);
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Ricevuta"), letto));
    EXPECT_EQ(letto.colonne, 30);
    EXPECT_EQ(letto.righe, 2);
    EXPECT_EQ(letto.righe_testo[1], "nuova");
    // The stored form is the window's, line by line: nothing else of the
    // old one survives.
    for (size_t i = 1; i <= 200; ++i) {
        // A line empty in the window is stored as one blank, so the expected text is adjusted in
        // the same way.
        const QString atteso = mostrato.righe_testo[i].isEmpty() ? QStringLiteral(" ") : mostrato.righe_testo[i];
        EXPECT_EQ(QString::fromStdString(letto.righe_testo[i]), atteso) << i;
        EXPECT_EQ(letto.grassetto_riga[i], mostrato.grassetto[i]) << i;
    }
    EXPECT_EQ(w.Combo1->count(), 2);        // listed once
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
}

TEST_F(Regmod2, AFailedWriteKeepsTheFormInTheWindowToBeSavedAgain)
{
    REGMOD2 w;
    ScriviEsempio(w);
    // The archive goes away only once the form is typed, so the failure falls on the save and not
    // on the opening of the window.
    TogliArchivio();
    messaggi->azzera();
    Clic(w, w.Command1);
    EXPECT_GE(messaggi->conta(), 2); // the opening and the write
    // Nothing was cleared.
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Avviso"));
    EXPECT_EQ(w.text2->text(), QStringLiteral("40"));
    EXPECT_EQ(w.text3->text(), QStringLiteral("3"));
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("Prov. [05]"));
    EXPECT_EQ(w.RTESTA->maxLength(), 40);
    EXPECT_EQ(w.Lavoro().righe_testo[1], QStringLiteral("AVVISO DI PAGAMENTO"));
    // The name is added to the list only after a successful write.
    EXPECT_EQ(w.Combo1->findText(QStringLiteral("Avviso")), -1);

    // With the archive back, the same command saves it.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("modulo")), QStringLiteral("modulo")), 0);
    messaggi->azzera();
    Clic(w, w.Command1);
    EXPECT_TRUE(messaggi->vuoto());
    DatiModulo letto;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Avviso"), letto));
    EXPECT_EQ(letto.righe_testo[1], "AVVISO DI PAGAMENTO");
    EXPECT_EQ(letto.righe_testo[3], "Prov. [05]");
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
}

TEST_F(Regmod2, LeavingAStoredNameLoadsItAndANewNameKeepsTheWorkingCopy)
{
    REGMOD2 w;
    // The columns come first, or the editor would take just the "b" of "bozza".
    Colonne(w, QStringLiteral("50"));
    w.RTESTA->insert(QStringLiteral("bozza"));
    // No form has this name, so leaving it loads nothing and the draft survives.
    Nome(w, QStringLiteral("Nuovo"));
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("bozza"));
    EXPECT_EQ(w.Lavoro().righe_testo[1], QStringLiteral("bozza"));
    EXPECT_EQ(w.text2->text(), QStringLiteral("50"));

    Nome(w, QStringLiteral("Ricevuta"));
    EXPECT_EQ(w.Lavoro().righe_testo[1], QStringLiteral("RICEVUTA N. [16]   "));
    // Loading takes the lines past the end of the form too, while the selector below stops at 4.
    EXPECT_EQ(w.Lavoro().righe_testo[6], QStringLiteral("riga oltre il modulo"));
    EXPECT_EQ(w.Lavoro().dimensioni[1], 16);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("RICEVUTA N. [16]   "));
    EXPECT_EQ(w.text2->text(), QStringLiteral("80"));
    EXPECT_EQ(w.Spin1->massimo(), 4);

    // Saved under a new name, it is a copy of the stored form.
    Nome(w, QStringLiteral("Copia ricevuta"));
    Clic(w, w.Command1);
    EXPECT_TRUE(messaggi->vuoto());
    DatiModulo copia, originale;
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Copia ricevuta"), copia));
    ASSERT_TRUE(LeggiDiretto(QStringLiteral("Ricevuta"), originale));
    EXPECT_EQ(copia.righe_testo, originale.righe_testo);
    EXPECT_EQ(copia.dimensioni_riga, originale.dimensioni_riga);
    EXPECT_EQ(copia.grassetto_riga, originale.grassetto_riga);
    EXPECT_EQ(copia.colonne, 80);
}

TEST_F(Regmod2, FewerColumnsShortenTheLineShownAndNoOther)
{
    REGMOD2 w;
    Nome(w, QStringLiteral("Ricevuta"));
    Colonne(w, QStringLiteral("10"));
    EXPECT_EQ(w.RTESTA->maxLength(), 10);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("RICEVUTA N"));
    EXPECT_EQ(w.Lavoro().righe_testo[1], QStringLiteral("RICEVUTA N"));
    EXPECT_EQ(w.Lavoro().righe_testo[3], QStringLiteral("la somma di euro [18]      "));
    Colonne(w, QStringLiteral("0"));
    // Zero columns do not close the editor: it never goes below one character, hence the "R".
    EXPECT_EQ(w.RTESTA->maxLength(), 1);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("R"));

    // More than 150 columns: leaving the field beeps, keeps the focus in it
    // and the editor as it was.
    messaggi->azzera();
    Colonne(w, QStringLiteral("151"));
    EXPECT_EQ(messaggi->beep(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.text2);
    EXPECT_EQ(w.RTESTA->maxLength(), 1);
    w.text2->clear();
    // The field limits the number of digits and not the value: 151 can be typed, and is refused
    // only when the field is left.
    for (const char* cifra : {"1", "5", "1", "2"})
        w.text2->insert(QLatin1String(cifra)); // typing: the fourth digit is refused
    EXPECT_EQ(w.text2->text(), QStringLiteral("151"));
    // The count put right, the field lets the focus go.
    Colonne(w, QStringLiteral("0"));
    EXPECT_NE(QApplication::focusWidget(), w.text2);

    // Lines: the selector goes up to "Righe:"; 0 leaves it.
    Righe(w, QStringLiteral("7"));
    EXPECT_EQ(w.Spin1->massimo(), 7);
    Righe(w, QStringLiteral("0"));
    // Unlike the columns, where 0 takes the editor down to one character, 0 lines change nothing:
    // the selector keeps the 7 of before.
    EXPECT_EQ(w.Spin1->massimo(), 7);
}

// "Colonne:" above 150 and "Righe:" above 50, typed and left: a beep, the
// focus kept in the field, nothing else: no message, the line editor and
// the line selector as they were.
TEST_F(Regmod2, ACountBeyondTheFormBeepsAndKeepsTheFocusInItsField)
{
    const struct {
        const char* campo;
        const char* rifiutato;
        const char* accettato;
        const char* altro;  // the other count, set
        const char* valore_altro;
    } casi[] = {
        {"text2", "200", "150", "text3", "3"},
        {"text3", "60", "50", "text2", "30"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        REGMOD2 w;
        w.show();
        // The window has to be active, or focusWidget() would not follow the clicks and the checks
        // on the focus would mean nothing.
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QApplication::processEvents();
        auto* campo = w.findChild<CampoNumeroModulo*>(QLatin1String(c.campo));
        ASSERT_NE(campo, nullptr);
        // Click, select everything, type over and Tab: real keys, so that the field itself handles
        // the attempt to leave it.
        const auto scrivi_ed_esci = [&](CampoNumeroModulo* dove, const char* valore) {
            QTest::mouseClick(dove, Qt::LeftButton);
            QTest::keyClick(dove, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dove, QLatin1String(valore));
            QTest::keyClick(dove, Qt::Key_Tab);
            QApplication::processEvents();
        };
        // The other count is set to a valid value first, so that it cannot be the reason why the
        // save is refused further down.
        scrivi_ed_esci(w.findChild<CampoNumeroModulo*>(QLatin1String(c.altro)), c.valore_altro);
        QTest::mouseClick(campo, Qt::LeftButton);
        QApplication::processEvents();
        // Read once the other count has taken effect, so the comparison after the refusal shows
        // only what the rejected count did.
        const int righe_prima = w.Spin1->massimo();
        const int colonne_prima = w.RTESTA->maxLength();
        messaggi->azzera();
        scrivi_ed_esci(campo, c.rifiutato);
        EXPECT_EQ(messaggi->beep(), 1);
        EXPECT_TRUE(messaggi->vuoto()) << messaggi->testi().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(campo->text(), QLatin1String(c.rifiutato));
        EXPECT_EQ(w.Spin1->massimo(), righe_prima);
        EXPECT_EQ(w.RTESTA->maxLength(), colonne_prima);
        // A click on "Registra" with the count still there saves nothing.
        w.Combo1->setEditText(QStringLiteral("Nuovo"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(messaggi->vuoto()) << messaggi->testi().join(u'|').toStdString();
        // The click on the button does not get the focus out of the field either, so the user is
        // still where the correction is needed.
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(NomiModuli(), (QStringList{"Bollettino", "Ricevuta"}));
        // The largest count is taken.
        messaggi->azzera();
        scrivi_ed_esci(campo, c.accettato);
        EXPECT_EQ(messaggi->beep(), 0);
        EXPECT_NE(QApplication::focusWidget(), campo);
        if (QLatin1String(c.campo) == QLatin1String("text2"))
            EXPECT_EQ(w.RTESTA->maxLength(), 150);
        else
            EXPECT_EQ(w.Spin1->massimo(), 50);
    }
}

TEST_F(Regmod2, AStoredCountOfLinesAbove200NeverTakesTheSelectorPastTheForm)
{
    // Written straight to the archive, since the window would not save 250 lines: it refuses
    // counts above 50.
    DatiModulo estraneo = RecordModulo(ModuloTesto{});
    estraneo.colonne = 20;
    estraneo.righe = 250;
    estraneo.righe_testo[200] = "ultima";
    ScriviDiretto(QStringLiteral("Estraneo"), estraneo);
    REGMOD2 w;
    Nome(w, QStringLiteral("Estraneo"));
    EXPECT_EQ(w.Spin1->massimo(), 200);
    for (int i = 0; i < 210; ++i)
        Su(w);
    EXPECT_EQ(w.Spin1->valore(), 200);
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("ultima"));

    int righe = 0;
    // Set up before the click, because the preview is modal: the click returns only when the
    // preview is closed, which this function does after counting the lines.
    test::AlProssimoModale<ANTEP>([&](ANTEP* a) {
        for (const PaginaStampa& p : a->Documento().pagine())
            righe += static_cast<int>(p.righe().size());
        test::Clicca(a->Command3());
    });
    Clic(w, w.Command6);
    // "Righe:" holds two digits: the preview shows as many lines as it says.
    EXPECT_EQ(w.text3->text(), QStringLiteral("25"));
    EXPECT_EQ(righe, 25);
}

TEST_F(Regmod2, CodesAreInsertedFromEitherListAtTheEndOfTheLine)
{
    REGMOD2 w;
    Colonne(w, QStringLiteral("20"));
    w.RTESTA->insert(QStringLiteral("0123456789"));
    w.RTESTA->setCursorPosition(2); // the code goes at the end all the same
    Doppio(w, w.List1, "[01]");
    // The code brings 26 blanks where there is room. Here 10 characters and 4 of the code leave 6
    // of the 20 columns, and the rest is cut.
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("0123456789[01]") + QString(6, QLatin1Char(' ')));
    EXPECT_EQ(w.Lavoro().righe_testo[1], w.RTESTA->text());

    Clic(w, w.CSCmdBtn1);
    EXPECT_FALSE(w.List1->isVisibleTo(&w));
    EXPECT_TRUE(w.List2->isVisibleTo(&w));
    // 0 while List1, sorted by text, is on view and 1 while List2, in catalogue order, is: the
    // button switches the flag and the two lists together.
    EXPECT_EQ(w.elenco_per_codice, 1);
    Su(w); // the selector stays at 1 with no lines set
    Righe(w, QStringLiteral("2"));
    Su(w);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("2"));
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral(" "));
    // The blank of the new line is taken out, or the code would go after it and start at the
    // second column.
    w.RTESTA->clear();
    Doppio(w, w.List2, "[05]");
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("[05]"));
    Doppio(w, w.List2, "[50]");
    // The second code follows the first without a gap, and its blanks fill the line up to column
    // 20.
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("[05][50]") + QString(12, QLatin1Char(' ')));
    EXPECT_EQ(w.Lavoro().righe_testo[2], w.RTESTA->text());
    EXPECT_EQ(w.Lavoro().righe_testo[1], QStringLiteral("0123456789[01]") + QString(6, QLatin1Char(' ')));

    Clic(w, w.CSCmdBtn1);
    EXPECT_TRUE(w.List1->isVisibleTo(&w));
    EXPECT_FALSE(w.List2->isVisibleTo(&w));
    EXPECT_EQ(w.elenco_per_codice, 0);
}

TEST_F(Regmod2, ShowingALineShowsItsSizeAndBoldWithoutChangingThem)
{
    REGMOD2 w;
    Nome(w, QStringLiteral("Ricevuta"));
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(w.Check1->isChecked());
    Su(w);
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("12"));
    EXPECT_FALSE(w.Check1->isChecked());
    ScegliDimensione(w, 20);
    Clic(w, w.Check1);
    Su(w);
    EXPECT_TRUE(w.Check1->isChecked());  // line 3 is bold
    Clic(w, w.Check1);
    Clic(w, w.Spin1->Giu());
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("20"));
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(w.Lavoro().dimensioni[2], 20);
    EXPECT_EQ(w.Lavoro().grassetto[2], 1);
    EXPECT_EQ(w.Lavoro().grassetto[3], 0);
    EXPECT_EQ(w.Lavoro().dimensioni[1], 16);
    EXPECT_EQ(w.Lavoro().grassetto[1], 1);
}

TEST_F(Regmod2, FewerLinesThanTheLineOnScreenShowTheLastLineAndTypingGoesThere)
{
    ModuloTesto dieci = NuovoModulo(QStringLiteral("Dieci"), 40, 10);
    for (int i = 1; i <= 10; ++i)
        dieci.righe_testo[static_cast<size_t>(i)] = QStringLiteral("riga %1").arg(i);
    // Stored before the window is built, so that its name is known when the user types it.
    ASSERT_EQ(ScriviModulo(dieci), 0);

    REGMOD2 w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    QApplication::processEvents();
    // The user types the name and leaves it, goes to line 8, then to
    // "Righe:", types 5 and clicks back in the line.
    QTest::mouseClick(w.Combo1->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(w.Combo1->lineEdit(), QStringLiteral("Dieci"));
    QTest::keyClick(w.Combo1->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(w.RTESTA->text(), QStringLiteral("riga 1"));
    // Hides the Righe of the fixture on purpose of a different exit: here the field is left by
    // clicking in the line editor, so the count is applied by the same click that brings the user
    // back to the text.
    const auto Righe = [&](const char* righe) {
        QTest::mouseClick(w.text3, Qt::LeftButton);
        QTest::keyClick(w.text3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.text3, QLatin1String(righe));
        QTest::mouseClick(w.RTESTA, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w.RTESTA);
        // A click puts the cursor where it lands, so End makes sure the letter is added after the
        // text.
        QTest::keyClick(w.RTESTA, Qt::Key_End);
    };
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(w.Spin1->Su(), Qt::LeftButton);
    ASSERT_EQ(w.Label1->text(), QStringLiteral("8"));

    Righe("5");
    EXPECT_EQ(w.Spin1->valore(), 5);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("5"));
    EXPECT_EQ(w.RTESTA->text(), QStringLiteral("riga 5"));
    QTest::keyClicks(w.RTESTA, QStringLiteral("X"));
    EXPECT_EQ(w.Lavoro().righe_testo[5], QStringLiteral("riga 5X"));
    EXPECT_EQ(w.Lavoro().righe_testo[8], QStringLiteral("riga 8"));

    // Lines still above the one on screen leave the editor on its line.
    QTest::mouseClick(w.Spin1->Giu(), Qt::LeftButton);
    QTest::mouseClick(w.Spin1->Giu(), Qt::LeftButton);
    Righe("4");
    EXPECT_EQ(w.Label1->text(), QStringLiteral("3"));
    QTest::keyClicks(w.RTESTA, QStringLiteral("Y"));
    EXPECT_EQ(w.Lavoro().righe_testo[3], QStringLiteral("riga 3Y"));
    EXPECT_EQ(w.Lavoro().righe_testo[4], QStringLiteral("riga 4"));
}

// The line editor is reached by Tab, as every field of the window: the
// columns typed, Tab goes on to the line, "XY" typed there writes the
// form's line, and Shift+Tab from the next control comes back to it.
TEST_F(Regmod2, TheLineIsReachedByTabAndWrittenFromTheKeyboard)
{
    REGMOD2 w;
    Attiva(w);
    QTest::mouseClick(w.text2, Qt::LeftButton);
    QTest::keyClick(w.text2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.text2, QStringLiteral("40"));
    QStringList percorso;
    // At most 12 steps, so that a broken Tab order ends in a failed check with the path listed,
    // not in an endless loop.
    for (int passo = 0; passo < 12 && QApplication::focusWidget() != w.RTESTA; ++passo) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        percorso << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString());
    }
    ASSERT_EQ(QApplication::focusWidget(), w.RTESTA) << percorso.join(u' ').toStdString();
    // The area around the line must not be a stop of its own on the way to the editor.
    EXPECT_FALSE(percorso.contains(QStringLiteral("VSViewPort1"))) << percorso.join(u' ').toStdString();
    QTest::keyClicks(w.RTESTA, QStringLiteral("XY"));
    // Only the first two characters are compared, because the blank of a new line may follow them.
    EXPECT_EQ(w.RTESTA->text().left(2), QStringLiteral("XY"));
    EXPECT_EQ(w.Lavoro().righe_testo[1].left(2), QStringLiteral("XY"));
    QTest::keyClick(w.RTESTA, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), w.RTESTA);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.RTESTA);
}

// A form typed without the mouse: the name, Tab, the columns, Tab, the
// lines, then Tab on to the line selector; there the arrows (Up the next
// line, Down the previous one) and the page keys (ten lines at once, as far
// as the form goes) choose the line, Tab goes on to the line editor where
// the line is typed, Shift+Tab comes back to the selector for the next
// one; Alt+R saves. Each line typed is saved on its own line of the form.
TEST_F(Regmod2, TheLinesAreChosenWithTheSelectorsKeysAndTypedWhereTheyBelong)
{
    // One visit to the selector and the line editor. The line reached depends on the steps before
    // it, as the selector keeps its place between them.
    struct Passo {
        std::vector<Qt::Key> tasti;  // on the line selector
        int riga;                    // the line shown then
        const char* testo;           // typed on it
    };
    struct Caso {
        const char* nome;
        const char* righe;
        std::vector<Passo> passi;
    };
    const Caso casi[] = {
        {"line by line with Up", "3", {{{}, 1, "prima"}, {{Qt::Key_Up}, 2, "seconda"}, {{Qt::Key_Up}, 3, "terza"}}},
        {"ten lines at once with the page keys", "30",
         {{{Qt::Key_PageUp}, 11, "undici"},
          {{Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp}, 30, "ultima"},
          {{Qt::Key_PageDown, Qt::Key_Down}, 19, "diciannove"}}},
        {"neither before the first line nor past the last", "2",
         {{{Qt::Key_Down}, 1, "uno"}, {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 2, "due"}, {{Qt::Key_PageDown}, 1, "1"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        REGMOD2 w;
        Attiva(w);
        ASSERT_TRUE(w.Combo1->hasFocus());
        // The keys go to whatever holds the focus, as from a real keyboard, so a wrong Tab order
        // makes the test fail instead of being bypassed.
        const auto Premi = [](Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), tasto, modificatori);
            QApplication::processEvents();
        };
        // The description cut to 20 characters serves as the name of the form. The reading below
        // must cut it the same way, and the three cuts differ, so no save asks about overwriting.
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.nome).left(20));
        Premi(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.text2);
        QTest::keyClicks(w.text2, QStringLiteral("40"));
        Premi(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.text3);
        QTest::keyClicks(w.text3, QLatin1String(c.righe));
        QStringList percorso;
        for (int passo = 0; passo < 8 && QApplication::focusWidget() != w.Spin1; ++passo) {
            Premi(Qt::Key_Tab);
            percorso << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString());
        }
        ASSERT_EQ(QApplication::focusWidget(), w.Spin1) << percorso.join(u' ').toStdString();

        // The text last typed on each line: a line visited twice keeps the second text, as the
        // form must.
        std::map<int, QString> scritte;
        for (size_t i = 0; i < c.passi.size(); ++i) {
            const Passo& p = c.passi[i];
            // The first step finds the focus on the selector already; the later ones start from
            // the line editor and go back.
            if (i > 0) {
                Premi(Qt::Key_Backtab);
                ASSERT_EQ(QApplication::focusWidget(), w.Spin1);
            }
            for (Qt::Key tasto : p.tasti)
                Premi(tasto);
            EXPECT_EQ(w.Label1->text(), QString::number(p.riga));
            // (A line not typed yet is blank, or empty as the window opens.)
            EXPECT_EQ(w.RTESTA->text().trimmed(), scritte.count(p.riga) ? scritte[p.riga] : QString());
            Premi(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.RTESTA);
            // Entering the editor with Tab leaves its text selected, so typing replaces it: no
            // blank remains after the text, unlike in ScriviEsempio, where it is inserted before
            // the blank.
            QTest::keyClicks(w.RTESTA, QLatin1String(p.testo));
            scritte[p.riga] = QLatin1String(p.testo);
        }
        // The last line is still being edited when the shortcut is pressed, so its text must
        // already be in the form without the editor being left first.
        test::PremiScorciatoia(w.Command1);
        EXPECT_TRUE(messaggi->vuoto()) << messaggi->testi().join(u'\n').toStdString();

        DatiModulo letto;
        ASSERT_TRUE(LeggiDiretto(QLatin1String(c.nome).left(20), letto));
        EXPECT_EQ(letto.righe, QByteArray(c.righe).toInt());
        // The lines not typed are checked too, so a text saved on a second line as well, or on the
        // wrong one, is found.
        for (size_t riga = 1; riga <= 200; ++riga) {
            const auto scritta = scritte.find(static_cast<int>(riga));
            EXPECT_EQ(QString::fromStdString(letto.righe_testo[riga]),
                      scritta != scritte.end() ? scritta->second : QStringLiteral(" "))
                << riga;
        }
    }
}

TEST_F(Regmod2, DeletingAFormAsksThenClearsTheWindowAndListsTheNamesAgain)
{
    REGMOD2 w;
    Clic(w, w.Command4); // no name: nothing
    EXPECT_TRUE(messaggi->vuoto());

    Nome(w, QStringLiteral("Ricevuta"));
    // A size other than the initial one, to see whether the deletion puts it back.
    ScegliDimensione(w, 30);
    messaggi->rispondi(7);
    Clic(w, w.Command4);
    ASSERT_EQ(messaggi->conta(), 1);
    EXPECT_EQ(messaggi->ultimo(), (test::MessaggioRegistrato{QStringLiteral("Conferma cancellazione del modulo selezionato"),
                                                            292, QString()}));
    EXPECT_EQ(NomiModuli().size(), 2);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Ricevuta"));

    messaggi->rispondi(6);
    Clic(w, w.Command4);
    EXPECT_EQ(NomiModuli(), QStringList{QStringLiteral("Bollettino")});
    ASSERT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("Bollettino"));
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
    EXPECT_TRUE(w.text2->text().isEmpty());
    EXPECT_EQ(w.RTESTA->maxLength(), 1);
    // Deleting resets the sizes to 10, while saving keeps them for the next form.
    EXPECT_EQ(w.combo2->currentText(), QStringLiteral("10"));
    EXPECT_EQ(w.Lavoro().righe_testo[3], QStringLiteral(" "));

    // A name that is not stored: the window is cleared all the same.
    Nome(w, QStringLiteral("Mai salvato"), false);
    messaggi->rispondi(6);
    Clic(w, w.Command4);
    // The messages are counted from the start of the test: the two questions above and this one,
    // asked although no such form is stored.
    EXPECT_EQ(messaggi->conta(), 3);
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
    EXPECT_EQ(w.Combo1->count(), 1);
}

TEST_F(Regmod2, ThePreviewShowsTheLinesOfTheFormInTheirSizeAndWeight)
{
    test::TempDir pdf_dir;
    const QString pdf = QString::fromStdString(pdf_dir.path()) + QStringLiteral("modulo.pdf");
    REGMOD2 w;
    Nome(w, QStringLiteral("Ricevuta"));
    Clic(w, w.Option4);
    std::vector<PaginaStampa> pagine;
    int orientamento = -1;
    bool anteprima = false;
    test::AlProssimoModale<ANTEP>([&](ANTEP* a) {
        // Pages and settings are copied, and the PDF written, while the preview is open; after the
        // click on Command3 its document can no longer be relied on.
        pagine = a->Documento().pagine();
        orientamento = a->Documento().orientamento();
        anteprima = a->Documento().anteprima();
        EXPECT_TRUE(Scrivi_pdf(a->Documento(), pdf));
        test::Clicca(a->Command3());
    });
    Clic(w, w.Command6);
    EXPECT_TRUE(anteprima);
    // 0 stands for portrait, as chosen with Option4; the landscape preview further down gives 1.
    EXPECT_EQ(orientamento, 0);
    ASSERT_EQ(pagine.size(), 1u);
    std::vector<TestoStampa> testi;
    for (const ElementoStampa& e : pagine[0].elementi)
        if (const auto* t = std::get_if<TestoStampa>(&e))
            testi.push_back(*t);
    ASSERT_EQ(testi.size(), 4u); // lines 1 to "Righe:", not line 6
    // The fourth line is blank and still gives an element of its own, so the count is 4 and not 3.
    const QStringList attese = {QStringLiteral("RICEVUTA N. [16]"), QStringLiteral("Ricevo da [01]"),
                                QStringLiteral("la somma di euro [18]"), QStringLiteral(" ")};
    for (size_t i = 0; i < testi.size(); ++i) {
        // Compared without the blanks at the ends, as the stored lines carry those of their codes.
        EXPECT_EQ(testi[i].testo.trimmed(), attese.at(static_cast<int>(i)).trimmed()) << i;
        EXPECT_EQ(testi[i].carattere.nome, QStringLiteral("Courier New"));
    }
    EXPECT_EQ(testi[0].carattere.dimensione, 16.0);
    EXPECT_TRUE(testi[0].carattere.grassetto);
    EXPECT_EQ(testi[1].carattere.dimensione, 12.0);
    EXPECT_FALSE(testi[1].carattere.grassetto);
    EXPECT_TRUE(testi[2].carattere.grassetto);
    EXPECT_FALSE(testi[3].carattere.grassetto);

    // The PDF of the preview gives the lines back as text.
    QStringList righe_pdf;
    for (const QString& r : test::TestoPdf(pdf).split(QLatin1Char('\n')))
        if (!r.trimmed().isEmpty() && r.trimmed() != QStringLiteral("\f"))
            righe_pdf << r.trimmed();
    // Three lines against the four elements of the page: the blank one leaves no text and is
    // skipped by the loop.
    EXPECT_EQ(righe_pdf, (QStringList{"RICEVUTA N. [16]", "Ricevo da [01]", "la somma di euro [18]"}));

    // The closed preview goes before the next one opens (as the user's
    // click in between would let it), so that the new preview never has
    // the closing one as its parent.
    QApplication::processEvents();
    // Processing the events may leave deferred deletions in the queue, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Landscape with "Orizzontale"; an empty "Righe:" gives an empty document.
    Clic(w, w.Option3);
    w.text3->clear();
    // Emptied so that the pages of the first preview cannot be taken for those of the second;
    // `mostrata` tells whether the second opened at all.
    pagine.clear();
    bool mostrata = false;
    test::AlProssimoModale<ANTEP>([&](ANTEP* a) {
        mostrata = true;
        pagine = a->Documento().pagine();
        orientamento = a->Documento().orientamento();
        test::Clicca(a->Command3());
    });
    Clic(w, w.Command6);
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(orientamento, 1);
    // The document may have no page or pages without lines; both count as empty.
    for (const PaginaStampa& p : pagine)
        EXPECT_TRUE(p.righe().isEmpty());
}

TEST_F(Regmod2, TheKeypadDecimalKeyTypesACommaInTheLength)
{
    REGMOD2 w;
    w.show();
    Clic(w, w.Option2);
    w.text1->setFocus();
    // The events are built by hand to carry the keypad modifier together with the text "." of the
    // key: the field has to turn that point into a comma.
    for (auto [tasto, testo] : {std::pair{Qt::Key_2, "2"}, std::pair{Qt::Key_Period, "."}, std::pair{Qt::Key_5, "5"}}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::KeypadModifier, QLatin1String(testo));
        QApplication::sendEvent(w.text1, &premuto);
    }
    EXPECT_EQ(w.text1->text(), QStringLiteral("2,5"));
    // The comma is also what the field reads as its decimal sign, so the typed "2,5" comes back as
    // the number 2.5.
    EXPECT_DOUBLE_EQ(w.text1->numero(), 2.5);
}

// Another workstation registers a form under the name of a new one while
// its save waits for the archive: it is replaced only when the user says
// so, after the question.
TEST_F(Regmod2, AFormRegisteredMeanwhileAtAnotherWorkstationIsReplacedOnlyWhenTheUserSaysSo)
{
    // Refused first and agreed to second. Each pass starts by deleting "Avviso", which the pass
    // before left stored, so that the name is new when the save begins.
    for (const int risposta : {7, 6}) {
        SCOPED_TRACE(risposta);
        {
            ArchivioModuli archivio;
            archivio.Cancella(QStringLiteral("Avviso"));
        }
        REGMOD2 w;
        test::MostraPerClic(&w);
        ScriviEsempio(w);
        // Cleared after the typing, so the one message expected below can only come from the save.
        messaggi->azzera();
        messaggi->rispondi(static_cast<int16_t>(risposta));
        const int altra = test::ScritturaDuranteComando(
            [] {
                int32_t h = 0;
                if (ApriArchivio(NomeArchivio(QStringLiteral("modulo")), h) != 0) return false;
                // 60 columns against the 40 typed in the window: the stored count tells afterwards
                // whose form is in the archive.
                DatiModulo altro = RecordModulo(NuovoModulo(QStringLiteral("Avviso"), 60, 2));
                return Scrivi(h, ChiaveModulo(QStringLiteral("Avviso")), altro, 1) == 0;
            },
            [&w] { test::Clicca(w.Command1); });
        // 0 means the write of the other workstation went through; without it the question below
        // would have no cause.
        EXPECT_EQ(altra, 0);
        ASSERT_EQ(messaggi->conta(), 1) << messaggi->testi().join(u'|').toStdString();
        EXPECT_EQ(messaggi->ultimo(),
                  (test::MessaggioRegistrato{
                      QStringLiteral("Il modulo risulta già registrato con lo stesso nome. Vuoi sovrascrivere?"), 292,
                      QString()}));
        DatiModulo letto;
        ASSERT_TRUE(LeggiDiretto(QStringLiteral("Avviso"), letto));
        EXPECT_EQ(letto.colonne, risposta == 6 ? 40 : 60);
        if (risposta == 7) {
            EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Avviso")) << "the form stays in the window";
        } else {
            int elencato = 0;
            // The entries are compared with the key of the form and not with the name as typed, as
            // the names are listed in that shape.
            for (int i = 0; i < w.Combo1->count(); ++i)
                elencato += w.Combo1->itemText(i) == ChiaveModulo(QStringLiteral("Avviso")) ? 1 : 0;
            EXPECT_LE(elencato, 1) << "listed twice";
        }
    }
}

} // namespace
