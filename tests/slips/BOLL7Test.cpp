// The print forms for a list of persons: the lists, the untick of repeated
// names, the print with its pause and the sending of one PDF and one e-mail
// per person.
#include "FixturePersone.h"

#include "output/Allegati.h"
#include "printforms/ModuloVisualeModello.h"
#include "slips/BOLL7.h"
#include "support/PostaDiProva.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "units/SelezioneDestinatari.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace zp::test {
namespace {

class BOLL7Test : public FixturePersone {
protected:
    void SetUp() override
    {
        FixturePersone::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "rossi@esempio.it");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "bianchi@esempio.it");
        MettiPersona(QStringLiteral("00003"), "Verdi Luca", "");
        MettiUnita({"01001", "00001", "00002"});
        MettiUnita({"01002", "00003"});
        MettiUnita({"01003", "00001"});
        MettiModuloVisuale(QStringLiteral("Avviso"));
        MettiModuloTesto(QStringLiteral("Lettera"), {QStringLiteral("Gentile [01]xx")});
    }

    static QStringList CodiciBoll7(const BOLL7& f) { return f.Codici(); }

    // A click on a line of a list, with Ctrl (adds the line to the
    // selection or takes it out) or Shift (selects the run from the current
    // line) as asked.
    static void ClicRigaBoll7(QListWidget* lista, int riga, Qt::KeyboardModifiers tasti = {})
    {
        ASSERT_LT(riga, lista->count());
        ASSERT_TRUE(lista->isVisible()) << lista->objectName().toStdString();
        QListWidgetItem* voce = lista->item(riga);
        lista->scrollToItem(voce);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, tasti, lista->visualItemRect(voce).center());
    }

    // The person named on each print, in order (one print per copy).
    static QStringList NomiStampati(const StampeRegistrate& stampe)
    {
        const QStringList nomi{"Rossi Mario", "Bianchi Anna", "Verdi Luca"};
        QStringList stampati;
        for (const QStringList& pagina : PagineStampate(stampe)) {
            QString chi;
            for (const QString& nome : nomi)
                if (pagina.contains(nome))
                    chi += nome;
            stampati << chi;
        }
        return stampati;
    }
};

TEST_F(BOLL7Test, OpensOnBothWithEveryLineSelectedAndTheFormsListed)
{
    MessaggiRegistrati m;
    BOLL7 f;
    EXPECT_TRUE(f.Selezione()->Entrambi()->isChecked());
    EXPECT_EQ(f.Selezione()->Comproprietari()->objectName(), QStringLiteral("Check2"));
    EXPECT_EQ(CodiciBoll7(f), (QStringList{"00001", "00002", "00003", "00001"}));
    EXPECT_EQ(f.Combo2()->count(), 2);
    EXPECT_EQ(f.Combo2()->itemText(0), QStringLiteral("_Avviso"));
    EXPECT_EQ(f.Combo2()->itemText(1), QStringLiteral("Lettera"));
    EXPECT_EQ(f.Combo2()->currentText(), QString());
    EXPECT_EQ(f.Combo3()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.Combo3()->count(), 9);
    EXPECT_EQ(f.Text6()->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_FALSE(f.Check1()->isChecked());
    EXPECT_FALSE(f.Check3()->isChecked());
    EXPECT_FALSE(f.Check9()->isChecked());
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL7Test, ThePersonListsAndTheirHeadingAreCourierNewOfNineAndThreeQuarterPoints)
{
    BOLL7 f;
    const QWidget* controlli[] = {f.Selezione()->List1(), f.Selezione()->List2(), f.Selezione()->Intestazione()};
    for (const QWidget* c : controlli) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(c->font().family(), QStringLiteral("Courier New"));
        EXPECT_DOUBLE_EQ(c->font().pointSizeF(), 9.75);
    }
}

