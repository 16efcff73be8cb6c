// The instalment plan: the due dates filled from the first one, the sum of
// the percentages, and the controls as the new-condominium and the
// period-change windows use them.
#include "condominium/PianoRate.h"
#include "storage/records/DatiGestione.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace zp;

namespace {

// Keeps the filled dates of entries 1 to 12 in order. Entry 0 is skipped because instalments count
// from 1, and leaving out the empty ones makes the length of the list show how many dates were
// filled.
QStringList Date(const std::array<QString, 13>& date)
{
    QStringList l;
    for (int i = 1; i <= 12; ++i)
        if (!date[i].isEmpty())
            l << date[i];
    return l;
}

} // namespace

// The first date is kept as typed and the others are counted from it, not from the one before:
// 31/01 gives 28/02 and then 31/03 again. A day the month lacks becomes its last one, and for a
// computed February that is 28 even in the leap year 2024, while a typed 29/02/2016 stays.
TEST(PianoRateDate, FilledFromTheFirstDate)
{
    struct Caso {
        const char* prima;
        int numero;
        QStringList attese;
    } casi[] = {
        {"31/01/2024", 12, {"31/01/2024", "28/02/2024", "31/03/2024", "30/04/2024", "31/05/2024", "30/06/2024",
                            "31/07/2024", "31/08/2024", "30/09/2024", "31/10/2024", "30/11/2024", "31/12/2024"}},
        {"31/12/2024", 4, {"31/12/2024", "31/03/2025", "30/06/2025", "30/09/2025"}},
        {"30/10/2024", 3, {"30/10/2024", "28/02/2025", "30/06/2025"}},
        {"29/12/2023", 6, {"29/12/2023", "28/02/2024", "29/04/2024", "29/06/2024", "29/08/2024", "29/10/2024"}},
        {"29/02/2016", 12, {"29/02/2016", "29/03/2016", "29/04/2016", "29/05/2016", "29/06/2016", "29/07/2016",
                            "29/08/2016", "29/09/2016", "29/10/2016", "29/11/2016", "29/12/2016", "29/01/2017"}},
        {"01/12/2050", 12, {"01/12/2050", "01/01/2051", "01/02/2051", "01/03/2051", "01/04/2051", "01/05/2051",
                            "01/06/2051", "01/07/2051", "01/08/2051", "01/09/2051", "01/10/2051", "01/11/2051"}},
    };
    // The step follows from the number: 3 instalments are 4 months apart, so 30/10/2024 leads to
    // 28/02/2025 and 30/06/2025.
    for (const Caso& c : casi)
        EXPECT_EQ(Date(DateRate(QLatin1String(c.prima), c.numero, PassoRate(c.numero))), c.attese) << c.prima;

    // One month apart whatever the number, as the consolidation fills them.
    EXPECT_EQ(Date(DateRate(QStringLiteral("31/01/2016"), 4, 1)),
              (QStringList{"31/01/2016", "28/02/2016", "31/03/2016", "30/04/2016"}));
    EXPECT_EQ(Date(DateRate(QStringLiteral("15/11/2016"), 3, 1)),
              (QStringList{"15/11/2016", "15/12/2016", "15/01/2017"}));
}

// A step of 0 means that the dates are not filled. The numbers 1 and 2 give 0 as well, although
// they divide twelve, and so do 0 and 13, just outside the valid range.
TEST(PianoRateDate, MonthStepOnlyForTwelveSixFourThree)
{
    for (int n = 0; n <= 13; ++n) {
        const int atteso = n == 12 ? 1 : n == 6 ? 2 : n == 4 ? 3 : n == 3 ? 4 : 0;
        EXPECT_EQ(PassoRate(n), atteso) << n;
    }
}

// The running sum is rounded after each addition, with halves going to the even number. For 0.5,
// 0.5, 99 it goes 0, 0, 99 and the plan is refused, although the plain sum is 100.
TEST(PianoRateDate, PercentagesAddUpToAHundredWithRoundingAtEachStep)
{
    struct Caso {
        std::vector<double> percentuali;
        bool valida;
    } casi[] = {
        {{25, 25, 25, 25}, true},  {{30, 30, 30, 9}, false}, {{99}, false},
        {{33, 33, 34}, true},      {{50, 50, 0}, true},      {{50.5, 49.5}, true}, // 50.5 -> 50, 99.5 -> 100
        {{0.5, 0.5, 99}, false},   // each half goes to the even 0
    };
    for (const Caso& c : casi) {
        std::array<double, 13> p{};
        // The percentages sit at entries 1 to n like the dates; entry 0 and those after n stay 0.
        for (std::size_t i = 0; i < c.percentuali.size(); ++i)
            p[i + 1] = c.percentuali[i];
        EXPECT_EQ(SommaPercentualiValida(p, static_cast<int>(c.percentuali.size())), c.valida)
            << testing::PrintToString(c.percentuali);
    }
}

