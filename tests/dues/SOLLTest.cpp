// The reminder letters: the letter's lines and total, and the run by e-mail
// with its PDF files.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/SOLL.h"
#include "output/ANTEP.h"
#include "output/FoglioServizio.h"
#include "output/Modali.h"
#include "output/ServerStampaProva.h"
#include "output/StampeRegistrate.h"
#include "platform/StampaSceltaStampante.h"
#include "shell/RegistroFinestre.h"
#include "storage/ParametriApplica.h"
#include "support/PostaDiProva.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/ProcessiInsieme.h"
#include "units/Email.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QCryptographicHash>
#include <QUrl>
#include <QUrlQuery>

#include <poll.h>

namespace zp::test {
namespace {

class SOLLTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("param")), QStringLiteral("param")), 0);
        rec_param.testo_sollecito[1] = "Gentile condomino,";
        rec_param.oggetto_email_sollecito = "Sollecito";
        Metti("param", QStringLiteral("1"), rec_param);
        Persona("00003", "Verdi Luigi");
        DatiNominativo p;
        p.nominativo = "Rossi Mario";
        p.indirizzo = "Via Po 3";
        p.cap = "10100";
        p.citta = "Torino";
        p.provincia = "TO";
        p.email = "rossi@example.com";
        Metti("pp", QStringLiteral("00001"), p);
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00001", "20240201", "Rata 2", TipoScadenza_RataPreventivo, 50));
        Pagamento("00000003", "00001", "00000001", 30);
        MettiRiga("00000004", Riga("00002", "20240110", "Rata 1", TipoScadenza_RataPreventivo, 70));
        MettiRiga("00000005", Riga("00003", "20240110", "Coperta", TipoScadenza_RataPreventivo, 20));
        Pagamento("00000006", "00003", "00000005", 20); // nothing left to ask Verdi
        ImpostaApriCollegamento([this](const QUrl& u) {
            aperti.push_back(u);
            return true;
        });
    }
    void TearDown() override
    {
        ImpostaApriCollegamento(nullptr);
        delete Finestra(QStringLiteral("SOLL"));
        if (ANTEP::Caricata()) ANTEP::Finestra().Scarica();
        FixtureScadenze::TearDown();
    }
    SOLL* Apri()
    {
        RegistraFinestreScadenze();
        return qobject_cast<SOLL*>(MostraFinestra(QStringLiteral("SOLL"), Apertura::FinestraPropria));
    }
    static QStringList Testi(const Documento& d)
    {
        QStringList t;
        for (const ElementoDocumento& e : d) t.push_back(e.testo);
        return t;
    }
    std::vector<QUrl> aperti;
};

TEST_F(SOLLTest, TheLetterListsEveryDueAndItsTotal)
{
    DatiNominativo p;
    ASSERT_TRUE(Prendi("pp", QStringLiteral("00001"), p));
    TestoSollecito testo;
    testo.righe[0] = QStringLiteral("Gentile condomino,");
    testo.data_lettera = QStringLiteral("15/03/2024");
    const std::vector<ScadenzaSollecito> scadenze = ScadenzeSollecito(QStringLiteral("00001"), QStringLiteral("20240315"));
    const QStringList t = Testi(LetteraSollecito(p, scadenze, testo, {}));
    const QString dieci(10, QLatin1Char(' '));
    const QString cinquanta(50, QLatin1Char(' '));
    ASSERT_EQ(t.size(), 3 + 6 + 1 + 4 + 5 + 12 + 1 + 2 + 2 + 2);
    EXPECT_EQ(t[0], QStringLiteral("  Condominio Aurora"));
    EXPECT_EQ(t[9], QStringLiteral("  Data:15/03/2024"));
    EXPECT_EQ(t[10], cinquanta + QStringLiteral("Spett."));
    EXPECT_EQ(t[13], cinquanta + QStringLiteral("10100 Torino  TO"));
    EXPECT_EQ(t[19], dieci + QStringLiteral("Gentile condomino,"));
    EXPECT_EQ(t[20], dieci); // an empty line keeps its ten blanks
    EXPECT_EQ(t[32], dieci + QString(61, QLatin1Char('-')));
    EXPECT_EQ(t[33], dieci + QStringLiteral("Data           Importo Descrizione"));
    EXPECT_EQ(t[34], dieci + QStringLiteral("01/01/2024       70,00 ") + QStringLiteral("Rata 1").leftJustified(41));
    EXPECT_EQ(t[37], dieci + QStringLiteral("Totale:         120,00"));

    // With the units: 84 dashes, the longer heading and the unit's columns.
    testo.con_unita = true;
    DatiUnita u;
    u.scala = "A";
    u.piano = "1";
    u.interno = "3";
    const QStringList c = Testi(LetteraSollecito(p, scadenze, testo, {{"00001", u}}));
    EXPECT_EQ(c[32], dieci + QString(84, QLatin1Char('-')));
    EXPECT_TRUE(c[34].endsWith(QStringLiteral("A     1     3")));

    // 250 dues: 250 lines, and the total is their sum.
    std::vector<ScadenzaSollecito> molte(250, scadenze.front());
    const QStringList l = Testi(LetteraSollecito(p, molte, testo, {}));
    EXPECT_EQ(l.size(), t.size() - 2 + 250);
    EXPECT_EQ(l.back(), dieci + QStringLiteral("Totale:      17.500,00"));
}

