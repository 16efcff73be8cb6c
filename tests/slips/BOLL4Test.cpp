// The manual receipt: the silent refusals, the text-grid receipt with the
// typed amount and reason, and the visual receipt without any unit.
#include "FixturePersone.h"

#include "slips/BOLL4.h"
#include "slips/CodeBollettini.h"
#include "slips/FinestreBollettini.h"
#include "mainwindow/Comandi.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"

#include <QPushButton>

namespace zp::test {
namespace {

// Drives the manual receipt window from filled fields to the press of Command1, and checks what
// reaches the printer, the message boxes and the window itself. The fixture registers one person
// and two forms: a text-grid one, whose copies are pages of a single print, and a visual one,
// printed once per copy. The recorders of messages and prints are created before the press they
// observe. The last test has no print recorder: it sends the receipt to a test print server and
// reads back the resulting PDF.
class BOLL4Test : public FixturePersone {
protected:
    void SetUp() override
    {
        FixturePersone::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "rossi@esempio.it");
        MettiModuloVisuale(QStringLiteral("Ricevuta"), 2);
        // A field's mark and its dots together give the printed width: [01] with 26 dots makes 30
        // columns, [20] with 6 makes the 10 of a date. The padding expected by the text-grid test
        // follows from these widths, so a change here must be made there too.
        MettiModuloTesto(QStringLiteral("Quietanza"),
                         {QStringLiteral("[01]..........................|[20]......|[11]...........|"),
                          QStringLiteral("[17].......|[18]......|[19]....................................|"),
                          QStringLiteral("[28]")});
    }

