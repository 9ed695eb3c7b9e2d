/*
 * Writes a file through a 1 MiB buffer into a temporary beside the target, which a rename puts in
 * the target's place on commit. The constructor picks the route: a new temporary, or the target
 * itself when the folder refuses new files but the target exists. Writes gather in the buffer and
 * spill to the descriptor; commit flushes, closes and renames, in that order. Until the rename
 * succeeds the destructor still deletes the temporary.
 */
#include "platform/files/AtomicFile.h"

#include "platform/failure/FileErrors.h"
#include "platform/failure/WindowsErrors.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/os/windows/WindowsPath.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <random>

namespace glimmer {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

std::wstring wide(const std::string& path) {
    return widePath(path);
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// A target marked read-only is not replaced, though a rename could: the user marked it so.
// Nor is a folder.
void checkTargetWritable(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    // A file yet to be created has no attributes, so it passes.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        throw Failure::of(Failure::PathFileAccess);
}

std::string temporaryName(const std::string& folder) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = folder;
    // "C:" must not get a separator: "C:.glimmer-abc123" lies in the drive's current folder,
    // "C:\.glimmer-abc123" in its root. The folder must not be empty, and folderOf gives at least
    // ".".
    if (name.back() != '\\' && name.back() != '/' && name.back() != ':')
        name += '\\';
    name += kTemporaryPrefix;
    for (int i = 0; i < 6; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

void writeAll(int fd, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        DWORD wrote = 0;
        // WriteFile counts in 32 bits, so larger blocks go in pieces: 2.5 GiB as 1, 1 and 0.5 GiB.
        const DWORD chunk = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        if (!WriteFile(handleOf(fd), bytes + done, chunk, &wrote, nullptr))
            throw failureFromWindowsError(GetLastError());
        done += wrote;
    }
}

bool existsAsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A C library descriptor over the handle: the class keeps one on every platform.
int descriptorOf(HANDLE handle) {
    // On success the descriptor owns the handle, and _close closes both. On failure the handle is
    // closed here, so callers have only the negative result to deal with.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

} // namespace

// Windows has no unnamed temporaries: the temporary is always a named one.
AtomicFile::AtomicFile(std::string path, Temporary) : path_(std::move(path)) {
    checkFileName(path_);
    checkTargetWritable(path_);
    const std::string folder = folderOf(path_);
    removeStaleTemporaries(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(folder);
        // CREATE_NEW fails when the name is taken, so another run's temporary is never opened; the
        // loop then draws a new name, up to 100 times.
        const HANDLE handle = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            if (error == ERROR_ACCESS_DENIED && existsAsFile(path_)) {
                // The folder is closed to us but the file is not: it is written where it is.
                const HANDLE target = CreateFileW(wide(path_).c_str(), GENERIC_WRITE, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (target == INVALID_HANDLE_VALUE)
                    throw failureFromWindowsError(GetLastError());
                fd_ = descriptorOf(target);
                if (fd_ < 0)
                    throw Failure::of(Failure::OutOfMemory);
                // OPEN_EXISTING kept the old contents, which are overwritten from the start;
                // commit cuts off the rest.
                route_ = Route::InPlace;
                buffer_.reserve(kBufferSize);
                return;
            }
            throw failureFromWindowsError(error);
        }
        fd_ = descriptorOf(handle);
        if (fd_ < 0) {
            // The destructor does not run when the constructor throws, so the new file is deleted
            // here.
            DeleteFileW(wide(name).c_str());
            throw Failure::of(Failure::OutOfMemory);
        }
        tempPath_ = name;
        route_ = Route::NamedTemporary;
        buffer_.reserve(kBufferSize);
        return;
    }
    throw Failure::of(Failure::PathFileAccess);
}

AtomicFile::~AtomicFile() {
    // Closing comes first: the file was opened without sharing, and Windows would refuse to delete
    // it while it is open.
    if (fd_ >= 0)
        _close(fd_);
    if (!tempPath_.empty())
        DeleteFileW(wide(tempPath_).c_str());
}

void AtomicFile::expectSize(std::size_t) {}

void AtomicFile::flush() {
    writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
}

void AtomicFile::write(const void* data, std::size_t size) {
    if (fd_ < 0)
        throw Failure::of(Failure::BadFileName);
    const char* bytes = static_cast<const char*>(data);
    // With 1,000,000 bytes held, 100,000 more would pass 1,048,576, so the held ones are written
    // first. This also keeps the order when a big block bypasses the buffer.
    if (buffer_.size() + size > kBufferSize)
        flush();
    if (size >= kBufferSize) {
        writeAll(fd_, bytes, size);
        return;
    }
    buffer_.append(bytes, size);
}

void AtomicFile::commit() {
    if (fd_ < 0)
        throw Failure::of(Failure::BadFileName);
    flush();
    // The end is set at the current position, after the flush: 3 MB written over a 10 MB file
    // leave 3 MB.
    if (route_ == Route::InPlace && !SetEndOfFile(handleOf(fd_)))
        throw failureFromWindowsError(GetLastError());
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the descriptor again if this
    // one fails.
    fd_ = -1;
    if (_close(fd) != 0)
        throw Failure::of(Failure::DeviceIO);
    if (route_ == Route::InPlace)
        return;
    if (!MoveFileExW(wide(tempPath_).c_str(), wide(path_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw failureFromWindowsError(GetLastError());
    // Cleared only after the move: when that throws, the destructor still finds the name and
    // deletes the temporary.
    tempPath_.clear();
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace glimmer
