/*
 * Sweeps old temporaries out of a folder with a Windows file search. The wildcard only narrows the
 * listing; the exact name, the attributes and the last write time decide whether a file is
 * deleted. Times are compared as 64-bit counts of 100 ns.
 */
#include "platform/files/StaleTemporaries.h"

#include "platform/os/windows/WindowsText.h"

#include <windows.h>

#include <string_view>

namespace glimmer {
namespace {

// The prefix and six letters or digits, as AtomicFile names them.
bool isTemporaryName(std::wstring_view name) {
    const std::string_view prefix = kTemporaryPrefix;
    // Nine characters of prefix and six more: only names of 15 characters go on.
    if (name.size() != prefix.size() + 6)
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (name[i] != wchar_t(prefix[i]))
            return false;
    }
    for (const wchar_t c : name.substr(prefix.size())) {
        const bool alnum =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
        if (!alnum)
            return false;
    }
    return true;
}

std::uint64_t ticks(const FILETIME& time) {
    // The high half is widened before the shift, or its bits would be lost: high 1 and low 5 give
    // 4,294,967,301.
    return std::uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

} // namespace

void removeStaleTemporaries(const std::string& folder, std::chrono::seconds minimumAge) {
    std::wstring prefix = wideFromCodePage(folder);
    // A folder such as "C:" stays as it is, since a separator would turn the drive's current
    // folder into its root.
    if (!prefix.empty() && prefix.back() != L'\\' && prefix.back() != L'/' && prefix.back() != L':')
        prefix += L'\\';
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((prefix + L".glimmer-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // File times count 100 ns.
    const std::uint64_t age = std::uint64_t(minimumAge.count()) * 10'000'000;
    do {
        if (!isTemporaryName(found.cFileName) ||
            (found.dwFileAttributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        // The age is added rather than subtracted, because an unsigned difference would wrap for a
        // write time in the future. The default 900 seconds are 9,000,000,000 ticks.
        if (ticks(now) < ticks(found.ftLastWriteTime) + age)
            continue;
        (void)DeleteFileW((prefix + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace glimmer
