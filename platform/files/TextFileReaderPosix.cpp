#include "platform/files/TextFileReader.h"

#include "platform/failure/FileErrors.h"

#include <cerrno>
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

std::string readFileBytes(const std::string& path) {
    // A pipe nobody writes to would hold a plain open forever; without the writer it then
    // reads as empty. Reads block again after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw openFailure(path, errno);
    const FileDescriptor file(fd);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw Failure::fromErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw Failure::fromErrno(errno);
    // Opening a folder read-only succeeds on Linux; only reading it fails.
    if (S_ISDIR(info.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    std::string bytes;
    // Read straight into the string, one byte more than the size so that the end shows
    // without a second buffer. Pipes and devices report no size: they grow as needed.
    std::size_t used = 0;
    bytes.resize(S_ISREG(info.st_mode) ? std::size_t(info.st_size) + 1 : 1 << 16);
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Failure::fromErrno(errno);
        if (got == 0)
            break;
        used += std::size_t(got);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace glimmer