namespace {

// A plan on the second page of a tab control, in a shown and active window.
class PianoRateTest : public ::testing::Test {
protected:
    // The window owns all the widgets, so the raw pointers are valid as long as `finestra` lives.
    // The field on the first page gives the focus a place outside the plan, which lets a test see
    // whether a check moved it.
    void Crea(const PianoRate::Opzioni& opzioni)
    {
        finestra = std::make_unique<QWidget>();
        auto* colonna = new QVBoxLayout(finestra.get());
        schede = new QTabWidget(finestra.get());
        altro = new QLineEdit(finestra.get());
        altro->setObjectName(QStringLiteral("altro"));
        schede->addTab(altro, QStringLiteral("Gestione"));
        piano = new PianoRate(opzioni);
        schede->addTab(piano, QStringLiteral("Preventivo"));
        colonna->addWidget(schede);
        finestra->show();
        finestra->activateWindow();
        // Activation arrives through events, and focus changes reach the fields only in an active
        // window, so up to 50 rounds of events are processed before giving up.
        for (int i = 0; i < 50 && QApplication::activeWindow() != finestra.get(); ++i)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), finestra.get());
    }

    void SetUp() override { maschera_data = QStringLiteral("__/__/2025"); }

    // Chooses a number from the list as the user does.
    void Scegli(int n)
    {
        // Setting the index from code does not emit activated(), which Qt reserves for the user's
        // choice, so it is emitted by hand. The list starts at 1, hence index n - 1.
        piano->Combo1()->setCurrentIndex(n - 1);
        emit piano->Combo1()->activated(n - 1);
    }

    // Types the first date and leaves the field.
    void PrimaRata(const QString& data)
    {
        schede->setCurrentWidget(piano);
        // The order matters: entering the field can put the preset in it, so the text is set after
        // the focus arrives. Moving on to Rata(1) is what triggers the check and the filling.
        piano->Text200()->setFocus(Qt::TabFocusReason);
        piano->Text200()->setText(data);
        piano->Rata(1)->setFocus(Qt::TabFocusReason);
    }

    // Unlike Date(), this keeps the blank rows, so position i - 1 is always row i.
    QStringList DateMostrate() const
    {
        QStringList l;
        for (int i = 1; i <= 12; ++i)
            l << piano->Rata(i)->Testo();
        return l;
    }

    std::unique_ptr<QWidget> finestra;
    QTabWidget* schede = nullptr;
    QLineEdit* altro = nullptr;
    PianoRate* piano = nullptr;
    test::MessaggiRegistrati messaggi;
};

// With this option, entering the first date replaces its content with maschera_data.
PianoRate::Opzioni NuovoCondominio()
{
    PianoRate::Opzioni o;
    o.maschera_entrando = true;
    return o;
}

// With these options a valid first date empties the rows before any filling, and a number typed
// into the list takes effect when the focus leaves it.
PianoRate::Opzioni CambioGestione()
{
    PianoRate::Opzioni o;
    o.svuota_prima = true;
    o.scelta_uscendo = true;
    return o;
}

// What a date field without any digit reads as.
const QString kVuota = QStringLiteral("__/__/____");

} // namespace

TEST_F(PianoRateTest, NewPlanIsTwelveEqualInstalmentsWithoutDates)
{
    Crea(NuovoCondominio());
    piano->NuovoPiano();
    EXPECT_EQ(piano->Combo1()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(piano->Combo1()->count(), 12);
    EXPECT_TRUE(piano->CasellaUguali()->isChecked());
    EXPECT_EQ(piano->CasellaUguali()->objectName(), QStringLiteral("Check1"));
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(piano->Etichetta(i)->text(), QString::number(i));
        EXPECT_TRUE(piano->Rata(i)->isEnabled());
        EXPECT_FALSE(piano->Perc(i)->isEnabled());
        EXPECT_EQ(piano->Perc(i)->text(), QStringLiteral("0"));
        EXPECT_EQ(piano->Rata(i)->Testo(), kVuota);
    }
}

