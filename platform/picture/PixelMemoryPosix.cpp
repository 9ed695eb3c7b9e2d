/*
 * Takes zeroed pixels from calloc below 4 MiB and from an anonymous private mapping from there on.
 * Release chooses between free and munmap by size alone, so it must get the byte count that was
 * asked for.
 */
#include "platform/picture/PixelMemory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace glimmer {
namespace {

constexpr std::size_t mappingFrom = std::size_t(4) << 20;

} // namespace

void* allocateZeroedPixels(std::size_t bytes) {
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

} // namespace glimmer
