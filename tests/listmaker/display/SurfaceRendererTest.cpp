/*
 * Compares what SurfaceRenderer draws with two expectations reached by other routes: images built
 * by the fixtures, and the loops' paints carried out one after another by literalPaint. The table
 * of sizes feeds both the parameterised tests and the test that reuses one renderer. Further tests
 * pin down literalPaint itself, since the comparison is worth only as much as that reference, and
 * the flattening of transparent pictures. An empty text from firstDifference counts as equal
 * images.
 */
#include "listmaker/display/SurfaceRenderer.h"
#include "listmaker/display/PaintPlan.h"
#include "tests/listmaker/display/DisplayFixtures.h"
#include "tests/listmaker/display/LiteralPaint.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using test::expectedMirrorTiled;
using test::expectedTiled;
using test::firstDifference;
using test::patternPicture;

// One picture and surface size, in pixels. The name also becomes part of the test's name, so it
// must stay unique once its spaces are replaced.
struct SurfaceCase {
    const char* name;
    QSize picture;
    QSize surface;
};

// Odd sizes cut tiles and blocks off at both edges; a surface smaller than one block and a
// picture two pixels high (one source row) are the narrow ends.
const SurfaceCase surfaceCases[] = {
    {"worked example", {400, 300}, {1920, 1080}},
    {"odd cuts", {7, 5}, {53, 37}},
    {"smaller than a block", {40, 30}, {50, 20}},
    {"one source row", {3, 2}, {10, 9}},
    {"one pixel wide", {1, 6}, {5, 20}},
    {"larger than the surface", {61, 45}, {50, 20}},
    {"wider than the surface", {70, 4}, {50, 30}},
    {"a block as large as the surface", {25, 10}, {50, 20}},
    {"taller than the surface", {6, 40}, {50, 30}},
};

class SurfaceStyles : public testing::TestWithParam<SurfaceCase> {
protected:
    void SetUp() override { test::ensureApplication(); }
};

// A new QImage has undefined pixels, so the fill is needed before two surfaces can be compared.
// RGB32 gives the 32-bit pixels that literalPaint copies.
QImage blackSurface(QSize size) {
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(Qt::black);
    return surface;
}

TEST_P(SurfaceStyles, EachStyleMatchesCopiesBuiltAnotherWay) {
    const auto& c = GetParam();
    const QImage picture = patternPicture(c.picture.width(), c.picture.height());
    const std::pair<Style, QImage> styles[] = {
        {Style::Tiled, expectedTiled(picture, c.surface)},
        {Style::MirrorTiled, expectedMirrorTiled(picture, c.surface)},
    };
    // Each style gets a new renderer and a new surface, so nothing carries over from one to the
    // other.
    for (const auto& [style, expected] : styles) {
        QImage surface = blackSurface(c.surface);
        SurfaceRenderer().drawStyle(surface, picture, style);
        EXPECT_EQ(firstDifference(surface, expected), "")
            << (style == Style::Tiled ? "Tiled" : "Mirror Tiled");
    }
}

