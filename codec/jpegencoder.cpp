#include "codec/jpegencoder.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <tuple>

#include <jpeglib.h>

// libjpeg reports errors through error_exit, which by default prints and calls exit(). Here it
// longjmps back into compressStream() instead. A longjmp must not skip the destructor of a C++
// object, so the frame that calls setjmp (compressStream) holds only trivially destructible
// locals that never change after setjmp, and every C++ object (the scan script, the output
// vector) lives in the caller's frame. Between setjmp and longjmp there are only libjpeg's C
// frames and the callbacks below, which own no C++ objects either.

namespace codec {

namespace {

constexpr int MaxDimension = 65500; // JPEG_MAX_DIMENSION of libjpeg
constexpr std::size_t FirstBufferSize = 64 * 1024;

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

/// Collects the stream in one malloc'ed buffer that doubles when full. The buffer belongs to
/// the caller of compressStream(), which frees it in every case.
struct MemoryDestination {
    jpeg_destination_mgr pub; // first member: libjpeg hands back a pointer to it
    unsigned char* buffer;
    std::size_t capacity;
    std::size_t length; // bytes written, set when the stream is complete
};

/// Everything libjpeg needs for one encode; trivially destructible, so it may live in the
/// caller's frame while compressStream() longjmps inside its own.
struct EncoderState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    MemoryDestination dest;
};

[[noreturn]] void abortWith(j_common_ptr cinfo, const char* message) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "%s", message);
    std::longjmp(err->jump, 1);
}

[[noreturn]] void failOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Level −1 is a warning; levels 0 and up are trace messages and are dropped.
void failOnWarning(j_common_ptr cinfo, int msgLevel) {
    if (msgLevel < 0) {
        failOnError(cinfo);
    }
}

void discardMessage(j_common_ptr) {}

MemoryDestination& destinationOf(j_compress_ptr cinfo) {
    return *reinterpret_cast<MemoryDestination*>(cinfo->dest);
}

void startBuffer(j_compress_ptr cinfo) {
    MemoryDestination& dest = destinationOf(cinfo);
    dest.buffer = static_cast<unsigned char*>(std::malloc(FirstBufferSize));
    if (dest.buffer == nullptr) {
        abortWith(reinterpret_cast<j_common_ptr>(cinfo), "not enough memory for the stream");
    }
    dest.capacity = FirstBufferSize;
    dest.pub.next_output_byte = dest.buffer;
    dest.pub.free_in_buffer = dest.capacity;
}

// Called when the whole buffer is full, whatever free_in_buffer says.
boolean growBuffer(j_compress_ptr cinfo) {
    MemoryDestination& dest = destinationOf(cinfo);
    const std::size_t used = dest.capacity;
    void* grown = used <= SIZE_MAX / 2 ? std::realloc(dest.buffer, used * 2) : nullptr;
    if (grown == nullptr) {
        abortWith(reinterpret_cast<j_common_ptr>(cinfo), "not enough memory for the stream");
    }
    dest.buffer = static_cast<unsigned char*>(grown);
    dest.capacity = used * 2;
    dest.pub.next_output_byte = dest.buffer + used;
    dest.pub.free_in_buffer = dest.capacity - used;
    return TRUE;
}

void finishBuffer(j_compress_ptr cinfo) {
    MemoryDestination& dest = destinationOf(cinfo);
    dest.length = dest.capacity - dest.pub.free_in_buffer;
}

