#include "platform/files/TextFileReader.h"

#include "platform/os/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

private:
    int fd_;
};

} // namespace

// A device is no file to read: /dev/zero would never end, and opening one may itself act
// (a tape rewinds). Pipes are read: their writer decides when they end.
bool isDevice(mode_t mode) {
    return S_ISCHR(mode) || S_ISBLK(mode);
}

std::string platformText(std::string bytes) {
    return bytes;
}

std::string readFileBytes(const std::string& path, std::size_t sizeCap, PastCap pastCap) {
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && isDevice(before.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    // A pipe nobody writes to would hold a plain open forever; without the writer it then
    // reads as empty. Reads block again after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw os::openFailure(path, errno);
    const FileDescriptor file(fd);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw Failure::fromErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw Failure::fromErrno(errno);
    // Opening a folder read-only succeeds on Linux; only reading it fails. The name may have
    // been swapped for a device since the first look.
    if (S_ISDIR(info.st_mode) || isDevice(info.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    // A look at a file's start must not take bytes from a pipe that its reader then misses.
    const bool cuts = pastCap == PastCap::Cuts;
    if (cuts && !S_ISREG(info.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    if (!cuts && S_ISREG(info.st_mode) && std::uintmax_t(info.st_size) > sizeCap)
        throw Failure::of(Failure::OutOfMemory);
    std::string bytes;
    // Read straight into the string, one byte more than the size so that the end shows
    // without a second buffer. Pipes report no size: they grow as needed, up to one byte past
    // the cap, which shows that the source is longer than the cap allows.
    const std::size_t limit = sizeCap == kNoSizeCap || cuts ? sizeCap : sizeCap + 1;
    std::size_t used = 0;
    bytes.resize(std::min(limit, S_ISREG(info.st_mode) ? std::size_t(info.st_size) + 1
                                                       : std::size_t(1) << 16));
    for (;;) {
        if (used == bytes.size()) {
            if (used >= limit && cuts)
                break;
            if (used >= limit)
                throw Failure::of(Failure::OutOfMemory);
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Failure::fromErrno(errno);
        if (got == 0)
            break;
        used += std::size_t(got);
    }
    if (used > sizeCap)
        throw Failure::of(Failure::OutOfMemory);
    bytes.resize(used);
    return bytes;
}

} // namespace glimmer
