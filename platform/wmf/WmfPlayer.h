#pragma once

#include <QByteArray>
#include <QImage>

namespace glimmer {

// Whether the bytes start like a Windows metafile (placeable or plain).
bool looksLikeMetafile(const QByteArray& bytes);

// Plays a Windows metafile onto a white picture of its size at 96 DPI. Failure 481 for
// bytes that are no metafile or are damaged before the first drawing record.
QImage playMetafile(const QByteArray& bytes);

} // namespace glimmer
