// The change and deletion of a due: which rows are listed, what a change
// rewrites, what a deletion leaves, and the window.
#include "dues/ANNSCAD.h"
#include "dues/ComuniIncassi.h"
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/Incassi.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/ProcessiInsieme.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QTest>

namespace zp::test {
namespace {

class ANNSCADTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        MettiRiga("00000001", Riga("00001", "20240301", "Rata 2", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 120));
        Pagamento("00000003", "00001", "00000001", 30); // a down payment on "Rata 2"
        DatiScadenza saldata = Riga("00001", "20240102", "Pagata", TipoScadenza_RataPreventivo, 50);
        saldata.saldata = 1;
        MettiRiga("00000004", saldata);
        MettiRiga("00000005", Riga("00001", "20240103", "Rimborso", TipoScadenza_Manuale, 0, 40));
        MettiRiga("00000006", Riga("00001", "20240104", "Accredito", TipoScadenza_Accredito, 0, 25));
        MettiRiga("00000007", Riga("00001", "20240105", "Credito compensato", 17, 0, 60));
        MettiRiga("00000008", Riga("00001", "20240106", "Doppia", TipoScadenza_SaldoPrecedenteProprietario, 10, 15));
        MettiRiga("00000009", Riga("00002", "20240101", "Rata Bianchi", TipoScadenza_RataPreventivo, 70));
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("ANNSCAD"));
        FixtureScadenze::TearDown();
    }
    ANNSCAD* Apri()
    {
        RegistraFinestreScadenze();
        auto* w = qobject_cast<ANNSCAD*>(MostraFinestra(QStringLiteral("ANNSCAD"), Apertura::FinestraPropria));
        EXPECT_NE(w, nullptr);
        if (w != nullptr) utente::Attiva(w);
        return w;
    }
    // The person chosen from the drop-down list.
    static void Scegli(ANNSCAD* w, const char* nome) { ScegliDallElenco(w->combo1, QLatin1String(nome)); }
    // A click on line `i` of the dues.
    static void Riga(ANNSCAD* w, int i) { utente::ClicRiga(w->List1, i); }
    using FixtureScadenze::Riga;
};

TEST_F(ANNSCADTest, ListsUnsettledDebitsAndManualOrBalanceCredits)
{
    struct Attesa {
        const char* chiave;
        double importo;
    };
    // Date order; the due with a down payment keeps its whole charge; the
    // settled due, the payment, the credit of kind 6 and the netted credit
    // are left out; a balance with both a charge and a credit gives two lines.
    const std::vector<Attesa> attese = {{"00000002", 120}, {"00000005", -40}, {"00000008", 10},
                                        {"00000008", -15}, {"00000001", 100}};
    const std::vector<VoceScadenza> voci = ScadenzeVariabili(QStringLiteral("00001"));
    ASSERT_EQ(voci.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(voci[i].chiave, QLatin1String(attese[i].chiave)) << i;
        EXPECT_EQ(voci[i].importo, Currency(attese[i].importo)) << i;
    }
    EXPECT_TRUE(ScadenzeVariabili(QStringLiteral("00003")).empty());
}

TEST_F(ANNSCADTest, ChangeRewritesOnlyItsFourFields)
{
    struct Caso {
        const char* chiave;
        double importo;
        double addebito, accredito;
    };
    // A credit turned into a charge, a charge changed, a credit changed.
    for (const Caso& c : {Caso{"00000005", 55.5, 55.5, 0}, Caso{"00000002", 99, 99, 0}, Caso{"00000008", -7, 0, 7}}) {
        DatiScadenza prima;
        ASSERT_TRUE(Prendi("sd", QLatin1String(c.chiave), prima));
        ASSERT_EQ(VariaScadenza(QLatin1String(c.chiave), QStringLiteral("20240630"), QStringLiteral("Nuova"),
                                Currency(c.importo)),
                  EsitoVariazione::Fatto);
        DatiScadenza dopo;
        ASSERT_TRUE(Prendi("sd", QLatin1String(c.chiave), dopo));
        EXPECT_EQ(dopo.addebito, c.addebito) << c.chiave;
        EXPECT_EQ(dopo.accredito, c.accredito) << c.chiave;
        EXPECT_EQ(dopo.data_scadenza, "20240630");
        EXPECT_EQ(dopo.descrizione, "Nuova");
        // The date it was written with and its place in the date order stay.
        EXPECT_EQ(dopo.data, prima.data);
        EXPECT_EQ(dopo.nominativo_data, prima.nominativo_data);
        EXPECT_EQ(dopo.tipo, prima.tipo);
        EXPECT_EQ(dopo.soggetto, prima.soggetto);
    }
    EXPECT_EQ(VariaScadenza(QStringLiteral("00000099"), QStringLiteral("20240630"), QStringLiteral("x"), Currency(1)),
              EsitoVariazione::NonTrovata);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 9u);
}

