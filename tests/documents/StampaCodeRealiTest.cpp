// The word processor, its circular letter and the labels printing on real
// print queues: a print server of the test's own with a queue that writes
// its jobs into a file and one that refuses jobs, then the same server
// stopped. A print the queue does not take is reported and nothing of the
// window's work is lost; a print on the file queue arrives there.
#include "FixtureCorrispondenza.h"
#include "support/ClicFinestra.h"

#include "documents/CampiUnione.h"
#include "documents/DialoghiEditor.h"
#include "documents/EditorTesto.h"
#include "documents/ETIC.h"
#include "documents/FinestreDocumenti.h"
#include "documents/WRITE5.h"
#include "output/Modali.h"
#include "output/ServerStampaProva.h"
#include "output/StampeRegistrate.h"
#include "platform/StampaSceltaStampante.h"
#include "shell/RegistroFinestre.h"
#include "units/SelezioneDestinatari.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>

namespace zp::test {
namespace documenti_su_code {

const QString kCodaRifiuta = QStringLiteral("Rifiuta");
const QString kCodaFile = QStringLiteral("Ufficio");
const QString kFileCoda = QStringLiteral("ufficio.pdf");

const MessaggioRegistrato kRifiutata{QStringLiteral("La stampa su Rifiuta non è riuscita"), 48,
                                     QStringLiteral("Errore")};

class StampaDocumentiSuCode : public FixtureCorrispondenza {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<ServerStampaProva>();
        if (server_->avviato() &&
            !(server_->CodaSuFile(kCodaFile, kFileCoda) && server_->CodaNulla(kCodaRifiuta) &&
              server_->Comando(QStringLiteral("cupsreject"), {kCodaRifiuta})))
            errore_code_ = server_->UltimoComando();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        FixtureCorrispondenza::SetUp();
        ASSERT_TRUE(server_->avviato()) << server_->errore().toStdString();
        ASSERT_TRUE(errore_code_.isEmpty()) << errore_code_.toStdString();
        // The real printers of the test's server and the real dialogs.
        Imposta_stampanti_di_prova(std::nullopt);
        Imposta_dialogo_stampa_write(nullptr);
        servizio_ = std::make_unique<ServizioStampaDiProva>(server_->socket());
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "011 123456");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "");
        MettiUnita({"01001", "00001", "00002"});
        QFile::remove(server_->Uscita(kFileCoda));
        completati_ = static_cast<int>(server_->LavoriCompletati(kCodaFile).size());
    }
    void TearDown() override
    {
        servizio_.reset();
        FixtureCorrispondenza::TearDown();
    }

    // Waits for the file queue's next job; its text, "\f" between pages.
    QString LavoroArrivato(int lavori = 1)
    {
        completati_ += lavori;
        if (!server_->AttendiCompletati(kCodaFile, completati_)) {
            ADD_FAILURE() << server_->Log().toStdString();
            return QString();
        }
        return TestoPdf(server_->Uscita(kFileCoda));
    }

    // The pages of a job's text that hold something.
    static QStringList Pagine(const QString& testo)
    {
        QStringList pagine = testo.split(QLatin1Char('\f'));
        while (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
            pagine.removeLast();
        return pagine;
    }

    // Answers the printer dialog of the print layer with a queue and the copies.
    static std::function<void(StampaSceltaStampante*)> Scegli(const QString& coda, int copie = 1)
    {
        return [coda, copie](StampaSceltaStampante* s) {
            s->Stampanti()->setCurrentText(coda);
            s->Copie()->setValue(copie);
            Clicca(s->Ok());
        };
    }

    // Closes the word processor opened by its command, its text unsaved.
    static void Chiudi(ZPWRITE* editor)
    {
        editor->testo_variato = 0;
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Finestra(QStringLiteral("ZPWRITE")), nullptr);
    }

    static std::unique_ptr<ServerStampaProva> server_;
    static QString errore_code_;
    int completati_ = 0;

private:
    std::unique_ptr<ServizioStampaDiProva> servizio_;
};

