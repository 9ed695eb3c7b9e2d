/*
 * Checks the placing of pictures and buttons, in twips, against numbers worked out by hand. No
 * image is drawn: the tiling tests look at the lists from tiledPaints and mirrorTiledPaints, whose
 * single paints come from tilePaint and mirrorBlockPaints.
 */
#include "listmaker/display/PaintPlan.h"
#include "listmaker/display/DisplayLayout.h"
#include "tests/listmaker/display/LiteralPaint.h"

#include <gtest/gtest.h>
#include <set>

namespace glimmer {
namespace {

// The worked example: a 1920 x 1080 pixel window and a 400 x 300 pixel picture, in twips.
const PaintFrame worked{28800, 16200, 6000, 4500, 15, 15};

TEST(PaintPlan, NormalSitsInTheMiddleUnrounded) {
    EXPECT_EQ(normalPlace(28800, 16200, 6000, 4500), (TwipsPoint{11400, 5850}));
    // Half twips are kept: (28800 - 6015) / 2 = 11392.5.
    EXPECT_EQ(normalPlace(28800, 16200, 6015, 4515), (TwipsPoint{11392.5, 5842.5}));
    // Larger than the window: negative offsets, the middle part shows.
    EXPECT_EQ(normalPlace(28800, 16200, 30000, 18000), (TwipsPoint{-600, -900}));
}

TEST(PaintPlan, TiledWorkedExampleGivesThirtyPaintsColumnByColumn) {
    const auto paints = test::tiledPaints(worked);
    // Six columns (0 to 30000) times five rows (0 to 18000).
    ASSERT_EQ(paints.size(), 30u);
    std::size_t i = 0;
    for (std::int64_t x = 0; x <= 30000; x += 6000)
        for (std::int64_t y = 0; y <= 18000; y += 4500) {
            SCOPED_TRACE(i);
            EXPECT_EQ(paints[i].x, x);
            EXPECT_EQ(paints[i].y, y);
            // No width or height means the picture's own size, unstretched.
            EXPECT_FALSE(paints[i].width);
            EXPECT_FALSE(paints[i].height);
            // 4485 is 4500 - 15, one pixel row less than the picture's height.
            EXPECT_EQ(paints[i].sourceHeight, 4485);
            ++i;
        }
}

TEST(PaintPlan, MirrorTiledWorkedExampleGivesTwelveBlocksOfFourPaints) {
    const auto paints = test::mirrorTiledPaints(worked);
    ASSERT_EQ(paints.size(), 48u);
    std::set<std::pair<std::int64_t, std::int64_t>> corners;
    for (std::size_t block = 0; block < 12; ++block) {
        const auto& upright = paints[block * 4];
        const std::int64_t X = upright.x;
        const std::int64_t Y = upright.y;
        corners.insert({X, Y});
        SCOPED_TRACE(block);
        EXPECT_EQ(paints[block * 4 + 0], (Paint{X, Y, 6000, 4500, 4485}));
        // The mirrored paint is anchored at the block's right edge and is one pixel wider than the
        // picture: it runs from X + 12000 back to X + 5985, over the last pixel column of the
        // upright paint.
        EXPECT_EQ(paints[block * 4 + 1], (Paint{X + 12000, Y, -6015, 4500, 4485}));
        EXPECT_EQ(paints[block * 4 + 2], (Paint{X, Y + 9000, 6000, -4515, 4485}));
        EXPECT_EQ(paints[block * 4 + 3], (Paint{X + 12000, Y + 9000, -6015, -4515, 4485}));
    }
    std::set<std::pair<std::int64_t, std::int64_t>> expected;
    for (std::int64_t X : {0, 12000, 24000, 36000})
        for (std::int64_t Y : {0, 9000, 18000})
            expected.insert({X, Y});
    // A repeated corner would collapse in the set and leave fewer than the twelve expected.
    EXPECT_EQ(corners, expected);
    // Column by column: the second block is below the first.
    EXPECT_EQ(paints[4].x, 0);
    EXPECT_EQ(paints[4].y, 9000);
}

TEST(PaintPlan, LoopsTakeTheirBoundInclusively) {
    // W + w = 12000 is itself a multiple of the step: the column at 12000 is painted.
    const auto paints = test::tiledPaints({6000, 4500, 6000, 4500, 15, 15});
    // Columns 0, 6000 and 12000 times rows 0, 4500 and 9000.
    ASSERT_EQ(paints.size(), 9u);
    EXPECT_EQ(paints.back().x, 12000);
    EXPECT_EQ(paints.back().y, 9000);
}

TEST(PaintPlan, PictureWithoutAreaGivesNoPaintsInsteadOfEndlessLoops) {
    // One frame lacks width, the other height: either alone must stop both functions.
    for (const PaintFrame frame :
         {PaintFrame{28800, 16200, 0, 4500, 15, 15}, PaintFrame{28800, 16200, 6000, 0, 15, 15}}) {
        EXPECT_TRUE(test::tiledPaints(frame).empty());
        EXPECT_TRUE(test::mirrorTiledPaints(frame).empty());
    }
}

TEST(PaintPlan, ButtonsOfTheWorkedExample) {
    // The three corners share one height and lie 715 twips apart, counted leftwards from the close
    // button.
    const auto places = buttonPlaces(28800, 16200);
    EXPECT_EQ(places.close, (TwipsPoint{27935, 15785}));
    EXPECT_EQ(places.next, (TwipsPoint{27220, 15785}));
    EXPECT_EQ(places.prev, (TwipsPoint{26505, 15785}));
}

} // namespace
} // namespace glimmer
