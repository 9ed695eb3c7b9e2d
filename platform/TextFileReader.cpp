/*
 * Reads a whole file into memory on open and serves its lines from there, so no descriptor stays
 * open between calls. atEnd and readLine need an open reader and throw 52 without one.
 */
#include "platform/TextFileReader.h"

#include "listfile/Text.h"
#include "platform/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {

std::string readWholeFile(const std::string& path) {
    checkFileName(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw openFailure(path, errno);
    struct stat info {};
    // Opening a folder read-only succeeds on Linux, so folders are turned away here, with 75.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw Failure::of(Failure::PathFileAccess);
    }
    std::string bytes;
    // The size only saves reallocations: a pipe has none to give, and the loop reads until the end
    // in either case.
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // close may overwrite errno, so the read's error is kept first.
            const int error = errno;
            ::close(fd);
            throw Failure::fromErrno(error);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

void TextFileReader::open(const std::string& path) {
    // Closing first means that a failed read leaves the reader closed, not still on the old text.
    close();
    bytes_ = readWholeFile(path);
    pos_ = 0;
    open_ = true;
}

bool TextFileReader::atEnd() const {
    if (!open_)
        throw Failure::of(Failure::BadFileName);
    return pos_ >= bytes_.size();
}

std::string_view TextFileReader::readLine() {
    if (!open_)
        throw Failure::of(Failure::BadFileName);
    std::string_view line;
    if (!nextLine(bytes_, pos_, line))
        throw Failure::of(Failure::PastEnd);
    return line;
}

void TextFileReader::close() {
    open_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    pos_ = 0;
}

} // namespace glimmer
