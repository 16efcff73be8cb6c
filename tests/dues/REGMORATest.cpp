// The window of the late-payment interest, driven with the keyboard and the
// mouse.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGMORA.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/ScritturaDuranteComando.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

class REGMORATest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        data_oggi = QStringLiteral("02/03/2024");
        DatiVoceSpesa v;
        v.descrizione = "Interessi";
        v.tipo_voce = 1;
        Metti("spe", QStringLiteral("Interessi"), v);
        v.descrizione = "Pulizia";
        v.tipo_voce = 0;
        Metti("spe", QStringLiteral("Pulizia"), v);
        MettiRiga("00000001", Riga("00001", "20240131", "Rata 1", TipoScadenza_RataPreventivo, 1000));
        // The second due is the tenant's: the interest charged shows whose
        // due it was computed on.
        MettiRiga("00000002", Riga("00001", "20240215", "Conguaglio", TipoScadenza_RataPreventivo, 600, 0,
                                   TipoPagante_Inquilino));
        MettiRiga("00000003", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 1000));
        MettiRiga("00000004", Riga("00001", "20240101", "Credito", TipoScadenza_SaldoPrecedenteProprietario, 0, 50));
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 4);
        RegistraFinestreScadenze();
        w = qobject_cast<REGMORA*>(MostraFinestra(QStringLiteral("REGMORA"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        utente::Attiva(w);
        // The person typed and confirmed with Enter.
        utente::Clic(w->combo1);
        utente::Digita(QStringLiteral("Rossi Mario"));
        utente::Premi(Qt::Key_Return);
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGMORA"));
        FixtureScadenze::TearDown();
    }

    // A field's text replaced by `testo`, then Tab.
    static void Compila(QWidget* campo, const QString& testo)
    {
        utente::Sostituisci(campo, testo);
        utente::Premi(Qt::Key_Tab);
    }

    // The item typed, then "&Registra" clicked.
    void Registra()
    {
        utente::Clic(w->combo2);
        utente::Digita(QStringLiteral("Interessi"));
        utente::Clic(w->command1);
    }

    // "&Registra" with no message: the interest due written under the next
    // key.
    DatiScadenza Registrata()
    {
        MessaggiRegistrati m;
        Registra();
        EXPECT_EQ(m.testi(), QStringList());
        DatiScadenza s;
        EXPECT_TRUE(Prendi("sd", QStringLiteral("00000005"), s));
        return s;
    }

    REGMORA* w = nullptr;
};

TEST_F(REGMORATest, ComputesAndRegistersTheInterestOfTheDueClicked)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione interessi di mora"));
    ASSERT_EQ(w->combo2->count(), 1);
    // Only the dues up to the cut-off date.
    ASSERT_EQ(w->List1->count(), 2);
    Compila(w->text6, QStringLiteral("10"));
    utente::ClicRiga(w->List1, 0);
    EXPECT_EQ(w->Label9->text(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(w->text3->text(), QStringLiteral("Interessi mora Rossi Mario"));
    // 31/01 to 02/03/2024: 31 days, 31 * 10 / 360 * 1000 / 100 = 8.6111...
    EXPECT_EQ(w->text2->text(), QStringLiteral("8,61"));
    const DatiScadenza s = Registrata();
    EXPECT_EQ(s.addebito, 8.61);
    EXPECT_EQ(s.interessi_mora, 1);
    EXPECT_EQ(s.soggetto, TipoPagante_Proprietario);
    EXPECT_EQ(s.descrizione, "Interessi mora ");
    const auto mov = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].second.avere, 8.61);
    EXPECT_EQ(mov[0].second.voce_spesa, "Interessi");
    // Ready again: the amount is 0, so a second press is refused.
    MessaggiRegistrati m;
    utente::Clic(w->command1);
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stato inserito l'importo"));
}

