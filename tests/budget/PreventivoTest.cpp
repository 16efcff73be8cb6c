// The ordinary budget: its lines, its generation into instalments and the
// cancellation of a definitive generation.
#include "FixtureBilancio.h"

#include "budget/ANNPREV.h"
#include "budget/GENPREV.h"
#include "budget/REGPREV.h"
#include "storage/MESSAGG.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include "platform/vmx/VmxOperazione.h"

#include <QPointer>
#include <QProcess>
#include <QTableWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace zp::test {
namespace {

// Follows the ordinary budget from its typed lines to the ledger and back. REGPREV and
// SalvaPreventivo store the lines, GeneraPreventivo allocates them to the units through the tables
// and, when definitive, writes the instalments, and AnnullaPreventivo removes these again. The
// definitive flag in the period record ties them together: once set, it stops both a change of the
// lines and a second generation, and the cancellation requires it. Messages are recorded, with
// answers queued where a test needs a refusal. Some tests have another process hold the period
// record to stand for a second workstation.
class PreventivoTest : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        // The commands used by the tests open their windows by name, so the windows are registered
        // before any command is run.
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Scale A", TipoTabella_Millesimale);
        // Half to the owner and half to the tenant. The second unit has no tenant, and there the
        // owner bears the whole of this item.
        Voce("Pulizie", "Generali", 1, 50, 50);
        Voce("Ascensore", "Generali", 2);
        Persona("00100", "Rossi Mario");
        Persona("00101", "Bianchi Anna");
        Persona("00200", "Verdi Luca");
        // Table 1 has shares 600 and 400, so amounts split as six and four tenths; table 2 has 1
        // and 1, so amounts split in halves. The expected totals of the generation tests rest on
        // these shares.
        Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 600}, {2, 1}});
        Unita(1, 2, "Appartamento 2", "00101", "", {{1, 400}, {2, 1}});
    }
    // The keys join building and unit: building 1, unit 2 is "01002". The underscore keeps the
    // name apart from Unita, which writes a unit and would be hidden by a method of the same name.
    std::map<QString, DatiUnita> Unita_() { return Tutti<DatiUnita>("edi"); }
};

