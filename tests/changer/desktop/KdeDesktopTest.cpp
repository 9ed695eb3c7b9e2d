// GIO before Qt: Qt defines "signals" as a word of its own.
#include <gio/gio.h>

#include "DesktopTestTools.h"

#include "changer/desktop/JsStringLiteral.h"
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace glimmer {
namespace {

// Runs the program instead of looking for it on the path, so a node that is there but cannot start
// counts as missing too. Callers skip the test in that case, they don't fail it.
bool haveNode() {
    return test::runProgram({"node", "--version"}).exitCode == 0;
}

// Two lowercase digits per byte, high half first, is also what Node's toString('hex') prints, so
// the two strings can be compared directly. The loop variable is unsigned because a signed 0xe9
// would be negative and shift to an index before the table; as it stands 0xe9 gives "e9".
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(JsStringLiteralTest, TheScriptReadsBackExactlyTheText) {
    if (!haveNode())
        GTEST_SKIP() << "needs node";
    // Holds bytes 0x01 to 0x1f. The zero byte is left out.
    std::string controls;
    for (int c = 1; c < 0x20; ++c)
        controls += static_cast<char>(c);
    // An empty expected field means the text must come back unchanged. The two differ in content
    // in the last case alone: a lone 0xe9 is not UTF-8 and comes back as the replacement
    // character, bytes ef bf bd.
    struct Case {
        std::string text, expected;
    };
    // A hex escape in C++ swallows as many hex digits as follow it, so the literal has to be split
    // before "end", or its 'e' would join \xa9.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\"quote\" 'single' back\\slash \\\" \\u0041 ${x} `tick`", ""},
        {controls + "\x7f", ""},
        {"line\xe2\x80\xa8"
         "para\xe2\x80\xa9"
         "end",
         ""},
        {"</script><!-- -->", ""},
        {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80", ""},
        {"bad \xe9 byte", "bad \xef\xbf\xbd byte"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.text));
        // Node evaluates the literal and prints the UTF-8 bytes of the result as hex, so control
        // characters and line separators cannot be altered or misread on the way back.
        std::string program = "process.stdout.write(Buffer.from(" + jsStringLiteral(c.text) +
                              ", 'utf8').toString('hex'));\n";
        test::writeBytes(dir.file("t.js"), program);
        auto r = test::runProgram({"node", dir.file("t.js")});
        // A literal that breaks the script's syntax makes node exit with an error, which stops the
        // test here, before output is compared.
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, hex(c.expected.empty() ? c.text : c.expected));
    }
}

// The fake Plasma shell runs on a bus of this test program's own.
class KdeDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        state_ = std::make_unique<test::TempDir>();
        setenv("XDG_STATE_HOME", state_->path().c_str(), 1);
        bus_ = std::make_unique<test::PrivateBus>();
    }
    static void TearDownTestSuite() {
        bus_.reset();
        state_.reset();
    }
    void SetUp() override {
        if (!bus_->started() || !haveNode())
            GTEST_SKIP() << "needs dbus-daemon and node";
        startShellWithDesktops(2, 2);
    }
    void TearDown() override { shell_.reset(); }

    // The scripts that write (the shell is also asked for its desktops and what they hold).
    std::vector<std::string> scripts() const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(dir_.file("scripts")))
            return out;
        std::string all = test::readBytes(dir_.file("scripts"));
        for (std::string::size_type start = 0, nul;
             (nul = all.find('\0', start)) != std::string::npos; start = nul + 1)
            if (all.substr(start, nul - start).find("writeConfig") != std::string::npos)
                out.push_back(all.substr(start, nul - start));
        return out;
    }
    // Runs the script against the stand-in scripting API: two desktops with these fill modes.
    QJsonArray evaluate(const std::string& script, int mode1, int mode2) const {
        test::writeBytes(dir_.file("script.js"), script);
        auto r = test::runProgram({"node", std::string(GLIMMER_TEST_DIR) + "/plasma-api.js",
                                   dir_.file("script.js"), std::to_string(mode1),
                                   std::to_string(mode2)});
        EXPECT_EQ(r.exitCode, 0) << script;
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out))
            .object()["desktops"]
            .toArray();
    }
    // A shell that runs every script against desktops kept in a state file, for runs that
    // follow one another.
    void startShellWithDesktops(int mode1, int mode2) {
        startShell(
            "[{\"Wallpaper/org.kde.image/General\": {\"FillMode\": " + std::to_string(mode1) +
            "}}, {\"Wallpaper/org.kde.image/General\": {\"FillMode\": " + std::to_string(mode2) +
            "}}]");
    }
    // A shell whose state file (plasma-api.js) starts as given.
    void startShell(const std::string& state) {
        shell_.reset();
        std::filesystem::remove(dir_.file("scripts"));
        test::writeBytes(dir_.file("desktops.json"), state);
        shell_ = std::make_unique<test::Helper>(std::vector<std::string>{
            FAKE_PLASMA_SHELL, dir_.file("scripts"),
            std::string(GLIMMER_TEST_DIR) + "/plasma-api.js", dir_.file("desktops.json")});
        ASSERT_TRUE(shell_->ready());
    }
    // The desktops' settings as the shell keeps them.
    QJsonArray desktopsNow() const {
        const auto state = QJsonDocument::fromJson(
            QByteArray::fromStdString(test::readBytes(dir_.file("desktops.json"))));
        return state.isArray() ? state.array() : state.object()["desktops"].toArray();
    }
    std::vector<int> fillModes() const {
        std::vector<int> modes;
        for (const QJsonValue& d : desktopsNow())
            modes.push_back(
                d.toObject()["Wallpaper/org.kde.image/General"].toObject()["FillMode"].toInt());
        return modes;
    }
    std::string imageNow() const {
        return pathOf(
            desktopsNow()[0].toObject()["Wallpaper/org.kde.image/General"].toObject()["Image"]);
    }
    static std::string pathOf(const QJsonValue& uri) {
        gchar* path = g_filename_from_uri(uri.toString().toUtf8().constData(), nullptr, nullptr);
        std::string out = path ? path : "<not a file URI>";
        g_free(path);
        return out;
    }

    // Static because the whole suite shares them; the two members below are new for each test, as
    // GoogleTest builds a fixture object per test.
    static std::unique_ptr<test::TempDir> state_;
    static std::unique_ptr<test::PrivateBus> bus_;
    test::TempDir dir_;
    std::unique_ptr<test::Helper> shell_;
};