TEST_F(SOLLTest, GeneralRunByEmailWritesNumberedFilesAndHandsThemOver)
{
    QDir().mkpath(CartellaTemp());
    for (int n : {1, 4, 1500}) {
        QFile vecchio(FileSollecito(n));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
    }
    SOLL* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Testo[1]->text(), QStringLiteral("Gentile condomino,"));
    EXPECT_EQ(w->text9->text(), QStringLiteral("Sollecito"));
    MostraPerClic(w);
    Clicca(w->Option2);
    Clicca(w->Check3);
    EXPECT_FALSE(w->Check1->isEnabled());
    Clicca(w->Check9);
    ASSERT_TRUE(w->Check9->isChecked());
    ScriviNelCampo(w->text9, QStringLiteral("Promemoria"));
    MessaggiRegistrati m;
    Clicca(w->command1);
    // Bianchi and Rossi, in name order; Verdi has nothing left to pay.
    EXPECT_EQ(m.testi(), (QStringList{QStringLiteral("Premere OK per continuare"),
                                      QStringLiteral("Premere OK per continuare")}));
    ASSERT_EQ(aperti.size(), 2u);
    EXPECT_TRUE(aperti[1].toString().startsWith(QStringLiteral("mailto:rossi@example.com"))) << aperti[1].toString().toStdString();
    for (int n : {1, 2}) {
        QFile f(FileSollecito(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        EXPECT_TRUE(f.read(4) == "%PDF") << n;
    }
    EXPECT_FALSE(QFile::exists(FileSollecito(4)));
    EXPECT_FALSE(QFile::exists(FileSollecito(1500)));
    // The run keeps the subject for the next time.
    Parametri salvati;
    ASSERT_TRUE(Prendi("param", QStringLiteral("1"), salvati));
    EXPECT_EQ(salvati.oggetto_email_sollecito, "Promemoria");
}

TEST_F(SOLLTest, SingleRunNeedsAPersonAndAskingNobodyIsSaid)
{
    SOLL* w = Apri();
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    MessaggiRegistrati m;
    Clicca(w->Check3);
    Clicca(w->command1); // no name: a beep only
    EXPECT_TRUE(m.vuoto());
    EXPECT_EQ(m.beep(), 1);
    EXPECT_TRUE(aperti.empty());
    // The beginning of a name stays as typed and names nobody: a beep only.
    ScriviNelCampo(w->combo1->lineEdit(), QStringLiteral("Ross"));
    QTest::keyClick(w->combo1->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(w->combo1->currentText(), QStringLiteral("Ross"));
    Clicca(w->command1);
    EXPECT_TRUE(m.vuoto());
    EXPECT_EQ(m.beep(), 2);
    EXPECT_TRUE(aperti.empty());
    ScegliDallElenco(w->combo1, QStringLiteral("Verdi Luigi"));
    Clicca(w->command1); // the single letter goes even with nothing to ask
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_TRUE(QFile::exists(FileSollecito()));
    ScriviNelCampo(w->text2, QStringLiteral("01012023"));
    Clicca(w->Option2);
    Clicca(w->command1);
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QStringLiteral("Non ci sono dati da stampare"), 64, QString()}));
    EXPECT_EQ(aperti.size(), 1u);
}