TEST_F(PreventivoTest, RegistrazioneRigheTotaleESalvataggioSenzaChiaviVecchie)
{
    // Five stored lines of 10 give the total of 50,00 expected when the window opens, and leave
    // the keys "00000" to "00004" for the save below to replace.
    for (int i = 0; i < 5; ++i)
        Riga(i, "Vecchia", "Pulizie", 10);
    Esegui_comando(QStringLiteral("amf1"));
    auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Righe().size(), 5u);
    EXPECT_EQ(w->Label9->text(), QStringLiteral("50,00"));
    EXPECT_EQ(w->combo1->count(), 2);
    // The window is shown first because isVisible is false for any control of a window not on
    // screen, which would make the next check pass for nothing.
    MostraPerClic(w);
    EXPECT_FALSE(w->combo2->isVisible());

    // Checks of "Inserisci".
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stata inserita la descrizione"));
    // The checks run in the order description, item, amount, and stop at the first one missing.
    // Filling one field at a time therefore brings out the next message.
    ScriviNelCampo(w->text1, QStringLiteral("Pulizia scale"));
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stata inserita la voce di spesa"));
    ScegliDallElenco(w->combo1, QStringLiteral("Pulizie"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Generale"));
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato inserito l'importo"));
    // The refusal has moved the focus to the amount, where the user goes on typing.
    ASSERT_EQ(QApplication::focusWidget(), w->text2);
    // Typed in the Italian way, point for thousands and comma for decimals. A negative amount is
    // accepted: 50 less 1200.50 gives the total of -1.150,50 below.
    Riscrivi(w->text2, QStringLiteral("-1.200,50"));
    messaggi.azzera();
    Clicca(w->command1);
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_EQ(w->Righe().size(), 6u);
    EXPECT_EQ(w->Righe().back().importo, Currency(-1200.5));
    EXPECT_EQ(w->Righe().back().categoria, QStringLiteral("Generali"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("-1.150,50"));

    // Lines 2 to 4 deleted: the later ones move up, and after saving the
    // keys run from "00000" with no old key left behind.
    for (int i = 0; i < 3; ++i) {
        utente::ClicRiga(w->TDBGrid1, 1);
        Clicca(w->Command2);
    }
    ASSERT_EQ(w->Righe().size(), 3u);
    Clicca(w->Command3);
    const auto bp = Tutti<DatiRigaPreventivo>("bp");
    // Five lines were stored and three remain, so the save must also delete "00003" and "00004".
    // If they stayed, a later generation, which reads the keys in sequence, would take them in.
    ASSERT_EQ(bp.size(), 3u);
    EXPECT_EQ(bp.rbegin()->first, QStringLiteral("00002"));
    EXPECT_EQ(bp.at(QStringLiteral("00002")).descrizione, "Pulizia scale");
    EXPECT_EQ(bp.at(QStringLiteral("00002")).importo, -1200.5);
}

// Budget lines typed as a new user types them, without looking: the
// description, Tab, the item's name typed whole into its list (a blank
// among its letters), Tab, the amount with the keypad's decimal key, Tab
// past the list of lines (which takes no typing) to "&Inserisci", Enter;
// then "&Registra" by its letter.
TEST_F(PreventivoTest, LinesTypedWithoutLookingAreInserted)
{
    Voce("Assicurazione", "Generali", 1);
    Voce("Assicurazione fabbricato", "Generali", 1);
    Voce("Amministrazione", "Generali", 2);
    const struct {
        const char* descrizione;
        const char* voce;         // typed into the list
        const char* scelta;       // the item then chosen
        // In the first row the literal is split before the 5, because a hexadecimal escape takes
        // in all the hexadecimal digits that follow: "\x015" would be a single character.
        const char* importo;      // typed; "\x01" the keypad's decimal key
        const char* mostrato;     // the amount shown on leaving it
        double valore;
    } righe_euro[] = {
        {"Polizza globale", "Assicurazione fabbricato", "Assicurazione fabbricato", "1234\x01" "5", "1.234,50", 1234.5},
        {"Compenso", "amministrazione", "Amministrazione", "2400", "2.400,00", 2400},
    }, righe_lire[] = {
        {"Polizza globale", "Assicurazione fabbricato", "Assicurazione fabbricato", "1234567", "1.234.567", 1234567},
        {"Compenso", "Amministrazione", "Amministrazione", "-1.000", "-1.000", -1000},
    };
    for (const bool euro : {true, false}) {
        SCOPED_TRACE(euro ? "euro" : "lire");
        // Set before the window is opened. In euro the amounts show two decimals; in lire they
        // show none, and a point typed in one separates thousands, so "-1.000" is minus one
        // thousand.
        gestione_euro = euro ? 1 : 0;
        // Removes the two lines saved by the euro round, which the window would otherwise load and
        // add to the count. In the first round the keys do not exist, and Cancella1 lets that
        // pass.
        for (const char* chiave : {"00000", "00001"})
            Cancella1("bp", QLatin1String(chiave));
        Esegui_comando(QStringLiteral("amf1"));
        auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
        ASSERT_NE(w, nullptr);
        utente::Attiva(w);
        size_t inserite = 0;
        // Both arrays must have the same number of rows. Only then do they share one type and the
        // conditional gives an array to loop over; with different lengths it would give a pointer
        // and not compile.
        for (const auto& r : euro ? righe_euro : righe_lire) {
            SCOPED_TRACE(r.descrizione);
            ASSERT_EQ(QApplication::focusWidget(), w->text1);
            utente::Digita(QString::fromUtf8(r.descrizione));
            utente::Premi(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w->combo1);
            utente::Digita(QString::fromUtf8(r.voce));
            // The blank inside "Assicurazione fabbricato" is a letter like the others here: it
            // must not drop the list open.
            EXPECT_FALSE(w->combo1->view()->isVisible());
            // Typed as it stands, never completed: leaving the list with
            // an item's whole name, in any case, chooses it.
            EXPECT_EQ(w->combo1->currentText(), QString::fromUtf8(r.voce));
            utente::Premi(Qt::Key_Tab);
            // Leaving the list puts the registered spelling in place of the typed one:
            // "amministrazione" becomes "Amministrazione".
            EXPECT_EQ(w->combo1->currentText(), QString::fromUtf8(r.scelta));
            ASSERT_EQ(QApplication::focusWidget(), w->text2);
            Digita(w->text2, QString::fromLatin1(r.importo));
            utente::Premi(Qt::Key_Tab);
            EXPECT_EQ(w->text2->text(), QString::fromLatin1(r.mostrato));
            EXPECT_EQ(QApplication::focusWidget(), w->TDBGrid1);
            utente::Premi(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w->command1);
            utente::Premi(Qt::Key_Return);
            ASSERT_EQ(w->Righe().size(), ++inserite) << messaggi.testi().join(u'|').toStdString();
            const RigaBilancio& riga = w->Righe().back();
            EXPECT_EQ(riga.voce, QString::fromUtf8(r.scelta));
            EXPECT_EQ(riga.descrizione, QString::fromUtf8(r.descrizione));
            EXPECT_EQ(riga.importo, Currency(r.valore));
        }
        // "&Registra" saves the lines and closes the window (after showing
        // its press for a moment).
        QPointer<REGPREV> finestra = w;
        // The window may be merely hidden or already destroyed by the time it is looked at. The
        // QPointer becomes null in the second case, where the plain pointer would be left
        // dangling.
        utente::Premi(Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&finestra] { return finestra.isNull() || !finestra->isVisible(); }, 10000));
        const auto bp = Tutti<DatiRigaPreventivo>("bp");
        ASSERT_EQ(bp.size(), 2u);
        EXPECT_EQ(bp.at(QStringLiteral("00000")).voce_spesa, "Assicurazione fabbricato");
        EXPECT_EQ(bp.at(QStringLiteral("00000")).importo, euro ? 1234.5 : 1234567.0);
        EXPECT_EQ(bp.at(QStringLiteral("00001")).voce_spesa, "Amministrazione");
        EXPECT_EQ(bp.at(QStringLiteral("00001")).importo, euro ? 2400.0 : -1000.0);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        // Does nothing if the window is already gone. Otherwise it removes the hidden one, so that
        // the next round opens a new window under the other currency.
        delete finestra.data();
    }
}

