// The JPEG decoder: good streams decode to the right pixels; damaged, hostile and oversized
// streams fail with a message, never crash, never print and never end the process.
#include "codec/jpegdecoder.h"
#include "codec/jpegencoder.h"
#include "jpegstream.h"
#include "stderrcapture.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using codec::DecodedImage;
using codec::decodeJpeg;
using codec::DecodeLimits;
using codec::EncodeOptions;
using codec::ScanSpec;

namespace {

// ---- Writing test streams with the shared encoder ------------------------------------------

/// Encodes `image` (any format) as JPEG; an empty array when the encoder refuses.
QByteArray encodeJpeg(const QImage& image, const EncodeOptions& options = {}) {
    // The encoder gets one byte per pixel for grey or three for RGB. The converted image must stay
    // alive until encoding ends, since the rows point into it.
    const QImage source = image.convertToFormat(options.grayscale ? QImage::Format_Grayscale8
                                                                  : QImage::Format_RGB888);
    // Qt pads each row to a multiple of four bytes, so the stride is passed separately: an RGB row
    // of 5 pixels has 15 bytes but occupies 16.
    const codec::PixelRows rows{source.constBits(), source.width(), source.height(),
                                std::size_t(source.bytesPerLine())};
    std::vector<unsigned char> jpeg;
    std::string error;
    if (!codec::encodeJpeg(rows, jpeg, error, options)) {
        qWarning("cannot encode the test picture: %s", error.c_str());
        return {};
    }
    // Copies the bytes, because the vector ends with this function.
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
}

/// A progressive scan script of exactly `scans` scans (1 … 190): one interleaved DC scan, then
/// single-coefficient AC scans, component by component.
std::vector<ScanSpec> singleCoefficientScript(int scans) {
    constexpr int coefficients = 64; // of an 8 × 8 block
    std::vector<ScanSpec> script;
    // A progressive stream must send the DC coefficient of a component before its AC coefficients,
    // and an AC scan may hold one component only. Hence one joint scan first and single ones after
    // it.
    script.push_back({.components = 3, .componentIndex = {0, 1, 2, 0}});
    // Both loops stop at the wanted count. For 10 scans, the DC scan is followed by k = 1, 2, 3
    // for three components each; the full run gives 1 + 63 × 3 = 190.
    for (int k = 1; k < coefficients && int(script.size()) < scans; ++k) {
        for (int c = 0; c < 3 && int(script.size()) < scans; ++c) {
            script.push_back({.components = 1, .componentIndex = {c, 0, 0, 0}, .Ss = k, .Se = k});
        }
    }
    return script;
}

/// A smooth colour picture with some detail, so every scan carries data.
QImage testPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red rises with x and green with y; the max() avoids a division by zero for a side of
            // one pixel. Blue forms a checkerboard of 8-pixel squares: x = 8, y = 0 gives 200,
            // while x = 8, y = 8 gives 40.
            image.setPixel(x, y,
                           qRgb((x * 255) / std::max(1, width - 1),
                                (y * 255) / std::max(1, height - 1), ((x ^ y) & 8) ? 200 : 40));
        }
    }
    return image;
}

// Two tests have a local variable of the same name, which hides this function; they call it with a
// leading "::".
bool decodes(const QByteArray& jpeg, DecodedImage& out, std::string& error,
             const DecodeLimits& limits = {}) {
    return decodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                      std::size_t(jpeg.size()), out, error, limits);
}

} // namespace

// Most failure tests damage a copy of one real picture and expect the decoder to refuse it; the
// tests of good streams and of limits mostly encode their own pictures. Qt Test runs
// initTestCase() first and each _data function before its test, so the data functions can compute
// offsets from the loaded picture.
class TestJpegDecoder : public QObject {
    Q_OBJECT

private:
    QByteArray picture_; // the committed info picture, a real baseline JFIF stream

