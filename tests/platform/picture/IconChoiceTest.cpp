/*
 * Builds icon files of one or more images and checks which image loadPicture returns. A 32-pixel
 * image wins over other sizes, the deeper of two wins, and the first wins at equal depth; without
 * a 32 the largest is taken. Each case gives the index of the expected image, which is then
 * compared by size and pixels.
 */
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

using namespace test;

IconImage trueColour(int size) {
    return {alphaPattern(size, size), 32};
}
// Same size and depth as trueColour but other pixels, so the test can tell which of two equals was
// chosen.
IconImage mirroredTrueColour(int size) {
    return {alphaPattern(size, size).mirrored(true, true), 32};
}
// The palette fills the depth: 4 bits give 16 colours, 8 give 256.
IconImage paletted(int size, int bits) {
    return {palettePattern(size, size, 1 << bits), bits};
}

TEST(LoadPicture, IconGivesItsStandardImageElseTheLargest) {
    struct Case {
        const char* what;
        std::vector<IconImage> images;
        std::size_t chosen;
    };
    const Case cases[] = {
        {"32 among smaller and larger", {trueColour(16), trueColour(32), trueColour(48)}, 1},
        {"32 after a larger first", {paletted(48, 8), paletted(32, 8)}, 1},
        {"no 32: the largest", {trueColour(16), trueColour(48), trueColour(24)}, 1},
        {"no 32: the largest first", {trueColour(48), trueColour(16)}, 0},
        {"two 32s: the deeper", {paletted(32, 4), trueColour(32), paletted(16, 8)}, 1},
        {"two 32s of one depth: the first", {trueColour(32), mirroredTrueColour(32)}, 0},
        {"a single image", {paletted(16, 4)}, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("icon.ico"), icoBytes(c.images).toStdString());
        const QImage loaded = imageOf(loadPicture(dir.file("icon.ico")));
        const QImage& expected = c.images[c.chosen].image;
        EXPECT_EQ(loaded.size(), expected.size());
        EXPECT_LE(largestDifference(loaded, expected), 1);
        // The upper bound alone would let a negative result pass.
        EXPECT_GE(largestDifference(loaded, expected), 0);
    }
}

} // namespace
} // namespace glimmer