TEST_F(ANNSCADTest, DeletionLeavesThePaymentsOfTheDue)
{
    ASSERT_EQ(EliminaScadenza(QStringLiteral("00000001")), EsitoVariazione::Fatto);
    DatiScadenza r;
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000001"), r));
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000003"), r));
    EXPECT_EQ(r.numero_rata_pagata, "00000001");
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 8u);
    EXPECT_EQ(EliminaScadenza(QStringLiteral("00000001")), EsitoVariazione::NonTrovata);
}

TEST_F(ANNSCADTest, WindowListsLoadsAndChangesACredit)
{
    ANNSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Variazione/Annullamento scadenza"));
    EXPECT_EQ(w->Label1->text(),
              QStringLiteral(" Scadenza   Descrizione                                 Importo Scala Piano Interno "));
    ASSERT_EQ(w->combo1->count(), 2);
    EXPECT_EQ(w->combo100->itemText(1), QStringLiteral("00001"));
    // The person is chosen from the list: nothing typed lands in it.
    EXPECT_FALSE(w->combo1->isEditable());
    EXPECT_EQ(w->combo1->lineEdit(), nullptr);
    Scegli(w, "Rossi Mario");
    ASSERT_EQ(w->List1->count(), 5);
    EXPECT_EQ(w->List1->item(1)->text(), QStringLiteral("03/01/2024 ") + QStringLiteral("Rimborso").leftJustified(40) +
                                             QStringLiteral("     -40,00") + QStringLiteral(" A     1     3       ") +
                                             QLatin1Char(' ') + QString(30, QLatin1Char(' ')) +
                                             QStringLiteral("00000005"));
    Riga(w, 1);
    EXPECT_EQ(w->text3->Testo(), QStringLiteral("03/01/2024"));
    EXPECT_EQ(w->text2x->text(), QStringLiteral("Rimborso"));
    EXPECT_EQ(w->text2->valore(), Currency(-40));

    MessaggiRegistrati m;
    utente::Sostituisci(w->text2, QStringLiteral("-45"));
    utente::Sostituisci(w->text3, QStringLiteral("31012024"));
    utente::Clic(w->Command3);
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Variare la scadenza selezionata?"), 292, QStringLiteral("Attenzione")}}));
    DatiScadenza r;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000005"), r));
    EXPECT_EQ(r.accredito, 45);
    EXPECT_EQ(r.data_scadenza, "20240131");
    // The list is built again, with no line chosen.
    EXPECT_EQ(w->List1->count(), 5);
    EXPECT_TRUE(w->List1->selectedItems().isEmpty());
    EXPECT_TRUE(w->List1->item(1)->text().contains(QStringLiteral("     -45,00 ")));
}

TEST_F(ANNSCADTest, TheDueChosenWithTheArrowKeysIsChangedWithItsOwnValues)
{
    ANNSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    Scegli(w, "Rossi Mario");
    Riga(w, 0); // "Rata 1", a charge of 120
    utente::Premi(Qt::Key_Down);
    // "Rimborso", a credit of 40 due on 03/01/2024, is loaded.
    EXPECT_EQ(w->text3->Testo(), QStringLiteral("03/01/2024"));
    EXPECT_EQ(w->text2x->text(), QStringLiteral("Rimborso"));
    EXPECT_EQ(w->text2->valore(), Currency(-40));
    MessaggiRegistrati m;
    utente::Clic(w->Command3);
    EXPECT_EQ(m.testi(), QStringList{QStringLiteral("Variare la scadenza selezionata?")});
    DatiScadenza r;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000005"), r));
    EXPECT_EQ(r.accredito, 40);
    EXPECT_EQ(r.addebito, 0);
    EXPECT_EQ(r.data_scadenza, "20240103");
    EXPECT_EQ(r.descrizione, "Rimborso");
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.addebito, 120);
    EXPECT_EQ(r.descrizione, "Rata 1");

    // Down twice from the first line, a new amount typed: the third line
    // ("Doppia", a charge of 10) takes it.
    Riga(w, 0);
    utente::Premi(Qt::Key_Down);
    utente::Premi(Qt::Key_Down);
    EXPECT_EQ(w->text2x->text(), QStringLiteral("Doppia"));
    utente::Sostituisci(w->text2, QStringLiteral("12"));
    utente::Clic(w->Command3);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000008"), r));
    EXPECT_EQ(r.addebito, 12);
    EXPECT_EQ(r.accredito, 0);
    EXPECT_EQ(r.data_scadenza, "20240106");
}

