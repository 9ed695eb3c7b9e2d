#include "platform/files/FileByteSource.h"

#include "platform/files/WindowsFile.h"

#include <algorithm>
#include <cstring>

namespace glimmer {

// The system's reads are whole-file here: lists are read at open, up to the cap.
FileByteSource::FileByteSource(const std::string& path, std::size_t readCap)
    : held_(readWindowsFile(path, readCap)) {
    regular_ = true;
    size_ = held_.size();
}

FileByteSource::~FileByteSource() = default;

std::size_t FileByteSource::read(char* into, std::size_t length) {
    const std::size_t n = std::min(length, held_.size() - heldPos_);
    std::memcpy(into, held_.data() + heldPos_, n);
    heldPos_ += n;
    return n;
}

} // namespace glimmer
