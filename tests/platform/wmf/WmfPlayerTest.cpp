/*
 * Builds small metafiles record by record, plays them into images and compares single pixels, rows
 * or counts of dark pixels with what GDI would draw. The tests go from the picture's size through
 * shapes, mapping, raster operations, bitmaps, text and clipping to saved states and object slots,
 * and end with a load from disk. Objects take the lowest free slot when they are created and are
 * then selected by slot number, so the order of the builder calls decides what a select means. Raw
 * records mostly give their parameters last to first: y before x, and bottom, right, top, left for
 * a box. The bitmap decoder is also called directly, with headers and data put together by hand.
 */
#include "platform/bitmap/BitmapDecoder.h"
#include "platform/failure/Failure.h"
#include "platform/picture/PictureFormat.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/platform/wmf/WmfTestSupport.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace glimmer::test {
namespace {

// A placeable header gives the size from its box and units per inch: 2880 / 1440 × 96 = 192
// pixels. Without that header the window extent decides, and without an extent the bounds of the
// drawing: 10 to 110 and 20 to 70 give 100 × 50.
TEST(WmfSize, FollowsHeaderExtentOrDrawing) {
    struct Case {
        const char* name;
        QByteArray file;
        QSize size;
    };
    WmfBuilder empty;
    WmfBuilder drawn;
    drawn.pen(5, 0, Qt::black).select(0).rectangle(10, 20, 110, 70);
    WmfBuilder extent;
    extent.windowExt(200, 100).rectangle(0, 0, 10, 10);
    const Case cases[] = {
        {"placeable in twips", drawn.placeable(QRect(0, 0, 2880, 1440), 1440), QSize(192, 96)},
        {"placeable at 96 per inch", empty.placeable(QRect(-50, -20, 300, 120), 96),
         QSize(300, 120)},
        {"plain with extent", extent.plain(), QSize(200, 100)},
        {"plain sized by drawing", drawn.plain(), QSize(100, 50)},
    };
    for (const Case& c : cases) {
        const QImage image = playMetafile(c.file);
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_EQ(pixel(image, image.width() - 1, 0), white) << c.name;
    }
}

TEST(WmfSize, TooLargeIsOutOfMemory) {
    WmfBuilder wide;
    wide.windowExt(16385, 10).rectangle(0, 0, 5, 5);
    // At one unit per inch, 30000 units would come to 2,880,000 pixels a side. The plain file asks
    // for 16385 pixels, one more than the widest picture that is still played below.
    const QByteArray files[] = {WmfBuilder().placeable(QRect(0, 0, 30000, 30000), 1), wide.plain()};
    for (const QByteArray& file : files) {
        try {
            playMetafile(file);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), Failure::OutOfMemory);
        }
    }
    WmfBuilder widest;
    widest.windowExt(16384, 10).rectangle(0, 0, 5, 5);
    EXPECT_EQ(playMetafile(widest.plain()).size(), QSize(16384, 10));
}

TEST(WmfSize, DetectsBothHeaders) {
    WmfBuilder b;
    const auto format = [](const QByteArray& bytes) {
        return pictureFormat(PictureBytes(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                          std::size_t(bytes.size())));
    };
    EXPECT_EQ(format(b.plain()), PictureFormat::Metafile);
    EXPECT_EQ(format(b.placeable(QRect(0, 0, 10, 10), 96)), PictureFormat::Metafile);
    // Eighteen zero bytes are as long as a plain metafile header, so the contents must decide, not
    // the length.
    EXPECT_EQ(format(QByteArray(18, '\0')), PictureFormat::None);
    EXPECT_EQ(format(QByteArray()), PictureFormat::None);
}

// A drawing with one point that must have the colour and one that must stay white; the second
// point is chosen to catch a likely wrong result, such as a swapped axis or a closed figure. The
// mapping test uses it too.
struct ShapeCase {
    const char* name;
    std::function<void(WmfBuilder&)> draw;
    QPoint inside;
    QPoint outside;
    QRgb colour;
};

// Filled shapes: no pen, a red brush. Lines: a blue pen five units wide.
void filling(WmfBuilder& b) {
    // The pen is created first and gets slot 0, the brush slot 1. In a builder that already holds
    // objects these selects would pick the wrong ones.
    b.pen(5, 0, Qt::black).brush(0, Qt::red).select(0).select(1);
}
void lining(WmfBuilder& b) {
    b.pen(0, 5, Qt::blue).brush(1, Qt::black).select(0).select(1);
}

