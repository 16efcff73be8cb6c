// A text typed over the account or the fund chosen that names none of the
// list's entries chooses nothing: leaving the list empties what the window
// showed of it, the user's changes included, and "Registra", clicked or by
// its Alt letter, then writes nothing and says that nothing is chosen.
#include "FixtureTesoreria.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"
#include "treasury/VARCC.h"
#include "treasury/VARFON.h"
#include "treasury/VISCC.h"
#include "support/SceltaSovrascritta.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

using TestoSenzaContoTest = TesoreriaTest;

// How "Registra" is given once the text is typed.
enum class ComandoConto { TabPoiClic, TabPoiAlt, SoloAlt };

TEST_F(TestoSenzaContoTest, ATextNamingNoAccountOrFundEmptiesTheWindowAndWritesNothing)
{
    Conto(QStringLiteral("00051"), "Alfa", 10);
    Fondo("Alfa", 10);
    // What the archives hold of the account and the fund.
    const auto archivi = [this] {
        const DatiContoCorrente c = LeggiCC(QStringLiteral("00051"));
        const DatiFondo f = LeggiFon(QStringLiteral("Alfa"));
        return QStringList{QString::fromStdString(c.descrizione), QString::fromStdString(c.indirizzo),
                           QString::number(c.saldo_precedente), QString::number(f.saldo_precedente),
                           QString::number(Conta(QStringLiteral("cc"))), QString::number(Conta(QStringLiteral("fon")))};
    };
    const QStringList prima = archivi();
    struct Caso {
        const char* finestra;
        std::function<QWidget*()> crea;
        // After the choice: a change typed, that must not be written.
        std::function<void(QWidget*)> cambia;
        // What the window shows of the choice, each empty when nothing is.
        std::function<QStringList(QWidget*)> mostrato;
        const char* registra; // none: the window only shows
        const char* messaggio;
    } casi[] = {
        {"VARCC", [] { return new VARCC; },
         [](QWidget* w) { ScriviNelCampo(static_cast<VARCC*>(w)->modulo.Text2, QStringLiteral("Via Roma 1")); },
         [](QWidget* w) {
             const ModuloConto& m = static_cast<VARCC*>(w)->modulo;
             return QStringList{m.Text1->text(), m.Text2->text(),
                                m.text10->valore().isZero() ? QString() : m.text10->text()};
         },
         "command1", "Non è stato inserito nessun conto corrente"},
        {"VARFON", [] { return new VARFON; },
         [](QWidget* w) { ScriviNelCampo(static_cast<VARFON*>(w)->Text2, QStringLiteral("35")); },
         [](QWidget* w) {
             const CampoImporto* saldo = static_cast<VARFON*>(w)->Text2;
             return QStringList{saldo->valore().isZero() ? QString() : saldo->text()};
         },
         "command1", "Non è stato inserito nessun fondo"},
        {"VISCC", [] { return new VISCC; }, [](QWidget*) {},
         [](QWidget* w) {
             const auto* f = static_cast<VISCC*>(w);
             return QStringList{f->Label[1]->text(), f->Label[10]->text()};
         },
         nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        for (const ComandoConto comando : {ComandoConto::TabPoiClic, ComandoConto::TabPoiAlt, ComandoConto::SoloAlt}) {
            if (c.registra == nullptr && comando != ComandoConto::TabPoiClic) continue;
            SCOPED_TRACE(std::string(c.finestra) + " " + std::to_string(static_cast<int>(comando)));
            const std::unique_ptr<QWidget> w(c.crea());
            utente::Attiva(w.get());
            auto* lista = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
            utente::Clic(lista->lineEdit());
            utente::Digita(QStringLiteral("Alfa"));
            utente::Premi(Qt::Key_Return);
            ASSERT_EQ(lista->currentIndex(), 0);
            c.cambia(w.get());
            for (const QString& testo : c.mostrato(w.get()))
                ASSERT_FALSE(testo.isEmpty()) << c.mostrato(w.get()).join(u'|').toStdString();
            messaggi.azzera();

            // The choice typed over.
            ScriviSopraLaScelta(lista, QStringLiteral("Zzzq"));
            if (comando != ComandoConto::SoloAlt)
                TabSenzaScelta(lista, QStringLiteral("Zzzq"), [&] { return c.mostrato(w.get()); });
            if (c.registra != nullptr) {
                auto* registra = w->findChild<QPushButton*>(QLatin1String(c.registra));
                if (comando == ComandoConto::TabPoiClic)
                    utente::Clic(registra);
                else
                    PremiScorciatoia(registra);
                EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(c.messaggio)});
                EXPECT_TRUE(lista->hasFocus());
                EXPECT_EQ(c.mostrato(w.get()).join(QString()), QString());
            }
            EXPECT_EQ(archivi(), prima);
        }
    }
}

} // namespace
} // namespace zp::test
