#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace glimmer {

// Zeroed memory for pixels. Large blocks are mappings of their own that ask for huge pages:
// the first touch of a 6000 × 4000 photo's 96 MB in 4 KB pages costs as much as decoding
// it. Small ones come from calloc. Null when the memory cannot be had.
void* allocateZeroedPixels(std::size_t bytes);
void releaseZeroedPixels(void* data, std::size_t bytes);

// The machine's physical memory in bytes; the largest number when it cannot be told.
std::uint64_t physicalMemory();

// The allocator of a picture's pixels. The memory comes zeroed, so growing the vector does
// not write the new pixels again: a picture is sized once and then filled by its decoder.
template <typename T> struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <typename U> PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void* data = allocateZeroedPixels(count * sizeof(T));
        if (!data)
            throw std::bad_alloc();
        return static_cast<T*>(data);
    }
    void deallocate(T* data, std::size_t count) { releaseZeroedPixels(data, count * sizeof(T)); }

    // Default-initialised: the memory is zero already.
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <typename U> bool operator==(const PixelAllocator<U>&) const { return true; }
};

} // namespace glimmer