TEST(WmfShapes, EachRecordFamilyDraws) {
    const ShapeCase cases[] = {
        {"rectangle",
         [](WmfBuilder& b) {
             filling(b);
             b.rectangle(10, 10, 50, 50);
         },
         {30, 30},
         {70, 70},
         red},
        {"round rect",
         [](WmfBuilder& b) {
             filling(b);
             // The corner size 40 × 40 comes first, then the box from 10 to 90. The corner's
             // centre is 30,30 with radius 20, and 12,12 lies about 25 away from it, so it stays
             // white.
             b.record(0x061C, {40, 40, 90, 90, 10, 10});
         },
         {50, 50},
         {12, 12},
         red},
        {"ellipse",
         [](WmfBuilder& b) {
             filling(b);
             // A circle round 50,50 with radius 40; 14,14 is in its box but about 51 from the
             // centre.
             b.record(0x0418, {90, 90, 10, 10});
         },
         {50, 50},
         {14, 14},
         red},
        {"pie",
         [](WmfBuilder& b) {
             filling(b);
             // The end point 50,10 comes before the start point 90,50, both y first. The sweep
             // runs counterclockwise from the right to the top, so only the upper right quarter is
             // filled.
             b.record(0x081A, {10, 50, 50, 90, 90, 90, 10, 10});
         },
         {70, 30},
         {30, 70},
         red},
        {"chord",
         [](WmfBuilder& b) {
             filling(b);
             // The same arc as the pie, closed by a straight line from 90,50 to 50,10. The point
             // 75,25 is beyond that line; 60,40 lies between it and the centre, where a pie would
             // paint but a chord must not.
             b.record(0x0830, {10, 50, 50, 90, 90, 90, 10, 10});
         },
         {75, 25},
         {60, 40},
         red},
        {"polygon",
         [](WmfBuilder& b) {
             filling(b);
             // Point lists are not reversed: the count comes first, then x and y of each point.
             b.record(0x0324, {3, 10, 10, 90, 10, 10, 90});
         },
         {20, 20},
         {80, 80},
         red},
        {"poly polygon",
         [](WmfBuilder& b) {
             filling(b);
             // Two polygons of four points: both counts come before the first point. The squares
             // span 10 to 40 and 60 to 90, so 50,50 is in the gap between them.
             b.record(0x0538,
                      {2, 4, 4, 10, 10, 40, 10, 40, 40, 10, 40, 60, 60, 90, 60, 90, 90, 60, 90});
         },
         {75, 75},
         {50, 50},
         red},
        {"pat blt",
         [](WmfBuilder& b) {
             filling(b);
             // The raster operation 0x00F00021 is stored low word first, then height, width, top
             // and left: a box from 10 to 50.
             b.record(0x061D, {0x21, 0xF0, 40, 40, 10, 10});
         },
         {30, 30},
         {60, 60},
         red},
        {"move and line",
         [](WmfBuilder& b) {
             lining(b);
             b.record(0x0214, {50, 10}).record(0x0213, {50, 90});
         },
         {50, 50},
         {50, 40},
         blue},
        {"polyline",
         [](WmfBuilder& b) {
             lining(b);
             // The open figure has two sides. The point 50,50 is on the diagonal back to the
             // start, so it would turn blue if the line were closed.
             b.record(0x0325, {3, 10, 10, 90, 10, 90, 90});
         },
         {90, 50},
         {50, 50},
         blue},
        {"arc",
         [](WmfBuilder& b) {
             lining(b);
             // The pie's ends again. The point 78,22 is 39.6 from the centre, within the pen's
             // width on a radius of 40; 22,78 is just opposite and would be blue if the arc ran
             // the other way round.
             b.record(0x0817, {10, 50, 50, 90, 90, 90, 10, 10});
         },
         {78, 22},
         {22, 78},
         blue},
        {"set pixel",
         [](WmfBuilder& b) {
             // A colour takes two words, low first: red and green in the first, blue in the
             // second. So {0, 0xFF} is blue.
             b.record(0x041F, {0, 0xFF, 5, 5});
         },
         {5, 5},
         {6, 6},
         blue},
    };
    for (const ShapeCase& c : cases) {
        WmfBuilder b = square();
        c.draw(b);
        const QImage image = playMetafile(b.plain());
        EXPECT_EQ(pixel(image, c.inside.x(), c.inside.y()), c.colour) << c.name;
        EXPECT_EQ(pixel(image, c.outside.x(), c.outside.y()), white) << c.name;
    }
}

// As GDI draws them: a rectangle covers its box less the right column and bottom row; with
// no pen its fill stops one pixel short of those, with a 1-pixel pen the outline lies on them.
TEST(WmfShapes, RectanglesLeaveTheirRightColumnAndBottomRow) {
    for (const bool outlined : {false, true}) {
        SCOPED_TRACE(outlined);
        WmfBuilder b = square();
        b.pen(outlined ? 0 : 5, 1, Qt::black).brush(0, Qt::blue).select(0).select(1);
        b.rectangle(10, 20, 30, 50);
        const QImage image = playMetafile(b.plain());
        for (int y = 15; y < 55; ++y) {
            for (int x = 5; x < 35; ++x) {
                // The flag adds one pixel: without a pen the box 10,20 to 30,50 fills columns 10
                // to 28 and rows 20 to 48, with one it reaches 29 and 49. The loops start and end
                // outside the box so that a pixel too many is seen as well.
                const bool inside = x >= 10 && x < 29 + outlined && y >= 20 && y < 49 + outlined;
                const bool edge = outlined && (x == 10 || x == 29 || y == 20 || y == 49);
                const QRgb expected = !inside ? 0xffffff : edge ? 0x000000 : 0x0000ff;
                ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y;
            }
        }
    }
}

