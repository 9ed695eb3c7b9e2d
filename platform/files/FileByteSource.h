#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace glimmer {

// An open file read front to back in pieces: a regular file or a pipe, never a folder or a
// device (75, before a device is opened). A pipe without a writer reads as empty instead of
// holding the open.
class FileByteSource {
public:
    // Throws the open's failures. `readCap` bounds what a platform that reads the whole file
    // at once may take (7 past it); others read in pieces and leave the cap to the caller.
    FileByteSource(const std::string& path, std::size_t readCap);
    ~FileByteSource();
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool regular() const { return regular_; }
    // The size a regular file has at open; 0 for a pipe.
    std::uint64_t size() const { return size_; }
    // Up to `length` bytes into `into`; 0 at the end. Throws the read's failures.
    std::size_t read(char* into, std::size_t length);

private:
    bool regular_ = false;
    std::uint64_t size_ = 0;
    int fd_ = -1;
    std::string held_;
    std::size_t heldPos_ = 0;
};

} // namespace glimmer