    // Pre-fills the outputs so that a decoder that returns without touching them is caught. A
    // failing QVERIFY in here leaves only this helper, not the calling test, so callers use it as
    // their last statement.
    void expectFailure(const QByteArray& jpeg, const DecodeLimits& limits = {}) {
        DecodedImage out;
        out.width = 7; // a failed decode must not leave earlier contents behind
        out.pixels.assign(21, 1);
        std::string error = "stale";
        QVERIFY(!decodes(jpeg, out, error, limits));
        QVERIFY2(!error.empty() && error != "stale", error.c_str());
        QCOMPARE(out.width, 0);
        QCOMPARE(out.height, 0);
        QCOMPARE(out.components, 0);
        QVERIFY(out.pixels.empty());
    }

private slots:
    void initTestCase() {
        picture_ = jpegstream::fileContents(QStringLiteral(INFO_PICTURE_FILE));
        QVERIFY2(picture_.size() > 1000, "ui/infopicture/info.jpg is missing");
        // The data functions patch and cut at offsets derived from these markers. If a check fails
        // here, Qt Test runs none of the tests, instead of letting them work with meaningless
        // offsets.
        QVERIFY(jpegstream::findMarker(picture_, 0xC0) > 0);
        QVERIFY(jpegstream::entropyStart(picture_) > 0);
    }

    // ---- good streams -------------------------------------------------------------------

