#pragma once

#include "changer/ChangerModule.h"
#include "changer/formatsmodule/FormatsModuleCalls.h"
#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// The changer's two modules, each loaded at its first use.
ChangerModule& qtModule();
ChangerModule& formatsModule();
const QtModuleCalls& qtModuleCalls();
const FormatsModuleCalls& formatsModuleCalls();

// The loader's helpers through the modules.
PictureHelpers changerPictureHelpers();

} // namespace glimmer