TEST_F(SOLLTest, AnUnavailableHandOverIsSaidOnceBeforeAnyLetterAndTheTextsAreKept)
{
    const struct {
        const char* caso;
        int16_t modo;
        const char* messaggio;
    } modi[] = {
        {"Outlook, which this system does not have", 1,
         "Il modo di invio email scelto nelle impostazioni (Outlook) non è disponibile "
         "su questo sistema. Scegliere un altro modo di invio nelle impostazioni."},
        {"a mail program not named", 2,
         "Impossibile avviare il programma di posta indicato nelle impostazioni:\n(nessun programma)"},
    };
    for (const auto& modo : modi) {
        SCOPED_TRACE(modo.caso);
        rec_param.modo_email = modo.modo;
        rec_param.percorso_email.clear();
        Metti("param", QStringLiteral("1"), rec_param);
        SOLL* w = Apri();
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        w->activateWindow();
        QApplication::processEvents();
        // A box or an option is clicked on its mark, at its left.
        const auto Clic = [](QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
        Clic(w->Check3);
        ASSERT_TRUE(w->Check3->isChecked());
        // "Generale" (two letters to write) and "Singolo condomino:" with Rossi.
        for (bool generale : {true, false}) {
            SCOPED_TRACE(generale ? "Generale" : "Singolo condomino");
            if (generale) {
                Clic(w->Option2);
                Clic(w->Check9);
                ASSERT_TRUE(w->Check9->isChecked());
            } else {
                Clic(w->Option1);
                w->combo1->setFocus();
                QTest::keyClicks(w->combo1, QStringLiteral("Rossi Mario"));
            }
            const QString riga = generale ? QStringLiteral("Prima riga") : QStringLiteral("Altra riga");
            w->Testo[12]->setFocus();
            w->Testo[12]->selectAll();
            QTest::keyClicks(w->Testo[12], riga);
            w->text9->setFocus();
            w->text9->selectAll();
            QTest::keyClicks(w->text9, riga + QStringLiteral(" oggetto"));
            w->TextBox1->setFocus();
            w->TextBox1->selectAll();
            QTest::keyClicks(w->TextBox1, riga + QStringLiteral(" testo"));
            MessaggiRegistrati m;
            QTest::mouseClick(w->command1, Qt::LeftButton);
            EXPECT_EQ(m.testi(), QStringList{QString::fromUtf8(modo.messaggio)});
            for (int n : {0, 1, 2})
                EXPECT_FALSE(QFile::exists(FileSollecito(n))) << n;
            EXPECT_TRUE(aperti.empty());
            // The lines, the subject and the body typed are saved all the same.
            Parametri salvato;
            ASSERT_TRUE(Prendi("param", QStringLiteral("1"), salvato));
            EXPECT_EQ(QString::fromStdString(salvato.testo_sollecito[12]), riga);
            EXPECT_EQ(QString::fromStdString(salvato.testo_sollecito[1]), QStringLiteral("Gentile condomino,"));
            EXPECT_EQ(QString::fromStdString(salvato.oggetto_email_sollecito), riga + QStringLiteral(" oggetto"));
            EXPECT_EQ(QString::fromStdString(salvato.testo_email_sollecito), riga + QStringLiteral(" testo"));
        }
        delete Finestra(QStringLiteral("SOLL"));
        QApplication::processEvents();
    }
}

// The e-mail's text kept in the settings is shown as a text read into a
// box: one the box could not lay out at a user's pace (two million lines,
// written there by another program) is told in one box and left out, and
// is kept until a sending by e-mail saves the text typed in its place; one
// at the box's limit of characters without a blank shows.
TEST_F(SOLLTest, AnEmailTextOfTheSettingsTheBoxCouldNotLayOutIsToldAndLeftOut)
{
    const std::string milioni = QByteArray("a\r\n").repeated(2000000).toStdString();
    rec_param.testo_email_sollecito = milioni;
    Metti("param", QStringLiteral("1"), rec_param);
    MessaggiRegistrati m;
    SOLL* w = Apri();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(m.conta(), 1);
    EXPECT_EQ(m.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Il testo dell'email di sollecito salvato nei parametri non è mostrato.")
                                       + QChar(13)
                                       + QStringLiteral("Il testo ha troppe righe e caratteri da impaginare: il programma "
                                                        "non riesce a impaginarlo in tempi utili.")
                                       + QChar(13)
                                       + QStringLiteral("Scrivere nella casella \"Testo email\" il testo da inviare: "
                                                        "inviando per email, sarà salvato al posto di quello."),
                                   48, QString()}));
    EXPECT_TRUE(w->TextBox1->toPlainText().isEmpty());
    Parametri salvato;
    ASSERT_TRUE(Prendi("param", QStringLiteral("1"), salvato));
    EXPECT_EQ(salvato.testo_email_sollecito, milioni);
    delete Finestra(QStringLiteral("SOLL"));
    QApplication::processEvents();

    const QString al_limite = QStringLiteral("Codice: ") + QString(65536, QLatin1Char('x'));
    rec_param.testo_email_sollecito = al_limite.toStdString();
    m.azzera();
    w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(m.vuoto()) << m.ultimo().testo.toStdString();
    EXPECT_EQ(w->TextBox1->toPlainText(), al_limite);
    delete Finestra(QStringLiteral("SOLL"));
    QApplication::processEvents();

    rec_param.testo_email_sollecito = al_limite.toStdString() + "x";
    m.azzera();
    w = Apri();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(m.conta(), 1);
    EXPECT_TRUE(m.ultimo().testo.contains(QStringLiteral("ha più di 65.536 caratteri di seguito senza uno spazio")));
    EXPECT_TRUE(w->TextBox1->toPlainText().isEmpty());
}