    // An empty modulo matches no entry, so findText gives -1 and the window is left with no form
    // chosen. The person is chosen again at each call, so a test that wants none must deselect it
    // afterwards.
    static void Compila(BOLL4& f, const QString& importo, const QString& modulo)
    {
        f.Combo1()->setCurrentIndex(f.Combo1()->findText(QStringLiteral("Rossi Mario")));
        f.Text1()->setText(QStringLiteral("Rimborso chiavi"));
        f.Text2()->setText(importo);
        f.combo2()->setCurrentIndex(f.combo2()->findText(modulo));
    }
};

TEST_F(BOLL4Test, NoAmountOrNoPersonPrintsNothingAndSaysNothing)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL4 f;
    MostraPerClic(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stampa ricevuta incasso (inserimento dati manuale)"));
    EXPECT_EQ(f.Text6()->Testo(), QStringLiteral("15/03/2024"));
    // Person and form are valid here, so the zero amount alone causes the refusal.
    Compila(f, QStringLiteral("0"), QStringLiteral("Quietanza"));
    Clicca(f.Command1());
    Compila(f, QStringLiteral("12,50"), QStringLiteral("Quietanza"));
    // Now the amount is valid and the person is missing. Both refusals are checked together below:
    // no print and no message after two presses.
    f.Combo1()->setCurrentIndex(-1);
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_TRUE(m.vuoto());
    // A person and an amount but no form.
    Compila(f, QStringLiteral("12,50"), QString());
    Clicca(f.Command1());
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Non è stato inserito il modulo di stampa"), 48, QString()}}));
    EXPECT_EQ(m.beep(), 2); // its own and the message box's
}

// Three copies are asked, and the last page is the one compared, so the copies after the first are
// shown to be filled as well.
TEST_F(BOLL4Test, ATextGridReceiptPrintsTheTypedDataAndClearsDescriptionAndAmount)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL4 f;
    MostraPerClic(&f);
    Compila(f, QStringLiteral("1234,56"), QStringLiteral("Quietanza"));
    f.Combo3()->setCurrentText(QStringLiteral("3"));
    Clicca(f.Command1());
    // The copies are three pages of one print, not three prints.
    ASSERT_EQ(stampe.conta(), 1);
    const std::vector<QStringList> pagine = PagineStampate(stampe);
    ASSERT_EQ(pagine.size(), 3u);
    // 1234,56 appears in three ways: rounded to 1.235 and right-aligned in the 11 columns of [17],
    // with decimals in the 10 of [18], and in words at [28], where the text runs past its
    // four-character mark. [11] has no value on a manual receipt and prints 15 blanks.
    EXPECT_EQ(pagine[2], (QStringList{QStringLiteral("Rossi Mario").leftJustified(30) + QStringLiteral("|15/03/2024|")
                                          + QString(15, ' ') + QStringLiteral("|"),
                                      QStringLiteral("      1.235|  1.234,56|") + QStringLiteral("Rimborso chiavi").leftJustified(40)
                                          + QStringLiteral("|"),
                                      QStringLiteral("milleduecentotrentaquattro,56")}));
    // What belongs to this receipt is cleared; the person, the form and the number of copies stay
    // for the next one.
    EXPECT_TRUE(f.Text1()->text().isEmpty());
    EXPECT_EQ(f.Text2()->valore().toDouble(), 0.0);
    EXPECT_EQ(f.Combo1()->currentText(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.combo2()->currentText(), QStringLiteral("Quietanza"));
    EXPECT_EQ(f.Combo3()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL4Test, AVisualReceiptShowsNoUnitOfAnEarlierPrintAndKeepsTheFields)
{
    // A unit left by an earlier print of another window.
    rec_condo.nomi_edifici[1] = "Torre Nord";
    rec_edi.codice_edificio = "01";
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL4 f;
    MostraPerClic(&f);
    // The window lists a visual form with a leading underscore, so the form registered as Ricevuta
    // is chosen as _Ricevuta.
    Compila(f, QStringLiteral("80"), QStringLiteral("_Ricevuta"));
    f.Combo3()->setCurrentText(QStringLiteral("2"));
    Clicca(f.Command1());
    // Unlike the text grid, two copies of a visual form are two prints; the page read next is that
    // of the second.
    ASSERT_EQ(stampe.conta(), 2);
    const QStringList pagina = PagineStampate(stampe)[1];
    EXPECT_TRUE(pagina.contains(QStringLiteral("Rossi Mario")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("80,00")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Torre Nord")));
    // The typed receipt reaches the visual form through the shared boll_ arrays, as a single entry
    // at index 1. The total equals that entry, 80, while due date and number stay empty because
    // the window has no such data.
    EXPECT_EQ(boll_importo[1], 80.0);
    EXPECT_EQ(boll_causale[1], QStringLiteral("Rimborso chiavi"));
    EXPECT_EQ(boll_totale, 80.0);
    EXPECT_TRUE(boll_scadenza[1].isEmpty());
    EXPECT_EQ(boll_numero[1], 0.0);
    // After a visual receipt the description and the amount are kept, where the text-grid receipt
    // clears them.
    EXPECT_EQ(f.Text1()->text(), QStringLiteral("Rimborso chiavi"));
    EXPECT_EQ(f.Text2()->valore().toDouble(), 80.0);
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL4Test, AFormNoLongerRegisteredIsReported)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL4 f;
    MostraPerClic(&f);
    Compila(f, QStringLiteral("5"), QStringLiteral("Quietanza"));
    // The form is deleted after it was chosen, so the window still holds its name and the record
    // is found missing at the press.
    Apri_modulo();
    Cancella(arch_modulo, QStringLiteral("Quietanza"));
    Chiudi_modulo();
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Il modulo di stampa non risulta registrato"), 48, QString()}}));
    EXPECT_EQ(f.Text1()->text(), QStringLiteral("Rimborso chiavi"));
}

// A receipt the printer does not take leaves what was typed, for it to be
// printed again; once printed, the window is ready for the next receipt.
TEST_F(BOLL4Test, ATextGridReceiptNotPrintedKeepsDescriptionAndAmount)
{
    CodeBollettini code;
    ASSERT_TRUE(code.errore().isEmpty()) << code.errore().toStdString();
    // The default printer is the refusing one from the start, so the first press fails at the
    // server and not in the window's own checks.
    CodeBollettini::ImpostaPredefinita(CodeBollettini::kRifiuta);
    RegistraFinestreBollettini();
    Esegui_comando(QStringLiteral("g4"));
    auto* f = qobject_cast<BOLL4*>(Finestra(QStringLiteral("BOLL4")));
    ASSERT_NE(f, nullptr);
    MostraPerClic(f);
    ScegliScrivendo(f->Combo1(), QStringLiteral("Rossi Mario"));
    ScriviNelCampo(f->Text1(), QStringLiteral("Rimborso chiavi"));
    f->Text2()->setFocus(Qt::TabFocusReason);
    Riscrivi(f->Text2(), QStringLiteral("12") + QLatin1Char(kTastoDecimale) + QStringLiteral("50"));
    f->combo2()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->combo2(), QStringLiteral("Quietanza"));
    ASSERT_EQ(f->combo2()->currentText(), QStringLiteral("Quietanza"));
    // Recording starts after the typing, so the messages compared are those of the press alone.
    MessaggiRegistrati m;
    PremiScorciatoia(f->Command1());
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("La stampa su Rifiuta non è riuscita"), 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(f->Text1()->text(), QStringLiteral("Rimborso chiavi"));
    EXPECT_EQ(f->Text2()->valore().toDouble(), 12.5);
    // The failed attempt must leave no job waiting, or the receipt could come out later in
    // addition to the second attempt.
    EXPECT_TRUE(code.server().LavoriInSospeso(CodeBollettini::kRifiuta).isEmpty());

    m.azzera();
    // The default printer changes while the window is open, and nothing is typed again: the second
    // press has to print from the fields the failure left in place.
    CodeBollettini::ImpostaPredefinita(CodeBollettini::kUfficio);
    PremiScorciatoia(f->Command1());
    EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
    EXPECT_TRUE(f->Text1()->text().isEmpty());
    EXPECT_EQ(f->Text2()->valore().toDouble(), 0.0);
    EXPECT_EQ(f->Combo1()->currentText(), QStringLiteral("Rossi Mario"));
    // The server finishes the job on its own time, so its output file is read after this wait.
    ASSERT_TRUE(code.server().AttendiCompletati(CodeBollettini::kUfficio, 1)) << code.server().Log().toStdString();
    EXPECT_TRUE(TestoPdf(code.server().Uscita(CodeBollettini::kFileUfficio)).contains(QStringLiteral("Rimborso chiavi")));
    // The command created this window, not a local variable of the test, so it is deleted here.
    delete f;
}

} // namespace
} // namespace zp::test