std::unique_ptr<test::TempDir> KdeDesktopTest::state_;
std::unique_ptr<test::PrivateBus> KdeDesktopTest::bus_;

TEST_F(KdeDesktopTest, EveryDesktopGetsExactlyThePathWhateverItsName) {
    struct Case {
        std::string path;
        bool tiled;
        int mode1, mode2;   // fill modes before
        int after1, after2; // and after
    };
    const std::vector<Case> cases = {
        {"/pics/it's a \"quote\", a back\\slash\nand a new line.bmp", true, 2, 6, 3, 3},
        {"/pics/it's a \"quote\", a back\\slash\nand a new line.bmp", false, 3, 1, 6, 1},
        {"/pics/\");desktops()[0].wallpaperPlugin=\"x\";(\"\xe2\x80\xa8"
         "</script>.bmp",
         false, 2, 0, 2, 0},
        {"/pics/caf\xc3\xa9"
         " %41 \xf0\x9f\x98\x80 #?.bmp",
         true, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove(dir_.file("scripts"));
        // Each case against desktops of its own: nothing remembered from the last one.
        std::filesystem::remove_all(state_->file("glimmerfold"));
        KdeDesktop().store(c.path, c.tiled);
        auto received = scripts();
        ASSERT_EQ(received.size(), 1u);
        QJsonArray desktops = evaluate(received[0], c.mode1, c.mode2);
        ASSERT_EQ(desktops.size(), 2);
        const int after[] = {c.after1, c.after2};
        for (int i = 0; i < 2; ++i) {
            QJsonObject d = desktops[i].toObject();
            EXPECT_EQ(d["plugin"].toString(), "org.kde.image");
            EXPECT_EQ(pathOf(d["config"].toObject()["Image"]), c.path);
            EXPECT_EQ(d["config"].toObject()["FillMode"].toInt(), after[i]);
            // The same file under another name first, so that an unchanged path still shows.
            std::vector<std::string> images;
            for (const QJsonValue& w : d["writes"].toArray())
                if (w.toArray()[1].toString() == "Image")
                    images.push_back(pathOf(w.toArray()[2]));
            ASSERT_EQ(images.size(), 2u);
            EXPECT_NE(images[0], c.path);
            EXPECT_EQ(std::filesystem::path(images[0]).lexically_normal(), c.path);
            for (const QJsonValue& w : d["writes"].toArray())
                EXPECT_EQ(w.toArray()[0].toString(), "Wallpaper/org.kde.image/General");
        }
    }
}

// An empty path is written once as an empty Image, without the extra write under another name that
// a real path gets.
TEST_F(KdeDesktopTest, EmptyPathShowsNoPicture) {
    KdeDesktop().store("", false);
    auto received = scripts();
    ASSERT_EQ(received.size(), 1u);
    QJsonObject none = evaluate(received[0], 3, 1)[0].toObject();
    EXPECT_EQ(none["config"].toObject()["Image"].toString(), "");
    EXPECT_EQ(none["writes"].toArray().size(), 2); // FillMode 3 -> 6, then the empty Image
}

// Each store uses a new KdeDesktop, so what was remembered has to survive outside the object. It
// is not in the desktops file either, since that is rewritten between runs.
TEST_F(KdeDesktopTest, ATiledRunGivesTheUsersFillModeBackUnlessTheUserChangedIt) {
    startShellWithDesktops(1, 0); // fit, stretch
    KdeDesktop().store("/pics/a.bmp", true);
    EXPECT_EQ(fillModes(), (std::vector<int>{3, 3}));
    KdeDesktop().store("/pics/a.bmp", false);
    EXPECT_EQ(fillModes(), (std::vector<int>{1, 0}));

    // Tiled again; then the user picks "scaled and cropped" on the first desktop.
    KdeDesktop().store("/pics/a.bmp", true);
    // Rewrites the desktops as the user would leave them: the first changed to 2, the second still
    // at the tiled 3. The untiled run keeps the 2 and gives the second its remembered 0.
    startShellWithDesktops(2, 3);
    KdeDesktop().store("/pics/a.bmp", false);
    EXPECT_EQ(fillModes(), (std::vector<int>{2, 0}));
    // The memory is spent: a desktop tiled by the user becomes centred.
    startShellWithDesktops(3, 3);
    KdeDesktop().store("/pics/a.bmp", false);
    EXPECT_EQ(fillModes(), (std::vector<int>{6, 6}));
}

// No shell on the bus when the run starts.
class KdeShellLaterTest : public KdeDesktopTest {
protected:
    // Replaces the base set-up without calling it, so that no shell is started.
    void SetUp() override {
        if (!bus_->started() || !haveNode())
            GTEST_SKIP() << "needs dbus-daemon and node";
    }
};

TEST_F(KdeShellLaterTest, AShellThatComesLaterStillGetsThePicture) {
    // Started before the shell owns its name: the wait sees the name appear.
    std::thread run([] { KdeDesktop().store("/pics/late.bmp", true); });
    startShellWithDesktops(1, 1);
    run.join();
    ASSERT_EQ(scripts().size(), 1u);
    EXPECT_EQ(imageNow(), "/pics/late.bmp");
}

// The failure that ends a run whose shell never held the picture.
std::string failureOf(KdeDesktop desktop) {
    try {
        desktop.store("/pics/a.bmp", true);
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 5);
        return f.description();
    }
    return "no failure";
}

