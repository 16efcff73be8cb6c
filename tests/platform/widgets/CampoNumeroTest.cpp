// The number field: keys and pastes are filtered to digits, points, commas
// and a leading minus; the text is judged as a whole when the field is left,
// read the Italian way, and refused with a message (the text kept as typed,
// the focus back) when it is no number the field takes.
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/DelegatoNumero.h"
#include "storage/Messaggio.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

using namespace zp;
using namespace zp::test;

namespace {

TEST(LeggiNumeroTest, TheTextIsReadAsAWholeTheItalianWay)
{
    const struct {
        const char* testo;
        int interi, decimali;
        bool negativi;
        std::optional<double> valore;  // none: refused
        const char* errore;
    } casi[] = {
        {"1.200,50", 6, 2, false, 1200.5, ""},
        {"1.200", 6, 2, false, 1200, ""},
        {"12.345,67", 6, 2, false, 12345.67, ""},
        {"1.234.567", 9, 0, false, 1234567, ""},
        {"200.50", 6, 2, false, 200.5, ""},
        {"7.5", 6, 2, false, 7.5, ""},
        {"0,45", 6, 2, false, 0.45, ""},
        {",5", 6, 2, false, 0.5, ""},
        {"12,", 6, 2, false, 12, ""},
        {"", 6, 2, false, 0, ""},
        {"-1.200,50", 9, 2, true, -1200.5, ""},
        {"200,500", 6, 2, false, 200.5, ""},  // a trailing zero cuts nothing
        {"1.2345", 6, 2, false, std::nullopt, "Il numero inserito non è valido"},
        {"1.20.5", 6, 2, false, std::nullopt, "Il numero inserito non è valido"},
        {"12.34.567", 9, 2, false, std::nullopt, "Il numero inserito non è valido"},
        {"1,2,3", 6, 2, false, std::nullopt, "Il numero inserito non è valido"},
        {"1,2.3", 6, 2, false, std::nullopt, "Il numero inserito non è valido"},
        {"5-", 9, 0, true, std::nullopt, "Il numero inserito non è valido"},
        {"1O5", 9, 0, false, std::nullopt, "Il numero inserito non è valido"},
        {"-5", 6, 2, false, std::nullopt, "Il numero inserito non può essere negativo"},
        // At most three whole digits: no thousands point, a point is the
        // decimal comma whatever follows it.
        {"7.125", 3, 3, false, 7.125, ""},
        {"7.1255", 3, 3, false, std::nullopt, "Il numero inserito può avere al massimo 3 decimali"},
        {"1.000", 3, 2, false, 1, ""},
        {"7.1.2", 3, 3, false, std::nullopt, "Il numero inserito non è valido"},
        {"7.125", 4, 3, false, 7125, ""},
        {"0001234", 4, 2, false, 1234, ""},
        {"1234567", 6, 2, false, std::nullopt, "Il numero inserito ha più di 6 cifre prima della virgola"},
        {"1.234.567,00", 6, 2, false, std::nullopt, "Il numero inserito ha più di 6 cifre prima della virgola"},
        {"999999,999", 6, 2, false, std::nullopt, "Il numero inserito può avere al massimo 2 decimali"},
        {"5,25", 4, 1, false, std::nullopt, "Il numero inserito può avere al massimo 1 decimale"},
        {"5.25", 4, 1, false, std::nullopt, "Il numero inserito può avere al massimo 1 decimale"},
        {"100,5", 9, 0, false, std::nullopt, "Il numero inserito non può avere decimali"},
        {"100.5", 9, 0, false, std::nullopt, "Il numero inserito non può avere decimali"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        RegolaNumero regola;
        regola.interi = c.interi;
        regola.decimali = c.decimali;
        regola.negativi = c.negativi;
        const LetturaNumero l = LeggiNumero(QString::fromUtf8(c.testo), regola);
        ASSERT_EQ(l.valore.has_value(), c.valore.has_value()) << l.errore.toStdString();
        if (c.valore)
            EXPECT_EQ(*l.valore, Currency(*c.valore));
        EXPECT_EQ(l.errore, QString::fromUtf8(c.errore));
    }
    RegolaNumero percentuale;
    percentuale.interi = 3;
    percentuale.minimo = 0;
    percentuale.massimo = 100;
    // Whole bounds are told as whole numbers, others with the field's
    // decimals.
    EXPECT_EQ(LeggiNumero(QStringLiteral("100,5"), percentuale).errore,
              QStringLiteral("Il numero inserito deve essere compreso tra 0 e 100"));
    EXPECT_EQ(LeggiNumero(QStringLiteral("100"), percentuale).valore, Currency(100));
    RegolaNumero importo;
    importo.interi = 6;
    importo.minimo = 0.5;
    importo.massimo = 999999.99;
    EXPECT_EQ(LeggiNumero(QStringLiteral("0,25"), importo).errore,
              QStringLiteral("Il numero inserito deve essere compreso tra 0,50 e 999999,99"));
}

// A window with the field and a button to leave it for.
struct FinestraCampo {
    QWidget finestra;
    CampoNumero* campo;
    QLineEdit* altro;
    QPushButton* registra;
    QPushButton* annulla;
    int registrazioni = 0;
    FinestraCampo(int interi, int decimali, bool negativi)
        : FinestraCampo(new CampoNumero(QStringLiteral("text3"), interi, decimali, negativi))
    {
    }
    // The window around a field of its own.
    explicit FinestraCampo(CampoNumero* proprio)
    {
        auto* l = new QVBoxLayout(&finestra);
        campo = proprio;
        campo->setParent(&finestra);
        altro = new QLineEdit(&finestra);
        annulla = new QPushButton(QStringLiteral("&Annulla"), &finestra);
        registra = new QPushButton(QStringLiteral("&Registra"), &finestra);
        QObject::connect(registra, &QPushButton::clicked, [this] { ++registrazioni; });
        l->addWidget(campo);
        l->addWidget(altro);
        l->addWidget(registra);
        l->addWidget(annulla);
        utente::Attiva(&finestra);
        campo->setFocus(Qt::MouseFocusReason);
    }
};

TEST(CampoNumeroTest, TypedOrPastedTheTextIsJudgedWhenTheFieldIsLeft)
{
    const struct {
        const char* caso;
        int interi, decimali;
        bool negativi;
        bool incolla;
        const char* testo;   // kTastoDecimale: the keypad's decimal key
        const char* mostrato;  // after Tab
        double valore;
        bool messaggio;      // refused: the message, the focus back, the text as typed
        int beep;            // keys or paste refused as typed
    } casi[] = {
        {"thousands and decimals", 6, 2, false, false, "1.200,50", "1200,50", 1200.5, false, 0},
        {"thousands only", 6, 2, false, false, "1.200", "1200", 1200, false, 0},
        {"the decimal point", 6, 2, false, false, "200.50", "200,50", 200.5, false, 0},
        {"the keypad's decimal key", 6, 2, false, false, "7\x01" "25", "7,25", 7.25, false, 0},
        {"pasted with thousands", 9, 2, false, true, "12.345,67", "12345,67", 12345.67, false, 0},
        {"a seventh digit: refused as it is typed", 6, 2, false, false, "1500000", "150000", 150000, false, 1},
        {"a third decimal", 6, 2, false, false, "999999,999", "999999,99", 999999.99, false, 1},
        // One decimal: a point followed by two digits is the decimal comma,
        // with a decimal too many once the field is left.
        {"one decimal: the decimal point", 4, 1, false, false, "5.25", "5.25", 5.25, true, 0},
        // No decimals (lire): the comma is refused as it comes, never shown.
        {"lire: the comma typed", 9, 0, false, false, "100,5", "1005", 1005, false, 1},
        {"lire: the keypad's decimal key", 9, 0, false, false, "7\x01" "25", "725", 725, false, 1},
        {"lire: a comma pasted", 9, 0, false, true, "12,5", "", 0, false, 1},
        {"lire: a decimal point", 9, 0, false, false, "100.5", "100.5", 100.5, true, 0},
        {"lire: thousands", 9, 0, false, false, "1.500.000", "1500000", 1500000, false, 0},
        {"a pasted amount too long: refused whole", 6, 2, false, true, "1234567", "", 0, false, 1},
        {"letters typed are refused", 9, 0, false, false, "1O5", "15", 15, false, 1},
        {"letters pasted: the whole paste", 17, 0, false, true, "12AB-3", "", 0, false, 1},
        {"no sign where values are not negative", 6, 2, false, false, "-5", "5", 5, false, 1},
        {"a sign where they may be", 9, 0, true, false, "-5", "-5", -5, false, 0},
        {"a sign only at the start", 9, 0, true, false, "5-", "5", 5, false, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(c.interi, c.decimali, c.negativi);
        if (c.incolla)
            Incolla(f.campo, QString::fromLatin1(c.testo));
        else
            Digita(f.campo, QString::fromLatin1(c.testo));
        EXPECT_EQ(messaggi.beep(), c.beep);
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(messaggi.conta(), c.messaggio ? 1 : 0);
        if (c.messaggio) {
            EXPECT_EQ(messaggi.ultimo().stile, 48);
            EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore"));
            EXPECT_EQ(QApplication::focusWidget(), f.campo);
            EXPECT_EQ(f.campo->selectedText(), f.campo->text());
        } else {
            EXPECT_EQ(f.campo->Valore(), Currency(c.valore));
            EXPECT_EQ(QApplication::focusWidget(), f.altro);
        }
    }
}

TEST(CampoNumeroTest, WhichFocusMovesJudgeTheText)
{
    const struct {
        const char* caso;
        std::function<void(FinestraCampo&)> esci;
        bool giudica;
    } casi[] = {
        {"Tab", [](FinestraCampo& f) { QTest::keyClick(f.campo, Qt::Key_Tab); }, true},
        {"a click on another field", [](FinestraCampo& f) { utente::Clic(f.altro); }, true},
        {"the program", [](FinestraCampo& f) { f.altro->setFocus(); }, true},
        {"a click on a button", [](FinestraCampo& f) { QTest::mouseClick(f.registra, Qt::LeftButton); }, true},
        {"a button's shortcut", [](FinestraCampo& f) { QTest::keyClick(f.campo, Qt::Key_R, Qt::AltModifier); }, true},
        {"Enter", [](FinestraCampo& f) { QTest::keyClick(f.campo, Qt::Key_Return); }, true},
        {"the cancel button", [](FinestraCampo& f) { f.annulla->setFocus(Qt::MouseFocusReason); }, false},
        {"another window",
         [](FinestraCampo& f) {
             QEvent::Type t = QEvent::FocusOut;
             QFocusEvent e(t, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(f.campo, &e);
         },
         false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(6, 2, false);
        Digita(f.campo, QStringLiteral("1.2.3"));
        c.esci(f);
        EXPECT_EQ(messaggi.conta(), c.giudica ? 1 : 0);
        EXPECT_EQ(f.campo->text(), QStringLiteral("1.2.3"));
        // The button clicked to leave a refused text is not pressed.
        EXPECT_EQ(f.registrazioni, 0);
        // Enter on an unchanged valid text goes on; leaving judges it again
        // every time, changed or not.
        if (c.giudica) {
            Riscrivi(f.campo, QStringLiteral("1.200"));
            c.esci(f);
            EXPECT_EQ(f.campo->text(), QStringLiteral("1200"));
            EXPECT_EQ(messaggi.conta(), 1);
            // (The shortcut presses its button a moment later.)
            if (c.caso != std::string("a button's shortcut"))
                EXPECT_EQ(f.registrazioni, c.caso == std::string("a click on a button") ? 1 : 0);
        }
    }
}

TEST(CampoNumeroTest, TheValueShownInTheFieldsFormat)
{
    CampoNumero euro(QStringLiteral("text3"), 6, 2, true);
    euro.ImpostaValore(Currency(1234.5));
    EXPECT_EQ(euro.text(), QStringLiteral("1234,50"));
    euro.ImpostaValore(Currency(-0.005));
    EXPECT_EQ(euro.text(), QStringLiteral("-0,01"));
    CampoNumero lire(QStringLiteral("text3"), 9, 0);
    lire.ImpostaValore(Currency(1500000));
    EXPECT_EQ(lire.text(), QStringLiteral("1500000"));
    // An empty field, a lone sign and a trailing comma read as 0, 0 and the
    // number before the comma; thousands points read the Italian way.
    EXPECT_EQ(ValoreNumero(QString()), Currency());
    EXPECT_EQ(ValoreNumero(QStringLiteral("-")), Currency());
    EXPECT_EQ(ValoreNumero(QStringLiteral("12,")), Currency(12));
    EXPECT_EQ(ValoreNumero(QStringLiteral("-1.200,50")), Currency(-1200.5));
    EXPECT_EQ(ValoreNumero(QStringLiteral("1.200")), Currency(1200));
}

// An amount is shown with the thousands points, and what it shows reads back
// as the value shown, with the field's rule too.
TEST(CampoNumeroTest, AnAmountShowsTheThousandsPointsAndReadsBackAsTheSameValue)
{
    const struct {
        double valore;
        int decimali;
        const char* testo;
    } casi[] = {
        {1234.5, 2, "1.234,50"},         {1234567, 0, "1.234.567"},     {999999.99, 2, "999.999,99"},
        {999999999, 0, "999.999.999"},   {1000, 2, "1.000,00"},         {999, 0, "999"},
        {100.5, 2, "100,50"},            {0, 2, "0,00"},                {0, 0, "0"},
        {-1234.5, 2, "-1.234,50"},       {-123456, 0, "-123.456"},      {-12, 2, "-12,00"},
        {12345678901.25, 2, "12.345.678.901,25"}, {1234.5678, 4, "1.234,5678"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const QString testo = TestoNumero(Currency(c.valore), c.decimali, true);
        EXPECT_EQ(testo, QString::fromLatin1(c.testo));
        EXPECT_EQ(ValoreNumero(testo), Currency(c.valore));
        RegolaNumero regola;
        regola.interi = 11;
        regola.decimali = c.decimali;
        regola.negativi = true;
        EXPECT_EQ(LeggiNumero(testo, regola).valore, Currency(c.valore));
        // Without the points, as the other number fields show a value.
        EXPECT_EQ(TestoNumero(Currency(c.valore), c.decimali), QString::fromLatin1(c.testo).remove(u'.'));
    }
}

// The amount field typed, pasted and left as a user does it: it shows the
// value with the thousands points and holds what was typed. A text shown
// with points and then changed is read again as a whole: a point that no
// longer groups three digits is refused, never dropped.
TEST(CampoNumeroTest, AnAmountFieldShowsItsValueWithTheThousandsPointsOnLeaving)
{
    const struct {
        const char* caso;
        int interi, decimali;
        bool incolla;
        const char* testo;     // kTastoDecimale: the keypad's decimal key
        const char* mostrato;  // after Tab
        double valore;         // what the field holds
    } casi[] = {
        {"digits and the comma", 6, 2, false, "1234,5", "1.234,50", 1234.5},
        {"the keypad's decimal key", 6, 2, false, "1234" "5", "1.234,50", 1234.5},
        {"typed with the points", 6, 2, false, "12.345,67", "12.345,67", 12345.67},
        {"the decimal point", 6, 2, false, "1234.5", "1.234,50", 1234.5},
        {"pasted", 6, 2, true, "999999,99", "999.999,99", 999999.99},
        {"pasted from a sheet", 6, 2, true, "1.234,50\n", "1.234,50", 1234.5},
        {"under a thousand", 6, 2, false, "150", "150,00", 150},
        {"lire", 9, 0, false, "1234567", "1.234.567", 1234567},
        {"lire with the points", 9, 0, false, "1.500.000", "1.500.000", 1500000},
        {"lire pasted", 9, 0, true, "999999999", "999.999.999", 999999999},
        {"lire: a thousand", 9, 0, false, "1000", "1.000", 1000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(c.interi, c.decimali, false);
        f.campo->MostraMigliaia(true);
        const QString testo = QString::fromLatin1(c.testo);
        if (c.incolla)
            Incolla(f.campo, testo);
        else
            Digita(f.campo, testo);
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(f.campo->Valore(), Currency(c.valore));
        EXPECT_EQ(QApplication::focusWidget(), f.altro);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        // Back in the field and out again: the same text, the same value.
        f.campo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(f.campo->Valore(), Currency(c.valore));
    }
    // A digit taken out of "1.234,50" or "1.234": the text left is refused
    // as it stands, the focus back in the field.
    for (const auto& [decimali, valore, mostrato] :
         {std::tuple{2, 1234.5, "1.34,50"}, std::tuple{0, 1234.0, "1.34"}}) {
        SCOPED_TRACE(mostrato);
        MessaggiRegistrati messaggi;
        FinestraCampo f(9, decimali, false);
        f.campo->MostraMigliaia(true);
        f.campo->ImpostaValore(Currency(valore));
        f.campo->setFocus(Qt::MouseFocusReason);
        f.campo->setCursorPosition(3);
        QTest::keyClick(f.campo, Qt::Key_Backspace);
        ASSERT_EQ(f.campo->text(), QString::fromLatin1(mostrato));
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(mostrato));
        EXPECT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.campo);
    }
}

// The field holding `prima`, the caret at `caret` (-1: at the end) with
// `selezione` characters selected from it, and then `testo` typed
// (kTastoDecimale: the keypad's decimal key) or pasted.
void InserisciNelCampo(CampoNumero* campo, const char* prima, int caret, int selezione, bool incolla, const char* testo)
{
    campo->setText(QString::fromLatin1(prima));
    if (caret >= 0)
        campo->setSelection(caret, selezione);
    if (incolla)
        Incolla(campo, QString::fromLatin1(testo));
    else
        Digita(campo, QString::fromLatin1(testo));
}

// A number field takes no more decimals than its rule gives, whatever the
// field (an amount, a rate, a measure): a digit after the comma beyond them,
// typed or after the keypad's decimal key, is refused with a beep as it
// comes, and a paste that brings one is refused whole; digits typed before
// the comma, or over a decimal selected, are taken. Leaving the field then
// tells nothing.
TEST(CampoNumeroTest, EveryNumberFieldRefusesADigitBeyondItsDecimalsAsItComes)
{
    const struct {
        const char* caso;
        int interi, decimali;
        const char* prima;     // the text the field holds, the caret at its end
        int caret;             // where the caret is put (-1: at the end)
        int selezione;         // characters selected from the caret
        bool incolla;
        const char* testo;     // kTastoDecimale: the keypad's decimal key
        const char* mostrato;  // as it is typed or pasted
        int beep;
        bool punto_dal_tastierino = false;  // the keypad's decimal key left to type a point
    } casi[] = {
        {"typed", 6, 2, "", -1, 0, false, "12,345", "12,34", 1},
        {"after the keypad's decimal key", 6, 2, "", -1, 0, false, "12\x01" "345", "12,34", 1},
        {"a zero", 6, 2, "", -1, 0, false, "12,340", "12,34", 1},
        {"with the thousands points", 6, 2, "", -1, 0, false, "1.234,567", "1.234,56", 1},
        {"pasted", 6, 2, "", -1, 0, true, "12,345", "", 1},
        {"pasted after the comma", 6, 2, "12,", -1, 0, true, "345", "12,", 1},
        {"pasted with two", 6, 2, "", -1, 0, true, "12,34", "12,34", 0},
        {"a digit before the comma", 6, 2, "12,34", 0, 0, false, "5", "512,34", 0},
        {"over a decimal selected", 6, 2, "12,34", 4, 1, false, "5", "12,35", 0},
        {"one decimal: typed", 4, 1, "", -1, 0, false, "5,25", "5,2", 1},
        {"one decimal: after the keypad's decimal key", 4, 1, "", -1, 0, false, "5\x01" "25", "5,2", 1},
        {"one decimal: pasted", 4, 1, "", -1, 0, true, "5,25", "", 1},
        {"four decimals: a fifth typed", 3, 4, "", -1, 0, false, "0,12345", "0,1234", 1},
        // Three whole digits at most: no thousands point, a point is the
        // decimal comma.
        {"a rate: a third decimal after a point", 3, 2, "", -1, 0, false, "33.333", "33.33", 1},
        {"a rate: the keypad's decimal key typing a point", 3, 2, "", -1, 0, false, "33\x01" "333", "33.33", 1, true},
        {"a rate: pasted with a point", 3, 2, "", -1, 0, true, "33.333", "", 1},
        // A text the program showed with a decimal too many is still taken
        // back key by key.
        {"a decimal too many shown, taken back", 4, 1, "5,25", -1, 0, false, "\b", "5,2", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(c.interi, c.decimali, false);
        f.campo->VirgolaDalTastierino(!c.punto_dal_tastierino);
        InserisciNelCampo(f.campo, c.prima, c.caret, c.selezione, c.incolla, c.testo);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(messaggi.beep(), c.beep);
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.altro);
    }
}

// Nor more whole digits than its rule gives: a digit beyond them, typed
// anywhere in the text, is refused with a beep as it comes, and a paste
// that brings one is refused whole; the text is read as it is read when the
// field is left (thousands points are no digits, nor are leading zeros, a
// point before one or two digits is the decimal comma, and always in a
// field of at most three whole digits). Leaving the field then tells
// nothing, and the field holds the number as far as it was taken.
TEST(CampoNumeroTest, EveryNumberFieldRefusesAWholeDigitBeyondItsOwnAsItComes)
{
    const struct {
        const char* caso;
        int interi, decimali;
        bool negativi;
        const char* prima;     // the text the field holds, the caret at its end
        int caret;             // where the caret is put (-1: at the end)
        int selezione;         // characters selected from the caret
        bool incolla;
        const char* testo;     // kTastoDecimale: the keypad's decimal key
        const char* mostrato;  // as it is typed or pasted
        int beep;
        double valore;         // once the field is left
    } casi[] = {
        {"typed", 6, 2, false, "", -1, 0, false, "1234567", "123456", 1, 123456},
        {"typed, then the decimals", 6, 2, false, "", -1, 0, false, "1234567,5", "123456,5", 1, 123456.5},
        {"typed with the thousands points", 6, 2, false, "", -1, 0, false, "123.4567", "123.456", 1, 123456},
        {"with every thousands point", 6, 2, false, "", -1, 0, false, "1.234.567", "1.234.56", 1, 0},
        {"before a decimal point", 6, 2, false, "", -1, 0, false, "1234567.5", "123456.5", 1, 123456.5},
        {"leading zeros are no digits", 6, 2, false, "", -1, 0, false, "00123456", "00123456", 0, 123456},
        {"lire", 9, 0, false, "", -1, 0, false, "1234567890", "123456789", 1, 123456789},
        {"after the sign", 9, 0, true, "", -1, 0, false, "-1234567890", "-123456789", 1, -123456789},
        {"pasted", 6, 2, false, "", -1, 0, true, "1234567", "", 1, 0},
        {"pasted with the points", 6, 2, false, "", -1, 0, true, "1.234.567,00", "", 1, 0},
        {"pasted at the caret", 6, 2, false, "123456", -1, 0, true, "7", "123456", 1, 123456},
        {"typed in the middle of an amount shown", 6, 2, false, "123.456,00", 3, 0, false, "9", "123.456,00", 1,
         123456},
        {"typed over a digit selected", 6, 2, false, "123.456,00", 0, 1, false, "9", "923.456,00", 0, 923456},
        {"typed over the whole part selected", 6, 2, false, "1.234,50", 0, 5, false, "1234567", "123456,50", 1,
         123456.5},
        {"typed over the whole text", 6, 2, false, "123.456,00", 0, 10, false, "7", "7", 0, 7},
        // At most three whole digits: the point is the decimal comma.
        {"a rate: a fourth digit", 3, 3, false, "", -1, 0, false, "1000", "100", 1, 100},
        {"a rate: the point", 3, 3, false, "", -1, 0, false, "7.125", "7.125", 0, 7.125},
        {"a rate: the point, a fourth decimal", 3, 3, false, "", -1, 0, false, "7.1255", "7.125", 1, 7.125},
        {"a measure: a third digit before the point", 2, 1, false, "", -1, 0, false, "123.5", "12.5", 1, 12.5},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(c.interi, c.decimali, c.negativi);
        InserisciNelCampo(f.campo, c.prima, c.caret, c.selezione, c.incolla, c.testo);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(messaggi.beep(), c.beep);
        // "1.234.56" groups no thousands: refused on leaving, as ever.
        if (QLatin1String(c.mostrato) == QLatin1String("1.234.56"))
            continue;
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.altro);
        EXPECT_EQ(f.campo->Valore(), Currency(c.valore));
    }
}

// A grid's number cell follows the same rule: a digit beyond its column's
// decimals is refused as it comes, typed or after the keypad's decimal key.
TEST(CampoNumeroTest, ANumberCellRefusesADigitBeyondItsColumnsDecimalsAsItComes)
{
    // So is a whole digit beyond its column's; and a column that takes no
    // point refuses one the same way (its keypad's decimal key types the
    // comma).
    const struct {
        const char* digitato;
        bool punti;
        const char* tenuto;
        int beep;
    } casi[] = {
        {"0,12345", true, "0,1234", 1},
        {"0\x01" "12345", true, "0,1234", 1},
        {"1234567890", true, "123456789", 1},
        {"123.456.7890", true, "123456789", 1},
        {"1.5", false, "15", 1},
        {"1\x01" "5", false, "1,5", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        MessaggiRegistrati messaggi;
        QTableWidget griglia(1, 1);
        auto* delegato = new DelegatoNumero(9, 4, false, &griglia);
        if (!c.punti)
            delegato->RifiutaPunti();
        griglia.setItemDelegate(delegato);
        griglia.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
        utente::Attiva(&griglia);
        DigitaInCella(&griglia, 0, 0, QString::fromLatin1(c.digitato));
        EXPECT_EQ(griglia.item(0, 0)->text(), QString::fromLatin1(c.tenuto));
        EXPECT_EQ(messaggi.beep(), c.beep);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    }
}

// A value copied from a spreadsheet cell comes with a line break after it:
// the blanks around a pasted value and one line break at its end are no part
// of it; any other line break makes it no number.
TEST(CampoNumeroTest, APasteTakesTheValueOfASpreadsheetCell)
{
    const struct {
        const char* caso;
        bool cifre;          // a digits field
        const char* appunti;
        const char* mostrato;  // after Tab
        bool beep;           // the paste refused whole
    } casi[] = {
        {"a cell copied", false, "12.345,67\n", "12345,67", false},
        {"a cell copied, the line break of Windows", false, "12.345,67\r\n", "12345,67", false},
        {"blanks around the value", false, "  260 \n", "260", false},
        {"a tab and a blank after the value", false, "260\t \r\n", "260", false},
        {"two cells of a column", false, "260\n270\n", "", true},
        {"a cell and an empty one", false, "260\n\n", "", true},
        {"a line break before the value", false, "\n260", "", true},
        {"two cells of a row", false, "260\t270\n", "", true},
        {"a count copied into a digits field", true, "260\n", "260", false},
        {"a digits field: too long whatever the line break", true, "2600\n", "", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(9, 2, false);
        if (c.cifre)
            f.campo->SoloCifre(3);
        Incolla(f.campo, QString::fromLatin1(c.appunti));
        EXPECT_EQ(messaggi.beep() > 0, c.beep);
        QTest::keyClick(f.campo, Qt::Key_Tab);
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    }
}

// Entering the field with a click, wherever it falls, or with Tab selects
// its whole text: what is typed replaces it ("0,00", a click, "50" is 50).
// A click in the field that already has the focus places the caret.
TEST(CampoNumeroTest, EnteredByAClickOrTabItsTextIsTypedOver)
{
    const struct {
        const char* caso;
        std::function<void(FinestraCampo&)> entra;
        const char* mostrato;  // once "50" is typed
    } casi[] = {
        {"a click in the middle", [](FinestraCampo& f) { utente::Clic(f.campo); }, "50"},
        {"a click left of the figure",
         [](FinestraCampo& f) { utente::Clic(f.campo, QPoint(4, f.campo->height() / 2)); }, "50"},
        {"a click on its last digit",
         [](FinestraCampo& f) { utente::Clic(f.campo, QPoint(f.campo->width() - 6, f.campo->height() / 2)); },
         "50"},
        {"Shift+Tab back into it", [](FinestraCampo& f) { QTest::keyClick(f.altro, Qt::Key_Backtab, Qt::ShiftModifier); },
         "50"},
        {"Tab into it",
         [](FinestraCampo& f) {
             QWidget::setTabOrder(f.altro, f.campo);
             QTest::keyClick(f.altro, Qt::Key_Tab);
         },
         "50"},
        {"a second click, in the field: the caret where it falls",
         [](FinestraCampo& f) {
             utente::Clic(f.campo);
             utente::Clic(f.campo, QPoint(4, f.campo->height() / 2));
         },
         "500,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        FinestraCampo f(6, 2, false);
        f.campo->RiscriviUscendo(true);
        f.campo->ImpostaValore(Currency());
        utente::Clic(f.altro);
        ASSERT_EQ(QApplication::focusWidget(), f.altro);
        c.entra(f);
        ASSERT_EQ(QApplication::focusWidget(), f.campo);
        Digita(f.campo, QStringLiteral("50"));
        EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    }
}

TEST(CampoCifreTest, TypedOrPastedOnlyDigitsGetIn)
{
    const struct {
        const char* caso;
        bool incolla;
        const char* testo;
        const char* mostrato;
        bool beep;
    } casi[] = {
        {"a postal code", false, "20100", "20100", false},
        {"letters and a sign typed", false, "12AB-", "12", true},
        {"letters and a sign pasted", true, "12AB-", "", true},
        {"a tab pasted", true, "2010\t0", "", true},
        {"a pasted code longer than the field: refused, not cut", true, "201000", "", true},
        {"pasted digits", true, "20100", "20100", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati messaggi;
        CampoCifre campo("Text5", 5);
        if (c.incolla)
            Incolla(&campo, QString::fromLatin1(c.testo));
        else
            Digita(&campo, QString::fromLatin1(c.testo));
        EXPECT_EQ(campo.text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(messaggi.beep() > 0, c.beep);
    }
}

// A field of digits holds a code, never read as a number: a protocol of
// 16 or 17 digits (more than a number holds), with its leading zeros, is
// taken as typed or pasted however the field is left, and a button's
// shortcut from it is pressed.
TEST(CampoCifreTest, ACodeLongerThanANumberIsTakenAsTypedHoweverTheFieldIsLeft)
{
    const struct {
        const char* caso;
        std::function<void(FinestraCampo&)> esci;
        bool altrove; // the focus on the other field
    } uscite[] = {
        {"Tab", [](FinestraCampo& f) { QTest::keyClick(f.campo, Qt::Key_Tab); }, true},
        {"a click on another field", [](FinestraCampo& f) { utente::Clic(f.altro); }, true},
        {"Enter", [](FinestraCampo& f) { QTest::keyClick(f.campo, Qt::Key_Return); }, false},
        {"a button's shortcut", [](FinestraCampo& f) { PremiScorciatoia(f.registra); }, false},
    };
    const struct {
        const char* codice;
        bool incolla;
    } codici[] = {
        {"123456789012345", false},
        {"1234567890123456", false},
        {"98765432109876543", false},
        {"00000000000000042", false},
        {"12345678901234567", true},
    };
    for (const auto& u : uscite)
        for (const auto& c : codici) {
            SCOPED_TRACE(std::string(u.caso) + " " + c.codice + (c.incolla ? " pasted" : ""));
            MessaggiRegistrati messaggi;
            FinestraCampo f(new CampoCifre("Text650", 17));
            if (c.incolla)
                Incolla(f.campo, QString::fromLatin1(c.codice));
            else
                Digita(f.campo, QString::fromLatin1(c.codice));
            u.esci(f);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            EXPECT_EQ(messaggi.beep(), 0);
            EXPECT_EQ(f.campo->text(), QString::fromLatin1(c.codice));
            if (u.altrove)
                EXPECT_EQ(QApplication::focusWidget(), f.altro);
            EXPECT_EQ(f.registrazioni, std::string(u.caso) == "a button's shortcut" ? 1 : 0);
            // An eighteenth digit is refused as it is typed.
            f.campo->setFocus(Qt::OtherFocusReason);
            f.campo->end(false);
            Digita(f.campo, QStringLiteral("9"));
            EXPECT_EQ(f.campo->text().size(), std::min<qsizetype>(qstrlen(c.codice) + 1, 17));
        }
}

} // namespace