std::unique_ptr<ServerStampaProva> StampaDocumentiSuCode::server_;
QString StampaDocumentiSuCode::errore_code_;

// "Stampa" of the word processor: a refused job is reported, and the
// document keeps its text, its placeholders and its saved state; pages 2 to
// 3 in two copies then reach the file queue as one job of four sheets.
TEST_F(StampaDocumentiSuCode, TheWordProcessorReportsARefusedJobAndPrintsThePagesChosen)
{
    ZPWRITE w;
    MostraPerClic(&w);
    QTextCursor c = w.Editor()->textCursor();
    Inserisci_campo(c, QStringLiteral("[Cognome nome]"));
    c.insertText(QStringLiteral("\n"));
    for (int i = 1; i <= 150; ++i)
        c.insertText(QStringLiteral("Riga %1\n").arg(i));
    ASSERT_GE(w.Editor()->Pagine(), 3);
    w.Combo2()->setCurrentIndex(1);
    w.testo_variato = 0;
    const QString prima = w.Editor()->toPlainText();

    const auto rispondi = [](const QString& coda, int da, int a, int copie) {
        AlProssimoModale<DialogoStampaWrite>([=](DialogoStampaWrite* d) {
            d->findChild<QComboBox*>(QStringLiteral("Stampanti"))->setCurrentText(coda);
            d->findChild<QSpinBox*>(QStringLiteral("Copie"))->setValue(copie);
            if (da > 0) {
                Clicca(d->findChild<QRadioButton*>(QStringLiteral("Intervallo")));
                d->findChild<QSpinBox*>(QStringLiteral("Da"))->setValue(da);
                d->findChild<QSpinBox*>(QStringLiteral("A"))->setValue(a);
            }
            Clicca(d->findChild<QPushButton*>(QStringLiteral("Ok")));
        });
    };
    rispondi(kCodaRifiuta, 0, 0, 1);
    Clicca(w.Pulsante(4));
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kRifiutata});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Editor()->toPlainText(), prima);
    EXPECT_EQ(w.testo_variato, 0);
    EXPECT_TRUE(server_->LavoriInSospeso(kCodaRifiuta).isEmpty());

    rispondi(kCodaFile, 2, 3, 2);
    Clicca(w.Pulsante(4));
    EXPECT_EQ(messaggi.conta(), 1);
    const QStringList pagine = Pagine(LavoroArrivato());
    ASSERT_EQ(pagine.size(), 4);
    EXPECT_EQ(pagine[0], pagine[2]);
    EXPECT_EQ(pagine[1], pagine[3]);
    EXPECT_NE(pagine[0], pagine[1]);
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("Riga 1\n"))) << "page 1 is not printed";
    EXPECT_EQ(w.Editor()->toPlainText(), prima);
}

// The circular letter without a default printer asks once which printer;
// on the refusing queue the first recipient's copy is reported and the
// circular stops there (one question, one message); on the file queue each
// recipient gets a job of its own with the data merged, and the answer
// stands for the next recipients.
TEST_F(StampaDocumentiSuCode, ACircularAsksThePrinterOnceAndStopsAtARefusedJob)
{
    RegistraFinestreDocumenti();
    auto* editor = qobject_cast<ZPWRITE*>(MostraFinestra(QStringLiteral("ZPWRITE"), Apertura::NonModale));
    ASSERT_NE(editor, nullptr);
    QTextCursor c = editor->Editor()->textCursor();
    c.insertText(QStringLiteral("Gentile "));
    Inserisci_campo(c, QStringLiteral("[Cognome nome]"));
    const QString prima = editor->Editor()->toPlainText();
    const auto invia = [] {
        WRITE5 w;
        MostraPerClic(&w);
        QListWidget* l = w.Selezione()->Lista_attiva();
        EXPECT_EQ(l->count(), 2);
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Checked);
        Clicca(w.command1());
    };
    {
        bool avviso = false;
        AlOgniModale<StampaSceltaStampante> domanda([&](StampaSceltaStampante* s) {
            avviso = s->Avviso()->text() == kNessunaStampantePredefinita;
            Scegli(kCodaRifiuta)(s);
        });
        invia();
        EXPECT_EQ(domanda.aperti(), 1);
        EXPECT_TRUE(avviso);
    }
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kRifiutata});
    EXPECT_TRUE(server_->LavoriInSospeso(kCodaRifiuta).isEmpty());
    EXPECT_EQ(editor->Editor()->toPlainText(), prima);

    // A failed printer is asked for again.
    {
        AlOgniModale<StampaSceltaStampante> domanda(Scegli(kCodaFile));
        invia();
        EXPECT_EQ(domanda.aperti(), 1);
    }
    EXPECT_EQ(messaggi.conta(), 1);
    // Each job in turn replaces the queue's file: the last is Bianchi's.
    EXPECT_EQ(LavoroArrivato(2).trimmed(), QStringLiteral("Gentile Bianchi Anna"));
    EXPECT_EQ(editor->Editor()->toPlainText(), prima);
    Chiudi(editor);
}

