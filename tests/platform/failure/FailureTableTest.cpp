/*
 * Writes the table of failure numbers, texts and errno values out a second time and compares the
 * real one with it, so a change to the table has to be made here too. A Failure is reached in
 * three ways, each checked here: from a number through Failure::of, from a failed system call
 * through fromErrno, and from a caught exception through currentFailure.
 */
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"
#include "tests/support/FailureTexts.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace glimmer {
namespace {

TEST(FailureTable, EveryNumberHasItsTextAndItsErrnoValues) {
    struct Row {
        int number;
        const char* text;
        std::vector<int> errnos;
    };
    // A row with an empty errno list is checked by its number alone.
    const Row rows[] = {
        {5, "Invalid procedure call or argument", {}},
        {6, "Overflow", {}},
        {7, "Out of memory", {ENOMEM}},
        {52, "Bad file name or number", {ENAMETOOLONG, EINVAL}},
        {53, "File not found", {ENOENT}},
        {57, "Device I/O error", {EIO}},
        {61, "Disk full", {ENOSPC, EDQUOT}},
        {62, "Input past end of file", {}},
        {70, "Permission denied", {ETXTBSY, EBUSY}},
        // Also every errno value without a number of its own.
        {75, "Path/File access error", {EACCES, EPERM, EROFS, EISDIR, ELOOP, EEXIST, ENXIO}},
        {76, "Path not found", {ENOTDIR}},
        {481, "Invalid picture", {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(failureDescription(row.number), row.text) << row.number;
        const Failure failure = Failure::of(row.number);
        EXPECT_EQ(failure.number(), row.number);
        EXPECT_EQ(failure.description(), row.text);
        EXPECT_STREQ(failure.what(), row.text);
        for (const int error : row.errnos) {
            EXPECT_EQ(Failure::fromErrno(error).number(), row.number) << "errno " << error;
            EXPECT_EQ(Failure::fromErrno(error).description(), row.text) << "errno " << error;
        }
    }
    // The table the other tests compare against holds exactly these rows.
    ASSERT_EQ(test::failureTexts().size(), std::size(rows));
    for (const auto& row : rows)
        EXPECT_EQ(test::failureText(row.number), row.text);
    // Numbers without a row, such as 0 and 54, give an empty text instead of failing.
    EXPECT_EQ(failureDescription(0), "");
    EXPECT_EQ(failureDescription(54), "");
}

// The names the code and the other tests use stand for these numbers.
TEST(FailureTable, TheNamedNumbers) {
    // The rows above use bare numbers, so a constant given the wrong value would go unnoticed
    // there.
    const std::pair<int, int> names[] = {
        {Failure::InvalidCall, 5},     {Failure::Overflow, 6},      {Failure::OutOfMemory, 7},
        {Failure::BadFileName, 52},    {Failure::FileNotFound, 53}, {Failure::DeviceIO, 57},
        {Failure::DiskFull, 61},       {Failure::PastEnd, 62},      {Failure::PermissionDenied, 70},
        {Failure::PathFileAccess, 75}, {Failure::PathNotFound, 76}, {Failure::InvalidPicture, 481},
    };
    for (const auto& [named, number] : names)
        EXPECT_EQ(named, number);
}

TEST(FailureTable, ExceptionsThatAreNoFailureStandForOne) {
    const auto failureFor = [](auto&& raise) {
        try {
            raise();
        } catch (...) {
            // currentFailure() is called inside the handler because it works on the exception
            // being handled. The Failure with number 0 below is returned only if nothing was
            // thrown, and matches none of the expectations.
            return currentFailure();
        }
        return Failure(0, "");
    };
    // Both bad_alloc and length_error count as running out of memory. Another standard exception,
    // or a thrown value such as an int, becomes 5, while a Failure keeps its own number.
    EXPECT_EQ(failureFor([] { throw std::bad_alloc(); }).number(), 7);
    EXPECT_EQ(failureFor([] { throw std::length_error("x"); }).number(), 7);
    EXPECT_EQ(failureFor([] { throw std::runtime_error("x"); }).number(), 5);
    EXPECT_EQ(failureFor([] { throw 3; }).description(), "Invalid procedure call or argument");
    EXPECT_EQ(failureFor([] { throw Failure(53, "File not found"); }).number(), 53);
}

} // namespace
} // namespace glimmer
