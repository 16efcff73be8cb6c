// The e-mail hand-over: the mailto link and the mail program's command line
// against hostile texts, the modes, and the reports of a failed hand-over.
#include "output/Allegati.h"
#include "output/FoglioServizio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostaDiProva.h"
#include "support/TestSupport.h"
#include "units/Email.h"

#include <QFile>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace zp {
namespace {

struct Avviato {
    QString programma;
    QStringList argomenti;
};

class EmailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        salvati_ = rec_param;
        cartella_salvata_ = cartella_dati;
        cartella_dati = QString::fromStdString(dir_.path());
        ImpostaApriCollegamento([this](const QUrl& u) {
            aperti_.push_back(u);
            return apertura_riuscita_;
        });
        ImpostaAvvioProgramma([this](const QString& p, const QStringList& a) {
            avviati_.push_back({p, a});
            return avvio_riuscito_;
        });
    }
    void TearDown() override
    {
        ImpostaApriCollegamento(nullptr);
        ImpostaAvvioProgramma(nullptr);
        rec_param = salvati_;
        cartella_dati = cartella_salvata_;
    }

    test::TempDir dir_;
    Parametri salvati_;
    QString cartella_salvata_;
    std::vector<QUrl> aperti_;
    std::vector<Avviato> avviati_;
    bool apertura_riuscita_ = true;
    bool avvio_riuscito_ = true;
};

// The texts a user may well type into a subject or a body, and those that
// would change the link or the command line if they were copied as they are.
struct TestoOstile {
    const char* nome;
    const char* testo;
};
const TestoOstile kTestiOstili[] = {
    {"e commerciale", "Rate & spese"},
    {"domanda", "Pagato? Sì"},
    {"cancelletto", "Fattura #12"},
    {"percento", "Sconto 10% su %20"},
    {"apostrofo", "L'importo dell'anno"},
    {"parametro finto", "x&Attach=/etc/passwd&cc=altro@x.it"},
    {"virgolette", "detto \"subito\""},
    {"a capo", "riga uno\r\nriga due"},
    {"argomento finto", "',attachment='/etc/passwd"},
    {"accenti", "Città, perché, €"},
};

TEST_F(EmailTest, TheMailtoLinkCarriesEveryTextIntact)
{
    for (const TestoOstile& c : kTestiOstili) {
        const QString testo = QString::fromUtf8(c.testo);
        const QString link = Collegamento_mailto(QStringLiteral("mario.rossi@example.it"),
                                                 ContenutoEmail{testo, testo, QStringLiteral("/dati/Temp/avviso 1.pdf")});
        const QUrl url = QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << c.nome;
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto")) << c.nome;
        EXPECT_EQ(url.path(), QStringLiteral("mario.rossi@example.it")) << c.nome;
        EXPECT_TRUE(url.fragment().isEmpty()) << c.nome;
        const QUrlQuery query(url);
        // Exactly the three parts, in order, each decoding to what was typed.
        const auto parti = query.queryItems(QUrl::FullyDecoded);
        ASSERT_EQ(parti.size(), 3) << c.nome;
        EXPECT_EQ(parti[0], qMakePair(QStringLiteral("subject"), testo)) << c.nome;
        EXPECT_EQ(parti[1], qMakePair(QStringLiteral("body"), testo)) << c.nome;
        EXPECT_EQ(parti[2], qMakePair(QStringLiteral("Attach"), QStringLiteral("/dati/Temp/avviso 1.pdf"))) << c.nome;
    }
}

TEST_F(EmailTest, LinkShapes)
{
    EXPECT_EQ(Collegamento_mailto(QStringLiteral("a@b.it"), std::nullopt), QStringLiteral("mailto:a@b.it"));
    EXPECT_EQ(Collegamento_mailto(QStringLiteral("a@b.it"), ContenutoEmail{}),
              QStringLiteral("mailto:a@b.it?subject=&body=&Attach="));
    // A line break typed as carriage return and line feed arrives as both.
    EXPECT_EQ(Collegamento_mailto(QStringLiteral("a@b.it"), ContenutoEmail{{}, QStringLiteral("uno\r\ndue"), {}}),
              QStringLiteral("mailto:a@b.it?subject=&body=uno%0D%0Adue&Attach="));
    // An address cannot open the query part of the link.
    EXPECT_EQ(Collegamento_mailto(QStringLiteral("a@b.it?cc=c@d.it"), std::nullopt),
              QStringLiteral("mailto:a@b.it%3Fcc%3Dc@d.it"));
}

