#include "platform/files/TextFileReader.h"

#include "platform/files/FileByteSource.h"
#include "platform/os/FileErrors.h"

#include <algorithm>
#include <cstdint>

namespace glimmer {

std::string platformText(std::string bytes) {
    return bytes;
}

std::string readFileBytes(const std::string& path, std::size_t sizeCap, PastCap pastCap) {
    FileByteSource file(path, sizeCap);
    // A look at a file's start must not take bytes from a pipe that its reader then misses.
    const bool cuts = pastCap == PastCap::Cuts;
    if (cuts && !file.regular())
        throw Failure::of(Failure::PathFileAccess);
    if (!cuts && file.regular() && file.size() > sizeCap)
        throw Failure::of(Failure::OutOfMemory);
    std::string bytes;
    // Read straight into the string, one byte more than the size so that the end shows
    // without a second buffer. Pipes report no size: they grow as needed, up to one byte past
    // the cap, which shows that the source is longer than the cap allows.
    const std::size_t limit = sizeCap == kNoSizeCap || cuts ? sizeCap : sizeCap + 1;
    std::size_t used = 0;
    bytes.resize(
        std::min(limit, file.regular() ? std::size_t(file.size()) + 1 : std::size_t(1) << 16));
    for (;;) {
        if (used == bytes.size()) {
            if (used >= limit && cuts)
                break;
            if (used >= limit)
                throw Failure::of(Failure::OutOfMemory);
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const std::size_t got = file.read(bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        used += got;
    }
    if (used > sizeCap)
        throw Failure::of(Failure::OutOfMemory);
    bytes.resize(used);
    return bytes;
}

} // namespace glimmer
