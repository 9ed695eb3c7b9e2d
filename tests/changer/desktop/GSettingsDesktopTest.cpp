#include "changer/desktop/GSettingsDesktop.h"

#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace glimmer;
using glimmer::test::TempDir;

namespace {

// Every case writes through GLib's key file backend into a folder of its own and reads the
// stored values back from that file, not from GLib's memory of them.
class GSettingsStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new TempDir;
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        setenv("XDG_CONFIG_HOME", home_->path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete home_;
        home_ = nullptr;
    }

    static bool installed(const std::string& schema) {
        GSettingsSchema* found = g_settings_schema_source_lookup(
            g_settings_schema_source_get_default(), schema.c_str(), TRUE);
        if (found)
            g_settings_schema_unref(found);
        return found != nullptr;
    }

    // The stored string of a key, or "<unset>".
    static std::string stored(const std::string& schema, const std::string& key) {
        GKeyFile* file = g_key_file_new();
        GSettingsSchema* found = g_settings_schema_source_lookup(
            g_settings_schema_source_get_default(), schema.c_str(), TRUE);
        // The key file's groups are the schema's path without its outer slashes.
        std::string group = g_settings_schema_get_path(found);
        g_settings_schema_unref(found);
        group = group.substr(1, group.size() - 2);
        std::string result = "<unset>";
        if (g_key_file_load_from_file(file, (home_->path() + "/glib-2.0/settings/keyfile").c_str(),
                                      G_KEY_FILE_NONE, nullptr)) {
            if (char* text = g_key_file_get_value(file, group.c_str(), key.c_str(), nullptr)) {
                if (GVariant* value =
                        g_variant_parse(G_VARIANT_TYPE_STRING, text, nullptr, nullptr, nullptr)) {
                    result = g_variant_get_string(value, nullptr);
                    g_variant_unref(value);
                }
                g_free(text);
            }
        }
        g_key_file_free(file);
        return result;
    }

    static void preset(const std::string& schema, const std::string& key,
                       const std::string& value) {
        GSettings* settings = g_settings_new(schema.c_str());
        g_settings_set_string(settings, key.c_str(), value.c_str());
        g_object_unref(settings);
        g_settings_sync();
    }

    static void run(GSettingsDesktop desktop, const std::string& path, bool tiled) {
        desktop.store(path, tiled);
        desktop.reload(path, tiled);
    }

    static std::string pathOfUri(const std::string& uri) {
        char* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
        std::string result = path ? path : "<no file uri>";
        g_free(path);
        return result;
    }

    static inline TempDir* home_ = nullptr;
};

constexpr const char* gnomeSchema = "org.gnome.desktop.background";

TEST_F(GSettingsStore, GnomeGetsBothUrisAndTiling) {
    if (!installed(gnomeSchema))
        GTEST_SKIP() << "gsettings-desktop-schemas not installed";
    run(GSettingsDesktop::gnome(), "/pics/Pim.bmp", true);
    EXPECT_EQ(stored(gnomeSchema, "picture-uri"), "file:///pics/Pim.bmp");
    EXPECT_EQ(stored(gnomeSchema, "picture-uri-dark"), "file:///pics/Pim.bmp");
    EXPECT_EQ(stored(gnomeSchema, "picture-options"), "wallpaper");
}

TEST_F(GSettingsStore, UrisEscapeThePathAndLeadBackToIt) {
    if (!installed(gnomeSchema))
        GTEST_SKIP() << "gsettings-desktop-schemas not installed";
    for (const std::string path :
         {"/pics/a b#c?d%e'f.bmp", "/pics/\xe9t\xe9.bmp", "/pics/\xc3\xa9t\xc3\xa9 ;&.bmp"}) {
        run(GSettingsDesktop::gnome(), path, false);
        const std::string uri = stored(gnomeSchema, "picture-uri");
        // Nothing left that a URI reader would take for a separator or a query.
        EXPECT_EQ(uri.find_first_of(" #?"), std::string::npos) << uri;
        EXPECT_EQ(uri.rfind("file:///pics/", 0), 0u) << uri;
        EXPECT_EQ(pathOfUri(uri), path);
        EXPECT_EQ(pathOfUri(stored(gnomeSchema, "picture-uri-dark")), path);
    }
}

TEST_F(GSettingsStore, NotTiledKeepsTheUsersPlacementUnlessItTiles) {
    const struct {
        GSettingsDesktop desktop;
        std::string schema;
    } desktops[] = {
        {GSettingsDesktop::gnome(), gnomeSchema},
        {GSettingsDesktop::mate(), "org.mate.background"},
        {GSettingsDesktop::cinnamon(), "org.cinnamon.desktop.background"},
    };
    const struct {
        bool tiled;
        std::string before, after;
    } cases[] = {
        {false, "wallpaper", "centered"},  {false, "none", "centered"}, {false, "zoom", "zoom"},
        {false, "stretched", "stretched"}, {true, "zoom", "wallpaper"}, {true, "none", "wallpaper"},
    };
    for (const auto& d : desktops) {
        if (!installed(d.schema)) {
            ADD_FAILURE() << d.schema << " not installed";
            continue;
        }
        for (const auto& c : cases) {
            if (d.schema == "org.mate.background" && c.before == "none")
                continue; // MATE has no "none"
            preset(d.schema, "picture-options", c.before);
            run(d.desktop, "/pics/Pim.bmp", c.tiled);
            EXPECT_EQ(stored(d.schema, "picture-options"), c.after)
                << d.schema << " tiled " << c.tiled << " from " << c.before;
        }
    }
}