TEST_F(PianoRateTest, ChoiceOfNumberRebuildsTheRowsAndClearsThem)
{
    Crea(NuovoCondominio());
    piano->NuovoPiano();
    // Percentages can be edited only while the amounts are not equal. Row 2 then gets a date and a
    // percentage, so that the clearing by the choice below can be seen.
    piano->ImpostaRateUguali(false);
    piano->Rata(2)->setText(QStringLiteral("15/02/2025"));
    piano->Perc(2)->setText(QStringLiteral("40"));

    Scegli(4);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(piano->Etichetta(i)->text(), i <= 4 ? QString::number(i) : QString()) << i;
        EXPECT_EQ(piano->Rata(i)->isEnabled(), i <= 4) << i;
        EXPECT_EQ(piano->Perc(i)->isEnabled(), i <= 4) << i;
        EXPECT_EQ(piano->Rata(i)->Testo(), kVuota) << i;
        EXPECT_EQ(piano->Perc(i)->text(), QStringLiteral("0")) << i;
    }

    // Ticking the box clears and disables every percentage; unticking
    // enables rows 1 to n again with 0.
    piano->Perc(3)->setText(QStringLiteral("25"));
    schede->setCurrentWidget(piano);
    test::Clicca(piano->CasellaUguali());
    EXPECT_TRUE(piano->RateUguali());
    for (int i = 1; i <= 12; ++i) {
        EXPECT_FALSE(piano->Perc(i)->isEnabled());
        EXPECT_EQ(piano->Perc(i)->text(), QStringLiteral("0"));
    }
    // The number is still 4, so rows 5 to 12 stay disabled after the box is unticked.
    test::Clicca(piano->CasellaUguali());
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(piano->Perc(i)->isEnabled(), i <= 4) << i;
}

TEST_F(PianoRateTest, LeavingTheFirstDateFillsTheDates)
{
    Crea(NuovoCondominio());
    piano->NuovoPiano();
    Scegli(4);
    // Entering the field shows the preset, which the user types over.
    schede->setCurrentWidget(piano);
    // An older date is put in before the focus arrives, to show that the preset replaces even a
    // filled field.
    piano->Text200()->setText(QStringLiteral("10/10/2020"));
    piano->Text200()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(piano->Text200()->Testo(), maschera_data);
    piano->Text200()->setText(QStringLiteral("31/12/2024"));
    piano->Rata(1)->setFocus(Qt::TabFocusReason);
    // Four instalments are 3 months apart. June has no 31st, so the third falls on the 30th, and
    // the fifth row stays blank.
    EXPECT_EQ(DateMostrate().mid(0, 5),
              (QStringList{"31/12/2024", "31/03/2025", "30/06/2025", "30/09/2025", kVuota}));

    // Five instalments: nothing filled, what was typed stays.
    Scegli(5);
    piano->Rata(2)->setText(QStringLiteral("05/05/2025"));
    PrimaRata(QStringLiteral("01/01/2025"));
    // The step for 5 is 0, so not even the first row receives the date typed. Row 2 survives
    // because these options do not ask for the rows to be emptied.
    EXPECT_EQ(DateMostrate().mid(0, 3), (QStringList{kVuota, "05/05/2025", kVuota}));

    // The preset left untouched: nothing happens.
    PrimaRata(maschera_data);
    EXPECT_EQ(DateMostrate().mid(0, 3), (QStringList{kVuota, "05/05/2025", kVuota}));
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(PianoRateTest, AnInvalidFirstDateKeepsTheFocusOnIt)
{
    Crea(NuovoCondominio());
    piano->NuovoPiano();
    // PrimaRata() asks for the focus on Rata(1), but the refused date takes it back. The single
    // message also shows that this return does not start a second check.
    PrimaRata(QStringLiteral("31/02/2025"));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (test::MessaggioRegistrato{QStringLiteral("La data inserita non è valida"), 48, QStringLiteral("Errore")}));
    EXPECT_EQ(finestra->focusWidget(), piano->Text200());
    EXPECT_EQ(schede->currentWidget(), piano);
    EXPECT_EQ(DateMostrate().first(), kVuota);
}

