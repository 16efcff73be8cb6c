/*
 * Checks the password of a condominium at three levels: the functions that derive, store and
 * verify it, the prompt that asks for it, and the window that changes it. Cifra_password gives the
 * salted text kept in the record and Verifica_password compares a typed text with it; the tests of
 * both windows rest on that pair. The change works on the current condominium, held in globals, so
 * the archive is opened and the record loaded before the window is built. Beeps, messages and
 * requests to end the program are recorded for the tests to count.
 */
#include <gtest/gtest.h>

#include "ArchiviProva.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/PASS.h"
#include "mainwindow/PASSW.h"
#include "mainwindow/Password.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/ScritturaDuranteComando.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QLabel>
#include <QFile>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QByteArray Esadecimale(const char* testo)
{
    return QByteArray::fromHex(QByteArray(testo).replace(' ', ""));
}

// PBKDF2-HMAC-SHA256 reference vectors (RFC 7914, section 11).
TEST(Password, Pbkdf2MatchesTheReferenceVectors)
{
    // 64 bytes are twice the 32 that SHA-256 gives, so the derivation must join two blocks. One
    // iteration leaves out the repeated XOR, which the 80000 of the next vector exercise.
    EXPECT_EQ(zp::Pbkdf2_sha256("passwd", "salt", 1, 64),
              Esadecimale("55 ac 04 6e 56 e3 08 9f ec 16 91 c2 25 44 b6 05 f9 41 85 21 6d de 04 65 e6 8b 9d 57 c2 0d ac bc"
                          "49 ca 9c cc f1 79 b6 45 99 16 64 b3 9d 77 ef 31 7c 71 b8 45 b1 e3 0b d5 09 11 20 41 d3 a1 97 83"));
    EXPECT_EQ(zp::Pbkdf2_sha256("Password", "NaCl", 80000, 64),
              Esadecimale("4d dc d8 f6 0b 98 be 21 83 0c ee 5e f2 27 01 f9 64 1a 44 18 d0 4c 04 14 ae ff 08 87 6b 34 ab 56"
                          "a1 d4 25 a1 22 58 33 54 9a db 84 1b 51 c9 b3 17 6a 27 2b de bb a1 d0 78 47 8f 62 b3 97 f3 3c 8d"));
}

