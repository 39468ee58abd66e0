#include "codec/jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

#include <jpeglib.h>

// libjpeg reports errors through error_exit, which by default prints and calls exit(). Here it
// longjmps back into decodeStream() instead. A longjmp must not skip the destructor of a C++
// object, so the frame that calls setjmp (decodeStream) holds only trivially destructible locals
// that never change after setjmp, and every C++ object it touches (the pixel vector) lives in
// the caller's frame. Between setjmp and longjmp there are only libjpeg's C frames and the
// callbacks below, which own no C++ objects either.

namespace codec {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct ScanLimiter {
    jpeg_progress_mgr pub; // first member: libjpeg hands back a pointer to it
    int maxScans;
};

/// Everything libjpeg needs for one decode; trivially destructible, so it may live in the
/// caller's frame while decodeStream() longjmps inside its own.
struct DecoderState {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    ScanLimiter scans;
};

[[noreturn]] void abortWithMessage(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

[[noreturn]] void failOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    abortWithMessage(cinfo);
}

// Level −1 is a warning: libjpeg found damaged data and would carry on with made-up pixels.
// Levels 0 and up are trace messages and are dropped.
void failOnWarning(j_common_ptr cinfo, int msgLevel) {
    if (msgLevel < 0) {
        failOnError(cinfo);
    }
}

void discardMessage(j_common_ptr) {}

// Called by libjpeg between units of work; a stream with a very large number of tiny scans
// would otherwise keep the decoder busy for a very long time.
void limitScans(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) {
        return;
    }
    const auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    const auto* limiter = reinterpret_cast<ScanLimiter*>(cinfo->progress);
    if (dinfo->input_scan_number > limiter->maxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "more than %d scans", limiter->maxScans);
        abortWithMessage(cinfo);
    }
}

/// Sizes the pixel buffer; false when the memory is not there. Never throws, so no exception
/// passes through the setjmp frame.
bool allocatePixels(std::vector<unsigned char>& pixels, std::size_t bytes) noexcept {
    try {
        pixels.assign(bytes, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

bool failWith(DecoderState& state, const char* message) {
    std::snprintf(state.err.message, sizeof state.err.message, "%s", message);
    return false;
}

/// Runs libjpeg from jpeg_create_decompress to jpeg_finish_decompress. On failure returns false
/// with the reason in state.err.message. The caller destroys state.cinfo in every case.
bool decodeStream(DecoderState& state, const unsigned char* data, std::size_t size,
                  const DecodeLimits& limits, DecodedImage& image) {
    if (setjmp(state.err.jump) != 0) {
        return false;
    }

    jpeg_decompress_struct& cinfo = state.cinfo;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &state.scans.pub;
    if (limits.maxMemory > 0) {
        cinfo.mem->max_memory_to_use = limits.maxMemory;
    }
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));

    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        return failWith(state, "no picture in the stream");
    }

    const JDIMENSION width = cinfo.image_width;
    const JDIMENSION height = cinfo.image_height;
    if (width == 0 || height == 0) {
        return failWith(state, "picture has no pixels");
    }
    if (width > static_cast<JDIMENSION>(limits.maxWidth) ||
        height > static_cast<JDIMENSION>(limits.maxHeight) ||
        std::uint64_t{width} * height > limits.maxPixels) {
        std::snprintf(state.err.message, sizeof state.err.message,
                      "picture of %u x %u pixels is larger than allowed", width, height);
        return false;
    }

    cinfo.out_color_space = JCS_RGB;
    cinfo.quantize_colors = FALSE;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;

    const std::size_t stride = std::size_t{width} * 3;
    if (!allocatePixels(image.pixels, stride * height)) {
        return failWith(state, "not enough memory for the picture");
    }

    if (!jpeg_start_decompress(&cinfo)) {
        return failWith(state, "stream suspended");
    }
    if (cinfo.output_width != width || cinfo.output_height != height ||
        cinfo.output_components != 3) {
        return failWith(state, "unexpected output format");
    }

    while (cinfo.output_scanline < height) {
        JSAMPROW row = image.pixels.data() + stride * cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            return failWith(state, "stream suspended");
        }
    }
    if (!jpeg_finish_decompress(&cinfo)) {
        return failWith(state, "stream suspended");
    }
    if (cinfo.input_scan_number > limits.maxScans) {
        std::snprintf(state.err.message, sizeof state.err.message, "more than %d scans",
                      limits.maxScans);
        return false;
    }

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.components = 3;
    return true;
}

} // namespace

bool decodeJpeg(const unsigned char* data, std::size_t size, DecodedImage& out, std::string& error,
                const DecodeLimits& limits) {
    out = DecodedImage{};
    error.clear();
    if (data == nullptr) {
        error = "no data";
        return false;
    }
    if (size == 0) {
        error = "empty data";
        return false;
    }

    DecoderState state{};
    state.cinfo.err = jpeg_std_error(&state.err.pub);
    state.err.pub.error_exit = failOnError;
    state.err.pub.emit_message = failOnWarning;
    state.err.pub.output_message = discardMessage;
    state.scans.pub.progress_monitor = limitScans;
    state.scans.maxScans = limits.maxScans;

    DecodedImage image;
    const bool ok = decodeStream(state, data, size, limits, image);
    jpeg_destroy_decompress(&state.cinfo);

    if (!ok) {
        error = state.err.message[0] != '\0' ? state.err.message : "cannot decode the picture";
        return false;
    }
    out = std::move(image);
    return true;
}

} // namespace codec
