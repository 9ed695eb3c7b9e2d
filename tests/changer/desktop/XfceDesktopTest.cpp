#include "DesktopTestTools.h"

#include "changer/desktop/XfceDesktop.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace glimmer {
namespace {

const std::string channel = "xfce4-desktop";

// The settings service runs on a bus of this test program's own, its files in a fresh folder.
class XfceDesktopTest : public ::testing::Test {
protected:
    // The folders enter the environment before the bus starts, because a service that the bus
    // daemon launches inherits the daemon's environment. In the other order the service could work
    // on the user's own settings.
    static void SetUpTestSuite() {
        config_ = std::make_unique<test::TempDir>();
        setenv("XDG_CONFIG_HOME", config_->path().c_str(), 1);
        setenv("XDG_STATE_HOME", (config_->path() + "/state").c_str(), 1);
        bus_ = std::make_unique<test::PrivateBus>();
    }
    // The bus goes before the folder, so that the folder is not removed under a service that still
    // uses it.
    static void TearDownTestSuite() {
        bus_.reset();
        config_.reset();
    }
    void SetUp() override {
        if (!bus_->started())
            GTEST_SKIP() << "dbus-daemon missing";
        // The query tool starts without its library only to fail: it must run.
        if (runProgram({"xfconf-query", "--version"}).exitCode != 0)
            GTEST_SKIP() << "xfconf-query does not run (packages xfconf, libxfconf-0-3)";
        // Resets the whole backdrop tree recursively. The exit code is ignored, since there may be
        // nothing to reset yet.
        runProgram({"xfconf-query", "-c", channel, "-p", "/backdrop", "-r", "-R"});
        // State kept by an earlier test goes too, so that a style remembered there cannot come
        // back in this one.
        std::filesystem::remove_all(config_->path() + "/state");
    }
    static test::ProgramResult runProgram(const std::vector<std::string>& argv) {
        return test::runProgram(argv);
    }
    // The -n option creates the property with the given type if it does not exist yet. A failed
    // assertion leaves only this function: the calling test goes on, with the failure recorded.
    static void seed(const std::string& property, const std::string& type,
                     const std::string& value) {
        auto r = runProgram(
            {"xfconf-query", "-c", channel, "-p", property, "-n", "-t", type, "-s", value});
        ASSERT_EQ(r.exitCode, 0) << property;
    }
    // The value as the service reports it; nullopt when the property does not exist.
    static std::optional<std::string> value(const std::string& property) {
        auto r = runProgram({"xfconf-query", "-c", channel, "-p", property});
        if (r.exitCode != 0)
            return std::nullopt;
        // Takes off just the line end that the tool prints, so a property holding an empty string
        // gives "" and stays distinct from a missing one.
        if (!r.out.empty() && r.out.back() == '\n')
            r.out.pop_back();
        return r.out;
    }
    // Workspace 3 is one that the tests do not seed, so a write that went by the current place
    // instead of the existing groups would show.
    static XfcePlace place() { return {0, "monitorVirtual-1", 3}; }

