#include "changer/desktop/PcmanfmDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace glimmer {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The file manager's command line as a stand-in records it (one argument a line), run after
// run, with the mode the desktop holds in its settings file.
class PcmanfmDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
        for (const char* program : {"pcmanfm", "pcmanfm-qt"}) {
            writeBytes(bin_.file(program), "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"" + recorded_ +
                                               "\"\nexit ${FAKE_STATUS:-0}\n");
            ::chmod(bin_.file(program).c_str(), 0755);
        }
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin_.path() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
    }
    // One run with the desktop's settings file holding `mode` ("" for no such line); the
    // arguments the program got.
    std::string run(const PcmanfmDesktop::Flavour& flavour, const std::string& mode, bool tiled,
                    const std::string& path = "/pics/a b.bmp") {
        const std::string settings =
            config_.file(flavour.program + "/LXDE/" + flavour.settingsFile);
        std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
        writeBytes(settings, "[*]\n" + (mode.empty() ? "" : flavour.modeKey + "=" + mode + "\n"));
        PcmanfmDesktop desktop(flavour, "LXDE");
        std::filesystem::remove(recorded_);
        desktop.store(path, tiled);
        desktop.reload(path, tiled);
        return readBytes(recorded_);
    }

    TempDir config_, state_, bin_;
    std::string recorded_ = bin_.file("args"), oldPath_;
};

TEST_F(PcmanfmDesktopTest, TiledRunsAreUndoneAndTheUsersModeIsKept) {
    const std::string picture = "--profile\nLXDE\n--set-wallpaper\n/pics/a b.bmp\n";
    const auto& lxde = PcmanfmDesktop::lxde;
    // The user's own mode is kept; tiled is undone to what it replaced.
    EXPECT_EQ(run(lxde, "crop", false), picture);
    EXPECT_EQ(run(lxde, "crop", true), picture + "--wallpaper-mode\ntile\n");
    EXPECT_EQ(run(lxde, "tile", false), picture + "--wallpaper-mode\ncrop\n");
    // Without a memory, tiled or no picture becomes centred; so does the program's default
    // (no picture) when its file has no mode line.
    EXPECT_EQ(run(lxde, "tile", false), picture + "--wallpaper-mode\ncenter\n");
    EXPECT_EQ(run(lxde, "color", false), picture + "--wallpaper-mode\ncenter\n");
    EXPECT_EQ(run(lxde, "", false), picture + "--wallpaper-mode\ncenter\n");
    // LXQt's default shows a picture (stretched): kept, and given back after a tiled run.
    const auto& lxqt = PcmanfmDesktop::lxqt;
    EXPECT_EQ(run(lxqt, "", false), picture);
    EXPECT_EQ(run(lxqt, "", true), picture + "--wallpaper-mode\ntile\n");
    EXPECT_EQ(run(lxqt, "tile", false), picture + "--wallpaper-mode\nstretch\n");
    EXPECT_EQ(run(lxqt, "none", false), picture + "--wallpaper-mode\ncenter\n");
    // No picture: the plain colour.
    EXPECT_EQ(run(lxqt, "zoom", false, ""), "--profile\nLXDE\n--wallpaper-mode\ncolor\n");
}

TEST_F(PcmanfmDesktopTest, ADesktopThatDoesNotTakeThePictureIsSaid) {
    setenv("FAKE_STATUS", "3", 1);
    try {
        run(PcmanfmDesktop::lxde, "center", false);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
        EXPECT_EQ(failure.description(), UnreachableDesktop::desktopProgramRefused("pcmanfm", 3));
    }
    unsetenv("FAKE_STATUS");
    EXPECT_NE(UnreachableDesktop::desktopProgramRefused("pcmanfm", 3).find("pcmanfm --desktop"),
              std::string::npos);
}

} // namespace
} // namespace glimmer
