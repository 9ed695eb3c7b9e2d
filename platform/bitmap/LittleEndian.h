#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace glimmer {

// Windows file formats store their numbers least significant byte first. Readers of bitmaps,
// icons and metafiles all go through these, on bytes the caller has checked are there.
inline std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
inline std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Bytes read at offsets: a read that would pass the end gives 0, so a header cut short reads
// as zero fields, which the callers then refuse.
class LittleEndianBytes {
public:
    LittleEndianBytes() = default;
    explicit LittleEndianBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    LittleEndianBytes(const unsigned char* data, std::size_t size) : bytes_(data, size) {}

    std::size_t size() const { return bytes_.size(); }
    const unsigned char* data() const { return bytes_.data(); }
    bool holds(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint8_t u8(std::size_t at) const { return holds(at, 1) ? bytes_[at] : 0; }
    std::uint16_t u16(std::size_t at) const { return holds(at, 2) ? le16(bytes_.data() + at) : 0; }
    std::uint32_t u32(std::size_t at) const { return holds(at, 4) ? le32(bytes_.data() + at) : 0; }
    std::int32_t s32(std::size_t at) const { return std::int32_t(u32(at)); }
    // The bytes from `offset` on (none when it lies past the end).
    std::span<const unsigned char> from(std::size_t offset) const {
        return offset <= bytes_.size() ? bytes_.subspan(offset) : std::span<const unsigned char>();
    }

private:
    std::span<const unsigned char> bytes_;
};

} // namespace glimmer
