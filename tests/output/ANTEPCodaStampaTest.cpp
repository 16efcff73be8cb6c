// Printing from the preview on real print queues: a print server of the
// test's own with a queue that writes its jobs into a file, a stopped one,
// one that refuses jobs and one that refuses a job only once its user's
// quota is spent (after the program has found it ready); then the same
// server stopped.
#include "output/ANTEP.h"
#include "output/ImpostazioniStampaProva.h"
#include "output/Modali.h"
#include "output/ServerStampaProva.h"
#include "output/StampeRegistrate.h"
#include "platform/StampaSceltaStampante.h"
#include "platform/Stampanti.h"
#include "storage/records/DatiCondominio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <memory>

using namespace zp;

namespace {

// The queues, in alphabetical order: with no default printer the program
// once printed on the first, the stopped one.
const QString kCodaFerma = QStringLiteral("Bloccata");
const QString kCodaQuota = QStringLiteral("Quota");
const QString kCodaRifiuta = QStringLiteral("Rifiuta");
const QString kCodaFile = QStringLiteral("Ufficio");
const QString kFileCoda = QStringLiteral("ufficio.pdf");

const QString kRigaReport = QStringLiteral("Rossi Mario                    1.234,56");

// While it lives, every modal window of class T that opens is closed at once
// (rejected) and counted: a window the test does not expect never blocks it.
template <class T> class ModaleInatteso {
public:
    ModaleInatteso()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* finestra = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!finestra || !finestra->isVisible())
                return;
            ++aperti_;
            finestra->reject();
        });
        timer_.start();
    }
    int aperti() const { return aperti_; }

private:
    QTimer timer_;
    int aperti_ = 0;
};

class CodeDiStampaReali : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<test::ServerStampaProva>();
        if (!server_->avviato())
            return;
        const bool code = server_->CodaSuFile(kCodaFile, kFileCoda) && server_->CodaNulla(kCodaFerma) &&
                          server_->Comando(QStringLiteral("cupsdisable"), {kCodaFerma}) &&
                          server_->CodaNulla(kCodaRifiuta) &&
                          server_->Comando(QStringLiteral("cupsreject"), {kCodaRifiuta}) &&
                          server_->CodaNulla(kCodaQuota, {QStringLiteral("job-quota-period=86400"),
                                                          QStringLiteral("job-k-limit=1")});
        if (!code)
            errore_code_ = server_->UltimoComando();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server_->avviato()) << server_->errore().toStdString();
        ASSERT_TRUE(errore_code_.isEmpty()) << errore_code_.toStdString();
        servizio_ = std::make_unique<test::ServizioStampaDiProva>(server_->socket());
        impostazioni_ = std::make_unique<test::ImpostazioniStampaProva>();
    }
    void TearDown() override
    {
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        servizio_.reset();
        impostazioni_.reset();
    }

    // A report of one line, ended with or without preview. With preview
    // `azione` runs while the window is shown; a window left open after a
    // failed check is closed, so that the test fails instead of waiting.
    static bool Report(bool anteprima, std::function<void(ANTEP*)> azione = {})
    {
        if (anteprima)
            test::AlProssimoModale<ANTEP>([azione = std::move(azione)](ANTEP* w) {
                azione(w);
                if (::testing::Test::HasFatalFailure() && w->isVisible())
                    w->close();
            });
        StampaReport stampa(anteprima, QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO CONDOMINI"),
                            QStringLiteral("Nominativo                     Importo"));
        stampa.Riga(kRigaReport);
        const bool esito = stampa.Fine();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return esito;
    }

    // Answers the printer question with a queue (or cancels it when
    // empty), checking that it asks because there is no default printer.
    static void RispondiScelta(const QString& coda, ANTEP* tranne, bool* chiesto = nullptr)
    {
        test::AlProssimoModale<StampaSceltaStampante>([coda, chiesto](StampaSceltaStampante* s) {
            if (chiesto)
                *chiesto = true;
            EXPECT_TRUE(s->Avviso()->isVisibleTo(s));
            EXPECT_EQ(s->Avviso()->text(), kNessunaStampantePredefinita);
            EXPECT_EQ(s->Stampanti()->findText(coda.isEmpty() ? kCodaFile : coda) >= 0, true);
            if (coda.isEmpty()) {
                test::Clicca(s->Annulla());
                return;
            }
            test::ScegliDallElenco(s->Stampanti(), coda);
            test::Clicca(s->Ok());
        }, tranne);
    }

    static std::unique_ptr<test::ServerStampaProva> server_;
    static QString errore_code_;

private:
    std::unique_ptr<test::ServizioStampaDiProva> servizio_;
    std::unique_ptr<test::ImpostazioniStampaProva> impostazioni_;
};

std::unique_ptr<test::ServerStampaProva> CodeDiStampaReali::server_;
QString CodeDiStampaReali::errore_code_;

// The lines of the first page of the PDF a queue wrote, as printed.
QStringList RigheCoda(const QString& file)
{
    return test::RigheSenzaMargine(test::TestoPdf(file, 6).split(QLatin1Char('\f')).value(0));
}