TEST_F(BOLL7Test, ARepeatedNameLosesItsLaterLinesEvenWhenItsFirstLineWasNotSelected)
{
    BOLL7 f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    QApplication::processEvents();
    QListWidget* l = f.Selezione()->List2();
    ASSERT_EQ(l->count(), 4);
    ASSERT_EQ(CodiciBoll7(f), (QStringList{"00001", "00002", "00003", "00001"}));
    // The user selects the lines from Bianchi's to the last, Rossi's first
    // line left out, his second one in.
    ClicRigaBoll7(l, 1);
    ClicRigaBoll7(l, 3, Qt::ShiftModifier);
    ASSERT_EQ(CodiciBoll7(f), (QStringList{"00002", "00003", "00001"}));
    QTest::mouseClick(f.Selezione()->Elimina(), Qt::LeftButton);
    // His later line goes out all the same: Rossi receives nothing.
    EXPECT_EQ(CodiciBoll7(f), (QStringList{"00002", "00003"}));
    EXPECT_FALSE(l->item(3)->isSelected());

    // Every line selected again by a new fill: the first line of each name stays.
    QTest::mouseClick(f.Selezione()->Proprietari(), Qt::LeftButton);
    QTest::mouseClick(f.Selezione()->Entrambi(), Qt::LeftButton);
    ASSERT_EQ(CodiciBoll7(f).size(), 4);
    QTest::mouseClick(f.Selezione()->Elimina(), Qt::LeftButton);
    EXPECT_EQ(CodiciBoll7(f), (QStringList{"00001", "00002", "00003"}));
}

TEST_F(BOLL7Test, AnUnavailableHandOverIsSaidOnceBeforeAnyAttachment)
{
    rec_param.modo_email = 1; // Outlook, which this system does not have
    MessaggiRegistrati m;
    BOLL7 f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(CodiciBoll7(f).size(), 4);
    f.Combo2()->setFocus();
    QTest::keyClicks(f.Combo2(), QStringLiteral("_Avviso"));
    ASSERT_EQ(f.Combo2()->currentText(), QStringLiteral("_Avviso"));
    // The boxes are clicked on their marks, at their left.
    for (QCheckBox* b : {f.Check3(), f.Check9()}) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        ASSERT_TRUE(b->isChecked());
    }
    StampeRegistrate stampe;
    QTest::mouseClick(f.Command1(), Qt::LeftButton);
    EXPECT_EQ(m.testi(), QStringList{QStringLiteral(
                             "Il modo di invio email scelto nelle impostazioni (Outlook) non è disponibile "
                             "su questo sistema. Scegliere un altro modo di invio nelle impostazioni.")});
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(QFile::exists(Percorso_allegato(k))) << k;
    EXPECT_TRUE(collegamenti.empty());
    EXPECT_EQ(stampe.conta(), 0);
}

TEST_F(BOLL7Test, SendingWritesOneNumberedAttachmentAndOneEmailPerSelectedPerson)
{
    // Files of an earlier run go first.
    for (int k : {1, 5, 2000}) {
        QFile vecchio(Percorso_allegato(k));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    }
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    ClicRigaBoll7(f.Selezione()->List2(), 1, Qt::ControlModifier); // Bianchi out
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    f.Check3()->setChecked(true);
    f.text9()->setText(QStringLiteral("Avviso & convocazione"));
    f.TextBox1()->setPlainText(QStringLiteral("Gentile condomino,\nin allegato l'avviso."));
    StampeRegistrate stampe;
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_TRUE(m.vuoto()) << m.testi().join(QLatin1Char('|')).toStdString();
    // Lines not selected use no number.
    ASSERT_EQ(collegamenti.size(), 3u);
    const QStringList destinatari{"rossi@esempio.it", "", "rossi@esempio.it"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(collegamenti[i].path(), destinatari[static_cast<qsizetype>(i)]);
        EXPECT_EQ(Parametro(i, QStringLiteral("subject")), QStringLiteral("Avviso & convocazione"));
        EXPECT_EQ(Parametro(i, QStringLiteral("body")), QStringLiteral("Gentile condomino,\nin allegato l'avviso."));
        EXPECT_EQ(Parametro(i, QStringLiteral("Attach")), Percorso_allegato(static_cast<int>(i) + 1));
    }
    EXPECT_TRUE(TestoPdf(Percorso_allegato(1)).contains(QStringLiteral("Rossi Mario")));
    EXPECT_TRUE(TestoPdf(Percorso_allegato(2)).contains(QStringLiteral("Verdi Luca")));
    EXPECT_TRUE(TestoPdf(Percorso_allegato(2)).contains(QStringLiteral("15/03/2024")));
    EXPECT_TRUE(TestoPdf(Percorso_allegato(2)).contains(QStringLiteral("Condominio Aurora")));
    EXPECT_FALSE(QFile::exists(Percorso_allegato(4)));
    EXPECT_FALSE(QFile::exists(Percorso_allegato(5)));
    EXPECT_FALSE(QFile::exists(Percorso_allegato(2000)));
    EXPECT_EQ(allegato_email, Percorso_allegato(3));
    EXPECT_EQ(boll_anteprima, 0);
}

