/*
 * Gives the smaller of free physical memory and free address space, or the largest value, which
 * bounds nothing, when the system call fails.
 */
#include "platform/picture/PictureCanvas.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace glimmer {

std::uint64_t memoryLeftForProcess() {
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the structure's size is set beforehand.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<std::uint64_t>::max();
    return std::min<std::uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

} // namespace glimmer
