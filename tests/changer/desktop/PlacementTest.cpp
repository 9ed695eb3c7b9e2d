/*
 * Checks the pieces that decide how a picture is placed and which desktop is reachable: the user's
 * settings file, the memory of a placement that tiling replaced, the search for a running session
 * or sway socket, and the failure raised when no desktop can be reached. The tests touch the real
 * file system, but inside temporary folders that are passed in directly or through XDG_CONFIG_HOME
 * and XDG_STATE_HOME. Many steps build on files left by earlier ones, so the order of the lines
 * within a test matters. The Memory tests go furthest: each simulated run loads the state from
 * disk and saves it again, as separate program starts would.
 */
#include "changer/desktop/GraphicalSession.h"
#include "changer/desktop/PlacementMemory.h"
#include "changer/desktop/PlacementSetting.h"
#include "changer/desktop/UnreachableDesktop.h"

#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace glimmer;
using glimmer::test::readBytes;
using glimmer::test::TempDir;
using glimmer::test::writeBytes;

namespace {

// Spaces around the name and value, letter case and a trailing carriage return do not matter, and
// a final line needs no line break. A later line wins: fill followed by fit gives Fit. An unknown
// word such as zoom, a comment, a longer name or a missing '=' all end in Centre.
TEST(PlacementSetting, TheSettingsFileNamesThePlacement) {
    const struct {
        const char* text;
        Placement expected;
    } cases[] = {
        {"", Placement::Centre},
        {"placement=stretch\n", Placement::Stretch},
        {"placement = fit\n", Placement::Fit},
        {"  Placement=FILL\r\n", Placement::Fill},
        {"placement=center", Placement::Centre},
        {"# placement=fill\n", Placement::Centre},
        {"placement=zoom\n", Placement::Centre},
        {"placementx=fill\nother=1\n", Placement::Centre},
        {"placement=fill\nplacement=fit\n", Placement::Fit},
        {"placement\n", Placement::Centre},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placementFromSettings(c.text), c.expected) << c.text;
}

// The first read has to come before the folder is created, because it shows that a missing file
// gives Centre and not an error.
TEST(PlacementSetting, ReadFromTheUsersConfigFolder) {
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(settingsFilePath(), config.file("glimmerfold/settings"));
    EXPECT_EQ(readPlacementSetting(), Placement::Centre); // no file
    std::filesystem::create_directories(config.file("glimmerfold"));
    writeBytes(config.file("glimmerfold/settings"), "# how pictures sit\nplacement=fill\n");
    EXPECT_EQ(readPlacementSetting(), Placement::Fill);
    unsetenv("XDG_CONFIG_HOME");
}

// GNOME's rule as the memory sees it: "wallpaper" and "none" are replaced, the rest is kept.
std::optional<std::string> gnomeRule(const std::string& value) {
    // An empty result means "leave the desktop's value alone"; a string is the value to write
    // instead.
    if (value == "wallpaper" || value == "none")
        return "centered";
    return std::nullopt;
}

class Memory : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_STATE_HOME", state_.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    // One run: the memory as the run finds it, the value it writes, the memory as it leaves it.
    std::optional<std::string> run(const std::string& key, bool tiled, const std::string& current) {
        // Loading afresh on each call means that nothing passes from one run to the next except
        // through the saved file. The fourth argument below is the value that stands for tiled,
        // and gnomeRule decides when no remembered value applies.
        PlacementMemory memory = PlacementMemory::load();
        auto written = memory.placementFor(key, tiled, current, "wallpaper", gnomeRule);
        memory.save();
        return written;
    }

    // Googletest builds a new fixture for each test, so every test starts with an empty state
    // folder.
    TempDir state_;
};

TEST_F(Memory, ATiledRunIsUndoneByTheNextNormalRun) {
    // The replaced value is stored as the key, a tab and the value. Giving it back in the normal
    // run further down also erases it, which is why the file is then empty.
    EXPECT_EQ(run("gnome", true, "zoom"), "wallpaper");
    EXPECT_EQ(readBytes(state_.file("glimmerfold/placement")), "gnome\tzoom\n");
    // Tiled again: the user's value stays the one to give back.
    EXPECT_EQ(run("gnome", true, "wallpaper"), "wallpaper");
    EXPECT_EQ(run("gnome", false, "wallpaper"), "zoom");
    EXPECT_EQ(readBytes(state_.file("glimmerfold/placement")), "");
    // Spent: the next run finds the user's value and keeps it.
    EXPECT_EQ(run("gnome", false, "zoom"), std::nullopt);
}

