// The mouse on check boxes and option buttons: a click anywhere in the
// control's width, the blank right of a short caption too, ticks or chooses
// it; a label that captions a box is its caption (a click on it ticks the
// box and gives it the focus, after the field left has been judged).
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/UscitaFinestra.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace zp;
using namespace zp::test;

namespace {

// A form whose option buttons and check box stand in a column as wide as
// the field above them, and a box whose long caption is a label beside it.
struct FormCaselle {
    QWidget finestra;
    QLineEdit* campo;
    QRadioButton* tutte;
    QRadioButton* fino_ad_oggi;
    QCheckBox* anteprima;
    QCheckBox* ripristina;
    QLabel* didascalia;

    FormCaselle()
    {
        finestra.setObjectName(QStringLiteral("STAPREV"));
        auto* g = new QGridLayout(&finestra);
        campo = new QLineEdit(&finestra);
        campo->setMinimumWidth(400);
        tutte = new QRadioButton(QStringLiteral("Tutte"), &finestra);
        fino_ad_oggi = new QRadioButton(QStringLiteral("Fino ad oggi"), &finestra);
        auto* gruppo = new QButtonGroup(&finestra);
        gruppo->addButton(tutte);
        gruppo->addButton(fino_ad_oggi);
        fino_ad_oggi->setChecked(true);
        anteprima = new QCheckBox(QStringLiteral("Anteprima"), &finestra);
        ripristina = new QCheckBox(&finestra);
        didascalia = new QLabel(QStringLiteral("Ripristina dati elenco condomìni: questa funzione effettua il "
                                               "ripristino anche dei file delle scelte iniziali."),
                                &finestra);
        didascalia->setWordWrap(true);
        didascalia->setBuddy(ripristina);
        g->addWidget(campo, 0, 0, 1, 2);
        g->addWidget(tutte, 1, 0, 1, 2);
        g->addWidget(fino_ad_oggi, 2, 0, 1, 2);
        g->addWidget(anteprima, 3, 0, 1, 2);
        g->addWidget(ripristina, 4, 0, Qt::AlignTop);
        g->addWidget(didascalia, 4, 1);
        MostraPerClic(&finestra);
        campo->setFocus(Qt::MouseFocusReason);
    }
};

// A point in the blank right of the control's caption, inside its width.
QPoint BiancoADestra(QAbstractButton* casella)
{
    const int testo = casella->fontMetrics().horizontalAdvance(casella->text());
    const QPoint punto(casella->width() - 3, casella->height() / 2);
    // (The caption with its box and the gaps is much narrower than that.)
    EXPECT_GT(punto.x(), testo + 60) << casella->text().toStdString();
    return punto;
}

TEST(ClicCaselle, AClickInTheBlankRightOfTheCaptionTicksOrChoosesTheControl)
{
    MessaggiRegistrati messaggi;
    FormCaselle f;
    QTest::mouseClick(f.tutte, Qt::LeftButton, {}, BiancoADestra(f.tutte));
    EXPECT_TRUE(f.tutte->isChecked());
    EXPECT_FALSE(f.fino_ad_oggi->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.tutte);
    QTest::mouseClick(f.fino_ad_oggi, Qt::LeftButton, {}, BiancoADestra(f.fino_ad_oggi));
    EXPECT_TRUE(f.fino_ad_oggi->isChecked());
    for (const bool spuntata : {true, false}) {
        QTest::mouseClick(f.anteprima, Qt::LeftButton, {}, BiancoADestra(f.anteprima));
        EXPECT_EQ(f.anteprima->isChecked(), spuntata);
    }
    EXPECT_EQ(QApplication::focusWidget(), f.anteprima);
    EXPECT_TRUE(messaggi.vuoto());
}

TEST(ClicCaselle, AClickOnTheLabelThatCaptionsABoxTicksItAsOnItsCaption)
{
    MessaggiRegistrati messaggi;
    FormCaselle f;
    for (const bool spuntata : {true, false}) {
        QTest::mouseClick(f.didascalia, Qt::LeftButton, {}, QPoint(f.didascalia->width() / 2, 4));
        EXPECT_EQ(f.ripristina->isChecked(), spuntata);
        EXPECT_EQ(QApplication::focusWidget(), f.ripristina);
        EXPECT_FALSE(f.ripristina->isDown());
    }
    // Pressed on the caption, let go off it: nothing.
    QTest::mousePress(f.didascalia, Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_TRUE(f.ripristina->isDown());
    QTest::mouseMove(f.didascalia, QPoint(f.didascalia->width() + 50, -30));
    QTest::mouseRelease(f.didascalia, Qt::LeftButton, {}, QPoint(f.didascalia->width() + 50, -30));
    EXPECT_FALSE(f.ripristina->isChecked());
    EXPECT_FALSE(f.ripristina->isDown());
    // A box the user cannot change: its caption does nothing.
    f.ripristina->setEnabled(false);
    QTest::mouseClick(f.didascalia, Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_FALSE(f.ripristina->isChecked());
    EXPECT_TRUE(messaggi.vuoto());
}

// The field left refuses (its message, the focus back): the click on the
// caption goes no further, as a click on the box itself.
TEST(ClicCaselle, AClickOnTheCaptionLeavesTheFieldAsAClickOnTheBox)
{
    MessaggiRegistrati messaggi;
    FormCaselle f;
    RifiutaInterrogativo(f.campo, &f.finestra, QStringLiteral("Dato non valido"));
    QTest::keyClicks(f.campo, QStringLiteral("?"));
    QTest::mouseClick(f.didascalia, Qt::LeftButton, {}, QPoint(10, 4));
    QApplication::processEvents();
    EXPECT_FALSE(f.ripristina->isChecked());
    EXPECT_FALSE(f.ripristina->isDown());
    EXPECT_EQ(QApplication::focusWidget(), f.campo);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Dato non valido")});
    // Set right, the next click ticks it.
    QTest::keyClick(f.campo, Qt::Key_Backspace);
    QTest::mouseClick(f.didascalia, Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_TRUE(f.ripristina->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.ripristina);
}

} // namespace
