/*
 * Finds the mounted places that can hold user files and lists them by mount point. fromMountInfo
 * splits the kernel's text line by line, filters by file system type and location and collects the
 * rest in a sorted set. The model keeps two lists: volumes_ is what was last read and answers
 * volumeOf, while rows_ is what the view shows and may hold one more entry, the kept one.
 * setVolumes replaces the first and rebuilds the second through keep.
 */
#include "listmaker/browse/VolumeModel.h"

#include "listmaker/readers/PathText.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>

namespace glimmer {
namespace {

// Kernel file systems that hold no user files.
constexpr std::array<std::string_view, 23> pseudoTypes = {
    "proc",       "sysfs",   "cgroup",    "cgroup2",    "devpts",      "devtmpfs",
    "mqueue",     "debugfs", "tracefs",   "securityfs", "pstore",      "bpf",
    "configfs",   "fusectl", "hugetlbfs", "autofs",     "binfmt_misc", "efivarfs",
    "rpc_pipefs", "nsfs",    "selinuxfs", "ramfs",      "fuse.portal"};

// Memory and image mounts of the system itself (runtime folders, package images) are no
// place for pictures; removable media under /run/media are.
bool isSystemPlace(std::string_view type, const std::string& mountPoint) {
    if (PathText::isWithin(mountPoint, "/proc") || PathText::isWithin(mountPoint, "/sys") ||
        PathText::isWithin(mountPoint, "/dev"))
        return true;
    // A tmpfs on /run/user/1000 is left out here, one below /run/media stays, and so does one
    // outside /run, such as /tmp.
    if (type == "tmpfs" && PathText::isWithin(mountPoint, "/run") &&
        !PathText::isWithin(mountPoint, "/run/media"))
        return true;
    return type == "squashfs" && PathText::isWithin(mountPoint, "/snap");
}

// The lists leave hidden names out; a volume mounted below one stays out with them.
bool isHiddenPlace(const std::string& mountPoint) {
    // Matches a name that starts with a dot at any level: /mnt/.x/disk is hidden, /mnt/a.b is not.
    return mountPoint.find("/.") != std::string::npos;
}

int octalDigit(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// Mount points escape space, tab, newline and backslash as \ooo.
std::string unescaped(std::string_view field) {
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a backslash with three octal digits after it is decoded; any other is copied as it
        // stands. For \040 the sum is 0*64 + 4*8 + 0 = 32, a space. The digits are then skipped,
        // so a decoded backslash (\134) can't start another escape.
        if (field[i] == '\\' && i + 3 < field.size() && octalDigit(field[i + 1]) >= 0 &&
            octalDigit(field[i + 2]) >= 0 && octalDigit(field[i + 3]) >= 0) {
            result += static_cast<char>(octalDigit(field[i + 1]) * 64 +
                                        octalDigit(field[i + 2]) * 8 + octalDigit(field[i + 3]));
            i += 3;
        } else {
            result += field[i];
        }
    }
    return result;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // Without a further space the field runs to the end of the line. Runs of spaces yield no
        // empty fields. The views point into the caller's text, which has to outlive them.
        const auto end = std::min(line.find(' ', pos), line.size());
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

} // namespace

std::vector<std::string> VolumeModel::fromMountInfo(std::string_view text) {
    // The set sorts the points, merges several mounts on one place into one entry and holds "/"
    // even when the text is empty.
    std::set<std::string> points{"/"};
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const auto fields = fieldsOf(text.substr(0, end));
        text = end < text.size() ? text.substr(end + 1) : std::string_view();
        // id parent major:minor root mount-point options [optional...] - type source options
        const auto separator = std::find(fields.begin(), fields.end(), std::string_view("-"));
        // Six fixed fields come before the optional ones, so the separator can't stand before
        // position 6. In "40 1 8:2 / /mnt/a\040b rw shared:1 - ext4 /dev/sda2 rw" it is at 7, the
        // type is ext4 and field 4 becomes "/mnt/a b". Lines that don't fit are skipped.
        if (fields.size() < 5 || separator == fields.end() || separator + 1 == fields.end() ||
            separator - fields.begin() < 6)
            continue;
        const std::string_view type = *(separator + 1);
        const std::string mountPoint = unescaped(fields[4]);
        if (mountPoint.empty() || mountPoint.front() != '/')
            continue;
        if (std::find(pseudoTypes.begin(), pseudoTypes.end(), type) != pseudoTypes.end() ||
            isSystemPlace(type, mountPoint) || isHiddenPlace(mountPoint))
            continue;
        points.insert(PathText::normalized(mountPoint));
    }
    return {points.begin(), points.end()};
}

std::vector<std::string> VolumeModel::current() {
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return fromMountInfo(text);
}

void VolumeModel::setVolumes(std::vector<std::string> mountPoints, const std::string& kept) {
    // volumeOf falls back to the first volume, so the list must not be empty.
    if (mountPoints.empty())
        mountPoints.emplace_back("/");
    volumes_ = std::move(mountPoints);
    keep(kept);
}

void VolumeModel::keep(const std::string& kept) {
    // Starting from the volumes read, not from the present rows, lets an earlier kept entry go
    // once another is kept. volumes_ stays as read, so volumeOf doesn't answer with a kept place
    // that is gone.
    std::vector<std::string> rows = volumes_;
    if (!kept.empty() && std::find(rows.begin(), rows.end(), kept) == rows.end()) {
        rows.push_back(kept);
        std::sort(rows.begin(), rows.end());
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const std::string& VolumeModel::volumeOf(std::string_view path) const {
    const std::string* best = nullptr;
    for (const auto& point : volumes_) {
        // The longest match wins: with /, /mnt and /mnt/usb listed, /mnt/usb/pics belongs to
        // /mnt/usb.
        if (PathText::isWithin(path, point) && (!best || point.size() > best->size()))
            best = &point;
    }
    return best ? *best : volumes_.front();
}

const std::string& VolumeModel::mountPoint(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

int VolumeModel::rowOf(const std::string& mountPoint) const {
    const auto found = std::find(rows_.begin(), rows_.end(), mountPoint);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int VolumeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant VolumeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const std::string& point = rows_[static_cast<std::size_t>(index.row())];
    return QFile::decodeName(QByteArray(point.data(), qsizetype(point.size())));
}

} // namespace glimmer
