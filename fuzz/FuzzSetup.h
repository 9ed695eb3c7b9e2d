#pragma once

namespace glimmer::fuzz {

// A GUI application on the offscreen platform, for fonts; made once per process.
void ensureGuiApplication();

} // namespace glimmer::fuzz
