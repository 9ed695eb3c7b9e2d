/*
 * ADD_FAILURE marks the running test as failed but lets it continue, so an unknown number still
 * returns.
 */
#include "tests/support/FailureTexts.h"

#include <gtest/gtest.h>

namespace glimmer::test {

std::string failureText(int number) {
    const auto found = failureTexts().find(number);
    if (found == failureTexts().end()) {
        ADD_FAILURE() << "no failure " << number;
        return "";
    }
    return found->second;
}

} // namespace glimmer::test
