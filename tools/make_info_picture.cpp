// make_info_picture: renders the statement of the mixing problem at 663 × 408 pixels and writes
// it as a baseline JFIF JPEG (8-bit, three components, no chroma subsampling).
//
//   QT_QPA_PLATFORM=offscreen make_info_picture [--quality N] <output.jpg>

#include "ui/infopicture/infopicture.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void failOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

/// Trivially destructible state of one compression; lives outside the setjmp frame.
struct EncoderState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char* buffer; // malloc'ed by jpeg_mem_dest
    unsigned long size;
    char message[JMSG_LENGTH_MAX];
};

/// Compresses tightly packed 8-bit RGB rows. The frame holds only trivially destructible
/// locals, so the longjmp from failOnError skips no destructor.
bool compress(EncoderState& state, const unsigned char* rgb, int width, int height, int quality) {
    if (setjmp(state.err.jump) != 0) {
        (*state.cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&state.cinfo),
                                           state.message);
        return false;
    }
    jpeg_compress_struct& cinfo = state.cinfo;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &state.buffer, &state.size);

    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // YCbCr, JFIF header, sequential (baseline) Huffman coding
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE; // optimal Huffman tables; still baseline
    cinfo.dct_method = JDCT_ISLOW;
    for (int ci = 0; ci < cinfo.num_components; ++ci) {
        cinfo.comp_info[ci].h_samp_factor = 1; // 4:4:4, keeps coloured and thin strokes crisp
        cinfo.comp_info[ci].v_samp_factor = 1;
    }
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 96;
    cinfo.Y_density = 96;

    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

bool encodeJpeg(const QImage& image, int quality, std::vector<unsigned char>& jpeg,
                std::string& error) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> pixels;
    pixels.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        pixels.insert(pixels.end(), line, line + std::size_t(rgb.width()) * 3);
    }

    EncoderState state{};
    state.cinfo.err = jpeg_std_error(&state.err.pub);
    state.err.pub.error_exit = failOnError;
    const bool ok = compress(state, pixels.data(), rgb.width(), rgb.height(), quality);
    jpeg_destroy_compress(&state.cinfo);
    if (ok) {
        jpeg.assign(state.buffer, state.buffer + state.size);
    } else {
        error = state.message;
    }
    std::free(state.buffer);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("make_info_picture"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the Brauntrunk info picture and writes it as a baseline JPEG."));
    parser.addHelpOption();
    const QCommandLineOption qualityOption(QStringLiteral("quality"),
                                           QStringLiteral("JPEG quality, 1 to 100 (default 94)."),
                                           QStringLiteral("N"), QStringLiteral("94"));
    parser.addOption(qualityOption);
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("The JPEG file to write."));
    parser.process(app);

    const QStringList outputs = parser.positionalArguments();
    bool qualityOk = false;
    const int quality = parser.value(qualityOption).toInt(&qualityOk);
    if (outputs.size() != 1 || !qualityOk || quality < 1 || quality > 100) {
        parser.showHelp(EXIT_FAILURE);
    }

    QImage picture(infopicture::InfoPictureWidth, infopicture::InfoPictureHeight,
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        infopicture::paintInfoStatement(painter, picture.rect());
    }

    std::vector<unsigned char> jpeg;
    std::string error;
    if (!encodeJpeg(picture, quality, jpeg, error)) {
        std::fprintf(stderr, "make_info_picture: cannot encode: %s\n", error.c_str());
        return EXIT_FAILURE;
    }

    const QByteArray path = QFile::encodeName(outputs.front());
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (file == nullptr) {
        std::perror(path.constData());
        return EXIT_FAILURE;
    }
    const bool written = std::fwrite(jpeg.data(), 1, jpeg.size(), file) == jpeg.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make_info_picture: cannot write %s\n", path.constData());
        return EXIT_FAILURE;
    }
    std::printf("%s: %d x %d, quality %d, %zu bytes\n", path.constData(), picture.width(),
                picture.height(), quality, jpeg.size());
    return EXIT_SUCCESS;
}
