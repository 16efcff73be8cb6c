// The description of the copy in "Duplicazione condominio", checked as the
// user leaves the field: a description another condominium has is refused
// also when typed with blanks around it (the copy would be stored without
// them, a second condominium of that name), the focus staying in the field
// with the text as typed, whether the message is answered by the program's
// own message window or recorded.
#include "CondominioDiProva.h"

#include "maintenance/DUPLICA.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>

namespace zp::test {
namespace {

// "Aurora" (001, in use, its period 01 chosen) and "Condominio Aurora"
// (002), made as a user makes them.
class DuplicaDescrizione : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Condominio Aurora")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        InAuroraDiProva();
    }
    void TearDown() override { ChiudiArchiviDiProva(); }

    TempDir dir;
    const QString dati = QString::fromStdString(dir.path());
};

TEST_F(DuplicaDescrizione, ADescriptionRegisteredIsRefusedOnLeavingAlsoWithBlanksAround)
{
    const struct {
        const char* digitata;
        bool rifiutata;
    } casi[] = {
        {"Condominio Aurora", true},
        {" Condominio Aurora ", true},
        {"  Condominio Aurora", true},
        {"Condominio Aurora   ", true},
        {"Condominio Aurora bis", false},
        {" Aurora ", true}, // the condominium in use
    };
    for (const bool finestra_messaggi : {false, true}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string("\"") + c.digitata + "\"" +
                         (finestra_messaggi ? ", the message window answered with Enter" : ", recorded"));
            auto w = std::make_unique<DUPLICA>();
            MostraPerClic(w.get());
            std::optional<MessaggiRegistrati> registrati;
            std::optional<InvioAiMessaggi> invio;
            if (finestra_messaggi)
                invio.emplace();
            else
                registrati.emplace();
            utente::Sostituisci(w->Text1(), QString::fromUtf8(c.digitata));
            utente::Premi(Qt::Key_Tab);
            const QStringList attesi =
                c.rifiutata ? QStringList{QStringLiteral("Descrizione già registrata")} : QStringList{};
            if (finestra_messaggi) {
                // The message window comes up and goes with the Enter.
                if (c.rifiutata)
                    EXPECT_TRUE(QTest::qWaitFor([&invio] { return invio->viste() == 1; }, 60000));
                EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
                QApplication::processEvents();
                EXPECT_EQ(invio->testi(), attesi);
            } else {
                EXPECT_EQ(registrati->testi(), attesi);
                if (c.rifiutata) {
                    EXPECT_EQ(registrati->ultimo().stile, 48);
                    EXPECT_EQ(registrati->ultimo().titolo, QStringLiteral("Errore"));
                }
            }
            // Refused: the focus back in the field, the text as typed.
            // Taken: the focus on "OK".
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return QApplication::focusWidget() ==
                       (c.rifiutata ? static_cast<QWidget*>(w->Text1()) : static_cast<QWidget*>(w->Command1()));
            }, 60000));
            EXPECT_EQ(w->Text1()->text(), QString::fromUtf8(c.digitata));
            // Nothing was written: no third condominium.
            DatiCondominio r{};
            ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("003"), r), 0);
            EXPECT_EQ(r.codice_usato, 0);
        }
    }
}

} // namespace
} // namespace zp::test
