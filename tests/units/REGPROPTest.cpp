// Registration of owners and tenants: the checks before anything is written,
// the numbering from the counter "conto" and the reset for the next person.
#include "units/REGPROP.h"
#include "units/FixtureUnita.h"
#include "support/ClicFinestra.h"
#include "support/UscitaFinestra.h"
#include "support/Utente.h"

#include <QPushButton>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

using namespace zp;
using zp::test::MessaggiRegistrati;

namespace {

// Each test drives a real REGPROP window through simulated clicks and keys, then reads back the
// "pp" records and the "conto" counter to see what was written. The tests rely on the fixture
// leaving that counter at 51 and the condominium at Via Roma 1, Torino, so the first free key is
// "00052". A MessaggiRegistrati object collects the message boxes and beeps, and is cleared
// between steps so that each check sees only the messages of its own step.
class REGPROPTest : public zp::test::FixtureUnita {
protected:
    // The key press goes straight to the given widget, so the window needs neither to be shown nor
    // to have the focus. Key, text and modifiers are passed separately, which lets a test send the
    // same "." once from the keypad and once from the main keys.
    static void Digita(QWidget* campo, Qt::Key tasto, const QString& testo,
                       Qt::KeyboardModifiers modificatori = Qt::NoModifier)
    {
        // The event can live on the stack because sendEvent delivers it before returning and does
        // not take ownership.
        QKeyEvent evento(QEvent::KeyPress, tasto, modificatori, testo);
        QCoreApplication::sendEvent(campo, &evento);
    }

    // A click on "&Registra".
    static void Registra(REGPROP& w) { zp::test::Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1"))); }

    // Ctrl+Tab: the page of the notes comes to the front.
    static void Pagina_note(REGPROP& w)
    {
        zp::test::utente::Premi(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w.Campi().TabPro1->currentIndex(), 1);
    }
};

} // namespace

// One person is on file and the counter stands at 51. Every refused name must leave both as they
// were, along with the tab in front and the text already typed.
TEST_F(REGPROPTest, RefusedEntriesWriteNothingAndMoveNothing)
{
    MettiPersona(QStringLiteral("00040"), "Rossi Mario");
    struct Caso {
        const char* nome;
        const char* messaggio;
    } casi[] = {
        {"", "Non è stata inserito il nominativo"},
        {"    ", "Non è stata inserito il nominativo"},
        {"Rossi Mario", "Nominativo già registrato"},
        {"  Rossi Mario ", "Nominativo già registrato"}, // stored names are trimmed
    };
    for (const Caso& c : casi) {
        // A new window for each case keeps one refusal from leaking into the next. The records and
        // the counter are shared by all the cases, so a write by an earlier pass would also show
        // up later.
        REGPROP w;
        zp::test::MostraPerClic(&w);
        // A name registered is told already when its field is left for the
        // notes; "&Registra" refuses it all the same.
        MessaggiRegistrati msg;
        // The telephone number is only a witness: finding it unchanged after the refusal shows
        // that the fields were not reset.
        zp::test::ScriviNelCampo(w.Campi().text7, QStringLiteral("011 123456"));
        zp::test::ScriviNelCampo(w.Campi().Text1, QString::fromUtf8(c.nome));
        Pagina_note(w);
        // Leaving the name field has already raised a warning for the two registered names.
        // Dropping it here makes the count of 1 below belong to the button alone.
        msg.azzera();
        Registra(w);
        ASSERT_EQ(msg.conta(), 1) << c.nome;
        EXPECT_EQ(msg.ultimo(), (zp::test::MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QString()}));
        EXPECT_EQ(w.Campi().TabPro1->currentIndex(), 1) << "the tab in front stays";
        EXPECT_EQ(w.Campi().text7->text(), QStringLiteral("011 123456")) << "the window keeps its contents";
        EXPECT_EQ(Tutti<DatiNominativo>("pp").size(), 1u) << c.nome;
        EXPECT_EQ(Conto(), 51) << "no number taken: " << c.nome;
    }
}

