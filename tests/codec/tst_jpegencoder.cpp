// The JPEG encoder shared by the picture generator and the decoder tests: pixels become streams
// that decode back to them, the options show in the stream, and bad input or a scan script that
// libjpeg rejects fails with a message, never prints and never ends the process.
#include "codec/jpegdecoder.h"
#include "codec/jpegencoder.h"
#include "jpegstream.h"
#include "stderrcapture.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using codec::EncodeOptions;
using codec::PixelRows;
using codec::ScanSpec;

namespace {

/// Smooth test pixels, `components` bytes each, rows `stride` bytes apart; the padding after
/// each row holds bytes the encoder must not look at.
struct TestPixels {
    // Bytes of row y begin at stride * y. The stride is counted in bytes, not pixels, and is at
    // least width * components.
    int width = 0;
    int height = 0;
    int components = 3;
    std::size_t stride = 0;
    std::vector<unsigned char> bytes;

    // The whole buffer starts as 0xA5 and only pixel bytes are overwritten, so the padding keeps
    // that value. `bytes` is sized from `stride`, which works because `stride` is declared before
    // it. For 37 × 21 with 3 components and 13 bytes of padding the stride is 37 * 3 + 13 = 124
    // and the buffer holds 2604 bytes.
    TestPixels(int w, int h, int c, std::size_t padding = 0)
        : width(w)
        , height(h)
        , components(c)
        , stride(std::size_t(w) * std::size_t(c) + padding)
        , bytes(stride * std::size_t(h), 0xA5) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                unsigned char* p = bytes.data() + stride * std::size_t(y) + std::size_t(x * c);
                // Scales the column to 0..255: at width 64, x = 1 gives 4 and x = 63 gives exactly
                // 255. The max() keeps a picture one pixel wide from dividing by zero; its only
                // column gets 0. The row below works the same way.
                const int across = (x * 255) / std::max(1, w - 1);
                const int down = (y * 255) / std::max(1, h - 1);
                if (c == 1) {
                    p[0] = static_cast<unsigned char>((across + down) / 2);
                } else {
                    p[0] = static_cast<unsigned char>(across);
                    p[1] = static_cast<unsigned char>(down);
                    // Falls while the other two channels rise, from 255 at the top left to 0 at
                    // the bottom right, so swapped or mirrored channels show up in a comparison.
                    p[2] = static_cast<unsigned char>(255 - (across + down) / 2);
                }
            }
        }
    }

    // A view into `bytes`, not a copy: this object has to outlive the PixelRows it hands out.
    PixelRows rows() const { return {bytes.data(), width, height, stride}; }
    // No range check. With one component the channel has to be 0, otherwise the index lands on the
    // next pixel or in the padding.
    int at(int x, int y, int channel) const {
        return bytes[stride * std::size_t(y) + std::size_t(x * components + channel)];
    }
};

/// Encodes and returns the stream; an empty array, with the reason as a test failure message,
/// when the encoder refuses.
QByteArray encoded(const PixelRows& rows, const EncodeOptions& options = {}) {
    std::vector<unsigned char> jpeg;
    std::string error;
    if (!codec::encodeJpeg(rows, jpeg, error, options)) {
        qWarning("cannot encode: %s", error.c_str());
        return {};
    }
    // The QByteArray copies the bytes, so the local vector may go. The explicit size is needed
    // because a JPEG stream contains zero bytes.
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
}

// After a failed decode this still returns the image, as decodeJpeg left it. Callers therefore
// compare the size with the expected one before they trust or index the pixels.
codec::DecodedImage decoded(const QByteArray& jpeg) {
    codec::DecodedImage image;
    std::string error;
    if (!codec::decodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                           std::size_t(jpeg.size()), image, error)) {
        qWarning("cannot decode: %s", error.c_str());
    }
    return image;
}

// QByteArray holds char, which may be signed. The cast yields 0..255, so 0xFF reads as 255 instead
// of -1 and two bytes can be joined with a shift.
int byteAt(const QByteArray& jpeg, qsizetype offset) {
    return static_cast<unsigned char>(jpeg.at(offset));
}

