#pragma once

#include <QImage>
#include <string>

namespace glimmer::test {

// A picture whose every pixel differs from its neighbours, so that a copy shifted or mirrored
// by one pixel shows.
QImage patternPicture(int width, int height);

// Saves through Qt's writers (the format from the extension; JPEG at quality 100).
void savePicture(const QImage& picture, const std::string& path);

// Reads a picture back as RGB32 (a null image when it cannot be read).
QImage readPicture(const std::string& path);

// True when the file is a 24-bit bottom-up Windows bitmap.
bool isBottomUp24BitBmp(const std::string& path);

// The 2 x 2 mirror block of a picture, made independently with QImage::mirrored: each
// quadrant is one pixel narrower and two lower than the picture.
QImage expectedMirrorBlock(const QImage& picture);

// "" when equal, else where they first differ.
std::string differences(const QImage& actual, const QImage& expected);

} // namespace glimmer::test
