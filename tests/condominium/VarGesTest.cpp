// The change of the period's data: the record shown, the order of the
// checks, the rewrite that keeps the currency and the period's flags, the
// working context and the main window's title afterwards.
#include "condominium/PianoRate.h"
#include "condominium/VARGES.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"
#include "support/ScritturaDuranteComando.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <tuple>
#include <functional>
#include <memory>

using namespace zp;

namespace {

using Msg = test::MessaggioRegistrato;

// Fixture with a single period, under key "1" of a "ges" archive in a temporary directory. The
// window under test reads the globals set here (codes, dates, currency) together with that record,
// and after a save the tests compare both. ScriviGestione also plays another workstation when it
// is called after Apri. The archive is opened and closed at each access, so Stored() shows what
// has been written and not a copy in memory.
class VarGesTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Set before the archive is created, since it decides the directory where the archive
        // goes.
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20250101");
        fine_gestione = QStringLiteral("20251231");
        gestione_euro = 1;
        // These are globals of the process: they are reset so that nothing left by an earlier test
        // gets in.
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ges")), QStringLiteral("ges")), 0);

        DatiGestione g{};
        g.descrizione = "Gestione 2025";
        g.data_inizio = "20250101";
        g.data_fine = "20251231";
        g.numero_rate = 4;
        // With manual instalments the percentages count, and they must add up to 100: four times
        // 25 does.
        g.rate_manuali = 1;
        // First date, number of instalments, months between them: 31/01/2025, 4 and 3 give a
        // fourth date of 31/10/2025. The result is used from index 1, like the record's arrays.
        const auto date = DateRate(QStringLiteral("31/01/2025"), 4, 3);
        for (int i = 1; i <= 4; ++i) {
            g.date_rate[i] = date[i].toStdString();
            g.percentuali_rate[i] = 25;
        }
        g.importi_euro = 1.0;
        // Negative and with decimals, to cover the sign, the thousands separator and the comma in
        // the field.
        g.saldo_precedente = -1234.5;
        ScriviGestione(g);
    }
    // The window goes while the message recorder and the directory still exist.
    void TearDown() override { w.reset(); }

    static void ScriviGestione(const DatiGestione& g)
    {
        // Opens and closes its own handle, so the change is on disk before the window's next
        // command. It writes the whole record: start from Stored() to change a few fields alone.
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges")), h), 0);
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 0), 0);
        ChiudiArchivio(h);
    }
    static DatiGestione Stored()
    {
        int32_t h = 0;
        DatiGestione g{};
        EXPECT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges")), h), 0);
        EXPECT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
        ChiudiArchivio(h);
        return g;
    }

    void Apri()
    {
        // On a second call the new window is built before the old one is destroyed, because the
        // assignment comes last.
        w = std::make_unique<VARGES>();
        w->show();
        w->activateWindow();
        // Activation arrives through events and may take several rounds. Up to 50 are allowed,
        // then the ASSERT speaks; in a window that is not active QApplication::focusWidget() would
        // not give the fields the tests expect.
        for (int i = 0; i < 50 && QApplication::activeWindow() != w.get(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), w.get());
    }

    static void Premi(QWidget* campo, int tasto, const QString& testo, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        // The key press goes straight to the widget, wherever the focus is, and has been handled
        // when sendEvent returns.
        QKeyEvent e(QEvent::KeyPress, tasto, mod, testo);
        QApplication::sendEvent(campo, &e);
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
    // Declared last, so it is also destroyed first among the members.
    std::unique_ptr<VARGES> w;
};

const QString kDataGestioneNonValida = QStringLiteral("La data inserita non è valida");

} // namespace

