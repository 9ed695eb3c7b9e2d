#include "changer/FileExists.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace glimmer {
namespace {

TEST(FileExists, FilesFoldersAndWildcards) {
    test::TempDir dir;
    ::mkdir(dir.file("folder").c_str(), 0755);
    ::mkdir(dir.file("empty").c_str(), 0755);
    test::writeBytes(dir.file("folder/sea.jpg"), "x");
    test::writeBytes(dir.file("folder/[a].png"), "x");
    test::writeBytes(dir.file("folder/Holiday, June.gif"), "x");
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {dir.file("folder/sea.jpg"), true},
        {dir.file("folder"), true},
        {dir.file("folder/"), true},
        {dir.file("folder/Holiday, June.gif"), true},
        {dir.file("folder/*.jpg"), true},
        {dir.file("folder/s?a.*"), true},
        {dir.file("folder/*"), true},
        {dir.file("folder/[a].png"), true}, // brackets are plain characters
        {dir.file("folder/[a]*"), true},
        {dir.file("folder/?.png"), false},
        {dir.file("folder/*.bmp"), false},
        {dir.file("empty/*"), false},      // "." and ".." are no entries
        {dir.file("fol*/sea.jpg"), false}, // wildcards only in the last component
        {dir.file("folder/missing.jpg"), false},
        {dir.file("missing/sea.jpg"), false},
        {dir.file("missing/*"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

// On Linux * and ? are ordinary characters of a name: a name that exists as written is found
// as it is, also where its wildcards would fit nothing; only a name that does not exist is a
// pattern.
TEST(FileExists, ANameWithWildcardsThatExistsAsWrittenIsFound) {
    test::TempDir dir;
    ::mkdir(dir.file("odd").c_str(), 0755);
    test::writeBytes(dir.file("odd/my list?.txt"), "x");
    test::writeBytes(dir.file("odd/a*b"), "x");
    ::mkdir(dir.file("odd/fol*der").c_str(), 0755);
    test::writeBytes(dir.file("odd/fol*der/sea.jpg"), "x");
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {dir.file("odd/my list?.txt"), true},
        {dir.file("odd/a*b"), true},
        {dir.file("odd/fol*der"), true},
        {dir.file("odd/fol*der/sea.jpg"), true}, // a folder with a star on the way
        {dir.file("odd/fol*der/s?a.jpg"), true},
        {dir.file("odd/my list*"), true},
        {dir.file("odd/my list??.txt"), false},
        {dir.file("odd/fol*der/*.png"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(FileExists, RelativePathsAreTakenFromTheWorkingFolder) {
    test::TempDir dir;
    test::writeBytes(dir.file("here.txt"), "x");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_TRUE(FileExists("here.txt"));
    EXPECT_TRUE(FileExists("h*.txt"));
    EXPECT_FALSE(FileExists("there.txt"));
    std::filesystem::current_path(before);
}

} // namespace
} // namespace glimmer