TEST_F(REGMORATest, TheDueChosenWithTheArrowKeysIsTheOneCharged)
{
    Compila(w->text6, QStringLiteral("10"));
    utente::ClicRiga(w->List1, 0);
    utente::Premi(Qt::Key_Down);
    // The second due is loaded: 15/02 to 02/03/2024 is 16 days,
    // 16 * 10 / 360 * 600 / 100 = 2.6666..., shown as registered: rounded
    // down to the cent.
    EXPECT_EQ(w->Label9->text(), QStringLiteral("15/02/2024"));
    EXPECT_EQ(w->text10->text(), QStringLiteral("600,00"));
    EXPECT_EQ(w->text2->text(), QStringLiteral("2,66"));
    const DatiScadenza s = Registrata();
    EXPECT_EQ(s.addebito, 2.66);
    EXPECT_EQ(s.soggetto, TipoPagante_Inquilino);
    // Up again: the first due, with its own amount and date.
    utente::Clic(w->List1);
    utente::Premi(Qt::Key_Up);
    EXPECT_EQ(w->Label9->text(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(w->text10->text(), QStringLiteral("1.000,00"));
}

TEST_F(REGMORATest, TheEndDateTypedStaysWhenTheFieldIsEnteredAndLeftAgain)
{
    Compila(w->text6, QStringLiteral("10"));
    utente::ClicRiga(w->List1, 0);
    // 31/01 to 31/03/2024: 60 days, 60 * 10 / 360 * 1000 / 100 = 16.666...
    Compila(w->text1, QStringLiteral("31032024"));
    ASSERT_EQ(w->text2->text(), QStringLiteral("16,66"));
    struct Modo {
        const char* nome;
        std::function<void()> entra_ed_esce;
    } modi[] = {
        {"click in, click out",
         [&] {
             utente::Clic(w->text1);
             utente::Clic(w->text6);
         }},
        {"tab in, tab out",
         [&] {
             utente::Clic(w->text6);
             utente::Premi(Qt::Key_Tab);
             ASSERT_EQ(utente::Fuoco(), w->text1);
             utente::Premi(Qt::Key_Tab);
         }},
        {"the program's focus",
         [&] {
             w->text1->setFocus();
             QApplication::processEvents();
             utente::Clic(w->text6);
         }},
    };
    for (const Modo& m : modi) {
        m.entra_ed_esce();
        EXPECT_EQ(w->text1->Testo(), QStringLiteral("31/03/2024")) << m.nome;
        EXPECT_EQ(w->text2->text(), QStringLiteral("16,66")) << m.nome;
    }
    // The cut-off date of the list stays as well, and the list with it.
    utente::Clic(w->text5);
    utente::Clic(w->text6);
    EXPECT_EQ(w->text5->Testo(), QStringLiteral("02/03/2024"));
    EXPECT_EQ(w->List1->count(), 2);
}

// The rate is a number field: a key that makes no number is refused as it
// is typed and a paste that is none is refused whole, with a beep; a text
// that is no rate is refused on leaving with the field's message, the focus
// back in it, and computes nothing: it is never read as 0.
TEST_F(REGMORATest, TheRateTakesANumberOnly)
{
    const struct {
        const char* caso;
        bool incolla;
        const char* testo;     // typed over the rate 10; "\x01": the keypad's decimal key
        const char* mostrato;  // after Tab
        int beep;
        const char* messaggio;  // the refusal on leaving
        const char* interessi;  // "Importo interessi" afterwards
    } casi[] = {
        // 31/01 to 02/03/2024, 31 days on 1000: 5% gives 4.3055..., 7.5% 6.4583...,
        // 7.125% 6.1354..., 100% 86.111...
        {"a percent sign typed", false, "5%", "5", 1, nullptr, "4,30"},
        {"letters typed", false, "abc", "10", 3, nullptr, "8,61"},
        {"a percent sign pasted", true, "5%", "10", 1, nullptr, "8,61"},
        {"the keypad's decimal key", false, "7\x01" "5", "7,5", 0, nullptr, "6,45"},
        {"the decimal point", false, "7.5", "7,5", 0, nullptr, "6,45"},
        {"a text that is no number", false, "7.5.1", "7.5.1", 0, "Il numero inserito non è valido", "8,61"},
        // Three whole digits: a fourth is refused as it is typed, and a point
        // is the decimal comma, typed and left alike.
        {"a fourth whole digit", false, "1000", "100", 1, nullptr, "86,11"},
        {"a point before three decimals", false, "7.125", "7,125", 0, nullptr, "6,13"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Compila(w->text6, QStringLiteral("10"));
        utente::ClicRiga(w->List1, 0);
        ASSERT_EQ(w->text2->text(), QStringLiteral("8,61"));
        MessaggiRegistrati m;
        utente::Clic(w->text6);
        if (c.incolla)
            Incolla(w->text6, QString::fromLatin1(c.testo));
        else
            Digita(w->text6, QString::fromLatin1(c.testo));
        EXPECT_EQ(m.beep(), c.beep);
        utente::Premi(Qt::Key_Tab);
        EXPECT_EQ(w->text6->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(w->text2->text(), QString::fromLatin1(c.interessi));
        if (c.messaggio) {
            ASSERT_EQ(m.conta(), 1);
            EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")}));
            EXPECT_EQ(utente::Fuoco(), w->text6);
        } else {
            EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
            EXPECT_EQ(utente::Fuoco(), w->text1);
        }
    }
}

TEST_F(REGMORATest, AnInterestOfZeroIsRegistered)
{
    // A rate of 0: the interest is 0, and only the due's amount is checked.
    Compila(w->text6, QStringLiteral("0"));
    utente::ClicRiga(w->List1, 0);
    EXPECT_EQ(w->text2->text(), QStringLiteral("0,00"));
    const DatiScadenza s = Registrata();
    EXPECT_EQ(s.addebito, 0.0);
    EXPECT_EQ(s.interessi_mora, 1);
    const auto mov = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mov.size(), 1u);
    EXPECT_EQ(mov[0].second.avere, 0.0);
    EXPECT_EQ(mov[0].second.numero_scadenza, "00000005");
}

TEST_F(REGMORATest, RefusesNoDueChosenAndAnEndDateBeforeTheDue)
{
    MessaggiRegistrati m;
    Registra();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stata selezionata nessuna scadenza"));
    Compila(w->text6, QStringLiteral("10"));
    utente::ClicRiga(w->List1, 0);
    Compila(w->text1, QStringLiteral("15012024"));
    utente::Clic(w->command1);
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("La data degli interessi è precedente alla data della scadenza"));
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 4u);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // A negative interest typed over the computed one, with a valid date.
    Compila(w->text1, QStringLiteral("02032024"));
    ASSERT_EQ(w->text2->text(), QStringLiteral("8,61"));
    Compila(w->text2, QStringLiteral("-5"));
    m.azzera();
    utente::Clic(w->command1);
    EXPECT_EQ(m.testi(), QStringList{QStringLiteral("L'importo degli interessi non può essere negativo")});
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 4u);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

// "Importo interessi" shows the amount "&Registra" registers: the interest
// computed, rounded down to the cent; an amount typed over it is registered
// as typed.
TEST_F(REGMORATest, TheInterestShownIsTheInterestRegistered)
{
    const struct {
        const char* caso;
        int riga;                // the due clicked
        const char* tasso;
        const char* scritto;     // typed over "Importo interessi", nullptr: none
        const char* mostrato;
        double registrato;
    } casi[] = {
        // 15/02 to 02/03/2024, 16 days on 600 at 18.036%: 4.8096.
        {"computed", 1, "18,036", nullptr, "4,80", 4.80},
        {"typed over", 1, "18,036", "4,81", "4,81", 4.81},
        {"typed with the keypad's decimal key", 0, "10", "7\x01" "5", "7,50", 7.50},
        // 31/01 to 02/03/2024, 31 days on 1000 at 10%: 8.6111...
        {"computed on the owner's due", 0, "10", nullptr, "8,61", 8.61},
    };
    int chiave = 5;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Compila(w->text6, QString::fromLatin1(c.tasso));
        utente::ClicRiga(w->List1, c.riga);
        if (c.scritto) {
            utente::Clic(w->text2);
            utente::Premi(Qt::Key_A, Qt::ControlModifier);
            Digita(w->text2, QString::fromLatin1(c.scritto));
            utente::Premi(Qt::Key_Tab);
        }
        EXPECT_EQ(w->text2->text(), QString::fromLatin1(c.mostrato));
        MessaggiRegistrati m;
        Registra();
        EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
        DatiScadenza s;
        ASSERT_TRUE(Prendi("sd", QStringLiteral("%1").arg(chiave++, 8, 10, QLatin1Char('0')), s));
        EXPECT_EQ(s.addebito, c.registrato);
        const auto mov = Tutti<DatiMovimento>("mc");
        ASSERT_FALSE(mov.empty());
        EXPECT_EQ(mov.back().second.avere, c.registrato);
    }
}

