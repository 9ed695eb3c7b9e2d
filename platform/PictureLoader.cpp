/*
 * Opens the path once only to learn why it cannot be opened, then reads the bytes to send a
 * metafile to its player and leaves the rest to Qt's readers.
 */
#include "platform/PictureLoader.h"

#include "platform/Failure.h"
#include "platform/FileErrors.h"
#include "platform/WmfPlayer.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace glimmer {

// First cut: Qt's readers alone. The metafile player and the finer failure mapping follow.
QImage loadPicture(const std::string& path) {
    if (path.empty())
        return {};
    // QFile and QImageReader do not hand back an errno, so this plain open goes first and
    // openFailure turns its errno into the failure number.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw openFailure(path, errno);
    ::close(fd);
    QFile file(QFile::decodeName(path.c_str()));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (looksLikeMetafile(bytes))
            return playMetafile(bytes);
    }
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    if (image.isNull())
        throw Failure::of(Failure::InvalidPicture);
    return image;
}

} // namespace glimmer
