/*
 * Reads the header first and picks one of two ways by it. A still picture is decoded straight into
 * the canvas's pixels; an animation goes to libwebp's animation decoder, whose first composed
 * frame is copied over. On both ways the canvas must start before pixels are written, and its
 * refusal ends the work without a failure.
 */
#include "platform/picture/WebpDecoder.h"

#include "platform/failure/Failure.h"

#include <bit>
#include <cstring>
#include <webp/decode.h>
#include <webp/demux.h>

namespace glimmer {
namespace {

// A pixel is one native word 0xAARRGGBB, which lies in memory as B, G, R, A on a little-endian
// machine and as A, R, G, B on a big-endian one.
const WEBP_CSP_MODE wordOrder = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;

Failure failureOf(VP8StatusCode status) {
    return Failure::of(status == VP8_STATUS_OUT_OF_MEMORY ? Failure::OutOfMemory
                                                          : Failure::InvalidPicture);
}

// An animation's first frame, as its canvas shows it.
void decodeFirstFrame(PictureBytes bytes, PictureCanvas& canvas) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        throw Failure::of(Failure::InvalidPicture);
    options.color_mode = wordOrder;
    options.use_threads = 0;
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        throw Failure::of(Failure::InvalidPicture);
    // Deletes the decoder on every way out below, throws included.
    struct Release {
        WebPAnimDecoder* d;
        ~Release() { WebPAnimDecoderDelete(d); }
    } release{decoder};
    WebPAnimInfo info{};
    if (!WebPAnimDecoderGetInfo(decoder, &info))
        throw Failure::of(Failure::InvalidPicture);
    // The canvas of every frame: this much more again while the frame is made.
    const std::uint64_t working = std::uint64_t(info.canvas_width) * info.canvas_height * 4;
    if (!canvas.start(int(info.canvas_width), int(info.canvas_height), true, working))
        return;
    std::uint8_t* frame = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &frame, &timestamp))
        throw Failure::of(Failure::InvalidPicture);
    Picture& picture = canvas.picture();
    // The frame's memory belongs to the decoder and goes with it, so the pixels are copied before
    // release runs.
    std::memcpy(picture.pixels.data(), frame, picture.pixels.size() * 4);
}

} // namespace

void decodeWebp(PictureBytes bytes, PictureCanvas& canvas) {
    WebPDecoderConfig config;
    // Fails when the libwebp headers and the linked library disagree in version.
    if (!WebPInitDecoderConfig(&config))
        throw Failure::of(Failure::InvalidPicture);
    if (const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &config.input);
        status != VP8_STATUS_OK)
        throw failureOf(status);
    if (config.input.has_animation)
        return decodeFirstFrame(bytes, canvas);
    if (!canvas.start(config.input.width, config.input.height, config.input.has_alpha != 0))
        return;
    Picture& picture = canvas.picture();
    config.output.colorspace = wordOrder;
    // Makes the library write into the picture's memory and tells WebPFreeDecBuffer not to free
    // it. Stride and size count bytes, four to a pixel, and bound what the decoder may write.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(picture.pixels.data());
    config.output.u.RGBA.stride = picture.width * 4;
    config.output.u.RGBA.size = picture.pixels.size() * 4;
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    // Comes before the status test so that a failed decode releases its buffers as well.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        throw failureOf(status);
}

} // namespace glimmer
