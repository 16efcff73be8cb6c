// The amount field shared by the registration windows and the payment on
// account: typed or pasted as a user does it and judged when the field is
// left, it takes six whole digits and two decimals in a euro period and nine
// whole digits without decimals in a lira period (nine and two in the
// payment on account), read the Italian way ("1.200,50") and shown so on
// leaving ("1.234,50", "1.234.567" in lire); a third decimal is refused as
// it is typed, whatever else goes beyond is refused with a message and kept
// as typed, never cut, and what is registered is what the field shows.
#include "FixtureSpese.h"
#include "expenses/REGACCR.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPE.h"
#include "expenses/REGSPEFO.h"
#include "expenses/REGSPEIN.h"
#include "expenses/RIPVIRT.h"
#include "expenses/SpeseCollettive.h"
#include "suppliers/REGPAG2.h"
#include "support/Tastiera.h"
#include "treasury/FinestraTesoreria.h"

#include <QTest>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

class CampoImportoFinestre : public FixtureSpese {};

struct FinestraConImporto {
    const char* nome;
    std::function<QWidget*()> crea;
    const char* campo;
    int interi_euro;
};

const FinestraConImporto kFinestre[] = {
    {"REGSPE", [] { return new REGSPE; }, "text3", 6},
    {"REGACCR", [] { return new REGACCR; }, "text3", 6},
    {"REGSPEIN", [] { return new REGSPEIN; }, "text3", 6},
    {"REGSPECO", [] { return new REGSPECO; }, "text3", 6},
    {"REGACCR2", [] { return new REGACCR2; }, "text3", 6},
    {"REGSPEFO", [] { return new REGSPEFO; }, "text3", 6},
    {"RIPVIRT", [] { return new RIPVIRT; }, "text3", 6},
    {"REGPAG2", [] { return new REGPAG2; }, "text2", 9},
};

TEST_F(CampoImportoFinestre, AnAmountIsJudgedWhenTheFieldIsLeft)
{
    // (text typed or pasted, currency) -> text shown after Tab, or refused.
    const struct {
        const char* testo;
        bool incolla;
        bool euro;
        const char* mostrato;  // nullptr: refused with a message, the text kept as typed
    } casi[] = {
        {"1.200,50", false, true, "1.200,50"},
        {"1.200", false, true, "1.200,00"},
        {"12.345,67", true, true, "12.345,67"},
        {"200.50", false, true, "200,50"},
        {"100\x01" "5", false, true, "100,50"},
        {"1234\x01" "5", false, true, "1.234,50"},
        {"1234,5", false, true, "1.234,50"},
        {"999999,99", true, true, "999.999,99"},
        {"1234567", false, false, "1.234.567"},
        {"999999999", true, false, "999.999.999"},
        {"100\x01" "505", false, true, "100,50"},  // the third decimal refused as it is typed
        {"1.20.5", false, true, nullptr},
        {"1.2345", true, true, nullptr},
        {"1.500", false, false, "1.500"},
        {"1.500.000", true, false, "1.500.000"},
        {"200.50", false, false, nullptr},
        // Lire: the comma is refused as it comes, typed, from the keypad
        // or pasted (the paste whole).
        {"100,5", false, false, "1.005"},
        {"100\x01" "5", false, false, "1.005"},
        {"12,5", true, false, "0"},
    };
    for (const FinestraConImporto& f : kFinestre) {
        for (const auto& c : casi) {
            gestione_euro = c.euro ? 1 : 0;
            SCOPED_TRACE(std::string(f.nome) + (c.euro ? " euro " : " lire ") + c.testo);
            MessaggiRegistrati messaggi;
            std::unique_ptr<QWidget> w(f.crea());
            MostraAttiva(w.get());
            auto* campo = w->findChild<CampoImporto*>(QLatin1String(f.campo));
            ASSERT_NE(campo, nullptr);
            campo->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            if (c.incolla)
                Incolla(campo, QString::fromLatin1(c.testo));
            else
                Digita(campo, QString::fromLatin1(c.testo));
            QTest::keyClick(campo, Qt::Key_Tab);
            if (c.mostrato) {
                EXPECT_EQ(campo->text(), QString::fromLatin1(c.mostrato));
                EXPECT_EQ(campo->valore(), ValoreNumero(QString::fromLatin1(c.mostrato)));
                EXPECT_EQ(messaggi.conta(), 0);
            } else {
                EXPECT_EQ(campo->text(), QString::fromLatin1(c.testo).replace(QChar(kTastoDecimale), u','));
                ASSERT_EQ(messaggi.conta(), 1);
                EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore"));
                EXPECT_EQ(QApplication::focusWidget(), campo);
            }
        }
    }
}