// Another workstation deletes the due, or moves it after the end date of
// the interest, while "&Registra" waits for the ledger: no interest is
// written, the window says why, and the books stay as they were, their
// counters too (no number taken for nothing).
TEST_F(REGMORATest, ADueDeletedOrMovedMeanwhileAtAnotherWorkstationGetsNoInterest)
{
    struct Caso {
        const char* nome;
        bool cancella; // else its date moves to 10/03/2024
        EsitoInteressi esito;
    };
    for (const Caso& c : {Caso{"deleted", true, EsitoInteressi::NonTrovata},
                          Caso{"moved", false, EsitoInteressi::DataPrecedente}}) {
        SCOPED_TRACE(c.nome);
        MettiRiga("00000001", Riga("00001", "20240131", "Rata 1", TipoScadenza_RataPreventivo, 1000));
        Compila(w->text6, QStringLiteral("10"));
        utente::ClicRiga(w->List1, 0);
        ASSERT_EQ(w->text2->text(), QStringLiteral("8,61"));
        utente::Clic(w->combo2);
        utente::Digita(QStringLiteral("Interessi"));
        const auto prima = Tutti<DatiScadenza>("sd");
        const auto contatori = [] {
            std::string s;
            for (const char* c : {"sd", "mc"}) {
                DatiProgressivo p;
                Leggi(arch_pr, 0, 1, QLatin1String(c), p);
                s += std::string(c) + "=" + std::to_string(p.valore) + " ";
            }
            return s;
        };
        const std::string contatori_prima = contatori();
        MessaggiRegistrati m;
        const bool cancella = c.cancella;
        const int altra = ScritturaDuranteComando(
            [cancella] {
                int32_t h = 0;
                if (ApriArchivio(NomeArchivio(QStringLiteral("sd")), h) != 0) return false;
                if (cancella) return Cancella(h, QStringLiteral("00000001")) == 0;
                DatiScadenza s;
                if (Leggi(h, 0, 1, QStringLiteral("00000001"), s) != 0) return false;
                s.data = "20240310";
                s.data_scadenza = s.data;
                s.nominativo_data = s.codice_nominativo + s.data;
                s.unita_data = s.codice_unita + s.data;
                return Scrivi(h, QStringLiteral("00000001"), s, 2) == 0;
            },
            [this] { utente::Clic(w->command1); });
        EXPECT_EQ(altra, 0);
        EXPECT_EQ(m.testi(), QStringList{TestoEsitoInteressi(c.esito)});
        const auto dopo = Tutti<DatiScadenza>("sd");
        EXPECT_EQ(dopo.size(), prima.size() - (c.cancella ? 1u : 0u)) << "an interest due written";
        for (const auto& [chiave, s] : dopo)
            EXPECT_EQ(s.interessi_mora, 0) << chiave.toStdString();
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty()) << "an interest registered";
        EXPECT_EQ(contatori(), contatori_prima);
        // The amount stays in the window, to register again.
        EXPECT_EQ(w->text2->text(), QStringLiteral("8,61"));
    }
}

} // namespace
} // namespace zp::test
