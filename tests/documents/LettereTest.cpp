// Letters: the heading lines, the saved letter texts, the letter page, the
// print (one job per recipient), the sending as PDF attachments and the
// e-mails of "Invio Email".
#include "FixtureCorrispondenza.h"
#include "support/PostaDiProva.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/Utente.h"

#include "units/Destinatari.h"
#include "documents/LETTERE.h"
#include "documents/Lettere.h"
#include "documents/POSTA1.h"
#include "units/SelezioneDestinatari.h"
#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "output/ServerStampaProva.h"
#include "output/StampeRegistrate.h"
#include "platform/FileSpeciali.h"
#include "platform/MisuraTesto.h"
#include "platform/StampaSceltaStampante.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace zp::test {
namespace {

const QString k120(120, QLatin1Char(' '));

class LettereTest : public FixtureCorrispondenza {
protected:
    void SetUp() override
    {
        FixtureCorrispondenza::SetUp();
        QDir().mkpath(cartella_dati + QStringLiteral("Lettere"));
        QDir().mkpath(cartella_dati + QStringLiteral("Temp"));
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "");
        MettiPersona(QStringLiteral("00003"), "Verdi Luca", "");
        MettiUnita({"01001", "00001", "00002"});
        MettiUnita({"01002", "00003"});
        allegato_email.clear();
        rec_param.modo_email = 0;
    }

    static DatiLettera Lettera()
    {
        DatiLettera l;
        l.intestazione[0] = QStringLiteral("Condominio Aurora");
        l.testo = QStringLiteral("Si convoca l'assemblea.\nCordiali saluti.");
        l.oggetto = QStringLiteral("Convocazione");
        l.testo_email = QStringLiteral("In allegato la lettera.");
        return l;
    }
};

TEST_F(LettereTest, TheHeadingLinesComeFromTheSettingsAndTheCondominium)
{
    struct Caso {
        int16_t stampa;
        const char* riga1;
        const char* riga2;
        std::array<const char*, 10> attese;
    } casi[] = {
        {0, "Studio Bianchi", "Via Po 1", {"Condominio Aurora", "Via Roma 1", "Torino", "", "", "", "", "", "", ""}},
        {1, "Studio Bianchi", "Via Po 1",
         {"Studio Bianchi", "Via Po 1", "", "", "Condominio Aurora", "Via Roma 1", "Torino", "", "", ""}},
        {1, "", "Via Po 1", {"Via Po 1", "", "", "Condominio Aurora", "Via Roma 1", "Torino", "", "", "", ""}},
        {1, "", "", {"", "", "Condominio Aurora", "Via Roma 1", "Torino", "", "", "", "", ""}},
    };
    for (const Caso& c : casi) {
        Parametri p;
        p.intestazione_stampe = c.stampa;
        p.intestazione1 = c.riga1;
        p.intestazione2 = c.riga2;
        const auto righe = Intestazione_lettera(p, rec_condo);
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(righe[i], QString::fromUtf8(c.attese[i])) << c.riga1 << "/" << c.riga2 << " " << i;
    }
}

TEST_F(LettereTest, ThePageKeepsTheAddressBlockAtTheNineteenthParagraph)
{
    DatiNominativo p;
    p.nominativo = "Rossi Mario";
    p.indirizzo = "Via Po 3";
    p.cap = "10123";
    p.citta = "Torino";
    p.provincia = "TO";
    DatiNominativo senza_cap = p;
    senza_cap.cap.clear();
    senza_cap.provincia.clear();
    struct Caso {
        std::vector<int> pieni; // heading fields filled (1 to 10)
        const DatiNominativo* persona;
        QString quarta;         // the fourth address paragraph
    } casi[] = {
        {{1, 2, 5}, &p, k120 + QStringLiteral("10123 Torino  TO")},
        {{}, &p, k120 + QStringLiteral("10123 Torino  TO")},
        {{10}, &senza_cap, k120 + QStringLiteral(" Torino  ")},
        {{3}, nullptr, QString()},
    };
    for (const Caso& c : casi) {
        DatiLettera l;
        l.testo = QStringLiteral("Testo");
        for (int i : c.pieni)
            l.intestazione[static_cast<size_t>(i - 1)] = QStringLiteral("Riga %1").arg(i);
        const QStringList par = Paragrafi_lettera(l, c.persona);
        ASSERT_EQ(par.size(), 1 + 17 + 4 + 7 + 1);
        EXPECT_EQ(par[0], QString());
        const int n = c.pieni.empty() ? 0 : *std::max_element(c.pieni.begin(), c.pieni.end());
        for (int i = 1; i <= 17; ++i) {
            const bool pieno = std::find(c.pieni.begin(), c.pieni.end(), i) != c.pieni.end();
            EXPECT_EQ(par[i], pieno ? QStringLiteral("Riga %1").arg(i) : QString()) << i;
        }
        EXPECT_LE(n, 17);
        EXPECT_EQ(par[18], k120 + QStringLiteral("Spett."));
        if (c.persona) {
            EXPECT_EQ(par[19], k120 + QStringLiteral("Rossi Mario"));
            EXPECT_EQ(par[20], k120 + QStringLiteral("Via Po 3"));
            EXPECT_EQ(par[21], c.quarta);
        } else {
            // The preview: ten empty paragraphs stand for the recipient.
            for (int i = 19; i <= 28; ++i)
                EXPECT_EQ(par[i], QString());
        }
        for (int i = 22; i <= 28; ++i)
            EXPECT_EQ(par[i], QString());
        EXPECT_EQ(par[29], QStringLiteral("Testo"));
    }
}

