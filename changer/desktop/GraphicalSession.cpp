/*
 * Looks for the user's sessions in the file system: sockets in the runtime folder, session records
 * and process entries under /proc. Each public function walks its folders and puts every entry
 * through small tests. graphicalSessionRuns stops at the first match, while swaySocketIn has to
 * see all entries to compare their times. A folder that cannot be opened gives an empty walk and
 * so counts as no match.
 */
#include "changer/desktop/GraphicalSession.h"

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace glimmer {

namespace {

bool compositorSocket(const std::filesystem::path& entry, uid_t user) {
    const std::string name = entry.filename().string();
    // "wayland-0" passes, while "wayland-0.lock", the lock file beside the socket, does not.
    if (name.rfind("wayland-", 0) != 0 || name.ends_with(".lock"))
        return false;
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a socket is refused.
    return ::lstat(entry.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == user;
}

bool graphicalRecord(const std::filesystem::path& file, uid_t user) {
    std::ifstream in(file);
    std::map<std::string, std::string> values;
    std::string line;
    for (int count = 0; count < 200 && std::getline(in, line); ++count)
        if (const auto equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    // A file that cannot be read leaves the map empty; the missing keys then read as "" and match
    // nothing.
    const std::string type = values["TYPE"], state = values["STATE"];
    return values["UID"] == std::to_string(user) && (type == "x11" || type == "wayland") &&
           (state == "active" || state == "online");
}

// The PID of a socket named sway-ipc.UID.PID.sock for this user; 0 for any other name.
pid_t swaySocketPid(const std::string& name, uid_t user) {
    const std::string prefix = "sway-ipc." + std::to_string(user) + ".";
    if (!name.starts_with(prefix) || !name.ends_with(".sock"))
        return 0;
    // The 5 is the length of ".sock": for user 1000, "sway-ipc.1000.4321.sock" leaves "4321". In
    // "sway-ipc.1000.sock" prefix and ending share a dot, the length wraps round to a huge number,
    // and the "sock" it yields fails the digit test.
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    // Nine digits at most keep the number within pid_t and stop stol from throwing.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool liveSway(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled. PID 0 would
    // mean our own process group.
    if (pid <= 1 || ::kill(pid, 0) != 0)
        return false;
    // A socket file can outlast its sway and the PID pass to another program, so the name is
    // compared as well.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string program;
    std::getline(comm, program);
    return program == "sway";
}

} // namespace

std::string swaySocketIn(const std::string& runtimeFolder, uid_t user) {
    std::error_code error;
    std::string newest;
    std::filesystem::file_time_type newestTime{};
    for (const auto& entry : std::filesystem::directory_iterator(runtimeFolder, error)) {
        struct stat info {};
        const pid_t pid = swaySocketPid(entry.path().filename().string(), user);
        if (pid == 0 || ::lstat(entry.path().c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            info.st_uid != user || !liveSway(pid))
            continue;
        const auto time = entry.last_write_time(error);
        // The file clock's epoch may lie later than today, so the first candidate is taken without
        // comparing times.
        if (newest.empty() || time > newestTime) {
            newest = entry.path().string();
            newestTime = time;
        }
    }
    return newest;
}

bool graphicalSessionRuns(const std::string& runtimeFolder, const std::string& sessionRecords,
                          uid_t user) {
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