TEST_F(Memory, AValueTheUserChoseMeanwhileIsKept) {
    // Tiling remembers "scaled", but the next run finds "spanned" and not "wallpaper", so someone
    // has changed the value since. Nothing is written, and "scaled" is dropped and does not come
    // back later.
    run("gnome", true, "scaled");
    EXPECT_EQ(run("gnome", false, "spanned"), std::nullopt);
    // And the memory of it is gone: a later tile and untile by hand centres.
    EXPECT_EQ(run("gnome", false, "wallpaper"), "centered");
}

TEST_F(Memory, NoPictureIsNotGivenBackAndKeysAreApart) {
    // Tiling replaces "none", yet giving "none" back would hide the new picture, so the untiled
    // run falls back on the rule and gets "centered".
    EXPECT_EQ(run("gnome", true, "none"), "wallpaper");
    EXPECT_EQ(run("gnome", false, "wallpaper"), "centered");
    run("a", true, "zoom");
    run("b", true, "stretched");
    // The keys are undone in the opposite order to show that taking out b leaves the entry of a in
    // place.
    EXPECT_EQ(run("b", false, "wallpaper"), "stretched");
    EXPECT_EQ(run("a", false, "wallpaper"), "zoom");
    EXPECT_EQ(PlacementMemory::load().recalled("a"), std::nullopt);
}

TEST_F(Memory, AStateFolderThatCannotBeMadeIsSilent) {
    // A plain file that takes the folder's name keeps the folder from being created. Loading and
    // saving must both cope with that without throwing, and the tiled value is still returned.
    writeBytes(state_.file("glimmerfold"), "a file, not a folder");
    EXPECT_EQ(run("gnome", true, "zoom"), "wallpaper");
    // Nothing remembered: the rule alone.
    EXPECT_EQ(run("gnome", false, "wallpaper"), "centered");
}

// Leaves a socket file at the path. Closing the descriptor does not remove the file that bind
// created, so the tests get a real socket with nobody listening. The function returns void because
// ASSERT_EQ needs that.
void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds keeps the last zero from address{} as the
    // terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

TEST(GraphicalSession, SeenFromTheRuntimeFolderOrTheSessionRecords) {
    const uid_t me = ::getuid();
    TempDir runtime, records;
    EXPECT_FALSE(graphicalSessionRuns(runtime.path(), records.path(), me));
    EXPECT_FALSE(graphicalSessionRuns("/nonexistent/runtime", "/nonexistent/records", me));

    // A lock file or a plain file of that name is no compositor.
    writeBytes(runtime.file("wayland-0.lock"), "");
    writeBytes(runtime.file("wayland-1"), "");
    // A socket alone is not enough either: its name has to be that of a Wayland display. Only
    // wayland-0, added next, turns the answer to true.
    makeSocket(runtime.file("bus"));
    EXPECT_FALSE(graphicalSessionRuns(runtime.path(), records.path(), me));
    makeSocket(runtime.file("wayland-0"));
    EXPECT_TRUE(graphicalSessionRuns(runtime.path(), records.path(), me));
    // Someone else's socket is not ours.
    EXPECT_FALSE(graphicalSessionRuns(runtime.path(), records.path(), me + 1));

    const std::string uid = std::to_string(me);
    const struct {
        std::string record;
        bool graphical;
    } cases[] = {
        {"UID=" + uid + "\nTYPE=x11\nSTATE=active\n", true},
        {"UID=" + uid + "\nTYPE=wayland\nSTATE=online\n", true},
        {"UID=" + uid + "\nTYPE=tty\nSTATE=active\n", false},
        {"UID=" + uid + "\nTYPE=x11\nSTATE=closing\n", false},
        {"UID=" + std::to_string(me + 1) + "\nTYPE=x11\nSTATE=active\n", false},
    };
    // The other runtime folder now holds wayland-0, which would answer true for every case. With
    // an empty one the result rests on the record alone.
    TempDir empty;
    for (const auto& c : cases) {
        // Reusing the name c1 leaves a single record standing for each case.
        writeBytes(records.file("c1"), c.record);
        EXPECT_EQ(graphicalSessionRuns(empty.path(), records.path(), me), c.graphical) << c.record;
    }
}

