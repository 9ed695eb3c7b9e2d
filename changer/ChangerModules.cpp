/*
 * Ties each loadable module to its file, entry function, version and purpose, and gives the rest
 * of the changer typed access to the tables. Each module object is a single static, so its callers
 * share one loaded table. Loading waits until calls() runs, and failure numbers from
 * decodeThrough's call and null handles become exceptions here.
 */
#include "changer/ChangerModules.h"

#include "changer/ModuleDesktop.h"
#include "platform/failure/Failure.h"

#include <stdexcept>

namespace glimmer {
namespace {

// The module fills a picture owned by this side and returns a number; any number but 0 is thrown
// as a Failure, and the picture is dropped.
Picture decodeThrough(int (*call)(const unsigned char*, std::size_t, Picture*),
                      PictureBytes bytes) {
    Picture picture;
    if (const int failure = call(bytes.data(), bytes.size(), &picture))
        throw Failure::of(failure);
    return picture;
}

} // namespace

// Constructing the static only stores names; it opens no library.
ChangerModule& qtModule() {
    static ChangerModule module(qtModuleFile, qtModuleEntry, qtModuleVersion,
                                "draws metafiles and shows messages");
    return module;
}

ChangerModule& formatsModule() {
    static ChangerModule module(formatsModuleFile, formatsModuleEntry, formatsModuleVersion,
                                "reads TIFF, HEIC and AVIF pictures");
    return module;
}

ChangerModule& gioModule() {
    static ChangerModule module(gioModuleFile, gioModuleEntry, desktopModuleVersion,
                                "sets the wallpaper of GNOME, MATE, Cinnamon, Xfce and KDE");
    return module;
}

// Shares desktopModuleVersion with gioModule() because both are read through DesktopModuleCalls; a
// change to that struct concerns both.
ChangerModule& x11Module() {
    static ChangerModule module(x11ModuleFile, x11ModuleEntry, desktopModuleVersion,
                                "sets the wallpaper of the X root window");
    return module;
}

// The cast rests on the version check in ChangerModule::calls(), so the version must change
// whenever the table's layout does.
const QtModuleCalls& qtModuleCalls() {
    return *static_cast<const QtModuleCalls*>(qtModule().calls());
}

const FormatsModuleCalls& formatsModuleCalls() {
    return *static_cast<const FormatsModuleCalls*>(formatsModule().calls());
}

std::unique_ptr<Desktop> moduleDesktop(DesktopKind kind) {
    // Every kind except X11 goes to the GIO module, which answers null for one it does not have.
    ChangerModule& module = kind == DesktopKind::X11 ? x11Module() : gioModule();
    const auto& calls = *static_cast<const DesktopModuleCalls*>(module.calls());
    void* handle = calls.makeDesktop(static_cast<int>(kind));
    if (!handle)
        throw std::logic_error("no such desktop in the module");
    return std::make_unique<ModuleDesktop>(calls, handle);
}

// The lambdas look up their module when they run, so building the helpers loads nothing. The TIFF
// and HEIF helpers draw into the caller's canvas, while playMetafile returns a picture.
PictureHelpers changerPictureHelpers() {
    PictureHelpers helpers;
    helpers.playMetafile = [](PictureBytes bytes) {
        return decodeThrough(qtModuleCalls().playMetafile, bytes);
    };
    helpers.decodeTiff = [](PictureBytes bytes, PictureCanvas& canvas) {
        formatsModuleCalls().decodeTiff(bytes, canvas);
    };
    helpers.decodeHeif = [](PictureBytes bytes, PictureCanvas& canvas) {
        formatsModuleCalls().decodeHeif(bytes, canvas);
    };
    return helpers;
}

} // namespace glimmer
