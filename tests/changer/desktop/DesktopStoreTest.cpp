#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/LockedDesktop.h"
#include "changer/desktop/PathForDesktop.h"
#include "changer/desktop/X11Desktop.h"

#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace glimmer;
using glimmer::test::readBytes;
using glimmer::test::TempDir;

namespace {

class KeyFile : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    std::string keyFile() const { return config_.file("glimmerfold/desktop"); }

    TempDir config_;
};

TEST_F(KeyFile, HoldsExactlyTheTwoLines) {
    const struct {
        std::string path;
        bool tiled;
        std::string expected;
    } cases[] = {
        {"/pics/Pim.bmp", true, "Wallpaper=/pics/Pim.bmp\nTileWallpaper=1\n"},
        {"/pics/Pim.bmp", false, "Wallpaper=/pics/Pim.bmp\nTileWallpaper=0\n"},
        // bytes as they are: spaces, '=', a Latin-1 byte, no quoting
        {"/a b/x=y \xe9.bmp", false, "Wallpaper=/a b/x=y \xe9.bmp\nTileWallpaper=0\n"},
        {"", true, "Wallpaper=\nTileWallpaper=1\n"},
    };
    KeyFileDesktop desktop;
    for (const auto& c : cases) {
        desktop.store(c.path, c.tiled);
        desktop.reload(c.path, c.tiled);
        EXPECT_EQ(readBytes(keyFile()), c.expected) << c.path;
    }
}

TEST_F(KeyFile, ALineBreakIsFailure5AndKeepsTheLastFile) {
    KeyFileDesktop desktop;
    desktop.store("/pics/old.bmp", true);
    for (const char* path : {"/pics/a\nTileWallpaper=0", "/pics/b\r.bmp"}) {
        try {
            desktop.store(path, false);
            ADD_FAILURE() << "stored " << path;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 5);
        }
    }
    EXPECT_EQ(readBytes(keyFile()), "Wallpaper=/pics/old.bmp\nTileWallpaper=1\n");
}

TEST_F(KeyFile, AWriteThatFailsIsSilent) {
    // The folder for the key file cannot be made: a plain file stands where it should be.
    test::writeBytes(config_.file("glimmerfold"), "not a folder");
    EXPECT_NO_THROW(KeyFileDesktop().store("/pics/Pim.bmp", true));
    EXPECT_EQ(readBytes(config_.file("glimmerfold")), "not a folder");
}

TEST_F(KeyFile, AZeroByteIsFailure5InEveryBackend) {
    const std::string path("/pics/a\0b.bmp", 13);
    const auto backends = [] {
        std::vector<std::pair<std::string, std::unique_ptr<Desktop>>> all;
        for (const char* name :
             {"gnome", "mate", "cinnamon", "xfce", "kde", "sway", "wlroots", "x11", "none"})
            all.emplace_back(name, makeDesktop(*desktopKindNamed(name)));
        return all;
    }();
    for (const auto& [name, desktop] : backends) {
        try {
            desktop->store(path, false);
            ADD_FAILURE() << name << " stored a path with a zero byte";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 5) << name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
}

TEST_F(KeyFile, StoreAndReloadOfOneRunHoldTheLock) {
    TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    const auto otherRunGetsTheLock = [&] {
        const int fd = ::open(runtime.file("glimmerfold/settings.lock").c_str(), O_RDWR);
        const bool got = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        return got;
    };
    LockedDesktop desktop(std::make_unique<KeyFileDesktop>());
    desktop.store("/pics/Pim.bmp", true);
    EXPECT_FALSE(otherRunGetsTheLock());
    desktop.reload("/pics/Pim.bmp", true);
    EXPECT_TRUE(otherRunGetsTheLock());
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(BitmapPath, OnlyRelativePathsChange) {
    EXPECT_EQ(absoluteBitmapPath(""), "");
    EXPECT_EQ(absoluteBitmapPath("/x/../y.bmp"), "/x/../y.bmp");
    const std::string cwd = std::filesystem::current_path().native();
    EXPECT_EQ(absoluteBitmapPath("y.bmp"), (cwd == "/" ? "" : cwd) + "/y.bmp");
    EXPECT_EQ(absoluteBitmapPath("./y.bmp"), (cwd == "/" ? "" : cwd) + "/./y.bmp");
}

TEST(Placement, TiledAlwaysTilesAndCentredOnlyReplacesTiledOrNone) {
    const struct {
        bool tiled;
        std::string current;
        std::optional<std::string> expected;
    } cases[] = {
        {true, "wallpaper", "wallpaper"},   {true, "zoom", "wallpaper"},
        {true, "none", "wallpaper"},        {true, "centered", "wallpaper"},
        {false, "wallpaper", "centered"},   {false, "none", "centered"},
        {false, "zoom", std::nullopt},      {false, "scaled", std::nullopt},
        {false, "stretched", std::nullopt}, {false, "spanned", std::nullopt},
        {false, "centered", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GSettingsDesktop::placementFor(c.tiled, c.current), c.expected)
            << c.tiled << " " << c.current;
}

TEST(Placement, OtherSpellingNamesTheSameFile) {
    EXPECT_EQ(otherSpelling("/home/u/Pim.bmp"), "/home/u/./Pim.bmp");
    EXPECT_EQ(otherSpelling("/Pim.bmp"), "/./Pim.bmp");
    TempDir dir;
    test::writeBytes(dir.file("Pim.bmp"), "x");
    EXPECT_TRUE(
        std::filesystem::equivalent(dir.file("Pim.bmp"), otherSpelling(dir.file("Pim.bmp"))));
}

TEST(CentredPlacement, SmallShowsWholeLargeShowsItsMiddle) {
    const struct {
        int w, h, sw, sh;
        CentredPlacement expected;
    } cases[] = {
        {100, 50, 1920, 1080, {0, 0, 100, 50, 910, 515}},
        {1920, 1080, 1920, 1080, {0, 0, 1920, 1080, 0, 0}},
        {3000, 2000, 1920, 1080, {540, 460, 1920, 1080, 0, 0}},
        // wider but lower than the screen: the middle columns, all rows
        {2000, 10, 1920, 1080, {40, 0, 1920, 10, 0, 535}},
        {1, 1, 2, 2, {0, 0, 1, 1, 0, 0}},
        {3, 3, 2, 2, {0, 0, 2, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto p = centredPlacement(c.w, c.h, c.sw, c.sh);
        const auto& e = c.expected;
        EXPECT_EQ(std::tie(p.sourceX, p.sourceY, p.width, p.height, p.targetX, p.targetY),
                  std::tie(e.sourceX, e.sourceY, e.width, e.height, e.targetX, e.targetY))
            << c.w << "x" << c.h << " on " << c.sw << "x" << c.sh;
    }
}

TEST(X11Desktop, WithoutADisplayReloadIsQuietAndStoreWritesTheKeyFile) {
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    X11Desktop desktop;
    desktop.store("/pics/Pim.bmp", true);
    EXPECT_NO_THROW(desktop.reload("/pics/Pim.bmp", true));
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(readBytes(config.file("glimmerfold/desktop")),
              "Wallpaper=/pics/Pim.bmp\nTileWallpaper=1\n");
}

} // namespace