TEST_F(LettereTest, LetterTextsAreSavedAndLoadedByName)
{
    const QString percorso = Percorso_lettera(QStringLiteral("Convocazione"));
    ASSERT_TRUE(Salva_lettera(percorso, QStringLiteral("Prima riga\nSeconda è qui"), nullptr));
    EXPECT_EQ(Leggi_file(percorso), QByteArray("Prima riga\r\nSeconda \xE8 qui\r\n"));
    // Every line read is followed by one line break, the last one too.
    EXPECT_EQ(Carica_lettera(QStringLiteral("Convocazione")), QStringLiteral("Prima riga\nSeconda è qui\n"));
    EXPECT_FALSE(Carica_lettera(QStringLiteral("Assente")).has_value());
    ASSERT_TRUE(Salva_lettera(Percorso_lettera(QStringLiteral("Avviso.lavori")), QStringLiteral("x"), nullptr));
    EXPECT_EQ(Elenco_lettere(), (QStringList{"Avviso.lavori", "Convocazione"}));

    struct Nome {
        const char* nome;
        bool valido;
    } nomi[] = {{"Convocazione 2024", true}, {"../fuori", false}, {"a/b", false}, {"a\\b", false},
                {"c:lettera", false},        {"che?", false},      {"..", false},   {"", false}};
    for (const Nome& n : nomi)
        EXPECT_EQ(Nome_lettera_valido(QString::fromUtf8(n.nome)), n.valido) << n.nome;

    // A file that cannot be written: the system's reason, the old text kept.
    QDir().mkpath(cartella_dati + QStringLiteral("Lettere/Cartella.txt"));
    QString errore;
    EXPECT_FALSE(Salva_lettera(Percorso_lettera(QStringLiteral("Cartella")), QStringLiteral("x"), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST_F(LettereTest, TheWindowSavesAskingBeforeReplacingAndRefusesBadNames)
{
    MessaggiRegistrati m;
    LETTERE w;
    MostraPerClic(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lettere convocazione/varie"));
    EXPECT_EQ(w.Testo(1)->text(), QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("Spett."));
    EXPECT_EQ(w.Selezione()->List2()->count(), 3);

    Clicca(w.Command21());
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{"Non è stato inserito il nome della lettera", 48, ""}));
    w.Combo5()->setEditText(QStringLiteral("../Fuori"));
    Clicca(w.Command21());
    EXPECT_FALSE(QFileInfo::exists(cartella_dati + QStringLiteral("Fuori.txt")));
    EXPECT_EQ(m.ultimo().stile, 48);

    w.Combo5()->setEditText(QStringLiteral("Avviso"));
    w.TextBox2()->setPlainText(QStringLiteral("Vecchio"));
    const int prima = m.conta();
    Clicca(w.Command21());
    EXPECT_EQ(m.conta(), prima);
    w.TextBox2()->setPlainText(QStringLiteral("Nuovo"));
    m.rispondi(7);
    Clicca(w.Command21());
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{"Il nome del file risulta già registrato. Sovrascrivere?", 292, ""}));
    EXPECT_EQ(Leggi_file(Percorso_lettera(QStringLiteral("Avviso"))), QByteArray("Vecchio\r\n"));

    // A name not saved leaves the text; a saved one loads it.
    w.Combo5()->setEditText(QStringLiteral("Nessuna"));
    w.Carica_testo();
    EXPECT_EQ(w.TextBox2()->toPlainText(), QStringLiteral("Nuovo"));
    w.Combo5()->setEditText(QStringLiteral("Avviso"));
    w.Carica_testo();
    EXPECT_EQ(w.TextBox2()->toPlainText(), QStringLiteral("Vecchio\n"));
}

