#include "listmaker/browse/VolumeModel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The list maker's reading of /proc/self/mountinfo, and the volume lookup over what it read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    glimmer::VolumeModel model;
    model.setVolumes(glimmer::VolumeModel::fromMountInfo(text));
    for (int row = 0; row < model.rowCount(); ++row)
        (void)model.volumeOf(model.mountPoint(row));
    (void)model.volumeOf("/");
    (void)model.volumeOf("/media/x/y");
    return 0;
}
