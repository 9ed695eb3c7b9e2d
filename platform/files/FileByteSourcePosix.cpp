#include "platform/files/FileByteSource.h"

#include "platform/os/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

// A device is no file to read: /dev/zero would never end, and opening one may itself act
// (a tape rewinds). Pipes are read: their writer decides when they end.
bool isDevice(mode_t mode) {
    return S_ISCHR(mode) || S_ISBLK(mode);
}

} // namespace

FileByteSource::FileByteSource(const std::string& path, std::size_t) {
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && isDevice(before.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    // A pipe nobody writes to would hold a plain open forever; without the writer it then
    // reads as empty. Reads block again after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw os::openFailure(path, errno);
    fd_ = fd;
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat info {};
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd_);
        throw Failure::fromErrno(error);
    }
    // Opening a folder read-only succeeds on Linux; only reading it fails. The name may have
    // been swapped for a device since the first look.
    if (S_ISDIR(info.st_mode) || isDevice(info.st_mode)) {
        ::close(fd_);
        throw Failure::of(Failure::PathFileAccess);
    }
    regular_ = S_ISREG(info.st_mode);
    size_ = regular_ ? std::uint64_t(info.st_size) : 0;
}

FileByteSource::~FileByteSource() {
    ::close(fd_);
}

std::size_t FileByteSource::read(char* into, std::size_t length) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, length);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            throw Failure::fromErrno(errno);
    }
}

} // namespace glimmer