// As GDI fills them: a polygon with no pen covers the pixels whose top-left corner is inside
// it or on its top or left edge, not those whose centre is.
TEST(WmfShapes, PolygonsWithNoPenFillThePixelsWhoseCornerIsInside) {
    WmfBuilder b = square();
    b.pen(5, 0, Qt::black).brush(0, Qt::blue).select(0).select(1);
    b.record(0x0324, {3, 5, 30, 35, 30, 20, 50});
    const QImage image = playMetafile(b.plain());
    // The top edge, and a row where the slanted edges pass at 12.5 and 27.5.
    for (const auto& [y, first, last] : {std::tuple{30, 5, 34}, std::tuple{40, 13, 27}}) {
        // In row 40 the corners 13 to 27 lie between the two edges. Measured at the pixel centres,
        // at height 40.5, the right edge would be at 27.125 and pixel 27, with its centre at 27.5,
        // would drop out; this row tells the two rules apart.
        for (int x = 0; x < 50; ++x) {
            const QRgb expected = x >= first && x <= last ? blue : white;
            ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y;
        }
    }
}

// Rows as GDI fills them with no pen (seen under Wine): an ellipse, and a rounded rectangle
// whose corners are 8 pixels across. Where the curve passes a pixel's centre by a hair, as at
// 42.47 in row 9, the pixel is left out.
TEST(WmfShapes, EllipsesAndRoundedRectanglesWithNoPenFillTheRowsGdiFills) {
    WmfBuilder b = square();
    b.pen(5, 0, Qt::black).select(0);
    // The box is 40 to 70 across and 5 to 25 down. Unlike the rectangle with no pen, the ellipse
    // reaches the last column and row before those edges: 69 in row 14, and row 24.
    b.brush(0, Qt::blue).select(1).record(0x0418, {25, 70, 5, 40});
    b.record(0x061C, {8, 8, 80, 97, 63, 61});
    const QImage image = playMetafile(b.plain());
    for (const auto& [y, first, last] :
         {std::tuple{4, 0, -1}, std::tuple{5, 50, 59}, std::tuple{9, 43, 66},
          std::tuple{12, 41, 68}, std::tuple{14, 40, 69}, std::tuple{24, 50, 59},
          std::tuple{25, 0, -1}, std::tuple{63, 63, 94}, std::tuple{64, 62, 95},
          std::tuple{65, 61, 96}, std::tuple{79, 63, 94}, std::tuple{80, 0, -1}}) {
        // A row given as 0 to -1 is empty, since no x can satisfy both comparisons.
        for (int x = 0; x < 100; ++x) {
            const QRgb expected = x >= first && x <= last ? blue : white;
            ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y;
        }
    }
}

// As GDI draws them (seen under Wine): a line of a 1-pixel solid pen has a pixel for each step
// along its longer axis, not one on its last point; a step at half a pixel across goes up.
TEST(WmfShapes, OnePixelLinesStepAsGdiSteps) {
    struct LineCase {
        QPoint from, to;
        std::vector<std::tuple<int, int, int>> rows; // y, first x, last x
    };
    // The first line falls 15 rows in 40 steps, 0.375 a step. At x = 79 it is at 46.5, which goes
    // up to row 46; at x = 80 it is at 46.875, row 47. The steps cover x = 75 to 114 and leave the
    // end point 115 white. The second line runs right to left and has its halves too: x = 47 is at
    // 29.5 and belongs to row 29.
    const std::vector<LineCase> cases = {
        {{75, 45},
         {115, 60},
         {{45, 75, 76}, {46, 77, 79}, {47, 80, 81}, {59, 112, 113}, {60, 114, 114}}},
        {{50, 30}, {2, 22}, {{21, 0, -1}, {22, 3, 5}, {23, 6, 11}, {29, 42, 47}, {30, 48, 50}}},
    };
    for (const bool zeroWidth : {false, true}) {
        for (const LineCase& line : cases) {
            WmfBuilder b = square();
            // A pen of width 0 must draw the very same pixels as one of width 1.
            b.pen(0, zeroWidth ? 0 : 1, Qt::blue).select(0);
            b.record(0x0214, {line.from.y(), line.from.x()})
                .record(0x0213, {line.to.y(), line.to.x()});
            const QImage image = playMetafile(b.plain());
            for (const auto& [y, first, last] : line.rows) {
                for (int x = 0; x < 100; ++x) {
                    const QRgb expected = x >= first && x <= last ? blue : white;
                    ASSERT_EQ(pixel(image, x, y), expected) << x << "," << y << " " << zeroWidth;
                }
            }
        }
    }
}

TEST(WmfShapes, HatchLeavesGaps) {
    WmfBuilder b = square();
    b.pen(5, 0, Qt::black).brush(2, Qt::blue, 0).select(0).select(1);
    // The transparent background mode is set before the rectangle, so that the gaps between the
    // hatch lines keep the white ground.
    b.record(0x0102, {1}).rectangle(0, 0, 100, 100);
    const QImage image = playMetafile(b.plain());
    // Horizontal hatch lines cross a column, so the count goes down x = 50. It checks for some
    // blue and some gaps without fixing the spacing of the lines.
    int blues = 0;
    for (int y = 0; y < 20; ++y)
        blues += pixel(image, 50, y) == blue;
    EXPECT_GT(blues, 0);
    EXPECT_LT(blues, 20);
}

