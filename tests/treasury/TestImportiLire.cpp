// The amounts of a lira period have no decimals: their fields never show a
// comma, whether it is typed, comes from the keypad's decimal key or is
// pasted; the comma is refused as it comes, with a beep, and leaving the
// field tells nothing. In a euro period the same fields take two decimals:
// a third is refused as it comes, with a beep (a paste that brings one is
// refused whole), and leaving the field tells nothing either.
#include "FixtureTesoreria.h"

#include "platform/widgets/CampoImporto.h"
#include "slips/BOLL4.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "treasury/REGFON.h"
#include "treasury/REGMOVCC.h"
#include "treasury/VARCASSA.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

using ImportiLireTest = TesoreriaTest;

// A window of the treasury and its amount field.
struct FinestraImportoLire {
    const char* nome;
    std::function<QWidget*()> apri;
    std::function<CampoImporto*(QWidget*)> campo;
};

// How the amount reaches the field.
enum class ModoVirgola { Digitata, Tastierino, Incollata };

TEST_F(ImportiLireTest, AnAmountFieldTakesACommaOnlyInAEuroPeriod)
{
    Conto(QStringLiteral("00052"), "Banca");
    const FinestraImportoLire finestre[] = {
        {"REGMOVCC Dare", [] { return new REGMOVCC; }, [](QWidget* w) { return static_cast<REGMOVCC*>(w)->text3; }},
        {"VARCASSA Importo", [] { return new VARCASSA; }, [](QWidget* w) { return static_cast<VARCASSA*>(w)->Text1; }},
        {"REGFON Saldo precedente gestione", [] { return new REGFON; },
         [](QWidget* w) { return static_cast<REGFON*>(w)->Text2; }},
        {"BOLL4 Importo", [] { return new BOLL4; }, [](QWidget* w) { return static_cast<BOLL4*>(w)->Text2(); }},
    };
    const struct {
        ModoVirgola modo;
        const char* nome;
        int euro;
        const char* testo;     // typed (the comma from the keypad's key) or pasted
        const char* mostrato;  // as it is typed
        const char* lasciato;  // once the field is left
        int beep;
    } casi[] = {
        {ModoVirgola::Digitata, "typed", 0, "12,5", "125", "125", 1},
        {ModoVirgola::Tastierino, "keypad", 0, "12,5", "125", "125", 1},
        {ModoVirgola::Incollata, "pasted", 0, "12,5", "0", "0", 1},
        {ModoVirgola::Digitata, "typed", 1, "12,5", "12,5", "12,50", 0},
        {ModoVirgola::Tastierino, "keypad", 1, "12,5", "12,5", "12,50", 0},
        {ModoVirgola::Incollata, "pasted", 1, "12,5", "12,5", "12,50", 0},
        {ModoVirgola::Digitata, "typed", 1, "12,345", "12,34", "12,34", 1},
        {ModoVirgola::Tastierino, "keypad", 1, "12,345", "12,34", "12,34", 1},
        {ModoVirgola::Incollata, "pasted", 1, "12,345", "0,00", "0,00", 1},
    };
    for (const FinestraImportoLire& f : finestre) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(f.nome) + ", " + c.nome + " " + c.testo + (c.euro ? ", euro" : ", lire"));
            gestione_euro = c.euro;
            std::unique_ptr<QWidget> w(f.apri());
            MostraPerClic(w.get());
            CampoImporto* campo = f.campo(w.get());
            ASSERT_TRUE(campo->isEnabled());
            ASSERT_EQ(campo->Valore(), Currency());
            // A click on the field, Ctrl+A: what is typed or pasted
            // replaces its text.
            QTest::mouseClick(campo, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), campo);
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            messaggi.azzera();
            switch (c.modo) {
            case ModoVirgola::Digitata: Digita(campo, QString::fromLatin1(c.testo)); break;
            case ModoVirgola::Tastierino:
                Digita(campo, QString::fromLatin1(c.testo).replace(u',', QLatin1Char(kTastoDecimale)));
                break;
            case ModoVirgola::Incollata: Incolla(campo, QString::fromLatin1(c.testo)); break;
            }
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.mostrato));
            EXPECT_EQ(messaggi.beep(), c.beep);
            QTest::keyClick(campo, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), campo);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.lasciato));
        }
    }
}

} // namespace
} // namespace zp::test
