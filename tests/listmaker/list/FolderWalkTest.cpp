/*
 * Runs FolderWalk over real folder trees and checks the entries it returns, their order, its
 * failures and its progress counts. A walker is built on a WalkProgress, an optional opener and a
 * number of folders to keep open; start() takes the folder and run() then returns the entries,
 * each a prefix followed by a path. The small helpers work relative to a folder descriptor instead
 * of a full path, so a test can build and remove trees whose paths are too long for the system to
 * accept.
 */
#include "listmaker/list/FolderWalk.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace glimmer::test {
namespace {

using Entries = std::vector<std::string>;

int openFolder(int at, const char* name) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A failed ASSERT leaves only this helper, not the test that called it, and it needs a void
// function.
void touchAt(int at, const std::string& name) {
    const int fd = ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
}

// The caller owns the returned descriptor and must close it. The check is an EXPECT because ASSERT
// cannot be used in a function that returns a value.
int folderAt(int at, const std::string& name) {
    EXPECT_EQ(::mkdirat(at, name.c_str(), 0755), 0) << name;
    return openFolder(at, name.c_str());
}

// Removes a tree of any depth, one descriptor a level, as no path reaches its bottom.
void removeAt(int at, const char* name) {
    // O_NOFOLLOW makes a link to a folder fail to open, so the branch below removes the link
    // itself and never descends into its target.
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(at, name, 0);
        return;
    }
    // The names are collected first, so nothing is deleted while readdir is still going through
    // the folder, and the stream is closed before the recursion starts.
    std::vector<std::string> names;
    // closedir closes the descriptor it was given; the duplicate leaves fd open for removing the
    // children.
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    for (const auto& child : names)
        removeAt(fd, child.c_str());
    ::close(fd);
    ::unlinkat(at, name, AT_REMOVEDIR);
}

Entries walk(const std::string& folder, std::size_t kept = 0, const std::string& prefix = "m, ") {
    WalkProgress progress;
    FolderWalk walker(progress, {}, kept);
    walker.start(folder);
    return walker.run(prefix);
}

// 600 levels of ten-letter names, far below PATH_MAX, with a file and a sibling folder (one
// more file) at each level: the walk reaches the bottom and comes back up through every
// sibling, also with only three folders kept open at a time.
TEST(FolderWalk, ReachesAnyDepthAndComesBackThroughEverySibling) {
    TempDir dir;
    const int depth = 600;
    Entries expected;
    // paths[level] is the folder at that level. Apart from the first, these paths serve only to
    // build the expected text.
    std::vector<std::string> paths{dir.path() + "/top"};
    {
        int fd = folderAt(AT_FDCWD, paths[0]);
        for (int level = 0; level < depth; ++level) {
            touchAt(fd, "file.jpg");
            const int next = folderAt(fd, "deep-level");
            const int side = folderAt(fd, "side-level");
            touchAt(side, "side.jpg");
            ::close(side);
            ::close(fd);
            fd = next;
            paths.push_back(paths.back() + "/deep-level");
        }
        touchAt(fd, "bottom.jpg");
        ::close(fd);
    }
    // Each level adds the 11 characters of "/deep-level", so 600 levels add 6600, more than
    // Linux's PATH_MAX of 4096.
    ASSERT_GT(paths.back().size(), std::size_t(PATH_MAX));
    // Depth first: a level's file, the whole deep branch, then the side folder.
    expected.resize(std::size_t(2 * depth + 1));
    for (int level = 0; level < depth; ++level) {
        expected[std::size_t(level)] = "t, " + paths[std::size_t(level)] + "/file.jpg";
        // Side folders come out in reverse: level 599 lands at index 601, just after the bottom
        // file at 600, and level 0 at 1200, the last.
        expected[std::size_t(2 * depth - level)] =
            "t, " + paths[std::size_t(level)] + "/side-level/side.jpg";
    }
    expected[std::size_t(depth)] = "t, " + paths.back() + "/bottom.jpg";

    for (const std::size_t kept : {std::size_t(0), std::size_t(3)}) {
        SCOPED_TRACE(kept);
        const Entries entries = walk(paths[0], kept, "t, ");
        ASSERT_EQ(entries.size(), expected.size());
        EXPECT_EQ(entries, expected);
    }
    removeAt(AT_FDCWD, paths[0].c_str());
}

TEST(FolderWalk, OrderNamesTrimmingAndHiddenNames) {
    TempDir dir;
    const std::string top = dir.file("A");
    std::filesystem::create_directories(top + "/b/.hidden");
    std::filesystem::create_directories(top + "/B2");
    std::filesystem::create_directories(top + "/.cache");
    for (const char* name : {"/b.jpg", "/A.jpg", "/ spaced .jpg", "/.dot.jpg", "/b/x.jpg",
                             "/B2/y.jpg", "/.cache/z.jpg", "/b/.hidden/h.jpg"})
        writeBytes(top + name, "");
    std::filesystem::create_symlink(top + "/missing", top + "/dangling");
    // The start path is reduced to the plain top folder. Files come before subfolders, and sorting
    // ignores case: "b" precedes "B2", though byte order would put "B2" first. The leading space
    // of " spaced .jpg" goes while the inner one stays, and a link without a target still counts
    // as a file.
    EXPECT_EQ(walk(top + "/./b/..", 0, ""),
              (Entries{top + "/spaced .jpg", top + "/A.jpg", top + "/b.jpg", top + "/dangling",
                       top + "/b/x.jpg", top + "/B2/y.jpg"}));
}

TEST(FolderWalk, AFolderThatCantBeOpenedAtTheStartFails) {
    TempDir dir;
    WalkProgress progress;
    FolderWalk walker(progress);
    try {
        // The failure has to come from start() itself; run() is not reached.
        walker.start(dir.file("gone"));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 76);
        EXPECT_EQ(failure.description(), "Path not found");
    }
}

// /proc and /sys are there on every Linux machine that runs these tests.
TEST(FolderWalk, KernelFileSystemsGiveNothing) {
    for (const char* folder : {"/proc", "/sys", "/proc/self"}) {
        SCOPED_TRACE(folder);
        struct stat info {};
        if (::stat(folder, &info) != 0)
            continue;
        EXPECT_TRUE(walk(folder).empty());
    }
}

TEST(FolderWalk, CancelledItEndsWithinTheFolderBeingRead) {
    TempDir dir;
    for (int i = 0; i < 10; ++i) {
        // Appended, not "F" + ...: GCC 12 warns of a false overlap there at -O3 (bug 105329).
        const std::string folder = std::string("F").append(std::to_string(i));
        std::filesystem::create_directories(dir.file(folder));
        writeBytes(dir.file(folder + "/p.jpg"), "");
    }
    WalkProgress progress;
    int opened = 0;
    // Setting the flag inside the opener, at a fixed call, makes the moment of cancelling
    // independent of timing.
    FolderWalk walker(progress, [&](int at, const char* name) {
        if (++opened == 5)
            progress.cancelled = true;
        return openFolder(at, name);
    });
    walker.start(dir.path());
    const Entries entries = walker.run("");
    EXPECT_EQ(entries.size(), 4u);
    // The start folder holds no files of its own, so it accounts for the one folder more than
    // files.
    EXPECT_EQ(progress.folders, 5);
    EXPECT_EQ(progress.files, 4);
}

} // namespace
} // namespace glimmer::test
