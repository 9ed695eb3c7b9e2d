/*
 * Estimates how many more bytes the process may take as the least of three figures: the system's
 * available memory and the room under the address-space and data limits. An absent MemAvailable
 * line or an unset limit counts as the largest value and so drops out of the minimum.
 */
#include "platform/picture/PictureCanvas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace glimmer {
namespace {

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

// A "Name:   123 kB" line of a /proc file, in bytes; unlimited when it is not there.
std::uint64_t procBytes(const char* file, const char* name) {
    std::FILE* in = std::fopen(file, "re");
    if (!in)
        return unlimited;
    char line[256];
    std::uint64_t bytes = unlimited;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, in)) {
        unsigned long long kib = 0;
        // The names passed in end with their colon, so a longer field name cannot match. "VmSize:
        // 2048 kB" gives 2097152.
        if (std::strncmp(line, name, length) == 0 &&
            std::sscanf(line + length, " %llu", &kib) == 1) {
            bytes = std::uint64_t(kib) * 1024;
            break;
        }
    }
    std::fclose(in);
    return bytes;
}

std::uint64_t leftUnder(int resource, const char* usedName) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return unlimited;
    const std::uint64_t used = procBytes("/proc/self/status", usedName);
    // With no usage figure, the whole limit is the tightest bound known.
    if (used == unlimited)
        return std::uint64_t(limit.rlim_cur);
    // Usage can already exceed a limit that was lowered later; the unsigned subtraction would then
    // wrap to a huge value.
    return used >= limit.rlim_cur ? 0 : std::uint64_t(limit.rlim_cur) - used;
}

} // namespace

std::uint64_t memoryLeftForProcess() {
    return std::min({procBytes("/proc/meminfo", "MemAvailable:"), leftUnder(RLIMIT_AS, "VmSize:"),
                     leftUnder(RLIMIT_DATA, "VmData:")});
}

} // namespace glimmer