TEST_F(BOLL7Test, ModeTwoStartsTheMailProgramWithEachAttachment)
{
    rec_param.modo_email = 2;
    rec_param.percorso_email = "/usr/bin/posta";
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    f.Check3()->setChecked(true);
    f.text9()->setText(QStringLiteral("Avviso"));
    f.TextBox1()->setPlainText(QStringLiteral("Testo"));
    f.Selezione()->Scegli(SceltaDestinatari::Proprietari);
    Clicca(f.Command1());
    ASSERT_EQ(avviati.size(), 3u);
    EXPECT_EQ(avviati[0].programma, QStringLiteral("/usr/bin/posta"));
    EXPECT_EQ(avviati[0].argomenti,
              (QStringList{QStringLiteral("-compose"),
                           QStringLiteral("to='rossi@esempio.it',subject='Avviso',body='Testo',attachment='")
                               + Percorso_allegato(1) + QStringLiteral("'")}));
    EXPECT_TRUE(avviati[2].argomenti.at(1).endsWith(QStringLiteral("attachment='") + Percorso_allegato(3)
                                                    + QStringLiteral("'")));
    EXPECT_TRUE(m.vuoto());
}

TEST_F(BOLL7Test, AnAttachmentThatCannotBeWrittenIsReportedAndItsEmailNotHandedOver)
{
    QDir().mkpath(Percorso_allegato(2)); // a folder in the way of the second file
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    f.Check3()->setChecked(true);
    f.Check9()->setChecked(true);
    f.Selezione()->Scegli(SceltaDestinatari::Proprietari);
    Clicca(f.Command1());
    ASSERT_EQ(collegamenti.size(), 2u);
    EXPECT_EQ(Parametro(0, QStringLiteral("Attach")), Percorso_allegato(1));
    EXPECT_EQ(Parametro(1, QStringLiteral("Attach")), Percorso_allegato(3));
    // The failure, then "one at a time" only after the e-mails handed over.
    ASSERT_EQ(m.conta(), 3);
    EXPECT_EQ(m.messaggi()[0].testo, QStringLiteral("Premere OK per continuare"));
    EXPECT_TRUE(m.messaggi()[1].testo.startsWith(QStringLiteral("Impossibile creare il file ")));
    EXPECT_TRUE(m.messaggi()[1].testo.contains(QStringLiteral("Verdi Luca")));
    EXPECT_TRUE(m.messaggi()[1].testo.endsWith(QStringLiteral("L'email non è stata preparata.")));
    EXPECT_EQ(m.messaggi()[2].testo, QStringLiteral("Premere OK per continuare"));
}

