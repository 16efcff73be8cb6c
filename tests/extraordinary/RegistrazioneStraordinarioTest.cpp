// The entry of an extraordinary budget: its lines, the checks of a line, the
// record written and the refusal of a budget generated definitively.
#include "FixtureStraordinario.h"

#include "budget/REGPREV.h"
#include "extraordinary/ANNSTRA.h"
#include "extraordinary/GENSTRA.h"
#include "extraordinary/REGSTRA.h"
#include "storage/records/DatiStraordinario.h"

#include "support/ClicFinestra.h"
#include "support/ScritturaDuranteComando.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QPointer>
#include <QTableWidget>

#include <memory>

namespace zp::test {
namespace {

class RegistrazioneStraordinarioTest : public FixtureStraordinario {
protected:
    void SetUp() override
    {
        FixtureStraordinario::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Facciata", "Generali", 1);
        Voce("Tetto", "Generali", 1, 100, 0, 0, 1);
        Voce("Fondo cassa", "Generali", 1, 100, 0, 1);
    }
    REGSTRA* Apri()
    {
        Esegui_comando(QStringLiteral("bmf1"));
        auto* w = qobject_cast<REGSTRA*>(Finestra(QStringLiteral("REGSTRA")));
        if (w != nullptr) MostraPerClic(w);
        return w;
    }
    // The item chosen with the keyboard in the auto-completing list: its
    // beginning typed over what the list shows completes it, and Tab
    // leaves the list with it chosen (none: no item chosen).
    static void ScegliVoce(REGSTRA* w, const char* voce)
    {
        if (*voce == 0) {
            w->combo1->setCurrentIndex(-1);
            return;
        }
        const int i = w->combo1->findText(QString::fromUtf8(voce));
        ASSERT_GE(i, 0) << voce;
        w->combo1->setFocus(Qt::TabFocusReason);
        utente::Premi(Qt::Key_Home);
        utente::Premi(Qt::Key_End, Qt::ShiftModifier);
        utente::Digita(QString::fromUtf8(voce).left(3));
        ASSERT_EQ(w->combo1->currentText(), QString::fromUtf8(voce));
        utente::Premi(Qt::Key_Tab);
        ASSERT_EQ(w->combo1->currentIndex(), i);
    }
    // A line: the item chosen, the amount typed, "&Inserisci" clicked.
    static void Inserisci(REGSTRA* w, const char* voce, const char* importo)
    {
        ScegliVoce(w, voce);
        utente::Sostituisci(w->text2, QString::fromUtf8(importo));
        Clicca(w->Command1);
    }
    // The description typed, then Tab: a budget registered is loaded, any
    // other starts with no line.
    static void Descrizione(REGSTRA* w, const char* testo)
    {
        utente::Sostituisci(w->Combo3, QString::fromUtf8(testo));
        utente::Premi(Qt::Key_Tab);
    }
    // The budget named as the user names it: chosen from the list of the
    // budgets (`testo` being the entry), or typed; then Tab.
    static void NominaBilancio(REGSTRA* w, bool dall_elenco, const QString& testo)
    {
        if (dall_elenco) {
            ASSERT_NO_FATAL_FAILURE(ScegliDallElenco(w->Combo3, testo));
            ASSERT_EQ(w->Combo3->currentText(), testo);
        } else {
            utente::Sostituisci(w->Combo3, testo);
        }
        utente::Premi(Qt::Key_Tab);
    }
    // "&Registra" clicked; true when the window closed, as it does once the
    // budget is written.
    static bool Registra(REGSTRA* w)
    {
        QPointer<REGSTRA> finestra = w;
        Clicca(w->Command3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return finestra.isNull();
    }
};

// How the user names a budget already registered.
struct NomeBilancioStra {
    const char* come;
    bool dall_elenco;
    const char* testo;
};

TEST_F(RegistrazioneStraordinarioTest, RigheControlliEScritturaConImpostazioniAzzerate)
{
    REGSTRA* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->combo1->count(), 2); // items to allocate only
    EXPECT_FALSE(w->Combo2->isVisible());
    EXPECT_TRUE(w->TDBGrid1->isColumnHidden(4));
    EXPECT_TRUE(w->TDBGrid1->isColumnHidden(5));

