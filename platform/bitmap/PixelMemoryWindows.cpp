/*
 * Takes zeroed pixel blocks of every size from calloc, so release can ignore the byte count, and
 * asks Windows for the physical memory.
 */
#include "platform/bitmap/PixelMemory.h"

#include <windows.h>

#include <cstdlib>
#include <limits>

namespace glimmer {

void* allocateZeroedPixels(std::size_t bytes) {
    return std::calloc(bytes ? bytes : 1, 1);
}

void releaseZeroedPixels(void* data, std::size_t) {
    std::free(data);
}

std::uint64_t physicalMemory() {
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is set first.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<std::uint64_t>::max();
    return status.ullTotalPhys;
}

} // namespace glimmer