// The mail program cannot be opened: the sending says so in one box naming
// how many messages were not opened, and makes and hands over no further
// form. When the mail program takes every message, each goes as before.
TEST_F(BOLL7Test, AMailProgramThatCannotBeOpenedIsSaidInOneBoxWithTheMessagesNotOpened)
{
    const QString link = QStringLiteral("Impossibile aprire il messaggio nel programma di posta del sistema.");
    enum class Tasto { Clic, Alt, Spazio };
    struct Caso {
        const char* nome;
        Tasto tasto;
        int16_t modo;
        int presi;       // messages the mail program takes before refusing
        QStringList box; // every box shown
    };
    const Caso casi[] = {
        {"Alt+S, nessuno aperto", Tasto::Alt, 0, 0, {link + QStringLiteral("\nNon è stato aperto nessuno dei 4 messaggi.")}},
        {"clic, programma, due aperti", Tasto::Clic, 2, 2,
         {QStringLiteral("Impossibile avviare il programma di posta indicato nelle impostazioni:\n/non/esiste\n"
                         "I primi 2 messaggi sono stati aperti; non sono stati aperti gli ultimi 2, "
                         "da quello per Verdi Luca in poi.")}},
        {"spazio, tutti presi", Tasto::Spazio, 0, 4, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::PostaDiProva posta(c.modo, c.presi);
        BOLL7 f;
        MostraPerClic(&f);
        ASSERT_EQ(CodiciBoll7(f).size(), 4);
        f.Combo2()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.Combo2(), QStringLiteral("_Avviso"));
        ASSERT_EQ(f.Combo2()->currentText(), QStringLiteral("_Avviso"));
        Clicca(f.Check3());
        ASSERT_TRUE(f.Check3()->isChecked());
        StampeRegistrate stampe;
        InvioAiMessaggi utente;
        switch (c.tasto) {
        case Tasto::Clic:
            Clicca(f.Command1());
            break;
        case Tasto::Alt:
            PremiScorciatoia(f.Command1());
            break;
        case Tasto::Spazio:
            f.Command1()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(f.Command1()->hasFocus());
            QTest::keyClick(f.Command1(), Qt::Key_Space);
            break;
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(utente.testi(), c.box);
        EXPECT_EQ(utente.viste(), c.box.size());
        EXPECT_EQ(posta.tentati, std::min(c.presi + 1, 4));
        // No form is made after the one refused.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(QFile::exists(Percorso_allegato(k)), k <= c.presi + 1) << k;
        EXPECT_EQ(stampe.conta(), 0);
    }
}

TEST_F(BOLL7Test, SendingRefusesAMissingOrTextGridForm)
{
    struct Caso {
        QString modulo;
        MessaggioRegistrato atteso;
    } casi[] = {
        {QString(), {QStringLiteral("Non è stato inserito il modulo di stampa"), 48, QString()}},
        {QStringLiteral("Lettera"), {QStringLiteral("Il modulo di stampa non è idoneo"), 48, QString()}},
        {QStringLiteral("_Sparito"), {QStringLiteral("Il modulo di stampa non risulta registrato"), 48, QString()}},
    };
    for (const Caso& c : casi) {
        QFile vecchio(Percorso_allegato(1));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.close();
        MettiModuloVisuale(QStringLiteral("Sparito"));
        MessaggiRegistrati m;
        BOLL7 f;
        MostraPerClic(&f);
        // A form deleted after the window listed it.
        EliminaModuloVisuale(QStringLiteral("Sparito"));
        f.Combo2()->setCurrentText(c.modulo);
        f.Check3()->setChecked(true);
        Clicca(f.Command1());
        ASSERT_EQ(m.conta(), 1) << c.modulo.toStdString();
        EXPECT_EQ(m.ultimo(), c.atteso);
        EXPECT_TRUE(collegamenti.empty());
        // Nothing deleted before the form passed its checks.
        EXPECT_TRUE(QFile::exists(Percorso_allegato(1)));
    }
}

TEST_F(BOLL7Test, AVisualFormIsPrintedPerPersonAndCopyAndThePauseCanStopTheRun)
{
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    f.Selezione()->Scegli(SceltaDestinatari::Proprietari);
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    f.Combo3()->setCurrentText(QStringLiteral("2"));
    {
        StampeRegistrate stampe;
        Clicca(f.Command1());
        // Each copy a print of its own: 3 persons x 2 copies.
        ASSERT_EQ(stampe.conta(), 6);
        EXPECT_TRUE(PagineStampate(stampe)[0].contains(QStringLiteral("Rossi Mario")));
        EXPECT_TRUE(PagineStampate(stampe)[3].contains(QStringLiteral("Verdi Luca")));
        EXPECT_TRUE(m.vuoto());
    }
    f.Check1()->setChecked(true);
    {
        StampeRegistrate stampe;
        // First copy: OK; second: "Annulla" then No (printed anyway); third:
        // "Annulla" then Yes stops the run.
        m.rispondi({6, 7, 7, 7, 6});
        Clicca(f.Command1());
        EXPECT_EQ(stampe.conta(), 2);
        EXPECT_EQ(m.testi(), (QStringList{
                                 QStringLiteral("Inserire il modulo e premere il pulsante OK. Scegliere il pulsante "
                                                "Annulla per terminare la stampa."),
                                 QStringLiteral("Inserire il modulo e premere il pulsante OK. Scegliere il pulsante "
                                                "Annulla per terminare la stampa."),
                                 QStringLiteral("Annullare la stampa?"),
                                 QStringLiteral("Inserire il modulo e premere il pulsante OK. Scegliere il pulsante "
                                                "Annulla per terminare la stampa."),
                                 QStringLiteral("Annullare la stampa?")}));
        EXPECT_EQ(m.messaggi()[0].stile, 65);
        EXPECT_EQ(m.messaggi()[2].stile, 292);
    }
}

TEST_F(BOLL7Test, APersonNoLongerRegisteredIsReportedAndLeftOut)
{
    BOLL7 f;
    MostraPerClic(&f);
    f.Selezione()->Scegli(SceltaDestinatari::Proprietari);
    TogliPersona(QStringLiteral("00003"));
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    Clicca(f.Command1());
    ASSERT_EQ(stampe.conta(), 2);
    for (const QStringList& pagina : PagineStampate(stampe))
        EXPECT_TRUE(pagina.contains(QStringLiteral("Rossi Mario")));
    EXPECT_GE(m.beep(), 1);
}

TEST_F(BOLL7Test, NothingSelectedPrintsNothingAndASendingOnlyClearsTheOldFiles)
{
    QFile vecchio(Percorso_allegato(3));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    // A click selects the first line alone, Ctrl+click takes it out.
    ClicRigaBoll7(f.Selezione()->List2(), 0);
    ClicRigaBoll7(f.Selezione()->List2(), 0, Qt::ControlModifier);
    ASSERT_TRUE(CodiciBoll7(f).isEmpty());
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    StampeRegistrate stampe;
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    f.Check3()->setChecked(true);
    Clicca(f.Command1());
    EXPECT_TRUE(collegamenti.empty());
    EXPECT_FALSE(QFile::exists(Percorso_allegato(3)));
    EXPECT_TRUE(m.vuoto());
}

// The lists are lists of several selections: a click chooses one line,
// Ctrl+click adds one, Shift+click a run; the print takes the persons of
// the lines selected in the list on screen, in its order.
TEST_F(BOLL7Test, ThePrintTakesThePersonsOfTheLinesSelectedWithTheMouse)
{
    const struct {
        const char* caso;
        bool per_nome;  // "&Ordina per nominativo" clicked first
        std::vector<std::pair<int, Qt::KeyboardModifiers>> clic;
        QStringList stampati;
    } casi[] = {
        {"click, Ctrl+click", false, {{0, {}}, {1, Qt::ControlModifier}}, {"Rossi Mario", "Bianchi Anna"}},
        {"click, Shift+click", false, {{2, {}}, {3, Qt::ShiftModifier}}, {"Verdi Luca", "Rossi Mario"}},
        {"Ctrl+click takes one out", false, {{1, Qt::ControlModifier}},
         {"Rossi Mario", "Verdi Luca", "Rossi Mario"}},
        {"a second click alone", false, {{0, {}}, {1, Qt::ControlModifier}, {2, {}}}, {"Verdi Luca"}},
        {"by name", true, {{0, {}}, {3, Qt::ControlModifier}}, {"Bianchi Anna", "Verdi Luca"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati m;
        BOLL7 f;
        MostraPerClic(&f);
        f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
        if (c.per_nome)
            Clicca(f.Selezione()->Ordina());
        QListWidget* lista = c.per_nome ? f.Selezione()->List1() : f.Selezione()->List2();
        for (const auto& [riga, tasti] : c.clic)
            ClicRigaBoll7(lista, riga, tasti);
        StampeRegistrate stampe;
        Clicca(f.Command1());
        EXPECT_EQ(NomiStampati(stampe), c.stampati);
        EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
    }
}

// The list that is not on screen is out of the keyboard's reach: Tab round
// the whole window lands on the list shown, never on the one hidden under
// it, so that no arrow or space changes a choice the user cannot see.
TEST_F(BOLL7Test, TabReachesTheListOnScreenAndNeverTheOneHidden)
{
    BOLL7 f;
    MostraPerClic(&f);
    for (const bool per_nome : {false, true}) {
        SCOPED_TRACE(per_nome ? "by name" : "by unit");
        if (per_nome)
            Clicca(f.Selezione()->Ordina());
        QListWidget* mostrata = per_nome ? f.Selezione()->List1() : f.Selezione()->List2();
        QListWidget* nascosta = per_nome ? f.Selezione()->List2() : f.Selezione()->List1();
        EXPECT_TRUE(mostrata->isVisible());
        EXPECT_FALSE(nascosta->isVisible());
        f.Command2()->setFocus(Qt::TabFocusReason);
        bool raggiunta = false;
        for (int passi = 0; passi < 40; ++passi) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* fuoco = QApplication::focusWidget();
            ASSERT_NE(fuoco, nascosta);
            if (fuoco == mostrata) {
                raggiunta = true;
                // Down and Space act on the list the user sees.
                QTest::keyClick(fuoco, Qt::Key_Down);
                EXPECT_EQ(mostrata->currentRow(), 1);
            }
            if (fuoco == f.Command2())
                break;
        }
        EXPECT_TRUE(raggiunta);
        EXPECT_EQ(QApplication::focusWidget(), f.Command2());
    }
}

} // namespace
} // namespace zp::test