TEST_F(ANNSCADTest, ChecksOfTheChangeAndADebitThatCannotTurnNegative)
{
    // A due with no date of its own.
    DatiScadenza senza_data = Riga("00001", "20240107", "Senza data", TipoScadenza_Manuale, 5);
    senza_data.data_scadenza.clear();
    MettiRiga("00000010", senza_data);
    ANNSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    MessaggiRegistrati m;
    utente::Clic(w->Command3); // no person, no line: nothing
    utente::Clic(w->command1);
    EXPECT_TRUE(m.vuoto());
    Scegli(w, "Rossi Mario");
    Riga(w, 0); // "Rata 1", a charge of 120

    m.rispondi(7); // No: nothing
    utente::Clic(w->Command3);
    // A charge cannot become a credit: its minus is refused as it is typed.
    utente::Clic(w->text2);
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    utente::Digita(QStringLiteral("-0"));
    EXPECT_EQ(w->text2->text(), QStringLiteral("0"));
    utente::Clic(w->Command3);
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stato inserito l'importo"), 48,
                                               QStringLiteral("Errore"), 6}));
    // A date that is none is refused as the field is left, and "&Varia"
    // pressed from the field asks nothing.
    Riga(w, 0);
    utente::Sostituisci(w->text3, QStringLiteral("31022024"));
    m.azzera();
    utente::Clic(w->Command3);
    EXPECT_EQ(m.testi(), QStringList{QStringLiteral("La data inserita non è valida")});
    EXPECT_FALSE(w->Command3->isDown());
    EXPECT_EQ(QApplication::focusWidget(), w->text3);
    // Put right, the field lets the next line be chosen: the due without a
    // date, whose change asks for one.
    utente::Sostituisci(w->text3, QStringLiteral("01012024"));
    Riga(w, 4);
    ASSERT_EQ(w->text2x->text(), QStringLiteral("Senza data"));
    EXPECT_EQ(w->text3->Testo(), QStringLiteral("__/__/____"));
    m.azzera();
    utente::Clic(w->Command3);
    EXPECT_EQ(m.testi(), (QStringList{QStringLiteral("Variare la scadenza selezionata?"),
                                      QStringLiteral("Non è stata inserita la data")}));
    EXPECT_EQ(QApplication::focusWidget(), w->text3);
    DatiScadenza r;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
    EXPECT_EQ(r.addebito, 120);
    EXPECT_EQ(r.data_scadenza, "20240101");
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000010"), r));
    EXPECT_EQ(r.data_scadenza, "");
}

