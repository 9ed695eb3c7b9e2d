/*
 * Runs picture decoders through the entry function and sink that stand between a module and its
 * caller, with both sides in one program. decodeThroughSink calls the entry for the caller's
 * canvas, and decodeIntoSink runs the decoder behind it, which asks start first and then fills the
 * rows. The picture, or its size alone, is then taken from the canvas. A failure raised on either
 * side must reach the caller as a Failure with the same number.
 */
#include "platform/failure/Failure.h"
#include "platform/picture/PictureCanvas.h"
#include "tests/support/FailureOf.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

// A decoder as the modules hold one: a 3 × 2 picture, each pixel its index.
void countingDecoder(PictureBytes, PictureCanvas& canvas) {
    // A false from start ends the decoder before it touches a row; the size-only run below expects
    // 3 × 2 and no pixels.
    if (!canvas.start(3, 2, true))
        return;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            canvas.row(y)[x] = std::uint32_t(y * 3 + x);
}

int countingEntry(const unsigned char* data, std::size_t size, const GlimmerPictureSink* sink) {
    return decodeIntoSink(countingDecoder, data, size, sink);
}

int damagedEntry(const unsigned char* data, std::size_t size, const GlimmerPictureSink* sink) {
    // The entry returns a plain int, so the 481 thrown in here has to be raised anew on the
    // caller's side.
    return decodeIntoSink([](PictureBytes, PictureCanvas&) { throw Failure::of(481); }, data, size,
                          sink);
}

// Across a module's edge the picture is written straight into the caller's, after the
// caller's checks; what either side refuses comes back as its number.
TEST(PictureSink, AModuleDecoderWritesIntoTheCallersPictureAfterItsChecks) {
    // Neither decoder looks at its input, so one byte is enough.
    const unsigned char bytes[] = {0};
    int asked = 0;
    const PictureSizeCheck decode = [&](int width, int height) {
        ++asked;
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        return PictureUse::Decode;
    };
    PictureCanvas canvas(decode);
    decodeThroughSink(countingEntry, PictureBytes(bytes, 1), canvas);
    const Picture picture = canvas.take();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(picture.pixels.size(), 6u);
    EXPECT_TRUE(picture.hasAlpha);
    for (std::uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(picture.pixels[i], i);

    const PictureSizeCheck sizeOnly = [](int, int) { return PictureUse::SizeOnly; };
    PictureCanvas measured(sizeOnly);
    decodeThroughSink(countingEntry, PictureBytes(bytes, 1), measured);
    const Picture size = measured.take();
    EXPECT_EQ(size.width, 3);
    EXPECT_EQ(size.height, 2);
    EXPECT_TRUE(size.pixels.empty());

    const PictureSizeCheck refuse = [](int, int) -> PictureUse { throw Failure::of(6); };
    PictureCanvas refused(refuse);
    EXPECT_EQ(
        test::failureOf([&] { decodeThroughSink(countingEntry, PictureBytes(bytes, 1), refused); }),
        6);
    PictureCanvas damaged(decode);
    EXPECT_EQ(
        test::failureOf([&] { decodeThroughSink(damagedEntry, PictureBytes(bytes, 1), damaged); }),
        481);
}

} // namespace
} // namespace glimmer
