// The budget's commands beside other workstations: what they tell while
// they hold the period record waits until they let it go, and a generation
// refused by another workstation's command is told once, in words.
#include "FixtureBilancio.h"

#include "budget/ANNPREV.h"
#include "budget/GENPREV.h"
#include "budget/REGPREV.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"
#include "support/ProcessiInsieme.h"
#include "support/RipristinoAltrove.h"

#include <QTimer>

#include <functional>

namespace zp::test {
namespace {

// What a command is told that finds its period consolidated by another
// workstation after this one chose it.
const QString kGestioneConsolidata =
    QStringLiteral("La gestione \"Gestione 2015\" è stata consolidata su un'altra postazione dopo che questa "
                   "postazione l'ha scelta: la registrazione non è stata eseguita e nessun dato è stato scritto. Va "
                   "registrata nella gestione successiva, dopo averla scelta: quanto si registra in una gestione già "
                   "consolidata non viene riportato nella successiva. Ripetuta qui, la registrazione sarà eseguita in "
                   "questa gestione.");

class RifiutiPreventivo : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Pulizie", "Generali", 1, 50, 50);
        Persona("00100", "Rossi Mario");
        Unita(1, 1, "Appartamento 1", "00100", "", {{1, 600}});
        Unita(1, 2, "Appartamento 2", "00100", "", {{1, 400}});
        Riga(0, "Pulizia", "Pulizie", 1000);
    }

    // Clicks the window's button as the user does; a modal window (the
    // cancellation) is driven from inside its own loop.
    static void Clic(const char* comando, const char* finestra, const std::function<QPushButton*(QWidget*)>& pulsante)
    {
        bool cliccato = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = Finestra(QLatin1String(finestra));
            if (!w || w->windowModality() == Qt::NonModal)
                return;
            MostraPerClic(w);
            Clicca(pulsante(w));
            cliccato = true;
            // Left open by a refusal: the user closes it.
            if (w->isVisible()) w->close();
        });
        Esegui_comando(QLatin1String(comando));
        if (!cliccato) {
            QWidget* w = Finestra(QLatin1String(finestra));
            ASSERT_NE(w, nullptr);
            MostraPerClic(w);
            Clicca(pulsante(w));
        }
    }
};

// One command of the budget that holds the period record around its group.
struct ComandoPreventivo {
    const char* nome;
    const char* comando;
    bool definitivo; // the budget generated definitively before
    std::function<QPushButton*(QWidget*)> pulsante;
    QStringList detti; // what the user is told, in order
};

class ConsolidataDetta : public RifiutiPreventivo, public ::testing::WithParamInterface<ComandoPreventivo> {};

// Another workstation consolidated the period after this one chose it: the
// command writes nothing and tells it once, in words. While that box is
// open, another workstation takes the period alone (as a restore or a
// consolidation does) at once: the box holds nothing.
TEST_P(ConsolidataDetta, WhileTheConsolidatedBoxIsOpenTheCommandHoldsNothing)
{
    const ComandoPreventivo& c = GetParam();
    DatiGestione g = LeggiGestione();
    g.consolidata = 1.0;
    g.preventivo_definitivo = c.definitivo ? 1.0 : 0.0;
    Gestione(g);
    if (c.definitivo) {
        DatiScadenza rata;
        rata.tipo = TipoScadenza_RataPreventivo;
        Metti("sd", QStringLiteral("00000001"), rata);
    }
    // What the commands write: the instalments, the lines, the flag.
    const auto scritto = [] {
        return std::to_string(Tutti<DatiScadenza>("sd").size()) + " dues, " +
               std::to_string(Tutti<DatiRigaPreventivo>("bp").size()) + " lines, definitive " +
               std::to_string(LeggiGestione().preventivo_definitivo);
    };
    const std::string prima = scritto();
    const std::string ges = NomeArchivio(QStringLiteral("ges")).toStdString();
    QStringList detti;
    std::vector<int> altra;
    ImpostaRispostaMessaggio([&](const QString& testo, int16_t stile, const QString&) -> int16_t {
        detti << testo;
        if (testo == kGestioneConsolidata)
            altra = ProcessiInsieme({[ges] {
                vmx::TenutaGestioni tenuta;
                return int(tenuta.Prendi({ges}, "il ripristino di un backup"));
            }});
        return RispostaAffermativa(stile);
    });
    ASSERT_NO_FATAL_FAILURE(Clic(c.comando, c.nome, c.pulsante));
    ImpostaRispostaMessaggio(nullptr);
    EXPECT_EQ(detti, c.detti);
    EXPECT_EQ(altra, std::vector<int>{0}) << "the other workstation waited for the box and was refused";
    EXPECT_EQ(scritto(), prima);
}

