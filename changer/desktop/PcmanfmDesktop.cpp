/*
 * Changes the wallpaper of a file manager's desktop by starting the same program again with
 * options that the running instance picks up. runningProfile finds that instance and the profile
 * it uses, which the object is then built with. store does not set the picture: it works out the
 * placement from the settings file and the placement memory and keeps it in mode_. reload passes
 * picture and mode on the command line, so store must come first on the same object.
 */
#include "changer/desktop/PcmanfmDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/PlacementMemory.h"
#include "changer/desktop/ProgramRun.h"
#include "changer/desktop/UnreachableDesktop.h"
#include "platform/failure/Failure.h"
#include "platform/files/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace glimmer {

namespace {

constexpr const char* tiledMode = "tile";
constexpr const char* centredMode = "center";
// The running instance answers at once; one that does not (a desktop that hangs) must not
// hold the run.
constexpr int commandLimitMs = 10000;

// The kernel separates the arguments with NUL bytes. A process that has ended, or one without a
// command line, gives an empty list, which the caller must check before it reads words[0].
std::vector<std::string> commandLineOf(const std::filesystem::path& process) {
    std::ifstream file(process / "cmdline", std::ios::binary);
    std::vector<std::string> words;
    std::string word;
    while (std::getline(file, word, '\0'))
        words.push_back(word);
    return words;
}

// The profile a command line names with --profile NAME, --profile=NAME or -p NAME.
std::string profileIn(const std::vector<std::string>& words) {
    // Word 0 is the program itself. The first option found wins, and a "--profile" at the very
    // end, with no name after it, is passed over.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if ((words[i] == "--profile" || words[i] == "-p") && i + 1 < words.size())
            return words[i + 1];
        // The prefix is 10 characters long, so "--profile=LXDE" gives "LXDE".
        if (words[i].starts_with("--profile="))
            return words[i].substr(10);
    }
    return "default";
}

} // namespace

// The default mode stands in when the settings file names none. Here it is "color", which is also
// a mode without a picture, so the rule in store turns it into "center"; the "stretch" of lxqt
// would be kept.
const PcmanfmDesktop::Flavour PcmanfmDesktop::lxde{
    "pcmanfm", "desktop-items-0.conf", "wallpaper_mode", "color", {"color"}, "lxde wallpaper_mode"};
const PcmanfmDesktop::Flavour PcmanfmDesktop::lxqt{"pcmanfm-qt",      "settings.conf",
                                                   "WallpaperMode",   "stretch",
                                                   {"color", "none"}, "lxqt WallpaperMode"};

std::optional<std::string> PcmanfmDesktop::runningProfile(const Flavour& flavour) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        struct stat info {};
        const std::string name = entry.path().filename().string();
        // Only folders named by a number are processes, and only those of this user can be the
        // desktop to change.
        if (name.find_first_not_of("0123456789") != std::string::npos ||
            ::stat(entry.path().c_str(), &info) != 0 || info.st_uid != ::getuid())
            continue;
        const auto words = commandLineOf(entry.path());
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so "pcmanfm" and
        // "/usr/bin/pcmanfm" both compare as "pcmanfm". An instance without --desktop only shows
        // file windows and does not draw the background.
        if (words.empty() || words[0].substr(words[0].rfind('/') + 1) != flavour.program ||
            std::ranges::find(words, "--desktop") == words.end())
            continue;
        return profileIn(words);
    }
    return std::nullopt;
}

std::string PcmanfmDesktop::currentMode() const {
    // userConfigFolder is this program's own folder, so its parent is where other programs keep
    // theirs, as in ~/.config/pcmanfm/default/desktop-items-0.conf.
    const std::string configHome = std::filesystem::path(userConfigFolder()).parent_path().string();
    std::ifstream file(configHome + "/" + flavour_.program + "/" + profile_ + "/" +
                       flavour_.settingsFile);
    // The "=" belongs to the key, so a longer key that starts the same way does not match.
    const std::string key = flavour_.modeKey + "=";
    std::string line, mode = flavour_.defaultMode;
    // Both programs write one such line; the last one is what they read.
    for (int count = 0; count < 2000 && std::getline(file, line); ++count)
        if (line.starts_with(key))
            mode = line.substr(key.size());
    return mode;
}

std::vector<std::string> PcmanfmDesktop::arguments(const std::string& path,
                                                   const std::optional<std::string>& mode) const {
    std::vector<std::string> args{"--profile", profile_};
    // No picture means the plain colour; a mode worked out by store is not used then.
    if (path.empty())
        return {"--profile", profile_, "--wallpaper-mode", "color"};
    // An argument list: the path reaches the program as it is.
    args.insert(args.end(), {"--set-wallpaper", path});
    // Without a mode the option is left out, and the placement the user has stays.
    if (mode)
        args.insert(args.end(), {"--wallpaper-mode", *mode});
    return args;
}

void PcmanfmDesktop::store(const std::string& bitmapPath, bool tiled) {
    requireStorablePath(bitmapPath);
    PlacementMemory memory = PlacementMemory::load();
    const auto& noPicture = flavour_.noPictureModes;
    // The rule is for a run that does not tile: "tile" and the modes without a picture become
    // "center", since the picture would otherwise be repeated or not show. Any other mode gives
    // nullopt and is left alone.
    mode_ = memory.placementFor(flavour_.memoryKey, tiled, currentMode(), tiledMode,
                                [&noPicture](const std::string& current) {
                                    if (current == tiledMode ||
                                        std::ranges::find(noPicture, current) != noPicture.end())
                                        return std::optional<std::string>(centredMode);
                                    return std::optional<std::string>();
                                });
    memory.save();
}

void PcmanfmDesktop::reload(const std::string& bitmapPath, bool) {
    // A program argument ends at its first NUL, so such a path would name another file.
    if (bitmapPath.find('\0') != std::string::npos)
        return;
    // The second start hands its arguments to the running desktop instance and ends with 0
    // once that took them.
    const auto status = runProgram(flavour_.program, arguments(bitmapPath, mode_), commandLimitMs);
    if (!status || *status != 0)
        throw Failure(Failure::InvalidCall,
                      UnreachableDesktop::desktopProgramRefused(flavour_.program, status));
}

} // namespace glimmer
