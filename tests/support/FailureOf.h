#pragma once

#include "platform/failure/Failure.h"
#include "tests/support/FailureTexts.h"

#include <functional>
#include <gtest/gtest.h>

namespace glimmer::test {

// The failure number a step throws (checking that its description is the one users know for
// that number), 0 when it throws none.
inline int failureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), failureText(failure.number()));
        return failure.number();
    }
    return 0;
}

} // namespace glimmer::test
