#include "listmaker/list/FolderWalk.h"

#include "listfile/Text.h"
#include "listmaker/readers/FolderReader.h"
#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace glimmer {
namespace {

int openFolder(int at, const char* name) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Kernel file systems that hold no user files (their magic numbers, as statfs gives them).
bool isPseudo(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0)
        return false;
    static constexpr unsigned long pseudo[] = {
        0x9fa0,     // proc
        0x62656572, // sysfs
        0x27e0eb,   // cgroup
        0x63677270, // cgroup2
        0x1cd1,     // devpts
        0x19800202, // mqueue
        0x64626720, // debugfs
        0x74726163, // tracefs
        0x73636673, // securityfs
        0x6165676c, // pstore
        0xcafe4a11, // bpf
        0x62656570, // configfs
        0x65735543, // fusectl
        0x958458f6, // hugetlbfs
        0x42494e4d, // binfmt_misc
        0xde5e81e4, // efivarfs
        0x67596969, // rpc_pipefs
        0x6e736673, // nsfs
        0xf97cff8c, // selinuxfs
    };
    const auto type = static_cast<unsigned long>(info.f_type) & 0xffffffffUL;
    return std::find(std::begin(pseudo), std::end(pseudo), type) != std::end(pseudo);
}

// The mount a folder belongs to: a bind mount of the same file system is a volume of its
// own, which the device number alone would not tell.
std::uint64_t mountOf(int fd, const struct stat& info) {
#ifdef STATX_MNT_ID
    struct statx extended {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &extended) == 0 &&
        (extended.stx_mask & STATX_MNT_ID))
        return extended.stx_mnt_id;
#else
    (void)fd;
#endif
    return static_cast<std::uint64_t>(info.st_dev);
}

std::size_t defaultBudget() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 256;
    return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 16, 256);
}

} // namespace

struct FolderWalk::Level {
    std::string name;       // below the level above; the whole path for the first
    std::size_t pathLength; // of path_ while this folder is the one being read
    int fd = -1;            // closed when too many are open; opened again by name
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    std::size_t next = 0;
};

// As the folder and file lists read a folder. Throws Failure when it can't be read.
void FolderWalk::readNames(int fd, Level& level) {
    auto both = FolderReader::readBoth(fd);
    level.subfolders = std::move(both.folders);
    level.files = std::move(both.files);
}

// What one walk keeps besides its levels.
struct FolderWalk::State {
    std::set<std::pair<dev_t, ino_t>> entered; // each folder once, by what it is
    // The mount it stays on, the path of the folder being read, and how many are open.
    std::uint64_t mount = 0;
    std::string path;
    std::size_t open = 0;
};

FolderWalk::FolderWalk(WalkProgress& progress, OpenAt openAt, std::size_t keptFolders)
    : progress_(progress), openAt_(openAt ? std::move(openAt) : OpenAt(openFolder)),
      keptFolders_(keptFolders >= 2 ? keptFolders : defaultBudget()),
      state_(std::make_unique<State>()) {}

FolderWalk::~FolderWalk() {
    for (const auto& level : levels_)
        if (level->fd >= 0)
            ::close(level->fd);
}

void FolderWalk::start(const std::string& folder) {
    const std::string path = PathText::normalized(folder);
    const int fd = openAt_(AT_FDCWD, path.c_str());
    if (fd < 0)
        throw Failure::fromErrno(errno == ENOENT ? ENOTDIR : errno);
    struct stat info {};
    if (isPseudo(fd) || ::fstat(fd, &info) != 0) {
        ::close(fd);
        return;
    }
    state_->mount = mountOf(fd, info);
    state_->path = path;
    ++state_->open;
    auto level = std::make_unique<Level>();
    level->name = path;
    level->pathLength = path.size();
    level->fd = fd;
    level->device = info.st_dev;
    level->inode = info.st_ino;
    levels_.push_back(std::move(level));
    readNames(fd, *levels_.back());
    state_->entered.emplace(info.st_dev, info.st_ino);
    empty_ = false;
}