INSTANTIATE_TEST_SUITE_P(
    Comandi, ConsolidataDetta,
    ::testing::Values(
        ComandoPreventivo{"GENPREV", "amf2", false, [](QWidget* w) { return static_cast<GENPREV*>(w)->command1; },
                          {kGestioneConsolidata}},
        ComandoPreventivo{"ANNPREV", "amf6", true, [](QWidget* w) { return static_cast<ANNPREV*>(w)->command1; },
                          {QStringLiteral("Eliminare il bilancio preventivo?"),
                           QStringLiteral("Riconfermare la cancellazione?"), kGestioneConsolidata}},
        ComandoPreventivo{"REGPREV", "amf1", false, [](QWidget* w) { return static_cast<REGPREV*>(w)->Command3; },
                          {kGestioneConsolidata}}),
    [](const ::testing::TestParamInfo<ComandoPreventivo>& i) { return std::string(i.param.nome); });

// A generation clicked while another workstation's command is halted in
// the middle of its work on the period: a restore holding it alone, or
// another generation holding the period record. The user is told once, in
// words, and nothing is written.
TEST_F(RifiutiPreventivo, AGenerationRefusedByAnotherWorkstationIsToldOnceInWords)
{
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    const QString ripristino = QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il "
                                              "ripristino di un backup. L'operazione non è stata eseguita: riprovare "
                                              "quando avrà terminato.")
                                   .arg(QString::fromLatin1(macchina));
    TempDir copie;
    const QString dati = cartella_dati;
    const QString zip = QString::fromStdString(copie.path()) + QStringLiteral("copia.zip");
    {
        SCOPED_TRACE("a restore");
        RipristinoAltrove altra;
        ASSERT_NO_FATAL_FAILURE(altra.Ferma(dati, zip, NomeArchivio(QStringLiteral("ges"))));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(Clic("amf2", "GENPREV", [](QWidget* w) { return static_cast<GENPREV*>(w)->command1; }));
        EXPECT_EQ(messaggi.testi(), QStringList{ripristino});
        EXPECT_EQ(altra.Riprendi(), 0);
    }
    delete Finestra(QStringLiteral("GENPREV"));
    {
        SCOPED_TRACE("another generation");
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
        PostazioneFiglia altra(3);
        altra.Avvia([](PostazioneFiglia&) {
            Apri_condo();
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            return GeneraPreventivo(false, true, {}) == EsitoGenerazione::Fatta ? 0 : 1;
        }, 1);
        ASSERT_TRUE(altra.Fermo());
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(Clic("amf2", "GENPREV", [](QWidget* w) { return static_cast<GENPREV*>(w)->command1; }));
        EXPECT_EQ(messaggi.testi(),
                  QStringList{QStringLiteral("Il bilancio preventivo è in corso di elaborazione su un'altra "
                                             "postazione. Riprovare più tardi.")});
        ::kill(altra.pid, SIGCONT);
        EXPECT_EQ(altra.Fine(), 0);
    }
    // Generated once, by the other workstation.
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 1.0);
    EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi").at(QStringLiteral("01001")).preventivo_proprietario, 600);
}

} // namespace
} // namespace zp::test
