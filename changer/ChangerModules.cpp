#include "changer/ChangerModules.h"

#include "platform/failure/Failure.h"

namespace glimmer {
namespace {

Picture decodeThrough(int (*call)(const unsigned char*, std::size_t, Picture*),
                      PictureBytes bytes) {
    Picture picture;
    if (const int failure = call(bytes.data(), bytes.size(), &picture))
        throw Failure::of(failure);
    return picture;
}

} // namespace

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

const QtModuleCalls& qtModuleCalls() {
    return *static_cast<const QtModuleCalls*>(qtModule().calls());
}

const FormatsModuleCalls& formatsModuleCalls() {
    return *static_cast<const FormatsModuleCalls*>(formatsModule().calls());
}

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
