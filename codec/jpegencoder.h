// JPEG encoding with the classic libjpeg API, free of Qt. Used by the info picture generator
// (tools/make_info_picture) and by the decoder tests to write their streams; the program itself
// only decodes.
//
// The encoder never prints and never ends the process: every libjpeg error and warning ends the
// encoding with false and a message.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace codec {

/// 8-bit pixel rows held by the caller, top to bottom: R G B per pixel, or one grey byte per
/// pixel for a grayscale encoding.
struct PixelRows {
    const unsigned char* data = nullptr; ///< first byte of the top row
    int width = 0;                       ///< pixels, 1 … 65500
    int height = 0;                      ///< rows, 1 … 65500
    std::size_t stride = 0;              ///< bytes from one row to the next; 0: no padding
};

/// One scan of a progressive or multi-scan stream (libjpeg's jpeg_scan_info).
struct ScanSpec {
    int components = 1;                            ///< components in the scan, 1 … 4
    std::array<int, 4> componentIndex{0, 0, 0, 0}; ///< which components, in frame order
    int Ss = 0;                                    ///< first DCT coefficient, 0 … 63
    int Se = 0;                                    ///< last DCT coefficient, Ss … 63
    int Ah = 0;                                    ///< successive approximation: previous bit
    int Al = 0;                                    ///< successive approximation: this bit
};

/// How to encode. Every stream is JFIF, 8-bit, with no chroma subsampling (4:4:4) and the
/// accurate integer DCT.
struct EncodeOptions {
    int quality = 95;              ///< libjpeg quality 1 … 100, tables kept baseline-compatible
    bool grayscale = false;        ///< one byte per input pixel, one component in the stream
    bool optimizeCoding = false;   ///< optimal Huffman tables instead of the standard ones
    bool progressive = false;      ///< libjpeg's simple progressive scan script
    std::vector<ScanSpec> scans{}; ///< when not empty: exactly these scans (overrides progressive)
    int dotsPerInch = 0;           ///< JFIF density in dots per inch; 0: aspect ratio 1:1, no unit
};

/// Encodes `rows` as a JPEG/JFIF stream into `jpeg`.
///
/// Returns true on success. On failure returns false, leaves `jpeg` empty and puts a one-line
/// English reason into `error`: on missing pixels, a size outside 1 … 65500, a stride shorter than
/// a row, a quality outside 1 … 100, a density outside 0 … 65535, a scan script libjpeg rejects,
/// and anything else libjpeg reports as an error or a warning. Safe to call from several threads
/// at once.
bool encodeJpeg(const PixelRows& rows, std::vector<unsigned char>& jpeg, std::string& error,
                const EncodeOptions& options = {});

} // namespace codec
