#include "platform/files/UserFolders.h"

#include "platform/failure/Failure.h"
#include "platform/failure/WindowsErrors.h"
#include "platform/os/FileCalls.h"
#include "platform/os/windows/WindowsPath.h"
#include "platform/os/windows/WindowsText.h"

#include <windows.h>

#include <cstdlib>

namespace glimmer {
namespace {

// A folder of the user's profile from the environment, with the program's folder below it.
// The program's own folder is no place to write once it is installed under Program Files.
// Read wide: a profile's name need not fit the 8-bit code page.
std::string profileFolder(const wchar_t* variable) {
    const wchar_t* value = _wgetenv(variable);
    std::string folder = value && *value ? os::utf8Text(value) : ".";
    return folder + "\\Glimmerfold";
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

const char folderSeparator = '\\';

std::string userDataFolder() {
    return profileFolder(L"LOCALAPPDATA");
}

std::string userConfigFolder() {
    return profileFolder(L"APPDATA");
}

void makeFolders(const std::string& path) {
    // Each prefix that ends at a separator, then the whole path; a drive ("C:") or the
    // start of a share ("\\server") is no folder to create.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && !isSeparator(path[pos]))
            continue;
        const std::string prefix = path.substr(0, pos);
        if (prefix.size() == 2 && prefix[1] == ':')
            continue;
        if (!CreateDirectoryW(os::widePath(prefix).c_str(), nullptr)) {
            const DWORD error = GetLastError();
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED &&
                error != ERROR_INVALID_NAME && error != ERROR_BAD_NETPATH)
                throw failureFromWindowsError(error);
        }
    }
    if (!os::isFolder(path))
        throw Failure::of(Failure::PathNotFound);
}

} // namespace glimmer
