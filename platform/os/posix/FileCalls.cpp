#include "platform/os/FileCalls.h"

#include "platform/os/FileErrors.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer::os {
namespace {

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

int fdOf(NativeFile file) {
    return static_cast<int>(file);
}

// The kernel's own rule for links in shared folders (fs.protected_symlinks), which it cannot
// apply here since we follow the link ourselves: in a sticky folder that everyone may write,
// a link is followed only when this user or the folder's owner made it.
void checkLinkMayBeFollowed(const std::string& path, const struct stat& link) {
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0)
        throw Failure::fromErrno(errno);
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
        throw Failure::of(Failure::PathFileAccess);
}

CreateResult createResult(int fd, int error) {
    if (fd >= 0)
        return {fd, CreateOutcome::Created, 0};
    if (error == EEXIST)
        return {kNoFile, CreateOutcome::NameTaken, error};
    if (error == EACCES || error == EPERM)
        return {kNoFile, CreateOutcome::AccessDenied, error};
    return {kNoFile, CreateOutcome::Failed, error};
}

} // namespace

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    path.append(name);
    return path;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool hasWildcard(const std::string& path) {
    return path.find_first_of("*?") != std::string::npos;
}

bool nameExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The file a path names once its links are followed, also when the last one dangles:
// renaming over the link itself would replace the link and leave the file it names as it was.
std::string resolveWriteTarget(const std::string& start) {
    std::string path = start;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        checkLinkMayBeFollowed(path, info);
        std::string target(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const auto length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            throw Failure::fromErrno(errno);
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    throw Failure::fromErrno(ELOOP);
}

// A target that exists and is marked read-only is not replaced, also for root, who could
// rename over it: the user marked it so. Nor is one that is no regular file: a pipe or a
// device (as root, /dev/full itself) would be swapped for a plain file; a link here is one
// put in since the links were followed. The mode is the old file's, as a write in place
// would keep it, or what a new file gets.
WriteTarget inspectWriteTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {false, 0666u & ~currentUmask(), 0, 0};
    if (!S_ISREG(info.st_mode))
        throw Failure::of(Failure::PathFileAccess);
    if ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
        throw Failure::of(Failure::PathFileAccess);
    // Never set-id bits on bytes we wrote.
    return {true, unsigned(info.st_mode & 0777), std::uint64_t(info.st_dev),
            std::uint64_t(info.st_ino)};
}

NativeFile openUnnamedTemporary(const std::string& folder, const WriteTarget& target) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(target.mode));
    if (fd < 0)
        return kNoFile;
    ::fchmod(fd, mode_t(target.mode));
    return fd;
}

CreateResult createNewFile(const std::string& path, const WriteTarget& target) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode_t(target.mode));
    const CreateResult result = createResult(fd, errno);
    if (fd >= 0)
        ::fchmod(fd, mode_t(target.mode)); // the old file's mode, whatever the umask says
    return result;
}

Failure failureOfCreate(const std::string& path, const CreateResult& result) {
    return openFailure(path, int(result.error));
}

// Without O_NONBLOCK a pipe put in meanwhile would hold the open until someone reads it.
NativeFile openInPlace(const std::string& path, const WriteTarget& target) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw errno == ELOOP ? Failure::of(Failure::PathFileAccess) : openFailure(path, errno);
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        std::uint64_t(info.st_dev) != target.device || std::uint64_t(info.st_ino) != target.inode ||
        flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        throw Failure::of(Failure::PathFileAccess);
    }
    return fd;
}

// Through /proc an ordinary user may link it; without /proc, AT_EMPTY_PATH needs a privilege
// that root has.
CreateResult nameUnnamedTemporary(NativeFile file, const std::string& path) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fdOf(file));
    int linked = ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT)
        linked = ::linkat(fdOf(file), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
    return createResult(linked == 0 ? fdOf(file) : -1, errno);
}

// A file system that cannot do it ignores the hint.
void reserveSpace(NativeFile file, std::size_t size) {
    if (size > 0)
        (void)::fallocate(fdOf(file), FALLOC_FL_KEEP_SIZE, 0, off_t(size));
}

void writeAll(NativeFile file, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const auto wrote = ::write(fdOf(file), bytes + done, size - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            throw Failure::fromErrno(errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
}

void truncateHere(NativeFile file) {
    const off_t end = ::lseek(fdOf(file), 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(fdOf(file), end) != 0)
        throw Failure::fromErrno(errno);
}

void closeFile(NativeFile file) {
    if (::close(fdOf(file)) != 0)
        throw Failure::fromErrno(errno);
}

void replaceFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw Failure::fromErrno(errno);
}

void removeQuietly(const std::string& path) {
    (void)::unlink(path.c_str());
}

std::vector<FolderEntry> folderEntries(const std::string& folder, const std::string& prefix) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (!name.starts_with(prefix) ||
            ::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool plain =
            S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid();
        entries.push_back({name, plain, std::int64_t(now - info.st_mtime)});
    }
    ::closedir(dir);
    return entries;
}

} // namespace glimmer::os