/// Runs libjpeg from jpeg_create_compress to jpeg_finish_compress. On failure returns false with
/// the reason in state.err.message. The caller destroys state.cinfo and frees state.dest.buffer
/// in every case.
bool compressStream(EncoderState& state, const PixelRows& rows, std::size_t stride,
                    const EncodeOptions& options, const jpeg_scan_info* script, int scanCount) {
    if (setjmp(state.err.jump) != 0) {
        return false;
    }

    jpeg_compress_struct& cinfo = state.cinfo;
    jpeg_create_compress(&cinfo);
    cinfo.dest = &state.dest.pub;

    cinfo.image_width = static_cast<JDIMENSION>(rows.width);
    cinfo.image_height = static_cast<JDIMENSION>(rows.height);
    cinfo.input_components = options.grayscale ? 1 : 3;
    cinfo.in_color_space = options.grayscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo); // YCbCr or grey, JFIF header, sequential Huffman coding
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    cinfo.optimize_coding = options.optimizeCoding ? TRUE : FALSE;
    cinfo.dct_method = JDCT_ISLOW;
    for (int ci = 0; ci < cinfo.num_components; ++ci) {
        cinfo.comp_info[ci].h_samp_factor = 1; // 4:4:4, keeps coloured and thin strokes crisp
        cinfo.comp_info[ci].v_samp_factor = 1;
    }
    cinfo.write_JFIF_header = TRUE;
    if (options.dotsPerInch > 0) {
        cinfo.density_unit = 1;
        cinfo.X_density = static_cast<UINT16>(options.dotsPerInch);
        cinfo.Y_density = static_cast<UINT16>(options.dotsPerInch);
    }
    if (scanCount > 0) {
        cinfo.scan_info = script;
        cinfo.num_scans = scanCount;
    } else if (options.progressive) {
        jpeg_simple_progression(&cinfo);
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the rows it is given; its API just lacks the const.
        JSAMPROW row = const_cast<JSAMPROW>(rows.data + stride * cinfo.next_scanline);
        if (jpeg_write_scanlines(&cinfo, &row, 1) != 1) {
            abortWith(reinterpret_cast<j_common_ptr>(&cinfo), "stream suspended");
        }
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

/// Why `rows` and `options` cannot be encoded, or nullptr when they can.
const char* invalidInput(const PixelRows& rows, const EncodeOptions& options, std::size_t stride,
                         std::size_t rowBytes) {
    if (rows.data == nullptr) {
        return "no pixels";
    }
    if (rows.width < 1 || rows.width > MaxDimension || rows.height < 1 ||
        rows.height > MaxDimension) {
        return "picture size outside 1 to 65500 pixels";
    }
    if (stride < rowBytes) {
        return "row stride shorter than a row";
    }
    if (options.quality < 1 || options.quality > 100) {
        return "quality outside 1 to 100";
    }
    if (options.dotsPerInch < 0 || options.dotsPerInch > 65535) {
        return "density outside 0 to 65535 dots per inch";
    }
    return nullptr;
}

} // namespace

bool encodeJpeg(const PixelRows& rows, std::vector<unsigned char>& jpeg, std::string& error,
                const EncodeOptions& options) {
    jpeg.clear();
    error.clear();
    const std::size_t rowBytes =
        std::size_t(rows.width > 0 ? rows.width : 0) * (options.grayscale ? 1 : 3);
    const std::size_t stride = rows.stride != 0 ? rows.stride : rowBytes;
    if (const char* reason = invalidInput(rows, options, stride, rowBytes)) {
        error = reason;
        return false;
    }

    try {
        std::vector<jpeg_scan_info> script;
        script.reserve(options.scans.size());
        for (const ScanSpec& scan : options.scans) {
            jpeg_scan_info info{};
            static_assert(std::tuple_size_v<decltype(scan.componentIndex)> == MAX_COMPS_IN_SCAN);
            info.comps_in_scan = scan.components;
            for (std::size_t i = 0; i < scan.componentIndex.size(); ++i) {
                info.component_index[i] = scan.componentIndex[i];
            }
            info.Ss = scan.Ss;
            info.Se = scan.Se;
            info.Ah = scan.Ah;
            info.Al = scan.Al;
            script.push_back(info);
        }

        EncoderState state{};
        state.cinfo.err = jpeg_std_error(&state.err.pub);
        state.err.pub.error_exit = failOnError;
        state.err.pub.emit_message = failOnWarning;
        state.err.pub.output_message = discardMessage;
        state.dest.pub.init_destination = startBuffer;
        state.dest.pub.empty_output_buffer = growBuffer;
        state.dest.pub.term_destination = finishBuffer;

        const bool ok = compressStream(state, rows, stride, options, script.data(),
                                       static_cast<int>(script.size()));
        jpeg_destroy_compress(&state.cinfo);

        struct FreeBuffer {
            unsigned char* buffer;
            ~FreeBuffer() { std::free(buffer); }
        } owner{state.dest.buffer};

        if (!ok) {
            error = state.err.message[0] != '\0' ? state.err.message : "cannot encode the picture";
            return false;
        }
        jpeg.assign(state.dest.buffer, state.dest.buffer + state.dest.length);
        return true;
    } catch (const std::bad_alloc&) {
        jpeg.clear();
        error = "not enough memory for the stream";
        return false;
    }
}

} // namespace codec
