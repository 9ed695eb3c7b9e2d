/*
 * Gives loader tests failureOf and a way to drop alpha.
 */
#pragma once

#include "tests/support/FailureOf.h"

#include <QImage>

namespace glimmer::test {

inline QImage opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace glimmer::test
