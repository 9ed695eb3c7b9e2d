/*
 * Throws for a path holding a zero byte; an empty path passes.
 */
#include "changer/desktop/BitmapPath.h"

#include "platform/failure/Failure.h"

namespace glimmer {

void requireStorablePath(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        throw Failure::of(Failure::InvalidCall);
}

} // namespace glimmer
