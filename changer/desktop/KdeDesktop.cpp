#include "changer/desktop/KdeDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DbusSession.h"
#include "changer/desktop/JsStringLiteral.h"
#include "changer/desktop/PathForDesktop.h"
#include "changer/desktop/PlacementMemory.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace glimmer {

namespace {

// Plasma stores no FillMode while a desktop has its default, scaled and cropped.
enum class FillMode : int { Default = 2, Tiled = 3, Centred = 6 };

const std::string memoryPrefix = "kde ";

// At most nine digits pass, so the number fits a 32-bit int; empty text fails.
bool allDigits(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string number(FillMode mode) {
    return std::to_string(static_cast<int>(mode));
}

// Mirrors the script's untiled branch when nothing is remembered: mode 3 becomes 6, and nullopt
// keeps another mode.
std::optional<std::string> untiledRule(const std::string& mode) {
    if (mode == number(FillMode::Tiled))
        return number(FillMode::Centred);
    return std::nullopt;
}

} // namespace

std::string KdeDesktop::script(const std::string& imageUri, bool tiled,
                               const std::map<std::string, std::string>& recalledModes) {
    // Writing the value the desktop already has changes nothing on screen, so a run that
    // reuses the bitmap path first names the same file another way.
    const std::string other = imageUri.empty() ? std::string() : otherSpelling(imageUri);
    // Only numbers go into the script as they are.
    std::string recalled = "{";
    for (const auto& [id, mode] : recalledModes)
        if (allDigits(id) && allDigits(mode))
            recalled += (recalled.size() > 1 ? ", \"" : "\"") + id + "\": " + mode;
    recalled += "}";
    return "(function (image, otherImage, tiled, recalled) {\n"
           "    var all = desktops();\n"
           "    for (var i = 0; i < all.length; ++i) {\n"
           "        var d = all[i];\n"
           "        d.wallpaperPlugin = \"org.kde.image\";\n"
           "        d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "        var before = d.readConfig(\"FillMode\");\n"
           "        if (before === undefined || before === null || String(before) === \"\")\n"
           "            before = " +
           number(FillMode::Default) +
           ";\n"
           "        print(\"FillMode \" + d.id + \" \" + before + \"\\n\");\n"
           "        if (tiled)\n"
           "            d.writeConfig(\"FillMode\", " +
           number(FillMode::Tiled) +
           ");\n"
           "        else if (before == " +
           number(FillMode::Tiled) +
           ")\n"
           "            d.writeConfig(\"FillMode\", recalled.hasOwnProperty(String(d.id)) ? "
           "recalled[String(d.id)] : " +
           number(FillMode::Centred) +
           ");\n"
           "        if (otherImage !== \"\")\n"
           "            d.writeConfig(\"Image\", otherImage);\n"
           "        d.writeConfig(\"Image\", image);\n"
           "    }\n"
           "})(" +
           jsStringLiteral(imageUri) + ", " + jsStringLiteral(other) + ", " +
           (tiled ? "true" : "false") + ", " + recalled + ");\n";
}

void KdeDesktop::remember(PlacementMemory& memory, const std::string& scriptOutput, bool tiled) {
    std::istringstream words(scriptOutput);
    std::string word, id, mode;
    while (words >> word) {
        // Other words in the output are passed over, and a record counts only when both its id and
        // mode are numbers.
        if (word != "FillMode" || !(words >> id >> mode) || !allDigits(id) || !allDigits(mode))
            continue;
        // The same decision the script made, so that the memory follows it.
        memory.placementFor(memoryPrefix + id, tiled, mode, number(FillMode::Tiled), untiledRule);
    }
}

void KdeDesktop::store(const std::string& path, bool tiled) {
    requireStorablePath(path);
    // Plasma turns the URI back into a Unicode path; other bytes would name another file.
    if (!isUtf8(path))
        throw Failure::of(Failure::InvalidCall);
    PlacementMemory memory = PlacementMemory::load();
    const std::string text = script(fileUri(path), tiled, memory.recalledWithPrefix(memoryPrefix));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(shellWaitMs_);
    DbusSession bus;
    if (!bus.waitForName("org.kde.plasmashell", shellWaitMs_))
        throw Failure(Failure::InvalidCall, UnreachableDesktop::plasmaMissing());
    const auto evaluate = [&bus](const std::string& script) -> std::optional<std::string> {
        VariantPtr reply =
            bus.call("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
                     g_variant_new("(s)", script.c_str()), G_VARIANT_TYPE("(s)"));
        if (!reply)
            return std::nullopt;
        const gchar* output = nullptr;
        g_variant_get(reply.get(), "(&s)", &output);
        return std::string(output);
    };
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
    // At login the shell owns its name before it has loaded its desktops, and drops what a
    // script writes until then.
    while (desktopCount(evaluate(countScript()).value_or("")) == 0) {
        if (std::chrono::steady_clock::now() >= until)
            throw Failure(Failure::InvalidCall, UnreachableDesktop::plasmaRefused());
        pause();
    }
    // Sent again until every desktop holds it, as long as the wait lasts; the memory takes the
    // modes from before the first writes, the user's.
    bool first = true;
    for (;;) {
        const auto output = evaluate(text);
        if (output && first) {
            remember(memory, *output, tiled);
            memory.save();
            first = false;
        }
        if (output && holds(evaluate(readBackScript()).value_or(""), fileUri(path), tiled))
            return;
        if (std::chrono::steady_clock::now() >= until)
            throw Failure(Failure::InvalidCall, UnreachableDesktop::plasmaRefused());
        pause();
    }
}

std::string KdeDesktop::countScript() {
    return "print(\"Desktops \" + desktops().length + \"\\n\");\n";
}

std::string KdeDesktop::readBackScript() {
    return "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "    print(\"Desktop\\t\" + d.wallpaperPlugin + \"\\t\" + d.readConfig(\"FillMode\") + "
           "\"\\t\" + d.readConfig(\"Image\") + \"\\n\");\n"
           "}\n";
}

int KdeDesktop::desktopCount(const std::string& output) {
    std::istringstream words(output);
    std::string word;
    int count = 0;
    if (words >> word && word == "Desktops" && words >> count)
        return count;
    return 0;
}

bool KdeDesktop::holds(const std::string& output, const std::string& imageUri, bool tiled) {
    // A line a desktop, its fields apart by tabs (a URI escapes tabs and line breaks).
    std::istringstream lines(output);
    std::string line;
    int desktops = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const auto tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        if (fields.size() != 4 || fields[0] != "Desktop")
            continue;
        ++desktops;
        const bool tiles = fields[2] == number(FillMode::Tiled);
        if (fields[1] != "org.kde.image" || fields[3] != imageUri || tiles != tiled)
            return false;
    }
    return desktops > 0;
}

} // namespace glimmer
