#include "platform/picture/PictureFile.h"

#include "platform/failure/Failure.h"
#include "platform/failure/FileErrors.h"
#include "platform/picture/PictureCanvas.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

private:
    int fd_;
};

} // namespace

std::string readPictureFile(const std::string& path) {
    // A device is refused before it is opened: opening some has effects of its own.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && (S_ISCHR(named.st_mode) || S_ISBLK(named.st_mode)))
        throw Failure::of(Failure::PathFileAccess);
    // A FIFO nobody writes to would hold a plain open forever; without a writer it then reads
    // as empty. Reads block again after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw openFailure(path, errno);
    const Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw Failure::fromErrno(errno);
    // Opening a folder read-only succeeds on Linux; only reading it fails. A device is no
    // picture, and some never end.
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw Failure::fromErrno(errno);
    // Held whole while it is decoded, so the memory left bounds it as well; a small file is
    // not worth the reading of /proc.
    constexpr std::uint64_t alwaysFits = std::uint64_t(16) << 20;
    const bool small = S_ISREG(info.st_mode) && std::uint64_t(info.st_size) < alwaysFits;
    const std::uint64_t cap =
        small ? alwaysFits : std::min(largestPictureFile, memoryLeftForProcess() / 2);
    if (S_ISREG(info.st_mode) && std::uint64_t(info.st_size) > cap)
        throw Failure::of(Failure::OutOfMemory);
    std::string bytes;
    std::size_t used = 0;
    try {
        // One byte more than the size, so that the end shows without a second read buffer.
        bytes.resize(S_ISREG(info.st_mode) ? std::size_t(info.st_size) + 1 : std::size_t(1) << 16);
        for (;;) {
            if (used == bytes.size()) {
                if (used > cap)
                    throw Failure::of(Failure::OutOfMemory);
                bytes.resize(std::size_t(std::min<std::uint64_t>(bytes.size() * 2, cap + 1)));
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
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
    if (used > cap)
        throw Failure::of(Failure::OutOfMemory);
    bytes.resize(used);
    return bytes;
}

} // namespace glimmer
