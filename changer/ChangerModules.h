#pragma once

#include "changer/ChangerModule.h"
#include "changer/DesktopModuleCalls.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/formatsmodule/FormatsModuleCalls.h"
#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// The changer's modules, in the order of the rows of the table in ChangerModules.cpp.
enum class ChangerModuleId { Qt, Formats, Gio, X11 };

// A module of the changer, loaded at its first use.
ChangerModule& changerModule(ChangerModuleId id);
const QtModuleCalls& qtModuleCalls();
const FormatsModuleCalls& formatsModuleCalls();

// A desktop backend of the module that has it (which it loads): the maker for
// useModuleDesktops.
std::unique_ptr<Desktop> moduleDesktop(DesktopKind kind);

// The loader's helpers through the modules.
PictureHelpers changerPictureHelpers();

} // namespace glimmer