// With the print server down the circular says that no printer can be
// reached, once, and writes no file in place of the paper.
TEST_F(StampaDocumentiSuCode, ACircularWithTheServerDownWritesNoFile)
{
    ServerStampaProva spento;
    ASSERT_TRUE(spento.avviato()) << spento.errore().toStdString();
    spento.Ferma();
    ServizioStampaDiProva servizio(spento.socket());
    RegistraFinestreDocumenti();
    auto* editor = qobject_cast<ZPWRITE*>(MostraFinestra(QStringLiteral("ZPWRITE"), Apertura::NonModale));
    ASSERT_NE(editor, nullptr);
    editor->Editor()->textCursor().insertText(QStringLiteral("Avviso"));
    AlOgniModale<StampaSceltaStampante> domanda([](StampaSceltaStampante* s) { Clicca(s->Annulla()); });
    {
        WRITE5 w;
        MostraPerClic(&w);
        QListWidget* l = w.Selezione()->Lista_attiva();
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Checked);
        Clicca(w.command1());
    }
    EXPECT_EQ(domanda.aperti(), 0);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{kNessunaStampanteRaggiungibile, 48, QStringLiteral("Errore")}}));
    EXPECT_TRUE(QDir(cartella_dati + QStringLiteral("Temp"))
                    .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                    .isEmpty());
    Chiudi(editor);
}

// "&Stampa" of the labels: the refusing queue is reported and the window
// keeps what was typed; the file queue receives the two sheets of 25 labels
// in two copies, as one job.
TEST_F(StampaDocumentiSuCode, TheLabelsReportARefusedJobAndReachTheQueueWithTheCopies)
{
    ETIC w;
    MostraPerClic(&w);
    w.Campo(1)->setText(QStringLiteral("3"));
    w.Campo(2)->setText(QStringLiteral("8"));
    w.Campo(3)->setText(QStringLiteral("70"));
    w.Campo(4)->setText(QStringLiteral("37"));
    w.testo(1)->setText(QStringLiteral("Assemblea"));
    w.text7()->setText(QStringLiteral("25"));
    {
        AlOgniModale<StampaSceltaStampante> domanda(Scegli(kCodaRifiuta));
        Clicca(w.Command4());
        EXPECT_EQ(domanda.aperti(), 1);
    }
    EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{kRifiutata});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.text7()->text(), QStringLiteral("25"));
    EXPECT_EQ(w.testo(1)->text(), QStringLiteral("Assemblea"));
    EXPECT_TRUE(server_->LavoriInSospeso(kCodaRifiuta).isEmpty());

    {
        AlOgniModale<StampaSceltaStampante> domanda(Scegli(kCodaFile, 2));
        Clicca(w.Command4());
        EXPECT_EQ(domanda.aperti(), 1);
    }
    EXPECT_EQ(messaggi.conta(), 1);
    const QString testo = LavoroArrivato();
    EXPECT_EQ(Pagine(testo).size(), 4);
    EXPECT_EQ(testo.count(QStringLiteral("Assemblea")), 50);
}

} // namespace documenti_su_code
} // namespace zp::test
