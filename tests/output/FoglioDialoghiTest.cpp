// The cell menu's commands and dialogs: sizes, number formats, sorting,
// print settings and the automatic sum, on the window's selection.
#include "FoglioTestSupporto.h"

#include "output/FoglioComandi.h"
#include "output/FoglioDialoghi.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zp {
namespace {

using test::FoglioTest;

// The size is typed into a number field: letters and the minus are refused
// with a beep as they are typed; the point and the keypad's decimal key type
// the comma.
TEST_F(FoglioTest, LarghezzaEAltezzaConLoroLimiti)
{
    // One case is a run of key presses in an emptied field, with what the field and the sheet must
    // hold afterwards.
    struct Caso {
        int16_t tipo;
        const char* tasti;    // "K" is the keypad's decimal key
        const char* mostrato; // the field after OK
        int misura;           // 0: nothing applied
        int beep;             // keys refused
    };
    // A decimal size is rounded to a whole one, with halves going to the even number: 12,5 gives
    // 12, while 7,5 gives 8 and 13,5 gives 14. A refused key leaves the others in place, so "2x5"
    // becomes 25 with one beep and "-20" becomes 20.
    const Caso casi[] = {
        {2, "40000", "32000", 32000, 0}, {2, "12,5", "12,5", 12, 0}, {2, "13.5", "13,5", 14, 0},
        {2, "7K5", "7,5", 8, 0},         {2, "1500", "1500", 1500, 0}, {2, "0", "0", 0, 0},
        {2, "-20", "20", 20, 1},          {2, "abc", "", 0, 3},        {2, "2x5", "25", 25, 1},
        {1, "40000", "32000", 32000, 0}, {1, "400", "400", 400, 0},   {1, "Altezza", "", 0, 7},
        // Any value above the largest size is brought down to it, however
        // many its digits.
        {2, "100000", "32000", 32000, 0}, {1, "1.000.000", "32000", 32000, 0},
        {2, "99999999999999", "32000", 32000, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        FoglioModello f;
        f.Seleziona(2, 2, 4, 4);
        // The dialog takes its form from this global, so it must be set before fogliod1 is built.
        // The title, label and starting value are checked right after construction.
        tipo_misura_foglio = c.tipo;
        fogliod1 d(f);
        EXPECT_EQ(d.windowTitle(), c.tipo == 1 ? QStringLiteral("Altezza riga") : QStringLiteral("Larghezza colonna"));
        EXPECT_EQ(d.Label1->text(), c.tipo == 1 ? QStringLiteral(" Altezza") : QStringLiteral("Larghezza"));
        EXPECT_EQ(d.Text1->text(), QString::number(c.tipo == 1 ? FoglioModello::AltezzaPredefinita : FoglioModello::LarghezzaPredefinita));
        test::utente::Attiva(&d);
        test::utente::Clic(d.Text1);
        // Select all and Delete remove the default size shown at opening. Without this the keys
        // would be added to that number.
        test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
        test::utente::Premi(Qt::Key_Delete);
        // The count is taken after the field is emptied, so the difference holds only the beeps of
        // the keys typed below.
        const int beep_prima = messaggi_.beep();
        for (const char* t = c.tasti; *t != 0; ++t) {
            if (*t == 'K')
                test::utente::Premi(Qt::Key_Period, Qt::KeypadModifier);
            else
                test::utente::Digita(QString(QLatin1Char(*t)));
        }
        EXPECT_EQ(messaggi_.beep() - beep_prima, c.beep);
        test::utente::Clic(d.Command1);
        // The field is read after OK because confirming can rewrite it: 40000 typed is shown as
        // 32000.
        EXPECT_EQ(d.Text1->text(), QLatin1String(c.mostrato));
        // A size of 0 or an empty field closes the dialog as rejected and leaves the sheet alone,
        // as the cases with misura 0 expect.
        EXPECT_EQ(d.result(), c.misura ? QDialog::Accepted : QDialog::Rejected);
        // The selection covers 2 to 4, so going from 1 to 5 also checks one row or column on each
        // side of it, which must keep the default.
        for (int i = 1; i <= 5; ++i) {
            const bool dentro = i >= 2 && i <= 4 && c.misura;
            const int atteso = dentro ? c.misura : (c.tipo == 1 ? FoglioModello::AltezzaPredefinita : FoglioModello::LarghezzaPredefinita);
            EXPECT_EQ(c.tipo == 1 ? f.AltezzaRiga(i) : f.LarghezzaColonna(i), atteso) << i;
        }
        // The other measure must not move: setting heights leaves the column widths at their
        // default, and the reverse.
        EXPECT_EQ(c.tipo == 1 ? f.LarghezzaColonna(2) : f.AltezzaRiga(2),
                  c.tipo == 1 ? FoglioModello::LarghezzaPredefinita : FoglioModello::AltezzaPredefinita);
        EXPECT_TRUE(messaggi_.vuoto());
    }
    // "&Annulla" changes nothing.
    FoglioModello f;
    tipo_misura_foglio = 2;
    fogliod1 d(f);
    test::utente::Attiva(&d);
    // The new width is typed but not confirmed, so column 1 must still have the default
    // afterwards.
    test::utente::Sostituisci(d.Text1, QStringLiteral("3000"));
    test::utente::Clic(d.Command2);
    EXPECT_EQ(f.LarghezzaColonna(1), FoglioModello::LarghezzaPredefinita);
}

// The dialog offers a fixed list of formats beside a free text field, and OK applies what the text
// field holds. Choosing in the list only copies the entry into that field.
TEST_F(FoglioTest, FormatoNumero)
{
    FoglioModello f;
    f.ImpostaNumero(2, 2, 1234.5);
    f.Seleziona(2, 2, 3, 3);
    // This format is not among the entries of the list, so the field has to take it from the
    // selection and not from a list row.
    f.ImpostaFormatoNumero(QStringLiteral("#.##0"));
    fogliod2 d(f);
    QStringList voci;
    for (int i = 0; i < d.List1->count(); ++i)
        voci << d.List1->item(i)->text();
    // The order counts for the steps below, which click a row by its number and then move to the
    // next one.
    EXPECT_EQ(voci, (QStringList{"general", "#", "0,0", "0,00", "0,000", "#.###", "#.##0,0", "#.##0,00"}));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("#.##0"));
    // A format clicked, then the next one with the arrow key.
    d.show();
    test::utente::Attiva(&d);
    // Rows count from 0, so 6 is "#.##0,0" and the Down key then reaches the last entry,
    // "#.##0,00".
    test::utente::ClicRiga(d.List1, 6);
    EXPECT_EQ(d.Text1->text(), QStringLiteral("#.##0,0"));
    test::utente::Premi(Qt::Key_Down);
    EXPECT_EQ(d.Text1->text(), QStringLiteral("#.##0,00"));
    test::utente::Clic(d.Command1);
    // All four selected cells take the format, also the three that hold no number.
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c)
            EXPECT_EQ(f.Stile(r, c).formato, QStringLiteral("#.##0,00"));
    // A cell outside the selection keeps "general".
    EXPECT_EQ(f.Stile(1, 1).formato, QStringLiteral("general"));