/// A 64 × 48 colour picture, the size the scan script tests use.
const TestPixels& colourPicture() {
    // Built on first use and kept until the process ends, so PixelRows stored in a test data table
    // still point at live pixels when the test function fetches them later.
    static const TestPixels pixels(64, 48, 3);
    return pixels;
}

} // namespace

// Lets the two types travel through QTest::addColumn and QFETCH. The macro has to stand outside
// any namespace and ahead of the first use of the types as a column.
Q_DECLARE_METATYPE(codec::PixelRows)
Q_DECLARE_METATYPE(codec::EncodeOptions)

class TestJpegEncoder : public QObject {
    Q_OBJECT

private slots:
    // ---- good input -------------------------------------------------------------------------

    void roundTrip_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("grayscale");
        QTest::newRow("1 x 1 colour") << 1 << 1 << false;
        // 17 = 2 * 8 + 1 and 9 = 8 + 1, so the last block column and the last block row each hold
        // a single line of real samples.
        QTest::newRow("17 x 9 colour, partial blocks") << 17 << 9 << false;
        QTest::newRow("64 x 48 colour") << 64 << 48 << false;
        QTest::newRow("1 x 1 grey") << 1 << 1 << true;
        QTest::newRow("31 x 5 grey, partial blocks") << 31 << 5 << true;
        // 663 = 82 * 8 + 7 leaves a partial block at the right edge, while 408 = 51 * 8 fills
        // whole blocks downwards.
        QTest::newRow("663 x 408 grey, the info picture's size") << 663 << 408 << true;
    }

    // At quality 100 without subsampling a smooth picture comes back within a few levels, in
    // the right place: top left to bottom right, red left to right, green top to bottom.
    void roundTrip() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, grayscale);
        const TestPixels pixels(width, height, grayscale ? 1 : 3);
        // The component count of the pixels and the grayscale option have to agree: the option is
        // what makes the encoder take one byte per pixel instead of three.
        const QByteArray jpeg = encoded(pixels.rows(), {.quality = 100, .grayscale = grayscale});
        QVERIFY(jpeg.startsWith(QByteArray("\xFF\xD8", 2)));
        // The end marker as the very last bytes shows that the stream was finished and that no
        // unused buffer space follows it.
        QVERIFY(jpeg.endsWith(QByteArray("\xFF\xD9", 2)));

        const codec::DecodedImage image = decoded(jpeg);
        QCOMPARE(image.width, width);
        QCOMPARE(image.height, height);
        int worst = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    // The decoder delivers three bytes per pixel for grey streams too, so each of
                    // the three is compared with the one grey sample.
                    const int want = pixels.at(x, y, grayscale ? 0 : channel);
                    const int got =
                        image.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 +
                                     std::size_t(channel)];
                    worst = std::max(worst, std::abs(got - want));
                }
            }
        }
        QVERIFY2(worst <= 4, qPrintable(QString::number(worst)));
    }

    void strideSkipsPadding_data() {
        QTest::addColumn<bool>("grayscale");
        QTest::newRow("colour") << false;
        QTest::newRow("grey") << true;
    }

    // Rows with padding between them (as in a QImage) give the very stream of tight rows.
    void strideSkipsPadding() {
        QFETCH(bool, grayscale);
        const int components = grayscale ? 1 : 3;
        // Same picture, two layouts: colour rows are 111 bytes apart here and 124 in the padded
        // copy. An encoder that stepped by the wrong amount or read the 0xA5 padding would give a
        // different stream.
        const TestPixels tight(37, 21, components);
        const TestPixels padded(37, 21, components, 13);
        const EncodeOptions options{.grayscale = grayscale};
        const QByteArray a = encoded(tight.rows(), options);
        const QByteArray b = encoded(padded.rows(), options);
        // Without this check two refused encodes, both empty arrays, would compare equal and pass.
        QVERIFY(!a.isEmpty());
        QCOMPARE(b, a);
        // Stride 0 means tight rows.
        PixelRows zeroStride = tight.rows();
        zeroStride.stride = 0;
        QCOMPARE(encoded(zeroStride, options), a);
    }

    // A stream many times the encoder's first buffer (64 KiB) comes out whole.
    void largeStream() {
        const int width = 800;
        const int height = 600;
        std::vector<unsigned char> noise(std::size_t(width) * height * 3);
        // A fixed seed gives the same noise on each run. The unsigned arithmetic wraps by
        // definition, and the top byte is taken because the low bits of such a generator repeat
        // after short periods.
        unsigned state = 12345;
        for (unsigned char& byte : noise) {
            state = state * 1103515245U + 12345U;
            byte = static_cast<unsigned char>(state >> 24);
        }
        const QByteArray jpeg = encoded({noise.data(), width, height, 0}, {.quality = 100});
        // Noise hardly compresses: 800 * 600 * 3 = 1,440,000 bytes go in and more than 1,048,576
        // have to come out, so the output buffer has to grow well past its first size.
        QVERIFY2(jpeg.size() > 16 * 64 * 1024, qPrintable(QString::number(jpeg.size())));
        QVERIFY(jpeg.endsWith(QByteArray("\xFF\xD9", 2)));

        const codec::DecodedImage image = decoded(jpeg);
        QCOMPARE(image.width, width);
        QCOMPARE(image.height, height);
        qint64 difference = 0;
        for (std::size_t i = 0; i < noise.size(); ++i) {
            difference += std::abs(int(image.pixels[i]) - int(noise[i]));
        }
        // The mean is judged, not the worst sample as in roundTrip: with noise, rounding and
        // clamping in the colour conversion can push single samples further off.
        const double mean = double(difference) / double(noise.size());
        QVERIFY2(mean < 3.0, qPrintable(QString::number(mean)));
    }

    // ---- the options in the stream ----------------------------------------------------------

    // The defaults: a baseline JFIF frame of three components, all sampled 1 × 1 (4:4:4), no
    // density unit and a 1:1 aspect ratio, one scan.
    void defaultStreamIsBaselineJfif() {
        const QByteArray jpeg = encoded(colourPicture().rows());
        // findMarker gives the offset of the marker's 0xFF byte, or -1 when there is none. Two
        // marker bytes and two length bytes come first, so the payload starts at + 4; the
        // identifier takes five bytes, the version two, and the density unit follows at + 11.
        const qsizetype app0 = jpegstream::findMarker(jpeg, 0xE0);
        QVERIFY(app0 > 0);
        QCOMPARE(jpeg.mid(app0 + 4, 5), QByteArray("JFIF\0", 5));
        QCOMPARE(byteAt(jpeg, app0 + 11), 0); // density unit
        // Two-byte numbers are stored high byte first. The shift binds tighter than the |, so no
        // parentheses are needed.
        QCOMPARE(byteAt(jpeg, app0 + 12) << 8 | byteAt(jpeg, app0 + 13), 1);
        QCOMPARE(byteAt(jpeg, app0 + 14) << 8 | byteAt(jpeg, app0 + 15), 1);

        const qsizetype sof = jpegstream::findMarker(jpeg, 0xC0);
        QVERIFY2(sof > 0, "not a baseline frame");
        QCOMPARE(jpegstream::findMarker(jpeg, 0xC2), qsizetype(-1));
        QCOMPARE(byteAt(jpeg, sof + 4), 8); // sample precision
        // The frame header states the height before the width, hence 48 first and 64 next.
        QCOMPARE(byteAt(jpeg, sof + 5) << 8 | byteAt(jpeg, sof + 6), 48);
        QCOMPARE(byteAt(jpeg, sof + 7) << 8 | byteAt(jpeg, sof + 8), 64);
        QCOMPARE(byteAt(jpeg, sof + 9), 3);
        for (int c = 0; c < 3; ++c) {
            // Each component takes three bytes from + 10 on: identifier, sampling factors, table
            // number. The factors thus sit at + 11, + 14 and + 17, horizontal in the high four
            // bits and vertical in the low four.
            QCOMPARE(byteAt(jpeg, sof + 11 + 3 * c), 0x11); // sampling factors 1 × 1
        }
        // Counting the byte pair counts the scans, because entropy-coded data puts a zero after
        // each 0xFF byte and so cannot contain FF DA itself.
        QCOMPARE(int(jpeg.count(QByteArray("\xFF\xDA", 2))), 1);
    }

    void grayscaleHasOneComponent() {
        const TestPixels pixels(40, 24, 1);
        const QByteArray jpeg = encoded(pixels.rows(), {.grayscale = true});
        const qsizetype sof = jpegstream::findMarker(jpeg, 0xC0);
        QVERIFY(sof > 0);
        QCOMPARE(byteAt(jpeg, sof + 9), 1);
        QCOMPARE(byteAt(jpeg, sof + 11), 0x11);
    }

    void density() {
        const QByteArray jpeg = encoded(colourPicture().rows(), {.dotsPerInch = 96});
        const qsizetype app0 = jpegstream::findMarker(jpeg, 0xE0);
        QVERIFY(app0 > 0);
        QCOMPARE(byteAt(jpeg, app0 + 11), 1); // dots per inch
        QCOMPARE(byteAt(jpeg, app0 + 12) << 8 | byteAt(jpeg, app0 + 13), 96);
        QCOMPARE(byteAt(jpeg, app0 + 14) << 8 | byteAt(jpeg, app0 + 15), 96);
    }

    // A lower quality means coarser quantisation: every entry of the first table at least as
    // large, and some larger.
    void qualityScalesTheTables() {
        const QByteArray fine = encoded(colourPicture().rows(), {.quality = 95});
        const QByteArray coarse = encoded(colourPicture().rows(), {.quality = 50});
        // Skips the marker, the length and the byte with precision and table number to reach the
        // 64 entries. A missing marker gives -1 + 5 = 4, which the check on > 5 below catches
        // before anything is indexed.
        const qsizetype fineTable = jpegstream::findMarker(fine, 0xDB) + 5;
        const qsizetype coarseTable = jpegstream::findMarker(coarse, 0xDB) + 5;
        QVERIFY(fineTable > 5 && coarseTable > 5);
        int larger = 0;
        for (int i = 0; i < 64; ++i) {
            QVERIFY(byteAt(coarse, coarseTable + i) >= byteAt(fine, fineTable + i));
            larger += byteAt(coarse, coarseTable + i) > byteAt(fine, fineTable + i) ? 1 : 0;
        }
        // Stricter than the >= in the loop: each of the 64 entries has to be larger at quality 50
        // than at 95.
        QCOMPARE(larger, 64);
        QVERIFY(coarse.size() < fine.size());
    }

    // Optimal Huffman tables make a smaller, still baseline stream of the very same pixels.
    void optimizedCodingIsLossless() {
        const QByteArray standard = encoded(colourPicture().rows());
        const QByteArray optimized = encoded(colourPicture().rows(), {.optimizeCoding = true});
        QVERIFY(!standard.isEmpty() && !optimized.isEmpty());
        QVERIFY2(optimized.size() < standard.size(),
                 qPrintable(QStringLiteral("%1 >= %2").arg(optimized.size()).arg(standard.size())));
        QVERIFY(jpegstream::findMarker(optimized, 0xC0) > 0);
        const codec::DecodedImage a = decoded(standard);
        const codec::DecodedImage b = decoded(optimized);
        // Shows that decoding worked; two failed decodes could otherwise compare equal.
        QCOMPARE(a.width, 64);
        QVERIFY(a.pixels == b.pixels);
    }

    void scans_data() {
        QTest::addColumn<EncodeOptions>("options");
        QTest::addColumn<int>("frameMarker");
        QTest::addColumn<int>("scanCount");

        QTest::newRow("simple progression") << EncodeOptions{.progressive = true} << 0xC2 << 10;
        // One scan carries the DC coefficients of all three components, then each component gets
        // its own scan for coefficients 1 to 63, since a progressive AC scan may hold only one
        // component. That makes 1 + 3 = 4 scans. `progressive` is left unset, so the script alone
        // has to bring about the 0xC2 frame.
        const std::vector<ScanSpec> progressive{
            {.components = 3, .componentIndex = {0, 1, 2, 0}},
            {.components = 1, .componentIndex = {0, 0, 0, 0}, .Ss = 1, .Se = 63},
            {.components = 1, .componentIndex = {1, 0, 0, 0}, .Ss = 1, .Se = 63},
            {.components = 1, .componentIndex = {2, 0, 0, 0}, .Ss = 1, .Se = 63}};
        QTest::newRow("own progressive script") << EncodeOptions{.scans = progressive} << 0xC2 << 4;
        // A script of full sequential scans, one per component, wins over `progressive`.
        const std::vector<ScanSpec> sequential{
            {.components = 1, .componentIndex = {0, 0, 0, 0}, .Ss = 0, .Se = 63},
            {.components = 1, .componentIndex = {1, 0, 0, 0}, .Ss = 0, .Se = 63},
            {.components = 1, .componentIndex = {2, 0, 0, 0}, .Ss = 0, .Se = 63}};
        QTest::newRow("sequential script over progressive")
            << EncodeOptions{.progressive = true, .scans = sequential} << 0xC0 << 3;
    }

    // The frame type and the number of scans follow the options, and every variant decodes to
    // the picture of the plain baseline stream.
    void scans() {
        QFETCH(EncodeOptions, options);
        QFETCH(int, frameMarker);
        QFETCH(int, scanCount);
        const QByteArray jpeg = encoded(colourPicture().rows(), options);
        QVERIFY(!jpeg.isEmpty());
        QVERIFY(jpegstream::findMarker(jpeg, static_cast<unsigned char>(frameMarker)) > 0);
        QCOMPARE(int(jpeg.count(QByteArray("\xFF\xDA", 2))), scanCount);

        const codec::DecodedImage image = decoded(jpeg);
        // The options in the table change only how coefficients are split into scans, not the
        // quality, so the default stream serves as the reference for each row.
        const codec::DecodedImage baseline = decoded(encoded(colourPicture().rows()));
        QCOMPARE(image.width, 64);
        QCOMPARE(image.height, 48);
        int worst = 0;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            worst = std::max(worst, std::abs(int(image.pixels[i]) - int(baseline.pixels[i])));
        }
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    }

    // ---- refused input ----------------------------------------------------------------------

    void refused_data() {
        QTest::addColumn<PixelRows>("rows");
        QTest::addColumn<EncodeOptions>("options");
        QTest::addColumn<QString>("reason");

        const PixelRows good = colourPicture().rows();
        // Copies the good rows and changes one field, so each refusal can be traced to that field.
        // The copy still points at the static picture.
        const auto with = [&](auto change) {
            PixelRows rows = good;
            change(rows);
            return rows;
        };
        const std::vector<ScanSpec> dc{{.components = 3, .componentIndex = {0, 1, 2, 0}}};
        // Puts the valid DC scan in front of the given ones, so the refusal comes from the added
        // scans and not from a missing DC scan.
        const auto script = [&dc](std::initializer_list<ScanSpec> more) {
            std::vector<ScanSpec> scans = dc;
            scans.insert(scans.end(), more);
            return EncodeOptions{.scans = scans};
        };

        // Checked before libjpeg runs.
        QTest::newRow("no pixels")
            << with([](PixelRows& r) { r.data = nullptr; }) << EncodeOptions{} << "no pixels";
        QTest::newRow("width 0") << with([](PixelRows& r) { r.width = 0; }) << EncodeOptions{}
                                 << "size";
        QTest::newRow("negative height")
            << with([](PixelRows& r) { r.height = -48; }) << EncodeOptions{} << "size";
        // One more than libjpeg's limit of 65500. The stride of 192 is too short for this width as
        // well, so expecting "size" also fixes the order of the checks: size before stride.
        QTest::newRow("65501 wide")
            << with([](PixelRows& r) { r.width = 65501; }) << EncodeOptions{} << "size";
        QTest::newRow("stride shorter than a row")
            << with([](PixelRows& r) { r.stride = 64 * 3 - 1; }) << EncodeOptions{} << "stride";
        // A grey row of 64 pixels needs 64 bytes, so 63 is one short; the colour row above needs
        // 192 and gets 191.
        QTest::newRow("grey stride is one byte per pixel")
            << with([](PixelRows& r) { r.stride = 63; }) << EncodeOptions{.grayscale = true}
            << "stride";
        QTest::newRow("quality 0") << good << EncodeOptions{.quality = 0} << "quality";
        QTest::newRow("quality 101") << good << EncodeOptions{.quality = 101} << "quality";
        QTest::newRow("density -1") << good << EncodeOptions{.dotsPerInch = -1} << "density";
        // The density field has two bytes, so 65535 is the largest value it can hold.
        QTest::newRow("density 65536") << good << EncodeOptions{.dotsPerInch = 65536} << "density";

        // Refused by libjpeg itself, through its error handler.
        QTest::newRow("scan names component 3")
            << good
            << EncodeOptions{.scans = {{.components = 1,
                                        .componentIndex = {3, 0, 0, 0},
                                        .Ss = 0,
                                        .Se = 63}}}
            << "scan script";
        QTest::newRow("five components in a scan")
            << good << EncodeOptions{.scans = {{.components = 5}}} << "components";
        QTest::newRow("AC scan before DC")
            << good << EncodeOptions{.scans = {{.components = 1, .Ss = 1, .Se = 63}, dc.front()}}
            << "progressive";
        QTest::newRow("coefficients backwards")
            << good << script({{.components = 1, .Ss = 9, .Se = 5}}) << "progressive";
        // The first added scan already sends coefficients 1 to 63 of component 0, so the second
        // repeats 1 to 5.
        QTest::newRow("coefficient sent twice")
            << good
            << script({{.components = 1, .Ss = 1, .Se = 63}, {.components = 1, .Ss = 1, .Se = 5}})
            << "progressive";
        // Components 0 and 1 are sent in full, but component 2 of the three appears in no scan.
        QTest::newRow("component never sent")
            << good
            << EncodeOptions{.scans = {{.components = 2,
                                        .componentIndex = {0, 1, 0, 0},
                                        .Ss = 0,
                                        .Se = 63}}}
            << "all data";
    }

    // A refusal returns false with a reason, leaves no stream, prints nothing and does not end
    // the process; the next encode works.
    void refused() {
        QFETCH(PixelRows, rows);
        QFETCH(EncodeOptions, options);
        QFETCH(QString, reason);
        // Leftover bytes, a stale message and ok = true make sure that the checks below see what
        // encodeJpeg did, not values that were right beforehand.
        std::vector<unsigned char> jpeg{1, 2, 3};
        std::string error = "stale";
        bool ok = true;
        {
            // Lives only for this block, so the output of later checks goes to the real stderr
            // again. libjpeg's default handler would print there and call exit(), which is what
            // this guards against. The text has to be read while the capture still exists.
            teststderr::StderrCapture capture;
            ok = codec::encodeJpeg(rows, jpeg, error, options);
            const QByteArray printed = capture.text();
            QVERIFY2(printed.isEmpty(), printed.constData());
        }
        QVERIFY(!ok);
        QVERIFY(jpeg.empty());
        QVERIFY2(error != "stale" &&
                     QString::fromStdString(error).contains(reason, Qt::CaseInsensitive),
                 error.c_str());

        // Reuses the vector and the string from the refused call, so it also shows that a success
        // clears the old message.
        QVERIFY(codec::encodeJpeg(colourPicture().rows(), jpeg, error));
        QVERIFY(error.empty());
        QVERIFY(jpeg.size() > 100);
    }
};

// Runs the tests without creating an application object; nothing here needs an event loop. The
// .moc include has to follow the class because Q_OBJECT is used in a .cpp file.
QTEST_APPLESS_MAIN(TestJpegEncoder)
#include "tst_jpegencoder.moc"
