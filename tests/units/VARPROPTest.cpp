// Change of an owner or tenant: the refusals that write nothing, the rewrite
// that keeps the code and every field the window does not show, and the
// warning on a name that another person has.
#include "units/VARPROP.h"
#include "units/FixtureUnita.h"
#include "support/ClicFinestra.h"
#include "support/UscitaFinestra.h"
#include "support/Utente.h"

#include <QPushButton>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

class VARPROPTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        DatiNominativo rossi;
        rossi.nominativo = "Rossi Mario";
        rossi.indirizzo = "Via Po 3";
        rossi.citta = "Torino";
        rossi.note = "Moroso";
        rossi.riserva11 = 1.5;
        rossi.riserva14 = 4;
        rossi.riserva15 = "x15";
        rossi.riserva22 = 22;
        Metti("pp", QStringLiteral("00052"), rossi);
        MettiPersona(QStringLiteral("00053"), "Bianchi Anna");
    }

    // The name typed into the list (what the list proposes beyond it
    // deleted), then Tab: leaving the list shows the person it names.
    static void Scegli(VARPROP& w, const QString& nome)
    {
        QComboBox* lista = w.Scelta();
        lista->setFocus(Qt::TabFocusReason);
        lista->lineEdit()->selectAll();
        QTest::keyClick(lista->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(lista->lineEdit(), nome);
        QTest::keyClick(lista->lineEdit(), Qt::Key_Delete);
        zp::test::utente::Premi(Qt::Key_Tab);
    }

    // A click on "&Registra".
    static void Registra(VARPROP& w) { zp::test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1"))); }

    // Ctrl+Tab: the page of the notes comes to the front.
    static void Pagina_note(VARPROP& w)
    {
        zp::test::utente::Premi(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w.Campi().TabPro1->currentIndex(), 1);
    }
};

} // namespace

TEST_F(VARPROPTest, RefusedChangesWriteNothing)
{
    struct Caso {
        const char* scelta;
        const char* nome;
        const char* messaggio;
        const char* titolo;
        int fuoco; // 0 not moved (on the button clicked), 1 the name, 2 the choice box
    } casi[] = {
        {"Rossi Mario", "   ", "Non è stata inserito il nominativo", "", 0},
        // (A registered name typed with no person chosen is told on
        // leaving its field.)
        {"", "Verdi Luca", "Non è stata inserito il nominativo", "", 0},
        {"Nessuno", "Nessuno", "Il nominativo inserito non risulta registrato", "Errore", 2},
        {"Rossi Mario", " Bianchi Anna ", "Nominativo già registrato", "", 1},
    };
    const auto prima = Tutti<DatiNominativo>("pp");
    for (const Caso& c : casi) {
        VARPROP w;
        zp::test::MostraPerClic(&w);
        // Another person's name is told already when its field is left for
        // the notes; "&Registra" refuses it all the same.
        MessaggiRegistrati msg;
        Scegli(w, QString::fromUtf8(c.scelta));
        zp::test::ScriviNelCampo(w.Campi().Text1, QString::fromUtf8(c.nome));
        Pagina_note(w);
        msg.azzera();
        Registra(w);
        ASSERT_EQ(msg.conta(), 1) << c.nome;
        EXPECT_EQ(msg.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QString::fromUtf8(c.titolo)}));
        QWidget* const fuoco[] = {w.findChild<QPushButton*>(QStringLiteral("Command1")), w.Campi().Text1, w.Scelta()};
        EXPECT_EQ(w.focusWidget(), fuoco[c.fuoco]) << c.scelta << " / " << c.nome;
        const auto dopo = Tutti<DatiNominativo>("pp");
        ASSERT_EQ(dopo.size(), prima.size());
        for (const auto& [codice, p] : prima)
            EXPECT_TRUE(vmx::Record(toRecord(dopo.at(codice))) == toRecord(p)) << codice.toStdString();
    }
}

