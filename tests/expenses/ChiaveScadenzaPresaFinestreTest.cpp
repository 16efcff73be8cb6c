// The individual registrations when the ledger already holds a row at the
// key its counter gives next (written by hand, or left by an old copy of the
// archive): the charges go past it, the registration is written whole and
// names them, and the user sees no message.
#include "FixtureSpese.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPEIN.h"
#include "expenses/SpeseCollettive.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <functional>

namespace zp::test {
namespace {

class ChiaveScadenzaPresa : public FixtureSpese {};

// Fills REGSPEIN as a user does for 100,00 on the first unit (owner and
// tenant, 60 % and 40 %), with the supplier, paid from the bank account.
void CompilaSpesaIndividuale(REGSPEIN& w)
{
    utente::Attiva(&w);
    utente::Sostituisci(w.Text1, QStringLiteral("10/03/2024"));
    ScegliDallElenco(w.Combo5, w.Combo5->itemText(0));
    ScegliScrivendo(w.Combo1, QStringLiteral("Riparazione citofono"));
    utente::Sostituisci(w.text3, QStringLiteral("100"));
    utente::Sostituisci(w.Text2, QStringLiteral("Citofono"));
    ScegliDallElenco(w.Combo3, QStringLiteral("Idraulica Rossi"));
    Clicca(w.Option3);
    ScegliDallElenco(w.Combo4, QStringLiteral("Banca Sella"));
}

TEST_F(ChiaveScadenzaPresa, TheChargesGoPastARowAtTheCountersNextKeyAndTheRegistrationIsWrittenWhole)
{
    struct Caso {
        const char* finestra;
        // Opens the window, fills it as a user does for 100,00 on the unit
        // with owner and tenant (60 % and 40 %), and presses Alt+R.
        std::function<void()> registra;
        int16_t tipo_movimento;
        int16_t tipo_scadenza;
        double cassa;          // the cash total afterwards (500 before)
        std::size_t righe_sf;  // supplier's rows written
        std::size_t righe_mcc; // account movements written
    };
    const std::vector<Caso> casi = {
        {"REGSPEIN",
         [] {
             REGSPEIN w;
             CompilaSpesaIndividuale(w);
             PremiScorciatoia(w.command1);
         },
         TipoMovimento_SpesaIndividuale, TipoScadenza_Addebito, 400, 2, 1},
        {"REGACCR2",
         [] {
             REGACCR2 w;
             utente::Attiva(&w);
             utente::Sostituisci(w.Text1, QStringLiteral("10/03/2024"));
             ScegliDallElenco(w.Combo5, w.Combo5->itemText(0));
             ScegliScrivendo(w.Combo1, QStringLiteral("Rimborso individuale"));
             utente::Sostituisci(w.text3, QStringLiteral("100"));
             utente::Sostituisci(w.Text2, QStringLiteral("Rimborso"));
             PremiScorciatoia(w.command1); // into the cash ("entrate", as it opens)
         },
         TipoMovimento_AccreditoIndividuale, TipoScadenza_Accredito, 600, 0, 0},
        {"REGSPECO",
         [] {
             REGSPECO w;
             utente::Attiva(&w);
             utente::Sostituisci(w.Text1, QStringLiteral("10/03/2024"));
             utente::Sostituisci(w.text3, QStringLiteral("100"));
             utente::Sostituisci(w.Text2, QStringLiteral("Disinfestazione"));
             ScegliScrivendo(w.Combo1, QStringLiteral("Riparazione citofono"));
             ClicRiga(w.List1, 0); // the unit with a tenant alone
             ASSERT_EQ(w.Label9->text(), QStringLiteral("100,00"));
             PremiScorciatoia(w.Command1);
         },
         TipoMovimento_SpesaIndividualeCollettiva, TipoScadenza_Addebito, 400, 0, 0},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        // A period of its own for each window, its counters at 0.
        ChiudiArchivio(arch_pr);
        codice_condominio = QString::number(401 + n++);
        Prepara();
        DatiScadenza altrui{};
        altrui.descrizione = "riga scritta fuori dal contatore";
        altrui.tipo = TipoScadenza_Manuale;
        Metti("sd", QStringLiteral("00000001"), altrui);

        MessaggiRegistrati messaggi;
        c.registra();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();

        // One registration, under the first number.
        const auto mc = Tutti<DatiMovimento>("mc");
        ASSERT_EQ(mc.size(), 1u);
        const auto& [chiave, m] = mc.front();
        EXPECT_EQ(chiave, QStringLiteral("00000001"));
        EXPECT_EQ(m.tipo, c.tipo_movimento);
        // Its charges past the row found there, named by it and naming it.
        EXPECT_EQ(m.numero_scadenza, "00001001");
        EXPECT_EQ(m.numero_scadenza_bis, "00001002");
        const auto sd = Tutti<DatiScadenza>("sd");
        ASSERT_EQ(sd.size(), 3u);
        EXPECT_EQ(sd[0].first, QStringLiteral("00000001"));
        EXPECT_EQ(sd[0].second.descrizione, altrui.descrizione);
        EXPECT_EQ(sd[0].second.tipo, TipoScadenza_Manuale);
        EXPECT_EQ(sd[0].second.numero_movimento, "");
        const struct {
            const char* chiave;
            const char* persona;
            int16_t soggetto;
            double quota;
        } quote[] = {{"00001001", "00001", 1, 60}, {"00001002", "00002", 2, 40}};
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& [k, s] = sd[i + 1];
            EXPECT_EQ(k, QLatin1String(quote[i].chiave));
            EXPECT_EQ(s.tipo, c.tipo_scadenza);
            EXPECT_EQ(s.codice_nominativo, quote[i].persona);
            EXPECT_EQ(s.soggetto, quote[i].soggetto);
            EXPECT_EQ(s.addebito + s.accredito, quote[i].quota);
            EXPECT_EQ(s.numero_movimento, "00000001");
        }
        // The books add up: the shares make the amount, the cash moved by it
        // with its one row, and each counter covers the numbers it gave.
        EXPECT_EQ(m.dare + m.avere, 100);
        EXPECT_EQ(m.numero_movimento_cassa, "00000001");
        EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), 1u);
        EXPECT_EQ(SaldoCassa(), c.cassa);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>("sf").size(), c.righe_sf);
        EXPECT_EQ(Tutti<DatiMovimentoConto>("mcc").size(), c.righe_mcc);
        EXPECT_EQ(Contatore("mc"), 1);
        EXPECT_EQ(Contatore("mca"), 1);
        EXPECT_EQ(Contatore("sd"), 1002);
    }
}

