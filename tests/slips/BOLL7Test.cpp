// The print forms for a list of persons: the lists, the untick of repeated
// names, the print with its pause and the sending of one PDF and one e-mail
// per person.
#include "FixturePersone.h"

#include "output/Allegati.h"
#include "printforms/ModuloVisualeModello.h"
#include "slips/BOLL7.h"
#include "support/ClicFinestra.h"
#include "units/SelezioneDestinatari.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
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
};

TEST_F(BOLL7Test, OpensOnBothWithEveryLineTickedAndTheFormsListed)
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

TEST_F(BOLL7Test, ARepeatedNameLosesItsLaterLinesEvenWhenItsFirstLineWasUnticked)
{
    BOLL7 f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    QApplication::processEvents();
    QListWidget* l = f.Selezione()->List2();
    ASSERT_EQ(l->count(), 4);
    ASSERT_EQ(CodiciBoll7(f), (QStringList{"00001", "00002", "00003", "00001"}));
    // The user clicks Rossi's first line and unticks it with the space bar,
    // his second line still ticked.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    QTest::keyClick(l, Qt::Key_Space);
    ASSERT_EQ(l->item(0)->checkState(), Qt::Unchecked);
    QTest::mouseClick(f.Selezione()->Elimina(), Qt::LeftButton);
    // His later line is unticked all the same: Rossi receives nothing.
    EXPECT_EQ(CodiciBoll7(f), (QStringList{"00002", "00003"}));
    EXPECT_EQ(l->item(3)->checkState(), Qt::Unchecked);

    // Every line ticked again by a new fill: the first line of each name stays.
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

TEST_F(BOLL7Test, SendingWritesOneNumberedAttachmentAndOneEmailPerTickedPerson)
{
    // Files of an earlier run go first.
    for (int k : {1, 5, 2000}) {
        QFile vecchio(Percorso_allegato(k));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    }
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    f.Selezione()->List2()->item(1)->setCheckState(Qt::Unchecked); // Bianchi
    f.Combo2()->setCurrentText(QStringLiteral("_Avviso"));
    f.Check3()->setChecked(true);
    f.text9()->setText(QStringLiteral("Avviso & convocazione"));
    f.TextBox1()->setPlainText(QStringLiteral("Gentile condomino,\nin allegato l'avviso."));
    StampeRegistrate stampe;
    Clicca(f.Command1());
    EXPECT_EQ(stampe.conta(), 0);
    EXPECT_TRUE(m.vuoto()) << m.testi().join(QLatin1Char('|')).toStdString();
    // Unticked lines use no number.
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

TEST_F(BOLL7Test, NothingTickedPrintsNothingAndASendingOnlyClearsTheOldFiles)
{
    QFile vecchio(Percorso_allegato(3));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    MessaggiRegistrati m;
    BOLL7 f;
    MostraPerClic(&f);
    for (int i = 0; i < f.Selezione()->List2()->count(); ++i)
        f.Selezione()->List2()->item(i)->setCheckState(Qt::Unchecked);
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

} // namespace
} // namespace zp::test