TEST(WmfMapping, WindowViewportAndModes) {
    const ShapeCase cases[] = {
        {"window scaled onto the box",
         [](WmfBuilder& b) {
             // The extent of 1000 is mapped onto 100 pixels, so 500 units end at pixel 50, between
             // the two points.
             b.windowExt(1000, 1000), filling(b);
             b.rectangle(0, 0, 500, 500);
         },
         {40, 40},
         {60, 60},
         red},
        {"scale window extent",
         [](WmfBuilder& b) {
             // Each pair is the divisor, then the multiplier: 1000 × 1 / 2 leaves an extent of
             // 500, and the 250 units of the rectangle again end at pixel 50.
             b.windowExt(1000, 1000).record(0x0410, {2, 1, 2, 1});
             filling(b);
             b.rectangle(0, 0, 250, 250);
         },
         {40, 40},
         {60, 60},
         red},
        {"offset window origin",
         [](WmfBuilder& b) {
             // With the window's origin at 10,10 the rectangle from 20 to 40 lands on pixels 10 to
             // 30. Without the shift both points would have the other's colour.
             b.windowExt(100, 100).record(0x020F, {10, 10});
             filling(b);
             b.rectangle(20, 20, 40, 40);
         },
         {15, 15},
         {35, 35},
         red},
        {"viewport origin",
         [](WmfBuilder& b) {
             // The viewport's origin moves the output the other way: 0 to 10 is drawn at 20 to 30.
             b.windowExt(100, 100).record(0x020D, {20, 20});
             filling(b);
             b.rectangle(0, 0, 10, 10);
         },
         {25, 25},
         {5, 5},
         red},
        {"isotropic takes the smaller scale",
         [](WmfBuilder& b) {
             // The scales are 100 / 200 across and 100 / 100 down. The smaller one holds for both
             // axes, so the square ends at 50; with separate scales 25,75 would be red.
             b.record(0x0103, {7}).windowExt(200, 100);
             filling(b);
             b.rectangle(0, 0, 100, 100);
         },
         {25, 25},
         {25, 75},
         red},
        {"twips, y up",
         [](WmfBuilder& b) {
             // 720 twips are half an inch, 48 pixels. The y axis points up, so -720 is below the
             // origin and the square covers the pixels from 0 to 48.
             b.record(0x0103, {6});
             filling(b);
             b.rectangle(0, -720, 720, 0);
         },
         {24, 24},
         {70, 70},
         red},
    };
    for (const ShapeCase& c : cases) {
        WmfBuilder b;
        c.draw(b);
        // 100 units at 96 per inch give 100 × 100 pixels whatever window the records set, so the
        // points can be read as pixels.
        const QImage image = playMetafile(b.placeable(QRect(0, 0, 100, 100), 96));
        EXPECT_EQ(pixel(image, c.inside.x(), c.inside.y()), c.colour) << c.name;
        EXPECT_EQ(pixel(image, c.outside.x(), c.outside.y()), white) << c.name;
    }
}

TEST(WmfRaster, BinaryRasterOperations) {
    struct Case {
        int rop2;
        QColor brush;
        QRgb result;
    };
    // The brush is mixed with red bit by bit. For 7, exclusive or, white gives 0xFFFFFF ^ 0xFF0000
    // = 0x00FFFF; 6 inverts the red and ignores the brush; 9, and, finds no bit shared by blue and
    // red and gives black.
    const Case cases[] = {{6, Qt::black, 0x00FFFF}, {7, Qt::white, 0x00FFFF}, {9, Qt::blue, black},
                          {11, Qt::blue, red},      {1, Qt::blue, black},     {13, Qt::blue, blue}};
    for (const Case& c : cases) {
        WmfBuilder b = square();
        // The red ground is laid first, because most of the operations need a known colour to mix
        // with.
        b.brush(0, Qt::red).select(0).record(0x061D, {0x21, 0xF0, 100, 100, 0, 0});
        b.pen(5, 0, Qt::black).brush(0, c.brush).select(1).select(2);
        b.record(0x0104, {c.rop2}).rectangle(10, 10, 50, 50);
        const QImage image = playMetafile(b.plain());
        EXPECT_EQ(pixel(image, 30, 30), c.result) << c.rop2;
        EXPECT_EQ(pixel(image, 70, 70), red) << c.rop2;
    }
}

// Four different colours, so that a mirrored, flipped or shifted copy cannot pass for the right
// one.
QImage quad() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

