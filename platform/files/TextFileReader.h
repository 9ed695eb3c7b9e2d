#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace glimmer {

// The longest list file that is read: 64 MiB, about a million entries. A longer one (or a
// source without end, such as a pipe that is never closed) is failure 7 once the reader is
// past the cap, before it fills memory.
inline constexpr std::size_t kListSizeCap = std::size_t(64) << 20;

inline constexpr std::size_t kNoSizeCap = std::numeric_limits<std::size_t>::max();

// A text file opened for line input. The whole file is read at open (lists are small next
// to memory, and one read is the fastest way through a long one); lines end at CR LF, LF or
// CR. A file that starts with a UTF-8 byte-order mark is UTF-8 and the mark is no part of
// its first line; any other is in the system's own text encoding (`platformText`).
class TextFileReader {
public:
    TextFileReader() = default;
    // Opens for reading; throws Failure (52, 53, 75, 76, 7 past kListSizeCap, ...) and stays
    // closed. A character or block device is 75 at once. A UTF-8 byte-order mark at the start
    // is skipped.
    void open(const std::string& path);
    // True when no line is left. Failure 52 when the file is not open.
    bool atEnd() const;
    // The next line without its line end. Failure 62 past the end, 52 when not open.
    std::string_view readLine();
    void close();

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

// The whole content of a file; 52 for a name that is empty or a pattern (see os::checkFileName),
// 75 for a folder or a device, 7 for more than sizeCap bytes, else the failures of the open.
std::string readWholeFile(const std::string& path, std::size_t sizeCap);

// A text file's bytes as the program's strings hold text: on Linux the bytes themselves, on
// Windows the 8-bit code page's text as UTF-8.
std::string platformText(std::string bytes);

// What a read does with a file longer than its cap.
enum class PastCap { Fails, Cuts };

// The same without the check of the name. With PastCap::Cuts, a longer file gives its first
// sizeCap bytes and no failure, and only a regular file is read (else 75).
std::string readFileBytes(const std::string& path, std::size_t sizeCap = kNoSizeCap,
                          PastCap pastCap = PastCap::Fails);

} // namespace glimmer
