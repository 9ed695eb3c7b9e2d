#pragma once

namespace glimmer::test {

// The one QApplication of this test program, made on first use.
void ensureApplication();

} // namespace glimmer::test