// A process whose program is named sway (a copy of sleep), ended with the test.
class StandInSway {
public:
    // The program is copied because Linux takes the name in /proc/PID/comm from the file that is
    // executed, not from the first argument. The wait below polls every millisecond and gives up
    // after about five seconds.
    explicit StandInSway(const std::string& folder) {
        const std::string program = folder + "/sway";
        std::filesystem::copy_file("/bin/sleep", program);
        pid_ = ::fork();
        // If the exec fails, _exit ends the child at once, so it never goes on to run the parent's
        // remaining tests or exit handlers.
        if (pid_ == 0) {
            ::execl(program.c_str(), "sway", "60", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until the exec is done the child still shows the test's name.
        for (int i = 0;
             i < 5000 && readBytes("/proc/" + std::to_string(pid_) + "/comm") != "sway\n"; ++i)
            ::usleep(1000);
    }
    ~StandInSway() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

TEST(GraphicalSession, FindsTheSocketOfTheUsersRunningSway) {
    const uid_t me = ::getuid();
    TempDir runtime, programs;
    const StandInSway sway(programs.path());
    const std::string uid = std::to_string(me), live = std::to_string(sway.pid());
    EXPECT_EQ(swaySocketIn(runtime.path(), me), "");
    EXPECT_EQ(swaySocketIn("/nonexistent/runtime", me), "");
    // No match: a plain file, another user's name, a process that is gone, one that is no
    // sway, a name with more after the digits.
    writeBytes(runtime.file("sway-ipc." + uid + "." + live + ".sock"), "");
    // This socket serves twice. Here its name holds the wrong user id; in the last check, which
    // asks for me + 1, the name fits but the file and the process still belong to the current
    // user.
    makeSocket(runtime.file("sway-ipc." + std::to_string(me + 1) + "." + live + ".sock"));
    makeSocket(runtime.file("sway-ipc." + uid + ".999999999.sock"));
    // The test's own process is alive and belongs to the user, so only its program name rules it
    // out.
    makeSocket(runtime.file("sway-ipc." + uid + "." + std::to_string(::getpid()) + ".sock"));
    makeSocket(runtime.file("sway-ipc." + uid + "." + live + "x.sock"));
    EXPECT_EQ(swaySocketIn(runtime.path(), me), "");
    // The plain file has to go first, since bind fails on a path that already exists.
    std::filesystem::remove(runtime.file("sway-ipc." + uid + "." + live + ".sock"));
    makeSocket(runtime.file("sway-ipc." + uid + "." + live + ".sock"));
    EXPECT_EQ(swaySocketIn(runtime.path(), me),
              runtime.file("sway-ipc." + uid + "." + live + ".sock"));
    // Owned by someone else: not the user's.
    EXPECT_EQ(swaySocketIn(runtime.path(), me + 1), "");
}

TEST(UnreachableDesktop, SaysWhyAndWhatToDoAndKeepsTheKeyFile) {
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    const struct {
        std::string why, text;
    } cases[] = {
        {UnreachableDesktop::waylandWithoutClient(),
         "The wallpaper could not be changed: this Wayland desktop shows a wallpaper only "
         "through swaybg, which is not installed. Install the swaybg package and run "
         "Glimmerfold again."},
        {UnreachableDesktop::sessionOutOfReach(),
         "The wallpaper could not be changed: a desktop session is running, but Glimmerfold was "
         "started without its variables (DISPLAY, WAYLAND_DISPLAY). If it runs as a systemd "
         "user service, run this once in the session: systemctl --user import-environment "
         "DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS"},
    };
    for (const auto& c : cases) {
        UnreachableDesktop desktop(c.why);
        try {
            // Reaching the next line means that store returned normally, which is the error here.
            desktop.store("/pics/Pim.bmp", true);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 5);
            EXPECT_EQ(failure.description(), c.text);
        }
        EXPECT_NO_THROW(desktop.reload("/pics/Pim.bmp", true));
        // The key file holds the picture and the tiling although store threw, so the choice is not
        // lost with the failure.
        EXPECT_EQ(readBytes(config.file("glimmerfold/desktop")),
                  "Wallpaper=/pics/Pim.bmp\nTileWallpaper=1\n");
    }
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
