// The system's own decoders on Windows: the Imaging Component for raster files, GDI for
// metafiles, into the same picture type and with the same failures as the field's libraries
// in the other builds.
#include "platform/picture/PictureDecoders.h"

#include "platform/bitmap/LittleEndian.h"
#include "platform/bitmap/MetafileHeader.h"
#include "platform/failure/Failure.h"

#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {
namespace {

// Releases a COM interface at the end of its scope.
template <typename T> class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_)
            p_->Release();
    }
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// The same bound as the other loader's bitmap reader: a side past it is more than the bitmap
// writer and the surfaces take. Metafiles are held to it too.
constexpr int kLargestSide = 16384;

unsigned little16(PictureBytes b, std::size_t at) {
    return LittleEndianBytes(b).u16(at);
}
std::uint32_t little32(PictureBytes b, std::size_t at) {
    return LittleEndianBytes(b).u32(at);
}

// The window extent a plain metafile sets, in its logical units: the size it draws at.
bool windowExtent(PictureBytes b, std::size_t at, int& width, int& height) {
    std::size_t record = at + metafileHeaderSize;
    while (record + 6 <= b.size()) {
        const std::uint32_t words = little32(b, record);
        const unsigned function = little16(b, record + 4);
        if (words < 3 || function == 0)
            return false;
        if (function == 0x020C && record + 10 <= b.size()) {
            height = std::int16_t(little16(b, record + 6));
            width = std::int16_t(little16(b, record + 8));
            return width != 0 && height != 0;
        }
        if (words > (b.size() - record) / 2)
            return false;
        record += std::size_t(words) * 2;
    }
    return false;
}

} // namespace

Picture playMetafilePicture(PictureBytes bytes, PictureCanvas& canvas) {
    const bool placeable = isPlaceableMetafile(bytes);
    const std::size_t at = placeable ? placeableHeaderSize : 0;
    if (!metafileHeaderAt(bytes, at))
        throw Failure::of(Failure::InvalidPicture);
    int left = 0, top = 0, width = 0, height = 0;
    if (placeable) {
        left = std::int16_t(little16(bytes, 6));
        top = std::int16_t(little16(bytes, 8));
        const int right = std::int16_t(little16(bytes, 10));
        const int bottom = std::int16_t(little16(bytes, 12));
        const int inch = int(little16(bytes, 14));
        if (inch == 0)
            throw Failure::of(Failure::InvalidPicture);
        width = MulDiv(right - left, 96, inch);
        height = MulDiv(bottom - top, 96, inch);
    } else if (!windowExtent(bytes, at, width, height)) {
        throw Failure::of(Failure::InvalidPicture);
    }
    const int logicalWidth = width < 0 ? -width : width;
    const int logicalHeight = height < 0 ? -height : height;
    if (logicalWidth == 0 || logicalHeight == 0)
        throw Failure::of(Failure::InvalidPicture);
    if (logicalWidth > kLargestSide || logicalHeight > kLargestSide)
        throw Failure::of(Failure::OutOfMemory);
    if (!canvas.start(logicalWidth, logicalHeight, false))
        return canvas.take();
    Picture& picture = canvas.picture();

    const HMETAFILE metafile = SetMetaFileBitsEx(UINT(bytes.size() - at), bytes.data() + at);
    if (!metafile)
        throw Failure::of(Failure::InvalidPicture);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // top row first, as the picture keeps it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !section || !bits) {
        if (section)
            DeleteObject(section);
        if (dc)
            DeleteDC(dc);
        DeleteMetaFile(metafile);
        throw Failure::of(Failure::OutOfMemory);
    }
    const HGDIOBJ old = SelectObject(dc, section);
    const std::size_t count = picture.pixels.size();
    std::memset(bits, 0xff, count * 4);
    SetMapMode(dc, MM_ANISOTROPIC);
    if (placeable) {
        // A placeable file may set no window of its own: its frame is the window.
        SetWindowOrgEx(dc, left, top, nullptr);
        SetWindowExtEx(dc, std::int16_t(little16(bytes, 10)) - left,
                       std::int16_t(little16(bytes, 12)) - top, nullptr);
    }
    SetViewportExtEx(dc, picture.width, picture.height, nullptr);
    PlayMetaFile(dc, metafile);
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels[i] = source[i] | 0xff000000u;
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
    DeleteMetaFile(metafile);
    return canvas.take();
}