// "&Inserisci" acts alike however the user presses it: by Enter once its
// letter has taken the focus there from the amount (a letter it shares
// with "R&ichiama", which comes after it: the letter presses neither), by
// Enter or Space once Tab has reached it. Each inserts the line typed, the
// amount back to 0 and the focus on the description.
TEST_F(PreventivoTest, InserisciActsByEnterAfterItsLetterByEnterAndBySpace)
{
    gestione_euro = 1;
    const struct {
        const char* modo;
        const char* importo;
        // Holds only the keys that differ between the cases. They are run after the amount has
        // been typed and while the focus is still on it.
        std::function<void()> premi;  // from the amount, left as typed
    } modi[] = {
        {"Alt+I Enter", "100",
         [] {
             utente::Premi(Qt::Key_I, Qt::AltModifier);
             utente::Premi(Qt::Key_Return);
         }},
        {"Enter", "200",
         [] {
             // The first Tab reaches the list of lines, the second the button.
             utente::Premi(Qt::Key_Tab);
             utente::Premi(Qt::Key_Tab);
             utente::Premi(Qt::Key_Return);
         }},
        {"Space", "300",
         [] {
             utente::Premi(Qt::Key_Tab);
             utente::Premi(Qt::Key_Tab);
             utente::Premi(Qt::Key_Space);
         }},
    };
    Esegui_comando(QStringLiteral("amf1"));
    auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
    ASSERT_NE(w, nullptr);
    utente::Attiva(w);
    size_t inserite = 0;
    for (const auto& m : modi) {
        SCOPED_TRACE(m.modo);
        ASSERT_EQ(QApplication::focusWidget(), w->text1);
        utente::Digita(QString::fromLatin1(m.modo));
        utente::Premi(Qt::Key_Tab);
        utente::Digita(QStringLiteral("Pulizie"));
        utente::Premi(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->text2);
        utente::Digita(QString::fromLatin1(m.importo));
        m.premi();
        // The button may act a moment after the key has been handled, so the count is polled for
        // up to ten seconds instead of being read at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->Righe().size() == inserite + 1; }, 10000))
            << messaggi.testi().join(u'|').toStdString();
        ++inserite;
        EXPECT_EQ(w->Righe().back().descrizione, QString::fromLatin1(m.modo));
        EXPECT_EQ(w->Righe().back().voce, QStringLiteral("Pulizie"));
        EXPECT_EQ(w->Righe().back().importo, Currency(QString::fromLatin1(m.importo).toDouble()));
        EXPECT_EQ(w->text2->text(), QStringLiteral("0,00"));
        // With the focus back on the description, the next case can start typing straight away;
        // its first assertion depends on this.
        EXPECT_EQ(QApplication::focusWidget(), w->text1);
    }
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    delete w;
}

TEST_F(PreventivoTest, RegistraRifiutatoDopoLaGenerazioneDefinitiva)
{
    Riga(0, "A", "Pulizie", 100);
    DatiGestione g = LeggiGestione();
    // The flag alone is enough to block the lines, so it is set by hand and no instalments are
    // generated.
    g.preventivo_definitivo = 1.0;
    Gestione(g);
    Esegui_comando(QStringLiteral("amf1"));
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Il bilancio preventivo è stato generato in maniera "
                                                                      "definitiva e non può essere modificato"),
                                                       64, QStringLiteral("Attenzione")}));
    // The definitive budget can still be opened and read: opening it gives a notice of style 64.
    // Only the attempt to save is refused, with style 48, and the window stays open.
    auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    Clicca(w->Command3);
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PreventivoTest, RichiamaLaPrecedenteGestioneConvertendoLeLire)
{
    Esegui_comando(QStringLiteral("amf1"));
    auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    // The archives of period "01" do not exist yet, so the first click must end in a message and
    // not in an empty list.
    Clicca(w->Command6);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Il bilancio preventivo della precedente gestione non esiste"), 64, QString()}));

    for (const char* b : {"bp", "ges"})
        ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b), codice_condominio, QStringLiteral("01")), QLatin1String(b)), 0);
    DatiRigaPreventivo r;
    r.voce_spesa = "Pulizie";
    // At the fixed rate of 1936.27 lire to the euro this is exactly 1000 euro. The 1000 lire of
    // the next line are 0.5164..., rounded to 0.52.
    r.importo = 1936270;
    Metti(NomeArchivio(QStringLiteral("bp"), codice_condominio, QStringLiteral("01")), QStringLiteral("00000"), r);
    r.importo = 1000;
    Metti(NomeArchivio(QStringLiteral("bp"), codice_condominio, QStringLiteral("01")), QStringLiteral("00001"), r);
    // A period record left at its defaults counts as kept in lire, which is what makes the recall
    // convert the amounts.
    DatiGestione lire;
    Metti(NomeArchivio(QStringLiteral("ges"), codice_condominio, QStringLiteral("01")), QStringLiteral("1"), lire);
    Clicca(w->Command6);
    ASSERT_EQ(w->Righe().size(), 2u);
    EXPECT_EQ(w->Righe()[0].importo, Currency(1000));
    EXPECT_EQ(w->Righe()[1].importo, Currency(0.52));
    // The lines recalled are only in the window; the current period's archive stays empty until
    // they are registered.
    EXPECT_TRUE(Tutti<DatiRigaPreventivo>("bp").empty());
}

class GenerazioneTest : public PreventivoTest {
protected:
    void SetUp() override
    {
        PreventivoTest::SetUp();
        // These two lines are the base of the later totals. The 1000 on table 1 give 600 to unit
        // 1, halved between owner and tenant, and 400 to unit 2; the 300 on table 2 give 150 to
        // each unit. Tests that add lines start from number 2.
        Riga(0, "Pulizia", "Pulizie", 1000);
        Riga(1, "Manutenzione", "Ascensore", 300);
    }
};

