// Writes the fuzzers' seed corpus: metafiles from our fixture builder, small pictures saved
// by Qt or by each format's own encoder, a run-length bitmap and a GIF assembled here, and a
// few list files.
#include "tests/fixtures/FormatFixtures.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/fixtures/WmfFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <vector>

using glimmer::test::packedDib;
using glimmer::test::WmfBuilder;

namespace {

// True only when the file opened and took every byte, so a short write counts as a failure. An
// existing file is replaced.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Red fills the top left 3 x 2 quadrant and blue the bottom right one, with white in the other
// two, so a flipped row order or swapped colour channels would change the picture.
QImage sample() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 3, 2, Qt::red);
    p.fillRect(3, 2, 3, 2, Qt::blue);
    return image;
}

// Each of the seven bodies below is recorded in three forms, which gives 21 files.
std::vector<QByteArray> metafiles() {
    const QByteArray dib = packedDib(sample());
    std::vector<std::function<void(WmfBuilder&)>> bodies = {
        [](WmfBuilder& b) { b.pen(0, 3, Qt::blue).select(0).rectangle(1, 1, 50, 40); },
        [](WmfBuilder& b) {
            // Objects are numbered from zero in the order they are made, and each body starts in a
            // fresh builder, so select(0) picks the brush just created.
            b.brush(2, Qt::green, 3).select(0).record(0x0418, {40, 60, 5, 5});
            b.record(0x081A, {10, 50, 50, 90, 90, 90, 10, 10});
            b.record(0x0830, {10, 50, 50, 90, 90, 90, 10, 10});
            b.record(0x0817, {10, 50, 50, 90, 90, 90, 10, 10});
            b.record(0x061C, {10, 10, 60, 60, 2, 2});
        },
        [](WmfBuilder& b) {
            b.record(0x0106, {2}).record(0x0324, {4, 0, 0, 50, 0, 50, 50, 0, 50});
            b.record(0x0538, {2, 3, 3, 0, 0, 9, 0, 0, 9, 20, 20, 30, 20, 20, 30});
            b.record(0x0325, {3, 0, 0, 99, 10, 0, 99});
            b.record(0x0214, {5, 5}).record(0x0213, {90, 90});
        },
        [](WmfBuilder& b) {
            b.font(-20).select(0).record(0x0209, {0xFF, 0}).record(0x012E, {24});
            b.textOut(5, 30, "Glimmer")
                .extTextOut(5, 60, "dx", 0x0006, QRect(0, 40, 60, 30), {10, 10});
        },
        [&](WmfBuilder& b) {
            // The source rectangle is the whole 6 x 4 sample. The same packed bitmap is used again
            // in the last raw record, behind four zero bytes, while the record before that one
            // carries no bitmap at all.
            b.stretchDib(QRect(0, 0, 60, 40), QRect(0, 0, 6, 4), dib);
            b.record(0x0142, {5, 0}).rawRecord(0x0142, QByteArray(4, '\0') + dib);
        },
        [](WmfBuilder& b) {
            b.record(0x001E, {}).record(0x0416, {50, 50, 10, 10}).record(0x0415, {30, 30, 20, 20});
            b.record(0x061D, {0x21, 0xF0, 99, 99, 0, 0}).record(0x0127, {-1});
            b.record(0x0104, {7}).rectangle(0, 0, 80, 80);
        },
        [](WmfBuilder& b) {
            b.record(0x0103, {8}).record(0x020E, {200, 200}).record(0x0410, {1, 2, 1, 2});
            b.record(0x020F, {3, 3}).record(0x020D, {1, 1}).record(0x041F, {0xFF, 0, 4, 4});
            b.record(0x00F7, {0x300, 0}).record(0x06FF, {0, 0, 0, 0, 0, 0}).record(0x01F0, {0});
        },
    };
    std::vector<QByteArray> files;
    for (const auto& body : bodies) {
        // The first form sets a window of 100 x 100 units ahead of the body. The bare form leaves
        // that out and is stored twice, as it is and behind a placeable header whose 1440-unit
        // square at 1440 units per inch measures one inch a side.
        WmfBuilder plain;
        plain.windowOrg(0, 0).windowExt(100, 100);
        body(plain);
        files.push_back(plain.plain());
        WmfBuilder bare;
        body(bare);
        files.push_back(bare.plain());
        files.push_back(bare.placeable(QRect(0, 0, 1440, 1440), 1440));
    }
    return files;
}

