#pragma once

#include "platform/failure/Failure.h"

namespace glimmer {

// The failure that a Windows error code (GetLastError) from a file operation maps to.
Failure failureFromWindowsError(unsigned long error);

} // namespace glimmer
