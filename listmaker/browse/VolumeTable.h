#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// The mounted volumes that the drive box offers: real file systems by mount point, "/"
// always among them, sorted by mount point.
class VolumeTable {
public:
    // Parses the text of /proc/self/mountinfo.
    static VolumeTable fromMountInfo(std::string_view text);
    // This process's mounts; only "/" when they can't be read.
    static VolumeTable current();

    const std::vector<std::string>& mountPoints() const { return mountPoints_; }
    // The mount point that is the longest whole-name prefix of a normalized absolute path.
    const std::string& volumeOf(std::string_view path) const;

private:
    std::vector<std::string> mountPoints_;
};

} // namespace glimmer