    // A format typed by the user.
    fogliod2 e(f);
    test::utente::Attiva(&e);
    // The typed format is not in the list either, and is applied as written.
    test::utente::Sostituisci(e.Text1, QStringLiteral("0,0%"));
    test::Clicca(e.Command1);
    EXPECT_EQ(f.FormatoNumero(), QStringLiteral("0,0%"));
}

// The dialog sorts the selected block either by rows, with a column as key, or by columns, with a
// row as key. The entries of Combo1 are sheet positions counted from 1, not positions within the
// selection.
TEST_F(FoglioTest, OrdinamentoDalDialogo)
{
    FoglioModello f;
    // Columns C to E, rows 3 to 6.
    const int valori[4][3] = {{3, 30, 1}, {1, 10, 4}, {4, 40, 2}, {2, 20, 3}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            f.ImpostaNumero(3 + r, 3 + c, valori[r][c]);
    f.Seleziona(3, 3, 6, 5);
    fogliod3 d(f);
    auto chiavi = [&] {
        QStringList v;
        for (int i = 0; i < d.Combo1->count(); ++i)
            v << d.Combo1->itemText(i);
        return v;
    };
    // At opening the list holds 1 to 5, although the selection starts at column 3. It takes the
    // selection's own numbers once an option is clicked, as the next checks show.
    EXPECT_EQ(chiavi(), (QStringList{" 1", " 2", " 3", " 4", " 5"}));
    EXPECT_TRUE(d.Option1->isChecked());
    EXPECT_TRUE(d.Option3->isChecked());
    test::utente::Attiva(&d);
    test::Clicca(d.Option2);
    // Sorting by columns needs a row as key, so the list now holds rows 3 to 6. Going back to
    // Option1 gives columns 3 to 5 and makes the first one current.
    EXPECT_EQ(chiavi(), (QStringList{" 3", " 4", " 5", " 6"}));
    test::Clicca(d.Option1);
    EXPECT_EQ(chiavi(), (QStringList{" 3", " 4", " 5"}));
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral(" 3"));

    // By rows on column E, descending.
    test::ScegliDallElenco(d.Combo1, QStringLiteral(" 5"));
    test::Clicca(d.Option4);
    test::Clicca(d.Command1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QStringList colonna_c;
    for (int r = 3; r <= 6; ++r)
        colonna_c << QString::number(f.Numero(r, 3));
    // Column E holds 1, 4, 2, 3 beside 3, 1, 4, 2 in column C. Descending on E gives 4, 3, 2, 1,
    // which carries C to 1, 2, 4, 3, so whole rows have moved and not just the key column.
    EXPECT_EQ(colonna_c, (QStringList{"1", "2", "4", "3"}));

    // By columns on row 3, ascending: the columns change places.
    fogliod3 e(f);
    test::utente::Attiva(&e);
    // The sort above left row 3 as 1, 10, 4. Ascending order makes it 1, 4, 10, which puts 1 in
    // column 3 and 10 in column 5. The key is left as the option sets it.
    test::Clicca(e.Option2);
    test::Clicca(e.Command1);
    EXPECT_EQ(f.Numero(3, 3), 1);
    EXPECT_EQ(f.Numero(3, 5), 10);

    // A key outside the selection closes the dialog without sorting.
    fogliod3 g(f);
    test::utente::Attiva(&g);
    // The key can also be typed into the combo box, so a number that its list does not offer can
    // reach the confirm step.
    test::utente::Sostituisci(g.Combo1, QStringLiteral(" 9"));
    test::Clicca(g.Command1);
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

// Three dialogs are opened in turn on the same model: one confirmed untouched, one confirmed with
// changes and one cancelled. Each sits in a block of its own, so it is destroyed before the model
// is checked or the next dialog reads it.
TEST_F(FoglioTest, ImpostazioniDiStampa)
{
    FoglioModello f;
    {
        FOGLIO2 d(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Impostazioni stampa"));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("Piè di pagina"));
        EXPECT_TRUE(d.Option8->isChecked());
        EXPECT_TRUE(d.Check1->isChecked());
        test::utente::Attiva(&d);
        test::Clicca(d.Command1); // confirmed unchanged
    }
    EXPECT_EQ(f.Intestazione(), QString());
    EXPECT_FALSE(f.Orizzontale());
    EXPECT_TRUE(f.GrigliaStampata());
    {
        FOGLIO2 d(f);
        test::utente::Attiva(&d);
        test::utente::Sostituisci(d.Text1, QStringLiteral("Condominio Aurora"));
        test::utente::Sostituisci(d.Text2, QStringLiteral("Riservato"));
        test::Clicca(d.Option7);
        // The box starts checked, so this one click clears it and turns the printed grid off.
        test::Clicca(d.Check1);
        test::Clicca(d.Command1);
    }
    EXPECT_EQ(f.Intestazione(), QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(f.PiePagina(), QStringLiteral("Riservato"));
    EXPECT_TRUE(f.Orizzontale());
    EXPECT_FALSE(f.GrigliaStampata());
    {
        FOGLIO2 d(f);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("Condominio Aurora"));
        EXPECT_TRUE(d.Option7->isChecked());
        EXPECT_FALSE(d.Check1->isChecked());
        test::utente::Attiva(&d);
        // The header is changed and then dropped with Command2, so the model must keep the one
        // confirmed before.
        test::utente::Sostituisci(d.Text1, QStringLiteral("altro"));
        test::Clicca(d.Command2);
    }
    EXPECT_EQ(f.Intestazione(), QStringLiteral("Condominio Aurora"));
}

TEST_F(FoglioTest, SommaAutomatica)
{
    struct Caso {
        FoglioArea selezione;
        int riga, colonna;  // where the sum goes; 0 none
        const char* formula;
        int beep;
    };
    // A single column gets its sum in the cell below and a single row in the cell to its right. A
    // block of several rows and columns gets nothing, without a beep. A single cell beeps, and so
    // does a selection that reaches the last row or column, where no cell is left for the result.
    const Caso casi[] = {
        {{2, 2, 9, 2}, 10, 2, "SUM(B2:B9)", 0},
        {{4, 2, 4, 5}, 4, 6, "SUM(B4:E4)", 0},
        {{2, 2, 9, 3}, 0, 0, "", 0},
        {{2, 2, 2, 2}, 0, 0, "", 1},
        {{FoglioMaxRighe - 1, 1, FoglioMaxRighe, 1}, 0, 0, "", 1},
        {{1, FoglioMaxColonne - 2, 1, FoglioMaxColonne}, 0, 0, "", 1},
    };
    for (const Caso& c : casi) {
        Foglio* f = Carica_foglio();
        FoglioModello& m = f->Modello();
        // Every cell but the target holds 1, so the sum equals the number of cells selected: 8 for
        // B2:B9 and 4 for B4:E4.
        for (int r = 1; r <= 10; ++r)
            for (int col = 1; col <= 6; ++col)
                if (!(r == c.riga && col == c.colonna))
                    m.ImpostaNumero(r, col, 1);
        m.Seleziona(c.selezione.riga1, c.selezione.colonna1, c.selezione.riga2, c.selezione.colonna2);
        // Taken after the cells are filled, so that the cases without a sum can show that no cell
        // was added.
        const size_t prima = m.Celle().size();
        // Clears what the set-up may have recorded, so that only the beeps of Somma_automatica are
        // counted.
        messaggi_.azzera();
        Somma_automatica();
        EXPECT_EQ(messaggi_.beep(), c.beep) << FoglioRiferimentoArea(c.selezione).toStdString();
        if (c.riga) {
            EXPECT_EQ(m.Formula(c.riga, c.colonna), QLatin1String(c.formula));
            EXPECT_EQ(m.Numero(c.riga, c.colonna), c.selezione.Righe() * c.selezione.Colonne());
            EXPECT_EQ(f->foglio_modificato(), 1);
        } else {
            EXPECT_EQ(m.Celle().size(), prima) << FoglioRiferimentoArea(c.selezione).toStdString();
            EXPECT_EQ(f->foglio_modificato(), 0);
        }
        // The answer has to be ready before the unload, which may ask for it. The unload must
        // succeed so that the next pass starts on a new sheet, and so that no window is left for
        // the check after the loop.
        messaggi_.rispondi(6);
        ASSERT_TRUE(Scarica_foglio());
    }
    // Without a window nothing happens.
    messaggi_.azzera();
    Somma_automatica();
    EXPECT_EQ(messaggi_.beep(), 0);
}

// Closes the modal dialog the command opens, after looking at it.
void AllaProssimaFinestraModale(std::function<void(QDialog&)> azione)
{
    // A modal dialog blocks its caller in an event loop of its own, so the action is queued before
    // the command and runs once that loop starts. The callback is copied into the timer, but the
    // locals it captures by reference must live until the command returns.
    QTimer::singleShot(0, [azione] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no modal dialog is shown";
            return;
        }
        // The action has to close the dialog. If it stays open, the command never returns and the
        // test hangs.
        azione(*d);
    });
}

TEST_F(FoglioTest, ComandiDelMenuDelleCelle)
{
    Foglio* f = Carica_foglio();
    FoglioModello& m = f->Modello();
    m.ImpostaTesto(2, 1, QStringLiteral("A2"));
    m.ImpostaTesto(2, 2, QStringLiteral("B2"));
    m.ImpostaCellaAttiva(2, 1);
    // The commands are tried in pairs that undo each other: pop3c with pop3g, pop3a with pop3e,
    // pop3d with pop3h and pop3b with pop3f. The text "A2" is therefore back in row 2, column 1
    // before each new pair, and changing the order would break the positions expected below.
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3c")));
    EXPECT_EQ(m.Testo(3, 1), QStringLiteral("A2"));
    EXPECT_EQ(f->foglio_modificato(), 1);
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3g")));
    EXPECT_EQ(m.Testo(2, 1), QStringLiteral("A2"));
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3a")));
    // Both texts move one column to the right, so the neighbour is pushed along and not
    // overwritten.
    EXPECT_EQ(m.Testo(2, 2), QStringLiteral("A2"));
    EXPECT_EQ(m.Testo(2, 3), QStringLiteral("B2"));
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3e")));
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3d")));
    EXPECT_EQ(m.Testo(2, 2), QStringLiteral("A2"));
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3h")));
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3b")));
    EXPECT_EQ(m.Testo(3, 1), QStringLiteral("A2"));
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3f")));
    EXPECT_EQ(m.Testo(2, 1), QStringLiteral("A2"));

    // "Larghezza colonna automatica" starts at row 1, column 1.
    m.ImpostaTesto(1, 3, QStringLiteral("un testo lungo per la terza colonna"));
    m.ImpostaCellaAttiva(5, 5);
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3m")));
    EXPECT_GT(m.LarghezzaColonna(3), 2000);

    // The two sizes open the same dialog, in the form tipo_misura_foglio asks.
    QString titolo;
    // Queued first, because the command below returns only after the dialog has closed. By then
    // titolo is filled and can be checked.
    AllaProssimaFinestraModale([&](QDialog& d) { titolo = d.windowTitle(); d.reject(); });
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3i")));
    EXPECT_EQ(titolo, QStringLiteral("Altezza riga"));
    EXPECT_EQ(tipo_misura_foglio, 1);
    AllaProssimaFinestraModale([&](QDialog& d) {
        titolo = d.windowTitle();
        // The helper passes a plain QDialog, so the field and the button are found by their object
        // names.
        test::utente::Sostituisci(d.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("2500"));
        test::Clicca(d.findChild<QPushButton*>(QStringLiteral("Command1")));
    });
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3l")));
    EXPECT_EQ(titolo, QStringLiteral("Larghezza colonna"));
    EXPECT_EQ(tipo_misura_foglio, 2);
    // The active cell is still row 5, column 5, so the new width goes to column 5.
    EXPECT_EQ(m.LarghezzaColonna(5), 2500);

    const std::pair<const char*, const char*> dialoghi[] = {{"pop3n", "fogliod2"}, {"pop3o", "fogliod3"}, {"pop3r", "FOGLIO2"}};
    for (const auto& [chiave, nome] : dialoghi) {
        QString aperto;
        AllaProssimaFinestraModale([&](QDialog& d) { aperto = d.objectName(); d.reject(); });
        EXPECT_TRUE(Comando_foglio(QLatin1String(chiave)));
        EXPECT_EQ(aperto, QLatin1String(nome));
    }
    // The selection ends at row 3 of column B, so the sum goes into row 4. Only the first of the
    // three cells holds a number.
    m.Seleziona(1, 2, 3, 2);
    m.ImpostaNumero(1, 2, 5);
    EXPECT_TRUE(Comando_foglio(QStringLiteral("pop3p")));
    EXPECT_EQ(m.Formula(4, 2), QStringLiteral("SUM(B1:B3)"));

    // An unknown key gives false, and so does a known one in capitals, because the keys are
    // compared with their case.
    EXPECT_FALSE(Comando_foglio(QStringLiteral("pop3q")));
    EXPECT_FALSE(Comando_foglio(QStringLiteral("POP3A")));
}

// Esc in the cell menu's dialogs presses their "&Annulla", whatever was
// typed: the dialog closes and the sheet keeps its sizes, number format,
// order and print settings.
TEST_F(FoglioTest, EscAnnullaIDialoghiDelMenuDelleCelle)
{
    Foglio* f = Carica_foglio();
    FoglioModello& m = f->Modello();
    // "b" stands above "a" so that a sort let through by mistake would change the order and show
    // up in the comparison.
    m.ImpostaTesto(1, 1, QStringLiteral("b"));
    m.ImpostaTesto(2, 1, QStringLiteral("a"));
    m.Seleziona(1, 1, 2, 1);
    // Collects what the five dialogs can change, as texts, so that one comparison after each
    // dialog covers it.
    const auto stato = [&m] {
        return QStringList{QString::number(m.AltezzaRiga(1)), QString::number(m.LarghezzaColonna(1)),
                           m.FormatoNumero(), m.Testo(1, 1), m.Testo(2, 1), m.Intestazione()};
    };
    const QStringList prima = stato();
    const std::pair<const char*, const char*> dialoghi[] = {
        {"pop3i", "fogliod1"}, {"pop3l", "fogliod1"}, {"pop3n", "fogliod2"}, {"pop3o", "fogliod3"}, {"pop3r", "FOGLIO2"}};
    for (const auto& [chiave, nome] : dialoghi) {
        SCOPED_TRACE(chiave);
        QString aperto;
        bool annullato = false, chiuso = false;
        AllaProssimaFinestraModale([&](QDialog& d) {
            aperto = d.objectName();
            // Esc could close a dialog without using its button. Listening to the click shows that
            // the key really goes through Command2.
            QObject::connect(d.findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, &d,
                             [&annullato] { annullato = true; });
            // A dialog may have no widget with the focus, in which case the keys go to the dialog
            // itself.
            QWidget* fuoco = d.focusWidget() != nullptr ? d.focusWidget() : &d;
            QTest::keyClicks(fuoco, QStringLiteral("9"));
            QTest::keyClick(fuoco, Qt::Key_Escape);
            // Noted before the fallback below, which closes a dialog that ignored Esc. The test
            // then fails on this value and does not hang in the modal loop.
            chiuso = !d.isVisible();
            if (!chiuso)
                d.reject();
        });
        EXPECT_TRUE(Comando_foglio(QLatin1String(chiave)));
        EXPECT_EQ(aperto, QLatin1String(nome));
        EXPECT_TRUE(annullato);
        EXPECT_TRUE(chiuso);
        EXPECT_EQ(stato(), prima);
    }
}

TEST_F(FoglioTest, VociDelMenuDelleCelle)
{
    QStringList chiavi;
    // An entry with an empty key is a separator and is written as "-" in the joined text.
    for (const auto& [chiave, didascalia] : VociMenuFoglio())
        chiavi << (chiave.isEmpty() ? QStringLiteral("-") : chiave);
    EXPECT_EQ(chiavi.join(u' '),
              QStringLiteral("pop3a pop3b pop3c pop3d - pop3e pop3f pop3g pop3h - pop3i pop3l pop3m - pop3n pop3o pop3p - pop3r"));
    // Every key runs a command, on no window without effect.
    for (const auto& [chiave, didascalia] : VociMenuFoglio())
        if (!chiave.isEmpty())
            EXPECT_TRUE(Comando_foglio(chiave)) << chiave.toStdString();
    // Running every command without a window must not create one.
    EXPECT_EQ(Foglio::Istanza(), nullptr);
}

} // namespace
} // namespace zp