bool FolderWalk::enter(const std::string& path, const std::string& name, int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || state_->entered.count({info.st_dev, info.st_ino}) ||
        mountOf(fd, info) != state_->mount) {
        ::close(fd);
        return false;
    }
    auto level = std::make_unique<Level>();
    try {
        readNames(fd, *level);
    } catch (const Failure&) {
        ::close(fd);
        return false;
    }
    state_->entered.emplace(info.st_dev, info.st_ino);
    level->name = name;
    level->pathLength = path.size();
    level->fd = fd;
    level->device = info.st_dev;
    level->inode = info.st_ino;
    levels_.push_back(std::move(level));
    ++state_->open;
    keepWithinBudget();
    return true;
}

void FolderWalk::keepWithinBudget() {
    // The deepest are wanted again first; the first folder stays open as the anchor.
    for (std::size_t depth = 1; state_->open > keptFolders_ && depth + 1 < levels_.size();
         ++depth) {
        Level& level = *levels_[depth];
        if (level.fd >= 0) {
            ::close(level.fd);
            level.fd = -1;
            --state_->open;
        }
    }
}

int FolderWalk::descriptorOf(std::size_t depth) {
    if (levels_[depth]->fd >= 0)
        return levels_[depth]->fd;
    std::size_t open = depth;
    while (levels_[open]->fd < 0)
        --open;
    for (std::size_t below = open + 1; below <= depth; ++below) {
        Level& level = *levels_[below];
        const int fd = openAt_(levels_[below - 1]->fd, level.name.c_str());
        struct stat info {};
        // Renamed or replaced meanwhile: that branch is not walked on.
        if (fd >= 0 && (::fstat(fd, &info) != 0 || info.st_dev != level.device ||
                        info.st_ino != level.inode)) {
            ::close(fd);
            return -1;
        }
        if (fd < 0)
            return -1;
        level.fd = fd;
        ++state_->open;
    }
    keepWithinBudget();
    return levels_[depth]->fd;
}

std::vector<std::string> FolderWalk::run(const std::string& prefix) {
    std::vector<std::string> entries;
    if (empty_)
        return entries;
    std::string& path = state_->path;
    const auto addFiles = [&](const Level& level) {
        const std::size_t base = prefix.size() + path.size() + 1;
        for (const auto& name : level.files) {
            const auto trimmed = trimSpaces(name);
            std::string entry;
            entry.reserve(base + trimmed.size());
            entry.append(prefix).append(path);
            if (path.back() != '/')
                entry += '/';
            entry.append(trimmed);
            entries.push_back(std::move(entry));
        }
        progress_.files.fetch_add(static_cast<long>(level.files.size()), std::memory_order_relaxed);
        progress_.folders.fetch_add(1, std::memory_order_relaxed);
    };

    addFiles(*levels_.front());
    while (!levels_.empty() && !progress_.cancelled.load(std::memory_order_relaxed)) {
        Level& top = *levels_.back();
        if (top.next >= top.subfolders.size()) {
            if (top.fd >= 0) {
                ::close(top.fd);
                --state_->open;
            }
            levels_.pop_back();
            if (!levels_.empty())
                path.resize(levels_.back()->pathLength);
            continue;
        }
        const std::string& name = top.subfolders[top.next++];
        const std::size_t depth = levels_.size() - 1;
        const int parent = descriptorOf(depth);
        if (parent < 0) {
            top.next = top.subfolders.size();
            continue;
        }
        const int fd = openAt_(parent, name.c_str());
        if (fd < 0)
            continue;
        const std::size_t before = path.size();
        if (path.back() != '/')
            path += '/';
        path += name;
        if (enter(path, name, fd))
            addFiles(*levels_.back());
        else
            path.resize(before);
    }
    return entries;
}

} // namespace glimmer
