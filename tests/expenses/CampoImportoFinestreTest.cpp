// The amount field shared by the registration windows and the payment on
// account: typed as a user types it, it takes six whole digits and two
// decimals in a euro period and nine whole digits without decimals in a
// lira period (nine and two in the payment on account); whatever goes
// beyond is refused as it is typed, and what is registered is what the
// field shows.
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

TEST_F(CampoImportoFinestre, DigitsBeyondTheFieldAreRefusedAsTheyAreTyped)
{
    for (const int euro : {1, 0}) {
        gestione_euro = euro;
        for (const FinestraConImporto& f : kFinestre) {
            SCOPED_TRACE(std::string(f.nome) + (euro ? " euro" : " lire"));
            MessaggiRegistrati messaggi;
            std::unique_ptr<QWidget> w(f.crea());
            MostraAttiva(w.get());
            auto* campo = w->findChild<CampoImporto*>(QLatin1String(f.campo));
            ASSERT_NE(campo, nullptr);
            const int interi = euro ? f.interi_euro : 9;

            Riscrivi(campo, QStringLiteral("12345678901"));
            EXPECT_EQ(campo->text(), QStringLiteral("12345678901").left(interi));
            EXPECT_EQ(messaggi.beep(), 11 - interi);
            // Two decimals in euro; in lire neither the comma nor the
            // keypad's decimal key gets in.
            messaggi.azzera();
            Riscrivi(campo, QStringLiteral("100"));
            TastoDecimale(campo);
            Digita(campo, QStringLiteral("505"));
            EXPECT_EQ(campo->text(), euro ? QStringLiteral("100,50") : QStringLiteral("100505"));
            EXPECT_EQ(messaggi.beep(), 1); // the third decimal in euro, the keypad's key in lire
            // "200.50": two hundred and fifty cents, or refused in lire.
            Riscrivi(campo, QStringLiteral("200.50"));
            EXPECT_EQ(campo->text(), euro ? QStringLiteral("200,50") : QStringLiteral("20050"));
            EXPECT_EQ(campo->valore(), euro ? Currency(200.5) : Currency(20050));
            // No sign: these amounts are never negative.
            Riscrivi(campo, QStringLiteral("-7"));
            EXPECT_EQ(campo->text(), QStringLiteral("7"));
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
    Riscrivi(w.text3, QStringLiteral("1500000"));
    EXPECT_EQ(w.text3->text(), QStringLiteral("150000"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 1u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mc[0].second.avere, 150000.0);
}

} // namespace
} // namespace zp::test