// Counter 51 gives number 52, stored under the five-digit key "00052", and the counter then holds
// 52, the last number used.
TEST_F(REGPROPTest, FirstPersonOfANewCondominiumGetsTheNumberAfterTheCashAccount)
{
    REGPROP w;
    EXPECT_EQ(w.Campi().Text2->text(), QStringLiteral("Via Roma 1"));
    zp::test::MostraPerClic(&w);
    MessaggiRegistrati msg;
    // The blanks around the name and after the address are deliberate: the name is stored trimmed,
    // the address exactly as typed.
    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("  Bianchi Anna  "));
    zp::test::ScriviNelCampo(w.Campi().Text2, QStringLiteral("Corso Francia 20 "));
    zp::test::ScriviNelCampo(w.Campi().text3, QStringLiteral("Rivoli"));
    zp::test::ScriviNelCampo(w.Campi().Text4, QStringLiteral("TO"));
    zp::test::ScriviNelCampo(w.Campi().Text5, QStringLiteral("10098"));
    zp::test::ScriviNelCampo(w.Campi().Text6, QStringLiteral("BNCNNA70A41L219X"));
    zp::test::ScriviNelCampo(w.Campi().text7, QStringLiteral("011 555"));
    zp::test::ScriviNelCampo(w.Campi().Text8, QStringLiteral("011 556"));
    zp::test::ScriviNelCampo(w.Campi().text9, QStringLiteral("anna@example.it"));
    Pagina_note(w);
    zp::test::utente::Clic(w.Campi().RichTextBox1->viewport());
    zp::test::utente::Digita(QStringLiteral("Seconda casa"));
    Registra(w);
    EXPECT_TRUE(msg.vuoto());

    const auto persone = Tutti<DatiNominativo>("pp");
    // This has to be an ASSERT, since the lines below dereference begin(), which is not valid on
    // an empty map.
    ASSERT_EQ(persone.size(), 1u);
    ASSERT_EQ(persone.begin()->first, QStringLiteral("00052"));
    const DatiNominativo& p = persone.begin()->second;
    EXPECT_EQ(p.nominativo, "Bianchi Anna");
    EXPECT_EQ(p.indirizzo, "Corso Francia 20 ");
    EXPECT_EQ(p.citta, "Rivoli");
    EXPECT_EQ(p.provincia, "TO");
    EXPECT_EQ(p.cap, "10098");
    EXPECT_EQ(p.codice_fiscale, "BNCNNA70A41L219X");
    EXPECT_EQ(p.telefono, "011 555");
    EXPECT_EQ(p.fax, "011 556");
    EXPECT_EQ(p.email, "anna@example.it");
    EXPECT_EQ(p.note, "Seconda casa");
    EXPECT_EQ(Conto(), 52);

    // Ready for the next person, with the condominium's address again.
    EXPECT_TRUE(w.Campi().Text1->text().isEmpty());
    EXPECT_TRUE(w.Campi().Text6->text().isEmpty());
    EXPECT_TRUE(w.Campi().text9->text().isEmpty());
    EXPECT_TRUE(w.Campi().RichTextBox1->toPlainText().isEmpty());
    EXPECT_EQ(w.Campi().Text2->text(), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(w.Campi().text3->text(), QStringLiteral("Torino"));
    EXPECT_EQ(w.Campi().Text4->text(), QStringLiteral("TO"));
    EXPECT_EQ(w.Campi().Text5->text(), QStringLiteral("10100"));
    EXPECT_EQ(w.Campi().TabPro1->currentIndex(), 0);
    EXPECT_EQ(w.focusWidget(), w.Campi().Text1);

    // No field is named here: the text reaches the name only because the reset has put the focus
    // back on Text1. The second registration also shows that the window can be reused, going from
    // 52 to 53.
    zp::test::utente::Digita(QStringLiteral("Verdi Luca"));
    Registra(w);
    EXPECT_EQ(Tutti<DatiNominativo>("pp").count(QStringLiteral("00053")), 1u);
    EXPECT_EQ(Conto(), 53);
}

// From 51 the next numbers are 52 and 53, both taken, so the person gets "00054". The counter must
// end on the number really used, 54, and not on 51 + 1.
TEST_F(REGPROPTest, TakenKeysAreSkippedUntilAFreeNumber)
{
    MettiPersona(QStringLiteral("00052"), "Carried A");
    MettiPersona(QStringLiteral("00053"), "Carried B");
    REGPROP w;
    zp::test::MostraPerClic(&w);
    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("Neri Paolo"));
    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    const auto persone = Tutti<DatiNominativo>("pp");
    ASSERT_EQ(persone.size(), 3u);
    EXPECT_EQ(persone.at(QStringLiteral("00054")).nominativo, "Neri Paolo");
    // The record already under a skipped key must survive; writing without looking for a free key
    // would have replaced it.
    EXPECT_EQ(persone.at(QStringLiteral("00052")).nominativo, "Carried A");
    EXPECT_EQ(Conto(), 54);
}

TEST_F(REGPROPTest, ACounterThatCannotBeReadGivesNoNumber)
{
    // If the counter were not really deleted, the registration would succeed and the test would
    // say nothing about the failure, so it stops here.
    ASSERT_EQ(Cancella(arch_pr, QStringLiteral("conto")), 0);
    REGPROP w;
    zp::test::MostraPerClic(&w);
    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("Neri Paolo"));
    MessaggiRegistrati msg;
    Registra(w);
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_EQ(msg.ultimo().titolo, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_TRUE(msg.ultimo().testo.contains(QStringLiteral("1150")));
    EXPECT_TRUE(Tutti<DatiNominativo>("pp").empty());
    EXPECT_EQ(w.Campi().Text1->text(), QStringLiteral("Neri Paolo")) << "typed data kept for another try";

    // The counter is there again: the same window registers the person.
    ImpostaContatore(arch_pr, QStringLiteral("conto"), 51);
    // The error of the first attempt is dropped, so the empty list below speaks for the second one
    // only.
    msg.azzera();
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    // With the counter set back to 51, the retry takes 52 using the name still in the field.
    EXPECT_EQ(Tutti<DatiNominativo>("pp").count(QStringLiteral("00052")), 1u);
}

