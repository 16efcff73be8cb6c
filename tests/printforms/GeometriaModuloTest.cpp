// Canvas geometry of the visual designer: centimetres shown, edge zones,
// drags and resize steps, the place of a new box, the central columns and
// the corrections of the block's fields.
#include "printforms/GeometriaModulo.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

TEST(GeometriaModulo, TwipsAreShownInCentimetresWithOneDecimal)
{
    struct Caso {
        double twip, cm;
    } casi[] = {{0, 0}, {567, 1}, {2265, 4}, {285, 0.5}, {283, 0.5}, {255, 0.4}, {311.85, 0.6},
                {2778.3, 4.9}, {14175, 25}, {-567, -1}, {28.35, 0.1}, {28.3, 0}};
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(CmDaTwip(c.twip), c.cm) << c.twip;
    struct CasoCm {
        double valore, atteso;
    } decimi[] = {{3.14, 3.1}, {3.15, 3.2}, {3.1499, 3.1}, {4.85, 4.9}, {6.9333, 6.9}, {-0.05, 0}};
    for (const auto& c : decimi)
        EXPECT_DOUBLE_EQ(DecimoCm(c.valore), c.atteso) << c.valore;
}

TEST(GeometriaModulo, EdgeZonesLaterZoneWins)
{
    const double W = 2265, H = 285;
    struct Caso {
        double x, y, w, h;
        ZonaBordo zona;
    } casi[] = {
        {1000, 100, W, H, {0, 0}},
        {1000, 5, W, H, {7, 'n'}},
        {1000, 280, W, H, {7, 's'}},
        {5, 100, W, H, {9, 'o'}},
        {2250, 100, W, H, {9, 'e'}},
        {5, 280, W, H, {9, 'o'}},    // bottom-left corner: the left edge
        {2250, 5, W, H, {9, 'e'}},   // top-right corner: the right edge
        {1000, 12, W, 30, {7, 's'}}, // a box lower than 36: the bottom wins
        {2289, 100, W, H, {9, 'e'}}, // just outside the right edge still counts
        {2290, 100, W, H, {0, 0}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ZonaCampo(c.x, c.y, c.w, c.h), c.zona) << c.x << "," << c.y;
    EXPECT_EQ(ZonaColonna(10, 2000), (ZonaBordo{9, 'o'}));
    EXPECT_EQ(ZonaColonna(1990, 2000), (ZonaBordo{9, 'e'}));
    EXPECT_EQ(ZonaColonna(1000, 2000), (ZonaBordo{0, 0}));
}

TEST(GeometriaModulo, ADraggedBoxStaysOnThePage)
{
    const Rettangolo r{1000, 1000, 2000, 300};
    struct Caso {
        double x, y, scroll;
        Rettangolo atteso;
    } casi[] = {
        {600, 200, 0, {1100, 1100, 2000, 300}},
        {-2000, 100, 0, {0, 1000, 2000, 300}},     // not left of 0
        {500, -2000, 0, {1000, 0, 2000, 300}},     // not above the visible top
        {20000, 100, 0, {9900, 1000, 2000, 300}},  // right border: 11900 - W
        {500, 30000, 0, {1000, 16540, 2000, 300}}, // bottom: 16840 - H
        {500, 30000, 3000, {1000, 13540, 2000, 300}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TrascinaCampo(r, c.x, c.y, 500, 100, c.scroll), c.atteso) << c.x << "," << c.y;
    EXPECT_FALSE(FuoriPagina({9900, 0, 2000, 300}, 0));
    EXPECT_TRUE(FuoriPagina({9901, 0, 2000, 300}, 0));
    EXPECT_TRUE(FuoriPagina({0, -1, 2000, 300}, 0));
    EXPECT_TRUE(FuoriPagina({0, 13541, 2000, 300}, 3000));
}

TEST(GeometriaModulo, ResizeStepsOfABox)
{
    UltimaPosizione u;
    Rettangolo r{1000, 1000, 2000, 300};
    PassoRidimensionaCampo(r, 'e', 2100, 50, u);
    EXPECT_EQ(r, (Rettangolo{1000, 1000, 2100, 300}));
    EXPECT_EQ(u.x, 2100);
    PassoRidimensionaCampo(r, 'e', 1900, 50, u);
    EXPECT_EQ(r.width, 1900);
    PassoRidimensionaCampo(r, 's', 50, 400, u);
    EXPECT_EQ(r.height, 400);
    PassoRidimensionaCampo(r, 's', 50, 350.5, u);
    EXPECT_EQ(r.height, 350.5);
    EXPECT_EQ(u.y, 350); // whole twips, halves to even

    UltimaPosizione n;
    Rettangolo alto{1000, 1000, 2000, 300};
    PassoRidimensionaCampo(alto, 'n', 50, -40, n);
    EXPECT_EQ(alto, (Rettangolo{1000, 960, 2000, 340}));
    PassoRidimensionaCampo(alto, 'n', 50, 30, n);
    EXPECT_EQ(alto, (Rettangolo{1000, 990, 2000, 310}));

    UltimaPosizione o;
    Rettangolo sinistra{1000, 1000, 2000, 300};
    o.x = 10;
    PassoRidimensionaCampo(sinistra, 'o', 5, 50, o);
    EXPECT_EQ(sinistra, (Rettangolo{995, 1000, 2005, 300}));
    // A size that would become negative stays; the move is applied.
    UltimaPosizione p;
    Rettangolo stretto{1000, 1000, 10, 300};
    PassoRidimensionaCampo(stretto, 'o', 50, 50, p);
    EXPECT_EQ(stretto, (Rettangolo{1050, 1000, 10, 300}));
}

TEST(GeometriaModulo, ResizeStepsOfColumns)
{
    std::vector<Rettangolo> c{{}, {567, 5670, 2000, 283}, {2567, 5670, 2000, 283}, {4567, 5670, 2000, 283}};
    UltimaPosizione u;
    // Right edge of column 1: the border with column 2 moves.
    PassoRidimensionaColonna(c, 1, 'e', 2100, u, true);
    EXPECT_EQ(c[1].width, 2100);
    EXPECT_EQ(c[2].left, 2667);
    EXPECT_EQ(c[2].width, 1900);
    // Right edge of the last column: only that column.
    UltimaPosizione v;
    PassoRidimensionaColonna(c, 3, 'e', 2200, v, false);
    EXPECT_EQ(c[3].width, 2200);
    EXPECT_EQ(c[3].left, 4567);
    // Left edge of column 1: only column 1 (there is no column 0).
    UltimaPosizione w;
    w.x = 10;
    PassoRidimensionaColonna(c, 1, 'o', 4, w, true);
    EXPECT_EQ(c[1].left, 563);
    EXPECT_EQ(c[1].width, 2104);
    // Left edge of column 2: column 1 gives or takes the same amount.
    UltimaPosizione z;
    PassoRidimensionaColonna(c, 2, 'o', 30, z, true);
    EXPECT_EQ(c[2].left, 2697);
    EXPECT_EQ(c[2].width, 1870);
    EXPECT_EQ(c[1].width, 2134);
}

TEST(GeometriaModulo, PlaceOfANewBox)
{
    const Rettangolo rif{1000, 500, 2000, 300};
    struct Caso {
        OpzioniInserimento o;
        std::optional<Rettangolo> rif;
        double scroll;
        Rettangolo primo;
        std::optional<Rettangolo> secondo;
    } casi[] = {
        {{}, std::nullopt, 0, {0, 0, 2265, 285}, std::nullopt},
        {{true, true, false, true}, std::nullopt, 0, {0, 0, 2265, 285}, std::nullopt}, // no selection: options ignored
        {{}, rif, 0, {0, 0, 2265, 285}, std::nullopt},
        {{false, true, false, false}, rif, 0, {3000, 500, 2265, 285}, std::nullopt},
        {{true, false, false, false}, rif, 0, {0, 0, 2000, 300}, std::nullopt},
        {{false, false, true, false}, rif, 0, {1000, 800, 2265, 285}, std::nullopt},
        // "A destra" reaching 11901: stays at the top left.
        {{false, true, false, false}, Rettangolo{9000, 500, 636, 300}, 0, {0, 0, 2265, 285}, std::nullopt},
        {{false, true, false, false}, Rettangolo{9000, 500, 635, 300}, 0, {9635, 500, 2265, 285}, std::nullopt},
        // "Stesse dimensioni": the width test uses the copied width.
        {{true, true, false, false}, Rettangolo{8000, 500, 1950, 300}, 0, {9950, 500, 1950, 300}, std::nullopt},
        // "Sotto" reaching 16840 on the page (scroll counted).
        {{false, false, true, false}, Rettangolo{100, 13000, 2000, 270}, 3285, {0, 0, 2265, 285}, std::nullopt},
        {{false, false, true, false}, Rettangolo{100, 13000, 2000, 270}, 3284, {100, 13270, 2265, 285}, std::nullopt},
        // "Testo + codice": first 1 cm high, second 0.5 cm lower, 0.1 cm right,
        // half as high, 0.2 cm narrower.
        {{false, false, false, true}, rif, 0, {0, 0, 2265, 567}, Rettangolo{56.7, 283.5, 2151.6, 283.5}},
        {{true, false, false, true}, Rettangolo{0, 0, 2265, 285}, 0, {0, 0, 2265, 285},
         Rettangolo{56.7, 283.5, 2151.6, 170}},
    };
    int n = 0;
    for (const auto& c : casi) {
        const PiazzamentoCampo p = PiazzaNuovoCampo(c.o, c.rif, c.scroll);
        EXPECT_EQ(p.primo, c.primo) << "caso " << n;
        EXPECT_EQ(p.secondo.has_value(), c.secondo.has_value()) << "caso " << n;
        if (p.secondo && c.secondo) {
            EXPECT_NEAR(p.secondo->left, c.secondo->left, 1e-9) << n;
            EXPECT_NEAR(p.secondo->top, c.secondo->top, 1e-9) << n;
            EXPECT_NEAR(p.secondo->width, c.secondo->width, 1e-9) << n;
            EXPECT_NEAR(p.secondo->height, c.secondo->height, 1e-9) << n;
        }
        ++n;
    }
}

TEST(GeometriaModulo, CentralColumnsWorkedExamples)
{
    struct Caso {
        double x;
        int n;
        double y;
        std::optional<double> w;
    } casi[] = {{1, 4, 10, 4.9}, {0, 3, 0, 6.9}, {0, 1, 0, 20.8}, {0, 4, 0.1, std::nullopt},
                {20.8, 2, 0, std::nullopt}, {0, 0, 5, std::nullopt}, {0, 20, 28, 1.0}};
    for (const auto& c : casi) {
        const std::optional<double> w = LarghezzaColonneCentrali(c.x, c.n, c.y);
        ASSERT_EQ(w.has_value(), c.w.has_value()) << c.x << " " << c.n << " " << c.y;
        if (w)
            EXPECT_DOUBLE_EQ(*w, *c.w) << c.x << " " << c.n << " " << c.y;
    }
    const std::optional<DisposizioneColonne> d = DisponiColonne(1, 4, 10, 3, 0);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->marche.size(), 4u);
    const double sinistre[] = {567, 3345.3, 6123.6, 8901.9};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(d->marche[k].left, sinistre[k], 1e-6) << k;
        EXPECT_NEAR(d->marche[k].width, 2778.3, 1e-6);
        EXPECT_EQ(d->marche[k].height, 283);
        EXPECT_EQ(d->marche[k].top, 5670);
    }
    EXPECT_NEAR(d->guida_x1, 567, 1e-6);
    EXPECT_NEAR(d->guida_x2, 11680.2, 1e-6);
    EXPECT_EQ(d->guida_y, 5670 + 750);
    // N = 1: the guide spans exactly that mark; the scroll offset raises
    // the marks.
    const std::optional<DisposizioneColonne> uno = DisponiColonne(0, 1, 2, 1, 500);
    ASSERT_TRUE(uno);
    EXPECT_EQ(uno->marche.size(), 1u);
    EXPECT_EQ(uno->marche[0].top, 1134 - 500);
    EXPECT_NEAR(uno->guida_x2 - uno->guida_x1, uno->marche[0].width, 1e-9);
    EXPECT_FALSE(DisponiColonne(0, 4, 0.1, 1, 0));
}

TEST(GeometriaModulo, CorrectionsOfTheBlockFields)
{
    struct Caso {
        Correzione (*f)(double);
        double valore;
        double atteso;
        bool corretta;
    } casi[] = {
        {CorreggiRighe, 0, 1, true},       {CorreggiRighe, 5, 5, false},      {CorreggiRighe, -2, -2, false},
        {CorreggiColonne, 0, 1, true},     {CorreggiColonne, 25, 20, true},   {CorreggiColonne, 20, 20, false},
        {CorreggiXBlocco, 18, 18, false},  {CorreggiXBlocco, 18.5, 0, true},  {CorreggiYBlocco, 28, 28, false},
        {CorreggiYBlocco, 28.5, 0, true},  {CorreggiYBlocco, -3, -3, false},
    };
    for (const auto& c : casi) {
        const Correzione r = c.f(c.valore);
        EXPECT_EQ(r.valore, c.atteso) << c.valore;
        EXPECT_EQ(r.corretta, c.corretta) << c.valore;
    }
}

} // namespace
} // namespace zp
