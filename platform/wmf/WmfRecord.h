#pragma once

#include "platform/bitmap/LittleEndian.h"

#include <cstddef>
#include <cstdint>

namespace glimmer {

// A record's parameters is shorter than what its function needs, or says more than it holds.
struct WmfDamage {};

// One metafile record: its function number and its parameter bytes. Every read is checked
// against the parameters; a read past them is damage.
class WmfRecord {
public:
    WmfRecord(std::uint16_t function, const unsigned char* params, std::size_t size)
        : function_(function), params_(params), size_(size) {}

    std::uint16_t function() const { return function_; }
    std::size_t size() const { return size_; }
    const unsigned char* bytes(std::size_t offset, std::size_t count) const {
        need(offset, count);
        return params_ + offset;
    }
    std::uint16_t word(std::size_t index) const { return le16(bytes(index * 2, 2)); }
    int sword(std::size_t index) const { return static_cast<std::int16_t>(word(index)); }
    std::uint32_t dword(std::size_t index) const {
        return word(index) | (std::uint32_t(word(index + 1)) << 16);
    }
    bool holdsWords(std::size_t count) const { return count <= size_ / 2; }

private:
    void need(std::size_t offset, std::size_t count) const {
        if (offset > size_ || count > size_ - offset)
            throw WmfDamage{};
    }

    std::uint16_t function_;
    const unsigned char* params_;
    std::size_t size_;
};

} // namespace glimmer
