/*
 * Deletes the temporaries that killed runs left in a folder. Entries are asked for by prefix, and
 * each must then pass the full name test, be marked as a plain file of our own and have reached
 * the minimum age.
 */
#include "platform/files/StaleTemporaries.h"

#include "platform/os/FileCalls.h"

#include <string_view>

namespace glimmer {
namespace {

// The prefix and six letters or digits, as AtomicFile names them.
bool isTemporaryName(std::string_view name) {
    const std::string_view prefix = kTemporaryPrefix;
    // The prefix has 9 characters, so a name must have 15: ".glimmer-settings" has 17 and stays.
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    for (const char c : name.substr(prefix.size())) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum)
            return false;
    }
    return true;
}

} // namespace

void removeStaleTemporaries(const std::string& folder, std::chrono::seconds minimumAge) {
    for (const os::FolderEntry& entry : os::folderEntries(folder, kTemporaryPrefix)) {
        if (isTemporaryName(entry.name) && entry.plainOwnFile &&
            entry.ageSeconds >= minimumAge.count())
            os::removeQuietly(os::joinPath(folder, entry.name));
    }
}

} // namespace glimmer
