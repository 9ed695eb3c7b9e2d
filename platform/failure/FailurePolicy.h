#pragma once

#include "platform/failure/Failure.h"

#include <exception>
#include <functional>
#include <new>

namespace glimmer {

// The failure that the exception in flight stands for: a Failure as it is, a refused
// allocation as "Out of memory", anything else as "Invalid procedure call or argument".
Failure currentFailure();

using FailureReporter = std::function<void(const Failure&)>;

// guarded: run the step; a failure is reported and the caller goes on. Returns whether the
// step succeeded.
template <class Step> bool guarded(const FailureReporter& report, Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        report(currentFailure());
        return false;
    }
}

// silent: run the step; a failure is passed over without a word.
template <class Step> bool silent(Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

// unguarded: nothing to wrap; the failure propagates to the caller's handler.

} // namespace glimmer