// Leaving the letter's name as it was, or turning back to its page, keeps
// the letter typed; another name loads its own letter.
TEST_F(LettereTest, TheLetterTypedStaysUntilAnotherNameIsLeft)
{
    QString errore;
    ASSERT_TRUE(Salva_lettera(Percorso_lettera(QStringLiteral("Avviso")), QStringLiteral("Testo salvato"), &errore));
    ASSERT_TRUE(Salva_lettera(Percorso_lettera(QStringLiteral("Invito")), QStringLiteral("Altro testo"), &errore));
    MessaggiRegistrati m;
    LETTERE w;
    utente::Attiva(&w);
    utente::Sostituisci(w.Combo5(), QStringLiteral("Avviso"));
    utente::Clic(w.TextBox2());
    EXPECT_EQ(w.TextBox2()->toPlainText(), QStringLiteral("Testo salvato\n"));
    utente::Premi(Qt::Key_End, Qt::ControlModifier);
    utente::Digita(QStringLiteral("Aggiunto"));
    const QString scritta = w.TextBox2()->toPlainText();
    ASSERT_EQ(scritta, QStringLiteral("Testo salvato\nAggiunto"));

    // The page of names and back by their tabs, then a click in the letter.
    QTabBar* linguette = w.TabPro1()->tabBar();
    utente::Clic(linguette, linguette->tabRect(1).center());
    utente::Clic(linguette, linguette->tabRect(0).center());
    utente::Clic(w.TextBox2());
    EXPECT_EQ(w.TextBox2()->toPlainText(), scritta);
    // Through the name and back into the letter, by clicks and by keys.
    utente::Clic(w.Combo5());
    utente::Clic(w.TextBox2());
    EXPECT_EQ(w.TextBox2()->toPlainText(), scritta);
    utente::Clic(w.Combo5());
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.TextBox2()->toPlainText(), scritta);

    utente::Sostituisci(w.Combo5(), QStringLiteral("Invito"));
    utente::Clic(w.TextBox2());
    EXPECT_EQ(w.TextBox2()->toPlainText(), QStringLiteral("Altro testo\n"));
    EXPECT_TRUE(m.vuoto());
}

