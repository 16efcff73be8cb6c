// The generation of an extraordinary budget while another workstation works
// on the same period: what it changes in a unit meanwhile stays, and a
// budget it generated definitively meanwhile is not generated twice.
#include "FixtureStraordinario.h"

#include "budget/GENPREV.h"
#include "condominium/PianoRate.h"
#include "extraordinary/GENSTRA.h"
#include "extraordinary/GeneraStraordinario.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"
#include "support/ProcessiInsieme.h"
#include "support/RipristinoAltrove.h"
#include "support/Tastiera.h"

#include <QTest>
#include <functional>
#include <memory>
#include <unistd.h>

namespace zp::test {
namespace {

class GenerazioneConcorrente : public FixtureStraordinario {
protected:
    void SetUp() override
    {
        FixtureStraordinario::SetUp();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Facciata", "Generali", 1);
        Persona("00100", "Rossi Mario");
        Persona("00200", "Verdi Luca");
        Unita(1, 1, "A1", "00100", "", {{1, 600}});
        Unita(1, 2, "A2", "00100", "", {{1, 400}});
        // A line of the whole supercondominium whose buildings have no value
        // in its table: the engine says so and waits for the answer, while
        // the other workstation goes on (a definitive generation goes on
        // after it).
        Voce("Ponteggio", "Generali", 1, 100, 0, 0, 1);
        DatiStraordinario b;
        b.descrizione = "Facciata 2015";
        b.voci_spesa[0] = "Facciata";
        b.importi[0] = 1000;
        b.voci_spesa[1] = "Ponteggio";
        b.importi[1] = 50;
        Metti("bs", QStringLiteral("Facciata 2015"), b);
    }

    // Runs `altra_postazione` once, while the first message of the engine is
    // on screen.
    static void AlPrimoMessaggio(std::function<void()> altra_postazione)
    {
        ImpostaRispostaMessaggio([fatto = false, altra_postazione](const QString&, int16_t, const QString&) mutable {
            if (!fatto) altra_postazione();
            fatto = true;
            return int16_t(1);
        });
    }

