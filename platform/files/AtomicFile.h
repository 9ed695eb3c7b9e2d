#pragma once

#include <cstddef>
#include <string>

namespace glimmer {

// Writes a file through a temporary file in the target's folder that is renamed over the
// target on commit: a failed or interrupted write leaves the old file as it was. Failures
// throw Failure with the number of the OS error (76 missing folder, 75 no permission or a
// read-only target, 61 full disk, ...).
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // A hint that about size bytes will be written: the file system sets the blocks aside
    // now. Without it, ext4 writes a large file out during the rename that replaces another
    // one. The file still holds only what is written; a file system that cannot do it
    // ignores it.
    void expectSize(std::size_t size);
    void write(const void* data, std::size_t size);
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
    void commit();

private:
    void flush();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    std::string buffer_;
};

// The whole file in one go.
void writeFileAtomically(const std::string& path, const std::string& bytes);

} // namespace glimmer