// A letter file of the folder "Lettere" is judged as a paste into the
// letter's box is: what the box could not lay out at a user's pace (too
// many lines, a line without a blank, a file larger than any text) is
// refused in one box naming the letter and what to do, and the letter typed
// stays; what is just within the box's limits is loaded.
TEST_F(LettereTest, ALetterFileTheBoxCouldNotLayOutIsRefusedAndTheLetterTypedStays)
{
    // The most lines of one character the box takes, found by its judgement.
    const auto righe = [](int quante) { return QByteArray("a\r\n").repeated(quante); };
    int dentro = 1;
    for (int passo = 1 << 20; passo > 0; passo /= 2)
        if (Giudica_inserimento(QString::fromLatin1(QByteArray("a\n").repeated(dentro + passo)), GenereTesto::Semplice)
                .Accettato())
            dentro += passo;
    ASSERT_GT(dentro, 100000);
    const struct {
        const char* nome;
        QByteArray dati;
        const char* motivo; // empty: loaded
    } casi[] = {
        {"Due milioni di righe", righe(2000000), "ha troppe righe e caratteri da impaginare"},
        {"Una riga senza spazi", QByteArray(300000, 'a'), "ha più di 65.536 caratteri di seguito senza uno spazio"},
        {"Appena troppe righe", righe(dentro + 1), "ha troppe righe e caratteri da impaginare"},
        {"Appena troppo lunga", "Codice: " + QByteArray(65537, 'x') + "\r\n",
         "ha più di 65.536 caratteri di seguito senza uno spazio"},
        {"Righe al limite", righe(dentro), ""},
        {"Lunga al limite", "Codice: " + QByteArray(65536, 'x') + "\r\n", ""},
    };
    for (const auto& c : casi) {
        QFile f(Percorso_lettera(QString::fromUtf8(c.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.dati), c.dati.size());
    }
    {
        QFile f(Percorso_lettera(QStringLiteral("Enorme")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMassimoDimensioneTesto + 1));
    }
    const auto rifiuto = [](const QString& nome, const QString& motivo) {
        return QStringLiteral("Impossibile caricare la lettera \"") + nome + QStringLiteral("\": ")
            + Percorso_lettera(nome) + QChar(13) + QStringLiteral("Il testo ") + motivo
            + QStringLiteral(": il programma non riesce a impaginarlo in tempi utili.") + QChar(13)
            + QStringLiteral("Aprire il file con un programma di scrittura e dividerlo in lettere più brevi, oppure "
                             "scegliere un'altra lettera.");
    };

    MessaggiRegistrati m;
    LETTERE w;
    utente::Attiva(&w);
    utente::Clic(w.TextBox2());
    utente::Digita(QStringLiteral("La lettera scritta"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromUtf8(c.nome);
        const QString prima = w.TextBox2()->toPlainText();
        m.azzera();
        utente::Sostituisci(w.Combo5(), nome);
        utente::Premi(Qt::Key_Tab);
        if (*c.motivo == 0) {
            EXPECT_TRUE(m.vuoto()) << m.ultimo().testo.toStdString();
            EXPECT_EQ(w.TextBox2()->toPlainText().size(), QString::fromLatin1(c.dati).remove(QLatin1Char('\r')).size());
            continue;
        }
        ASSERT_EQ(m.conta(), 1);
        EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{rifiuto(nome, QString::fromUtf8(c.motivo)), 48, QString()}));
        EXPECT_EQ(w.TextBox2()->toPlainText(), prima);
    }
    m.azzera();
    utente::Sostituisci(w.Combo5(), QStringLiteral("Enorme"));
    utente::Premi(Qt::Key_Tab);
    ASSERT_EQ(m.conta(), 1);
    EXPECT_EQ(m.ultimo().testo,
              rifiuto(QStringLiteral("Enorme"), QStringLiteral("è di 129 MB, più dei 128 MB che si possono aprire")));
}

