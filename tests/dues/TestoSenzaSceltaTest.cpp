// A text typed over the person or the unit chosen that names none of the
// list's entries chooses nothing: leaving the list empties what the window
// showed of the choice (the person's dues and the due loaded, the unit's
// names), and "Registra", clicked or by its Alt letter, then writes nothing.
#include "dues/FixtureScadenze.h"
#include "dues/REGMORA.h"
#include "dues/REGSCAD.h"
#include "dues/REGSCAD2.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"
#include "support/SceltaSovrascritta.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

class TestoSenzaSceltaTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        // One unit, with an owner and a tenant.
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 1;
        Metti("edi", QStringLiteral("01001"), Unita("01", "Negozio", "B", "T", "2", "00001", "00002"));
        DatiVoceSpesa v;
        v.descrizione = "Interessi";
        v.tipo_voce = 1;
        Metti("spe", QStringLiteral("Interessi"), v);
        // An unpaid due of Rossi Mario's.
        MettiRiga("00000001", Riga("00001", "20240131", "Rata 1", TipoScadenza_RataPreventivo, 1000));
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    }
};

// A field's text replaced by `testo`, then Tab.
void CompilaCampo(QWidget* w, const char* nome, const char* testo)
{
    utente::Sostituisci(w->findChild<QWidget*>(QLatin1String(nome)), QString::fromUtf8(testo));
    utente::Premi(Qt::Key_Tab);
}

// How "Registra" is given once the text is typed.
enum class Comando { TabPoiClic, TabPoiAlt, SoloAlt };

TEST_F(TestoSenzaSceltaTest, ATextNamingNoPersonOrUnitEmptiesTheWindowAndWritesNothing)
{
    struct Caso {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* lista;
        const char* inizio; // typed, then Enter: chooses the entry it begins
        // The fields the command checks, filled: the choice is the one fault.
        std::function<void(QWidget*)> prepara;
        // After the choice: a due to charge picked.
        std::function<void(QWidget*)> dopo_scelta;
        // What the window shows of the choice, each empty when nothing is.
        std::function<QStringList(QWidget*)> mostrato;
        const char* registra;
        const char* messaggio;
    } casi[] = {
        {"REGMORA", [] { return new REGMORA; }, "combo1", "Ross",
         [](QWidget* w) {
             CompilaCampo(w, "text6", "10");
             utente::Clic(w->findChild<QComboBox*>(QStringLiteral("combo2")));
             utente::Digita(QStringLiteral("Interessi"));
             utente::Premi(Qt::Key_Tab);
         },
         [](QWidget* w) { utente::ClicRiga(static_cast<REGMORA*>(w)->List1, 0); },
         [](QWidget* w) {
             auto* f = static_cast<REGMORA*>(w);
             return QStringList{f->List1->count() > 0 ? f->List1->item(0)->text() : QString(),
                                f->text10->valore().isZero() ? QString() : f->text10->text(), f->Label9->text(),
                                f->text2->valore().isZero() ? QString() : f->text2->text(), f->text3->text(),
                                f->text4->text()};
         },
         "command1", "Non è stata selezionata nessuna scadenza"},
        {"REGSCAD2", [] { return new REGSCAD2; }, "Combo1", "Neg",
         [](QWidget* w) {
             CompilaCampo(w, "text1", "10022024");
             CompilaCampo(w, "text2", "Rimborso");
             CompilaCampo(w, "text3", "10");
         },
         [](QWidget*) {},
         [](QWidget* w) {
             auto* f = static_cast<REGSCAD2*>(w);
             return QStringList{f->Nomi[0]->text(), f->Nomi[1]->text()};
         },
         "command1", "Non è stato inserito l'immobile"},
        {"REGSCAD", [] { return new REGSCAD; }, "Combo1", "Neg",
         [](QWidget* w) { CompilaCampo(w, "text3", "10"); }, [](QWidget*) {},
         [](QWidget* w) {
             return QStringList{w->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                                w->findChild<QLabel*>(QStringLiteral("Label4"))->text()};
         },
         "Command1", "Non è stato inserito l'immobile"},
    };
    for (const Caso& c : casi) {
        for (const Comando comando : {Comando::TabPoiClic, Comando::TabPoiAlt, Comando::SoloAlt}) {
            SCOPED_TRACE(std::string(c.finestra) + " " + std::to_string(static_cast<int>(comando)));
            const std::unique_ptr<QWidget> w(c.crea());
            utente::Attiva(w.get());
            const size_t righe = Tutti<DatiScadenza>("sd").size();
            const size_t movimenti = Tutti<DatiMovimento>("mc").size();
            MessaggiRegistrati m;
            c.prepara(w.get());
            auto* lista = w->findChild<QComboBox*>(QLatin1String(c.lista));
            utente::Clic(lista->lineEdit());
            utente::Digita(QString::fromUtf8(c.inizio));
            utente::Premi(Qt::Key_Return);
            ASSERT_GE(lista->currentIndex(), 0);
            c.dopo_scelta(w.get());
            for (const QString& testo : c.mostrato(w.get()))
                ASSERT_FALSE(testo.isEmpty()) << c.mostrato(w.get()).join(u'|').toStdString();
            ASSERT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();

            // The choice typed over.
            ScriviSopraLaScelta(lista, QStringLiteral("Zzzq"));
            if (comando != Comando::SoloAlt)
                TabSenzaScelta(lista, QStringLiteral("Zzzq"), [&] { return c.mostrato(w.get()); });
            auto* registra = w->findChild<QPushButton*>(QLatin1String(c.registra));
            if (comando == Comando::TabPoiClic)
                utente::Clic(registra);
            else
                PremiScorciatoia(registra);
            EXPECT_EQ(m.testi(), QStringList{QString::fromUtf8(c.messaggio)});
            EXPECT_EQ(c.mostrato(w.get()).join(QString()), QString());
            EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), righe) << "no row written";
            EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), movimenti);
        }
    }
}

} // namespace
} // namespace zp::test