    void decodesRgbInRowOrder() {
        // Four quadrants tell R from B, rows from columns and top from bottom.
        QImage image(32, 32, QImage::Format_RGB32);
        const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                 qRgb(255, 255, 255)};
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The index is row half times two plus column half: x = 20, y = 5 gives 1 (green),
                // x = 5, y = 20 gives 2 (blue).
                image.setPixel(x, y, colours[(y / 16) * 2 + x / 16]);
            }
        }
        // The highest quality keeps the quantisation loss small enough for the tolerance of 6
        // below.
        const QByteArray jpeg = encodeJpeg(image, {.quality = 100});
        QVERIFY(!jpeg.isEmpty());

        DecodedImage out;
        std::string error;
        QVERIFY2(decodes(jpeg, out, error), error.c_str());
        QCOMPARE(out.width, 32);
        QCOMPARE(out.height, 32);
        QCOMPARE(out.components, 3);
        QCOMPARE(out.pixels.size(), std::size_t(32 * 32 * 3));
        QVERIFY(error.empty());
        for (int q = 0; q < 4; ++q) {
            // Samples the centre of each quadrant, away from the colour edges, where JPEG smears.
            // Quadrant 1 is read at x = 24, y = 8, which is byte (8 × 32 + 24) × 3 = 840.
            const int x = (q % 2) * 16 + 8;
            const int y = (q / 2) * 16 + 8;
            const unsigned char* p = out.pixels.data() + (std::size_t(y) * 32 + x) * 3;
            QVERIFY2(
                std::abs(p[0] - qRed(colours[q])) <= 6 &&
                    std::abs(p[1] - qGreen(colours[q])) <= 6 &&
                    std::abs(p[2] - qBlue(colours[q])) <= 6,
                qPrintable(
                    QStringLiteral("quadrant %1: %2 %3 %4").arg(q).arg(p[0]).arg(p[1]).arg(p[2])));
        }
    }

    // The stream has a single component, yet the decoder must deliver three equal channels, here
    // 24 × 16 × 3 = 1152 bytes. Every byte is compared with the grey value, so a channel left
    // unfilled would show.
    void decodesGrayscaleAsRgb() {
        QImage image(24, 16, QImage::Format_Grayscale8);
        image.fill(200);
        const QByteArray jpeg = encodeJpeg(image, {.grayscale = true});
        QVERIFY(!jpeg.isEmpty());

        DecodedImage out;
        std::string error;
        QVERIFY2(decodes(jpeg, out, error), error.c_str());
        QCOMPARE(out.components, 3);
        QCOMPARE(out.pixels.size(), std::size_t(24 * 16 * 3));
        for (const unsigned char value : out.pixels) {
            QVERIFY(std::abs(int(value) - 200) <= 2);
        }
    }

    void progressiveDecodesLikeBaseline() {
        const QImage image = testPicture(80, 56);
        const QByteArray baseline = encodeJpeg(image);
        const QByteArray progressive = encodeJpeg(image, {.progressive = true});
        QVERIFY(!baseline.isEmpty() && !progressive.isEmpty());
        // 0xC2 is the frame header of progressive streams. Without this check the test could
        // compare two baseline streams and prove nothing.
        QVERIFY(jpegstream::findMarker(progressive, 0xC2) > 0);

        DecodedImage a;
        DecodedImage b;
        std::string error;
        QVERIFY2(decodes(baseline, a, error), error.c_str());
        QVERIFY2(decodes(progressive, b, error), error.c_str());
        // Equal sizes must be established first, since the loop indexes both pictures with the
        // length of the first.
        QCOMPARE(b.width, a.width);
        QCOMPARE(b.height, a.height);
        // The simple progression sends every coefficient bit, so both decode to the same picture.
        int worst = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
        }
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    }

    // ---- input that is not a stream ---------------------------------------------------------

    void nullAndEmptyInput() {
        const unsigned char byte = 0xFF;
        DecodedImage out;
        std::string error;
        // Covers a null pointer with a claimed length, a null pointer without one, and a valid
        // pointer with length zero. The error is cleared in between, so that each call has to set
        // its own message.
        QVERIFY(!decodeJpeg(nullptr, 100, out, error));
        QVERIFY(!error.empty());
        error.clear();
        QVERIFY(!decodeJpeg(nullptr, 0, out, error));
        QVERIFY(!error.empty());
        error.clear();
        QVERIFY(!decodeJpeg(&byte, 0, out, error));
        QVERIFY(!error.empty());
        QVERIFY(out.pixels.empty());
    }

    void notJpeg_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("Das ist kein Bild.");
        QTest::newRow("one byte") << QByteArray("\xFF", 1);
        QTest::newRow("SOI only") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("SOI EOI") << QByteArray("\xFF\xD8\xFF\xD9", 4);
        // The length is given explicitly because the bytes contain zeros, at which a measured
        // length would stop.
        QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        QTest::newRow("zeros") << QByteArray(4096, '\0');
        QTest::newRow("0xFF run") << QByteArray(4096, '\xFF');
        QByteArray noise(4096, '\0');
        // A fixed seed makes the noise the same in every run, so a failure can be repeated. The
        // top byte is taken because the low bits of such a generator repeat after short periods.
        unsigned state = 12345;
        for (char& c : noise) {
            state = state * 1103515245U + 12345U;
            c = static_cast<char>(state >> 24);
        }
        QTest::newRow("noise") << noise;
        // The valid start marker gets the noise past the first check and into the parsing of
        // segments.
        QTest::newRow("SOI then noise") << QByteArray("\xFF\xD8", 2) + noise;
    }

    void notJpeg() {
        QFETCH(QByteArray, bytes);
        expectFailure(bytes);
    }

    // ---- damaged streams ------------------------------------------------------------------

    void truncated_data() {
        QTest::addColumn<qsizetype>("length");
        const qsizetype entropy = jpegstream::entropyStart(picture_);
        const qsizetype size = picture_.size();
        QTest::newRow("inside SOI") << qsizetype(1);
        QTest::newRow("after SOI") << qsizetype(2);
        // In a JFIF stream this keeps SOI (2 bytes), the segment marker (2), its length (2) and
        // the identifier with its zero byte (5), and cuts the rest of the segment.
        QTest::newRow("inside JFIF segment") << qsizetype(11);
        // Keeps the marker and length (4 bytes), the table number (1) and 25 of the 64 table
        // values.
        QTest::newRow("inside quantisation table") << jpegstream::findMarker(picture_, 0xDB) + 30;
        // The cut falls between the two bytes of the picture height.
        QTest::newRow("inside frame header") << jpegstream::findMarker(picture_, 0xC0) + 6;
        QTest::newRow("end of scan header") << entropy;
        QTest::newRow("early entropy data") << entropy + 100;
        QTest::newRow("half") << size / 2;
        QTest::newRow("before last row") << size - 500;
        // Here only the end marker is lost, so a decoder could still deliver every row; it has to
        // fail nevertheless.
        QTest::newRow("without EOI") << size - 2;
        QTest::newRow("half an EOI") << size - 1;
    }

    void truncated() {
        QFETCH(qsizetype, length);
        // Guards the computed lengths: each row must really shorten the picture without emptying
        // it.
        QVERIFY(length > 0 && length < picture_.size());
        expectFailure(picture_.left(length));
    }

    void corruptHeader_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Writing to the copy detaches it from the shared data, so picture_ stays intact for the
        // other rows.
        const auto patched = [this](qsizetype offset, unsigned char value) {
            QByteArray bytes = picture_;
            bytes[offset] = static_cast<char>(value);
            return bytes;
        };
        // The offsets count from the 0xFF byte of a marker. Two marker bytes and two length bytes
        // come first, so the content of a segment starts at + 4.
        const qsizetype sof = jpegstream::findMarker(picture_, 0xC0);
        const qsizetype dqt = jpegstream::findMarker(picture_, 0xDB);
        const qsizetype dht = jpegstream::findMarker(picture_, 0xC4);
        const qsizetype sos = jpegstream::findMarker(picture_, 0xDA);

        QTest::newRow("SOI destroyed") << patched(1, 0x00);
        // Byte + 4 of the frame header is the sample precision, + 5 and + 7 are height and width,
        // + 9 is the number of components, and + 11 holds the sampling factors of the first
        // component.
        QTest::newRow("12-bit precision") << patched(sof + 4, 12);
        QTest::newRow("no components") << patched(sof + 9, 0);
        QTest::newRow("five components") << patched(sof + 9, 5);
        QTest::newRow("zero sampling factor") << patched(sof + 11, 0x00);
        // The low half of this byte is the table number, and only 0 to 3 exist.
        QTest::newRow("quantisation table index 9") << patched(dqt + 4, 0x09);
        // In the scan header, + 5 names the first component and + 6 its Huffman tables, DC in the
        // high half and AC in the low half; 0x77 asks for table 7 in both.
        QTest::newRow("scan names unknown component") << patched(sos + 5, 0x7F);
        QTest::newRow("scan names unknown Huffman table") << patched(sos + 6, 0x77);
        QByteArray bogusCounts = picture_;
        // The 16 bytes after the table number say how many codes each length has. All at 255 they
        // announce 4080 codes, where a table can hold 256 at most.
        for (int i = 0; i < 16; ++i) {
            bogusCounts[dht + 5 + i] = static_cast<char>(0xFF);
        }
        QTest::newRow("Huffman counts overflow") << bogusCounts;
        QByteArray longSegment = picture_;
        // Bytes 4 and 5 are the length of the first segment, after SOI and the marker of the
        // segment.
        jpegstream::putWord(longSegment, 4, 0xFFFF);
        QTest::newRow("segment longer than the stream") << longSegment;
        QByteArray zeroHeight = picture_;
        // By the standard a height of zero means that a DNL marker supplies it after the first
        // scan; the decoder is expected to refuse such a stream.
        jpegstream::putWord(zeroHeight, sof + 5, 0);
        QTest::newRow("height zero (DNL)") << zeroHeight;
    }

    void corruptHeader() {
        QFETCH(QByteArray, bytes);
        expectFailure(bytes);
    }

    void corruptEntropyData_data() {
        QTest::addColumn<QByteArray>("bytes");
        const qsizetype entropy = jpegstream::entropyStart(picture_);
        // Halfway between the start of the compressed data and the end of the file, so the damage
        // hits picture data and leaves all headers valid.
        const qsizetype middle = (entropy + picture_.size()) / 2;

        QByteArray flipped = picture_;
        for (qsizetype i = middle; i < middle + 64; ++i) {
            // XOR with a value other than zero changes every byte it touches, so none of the 64
            // stays as it was by chance.
            flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
        }
        QTest::newRow("64 bytes flipped mid-stream") << flipped;

        QByteArray flippedEarly = picture_;
        for (qsizetype i = entropy + 10; i < entropy + 42; ++i) {
            flippedEarly[i] = static_cast<char>(~flippedEarly[i]);
        }
        QTest::newRow("32 bytes inverted at the start") << flippedEarly;

        QByteArray earlyEnd = picture_;
        // 0xFFD9 is the end marker: the stream ends in due form, but with the later rows missing.
        earlyEnd[middle] = static_cast<char>(0xFF);
        earlyEnd[middle + 1] = static_cast<char>(0xD9);
        QTest::newRow("EOI in mid-stream") << earlyEnd;

        QByteArray restart = picture_;
        // 0xFFD3 is one of the eight restart markers, 0xD0 to 0xD7, placed where the stream does
        // not expect it.
        restart[middle] = static_cast<char>(0xFF);
        restart[middle + 1] = static_cast<char>(0xD3);
        QTest::newRow("stray restart marker") << restart;

        QByteArray zeros = picture_;
        // The last two bytes are spared, so that the end marker survives and the failure comes
        // from the zeroed data.
        std::fill(zeros.begin() + middle, zeros.end() - 2, '\0');
        QTest::newRow("second half zeroed") << zeros;
    }

    void corruptEntropyData() {
        QFETCH(QByteArray, bytes);
        expectFailure(bytes);
    }

    void warningsAreErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Streams that libjpeg's default handlers decode to a full picture, only warning about
        // the damage (and making up the missing pixels).
        QByteArray junkBetweenSegments = picture_;
        // The offset found in picture_ also fits the copy, which is still identical. None of the
        // inserted bytes is 0xFF, so they cannot be taken for a marker.
        junkBetweenSegments.insert(jpegstream::findMarker(picture_, 0xDB),
                                   QByteArray("\x12\x34\x56", 3));
        QTest::newRow("bytes between segments") << junkBetweenSegments << "extraneous bytes";
        QTest::newRow("no EOI") << picture_.left(picture_.size() - 2) << "Premature end";
        QByteArray sosJunk = picture_;
        // The explicit length is needed for a single zero byte; measured as text it would be
        // empty.
        sosJunk.insert(jpegstream::findMarker(picture_, 0xDA), QByteArray("\x00", 1));
        QTest::newRow("byte before the scan") << sosJunk << "extraneous bytes";
    }

    void warningsAreErrors() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        DecodedImage out;
        std::string error;
        QVERIFY(!decodes(bytes, out, error));
        // Looks for the text of the specific warning, so that a failure for some other reason does
        // not pass as success.
        QVERIFY2(QString::fromStdString(error).contains(reason, Qt::CaseInsensitive),
                 error.c_str());
        QVERIFY(out.pixels.empty());
    }

    void failuresPrintNothing() {
        // The capture must start before the first decode. The checks on the results wait until it
        // has ended, so their own output cannot mix with what is measured.
        teststderr::StderrCapture capture;
        if (!capture.active()) {
            QSKIP("cannot redirect the standard error stream");
        }
        DecodedImage out;
        std::string error;
        QByteArray extraneous = picture_;
        extraneous.insert(jpegstream::findMarker(picture_, 0xDB), QByteArray("\x12\x34", 2));
        QByteArray badTable = picture_;
        badTable[jpegstream::findMarker(picture_, 0xDB) + 4] = 0x09;
        // The chain goes on only while decodes fail, which is the expected course, so all four
        // streams are tried. A success would end it early and fail the test through "any".
        const bool any = decodes(picture_.left(picture_.size() / 2), out, error) ||
                         decodes(extraneous, out, error) || decodes(badTable, out, error) ||
                         decodes(QByteArray("garbage"), out, error);
        // text() puts the original stream back before it reads the file.
        const QByteArray printed = capture.text();
        QVERIFY(!any);
        QVERIFY2(printed.isEmpty(), printed.constData());
    }

    // ---- size and scan limits ---------------------------------------------------------------

    void hugeDimensions_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("reason");
        const QString ours = QStringLiteral("larger than allowed");
        QTest::newRow("60000 x 60000") << 60000 << 60000 << ours;
        QTest::newRow("4097 wide") << 4097 << 8 << ours;
        QTest::newRow("4097 high") << 8 << 4097 << ours;
        // In this row and the next neither side exceeds 4096, so they are there for the pixel
        // count: 16,777,216 and 9,000,000 pixels.
        QTest::newRow("4096 x 4096, too many pixels") << 4096 << 4096 << ours;
        QTest::newRow("3000 x 3000, too many pixels") << 3000 << 3000 << ours;
        // Beyond what libjpeg itself accepts.
        QTest::newRow("65535 x 65535") << 65535 << 65535 << QStringLiteral("65500");
    }

    void hugeDimensions() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, reason);
        // Only the size in the header changes; the compressed data stays that of the small
        // picture. Checking the reason matters, because a decoder without limits would also fail,
        // but later and for lack of data.
        QByteArray bytes = picture_;
        const qsizetype sof = jpegstream::findMarker(bytes, 0xC0);
        jpegstream::putWord(bytes, sof + 5, height);
        jpegstream::putWord(bytes, sof + 7, width);
        DecodedImage out;
        std::string error;
        QVERIFY(!decodes(bytes, out, error));
        QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
        QVERIFY(out.pixels.empty());
    }

    void sizeLimitsAreInclusive_data() {
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<qulonglong>("maxPixels");
        QTest::addColumn<bool>("decodes");
        // The test picture has 24 × 16 = 384 pixels. The first row sets all three limits to
        // exactly that, and each further row lowers one of them by one, so each limit is tested
        // alone.
        QTest::newRow("exact fit") << 24 << 16 << qulonglong(384) << true;
        QTest::newRow("one column short") << 23 << 16 << qulonglong(384) << false;
        QTest::newRow("one row short") << 24 << 15 << qulonglong(384) << false;
        QTest::newRow("one pixel short") << 24 << 16 << qulonglong(383) << false;
    }

    void sizeLimitsAreInclusive() {
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        QFETCH(qulonglong, maxPixels);
        QFETCH(bool, decodes);
        const QByteArray jpeg = encodeJpeg(testPicture(24, 16));
        QVERIFY(!jpeg.isEmpty());
        DecodeLimits limits;
        limits.maxWidth = maxWidth;
        limits.maxHeight = maxHeight;
        limits.maxPixels = maxPixels;
        DecodedImage out;
        std::string error;
        // The local bool hides the helper function, hence the leading "::".
        QCOMPARE(::decodes(jpeg, out, error, limits), decodes);
        QCOMPARE(out.width, decodes ? 24 : 0);
        if (!decodes) {
            QVERIFY2(error.find("larger than allowed") != std::string::npos, error.c_str());
        }
    }

    void memoryLimit() {
        // A progressive stream needs a buffer for all coefficients of the picture (here
        // 256 × 256 × 3 × 2 bytes); a baseline stream decodes row by row.
        const QImage image = testPicture(256, 256);
        const QByteArray progressive = encodeJpeg(image, {.progressive = true});
        const QByteArray baseline = encodeJpeg(image);
        QVERIFY(!progressive.isEmpty() && !baseline.isEmpty());
        DecodeLimits limits;
        // 65,536 bytes, far below the 393,216 that the product above gives.
        limits.maxMemory = 64 * 1024;
        DecodedImage out;
        std::string error;
        QVERIFY(!decodes(progressive, out, error, limits));
        QVERIFY(!error.empty());
        QVERIFY(out.pixels.empty());
        // The baseline stream must pass under the same limit, and the progressive one under the
        // default limits. Together they show that the refusal came from the limit and not from a
        // faulty stream.
        QVERIFY2(decodes(baseline, out, error, limits), error.c_str());
        QVERIFY2(decodes(progressive, out, error), error.c_str());
        QCOMPARE(out.width, 256);
    }

    void scanLimit_data() {
        QTest::addColumn<int>("scans");
        QTest::addColumn<int>("maxScans");
        QTest::addColumn<bool>("decodes");
        // The rows using this value expect 100 scans to pass and 101 to fail, so they must be
        // adapted when the default changes.
        const int defaultMax = DecodeLimits{}.maxScans;
        QTest::newRow("100 scans, default limit") << 100 << defaultMax << true;
        QTest::newRow("101 scans, default limit") << 101 << defaultMax << false;
        QTest::newRow("190 scans, default limit") << 190 << defaultMax << false;
        // Ten scans send only the coefficients 0 to 3 of each component. The decoder has to accept
        // such an incomplete progression as long as the scan limit allows it.
        QTest::newRow("10 scans, limit 10") << 10 << 10 << true;
        QTest::newRow("10 scans, limit 9") << 10 << 9 << false;
        QTest::newRow("2 scans, limit 1") << 2 << 1 << false;
    }

    void scanLimit() {
        QFETCH(int, scans);
        QFETCH(int, maxScans);
        QFETCH(bool, decodes);
        const std::vector<ScanSpec> script = singleCoefficientScript(scans);
        // Makes sure the script was not cut short, which would happen for more than 190 scans.
        QCOMPARE(int(script.size()), scans);
        const QByteArray jpeg = encodeJpeg(testPicture(64, 48), {.scans = script});
        QVERIFY(!jpeg.isEmpty());
        // Counts the scan headers in the finished stream, to prove that the encoder followed the
        // script. Inside compressed data 0xFF is followed by a zero byte or a restart marker, so
        // the pair cannot appear there by chance.
        QCOMPARE(int(jpeg.count(QByteArray("\xFF\xDA", 2))), scans);

        DecodeLimits limits;
        limits.maxScans = maxScans;
        DecodedImage out;
        std::string error;
        QCOMPARE(::decodes(jpeg, out, error, limits), decodes);
        if (decodes) {
            QCOMPARE(out.width, 64);
            QCOMPARE(out.height, 48);
        } else {
            // The message must name the scans, so that a refusal for another reason is not
            // mistaken for the limit.
            QVERIFY2(error.find("scans") != std::string::npos, error.c_str());
            QVERIFY(out.pixels.empty());
        }
    }
};

// Supplies main(). The moc file is included after it because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
