// The registration and the change of a person, opened from their commands:
// Tab goes through the nine fields in the order of the form, from the name
// to the e-mail address; in the change window the name list comes before
// them, then the tab strip.
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "shell/RegistroFinestre.h"
#include "support/Utente.h"
#include "units/FixtureUnita.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <algorithm>

using namespace zp;

namespace {

class OrdineCampiNominativoTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        RegistraTutteLeFinestre();
    }
    void TearDown() override
    {
        for (const char* nome : {"REGPROP", "VARPROP"})
            delete Finestra(QLatin1String(nome));
        FixtureUnita::TearDown();
    }
    // The names of the controls the focus goes to with `tasti` presses of
    // Tab (or Shift+Tab), from where it is.
    static QStringList Percorso(int tasti, bool indietro = false)
    {
        QStringList nomi;
        for (int i = 0; i < tasti; ++i) {
            zp::test::utente::Premi(indietro ? Qt::Key_Backtab : Qt::Key_Tab,
                                    indietro ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* fuoco = QApplication::focusWidget();
            // The line of a list answers with the list's name.
            if (fuoco != nullptr && qobject_cast<QComboBox*>(fuoco->parentWidget()))
                fuoco = fuoco->parentWidget();
            nomi << (fuoco != nullptr ? fuoco->objectName() : QString());
        }
        return nomi;
    }
};

TEST_F(OrdineCampiNominativoTest, TabGoesThroughTheFieldsInTheirOrderAfterTheListAndTheTabStrip)
{
    const QStringList campi = {QStringLiteral("Text2"), QStringLiteral("text3"), QStringLiteral("Text4"),
                               QStringLiteral("Text5"), QStringLiteral("Text6"), QStringLiteral("text7"),
                               QStringLiteral("Text8"), QStringLiteral("text9")};
    const struct {
        const char* comando;
        const char* finestra;
        const char* prima;  // the control before the tab strip, nullptr: none
    } casi[] = {
        {"h1", "REGPROP", nullptr},
        {"h2", "VARPROP", "Combo1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        zp::test::MessaggiRegistrati messaggi;
        Esegui_comando(QLatin1String(c.comando));
        QWidget* w = Finestra(QLatin1String(c.finestra));
        ASSERT_NE(w, nullptr);
        zp::test::utente::Attiva(w);
        auto* nome = w->findChild<QWidget*>(QStringLiteral("Text1"));
        ASSERT_NE(nome, nullptr);
        zp::test::utente::Clic(nome);
        ASSERT_EQ(QApplication::focusWidget(), nome);
        EXPECT_EQ(Percorso(static_cast<int>(campi.size())), campi);
        // And back from the e-mail address to the name.
        QStringList indietro = campi;
        std::reverse(indietro.begin(), indietro.end());
        indietro.removeFirst();
        indietro << QStringLiteral("Text1");
        EXPECT_EQ(Percorso(static_cast<int>(indietro.size()), true), indietro);
        if (c.prima != nullptr) {
            // The name list, the tab strip, then the name.
            EXPECT_EQ(Percorso(2, true), (QStringList{QStringLiteral("qt_tabwidget_tabbar"), QLatin1String(c.prima)}));
            EXPECT_EQ(Percorso(3), (QStringList{QStringLiteral("qt_tabwidget_tabbar"), QStringLiteral("Text1"),
                                                QStringLiteral("Text2")}));
        }
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        delete w;
    }
}

} // namespace
