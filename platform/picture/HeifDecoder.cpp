/*
 * Hands the file to libheif, starts the canvas at the size of the primary image, decodes to
 * interleaved RGB or RGBA and packs the samples into 0xAARRGGBB words. The canvas is started
 * before the decoding, so a caller that wants just the size does not pay for the pixels. A libheif
 * error goes through check, which throws, and Context then frees what was obtained so far.
 */
#include "platform/picture/HeifDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <libheif/heif.h>

namespace glimmer {
namespace {

Failure failureOf(const heif_error& error) {
    return Failure::of(error.code == heif_error_Memory_allocation_error ? Failure::OutOfMemory
                                                                        : Failure::InvalidPicture);
}

void check(const heif_error& error) {
    if (error.code != heif_error_Ok)
        throw failureOf(error);
}

struct Context {
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    // Also runs when a throw ends the decoding halfway, with image or handle still null.
    ~Context() {
        heif_image_release(image);
        heif_image_handle_release(handle);
        heif_context_free(context);
    }
};

} // namespace

void decodeHeif(PictureBytes bytes, PictureCanvas& canvas) {
    Context heif;
    if (!heif.context)
        throw Failure::of(Failure::OutOfMemory);
    // libheif reads from the caller's bytes without a copy, so they must stay valid until heif is
    // destroyed.
    check(heif_context_read_from_memory_without_copy(heif.context, bytes.data(), bytes.size(),
                                                     nullptr));
    check(heif_context_get_primary_image_handle(heif.context, &heif.handle));
    const int width = heif_image_handle_get_width(heif.handle);
    const int height = heif_image_handle_get_height(heif.handle);
    const bool alpha = heif_image_handle_has_alpha_channel(heif.handle) != 0;
    // The decoded planes and their conversion to interleaved samples, beside the picture.
    const std::uint64_t working =
        std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0)) * 7;
    if (!canvas.start(width, height, alpha, working))
        return;
    check(heif_decode_image(heif.handle, &heif.image, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                            nullptr));
    // A layered file may give its first layer's size while libheif composes the whole
    // item: the picture is what it composes.
    const int decodedWidth = heif_image_get_width(heif.image, heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(heif.image, heif_channel_interleaved);
    if ((decodedWidth != width || decodedHeight != height) &&
        !canvas.start(decodedWidth, decodedHeight, alpha))
        return;
    const int step = alpha ? 4 : 3;
    int stride = 0;
    const std::uint8_t* samples =
        heif_image_get_plane_readonly(heif.image, heif_channel_interleaved, &stride);
    if (!samples)
        throw Failure::of(Failure::InvalidPicture);
    // Held to the smaller of both sizes, so that neither the canvas nor the decoded plane is
    // overrun.
    const int rows = std::min(canvas.height(), decodedHeight);
    const int columns = std::min(canvas.width(), decodedWidth);
    for (int y = 0; y < rows; ++y) {
        // Rows lie stride bytes apart, which may be more than columns × step. RGBA samples 10, 20,
        // 30, 255 become 0xff0a141e.
        const std::uint8_t* in = samples + std::size_t(y) * std::size_t(stride);
        std::uint32_t* out = canvas.row(y);
        for (int x = 0; x < columns; ++x, in += step)
            out[x] = std::uint32_t(alpha ? in[3] : 0xff) << 24 | std::uint32_t(in[0]) << 16 |
                     std::uint32_t(in[1]) << 8 | in[2];
    }
}

} // namespace glimmer
