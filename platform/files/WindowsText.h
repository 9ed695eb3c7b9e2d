#pragma once

// The wide-text conversion is one of the system's calls, in platform/os/windows/.
#include "platform/os/windows/WindowsText.h"