    // Lines with no description: refused.
    Inserisci(w, "Facciata", "5");
    ASSERT_EQ(w->Righe().size(), 1u);
    messaggi.azzera();
    Clicca(w->Command3);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stata inserita la descrizione"));
    EXPECT_TRUE(w->Combo3->hasFocus());
    EXPECT_TRUE(Tutti<DatiStraordinario>("bs").empty());

    // A new description left starts from no line; a description of 35
    // characters is stored under its first 29.
    Descrizione(w, "Rifacimento facciata lato cortile");
    EXPECT_TRUE(w->Righe().empty());
    struct Caso {
        const char* voce;
        const char* importo;
        const char* messaggio; // nullptr: accepted
    };
    const Caso casi[] = {
        {"", "100", "Non è stata inserita la voce di spesa"},
        {"Facciata", "0", "Non è stato inserito l'importo"},
        {"Facciata", "1.000,50", nullptr},
        {"Facciata", "-20", nullptr}, // a negative amount is accepted
    };
    for (const Caso& c : casi) {
        messaggi.azzera();
        Inserisci(w, c.voce, c.importo);
        if (c.messaggio) EXPECT_EQ(messaggi.ultimo().testo, QString::fromUtf8(c.messaggio)) << c.importo;
        else EXPECT_TRUE(messaggi.vuoto()) << c.importo;
    }
    ASSERT_EQ(w->Righe().size(), 2u);
    EXPECT_EQ(w->TDBGrid1->item(0, 1)->text(), QStringLiteral("1.000,50"));
    EXPECT_EQ(w->TDBGrid1->item(0, 2)->text(), QStringLiteral("Generale"));

    // Up to 20 lines; after removing one a new one is accepted.
    for (int i = 2; i < 20; ++i)
        Inserisci(w, "Facciata", "1");
    ASSERT_EQ(w->Righe().size(), 20u);
    messaggi.azzera();
    Inserisci(w, "Facciata", "1");
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non si possono registrare più di 20 voci"));
    // Removing the first line moves the others up.
    utente::ClicRiga(w->TDBGrid1, 0);
    Clicca(w->Command2);
    ASSERT_EQ(w->Righe().size(), 19u);
    EXPECT_EQ(w->Righe()[0].importo, Currency(-20));
    Inserisci(w, "Facciata", "7");
    ASSERT_EQ(w->Righe().size(), 20u);