// Record parameters are 16-bit words, low byte first. The bytes go through an unsigned type so
// that those from 0x80 up do not spread their sign into the word; an odd last byte would be left
// out.
std::vector<int> dibWords(const QByteArray& dib) {
    std::vector<int> words;
    for (qsizetype i = 0; i + 1 < dib.size(); i += 2)
        words.push_back(std::uint8_t(dib[i]) | (std::uint8_t(dib[i + 1]) << 8));
    return words;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(WmfBitmaps, EachBlitRecordPlacesTheBitmap) {
    const std::vector<int> dib = dibWords(packedDib(quad()));
    struct Case {
        const char* name;
        std::function<void(WmfBuilder&)> draw;
        int cell; // the device size of one bitmap pixel
        bool mirrored;
    };
    const Case cases[] = {
        {"stretch dib",
         [](WmfBuilder& b) {
             b.stretchDib(QRect(0, 0, 40, 40), QRect(0, 0, 2, 2), packedDib(quad()));
         },
         20, false},
        {"stretch dib mirrored",
         [](WmfBuilder& b) {
             // A negative width starts at the right edge, x = 40, and runs left, which swaps the
             // columns but not the rows.
             b.stretchDib(QRect(40, 0, -40, 40), QRect(0, 0, 2, 2), packedDib(quad()));
         },
         20, true},
        {"dib stretch blt",
         [&](WmfBuilder& b) {
             // After the raster operation come the source's height, width, y and x, then the same
             // four for the target.
             b.record(0x0B41, concat({0x20, 0xCC, 2, 2, 0, 0, 40, 40, 0, 0}, dib));
         },
         20, false},
        {"dib bit blt",
         [&](WmfBuilder& b) {
             // Only one height and width: nothing is scaled, so a bitmap pixel stays one device
             // pixel.
             b.record(0x0940, concat({0x20, 0xCC, 0, 0, 2, 2, 0, 0}, dib));
         },
         1, false},
        {"set dibits to device",
         [&](WmfBuilder& b) {
             // This record has no raster operation. It starts with the colour usage 0, then the 2
             // rows supplied and the first row 0.
             b.record(0x0D33, concat({0, 2, 0, 0, 0, 2, 2, 0, 0}, dib));
         },
         1, false},
    };
    for (const Case& c : cases) {
        WmfBuilder b = square();
        c.draw(b);
        const QImage image = playMetafile(b.plain());
        // The middle of the first and second cell: 10 and 30 for a cell of 20, 0 and 1 for a cell
        // of 1. Three cells along is past the bitmap in both sizes.
        const int near = c.cell / 2, far = c.cell + c.cell / 2;
        EXPECT_EQ(pixel(image, near, near), c.mirrored ? green : red) << c.name;
        EXPECT_EQ(pixel(image, far, near), c.mirrored ? red : green) << c.name;
        EXPECT_EQ(pixel(image, near, far), c.mirrored ? white : blue) << c.name;
        EXPECT_EQ(pixel(image, 3 * c.cell, 3 * c.cell), white) << c.name;
    }
}

TEST(WmfBitmaps, PatternBrushAndBlitWithoutBitmap) {
    QImage solid(2, 2, QImage::Format_RGB32);
    solid.fill(Qt::green);
    WmfBuilder b = square();
    b.record(0x0142, concat({5, 0}, dibWords(packedDib(solid)))).select(0);
    b.pen(5, 0, Qt::black).select(1).rectangle(0, 0, 50, 50);
    // Without a bitmap the record has one word more, the 0 before the height; the box is 20 × 20
    // at 60,60.
    b.record(0x0940, {0x62, 0xFF, 0, 0, 0, 20, 20, 60, 60}); // whiteness, no bitmap
    const QImage image = playMetafile(b.plain());
    EXPECT_EQ(pixel(image, 25, 25), green);
    EXPECT_EQ(pixel(image, 70, 70), white);
}

// The older form (style 3) carries its bitmap too, with colours in the table whatever the
// usage word says; a stripe pattern shows both of its colours.
TEST(WmfBitmaps, OlderPatternBrushPaintsItsBitmap) {
    QImage stripes(2, 2, QImage::Format_RGB32);
    stripes.setPixel(0, 0, red);
    stripes.setPixel(0, 1, red);
    stripes.setPixel(1, 0, blue);
    stripes.setPixel(1, 1, blue);
    for (const int usage : {0, 1}) {
        WmfBuilder b = square();
        b.record(0x0142, concat({3, usage}, dibWords(packedDib(stripes)))).select(0);
        b.pen(5, 0, Qt::black).select(1).rectangle(0, 0, 50, 50);
        const QImage image = playMetafile(b.plain());
        // The pattern is two pixels wide and repeats from the picture's left edge: even columns
        // are red, odd ones blue.
        EXPECT_EQ(pixel(image, 10, 10), red) << usage;
        EXPECT_EQ(pixel(image, 11, 10), blue) << usage;
        EXPECT_EQ(pixel(image, 70, 70), white) << usage;
    }
}

TEST(WmfBitmaps, BlitRasterOperationsMixWithThePicture) {
    struct Case {
        std::uint32_t rop;
        QRgb result;
    };
    QImage solidBlue(2, 2, QImage::Format_RGB32);
    solidBlue.fill(Qt::blue);
    // The source is blue, the ground red. 0x00EE0086 joins them to 0xFF00FF, 0x00330008 inverts
    // the source to 0xFFFF00, and 0x00550009 inverts the ground to 0x00FFFF without using the
    // source.
    const Case cases[] = {{0x00CC0020, blue},     {0x00EE0086, 0xFF00FF}, {0x008800C6, black},
                          {0x00660046, 0xFF00FF}, {0x00330008, 0xFFFF00}, {0x00000042, black},
                          {0x00FF0062, white},    {0x00550009, 0x00FFFF}};
    for (const Case& c : cases) {
        WmfBuilder b = square();
        b.brush(0, Qt::red).select(0).record(0x061D, {0x21, 0xF0, 100, 100, 0, 0});
        b.stretchDib(QRect(0, 0, 50, 50), QRect(0, 0, 2, 2), packedDib(solidBlue), c.rop);
        const QImage image = playMetafile(b.plain());
        EXPECT_EQ(pixel(image, 25, 25), c.result) << std::hex << c.rop;
        EXPECT_EQ(pixel(image, 75, 75), red) << std::hex << c.rop;
    }
}

// A 40-byte bitmap header with its fields written low byte first. What is not set stays zero,
// among them the image size, so the decoder has to work from width, height and bits.
QByteArray infoHeader(int width, int height, int bits, int compression, int colours) {
    QByteArray h(40, '\0');
    auto put = [&](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            h[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put(0, 40, 4);
    put(4, std::uint32_t(width), 4);
    put(8, std::uint32_t(height), 4);
    put(12, 1, 2);
    put(14, std::uint32_t(bits), 2);
    put(16, std::uint32_t(compression), 4);
    put(32, std::uint32_t(colours), 4);
    return h;
}

// A colour table entry is stored blue, green, red and a spare byte, the reverse of the order in
// which the colour is usually written.
QByteArray bgrx(QRgb c) {
    const char bytes[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)), '\0'};
    return QByteArray(bytes, 4);
}

QImage decode(const QByteArray& dib) {
    const Picture picture = decodePackedBitmap(
        std::span(reinterpret_cast<const unsigned char*>(dib.constData()), std::size_t(dib.size())),
        PaletteEntries::Colours);
    // A bitmap the decoder refuses becomes a null image, which the tests check before they read
    // pixels.
    if (picture.isNull())
        return {};
    // The QImage only borrows the pixels, which go when picture does at the end of the function,
    // so the caller gets a deep copy.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, QImage::Format_RGB32)
        .copy();
}

TEST(WmfBitmaps, DecodesPalettesRunsAndShortData) {
    // 1 bit, 3 x 1: colours 1, 0, 1.
    const QImage mono =
        decode(infoHeader(3, 1, 1, 0, 2) + bgrx(white) + bgrx(red) + QByteArray("\xA0\0\0\0", 4));
    // 0xA0 is 1010 0000, read from the high bit down; the three zero bytes fill the row up to
    // four.
    ASSERT_FALSE(mono.isNull());
    EXPECT_EQ(pixel(mono, 0, 0), red);
    EXPECT_EQ(pixel(mono, 1, 0), white);
    EXPECT_EQ(pixel(mono, 2, 0), red);

    // Run-length 8 bit, 4 x 2: the bottom row four of colour 1, the top row two of colour 2,
    // then the end: what the runs leave out reads as colour 0.
    const QImage runs = decode(infoHeader(4, 2, 8, 1, 3) + bgrx(white) + bgrx(red) + bgrx(blue) +
                               QByteArray("\x04\x01\x00\x00\x02\x02\x00\x01", 8));
    ASSERT_FALSE(runs.isNull());
    // Rows are stored from the bottom up, so the first run lands at y = 1.
    EXPECT_EQ(pixel(runs, 0, 1), red);
    EXPECT_EQ(pixel(runs, 3, 1), red);
    EXPECT_EQ(pixel(runs, 1, 0), blue);
    EXPECT_EQ(pixel(runs, 2, 0), white);

    // 24 bit, 2 x 2 with the second stored row missing: that (top) row is black.
    QByteArray shortDib = packedDib(quad());
    // Two pixels of three bytes make 6, padded to 8: exactly one stored row is cut off.
    shortDib.chop(8);
    const QImage partial = decode(shortDib);
    ASSERT_FALSE(partial.isNull());
    EXPECT_EQ(pixel(partial, 0, 1), blue);
    EXPECT_EQ(pixel(partial, 0, 0), black);

    // Bit fields, 32 bit, 1 x 1: a channel as wide as the pixel still scales to 0..255.
    const QImage fields =
        decode(infoHeader(1, 1, 32, 3, 0) + QByteArray("\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0", 12) +
               QByteArray("\xFF\xFF\xFF\xFF", 4));
    // The red mask covers all 32 bits, the green and blue masks none, so a pixel with every bit
    // set must come out as pure red.
    ASSERT_FALSE(fields.isNull());
    EXPECT_EQ(pixel(fields, 0, 0), red);

    // Headers it cannot use.
    EXPECT_TRUE(decode(infoHeader(0, 2, 24, 0, 0)).isNull());
    EXPECT_TRUE(decode(infoHeader(2, 2, 7, 0, 0)).isNull());
    EXPECT_TRUE(decode(infoHeader(100000, 100000, 24, 0, 0)).isNull());
    // 4000 × 4000 needs 48 million bytes and is refused when only 64 are there. The next one needs
    // 120,000 and has as few, yet still decodes: short data alone is no reason to refuse.
    EXPECT_TRUE(decode(infoHeader(4000, 4000, 24, 0, 0) + QByteArray(64, '\0')).isNull());
    EXPECT_FALSE(decode(infoHeader(200, 200, 24, 0, 0) + QByteArray(64, '\0')).isNull());
    EXPECT_TRUE(decode(infoHeader(2, 2, 8, 0, 256)).isNull()); // colour table past the end
    EXPECT_TRUE(decode(QByteArray(10, '\0')).isNull());
}

TEST(WmfBitmaps, RunDeltasFarPastTheRowEndWriteNothing) {
    // Enough deltas of 255 columns to carry a column count past the int range, then a run:
    // it lies beyond the row, so the one pixel keeps colour 0.
    const int deltas = 8421505;
    // 8421505 × 255 is 2147483775, 128 past the largest int. A column count that wrapped to a
    // negative number would look smaller than the row's width and put the run before the row. Each
    // delta is four bytes, 0, 2, 255, 0, and moves no row.
    QByteArray runs(qsizetype(deltas) * 4, '\0');
    for (qsizetype i = 0; i < runs.size(); i += 4) {
        runs[i + 1] = '\x02';
        runs[i + 2] = '\xFF';
    }
    runs += QByteArray("\x01\x01\x00\x01", 4);
    const QImage image = decode(infoHeader(1, 1, 8, 1, 2) + bgrx(white) + bgrx(red) + runs);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(pixel(image, 0, 0), white);
}

TEST(WmfText, GlyphsWhereTheTextIsAndNowhereElse) {
    WmfBuilder b;
    b.windowExt(200, 100).font(-40).select(0).record(0x0102, {1});
    b.textOut(10, 10, "HHH");
    const QImage image = playMetafile(b.plain());
    // The shapes depend on the font found, so the text tests count dark pixels in a box and do not
    // compare single ones.
    EXPECT_GT(darkPixels(image, QRect(10, 10, 100, 40)), 100);
    EXPECT_EQ(darkPixels(image, QRect(0, 60, 200, 40)), 0);
    EXPECT_EQ(darkPixels(image, QRect(130, 0, 70, 100)), 0);
}

TEST(WmfText, ExtTextOutSpacingOpaqueAndClip) {
    {
        WmfBuilder b;
        b.windowExt(200, 100).font(-40).select(0).record(0x0102, {1});
        // The spacing list replaces the font's own widths: the second H starts at 10 + 100 = 110,
        // and the band from 50 to 104 must stay empty.
        b.extTextOut(10, 10, "HH", 0, {}, {100, 30});
        const QImage image = playMetafile(b.plain());
        EXPECT_GT(darkPixels(image, QRect(10, 10, 30, 40)), 50);
        EXPECT_EQ(darkPixels(image, QRect(50, 0, 55, 100)), 0);
        EXPECT_GT(darkPixels(image, QRect(110, 10, 30, 40)), 50);
    }
    {
        WmfBuilder b;
        b.windowExt(200, 100).font(-40).select(0).record(0x0201, {0xFF00, 0});
        // The options 0x0006 ask for both an opaque and a clipped box. It covers x = 10 to 34 and
        // y = 10 to 49: its lower left is filled with the background colour, and the letters that
        // run on to the right are cut off.
        b.extTextOut(10, 10, "HHHH", 0x0006, QRect(10, 10, 25, 40));
        const QImage image = playMetafile(b.plain());
        EXPECT_EQ(pixel(image, 11, 49), green);
        EXPECT_GT(darkPixels(image, QRect(10, 10, 25, 40)), 20);
        EXPECT_EQ(darkPixels(image, QRect(36, 0, 164, 100)), 0);
    }
}

TEST(WmfText, AlignmentAndOpaqueBackground) {
    WmfBuilder b;
    b.windowExt(200, 100).font(-40).select(0).record(0x0201, {0, 0xFF});
    b.record(0x012E, {6 | 24}); // centred on the baseline
    b.textOut(100, 60, "H");
    const QImage image = playMetafile(b.plain());
    EXPECT_GT(darkPixels(image, QRect(85, 25, 30, 35)), 50);
    EXPECT_EQ(darkPixels(image, QRect(0, 0, 60, 100)), 0);
    // An opaque cell reaches below the baseline at 60, where an H has no ink, so the background
    // shows there.
    EXPECT_EQ(pixel(image, 100, 62), blue); // the cell background below the baseline
}

// A font's height by its sign: a positive one is the whole cell, whose background an opaque
// text fills; a negative one the character's height, the cell then the taller by its leading.
TEST(WmfText, PositiveHeightIsTheCellNegativeTheCharacter) {
    // Gives the height of the text's cell in pixels: the opaque background colours the cell, so
    // the rows with any pixel that is not white are counted.
    auto cellRows = [](int height) {
        WmfBuilder b;
        b.windowExt(200, 100).font(height).select(0).record(0x0201, {0, 0xFF});
        b.textOut(10, 10, "H");
        const QImage image = playMetafile(b.plain());
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool marked = false;
            for (int x = 0; x < image.width() && !marked; ++x)
                marked = pixel(image, x, y) != white;
            rows += marked;
        }
        return rows;
    };
    const int cell = cellRows(40), character = cellRows(-40);
    // One pixel either way is allowed for rounding. The negative height must come out above that
    // range, since its 40 leaves out the leading.
    EXPECT_GE(cell, 39);
    EXPECT_LE(cell, 41);
    EXPECT_GT(character, 41);
}