TEST_F(VarGesTest, ShowsThePeriodRecord)
{
    Apri();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Variazione dati gestione"));
    EXPECT_EQ(w->text600->text(), QStringLiteral("Gestione 2025"));
    // The period's dates are stored as yyyymmdd and shown as dd/mm/yyyy, whereas the due dates of
    // the instalments are stored as they are shown.
    EXPECT_EQ(w->Text1->Testo(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(w->Text2->Testo(), QStringLiteral("31/12/2025"));
    EXPECT_EQ(w->text3->text(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(w->Piano->Combo1()->currentText(), QStringLiteral("4"));
    EXPECT_FALSE(w->Piano->RateUguali());
    EXPECT_EQ(w->Piano->Rata(4)->Testo(), QStringLiteral("31/10/2025"));
    EXPECT_EQ(w->Piano->Perc(2)->text(), QStringLiteral("25"));
    // The first-date field starts empty, showing its mask, even though the plan already has dates.
    EXPECT_EQ(w->Piano->Text200()->Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(w->TabPro1->tabText(1), QStringLiteral("Preventivo"));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(VarGesTest, ChecksOfRegistraInTheirOrder)
{
    // The click is made from pagina_iniziale and the refusal must end on pagina. Where they differ
    // it turns the page itself: a wrong start date goes from 1 to 0, an empty due date from 0 to
    // 1. 29/02/2025 is refused because 2025 is not a leap year, and an end equal to the start is
    // refused like an earlier one.
    struct Caso {
        const char* nome;
        std::function<void(VARGES*)> prepara;
        int pagina_iniziale;
        Msg messaggio;
        int pagina;
        const char* fuoco;
    } casi[] = {
        {"description of blanks", [](VARGES* v) { v->text600->setText("   "); }, 1,
         {"Non è stata inserita la descrizione della gestione ", 48, ""}, 1, "text600"},
        {"start not a date", [](VARGES* v) { v->Text1->setText("29/02/2025"); }, 1, {kDataGestioneNonValida, 48, "Errore"}, 0,
         "Text1"},
        {"end empty", [](VARGES* v) { v->Text2->clear(); }, 1, {kDataGestioneNonValida, 48, "Errore"}, 0, "Text2"},
        {"end on the start day", [](VARGES* v) { v->Text2->setText("01/01/2025"); }, 1,
         {"La data di fine gestione è minore della data di inizio gestione ", 48, ""}, 1, "Command1"},
        {"end before the start", [](VARGES* v) { v->Text2->setText("31/12/2024"); }, 1,
         {"La data di fine gestione è minore della data di inizio gestione ", 48, ""}, 1, "Command1"},
        {"due date of row 4 empty", [](VARGES* v) { v->Piano->Rata(4)->clear(); }, 0, {kDataGestioneNonValida, 48, "Errore"},
         1, "Rata(4)"},
        {"percentages not adding up", [](VARGES* v) { v->Piano->Perc(1)->setText("26"); }, 0,
         {"La somma delle percentuali delle rate dei preventivi inserite manualmente non è uguale a 100%", 48, ""}, 0,
         "Command1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Apri();
        c.prepara(w.get());
        // The page is chosen after the fields are spoilt and the focus is put on the button, so
        // the focus compared below is the one the refusal left.
        w->TabPro1->setCurrentIndex(c.pagina_iniziale);
        w->Command1->setFocus(Qt::OtherFocusReason);
        // Moving the focus may itself have run checks; their messages are dropped so that the list
        // holds those of the click.
        messaggi.azzera();
        test::Clicca(w->Command1);
        EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{c.messaggio}));
        EXPECT_EQ(w->TabPro1->currentIndex(), c.pagina);
        // A missing focus must stop the test here, before the pointer is used.
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(c.fuoco));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Stored().descrizione, "Gestione 2025");
        // The percentage typed as 26 in the last case makes a total of 101; the stored one must
        // still be 25.
        EXPECT_EQ(Stored().percentuali_rate[1], 25.0);
    }
}

TEST_F(VarGesTest, SaveKeepsTheCurrencyAndFlagsAndUpdatesTheContext)
{
    MDIForm1 principale;
    principale.show();
    Apri();
    // Meanwhile the budget was generated definitively and the period
    // consolidated: the save keeps what is stored then.
    DatiGestione g = Stored();
    // These flags are written after the window was opened, so its own copy does not have them.
    // Writing that copy back would undo the definitive budget and the consolidation.
    g.arrotondamento = 1.0;
    g.preventivo_definitivo = 1.0;
    g.consolidata = 1.0;
    g.riserva13 = 3.0;
    g.riserva17 = 7.0;
    ScriviGestione(g);

    w->text600->setText(QStringLiteral("  Esercizio 25/26"));
    w->Text1->setText(QStringLiteral("01/07/2025"));
    w->Text2->setText(QStringLiteral("30/06/2026"));
    w->text3->setText(QStringLiteral("250,75"));
    // Index 2 is the third entry, three instalments. Choosing it from code does not count as
    // leaving the list, so SceltaNumero is called by hand.
    w->Piano->Combo1()->setCurrentIndex(2);
    w->Piano->SceltaNumero();
    // Equal instalments need no percentages: the record is expected with rate_manuali 0 and zero
    // in all twelve places.
    w->Piano->ImpostaRateUguali(true);
    // Due dates outside the period are accepted.
    const auto date = DateRate(QStringLiteral("15/01/2027"), 3, 4);
    for (int i = 1; i <= 3; ++i)
        w->Piano->Rata(i)->setText(date[i]);
    test::Clicca(w->Command1);
    // Consolidated after this workstation chose it: nothing is saved, the
    // user told once, in words; the window stays as filled.
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<test::MessaggioRegistrato>{
                  {QStringLiteral("La gestione \"Gestione 2025\" è stata consolidata su un'altra postazione dopo che "
                                  "questa postazione l'ha scelta: la registrazione non è stata eseguita e nessun dato "
                                  "è stato scritto. Va registrata nella gestione successiva, dopo averla scelta: "
                                  "quanto si registra in una gestione già consolidata non viene riportato nella "
                                  "successiva. Ripetuta qui, la registrazione sarà eseguita in questa gestione."),
                   48, QStringLiteral("ATTENZIONE")}}));
    EXPECT_TRUE(w->isVisible());
    // The refused save must leave even the description alone, though the window already shows the
    // new one.
    EXPECT_EQ(Stored().descrizione, g.descrizione);
    // Told, the user saves again: the save is made.
    test::FineComando();
    messaggi.azzera();
    // The same click goes through the second time, because the user has now been told of the
    // consolidation. The fields are not filled again, so this also shows that they survived the
    // refusal.
    test::Clicca(w->Command1);
    EXPECT_TRUE(messaggi.messaggi().empty());
    EXPECT_FALSE(w->isVisible());

    g = Stored();
    // The leading blanks stay in the period's description, unlike the condominium's, which is
    // stored without them.
    EXPECT_EQ(g.descrizione, "  Esercizio 25/26");
    EXPECT_EQ(g.data_inizio, "20250701");
    EXPECT_EQ(g.data_fine, "20260630");
    EXPECT_EQ(g.saldo_precedente, 250.75);
    EXPECT_EQ(g.numero_rate, 3);
    EXPECT_EQ(g.rate_manuali, 0);
    // 15/01/2027 plus twice 4 months is 15/09/2027.
    EXPECT_EQ(g.date_rate[3], "15/09/2027");
    // The plan had four dates and now has three: the fourth place must be emptied, not left with
    // 31/10/2025.
    EXPECT_EQ(g.date_rate[4], "");
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(g.percentuali_rate[i], 0.0);
    EXPECT_EQ(g.importi_euro, 1.0);
    EXPECT_EQ(g.arrotondamento, 1.0);
    EXPECT_EQ(g.preventivo_definitivo, 1.0);
    // The save does not clear the consolidation it warned about.
    EXPECT_EQ(g.consolidata, 1.0);
    EXPECT_EQ(g.riserva13, 3.0);
    EXPECT_EQ(g.riserva17, 7.0);

    // The working context takes the new dates in the stored form, yyyymmdd, while the period's
    // code and the currency stay as they were.
    EXPECT_EQ(inizio_gestione, QStringLiteral("20250701"));
    EXPECT_EQ(fine_gestione, QStringLiteral("20260630"));
    EXPECT_EQ(codice_gestione, QStringLiteral("01"));
    EXPECT_EQ(gestione_euro, 1);
    EXPECT_EQ(rec_ges.descrizione, "  Esercizio 25/26");
    // Three blanks follow the dash: one belongs to the separator, two to the description.
    EXPECT_EQ(principale.Label4()->text(), QStringLiteral("Condominio Aurora -   Esercizio 25/26"));
}

TEST_F(VarGesTest, BalanceFieldInEuroAndInLire)
{
    Apri();
    QLineEdit* saldo = w->text3;
    saldo->setFocus(Qt::TabFocusReason);
    saldo->clear();
    Premi(saldo, Qt::Key_1, QStringLiteral("1"));
    Premi(saldo, Qt::Key_2, QStringLiteral("2"));
    // The decimal key of the keypad sends a point, and the field turns it into the Italian comma.
    // The keypad modifier is what tells it from the point of the main keyboard.
    Premi(saldo, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    Premi(saldo, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(saldo->text(), QStringLiteral("12,5"));
    // Leaving it shows the value it will save.
    w->text600->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(saldo->text(), QStringLiteral("12,50"));
    // The value behind the text is compared too, since formatting must not change it.
    EXPECT_EQ(w->SaldoPrecedente(), 12.5);
    // Two decimals at most and six whole digits: a digit beyond either is
    // refused as it is typed, with a beep, and leaving the field tells
    // nothing.
    for (const auto& [testo, tenuto, uscendo] : {std::tuple{"12,507", "12,50", "12,50"},
                                                 std::tuple{"9999999", "999999", "999.999,00"}}) {
        SCOPED_TRACE(testo);
        messaggi.azzera();
        saldo->setFocus(Qt::TabFocusReason);
        // All but the last character is set from code, so the key handling under test sees the
        // last digit alone: "12,50" and then 7, "999999" and then 9.
        saldo->setText(QString::fromLatin1(testo).chopped(1));
        // The digit must be typed at the end, after the text already there.
        saldo->end(false);
        const QString ultima = QString::fromLatin1(testo).right(1);
        // The key codes of the digits follow one another, so Key_0 + 7 is Key_7.
        Premi(saldo, Qt::Key(Qt::Key_0 + ultima.toInt()), ultima);
        EXPECT_EQ(saldo->text(), QString::fromLatin1(tenuto));
        EXPECT_EQ(messaggi.beep(), 1);
        w->text600->setFocus(Qt::TabFocusReason);
        // What was kept is formatted on leaving: 999999 becomes "999.999,00".
        EXPECT_EQ(saldo->text(), QString::fromLatin1(uscendo));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->text600);
    }
    saldo->setText(QStringLiteral("12,5"));

    // A lira period takes whole numbers only; a stored balance beyond the
    // field's digits is shown whole.
    gestione_euro = 0;
    DatiGestione g = Stored();
    // Eleven whole digits, more than can be typed in the field; a double holds them exactly.
    g.saldo_precedente = 12345678901.0;
    ScriviGestione(g);
    Apri();
    EXPECT_EQ(w->text3->text(), QStringLiteral("12.345.678.901"));
    w->text3->setFocus(Qt::TabFocusReason);
    w->text3->setText(QStringLiteral("-500"));
    w->text3->end(false);
    // The keypad's decimal key gives no comma to a whole number.
    Premi(w->text3, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    EXPECT_EQ(w->text3->text(), QStringLiteral("-500"));
    test::Clicca(w->Command1);
    // The minus sign and the whole number reach the record, in place of the large balance written
    // above.
    EXPECT_EQ(Stored().saldo_precedente, -500.0);
}

// The plan's page turned by a click on its tab or by Ctrl+Tab puts the
// focus on the number of instalments; leaving it with the number it had,
// by a click on another field or by Alt+R, keeps every date and
// percentage, and the save stores them.
TEST_F(VarGesTest, TurningToThePlanKeepsItsDatesAndTheSaveStoresThem)
{
    // Two ways of turning the page, each with and without a click on another field before the
    // shortcut. Without the click, the list of numbers still has the focus when the save starts.
    const struct Caso {
        const char* nome;
        bool ctrl_tab;
        bool clic_prima;
    } casi[] = {
        {"tab clicked, then a field clicked and Alt+R", false, true},
        {"tab clicked, then Alt+R", false, false},
        {"Ctrl+Tab, then a field clicked and Alt+R", true, true},
        {"Ctrl+Tab, then Alt+R", true, false},
    };
    // The same arguments as in SetUp, so these are the dates that must be found unchanged.
    const auto date = DateRate(QStringLiteral("31/01/2025"), 4, 3);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.azzera();
        Apri();
        // What is typed next goes to the focused widget, so the description must have the focus
        // first.
        ASSERT_EQ(QApplication::focusWidget(), w->text600);
        test::utente::Digita(QStringLiteral(" bis"));
        // Taken from the field and not spelled out: each round saves, so the next one starts from
        // the description that the last one stored.
        const std::string descrizione = w->text600->text().toStdString();
        if (c.ctrl_tab) {
            test::utente::Premi(Qt::Key_Tab, Qt::ControlModifier);
        } else {
            QTabBar* linguette = w->TabPro1->tabBar();
            test::utente::Clic(linguette, linguette->tabRect(1).center());
        }
        ASSERT_EQ(w->TabPro1->currentIndex(), 1);
        // The list of numbers gets the focus just by turning the page, so leaving it later must
        // not count as a choice of another number.
        ASSERT_EQ(QApplication::focusWidget(), w->Piano->Combo1());
        if (c.clic_prima) {
            test::utente::Clic(w->Piano->Perc(2));
            EXPECT_EQ(QApplication::focusWidget(), w->Piano->Perc(2));
            // Rebuilding the plan would empty the dates and the percentages; they are compared
            // here, before the save, to tell a loss in the window from one in the writing.
            for (int i = 1; i <= 4; ++i) {
                EXPECT_EQ(w->Piano->Rata(i)->Testo(), date[i]) << i;
                EXPECT_EQ(w->Piano->Perc(i)->text(), QStringLiteral("25")) << i;
            }
        }
        test::PremiScorciatoia(w->Command1);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_FALSE(w->isVisible());
        const DatiGestione g = Stored();
        EXPECT_EQ(g.descrizione, descrizione);
        EXPECT_EQ(g.numero_rate, 4);
        // The instalments must still be manual, or the percentages would be stored as zero.
        EXPECT_EQ(g.rate_manuali, 1);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(g.date_rate[i], date[i].toStdString()) << i;
            EXPECT_EQ(g.percentuali_rate[i], 25.0) << i;
        }
    }
}

TEST_F(VarGesTest, AnotherNumberOrTheFirstDateEmptiesThePlanAndTheSaveThenStops)
{
    Apri();
    // Another number of instalments typed: leaving it rebuilds the rows.
    w->TabPro1->setCurrentIndex(1);
    // Typed as the user would do it, then left with Tab, which is what starts the rebuilding.
    test::utente::Sostituisci(w->Piano->Combo1(), QStringLiteral("6"));
    test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w->Piano->Etichetta(6)->text(), QStringLiteral("6"));
    // All twelve rows are emptied, not just the six in use, so no old date can come back if the
    // number grows.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(w->Piano->Rata(i)->Testo(), QStringLiteral("__/__/____"));
        EXPECT_EQ(w->Piano->Perc(i)->text(), QStringLiteral("0"));
    }
    test::Clicca(w->Command1);
    // The first empty date stops the save, so there is one message and the focus goes to row 1,
    // although six dates are missing.
    EXPECT_EQ(messaggi.testi(), QStringList{kDataGestioneNonValida});
    EXPECT_EQ(w->focusWidget(), w->Piano->Rata(1));

    // A first date for six instalments fills them again, with the
    // percentages emptied even though they are manual.
    messaggi.azzera();
    // A percentage other than zero, to show that filling the dates empties it.
    w->Piano->Perc(1)->setText(QStringLiteral("40"));
    w->Piano->Text200()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->Piano->Text200()->Testo(), QStringLiteral("__/__/____"));
    w->Piano->Text200()->setText(QStringLiteral("28/02/2025"));
    w->Piano->Rata(1)->setFocus(Qt::TabFocusReason);
    // Six instalments lie two months apart, so 28/02/2025 is followed by 28/04/2025: the day stays
    // 28 and does not move to the end of April.
    EXPECT_EQ(w->Piano->Rata(2)->Testo(), QStringLiteral("28/04/2025"));
    EXPECT_EQ(w->Piano->Perc(1)->text(), QStringLiteral("0"));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(VarGesTest, AnnullaWritesNothing)
{
    Apri();
    w->text600->setText(QStringLiteral("Altro"));
    test::Clicca(w->Command2);
    EXPECT_FALSE(w->isVisible());
    // The old description in the archive shows that closing with this button did not save.
    EXPECT_EQ(Stored().descrizione, "Gestione 2025");
}

