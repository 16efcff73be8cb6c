// The readings grid of the two meter windows: a reading is typed as a whole
// number, so a sign, a letter, a comma or the keypad's decimal key typed in
// a cell, or a paste that is not all digits, is refused with a beep and the
// reading is the number the cell shows.
#include "FixtureAcqua.h"
#include "support/Tastiera.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

using GrigliaLettureTest = FixtureAcqua;

struct FinestraLetture {
    const char* nome;
    std::function<QWidget*()> crea;
    const char* voci; // the list of the items
};

TEST_F(GrigliaLettureTest, AReadingCellTakesDigitsOnly)
{
    const FinestraLetture finestre[] = {
        {"REGCONT", [] { return new REGCONT; }, "combo1"},
        {"REGCONT5", [] { return new REGCONT5; }, "Combo1"},
    };
    const struct {
        const char* digitato; // kTastoDecimale: the keypad's decimal key
        const char* lettura;
        int rifiutati;
    } casi[] = {
        {"-5", "5", 1},
        {"1O5", "15", 1},
        {"12,9", "129", 1},
        {"12\x01" "9", "129", 1},
        {"1234567890", "123456789", 1},
    };
    for (const FinestraLetture& f : finestre) {
        std::unique_ptr<QWidget> w(f.crea());
        MostraAttiva(w.get());
        auto* voci = w->findChild<QComboBox*>(QLatin1String(f.voci));
        voci->setCurrentIndex(0);
        Q_EMIT voci->activated(0);
        // REGCONT's choice leads to the price, which, left, leads on to
        // the supplier.
        if (QApplication::focusWidget() == w->findChild<QWidget*>(QStringLiteral("text3")))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* griglia = w->findChild<GrigliaAcqua*>(QStringLiteral("TDBGrid1"));
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(f.nome) + " " + c.digitato);
            MessaggiRegistrati messaggi;
            DigitaInCella(griglia, 0, 7, QString::fromLatin1(c.digitato));
            EXPECT_EQ(griglia->item(0, 7)->text(), QString::fromLatin1(c.lettura));
            EXPECT_EQ(messaggi.beep(), c.rifiutati);
        }
        // A paste into the cell being edited: all digits or nothing.
        SCOPED_TRACE(f.nome);
        MessaggiRegistrati messaggi;
        // In the other fields the keypad's decimal key types a comma too.
        auto* descrizione = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        Digita(descrizione, QStringLiteral("Lettura 1\x01" "5"));
        EXPECT_EQ(descrizione->text(), QStringLiteral("Lettura 1,5"));
        griglia->setCurrentCell(1, 7);
        QTest::keyClick(griglia, Qt::Key_F2);
        QWidget* cella = QApplication::focusWidget();
        ASSERT_NE(cella, griglia);
        Incolla(cella, QStringLiteral("12AB-3"));
        Incolla(cella, QStringLiteral("42"));
        QTest::keyClick(cella, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(griglia->item(1, 7)->text(), QStringLiteral("42"));
        EXPECT_EQ(messaggi.beep(), 1);
    }
}

} // namespace
} // namespace zp::test
