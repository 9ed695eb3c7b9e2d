/*
 * Runs the GSettings backends for GNOME, MATE and Cinnamon against real schemas, with GLib writing
 * to a key file in a temporary folder. A test presets a placement where needed, performs a store
 * and reload with a fresh backend object, then parses the key file to see what was really kept.
 * The folder, and with it the settings and the remembered placements, is shared by all tests in
 * the process, so tests that depend on a starting state set it themselves.
 */
#include "changer/desktop/GSettingsDesktop.h"

#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace glimmer;
using glimmer::test::TempDir;

namespace {

// Every case writes through GLib's key file backend into a folder of its own and reads the
// stored values back from that file, not from GLib's memory of them.
class GSettingsStore : public ::testing::Test {
protected:
    // GLib reads its settings folder once per process, so every suite here shares one.
    static void SetUpTestSuite() {
        // Runs once for each suite built on this fixture. A second folder would leave GLib writing
        // to the first while the tests read the other.
        if (home_)
            return;
        home_ = std::make_unique<TempDir>();
        // These have to be in place before the first GSettings object is made, since GLib picks
        // its backend and folder then.
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        setenv("XDG_CONFIG_HOME", home_->path().c_str(), 1);
        setenv("XDG_STATE_HOME", (home_->path() + "/state").c_str(), 1);
    }

    static bool installed(const std::string& schema) {
        // Asking the schema source is harmless for a missing schema, whereas g_settings_new would
        // abort the process. TRUE extends the search to parent sources.
        GSettingsSchema* found = g_settings_schema_source_lookup(
            g_settings_schema_source_get_default(), schema.c_str(), TRUE);
        if (found)
            g_settings_schema_unref(found);
        return found != nullptr;
    }

