#include "platform/files/AtomicFile.h"

#include "platform/files/StaleTemporaries.h"
#include "platform/os/FileCalls.h"
#include "platform/os/FileErrors.h"

#include <random>

namespace glimmer {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr int kNameAttempts = 100;

// A fresh name for a temporary beside the target, of the pattern that the cleanup knows.
// Lower case and digits: on a file system that ignores case, two names still differ.
std::string temporaryName(const std::string& folder) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 6; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return os::joinPath(folder, name);
}

} // namespace

AtomicFile::AtomicFile(std::string path, Temporary temporary) {
    os::checkFileName(path);
    path_ = os::resolveWriteTarget(path);
    os::checkFileName(path_);
    const os::WriteTarget target = os::inspectWriteTarget(path_);
    const std::string folder = os::folderOf(path_);
    // Any refusal of an unnamed temporary (a file system without them, a folder we cannot
    // write) is met again, with its proper failure, by the named temporary below.
    if (temporary == Temporary::UnnamedWhereSupported) {
        file_ = os::openUnnamedTemporary(folder, target);
        if (file_ != os::kNoFile)
            route_ = Route::UnnamedTemporary;
    }
    // Only where named temporaries are made can a killed run have left one: there they are
    // swept before we make ours. An unnamed one leaves nothing, and spares a read of the folder.
    if (file_ == os::kNoFile)
        removeStaleTemporaries(folder);
    for (int attempt = 0; file_ == os::kNoFile; ++attempt) {
        const std::string name = temporaryName(folder);
        const os::CreateResult made = os::createNewFile(name, target);
        switch (made.outcome) {
        case os::CreateOutcome::Created:
            file_ = made.file;
            tempPath_ = name;
            route_ = Route::NamedTemporary;
            break;
        case os::CreateOutcome::NameTaken:
            if (attempt + 1 >= kNameAttempts)
                throw Failure::of(Failure::PathFileAccess);
            break;
        case os::CreateOutcome::AccessDenied:
            // The folder is closed to us but the file is not: the rename cannot happen, so
            // the file is written where it is.
            if (!target.exists)
                throw os::failureOfCreate(name, made);
            file_ = os::openInPlace(path_, target);
            route_ = Route::InPlace;
            break;
        case os::CreateOutcome::Failed:
            throw os::failureOfCreate(name, made);
        }
    }
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
    if (file_ != os::kNoFile) {
        try {
            os::closeFile(file_);
        } catch (const Failure&) {
            // What was written is dropped anyway.
        }
    }
    if (!tempPath_.empty())
        os::removeQuietly(tempPath_);
}

void AtomicFile::expectSize(std::size_t size) {
    os::reserveSpace(file_, size);
}

void AtomicFile::flush() {
    os::writeAll(file_, buffer_.data(), buffer_.size());
    buffer_.clear();
}

void AtomicFile::write(const void* data, std::size_t size) {
    if (file_ == os::kNoFile)
        throw Failure::of(Failure::BadFileName);
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size > kBufferSize)
        flush();
    // A big block goes straight to the file: copying it into the buffer first only costs.
    if (size >= kBufferSize) {
        os::writeAll(file_, bytes, size);
        return;
    }
    buffer_.append(bytes, size);
}

// The unnamed temporary gets a name of our pattern beside the target, for the rename: a link
// cannot replace a file, a rename can.
void AtomicFile::nameUnnamedTemporary() {
    const std::string folder = os::folderOf(path_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(folder);
        const os::CreateResult named = os::nameUnnamedTemporary(file_, name);
        if (named.outcome == os::CreateOutcome::Created) {
            tempPath_ = name;
            return;
        }
        if (named.outcome != os::CreateOutcome::NameTaken)
            throw os::failureOfCreate(name, named);
    }
    throw Failure::of(Failure::PathFileAccess);
}

void AtomicFile::commit() {
    if (file_ == os::kNoFile)
        throw Failure::of(Failure::BadFileName);
    flush();
    if (route_ == Route::InPlace)
        os::truncateHere(file_);
    else if (route_ == Route::UnnamedTemporary)
        nameUnnamedTemporary();
    const os::NativeFile file = file_;
    file_ = os::kNoFile;
    os::closeFile(file);
    if (route_ == Route::InPlace)
        return;
    os::replaceFile(tempPath_, path_);
    tempPath_.clear();
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace glimmer
