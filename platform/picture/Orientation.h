#pragma once

#include "platform/bitmap/Picture.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// How the camera held the picture, as the EXIF and TIFF orientation tag numbers it: 1 stored
// as shown, 2 mirrored left to right, 3 turned half round, 4 mirrored top to bottom, 5
// mirrored along the main diagonal, 6 to be turned a quarter clockwise, 7 mirrored along the
// other diagonal, 8 to be turned a quarter anticlockwise. 5 to 8 swap width and height.
using Orientation = int;

// The orientation a file's EXIF block (JPEG APP1, PNG eXIf, WebP EXIF) or, for a TIFF, its
// first directory gives; 1 for every other format and for a block that is missing, damaged
// or holds a value outside 1 to 8. Reading never fails: a bad block only loses the turn.
Orientation orientationOf(PictureBytes file, PictureFormat format);

// The orientation tag of a TIFF-structured block (a TIFF file, or an EXIF block without its
// "Exif" prefix): 1 when there is none or it makes no sense.
Orientation tiffOrientation(PictureBytes block);

inline bool swapsSides(Orientation orientation) {
    return orientation >= 5 && orientation <= 8;
}

// Turns and mirrors a picture as stored into the picture as shown.
void orientPicture(Picture& picture, Orientation orientation);

} // namespace glimmer
