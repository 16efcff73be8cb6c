// A field whose leaving succeeds and hands the focus on to another control
// (a list it has just filled takes it) refuses nothing: the click or the
// shortcut that left the field still presses its button.
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/UscitaCampo.h"
#include "support/ClicFinestra.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zp;
using namespace zp::test;

namespace {
namespace uscita_che_sposta_il_fuoco {

// A view: leaving the start field lists the rows from it and gives the list
// the focus; "&Copia" copies what the list shows.
struct Vista {
    QWidget finestra;
    QLineEdit* dalla;
    QListWidget* righe;
    QPushButton* copia;
    QStringList copiate;

    Vista()
    {
        finestra.setObjectName(QStringLiteral("PROVAVISTA"));
        auto* l = new QVBoxLayout(&finestra);
        dalla = new QLineEdit(&finestra);
        righe = new QListWidget(&finestra);
        copia = new QPushButton(QStringLiteral("&Copia"), &finestra);
        l->addWidget(dalla);
        l->addWidget(righe);
        l->addWidget(copia);
        SuUscita(dalla, &finestra, [this] {
            righe->clear();
            for (int i = dalla->text().toInt(); i <= 3; ++i)
                righe->addItem(QString::number(i));
            righe->setFocus();
        });
        QObject::connect(copia, &QPushButton::clicked, [this] {
            for (int i = 0; i < righe->count(); ++i)
                copiate << righe->item(i)->text();
        });
        MostraPerClic(&finestra);
    }
};

TEST(UscitaCheSpostaIlFuoco, TheButtonActsOnWhatTheLeavingFilled)
{
    for (bool scorciatoia : {false, true}) {
        SCOPED_TRACE(scorciatoia ? "Alt+C from the field" : "a click from the field");
        Vista v;
        v.dalla->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(v.dalla, QStringLiteral("2"));
        if (scorciatoia)
            PremiScorciatoia(v.copia);
        else
            Clicca(v.copia);
        EXPECT_EQ(v.copiate, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    }
}

} // namespace uscita_che_sposta_il_fuoco
} // namespace
