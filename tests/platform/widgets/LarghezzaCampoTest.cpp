// The width of a text field: the longest text it takes, shown whole in its
// font.
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoImporto.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/LarghezzaCampo.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zp {
namespace {

// The room the field gives its text.
int SpazioTesto(const QLineEdit* campo)
{
    // The room is worked out from the style rather than read from the field, so it follows the
    // frame and margins of whatever style the test runs under.
    QStyleOptionFrame opzioni;
    opzioni.initFrom(campo);
    // This has to follow initFrom, which sets the rectangle to the whole widget and would undo it.
    opzioni.rect = campo->contentsRect();
    opzioni.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, campo) : 0;
    return campo->style()->subElementRect(QStyle::SE_LineEditContents, &opzioni, campo).marginsRemoved(campo->textMargins()).width() - 2 * 2;
}

TEST(LarghezzaCampo, EachFieldIsMeasuredByTheLongestTextItTakes)
{
    // An empty expected text means there is no longest text to measure by. Digits are expected as
    // zeros with their separators: 999999.99 gives "000.000,00", and a negative lower limit puts a
    // minus before it.
    const struct {
        const char* caso;
        std::function<QLineEdit*(QWidget*)> crea;
        const char* piu_lungo;
    } casi[] = {
        {"a description of 40 characters",
         [](QWidget* w) {
             auto* c = new QLineEdit(w);
             c->setMaxLength(40);
             return c;
         },
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"a text of no given length", [](QWidget* w) { return new QLineEdit(w); }, ""},
        {"a path of 255 characters",
         [](QWidget* w) {
             auto* c = new QLineEdit(w);
             // A limit is set here, yet the expected text is empty as for a field with none, while
             // 40 characters give 40 letters x.
             c->setMaxLength(255);
             return c;
         },
         ""},
        {"a date", [](QWidget* w) { return NuovoCampoData("data", w); }, "00/00/0000"},
        {"centimetres up to 99 with one decimal",
         [](QWidget* w) {
             auto* c = new CampoNumero(QStringLiteral("cm"), 2, 1, false, w);
             c->ImpostaLimiti(0, 99);
             return c;
         },
         "00,0"},
        {"a whole number of 5 digits", [](QWidget* w) { return new CampoNumero(QStringLiteral("n"), 5, 0, false, w); },
         "00000"},
        {"an amount up to 999.999,99", [](QWidget* w) { return new CampoImporto("euro", 0, 999999.99, w); },
         "000.000,00"},
        {"an amount that may be negative", [](QWidget* w) { return new CampoImporto("saldo", -999999.99, 999999.99, w); },
         "-000.000,00"},
        {"a postal code", [](QWidget* w) { return new CampoCifre("cap", 5, w); }, "00000"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // A new parent for each case owns the field made in it and deletes it at the end of the
        // turn.
        QWidget finestra;
        QLineEdit* campo = c.crea(&finestra);
        EXPECT_EQ(Testo_piu_lungo(campo), QString::fromLatin1(c.piu_lungo));
    }
}

// Every field of a window, laid out narrow, comes to show its longest text
// whole; a field of a width of its own keeps it.
TEST(LarghezzaCampo, AWindowsFieldsShowTheirLongestTextWholeButThoseOfTheirOwnWidth)
{
    QWidget finestra;
    auto* riga = new QHBoxLayout(&finestra);
    auto* descrizione = new QLineEdit(&finestra);
    descrizione->setMaxLength(40);
    // A fixed width sets both minimum and maximum, so the layout alone could never widen these
    // fields; any growth has to come from Larghezze_dai_massimi.
    descrizione->setFixedWidth(126);
    auto* altezza = new CampoNumero(QStringLiteral("text33"), 2, 1, false, &finestra);
    altezza->ImpostaLimiti(0, 99);
    altezza->setFixedWidth(28);
    auto* propria = new QLineEdit(&finestra);
    propria->setMaxLength(40);
    propria->setFixedWidth(60);
    // Called before Larghezze_dai_massimi, so that the pass over the window finds this field
    // already set apart.
    Larghezza_propria(propria);
    for (QLineEdit* c : {static_cast<QLineEdit*>(descrizione), static_cast<QLineEdit*>(altezza), propria})
        riga->addWidget(c);
    Larghezze_dai_massimi(&finestra);
    // At the smallest size the layout allows, no spare width can hide a field left too narrow.
    finestra.resize(finestra.minimumSizeHint());
    finestra.show();
    for (QLineEdit* c : {static_cast<QLineEdit*>(descrizione), static_cast<QLineEdit*>(altezza)}) {
        const QString piu_lungo = Testo_piu_lungo(c);
        // An exact fit passes. An empty longest text would pass too, but the test above expects a
        // text for fields with these same limits.
        EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(piu_lungo), SpazioTesto(c)) << piu_lungo.toStdString();
    }
    EXPECT_EQ(propria->width(), 60);
}

} // namespace
} // namespace zp
