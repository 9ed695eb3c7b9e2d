#pragma once

#include <functional>

namespace glimmer::test {

// Runs `step` in a forked child (for limits and identities the test must not take on itself)
// and gives the status the child ends with: what `step` returns, its low eight bits; -1 when
// the child ended by a signal.
int exitStatusInChild(const std::function<int()>& step);

} // namespace glimmer::test
