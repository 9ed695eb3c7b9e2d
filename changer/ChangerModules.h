#pragma once

#include "changer/ChangerModule.h"
#include "changer/DesktopModuleCalls.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/formatsmodule/FormatsModuleCalls.h"
#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// The changer's modules, each loaded at its first use.
ChangerModule& qtModule();
ChangerModule& formatsModule();
ChangerModule& gioModule();
ChangerModule& x11Module();
const QtModuleCalls& qtModuleCalls();
const FormatsModuleCalls& formatsModuleCalls();

// A desktop backend of the module that has it (which it loads): the maker for
// useModuleDesktops.
std::unique_ptr<Desktop> moduleDesktop(DesktopKind kind);

// The loader's helpers through the modules.
PictureHelpers changerPictureHelpers();

} // namespace glimmer