TEST_F(KdeShellLaterTest, NoShellAtAllIsSaid) {
    EXPECT_EQ(failureOf(KdeDesktop(100)), UnreachableDesktop::plasmaMissing());
    EXPECT_TRUE(scripts().empty());
}

// At login the shell owns its name before its desktops are loaded, and then drops what
// scripts write for a while: the run waits for the desktops and sends again until the
// picture holds on every one, within its wait.
TEST_F(KdeDesktopTest, AShellStillLoadingGetsThePictureOnceItHoldsIt) {
    const std::string desktops = "\"desktops\": [{}, {}]";
    startShell("{\"loading\": 3, \"dropWrites\": 2, " + desktops + "}");
    KdeDesktop().store("/pics/login.bmp", true);
    EXPECT_EQ(scripts().size(), 3u);
    EXPECT_EQ(imageNow(), "/pics/login.bmp");
    EXPECT_EQ(fillModes(), (std::vector<int>{3, 3}));

    startShell("{\"loading\": 1000, " + desktops + "}");
    EXPECT_EQ(failureOf(KdeDesktop(1500)), UnreachableDesktop::plasmaRefused());
    EXPECT_TRUE(scripts().empty());
    startShell("{\"dropWrites\": 1000, " + desktops + "}");
    EXPECT_EQ(failureOf(KdeDesktop(1500)), UnreachableDesktop::plasmaRefused());
    EXPECT_FALSE(scripts().empty());
}

// Plasma stores no FillMode for its default (scaled and cropped): a tiled run still gives it
// back.
TEST_F(KdeDesktopTest, TheDefaultFillModeComesBackAfterATiledRun) {
    startShell("[{}, {\"Wallpaper/org.kde.image/General\": {\"FillMode\": 1}}]");
    KdeDesktop().store("/pics/a.bmp", true);
    EXPECT_EQ(fillModes(), (std::vector<int>{3, 3}));
    KdeDesktop().store("/pics/a.bmp", false);
    EXPECT_EQ(fillModes(), (std::vector<int>{2, 1}));
}

TEST_F(KdeDesktopTest, PathThatIsNotUtf8IsFailure5AndSendsNothing) {
    try {
        // 0xe9 opens a three-byte UTF-8 sequence, but a '.' follows where a continuation byte is
        // needed.
        KdeDesktop().store("/pics/latin1 \xe9.bmp", true);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 5);
    }
    // A shell is running and listening here, so an empty record shows that the path was refused
    // before anything was sent.
    EXPECT_TRUE(scripts().empty());
}

} // namespace
} // namespace glimmer
