#include "platform/WmfPlayer.h"

#include "platform/Failure.h"

namespace glimmer {

// First cut: no metafile is read yet.
bool looksLikeMetafile(const QByteArray&) {
    return false;
}

QImage playMetafile(const QByteArray&) {
    throw Failure::of(Failure::InvalidPicture);
}

} // namespace glimmer
