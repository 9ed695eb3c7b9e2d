/*
 * Hands out zeroed pixel memory and reads the size of the machine's memory through POSIX calls.
 * Nothing in a block tells where it came from: release compares the byte count with the same 4 MiB
 * limit, so it must be given the count that was allocated.
 */
#include "platform/bitmap/PixelMemory.h"

#include <cstdlib>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

namespace glimmer {
namespace {

constexpr std::size_t mappingFrom = std::size_t(4) << 20;

} // namespace

void* allocateZeroedPixels(std::size_t bytes) {
    // calloc may answer a zero size with null, which callers take for failure.
    if (bytes < mappingFrom)
        return std::calloc(bytes ? bytes : 1, 1);
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return nullptr;
    ::madvise(data, bytes, MADV_HUGEPAGE);
    return data;
}

void releaseZeroedPixels(void* data, std::size_t bytes) {
    if (!data)
        return;
    if (bytes < mappingFrom)
        std::free(data);
    else
        ::munmap(data, bytes);
}

std::uint64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

} // namespace glimmer
