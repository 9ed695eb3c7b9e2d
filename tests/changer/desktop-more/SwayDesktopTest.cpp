#include "changer/desktop/SwayDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace glimmer {
namespace {

struct Command {
    std::vector<std::string> fields;
};

// What the stand-in client recorded, one entry per command the compositor would run.
std::vector<Command> recorded(const std::string& file) {
    // A record ends with byte 0x1e and its fields are parted by zero bytes, so a path with spaces,
    // quotes or newlines comes back whole. "output\0*\0/a.bmp\0tile\x1e" gives one command of four
    // fields. Text after the last 0x1e is dropped.
    std::vector<Command> commands;
    std::string all = test::readBytes(file);
    std::string::size_type start = 0;
    for (auto end = all.find('\x1e'); end != std::string::npos; end = all.find('\x1e', start)) {
        std::string record = all.substr(start, end - start);
        Command c;
        std::string::size_type from = 0;
        for (auto nul = record.find('\0');; nul = record.find('\0', from)) {
            // On the last field nul is npos, and substr clamps the huge count to the end of the
            // record. An empty record therefore still gives one empty field.
            c.fields.push_back(record.substr(from, nul - from));
            if (nul == std::string::npos)
                break;
            from = nul + 1;
        }
        commands.push_back(c);
        start = end + 1;
    }
    return commands;
}

class SwayDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A std::string can't be built from a null pointer, so an unset PATH is kept as an empty
        // string.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (std::string(FAKE_SWAYMSG_DIR) + ":" + oldPath_).c_str(), 1);
        setenv("FAKE_SWAYMSG_OUT", out_.c_str(), 1);
        // Paths below contain $mod and $HOME; with both defined here, an unescaped one could be
        // replaced and the comparison would fail.
        setenv("FAKE_SWAYMSG_VARS", "$mod=Mod4\n$HOME=/elsewhere", 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("FAKE_SWAYMSG_OUT");
        unsetenv("FAKE_SWAYMSG_VARS");
    }
    void run(const std::string& path, bool tiled) {
        // Drops the previous run's records, so that a count of one speaks for this run alone.
        std::filesystem::remove(out_);
        SwayDesktop desktop;
        desktop.store(path, tiled);
        desktop.reload(path, tiled);
    }

    test::TempDir dir_;
    // Initialised from dir_, so it must stay declared after it.
    std::string out_ = dir_.file("commands");
    std::string oldPath_;
};

TEST_F(SwayDesktopTest, AnyFileNameGivesExactlyOneBackgroundCommandForThatPath) {
    // One path embeds touch commands for this file; if a shell ever expanded them, it would exist
    // at the end.
    const std::string marker = dir_.file("ran");
    const std::vector<std::string> paths = {
        "/pics/plain.bmp",
        "/pics/semi;colon, comma and spaces.bmp",
        "/pics/\"double\" and 'single' quotes.bmp",
        "/pics/back\\slash\\\"; exec rm -rf ~ ;\".bmp",
        "/pics/two  spaces and\ttab.bmp",
        "/pics/new\nline.bmp",
        "/pics/$(touch " + marker + ")`touch " + marker + "`.bmp",
        "/pics/$HOME ${X:-y} ~user *?[a] {a,b} #hash &|<>().bmp",
        "/pics/\\$mod end\\.bmp",
        "/pics/$mod and \\\\$mod.bmp",
        "/pics/caf\xc3\xa9 \xf0\x9f\x98\x80.bmp",
        "/pics/trailing backslash\\",
    };
    for (const std::string& path : paths) {
        for (bool tiled : {true, false}) {
            SCOPED_TRACE(path);
            run(path, tiled);
            auto commands = recorded(out_);
            ASSERT_EQ(commands.size(), 1u);
            ASSERT_EQ(commands[0].fields.size(), 4u);
            EXPECT_EQ(commands[0].fields[0], "output");
            EXPECT_EQ(commands[0].fields[1], "*");
            EXPECT_EQ(commands[0].fields[2], path);
            EXPECT_EQ(commands[0].fields[3], tiled ? "tile" : "center");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(SwayDesktopTest, RelativePathIsTakenAgainstTheWorkingDirectory) {
    auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    run("sub dir/wall.bmp", true);
    std::filesystem::current_path(here);
    auto commands = recorded(out_);
    ASSERT_EQ(commands.size(), 1u);
    // The working directory is reported with symbolic links resolved, so the expected path is
    // built from the canonical form of the temporary directory.
    EXPECT_EQ(commands[0].fields.at(2),
              std::filesystem::canonical(dir_.path()).string() + "/sub dir/wall.bmp");
}

TEST_F(SwayDesktopTest, EmptyPathShowsThePlainBackground) {
    run("", true);
    auto commands = recorded(out_);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].fields.at(2), "#000000");
    EXPECT_EQ(commands[0].fields.at(3), "solid_color");
}

TEST_F(SwayDesktopTest, PathWithAZeroByteIsFailure5AndRunsNothing) {
    // The length is explicit because the plain constructor would stop at the zero byte and leave
    // "/pics/a".
    std::string path("/pics/a\0b.bmp", 13);
    SwayDesktop desktop;
    try {
        desktop.store(path, true);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 5);
    }
    desktop.reload(path, true);
    EXPECT_FALSE(std::filesystem::exists(out_));
}

TEST_F(SwayDesktopTest, MissingClientIsQuiet) {
    SwayDesktop desktop("glimmer-no-such-client");
    EXPECT_NO_THROW(desktop.store("/pics/a.bmp", true));
    EXPECT_NO_THROW(desktop.reload("/pics/a.bmp", true));
}

} // namespace
} // namespace glimmer
