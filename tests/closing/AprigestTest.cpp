// The window that opens the next period: its refusals and checks in their
// order, the focus after each, and the close after the opening.
#include "closing/APRIGEST.h"
#include "closing/AperturaGestione.h"
#include "closing/FinestreChiusura.h"

#include "AperturaArchivi.h"
#include "platform/widgets/CampoData.h"
#include "shell/RegistroFinestre.h"
#include "support/AltraPostazione.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace zp;
using Msg = zp::test::MessaggioRegistrato;

namespace {

class AprigestTest : public test::AperturaPeriodo {
public:
    void Apri()
    {
        w = std::make_unique<APRIGEST>();
        w->show();
        QApplication::processEvents();
    }
    void Compila(const QString& descrizione, const QString& inizio, const QString& fine)
    {
        w->text500->setText(descrizione);
        w->DataInizio->ImpostaTesto(inizio);
        w->DataFine->ImpostaTesto(fine);
    }
    QString Fuoco() const
    {
        QWidget* f = w->focusWidget();
        return f ? f->objectName() : QString();
    }
    std::unique_ptr<APRIGEST> w;
};

const Msg kConferma{QStringLiteral("Confermare l'operazione."), 292, QStringLiteral("Attenzione")};
const Msg kDataErrata{QStringLiteral("La data inserita non è valida"), 48, QStringLiteral("Errore")};

TEST_F(AprigestTest, StartsEmptyAndChecksInOrderAfterTheConfirmation)
{
    Apri();
    EXPECT_EQ(w->text500->text(), QString());
    EXPECT_EQ(w->DataInizio->Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(w->DataFine->Testo(), QStringLiteral("__/__/____"));

    const struct {
        const char* descrizione;
        const char* inizio;
        const char* fine;
        Msg messaggio;
        const char* fuoco; // "" when the focus is not moved
    } casi[] = {
        {"   ", "01/01/2026", "31/12/2026",
         {QStringLiteral("Non è stata inserita la descrizione della gestione "), 48, QString()}, "text500"},
        {"Gestione 2026", "", "31/12/2026", kDataErrata, "DataInizio"},
        {"Gestione 2026", "01/01/2026", "31/02/2026", kDataErrata, "DataFine"},
        {"Gestione 2026", "01/01/2026", "01/01/2026",
         {QStringLiteral("La data di fine gestione è minore della data di inizio gestione "), 48, QString()}, ""},
        {"Gestione 2026", "01/01/2026", "31/12/2025",
         {QStringLiteral("La data di fine gestione è minore della data di inizio gestione "), 48, QString()}, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.descrizione) + " " + c.inizio + " " + c.fine);
        Compila(QString::fromUtf8(c.descrizione), QString::fromLatin1(c.inizio), QString::fromLatin1(c.fine));
        w->Command2->setFocus(Qt::OtherFocusReason);
        messaggi.azzera();
        EXPECT_FALSE(w->Apertura());
        EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma, c.messaggio}));
        EXPECT_EQ(Fuoco(), QLatin1String(*c.fuoco ? c.fuoco : "Command2"));
        EXPECT_FALSE(test::EsisteApertura("ges"));
        EXPECT_TRUE(w->isVisible());
    }

    // No to the confirmation: nothing checked, nothing written.
    Compila(QString(), QString(), QString());
    messaggi.azzera();
    messaggi.rispondi(7);
    EXPECT_FALSE(w->Apertura());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma}));
    EXPECT_FALSE(test::EsisteApertura("ges"));
}

TEST_F(AprigestTest, OpensTheNextPeriodClosesWithoutAMessageThenRefusesAgain)
{
    Apri();
    Compila(QStringLiteral("Gestione 2026"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    EXPECT_TRUE(w->Apertura());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma}));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(GestioneApertura("02").descrizione, "Gestione 2026");

    // Once the period exists: refused before the confirmation.
    Apri();
    messaggi.azzera();
    EXPECT_FALSE(w->Apertura());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<Msg>{{QStringLiteral("Gli archivi della gestione successiva sono stati già aperti."), 48,
                                 QStringLiteral("Errore")}}));
    EXPECT_GE(messaggi.beep(), 1);
    EXPECT_TRUE(w->isVisible());
}

// Another workstation opens the next period while this one asks for the
// confirmation: "OK" here creates nothing and says that it was opened
// meanwhile on another workstation (doing it again would only find it
// open), and the other's period stays as it made it.
TEST_F(AprigestTest, ANextPeriodOpenedMeanwhileOnAnotherWorkstationIsToldSo)
{
    Apri();
    Compila(QStringLiteral("Gestione 2026"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    test::AltraPostazioneAllaDomanda altra([] {
        test::MessaggiRegistrati m;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            return 2;
        DatiAperturaGestione d;
        d.descrizione = QStringLiteral("Gestione 2026 altrove");
        d.data_inizio = QStringLiteral("01/01/2026");
        d.data_fine = QStringLiteral("31/12/2026");
        return Apri_gestione_successiva(d) ? 0 : 1;
    });
    QTest::mouseClick(w->command1, Qt::LeftButton);
    EXPECT_EQ(altra.esiti, std::vector<int>{0});
    EXPECT_EQ(altra.detti,
              (std::vector<Msg>{kConferma,
                                {QStringLiteral("Gli archivi della gestione successiva sono stati aperti nel frattempo "
                                                "da un'altra postazione: questa non ha creato nessun archivio."),
                                 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(GestioneApertura("02").descrizione, "Gestione 2026 altrove");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(AprigestTest, AfterTheLastPeriodNothingIsAsked)
{
    codice_gestione = QStringLiteral("99");
    Apri();
    messaggi.azzera(); // this test's folder has no period 99
    Compila(QStringLiteral("Gestione"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    EXPECT_FALSE(w->Apertura());
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("99")));
}

TEST_F(AprigestTest, TheMenuCommandOpensItModally)
{
    EXPECT_TRUE(test::MostrataModale<APRIGEST>(QStringLiteral("APRIGEST")));
    EXPECT_EQ(Finestra(QStringLiteral("APRIGEST")), nullptr);
}

} // namespace