    // Static, because the suite's setup runs before there is any fixture object.
    static std::unique_ptr<test::TempDir> config_;
    static std::unique_ptr<test::PrivateBus> bus_;
};

std::unique_ptr<test::TempDir> XfceDesktopTest::config_;
std::unique_ptr<test::PrivateBus> XfceDesktopTest::bus_;

// The normal run comes first, while the seeded styles are still there; the tiled run after it sets
// every group to 2, also the one that had no style at all.
TEST_F(XfceDesktopTest, EveryExistingGroupGetsThePictureAndOnlyTiledOrNonePlacementChanges) {
    // Without a style the group is seeded with only a last-image, which is enough to make it an
    // existing group. afterNormal is text because value() returns what the tool prints; nullopt
    // means that the normal run must not create the style.
    struct Case {
        std::string group;
        std::optional<int> style;
        std::optional<std::string> afterNormal;
    };
    const std::vector<Case> cases = {
        {"/backdrop/screen0/monitorVirtual-1/workspace0/", 5, "5"}, // zoomed stays
        {"/backdrop/screen0/monitorVirtual-1/workspace1/", 2, "1"}, // tiled becomes centred
        {"/backdrop/screen0/monitor0/workspace0/", 0, "1"},         // none becomes centred
        {"/backdrop/screen0/monitor0/workspace1/", 3, "3"},         // stretched stays
        {"/backdrop/screen1/monitorHDMI-1/workspace2/", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.style)
            seed(c.group + "image-style", "int", std::to_string(*c.style));
        else
            seed(c.group + "last-image", "string", "/old.bmp");
    }
    // This property lies directly under the monitor, without a workspace level, so it belongs to
    // no group and must keep its value.
    seed("/backdrop/screen0/monitorVirtual-1/last-image", "string", "/not/a/group.bmp");

    // The quotes and spaces show that the path reaches the service unaltered.
    const std::string path = "/pics/it's a \"wall\" paper.bmp";
    XfceDesktop desktop(place);
    desktop.store(path, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(value(c.group + "last-image"), path);
        EXPECT_EQ(value(c.group + "image-style"), c.afterNormal);
    }
    EXPECT_EQ(value("/backdrop/screen0/monitorVirtual-1/last-image"), "/not/a/group.bmp");
    // As groups exist, none is created for the current place.
    EXPECT_FALSE(value("/backdrop/screen0/monitorVirtual-1/workspace3/last-image"));

    desktop.store(path, true);
    for (const Case& c : cases)
        EXPECT_EQ(value(c.group + "image-style"), "2") << c.group;
}

// The place says workspace 3 in each case. With both settings unset the picture still goes to
// workspace0, so a missing mode counts as on and a missing number as 0. With the mode off, the
// number 2 is ignored and the place's own workspace 3 is used.
TEST_F(XfceDesktopTest, WithoutGroupsTheCurrentPlaceIsCreated) {
    struct Case {
        const char* mode;   // single-workspace-mode, nullptr for unset
        const char* number; // single-workspace-number, nullptr for unset
        std::string group;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, "/backdrop/screen0/monitorVirtual-1/workspace0/"},
        {"true", "2", "/backdrop/screen0/monitorVirtual-1/workspace2/"},
        {"false", "2", "/backdrop/screen0/monitorVirtual-1/workspace3/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The group and the settings of the previous case must go, or that group would count as an
        // existing one and nothing would be created.
        runProgram({"xfconf-query", "-c", channel, "-p", "/backdrop", "-r", "-R"});
        if (c.mode)
            seed("/backdrop/single-workspace-mode", "bool", c.mode);
        if (c.number)
            seed("/backdrop/single-workspace-number", "int", c.number);
        XfceDesktop(place).store("/pics/a.bmp", true);
        EXPECT_EQ(value(c.group + "last-image"), "/pics/a.bmp");
        EXPECT_EQ(value(c.group + "image-style"), "2");
    }
}

// Counts the service's change signals for one property that carry one value. The service
// may send one change twice, a little later: `settle` takes in what it has sent so far.
class ChangeWatcher {
public:
    ChangeWatcher(std::string property, std::string wanted)
        : property_(std::move(property)), wanted_(std::move(wanted)) {
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        id_ = g_dbus_connection_signal_subscribe(bus_, "org.xfce.Xfconf", "org.xfce.Xfconf",
                                                 "PropertyChanged", "/org/xfce/Xfconf", nullptr,
                                                 G_DBUS_SIGNAL_FLAGS_NONE, onSignal, this, nullptr);
        // The bus takes a connection's messages in order: once it answered a call sent after
        // the subscription, its match rule is in place and no change can pass unseen.
        call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
             nullptr);
    }
    ~ChangeWatcher() {
        g_dbus_connection_signal_unsubscribe(bus_, id_);
        g_object_unref(bus_);
    }
    int seen() const { return seen_; }
    // Runs the main context until `count` changes arrived; the bound only ends a run whose
    // change never comes.
    int waitFor(int count) {
        bool late = false;
        guint timer = g_timeout_add_seconds(
            30, [](gpointer p) { return *static_cast<bool*>(p) = true, G_SOURCE_REMOVE; }, &late);
        while (seen_ < count && !late)
            g_main_context_iteration(nullptr, TRUE);
        if (!late)
            g_source_remove(timer);
        return seen_;
    }
    // A call answered by the service comes after every signal it sent before: the signals are
    // in once it answered and the pending ones ran.
    void settle() {
        call("org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "PropertyExists",
             g_variant_new("(ss)", "xfce4-desktop", property_.c_str()));
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

private:
    void call(const char* name, const char* path, const char* interface, const char* method,
              GVariant* parameters) {
        GVariant* reply =
            g_dbus_connection_call_sync(bus_, name, path, interface, method, parameters, nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }

    static void onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer self) {
        auto* w = static_cast<ChangeWatcher*>(self);
        const gchar* property = nullptr;
        GVariant* value = nullptr;
        // The two names are borrowed from the parameters, while the value is a new reference that
        // is released below. The null pointer skips the channel name.
        g_variant_get(parameters, "(&s&sv)", nullptr, &property, &value);
        // The type is checked first, because reading another type as a string is a GLib critical.
        if (w->property_ == property && g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) &&
            w->wanted_ == g_variant_get_string(value, nullptr))
            ++w->seen_;
        g_variant_unref(value);
    }