TEST_P(SurfaceStyles, BuiltOnceEqualsEveryPaintOfTheLoops) {
    const auto& c = GetParam();
    const QImage picture = patternPicture(c.picture.width(), c.picture.height(), 3);
    // Pixels become twips at 15 to the pixel, the default scale of literalPaint: 1920 pixels give
    // 28800.
    const PaintFrame frame{c.surface.width() * 15,
                           c.surface.height() * 15,
                           c.picture.width() * 15,
                           c.picture.height() * 15,
                           15,
                           15};
    for (const auto style : {Style::Tiled, Style::MirrorTiled}) {
        QImage fast = blackSurface(c.surface);
        SurfaceRenderer().drawStyle(fast, picture, style);
        QImage literal = blackSurface(c.surface);
        const auto paints =
            style == Style::Tiled ? test::tiledPaints(frame) : test::mirrorTiledPaints(frame);
        // The order matters: neighbouring mirrored paints overlap by a pixel, and the later one
        // must win.
        for (const auto& paint : paints)
            test::literalPaint(literal, picture, paint);
        EXPECT_EQ(firstDifference(fast, literal), "")
            << (style == Style::Tiled ? "Tiled" : "Mirror");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceStyles, testing::ValuesIn(surfaceCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "odd cuts" becomes "odd_cuts". The cast to unsigned char is needed
                             // because isalnum is undefined for negative values.
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The window's renderer keeps its block's room from one display to the next: whatever came
// before, each display is what the loops give.
TEST(SurfaceRenderer, OneRendererServesDisplayAfterDisplay) {
    test::ensureApplication();
    SurfaceRenderer renderer;
    int seed = 0;
    // The second pass goes from the last, small case back to the worked example, so the renderer
    // meets growing as well as shrinking sizes after it has been used.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : surfaceCases) {
            for (const auto style : {Style::MirrorTiled, Style::Tiled}) {
                // The seed rises with each display, 36 in all, so pixels left from an earlier
                // picture would show up as a difference.
                const QImage picture =
                    patternPicture(c.picture.width(), c.picture.height(), ++seed);
                QImage fast = blackSurface(c.surface);
                renderer.drawStyle(fast, picture, style);
                const QImage expected = style == Style::Tiled
                                            ? expectedTiled(picture, c.surface)
                                            : expectedMirrorTiled(picture, c.surface);
                EXPECT_EQ(firstDifference(fast, expected), "") << c.name << " " << seed;
            }
        }
    }
}

TEST(SurfaceRenderer, MirroredPaintRunsLeftAndUpFromItsCorner) {
    // 2 x 3 picture; a paint at (2, 3) pixels with size -(2) x -(3) lands on [0,2) x [0,3),
    // turned both ways.
    const QImage picture = patternPicture(2, 3);
    QImage target = blackSurface({4, 4});
    // In pixels: anchor (2, 3), size -2 x -3, and all three source rows.
    test::literalPaint(target, picture, Paint{30, 45, -30, -45, 45});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(target.pixel(x, y), picture.pixel(1 - x, 2 - y)) << x << "," << y;
    // The anchor's own column and row lie outside the paint and stay black.
    EXPECT_EQ(target.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(0, 3), qRgb(0, 0, 0));
}

TEST(SurfaceRenderer, PaintsPartlyOutsideAreCut) {
    const QImage picture = patternPicture(4, 4);
    QImage target = blackSurface({3, 3});
    // The paint starts at pixel -2 and is 4 pixels wide and high, so it covers -2 to 1. Target
    // pixel 0 therefore shows source pixel 2, and pixel 2 is beyond the paint.
    test::literalPaint(target, picture, Paint{-30, -30, 60, 60, 60});
    EXPECT_EQ(target.pixel(0, 0), picture.pixel(2, 2));
    EXPECT_EQ(target.pixel(1, 1), picture.pixel(3, 3));
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 0, 0));
}

// The paints read one row less than the picture has, which leaves none here.
TEST(SurfaceRenderer, OnePixelHighPictureLeavesTheSurfaceAlone) {
    const QImage picture = patternPicture(4, 1);
    // A patterned surface instead of a black one makes any write visible, even a black one.
    QImage surface = patternPicture(9, 9, 5);
    const QImage before = surface.copy();
    SurfaceRenderer renderer;
    renderer.drawStyle(surface, picture, Style::Tiled);
    renderer.drawStyle(surface, picture, Style::MirrorTiled);
    EXPECT_EQ(firstDifference(surface, before), "");
}

TEST(SurfaceRenderer, TransparentPartsShowTheBoxWhite) {
    test::ensureApplication();
    QImage picture(2, 1, QImage::Format_ARGB32);
    // The transparent pixel is black underneath: merely dropping its alpha would give black, so
    // white shows that the picture was laid over white.
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(255, 0, 0, 255));
    const QImage opaque = opaquePicture(picture);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(opaque.pixel(1, 0), qRgb(255, 0, 0));
}

} // namespace
} // namespace glimmer
