/*
 * Loads a 37 by 23 picture of each fixture kind except two and prints the size and QImage format
 * that loadPicture gives.
 */
#include "platform/PictureLoader.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/TempDir.h"
#include <gtest/gtest.h>
#include <cstdio>
using namespace glimmer;
TEST(Scratch, Formats) {
    test::TempDir dir;
    for (const auto& kind : test::fixtureKinds()) {
        if (kind == "png-solid" || kind=="bmp-huge-header") continue;
        auto bytes = test::fixtureBytes(kind, 37, 23);
        test::writeBytes(dir.file(kind), bytes.toStdString());
        // A kind that throws is printed with its reason, and the loop goes on to the next.
        try {
            QImage img = loadPicture(dir.file(kind));
            std::printf("%s %dx%d fmt=%d\n", kind.c_str(), img.width(), img.height(), img.format());
        } catch (const std::exception& e) { std::printf("%s FAIL %s\n", kind.c_str(), e.what()); }
    }
}