TEST(Password, TheStoredFormDoesNotRevealThePassword)
{
    const QString memorizzata = zp::Cifra_password(QStringLiteral("Rossi"));
    EXPECT_TRUE(memorizzata.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(memorizzata.contains(QStringLiteral("Rossi")));
    // A random salt: the same password is never stored twice the same way.
    EXPECT_NE(zp::Cifra_password(QStringLiteral("Rossi")), memorizzata);
    EXPECT_TRUE(zp::Verifica_password(QStringLiteral("Rossi"), memorizzata));
}

// Both sides are trimmed: " abc " is stored as "abc" and accepted with or without blanks around
// it. A blank inside counts, so "ab c" is refused, and so is the empty text.
TEST(Password, ComparisonIgnoresSurroundingBlanksButNotLetterCase)
{
    const QString memorizzata = zp::Cifra_password(QStringLiteral(" abc "));
    struct Caso {
        const char* digitata;
        bool accettata;
    };
    const Caso casi[] = {
        {"abc", true},   {"  abc", true}, {"abc   ", true}, {"ABC", false},
        {"Abc", false},  {"ab c", false}, {"", false},      {"abcd", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(zp::Verifica_password(QString::fromUtf8(c.digitata), memorizzata), c.accettata) << c.digitata;
}

// The 17 letters are cut to the first 15, a to o, when stored, but a typed text is compared uncut,
// so the same 17 letters are refused. The prompt's field takes at most 15 characters, so a user
// cannot type them there.
TEST(Password, OnlyTheFirstFifteenCharactersCount)
{
    const QString memorizzata = zp::Cifra_password(QStringLiteral("abcdefghijklmnopq"));
    EXPECT_TRUE(zp::Verifica_password(QStringLiteral("abcdefghijklmno"), memorizzata));
    EXPECT_FALSE(zp::Verifica_password(QStringLiteral("abcdefghijklmnopq"), memorizzata));
}

TEST(Password, BlankPasswordsRemoveThePasswordAndForeignTextsAcceptNothing)
{
    EXPECT_EQ(zp::Cifra_password(QString()), QString());
    EXPECT_EQ(zp::Cifra_password(QStringLiteral("     ")), QString());
    // Accented letters and other characters beyond a single-byte code page.
    const QString memorizzata = zp::Cifra_password(QStringLiteral("però€"));
    EXPECT_TRUE(zp::Verifica_password(QStringLiteral("però€"), memorizzata));

    // Malformed texts must be refused whatever is wrong in them: no separators, fields that are
    // not numbers, a zero, another algorithm's name. Even the empty text, the stored form of no
    // password, refuses "abc".
    for (const char* estranea : {"", "abc", "pbkdf2-sha256$x$y$z", "pbkdf2-sha256$0$AAAA$AAAA", "md5$1$AA$AA"})
        EXPECT_FALSE(zp::Verifica_password(QStringLiteral("abc"), QString::fromLatin1(estranea))) << estranea;
}

// The password prompt, with the end of the program intercepted.
class Prompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        zp::Imposta_fine_programma([this](int) { ++fine; });
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed: a
    // later call would reach a dead object.
    void TearDown() override { zp::Imposta_fine_programma(nullptr); }

    // Types each text and clicks OK while the prompt runs modally; returns
    // the prompt's result.
    int Rispondi(zp::PASS& prompt, const QStringList& risposte)
    {
        // A timer of zero fires only once exec() below runs its event loop, with the prompt
        // already shown. The references captured stay valid because exec() returns only after the
        // prompt closes. The answers must end the prompt: if they run out while it is open, exec()
        // goes on waiting.
        QTimer::singleShot(0, &prompt, [&] {
            for (const QString& r : risposte) {
                if (!prompt.isVisible())
                    return;
                zp::test::ScriviNelCampo(prompt.text1, r);
                zp::test::Clicca(prompt.command1);
            }
        });
        return prompt.exec();
    }

    int fine = 0;
    zp::test::MessaggiRegistrati messaggi;
};

TEST_F(Prompt, FiveWrongAnswersAndThenTheRightOneGoOn)
{
    zp::PASS prompt(zp::Cifra_password(QStringLiteral("segreta")));
    EXPECT_EQ(prompt.text1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.text1->maxLength(), 15);
    const int risultato = Rispondi(prompt, {"a", "b", "c", "d", "e", " segreta "});
    EXPECT_EQ(risultato, QDialog::Accepted);
    EXPECT_EQ(fine, 0);
    EXPECT_EQ(messaggi.beep(), 5);
    EXPECT_TRUE(messaggi.vuoto());
}

// "SEGRETA" is the sixth wrong answer because letter case counts. It closes the prompt, so
// Rispondi drops the "segreta" after it and the beeps stay at six.
TEST_F(Prompt, TheSixthWrongAnswerEndsTheProgram)
{
    zp::PASS prompt(zp::Cifra_password(QStringLiteral("segreta")));
    const int risultato = Rispondi(prompt, {"a", "b", "c", "d", "e", "SEGRETA", "segreta"});
    EXPECT_EQ(risultato, QDialog::Rejected);
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(messaggi.beep(), 6);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(Prompt, AWrongAnswerEmptiesTheFieldAndTheCountStartsAgainWithEachPrompt)
{
    {
        zp::PASS prompt(zp::Cifra_password(QStringLiteral("x")));
        zp::test::MostraPerClic(&prompt);
        zp::test::ScriviNelCampo(prompt.text1, QStringLiteral("y"));
        zp::test::Clicca(prompt.command1);
        EXPECT_TRUE(prompt.text1->text().isEmpty());
        for (int i = 0; i < 4; ++i)
            zp::test::Clicca(prompt.command1);
        EXPECT_EQ(fine, 0);
    }
    zp::PASS altro(zp::Cifra_password(QStringLiteral("x")));
    // A count kept from the first prompt would reach six within these five wrong answers and end
    // the program before "x" was typed.
    EXPECT_EQ(Rispondi(altro, {"1", "2", "3", "4", "5", "x"}), QDialog::Accepted);
    EXPECT_EQ(fine, 0);
}

// Esc rejects a QDialog by default, so the prompt has to hold that key back or it would vanish
// with no answer given. Closing the window must ask for the end exactly once.
TEST_F(Prompt, TheCloseBoxEndsTheProgramButEscDoesNot)
{
    zp::PASS prompt(zp::Cifra_password(QStringLiteral("x")));
    zp::test::utente::Attiva(&prompt);
    zp::test::utente::Premi(Qt::Key_Escape);
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_EQ(fine, 0);
    prompt.close();
    EXPECT_EQ(fine, 1);
    EXPECT_FALSE(prompt.isVisible());
}

// The password change on the current condominium of a data directory.
class CambioPassword : public ::testing::Test {
protected:
    // Both records are written before Apri_condo opens the archive on the shared handle
    // arch_condo. "001" has the password "vecchia"; "002" has none, for the case that unlocks at
    // once.
    void SetUp() override
    {
        zp::cartella_dati = cartella;
        ASSERT_TRUE(zp::PreparaArchiviIniziali(cartella));
        zp::test::Condominio(cartella, "001", "Via Roma 12", 0, zp::Cifra_password(QStringLiteral("vecchia")).toStdString());
        zp::test::Condominio(cartella, "002", "Condominio Aurora");
        zp::Apri_condo();
        ASSERT_EQ(zp::stato_archivi, 0);
    }
    void TearDown() override { zp::ChiudiArchivio(zp::arch_condo); }

    // Makes the condominium the current one, as the choice leaves it.
    void Corrente(const QString& codice)
    {
        // Sets the two globals that stand for the current condominium. Call it before building a
        // PASSW, and again after a test rewrites the record, or rec_condo would keep the old copy.
        zp::codice_condominio = codice;
        ASSERT_EQ(zp::Leggi(zp::arch_condo, 0, 1, codice, zp::rec_condo), 0);
    }

    // Reads the record back from the archive by its path, not from rec_condo, so a test sees what
    // was really written. It uses EXPECT because ASSERT needs a function that returns void.
    QString Memorizzata(const std::string& codice) const
    {
        zp::DatiCondominio c;
        EXPECT_TRUE(zp::test::LeggiRecord(cartella + QStringLiteral("condo"), codice, c));
        return QString::fromStdString(c.password);
    }

    // The current password typed over what its field holds, and the field
    // left with Tab.
    static void DigitaAttuale(zp::PASSW& w, const QString& testo)
    {
        zp::test::ScriviNelCampo(w.text1, testo);
        // The check starts when the field loses the focus, so the Tab is part of the answer:
        // without it the typed text is not judged.
        QTest::keyClick(w.text1, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // True only when all five controls are enabled together. Command2 is left out because it works
    // while the window is still locked.
    static bool Sbloccata(const zp::PASSW& w)
    {
        return w.text2->isEnabled() && w.Label2->isEnabled() && w.text3->isEnabled() && w.Label3->isEnabled()
               && w.command1->isEnabled();
    }

    zp::test::TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are built in order of
    // declaration.
    const QString cartella = QString::fromStdString(dir.path());
    zp::test::MessaggiRegistrati messaggi;
};

TEST_F(CambioPassword, TheCurrentPasswordUnlocksTheNewFields)
{
    Corrente(QStringLiteral("001"));
    zp::PASSW w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cambio password"));
    EXPECT_FALSE(Sbloccata(w));
    EXPECT_TRUE(w.Command2->isEnabled());
    zp::test::MostraPerClic(&w);
    EXPECT_TRUE(w.text1->hasFocus());

    // Empty: nothing happens.
    DigitaAttuale(w, QString());
    EXPECT_FALSE(Sbloccata(w));
    EXPECT_EQ(messaggi.beep(), 0);

    // Wrong, as often as the user likes: a beep and the field emptied.
    for (const char* sbagliata : {"Vecchia", "nuova", "vecchia1"}) {
        DigitaAttuale(w, QString::fromLatin1(sbagliata));
        EXPECT_TRUE(w.text1->text().isEmpty());
        EXPECT_TRUE(w.text1->hasFocus());
        EXPECT_FALSE(Sbloccata(w));
    }
    EXPECT_EQ(messaggi.beep(), 3);
    EXPECT_TRUE(messaggi.vuoto());

    DigitaAttuale(w, QStringLiteral("  vecchia "));
    EXPECT_TRUE(Sbloccata(w));
}

TEST_F(CambioPassword, MovingTheFocusOutOfTheFirstFieldChecksIt)
{
    Corrente(QStringLiteral("001"));
    zp::PASSW w;
    w.show();
    // Widgets get the focus only in the active window, so it is activated before the focus is
    // moved.
    QApplication::setActiveWindow(&w);
    w.text1->setFocus();
    QApplication::processEvents();
    w.text1->setText(QStringLiteral("vecchia"));
    w.Command2->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Sbloccata(w));
    EXPECT_TRUE(w.text2->hasFocus());
}

// The empty field that does nothing for "001" unlocks here, because this record stores no
// password; the field must still be left.
TEST_F(CambioPassword, ACondominiumWithoutPasswordUnlocksAtOnce)
{
    Corrente(QStringLiteral("002"));
    zp::PASSW w;
    zp::test::MostraPerClic(&w);
    DigitaAttuale(w, QString());
    EXPECT_TRUE(Sbloccata(w));
    EXPECT_EQ(messaggi.beep(), 0);
}

TEST_F(CambioPassword, TheNewPasswordIsStoredAndTakesEffectAtOnce)
{
    Corrente(QStringLiteral("001"));
    zp::PASSW w;
    zp::test::MostraPerClic(&w);
    DigitaAttuale(w, QStringLiteral("vecchia"));
    zp::test::ScriviNelCampo(w.text2, QStringLiteral("Nuova"));
    zp::test::ScriviNelCampo(w.text3, QStringLiteral("Nuova"));
    zp::test::Clicca(w.command1);

    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(messaggi.vuoto());
    const QString memorizzata = Memorizzata("001");
    EXPECT_FALSE(memorizzata.contains(QStringLiteral("Nuova")));
    EXPECT_TRUE(zp::Verifica_password(QStringLiteral("Nuova"), memorizzata));
    EXPECT_FALSE(zp::Verifica_password(QStringLiteral("vecchia"), memorizzata));
    // The copy in memory must follow the archive, or a check against rec_condo would go on
    // accepting "vecchia" until the record was read again.
    EXPECT_EQ(QString::fromStdString(zp::rec_condo.password), memorizzata);
    // The rest of the record is untouched.
    zp::DatiCondominio c;
    ASSERT_TRUE(zp::test::LeggiRecord(cartella + QStringLiteral("condo"), "001", c));
    EXPECT_EQ(c.descrizione, "Via Roma 12");
    EXPECT_EQ(c.attivo, 1);
}

TEST_F(CambioPassword, ADifferentConfirmationWritesNothing)
{
    Corrente(QStringLiteral("001"));
    const QString prima = Memorizzata("001");
    zp::PASSW w;
    zp::test::MostraPerClic(&w);
    DigitaAttuale(w, QStringLiteral("vecchia"));
    zp::test::ScriviNelCampo(w.text2, QStringLiteral("nuova"));
    // The final blank is enough to make the two texts differ, though Cifra_password would trim
    // both to "nuova": the window compares them as typed, before any trimming.
    zp::test::ScriviNelCampo(w.text3, QStringLiteral("nuova "));
    zp::test::Clicca(w.command1);

    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (zp::test::MessaggioRegistrato{QStringLiteral("La nuova password e la conferma password non sono uguali"),
                                             48, QString()}));
    EXPECT_EQ(messaggi.beep(), 2);
    EXPECT_TRUE(w.isVisible());
    // Storing even the same password again would change this text, since the salt is random, so
    // equality shows that nothing was written.
    EXPECT_EQ(Memorizzata("001"), prima);
}

TEST_F(CambioPassword, EmptyNewFieldsRemoveThePasswordAndAnnullaWritesNothing)
{
    Corrente(QStringLiteral("001"));
    {
        zp::PASSW w;
        zp::test::MostraPerClic(&w);
        DigitaAttuale(w, QStringLiteral("vecchia"));
        zp::test::ScriviNelCampo(w.text2, QStringLiteral("altra"));
        zp::test::ScriviNelCampo(w.text3, QStringLiteral("altra"));
        zp::test::Clicca(w.Command2);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(zp::Verifica_password(QStringLiteral("vecchia"), Memorizzata("001")));
    }
    zp::PASSW w;
    zp::test::MostraPerClic(&w);
    DigitaAttuale(w, QStringLiteral("vecchia"));
    zp::test::ScriviNelCampo(w.text2, QStringLiteral("   "));
    zp::test::ScriviNelCampo(w.text3, QStringLiteral("   "));
    zp::test::Clicca(w.command1);
    EXPECT_TRUE(Memorizzata("001").isEmpty());
    EXPECT_TRUE(zp::rec_condo.password.empty());
}

} // namespace

// Another workstation writes the condominium's record while the change of
// the password waits for the registry: a change of its data stays; a
// password changed there is not replaced by one checked against the old
// password, and the window says so and asks for the current one.
TEST_F(CambioPassword, AChangeOfTheRecordMeanwhileAtAnotherWorkstationIsKept)
{
    struct Caso {
        const char* nome;
        bool password; // the other changes the password, else the address
    };
    for (const Caso& c : {Caso{"address", false}, Caso{"password", true}}) {
        SCOPED_TRACE(c.nome);
        // Each round starts from a fresh record: the first leaves "Nuova" as the password, and
        // "vecchia" would then not unlock the window in the second.
        zp::test::Condominio(cartella, "001", "Via Roma 12", 0,
                             zp::Cifra_password(QStringLiteral("vecchia")).toStdString());
        Corrente(QStringLiteral("001"));
        messaggi.azzera();
        zp::PASSW w;
        zp::test::MostraPerClic(&w);
        w.text1->setFocus();
        QTest::keyClicks(w.text1, QStringLiteral("vecchia"));
        QTest::keyClick(w.text1, Qt::Key_Tab);
        ASSERT_TRUE(Sbloccata(w));
        QTest::keyClicks(w.text2, QStringLiteral("Nuova"));
        w.text3->setFocus();
        QTest::keyClicks(w.text3, QStringLiteral("Nuova"));
        // Made once and kept, since a second call would use another salt and the stored text is
        // compared exactly below.
        const std::string altra = zp::Cifra_password(QStringLiteral("altra")).toStdString();
        const bool password = c.password;
        const int esito = zp::test::ScritturaDuranteComando(
            [password, altra] {
                // The other workstation's write uses a handle of its own, not arch_condo. It reads
                // the whole record and changes one field, so the rest is written back as it was; a
                // failed step returns false.
                int32_t h = 0;
                zp::DatiCondominio r{};
                if (zp::ApriArchivio(zp::NomeArchivio(QStringLiteral("condo")), h) != 0 ||
                    zp::Leggi(h, 0, 1, QStringLiteral("001"), r) != 0)
                    return false;
                if (password)
                    r.password = altra;
                else
                    r.indirizzo = "Via Po 3";
                return zp::Scrivi(h, QStringLiteral("001"), r, 2) == 0;
            },
            [&w] { zp::test::Clicca(w.command1); });
        EXPECT_EQ(esito, 0);
        zp::DatiCondominio r;
        ASSERT_TRUE(zp::test::LeggiRecord(cartella + QStringLiteral("condo"), "001", r));
        if (c.password) {
            EXPECT_EQ(r.password, altra) << "the other workstation's password replaced";
            ASSERT_EQ(messaggi.conta(), 1);
            EXPECT_EQ(messaggi.ultimo(),
                      (zp::test::MessaggioRegistrato{
                          QStringLiteral("La password non è stata cambiata: nel frattempo è stata cambiata da "
                                         "un'altra postazione. Indicare la password attuale."),
                          48, QStringLiteral("Attenzione")}));
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(Sbloccata(w));
            // The current password now is the other's.
            w.text1->setFocus();
            // Accepted only if the window now checks against the other's record: the copy loaded
            // by Corrente still held "vecchia".
            QTest::keyClicks(w.text1, QStringLiteral("altra"));
            QTest::keyClick(w.text1, Qt::Key_Tab);
            EXPECT_TRUE(Sbloccata(w));
        } else {
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            // The new password has to go into the record as it now stands: writing back the whole
            // copy read by Corrente would restore the old address.
            EXPECT_EQ(r.indirizzo, "Via Po 3") << "the other workstation's change lost";
            EXPECT_TRUE(zp::Verifica_password(QStringLiteral("Nuova"), QString::fromStdString(r.password)));
            EXPECT_FALSE(w.isVisible());
        }
    }
}
