#include "SwayCommandModel.h"

#include "changer/desktop/SwayDesktop.h"
#include "changer/desktop/SwayPathWord.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace glimmer {
namespace {

// For a background command the fields are "output", the output's name, the path or colour, and the
// mode.
struct Command {
    std::vector<std::string> fields;
};

// What the stand-in client recorded, one entry per command the compositor would run.
std::vector<Command> recorded(const std::string& file) {
    std::vector<Command> commands;
    // Each record ends with byte 0x1e and its fields are separated by zero bytes.
    std::string all = test::readBytes(file);
    std::string::size_type start = 0;
    for (auto end = all.find('\x1e'); end != std::string::npos; end = all.find('\x1e', start)) {
        std::string record = all.substr(start, end - start);
        Command c;
        std::string::size_type from = 0;
        // The last field has no zero byte after it. The count is then huge and substr cuts it to
        // the end of the record, so even an empty record gives one empty field.
        for (auto nul = record.find('\0');; nul = record.find('\0', from)) {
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
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (std::string(FAKE_CLIENT_DIR) + ":" + oldPath_).c_str(), 1);
        setenv("FAKE_SWAYMSG_OUT", out_.c_str(), 1);
        // $HOME is given a value of its own so that a path containing "$HOME" shows whether the
        // compositor's variables leave it alone.
        setenv("FAKE_SWAYMSG_VARS", "$mod=Mod4\n$HOME=/elsewhere", 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("FAKE_SWAYMSG_OUT");
        unsetenv("FAKE_SWAYMSG_VARS");
    }
    void run(const std::string& path, bool tiled, Placement placement = Placement::Centre) {
        // Removes the last run's record, so old commands cannot pass for new ones. Both store and
        // reload follow, and together they must give a single command.
        std::filesystem::remove(out_);
        SwayDesktop desktop(placement);
        desktop.store(path, tiled);
        desktop.reload(path, tiled);
    }

    test::TempDir dir_;
    // Must stay declared after dir_, because its initialiser uses it.
    std::string out_ = dir_.file("commands");
    std::string oldPath_;
};

TEST_F(SwayDesktopTest, AnyFileNameGivesExactlyOneBackgroundCommandForThatPath) {
    // Two substitutions in the paths below would create this file if a shell ever ran them.
    const std::string marker = dir_.file("ran");
    const std::vector<std::string> paths = {
        "/pics/plain.bmp",
        "/pics/semi;colon, comma and spaces.bmp",
        "/pics/\"double\" and 'single' quotes.bmp",
        "/pics/back\\slash\\\"; exec rm -rf ~ ;\".bmp",
        "/pics/two  spaces and\ttab.bmp",
        "/pics/$(touch " + marker + ")`touch " + marker + "`.bmp",
        "/pics/$HOME ${X:-y} ~user *?[a] {a,b} #hash &|<>().bmp",
        "/pics/\\$mod end\\.bmp",
        "/pics/$mod and \\\\$mod.bmp",
        "/pics/caf\xc3\xa9 \xf0\x9f\x98\x80.bmp",
        "/pics/trailing backslash\\",
        "/pics/'\"\";",
        "/pics/;\",;",
        "/pics/\\\"\\\";\\$mod",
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

TEST_F(SwayDesktopTest, NotTiledTakesThePlacementSetting) {
    const struct {
        Placement placement;
        const char* mode;
    } cases[] = {
        {Placement::Centre, "center"},
        {Placement::Stretch, "stretch"},
        {Placement::Fit, "fit"},
        {Placement::Fill, "fill"},
    };
    for (const auto& c : cases) {
        // Each placement is run twice: untiled it picks the mode, tiled it is overruled by "tile".
        run("/pics/a.bmp", false, c.placement);
        auto commands = recorded(out_);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].fields.at(3), c.mode);
        run("/pics/a.bmp", true, c.placement);
        EXPECT_EQ(recorded(out_).at(0).fields.at(3), "tile");
    }
}

// Every name of up to four bytes from the bytes the compositor's readings treat specially
// (sway 1.7's splitter once cut 32 of these 2,800 in two), and longer runs of them, read
// back through the model of the compositor: exactly one command, exactly the path.
TEST(SwayPathWord, EveryShortNameOfSpecialBytesComesBackExactly) {
    const std::string bytes = "\"'\\;, $";
    // Variables of the usual kind; one named "$" or "${..." alone would reach into the word.
    const test::SwayVariables variables = {{"$mod", "Mod4"}, {"$'", "Q"}, {"$glimmer", "G"}};
    // Each round adds one of the seven bytes to the names of the round before. Lengths 1 to 5 give
    // 7 + 49 + 343 + 2,401 + 16,807 = 19,607 names.
    std::vector<std::string> names{""}, all;
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const std::string& name : names)
            for (char c : bytes)
                longer.push_back(name + c);
        names = longer;
        all.insert(all.end(), names.begin(), names.end());
    }
    int wrong = 0;
    for (const std::string& name : all) {
        const std::string path = "/p/" + name;
        const auto commands =
            test::swayCommands("output * bg " + swayPathWord(path) + " center", variables);
        const bool exact = commands.size() == 1 && commands[0].size() == 4 &&
                           commands[0][2] == path && commands[0][3] == "center";
        // Reports the first five names in full and just counts the rest, which keeps a broad
        // failure readable.
        if (!exact && ++wrong <= 5)
            ADD_FAILURE() << "[" << name << "] gives " << commands.size() << " commands";
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SwayCommandModel, SplitsLikeSway17) {
    // The splitter's quirk: after an escaped quote the next backslash escapes nothing, so the
    // quote after it closes the string and the ';' then ends the command. This is the word a
    // plain backslash before every special byte gives for the name '"";.
    EXPECT_EQ(test::swaySplitCommands(R"(bg "\'\"\"\;" center)").size(), 2u);
    // The x ends the first escape, so the next backslash counts again and the string is not closed
    // before the ';'.
    EXPECT_EQ(test::swaySplitCommands(R"(bg "\"x\;" center)").size(), 1u);
    // A line break the compositor receives ends the command.
    EXPECT_EQ(test::swayReceive("a\nb;\n\nc\n"), "a;b;;\nc;");
    // Even escaped: a backslash-newline sent is a backslash-semicolon received.
    EXPECT_EQ(test::swayCommands("output * bg \"/a\\\nb\" center", {}).at(0).at(2), "/a;b");
    // The ';' inside the quotes does not split; the one after them and the comma do.
    EXPECT_EQ(test::swaySplitCommands("a \"x;y\"; b , c").size(), 3u);
    EXPECT_EQ(test::swaySplitWords("output * bg \"a b\" center").size(), 5u);
    EXPECT_EQ(test::swayStripQuotes("\"a\\\"b\""), "a\\\"b");
    // In order: replaced, kept after one backslash, replaced after two, and "$$" reduced to one
    // '$' with the name left alone.
    EXPECT_EQ(test::swayReplaceVariables("$mod \\$mod \\\\$mod $$mod", {{"$mod", "M"}}),
              "M \\$mod \\\\M $mod");
    // Escaped spaces and a bare pair of spaces both come out as two spaces.
    EXPECT_EQ(test::swayExpandPath("/a\\ \\ b"), "/a  b");
    EXPECT_EQ(test::swayExpandPath("/a  b"), "/a  b");
    EXPECT_EQ(test::swayExpandPath("/$(true)"), std::nullopt);
}

TEST_F(SwayDesktopTest, EmptyPathShowsThePlainBackground) {
    // Tiling is asked for but has no effect without a picture: the mode is solid_color.
    run("", true);
    auto commands = recorded(out_);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].fields.at(2), "#000000");
    EXPECT_EQ(commands[0].fields.at(3), "solid_color");
}

TEST_F(SwayDesktopTest, PathWithAZeroByteOrALineBreakIsFailure5AndRunsNothing) {
    // The length is given because a string built from the pointer alone would stop at the zero
    // byte: 6 for "/pics/", 3 for a, zero and b, 4 for ".bmp". A line break is refused because the
    // compositor turns it into ';' even inside quotes, so no quoting could carry it.
    for (const std::string& path : {std::string("/pics/a\0b.bmp", 13), std::string("/pics/a\nb")}) {
        SwayDesktop desktop;
        try {
            desktop.store(path, true);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 5);
        }
        // A reload after the refused store must not send the path either.
        desktop.reload(path, true);
        EXPECT_FALSE(std::filesystem::exists(out_));
    }
}

// The run ends with 0 only when the compositor took the command: a missing client, or one
// that the compositor did not answer (2, as with a socket whose sway is gone) or refused, is
// the message.
TEST_F(SwayDesktopTest, ACommandTheCompositorDidNotTakeIsSaid) {
    const struct {
        const char* client;
        const char* status;
        std::string message;
    } cases[] = {
        {"glimmer-no-such-client", "0", UnreachableDesktop::swayClientMissing()},
        {"swaymsg", "2", UnreachableDesktop::swayRefused(2)},
        {"swaymsg", "1", UnreachableDesktop::swayRefused(1)},
    };
    for (const auto& c : cases) {
        setenv("FAKE_SWAYMSG_STATUS", c.status, 1);
        SwayDesktop desktop(Placement::Centre, c.client);
        EXPECT_NO_THROW(desktop.store("/pics/a.bmp", true));
        try {
            desktop.reload("/pics/a.bmp", true);
            ADD_FAILURE() << c.client << " " << c.status << ": no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 5);
            EXPECT_EQ(f.description(), c.message);
        }
    }
    unsetenv("FAKE_SWAYMSG_STATUS");
    EXPECT_NE(UnreachableDesktop::swayRefused(2).find("SWAYSOCK"), std::string::npos);
}

// Without SWAYSOCK the socket found goes to the client on its command line.
TEST_F(SwayDesktopTest, AFoundSocketIsNamedToTheClient) {
    SwayDesktop desktop(Placement::Centre, "swaymsg", "/run/user/1000/sway-ipc.1000.42.sock");
    desktop.store("/pics/a.bmp", true);
    desktop.reload("/pics/a.bmp", true);
    const auto commands = recorded(out_);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].fields,
              (std::vector<std::string>{"socket", "/run/user/1000/sway-ipc.1000.42.sock"}));
    EXPECT_EQ(commands[1].fields.at(0), "output");
}

} // namespace
} // namespace glimmer
