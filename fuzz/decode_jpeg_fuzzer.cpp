// libFuzzer target for the info picture's JPEG decoder (the Qt-free core only).
//
// Besides crashes and sanitizer reports it checks the decoder's promises: a success yields a
// picture inside the limits with exactly width × height × 3 bytes, a failure yields an empty
// picture and a reason.
#include "codec/jpegdecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    codec::DecodedImage image;
    std::string error;
    const codec::DecodeLimits limits;
    if (codec::decodeJpeg(data, size, image, error, limits)) {
        const bool sane =
            image.width > 0 && image.height > 0 && image.components == 3 &&
            image.width <= limits.maxWidth && image.height <= limits.maxHeight &&
            std::uint64_t(image.width) * std::uint64_t(image.height) <= limits.maxPixels &&
            image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) * 3 &&
            error.empty();
        if (!sane) {
            __builtin_trap();
        }
    } else if (!image.pixels.empty() || image.width != 0 || image.height != 0 ||
               image.components != 0 || error.empty()) {
        __builtin_trap();
    }
    return 0;
}