// The amount takes two decimals and six whole digits in either currency
// (a digit beyond them refused as it is typed); what it is typed with is
// what "&Varia" writes, and what it refuses is refused on leaving with its
// message.
TEST_F(ANNSCADTest, TheAmountTakesTwoDecimalsAndSixWholeDigitsInEitherCurrency)
{
    const struct {
        bool euro;
        const char* testo;  // "\x01": the keypad's decimal key
        std::optional<double> scritto;  // none: refused on leaving
        const char* messaggio;
    } casi[] = {
        {false, "1234,5", 1234.5, nullptr},
        {false, "1234\x01" "56", 1234.56, nullptr},
        {false, "999.999,99", 999999.99, nullptr},
        {true, "1234,5", 1234.5, nullptr},
        {false, "1234567", 123456, nullptr},  // the seventh digit refused as it is typed
        // "1.234.56" is what is taken: points that group no thousands.
        {true, "1.234.567", std::nullopt, "Il numero inserito non è valido"},
        {false, "12,345", 12.34, nullptr},  // the third decimal refused as it is typed
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.euro ? "euro " : "lire ") + c.testo);
        gestione_euro = c.euro ? 1 : 0;
        MettiRiga("00000002", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 120));
        ANNSCAD* w = Apri();
        ASSERT_NE(w, nullptr);
        Scegli(w, "Rossi Mario");
        Riga(w, 0); // "Rata 1", a charge of 120
        MessaggiRegistrati m;
        utente::Clic(w->text2);
        Digita(w->text2, QString::fromLatin1(c.testo));
        utente::Premi(Qt::Key_Tab);
        DatiScadenza r;
        if (c.scritto) {
            EXPECT_TRUE(m.vuoto()) << m.testi().join(u'|').toStdString();
            EXPECT_EQ(w->text2->valore(), Currency(*c.scritto));
            utente::Clic(w->Command3);
            EXPECT_EQ(m.testi(), QStringList{QStringLiteral("Variare la scadenza selezionata?")});
            ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
            EXPECT_EQ(r.addebito, *c.scritto);
        } else {
            const MessaggioRegistrato rifiuto{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")};
            EXPECT_EQ(m.messaggi(), std::vector<MessaggioRegistrato>{rifiuto});
            EXPECT_EQ(utente::Fuoco(), w->text2);
            ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), r));
            EXPECT_EQ(r.addebito, 120);
        }
        delete w;
    }
}

TEST_F(ANNSCADTest, LiraAmountsOfMillionsAreShownAndKeptWhole)
{
    gestione_euro = 0;
    MettiRiga("00000010", Riga("00002", "20240201", "Conguaglio", TipoScadenza_Manuale, 12345678));
    MettiRiga("00000011", Riga("00002", "20240202", "Credito", TipoScadenza_SaldoPrecedenteProprietario, 0, 23456789));
    ANNSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    Scegli(w, "Bianchi Anna");
    ASSERT_EQ(w->List1->count(), 3);
    EXPECT_TRUE(w->List1->item(1)->text().contains(QStringLiteral(" 12.345.678 ")));
    EXPECT_TRUE(w->List1->item(2)->text().contains(QStringLiteral("-23.456.789 ")));
    // The field shows it with its two decimals and takes as many whole
    // digits as the due has: it is typed whole.
    Riga(w, 1);
    EXPECT_EQ(w->text2->text(), QStringLiteral("12.345.678,00"));
    MessaggiRegistrati m;
    utente::Clic(w->text2);
    Digita(w->text2, QStringLiteral("12345679"));
    utente::Premi(Qt::Key_Tab);
    utente::Clic(w->Command3);
    DatiScadenza r;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000010"), r));
    EXPECT_EQ(r.addebito, 12345679);
    Riga(w, 2);
    EXPECT_EQ(w->text2->valore(), Currency(-23456789));
    utente::Clic(w->Command3);
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000011"), r));
    EXPECT_EQ(r.accredito, 23456789);
    EXPECT_EQ(r.addebito, 0);
    EXPECT_EQ(m.testi(), QStringList(2, QStringLiteral("Variare la scadenza selezionata?")));
}

TEST_F(ANNSCADTest, WindowDeletesTheChosenDue)
{
    ANNSCAD* w = Apri();
    ASSERT_NE(w, nullptr);
    Scegli(w, "Rossi Mario");
    Riga(w, 4); // "Rata 2", with a down payment
    MessaggiRegistrati m;
    m.rispondi(7);
    utente::Clic(w->command1);
    EXPECT_EQ(w->List1->count(), 5);
    Riga(w, 4);
    utente::Clic(w->command1);
    EXPECT_EQ(m.ultimo().testo, QStringLiteral("Cancellare la scadenza selezionata?"));
    EXPECT_EQ(w->List1->count(), 4);
    DatiScadenza r;
    EXPECT_FALSE(Prendi("sd", QStringLiteral("00000001"), r));
    EXPECT_TRUE(Prendi("sd", QStringLiteral("00000003"), r));
}

