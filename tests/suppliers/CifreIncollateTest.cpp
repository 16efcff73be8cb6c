// The postal codes of persons and suppliers and the fiscal year of the
// suppliers' list take digits only, pasted as typed: a paste that is not
// all digits (a letter, a sign, a Tab character) is refused whole with a
// beep and the field keeps what it held.
#include "FixtureFornitori.h"

#include "suppliers/REGFORN.h"
#include "suppliers/STAFORN2.h"
#include "support/MessaggiRegistrati.h"
#include "units/REGPROP.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

using CifreIncollate = FornitoriTest;

struct CampoCifreFinestra {
    const char* nome;
    std::function<QWidget*()> crea;
    std::function<QLineEdit*(QWidget*)> campo;
    const char* iniziale;
};

struct IncollaCifre {
    const char* incollato;
    bool preso;
};

TEST_F(CifreIncollate, APasteThatIsNotAllDigitsIsRefusedWhole)
{
    const CampoCifreFinestra campi[] = {
        {"REGPROP C.a.p.", [] { return new REGPROP; },
         [](QWidget* w) { return static_cast<REGPROP*>(w)->Campi().Text5; }, "10100"},
        {"REGFORN C.a.p.", [] { return new REGFORN; },
         [](QWidget* w) { return static_cast<REGFORN*>(w)->campi.Text5; }, "10100"},
        {"STAFORN2 Anno fiscale", [] { return new STAFORN2; },
         [](QWidget* w) { return static_cast<STAFORN2*>(w)->Text1; }, "2024"},
    };
    const IncollaCifre casi[] = {
        {"12AB-", false}, {"2010\t0", false}, {"2O2A", false}, {"-123", false}, {"2025", true},
    };
    for (const CampoCifreFinestra& c : campi) {
        std::unique_ptr<QWidget> w(c.crea());
        w->show();
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowActive(w.get());
        QLineEdit* campo = c.campo(w.get());
        ASSERT_NE(campo, nullptr) << c.nome;
        for (const IncollaCifre& caso : casi) {
            SCOPED_TRACE(std::string(c.nome) + ": " + caso.incollato);
            campo->setText(QString::fromLatin1(c.iniziale));
            QTest::mouseClick(campo, Qt::LeftButton);
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            MessaggiRegistrati messaggi;
            QApplication::clipboard()->setText(QString::fromLatin1(caso.incollato));
            QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(campo->text(), QString::fromLatin1(caso.preso ? caso.incollato : c.iniziale));
            EXPECT_EQ(messaggi.beep(), caso.preso ? 0 : 1);
        }
    }
}

} // namespace
} // namespace zp::test
