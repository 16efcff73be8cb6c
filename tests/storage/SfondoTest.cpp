// The windows' background picture follows the settings' background style.
#include "storage/Parametri.h"
#include "storage/Sfondo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

using namespace zp;

TEST(Sfondo, PictureOnlyWithAStyleAndAPicture)
{
    QPixmap quadro(8, 8);
    quadro.fill(Qt::red);
    struct Caso {
        int16_t stile;
        bool conFonte;
        bool atteso;
    } casi[] = {{0, true, false}, {1, true, true}, {3, true, true}, {2, false, false}};
    // The row {2, false} passes a null source, so a style alone must leave the palette brush
    // without a texture; {0, true} shows that a source alone does the same.
    for (const auto& c : casi) {
        rec_param.stile_sfondo = c.stile;
        ImpostaFonteSfondo(c.conFonte ? std::function<QPixmap()>([&] { return quadro; }) : nullptr);
        QWidget finestra;
        ApplicaSfondo(&finestra);
        const bool conQuadro = !finestra.palette().brush(QPalette::Window).texture().isNull();
        EXPECT_EQ(conQuadro, c.atteso) << "stile " << c.stile;
    }
    // The lambda refers to the local quadro and the style is global, so both are cleared before
    // the test ends.
    ImpostaFonteSfondo(nullptr);
    rec_param.stile_sfondo = 0;
}
