// The refusals of the registration and the change of a person, as the user
// meets them: he types, moves between the fields and the tabs, presses
// "&Registra" with its shortcut where he is, which takes the focus to the
// button as a click does; the message is shown and the window keeps what he
// typed and the tab he was on (the change of a person brings the first tab
// to the front).
#include "units/REGPROP.h"
#include "units/VARPROP.h"
#include "units/FixtureUnita.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace zp;
namespace utente = zp::test::utente;

namespace {

class MessaggiNominativiTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        MettiPersona(QStringLiteral("00052"), "Bianchi Anna");
    }

    static void Scheda(const CampiNominativo& campi, int indice)
    {
        QTabBar* barra = campi.TabPro1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
        QApplication::processEvents();
    }

    static void ScriviIn(QWidget* campo, const QString& testo)
    {
        utente::Clic(campo);
        utente::Premi(Qt::Key_A, Qt::ControlModifier);
        utente::Premi(Qt::Key_Delete);
        utente::Digita(testo);
    }
};

// What the user did before pressing "&Registra", and what he then sees.
struct CasoNominativo {
    const char* descrizione;
    std::function<void(QWidget& finestra, const CampiNominativo& campi, QComboBox* scelta)> prima;
    const char* messaggio;
    int scheda;  // the tab in front afterwards
};

void Verifica(QWidget& finestra, const CampiNominativo& campi, QComboBox* scelta, const CasoNominativo& c,
              const std::function<void()>& registra_altrove = {})
{
    SCOPED_TRACE(c.descrizione);
    utente::Attiva(&finestra);
    c.prima(finestra, campi, scelta);
    if (registra_altrove)
        registra_altrove();
    zp::test::MessaggiRegistrati msg;
    zp::test::PremiScorciatoia(finestra.findChild<QPushButton*>(QStringLiteral("Command1")));
    QApplication::processEvents();
    ASSERT_EQ(msg.testi(), QStringList{QString::fromUtf8(c.messaggio)});
    EXPECT_EQ(msg.ultimo().stile, 48);
    EXPECT_EQ(msg.ultimo().titolo, QString());
    EXPECT_EQ(campi.TabPro1->currentIndex(), c.scheda);
    // The shortcut took the focus to the button, as a click does.
    EXPECT_EQ(QApplication::focusWidget(), finestra.findChild<QPushButton*>(QStringLiteral("Command1")));
}

} // namespace

TEST_F(MessaggiNominativiTest, RegistrationRefusedWhereTheUserIs)
{
    const CasoNominativo casi[] = {
        {"empty name, the user on the telephone",
         [](QWidget&, const CampiNominativo& campi, QComboBox*) { ScriviIn(campi.text7, QStringLiteral("011 555")); },
         "Non è stata inserito il nominativo", 0},
        {"empty name, the user writing a note",
         [](QWidget&, const CampiNominativo& campi, QComboBox*) {
             Scheda(campi, 1);
             utente::Clic(campi.RichTextBox1);
             utente::Digita(QStringLiteral("Seconda casa"));
         },
         "Non è stata inserito il nominativo", 1},
    };
    for (const CasoNominativo& c : casi) {
        REGPROP w;
        Verifica(w, w.Campi(), nullptr, c);
        EXPECT_EQ(Tutti<DatiNominativo>("pp").size(), 1u);
    }

    // The name registered on another workstation while the user wrote the
    // note: the message at "&Registra", and the note stays in front.
    const CasoNominativo doppio = {
        "name registered meanwhile, the user writing a note",
        [](QWidget&, const CampiNominativo& campi, QComboBox*) {
            ScriviIn(campi.Text1, QStringLiteral("Rossi Mario"));
            Scheda(campi, 1);
            utente::Clic(campi.RichTextBox1);
            utente::Digita(QStringLiteral("Box 3"));
        },
        "Nominativo già registrato", 1};
    REGPROP w;
    Verifica(w, w.Campi(), nullptr, doppio,
             [this] { MettiPersona(QStringLiteral("00060"), "Rossi Mario"); });
    EXPECT_EQ(w.Campi().Text1->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w.Campi().RichTextBox1->toPlainText(), QStringLiteral("Box 3"));
    EXPECT_EQ(Tutti<DatiNominativo>("pp").size(), 2u);
}

TEST_F(MessaggiNominativiTest, ChangeRefusedShowsTheFirstTabAndLeavesTheFocus)
{
    const CasoNominativo casi[] = {
        {"name emptied, the user on the fiscal code",
         [](QWidget&, const CampiNominativo& campi, QComboBox* scelta) {
             zp::test::ScegliScrivendo(scelta, QStringLiteral("Bianchi Anna"));
             ScriviIn(campi.Text1, QString());
             utente::Clic(campi.Text6);
         },
         "Non è stata inserito il nominativo", 0},
        {"nobody chosen, the user on the fiscal code",
         [](QWidget&, const CampiNominativo& campi, QComboBox*) {
             ScriviIn(campi.Text1, QStringLiteral("Verdi Luca"));
             utente::Clic(campi.Text6);
         },
         "Non è stata inserito il nominativo", 0},
        {"nobody chosen, the user on the e-mail address",
         [](QWidget&, const CampiNominativo& campi, QComboBox*) {
             ScriviIn(campi.Text1, QStringLiteral("Verdi Luca"));
             ScriviIn(campi.text9, QStringLiteral("luca@example.it"));
         },
         "Non è stata inserito il nominativo", 0},
    };
    for (const CasoNominativo& c : casi) {
        VARPROP w;
        Verifica(w, w.Campi(), w.Scelta(), c);
        EXPECT_EQ(Tutti<DatiNominativo>("pp").at(QStringLiteral("00052")).nominativo, "Bianchi Anna");
    }

    // From the tab "Note" the first tab comes to the front.
    VARPROP w;
    utente::Attiva(&w);
    zp::test::ScegliScrivendo(w.Scelta(), QStringLiteral("Bianchi Anna"));
    ScriviIn(w.Campi().Text1, QString());
    Scheda(w.Campi(), 1);
    utente::Clic(w.Campi().RichTextBox1);
    zp::test::MessaggiRegistrati msg;
    zp::test::PremiScorciatoia(w.findChild<QPushButton*>(QStringLiteral("Command1")));
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("Non è stata inserito il nominativo")});
    EXPECT_EQ(w.Campi().TabPro1->currentIndex(), 0);
    EXPECT_EQ(Tutti<DatiNominativo>("pp").at(QStringLiteral("00052")).nominativo, "Bianchi Anna");
}