TEST_F(CampoImportoFinestre, NoSignAndTheKeypadCommaInTheDescription)
{
    for (const FinestraConImporto& f : kFinestre) {
        SCOPED_TRACE(f.nome);
        MessaggiRegistrati messaggi;
        std::unique_ptr<QWidget> w(f.crea());
        MostraAttiva(w.get());
        auto* campo = w->findChild<CampoImporto*>(QLatin1String(f.campo));
        ASSERT_NE(campo, nullptr);
        {
            // No sign: these amounts are never negative.
            Riscrivi(campo, QStringLiteral("-7"));
            EXPECT_EQ(campo->text(), QStringLiteral("7"));
            EXPECT_EQ(messaggi.beep(), 1);
            // In the description the keypad's decimal key types a comma too.
            if (auto* descrizione = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
                descrizione && !qobject_cast<CampoNumero*>(descrizione)) {
                Riscrivi(descrizione, QStringLiteral("Rata 1\x01" "5"));
                EXPECT_EQ(descrizione->text(), QStringLiteral("Rata 1,5"));
            }
        }
    }
}

TEST_F(CampoImportoFinestre, REGSPERegistersTheAmountShown)
{
    MessaggiRegistrati messaggi;
    REGSPE w;
    MostraAttiva(&w);
    w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("Pulizia scale")));
    Q_EMIT w.Combo1->activated(w.Combo1->currentIndex());
    w.Text2->setText(QStringLiteral("Pulizia marzo"));
    // Six whole digits: a seventh is refused with a beep as it is typed.
    w.text3->setFocus(Qt::MouseFocusReason);
    Riscrivi(w.text3, QStringLiteral("1500000"));
    EXPECT_EQ(w.text3->text(), QStringLiteral("150000"));
    EXPECT_EQ(messaggi.beep(), 1);
    // A text that is no amount is refused when the user clicks "Registra",
    // and nothing is registered.
    Riscrivi(w.text3, QStringLiteral("1.20.5"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(w.text3->text(), QStringLiteral("1.20.5"));
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    // The thousands point typed the Italian way.
    Riscrivi(w.text3, QStringLiteral("1.200,50"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 1u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mc[0].second.avere, 1200.5);
}

// What is typed, shown with the thousands points once the field is left, is
// what is registered, in a euro and in a lira period.
TEST_F(CampoImportoFinestre, REGSPERegistersWhatWasTypedWhateverThePointsShown)
{
    const struct {
        bool euro;
        const char* digitato;  // kTastoDecimale: the keypad's decimal key
        bool incolla;
        const char* mostrato;
        double registrato;
    } casi[] = {
        {true, "1234\x01" "5", false, "1.234,50", 1234.5},
        {true, "98765,43", true, "98.765,43", 98765.43},
        {true, "1.000", false, "1.000,00", 1000},
        {false, "1234567", false, "1.234.567", 1234567},
        {false, "250.000", true, "250.000", 250000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        gestione_euro = c.euro ? 1 : 0;
        MessaggiRegistrati messaggi;
        const size_t prima = Tutti<DatiMovimento>("mc").size();
        REGSPE w;
        MostraAttiva(&w);
        w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
        w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("Pulizia scale")));
        Q_EMIT w.Combo1->activated(w.Combo1->currentIndex());
        w.Text2->setText(QStringLiteral("Pulizia marzo"));
        w.text3->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w.text3, Qt::Key_A, Qt::ControlModifier);
        if (c.incolla)
            Incolla(w.text3, QString::fromLatin1(c.digitato));
        else
            Digita(w.text3, QString::fromLatin1(c.digitato));
        QTest::keyClick(w.text3, Qt::Key_Tab);
        EXPECT_EQ(w.text3->text(), QString::fromLatin1(c.mostrato));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        const auto mc = Tutti<DatiMovimento>("mc");
        ASSERT_EQ(mc.size(), prima + 1) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        double registrato = -1;
        for (const auto& [chiave, m] : mc)
            if (m.avere == c.registrato)
                registrato = m.avere;
        EXPECT_EQ(registrato, c.registrato);
    }
}

} // namespace
} // namespace zp::test