TEST(WmfClip, IntersectExcludeAndRestore) {
    struct Case {
        const char* name;
        std::function<void(WmfBuilder&)> clip;
        QPoint painted;
        QPoint kept;
    };
    const Case cases[] = {
        {"intersect",
         [](WmfBuilder& b) {
             b.record(0x0416, {60, 60, 20, 20});
         },
         {30, 30},
         {10, 10}},
        {"exclude",
         [](WmfBuilder& b) {
             b.record(0x0415, {60, 60, 20, 20});
         },
         {10, 10},
         {30, 30}},
        {"both",
         [](WmfBuilder& b) {
             // The clips add up in order: first only 0 to 80 is left, then 20 to 60 is taken out.
             // So 90,90 stays white because of the first clip.
             b.record(0x0416, {80, 80, 0, 0}).record(0x0415, {60, 60, 20, 20});
         },
         {10, 10},
         {90, 90}},
        {"restored",
         [](WmfBuilder& b) {
             // The state is saved before the clip is narrowed and restored after it, so the fill
             // reaches 10,10, outside the narrowed box.
             b.record(0x001E, {}).record(0x0416, {60, 60, 20, 20}).record(0x0127, {-1});
         },
         {10, 10},
         {-1, -1}},
    };
    for (const Case& c : cases) {
        WmfBuilder b = square();
        b.brush(0, Qt::red).select(0);
        c.clip(b);
        // The fill covers the whole picture and comes after the clip records, so what stays white
        // is due to the clip alone.
        b.record(0x061D, {0x21, 0xF0, 100, 100, 0, 0});
        const QImage image = playMetafile(b.plain());
        EXPECT_EQ(pixel(image, c.painted.x(), c.painted.y()), red) << c.name;
        // A negative point means that nothing is expected to stay white.
        if (c.kept.x() >= 0) {
            EXPECT_EQ(pixel(image, c.kept.x(), c.kept.y()), white) << c.name;
        }
    }
}

