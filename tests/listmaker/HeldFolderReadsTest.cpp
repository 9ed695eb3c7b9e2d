#include "listmaker/browse/HeldFolderReads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace glimmer {
namespace {

using ::testing::ElementsAre;

// A walk's moves as the lists make them, over folders that exist only here.
class Held : public ::testing::Test {
protected:
    HeldFolderReads reads{[this](const std::string& folder) {
        ++fromDisk[folder];
        return FolderReader::Both{{"sub"}, {folder + ".jpg"}};
    }};
    std::map<std::string, int> fromDisk;
};

TEST_F(Held, EachFolderIsReadOnceWhileHeldAndWhatIsBelowGoesOnTheWayBack) {
    reads.hold(true);
    const char* moves[] = {"/a", "/a", "/a/b", "/a/b", "/a/b/c", "/a/b", "/a", "/a/d", "/a"};
    for (const char* folder : moves) {
        EXPECT_THAT(reads.read(folder, EntryKind::Files),
                    ElementsAre(std::string(folder) + ".jpg"));
        EXPECT_THAT(reads.read(folder, EntryKind::Folders), ElementsAre("sub"));
    }
    EXPECT_EQ(fromDisk,
              (std::map<std::string, int>{{"/a", 1}, {"/a/b", 1}, {"/a/b/c", 1}, {"/a/d", 1}}));
    EXPECT_EQ(reads.heldReads(), 4);
    // Back in /a: nothing below it is kept; a name that only starts like it stays.
    reads.read("/ab", EntryKind::Files);
    reads.read("/a", EntryKind::Files);
    EXPECT_EQ(reads.kept(), 2u);
    reads.read("/", EntryKind::Files);
    EXPECT_EQ(reads.kept(), 1u);
    reads.hold(false);
    EXPECT_EQ(reads.kept(), 0u);
    EXPECT_FALSE(reads.holding());
}

} // namespace
} // namespace glimmer
