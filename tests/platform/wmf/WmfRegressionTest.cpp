#include "platform/failure/Failure.h"
#include "platform/wmf/WmfPlayer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Inputs the fuzzers once crashed on: each must play or fail with a failure number.
TEST(WmfRegressions, FuzzFindingsPlayOrFail) {
    const QDir dir(qEnvironmentVariable("GLIMMER_SOURCE_DIR") + "/fuzz/regressions");
    const QStringList names = dir.entryList(QDir::Files);
    if (names.isEmpty())
        GTEST_SKIP() << "no findings kept";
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

} // namespace
