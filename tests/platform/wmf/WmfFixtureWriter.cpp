// Writes the picture-mode fixture, or checks a mirror block made from it.
#include "tests/fixtures/WmfFixtures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>

using glimmer::test::WmfBuilder;

namespace {

// 192 x 96 pixels: red on the left half, blue on the right.
QByteArray fixture() {
    WmfBuilder b;
    b.pen(5, 0, Qt::black).select(0);
    b.brush(0, Qt::red).select(1).rectangle(0, 0, 1440, 1440);
    b.brush(0, Qt::blue).select(2).rectangle(1440, 0, 2880, 1440);
    return b.placeable(QRect(0, 0, 2880, 1440), 1440);
}

// Black text on white: the changer must bring up fonts for it although it starts without Qt.
QByteArray textFixture() {
    WmfBuilder b;
    b.font(-720).select(0);
    b.textOut(100, 200, "HH");
    return b.placeable(QRect(0, 0, 2880, 1440), 1440);
}

// Some dark pixels where the text is: text left out would leave the block white.
int checkText(const char* path) {
    const QImage image(QString::fromLocal8Bit(path));
    if (image.isNull())
        return 1;
    int dark = 0;
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    if (dark < 50) {
        std::fprintf(stderr, "only %d dark pixels: the text is missing\n", dark);
        return 1;
    }
    return 0;
}

int checkMirror(const char* path) {
    const QImage image(QString::fromLocal8Bit(path));
    const int w = 191, h = 94; // one narrower, two lower than the picture
    if (image.size() != QSize(2 * w, 2 * h)) {
        std::fprintf(stderr, "size %dx%d\n", image.width(), image.height());
        return 1;
    }
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {{10, 10, qRgb(255, 0, 0)},     {w - 10, 10, qRgb(0, 0, 255)},
                            {w + 10, 10, qRgb(0, 0, 255)}, {2 * w - 10, 10, qRgb(255, 0, 0)},
                            {10, h + 10, qRgb(255, 0, 0)}, {w + 10, h + 10, qRgb(0, 0, 255)}};
    for (const Probe& p : probes) {
        if ((image.pixel(p.x, p.y) & 0xFFFFFF) != (p.colour & 0xFFFFFF)) {
            std::fprintf(stderr, "pixel %d,%d is %06x\n", p.x, p.y,
                         image.pixel(p.x, p.y) & 0xFFFFFF);
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--check-mirror") == 0)
        return checkMirror(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--check-text") == 0)
        return checkText(argv[2]);
    const bool text = argc == 3 && std::strcmp(argv[1], "--text") == 0;
    if (argc != 2 && !text)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(text ? textFixture() : fixture());
    return 0;
}
