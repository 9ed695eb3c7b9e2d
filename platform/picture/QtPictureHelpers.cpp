/*
 * Gives the picture loader a metafile player made with Qt: the bytes are played to a QImage, which
 * is then copied onto the canvas.
 */
#include "platform/picture/QtPictureHelpers.h"

#include "platform/messages/QtApplicationOnDemand.h"
#include "platform/picture/PictureImage.h"
#include "platform/wmf/WmfPlayer.h"

namespace glimmer {
namespace {

// The array borrows the bytes and copies nothing, so they must outlive it.
QByteArray wrapped(PictureBytes bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   qsizetype(bytes.size()));
}

void playMetafileWithQt(PictureBytes bytes, PictureCanvas& canvas) {
    // Metafile text needs fonts, and fonts need an application.
    ensureQtApplication();
    drawOnCanvas(playMetafile(wrapped(bytes)), canvas);
}

} // namespace

PictureHelpers qtPictureHelpers() {
    PictureHelpers helpers;
    helpers.playMetafile = playMetafileWithQt;
    return helpers;
}

} // namespace glimmer