TEST_F(VarGesTest, TextFieldsOfferTheProgramsMenu)
{
    Apri();
    // The names are object names, looked up at any depth in the window. "Perc(9)" is beyond the
    // four instalments in use, so the unused rows must have the menu as well.
    for (const char* nome : {"text600", "Text1", "Text2", "text3", "Text200", "Rata(4)", "Perc(9)"}) {
        auto* campo = w->findChild<QWidget*>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        // A property that was not set reads as false, so a forgotten field fails here.
        EXPECT_TRUE(campo->property("zp_menu_testo").toBool()) << nome;
    }
}

// Another workstation generates the budget definitively (its flag in the
// period record) while the change of the period waits for the archive:
// the flag stays.
TEST_F(VarGesTest, AFlagWrittenMeanwhileAtAnotherWorkstationIsKept)
{
    Apri();
    // The change is typed before the other workstation writes, so the window is working from a
    // record that is about to become old.
    test::ScriviNelCampo(w->text600, QStringLiteral("Esercizio 2025"));
    const int esito = test::ScritturaDuranteComando(
        [] {
            int32_t h = 0;
            DatiGestione g{};
            if (ApriArchivio(NomeArchivio(QStringLiteral("ges")), h) != 0 || Leggi(h, 0, 1, QStringLiteral("1"), g) != 0)
                return false;
            // The other workstation changes two fields that this window does not show, on a record
            // it has just read.
            g.preventivo_definitivo = 1.0;
            g.riserva13 = 3.0;
            return Scrivi(h, QStringLiteral("1"), g, 2) == 0;
        },
        [this] { test::Clicca(w->Command1); });
    EXPECT_EQ(esito, 0);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const DatiGestione g = Stored();
    // The description comes from the window, the flag and riserva13 from the other writer: each
    // change must survive the other.
    EXPECT_EQ(g.descrizione, "Esercizio 2025");
    EXPECT_EQ(g.preventivo_definitivo, 1.0) << "the definitive budget's flag lost";
    EXPECT_EQ(g.riserva13, 3.0);
    // The balance was not touched, so it must come back from its shown form "-1.234,50" with the
    // same value.
    EXPECT_EQ(g.saldo_precedente, -1234.5);
}
