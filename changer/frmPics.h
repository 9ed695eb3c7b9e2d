#pragma once

#include "platform/bitmap/Picture.h"
#include "platform/failure/FailurePolicy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmer {

// The hidden drawing form with its two picture surfaces. Nothing is shown: a surface is its
// size, the picture set on it and the copies made onto it, and its image is made row by row
// only when it is saved, so a mirror block is never held whole in memory.
class frmPics {
public:
    // Creation sizes at 96 DPI: 2940 x 1740 and 4740 x 4590 twips.
    static constexpr int kFromWidth = 196, kFromHeight = 116;
    static constexpr int kToWidth = 316, kToHeight = 306;

    // `sBitmapPath` is read at each save, never changed. `report` shows Mirror's failures.
    // `background` (0xRRGGBB) is both surfaces' colour: what no picture covers, and what
    // shows through transparent parts.
    frmPics(const std::string& sBitmapPath, FailureReporter report,
            std::uint32_t background = 0xffffff);

    // The 2 x 2 mirror block of the picture at sBitmapPath. Each step reports its own
    // failure and the next step runs; nothing reaches the caller.
    void Mirror(const std::string& fnam);
    // The picture unchanged at sBitmapPath. Unguarded: the first failure ends it and goes
    // to the caller.
    void JustSave(const std::string& fname);

private:
    // One rectangle copy with equal extents; a negative source extent mirrors that axis.
    struct Copy {
        std::int64_t destX, destY, width, height;
        std::int64_t sourceX, sourceY, sourceWidth, sourceHeight;
    };
    struct Surface {
        std::int64_t width, height;
        Picture picture; // at the top left; null when none is set
        std::vector<Copy> copies;
        bool autoSize;
    };

    void setPicture(Surface& surface, Picture picture);
    void copyFromTo(const Copy& copy);
    void save(const Surface& surface) const;
    void fillRow(const Surface& surface, std::int64_t y, std::uint8_t* row) const;

    const std::string& sBitmapPath_;
    FailureReporter report_;
    std::uint32_t background_;
    Surface picFrom_{kFromWidth, kFromHeight, {}, {}, true};
    Surface picTo_{kToWidth, kToHeight, {}, {}, false};
};

} // namespace glimmer
