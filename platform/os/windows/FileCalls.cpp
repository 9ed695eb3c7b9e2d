#include "platform/os/FileCalls.h"

#include "platform/failure/WindowsErrors.h"
#include "platform/os/windows/WindowsPath.h"

#include <windows.h>

#include <algorithm>

namespace glimmer::os {
namespace {

std::wstring wide(const std::string& path) {
    return widePath(path);
}

HANDLE handleOf(NativeFile file) {
    return reinterpret_cast<HANDLE>(file);
}

NativeFile fileOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<NativeFile>(handle);
}

std::uint64_t ticks(const FILETIME& time) {
    return std::uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

} // namespace

std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    // The root of a drive keeps its separator: "C:\" is a folder, "C:" the drive's current one.
    const bool root = separator == 0 || (separator == 2 && path[1] == ':');
    return path.substr(0, root ? separator + 1 : separator);
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
        path += '\\';
    return path.append(name);
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool hasWildcard(const std::string& path) {
    // The "?" of a "\\?\" or "\\.\" prefix is no wildcard.
    const bool prefixed = path.size() >= 4 && path.compare(0, 2, "\\\\") == 0 &&
                          (path[2] == '?' || path[2] == '.') && path[3] == '\\';
    return path.find_first_of("*?", prefixed ? 4 : 0) != std::string::npos;
}

bool nameExists(const std::string& path) {
    // No Windows name holds * or ?: the call takes them as a pattern, and no file is found.
    if (hasWildcard(path))
        return false;
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Windows paths carry no links of ours to follow.
std::string resolveWriteTarget(const std::string& path) {
    return path;
}

// A target marked read-only is not replaced, though a rename could: the user marked it so.
// Nor is a folder. Windows has no mode to keep, and no identity to check before the open.
WriteTarget inspectWriteTarget(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        throw Failure::of(Failure::PathFileAccess);
    return {true, 0, 0, 0};
}

// Windows has no unnamed temporaries.
NativeFile openUnnamedTemporary(const std::string&, const WriteTarget&) {
    return kNoFile;
}

CreateResult createNewFile(const std::string& path, const WriteTarget&) {
    const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        return {fileOf(handle), CreateOutcome::Created, 0};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return {kNoFile, CreateOutcome::NameTaken, long(error)};
    if (error == ERROR_ACCESS_DENIED)
        return {kNoFile, CreateOutcome::AccessDenied, long(error)};
    return {kNoFile, CreateOutcome::Failed, long(error)};
}

Failure failureOfCreate(const std::string&, const CreateResult& result) {
    return failureFromWindowsError(static_cast<unsigned long>(result.error));
}

NativeFile openInPlace(const std::string& path, const WriteTarget&) {
    const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw failureFromWindowsError(GetLastError());
    return fileOf(handle);
}

CreateResult nameUnnamedTemporary(NativeFile, const std::string&) {
    return {kNoFile, CreateOutcome::Failed, long(ERROR_NOT_SUPPORTED)};
}

void reserveSpace(NativeFile, std::size_t) {}

void writeAll(NativeFile file, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        DWORD wrote = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        if (!WriteFile(handleOf(file), bytes + done, chunk, &wrote, nullptr))
            throw failureFromWindowsError(GetLastError());
        done += wrote;
    }
}

void truncateHere(NativeFile file) {
    if (!SetEndOfFile(handleOf(file)))
        throw failureFromWindowsError(GetLastError());
}

void closeFile(NativeFile file) {
    if (!CloseHandle(handleOf(file)))
        throw Failure::of(Failure::DeviceIO);
}

void replaceFile(const std::string& from, const std::string& to) {
    if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw failureFromWindowsError(GetLastError());
}

void removeQuietly(const std::string& path) {
    (void)DeleteFileW(wide(path).c_str());
}

// A folder, a read-only file or a reparse point (a link) is none of ours to remove.
std::vector<FolderEntry> folderEntries(const std::string& folder, const std::string& prefix) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(wide(joinPath(folder, prefix + "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    do {
        // The names of our temporaries are plain ASCII.
        std::string name;
        bool ascii = true;
        for (const wchar_t c : std::wstring_view(found.cFileName)) {
            ascii = ascii && c < 0x80;
            name += char(c);
        }
        if (!ascii || !name.starts_with(prefix))
            continue;
        const bool plain =
            !(found.dwFileAttributes &
              (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_REPARSE_POINT));
        // File times count 100 ns.
        const std::int64_t age =
            std::int64_t(ticks(now) - ticks(found.ftLastWriteTime)) / 10'000'000;
        entries.push_back({name, plain, age});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

} // namespace glimmer::os
