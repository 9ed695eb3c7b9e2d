#pragma once

#include "platform/files/AtomicFile.h"

#include "platform/bitmap/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmer {

// Writes a 24-bit bottom-up Windows bitmap row by row, so that a picture bigger than memory
// can be written as it is made. Goes through AtomicFile: until commit() succeeds the file
// that was at the path stays as it was.
class BmpWriter {
public:
    // Failure 5 for a size that is not positive, 6 for one a bitmap file cannot hold, and
    // the failures of AtomicFile (76 no folder, 75 no permission, ...).
    BmpWriter(const std::string& path, std::int64_t width, std::int64_t height);

    // The row to fill next: width * 3 bytes, blue-green-red, followed by zeroed padding.
    // Rows go bottom-up: the first row put is the picture's last.
    std::uint8_t* row() { return chunk_.data() + rowsInChunk_ * rowBytes_; }
    void putRow();
    // Failure 5 when rows are missing.
    void commit();

private:
    AtomicFile file_;
    std::int64_t height_;
    std::int64_t rowsPut_ = 0;
    // Rows are made in place in a chunk of about a mebibyte that goes to the file in one write.
    std::size_t rowBytes_;
    std::size_t chunkRows_;
    std::size_t rowsInChunk_ = 0;
    std::vector<std::uint8_t> chunk_;
};

// Whether a bitmap of this size can be written: its size fields hold 4 GiB at most. The
// writer refuses any other with failure 6.
bool bitmapCanHold(std::int64_t width, std::int64_t height);

} // namespace glimmer