TEST_F(REGPROPTest, LeavingTheNameWarnsOfARegisteredName)
{
    MettiPersona(QStringLiteral("00040"), "Rossi Mario");
    REGPROP w;
    zp::test::MostraPerClic(&w);
    MessaggiRegistrati msg;
    // The window is shared by the four names. "Rossi" shows that part of a registered name is not
    // a match, and " Rossi Mario" that leading blanks do not hide one.
    for (const char* nome : {"", "Rossi", "Rossi Mario", " Rossi Mario"}) {
        msg.azzera();
        zp::test::ScriviNelCampo(w.Campi().Text1, QString::fromUtf8(nome));
        zp::test::utente::Premi(Qt::Key_Tab);
        const bool registrato = QString::fromUtf8(nome).trimmed() == QStringLiteral("Rossi Mario");
        EXPECT_EQ(msg.testi(), registrato ? QStringList{QStringLiteral("Nominativo già registrato")} : QStringList{})
            << nome;
        // The focus must stay on the name exactly when the warning was given, and move on in the
        // other cases.
        EXPECT_EQ(QApplication::focusWidget() == w.Campi().Text1, registrato) << nome;
    }
    EXPECT_EQ(Conto(), 51);
}

TEST_F(REGPROPTest, PostalCodeTakesDigitsAndTheKeypadTypesAComma)
{
    REGPROP w;
    QLineEdit* cap = w.Campi().Text5;
    // The field opens with the condominium's postal code, so it is emptied first; otherwise "12"
    // could not be the whole text.
    cap->clear();
    MessaggiRegistrati msg;
    Digita(cap, Qt::Key_1, QStringLiteral("1"));
    Digita(cap, Qt::Key_A, QStringLiteral("a"));
    Digita(cap, Qt::Key_Minus, QStringLiteral("-"));
    Digita(cap, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(cap->text(), QStringLiteral("12"));
    // One beep for "a" and one for "-"; the two digits are accepted silently.
    EXPECT_EQ(msg.beep(), 2);

    QLineEdit* indirizzo = w.Campi().Text2;
    indirizzo->clear();
    Digita(indirizzo, Qt::Key_3, QStringLiteral("3"));
    // Key and text are those of the next line, and only the keypad modifier differs. The keypad
    // press gives a comma and the plain one a full stop, hence "3,.".
    Digita(indirizzo, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    Digita(indirizzo, Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(indirizzo->text(), QStringLiteral("3,."));
}

// A name already registered never keeps the user in the window: "Annulla",
// Esc and the close box leave it without the check; moving to another
// field still checks.
TEST_F(REGPROPTest, ARegisteredNameDoesNotKeepTheUserInTheWindow)
{
    MettiPersona(QStringLiteral("00040"), "Rossi Mario");
    for (zp::test::ModoUscita modo : zp::test::kModiUscita) {
        REGPROP w;
        zp::test::MostraConFuoco(w, w.Campi().Text1);
        zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("Rossi Mario"));
        // Recording starts after the name is typed, so whatever is collected comes from the way
        // out itself.
        MessaggiRegistrati msg;
        zp::test::EsciDallaFinestra(w, w.Campi().Text1, w.findChild<QPushButton*>(QStringLiteral("Command2")), modo);
        EXPECT_TRUE(msg.vuoto()) << zp::test::NomeUscita(modo) << ": " << msg.testi().join(u'|').toStdString();
        // Not every way out closes the window, so the expected visibility is asked of Chiude for
        // each one.
        EXPECT_EQ(w.isVisible(), !zp::test::Chiude(w, modo)) << zp::test::NomeUscita(modo);
    }
    // The counterpart of the loop: with the same name, Tab must still warn and hold the focus.
    // Without this part, the test would also pass if the check had been removed altogether.
    REGPROP w;
    zp::test::MostraConFuoco(w, w.Campi().Text1);
    zp::test::ScriviNelCampo(w.Campi().Text1, QStringLiteral("Rossi Mario"));
    MessaggiRegistrati msg;
    zp::test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("Nominativo già registrato")});
    EXPECT_EQ(w.focusWidget(), w.Campi().Text1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Tutti<DatiNominativo>("pp").size(), 1u);
}