TEST_F(PianoRateTest, PeriodChangeClearsThePlanOnTheFirstDateAndOnLeavingAnotherNumber)
{
    Crea(CambioGestione());
    DatiGestione g{};
    g.numero_rate = 5;
    g.rate_manuali = 1;
    // Row i falls on day 10 + i of month i: row 3 is 13/03/2025. The five percentages of 20 make
    // 100.
    for (int i = 1; i <= 5; ++i) {
        g.date_rate[i] = QStringLiteral("%1/0%2/2025").arg(10 + i).arg(i).toStdString();
        g.percentuali_rate[i] = 20;
    }
    // Loading leaves the first date blank, without the preset, and enables percentages only for
    // the five rows of the plan.
    piano->CaricaPiano(g);
    EXPECT_FALSE(piano->RateUguali());
    EXPECT_EQ(piano->Rata(3)->Testo(), QStringLiteral("13/03/2025"));
    EXPECT_EQ(piano->Perc(5)->text(), QStringLiteral("20"));
    EXPECT_TRUE(piano->Perc(5)->isEnabled());
    EXPECT_FALSE(piano->Perc(6)->isEnabled());
    EXPECT_EQ(piano->Text200()->Testo(), kVuota);

    // Five instalments are not filled, but the rows are emptied first, the
    // percentages too.
    PrimaRata(QStringLiteral("01/02/2025"));
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(piano->Rata(i)->Testo(), kVuota) << i;
        EXPECT_EQ(piano->Perc(i)->text(), QStringLiteral("0")) << i;
    }

    // Tabbing through the number keeps what was typed; leaving it with
    // another number clears it.
    piano->Rata(1)->setText(QStringLiteral("01/03/2025"));
    piano->Combo1()->setFocus(Qt::TabFocusReason);
    piano->Rata(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(piano->Rata(1)->Testo(), QStringLiteral("01/03/2025"));
    piano->Combo1()->setFocus(Qt::TabFocusReason);
    // Setting the edit text does not emit activated(), so the new number can only be noticed when
    // the focus leaves the list.
    piano->Combo1()->setEditText(QStringLiteral("6"));
    piano->Rata(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(piano->Rata(1)->Testo(), kVuota);
    EXPECT_TRUE(piano->Rata(6)->isEnabled());

    // The stored plan with equal amounts shows every percentage 0.
    g.rate_manuali = 0;
    // The record still holds percentages of 20; the flag for equal amounts prevails over them.
    piano->CaricaPiano(g);
    EXPECT_TRUE(piano->RateUguali());
    for (int i = 1; i <= 12; ++i) {
        EXPECT_FALSE(piano->Perc(i)->isEnabled());
        EXPECT_EQ(piano->Perc(i)->text(), QStringLiteral("0"));
    }
}

// Each case starts from a valid plan of four instalments and spoils one thing. Controlla() must
// then give exactly one message and, except for the sum of the percentages, bring the plan's page
// forward with the focus on the field at fault.
TEST_F(PianoRateTest, ChecksAtSaveInTheirOrder)
{
    Crea(NuovoCondominio());
    struct Caso {
        const char* nome;
        std::function<void(PianoRate*)> prepara;
        QString messaggio;
        bool pagina_piano; // the plan's page brought forward
        QString fuoco;     // empty: the focus stays where it was
    } casi[] = {
        {"empty due date of row 3", [](PianoRate* p) { p->Rata(3)->clear(); },
         QStringLiteral("La data inserita non è valida"), true, QStringLiteral("Rata(3)")},
        {"invalid due date of row 4 after a valid row 3", [](PianoRate* p) { p->Rata(4)->setText("31/09/2025"); },
         QStringLiteral("La data inserita non è valida"), true, QStringLiteral("Rata(4)")},
        {"manual 30, 30, 30, 9",
         [](PianoRate* p) {
             // The sum is 99. No single field is to blame, so neither the page nor the focus
             // moves.
             p->ImpostaRateUguali(false);
             for (int i = 1; i <= 3; ++i)
                 p->Perc(i)->setText("30");
             p->Perc(4)->setText("9");
         },
         QStringLiteral("La somma delle percentuali delle rate dei preventivi inserite manualmente non è uguale a 100%"),
         false, QString()},
        {"number 0", [](PianoRate* p) { p->Combo1()->setEditText("0"); },
         QStringLiteral("Il numero delle rate deve essere compreso tra 1 e 12"), true, QStringLiteral("Combo1")},
        {"number 13", [](PianoRate* p) { p->Combo1()->setEditText("13"); },
         QStringLiteral("Il numero delle rate deve essere compreso tra 1 e 12"), true, QStringLiteral("Combo1")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new plan undoes what the previous case changed, such as manual percentages or a number
        // out of range.
        piano->NuovoPiano();
        Scegli(4);
        // The dates are 31/01, 30/04, 31/07 and 31/10/2025, all valid, so only what `prepara`
        // changes can be refused.
        const auto date = DateRate(QStringLiteral("31/01/2025"), 4, 3);
        for (int i = 1; i <= 4; ++i)
            piano->Rata(i)->setText(date[i]);
        c.prepara(piano);
        // Starting on the other page with the focus on its field makes both moves visible; with
        // the plan already in front, a missing page change would go unnoticed.
        schede->setCurrentIndex(0);
        altro->setFocus(Qt::OtherFocusReason);
        messaggi.azzera();
        EXPECT_FALSE(piano->Controlla());
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo().testo, c.messaggio);
        EXPECT_EQ(messaggi.ultimo().stile, 48);
        EXPECT_EQ(schede->currentWidget() == piano, c.pagina_piano);
        EXPECT_EQ(finestra->focusWidget()->objectName(), c.fuoco.isEmpty() ? QStringLiteral("altro") : c.fuoco);
    }

    // Four manual instalments of 25 pass.
    piano->NuovoPiano();
    // The last case left 13 in the list, so the number is chosen again after the reset.
    Scegli(4);
    piano->ImpostaRateUguali(false);
    const auto date = DateRate(QStringLiteral("31/01/2025"), 4, 3);
    for (int i = 1; i <= 4; ++i) {
        piano->Rata(i)->setText(date[i]);
        piano->Perc(i)->setText(QStringLiteral("25"));
    }
    messaggi.azzera();
    EXPECT_TRUE(piano->Controlla());
    EXPECT_TRUE(messaggi.vuoto());
}

// Memorizza() must write all twelve entries and not just those in use, otherwise a shorter plan
// would keep dates and percentages of a longer one stored before it.
TEST_F(PianoRateTest, StoredPlanHoldsAllTwelveEntries)
{
    Crea(NuovoCondominio());
    piano->NuovoPiano();
    Scegli(3);
    piano->ImpostaRateUguali(false);
    const auto date = DateRate(QStringLiteral("30/10/2024"), 3, 4);
    // The empty first element lines the texts up with rows 1 to 3. Later entries are never read,
    // because the comparison below uses perc[i] only for i up to 3.
    const char* perc[] = {"", "50", "30", "20"};
    for (int i = 1; i <= 3; ++i) {
        piano->Rata(i)->setText(date[i]);
        piano->Perc(i)->setText(QLatin1String(perc[i]));
    }
    DatiGestione g{};
    // The plan's entries start at 1, so this marker must come through the call unchanged.
    g.date_rate[0] = "index 0 kept";
    // All twelve entries start with old values, so the checks on rows 4 to 12 fail if Memorizza()
    // skips them.
    for (int i = 1; i <= 12; ++i) {
        g.date_rate[i] = "old";
        g.percentuali_rate[i] = 7;
    }
    piano->Memorizza(g);
    EXPECT_EQ(g.numero_rate, 3);
    EXPECT_EQ(g.rate_manuali, 1);
    EXPECT_EQ(g.date_rate[0], "index 0 kept");
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(g.date_rate[i], i <= 3 ? date[i].toStdString() : std::string()) << i;
        EXPECT_EQ(g.percentuali_rate[i], i <= 3 ? QString::fromLatin1(perc[i]).toDouble() : 0.0) << i;
    }

    // Equal amounts store every percentage as 0, whatever was typed.
    piano->ImpostaRateUguali(true);
    // The fields had held 50, 30 and 20, and `g` still has those values from the first call, so
    // the zeros must come from this one.
    piano->Memorizza(g);
    EXPECT_EQ(g.rate_manuali, 0);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(g.percentuali_rate[i], 0.0);
}

TEST_F(PianoRateTest, KeypadDecimalKeyTypesAComma)
{
    Crea(NuovoCondominio());
    // It is enabled once on the window and must work for the fields inside it: the key events
    // below are sent directly to `altro`.
    AbilitaVirgolaTastierino(finestra.get());
    altro->setFocus(Qt::OtherFocusReason);
    altro->setText(QStringLiteral("12"));
    // The key and text are the same as for the main keyboard's full stop; only KeypadModifier
    // tells the two apart.
    QKeyEvent punto(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QApplication::sendEvent(altro, &punto);
    QKeyEvent cinque(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(altro, &cinque);
    EXPECT_EQ(altro->text(), QStringLiteral("12,5"));

    // The full stop of the main keyboard stays a full stop.
    QKeyEvent tastiera(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QApplication::sendEvent(altro, &tastiera);
    EXPECT_EQ(altro->text(), QStringLiteral("12,5."));
}
