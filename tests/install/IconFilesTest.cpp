#include "listmaker/ListMakerIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

using glimmer::ListMakerIcon;

namespace {

QString iconFile(int size) {
    return QString::fromLocal8Bit(std::getenv("GLIMMER_SOURCE_DIR")) +
           QStringLiteral("/data/icons/hicolor/%1x%1/apps/glimmerlist.png").arg(size);
}

} // namespace

// The menu and the task bar show the theme's pictures; the window falls back on the drawing.
// Both must be the same icon at every size.
TEST(IconFiles, EveryThemeSizeIsTheWindowsOwnDrawing) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage file(iconFile(size));
        ASSERT_FALSE(file.isNull()) << iconFile(size).toStdString();
        ASSERT_EQ(file.size(), QSize(size, size));
        const QImage drawn = ListMakerIcon::image(size).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(file.convertToFormat(QImage::Format_RGB32), drawn);
    }
}

TEST(IconFiles, WindowIconFallsBackOnTheDrawingWithoutATheme) {
    int argc = 1;
    char name[] = "install_icon_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const QIcon icon = ListMakerIcon::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32).toImage().convertToFormat(QImage::Format_RGB32),
              ListMakerIcon::image(32).convertToFormat(QImage::Format_RGB32));
}
