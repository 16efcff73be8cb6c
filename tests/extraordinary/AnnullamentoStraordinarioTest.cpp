// The cancellation of an extraordinary budget with its instalments.
#include "FixtureStraordinario.h"

#include "extraordinary/ANNSTRA.h"
#include "extraordinary/GeneraStraordinario.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Drives the ANNSTRA window with real clicks and checks which records of the "bs" and "sd"
// archives outlive a cancellation. The helpers write budgets and due rows straight into the
// archives, tied together only by the description: it is the budget's key and the reference its
// instalments carry. One test walks refusal, consent and a budget never generated, each step
// starting from what the previous one left. The other changes the archives from inside the message
// handler, between the question and its answer. In both, the records must be in place before the
// window is created and its list is used.
class AnnullamentoStraordinarioTest : public FixtureStraordinario {
protected:
    static void BilancioAnn(const char* descrizione, int16_t definitivo)
    {
        DatiStraordinario b;
        b.descrizione = descrizione;
        b.definitivo = definitivo;
        b.voci_spesa[0] = "Tetto";
        b.importi[0] = 100;
        Metti("bs", QString::fromUtf8(descrizione), b);
    }
    // The key is n padded to eight digits, so 1 becomes "00000001"; the expected lists further
    // down use this form.
    static void RigaSd(int n, int16_t tipo, const char* riferimento)
    {
        DatiScadenza r;
        r.tipo = tipo;
        r.riferimento_straordinario = riferimento;
        r.addebito = 10;
        Metti("sd", QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), r);
    }
};

TEST_F(AnnullamentoStraordinarioTest, CancellaIlBilancioESoloLeSueRate)
{
    BilancioAnn("Tetto", 1);
    BilancioAnn("Tetto nord", 1);
    BilancioAnn("Prova", 0);
    RigaSd(1, TipoScadenza_RataStraordinario, "Tetto");
    RigaSd(2, TipoScadenza_RataStraordinario, "Tetto nord"); // shares a beginning: stays
    // Same reference as the instalments but another type, so matching on the reference alone would
    // wrongly delete it.
    RigaSd(3, 4, "Tetto");                                   // a payment: stays
    RigaSd(4, TipoScadenza_RataStraordinario, "Tetto");
    RigaSd(5, 1, "");

    RegistraTutteLeFinestre();
    auto* w = new ANNSTRA;
    MostraPerClic(w);
    Clicca(w->command1); // nothing chosen: nothing happens
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_EQ(w->combo2->count(), 3);

    struct Caso {
        const char* bilancio;
        int16_t risposta;
        // A null question means the text is not compared, only that exactly one message appeared.
        const char* domanda;
        std::vector<QString> sd_rimaste;
        int bilanci_rimasti;
    };
    // The cases are cumulative, so their order matters: refusing (7) leaves five rows and three
    // budgets, consenting (6) removes rows 1 and 4 with "Tetto", and "Prova" then goes without
    // touching any row.
    const Caso casi[] = {
        {"Tetto", 7, "Il bilancio straordinario è stato generato in modo definitivo. Verranno cancellate anche tutte "
                     "le scadenze generate. Confermare l'operazione.",
         {"00000001", "00000002", "00000003", "00000004", "00000005"}, 3},
        {"Tetto", 6, nullptr, {"00000002", "00000003", "00000005"}, 2},
        {"Prova", 6, "Cancellare il bilancio straordinario?", {"00000002", "00000003", "00000005"}, 1},
    };
    for (const Caso& c : casi) {
        messaggi.azzera();
        ScegliDallElenco(w->combo2, QString::fromUtf8(c.bilancio));
        // The answer has to be ready before the click, because the question is asked and answered
        // while the click is being handled.
        messaggi.rispondi(c.risposta);
        Clicca(w->command1);
        ASSERT_EQ(messaggi.conta(), 1) << c.bilancio;
        if (c.domanda) EXPECT_EQ(messaggi.ultimo().testo, QString::fromUtf8(c.domanda));
        std::vector<QString> chiavi;
        for (const auto& [k, r] : Tutti<DatiScadenza>("sd"))
            chiavi.push_back(k);
        EXPECT_EQ(chiavi, c.sd_rimaste) << c.bilancio;
        EXPECT_EQ(static_cast<int>(Tutti<DatiStraordinario>("bs").size()), c.bilanci_rimasti);
        EXPECT_EQ(w->combo2->count(), c.bilanci_rimasti);
        if (c.risposta == 6) EXPECT_EQ(w->combo2->currentIndex(), -1);
    }
    delete w;
}

// The user is asked to delete a budget not yet generated; before the answer
// another workstation generates it definitively. Deleting the budget then
// would leave its instalments without it: nothing is deleted and the user
// is told; asked again, the budget goes with its instalments.
TEST_F(AnnullamentoStraordinarioTest, UnBilancioGeneratoNelFrattempoNonLasciaRateSenzaBilancio)
{
    // The two units weigh 600 and 400 in table 1, so the 1000 of the budget falls on both and a
    // single instalment date yields two rows.
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Facciata", "Generali", 1);
    Persona("00100", "Rossi Mario");
    Unita(1, 1, "A1", "00100", "", {{1, 600}});
    Unita(1, 2, "A2", "00100", "", {{1, 400}});
    DatiStraordinario b;
    b.descrizione = "Facciata 2015";
    b.voci_spesa[0] = "Facciata";
    b.importi[0] = 1000;
    Metti("bs", QStringLiteral("Facciata 2015"), b);

    RegistraTutteLeFinestre();
    auto w = std::make_unique<ANNSTRA>();
    MostraPerClic(w.get());
    w->combo2->setCurrentIndex(w->combo2->findText(QStringLiteral("Facciata 2015")));
    QStringList testi;
    // The handler runs while the question is open, so generating here puts the other workstation's
    // work exactly between the window's first check and its deletion.
    ImpostaRispostaMessaggio([&testi](const QString& testo, int16_t, const QString&) -> int16_t {
        testi << testo;
        if (testo == QStringLiteral("Cancellare il bilancio straordinario?")) {
            PianoGenerazione p;
            // Dates count from 1: the single instalment takes slot 1.
            p.numero_rate = 1;
            p.date[1] = QStringLiteral("20150131");
            p.euro = true;
            EXPECT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"), p, true), EsitoStraordinario::Fatta);
        }
        return 6;
    });
    Clicca(w->command1);
    // The handler refers to a local list, so it is removed once the click is over.
    ImpostaRispostaMessaggio(nullptr);
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Cancellare il bilancio straordinario?"),
                                  QStringLiteral("Il bilancio straordinario è stato appena generato in modo definitivo "
                                                 "da un'altra postazione: non è stato cancellato. Ripetere "
                                                 "l'operazione per cancellarlo insieme alle scadenze generate.")}));
    EXPECT_EQ(Tutti<DatiStraordinario>("bs").size(), 1u);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 2u); // one per unit
    EXPECT_EQ(w->combo2->count(), 1);

    MessaggiRegistrati di_nuovo; // the questions answered Yes again
    // The budget is not chosen again: the refused attempt left it selected, and this time the
    // question is the one for a definitive budget.
    Clicca(w->command1);
    ASSERT_EQ(di_nuovo.conta(), 1);
    EXPECT_EQ(di_nuovo.ultimo().testo,
              QStringLiteral("Il bilancio straordinario è stato generato in modo definitivo. Verranno cancellate "
                             "anche tutte le scadenze generate. Confermare l'operazione."));
    EXPECT_TRUE(Tutti<DatiStraordinario>("bs").empty());
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(w->combo2->count(), 0);
}

} // namespace
} // namespace zp::test
