#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace glimmer {

// The longest list file that is read: 1 GiB, some twenty million entries. It guards against a
// source without end, such as a pipe that is never closed: past it the reader stops.
inline constexpr std::size_t kListSizeCap = std::size_t(1) << 30;

inline constexpr std::size_t kNoSizeCap = std::numeric_limits<std::size_t>::max();

class FileByteSource;

// A text file opened for line input, read in pieces as its lines are taken, so that memory
// holds one piece and the longest line, however long the file; lines end at CR LF, LF or CR.
// A file that starts with a UTF-8 byte-order mark is UTF-8 and the mark is no part of its
// first line; any other is in the system's own text encoding (`platformText`, line by line).
class TextFileReader {
public:
    explicit TextFileReader(std::size_t sizeCap = kListSizeCap);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;
    // Opens for reading; throws Failure (52, 53, 75, 76, ...) and stays closed. A character or
    // block device is 75 at once; a regular file longer than the cap is 7, unread. A UTF-8
    // byte-order mark at the start is skipped.
    void open(const std::string& path);
    // True when no line is left. Failure 52 when the file is not open; 7 once the source is
    // past the cap (then pastCap() holds and the reader is closed), or the read's failure.
    bool atEnd();
    // The next line without its line end, valid until the next call. Failure 62 past the
    // end, 52 when not open, and those of atEnd.
    std::string_view readLine();
    // The source was longer than the cap: at open (a regular file) or while it was read.
    bool pastCap() const { return pastCap_; }
    void close();

private:
    // Reads the next piece, keeping the unread bytes; false at the source's end.
    bool fill();
    void checkOpen() const;

    std::size_t sizeCap_;
    std::unique_ptr<FileByteSource> source_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t taken_ = 0;
    bool sourceEnded_ = false;
    bool utf8_ = false;
    std::string converted_;
    bool pastCap_ = false;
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
