// An item typed over the item chosen, that names none of the window's list,
// chooses nothing: what the window showed of the item goes on leaving the
// list, and "Registra" refuses the registration with one message, the focus
// on the list, before anything is written.
#include "FixtureSpese.h"
#include "expenses/REGACCR.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPE.h"
#include "expenses/REGSPEIN.h"
#include "expenses/SpeseCollettive.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

class VoceDigitata : public FixtureSpese {};

TEST_F(VoceDigitata, ATextNamingNoItemOfTheListChoosesNoneAndIsRefusedOnce)
{
    // The fields the window checks, filled: the item is the one fault.
    const auto data_importo = [](QWidget* w) {
        utente::Sostituisci(w->findChild<QWidget*>(QStringLiteral("Text1")), QStringLiteral("10/03/2024"));
        utente::Sostituisci(w->findChild<QWidget*>(QStringLiteral("text3")), QStringLiteral("50"));
    };
    const auto con_descrizione = [data_importo](QWidget* w) {
        data_importo(w);
        utente::Sostituisci(w->findChild<QWidget*>(QStringLiteral("Text2")), QStringLiteral("Lavori"));
    };
    const auto con_unita = [con_descrizione](QWidget* w) {
        con_descrizione(w);
        auto* unita = w->findChild<QComboBox*>(QStringLiteral("Combo5"));
        ScegliDallElenco(unita, unita->itemText(0));
    };
    const auto tutte_le_unita = [con_descrizione](QWidget* w) {
        con_descrizione(w);
        utente::Clic(w->findChild<QPushButton*>(QStringLiteral("Command3")));
    };
    struct Caso {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* voce;  // an item of the list
        const char* altra; // an item of another kind: no entry of the list
        const char* registra;
        std::function<void(QWidget*)> prepara;
    } casi[] = {
        {"REGSPE", [] { return new REGSPE; }, "Pulizia scale", "Riparazione citofono", "Command1", con_descrizione},
        {"REGACCR", [] { return new REGACCR; }, "Rimborso assicurazione", "Pulizia scale", "Command1",
         con_descrizione},
        {"REGSPECO", [] { return new REGSPECO; }, "Riparazione citofono", "Rimborso individuale", "Command1",
         tutte_le_unita},
        {"REGSPEIN", [] { return new REGSPEIN; }, "Riparazione citofono", "Pulizia scale", "command1", con_unita},
        {"REGACCR2", [] { return new REGACCR2; }, "Rimborso individuale", "Riparazione citofono", "command1",
         con_unita},
    };
    for (const Caso& c : casi) {
        for (const char* digitata : {"Zzzq", c.altra}) {
            SCOPED_TRACE(std::string(c.finestra) + " " + digitata);
            const std::unique_ptr<QWidget> w(c.crea());
            utente::Attiva(w.get());
            MessaggiRegistrati messaggi;
            c.prepara(w.get());
            auto* voci = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
            auto* mostrata = w->findChild<QLabel*>(QStringLiteral("Label4"));
            ScegliDallElenco(voci, QString::fromUtf8(c.voce));
            ASSERT_FALSE(mostrata->text().isEmpty());

            // The item's name typed over, then Tab.
            utente::Clic(voci->lineEdit());
            utente::Premi(Qt::Key_End);
            utente::Premi(Qt::Key_Home, Qt::ShiftModifier);
            utente::Digita(QString::fromUtf8(digitata));
            utente::Premi(Qt::Key_Tab);
            EXPECT_FALSE(voci->hasFocus());
            EXPECT_EQ(voci->currentIndex(), -1);
            EXPECT_EQ(voci->currentText(), QString::fromUtf8(digitata));
            EXPECT_EQ(mostrata->text(), QString());
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QString());

            messaggi.azzera();
            utente::Clic(w->findChild<QPushButton*>(QLatin1String(c.registra)));
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{{QStringLiteral("La voce di spesa non risulta registrata"), 48,
                                                         QStringLiteral("Errore")}}));
            EXPECT_TRUE(voci->hasFocus());
            EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
            EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
            EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
            EXPECT_EQ(Contatore("mc"), 0);
        }
    }
}

} // namespace
} // namespace zp::test
