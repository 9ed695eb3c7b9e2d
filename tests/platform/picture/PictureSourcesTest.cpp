#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Where a picture's bytes come from, and pictures that claim more than they can be: each is
// decided from the file's type or its header, before memory is spent on it.
namespace glimmer {
namespace {

using namespace test;

long statusKib(const char* name) {
    std::FILE* in = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (in && std::fgets(line, sizeof line, in)) {
        if (std::strncmp(line, name, std::strlen(name)) == 0)
            std::sscanf(line + std::strlen(name), " %ld", &kib);
    }
    if (in)
        std::fclose(in);
    return kib;
}

// Runs the load in a child whose address space may grow by `headroom` bytes only, and gives
// the failure number, or -1 when the child's resident memory grew by 64 MiB or more.
int failureUnderHeadroom(const std::string& path, std::uint64_t headroom) {
    const int status = test::exitStatusInChild([&] {
        const rlimit limit{rlim_t(statusKib("VmSize:")) * 1024 + headroom, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return 98;
        const long before = statusKib("VmRSS:");
        int number = 0;
        try {
            (void)loadPicture(path);
        } catch (const Failure& failure) {
            number = failure.number();
        } catch (...) {
            number = 99;
        }
        return statusKib("VmHWM:") - before >= 64 * 1024 ? 255 : number & 0xff;
    });
    if (status < 0)
        return -2;
    return status == 255 ? -1 : status;
}

TEST(PictureSize, AClaimPastTheMemoryLeftFailsWithItsHeaderRead) {
    TempDir dir;
    writeBytes(dir.file("huge.jpg"), hugeJpegHeaderBytes(30000, 30000).toStdString());
    writeBytes(dir.file("huge.png"), hugePngHeaderBytes(30000, 30000).toStdString());
    for (const char* name : {"huge.jpg", "huge.png"})
        EXPECT_EQ(failureUnderHeadroom(dir.file(name), std::uint64_t(512) << 20),
                  Failure::OutOfMemory)
            << name;
}

TEST(PictureSize, TheCallersCheckSeesTheClaimBeforeDecoding) {
    TempDir dir;
    writeBytes(dir.file("huge.jpg"), hugeJpegHeaderBytes(20000, 15000).toStdString());
    int seenWidth = 0, seenHeight = 0;
    const Picture sized = loadPicture(dir.file("huge.jpg"), [&](int width, int height) {
        seenWidth = width;
        seenHeight = height;
        return PictureUse::SizeOnly;
    });
    EXPECT_EQ(seenWidth, 20000);
    EXPECT_EQ(seenHeight, 15000);
    EXPECT_EQ(sized.width, 20000);
    EXPECT_EQ(sized.height, 15000);
    EXPECT_TRUE(sized.pixels.empty());
    // A check that throws ends the load with its failure.
    EXPECT_EQ(failureOf([&] {
                  (void)loadPicture(dir.file("huge.jpg"), [](int, int) -> PictureUse {
                      throw Failure::of(Failure::Overflow);
                  });
              }),
              Failure::Overflow);
}

TEST(PictureSource, DevicesAreRefusedAtOnce) {
    TempDir dir;
    // A copy of /dev/zero made in the test's own folder is refused the same way.
    const bool copied = ::mknod(dir.file("zero").c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
    std::vector<std::string> devices = {"/dev/zero", "/dev/urandom", "/dev/null"};
    if (copied)
        devices.push_back(dir.file("zero"));
    for (const std::string& device : devices)
        EXPECT_EQ(failureOf([&] { (void)loadPicture(device); }), Failure::PathFileAccess) << device;
}

// A writer thread that has reached its open of the FIFO: a writer waiting there already
// counts as one, so the loader's read does not end at once for want of a writer.
class FifoWriter {
public:
    FifoWriter(const std::string& fifo, std::function<void(int fd)> body)
        : thread_([this, fifo, body] {
              tid_ = int(::gettid());
              const int fd = ::open(fifo.c_str(), O_WRONLY);
              if (fd < 0)
                  return;
              body(fd);
              ::close(fd);
          }) {
        const std::string openat = std::to_string(SYS_openat) + " ";
        for (long tries = 0; tries < 10'000'000; ++tries) {
            if (tid_ != 0 && readBytes("/proc/self/task/" + std::to_string(tid_) + "/syscall")
                                     .rfind(openat, 0) == 0)
                return;
            std::this_thread::yield();
        }
        ADD_FAILURE() << "the writer never reached its open";
    }
    ~FifoWriter() { thread_.join(); }

private:
    std::atomic<int> tid_{0};
    std::thread thread_;
};

TEST(PictureSource, AFifoIsReadAsAFileUpToTheLargestPicture) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string png = pngBytes(colourPattern(20, 10)).toStdString();
    {
        FifoWriter writer(fifo, [&](int fd) { (void)!::write(fd, png.data(), png.size()); });
        EXPECT_EQ(loadPicture(fifo).width, 20);
    }
    // A stream without end stops at the cap with failure 7; the writer then sees the pipe
    // closed.
    std::signal(SIGPIPE, SIG_IGN);
    FifoWriter endless(fifo, [](int fd) {
        std::vector<char> block(1 << 16, 'y');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
    });
    EXPECT_EQ(failureOf([&] { (void)loadPicture(fifo); }), Failure::OutOfMemory);
}

} // namespace
} // namespace glimmer
