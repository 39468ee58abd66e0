// make_info_picture: renders the statement of the mixing problem at 663 × 408 pixels and writes
// it as a baseline JFIF JPEG (8-bit, three components, no chroma subsampling).
//
//   QT_QPA_PLATFORM=offscreen make_info_picture [--quality N] <output.jpg>

#include "codec/jpegencoder.h"
#include "ui/infopicture/infopicture.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Data passes one way: the arguments are checked, the picture is painted and converted to packed
// RGB, the JPEG is built wholly in memory, and only then is the output file opened. A failed
// encoding therefore leaves an existing output file as it was.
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
    // Ends the program itself on --help or an unknown option, so the code below sees only
    // arguments that parsed.
    parser.process(app);

    const QStringList outputs = parser.positionalArguments();
    bool qualityOk = false;
    const int quality = parser.value(qualityOption).toInt(&qualityOk);
    // Text that is no whole number, such as 94.5, clears qualityOk. showHelp exits and does not
    // return, which is why outputs.front() further down has an element.
    if (outputs.size() != 1 || !qualityOk || quality < 1 || quality > 100) {
        parser.showHelp(EXIT_FAILURE);
    }

    const QImage picture = ui::infopicture::paintedInfoStatement(
        QSize(ui::infopicture::InfoPictureWidth, ui::infopicture::InfoPictureHeight));
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // The rows point into rgb, which must outlive them. The stride is passed because QImage pads
    // each line to a multiple of 4 bytes: 663 pixels take 1989 bytes, but lines start 1992 apart.
    const codec::PixelRows rows{rgb.constBits(), rgb.width(), rgb.height(),
                                static_cast<std::size_t>(rgb.bytesPerLine())};
    codec::EncodeOptions options;
    options.quality = quality;
    options.optimizeCoding = true; // optimal Huffman tables; still baseline
    options.dotsPerInch = 96;
    std::vector<unsigned char> jpeg;
    std::string error;
    if (!codec::encodeJpeg(rows, jpeg, error, options)) {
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
    // fclose stands first so that the file is closed even after a short write; buffered bytes may
    // also fail to reach the disk only here.
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make_info_picture: cannot write %s\n", path.constData());
        return EXIT_FAILURE;
    }
    std::printf("%s: %d x %d, quality %d, %zu bytes\n", path.constData(), picture.width(),
                picture.height(), quality, jpeg.size());
    return EXIT_SUCCESS;
}
