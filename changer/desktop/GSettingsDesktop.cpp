#include "changer/desktop/GSettingsDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/PathForDesktop.h"
#include "changer/desktop/PlacementMemory.h"

#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"

#include <gio/gio.h>

#include <memory>

namespace glimmer {

namespace {

struct GFreeString {
    void operator()(char* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<char, GFreeString>;

struct GUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};

struct KeyUnref {
    void operator()(GSettingsSchemaKey* key) const { g_settings_schema_key_unref(key); }
};

// GLib treats a wrong key or type as a programming error; an odd or old schema must not
// abort the run, so every key is checked before it is touched.
bool takesString(GSettingsSchema* schema, const std::string& name, const char* value) {
    if (!g_settings_schema_has_key(schema, name.c_str()))
        return false;
    std::unique_ptr<GSettingsSchemaKey, KeyUnref> key(
        g_settings_schema_get_key(schema, name.c_str()));
    if (!g_variant_type_equal(g_settings_schema_key_get_value_type(key.get()),
                              G_VARIANT_TYPE_STRING))
        return false;
    if (!value)
        return true;
    GVariant* candidate = g_variant_ref_sink(g_variant_new_string(value));
    const bool fits = g_settings_schema_key_range_check(key.get(), candidate);
    g_variant_unref(candidate);
    return fits;
}

} // namespace

GSettingsDesktop GSettingsDesktop::gnome() {
    return GSettingsDesktop(
        {"org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, true});
}

GSettingsDesktop GSettingsDesktop::mate() {
    return GSettingsDesktop({"org.mate.background", {"picture-filename"}, false});
}

GSettingsDesktop GSettingsDesktop::cinnamon() {
    return GSettingsDesktop({"org.cinnamon.desktop.background", {"picture-uri"}, true});
}

std::optional<std::string> GSettingsDesktop::placementFor(bool tiled, const std::string& current) {
    if (tiled)
        return "wallpaper";
    if (current == "wallpaper" || current == "none")
        return "centered";
    return std::nullopt;
}

void GSettingsDesktop::store(const std::string& path, bool tiled) {
    // GLib takes C strings, and a plain path goes into a GVariant string, which is UTF-8.
    requireStorablePath(path);
    if (!layout_.fileUri && !isUtf8(path))
        throw Failure::of(Failure::InvalidCall);

    // A schema that is not installed is a desktop that is not there: nothing to store in.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return;
    std::unique_ptr<GSettingsSchema, SchemaUnref> schema(
        g_settings_schema_source_lookup(source, layout_.schema.c_str(), TRUE));
    // A relocatable schema of that name has no settings of its own to open: opening it
    // without a path ends the process inside GLib.
    if (!schema || !g_settings_schema_get_path(schema.get()))
        return;
    std::unique_ptr<GSettings, GUnref> settings(
        g_settings_new_full(schema.get(), nullptr, nullptr));
    // Without its settings store GLib keeps what is written in this process alone: the
    // desktop never sees it.
    GSettingsBackend* backend = nullptr;
    g_object_get(settings.get(), "backend", &backend, nullptr);
    const bool inMemory =
        backend && std::string(G_OBJECT_TYPE_NAME(backend)) == "GMemorySettingsBackend";
    if (backend)
        g_object_unref(backend);
    if (inMemory)
        throw Failure(Failure::InvalidCall, UnreachableDesktop::settingsInMemory());

    const std::string plain = layout_.fileUri ? fileUri(path) : path;
    const std::string other =
        path.empty() ? plain
                     : (layout_.fileUri ? fileUri(otherSpelling(path)) : otherSpelling(path));
    for (const std::string& key : layout_.pictureKeys) {
        if (!takesString(schema.get(), key, nullptr))
            continue;
        OwnedText current(g_settings_get_string(settings.get(), key.c_str()));
        const std::string& value = plain == current.get() ? other : plain;
        // A key the administrator locked refuses the write.
        if (!g_settings_set_string(settings.get(), key.c_str(), value.c_str()))
            throw Failure(Failure::InvalidCall, UnreachableDesktop::settingLocked(key));
    }

    if (takesString(schema.get(), layout_.placementKey, nullptr)) {
        OwnedText current(g_settings_get_string(settings.get(), layout_.placementKey.c_str()));
        PlacementMemory memory = PlacementMemory::load();
        const auto placement = memory.placementFor(
            layout_.schema + " " + layout_.placementKey, tiled, current.get(), "wallpaper",
            [](const std::string& value) { return placementFor(false, value); });
        if (placement && takesString(schema.get(), layout_.placementKey, placement->c_str()))
            g_settings_set_string(settings.get(), layout_.placementKey.c_str(), placement->c_str());
        memory.save();
    }
}

void GSettingsDesktop::reload(const std::string&, bool) {
    // The writes reach the settings store (and through it the desktop) only when flushed.
    g_settings_sync();
}

} // namespace glimmer