TEST_F(GenerazioneTest, ProvvisoriaEDefinitivaDannoGliStessiTotali)
{
    // The first argument asks for rounding, the second for a definitive generation, and the third
    // is the confirmation. A provisional run needs no confirmation: it writes the totals on the
    // units but neither ledger rows nor the flag.
    ASSERT_EQ(GeneraPreventivo(false, false, {}), EsitoGenerazione::Fatta);
    const auto provvisoria = Unita_();
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 0.0);
    // Owner 1: 600 of 1000 half to the tenant, plus 150; owner 2: 400 + 150.
    EXPECT_DOUBLE_EQ(provvisoria.at(QStringLiteral("01001")).preventivo_proprietario, 450);
    EXPECT_DOUBLE_EQ(provvisoria.at(QStringLiteral("01001")).preventivo_inquilino, 300);
    EXPECT_DOUBLE_EQ(provvisoria.at(QStringLiteral("01002")).preventivo_proprietario, 550);

    // A rounded provisional run in between, which also records its choice in the period record.
    // The unrounded run that follows must not keep anything of it: its last instalment is 183.33,
    // not 184.
    ASSERT_EQ(GeneraPreventivo(true, false, {}), EsitoGenerazione::Fatta);
    EXPECT_EQ(LeggiGestione().arrotondamento, 1.0);

    // Counts the calls, to show that the confirmation is asked exactly once.
    int domande = 0;
    ASSERT_EQ(GeneraPreventivo(false, true, [&] { return ++domande > 0; }), EsitoGenerazione::Fatta);
    EXPECT_EQ(domande, 1);
    // This is the third run over the same units. Equal totals show that each run replaces the
    // figures and does not add to those of the run before.
    const auto definitiva = Unita_();
    for (const auto& [k, u] : provvisoria) {
        EXPECT_EQ(definitiva.at(k).preventivo_proprietario, u.preventivo_proprietario) << k.toStdString();
        EXPECT_EQ(definitiva.at(k).preventivo_inquilino, u.preventivo_inquilino) << k.toStdString();
    }
    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 9u); // 3 owner, 3 tenant, 3 owner
    // The numbers follow units and payers: 1 to 3 are the owner of unit 1 (450 / 3 = 150), 4 to 6
    // the tenant (300 / 3 = 100), 7 to 9 the owner of unit 2 (550 / 3 = 183.33).
    EXPECT_EQ(sd.at(QStringLiteral("00000001")).addebito, 150);
    EXPECT_EQ(sd.at(QStringLiteral("00000001")).codice_unita, "01001");
    EXPECT_EQ(sd.at(QStringLiteral("00000004")).soggetto, TipoPagante_Inquilino);
    EXPECT_EQ(sd.at(QStringLiteral("00000004")).addebito, 100);
    EXPECT_EQ(sd.at(QStringLiteral("00000009")).addebito, 183.33);
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 1.0);
    EXPECT_EQ(Contatore(QStringLiteral("sd")), 9);

    // A second definitive generation is refused, nothing doubled.
    EXPECT_EQ(GeneraPreventivo(false, true, [] { return true; }), EsitoGenerazione::GiaDefinitiva);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 9u);
}

TEST_F(GenerazioneTest, RifiutiPrimaDiScrivere)
{
    // No budget.
    for (int i = 0; i < 2; ++i)
        Cancella1("bp", QStringLiteral("0000%1").arg(i));
    EXPECT_EQ(GeneraPreventivo(false, false, {}), EsitoGenerazione::SenzaPreventivo);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Bilancio preventivo non registrato"), 48, QString()}));
    Riga(0, "Pulizia", "Pulizie", 1000);

    // A plan outside 1 to 12 instalments: refused before any write.
    DatiGestione g = LeggiGestione();
    // One past the upper limit of 12. The confirmation would say yes, so the refusal can come only
    // from the number itself.
    g.numero_rate = 13;
    Gestione(g);
    EXPECT_EQ(GeneraPreventivo(false, true, [] { return true; }), EsitoGenerazione::NumeroRate);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 0.0);
    // Back to a valid plan, so that the next refusal is due to the answer alone.
    g.numero_rate = 3;
    Gestione(g);

    // No at a confirmation.
    EXPECT_EQ(GeneraPreventivo(false, true, [] { return false; }), EsitoGenerazione::NonConfermata);
    // The total is still zero: the confirmation is asked before anything is written on the units,
    // not only before the ledger.
    EXPECT_EQ(Unita_().at(QStringLiteral("01001")).preventivo_proprietario, 0.0);

    // Lines "00000", then "00002" after a gap: only the first is generated.
    Riga(2, "Oltre il buco", "Pulizie", 5000);
    EXPECT_EQ(GeneraPreventivo(false, false, {}), EsitoGenerazione::Fatta);
    // Unit 2 gets 400 of the first line's 1000. Reading stops at the missing "00001"; had the line
    // after the gap been taken, another 2000 of its 5000 would have been added.
    EXPECT_DOUBLE_EQ(Unita_().at(QStringLiteral("01002")).preventivo_proprietario, 400);
}

// Faults mended: a line whose item or table is missing is named and not
// allocated with another line's item or table.
TEST_F(GenerazioneTest, VoceOTabellaMancanteNonRipartita)
{
    Riga(2, "Sparita", "Voce cancellata", 700);
    // The item exists but its table 9 does not, which is a different case from the line above,
    // whose item is missing altogether.
    Voce("Senza tabella", "Generali", 9);
    Riga(3, "Senza tabella", "Senza tabella", 800);
    EXPECT_EQ(GeneraPreventivo(false, false, {}), EsitoGenerazione::Fatta);
    // One message for each line left out, in the order of the lines. They are warnings: the
    // generation still ends as done.
    EXPECT_EQ(messaggi.testi(),
              (QStringList{QStringLiteral("La spesa Voce cancellata non risulta più registrata"),
                           QStringLiteral("Senza tabella: La tabella corrispondente non risulta più registrata")}));
    // The same 550 as without the two lines. On table 1 they would have added 280 and 320 to this
    // unit.
    EXPECT_DOUBLE_EQ(Unita_().at(QStringLiteral("01002")).preventivo_proprietario, 550);
}

