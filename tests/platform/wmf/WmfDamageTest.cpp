/*
 * Plays metafiles that are cut short, contradict themselves or hold extreme values, and pins down
 * how the player answers. Damage met before anything is drawn must end in the InvalidPicture
 * failure; damage met later must still give an image with the earlier drawing in it. WmfBuilder
 * makes the bytes, playMetafile plays them, and failureOf turns a thrown Failure into its number
 * so that many files can be checked in one table. The remaining tests read pixels or the size of
 * the returned image, which shows that playing came to an end and what it left behind.
 */
#include "platform/failure/Failure.h"
#include "tests/platform/wmf/WmfTestSupport.h"

#include <gtest/gtest.h>

namespace glimmer::test {
namespace {

// Gives 0 when the file plays without a Failure. Other exception types are not caught here, so
// they reach the test framework as errors of their own.
int failureOf(const QByteArray& file) {
    try {
        playMetafile(file);
    } catch (const Failure& f) {
        return f.number();
    }
    return 0;
}

TEST(WmfDamage, BeforeTheFirstDrawingIsInvalidPicture) {
    struct Case {
        const char* name;
        QByteArray file;
    };
    const QByteArray good = square().rectangle(0, 0, 10, 10).plain();
    const QByteArray placeable =
        WmfBuilder().rectangle(0, 0, 10, 10).placeable(QRect(0, 0, 10, 10), 96);
    // The damaged files are copies: writing through the index operator detaches a QByteArray, so
    // placeable and good stay whole for the cases below that cut them with left().
    QByteArray noUnits = placeable;
    noUnits[14] = noUnits[15] = 0;
    QByteArray wrongVersion = good;
    wrongVersion[4] = 0x07;
    // The cuts follow the layout: 22 bytes of placeable header come before the plain header of 18
    // bytes. In the size field case 18 + 10 bytes keep the header and one whole record, and 3 more
    // end inside the next record's four-byte size.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("hello, this is no picture at all")},
        {"placeable key alone", placeable.left(10)},
        {"placeable without the plain header", placeable.left(22)},
        {"plain header cut", good.left(12)},
        {"unknown version", wrongVersion},
        {"no units per inch", noUnits},
        {"record size past the end",
         square().sizedRecord(5000, 0x041B, QByteArray(8, '\0')).plain()},
        {"record size below its own header",
         square().sizedRecord(2, 0x041B, QByteArray(8, '\0')).plain()},
        {"record cut in its size field", square().plain().left(18 + 10 + 3)},
        {"huge polygon count", square().record(0x0324, {30000, 1, 2}).plain()},
        {"huge poly polygon counts", square().record(0x0538, {2, 65535, 65535, 1, 1}).plain()},
        {"text longer than its record", square().record(0x0521, {500, 0x4141}).plain()},
        {"rectangle missing its corners", square().record(0x041B, {1, 2}).plain()},
        {"short pen record", square().record(0x02FA, {0}).rectangle(0, 0, 5, 5).plain()},
        {"nothing drawn, no extent", WmfBuilder().record(0x0201, {0, 0}).plain()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf(c.file), Failure::InvalidPicture) << c.name;
}

TEST(WmfDamage, AfterDrawingKeepsWhatCameBefore) {
    struct Case {
        const char* name;
        std::function<void(WmfBuilder&)> damage;
    };
    // Each entry adds one bad record between two good drawings. A size of zero matters because a
    // reader that steps forward by the size would stay on the same record for ever.
    const Case cases[] = {
        {"huge count",
         [](WmfBuilder& b) {
             b.record(0x0324, {30000, 1, 2});
         }},
        {"size past the end",
         [](WmfBuilder& b) { b.sizedRecord(70000, 0x041B, QByteArray(8, '\0')); }},
        {"size zero", [](WmfBuilder& b) { b.sizedRecord(0, 0x041B, {}); }},
        {"cut record", [](WmfBuilder& b) { b.record(0x041B, {1}); }},
    };
    for (const Case& c : cases) {
        WmfBuilder b = square();
        b.brush(0, Qt::red).select(0).rectangle(0, 0, 50, 50);
        c.damage(b);
        // This drawing is well formed, so the white pixel at (75, 75) shows that playing stops at
        // the damaged record instead of going on behind it.
        b.brush(0, Qt::blue).select(1).rectangle(50, 50, 100, 100);
        QImage image;
        ASSERT_NO_THROW(image = playMetafile(b.plain())) << c.name;
        EXPECT_EQ(pixel(image, 25, 25), red) << c.name;
        EXPECT_EQ(pixel(image, 75, 75), white) << c.name;
    }
}

TEST(WmfDamage, UnknownAndSkippedRecordsAreSteppedOver) {
    WmfBuilder b = square();
    b.record(0x0626, {15, 4, 1, 2}) // escape
        .record(0x0234, {0})        // select palette
        .record(0x0035, {})         // realize palette
        .record(0x7777, {1, 2, 3}); // unknown
    // Slot 0 is still free here, so select(0) finds the red brush only if none of the four records
    // above took an object slot.
    b.brush(0, Qt::red).select(0).rectangle(0, 0, 50, 50);
    EXPECT_EQ(pixel(playMetafile(b.plain()), 25, 25), red);
}

TEST(WmfDamage, DeepSaveStackAndBadIndexesStayBounded) {
    WmfBuilder b = square();
    b.brush(0, Qt::red).select(0);
    for (int i = 0; i < 20000; ++i)
        b.record(0x001E, {});
    // The saved states all hold the red brush, so the fill is red whichever of these restores
    // finds a state; -30000 and 32767 try the far ends of the range.
    b.record(0x0127, {-1}).record(0x0127, {-30000}).record(0x0127, {32767});
    // Just slot 0 was filled, so these indexes name no object, and the selected brush has to
    // survive them.
    b.select(65535).record(0x01F0, {65535}).record(0x01F0, {7});
    b.rectangle(0, 0, 50, 50);
    EXPECT_EQ(pixel(playMetafile(b.plain()), 25, 25), red);
}

// Without a window extent the picture is placed where the drawing is; out past the int range
// there is no such place.
TEST(WmfDamage, DrawingPastTheIntRangeIsInvalidPicture) {
    EXPECT_EQ(failureOf(drawingPastTheIntRange()), Failure::InvalidPicture);
    WmfBuilder near;
    // The scaling doubles 32767 to 65534. If one window unit spans that, the pixel at 32767 lands
    // at 2147352578, still below the int limit of 2147483647, so the picture plays.
    near.record(0x020E, {32767, 32767}).record(0x0412, {1, 2, 1, 2});
    near.record(0x041F, {0, 0, 32767, 32767});
    EXPECT_EQ(failureOf(near.plain()), 0);
}

TEST(WmfDamage, ExtremeTransformsFinish) {
    struct Case {
        const char* name;
        std::function<void(WmfBuilder&)> draw;
    };
    // The pen, brush and font must land in slots 0, 1 and 2, so a case may put transform records
    // before this call but no objects.
    const auto shapes = [](WmfBuilder& b) {
        b.pen(1, 0, Qt::black).select(0).brush(0, Qt::red).select(1);
        b.record(0x0418, {32767, 32767, -32768, -32768});
        b.record(0x0817, {-32768, 32767, 32767, -32768, 32767, 32767, -32768, -32768});
        b.record(0x0325, {3, -32768, -32768, 32767, 32767, -32768, 32767});
        b.record(0x0324, {3, -32768, 0, 32767, 1, 0, 32767});
        b.record(0x061C, {32767, 32767, 32767, 32767, -32768, -32768});
        b.font(-32768).select(2).textOut(-32768, -32768, "WWWWWWWW");
        b.stretchDib(QRect(-32768, -32768, 32767, 32767), QRect(0, 0, 2, 2),
                     packedDib(QImage(2, 2, QImage::Format_RGB32)));
    };
    const Case cases[] = {
        {"huge scale",
         [&](WmfBuilder& b) {
             b.record(0x0103, {8}).windowExt(1, 1).record(0x020E, {32767, 32767});
             shapes(b);
         }},
        {"tiny scale",
         [&](WmfBuilder& b) {
             b.record(0x0103, {8}).windowExt(32767, 32767).record(0x020E, {1, 1});
             shapes(b);
         }},
        {"scaled again and again",
         [&](WmfBuilder& b) {
             // Each round asks for a scale 32767 * 32767 times larger, about 1.07e9. Forty rounds
             // without a bound would reach about 1e361, more than a double can hold.
             for (int i = 0; i < 40; ++i)
                 b.record(0x0410, {32767, 1, 32767, 1}).record(0x0412, {1, 32767, 1, 32767});
             shapes(b);
         }},
        {"zero extents refused",
         [&](WmfBuilder& b) {
             // Zero extents and zero divisors would lead to a division by zero. The size check
             // below shows that the extent set by square() stays in force.
             b.windowExt(0, 0).record(0x0410, {0, 0, 0, 0}).record(0x020E, {0, 0});
             shapes(b);
         }},
    };
    for (const Case& c : cases) {
        WmfBuilder b = square();
        c.draw(b);
        QImage image;
        ASSERT_NO_THROW(image = playMetafile(b.plain())) << c.name;
        EXPECT_EQ(image.size(), QSize(100, 100)) << c.name;
    }
}

} // namespace
} // namespace glimmer::test
