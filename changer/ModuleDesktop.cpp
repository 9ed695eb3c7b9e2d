/*
 * Forwards desktop calls through a module's table and throws a Failure for each nonzero result.
 */
#include "changer/ModuleDesktop.h"

#include "platform/failure/Failure.h"

namespace glimmer {

ModuleDesktop::~ModuleDesktop() {
    calls_.destroy(handle_);
}

void ModuleDesktop::store(const std::string& bitmapPath, bool tiled) {
    // The text is fetched at once, as the handle's next call may replace it.
    if (const int failure = calls_.store(handle_, bitmapPath.data(), bitmapPath.size(), tiled))
        throw Failure(failure, calls_.failureText(handle_));
}

void ModuleDesktop::reload(const std::string& bitmapPath, bool tiled) {
    if (const int failure = calls_.reload(handle_, bitmapPath.data(), bitmapPath.size(), tiled))
        throw Failure(failure, calls_.failureText(handle_));
}

} // namespace glimmer
