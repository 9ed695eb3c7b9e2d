#pragma once

#include "changer/ChangerModule.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/formatsmodule/FormatsModuleCalls.h"
#include "changer/giomodule/GioModuleCalls.h"
#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// The changer's modules, each loaded at its first use.
ChangerModule& qtModule();
ChangerModule& formatsModule();
ChangerModule& gioModule();
const QtModuleCalls& qtModuleCalls();
const FormatsModuleCalls& formatsModuleCalls();
const GioModuleCalls& gioModuleCalls();

// A desktop backend of the GIO module (which it loads): the maker for useGioDesktops.
std::unique_ptr<Desktop> gioModuleDesktop(DesktopKind kind);

// The loader's helpers through the modules.
PictureHelpers changerPictureHelpers();

} // namespace glimmer
