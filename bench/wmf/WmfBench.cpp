// Converts a 2,000-record metafile to a BMP with our player, and the same file to a PNG with
// Debian's wmf2gd, in one run; prints the median time of each.
#include "platform/picture/LinkedPictureHelpers.h"
#include "platform/wmf/WmfPlayer.h"
#include "tests/fixtures/WmfFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using glimmer::test::WmfBuilder;

namespace {

// 640 x 480 pixels of shapes, lines, text and a bitmap; about 2,000 records.
QByteArray workload(int records) {
    // Channel values run to 15 * 16 = 240, so they stay within a byte.
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.setPixel(x, y, qRgb(x * 16, y * 16, 128));
    const QByteArray dib = glimmer::test::packedDib(tile);
    WmfBuilder b;
    // The window is 15 units to a pixel (9600 / 640). The font is made first and takes slot 0,
    // leaving 1 and 2 for each turn's pen and brush.
    b.windowOrg(0, 0).windowExt(9600, 7200).font(-300).select(0);
    int slot = 1;
    // The count is tested only between turns, so the last turn is written whole and the total may
    // pass the target a little.
    for (int i = 0; b.recordCount() < records - 1; ++i) {
        // The multipliers scatter the shapes: turn 25 lands at x = 9325 % 9000 = 325. A shape may
        // cross the window's edge, as 8999 + 900 is beyond 9600.
        const int x = (i * 373) % 9000, y = (i * 211) % 6800;
        const QColor colour = QColor::fromHsv((i * 37) % 360, 200, 220);
        // Pen widths cycle through 0, 15, 30 and 45 units, that is 0 to 3 pixels.
        b.pen(0, 15 * (i % 4), colour.darker()).brush(i % 3 == 0 ? 2 : 0, colour, i % 6);
        b.select(slot).select(slot + 1);
        switch (i % 6) {
        case 0:
            b.rectangle(x, y, x + 600, y + 400);
            break;
        case 1:
            // Raw parameters go in reverse here: bottom, right, top, left.
            b.record(0x0418, {y + 500, x + 700, y, x});
            break;
        case 2:
            // The leading 4 counts the points that follow, each with x before y.
            b.record(0x0325, {4, x, y, x + 300, y + 600, x + 600, y, x + 900, y + 600});
            break;
        case 3:
            b.record(0x081A, {y, x + 300, y + 300, x + 600, y + 600, x + 600, y, x});
            break;
        case 4:
            b.textOut(x, y, "Glimmer");
            break;
        default:
            // 480 units are 32 pixels, so the tile is drawn at twice its size.
            b.stretchDib(QRect(x, y, 480, 480), QRect(0, 0, 16, 16), dib);
            break;
        }
        b.record(0x01F0, {slot}).record(0x01F0, {slot + 1});
    }
    return b.placeable(QRect(0, 0, 9600, 7200), 1440);
}

// Sorts its own copy. An even count gives the upper middle value, and the list must not be empty,
// which the minimum of one round ensures.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    // Must be set before the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // wmf_bench [ROUNDS [FOLDER]]: FOLDER keeps the metafile and both pictures to compare.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir temporary;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    const QString wmf = dir.filePath("bench.wmf");
    const QByteArray bytes = workload(2000);
    {
        // Leaving the block closes the file, so its bytes are flushed before the timed reads.
        QFile file(wmf);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }

    std::vector<double> ours;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        QFile file(wmf);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        // Reading, playing and saving are all timed, since the other tool's run includes its own
        // file work and process start.
        const QImage picture = glimmer::playMetafile(file.readAll());
        if (!picture.save(dir.filePath("ours.bmp"), "BMP"))
            return 1;
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("file: %lld bytes, 2000 records, 640 x 480 pixels\n",
                static_cast<long long>(bytes.size()));
    std::printf("ours    (metafile to BMP): median %8.2f ms over %d runs\n", median(ours), rounds);

    const QString tool = QStandardPaths::findExecutable("wmf2gd");
    // Status 0 here means only that our side ran.
    if (tool.isEmpty()) {
        std::printf("wmf2gd  not installed (package libwmf-bin): no comparison\n");
        return 0;
    }
    std::vector<double> theirs;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(tool, {"-t", "png", "-o", dir.filePath("theirs.png"), wmf});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::printf("wmf2gd failed: %s\n", process.readAllStandardError().constData());
            return 1;
        }
        theirs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("wmf2gd  (metafile to PNG): median %8.2f ms over %d runs\n", median(theirs),
                rounds);
    const bool fine = median(ours) <= median(theirs);
    std::printf("%s\n", fine ? "ours is at most as slow" : "ours is slower");
    // Status 3 keeps a slower result apart from a failure, which gives 1.
    return fine ? 0 : 3;
}