// Rows written without the counter under the first key of the generation
// and under the first fresh number after its block: the definitive
// generation still writes every instalment, and leaves those rows alone.
TEST_F(GenerazioneTest, ChiaviGiaPreseNonFermanoLaGenerazione)
{
    DatiScadenza altra;
    altra.tipo = TipoScadenza_Manuale;
    // The counter is at 0, so the nine instalments get the block 1 to 9 and find 1 taken. The
    // first fresh number, 10, is taken too, so that instalment goes to 11.
    Metti("sd", QStringLiteral("00000001"), altra);
    Metti("sd", QStringLiteral("00000010"), altra);
    Esegui_comando(QStringLiteral("amf2"));
    auto* w = qobject_cast<GENPREV*>(Finestra(QStringLiteral("GENPREV")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    // This box makes the generation definitive; without it no ledger row would be written and the
    // taken keys would not matter.
    Clicca(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione effettuata"), 64, QString()}));
    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 11u);
    int rate = 0;
    // Counted by type, since the total of 11 rows includes the two manual ones.
    for (const auto& [chiave, r] : sd)
        if (r.tipo == TipoScadenza_RataPreventivo) ++rate;
    EXPECT_EQ(rate, 9);
    EXPECT_EQ(sd.at(QStringLiteral("00000001")).tipo, TipoScadenza_Manuale);
    EXPECT_EQ(sd.at(QStringLiteral("00000010")).tipo, TipoScadenza_Manuale);
    EXPECT_EQ(sd.at(QStringLiteral("00000011")).tipo, TipoScadenza_RataPreventivo);
}

TEST_F(GenerazioneTest, FinestraDaComandoConLeDueConfermeEAnnullamento)
{
    Esegui_comando(QStringLiteral("amf2"));
    auto* w = qobject_cast<GENPREV*>(Finestra(QStringLiteral("GENPREV")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Check1->text(), QStringLiteral("Arrotonda importi ad 1 Euro"));
    MostraPerClic(w);
    Clicca(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    // In message box results 6 is Yes and 7 is No: the first question is accepted and the second
    // refused, so nothing may be written.
    messaggi.rispondi({6, 7});
    Clicca(w->command1);
    EXPECT_EQ(messaggi.testi().size(), 2);
    EXPECT_EQ(messaggi.messaggi()[1].testo, QStringLiteral("Riconfermare l'operazione"));
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    messaggi.azzera();
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione effettuata"), 64, QString()}));
    // The window is removed by a deferred deletion, which is carried out by an event loop. None is
    // running here, so the pending deletions are delivered by hand before the window is looked
    // for.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Finestra(QStringLiteral("GENPREV")), nullptr);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 9u);

    // Other rows of the ledger stay; the cancellation asks twice.
    DatiScadenza altra;
    // Two rows of other types, under keys well away from the instalments. The cancellation must
    // choose by type: of 11 rows, the nine instalments go and these two remain.
    altra.tipo = TipoScadenza_RataStraordinario;
    Metti("sd", QStringLiteral("00000100"), altra);
    altra.tipo = TipoScadenza_Pagamento;
    Metti("sd", QStringLiteral("00000101"), altra);
    messaggi.rispondi({6, 7});
    // Asks two questions and accepts only if both get 6. The second is answered 7, so the
    // cancellation stops with all 11 rows in place.
    EXPECT_EQ(AnnullaPreventivo([] {
                  return Messaggio(QStringLiteral("1"), 292, QString()) == 6 && Messaggio(QStringLiteral("2"), 292, QString()) == 6;
              }),
              EsitoAnnullaPreventivo::NonConfermato);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 11u);

    bool modale = false;
    // The command opens a modal window and does not return until it is closed. The click is
    // therefore queued beforehand and runs inside that window's own event loop. If the window is
    // not found, modale stays false and the check after the command fails.
    QTimer::singleShot(0, [&] {
        if (auto* a = qobject_cast<ANNPREV*>(Finestra(QStringLiteral("ANNPREV")))) {
            modale = a->windowModality() != Qt::NonModal;
            MostraPerClic(a);
            // Cleared here, so that the list checked below holds just the two questions and the
            // outcome of this cancellation.
            messaggi.azzera();
            Clicca(a->command1);
        }
    });
    Esegui_comando(QStringLiteral("amf6"));
    EXPECT_TRUE(modale);
    EXPECT_EQ(messaggi.testi(), (QStringList{QStringLiteral("Eliminare il bilancio preventivo?"),
                                             QStringLiteral("Riconfermare la cancellazione?"),
                                             QStringLiteral("Operazione effettuata")}));
    const auto sd = Tutti<DatiScadenza>("sd");
    EXPECT_EQ(sd.size(), 2u);
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 0.0);

    // Not generated definitively: nothing to cancel.
    EXPECT_EQ(AnnullaPreventivo({}), EsitoAnnullaPreventivo::NonDefinitivo);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Il bilancio preventivo non è stato generato in maniera definitiva "
                                                      "e non necessita di essere annullato"));
    // The budget can be generated again.
    EXPECT_EQ(GeneraPreventivo(false, true, [] { return true; }), EsitoGenerazione::Fatta);
    // The two other rows plus nine new instalments: after a cancellation the budget generates as
    // it did the first time.
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 11u);
}

// Fault mended: the definitive flag is checked and set under the period
// record's lock, so that a second workstation cannot double the instalments.
TEST_F(GenerazioneTest, UnAltraPostazioneCheTieneLaGestioneFermaLaGenerazione)
{
    QProcess altra;
    altra.start(QString::fromStdString(helperBinDir() + "/counter_helper"),
                QStringList{QStringLiteral("hold"), NomeArchivio(QStringLiteral("ges")), QStringLiteral("1")});
    ASSERT_TRUE(altra.waitForStarted()) << "counter_helper is built with the record store's tests";
    ASSERT_TRUE(altra.waitForReadyRead(10000));
    // The helper prints this word once it holds the record. Going on without waiting for it would
    // let the generation run before the lock is there.
    ASSERT_EQ(altra.readLine().trimmed(), QByteArray("locked"));
    EXPECT_EQ(GeneraPreventivo(false, true, [] { return true; }), EsitoGenerazione::Occupata);
    // Refused before anything is written: the ledger stays empty and the flag at zero, so the same
    // generation can simply be repeated later.
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("altra postazione")));
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 0.0);
    // The end of the process frees the record. Waiting for that end matters, since the generation
    // tried next would otherwise still find it held.
    altra.kill();
    altra.waitForFinished();
    EXPECT_EQ(GeneraPreventivo(false, true, [] { return true; }), EsitoGenerazione::Fatta);
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 1.0);

    altra.start(QString::fromStdString(helperBinDir() + "/counter_helper"),
                QStringList{QStringLiteral("hold"), NomeArchivio(QStringLiteral("ges")), QStringLiteral("1")});
    ASSERT_TRUE(altra.waitForReadyRead(10000));
    altra.readLine();
    // The cancellation depends on the same record as the generation. While it is held elsewhere,
    // neither the flag nor the nine instalments change.
    EXPECT_EQ(AnnullaPreventivo([] { return true; }), EsitoAnnullaPreventivo::Occupato);
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 1.0);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 9u);
    altra.kill();
    altra.waitForFinished();
}

