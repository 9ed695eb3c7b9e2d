#include "platform/failure/WindowsErrors.h"

#include <windows.h>

// MinGW's headers lack it; the value is the system's.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace glimmer {
namespace {

struct Row {
    DWORD error;
    int number;
};

// The Windows codes of the same causes as the errno table: the failure numbers are the
// platform's, so both builds must show the same one for the same fault.
constexpr Row kTable[] = {
    {ERROR_FILE_NOT_FOUND, Failure::FileNotFound},
    {ERROR_PATH_NOT_FOUND, Failure::PathNotFound},
    {ERROR_BAD_NETPATH, Failure::PathNotFound},
    {ERROR_BAD_NET_NAME, Failure::PathNotFound},
    {ERROR_INVALID_DRIVE, Failure::PathNotFound},
    {ERROR_ACCESS_DENIED, Failure::PathFileAccess},
    {ERROR_WRITE_PROTECT, Failure::PathFileAccess},
    {ERROR_DIRECTORY, Failure::PathFileAccess},
    {ERROR_CANNOT_MAKE, Failure::PathFileAccess},
    {ERROR_SHARING_VIOLATION, Failure::PermissionDenied},
    {ERROR_LOCK_VIOLATION, Failure::PermissionDenied},
    {ERROR_DISK_FULL, Failure::DiskFull},
    {ERROR_HANDLE_DISK_FULL, Failure::DiskFull},
    {ERROR_DISK_QUOTA_EXCEEDED, Failure::DiskFull},
    {ERROR_CRC, Failure::DeviceIO},
    {ERROR_IO_DEVICE, Failure::DeviceIO},
    {ERROR_READ_FAULT, Failure::DeviceIO},
    {ERROR_WRITE_FAULT, Failure::DeviceIO},
    {ERROR_HANDLE_EOF, Failure::PastEnd},
    {ERROR_NOT_ENOUGH_MEMORY, Failure::OutOfMemory},
    {ERROR_OUTOFMEMORY, Failure::OutOfMemory},
    {ERROR_INVALID_NAME, Failure::BadFileName},
    {ERROR_BAD_PATHNAME, Failure::BadFileName},
    {ERROR_FILENAME_EXCED_RANGE, Failure::BadFileName},
    {ERROR_INVALID_PARAMETER, Failure::InvalidCall},
};

} // namespace

Failure failureFromWindowsError(unsigned long error) {
    for (const Row& row : kTable) {
        if (row.error == error)
            return Failure::of(row.number);
    }
    return Failure::of(Failure::PathFileAccess);
}

} // namespace glimmer
