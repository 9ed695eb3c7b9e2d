#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace glimmer {

// A failed platform operation: a number and its description, as the messages show them.
class Failure : public std::runtime_error {
public:
    Failure(int number, std::string description);

    // The failure with this number and its standard description.
    static Failure of(int number);
    // The failure that an errno value from a file operation maps to.
    static Failure fromErrno(int error);

    int number() const { return number_; }
    const std::string& description() const { return description_; }

    enum : int {
        InvalidCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        BadFileName = 52,
        FileNotFound = 53,
        DeviceIO = 57,
        DiskFull = 61,
        PastEnd = 62,
        PermissionDenied = 70,
        PathFileAccess = 75,
        PathNotFound = 76,
        InvalidPicture = 481,
    };

private:
    int number_;
    std::string description_;
};

// Every number above, as the manual pages list them.
inline constexpr std::array<int, 12> kFailureNumbers{
    Failure::InvalidCall,    Failure::Overflow,     Failure::OutOfMemory,
    Failure::BadFileName,    Failure::FileNotFound, Failure::DeviceIO,
    Failure::DiskFull,       Failure::PastEnd,      Failure::PermissionDenied,
    Failure::PathFileAccess, Failure::PathNotFound, Failure::InvalidPicture};

// The standard description of a failure number ("" for one we do not know).
std::string failureDescription(int number);

} // namespace glimmer
