// The receipt windows that print the slip, on a print queue that refuses
// jobs: the receipts are registered all the same, the slips stop at the
// first failure, and one message says what failed and that the receipts
// stand registered, so that the slip is printed again and the receipt not
// registered twice.
#include "slips/IncassoFixture.h"

#include "slips/CodeBollettini.h"
#include "slips/REGINC2T.h"
#include "slips/REGINCT.h"

#include "mainwindow/Comandi.h"
#include "output/Modali.h"
#include "platform/StampaSceltaStampante.h"
#include "platform/widgets/CampoData.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace zp::test {
namespace {

const QString kIncassoRifiutato = QStringLiteral("La stampa su Rifiuta non è riuscita");

class IncassoCodaRifiutataTest : public IncassoFixture {
protected:
    void SetUp() override
    {
        IncassoFixture::SetUp();
        if (HasFatalFailure()) return;
        TreRate();
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 3);
        ASSERT_TRUE(code.errore().isEmpty()) << code.errore().toStdString();
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGINCT"));
        delete Finestra(QStringLiteral("REGINC2T"));
        IncassoFixture::TearDown();
    }

    // A form chosen from a list as the user does it: the list has the
    // focus and the form's name is typed.
    static void ScegliModulo(QComboBox* lista, const char* nome)
    {
        lista->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(lista, QLatin1String(nome));
        ASSERT_EQ(lista->currentText(), QLatin1String(nome));
    }

    // The dues settled and the receipts registered.
    static int Saldate()
    {
        int n = 0;
        for (const auto& [chiave, s] : Tutti<DatiScadenza>("sd"))
            if (s.tipo == TipoScadenza_RataPreventivo && s.saldata == 1) ++n;
        return n;
    }

    void TreIncassiSenzaBollettini(const char* modulo);

    CodeBollettini code;
};

TEST_F(IncassoCodaRifiutataTest, ReferenceReceiptRegisteredWithoutItsSlipSaysSo)
{
    CodeBollettini::ImpostaPredefinita(CodeBollettini::kRifiuta);
    Esegui_comando(QStringLiteral("cj2a"));
    auto* w = qobject_cast<REGINCT*>(Finestra(QStringLiteral("REGINCT")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    MessaggiRegistrati m;
    ScriviNelCampo(w->Text2, QStringLiteral("2"));
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    ASSERT_EQ(w->Label3->text(), QStringLiteral("Rossi Mario"));
    ScegliScrivendo(w->Combo4, QStringLiteral("Banca Sella"));
    ASSERT_NO_FATAL_FAILURE(ScegliModulo(w->Combo2, "Ricevuta"));
    Clicca(w->Command1);
    EXPECT_EQ(m.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {kIncassoRifiutato + QChar(13)
                       + QStringLiteral("L'incasso è stato registrato, ma il suo bollettino non è stato stampato: per "
                                        "stamparlo usare \"Stampa ricevuta incasso da riferimento\" del menu "
                                        "Bollettini, senza registrare di nuovo l'incasso."),
                   48, QStringLiteral("Errore")}}));
    // Registered, and the window ready for the next reference.
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), due));
    EXPECT_EQ(due.saldata, 1);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("0"));
    EXPECT_TRUE(code.server().LavoriInSospeso(CodeBollettini::kRifiuta).isEmpty());

    // A print that goes through says nothing.
    m.azzera();
    CodeBollettini::ImpostaPredefinita(CodeBollettini::kUfficio);
    ScriviNelCampo(w->Text2, QStringLiteral("3"));
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    ScegliScrivendo(w->Combo4, QStringLiteral("Banca Sella"));
    Clicca(w->Command1);
    EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
    EXPECT_EQ(Saldate(), 2);
    ASSERT_TRUE(code.server().AttendiCompletati(CodeBollettini::kUfficio, 1)) << code.server().Log().toStdString();
}

// Three dues of a person ticked, two copies, the printer not named
// beforehand: the printer is asked for once, the three receipts are
// registered, one message tells the failure and no further slip is tried.
void IncassoCodaRifiutataTest::TreIncassiSenzaBollettini(const char* modulo)
{
    Esegui_comando(QStringLiteral("cj3a"));
    auto* w = qobject_cast<REGINC2T*>(Finestra(QStringLiteral("REGINC2T")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ScegliScrivendo(w->Combo1, QStringLiteral("Rossi Mario"));
    ASSERT_EQ(w->List1->count(), 3);
    for (int riga = 0; riga < 3; ++riga) SpuntaRiga(w->List1, riga);
    ScegliScrivendo(w->Combo4, QStringLiteral("Banca Sella"));
    ASSERT_NO_FATAL_FAILURE(ScegliModulo(w->Combo2, modulo));
    ASSERT_NO_FATAL_FAILURE(ScegliModulo(w->Combo3, "2"));
    MessaggiRegistrati m;
    {
        AlOgniModale<StampaSceltaStampante> domanda([](StampaSceltaStampante* s) {
            s->Stampanti()->setCurrentText(CodeBollettini::kRifiuta);
            Clicca(s->Ok());
        });
        Clicca(w->Command1);
        EXPECT_EQ(domanda.aperti(), 1);
    }
    EXPECT_EQ(m.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {kIncassoRifiutato + QChar(13)
                       + QStringLiteral("Gli incassi sono registrati ugualmente; i bollettini non stampati si "
                                        "stampano con \"Stampa ricevuta incasso da riferimento\" del menu "
                                        "Bollettini, senza registrare di nuovo gli incassi."),
                   48, QStringLiteral("Errore")}}));
    EXPECT_EQ(Saldate(), 3);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 3u);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(code.server().LavoriInSospeso(CodeBollettini::kRifiuta).isEmpty());
}

// A text-grid form prints a slip after each receipt: the first fails, the
// next two are not tried.
TEST_F(IncassoCodaRifiutataTest, PersonsReceiptsGoOnAndTheTextSlipsStopAtTheFirstFailure)
{
    TreIncassiSenzaBollettini("Ricevuta");
}

// A visual form prints one slip of the three after the last receipt: its
// first copy fails, the second is not tried.
TEST_F(IncassoCodaRifiutataTest, PersonsReceiptsGoOnAndTheVisualSlipStopsAtItsFirstCopy)
{
    TreIncassiSenzaBollettini("_Bollettino");
}

} // namespace
} // namespace zp::test