TEST_F(PreventivoTest, SupercondominioEdificioRichiestoPerLeVociDiUnSoloEdificio)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    // The names count from 1, so building 1 is left without a name here; the list still offers
    // both buildings.
    rec_condo.nomi_edifici[2] = "Edificio B";
    SalvaCondominio();
    // The last argument makes this an item of the whole supercondominium, while "Pulizie" from
    // SetUp belongs to a single building. The two cases below rest on this difference.
    Voce("Tetto", "Generali", 1, 100, 0, 0, 1);
    Esegui_comando(QStringLiteral("amf1"));
    auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
    ASSERT_NE(w, nullptr);
    // isHidden tells a control hidden on its own account from one whose window is simply not on
    // screen yet.
    EXPECT_FALSE(w->combo2->isHidden());
    EXPECT_EQ(w->combo2->count(), 2);
    MostraPerClic(w);
    ScriviNelCampo(w->text1, QStringLiteral("Pulizia"));
    ScriviNelCampo(w->text2, QStringLiteral("100"));
    ScegliDallElenco(w->combo1, QStringLiteral("Pulizie"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Singolo edificio"));
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato inserito l'edificio"));
    // The second entry of the list, at index 1, is building 2, kept in the line as the two-digit
    // code "02".
    ScegliDallElenco(w->combo2, w->combo2->itemText(1));
    Clicca(w->command1);
    ASSERT_EQ(w->Righe().size(), 1u);
    EXPECT_EQ(w->Righe()[0].edificio, QStringLiteral("02"));
    EXPECT_EQ(w->Righe()[0].nome_edificio, QStringLiteral("Edificio B"));

    ScegliDallElenco(w->combo1, QStringLiteral("Tetto"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Supercondominio "));
    // An item of the whole supercondominium takes no building, so the list is switched off and the
    // line keeps an empty code.
    EXPECT_FALSE(w->combo2->isEnabled());
    ScriviNelCampo(w->text1, QStringLiteral("Tetto"));
    ScriviNelCampo(w->text2, QStringLiteral("50"));
    Clicca(w->command1);
    ASSERT_EQ(w->Righe().size(), 2u);
    EXPECT_EQ(w->Righe()[1].edificio, QString());
    Clicca(w->Command3);
    EXPECT_EQ(Tutti<DatiRigaPreventivo>("bp").at(QStringLiteral("00000")).edificio, "02");
}

// The item and the building are combo boxes: what is typed stays as typed,
// never completed. The beginning of a name left with Tab chooses nothing
// (what the window showed of the item chosen before goes), and "&Inserisci"
// refuses it on its field, adding no line.
TEST_F(PreventivoTest, ABeginningTypedInTheItemOrBuildingListStaysAsTypedAndIsRefused)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Edificio A";
    rec_condo.nomi_edifici[2] = "Edificio B";
    SalvaCondominio();
    Voce("Tetto", "Generali", 1, 100, 0, 0, 1);
    const struct {
        const char* caso;
        const char* voce;     // typed into the item list
        const char* edificio; // typed into the building list
        // Also tells the loop which control to examine: the refused list must keep its text and
        // receive the focus.
        const char* lista;    // the list typed into last, refused
        const char* messaggio;
    } casi[] = {
        {"item", "Pul", "Edificio A", "combo1", "La voce di spesa non risulta registrata"},
        {"building", "pulizie", "Edif", "combo2", "Non è stato inserito l'edificio"},
    };
    Esegui_comando(QStringLiteral("amf1"));
    auto* w = qobject_cast<REGPREV*>(Finestra(QStringLiteral("REGPREV")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente::Attiva(w);
        ScriviNelCampo(w->text1, QStringLiteral("Pulizia scale"));
        ScriviNelCampo(w->text2, QStringLiteral("100"));
        // An item chosen first shows its table.
        ScegliDallElenco(w->combo1, QStringLiteral("Ascensore"));
        // Makes sure there is a table on show, so that its disappearance further down proves
        // something.
        ASSERT_EQ(w->Label3->text(), QStringLiteral("Scale A"));
        utente::Sostituisci(w->combo1, QString::fromUtf8(c.voce));
        utente::Premi(Qt::Key_Tab);
        utente::Sostituisci(w->combo2, QString::fromUtf8(c.edificio));
        utente::Premi(Qt::Key_Tab);
        auto* lista = w->findChild<QComboBox*>(QLatin1String(c.lista));
        // The text stays but no entry is selected: index -1 is what separates a beginning such as
        // "Pul" from a whole name. In the building case "pulizie" is whole, so it does select the
        // item and shows its table.
        EXPECT_EQ(lista->currentText(), QString::fromUtf8(lista == w->combo1 ? c.voce : c.edificio));
        EXPECT_EQ(lista->currentIndex(), -1);
        if (lista == w->combo1) {
            EXPECT_EQ(w->Label3->text(), QString());
        } else {
            EXPECT_EQ(w->combo1->currentText(), QStringLiteral("Pulizie"));
            EXPECT_EQ(w->Label3->text(), QStringLiteral("Generale"));
        }
        messaggi.azzera();
        Clicca(w->command1);
        // Exactly one message, for the refused field only. No line is added, so the second case
        // also starts from an empty list.
        EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(QApplication::focusWidget(), lista);
        EXPECT_TRUE(w->Righe().empty());
    }
    // An item of the whole supercondominium clears the building, a name
    // typed there too.
    ScegliDallElenco(w->combo1, QStringLiteral("Tetto"));
    EXPECT_FALSE(w->combo2->isEnabled());
    EXPECT_EQ(w->combo2->currentText(), QString());
}

// Fault mended: a cancellation that cannot delete the instalments keeps the
// definitive flag and says so.
TEST_F(GenerazioneTest, AnnullamentoFallitoLasciaIlFlagELoDice)
{
    ASSERT_EQ(GeneraPreventivo(false, true, [] { return true; }), EsitoGenerazione::Fatta);
    // The ledger is taken away after the generation, so the cancellation passes its checks and the
    // confirmation and fails only when it comes to the instalments.
    vmx::VmxKill(NomeArchivio(QStringLiteral("sd")).toStdString());
    messaggi.azzera();
    EXPECT_EQ(AnnullaPreventivo([] { return true; }), EsitoAnnullaPreventivo::Errore);
    // Were the flag cleared with the instalments not deleted, a new generation would be allowed on
    // top of them.
    EXPECT_EQ(LeggiGestione().preventivo_definitivo, 1.0);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato possibile eliminare le rate del bilancio preventivo: "
                                                      "l'annullamento non è stato effettuato"));
}

TEST_F(GenerazioneTest, AnnullamentoSenzaPreventivo)
{
    // Only the first line is removed and "00001" is still stored: without the key "00000" the
    // budget counts as not registered. That answer comes even though the budget is not definitive
    // either, so this check comes before the one on the flag.
    Cancella1("bp", QStringLiteral("00000"));
    EXPECT_EQ(AnnullaPreventivo({}), EsitoAnnullaPreventivo::SenzaPreventivo);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Bilancio preventivo non registrato"));
}

// A generation of the instalments under way at another workstation (it
// holds the period record) keeps the lines as they are: the budget is not
// changed under the instalments being generated from it.
TEST_F(GenerazioneTest, IlPreventivoNonSiRegistraMentreUnAltraPostazioneGeneraLeRate)
{
    // Replaces the fixture's first line, so the stored amounts are 100 and 300. Had the save been
    // accepted, a single line of 250 would stand in their place.
    Riga(0, "A", "Pulizie", 100);
    std::vector<double> prima;
    for (const auto& [k, r] : Tutti<DatiRigaPreventivo>("bp"))
        prima.push_back(r.importo);
    // Reads the archive again at each call, to compare what is stored after a refusal with what
    // was there before.
    const auto importi = [] {
        std::vector<double> v;
        for (const auto& [k, r] : Tutti<DatiRigaPreventivo>("bp"))
            v.push_back(r.importo);
        return v;
    };
    RigaBilancio nuova;
    nuova.voce = QStringLiteral("Pulizie");
    nuova.descrizione = QStringLiteral("B");
    nuova.importo = Currency(250);
    QProcess altra;
    altra.start(QString::fromStdString(helperBinDir() + "/counter_helper"),
                QStringList{QStringLiteral("hold"), NomeArchivio(QStringLiteral("ges")), QStringLiteral("1")});
    ASSERT_TRUE(altra.waitForStarted()) << "counter_helper is built with the record store's tests";
    ASSERT_TRUE(altra.waitForReadyRead(10000));
    ASSERT_EQ(altra.readLine().trimmed(), QByteArray("locked"));
    messaggi.azzera();
    EXPECT_FALSE(SalvaPreventivo({nuova}));
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Il bilancio preventivo è in corso di elaborazione su un'altra "
                                                  "postazione. Riprovare più tardi."),
                                   48, QStringLiteral("Errore")}));
    EXPECT_EQ(importi(), prima);
    altra.kill();
    altra.waitForFinished();

    // Generated definitively meanwhile: the lines stay as generated.
    DatiGestione g = LeggiGestione();
    g.preventivo_definitivo = 1.0;
    Gestione(g);
    // The record is free again by now, so this second refusal comes from the flag alone.
    EXPECT_FALSE(SalvaPreventivo({nuova}));
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_EQ(importi(), prima);
}

