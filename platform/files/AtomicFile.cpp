#include "platform/files/AtomicFile.h"

#include "platform/failure/FileErrors.h"
#include "platform/files/StaleTemporaries.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A target that exists and is marked read-only is not replaced, also for root, who could
// rename over it: the user marked it so. Nor is one that is no regular file: a pipe or a
// device (as root, /dev/full itself) would be swapped for a plain file. Gives the mode the
// new file takes: the old file's, as a write in place would keep it, or what a new file gets.
mode_t checkTargetWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0666 & ~currentUmask();
    if (!S_ISREG(info.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    if ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
        throw Failure::of(Failure::PathFileAccess);
    return info.st_mode & 0777; // never set-id bits on bytes we wrote
}

bool existsAsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A fresh name for the temporary: mkstemp's pattern, so that the cleanup knows it.
std::string temporaryName(const std::string& folder) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string name = folder + "/" + kTemporaryPrefix;
    for (int i = 0; i < 6; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

// The file a path names once its symbolic links are followed, also when the last one dangles:
// renaming over the link itself would replace the link and leave the file it names as it was.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const auto length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            throw Failure::fromErrno(errno);
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    throw Failure::fromErrno(ELOOP);
}

} // namespace

AtomicFile::AtomicFile(std::string path, Temporary temporary)
    : path_(followLinks(std::move(path))) {
    checkFileName(path_);
    const mode_t mode = checkTargetWritable(path_);
    const std::string folder = folderOf(path_);
    removeStaleTemporaries(folder);
#ifdef O_TMPFILE
    if (temporary == Temporary::UnnamedWhereSupported) {
        // Any refusal (a file system without it, a folder we cannot write) is met again, with
        // its proper failure, by the named temporary below.
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0)
            route_ = Route::UnnamedTemporary;
    }
#else
    (void)temporary;
#endif
    if (fd_ < 0) {
        std::string pattern = folder + "/" + kTemporaryPrefix + "XXXXXX";
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        const int error = errno;
        if (fd_ >= 0) {
            tempPath_ = pattern;
            route_ = Route::NamedTemporary;
        } else if ((error == EACCES || error == EPERM) && existsAsRegularFile(path_)) {
            // The folder is closed to us but the file is not: the rename cannot happen, so
            // the file is written where it is.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (fd_ < 0)
                throw openFailure(path_, errno);
            route_ = Route::InPlace;
        } else {
            throw openFailure(pattern, error);
        }
    }
    if (route_ != Route::InPlace)
        ::fchmod(fd_, mode);
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
}

namespace {

void writeAll(int fd, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const auto wrote = ::write(fd, bytes + done, size - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            throw Failure::fromErrno(errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
}

} // namespace

void AtomicFile::expectSize(std::size_t size) {
#ifdef FALLOC_FL_KEEP_SIZE
    if (size > 0)
        (void)::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, off_t(size));
#else
    (void)size;
#endif
}

void AtomicFile::flush() {
    writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
}

void AtomicFile::write(const void* data, std::size_t size) {
    if (fd_ < 0)
        throw Failure::of(Failure::BadFileName);
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size > kBufferSize)
        flush();
    // A big block goes straight to the file: copying it into the buffer first only costs.
    if (size >= kBufferSize) {
        writeAll(fd_, bytes, size);
        return;
    }
    buffer_.append(bytes, size);
}

// The unnamed temporary gets a name of our pattern beside the target, for the rename: a link
// cannot replace a file, a rename can. Through /proc an ordinary user may link it; without
// /proc, AT_EMPTY_PATH needs a privilege that root has.
void AtomicFile::nameUnnamedTemporary() {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
    const std::string folder = folderOf(path_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(folder);
        int linked =
            ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            tempPath_ = name;
            return;
        }
        if (errno != EEXIST)
            throw Failure::fromErrno(errno);
    }
    throw Failure::fromErrno(EEXIST);
}

void AtomicFile::commit() {
    if (fd_ < 0)
        throw Failure::of(Failure::BadFileName);
    flush();
    if (route_ == Route::InPlace) {
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd_, end) != 0)
            throw Failure::fromErrno(errno);
    } else if (route_ == Route::UnnamedTemporary) {
        nameUnnamedTemporary();
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw Failure::fromErrno(errno);
    if (route_ == Route::InPlace)
        return;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
        throw Failure::fromErrno(errno);
    tempPath_.clear();
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace glimmer
