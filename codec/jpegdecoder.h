// JPEG decoding with the classic libjpeg API, free of Qt so it can be fuzzed on its own.
//
// The decoder never prints and never ends the process: every libjpeg error, and every libjpeg
// warning (a damaged or truncated stream), ends the decoding with false and a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace codec {

/// A decoded picture: rows top to bottom, pixels left to right, `components` bytes per pixel
/// (always 3, R G B, 8 bits each, for a successful decode), no padding between rows.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<unsigned char> pixels; ///< width × height × components bytes
};

/// Bounds a stream must keep before any pixel memory is allocated.
struct DecodeLimits {
    int maxWidth = 4096;                      ///< pixels
    int maxHeight = 4096;                     ///< pixels
    std::uint64_t maxPixels = 4096ULL * 2048; ///< width × height
    int maxScans = 100;                       ///< scans of a progressive or multi-scan stream
    long maxMemory = 256L * 1024 * 1024;      ///< bytes libjpeg may allocate for its own buffers
};

/// Decodes a complete JPEG/JFIF stream held in memory into 8-bit RGB.
///
/// Returns true and fills `out` on success. On failure returns false, leaves `out` empty
/// (width, height and components 0, no pixels) and puts a one-line English reason into `error`.
/// Fails on null or empty input, on anything libjpeg reports as an error or a warning (bad
/// markers, corrupt or truncated entropy data, extraneous bytes), on a picture wider, higher or
/// larger than `limits` (checked before any pixel memory is allocated), and on a stream with more
/// than `limits.maxScans` scans. Safe to call from several threads at once.
bool decodeJpeg(const unsigned char* data, std::size_t size, DecodedImage& out, std::string& error,
                const DecodeLimits& limits = {});

} // namespace codec
