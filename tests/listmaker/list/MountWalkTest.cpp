// Run by mount-walk.sh inside a private mount namespace (unshare -m), where the test may
// mount what it needs without touching the machine's own mounts.
#include "tests/listmaker/list/EditorFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;

std::string namespaceOf(const char* process) {
    std::error_code error;
    return fs::read_symlink(std::string("/proc/") + process + "/ns/mnt", error).string();
}

class MountWalk : public EditorFixture {
protected:
    void SetUp() override {
        if (namespaceOf("self") == namespaceOf("1") && ::getpid() != 1)
            GTEST_SKIP() << "not in a private mount namespace: run through mount-walk.sh";
    }
    void TearDown() override {
        for (auto it = mounted.rbegin(); it != mounted.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
    }
    void mountOn(const std::string& target, const char* source, const char* type,
                 unsigned long flags) {
        fs::create_directories(target);
        ASSERT_EQ(::mount(source, target.c_str(), type, flags, nullptr), 0)
            << target << ": " << std::strerror(errno);
        mounted.push_back(target);
    }
    std::vector<std::string> mounted;
};

// The tree holds a bind mount of another folder, a bind mount of one of its own folders
// (same file system, same device, another mount), /proc and /sys as a system has them, a
// memory file system, and a link into the bind mount: only the tree's own files count.
TEST_F(MountWalk, TheWalkStaysOnTheVolumeItStartsOn) {
    const std::string t = folder("T");
    make("T/a.jpg");
    make("T/sub/b.jpg");
    make("Other/o.jpg");
    mountOn(t + "/bound", dir.file("Other").c_str(), nullptr, MS_BIND);
    mountOn(t + "/self", (t + "/sub").c_str(), nullptr, MS_BIND);
    mountOn(t + "/proc", "proc", "proc", 0);
    mountOn(t + "/sys", "sysfs", "sysfs", 0);
    mountOn(t + "/tmp", "tmpfs", "tmpfs", 0);
    make("T/tmp/x.jpg");
    fs::create_directory_symlink(t + "/bound", t + "/link");

    open(t);
    editor->addSelectedDirectory();
    EXPECT_EQ(entries(), (Entries{"m, " + t + "/a.jpg", "m, " + t + "/sub/b.jpg"}));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(controls->dirPath(), t);

    // Started on the bind mount, the walk takes that volume's files.
    state.cNames = std::make_shared<BackgroundList>();
    open(t + "/bound");
    editor->addSelectedDirectory();
    EXPECT_EQ(entries(), (Entries{"m, " + t + "/bound/o.jpg"}));

    // Started on the proc mount, nothing.
    state.cNames = std::make_shared<BackgroundList>();
    open(t + "/proc");
    editor->addSelectedDirectory();
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
} // namespace glimmer::test
