#include "platform/failure/Failure.h"
#include "platform/wmf/WmfPlayer.h"
#include "tests/fixtures/WmfFixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QDir findings() {
    return QDir(qEnvironmentVariable("GLIMMER_SOURCE_DIR") + "/fuzz/regressions");
}

// Inputs the fuzzers once failed on: each must play or fail with a failure number.
TEST(WmfRegressions, FuzzFindingsPlayOrFail) {
    const QDir dir = findings();
    const QStringList names = dir.entryList({"wmf-*"}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "no findings in " << dir.path().toStdString();
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        try {
            glimmer::playMetafile(bytes);
        } catch (const glimmer::Failure& f) {
            EXPECT_TRUE(f.number() == 481 || f.number() == 7) << name.toStdString();
        }
    }
}

// The kept finding is the one our fixture code writes (glimmer-fixture regressions).
TEST(WmfRegressions, KeptFindingIsOurFixture) {
    QFile file(findings().filePath("wmf-drawing-past-the-int-range.wmf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), glimmer::test::drawingPastTheIntRange());
}

} // namespace