const QStringList kRigheAttese = {QStringLiteral("Condominio Aurora"),
                                  QStringLiteral("Via Po 2"),
                                  QStringLiteral("Torino"),
                                  QString(),
                                  QString(40, QLatin1Char(' ')) + QStringLiteral("ELENCO CONDOMINI"),
                                  QString(),
                                  QStringLiteral("Nominativo                     Importo"),
                                  kRigaReport};

QByteArray ContenutoCoda(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(CodeDiStampaReali, TheServerHasNoDefaultPrinterAndListsItsQueues)
{
    EXPECT_TRUE(Servizio_stampa_raggiungibile());
    EXPECT_TRUE(Stampante_predefinita_sistema().isEmpty());
    EXPECT_EQ(Elenco_stampanti(), (QStringList{kCodaFerma, kCodaQuota, kCodaRifiuta, kCodaFile, kStampantePdf}));
    EXPECT_EQ(Stato_stampante(kCodaFile), StatoStampante::Pronta);
    EXPECT_EQ(Stato_stampante(kCodaFerma), StatoStampante::Ferma);
    EXPECT_EQ(Stato_stampante(kCodaRifiuta), StatoStampante::RifiutaLavori);
    EXPECT_EQ(Stato_stampante(QStringLiteral("Nessuna")), StatoStampante::Inesistente);
}

// Without a default printer "&Stampa" asks which printer; cancelled, the
// preview stays open and nothing is printed; answered, the job reaches the
// queue's file and the preview closes, and the next report prints there.
TEST_F(CodeDiStampaReali, WithoutADefaultPrinterStampaAsksAndTheQueueReceivesTheJob)
{
    test::MessaggiRegistrati messaggi;
    const QString file = server_->Uscita(kFileCoda);
    QFile::remove(file);
    const int completati = static_cast<int>(server_->LavoriCompletati(kCodaFile).size());
    bool chiesto = false, aperta_dopo_annulla = false;
    Report(true, [&](ANTEP* w) {
        RispondiScelta(QString(), w, &chiesto);
        test::Clicca(w->Command1());
        aperta_dopo_annulla = w->isVisible();
        RispondiScelta(kCodaFile, w);
        test::Clicca(w->Command1());
    });
    EXPECT_TRUE(chiesto);
    EXPECT_TRUE(aperta_dopo_annulla);
    EXPECT_FALSE(ANTEP::Caricata());
    EXPECT_EQ(messaggi.conta(), 0);
    ASSERT_TRUE(server_->AttendiCompletati(kCodaFile, completati + 1)) << server_->Log().toStdString();
    ASSERT_TRUE(ContenutoCoda(file).startsWith("%PDF")) << server_->Log().toStdString();
    EXPECT_EQ(RigheCoda(file), kRigheAttese);

    // The answer stands for the default printer from now on: a report
    // without preview goes there without asking.
    QFile::remove(file);
    ModaleInatteso<StampaSceltaStampante> domanda;
    EXPECT_TRUE(Report(false));
    EXPECT_EQ(domanda.aperti(), 0);
    EXPECT_EQ(messaggi.conta(), 0);
    ASSERT_TRUE(server_->AttendiCompletati(kCodaFile, completati + 2)) << server_->Log().toStdString();
    EXPECT_EQ(RigheCoda(file), kRigheAttese);
}

// "S&tampante" sends the copies chosen in one job: the queue receives the
// document twice.
TEST_F(CodeDiStampaReali, StampanteSendsTheCopiesInOneJob)
{
    test::MessaggiRegistrati messaggi;
    const QString file = server_->Uscita(kFileCoda);
    QFile::remove(file);
    const int completati = static_cast<int>(server_->LavoriCompletati(kCodaFile).size());
    Report(true, [](ANTEP* w) {
        test::AlProssimoModale<StampaSceltaStampante>([](StampaSceltaStampante* s) {
            EXPECT_FALSE(s->Avviso()->isVisibleTo(s));
            test::ScegliDallElenco(s->Stampanti(), kCodaFile);
            test::utente::Sostituisci(s->Copie(), QStringLiteral("2"));
            test::Clicca(s->Ok());
        }, w);
        test::Clicca(w->Command2());
    });
    EXPECT_FALSE(ANTEP::Caricata());
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_TRUE(server_->AttendiCompletati(kCodaFile, completati + 1)) << server_->Log().toStdString();
    QStringList pagine = test::TestoPdf(file, 6).split(QLatin1Char('\f'));
    while (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
        pagine.removeLast();
    ASSERT_EQ(pagine.size(), 2);
    for (const QString& pagina : pagine)
        EXPECT_EQ(test::RigheSenzaMargine(pagina), kRigheAttese);
}

// A queue that is stopped or refuses jobs gets no job: the program's
// message names it and the preview stays open, so the document can still be
// printed elsewhere; the next print asks for the printer again.
TEST_F(CodeDiStampaReali, AQueueThatCannotPrintIsReportedAndThePreviewStaysOpen)
{
    for (const QString& coda : {kCodaFerma, kCodaRifiuta}) {
        SCOPED_TRACE(coda.toStdString());
        test::MessaggiRegistrati messaggi;
        bool aperta = false, chiesto = false;
        Report(true, [&](ANTEP* w) {
            RispondiScelta(coda, w, &chiesto);
            test::Clicca(w->Command1());
            aperta = w->isVisible();
            test::Clicca(w->Command3());
        });
        EXPECT_TRUE(chiesto);
        EXPECT_TRUE(aperta);
        EXPECT_EQ(messaggi.messaggi(), (std::vector<test::MessaggioRegistrato>{
                                           {QStringLiteral("La stampa su ") + coda + QStringLiteral(" non è riuscita"),
                                            48, QStringLiteral("Errore")}}));
        // Nothing waits in the stopped queue either.
        EXPECT_TRUE(server_->LavoriInSospeso(coda).isEmpty());
    }
}

// A default printer is used without a question; one that refuses jobs is
// reported as any other.
TEST_F(CodeDiStampaReali, ADefaultPrinterRefusingJobsIsReported)
{
    const QString predefinita = QStringLiteral("Predefinita");
    ASSERT_TRUE(server_->CodaNulla(predefinita) && server_->Comando(QStringLiteral("cupsreject"), {predefinita}) &&
                server_->Comando(QStringLiteral("lpadmin"), {QStringLiteral("-d"), predefinita}))
        << server_->UltimoComando().toStdString();
    EXPECT_EQ(Stampante_predefinita_sistema(), predefinita);
    test::MessaggiRegistrati messaggi;
    ModaleInatteso<StampaSceltaStampante> domanda;
    bool aperta = false;
    Report(true, [&](ANTEP* w) {
        test::Clicca(w->Command1());
        aperta = w->isVisible();
        test::Clicca(w->Command3());
    });
    // Removing the queue takes the server's default with it.
    EXPECT_TRUE(server_->Comando(QStringLiteral("lpadmin"), {QStringLiteral("-x"), predefinita}));
    EXPECT_EQ(domanda.aperti(), 0);
    EXPECT_TRUE(aperta);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La stampa su Predefinita non è riuscita"));
}

// The quota queue is ready and accepts jobs, but once its user's quota is
// spent the server refuses the next job itself: that is seen after sending
// it, with the same message, the preview open and nothing left in the queue.
TEST_F(CodeDiStampaReali, AJobTheServerDoesNotTakeIsReported)
{
    test::MessaggiRegistrati messaggi;
    const auto sceltaQuota = [](ANTEP* w) {
        test::AlProssimoModale<StampaSceltaStampante>([](StampaSceltaStampante* s) {
            test::ScegliDallElenco(s->Stampanti(), kCodaQuota);
            test::Clicca(s->Ok());
        }, w);
        test::Clicca(w->Command2());
    };
    Report(true, sceltaQuota);
    EXPECT_FALSE(ANTEP::Caricata());
    EXPECT_EQ(messaggi.conta(), 0);
    EXPECT_TRUE(server_->AttendiCompletati(kCodaQuota, 1));

    EXPECT_EQ(Stato_stampante(kCodaQuota), StatoStampante::Pronta);
    bool aperta = false;
    Report(true, [&](ANTEP* w) {
        sceltaQuota(w);
        aperta = w->isVisible();
        test::Clicca(w->Command3());
    });
    EXPECT_TRUE(aperta);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La stampa su Quota non è riuscita"));
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_TRUE(server_->LavoriInSospeso(kCodaQuota).isEmpty());
    EXPECT_EQ(server_->LavoriCompletati(kCodaQuota).size(), 1);
}

// With the print server down a report meant for paper says that no printer
// can be reached, with or without preview, and offers no file in place of
// the paper; the preview stays open. "S&tampante" still offers the virtual
// PDF printer for a PDF chosen on purpose.
TEST_F(CodeDiStampaReali, WithTheServerDownNoPrinterIsReachable)
{
    test::ServerStampaProva spento;
    ASSERT_TRUE(spento.avviato()) << spento.errore().toStdString();
    spento.Ferma();
    test::ServizioStampaDiProva servizio(spento.socket());
    EXPECT_FALSE(Servizio_stampa_raggiungibile());
    EXPECT_EQ(Stato_stampante(kCodaFile), StatoStampante::ServizioAssente);

    test::MessaggiRegistrati messaggi;
    ModaleInatteso<QFileDialog> file_pdf;
    ModaleInatteso<StampaSceltaStampante> domanda;
    bool aperta = false;
    Report(true, [&](ANTEP* w) {
        test::Clicca(w->Command1());
        aperta = w->isVisible();
        test::Clicca(w->Command3());
    });
    EXPECT_TRUE(aperta);
    EXPECT_FALSE(Report(false));
    EXPECT_EQ(file_pdf.aperti(), 0);
    EXPECT_EQ(domanda.aperti(), 0);
    const test::MessaggioRegistrato atteso{kNessunaStampanteRaggiungibile, 48, QStringLiteral("Errore")};
    EXPECT_EQ(messaggi.messaggi(), (std::vector<test::MessaggioRegistrato>{atteso, atteso}));
    EXPECT_EQ(Elenco_stampanti(), QStringList{kStampantePdf});
}

} // namespace
