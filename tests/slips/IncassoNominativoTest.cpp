// The receipt of several dues of one person, with and without its slip: a
// name typed over the person chosen that is nobody's chooses nobody. His
// dues go from the list as the list is left, and "Registra" then writes
// nothing, under that name or any other.
#include "dues/REGINC2.h"
#include "slips/IncassoFixture.h"
#include "slips/REGINC2T.h"

#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <functional>
#include <memory>

namespace zp::test {
namespace {

class IncassoNominativoTest : public IncassoFixture {};

TEST_F(IncassoNominativoTest, ANameTypedOverThePersonThatIsNobodysChoosesNobody)
{
    TreRate();
    struct Caso {
        const char* finestra;
        std::function<REGINC2*()> crea;
        std::function<void(QListWidget*, int)> scegli_riga; // a due chosen for the receipt
    } casi[] = {
        {"REGINC2", [] { return new REGINC2; }, [](QListWidget* l, int r) { ClicRiga(l, r); }},
        {"REGINC2T", [] { return new REGINC2T; }, [](QListWidget* l, int r) { SpuntaRiga(l, r); }},
    };
    // How the list of names is left: by Tab, or by a click on "Registra".
    for (const bool con_tab : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.finestra) + (con_tab ? " Tab" : " click"));
            const std::unique_ptr<REGINC2> w(c.crea());
            utente::Attiva(w.get());
            MessaggiRegistrati m;
            ScegliDallElenco(w->Combo4, QStringLiteral("Banca Sella"));
            if (auto* moduli = w->findChild<QComboBox*>(QStringLiteral("Combo2")))
                ScegliDallElenco(moduli, QStringLiteral("Ricevuta"));
            ScegliDallElenco(w->Combo1, QStringLiteral("Rossi Mario"));
            ASSERT_EQ(w->List1->count(), 3);
            c.scegli_riga(w->List1, 0);
            ASSERT_FALSE(w->Label7->text().isEmpty());

            // His name typed over.
            utente::Clic(w->Combo1->lineEdit());
            utente::Premi(Qt::Key_End);
            utente::Premi(Qt::Key_Home, Qt::ShiftModifier);
            utente::Digita(QStringLiteral("Zzzq"));
            if (con_tab) {
                utente::Premi(Qt::Key_Tab);
                EXPECT_EQ(w->List1->count(), 0) << "his dues go";
                EXPECT_EQ(w->Label3->text(), QString());
                EXPECT_EQ(w->Label7->text(), QString());
                EXPECT_EQ(w->Combo1->currentIndex(), -1);
                EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Zzzq"));
            }
            utente::Clic(w->Command1);
            EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
            EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
            EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
            EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 3u) << "no payment row";
            for (const auto& [chiave, due] : Tutti<DatiScadenza>("sd"))
                EXPECT_EQ(due.saldata, 0) << chiave.toStdString();
            EXPECT_EQ(stampe.conta(), 0);
        }
    }
}

} // namespace
} // namespace zp::test
