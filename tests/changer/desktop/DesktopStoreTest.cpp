/*
 * Checks what the desktop backends leave on disk and the arithmetic behind placing a picture. The
 * key file tests point XDG_CONFIG_HOME at a temporary folder, store through a backend and compare
 * the file's raw bytes, so order, quoting and line ends all count. The lock test probes from a
 * second open of the lock file while a store is pending its reload. The path, placement and
 * sampling tests call plain functions with tables of worked numbers and need no desktop.
 */
#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/LockedDesktop.h"
#include "changer/desktop/PathForDesktop.h"
#include "changer/desktop/Placement.h"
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

// GoogleTest builds a new fixture object for each test, so each test gets an empty config folder
// and no key file left by an earlier one. Backends have to run between SetUp and TearDown, while
// the variable points there.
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
    // One object serves all four cases, so each store has to replace the whole file. The last case
    // is shorter than the one before it, and leftover bytes would show up in the exact comparison.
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
    // Written as it is, the first path would end the Wallpaper line early and smuggle in a
    // TileWallpaper line of its own. The carriage return is refused in the same way.
    for (const char* path : {"/pics/a\nTileWallpaper=0", "/pics/b\r.bmp"}) {
        try {
            desktop.store(path, false);
            ADD_FAILURE() << "stored " << path;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 5);
        }
    }
    // The refusal has to come before the file is opened for writing, or the earlier picture would
    // be lost along with the bad path.
    EXPECT_EQ(readBytes(keyFile()), "Wallpaper=/pics/old.bmp\nTileWallpaper=1\n");
}

TEST_F(KeyFile, AWriteThatFailsIsSilent) {
    // The folder for the key file cannot be made: a plain file stands where it should be.
    test::writeBytes(config_.file("glimmerfold"), "not a folder");
    EXPECT_NO_THROW(KeyFileDesktop().store("/pics/Pim.bmp", true));
    EXPECT_EQ(readBytes(config_.file("glimmerfold")), "not a folder");
}

