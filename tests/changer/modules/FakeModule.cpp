// A module of the tests' own, built by the one CMake call that builds each of the changer's.
#include "tests/changer/modules/FakeModuleCalls.h"

#include <limits>

namespace {

int twice(int value, int* out) {
    if (value > std::numeric_limits<int>::max() / 2 || value < std::numeric_limits<int>::min() / 2)
        return 6;
    *out = 2 * value;
    return 0;
}

const glimmer::test::FakeModuleCalls calls{glimmer::test::fakeModuleVersion, twice};

} // namespace

extern "C" __attribute__((visibility("default"))) const glimmer::test::FakeModuleCalls*
glimmer_fake_module() {
    return &calls;
}