// A buffer has no file name from which Qt could take the format, so the caller has to name it.
QByteArray saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 4 x 2 run-length 8-bit bitmap with a file header.
QByteArray rleBitmap() {
    // The length is passed because the data holds zero bytes, at which a plain C string would end.
    const QByteArray bits("\x04\x01\x00\x00\x02\x02\x00\x01", 8);
    // Starting from zeros lets each field be set by its lowest byte alone: the fields are
    // little-endian and every value here is below 256.
    QByteArray info(40, '\0');
    info[0] = 40;
    info[4] = 4;
    info[8] = 2;
    info[12] = 1;
    info[14] = 8;
    info[16] = 1;
    info[32] = 3;
    const QByteArray palette("\xff\xff\xff\0\0\0\xff\0\xff\0\0\0", 12);
    // The file header takes 14 bytes, the two letters and three 4-byte numbers. The pixel data
    // therefore starts at 14 + 40 + 12 = 66, and with its 8 bytes the file is 74 long.
    const int offset = 14 + 40 + 12, total = offset + int(bits.size());
    QByteArray file("BM");
    // Each number is written lowest byte first, so 74 becomes 4A 00 00 00.
    for (int v : {total, 0, offset})
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xFF));
    return file + info + palette + bits;
}

QByteArray tinyGif() {
    // The explicit 35 is the length of both joined literals, needed again because of the zero
    // bytes inside.
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                      35);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT-FOLDER\n");
        // Wrong usage returns 2, which keeps it apart from the 1 of a failed write.
        return 2;
    }
    // Must come before the application object, which picks its platform plugin while it is
    // constructed. The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Missing parent folders are made too, the output folder included. If one cannot be made, the
    // writes into it fail and set the exit status.
    for (const char* sub : {"wmf", "pictures", "lists"})
        out.mkpath(sub);
    // The &= below still evaluates its right side after a failure, so one failed write does not
    // keep the other seeds from being written.
    bool ok = true;
    int n = 0;
    // Every metafile goes into two corpora under the same number, from seed0 to seed20.
    for (const QByteArray& file : metafiles()) {
        ok &= write(out.filePath(QString("wmf/seed%1.wmf").arg(n)), file);
        ok &= write(out.filePath(QString("pictures/seed%1.wmf").arg(n)), file);
        ++n;
    }
    const QImage picture = sample();
    // Only the name below the output folder is lowercased, so BMP gives pictures/seed.bmp while
    // the folder keeps the case it was given in.
    for (const char* format : {"BMP", "JPEG", "PNG", "ICO"})
        ok &= write(out.filePath(QString("pictures/seed.%1").arg(format).toLower()),
                    saved(picture, format));
    ok &= write(out.filePath("pictures/seed.rle"), rleBitmap());
    ok &= write(out.filePath("pictures/seed.gif"), tinyGif());
    // The formats the field's libraries decode, each written by its own encoder.
    using namespace glimmer::test;
    // Made at the sample's own 6 x 4 size, so that both can be frames of the one animation below.
    const QImage alpha = alphaPattern(picture.width(), picture.height());
    const QImage indexed = palettePattern(7, 5, 16);
    const std::vector<std::pair<const char*, QByteArray>> formats = {
        {"lossless.webp", webpBytes(picture, true)},
        {"lossy.webp", webpBytes(alpha, false)},
        {"animated.webp",
         animatedWebpBytes({alpha, picture.convertToFormat(QImage::Format_ARGB32)})},
        {"lzw.tif", tiffBytes(picture, TiffKind::RgbLzw)},
        {"rgba.tif", tiffBytes(alpha, TiffKind::RgbaUnassoc)},
        {"palette.tif", tiffBytes(indexed, TiffKind::Palette)},
        {"grey16.tif", tiffBytes(picture, TiffKind::Grey16)},
        {"tiled.tif", tiffBytes(picture, TiffKind::TiledRgb)},
        {"alpha.png", pngBytes(alpha)},
        {"palette.png", pngBytes(indexed)},
        {"transparent.gif", gifBytes({indexed}, 3)},
    };
    for (const auto& [name, bytes] : formats)
        ok &= write(out.filePath(QString("pictures/seed-%1").arg(name)), bytes);
    // A missing HEIC or AVIF encoder only leaves its seed out; it does not count as a failure.
    if (canWriteHeif(HeifKind::Heic))
        ok &= write(out.filePath("pictures/seed.heic"), heifBytes(picture, HeifKind::Heic));
    if (canWriteHeif(HeifKind::Avif))
        ok &= write(out.filePath("pictures/seed.avif"), heifBytes(alpha, HeifKind::Avif));
    // The first line names the bitmap to write and the entries follow it.
    ok &= write(out.filePath("lists/plain.txt"), "/tmp/Pim.bmp\r\nt, /a/b.jpg\r\nm,c.gif\r\n");
    // Mixes line endings, including a lone carriage return, with a blank line, stray spaces, a
    // comma inside a folder name and two bytes that are not valid UTF-8.
    ok &= write(out.filePath("lists/mixed.txt"),
                "x\n  T , spaced.wmf \r\n\r\n/a/Holiday, June/sea.jpg\rn,\xff\xfe.bmp\n");
    return ok ? 0 : 1;
}
