/*
 * Checks that the lock is held for the life of its object and that an unusable runtime folder
 * leaves it not held, without an error. The fixture saves and restores XDG_RUNTIME_DIR, since each
 * test changes it for the whole process before building a lock.
 */
#include "changer/desktop/RuntimeLock.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using glimmer::RuntimeLock;
using glimmer::test::TempDir;

namespace {

class RuntimeLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* value = std::getenv("XDG_RUNTIME_DIR");
        // Kept apart from the value because an unset variable and an empty one must be restored
        // differently.
        had_ = value != nullptr;
        if (had_)
            saved_ = value;
    }
    void TearDown() override {
        if (had_)
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    // Whether another open file on the path could take the lock now.
    static bool freeFor(const std::string& path) {
        // flock locks belong to the open file, not the process, so a second open here competes
        // with the lock under test. Without O_CREAT a missing file counts as not free; closing
        // gives up a lock taken by the probe.
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }

    bool had_ = false;
    std::string saved_;
};

TEST_F(RuntimeLockTest, HeldInAPrivateFolderUntilItEnds) {
    TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    const std::string path = runtime.file("glimmerfold/x11-root.lock");
    {
        RuntimeLock lock("x11-root");
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(freeFor(path));
        struct stat folder {};
        ASSERT_EQ(::stat(runtime.file("glimmerfold").c_str(), &folder), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
    }
    EXPECT_TRUE(freeFor(path));
}

TEST_F(RuntimeLockTest, WithoutAUsableFolderHoldsNothing) {
    TempDir runtime;
    const std::string elsewhere = runtime.file("elsewhere");
    glimmer::test::writeBytes(elsewhere, "");
    ASSERT_EQ(::mkdir(runtime.file("glimmerfold").c_str(), 0700), 0);
    // A link at the lock's name must not be followed: the lock stays unheld and the target stays
    // empty.
    ASSERT_EQ(::symlink(elsewhere.c_str(), runtime.file("glimmerfold/x11-root.lock").c_str()), 0);
    const struct {
        const char* folder;
        const char* why;
    } cases[] = {
        {nullptr, "unset"},
        {"", "empty"},
        {"relative/run", "relative"},
        {"/nonexistent-glimmer/run", "missing"},
        {runtime.path().c_str(), "a link where the lock file goes"},
    };
    for (const auto& c : cases) {
        if (c.folder)
            setenv("XDG_RUNTIME_DIR", c.folder, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        RuntimeLock lock("x11-root");
        EXPECT_FALSE(lock.held()) << c.why;
    }
    EXPECT_EQ(glimmer::test::readBytes(elsewhere), "");
}

} // namespace
