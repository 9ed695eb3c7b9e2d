#include "changer/frmPics.h"

#include "changer/BgrRow.h"
#include "changer/BmpWriter.h"
#include "platform/failure/Failure.h"
#include "platform/picture/PictureLoader.h"

#include <algorithm>

namespace glimmer {
namespace {

// True when the picture and the copies that reach row y fill it from edge to edge without
// overlapping, so the background fill can be skipped (the mirror block always does).
bool rowIsCovered(std::int64_t width, std::int64_t pictureWidth,
                  const std::vector<std::pair<std::int64_t, std::int64_t>>& spans) {
    std::int64_t covered = pictureWidth;
    for (const auto& [from, to] : spans) {
        if (from < pictureWidth)
            return false;
        covered += to - from;
    }
    if (covered != width)
        return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        for (std::size_t j = i + 1; j < spans.size(); ++j) {
            if (spans[i].first < spans[j].second && spans[j].first < spans[i].second)
                return false;
        }
    }
    return true;
}

} // namespace

frmPics::frmPics(const std::string& sBitmapPath, FailureReporter report, std::uint32_t background)
    : sBitmapPath_(sBitmapPath), report_(std::move(report)), background_(background) {}

void frmPics::setPicture(Surface& surface, Picture picture) {
    // An empty picture leaves the surface at its size and blank.
    if (surface.autoSize && !picture.isNull()) {
        surface.width = picture.width;
        surface.height = picture.height;
    }
    surface.picture = std::move(picture);
    surface.copies.clear();
}

void frmPics::copyFromTo(const Copy& copy) {
    if (copy.width <= 0 || copy.height <= 0)
        return; // nothing to copy, as with a zero extent
    picTo_.copies.push_back(copy);
}

// A negative source extent reflects exactly: with source x = w and width -w the copy reads
// columns w - 1 down to 0, so the top-right quadrant is the top-left one mirrored; rows go
// the same way. This holds for both axes.
void frmPics::fillRow(const Surface& surface, std::int64_t y, std::uint8_t* row) const {
    struct Span {
        std::int64_t destX, width, sourceRow, firstColumn;
        bool mirrored;
    };
    std::vector<Span> spans;
    std::vector<std::pair<std::int64_t, std::int64_t>> covered;
    for (const Copy& copy : surface.copies) {
        if (y < copy.destY || y >= copy.destY + copy.height)
            continue;
        const std::int64_t j = y - copy.destY;
        const std::int64_t sourceRow =
            copy.sourceHeight < 0 ? copy.sourceY - 1 - j : copy.sourceY + j;
        const std::int64_t firstColumn =
            copy.sourceWidth < 0 ? copy.sourceX - copy.width : copy.sourceX;
        // Clipped to both surfaces.
        const std::int64_t width = std::min(copy.width, surface.width - copy.destX);
        if (copy.destX < 0 || width <= 0 || firstColumn < 0 || sourceRow < 0 ||
            sourceRow >= picFrom_.height || firstColumn + width > picFrom_.width)
            continue;
        spans.push_back({copy.destX, width, sourceRow, firstColumn, copy.sourceWidth < 0});
        covered.emplace_back(copy.destX, copy.destX + width);
    }
    const Picture& own = surface.picture;
    const std::int64_t ownWidth = !own.pixels.empty() && y < own.height
                                      ? std::min<std::int64_t>(own.width, surface.width)
                                      : 0;
    if (!rowIsCovered(surface.width, ownWidth, covered))
        fillBgr(row, surface.width, background_);
    if (ownWidth > 0)
        toBgrRow(own, static_cast<int>(y), 0, static_cast<int>(ownWidth), row, background_);
    const Picture& from = picFrom_.picture;
    for (const Span& span : spans) {
        std::uint8_t* out = row + 3 * span.destX;
        // What lies outside the source picture is its blank surface.
        if (from.pixels.empty() || span.sourceRow >= from.height ||
            span.firstColumn + span.width > from.width) {
            fillBgr(out, span.width, background_);
            continue;
        }
        const auto convert = span.mirrored ? toBgrRowReversed : toBgrRow;
        convert(from, static_cast<int>(span.sourceRow), static_cast<int>(span.firstColumn),
                static_cast<int>(span.width), out, background_);
    }
}

void frmPics::save(const Surface& surface) const {
    BmpWriter writer(sBitmapPath_, surface.width, surface.height);
    for (std::int64_t y = surface.height - 1; y >= 0; --y) {
        fillRow(surface, y, writer.row());
        writer.putRow();
    }
    writer.commit();
}

void frmPics::JustSave(const std::string& fname) {
    picTo_.autoSize = true;
    // A picture its bitmap cannot hold fails as the save would, before it is decoded.
    setPicture(picTo_, loadPicture(fname, [](int width, int height) {
                   if (!bitmapCanHold(width, height))
                       throw Failure::of(Failure::Overflow);
                   return PictureUse::Decode;
               }));
    save(picTo_);
}

void frmPics::Mirror(const std::string& fnam) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    const auto step = [this](auto&& body) { guarded(report_, body); };
    // A picture whose block no bitmap can hold is only sized: the save then fails on the
    // block's size as it would after decoding, with no decoding done.
    step([&] {
        setPicture(picFrom_, loadPicture(fnam, [](int width, int height) {
                       const std::int64_t w = std::int64_t{width} - 1, h = std::int64_t{height} - 2;
                       return w > 0 && h > 0 && !bitmapCanHold(2 * w, 2 * h) ? PictureUse::SizeOnly
                                                                             : PictureUse::Decode;
                   }));
    });
    // Refreshing picFrom and letting window events run have nothing to do without a screen.
    step([&] {
        picTo_.picture = Picture();
        picTo_.copies.clear();
    });
    step([&] { w = static_cast<std::int32_t>(picFrom_.width - 1); });
    step([&] { h = static_cast<std::int32_t>(picFrom_.height - 2); });
    step([&] {
        // A picture under 2 x 3 pixels leaves no quadrant: the surface keeps its size.
        if (w <= 0 || h <= 0)
            throw Failure::of(Failure::InvalidCall);
        picTo_.width = 2 * std::int64_t{w};
        picTo_.height = 2 * std::int64_t{h};
    });
    step([&] { copyFromTo({0, 0, w, h, 0, 0, w, h}); });
    step([&] { copyFromTo({w, 0, w, h, w, 0, -w, h}); });
    step([&] { copyFromTo({0, h, w, h, 0, h, w, -h}); });
    step([&] { copyFromTo({w, h, w, h, w, h, -w, -h}); });
    step([&] { save(picTo_); });
}

} // namespace glimmer