    std::string property_, wanted_;
    GDBusConnection* bus_ = nullptr;
    guint id_ = 0;
    int seen_ = 0;
};

TEST_F(XfceDesktopTest, TheSamePathAgainStillRaisesAChange) {
    const std::string group = "/backdrop/screen0/monitorVirtual-1/workspace0/";
    ChangeWatcher watcher(group + "last-image", "/pics/same.bmp");
    seed(group + "last-image", "string", "/pics/same.bmp");
    watcher.settle();
    XfceDesktop desktop(place);
    // Each store of the path the desktop holds already must still be seen as a change.
    for (int run = 0; run < 2; ++run) {
        const int before = watcher.seen();
        desktop.store("/pics/same.bmp", false);
        EXPECT_GT(watcher.waitFor(before + 1), before) << run;
        watcher.settle();
    }
    EXPECT_EQ(value(group + "last-image"), "/pics/same.bmp");
}

// The zoomed group goes 5, 2, 5: the normal run restores the style that the tiled run replaced.
// The scaled group goes 4, 2, 3, because a style that is no longer 2 is the user's choice and wins
// over the remembered 4. A remembered style serves once, so the last run gives 1 and not 5 again.
TEST_F(XfceDesktopTest, ATiledRunIsUndoneUnlessTheUserChangedTheStyleMeanwhile) {
    const std::string zoomed = "/backdrop/screen0/monitorVirtual-1/workspace0/";
    const std::string scaled = "/backdrop/screen0/monitor0/workspace0/";
    seed(zoomed + "image-style", "int", "5");
    seed(scaled + "image-style", "int", "4");
    XfceDesktop desktop(place);
    desktop.store("/pics/a.bmp", true);
    EXPECT_EQ(value(zoomed + "image-style"), "2");
    EXPECT_EQ(value(scaled + "image-style"), "2");
    // The user picks "stretched" on one monitor between the runs.
    seed(scaled + "image-style", "int", "3");
    desktop.store("/pics/a.bmp", false);
    EXPECT_EQ(value(zoomed + "image-style"), "5");
    EXPECT_EQ(value(scaled + "image-style"), "3");
    // Spent: tiled by hand, it becomes centred.
    seed(zoomed + "image-style", "int", "2");
    desktop.store("/pics/a.bmp", false);
    EXPECT_EQ(value(zoomed + "image-style"), "1");
}

TEST_F(XfceDesktopTest, PathsAsTheDesktopNeedsThem) {
    const std::string group = "/backdrop/screen0/monitorVirtual-1/workspace0/";
    seed(group + "image-style", "int", "5");
    XfceDesktop desktop(place);

    // An empty path stands for no picture: the style becomes 0 even though zoomed styles otherwise
    // stay.
    desktop.store("", false);
    EXPECT_EQ(value(group + "last-image"), "");
    EXPECT_EQ(value(group + "image-style"), "0");

    try {
        // The lone byte e9 is not valid UTF-8, which D-Bus strings must be. The store fails with
        // number 5, and the empty value from before is still there afterwards.
        desktop.store("/pics/latin1 \xe9.bmp", false);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 5);
    }
    EXPECT_EQ(value(group + "last-image"), "");
}

} // namespace
} // namespace glimmer
