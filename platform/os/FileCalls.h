#pragma once

#include "platform/failure/Failure.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The operating system's file calls, one implementation per system (posix/FileCalls.cpp,
// windows/FileCalls.cpp). The rules that decide what to call are written once, above.
namespace glimmer::os {

// The folder that holds `path`, by the system's separators: "." for a bare name; a root
// keeps its separator ("/", "C:\").
std::string folderOf(const std::string& path);

// `name` in `folder`, with one separator between them, also when the folder already ends in
// one (the root "/", a path typed with a trailing "/").
std::string joinPath(std::string_view folder, std::string_view name);

// Whether `path` names a folder, through links.
bool isFolder(const std::string& path);
// Whether the path holds * or ?, which make it a pattern where no file has exactly its name
// (on Windows outside a "\\?\" or "\\.\" prefix).
bool hasWildcard(const std::string& path);
// Whether there is an entry of exactly this name (a link counts as itself).
bool nameExists(const std::string& path);

// The calls under the atomic writer and the cleanup of its temporaries.

// An open file: a descriptor on POSIX, a handle on Windows.
using NativeFile = std::intptr_t;
inline constexpr NativeFile kNoFile = -1;

// What a create told apart: the rules above go on differently for each.
enum class CreateOutcome { Created, NameTaken, AccessDenied, Failed };

struct CreateResult {
    NativeFile file = kNoFile;
    CreateOutcome outcome = CreateOutcome::Failed;
    long error = 0; // the system's own code, for failureOfCreate
};

// The file already at a write's target.
struct WriteTarget {
    bool exists = false;
    unsigned mode = 0; // the permissions the written file takes
    // The file's identity where the system has one (0, 0 where not): a write in place checks
    // that the file it opened is the one looked at.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// The path a write goes to. On POSIX the path's own symbolic links are followed here, so that
// the rename replaces the file they name and not the link; in a sticky folder that everyone
// may write, only a link owned by this user or by the folder's owner is followed, else 75
// (anyone could have planted it there).
std::string resolveWriteTarget(const std::string& path);

// Looks at the target: 75 when it exists and is no regular file, or is read-only.
WriteTarget inspectWriteTarget(const std::string& path);

// A temporary with no name in `folder`, or kNoFile where the system or the folder has none.
NativeFile openUnnamedTemporary(const std::string& folder, const WriteTarget& target);

// Creates a file that must not exist yet (never through a link).
CreateResult createNewFile(const std::string& path, const WriteTarget& target);

// The failure of a create that was neither made nor refused for its name.
Failure failureOfCreate(const std::string& path, const CreateResult& result);

// Opens the existing target for writing over its bytes; 75 when it is not the file that
// inspectWriteTarget saw (swapped meanwhile, or a link now).
NativeFile openInPlace(const std::string& path, const WriteTarget& target);

// Gives an unnamed temporary the name `path`; NameTaken when it is taken.
CreateResult nameUnnamedTemporary(NativeFile file, const std::string& path);

// A hint that `size` bytes will follow; ignored where it cannot be had.
void reserveSpace(NativeFile file, std::size_t size);
void writeAll(NativeFile file, const char* bytes, std::size_t size);
// Cuts the file at the position reached.
void truncateHere(NativeFile file);
void closeFile(NativeFile file);
// Replaces `to` by `from` in one step.
void replaceFile(const std::string& from, const std::string& to);
// Passes over any failure.
void removeQuietly(const std::string& path);

// An entry of a folder, as the cleanup of stale temporaries weighs it.
struct FolderEntry {
    std::string name;
    // A regular file of this user's that nothing else holds: no other link, not read-only.
    bool plainOwnFile = false;
    std::int64_t ageSeconds = 0; // since its last write
};

// The entries whose name starts with `prefix`; none when the folder cannot be read.
std::vector<FolderEntry> folderEntries(const std::string& folder, const std::string& prefix);

} // namespace glimmer::os