TEST_F(GSettingsStore, MateTakesAPlainUtf8Path) {
    const std::string schema = "org.mate.background";
    if (!installed(schema))
        GTEST_SKIP() << "mate-desktop-common not installed";
    run(GSettingsDesktop::mate(), "/pics/\xc3\xa9t\xc3\xa9 #1.bmp", true);
    EXPECT_EQ(stored(schema, "picture-filename"), "/pics/\xc3\xa9t\xc3\xa9 #1.bmp");
    try {
        GSettingsDesktop::mate().store("/pics/\xe9t\xe9.bmp", false);
        ADD_FAILURE() << "stored a path that is not UTF-8";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
    }
    GSettingsDesktop::mate().reload("/pics/\xe9t\xe9.bmp", false);
    EXPECT_EQ(stored(schema, "picture-filename"), "/pics/\xc3\xa9t\xc3\xa9 #1.bmp");
    EXPECT_EQ(stored(schema, "picture-options"), "wallpaper");
}

TEST_F(GSettingsStore, CinnamonGetsAFileUri) {
    const std::string schema = "org.cinnamon.desktop.background";
    if (!installed(schema))
        GTEST_SKIP() << "cinnamon-desktop-data not installed";
    run(GSettingsDesktop::cinnamon(), "/pics/a b.bmp", true);
    EXPECT_EQ(stored(schema, "picture-uri"), "file:///pics/a%20b.bmp");
    EXPECT_EQ(stored(schema, "picture-options"), "wallpaper");
}

TEST_F(GSettingsStore, TheSamePathTwiceIsStillAChangeOfTheSameFile) {
    TempDir pictures;
    test::writeBytes(pictures.file("Pim.bmp"), "BM");
    const std::string path = pictures.file("Pim.bmp");
    for (const auto& [desktop, schema, key] :
         {std::tuple{GSettingsDesktop::gnome(), std::string(gnomeSchema), "picture-uri"},
          std::tuple{GSettingsDesktop::mate(), std::string("org.mate.background"),
                     "picture-filename"}}) {
        if (!installed(schema))
            continue;
        std::string previous = stored(schema, key);
        for (int round = 0; round < 3; ++round) {
            run(desktop, path, false);
            const std::string now = stored(schema, key);
            EXPECT_NE(now, previous) << schema << " round " << round;
            const std::string file = desktop.layout().fileUri ? pathOfUri(now) : now;
            EXPECT_TRUE(std::filesystem::equivalent(file, path)) << now;
            previous = now;
        }
    }
}

TEST_F(GSettingsStore, EmptyPathStoresEmptyValues) {
    if (!installed(gnomeSchema))
        GTEST_SKIP() << "gsettings-desktop-schemas not installed";
    run(GSettingsDesktop::gnome(), "/pics/Pim.bmp", true);
    run(GSettingsDesktop::gnome(), "", true);
    EXPECT_EQ(stored(gnomeSchema, "picture-uri"), "");
    EXPECT_EQ(stored(gnomeSchema, "picture-uri-dark"), "");
}

TEST_F(GSettingsStore, RelativePathIsMadeAbsolute) {
    if (!installed(gnomeSchema))
        GTEST_SKIP() << "gsettings-desktop-schemas not installed";
    TempDir work;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    run(GSettingsDesktop::gnome(), "Pim.bmp", false);
    std::filesystem::current_path(before);
    EXPECT_EQ(pathOfUri(stored(gnomeSchema, "picture-uri")),
              std::filesystem::canonical(work.path()).native() + "/Pim.bmp");
}

TEST_F(GSettingsStore, AnUnknownSchemaStoresNothingQuietly) {
    GSettingsDesktop missing({"org.example.not.installed", {"picture-uri"}, true});
    EXPECT_NO_THROW(missing.store("/pics/Pim.bmp", true));
    EXPECT_NO_THROW(missing.reload("/pics/Pim.bmp", true));
}

TEST_F(GSettingsStore, KeysTheSchemaLacksArePassedOver) {
    if (!installed(gnomeSchema))
        GTEST_SKIP() << "gsettings-desktop-schemas not installed";
    // A wrong name or type of key is fatal inside GLib; it must be caught before.
    GSettingsDesktop odd({gnomeSchema,
                          {"no-such-key", "show-desktop-icons", "picture-uri"},
                          true,
                          "primary-color-absent"});
    EXPECT_NO_THROW(odd.store("/pics/odd.bmp", true));
    odd.reload("/pics/odd.bmp", true);
    EXPECT_EQ(stored(gnomeSchema, "picture-uri"), "file:///pics/odd.bmp");
}

} // namespace
