/*
 * Holds the changer's table of modules and gives typed access to each one's calls. The loaded
 * state lives in one shared list, so a module is loaded once, when a caller first asks for its
 * table. Desktops and picture helpers are thin wrappers over those tables.
 */
#include "changer/ChangerModules.h"

#include "changer/ModuleDesktop.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace glimmer {
namespace {

// Every module of the changer: one row each, in the order of ChangerModuleId, built by one
// glimmer_add_module call in its folder's CMakeLists.txt.
constexpr ModuleRow rows[] = {
    {"qt", qtModuleVersion, "draws metafiles and shows messages"},
    {"formats", formatsModuleVersion, "reads TIFF, HEIC and AVIF pictures"},
    {"gio", desktopModuleVersion, "sets the wallpaper of GNOME, MATE, Cinnamon, Xfce and KDE"},
    {"x11", desktopModuleVersion, "sets the wallpaper of the X root window"},
};

// The cast is unchecked: Calls must be the type that belongs to the id's row. calls() returns only
// a table whose version matched, or ends the run.
template <class Calls> const Calls& callsOf(ChangerModuleId id) {
    return *static_cast<const Calls*>(changerModule(id).calls());
}

} // namespace

ChangerModule& changerModule(ChangerModuleId id) {
    // Built at the first call and never resized, so the references handed out stay valid.
    static std::vector<ChangerModule> modules(std::begin(rows), std::end(rows));
    return modules.at(static_cast<std::size_t>(id));
}

const QtModuleCalls& qtModuleCalls() {
    return callsOf<QtModuleCalls>(ChangerModuleId::Qt);
}

const FormatsModuleCalls& formatsModuleCalls() {
    return callsOf<FormatsModuleCalls>(ChangerModuleId::Formats);
}

std::unique_ptr<Desktop> moduleDesktop(DesktopKind kind) {
    // Every kind but X11 goes to the gio module, which answers null for one it does not have.
    const auto& calls = callsOf<DesktopModuleCalls>(
        kind == DesktopKind::X11 ? ChangerModuleId::X11 : ChangerModuleId::Gio);
    void* handle = calls.makeDesktop(static_cast<int>(kind));
    if (!handle)
        throw std::logic_error("no such desktop in the module");
    // The handle now belongs to the ModuleDesktop, which gives it back through destroy.
    return std::make_unique<ModuleDesktop>(calls, handle);
}

// Making the helpers loads nothing; each lambda fetches its table only when a picture needs it.
PictureHelpers changerPictureHelpers() {
    PictureHelpers helpers;
    helpers.playMetafile = [](PictureBytes bytes, PictureCanvas& canvas) {
        decodeThroughSink(qtModuleCalls().playMetafile, bytes, canvas);
    };
    helpers.decodeTiff = [](PictureBytes bytes, PictureCanvas& canvas) {
        decodeThroughSink(formatsModuleCalls().decodeTiff, bytes, canvas);
    };
    helpers.decodeHeif = [](PictureBytes bytes, PictureCanvas& canvas) {
        decodeThroughSink(formatsModuleCalls().decodeHeif, bytes, canvas);
    };
    return helpers;
}

} // namespace glimmer
