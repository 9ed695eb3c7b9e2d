#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/StderrMessageSink.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace glimmer {
namespace {

using test::failureOf;
using test::TempDir;

TEST(TextFileReader, OpenFailuresCarryTheirNumbers) {
    TempDir dir;
    ::mkdir(dir.file("folder").c_str(), 0755);
    struct Case {
        std::string path;
        int number;
    };
    const Case cases[] = {
        {"", Failure::BadFileName},
        {dir.file("*.txt"), Failure::BadFileName},
        {dir.file("missing.txt"), Failure::FileNotFound},
        {dir.file("no/such/list.txt"), Failure::PathNotFound},
        {dir.file("folder"), Failure::PathFileAccess},
    };
    for (const auto& c : cases) {
        TextFileReader reader;
        EXPECT_EQ(failureOf([&] { reader.open(c.path); }), c.number) << c.path;
        EXPECT_FALSE(reader.isOpen());
        EXPECT_EQ(failureOf([&] { (void)reader.atEnd(); }), Failure::BadFileName);
    }
}

TEST(TextFileReader, ReadsLinesThenFailsPastTheEnd) {
    TempDir dir;
    test::writeBytes(dir.file("l.txt"), "one\r\ntwo\nthree");
    TextFileReader reader;
    reader.open(dir.file("l.txt"));
    std::vector<std::string> lines;
    while (!reader.atEnd())
        lines.emplace_back(reader.readLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(failureOf([&] { reader.readLine(); }), Failure::PastEnd);
}

TEST(TextFileReader, APipeWithoutWriterReadsAsEmptyInsteadOfWaiting) {
    TempDir dir;
    const auto pipe = dir.file("list.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::promise<std::string> read;
    auto result = read.get_future();
    std::thread reader([&] {
        try {
            read.set_value(readWholeFile(pipe));
        } catch (...) {
            read.set_exception(std::current_exception());
        }
    });
    const bool finished = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // Lets a reader that waits in its open go, so the thread can be joined.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(result.get(), "");
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const auto target = dir.file("list.txt");
    for (const mode_t mode : {0600, 0640, 0664}) {
        test::writeBytes(target, "old");
        ::chmod(target.c_str(), mode);
        writeFileAtomically(target, "new");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(test::readBytes(target), "new");
    }
}

TEST(AtomicFile, FailedWritesLeaveTheOldFile) {
    TempDir dir;
    const auto target = dir.file("list.txt");
    test::writeBytes(target, "old");
    EXPECT_EQ(failureOf([&] { writeFileAtomically(dir.file("no/list.txt"), "x"); }),
              Failure::PathNotFound);
    ::chmod(target.c_str(), 0444);
    EXPECT_EQ(failureOf([&] { writeFileAtomically(target, "new"); }), Failure::PathFileAccess);
    EXPECT_EQ(test::readBytes(target), "old");
    ::chmod(target.c_str(), 0644);
    {
        AtomicFile file(target);
        file.write(std::string("abandoned"));
    }
    EXPECT_EQ(test::readBytes(target), "old");
    writeFileAtomically(target, "new");
    EXPECT_EQ(test::readBytes(target), "new");
}

// The space set aside is a hint, never part of the file.
TEST(AtomicFile, ExpectedSizeDoesNotLengthenTheFile) {
    TempDir dir;
    const auto target = dir.file("picture.bmp");
    AtomicFile file(target);
    file.expectSize(1 << 20);
    file.write(std::string("short"));
    file.commit();
    EXPECT_EQ(test::readBytes(target), "short");
}

TEST(AtomicFile, WritesThroughSymbolicLinksAndKeepsThem) {
    TempDir dir;
    ::mkdir(dir.file("real").c_str(), 0755);
    const auto target = dir.file("real/list.txt");
    test::writeBytes(target, "old");
    ASSERT_EQ(::symlink("real/list.txt", dir.file("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("real/new.txt").c_str(), dir.file("dangling.txt").c_str()), 0);
    writeFileAtomically(dir.file("link.txt"), "new");
    writeFileAtomically(dir.file("dangling.txt"), "made");
    struct stat info {};
    ASSERT_EQ(::lstat(dir.file("link.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(test::readBytes(target), "new");
    EXPECT_EQ(test::readBytes(dir.file("real/new.txt")), "made");
    ASSERT_EQ(::symlink("loop.txt", dir.file("loop.txt").c_str()), 0);
    EXPECT_NE(failureOf([&] { writeFileAtomically(dir.file("loop.txt"), "x"); }), 0);
}

TEST(FailurePolicy, GuardedReportsSilentSwallows) {
    std::vector<int> reported;
    const FailureReporter report = [&](const Failure& f) { reported.push_back(f.number()); };
    EXPECT_FALSE(guarded(report, [] { throw Failure::of(53); }));
    EXPECT_FALSE(guarded(report, [] { throw std::bad_alloc(); }));
    EXPECT_TRUE(guarded(report, [] {}));
    EXPECT_FALSE(silent([] { throw Failure::of(75); }));
    EXPECT_EQ(reported, (std::vector<int>{53, 7}));
}

TEST(StderrMessageSink, OneBlockWithCrLfAsNewline) {
    EXPECT_EQ(StderrMessageSink::format("File list /x\r\nnot found!", "Glimmerfold"),
              "Glimmerfold: File list /x\nnot found!\n");
}

} // namespace
} // namespace glimmer