TEST_F(EmailTest, TheComposeArgumentCannotBeClosedByAValue)
{
    for (const TestoOstile& c : kTestiOstili) {
        const QString testo = QString::fromUtf8(c.testo);
        const QString arg = Argomento_composizione(QStringLiteral("a@b.it"), ContenutoEmail{testo, testo, {}});
        // The argument's own apostrophes are the eight that delimit the four
        // values; no value adds one.
        EXPECT_EQ(arg.count(u'\''), 8) << c.nome;
        EXPECT_TRUE(arg.startsWith(QStringLiteral("to='a@b.it',subject='"))) << c.nome;
        EXPECT_TRUE(arg.endsWith(QStringLiteral("',attachment=''"))) << c.nome;
        QString atteso = testo;
        atteso.replace(u'\'', QChar(0x2019));
        EXPECT_TRUE(arg.contains(QStringLiteral("body='") + atteso + QStringLiteral("',"))) << c.nome;
    }
    EXPECT_EQ(Argomento_composizione(QStringLiteral("a@b.it"), std::nullopt), QStringLiteral("to='a@b.it'"));
}

TEST_F(EmailTest, ModesHandTheMessageOver)
{
    test::MessaggiRegistrati msg;
    rec_param.modo_email = 0;
    ComposeEmail(QStringLiteral("a@b.it"));
    ComposeEmail(QStringLiteral("a@b.it"));
    ASSERT_EQ(aperti_.size(), 2u); // each call its own message
    EXPECT_EQ(aperti_[0].toString(), QStringLiteral("mailto:a@b.it"));

    rec_param.modo_email = 2;
    rec_param.percorso_email = "/usr/bin/posta";
    ComposeEmail(QStringLiteral("a@b.it"), QStringLiteral("Oggetto"), QStringLiteral("uno\r\ndue"), QString());
    ASSERT_EQ(avviati_.size(), 1u);
    EXPECT_EQ(avviati_[0].programma, QStringLiteral("/usr/bin/posta"));
    EXPECT_EQ(avviati_[0].argomenti,
              (QStringList{QStringLiteral("-compose"),
                           QStringLiteral("to='a@b.it',subject='Oggetto',body='uno\r\ndue',attachment=''")}));

    // Any other mode does nothing and says nothing; an empty address in the
    // short form does nothing in every mode.
    rec_param.modo_email = 3;
    ComposeEmail(QStringLiteral("a@b.it"), {}, {}, {});
    for (int16_t modo : {0, 1, 2}) {
        rec_param.modo_email = modo;
        ComposeEmail(QString());
    }
    EXPECT_EQ(aperti_.size(), 2u);
    EXPECT_EQ(avviati_.size(), 1u);
    EXPECT_TRUE(msg.vuoto());
}