// A restore of the period under way at another workstation holds it alone:
// the generation, its cancellation and the saving of the lines say which
// command holds it and where, and change nothing.
TEST_F(GenerazioneTest, IlComandoCheTieneLaGestioneSuUnAltraPostazioneVieneNominato)
{
    // One byte less than the array is offered, because gethostname may leave a name it had to cut
    // without its final zero. The last byte stays zero from the initialisation.
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    // The process that holds the period is a child on this same machine, so the name expected in
    // the message is the local one.
    const MessaggioRegistrato atteso{
        QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il ripristino della gestione "
                       "01 del condominio 001. L'operazione non è stata eseguita: riprovare quando avrà terminato.")
            .arg(QString::fromLatin1(macchina)),
        48, QStringLiteral("Archivio in uso")};
    RigaBilancio nuova;
    nuova.voce = QStringLiteral("Pulizie");
    nuova.descrizione = QStringLiteral("B");
    nuova.importo = Currency(250);
    // Each entry is true only when its command went through. The cancellation must stay last: the
    // flag it needs would make the other two refuse for a different reason.
    const std::vector<std::pair<const char*, std::function<bool()>>> comandi{
        {"GENPREV", [] { return GeneraPreventivo(false, false, {}) == EsitoGenerazione::Fatta; }},
        {"REGPREV", [&] { return SalvaPreventivo({nuova}); }},
        {"ANNPREV", [] { return AnnullaPreventivo({}) == EsitoAnnullaPreventivo::Fatto; }},
    };
    for (const auto& [nome, comando] : comandi) {
        SCOPED_TRACE(nome);
        if (std::string(nome) == "ANNPREV") {
            // The cancellation applies only to a budget generated definitively, so the flag is set
            // for it beforehand.
            DatiGestione g = LeggiGestione();
            g.preventivo_definitivo = 1.0;
            Gestione(g);
        }
        const auto importi = [] {
            std::vector<std::pair<QString, double>> v;
            for (const auto& [k, r] : Tutti<DatiRigaPreventivo>("bp")) v.emplace_back(k, r.importo);
            return v;
        };
        const auto righe = importi();
        const DatiGestione prima = LeggiGestione();
        // The other workstation: it holds the period until told to stop.
        int tenuta[2], fine[2];
        // One pipe tells the test whether the child got its hold, the other tells the child when
        // to let go.
        ASSERT_EQ(::pipe(tenuta), 0);
        ASSERT_EQ(::pipe(fine), 0);
        // Text still in the output buffers would be copied into the child by the fork.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        // The child leaves through _exit on its normal paths, so it never goes on with the rest of
        // the test. It must close its own copy of the writing end of fine, or its read at the end
        // would wait for itself forever.
        if (pid == 0) {
            ::close(tenuta[0]);
            ::close(fine[1]);
            // Lives until the child's _exit, which runs no destructors: the hold ends with the
            // process.
            vmx::TenutaGestioni t;
            const char esito = t.Prendi({NomeArchivio(QStringLiteral("ges")).toStdString()},
                                        "il ripristino della gestione 01 del condominio 001", 0) == 0
                                   ? 'y'
                                   : 'n';
            if (::write(tenuta[1], &esito, 1) != 1) ::_exit(2);
            // No byte is ever sent. The read returns when the test closes its end of the pipe, and
            // that is the signal to stop.
            char c = 0;
            (void)::read(fine[0], &c, 1);
            ::_exit(0);
        }
        ::close(tenuta[1]);
        ::close(fine[0]);
        char preso = 0;
        // Waits for the child's answer before the command is run, so that the command cannot
        // overtake the hold.
        ASSERT_EQ(::read(tenuta[0], &preso, 1), 1);
        ::close(tenuta[0]);
        messaggi.azzera();
        // The result is kept and judged only after the child has been released and collected, so a
        // failed check leaves no process holding the period for the next command.
        const bool fatto = comando();
        ::close(fine[1]);
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        ASSERT_EQ(preso, 'y') << "the other workstation did not hold the period";
        EXPECT_FALSE(fatto);
        EXPECT_EQ(messaggi.ultimo(), atteso);
        // One message only: the command must not add a general failure of its own to the one
        // naming the holder.
        EXPECT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(importi(), righe);
        EXPECT_EQ(LeggiGestione().preventivo_definitivo, prima.preventivo_definitivo);
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    }
}