TEST_F(VARPROPTest, AChangeKeepsTheCodeAndTheFieldsNotShown)
{
    VARPROP w;
    ASSERT_EQ(w.Scelta()->count(), 2);
    EXPECT_EQ(w.Scelta()->itemText(0), QStringLiteral("Bianchi Anna"));
    zp::test::MostraPerClic(&w);
    MessaggiRegistrati msg;
    Scegli(w, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w.Campi().Text2->text(), QStringLiteral("Via Po 3"));
    EXPECT_EQ(w.Campi().RichTextBox1->toPlainText(), QStringLiteral("Moroso"));

    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral(" Abate Mario "));
    zp::test::ScriviNelCampo(w.Campi().Text2, QStringLiteral("Via Po 5"));
    Pagina_note(w);
    zp::test::utente::Clic(w.Campi().RichTextBox1->viewport());
    zp::test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
    zp::test::utente::Digita(QStringLiteral("In regola"));
    Registra(w);
    EXPECT_TRUE(msg.vuoto());

    const auto persone = Tutti<DatiNominativo>("pp");
    ASSERT_EQ(persone.size(), 2u);
    const DatiNominativo& p = persone.at(QStringLiteral("00052"));
    EXPECT_EQ(p.nominativo, "Abate Mario");
    EXPECT_EQ(p.indirizzo, "Via Po 5");
    EXPECT_EQ(p.citta, "Torino");
    EXPECT_EQ(p.note, "In regola");
    EXPECT_EQ(p.riserva11, 1.5);
    EXPECT_EQ(p.riserva14, 4);
    EXPECT_EQ(p.riserva15, "x15");
    EXPECT_EQ(p.riserva22, 22);

    // Reset, with the new name in its place in the list.
    EXPECT_TRUE(w.Scelta()->currentText().isEmpty());
    EXPECT_TRUE(w.Campi().Text1->text().isEmpty());
    EXPECT_TRUE(w.Campi().Text2->text().isEmpty());
    EXPECT_EQ(w.Scelta()->itemText(0), QStringLiteral("Abate Mario"));
    EXPECT_EQ(w.focusWidget(), w.Scelta());
}

// Passing through the name list (a click on it, Shift+Tab from the name to
// it and Tab back) keeps what was typed in the fields; "&Registra" writes it.
TEST_F(VARPROPTest, PassingThroughTheListKeepsTheChangesTyped)
{
    VARPROP w;
    zp::test::MostraPerClic(&w);
    MessaggiRegistrati msg;
    Scegli(w, QStringLiteral("Rossi Mario"));
    zp::test::utente::Sostituisci(w.Campi().Text2, QStringLiteral("Via Dora 9"));
    zp::test::utente::Clic(w.Scelta());
    zp::test::utente::Clic(w.Campi().Text4);
    EXPECT_EQ(w.Campi().Text2->text(), QStringLiteral("Via Dora 9"));
    zp::test::utente::Clic(w.Campi().Text1);
    // Back (over the strip of the pages) to the list.
    for (int volte = 0; volte < 4 && QApplication::focusWidget() != w.Scelta(); ++volte)
        zp::test::utente::Premi(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w.Scelta());
    zp::test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Campi().Text2->text(), QStringLiteral("Via Dora 9"));
    Registra(w);
    EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
    EXPECT_EQ(Tutti<DatiNominativo>("pp").at(QStringLiteral("00052")).indirizzo, "Via Dora 9");
}

TEST_F(VARPROPTest, ACaseChangeOfTheOwnNameIsSaved)
{
    VARPROP w;
    zp::test::MostraPerClic(&w);
    Scegli(w, QStringLiteral("Rossi Mario"));
    MessaggiRegistrati msg;
    // The click on "&Registra" leaves the name first.
    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("ROSSI MARIO"));
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    EXPECT_EQ(Tutti<DatiNominativo>("pp").at(QStringLiteral("00052")).nominativo, "ROSSI MARIO");
}

TEST_F(VARPROPTest, LeavingTheNameWarnsOnlyOfAnotherPersonsName)
{
    VARPROP w;
    zp::test::MostraPerClic(&w);
    Scegli(w, QStringLiteral("Rossi Mario"));
    MessaggiRegistrati msg;
    for (const char* nome : {"Rossi Mario", "Rossi Mario ", "Verdi Luca", "Bianchi Anna", " Bianchi Anna"}) {
        msg.azzera();
        zp::test::ScriviNelCampo(w.Campi().Text1, QString::fromUtf8(nome));
        zp::test::utente::Premi(Qt::Key_Tab);
        const bool altrui = QString::fromUtf8(nome).trimmed() == QStringLiteral("Bianchi Anna");
        EXPECT_EQ(msg.testi(), altrui ? QStringList{QStringLiteral("Nominativo già registrato")} : QStringList{}) << nome;
        EXPECT_EQ(QApplication::focusWidget() == w.Campi().Text1, altrui) << nome;
    }
}

TEST_F(VARPROPTest, ANameNoLongerRegisteredLoadsNobody)
{
    VARPROP w;
    zp::test::MostraPerClic(&w);
    Scegli(w, QStringLiteral("Rossi Mario"));
    Scegli(w, QStringLiteral("Rossi"));
    EXPECT_TRUE(w.Campi().Text1->text().isEmpty());
    EXPECT_TRUE(w.Campi().Text2->text().isEmpty());
    EXPECT_TRUE(w.Campi().RichTextBox1->toPlainText().isEmpty());
}