TEST_F(KeyFile, AZeroByteIsFailure5InEveryBackend) {
    // The length is given because construction from a bare literal would stop at the zero byte and
    // yield "/pics/a". The 13 counts 7 bytes before the zero, the zero itself and 5 after it.
    const std::string path("/pics/a\0b.bmp", 13);
    const auto backends = [] {
        std::vector<std::pair<std::string, std::unique_ptr<Desktop>>> all;
        // Each name is looked up and dereferenced without a check, so this list may hold only
        // names that desktopKindNamed knows. The backends are added one by one because a
        // unique_ptr cannot be copied out of an initializer list.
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
    // The config folder started empty, so a key file here would mean that some backend wrote
    // before it looked at the path.
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
}

TEST_F(KeyFile, StoreAndReloadOfOneRunHoldTheLock) {
    TempDir runtime;
    // Has to be set before the store, so that the lock file lands in the folder where the probe
    // looks for it.
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    const auto otherRunGetsTheLock = [&] {
        // Opened without O_CREAT, so a successful probe also shows that the store made the file.
        const int fd = ::open(runtime.file("glimmerfold/settings.lock").c_str(), O_RDWR);
        // A flock belongs to the open file, not to the process, so a second open in this same
        // process competes just as another run would. LOCK_NB matters: a blocking call would wait
        // forever for a lock that this very thread holds.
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
    // In the root folder the prefix is empty, giving "/y.bmp" and not "//y.bmp". The path is
    // joined but not normalised: from "/home/u", "./y.bmp" becomes "/home/u/./y.bmp".
    EXPECT_EQ(absoluteBitmapPath("y.bmp"), (cwd == "/" ? "" : cwd) + "/y.bmp");
    EXPECT_EQ(absoluteBitmapPath("./y.bmp"), (cwd == "/" ? "" : cwd) + "/./y.bmp");
}

TEST(Placement, TiledAlwaysTilesAndCentredOnlyReplacesTiledOrNone) {
    const struct {
        bool tiled;
        std::string current;
        // An empty optional means the current placement is left alone, as with "zoom" when the
        // picture is not tiled.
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
    // The comparison asks the file system whether both names lead to one file, which is why a real
    // file is written first.
    EXPECT_TRUE(
        std::filesystem::equivalent(dir.file("Pim.bmp"), otherSpelling(dir.file("Pim.bmp"))));
}

TEST(PicturePlacement, EachPlacementOnAMonitor) {
    const PixelRect hd{0, 0, 1920, 1080};
    const PixelRect right{1920, 0, 1280, 1024}; // a second monitor beside the first
    // Centre halves the difference: (1920 - 3000) / 2 = -540. An odd difference rounds toward
    // zero, so 3 on 2 gives 0, not -1. Fit takes the smaller scale: 4000x3000 at height 1080 is
    // 1440 wide, leaving (1920 - 1440) / 2 = 240 at each side. Fill takes the larger: 37x23 at
    // height 1024 is 1647 wide, and 1920 + (1280 - 1647) / 2 gives 1737. The monitor's own origin
    // is added last.
    const struct {
        Placement placement;
        int w, h;
        PixelRect monitor, expected;
    } cases[] = {
        // Centre: its own size, in the middle; a larger picture reaches past on every side
        {Placement::Centre, 100, 50, hd, {910, 515, 100, 50}},
        {Placement::Centre, 1920, 1080, hd, {0, 0, 1920, 1080}},
        {Placement::Centre, 3000, 2000, hd, {-540, -460, 3000, 2000}},
        {Placement::Centre, 2000, 10, hd, {-40, 535, 2000, 10}},
        {Placement::Centre, 3, 3, {0, 0, 2, 2}, {0, 0, 3, 3}},
        {Placement::Centre, 100, 50, right, {2510, 487, 100, 50}},
        // Stretch: the monitor, whatever the shape
        {Placement::Stretch, 100, 50, hd, hd},
        {Placement::Stretch, 4000, 3000, right, right},
        // Fit: whole, as large as fits, bars on the sides that are left
        {Placement::Fit, 4000, 3000, hd, {240, 0, 1440, 1080}},
        {Placement::Fit, 100, 10, hd, {0, 444, 1920, 192}},
        {Placement::Fit, 16, 9, hd, hd},
        {Placement::Fit, 4000, 3000, right, {1920, 32, 1280, 960}},
        {Placement::Fit, 1, 1000, hd, {959, 0, 1, 1080}}, // never thinner than a pixel
        // Fill: covers the monitor, the rest cut away evenly
        {Placement::Fill, 4000, 3000, hd, {0, -180, 1920, 1440}},
        {Placement::Fill, 100, 10, hd, {-4440, 0, 10800, 1080}},
        {Placement::Fill, 37, 23, right, {1737, 0, 1647, 1024}},
    };
    for (const auto& c : cases) {
        const PixelRect p = placedRect(c.placement, c.w, c.h, c.monitor);
        EXPECT_EQ(p, c.expected) << static_cast<int>(c.placement) << " " << c.w << "x" << c.h
                                 << ": " << p.x << "," << p.y << " " << p.width << "x" << p.height;
    }
}

TEST(PicturePlacement, NearestSourceSamplesPixelCentres) {
    // doubling repeats each pixel twice; halving takes every second one, starting at 1
    EXPECT_EQ((std::vector<int>{nearestSource(0, 4, 2), nearestSource(1, 4, 2),
                                nearestSource(2, 4, 2), nearestSource(3, 4, 2)}),
              (std::vector<int>{0, 0, 1, 1}));
    // The centre of target pixel 0 lies at 0.5, which is 0.5 * 4 / 2 = 1 in the source; pixel 1
    // gives 1.5 * 2 = 3.
    EXPECT_EQ((std::vector<int>{nearestSource(0, 2, 4), nearestSource(1, 2, 4)}),
              (std::vector<int>{1, 3}));
    // three to five: 0 0 1 2 2
    std::vector<int> five;
    // The centres fall at 0.3, 0.9, 1.5, 2.1 and 2.7 in the source, and rounding down gives the
    // expected row.
    for (int i = 0; i < 5; ++i)
        five.push_back(nearestSource(i, 5, 3));
    EXPECT_EQ(five, (std::vector<int>{0, 0, 1, 2, 2}));
    // huge sizes do not overflow
    EXPECT_EQ(nearestSource(65534, 65535, 65535), 65534);
}

TEST(X11Desktop, WithoutADisplayReloadIsQuietAndStoreWritesTheKeyFile) {
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, since the pointer from getenv need not stay valid once the
    // environment changes. The null check on the pointer later tells an unset DISPLAY from an
    // empty one.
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