namespace {

// Where a GIF's first frame lies on its logical screen, read from the file: the loader of the
// other builds gives the whole screen, and what the frame leaves uncovered stays transparent.
struct FramePlace {
    int screenWidth = 0, screenHeight = 0, left = 0, top = 0;
};

std::optional<FramePlace> gifFramePlace(PictureBytes b) {
    if (b.size() < 13 || std::memcmp(b.data(), "GIF", 3) != 0)
        return std::nullopt;
    FramePlace place;
    place.screenWidth = int(little16(b, 6));
    place.screenHeight = int(little16(b, 8));
    std::size_t at = 13;
    if (b[10] & 0x80)
        at += 3u << ((b[10] & 7) + 1);
    // Extensions (graphic control, comments, applications) come before the first image.
    while (at < b.size() && b[at] == 0x21) {
        at += 2;
        while (at < b.size() && b[at] != 0)
            at += std::size_t(b[at]) + 1;
        ++at;
    }
    if (at + 9 > b.size() || b[at] != 0x2C || place.screenWidth == 0 || place.screenHeight == 0)
        return std::nullopt;
    place.left = int(little16(b, at + 1));
    place.top = int(little16(b, at + 3));
    return place;
}

Picture decodeRaster(IWICImagingFactory* factory, PictureBytes bytes, PictureCanvas& canvas) {
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), DWORD(bytes.size()))))
        throw Failure::of(Failure::OutOfMemory);
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())))
        throw Failure::of(Failure::InvalidPicture);
    UINT frames = 0;
    if (FAILED(decoder->GetFrameCount(&frames)) || frames == 0)
        throw Failure::of(Failure::InvalidPicture);
    // The first frame of a GIF, the first page of a TIFF.
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out())))
        throw Failure::of(Failure::InvalidPicture);
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > UINT(std::numeric_limits<int>::max()) ||
        height > UINT(std::numeric_limits<int>::max()))
        throw Failure::of(Failure::InvalidPicture);
    std::optional<FramePlace> place = gifFramePlace(bytes);
    if (place && place->screenWidth == int(width) && place->screenHeight == int(height) &&
        place->left == 0 && place->top == 0)
        place.reset();
    if (!canvas.start(place ? place->screenWidth : int(width),
                      place ? place->screenHeight : int(height), false))
        return canvas.take();
    Picture& picture = canvas.picture();
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        throw Failure::of(Failure::InvalidPicture);
    if (std::uint64_t(width) * height * 4 > std::numeric_limits<UINT>::max())
        throw Failure::of(Failure::OutOfMemory);
    const UINT stride = width * 4;
    std::vector<std::uint32_t> frameOnly;
    if (place)
        frameOnly.resize(std::size_t(width) * height);
    std::uint32_t* const into = place ? frameOnly.data() : picture.pixels.data();
    const HRESULT copied = converter->CopyPixels(nullptr, stride, UINT(width * height * 4),
                                                 reinterpret_cast<BYTE*>(into));
    if (copied == E_OUTOFMEMORY)
        throw Failure::of(Failure::OutOfMemory);
    if (FAILED(copied))
        throw Failure::of(Failure::InvalidPicture);
    if (place) {
        // The frame on the transparent screen, clipped to it.
        const int columns = std::max(0, std::min(int(width), picture.width - place->left));
        for (int y = 0; y < int(height) && place->top + y < picture.height; ++y) {
            if (columns > 0)
                std::memcpy(picture.row(place->top + y) + place->left,
                            frameOnly.data() + std::size_t(y) * width, std::size_t(columns) * 4);
        }
    }
    // Every pixel is looked at: a palette's transparent entry is no format with alpha.
    picture.hasAlpha = false;
    for (const std::uint32_t pixel : picture.pixels) {
        if ((pixel >> 24) != 0xff) {
            picture.hasAlpha = true;
            break;
        }
    }
    return canvas.take();
}

// COM for this thread, for as long as the loader needs it.
class ComApartment {
public:
    ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (ok_)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ok_;
};

Picture decodeWithImagingComponent(PictureBytes bytes, PictureCanvas& canvas) {
    // The header's claim is checked before the system sees the bytes: some of its decoders
    // decode the whole picture when they open it, and a claim past the memory fails there
    // (Wine's JPEG decoder writes past its buffer).
    if (const auto claimed = claimedPictureSize(bytes)) {
        if (canvas.admit(claimed->width, claimed->height) == PictureUse::SizeOnly)
            return canvas.sizeOnly(claimed->width, claimed->height);
    }
    const ComApartment apartment;
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.out()))))
        throw Failure::of(Failure::InvalidPicture);
    return decodeRaster(factory.get(), bytes, canvas);
}

} // namespace

Picture decodeRasterPicture(PictureFormat, PictureBytes bytes, PictureCanvas& canvas) {
    return decodeWithImagingComponent(bytes, canvas);
}

Picture decodeEmbeddedPng(PictureBytes bytes) {
    const PictureSizeCheck none;
    PictureCanvas canvas(none);
    return decodeWithImagingComponent(bytes, canvas);
}

} // namespace glimmer
