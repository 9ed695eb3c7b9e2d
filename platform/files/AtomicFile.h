#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace glimmer {

// Writes a file so that a failed or interrupted write leaves the old file as it was: the bytes
// go to a temporary in the target's folder that replaces the target on commit. Where the file
// system has them, the temporary is unnamed (O_TMPFILE) and gets a name only for the rename,
// so a run killed while writing leaves nothing behind; elsewhere it is a named ".glimmer-"
// file, and a later write into the folder removes such files that a killed run left.
// A writable target in a folder that this user cannot write is written in place: then a
// failed write can leave it damaged. The path's own symbolic links are followed, except one
// that another user left in a shared sticky folder (75): see os::resolveWriteTarget.
// Failures throw Failure with the number of the OS error (76 missing folder, 75 no permission,
// a read-only target or one that is no regular file, 61 full disk, ...).
class AtomicFile {
public:
    enum class Temporary { UnnamedWhereSupported, Named };

    explicit AtomicFile(std::string path, Temporary temporary = Temporary::UnnamedWhereSupported);
    ~AtomicFile(); // drops what was written unless committed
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

    // How the bytes reach the target.
    enum class Route { UnnamedTemporary, NamedTemporary, InPlace };
    Route route() const { return route_; }

private:
    void flush();
    void nameUnnamedTemporary();

    std::string path_;
    std::string tempPath_;    // a named temporary that is ours to remove
    std::intptr_t file_ = -1; // the system's open file (os::NativeFile)
    Route route_ = Route::NamedTemporary;
    std::string buffer_;
};

// The whole file in one go.
void writeFileAtomically(const std::string& path, const std::string& bytes);

} // namespace glimmer