// The same with the real message box: after it the letter typed is there
// and the focus where the Tab took it.
TEST_F(LettereTest, AfterTheRealMessageBoxTheLetterTypedAndTheFocusStay)
{
    QFile f(Percorso_lettera(QStringLiteral("Codice")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(300000, 'a')), 300000);
    f.close();
    LETTERE w;
    utente::Attiva(&w);
    utente::Clic(w.TextBox2());
    utente::Digita(QStringLiteral("La lettera scritta"));
    ImpostaRispostaMessaggio(nullptr); // the real message box
    InvioAiMessaggi invio;
    utente::Sostituisci(w.Combo5(), QStringLiteral("Codice"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(invio.testi().size(), 1);
    EXPECT_TRUE(invio.testi().front().startsWith(QStringLiteral("Impossibile caricare la lettera \"Codice\"")));
    EXPECT_EQ(w.TextBox2()->toPlainText(), QStringLiteral("La lettera scritta"));
    EXPECT_EQ(QApplication::focusWidget(), w.XPButton201()) << "the next control after the name, as Tab goes";
}

// "Nome lettera" is a plain list: a name typed that begins like a saved
// letter's stays as typed on leaving it (the letter text unchanged), and
// "Registra testo" saves a new letter under it without asking to replace
// the saved one.
TEST_F(LettereTest, ANameTypedThatBeginsLikeASavedLettersStaysANewLetter)
{
    MessaggiRegistrati m;
    ASSERT_TRUE(Salva_lettera(Percorso_lettera(QStringLiteral("Convocazione assemblea")),
                              QStringLiteral("Si convoca l'assemblea."), nullptr));
    LETTERE w;
    utente::Attiva(&w);
    ASSERT_EQ(w.Combo5()->findText(QStringLiteral("Convocazione assemblea")), 0);
    utente::Clic(w.TextBox2());
    utente::Digita(QStringLiteral("Avviso ai condomini"));
    utente::Clic(w.Combo5());
    utente::Digita(QStringLiteral("Conv"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Combo5()->currentText(), QStringLiteral("Conv"));
    EXPECT_EQ(w.TextBox2()->toPlainText(), QStringLiteral("Avviso ai condomini"));

    Clicca(w.Command21());
    EXPECT_EQ(m.conta(), 0) << m.ultimo().testo.toStdString();
    EXPECT_EQ(Leggi_file(Percorso_lettera(QStringLiteral("Conv"))), QByteArray("Avviso ai condomini\r\n"));
    EXPECT_EQ(Leggi_file(Percorso_lettera(QStringLiteral("Convocazione assemblea"))),
              QByteArray("Si convoca l'assemblea.\r\n"));
}

TEST_F(LettereTest, RegistraTestoToldWhatStoppedIt)
{
    MessaggiRegistrati m;
    LETTERE w;
    QDir().mkpath(cartella_dati + QStringLiteral("Lettere/Cartella.txt"));
    const struct {
        const char* nome;
        QString messaggio;
    } casi[] = {
        {"", QStringLiteral("Non è stato inserito il nome della lettera")},
        {"   ", QStringLiteral("Non è stato inserito il nome della lettera")},
        {"a/b", QStringLiteral("Il nome della lettera non può contenere i caratteri \\ / : * ? \" < > |")},
        // A folder at the letter's name (asked first whether to replace
        // it): named, in words, and left as it is.
        {"Cartella", TestoNonFile(Percorso_lettera(QStringLiteral("Cartella")), Voce::Cartella)},
    };
    w.TextBox2()->setPlainText(QStringLiteral("testo"));
    for (const auto& c : casi) {
        m.azzera();
        w.Combo5()->setFocus();
        w.Combo5()->lineEdit()->selectAll();
        QTest::keyClick(w.Combo5()->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(w.Combo5()->lineEdit(), QString::fromUtf8(c.nome));
        QTest::mouseClick(w.Command21(), Qt::LeftButton);
        ASSERT_GE(m.conta(), 1) << c.nome;
        EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{c.messaggio, 48, QString()})) << c.nome;
        if (m.conta() == 2)
            EXPECT_EQ(m.testi().front(), QStringLiteral("Il nome del file risulta già registrato. Sovrascrivere?"));
        else
            EXPECT_EQ(m.conta(), 1) << c.nome;
    }
}

TEST_F(LettereTest, PrintingGivesOnePrintJobPerTickedRecipient)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    const DatiLettera l = Lettera();
    Stampa_lettere({QStringLiteral("00001"), QStringLiteral("00003")}, l);
    ASSERT_EQ(stampe.conta(), 2);
    const QStringList righe = stampe.stampe()[1].pagine.at(0).righe();
    ASSERT_GE(righe.size(), 31);
    EXPECT_EQ(righe[1], QStringLiteral("Condominio Aurora"));
    EXPECT_EQ(righe[18].trimmed(), QStringLiteral("Spett."));
    EXPECT_EQ(righe[19].trimmed(), QStringLiteral("Verdi Luca"));
    EXPECT_EQ(righe[29], QStringLiteral("Si convoca l'assemblea."));
    EXPECT_EQ(righe[30], QStringLiteral("Cordiali saluti."));
    EXPECT_TRUE(m.vuoto());

    // No recipient: nothing printed. A person deleted meanwhile: the
    // archive error is shown and nobody else receives his page.
    Stampa_lettere({}, l);
    EXPECT_EQ(stampe.conta(), 2);
    TogliPersona(QStringLiteral("00003"));
    Stampa_lettere({QStringLiteral("00003"), QStringLiteral("00001")}, l);
    ASSERT_EQ(stampe.conta(), 3);
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe()[19].trimmed(), QStringLiteral("Rossi Mario"));
    EXPECT_FALSE(m.vuoto());
}

