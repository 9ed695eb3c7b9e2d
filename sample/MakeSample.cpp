// glimmer-sample FOLDER [BITMAP]
//   Draws the sample pictures into FOLDER/pictures and writes FOLDER/sample-list.txt, one
//   entry of each style, every path absolute. Line 1 is BITMAP, by default Pim.bmp in the
//   user data folder.
// glimmer-sample --picture WIDTH HEIGHT PATH
//   One picture of that size (the format from the extension; JPEG at quality 90, baseline),
//   for benchmarks.
#include "listfile/ListWriter.h"
#include "platform/failure/Failure.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/UserFolders.h"
#include "platform/picture/LinkedPictureHelpers.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Mixes each pixel from two factors: a sine wave bent by a second one, scaled to 0..1, and the
// row's height, which runs from 0 at the top to just under 1. The top row is therefore a flat
// (120, 90, 200), and no channel leaves 50..240, so nothing needs clamping.
QImage dunes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double ridge = 0.5 + 0.5 * std::sin(x * 0.013 + std::sin(y * 0.021) * 2.0);
            const double sky = static_cast<double>(y) / height;
            row[x] = qRgb(static_cast<int>(120 + 120 * ridge * sky),
                          static_cast<int>(90 + 100 * sky), static_cast<int>(200 - 150 * sky));
        }
    }
    return image;
}

// Dunes with grain, so that a JPEG of it is as dense as a photo.
QImage grainyDunes(int width, int height) {
    QImage image = dunes(width, height);
    // The fixed start gives the same grain on every run. It must not be zero, because the shifts
    // and XORs below would then yield zero for ever.
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // The remainder 0..47 becomes -24..23. The cast comes before the subtraction, which in
            // unsigned arithmetic would wrap instead of going negative.
            const int grain = static_cast<int>(state % 48) - 24;
            // One grain value goes to all three channels, so it changes brightness more than hue.
            // The clamp matters near the bottom, where a red of 239 plus 23 would be 262.
            const auto add = [grain](int c) { return std::clamp(c + grain, 0, 255); };
            row[x] = qRgb(add(qRed(row[x])), add(qGreen(row[x])), add(qBlue(row[x])));
        }
    }
    return image;
}

// Rings nine pixels wide around a point off the centre, (80, 90) for a 400 x 300 picture. Being
// lopsided, the picture makes a mirrored copy easy to tell from the source.
QImage shells(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double r = std::hypot(x - width * 0.2, y - height * 0.3);
            const int band = static_cast<int>(r / 9) % 2;
            image.setPixel(x, y, band ? qRgb(240, 200, 170) : qRgb(60 + x % 80, 120, 160));
        }
    }
    return image;
}

// A checkerboard of 32-pixel squares with a slight gradient in each colour. At size 256 there are
// eight squares a side, an even number, so the light and dark squares keep alternating across the
// seams when the picture is tiled.
QImage tiles(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / 32) + (y / 32)) % 2 == 0;
            image.setPixel(x, y, dark ? qRgb(40, 60 + y / 4, 90) : qRgb(220, 230, 200 - x / 4));
        }
    }
    return image;
}

// A null format lets Qt choose by the file's suffix, and quality -1 is Qt's default. A failure is
// printed here, so callers only have to turn false into an exit code.
bool save(const QImage& image, const std::string& path, const char* format, int quality = -1) {
    if (image.save(QFile::decodeName(QByteArray::fromStdString(path)), format, quality))
        return true;
    std::fprintf(stderr, "glimmer-sample: cannot write %s\n", path.c_str());
    return false;
}

int makeSample(const std::string& folder, std::string bitmap) {
    namespace fs = std::filesystem;
    const std::string pictures = fs::absolute(folder).string() + "/pictures";
    // A folder with a comma: such a Normal entry is drawn like any other.
    const std::string holiday = pictures + "/Holiday, June";
    // Creates the pictures folder on the way, and so the folder that later takes the list.
    fs::create_directories(holiday);
    const std::string normal = holiday + "/dunes.jpg";
    const std::string mirrored = pictures + "/shells.png";
    const std::string tiled = pictures + "/tiles.bmp";
    // The first picture that cannot be written ends the run before the list is touched.
    if (!save(dunes(1280, 800), normal, "JPEG", 90) || !save(shells(400, 300), mirrored, "PNG") ||
        !save(tiles(256), tiled, "BMP"))
        return 1;
    if (bitmap.empty()) {
        glimmer::makeFolders(glimmer::userDataFolder());
        bitmap = glimmer::userDataFolder() + "/Pim.bmp";
    }
    // One entry for each style: no prefix, "m, " and "t, ".
    const std::string entries[] = {normal, "m, " + mirrored, "t, " + tiled};
    const std::string list = fs::absolute(folder).string() + "/sample-list.txt";
    glimmer::writeFileAtomically(list,
                                 glimmer::formatList(bitmap, {entries[0], entries[1], entries[2]}));
    std::printf("%s\n", list.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    try {
        const std::string first = argc > 1 ? argv[1] : "";
        if (first == "--picture" && argc == 5) {
            const std::string path = argv[4];
            const bool jpeg = path.ends_with(".jpg") || path.ends_with(".jpeg");
            const QImage picture = grainyDunes(std::stoi(argv[2]), std::stoi(argv[3]));
            return save(picture, path, jpeg ? "JPEG" : nullptr, jpeg ? 90 : -1) ? 0 : 1;
        }
        // A first argument with a leading dash is no folder, so a mistyped option ends in the
        // usage text and exit code 2.
        if (!first.empty() && first[0] != '-' && argc <= 3)
            return makeSample(first, argc == 3 ? argv[2] : "");
    } catch (const glimmer::Failure& failure) {
        std::fprintf(stderr, "glimmer-sample: %s\n", failure.description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimmer-sample: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: glimmer-sample FOLDER [BITMAP] | --picture W H PATH\n");
    return 2;
}
