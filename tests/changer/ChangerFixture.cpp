// Pictures for the whole-process tests, and the checks of the bitmaps they read back:
//   changer_fixture picture W H PATH     a pattern picture, format from the extension
//   changer_fixture same BMP PICTURE     the bitmap shows the picture unchanged
//   changer_fixture mirror BMP PICTURE   the bitmap is the picture's 2 x 2 mirror block
//   changer_fixture blank BMP W H        a white bitmap of that size
#include "tests/changer/PictureChecks.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace glimmer::test;

namespace {

int check(const std::string& bmp, const QImage& expected) {
    if (!isBottomUp24BitBmp(bmp)) {
        std::fprintf(stderr, "%s: no 24-bit bottom-up bitmap\n", bmp.c_str());
        return 1;
    }
    const std::string diff = differences(readPicture(bmp), expected);
    if (!diff.empty()) {
        std::fprintf(stderr, "%s: %s\n", bmp.c_str(), diff.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "picture" && argc == 5) {
        savePicture(patternPicture(std::stoi(argv[2]), std::stoi(argv[3])), argv[4]);
        return 0;
    }
    if ((command == "same" || command == "mirror") && argc == 4) {
        const QImage picture = readPicture(argv[3]);
        return check(argv[2], command == "same" ? picture : expectedMirrorBlock(picture));
    }
    if (command == "blank" && argc == 5) {
        QImage white(std::stoi(argv[3]), std::stoi(argv[4]), QImage::Format_RGB32);
        white.fill(Qt::white);
        return check(argv[2], white);
    }
    std::fprintf(stderr, "usage: changer_fixture picture|same|mirror|blank ...\n");
    return 2;
}