TEST_F(LettereTest, SendingWritesOnePdfPerRecipientAndHandsOverOneEmailEach)
{
    MessaggiRegistrati m;
    DatiLettera l = Lettera();
    const QStringList scritti =
        Invia_lettere_pdf({QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")}, l);
    ASSERT_EQ(scritti.size(), 3);
    for (int k = 1; k <= 3; ++k) {
        const QString f = Percorso_allegato(k);
        EXPECT_EQ(scritti[k - 1], f);
        EXPECT_EQ(Pagine_pdf(f), 1) << k;
    }
    EXPECT_EQ(allegato_email, Percorso_allegato(3));
    EXPECT_TRUE(TestoPdf(Percorso_allegato(2)).contains(QStringLiteral("Bianchi Anna")));
    EXPECT_TRUE(TestoPdf(Percorso_allegato(2)).contains(QStringLiteral("Si convoca l'assemblea.")));
    ASSERT_EQ(allegato_email_aperti.size(), 3u);
    EXPECT_EQ(allegato_email_aperti[0].path(), QStringLiteral("posta@esempio.it"));
    EXPECT_EQ(Parametro(0, QStringLiteral("subject")), QStringLiteral("Convocazione"));
    EXPECT_EQ(Parametro(0, QStringLiteral("body")), QStringLiteral("In allegato la lettera."));
    EXPECT_EQ(Parametro(2, QStringLiteral("Attach")), Percorso_allegato(3));
    EXPECT_TRUE(m.vuoto());

    // A second run writes over the files from 1; one that fails to convert
    // hands no e-mail over (never the file of the earlier run) and says so;
    // an unreadable person is reported and skipped; with "Un'email alla
    // volta" the run waits after each e-mail.
    allegato_email_aperti.clear();
    QFile::remove(Percorso_allegato(2));
    QDir().mkpath(Percorso_allegato(2)); // a folder in the way of the file
    TogliPersona(QStringLiteral("00003"));
    l.una_alla_volta = true;
    const QStringList secondi =
        Invia_lettere_pdf({QStringLiteral("00003"), QStringLiteral("00001"), QStringLiteral("00002")}, l);
    EXPECT_EQ(secondi, QStringList{Percorso_allegato(1)});
    ASSERT_EQ(allegato_email_aperti.size(), 1u);
    EXPECT_EQ(Parametro(0, QStringLiteral("Attach")), Percorso_allegato(1));
    EXPECT_TRUE(TestoPdf(Percorso_allegato(1)).contains(QStringLiteral("Rossi Mario")));
    QStringList testi = m.testi();
    EXPECT_EQ(testi.count(QStringLiteral("Premere OK per continuare")), 1);
    EXPECT_TRUE(std::any_of(testi.begin(), testi.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("Impossibile creare l'allegato")); }));
}

TEST_F(LettereTest, TheWindowSendsOrPrintsTheListOnScreenAndPreviewsWithoutRecipient)
{
    MessaggiRegistrati m;
    StampeRegistrate stampe;
    LETTERE w;
    MostraPerClic(&w);
    w.TextBox2()->setPlainText(QStringLiteral("Testo della lettera"));
    // Lines ticked in the hidden name list are not used.
    QListWidget* l2 = w.Selezione()->List2();
    for (int i = 0; i < l2->count(); ++i)
        l2->item(i)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
    Clicca(w.command1());
    ASSERT_EQ(stampe.conta(), 1);
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe()[19].trimmed(), QStringLiteral("Bianchi Anna"));

    // "Invia per email": nothing printed, one e-mail.
    w.Check3()->setChecked(true);
    Clicca(w.command1());
    EXPECT_EQ(stampe.conta(), 1);
    EXPECT_EQ(allegato_email_aperti.size(), 1u);

    // The preview, whatever Check3 says: the page without recipient.
    QStringList anteprima;
    QTimer::singleShot(0, [&] {
        anteprima = ANTEP::Finestra().Documento().pagine().at(0).righe();
        ANTEP::Finestra().Scarica();
    });
    Clicca(w.XPButton201());
    ASSERT_GE(anteprima.size(), 30);
    EXPECT_EQ(anteprima[18].trimmed(), QStringLiteral("Spett."));
    EXPECT_EQ(anteprima[19], QString());
    EXPECT_EQ(anteprima[29], QStringLiteral("Testo della lettera"));
    EXPECT_EQ(stampe.conta(), 1);
}

