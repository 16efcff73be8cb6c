// The print forms for one person, and the text-grid forms printed for a
// list of persons.
#include "FixturePersone.h"

#include "slips/BOLL6.h"
#include "slips/BOLL7.h"
#include "printforms/ModuliTesto.h"
#include "support/ClicFinestra.h"
#include "units/SelezioneDestinatari.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace zp::test {
namespace {

// Checks how the window for one person, and at the end the one for a list, turn a chosen form into
// prints, PDF files and an e-mail. A text-grid form goes to the printer with its copies as pages
// of one print, unless the list's pause splits them; a visual form is printed once per copy, or
// written to a PDF per copy and then mailed. The tests choose person and form, press Command1 and
// read the recorders. Paths placed in file_pdf beforehand answer the file dialogs, while
// collegamenti and avviati hold the mail links opened and the programs started.
class BOLL6Test : public FixturePersone {
protected:
    void SetUp() override
    {
        FixturePersone::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "rossi@esempio.it");
        // Bianchi has no address, which the test of the cancelled dialog uses to expect an empty
        // recipient.
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "");
        // One unit names both persons; the list window at the end is expected to show them in this
        // order.
        MettiUnita({"01001", "00001", "00002"});
        MettiModuloVisuale(QStringLiteral("Avviso"));
        MettiModuloTesto(QStringLiteral("Lettera"),
                         {QStringLiteral("Spett. [01]..........................| [20]......"),
                          QStringLiteral("[21]....................................|[11]...........|[17].......|"),
                          QStringLiteral("[27] [51]")});
    }

    // An empty name or form matches no entry: findText gives -1 and that combo is left without a
    // choice.
    static void Scegli(BOLL6& f, const QString& nome, const QString& modulo)
    {
        f.combo1()->setCurrentIndex(f.combo1()->findText(nome));
        f.Combo2()->setCurrentIndex(f.Combo2()->findText(modulo));
    }

    // Ticks "Crea PDF (solo moduli tipo 2)", then "Invia per email".
    static void PdfEEmail(BOLL6& f)
    {
        // The order matters: Check3 is disabled until Check97 is ticked, and a click on a disabled
        // box does nothing.
        Clicca(f.Check97());
        Clicca(f.Check3());
    }

    // Builds the first line of Lettera as printed: the name is padded to the 30 columns of [01],
    // so "Rossi Mario", 11 characters, is followed by 19 blanks. The date is a parameter because
    // an empty one prints as blanks.
    static QString RigaPersona(const QString& nome, const QString& data = QStringLiteral("15/03/2024"))
    {
        return QStringLiteral("Spett. ") + nome.leftJustified(30) + QStringLiteral("| ") + data;
    }
};

