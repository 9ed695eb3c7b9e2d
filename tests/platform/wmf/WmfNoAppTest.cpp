#include "tests/platform/wmf/WmfTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace glimmer::test {
namespace {

// Without a GUI application there are no fonts: the text is left out, the rest is drawn.
TEST(WmfWithoutGuiApplication, TextIsLeftOut) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    WmfBuilder b;
    b.windowExt(200, 100).font(-40).select(0).record(0x0102, {1});
    b.textOut(10, 10, "HHH");
    b.brush(0, Qt::red).select(1).rectangle(150, 50, 200, 100);
    const QImage image = playMetafile(b.plain());
    EXPECT_EQ(darkPixels(image, QRect(0, 0, 140, 100)), 0);
    EXPECT_EQ(pixel(image, 175, 75), red);
}

} // namespace
} // namespace glimmer::test
