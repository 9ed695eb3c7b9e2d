#include "platform/os/windows/WindowsPath.h"

#include "platform/os/windows/WindowsText.h"

#include <windows.h>

namespace glimmer::os {
namespace {

// "\\?\" and "\\.\" paths go to the system as written: it neither resolves nor shortens them.
bool isVerbatim(std::wstring_view path) {
    return path.size() >= 4 && path[0] == L'\\' && path[1] == L'\\' &&
           (path[2] == L'?' || path[2] == L'.') && path[3] == L'\\';
}

std::wstring fullWidePath(const std::wstring& path) {
    if (path.empty() || isVerbatim(path))
        return path;
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    // The working folder can change between the two calls only on another thread; one
    // retry covers that.
    for (int attempt = 0; attempt < 2 && size > 0; ++attempt) {
        std::wstring full(size, L'\0');
        const DWORD used = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (used == 0)
            break;
        if (used < size) {
            full.resize(used);
            return full;
        }
        size = used;
    }
    return path;
}

} // namespace

std::string fullPathName(const std::string& path) {
    return utf8Text(fullWidePath(wideText(path)));
}

std::wstring widePath(const std::string& path) {
    std::wstring full = fullWidePath(wideText(path));
    // Folders are held to 12 characters less than files (room for an 8.3 name).
    if (full.size() < MAX_PATH - 12 || isVerbatim(full))
        return full;
    if (full.size() > 2 && full[0] == L'\\' && full[1] == L'\\')
        return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() > 2 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    return full;
}

} // namespace glimmer::os