TEST_F(BOLL6Test, OpensWithTheNamesTheFormsTodayAndOneCopy)
{
    BOLL6 f;
    MostraPerClic(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stampa moduli vari"));
    ASSERT_EQ(f.combo1()->count(), 2);
    // The names are sorted, not in order of registration. Row 0 of combo100 holds the code of row
    // 0 of combo1, so the two must stay aligned: Bianchi is 00002.
    EXPECT_EQ(f.combo1()->itemText(0), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(f.combo100()->itemText(0), QStringLiteral("00002"));
    EXPECT_EQ(f.Combo2()->count(), 2);
    EXPECT_EQ(f.Combo3()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.Text6()->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_FALSE(f.Check97()->isChecked());
    EXPECT_FALSE(f.Check3()->isEnabled());
    // "Crea PDF" enables "Invia per email"; its untick unticks and disables it.
    Clicca(f.Check97());
    EXPECT_TRUE(f.Check3()->isEnabled());
    Clicca(f.Check3());
    Clicca(f.Check97());
    EXPECT_FALSE(f.Check3()->isEnabled());
    EXPECT_FALSE(f.Check3()->isChecked());
}

TEST_F(BOLL6Test, NoPersonDoesNothingAndNoFormIsReported)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL6 f;
    MostraPerClic(&f);
    // A form is chosen, so the missing person alone explains the silence. The second half reverses
    // the case: person present, form missing, and a message.
    f.Combo2()->setCurrentIndex(1);
    Clicca(f.Command1());
    EXPECT_TRUE(m.vuoto());
    EXPECT_EQ(stampe.conta(), 0);
    Scegli(f, QStringLiteral("Rossi Mario"), QString());
    Clicca(f.Command1());
    EXPECT_EQ(m.messaggi(),
              (std::vector<MessaggioRegistrato>{{QStringLiteral("Non è stato inserito il modulo di stampa"), 48, QString()}}));
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(BOLL6Test, ATextGridFormPrintsEveryCopyInOneDocumentAndIgnoresPdfAndEmail)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL6 f;
    MostraPerClic(&f);
    Scegli(f, QStringLiteral("Rossi Mario"), QStringLiteral("Lettera"));
    f.Combo3()->setCurrentText(QStringLiteral("3"));
    // Both boxes are ticked on purpose: with a text-grid form they must lead to no file dialog and
    // no mail link.
    PdfEEmail(f);
    Clicca(f.Command1());
    ASSERT_EQ(stampe.conta(), 1);
    const std::vector<QStringList> pagine = PagineStampate(stampe);
    ASSERT_EQ(pagine.size(), 3u);
    // The three pages are identical. [21] gives the condominium's name in 40 columns; [11] and
    // [17] have no value here and keep their widths of 15 and 11 as blanks.
    for (const QStringList& p : pagine)
        EXPECT_EQ(p, (QStringList{RigaPersona(QStringLiteral("Rossi Mario")),
                                  QStringLiteral("Condominio Aurora").leftJustified(40) + QStringLiteral("|")
                                      + QString(15, ' ') + QStringLiteral("|") + QString(11, ' ') + QStringLiteral("|"),
                                  QStringLiteral("27] 51]")}));
    EXPECT_EQ(dialoghi_pdf, 0);
    EXPECT_TRUE(collegamenti.empty());
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL6Test, PdfCopiesAskAFileEachAndTheEmailCarriesTheLastOne)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL6 f;
    MostraPerClic(&f);
    Scegli(f, QStringLiteral("Rossi Mario"), QStringLiteral("_Avviso"));
    f.Combo3()->setCurrentText(QStringLiteral("2"));
    PdfEEmail(f);
    const QString primo = cartella_dati + QStringLiteral("primo.pdf");
    const QString secondo = cartella_dati + QStringLiteral("secondo.pdf");
    // Each dialog takes the next path, so two copies use up both in order.
    file_pdf = {primo, secondo};
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_EQ(dialoghi_pdf, 2);
    for (const QString& file : {primo, secondo}) {
        const QString testo = TestoPdf(file);
        EXPECT_TRUE(testo.contains(QStringLiteral("Rossi Mario"))) << file.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Condominio Aurora")));
        EXPECT_TRUE(testo.contains(QStringLiteral("15/03/2024")));
    }
    // Two files lead to one e-mail, prepared after the last copy: its attachment is secondo, and
    // primo stays on disk without being sent.
    ASSERT_EQ(collegamenti.size(), 1u);
    EXPECT_EQ(collegamenti[0].path(), QStringLiteral("rossi@esempio.it"));
    EXPECT_EQ(Parametro(0, QStringLiteral("subject")), QString());
    EXPECT_EQ(Parametro(0, QStringLiteral("Attach")), secondo);
    EXPECT_EQ(allegato_email, secondo);
    EXPECT_EQ(boll_anteprima, 0);
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL6Test, ACancelledDialogWritesNoFileAndTheEmailGoesWithoutAttachment)
{
    struct Caso {
        int16_t modo;
    } casi[] = {{0}, {2}};
    // The same cancelled dialog is tried with both ways of handing over the mail: mode 0 opens a
    // link, mode 2 starts the program in percorso_email. No path is put in file_pdf, so the dialog
    // returns no file.
    for (const Caso& c : casi) {
        rec_param.modo_email = c.modo;
        rec_param.percorso_email = "/usr/bin/posta";
        // These lists belong to the fixture and outlive a round; without clearing them the counts
        // of 1 below could include the round before.
        collegamenti.clear();
        avviati.clear();
        MessaggiRegistrati m;
        StampeRegistrate stampe;
        BOLL6 f;
        MostraPerClic(&f);
        Scegli(f, QStringLiteral("Bianchi Anna"), QStringLiteral("_Avviso"));
        PdfEEmail(f);
        Clicca(f.Command1());
        EXPECT_EQ(stampe.conta(), 0);
        // Must be empty after a cancel, so that no earlier file is attached to this e-mail.
        EXPECT_TRUE(allegato_email.isEmpty());
        if (c.modo == 0) {
            ASSERT_EQ(collegamenti.size(), 1u);
            // The link keeps its Attach parameter, with nothing after the equals sign.
            EXPECT_TRUE(collegamenti[0].toString().endsWith(QStringLiteral("&Attach=")));
        } else {
            ASSERT_EQ(avviati.size(), 1u);
            EXPECT_EQ(avviati[0].argomenti.at(1), QStringLiteral("to='',subject='',body='',attachment=''"));
        }
        EXPECT_TRUE(m.vuoto());
    }
}

TEST_F(BOLL6Test, APdfThatCannotBeWrittenIsReportedAndNoEmailFollows)
{
    MessaggiRegistrati m;
    BOLL6 f;
    MostraPerClic(&f);
    Scegli(f, QStringLiteral("Rossi Mario"), QStringLiteral("_Avviso"));
    PdfEEmail(f);
    // The folder sparita is not created, so the file cannot be written. Unlike a cancelled dialog,
    // this failure stops the e-mail and gives one message that names the person.
    file_pdf = {cartella_dati + QStringLiteral("sparita/avviso.pdf")};
    Clicca(f.Command1());
    EXPECT_TRUE(collegamenti.empty());
    ASSERT_EQ(m.conta(), 1);
    EXPECT_TRUE(m.ultimo().testo.startsWith(QStringLiteral("Impossibile creare il file ")));
    EXPECT_TRUE(m.ultimo().testo.contains(QStringLiteral("Rossi Mario")));
}

TEST_F(BOLL6Test, AVisualFormIsPrintedOncePerCopy)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    BOLL6 f;
    MostraPerClic(&f);
    Scegli(f, QStringLiteral("Rossi Mario"), QStringLiteral("_Avviso"));
    f.Combo3()->setCurrentText(QStringLiteral("2"));
    Clicca(f.Command1());
    // Two copies are two prints here, where the text-grid form above makes one print of three
    // pages.
    ASSERT_EQ(stampe.conta(), 2);
    const QStringList pagina = PagineStampate(stampe)[0];
    EXPECT_TRUE(pagina.contains(QStringLiteral("Rossi Mario")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("rossi@esempio.it")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("0,00"))); // no due-date lines, total 0
    EXPECT_EQ(dialoghi_pdf, 0);
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL6Test, AnInvalidIssueDateIsRefusedWhenLeft)
{
    MessaggiRegistrati m;
    BOLL6 f;
    MostraPerClic(&f);
    // The digits read as 31 February 2024. The check runs when Tab leaves the field, and the focus
    // has to come back to it for the date to be corrected.
    ScriviNelCampo(f.Text6(), QStringLiteral("31022024"));
    QTest::keyClick(f.Text6(), Qt::Key_Tab);
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("La data inserita non è valida"), 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(QApplication::focusWidget(), f.Text6());
}