TEST(WmfState, SaveAndRestoreBrushes) {
    struct Case {
        int restore;
        QRgb colour;
    };
    // Saved: red, then green; blue is current.
    for (const Case c : {Case{-1, green}, Case{-2, red}, Case{1, red}, Case{2, green},
                         Case{-3, blue}, Case{3, blue}, Case{0, blue}}) {
        WmfBuilder b = square();
        b.pen(5, 0, Qt::black).select(0);
        b.brush(0, Qt::red).select(1).record(0x001E, {});
        b.brush(0, Qt::green).select(2).record(0x001E, {});
        b.brush(0, Qt::blue).select(3);
        // Negative numbers count back from the latest save, so -1 is green and -2 red; positive
        // ones count from the first, so 1 is red and 2 green. -3, 3 and 0 name no saved state, and
        // the current blue stays.
        b.record(0x0127, {c.restore}).rectangle(0, 0, 50, 50);
        EXPECT_EQ(pixel(playMetafile(b.plain()), 25, 25), c.colour) << c.restore;
    }
}

TEST(WmfObjects, SlotsTakenByPalettesAndRegionsAndReused) {
    WmfBuilder b = square();
    b.pen(5, 0, Qt::black).select(0);
    b.record(0x00F7, {0x300, 0});         // palette: slot 1
    b.record(0x06FF, {0, 0, 0, 0, 0, 0}); // region: slot 2
    b.brush(0, Qt::red).select(3).rectangle(0, 0, 50, 50);
    // Deleting slot 1 frees the palette's place, and the next object takes that lowest free slot,
    // not slot 4. The select of 1 therefore finds the blue brush.
    b.record(0x01F0, {1}).brush(0, Qt::blue).select(1).rectangle(50, 50, 100, 100);
    b.select(4000).select(2).rectangle(50, 0, 100, 50); // no brush there: blue stays
    const QImage image = playMetafile(b.plain());
    EXPECT_EQ(pixel(image, 25, 25), red);
    EXPECT_EQ(pixel(image, 75, 75), blue);
    EXPECT_EQ(pixel(image, 75, 25), blue);
}

TEST(WmfLoader, MetafilesComeThroughThePictureLoader) {
    TempDir dir;
    WmfBuilder b;
    // The fill covers the full box of 2880 × 1440 units, so the point checked below is red
    // wherever the scaling puts the edges.
    b.brush(0, Qt::red).select(0).record(0x061D, {0x21, 0xF0, 1440, 2880, 0, 0});
    const QByteArray file = b.placeable(QRect(0, 0, 2880, 1440), 1440);
    writeBytes(dir.file("a.wmf"), file.toStdString());
    const QImage image = imageOf(loadPicture(dir.file("a.wmf")));
    EXPECT_EQ(image.size(), QSize(192, 96));
    EXPECT_EQ(pixel(image, 100, 50), red);
}

} // namespace
} // namespace glimmer::test