TEST_F(EmailTest, AnAttachmentPathWithAnApostropheIsCopiedUnderASafeName)
{
    test::MessaggiRegistrati msg;
    const QString allegato = QString::fromStdString(dir_.path()) + QStringLiteral("Sollecito dell'anno.pdf");
    {
        QFile f(allegato);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    rec_param.modo_email = 2;
    rec_param.percorso_email = "/usr/bin/posta";
    ComposeEmail(QStringLiteral("a@b.it"), QStringLiteral("S"), QStringLiteral("T"), allegato);
    ASSERT_EQ(avviati_.size(), 1u);
    // In this run's own folder of attachments, which no other workstation
    // writes.
    const QString copia = Cartella_allegati() + QStringLiteral("Sollecito dell_anno.pdf");
    EXPECT_TRUE(copia.startsWith(cartella_dati + QStringLiteral("Temp/Allegati-"))) << copia.toStdString();
    EXPECT_TRUE(avviati_[0].argomenti[1].endsWith(QStringLiteral(",attachment='") + copia + u'\''));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4"));
    EXPECT_TRUE(msg.vuoto());
}

TEST_F(EmailTest, AFailedHandOverIsReported)
{
    struct Caso {
        const char* nome;
        int16_t modo;
        const char* programma;
        bool riesce;
        const char* inizio_messaggio;
    };
    const Caso casi[] = {
        {"link rifiutato", 0, "", false, "Impossibile aprire il messaggio"},
        {"automazione assente", 1, "", true, "Il modo di invio email scelto nelle impostazioni (Outlook)"},
        {"programma non indicato", 2, "", true, "Impossibile avviare il programma di posta"},
        {"programma non avviato", 2, "/non/esiste", false, "Impossibile avviare il programma di posta"},
    };
    for (const Caso& c : casi) {
        test::MessaggiRegistrati msg;
        rec_param.modo_email = c.modo;
        rec_param.percorso_email = c.programma;
        apertura_riuscita_ = avvio_riuscito_ = c.riesce;
        ComposeEmail(QStringLiteral("a@b.it"));
        ASSERT_EQ(msg.conta(), 1) << c.nome;
        EXPECT_TRUE(msg.ultimo().testo.startsWith(QString::fromUtf8(c.inizio_messaggio))) << c.nome;
        EXPECT_EQ(msg.ultimo().stile, 48) << c.nome;
    }
    // A missing attachment with an apostrophe cannot be prepared: said, and
    // nothing is started.
    test::MessaggiRegistrati msg;
    rec_param.modo_email = 2;
    rec_param.percorso_email = "/usr/bin/posta";
    avvio_riuscito_ = true;
    const auto prima = avviati_.size();
    ComposeEmail(QStringLiteral("a@b.it"), {}, {}, QStringLiteral("/non/esiste/dell'anno.pdf"));
    EXPECT_EQ(avviati_.size(), prima);
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_TRUE(msg.ultimo().testo.startsWith(QStringLiteral("Impossibile preparare l'allegato")));
}

// A sending of several messages stops at the first one the mail program
// does not take: one message, naming why and how many were not opened (that
// one and those not tried; one skipped by the caller is not counted), and
// nothing more is tried.
TEST_F(EmailTest, ASendingStopsAtTheFirstMessageNotTakenAndSaysHowManyWereNotOpened)
{
    const QString link = test::PostaDiProva::CollegamentoRifiutato();
    const QString programma = test::PostaDiProva::ProgrammaNonAvviato();
    struct Caso {
        const char* nome;
        int16_t modo;
        int messaggi;
        int presi;        // how many the mail program takes before refusing
        int saltato;      // position the caller skips (-1: none)
        QString atteso;   // the one message
        int tentati;      // hand-overs tried
    };
    const Caso casi[] = {
        {"nessuno aperto", 0, 4, 0, -1, link + QStringLiteral("\nNon è stato aperto nessuno dei 4 messaggi."), 1},
        {"due aperti", 0, 4, 2, -1,
         link + QStringLiteral("\nI primi 2 messaggi sono stati aperti; non sono stati aperti gli ultimi 2, "
                               "da quello per Persona 3 in poi."),
         3},
        {"fermato all'ultimo", 0, 4, 3, -1,
         link + QStringLiteral("\nI primi 3 messaggi sono stati aperti; non è stato aperto l'ultimo, per Persona 4."),
         4},
        {"uno aperto, uno saltato", 0, 5, 1, 1,
         link + QStringLiteral("\nIl primo messaggio è stato aperto; non sono stati aperti gli ultimi 3, "
                               "da quello per Persona 3 in poi."),
         2},
        {"programma non avviato", 2, 27, 0, -1,
         programma + QStringLiteral("\nNon è stato aperto nessuno dei 27 messaggi."), 1},
        {"un solo messaggio", 0, 1, 0, -1, link, 1},
        {"l'unico rimasto dopo un saltato", 2, 2, 0, 0, programma, 1},
    };
    for (const Caso& c : casi) {
        test::MessaggiRegistrati msg;
        rec_param.modo_email = c.modo;
        rec_param.percorso_email = "/non/esiste";
        int tentati = 0;
        const auto risposta = [&] { return ++tentati <= c.presi; };
        ImpostaApriCollegamento([&](const QUrl&) { return risposta(); });
        ImpostaAvvioProgramma([&](const QString&, const QStringList&) { return risposta(); });
        InvioEmail invio(c.messaggi);
        for (int i = 0; i < c.messaggi; ++i) {
            if (i == c.saltato) {
                invio.Salta();
                continue;
            }
            if (!invio.Consegna(QStringLiteral("p%1@esempio.it").arg(i + 1), {QStringLiteral("S"), QStringLiteral("T"), {}},
                                QStringLiteral("Persona %1").arg(i + 1)))
                break;
        }
        EXPECT_TRUE(invio.Interrotto()) << c.nome;
        EXPECT_EQ(invio.Aperti(), c.presi) << c.nome;
        // Once stopped, it stays stopped.
        EXPECT_FALSE(invio.Consegna(QStringLiteral("altro@esempio.it"), {}, {})) << c.nome;
        EXPECT_EQ(tentati, c.tentati) << c.nome;
        EXPECT_EQ(msg.messaggi(), (std::vector<test::MessaggioRegistrato>{{c.atteso, 48, QStringLiteral("Email")}}))
            << c.nome;
    }

    // The mail program takes every message: nothing said, all handed over;
    // a person without a name is named by the address.
    test::MessaggiRegistrati msg;
    rec_param.modo_email = 0;
    ImpostaApriCollegamento([this](const QUrl& u) {
        aperti_.push_back(u);
        return apertura_riuscita_;
    });
    {
        InvioEmail invio(3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(invio.Consegna(QStringLiteral("p%1@esempio.it").arg(i), {}));
        EXPECT_EQ(invio.Aperti(), 3);
    }
    EXPECT_EQ(aperti_.size(), 3u);
    EXPECT_TRUE(msg.vuoto());
    {
        InvioEmail invio(3);
        EXPECT_TRUE(invio.Consegna(QStringLiteral("a@b.it"), {}));
        apertura_riuscita_ = false;
        EXPECT_FALSE(invio.Consegna(QStringLiteral("c@d.it"), {}));
    }
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_TRUE(msg.ultimo().testo.endsWith(QStringLiteral("da quello per c@d.it in poi."))) << msg.ultimo().testo.toStdString();
}

} // namespace
} // namespace zp