// The Outlook mode cannot work here: the letters window and the e-mail window
// say so once, before any letter or attachment is made, however many
// persons are ticked, and hand nothing over.
TEST_F(LettereTest, AnUnavailableHandOverIsSaidOnceBeforeAnyAttachment)
{
    rec_param.modo_email = 1;
    const QString outlook = QStringLiteral("Il modo di invio email scelto nelle impostazioni (Outlook) non è disponibile "
                                           "su questo sistema. Scegliere un altro modo di invio nelle impostazioni.");
    const auto Mostra = [](QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        QApplication::processEvents();
    };
    // A box is clicked on its mark, at its left.
    const auto Clic = [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    {
        MessaggiRegistrati m;
        LETTERE w;
        Mostra(w);
        w.TextBox2()->setPlainText(QStringLiteral("Testo della lettera"));
        ASSERT_EQ(w.Selezione()->Codici().size(), 3);
        Clic(w.Check3());
        Clic(w.Check9());
        ASSERT_TRUE(w.Check3()->isChecked());
        ASSERT_TRUE(w.Check9()->isChecked());
        QTest::mouseClick(w.command1(), Qt::LeftButton);
        EXPECT_EQ(m.testi(), QStringList{outlook});
        EXPECT_EQ(m.ultimo().stile, 48);
        for (int k = 1; k <= 3; ++k)
            EXPECT_FALSE(QFile::exists(Percorso_allegato(k))) << k;
        EXPECT_TRUE(allegato_email_aperti.empty());
    }
    {
        MessaggiRegistrati m;
        POSTA1 w;
        Mostra(w);
        ASSERT_EQ(w.Selezione()->Codici().size(), 3);
        Clic(w.Check9());
        ASSERT_TRUE(w.Check9()->isChecked());
        QTest::mouseClick(w.command1(), Qt::LeftButton);
        EXPECT_EQ(m.testi(), QStringList{outlook});
        EXPECT_TRUE(allegato_email_aperti.empty());
    }
}

TEST_F(LettereTest, EmailWindowHandsOneMessagePerTickedLine)
{
    MessaggiRegistrati m;
    POSTA1 w;
    MostraPerClic(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Invio Email"));
    w.text9()->setText(QStringLiteral("Avviso"));
    w.TextBox1()->setPlainText(QStringLiteral("Riga uno\nRiga due"));
    ASSERT_EQ(w.Selezione()->List2()->count(), 3);
    Clicca(w.command1());
    EXPECT_EQ(allegato_email_aperti.size(), 3u);
    EXPECT_EQ(Parametro(1, QStringLiteral("body")), QStringLiteral("Riga uno\nRiga due"));
    EXPECT_EQ(Parametro(1, QStringLiteral("Attach")), QString());

    // Attachment from the dialog; a cancelled dialog empties the field.
    scelte.push_back(QStringLiteral("/tmp/verbale.pdf"));
    Clicca(w.command6());
    EXPECT_EQ(w.text10()->text(), QStringLiteral("/tmp/verbale.pdf"));
    EXPECT_EQ(dialoghi.back().titolo, QStringLiteral("Inserisci allegato"));

    allegato_email_aperti.clear();
    TogliPersona(QStringLiteral("00002"));
    w.Check9()->setChecked(true);
    Clicca(w.command1());
    // The deleted person is reported and skipped: nobody receives two.
    ASSERT_EQ(allegato_email_aperti.size(), 2u);
    EXPECT_EQ(Parametro(0, QStringLiteral("Attach")), QStringLiteral("/tmp/verbale.pdf"));
    EXPECT_EQ(m.testi().count(QStringLiteral("Premere OK per continuare")), 2);

    Clicca(w.command6());
    EXPECT_EQ(w.text10()->text(), QString());
}

// The mail program cannot be opened (the system's, mode 0; the one named in
// the settings, mode 2): "Invia" of the e-mail window and of the letters
// window, pressed as the user does, says so in one box naming how many
// messages were not opened, and tries no further message nor makes a
// further letter. When it takes every message, each goes as before.
TEST_F(LettereTest, AMailProgramThatCannotBeOpenedIsSaidInOneBoxWithTheMessagesNotOpened)
{
    const QString link = PostaDiProva::CollegamentoRifiutato();
    const QString programma = PostaDiProva::ProgrammaNonAvviato();
    const QString pausa = QStringLiteral("Premere OK per continuare");
    enum class Tasto { Clic, Spazio, Invio };
    struct Caso {
        const char* nome;
        bool lettere;      // LETTERE "Stampa/Invia", else POSTA1 "Invia"
        Tasto tasto;
        int16_t modo;
        bool una_alla_volta;
        int presi;         // messages the mail program takes before refusing
        QStringList box;   // every box shown, in order (the last one's start)
    };
    const Caso casi[] = {
        {"email, clic", false, Tasto::Clic, 0, false, 0,
         {link + QStringLiteral("\nNon è stato aperto nessuno dei 3 messaggi.")}},
        {"email, spazio, programma", false, Tasto::Spazio, 2, false, 0,
         {programma + QStringLiteral("\nNon è stato aperto nessuno dei 3 messaggi.")}},
        {"email, invio, due aperti", false, Tasto::Invio, 0, false, 2,
         {link + QStringLiteral("\nI primi 2 messaggi sono stati aperti; non è stato aperto l'ultimo, per ")}},
        {"email, una alla volta", false, Tasto::Clic, 0, true, 1,
         {pausa, link + QStringLiteral("\nIl primo messaggio è stato aperto; non sono stati aperti gli ultimi 2, "
                                       "da quello per ")}},
        {"lettere, clic", true, Tasto::Clic, 0, false, 0,
         {link + QStringLiteral("\nNon è stato aperto nessuno dei 3 messaggi.")}},
        {"lettere, invio, uno aperto", true, Tasto::Invio, 2, false, 1,
         {programma + QStringLiteral("\nIl primo messaggio è stato aperto; non sono stati aperti gli ultimi 2, "
                                     "da quello per ")}},
        {"lettere, spazio, una alla volta", true, Tasto::Spazio, 0, true, 2,
         {pausa, pausa,
          link + QStringLiteral("\nI primi 2 messaggi sono stati aperti; non è stato aperto l'ultimo, per ")}},
        {"email, tutti presi", false, Tasto::Clic, 0, false, 3, {}},
        {"lettere, tutti presi", true, Tasto::Invio, 2, false, 3, {}},
    };
    // Every box is the real one (not the fixture's record), closed with
    // Enter.
    ImpostaRispostaMessaggio(nullptr);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::PostaDiProva programma_posta(c.modo, c.presi);
        for (int k = 1; k <= 3; ++k)
            QFile::remove(Percorso_allegato(k));

        LETTERE lettere;
        POSTA1 posta;
        QWidget& w = c.lettere ? static_cast<QWidget&>(lettere) : static_cast<QWidget&>(posta);
        QPushButton* invia = c.lettere ? lettere.command1() : posta.command1();
        MostraPerClic(&w);
        if (c.lettere) {
            lettere.TextBox2()->setPlainText(QStringLiteral("Testo della lettera"));
            Clicca(lettere.Check3());
            ASSERT_TRUE(lettere.Check3()->isChecked());
        }
        QCheckBox* una = c.lettere ? lettere.Check9() : posta.Check9();
        if (c.una_alla_volta) {
            Clicca(una);
            ASSERT_TRUE(una->isChecked());
        }
        ASSERT_EQ((c.lettere ? lettere.Selezione() : posta.Selezione())->Codici().size(), 3);

        InvioAiMessaggi utente;
        switch (c.tasto) {
        case Tasto::Clic:
            Clicca(invia);
            break;
        case Tasto::Spazio:
        case Tasto::Invio:
            invia->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(invia->hasFocus());
            QTest::keyClick(invia, c.tasto == Tasto::Spazio ? Qt::Key_Space : Qt::Key_Return);
            break;
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(utente.testi().size(), c.box.size()) << utente.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(utente.viste(), c.box.size());
        for (qsizetype i = 0; i < c.box.size(); ++i)
            EXPECT_TRUE(utente.testi()[i].startsWith(c.box[i])) << utente.testi()[i].toStdString();
        // The message the mail program refused was the last one tried.
        EXPECT_EQ(programma_posta.tentati, std::min(c.presi + 1, 3));
        // No letter is made after the one refused.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(QFile::exists(Percorso_allegato(k)), c.lettere && k <= c.presi + 1) << k;
        w.close();
    }
}

// On a real print queue with no default printer, the printer is asked for
// once: the letters of the further recipients go to the same queue.
TEST_F(LettereTest, WithoutADefaultPrinterTheLettersAskForThePrinterOnce)
{
    ServerStampaProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    ASSERT_TRUE(server.CodaSuFile(QStringLiteral("Ufficio"), QStringLiteral("lettere.pdf")))
        << server.UltimoComando().toStdString();
    ServizioStampaDiProva servizio(server.socket());
    Imposta_stampanti_di_prova(std::nullopt);
    MessaggiRegistrati m;
    int domande = 0;
    QTimer risposte;
    risposte.setInterval(5);
    QObject::connect(&risposte, &QTimer::timeout, [&domande] {
        auto* scelta = qobject_cast<StampaSceltaStampante*>(QApplication::activeModalWidget());
        if (!scelta || !scelta->isVisible())
            return;
        ++domande;
        scelta->Stampanti()->setCurrentText(QStringLiteral("Ufficio"));
        Clicca(scelta->Ok());
    });
    risposte.start();
    Stampa_lettere({QStringLiteral("00001"), QStringLiteral("00003")}, Lettera());
    risposte.stop();
    EXPECT_EQ(domande, 1);
    EXPECT_TRUE(m.vuoto());
    EXPECT_TRUE(server.AttendiCompletati(QStringLiteral("Ufficio"), 2)) << server.Log().toStdString();
}

} // namespace
} // namespace zp::test
