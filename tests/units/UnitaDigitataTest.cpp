// A text typed over the unit chosen that names none of the list's units
// chooses none: leaving the list empties what the window showed of the unit
// (its co-owners, its tenant's change), and "Registra", clicked or by its
// Alt letter, then writes nothing.
#include "units/FixtureSubentro.h"
#include "units/REGCOMP.h"
#include "units/SUBINQ.h"
#include "units/Unita.h"
#include "support/SceltaSovrascritta.h"

#include <QLineEdit>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

class UnitaDigitataTest : public FixtureSubentro {
protected:
    void SetUp() override
    {
        FixtureSubentro::SetUp();
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = "Appartamento";
        u.scala = "A";
        u.piano = "1";
        u.interno = "11";
        u.codice_proprietario = kRossi.toStdString();
        u.codice_inquilino = kVerdi.toStdString();
        u.codici_comproprietari[1] = kVerdi.toStdString();
        // The tenant's change already registered.
        u.subentro_inquilino = 1;
        u.data_subentro_inquilino = "20240301";
        u.codice_nuovo_inquilino = kBianchi.toStdString();
        Metti("edi", kUnita, u);
    }
};

// How "Registra" is given once the text is typed.
enum class ComandoUnita { TabPoiClic, TabPoiAlt, SoloAlt };

TEST_F(UnitaDigitataTest, ATextNamingNoUnitEmptiesTheWindowAndWritesNothing)
{
    const auto unita = [] { return Tutti<DatiUnita>("edi").at(kUnita); };
    const DatiUnita prima = unita();
    struct Caso {
        const char* finestra;
        std::function<QWidget*()> crea;
        // What the window shows of the unit, each empty when nothing is.
        std::function<QStringList(QWidget*)> mostrato;
    } casi[] = {
        {"REGCOMP", [] { return new REGCOMP; },
         [](QWidget* w) {
             const auto* lista = w->findChild<QListWidget*>(QStringLiteral("List1"));
             return QStringList{lista->count() > 0 ? lista->item(0)->text() : QString()};
         }},
        {"SUBINQ", [] { return new SUBINQ; },
         [](QWidget* w) {
             const auto* f = static_cast<SUBINQ*>(w);
             const QString data = f->Data()->displayText();
             return QStringList{f->Persone()->currentText(),
                                data == QStringLiteral("__/__/____") ? QString() : data};
         }},
    };
    for (const Caso& c : casi) {
        for (const ComandoUnita comando : {ComandoUnita::TabPoiClic, ComandoUnita::TabPoiAlt, ComandoUnita::SoloAlt}) {
            SCOPED_TRACE(std::string(c.finestra) + " " + std::to_string(static_cast<int>(comando)));
            const std::unique_ptr<QWidget> w(c.crea());
            utente::Attiva(w.get());
            MessaggiRegistrati m;
            auto* lista = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
            ASSERT_TRUE(lista->isEditable());
            utente::Clic(lista->lineEdit());
            utente::Digita(lista->itemText(0).left(4));
            utente::Premi(Qt::Key_Return);
            ASSERT_EQ(lista->currentIndex(), 0);
            for (const QString& testo : c.mostrato(w.get()))
                ASSERT_FALSE(testo.isEmpty()) << c.mostrato(w.get()).join(u'|').toStdString();

            // The unit typed over.
            ScriviSopraLaScelta(lista, QStringLiteral("Zzzq"));
            if (comando != ComandoUnita::SoloAlt)
                TabSenzaScelta(lista, QStringLiteral("Zzzq"), [&] { return c.mostrato(w.get()); });
            m.azzera();
            auto* registra = w->findChild<QPushButton*>(QStringLiteral("Command1"));
            if (comando == ComandoUnita::TabPoiClic)
                utente::Clic(registra);
            else
                PremiScorciatoia(registra);
            EXPECT_EQ(m.testi(), QStringList{QStringLiteral("Non è stata inserita l'unità")});
            EXPECT_EQ(c.mostrato(w.get()).join(QString()), QString());
            EXPECT_TRUE(vmx::Record(toRecord(unita())) == toRecord(prima)) << "the unit is not written";
        }
    }
}

} // namespace
} // namespace zp::test
