// The built-in spreadsheet's "Stampa" on real print queues: a print server
// of the test's own with a queue that writes its jobs into a file and one
// that refuses jobs.
#include "output/FoglioTestSupporto.h"
#include "output/Modali.h"
#include "output/ServerStampaProva.h"
#include "output/StampeRegistrate.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"
#include "platform/FoglioModello.h"
#include "platform/StampaSceltaStampante.h"
#include "platform/Stampanti.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace zp::test {
namespace foglio_su_code {

const QString kRifiutaFoglio = QStringLiteral("Rifiuta");
const QString kUfficioFoglio = QStringLiteral("Ufficio");
const QString kFileUfficioFoglio = QStringLiteral("foglio.pdf");

class FoglioSuCode : public FoglioTest {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<ServerStampaProva>();
        if (server_->avviato() &&
            !(server_->CodaSuFile(kUfficioFoglio, kFileUfficioFoglio) && server_->CodaNulla(kRifiutaFoglio) &&
              server_->Comando(QStringLiteral("cupsreject"), {kRifiutaFoglio})))
            errore_code_ = server_->UltimoComando();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        FoglioTest::SetUp();
        ASSERT_TRUE(server_->avviato()) << server_->errore().toStdString();
        ASSERT_TRUE(errore_code_.isEmpty()) << errore_code_.toStdString();
        servizio_ = std::make_unique<ServizioStampaDiProva>(server_->socket());
    }
    void TearDown() override
    {
        servizio_.reset();
        FoglioTest::TearDown();
    }

    // Clicks the toolbar's "Stampa" and answers the printer dialog with a
    // queue and the copies; false when the dialog did not open.
    static bool Stampa(Foglio* f, const QString& coda, int copie)
    {
        AlOgniModale<StampaSceltaStampante> dialogo([&](StampaSceltaStampante* s) {
            ScegliDallElenco(s->Stampanti(), coda);
            utente::Sostituisci(s->Copie(), QString::number(copie));
            Clicca(s->Ok());
        });
        auto* stampa = f->findChild<QAction*>(QStringLiteral("p4"));
        auto* pulsante = stampa ? qobject_cast<QToolButton*>(f->Toolbar1()->widgetForAction(stampa)) : nullptr;
        if (!pulsante)
            return false;
        Clicca(pulsante);
        return dialogo.aperti() == 1;
    }

    static std::unique_ptr<ServerStampaProva> server_;
    static QString errore_code_;

private:
    std::unique_ptr<ServizioStampaDiProva> servizio_;
};

std::unique_ptr<ServerStampaProva> FoglioSuCode::server_;
QString FoglioSuCode::errore_code_;

// A refused job is reported with the program's message and the sheet stays
// as it was, unsaved work included; on the file queue the sheet arrives in
// the copies chosen, as one job.
TEST_F(FoglioSuCode, ARefusedJobIsReportedAndTheSheetReachesTheFileQueue)
{
    Foglio* f = Carica_foglio();
    MostraPerClic(f);
    FoglioModello& m = f->Modello();
    m.ImpostaTesto(1, 1, QStringLiteral("Spese pulizia"));
    m.ImpostaNumero(1, 2, 1234.5);
    m.ImpostaTesto(2, 1, QStringLiteral("Ascensore"));
    f->SegnaModificato();

    ASSERT_TRUE(Stampa(f, kRifiutaFoglio, 1));
    EXPECT_EQ(messaggi_.messaggi(), (std::vector<MessaggioRegistrato>{
                                        {QStringLiteral("La stampa su Rifiuta non è riuscita"), 48,
                                         QStringLiteral("Errore")}}));
    EXPECT_EQ(Foglio::Istanza(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m.Testo(1, 1), QStringLiteral("Spese pulizia"));
    EXPECT_EQ(f->foglio_modificato(), 1);
    EXPECT_TRUE(server_->LavoriInSospeso(kRifiutaFoglio).isEmpty());

    QFile::remove(server_->Uscita(kFileUfficioFoglio));
    const int completati = static_cast<int>(server_->LavoriCompletati(kUfficioFoglio).size());
    ASSERT_TRUE(Stampa(f, kUfficioFoglio, 2));
    EXPECT_EQ(messaggi_.conta(), 1);
    ASSERT_TRUE(server_->AttendiCompletati(kUfficioFoglio, completati + 1)) << server_->Log().toStdString();
    QStringList pagine = TestoPdf(server_->Uscita(kFileUfficioFoglio)).split(QLatin1Char('\f'));
    while (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
        pagine.removeLast();
    ASSERT_EQ(pagine.size(), 2);
    for (const QString& pagina : pagine) {
        EXPECT_TRUE(pagina.contains(QStringLiteral("Spese pulizia"))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("Ascensore"))) << pagina.toStdString();
    }
}

} // namespace foglio_su_code
} // namespace zp::test
