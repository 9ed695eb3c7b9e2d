#include "changer/desktop/XfceDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DbusSession.h"
#include "changer/desktop/PathForDesktop.h"
#include "changer/desktop/PlacementMemory.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace glimmer {

namespace {

constexpr const char* service = "org.xfce.Xfconf";
constexpr const char* object = "/org/xfce/Xfconf";
constexpr const char* interface = "org.xfce.Xfconf";
constexpr const char* channel = "xfce4-desktop";

enum class ImageStyle : int { None = 0, Centred = 1, Tiled = 2 };

// What a group holds now. An unset field means the property is missing or has a type that can't be
// read, which is not the same as style 0 or an empty picture name.
struct Group {
    std::optional<int> style;
    std::optional<std::string> image;
};

// Accepts any of the four integer types, since g_variant_get_int32 and its siblings may only be
// called on a value of exactly their own type.
std::optional<int> asInt(GVariant* v) {
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_INT32))
        return g_variant_get_int32(v);
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_UINT32))
        return static_cast<int>(g_variant_get_uint32(v));
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_INT64))
        return static_cast<int>(g_variant_get_int64(v));
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_UINT64))
        return static_cast<int>(g_variant_get_uint64(v));
    return std::nullopt;
}

// Starts at 1 to skip the leading slash, so "/backdrop/screen0/monitor0/workspace0/last-image"
// gives five parts. A trailing slash gives an empty last part, which groupOf turns down.
std::vector<std::string> splitPath(const std::string& property) {
    std::vector<std::string> parts;
    std::string::size_type start = 1;
    while (start <= property.size()) {
        auto slash = property.find('/', start);
        if (slash == std::string::npos)
            slash = property.size();
        parts.push_back(property.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "/backdrop/screenS/monitorM/workspaceW/" for a property inside such a group, else "".
std::string groupOf(const std::string& property, std::string* leaf) {
    if (property.empty() || property.front() != '/')
        return {};
    auto parts = splitPath(property);
    if (parts.size() != 5 || parts[0] != "backdrop" || !startsWith(parts[1], "screen") ||
        !startsWith(parts[2], "monitor") || !startsWith(parts[3], "workspace") || parts[4].empty())
        return {};
    *leaf = parts[4];
    // Ends in a slash so that a property's own name can be appended directly.
    return "/backdrop/" + parts[1] + "/" + parts[2] + "/" + parts[3] + "/";
}

// Calls on one settings channel. It only refers to the bus, which must outlive it.
class Channel {
public:
    explicit Channel(const DbusSession& bus) : bus_(bus) {}

    // Every property under /backdrop; nullopt when the service does not answer at all.
    std::optional<std::map<std::string, VariantPtr>> backdrop() const {
        VariantPtr reply =
            bus_.call(service, object, interface, "GetAllProperties",
                      g_variant_new("(ss)", channel, "/backdrop"), G_VARIANT_TYPE("(a{sv})"));
        std::map<std::string, VariantPtr> properties;
        if (!reply) {
            // A channel without properties is an error reply too; tell it from no service.
            if (!bus_.call(service, object, interface, "ListChannels", nullptr))
                return std::nullopt;
            return properties;
        }
        GVariantIter* iter = nullptr;
        g_variant_get(reply.get(), "(a{sv})", &iter);
        const gchar* key = nullptr;
        GVariant* value = nullptr;
        // The key is borrowed from the reply and copied into the map. Each value comes as a new
        // reference, which g_variant_iter_next, unlike g_variant_iter_loop, leaves to the caller
        // to release; VariantPtr takes it over.
        while (g_variant_iter_next(iter, "{&sv}", &key, &value))
            properties.emplace(key, VariantPtr(value));
        g_variant_iter_free(iter);
        return properties;
    }

    bool set(const std::string& property, GVariant* value) const {
        // g_variant_new takes over a floating value, so callers pass a fresh one and don't release
        // it. True means that a reply came.
        return bus_.call(service, object, interface, "SetProperty",
                         g_variant_new("(ssv)", channel, property.c_str(), value)) != nullptr;
    }

private:
    const DbusSession& bus_;
};

// With one backdrop for all workspaces (the desktop's default) the group is the chosen
// workspace's, not the current one.
int workspaceFor(const std::map<std::string, VariantPtr>& properties, int current) {
    auto mode = properties.find("/backdrop/single-workspace-mode");
    // Stays true when the mode is missing or not a boolean. With current 3 and no properties at
    // all, the result is therefore workspace 0.
    bool single = true;
    if (mode != properties.end() &&
        g_variant_is_of_type(mode->second.get(), G_VARIANT_TYPE_BOOLEAN))
        single = g_variant_get_boolean(mode->second.get());
    if (!single)
        return current;
    auto number = properties.find("/backdrop/single-workspace-number");
    if (number != properties.end())
        return asInt(number->second.get()).value_or(0);
    return 0;
}

// The style to write for a group that has one: tiled tiles; not tiled gives back the user's
// style from before a tiled run, and otherwise turns tiled or none into centred.
std::optional<int> styleFor(PlacementMemory& memory, const std::string& key, bool tiled,
                            int current) {
    // Tiled (2) and none (0) become centred (1): the first would still tile, the second would show
    // no picture. Other styles, such as 3, yield nothing here.
    const auto untiled = [](const std::string& value) -> std::optional<std::string> {
        if (value == std::to_string(static_cast<int>(ImageStyle::Tiled)) ||
            value == std::to_string(static_cast<int>(ImageStyle::None)))
            return std::to_string(static_cast<int>(ImageStyle::Centred));
        return std::nullopt;
    };
    const auto chosen =
        memory.placementFor(key, tiled, std::to_string(current),
                            std::to_string(static_cast<int>(ImageStyle::Tiled)), untiled);
    if (!chosen)
        return std::nullopt;
    // std::stoi throws invalid_argument for text and out_of_range for a number too large; both are
    // logic_error.
    try {
        return std::stoi(*chosen);
    } catch (const std::logic_error&) {
        // A remembered value that is no number (a state file edited by hand).
        return static_cast<int>(ImageStyle::Centred);
    }
}

} // namespace

XfceDesktop::XfceDesktop(PlaceFinder findPlace) : findPlace_(std::move(findPlace)) {}

void XfceDesktop::store(const std::string& path, bool tiled) {
    requireStorablePath(path);
    // Bus strings are UTF-8; any other byte would be refused or replaced.
    if (!isUtf8(path))
        throw Failure::of(Failure::InvalidCall);

    DbusSession bus;
    Channel settings(bus);
    auto properties = settings.backdrop();
    if (!properties)
        return;

    std::map<std::string, Group> groups;
    for (const auto& [property, value] : *properties) {
        std::string leaf;
        std::string group = groupOf(property, &leaf);
        if (group.empty())
            continue;
        Group& g = groups[group];
        if (leaf == "image-style")
            g.style = asInt(value.get());
        else if (leaf == "last-image" && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING))
            g.image = g_variant_get_string(value.get(), nullptr);
    }
    if (groups.empty()) {
        XfcePlace place = findPlace_();
        groups["/backdrop/screen" + std::to_string(place.screen) + "/" + place.monitor +
               "/workspace" + std::to_string(workspaceFor(*properties, place.workspace)) + "/"];
    }

    PlacementMemory memory = PlacementMemory::load();
    for (const auto& [group, current] : groups) {
        std::optional<int> style;
        if (path.empty())
            style = static_cast<int>(ImageStyle::None);
        else if (current.style)
            style = styleFor(memory, std::string(channel) + " " + group + "image-style", tiled,
                             *current.style);
        else if (tiled)
            style = static_cast<int>(ImageStyle::Tiled);
        if (style && current.style != *style)
            settings.set(group + "image-style", g_variant_new_int32(*style));
        // An unchanged value raises no change, and the desktop would keep the old picture.
        if (!path.empty() && current.image == path)
            settings.set(group + "last-image", g_variant_new_string(otherSpelling(path).c_str()));
        settings.set(group + "last-image", g_variant_new_string(path.c_str()));
    }
    memory.save();

    // Read back: the service that answered the listing must now hold the picture in every
    // group, or the desktop shows the old one.
    const auto after = settings.backdrop();
    for (const auto& [group, current] : groups) {
        const auto image = after ? after->find(group + "last-image") : decltype(after->end()){};
        if (!after || image == after->end() ||
            !g_variant_is_of_type(image->second.get(), G_VARIANT_TYPE_STRING) ||
            g_variant_get_string(image->second.get(), nullptr) != path)
            throw Failure(Failure::InvalidCall, UnreachableDesktop::xfceNotKept());
    }
}

} // namespace glimmer