// Another workstation receives or deletes the due the window shows, between
// the listing and the click: the change or the deletion is refused with a
// message, nothing is written and the window keeps its list; a received due
// keeps the amount it was settled for and the payment row that names it.
TEST_F(ANNSCADTest, ADueReceivedOrDeletedMeanwhileAtAnotherWorkstationIsNeitherChangedNorDeleted)
{
    enum class Altrove { Incassata, Cancellata };
    struct Caso {
        bool cancella; // the deletion; else the change
        Altrove altrove;
        const char* messaggio;
    };
    const Caso casi[] = {
        {true, Altrove::Incassata,
         "La scadenza non è stata cancellata: nel frattempo è stata incassata da un'altra postazione. Scegliere di "
         "nuovo il nominativo per vedere le scadenze come sono ora."},
        {false, Altrove::Incassata,
         "La scadenza non è stata variata: nel frattempo è stata incassata da un'altra postazione. Scegliere di "
         "nuovo il nominativo per vedere le scadenze come sono ora."},
        {true, Altrove::Cancellata,
         "La scadenza non è stata cancellata: nel frattempo è stata cancellata da un'altra postazione. Scegliere di "
         "nuovo il nominativo per vedere le scadenze come sono ora."},
        {false, Altrove::Cancellata,
         "La scadenza non è stata variata: nel frattempo è stata cancellata da un'altra postazione. Scegliere di "
         "nuovo il nominativo per vedere le scadenze come sono ora."},
    };
    const QString rata1 = QStringLiteral("00000002"); // "Rata 1", 120, first in the list
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        // Every case begins from the fixture's rows: the payment rows of the
        // last case gone, "Rata 1" open again.
        {
            int32_t sd = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd), 0);
            for (const auto& [chiave, riga] : Tutti<DatiScadenza>("sd"))
                if (chiave.toInt() > 9 || chiave == rata1) Cancella(sd, chiave);
            ChiudiArchivio(sd);
        }
        MettiRiga("00000002", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 120));
        ANNSCAD* w = Apri();
        ASSERT_NE(w, nullptr);
        Scegli(w, "Rossi Mario");
        Riga(w, 0);
        ASSERT_EQ(w->text2x->text(), QStringLiteral("Rata 1"));
        if (!c.cancella) utente::Sostituisci(w->text2, QStringLiteral("150"));
        const std::vector<QString> lista = [w] {
            std::vector<QString> l;
            for (int i = 0; i < w->List1->count(); ++i) l.push_back(w->List1->item(i)->text());
            return l;
        }();

        // The other workstation, in a process of its own.
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        const Altrove altrove = c.altrove;
        const std::vector<int> esiti = ProcessiInsieme({[altrove, rata1] {
            if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;
            if (altrove == Altrove::Cancellata) return EliminaScadenza(rata1) == EsitoVariazione::Fatto ? 0 : 1;
            return RegistraIncasso(rata1, QStringLiteral("20240310"), QStringLiteral("00001"), Currency(),
                                   QStringLiteral("Incasso"), TipoMovimento_Incasso) == EsitoIncasso::Fatto
                       ? 0
                       : 1;
        }});
        ASSERT_EQ(esiti, std::vector<int>{0});
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        const auto prima = Tutti<DatiScadenza>("sd");

        MessaggiRegistrati m;
        utente::Clic(c.cancella ? w->command1 : w->Command3);
        EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")}));
        const auto dopo = Tutti<DatiScadenza>("sd");
        ASSERT_EQ(dopo.size(), prima.size());
        for (size_t i = 0; i < dopo.size(); ++i) {
            EXPECT_EQ(dopo[i].first, prima[i].first);
            EXPECT_EQ(dopo[i].second.addebito, prima[i].second.addebito) << dopo[i].first.toStdString();
        }
        DatiScadenza r;
        if (c.altrove == Altrove::Incassata) {
            ASSERT_TRUE(Prendi("sd", rata1, r));
            EXPECT_EQ(r.saldata, 1);
            EXPECT_EQ(r.addebito, 120);
        } else {
            EXPECT_FALSE(Prendi("sd", rata1, r));
        }
        // The window as it was.
        std::vector<QString> ora;
        for (int i = 0; i < w->List1->count(); ++i) ora.push_back(w->List1->item(i)->text());
        EXPECT_EQ(ora, lista);
        delete w;
    }
}

} // namespace
} // namespace zp::test