// The warnings of a generation (a line whose item is gone) are shown with
// nothing held: while one stays open, another workstation's consolidation
// takes the period alone at once instead of being refused. The generation
// then goes on, reading again what it generates from, and ends; its
// warning was shown once.
TEST_F(GenerazioneTest, WhileAWarningIsOpenTheGenerationHoldsNothing)
{
    Riga(2, "Sparita", "Voce cancellata", 700);
    PostazioneFiglia genera(3);
    genera.Avvia([](PostazioneFiglia& io) {
        int avvisi = 0;
        // Stands in for the user inside the child. At the first showing of the warning it tells
        // the test that the message is open and then waits; later messages are answered at once.
        // The counter grows only on this text, since the second condition is evaluated only when
        // the first holds.
        ImpostaRispostaMessaggio([&](const QString& testo, int16_t stile, const QString&) -> int16_t {
            if (testo == QStringLiteral("La spesa Voce cancellata non risulta più registrata") && avvisi++ == 0) {
                io.Dice();
                io.Aspetta();
            }
            return RispostaAffermativa(stile);
        });
        const bool fatta = GeneraPreventivo(false, false, {}) == EsitoGenerazione::Fatta;
        // Zero, the success the test expects from Fine, requires both a completed generation and a
        // warning shown once. A repeat after the second reading of the data would make the count
        // 2.
        return fatta && avvisi == 1 ? 0 : 1;
    });
    // Returns once the child has spoken, that is, with the warning open and the generation stopped
    // in the middle.
    ASSERT_TRUE(genera.Ascolta());
    // Another workstation's consolidation takes the period alone, without
    // waiting.
    PostazioneFiglia consolida(3);
    consolida.Avvia([](PostazioneFiglia&) {
        vmx::TenutaGestioni tenuta;
        // The result of the request becomes the child's exit value, so zero means that the period
        // was obtained. Its end also gives the period back.
        return tenuta.Prendi({NomeArchivio(QStringLiteral("ges")).toStdString()},
                             "il consolidamento della gestione 01 del condominio 001", 0);
    });
    // The consolidation must have ended before the generation is let go, because the generation
    // then needs the period for itself.
    EXPECT_EQ(consolida.Fine(), 0) << "the consolidation was refused while the warning was open";
    genera.Via();
    EXPECT_EQ(genera.Fine(), 0);
    // The lost line adds nothing and the interruption changes nothing: 400 from the first line and
    // 150 from the second.
    EXPECT_DOUBLE_EQ(Unita_().at(QStringLiteral("01002")).preventivo_proprietario, 550);
}

} // namespace
} // namespace zp::test
