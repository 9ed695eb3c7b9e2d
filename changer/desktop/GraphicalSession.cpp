/*
 * Looks for a running graphical session in two places in turn, compositor sockets first and
 * session records second, and stops at the first match. Nothing found in either gives false.
 */
#include "changer/desktop/GraphicalSession.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace glimmer {

namespace {

bool compositorSocket(const std::filesystem::path& entry, uid_t user) {
    const std::string name = entry.filename().string();
    // A name such as "wayland-0" passes; "wayland-0.lock" is the lock file beside the socket.
    if (name.rfind("wayland-", 0) != 0 || name.ends_with(".lock"))
        return false;
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a socket does not count.
    return ::lstat(entry.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == user;
}

bool graphicalRecord(const std::filesystem::path& file, uid_t user) {
    std::ifstream in(file);
    std::map<std::string, std::string> values;
    std::string line;
    // The line limit bounds the work on an unexpectedly long file.
    for (int count = 0; count < 200 && std::getline(in, line); ++count)
        if (const auto equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    const std::string type = values["TYPE"], state = values["STATE"];
    return values["UID"] == std::to_string(user) && (type == "x11" || type == "wayland") &&
           (state == "active" || state == "online");
}

} // namespace

bool graphicalSessionRuns(const std::string& runtimeFolder, const std::string& sessionRecords,
                          uid_t user) {
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(runtimeFolder, error))
        if (compositorSocket(entry.path(), user))
            return true;
    for (const auto& entry : std::filesystem::directory_iterator(sessionRecords, error))
        if (entry.is_regular_file(error) && graphicalRecord(entry.path(), user))
            return true;
    return false;
}

} // namespace glimmer