    Clicca(w->Command3);
    const auto bs = Tutti<DatiStraordinario>("bs");
    ASSERT_EQ(bs.size(), 1u);
    const DatiStraordinario& b = bs.begin()->second;
    EXPECT_EQ(bs.begin()->first, QStringLiteral("Rifacimento facciata lato cor"));
    EXPECT_EQ(b.descrizione, "Rifacimento facciata lato cor");
    EXPECT_EQ(b.importi[0], -20.0);
    EXPECT_EQ(b.importi[19], 7.0);
    EXPECT_EQ(b.importi[20], 0.0);
    EXPECT_EQ(b.voci_spesa[19], "Facciata");
    EXPECT_EQ(b.numero_rate, 0);
}

TEST_F(RegistrazioneStraordinarioTest, TheBudgetAmountsTakeTheirDigitsAsTypedAndALineGetsTheAmountShown)
{
    // The ordinary budget: nine whole digits either sign, two decimals in
    // euro. The extraordinary one: whole lire of nine digits, or euro of six
    // digits and two decimals, either sign.
    const struct {
        const char* finestra;
        int euro;
        const char* digitato;
        const char* mostrato;  // nullptr: refused with a message when the field is left
        double importo;
        int rifiutati;
    } casi[] = {
        {"REGPREV", 1, "12345678901", "123456789", 123456789, 2},  // digits beyond nine refused as typed
        {"REGPREV", 1, "-100.5", "-100,50", -100.5, 0},
        {"REGPREV", 1, "-1.200,5", "-1200,50", -1200.5, 0},
        {"REGPREV", 1, "7\x01" "257", "7,25", 7.25, 1}, // the third decimal refused as typed
        {"REGPREV", 0, "100,5", "1005", 1005, 1}, // lire: the comma refused as typed
        {"REGPREV", 0, "-123456789", "-123456789", -123456789, 0},
        {"REGPREV", 0, "1.500", "1500", 1500, 0},
        {"REGSTRA", 1, "1234567", "123456", 123456, 1},
        {"REGSTRA", 1, "1.20.5", nullptr, 0, 0},
        {"REGSTRA", 1, "-999999.99", "-999999,99", -999999.99, 0},
        {"REGSTRA", 1, "0\x01" "45", "0,45", 0.45, 0},
        {"REGSTRA", 1, "12.345,67", "12345,67", 12345.67, 0},
        {"REGSTRA", 0, "100,5", "1005", 1005, 1},
        {"REGSTRA", 0, "1234567890", "123456789", 123456789, 1},
        {"REGSTRA", 0, "12\x01" "5", "125", 125, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.digitato);
        gestione_euro = c.euro;
        MessaggiRegistrati messaggi;
        const bool ordinario = QLatin1String(c.finestra) == QLatin1String("REGPREV");
        std::unique_ptr<QWidget> w(ordinario ? static_cast<QWidget*>(new REGPREV) : new REGSTRA);
        MostraAttiva(w.get());
        if (ordinario)
            Digita(w->findChild<QLineEdit*>(QStringLiteral("text1")), QStringLiteral("Facciata nord"));
        auto* voci = w->findChild<QComboBox*>(QStringLiteral("combo1"));
        voci->setCurrentIndex(voci->findText(QStringLiteral("Facciata")));
        auto* importo = w->findChild<CampoNumero*>(QStringLiteral("text2"));
        importo->setFocus(Qt::MouseFocusReason);
        Riscrivi(importo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(messaggi.beep(), c.rifiutati);
        // Clicking "Inserisci" leaves the field: its text is judged first.
        QTest::mouseClick(w->findChild<QPushButton*>(ordinario ? QStringLiteral("command1") : QStringLiteral("Command1")),
                          Qt::LeftButton);
        if (c.mostrato == nullptr) {
            EXPECT_EQ(importo->text(), QString::fromLatin1(c.digitato).replace(QChar(kTastoDecimale), u','));
            EXPECT_EQ(messaggi.conta(), 1);
            EXPECT_EQ(QApplication::focusWidget(), importo);
            const size_t righe = ordinario ? static_cast<REGPREV*>(w.get())->Righe().size()
                                           : static_cast<REGSTRA*>(w.get())->Righe().size();
            EXPECT_EQ(righe, 0u);
            continue;
        }
        std::vector<Currency> inseriti;
        if (ordinario)
            for (const RigaBilancio& r : static_cast<REGPREV*>(w.get())->Righe())
                inseriti.push_back(r.importo);
        else
            for (const RigaStraordinario& r : static_cast<REGSTRA*>(w.get())->Righe())
                inseriti.push_back(r.importo);
        ASSERT_EQ(inseriti.size(), 1u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(inseriti[0], Currency(c.importo));
    }
}

// The amount field of both budget windows shows its 0 as every amount field
// of the program does: with the decimals of a euro period when the window
// opens and again once a line is inserted, a whole 0 in a lira period.
TEST_F(RegistrazioneStraordinarioTest, TheAmountShowsItsZeroInThePeriodsFormatAtLoadAndAfterInsert)
{
    const struct {
        const char* finestra;
        int euro;
        const char* zero;
    } casi[] = {
        {"REGPREV", 1, "0,00"},
        {"REGPREV", 0, "0"},
        {"REGSTRA", 1, "0,00"},
        {"REGSTRA", 0, "0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + (c.euro ? " euro" : " lire"));
        gestione_euro = c.euro;
        MessaggiRegistrati messaggi;
        const bool ordinario = QLatin1String(c.finestra) == QLatin1String("REGPREV");
        std::unique_ptr<QWidget> w(ordinario ? static_cast<QWidget*>(new REGPREV) : new REGSTRA);
        MostraAttiva(w.get());
        auto* importo = w->findChild<CampoNumero*>(QStringLiteral("text2"));
        EXPECT_EQ(importo->text(), QLatin1String(c.zero)) << "at load";
        if (ordinario)
            Digita(w->findChild<QLineEdit*>(QStringLiteral("text1")), QStringLiteral("Facciata nord"));
        auto* voci = w->findChild<QComboBox*>(QStringLiteral("combo1"));
        voci->setCurrentIndex(voci->findText(QStringLiteral("Facciata")));
        importo->setFocus(Qt::MouseFocusReason);
        Riscrivi(importo, QStringLiteral("250"));
        QTest::mouseClick(w->findChild<QPushButton*>(ordinario ? QStringLiteral("command1") : QStringLiteral("Command1")),
                          Qt::LeftButton);
        const size_t righe = ordinario ? static_cast<REGPREV*>(w.get())->Righe().size()
                                       : static_cast<REGSTRA*>(w.get())->Righe().size();
        ASSERT_EQ(righe, 1u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(importo->text(), QLatin1String(c.zero)) << "after Inserisci";
    }
}

TEST_F(RegistrazioneStraordinarioTest, CaricamentoRiscritturaERifiutoDelDefinitivo)
{
    DatiStraordinario b;
    b.descrizione = "Tetto";
    b.voci_spesa[0] = "Facciata";
    b.importi[0] = 300;
    b.voci_spesa[1] = "Sparita";
    b.importi[1] = 50;
    b.numero_rate = 3;
    b.rate_uguali = 1;
    b.arrotondamento = 1;
    Metti("bs", QStringLiteral("Tetto"), b);
    DatiStraordinario d;
    d.descrizione = "Chiuso";
    d.voci_spesa[0] = "Facciata";
    d.importi[0] = 10;
    d.definitivo = 1;
    Metti("bs", QStringLiteral("Chiuso"), d);

    REGSTRA* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Combo3->count(), 2);
    Descrizione(w, "  Tetto ");
    ASSERT_EQ(w->Righe().size(), 2u); // the line of a missing item is kept
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La spesa Sparita non risulta più registrata"));
    EXPECT_EQ(w->Righe()[1].tabella, QString());

    // Registered again unchanged (its name typed and the button clicked
    // straight from it): same lines, settings back to 0.
    utente::Sostituisci(w->Combo3, QStringLiteral("Tetto"));
    QPointer<REGSTRA> registrata = w;
    Clicca(w->Command3);
    // Registered: the window closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(registrata.isNull());
    DatiStraordinario letto = Tutti<DatiStraordinario>("bs")[QStringLiteral("Tetto")];
    EXPECT_EQ(letto.importi[1], 50.0);
    EXPECT_EQ(letto.voci_spesa[1], "Sparita");
    EXPECT_EQ(letto.numero_rate, 0);
    EXPECT_EQ(letto.rate_uguali, 0);
    EXPECT_EQ(letto.arrotondamento, 0);

    // A new description starts from no line; a definitive budget is refused.
    w = Apri();
    ASSERT_NE(w, nullptr);
    Descrizione(w, "Tetto");
    ASSERT_EQ(w->Righe().size(), 2u);
    Descrizione(w, "Nuovo");
    EXPECT_TRUE(w->Righe().empty());
    Inserisci(w, "Facciata", "99");
    utente::Sostituisci(w->Combo3, QStringLiteral("Chiuso"));
    messaggi.azzera();
    Clicca(w->Command3);
    EXPECT_EQ(messaggi.ultimo().testo, MessaggioStraordinarioDefinitivo());
    EXPECT_EQ(Tutti<DatiStraordinario>("bs")[QStringLiteral("Chiuso")].importi[0], 10.0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(RegistrazioneStraordinarioTest, SupercondominioEdificioEAmbito)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[2] = "Edificio B";
    SalvaCondominio();
    REGSTRA* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->TDBGrid1->isColumnHidden(4));
    ScegliVoce(w, "Facciata");
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Singolo edificio"));
    EXPECT_TRUE(w->Combo2->isEnabled());
    utente::Sostituisci(w->text2, QStringLiteral("10"));
    messaggi.azzera();
    Clicca(w->Command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Non è stato inserito l'edificio"));
    w->Combo2->setCurrentIndex(1);
    Clicca(w->Command1);
    ASSERT_EQ(w->Righe().size(), 1u);
    EXPECT_EQ(w->Righe()[0].edificio, QStringLiteral("02"));
    EXPECT_EQ(w->Righe()[0].nome_edificio, QStringLiteral("Edificio B"));

    w->Combo2->setCurrentIndex(0);
    ScegliVoce(w, "Tetto");
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Supercondominio "));
    EXPECT_FALSE(w->Combo2->isEnabled());
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
    utente::Sostituisci(w->text2, QStringLiteral("20"));
    Clicca(w->Command1);
    ASSERT_EQ(w->Righe().size(), 2u);
    EXPECT_EQ(w->Righe()[1].edificio, QString());
}

// Another workstation generates the budget definitively while "&Registra"
// waits for the budgets: the budget keeps the lines it was generated on, and
// the window says why.
TEST_F(RegistrazioneStraordinarioTest, UnBilancioGeneratoNelFrattempoDaUnAltraPostazioneNonERiscritto)
{
    DatiStraordinario b;
    b.descrizione = "Tetto";
    b.voci_spesa[0] = "Facciata";
    b.importi[0] = 300;
    Metti("bs", QStringLiteral("Tetto"), b);
    REGSTRA* w = Apri();
    ASSERT_NE(w, nullptr);
    Descrizione(w, "Tetto");
    ASSERT_EQ(w->Righe().size(), 1u);
    Inserisci(w, "Facciata", "99");
    ASSERT_EQ(w->Righe().size(), 2u);
    messaggi.azzera();
    QPushButton* registra = w->Command3;
    const int esito = ScritturaDuranteComando(
        [] {
            int32_t h = 0;
            DatiStraordinario g;
            if (ApriArchivio(NomeArchivio(QStringLiteral("bs")), h) != 0 || Leggi(h, 0, 1, QStringLiteral("Tetto"), g) != 0)
                return false;
            g.definitivo = 1;
            g.numero_rate = 2;
            return Scrivi(h, QStringLiteral("Tetto"), g, 2) == 0;
        },
        [registra] { Clicca(registra); });
    EXPECT_EQ(esito, 0);
    ASSERT_EQ(messaggi.conta(), 1) << messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(messaggi.ultimo().testo, MessaggioStraordinarioDefinitivo());
    const DatiStraordinario letto = Tutti<DatiStraordinario>("bs")[QStringLiteral("Tetto")];
    EXPECT_EQ(letto.definitivo, 1) << "a definitive generation undone";
    EXPECT_EQ(letto.numero_rate, 2);
    EXPECT_EQ(letto.importi[1], 0.0) << "a line added under the instalments generated";
    EXPECT_TRUE(w->isVisible());
}

// A description whose 29th character is a blank is stored under the 28
// characters before it; the budget is reopened by its entry of the list
// and by its description typed again, and registered again it replaces
// itself, line after line. Blanks alone are no description.
TEST_F(RegistrazioneStraordinarioTest, ABudgetWhose29thCharacterIsABlankIsReopenedAndReplacedWhenRegistered)
{
    const QString descrizione = QStringLiteral("Rifacimento facciata e tetto lato nord");
    const QString chiave = QStringLiteral("Rifacimento facciata e tetto");
    ASSERT_EQ(descrizione.at(28), QLatin1Char(' '));
    REGSTRA* w = Apri();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(NominaBilancio(w, false, descrizione));
    ASSERT_TRUE(w->Righe().empty());
    Inserisci(w, "Facciata", "100");
    ASSERT_TRUE(Registra(w));
    auto bs = Tutti<DatiStraordinario>("bs");
    ASSERT_EQ(bs.size(), 1u);
    EXPECT_EQ(bs.begin()->first, chiave);
    EXPECT_EQ(bs.begin()->second.descrizione, chiave.toStdString());

    const NomeBilancioStra nomi[] = {
        {"chosen from the list", true, "Rifacimento facciata e tetto"},
        {"typed whole", false, "Rifacimento facciata e tetto lato nord"},
        {"typed as its list shows it", false, "Rifacimento facciata e tetto"},
        {"typed with blanks around", false, "  Rifacimento facciata e tetto lato "},
    };
    size_t righe = 1;
    for (const NomeBilancioStra& n : nomi) {
        SCOPED_TRACE(n.come);
        w = Apri();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(NominaBilancio(w, n.dall_elenco, QString::fromUtf8(n.testo)));
        ASSERT_EQ(w->Righe().size(), righe);
        Inserisci(w, "Facciata", "1");
        messaggi.azzera();
        ASSERT_TRUE(Registra(w));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        ++righe;
        bs = Tutti<DatiStraordinario>("bs");
        ASSERT_EQ(bs.size(), 1u);
        EXPECT_EQ(bs.begin()->first, chiave);
        EXPECT_EQ(bs.begin()->second.importi[0], 100.0);
        EXPECT_EQ(bs.begin()->second.importi[righe - 1], 1.0);
        EXPECT_EQ(bs.begin()->second.importi[righe], 0.0);
    }

    // Blanks alone name no budget.
    w = Apri();
    ASSERT_NE(w, nullptr);
    Inserisci(w, "Facciata", "100");
    utente::Sostituisci(w->Combo3, QStringLiteral("   "));
    messaggi.azzera();
    ASSERT_FALSE(Registra(w));
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {QStringLiteral("Non è stata inserita la descrizione"), 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(Tutti<DatiStraordinario>("bs").size(), 1u);
}

// A budget stored by an earlier version under its description's first 29
// characters, the last a blank: reopened however the user names it, edited
// and registered over itself under the key it has, its settings cleared.
// Generated definitively, its instalments name that key; a change is then
// refused, and the cancellation takes the budget with its instalments.
TEST_F(RegistrazioneStraordinarioTest, ABudgetStoredWithABlankAtTheEndOfItsKeyIsReopenedGeneratedAndCancelled)
{
    const QString chiave = QStringLiteral("Rifacimento facciata e tetto ");
    Persona("00100", "Rossi Mario");
    Unita(1, 1, "A1", "00100", "", {{1, 600}});
    Unita(1, 2, "A2", "00100", "", {{1, 400}});
    DatiStraordinario b;
    b.descrizione = chiave.toStdString();
    b.voci_spesa[0] = "Facciata";
    b.importi[0] = 300;
    b.numero_rate = 3;
    b.rate_uguali = 1;
    Metti("bs", chiave, b);
    // A budget whose key begins the other's.
    DatiStraordinario corto;
    corto.descrizione = "Rifacimento";
    corto.voci_spesa[0] = "Facciata";
    corto.importi[0] = 50;
    Metti("bs", QStringLiteral("Rifacimento"), corto);

    const NomeBilancioStra nomi[] = {
        {"chosen from the list", true, "Rifacimento facciata e tetto "},
        {"typed whole", false, "Rifacimento facciata e tetto lato nord"},
        {"typed without its blank", false, "Rifacimento facciata e tetto"},
        {"typed with blanks around", false, " Rifacimento facciata e tetto  "},
    };
    size_t righe = 1;
    for (const NomeBilancioStra& n : nomi) {
        SCOPED_TRACE(n.come);
        REGSTRA* w = Apri();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(NominaBilancio(w, n.dall_elenco, QString::fromUtf8(n.testo)));
        ASSERT_EQ(w->Righe().size(), righe);
        EXPECT_EQ(w->Righe()[0].importo, Currency(300));
        Inserisci(w, "Facciata", "100");
        messaggi.azzera();
        ASSERT_TRUE(Registra(w));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        ++righe;
        const auto bs = Tutti<DatiStraordinario>("bs");
        ASSERT_EQ(bs.size(), 2u);
        ASSERT_EQ(bs.count(chiave), 1u);
        const DatiStraordinario& letto = bs.at(chiave);
        EXPECT_EQ(letto.descrizione, chiave.toStdString());
        EXPECT_EQ(letto.importi[righe - 1], 100.0);
        EXPECT_EQ(letto.importi[righe], 0.0);
        EXPECT_EQ(letto.numero_rate, 0);
        EXPECT_EQ(letto.rate_uguali, 0);
    }

    // Generated definitively from its entry of the list, in one instalment.
    Esegui_comando(QStringLiteral("bmf2"));
    auto* g = qobject_cast<GENSTRA*>(Finestra(QStringLiteral("GENSTRA")));
    ASSERT_NE(g, nullptr);
    MostraPerClic(g);
    ASSERT_NO_FATAL_FAILURE(ScegliDallElenco(g->Combo2, chiave));
    ASSERT_TRUE(g->command1->isEnabled());
    ScriviNelCampo(g->piano->Text200(), QStringLiteral("31012015"));
    QTest::keyClick(g->piano->Text200(), Qt::Key_Tab);
    Clicca(g->Check2);
    messaggi.rispondi(6);
    Clicca(g->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Operazione effettuata"));
    const auto rate = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(rate.size(), 2u); // one for each unit
    double totale = 0;
    for (const auto& [k, r] : rate) {
        EXPECT_EQ(r.riferimento_straordinario, chiave.toStdString());
        totale += r.addebito;
    }
    EXPECT_EQ(totale, 700.0);
    EXPECT_EQ(Tutti<DatiStraordinario>("bs").at(chiave).definitivo, 1);

    // A change, the budget named without its blank: refused, nothing written.
    REGSTRA* w = Apri();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(NominaBilancio(w, false, QStringLiteral("Rifacimento facciata e tetto")));
    ASSERT_EQ(w->Righe().size(), righe);
    Inserisci(w, "Facciata", "5");
    messaggi.azzera();
    EXPECT_FALSE(Registra(w));
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{{MessaggioStraordinarioDefinitivo(), 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(Tutti<DatiStraordinario>("bs").at(chiave).importi[righe], 0.0);
    EXPECT_EQ(Tutti<DatiStraordinario>("bs").size(), 2u);
    delete w;

    // Cancelled from its entry of the list: with its instalment.
    auto annulla = std::make_unique<ANNSTRA>();
    MostraPerClic(annulla.get());
    ASSERT_NO_FATAL_FAILURE(ScegliDallElenco(annulla->combo2, chiave));
    messaggi.rispondi(6);
    Clicca(annulla->command1);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    const auto bs = Tutti<DatiStraordinario>("bs");
    ASSERT_EQ(bs.size(), 1u);
    EXPECT_EQ(bs.begin()->first, QStringLiteral("Rifacimento"));
}

} // namespace
} // namespace zp::test