TEST_F(BOLL6Test, AListPrintsATextGridFormPerPersonAndPauseMakesEachCopyAJob)
{
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    // Both persons are selected as soon as the window opens, so the test clicks no line.
    ASSERT_EQ(f.Codici(), (QStringList{"00001", "00002"}));
    f.Combo2()->setCurrentIndex(f.Combo2()->findText(QStringLiteral("Lettera")));
    f.Combo3()->setCurrentText(QStringLiteral("2"));
    // The bare mask is how this field holds an empty date.
    f.Text6()->ImpostaTesto(QStringLiteral("__/__/____"));
    {
        StampeRegistrate stampe;
        Clicca(f.Command1());
        ASSERT_EQ(stampe.conta(), 1);
        const std::vector<QStringList> pagine = PagineStampate(stampe);
        // 2 persons x 2 copies make 4 pages, grouped by person: pages 0 and 1 are Rossi's, 2 and 3
        // Bianchi's.
        ASSERT_EQ(pagine.size(), 4u);
        // The empty issue date prints ten blanks.
        EXPECT_EQ(pagine[0].at(0), RigaPersona(QStringLiteral("Rossi Mario"), QString(10, ' ')));
        EXPECT_EQ(pagine[2].at(0), RigaPersona(QStringLiteral("Bianchi Anna"), QString(10, ' ')));
    }
    f.Check1()->setChecked(true);
    {
        StampeRegistrate stampe;
        // OK, then "Annulla" and No, then "Annulla" and Yes.
        m.rispondi({6, 7, 7, 7, 6});
        Clicca(f.Command1());
        // The first two copies, both Rossi's, are printed, each as a print of one page. The run
        // stops before Bianchi's first copy, after three pause boxes and two requests to confirm,
        // hence 5 messages.
        ASSERT_EQ(stampe.conta(), 2);
        EXPECT_EQ(stampe.stampe()[0].pagine.size(), 1u);
        EXPECT_EQ(stampe.stampe()[1].pagine.size(), 1u);
        EXPECT_EQ(m.conta(), 5);
    }
}

TEST_F(BOLL6Test, AListRefusesATextGridFormNoLongerRegistered)
{
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    f.Combo2()->setCurrentIndex(f.Combo2()->findText(QStringLiteral("Lettera")));
    // Deleted after being chosen, so the combo still shows it. Two persons are selected but a
    // single message is expected: the form is checked once for the run, not once per person.
    CancellaModulo(QStringLiteral("Lettera"));
    StampeRegistrate stampe;
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Il modulo di stampa non risulta registrato"), 48, QString()}}));
}

} // namespace
} // namespace zp::test
