// An account or a fund chosen in the movement window, then deleted on
// another workstation before "&Registra": the user is told once, in words
// naming it, that it was deleted meanwhile; nothing is written, no number
// is taken, and the window keeps what was typed.
#include "FixtureTesoreria.h"
#include "platform/widgets/CampoImporto.h"
#include "support/ClicFinestra.h"
#include "support/AltraPostazione.h"
#include "treasury/REGMOVCC.h"
#include "treasury/REGMOVFO.h"
#include "treasury/Tesoreria.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace zp::test {
namespace {

class ContoScomparsoTest : public TesoreriaTest {};

// Describes one movement window so that a single test body can serve both. The accessors take a
// plain QWidget and cast it to the concrete class without a check, so in each row they must name
// the same class that crea builds. crea hands over ownership of the window; contatore and righe
// name the counter and the archive that must stay untouched.
struct FinestraMovimento {
    const char* nome;
    std::function<QWidget*()> crea;
    QComboBox* (*lista)(QWidget*);
    QLineEdit* (*dare)(QWidget*);
    QLineEdit* (*data)(QWidget*);
    QLineEdit* (*descrizione)(QWidget*);
    QPushButton* (*registra)(QWidget*);
    const char* scelto;
    std::function<bool()> cancella; // the other workstation's deletion
    const char* contatore;
    const char* righe;
    const char* detto;
};

TEST_F(ContoScomparsoTest, AnAccountOrFundDeletedAfterItWasChosenIsToldOnceInWords)
{
    // The name in scelto must agree with the seeded data, with the deletion and with the quoted
    // name in detto.
    const FinestraMovimento casi[] = {
        {"REGMOVCC", [] { return new REGMOVCC; }, [](QWidget* w) { return static_cast<REGMOVCC*>(w)->Combo1; },
         [](QWidget* w) -> QLineEdit* { return static_cast<REGMOVCC*>(w)->text3; },
         [](QWidget* w) -> QLineEdit* { return static_cast<REGMOVCC*>(w)->Text1; },
         [](QWidget* w) { return static_cast<REGMOVCC*>(w)->Text2; },
         [](QWidget* w) { return static_cast<REGMOVCC*>(w)->Command1; }, "Conto Nuovo",
         [] { return CancellaConto(QStringLiteral("00051"), QStringLiteral("Conto Nuovo")) == EsitoConto::Fatto; },
         "mcc", "mcc",
         "Il conto corrente \"Conto Nuovo\" non risulta più registrato: nel frattempo è stato cancellato da "
         "un'altra postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio con il ripristino "
         "di un backup). Nulla è stato registrato."},
        {"REGMOVFO", [] { return new REGMOVFO; }, [](QWidget* w) { return static_cast<REGMOVFO*>(w)->Combo1; },
         [](QWidget* w) -> QLineEdit* { return static_cast<REGMOVFO*>(w)->text3; },
         [](QWidget* w) -> QLineEdit* { return static_cast<REGMOVFO*>(w)->Text1; },
         [](QWidget* w) { return static_cast<REGMOVFO*>(w)->Text2; },
         [](QWidget* w) { return static_cast<REGMOVFO*>(w)->Command1; }, "Fondo lavori",
         [] { return CancellaFondo(QStringLiteral("Fondo lavori")) == EsitoFondo::Fatto; }, "mfo", "mfo",
         "Il fondo \"Fondo lavori\" non risulta più registrato: nel frattempo è stato cancellato da un'altra "
         "postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio con il ripristino di un "
         "backup). Nulla è stato registrato."},
    };
    // Both are created once, before the loop, because each case deletes only its own.
    Conto(QStringLiteral("00051"), "Conto Nuovo");
    Fondo("Fondo lavori");
    for (const FinestraMovimento& c : casi) {
        SCOPED_TRACE(c.nome);
        // Takes ownership of the raw pointer, so the window is destroyed at the end of the case
        // even when an expectation fails.
        std::unique_ptr<QWidget> w(c.crea());
        MostraPerClic(w.get());
        // The choice has to come before the deletion, while the name is still in the list.
        ScegliDallElenco(c.lista(w.get()), QString::fromUtf8(c.scelto));
        ScriviNelCampo(c.data(w.get()), QStringLiteral("01022024"));
        ScriviNelCampo(c.descrizione(w.get()), QStringLiteral("Accantonamento"));
        ScriviNelCampo(c.dare(w.get()), QStringLiteral("100"));
        // Another workstation deletes it now.
        EXPECT_EQ(AltraPostazione([&c] { return c.cancella() ? 0 : 1; }), 0);
        messaggi.azzera();
        Clicca(c.registra(w.get()));
        // The whole list is compared, so a second message would fail the test as well as a
        // different wording.
        EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                           {QString::fromUtf8(c.detto), 48, QStringLiteral("Errore")}}));
        EXPECT_EQ(Conta(QLatin1String(c.righe)), 0);
        // The counter was never used before, so 0 proves that no number was taken and then
        // abandoned.
        EXPECT_EQ(Contatore(QLatin1String(c.contatore)), 0);
        // The field formats the typed "100" as an amount, so the text kept is "100,00".
        EXPECT_EQ(c.dare(w.get())->text(), QStringLiteral("100,00"));
        EXPECT_EQ(c.descrizione(w.get())->text(), QStringLiteral("Accantonamento"));
    }
}

} // namespace
} // namespace zp::test