// The mail program cannot be opened: a general run by e-mail says so in one
// box naming how many letters were not opened, and makes and hands over no
// further letter; the single letter keeps its own box. When the mail
// program takes every letter, each goes as before.
TEST_F(SOLLTest, AMailProgramThatCannotBeOpenedIsSaidInOneBoxWithTheLettersNotOpened)
{
    const QString link = PostaDiProva::CollegamentoRifiutato();
    const QString programma = PostaDiProva::ProgrammaNonAvviato();
    struct Caso {
        const char* nome;
        bool generale;
        bool invio;          // Enter on "OK", else a click
        int16_t modo;
        bool una_alla_volta;
        int presi;           // letters the mail program takes before refusing
        QStringList box;     // every box shown, in order
        int file;            // letter files made
    };
    const Caso casi[] = {
        {"generale, nessuna aperta", true, false, 0, false, 0,
         {link + QStringLiteral("\nNon è stato aperto nessuno dei 2 messaggi.")}, 1},
        {"generale, una aperta, una alla volta", true, true, 2, true, 1,
         {QStringLiteral("Premere OK per continuare"),
          programma + QStringLiteral("\nIl primo messaggio è stato aperto; non è stato aperto l'ultimo, per Rossi Mario.")},
         2},
        {"singolo", false, true, 0, false, 0, {link}, 1},
        {"generale, tutte prese", true, false, 0, false, 2, {}, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::PostaDiProva posta(c.modo, c.presi);
        Metti("param", QStringLiteral("1"), rec_param);
        for (int n : {0, 1, 2})
            QFile::remove(FileSollecito(n));
        SOLL* w = Apri();
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        Clicca(w->Check3);
        ASSERT_TRUE(w->Check3->isChecked());
        if (c.generale) {
            Clicca(w->Option2);
            if (c.una_alla_volta) {
                Clicca(w->Check9);
                ASSERT_TRUE(w->Check9->isChecked());
            }
        } else {
            ScegliDallElenco(w->combo1, QStringLiteral("Rossi Mario"));
        }
        InvioAiMessaggi utente;
        if (c.invio) {
            w->command1->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(w->command1->hasFocus());
            QTest::keyClick(w->command1, Qt::Key_Return);
        } else {
            Clicca(w->command1);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(utente.testi(), c.box);
        EXPECT_EQ(utente.viste(), c.box.size());
        const int lettere = c.generale ? 2 : 1;
        EXPECT_EQ(posta.tentati, std::min(c.presi + 1, lettere));
        if (c.generale) {
            for (int n : {1, 2})
                EXPECT_EQ(QFile::exists(FileSollecito(n)), n <= c.file) << n;
        } else {
            EXPECT_TRUE(QFile::exists(FileSollecito()));
        }
        delete Finestra(QStringLiteral("SOLL"));
        QApplication::processEvents();
    }
}

QByteArray LeggiFileProvaSoll(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fingerprint of a file's bytes (empty when it cannot be read).
QByteArray ImprontaSollecito(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                       : QByteArray();
}

// Two workstations each preparing the reminder of one person by e-mail at
// once: each hands its own letter to the mail program, in a file of its
// own that the other does not write. Each one, when its letter is handed
// over, waits until the other has handed over its own, then reads its file
// again: it is still the letter it handed over, and the two letters differ.
TEST_F(SOLLTest, RemindersPreparedOnTwoWorkstationsAtOnceEachHandOverTheirOwnLetter)
{
    const QString esiti = QString::fromStdString(dir.path()) + QStringLiteral("esiti-");
    int tubi[2][2];
    ASSERT_EQ(::pipe(tubi[0]), 0);
    ASSERT_EQ(::pipe(tubi[1]), 0);
    // Nothing of the store open: the processes forked share no connection.
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    const auto postazione = [&](int io, const QString& persona) {
        return [&, io, persona] {
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            MessaggiRegistrati messaggi;
            QString riga;
            ImpostaApriCollegamento([&](const QUrl& u) {
                const QString allegato =
                    QUrlQuery(u.query()).queryItemValue(QStringLiteral("Attach"), QUrl::FullyDecoded);
                const QByteArray consegnato = ImprontaSollecito(allegato);
                // Both letters handed over before either is read again.
                (void)!::write(tubi[1 - io][1], "x", 1);
                pollfd attesa{tubi[io][0], POLLIN, 0};
                char c = 0;
                const bool insieme = ::poll(&attesa, 1, 120000) == 1 && ::read(tubi[io][0], &c, 1) == 1;
                riga = allegato + QLatin1Char('\t') + QString::fromLatin1(consegnato) + QLatin1Char('\t') +
                       QString::fromLatin1(ImprontaSollecito(allegato)) +
                       (insieme ? QString() : QStringLiteral("\tsenza l'altra"));
                return true;
            });
            SOLL* w = Apri();
            if (!w) return 1;
            MostraPerClic(w);
            Clicca(w->Check3);
            w->combo1->setFocus();
            QTest::keyClicks(w->combo1, persona);
            if (w->combo1->currentText() != persona) return 2;
            Clicca(w->command1);
            QFile f(esiti + QString::number(io));
            if (!f.open(QIODevice::WriteOnly) || f.write(riga.toUtf8()) < 0) return 3;
            return riga.isEmpty() ? 4 : 0;
        };
    };
    EXPECT_EQ(ProcessiInsieme({postazione(0, QStringLiteral("Rossi Mario")),
                               postazione(1, QStringLiteral("Bianchi Anna"))}),
              (std::vector<int>{0, 0}));
    for (int i : {0, 1}) {
        ::close(tubi[i][0]);
        ::close(tubi[i][1]);
    }
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    QStringList righe[2];
    for (int i : {0, 1}) {
        righe[i] = QString::fromUtf8(LeggiFileProvaSoll(esiti + QString::number(i))).split(QLatin1Char('\t'));
        ASSERT_EQ(righe[i].size(), 3) << righe[i].join(' ').toStdString();
        EXPECT_FALSE(righe[i][1].isEmpty());
        EXPECT_EQ(righe[i][1], righe[i][2]) << "the letter handed over changed under " << i;
    }
    EXPECT_NE(righe[0][0], righe[1][0]);
    EXPECT_NE(righe[0][1], righe[1][1]);
    // Neither is the shared name of before.
    EXPECT_FALSE(righe[0][0].startsWith(CartellaTemp() + QStringLiteral("Sollecito")));
}

TEST_F(SOLLTest, ALetterWhosePdfCannotBeWrittenIsNotHandedOver)
{
    // A folder stands at the letter's name: no PDF can be written there.
    ASSERT_TRUE(QDir().mkpath(FileSollecito()));
    SOLL* w = Apri();
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    Clicca(w->Check3);
    ScegliDallElenco(w->combo1, QStringLiteral("Rossi Mario"));
    MessaggiRegistrati m;
    Clicca(w->command1);
    EXPECT_TRUE(aperti.empty());
    ASSERT_FALSE(m.vuoto());
    EXPECT_EQ(m.ultimo().testo,
              QStringLiteral("Non è stato possibile creare il file PDF del sollecito, che non è stato inviato, per: "
                             "Rossi Mario"));
}


// The letters printed on real print queues: a print server of the test's
// own with a queue that writes its jobs into a file, a stopped one and one
// that refuses jobs.
const QString kSollCodaFerma = QStringLiteral("Bloccata");
const QString kSollCodaRifiuta = QStringLiteral("Rifiuta");
const QString kSollCodaFile = QStringLiteral("Ufficio");
const QString kSollFileCoda = QStringLiteral("ufficio.pdf");

class SOLLSuCodeTest : public SOLLTest {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<ServerStampaProva>();
        if (server_->avviato() &&
            !(server_->CodaSuFile(kSollCodaFile, kSollFileCoda) && server_->CodaNulla(kSollCodaFerma) &&
              server_->Comando(QStringLiteral("cupsdisable"), {kSollCodaFerma}) &&
              server_->CodaNulla(kSollCodaRifiuta) &&
              server_->Comando(QStringLiteral("cupsreject"), {kSollCodaRifiuta})))
            errore_code_ = server_->UltimoComando();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        SOLLTest::SetUp();
        ASSERT_TRUE(server_->avviato()) << server_->errore().toStdString();
        ASSERT_TRUE(errore_code_.isEmpty()) << errore_code_.toStdString();
        servizio_ = std::make_unique<ServizioStampaDiProva>(server_->socket());
        margine_alto = QStringLiteral("15mm");
        margine_sinistro = QStringLiteral("20mm");
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
    }
    void TearDown() override
    {
        SOLLTest::TearDown();
        servizio_.reset();
    }

    // The window opened by its command and shown, "Generale" chosen and the
    // twelfth line typed: the letters go to Bianchi and to Rossi.
    SOLL* ApriGenerale(const QString& riga)
    {
        SOLL* w = Apri();
        if (!w) return nullptr;
        w->show();
        QApplication::setActiveWindow(w);
        w->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(w->Option2, Qt::LeftButton, {}, QPoint(6, w->Option2->height() / 2));
        EXPECT_TRUE(w->Option2->isChecked());
        w->Testo[12]->setFocus();
        w->Testo[12]->selectAll();
        QTest::keyClicks(w->Testo[12], riga);
        return w;
    }

    // The twelfth line of the texts saved.
    std::string RigaSalvata()
    {
        Parametri salvato;
        EXPECT_TRUE(Prendi("param", QStringLiteral("1"), salvato));
        return salvato.testo_sollecito[12];
    }

    static std::unique_ptr<ServerStampaProva> server_;
    static QString errore_code_;

private:
    std::unique_ptr<ServizioStampaDiProva> servizio_;
};

std::unique_ptr<ServerStampaProva> SOLLSuCodeTest::server_;
QString SOLLSuCodeTest::errore_code_;

// A letter the printer does not take, or a printer the user does not
// choose, ends the run at the first letter: one question at most, one
// message at most, no job left in a queue, the text typed saved.
TEST_F(SOLLSuCodeTest, TheRunStopsAtTheFirstLetterNotPrintedAndSaysItOnce)
{
    const auto rifiutata = [](const QString& coda) {
        return std::vector<MessaggioRegistrato>{
            {QStringLiteral("La stampa su %1 non è riuscita").arg(coda), 48, QStringLiteral("Errore")}};
    };
    const struct {
        const char* caso;
        QString predefinita; // the system's default printer, none when empty
        QString risposta;    // the printer named when asked; empty: "Annulla"
        int domande;
        std::vector<MessaggioRegistrato> messaggi;
        QString coda; // the queue that must hold no job
    } casi[] = {
        {"no default printer, the refusing queue named", QString(), kSollCodaRifiuta, 1, rifiutata(kSollCodaRifiuta),
         kSollCodaRifiuta},
        {"the refusing queue as the default", kSollCodaRifiuta, QString(), 0, rifiutata(kSollCodaRifiuta),
         kSollCodaRifiuta},
        {"the stopped queue as the default", kSollCodaFerma, QString(), 0, rifiutata(kSollCodaFerma), kSollCodaFerma},
        {"no default printer, the question cancelled", QString(), QString(), 1, {}, kSollCodaFile},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.predefinita.isEmpty())
            qunsetenv("PRINTER");
        else
            qputenv("PRINTER", c.predefinita.toLocal8Bit());
        Dimentica_stampante_scelta();
        const int completati = static_cast<int>(server_->LavoriCompletati(kSollCodaFile).size());
        SOLL* w = ApriGenerale(QString::fromUtf8(c.caso));
        ASSERT_NE(w, nullptr);
        MessaggiRegistrati m;
        {
            AlOgniModale<StampaSceltaStampante> domanda([&](StampaSceltaStampante* s) {
                EXPECT_EQ(s->Avviso()->text(), kNessunaStampantePredefinita);
                if (c.risposta.isEmpty()) {
                    Clicca(s->Annulla());
                    return;
                }
                s->Stampanti()->setCurrentText(c.risposta);
                Clicca(s->Ok());
            });
            QTest::mouseClick(w->command1, Qt::LeftButton);
            EXPECT_EQ(domanda.aperti(), c.domande);
        }
        EXPECT_EQ(m.messaggi(), c.messaggi);
        EXPECT_TRUE(server_->LavoriInSospeso(c.coda).isEmpty());
        EXPECT_EQ(static_cast<int>(server_->LavoriCompletati(kSollCodaFile).size()), completati);
        EXPECT_EQ(QString::fromStdString(RigaSalvata()), QString::fromUtf8(c.caso));
        EXPECT_TRUE(w->isVisible());
        delete Finestra(QStringLiteral("SOLL"));
        QApplication::processEvents();
    }
    qunsetenv("PRINTER");
}

// Without a default printer the run asks once; each letter then reaches the
// file queue as a job of its own, with the person's data and dues.
TEST_F(SOLLSuCodeTest, WithoutADefaultPrinterTheRunAsksOnceAndEachLetterIsAJob)
{
    QFile::remove(server_->Uscita(kSollFileCoda));
    const int completati = static_cast<int>(server_->LavoriCompletati(kSollCodaFile).size());
    SOLL* w = ApriGenerale(QStringLiteral("Distinti saluti"));
    ASSERT_NE(w, nullptr);
    MessaggiRegistrati m;
    {
        AlOgniModale<StampaSceltaStampante> domanda([](StampaSceltaStampante* s) {
            s->Stampanti()->setCurrentText(kSollCodaFile);
            Clicca(s->Ok());
        });
        QTest::mouseClick(w->command1, Qt::LeftButton);
        EXPECT_EQ(domanda.aperti(), 1);
    }
    EXPECT_TRUE(m.vuoto());
    // Bianchi's letter, then Rossi's: two jobs, each replacing the queue's
    // file, so the file holds Rossi's letter alone.
    ASSERT_TRUE(server_->AttendiCompletati(kSollCodaFile, completati + 2)) << server_->Log().toStdString();
    EXPECT_EQ(static_cast<int>(server_->LavoriCompletati(kSollCodaFile).size()), completati + 2);
    const QString testo = TestoPdf(server_->Uscita(kSollFileCoda));
    EXPECT_TRUE(testo.contains(QStringLiteral("Rossi Mario"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Via Po 3"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Distinti saluti"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Rata 2"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Totale: +120,00")))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Bianchi Anna"))) << testo.toStdString();
    EXPECT_EQ(RigaSalvata(), "Distinti saluti");
}

// With the print server down the run says once that no printer can be
// reached, asks nothing and writes no file in place of the paper.
TEST_F(SOLLSuCodeTest, WithThePrintServerDownTheRunSaysItOnce)
{
    ServerStampaProva spento;
    ASSERT_TRUE(spento.avviato()) << spento.errore().toStdString();
    spento.Ferma();
    ServizioStampaDiProva servizio(spento.socket());
    SOLL* w = ApriGenerale(QStringLiteral("Server spento"));
    ASSERT_NE(w, nullptr);
    MessaggiRegistrati m;
    AlOgniModale<StampaSceltaStampante> domanda([](StampaSceltaStampante* s) { Clicca(s->Annulla()); });
    QTest::mouseClick(w->command1, Qt::LeftButton);
    EXPECT_EQ(domanda.aperti(), 0);
    EXPECT_EQ(m.messaggi(),
              (std::vector<MessaggioRegistrato>{{kNessunaStampanteRaggiungibile, 48, QStringLiteral("Errore")}}));
    EXPECT_TRUE(QDir(CartellaTemp()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    EXPECT_EQ(RigaSalvata(), "Server spento");
}

} // namespace
} // namespace zp::test