// Another person's name never keeps the user in the window: "Annulla", Esc
// and the close box leave it without the check and without writing.
TEST_F(VARPROPTest, AnotherPersonsNameDoesNotKeepTheUserInTheWindow)
{
    for (zp::test::ModoUscita modo : zp::test::kModiUscita) {
        VARPROP w;
        zp::test::MostraConFuoco(w, w.Campi().Text1);
        Scegli(w, QStringLiteral("Rossi Mario"));
        w.Campi().Text1->setFocus(Qt::OtherFocusReason);
        zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("Bianchi Anna"));
        MessaggiRegistrati msg;
        zp::test::EsciDallaFinestra(w, w.Campi().Text1, w.findChild<QPushButton*>(QStringLiteral("Command2")), modo);
        EXPECT_TRUE(msg.vuoto()) << zp::test::NomeUscita(modo) << ": " << msg.testi().join(u'|').toStdString();
        EXPECT_EQ(w.isVisible(), !zp::test::Chiude(w, modo)) << zp::test::NomeUscita(modo);
        EXPECT_EQ(Tutti<DatiNominativo>("pp").at(QStringLiteral("00052")).nominativo, "Rossi Mario");
    }
    VARPROP w;
    zp::test::MostraConFuoco(w, w.Campi().Text1);
    Scegli(w, QStringLiteral("Rossi Mario"));
    w.Campi().Text1->setFocus(Qt::OtherFocusReason);
    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("Bianchi Anna"));
    MessaggiRegistrati msg;
    zp::test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("Nominativo già registrato")});
    EXPECT_EQ(w.focusWidget(), w.Campi().Text1);
}

// A note of the archive the box could not lay out at a user's pace (a line
// of 300,000 characters with no blank, written there by another program):
// choosing the person tells it in one box and shows nothing of it; a change
// registered keeps it, until a note written in the box takes its place. A
// note at the box's limit shows.
TEST_F(VARPROPTest, ANoteTheBoxCouldNotLayOutIsToldAndKeptUntilAnotherIsWritten)
{
    const std::string lunga(300000, 'a');
    DatiNominativo verdi;
    verdi.nominativo = "Verdi Luca";
    verdi.note = lunga;
    Metti("pp", QStringLiteral("00054"), verdi);
    DatiNominativo neri;
    neri.nominativo = "Neri Ugo";
    neri.note = "Codice: " + std::string(65536, 'x');
    Metti("pp", QStringLiteral("00055"), neri);

    VARPROP w;
    zp::test::MostraPerClic(&w);
    MessaggiRegistrati msg;
    Scegli(w, QStringLiteral("Neri Ugo"));
    EXPECT_TRUE(msg.vuoto()) << msg.ultimo().testo.toStdString();
    EXPECT_EQ(w.Campi().RichTextBox1->toPlainText().size(), 65536 + 8);

    Scegli(w, QStringLiteral("Verdi Luca"));
    ASSERT_EQ(msg.conta(), 1) << msg.testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(msg.ultimo(),
              (MessaggioRegistrato{QStringLiteral("La nota non è mostrata.") + QChar(13)
                                       + QStringLiteral("Il testo ha più di 65.536 caratteri di seguito senza uno spazio: "
                                                        "il programma non riesce a impaginarlo in tempi utili.")
                                       + QChar(13)
                                       + QStringLiteral("La nota resta com'è; scrivendo nella casella, ciò che si scrive "
                                                        "prende il suo posto."),
                                   48, QStringLiteral("Errore")}));
    EXPECT_TRUE(w.Campi().RichTextBox1->toPlainText().isEmpty());

    // Another field changed and registered: the note stays.
    msg.azzera();
    zp::test::ScriviNelCampo(w.Campi().Text2, QStringLiteral("Via Roma 9"));
    Pagina_note(w);
    Registra(w);
    EXPECT_TRUE(msg.vuoto()) << msg.ultimo().testo.toStdString();
    DatiNominativo letto = Tutti<DatiNominativo>("pp").at(QStringLiteral("00054"));
    EXPECT_EQ(letto.indirizzo, "Via Roma 9");
    EXPECT_EQ(letto.note, lunga);

    // A note written in the box takes its place.
    Scegli(w, QStringLiteral("Verdi Luca"));
    ASSERT_EQ(msg.conta(), 1);
    Pagina_note(w);
    zp::test::utente::Clic(w.Campi().RichTextBox1->viewport());
    zp::test::utente::Digita(QStringLiteral("Nuova nota"));
    Registra(w);
    EXPECT_EQ(msg.conta(), 1);
    letto = Tutti<DatiNominativo>("pp").at(QStringLiteral("00054"));
    EXPECT_EQ(letto.note, "Nuova nota");
}
