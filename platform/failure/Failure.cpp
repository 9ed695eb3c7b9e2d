/*
 * Builds failures from a bare number or from an errno value. fromErrno only picks the number and
 * passes it to of, which takes the text from failureDescription, so each number has its wording in
 * one place.
 */
#include "platform/failure/Failure.h"

#include <cerrno>

namespace glimmer {
namespace {

#ifdef EDQUOT
// A case label in fromErrno, so it must be a constant that differs from the other labels there;
// the fallback of -1 matches no real errno.
constexpr int quotaExceeded = EDQUOT;
#else
// Not in the Windows C library; the Windows build maps the system's own code in its table.
constexpr int quotaExceeded = -1;
#endif

} // namespace

// The base is initialised first and copies the text, so moving it into the member afterwards loses
// nothing.
Failure::Failure(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

std::string failureDescription(int number) {
    switch (number) {
    case Failure::InvalidCall:
        return "Invalid procedure call or argument";
    case Failure::Overflow:
        return "Overflow";
    case Failure::OutOfMemory:
        return "Out of memory";
    case Failure::BadFileName:
        return "Bad file name or number";
    case Failure::FileNotFound:
        return "File not found";
    case Failure::DeviceIO:
        return "Device I/O error";
    case Failure::DiskFull:
        return "Disk full";
    case Failure::PastEnd:
        return "Input past end of file";
    case Failure::PermissionDenied:
        return "Permission denied";
    case Failure::PathFileAccess:
        return "Path/File access error";
    case Failure::PathNotFound:
        return "Path not found";
    case Failure::InvalidPicture:
        return "Invalid picture";
    default:
        return "";
    }
}

// An unknown number is kept, with an empty description.
Failure Failure::of(int number) {
    return Failure(number, failureDescription(number));
}

Failure Failure::fromErrno(int error) {
    switch (error) {
    // ENOENT alone does not tell a missing file from a missing folder; openFailure looks at the
    // folder before it comes here.
    case ENOENT:
        return of(FileNotFound);
    case ENOTDIR:
        return of(PathNotFound);
    case EIO:
        return of(DeviceIO);
    case ENOSPC:
    case quotaExceeded:
        return of(DiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return of(PathFileAccess);
    case ETXTBSY:
    case EBUSY:
        return of(PermissionDenied);
    case ENAMETOOLONG:
    case EINVAL:
        return of(BadFileName);
    case ENOMEM:
        return of(OutOfMemory);
    // Unlisted values end as 75, for example ELOOP from a chain of links that is too long.
    default:
        return of(PathFileAccess);
    }
}

} // namespace glimmer
