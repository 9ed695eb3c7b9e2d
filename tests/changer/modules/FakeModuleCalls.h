#pragma once

namespace glimmer::test {

// The table of the tests' own module, built by glimmer_add_module as a real one is.
struct FakeModuleCalls {
    int version;
    // 0 with twice `value` in *out, or failure 6 when that does not fit.
    int (*twice)(int value, int* out);
};

inline constexpr int fakeModuleVersion = 1;

} // namespace glimmer::test
