#include "listmaker/browse/VolumeTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The list maker's reading of /proc/self/mountinfo, and the volume lookup over what it read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const glimmer::VolumeTable table = glimmer::VolumeTable::fromMountInfo(text);
    for (const std::string& point : table.mountPoints())
        (void)table.volumeOf(point);
    (void)table.volumeOf("/");
    (void)table.volumeOf("/media/x/y");
    return 0;
}