    static PianoGenerazione UnaRata()
    {
        PianoGenerazione p;
        p.numero_rate = 1;
        p.date[1] = QStringLiteral("20150131");
        p.euro = true;
        return p;
    }
};

TEST_F(GenerazioneConcorrente, ANewOwnerGivenMeanwhileStaysAndTheUnitGetsItsTotals)
{
    AlPrimoMessaggio([] {
        DatiUnita u = Tutti<DatiUnita>("edi").at(QStringLiteral("01002"));
        u.codice_proprietario = "00200";
        Metti("edi", QStringLiteral("01002"), u);
    });
    ASSERT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"), UnaRata(), false), EsitoStraordinario::Fatta);
    const DatiUnita u = Tutti<DatiUnita>("edi").at(QStringLiteral("01002"));
    EXPECT_EQ(u.codice_proprietario, "00200");
    EXPECT_DOUBLE_EQ(u.straordinario_proprietario, 400);
}

TEST_F(GenerazioneConcorrente, ABudgetGeneratedMeanwhileByAnotherWorkstationIsNotGeneratedTwice)
{
    AlPrimoMessaggio([] {
        DatiStraordinario b = Tutti<DatiStraordinario>("bs").at(QStringLiteral("Facciata 2015"));
        b.definitivo = 1;
        Metti("bs", QStringLiteral("Facciata 2015"), b);
    });
    EXPECT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"), UnaRata(), true),
              EsitoStraordinario::GiaDefinitivo);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01002")).straordinario_proprietario, 0);
}

// Another workstation changes the budget's lines, or deletes the budget,
// after the generation read them: nothing is generated, and it is said.
TEST_F(GenerazioneConcorrente, ABudgetChangedOrDeletedMeanwhileIsNotGenerated)
{
    struct Caso {
        const char* nome;
        bool cancella;
        QString detto;
    };
    const Caso casi[] = {
        {"lines changed", false,
         QStringLiteral("Il bilancio straordinario non è stato generato: nel frattempo le sue voci sono state variate "
                        "da un'altra postazione. Ripetere la generazione.")},
        {"deleted", true,
         QStringLiteral("Il bilancio straordinario non è stato generato: nel frattempo è stato cancellato da "
                        "un'altra postazione")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const DatiStraordinario prima = Tutti<DatiStraordinario>("bs").at(QStringLiteral("Facciata 2015"));
        std::vector<QString> detti;
        const bool cancella = c.cancella;
        ImpostaRispostaMessaggio([&detti, cancella, prima](const QString& testo, int16_t, const QString&) {
            if (detti.empty()) {
                if (cancella) {
                    int32_t h = 0;
                    ApriArchivio(NomeArchivio(QStringLiteral("bs")), h);
                    Cancella(h, QStringLiteral("Facciata 2015"));
                    ChiudiArchivio(h);
                } else {
                    DatiStraordinario b = prima;
                    b.importi[0] = 2000;
                    Metti("bs", QStringLiteral("Facciata 2015"), b);
                }
            }
            detti.push_back(testo);
            return int16_t(1);
        });
        EXPECT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"), UnaRata(), true),
                  EsitoStraordinario::Cambiato);
        ImpostaRispostaMessaggio(nullptr);
        ASSERT_FALSE(detti.empty());
        EXPECT_EQ(detti.back(), c.detto);
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01001")).straordinario_proprietario, 0);
        const auto bilanci = Tutti<DatiStraordinario>("bs");
        if (!c.cancella) {
            ASSERT_EQ(bilanci.count(QStringLiteral("Facciata 2015")), 1u);
            EXPECT_EQ(bilanci.at(QStringLiteral("Facciata 2015")).definitivo, 0);
            EXPECT_EQ(bilanci.at(QStringLiteral("Facciata 2015")).importi[0], 2000);
        } else {
            EXPECT_EQ(bilanci.count(QStringLiteral("Facciata 2015")), 0u) << "a deleted budget written back";
        }
        Metti("bs", QStringLiteral("Facciata 2015"), prima);
    }
}

// While the box that says the lines were changed meanwhile is open, the
// generation holds nothing: another workstation takes the period alone at
// once.
TEST_F(GenerazioneConcorrente, WhileTheLinesChangedBoxIsOpenNothingIsHeld)
{
    const DatiStraordinario prima = Tutti<DatiStraordinario>("bs").at(QStringLiteral("Facciata 2015"));
    const std::string edi = NomeArchivio(QStringLiteral("edi")).toStdString();
    const QString variate = QStringLiteral("Il bilancio straordinario non è stato generato: nel frattempo le sue voci "
                                           "sono state variate da un'altra postazione. Ripetere la generazione.");
    QStringList detti;
    std::vector<int> altra;
    ImpostaRispostaMessaggio([&](const QString& testo, int16_t, const QString&) {
        if (detti.empty()) {
            DatiStraordinario b = prima;
            b.importi[0] = 2000;
            Metti("bs", QStringLiteral("Facciata 2015"), b);
        }
        if (testo == variate)
            altra = ProcessiInsieme({[edi] {
                vmx::TenutaGestioni tenuta;
                return int(tenuta.Prendi({edi}, "il ripristino di un backup"));
            }});
        detti << testo;
        return int16_t(1);
    });
    EXPECT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"), UnaRata(), true), EsitoStraordinario::Cambiato);
    ImpostaRispostaMessaggio(nullptr);
    ASSERT_FALSE(detti.isEmpty());
    EXPECT_EQ(detti.back(), variate);
    EXPECT_EQ(altra, std::vector<int>{0}) << "the other workstation waited for the box and was refused";
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
}

// The generation clicked in its window when the budget chosen was deleted
// meanwhile at another workstation, while another workstation's generation
// of the ordinary budget is committing, or while another workstation's
// restore holds the period: the user is told once, in words, and nothing is
// written.
TEST_F(GenerazioneConcorrente, AGenerationRefusedIsToldOnceInWords)
{
    RegistraTutteLeFinestre();
    // The budget's lines are all allocated: no warning comes first.
    DatiStraordinario b = Tutti<DatiStraordinario>("bs").at(QStringLiteral("Facciata 2015"));
    b.voci_spesa[1] = "";
    b.importi[1] = 0;
    Metti("bs", QStringLiteral("Facciata 2015"), b);
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    TempDir copie;
    const QString dati = cartella_dati;
    const QString zip = QString::fromStdString(copie.path()) + QStringLiteral("copia.zip");
    RipristinoAltrove ripristino;
    // The ordinary budget's generation of another workstation, halted at the
    // first sync of its commit where it holds the units.
    Riga(0, "Pulizia", "Facciata", 1000);
    std::unique_ptr<PostazioneFiglia> generazione;
    const auto ferma_generazione = [&generazione] {
        for (int sync = 1;; ++sync) {
            ChiudiArchivio(arch_pr);
            ChiudiArchivio(arch_condo);
            arch_pr = arch_condo = 0;
            generazione = std::make_unique<PostazioneFiglia>(3);
            generazione->Avvia([](PostazioneFiglia&) {
                Apri_condo();
                ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
                return GeneraPreventivo(false, false, {}) == EsitoGenerazione::Fatta ? 0 : 1;
            }, sync);
            ASSERT_TRUE(generazione->Fermo()) << "the generation never held the units: " << generazione->come;
            Apri_condo();
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            int32_t h = 0;
            if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), h) != 0)
                return;
            ChiudiArchivio(h);
            // The units were free at this sync only if the generation is still
            // there, halted: one that ended meanwhile let them go by dying
            // (nothing here signals it before it is let go).
            if (generazione->Terminato()) {
                generazione->Fine();
                FAIL() << "the generation halted at sync " << sync << " ended meanwhile: " << generazione->come;
            }
            generazione->Continua();
            ASSERT_EQ(generazione->Fine(), 0) << generazione->come;
        }
    };
    struct Caso {
        const char* nome;
        std::function<void()> altra_postazione; // run once the budget is chosen
        QString detto;
    };
    const Caso casi[] = {
        {"deleted",
         [] {
             int32_t h = 0;
             ApriArchivio(NomeArchivio(QStringLiteral("bs")), h);
             Cancella(h, QStringLiteral("Facciata 2015"));
             ChiudiArchivio(h);
         },
         QStringLiteral("Il bilancio straordinario non è stato generato: nel frattempo è stato cancellato da "
                        "un'altra postazione")},
        {"another generation", [&] { ASSERT_NO_FATAL_FAILURE(ferma_generazione()); },
         QStringLiteral("L'archivio \"edificio\" è in uso da un'altra postazione di lavoro. L'operazione non è stata "
                        "eseguita: riprovare tra qualche istante.")},
        {"restore",
         [&] { ASSERT_NO_FATAL_FAILURE(ripristino.Ferma(dati, zip, NomeArchivio(QStringLiteral("bs")))); },
         QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il ripristino di un backup. "
                        "L'operazione non è stata eseguita: riprovare quando avrà terminato.")
             .arg(QString::fromLatin1(macchina))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Metti("bs", QStringLiteral("Facciata 2015"), b);
        Esegui_comando(QStringLiteral("bmf2"));
        auto* w = qobject_cast<GENSTRA*>(Finestra(QStringLiteral("GENSTRA")));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        ScegliDallElenco(w->Combo2, QStringLiteral("Facciata 2015"));
        ScriviNelCampo(w->piano->Text200(), QStringLiteral("31012015"));
        QTest::keyClick(w->piano->Text200(), Qt::Key_Tab);
        ASSERT_NO_FATAL_FAILURE(c.altra_postazione());
        messaggi.azzera();
        Clicca(w->command1);
        EXPECT_EQ(messaggi.testi(), QStringList{c.detto});
        delete w;
        if (generazione) {
            generazione->Continua();
            EXPECT_EQ(generazione->Fine(), 0) << generazione->come;
            generazione.reset();
        }
    }
    EXPECT_EQ(ripristino.Riprendi(), 0);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01001")).straordinario_proprietario, 0);
}

} // namespace
} // namespace zp::test
