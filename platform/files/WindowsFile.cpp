#include "platform/files/WindowsFile.h"

#include "platform/failure/WindowsErrors.h"
#include "platform/os/windows/WindowsPath.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace glimmer {
namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { CloseHandle(handle_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

std::string readWindowsFile(const std::string& path, std::uint64_t cap, bool cuts) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open: access denied, 75.
    const HANDLE opened = CreateFileW(os::widePath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        throw failureFromWindowsError(GetLastError());
    const Handle file(opened);
    // A device is no file to read, and some never end; a pipe's writer decides when it ends.
    const DWORD type = GetFileType(file.get());
    if (type != FILE_TYPE_DISK && (type != FILE_TYPE_PIPE || cuts))
        throw Failure::of(Failure::PathFileAccess);
    LARGE_INTEGER size{};
    const bool sized = type == FILE_TYPE_DISK && GetFileSizeEx(file.get(), &size);
    if (!cuts && sized && std::uint64_t(size.QuadPart) > cap)
        throw Failure::of(Failure::OutOfMemory);
    // Up to one byte past the cap, which shows that the source is longer than the cap allows.
    const std::uint64_t limit = cap == UINT64_MAX || cuts ? cap : cap + 1;
    std::string bytes;
    std::size_t used = 0;
    try {
        // One byte more than the size, so that the end shows without a second buffer.
        bytes.resize(std::size_t(std::min<std::uint64_t>(
            limit, sized ? std::uint64_t(size.QuadPart) + 1 : std::uint64_t(1) << 16)));
        for (;;) {
            if (used == bytes.size()) {
                if (used >= limit && cuts)
                    break;
                if (used > cap)
                    throw Failure::of(Failure::OutOfMemory);
                bytes.resize(std::size_t(std::min<std::uint64_t>(bytes.size() * 2, limit)));
            }
            const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - used, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(file.get(), bytes.data() + used, chunk, &got, nullptr)) {
                const DWORD error = GetLastError();
                if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                    break;
                throw failureFromWindowsError(error);
            }
            if (got == 0)
                break;
            used += got;
        }
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
    if (used > cap)
        throw Failure::of(Failure::OutOfMemory);
    bytes.resize(used);
    return bytes;
}

} // namespace glimmer
