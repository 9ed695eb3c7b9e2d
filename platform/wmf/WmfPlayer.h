#pragma once

#include <QByteArray>
#include <QImage>

namespace glimmer {

// Plays a Windows metafile onto a white picture of its size at 96 DPI. Failure 481 for
// bytes that are no metafile or are damaged before the first drawing record.
QImage playMetafile(const QByteArray& bytes);

} // namespace glimmer