// The registration's own key and the one 1000 past it both taken: one box
// says so in words, nothing is written, no balance moves and the form is
// kept; registering again goes on past them.
TEST_F(ChiaveScadenzaPresa, ARegistrationWhoseKeysAreTakenIsToldInOneBoxAndWritesNothing)
{
    DatiMovimento altrui{};
    altrui.descrizione = "riga scritta fuori dal contatore";
    Metti("mc", QStringLiteral("00000001"), altrui);
    Metti("mc", QStringLiteral("00001001"), altrui);
    const double banca = SaldoConto("00001");

    REGSPEIN w;
    CompilaSpesaIndividuale(w);
    MessaggiRegistrati messaggi;
    PremiScorciatoia(w.command1);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Impossibile registrare: nell'archivio \"movimenti spese\" i numeri \"00000001\" e "
                                  "\"00001001\" dati dal contatore (ognuno 1000 oltre il precedente) sono già usati "
                                  "da altri dati, scritti oltre il contatore (a mano, o lasciati da una vecchia copia "
                                  "dell'archivio). L'operazione non è stata eseguita: nessun dato è stato scritto. "
                                  "Ripetendola, il contatore darà un numero successivo."),
                   48, QStringLiteral("Errore")}}));
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
    EXPECT_EQ(SaldoCassa(), 500);
    EXPECT_EQ(SaldoConto("00001"), banca);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Citofono"));

    messaggi.azzera();
    PremiScorciatoia(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 3u);
    EXPECT_EQ(mc.back().first, QStringLiteral("00001002"));
    EXPECT_EQ(mc.back().second.descrizione.substr(0, 8), "Citofono");
    EXPECT_EQ(SaldoCassa(), 400);
}

} // namespace
} // namespace zp::test