    // The stored string of a key, or "<unset>".
    static std::string stored(const std::string& schema, const std::string& key) {
        // The schema has to be installed, so callers check that first.
        GKeyFile* file = g_key_file_new();
        GSettingsSchema* found = g_settings_schema_source_lookup(
            g_settings_schema_source_get_default(), schema.c_str(), TRUE);
        // The key file's groups are the schema's path without its outer slashes.
        std::string group = g_settings_schema_get_path(found);
        // The path belongs to the schema, so it is copied into a string before the schema is
        // released.
        g_settings_schema_unref(found);
        // For example, "/org/mate/background/" becomes "org/mate/background".
        group = group.substr(1, group.size() - 2);
        std::string result = "<unset>";
        if (g_key_file_load_from_file(file, (home_->path() + "/glib-2.0/settings/keyfile").c_str(),
                                      G_KEY_FILE_NONE, nullptr)) {
            if (char* text = g_key_file_get_value(file, group.c_str(), key.c_str(), nullptr)) {
                // The file holds values in GVariant text form, so zoom stands there as 'zoom' with
                // its quotes, and parsing takes them off. Text that is not a string value also
                // ends as "<unset>".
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
        // Writes may still be pending when the setter returns; this waits for them, so that the
        // next step finds the preset in place.
        g_settings_sync();
    }

    // The desktop comes by value and ends with the call, as in one run of the program. What a
    // later run knows of an earlier one therefore has to be kept outside the object.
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

    static inline std::unique_ptr<TempDir> home_;
};

constexpr const char* gnomeSchema = "org.gnome.desktop.background";

// The three desktops as one table: where each keeps the picture, and in which form.
struct DesktopCase {
    const char* name;
    // A factory and not an object, so that each run starts with a new backend.
    GSettingsDesktop (*make)();
    std::string schema;
    // Each of these keys has to receive the picture; GNOME has a second one.
    std::vector<std::string> pictureKeys;
    bool fileUri;
    const char* package;
};
const DesktopCase desktopCases[] = {
    {"gnome",
     &GSettingsDesktop::gnome,
     gnomeSchema,
     {"picture-uri", "picture-uri-dark"},
     true,
     "gsettings-desktop-schemas"},
    {"mate",
     &GSettingsDesktop::mate,
     "org.mate.background",
     {"picture-filename"},
     false,
     "mate-desktop-common"},
    {"cinnamon",
     &GSettingsDesktop::cinnamon,
     "org.cinnamon.desktop.background",
     {"picture-uri"},
     true,
     "cinnamon-desktop-data"},
};

class GSettingsDesktops : public GSettingsStore {
protected:
    void SetUp() override {
        // One missing schema skips every test of this suite, because their bodies loop over the
        // whole table and stored needs each schema to exist.
        for (const DesktopCase& d : desktopCases)
            if (!installed(d.schema))
                GTEST_SKIP() << d.schema << " not installed (package " << d.package << ")";
    }
    static std::string placement(const DesktopCase& d) {
        return stored(d.schema, "picture-options");
    }
};

TEST_F(GSettingsDesktops, EveryDesktopGetsThePictureInItsFormAndTiling) {
    // Covers a space, the URI separators, a percent sign, a quote and a two-byte UTF-8 letter. The
    // percent sign cannot be searched for in the result, since escapes contain it too; the way
    // back through pathOfUri checks it.
    const std::string path = "/pics/a b#c?d%e'f \xc3\xa9.bmp";
    for (const DesktopCase& d : desktopCases) {
        SCOPED_TRACE(d.name);
        run(d.make(), path, true);
        for (const std::string& key : d.pictureKeys) {
            const std::string value = stored(d.schema, key);
            if (d.fileUri) {
                // Nothing left that a URI reader would take for a separator or a query.
                EXPECT_EQ(value.find_first_of(" #?"), std::string::npos) << value;
                EXPECT_EQ(value.rfind("file:///pics/", 0), 0u) << value;
                EXPECT_EQ(pathOfUri(value), path);
            } else {
                EXPECT_EQ(value, path);
            }
        }
        EXPECT_EQ(placement(d), "wallpaper");
        // No picture: empty values.
        run(d.make(), "", true);
        for (const std::string& key : d.pictureKeys)
            EXPECT_EQ(stored(d.schema, key), "") << key;
    }
}

TEST_F(GSettingsDesktops, UrisOfPathsThatAreNotUtf8LeadBackToThem) {
    for (const DesktopCase& d : desktopCases) {
        if (!d.fileUri)
            continue;
        // The byte 0xE9 alone is not valid UTF-8, but percent-escaped the URI is plain ASCII, so a
        // settings string can hold it.
        run(d.make(), "/pics/\xe9t\xe9.bmp", false);
        EXPECT_EQ(pathOfUri(stored(d.schema, d.pictureKeys[0])), "/pics/\xe9t\xe9.bmp") << d.name;
    }
}

TEST_F(GSettingsDesktops, APlainPathMustBeUtf8) {
    // Relies on MATE being the second row of the table; it is the one row that stores a plain
    // path.
    const DesktopCase& mate = desktopCases[1];
    run(mate.make(), "/pics/ok.bmp", true);
    try {
        mate.make().store("/pics/\xe9t\xe9.bmp", false);
        ADD_FAILURE() << "stored a path that is not UTF-8";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 5);
    }
    // A reload after a refused store must not write anything either. The earlier run left
    // "wallpaper", so a reload that acted on its arguments would turn it into "centered".
    mate.make().reload("/pics/\xe9t\xe9.bmp", false);
    EXPECT_EQ(stored(mate.schema, "picture-filename"), "/pics/ok.bmp");
    EXPECT_EQ(placement(mate), "wallpaper");
}

TEST_F(GSettingsDesktops, NotTiledKeepsTheUsersPlacementUnlessItTiles) {
    const struct {
        bool tiled;
        std::string before, after;
    } cases[] = {
        {false, "wallpaper", "centered"},  {false, "none", "centered"}, {false, "zoom", "zoom"},
        {false, "stretched", "stretched"}, {true, "zoom", "wallpaper"}, {true, "none", "wallpaper"},
    };
    for (const DesktopCase& d : desktopCases) {
        for (const auto& c : cases) {
            // Presetting a value outside the schema's choices would not be stored.
            if (d.schema == "org.mate.background" && c.before == "none")
                continue; // MATE has no "none"
            // Each case on its own: no memory of an earlier tiled run.
            std::filesystem::remove_all(home_->path() + "/state");
            preset(d.schema, "picture-options", c.before);
            run(d.make(), "/pics/Pim.bmp", c.tiled);
            EXPECT_EQ(placement(d), c.after)
                << d.name << " tiled " << c.tiled << " from " << c.before;
        }
    }
}

TEST_F(GSettingsDesktops, ATiledRunIsUndoneUnlessTheUserChangedThePlacementMeanwhile) {
    for (const DesktopCase& d : desktopCases) {
        SCOPED_TRACE(d.name);
        std::filesystem::remove_all(home_->path() + "/state");
        preset(d.schema, "picture-options", "zoom");
        run(d.make(), "/pics/Pim.bmp", true);
        EXPECT_EQ(placement(d), "wallpaper");
        // The second tiled run finds "wallpaper" already set and must not remember that in place
        // of "zoom", or the untiled run would have nothing to go back to.
        run(d.make(), "/pics/Pim.bmp", true);
        run(d.make(), "/pics/Pim.bmp", false);
        EXPECT_EQ(placement(d), "zoom");

        run(d.make(), "/pics/Pim.bmp", true);
        preset(d.schema, "picture-options", "stretched"); // the user, between two runs
        // The placement is no longer the "wallpaper" the tiled run set, so the remembered "zoom"
        // is not restored, and it is dropped as well.
        run(d.make(), "/pics/Pim.bmp", false);
        EXPECT_EQ(placement(d), "stretched");
        // Spent: a placement tiled by hand is the old rule's.
        preset(d.schema, "picture-options", "wallpaper");
        // Had the memory survived the previous run, this would bring back "zoom"; "centered" shows
        // that it is gone.
        run(d.make(), "/pics/Pim.bmp", false);
        EXPECT_EQ(placement(d), "centered");
    }
}

TEST_F(GSettingsDesktops, TheSamePathTwiceIsStillAChangeOfTheSameFile) {
    TempDir pictures;
    test::writeBytes(pictures.file("Pim.bmp"), "BM");
    const std::string path = pictures.file("Pim.bmp");
    for (const DesktopCase& d : desktopCases) {
        const std::string& key = d.pictureKeys[0];
        std::string previous = stored(d.schema, key);
        // Compares each round with the one before, so two spellings may alternate, such as
        // "/d/Pim.bmp" and "/d/./Pim.bmp". The third round shows that the change keeps happening
        // after the first switch.
        for (int round = 0; round < 3; ++round) {
            run(d.make(), path, false);
            const std::string now = stored(d.schema, key);
            EXPECT_NE(now, previous) << d.name << " round " << round;
            const std::string file = d.fileUri ? pathOfUri(now) : now;
            EXPECT_TRUE(std::filesystem::equivalent(file, path)) << now;
            previous = now;
        }
    }
}

TEST_F(GSettingsStore, AnUnknownSchemaStoresNothingQuietly) {
    GSettingsDesktop missing({"org.example.not.installed", {"picture-uri"}, true});
    // GLib aborts when asked to open a schema that is not installed, so getting past this line
    // already shows that the lookup comes first.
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
    // The usable key stands last in the list, so it is reached only if the two before it are
    // skipped one at a time and do not end the whole store.
    EXPECT_NO_THROW(odd.store("/pics/odd.bmp", true));
    odd.reload("/pics/odd.bmp", true);
    EXPECT_EQ(stored(gnomeSchema, "picture-uri"), "file:///pics/odd.bmp");
}

} // namespace
