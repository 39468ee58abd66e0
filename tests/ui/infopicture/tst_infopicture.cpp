// The info picture: the embedded baseline JPEG, the statement's words, and the painted layout
// the picture is made from (and that the window falls back to).
#include "codec/jpegencoder.h"
#include "jpegstream.h"
#include "ui/infopicture/infopicture.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

using ui::infopicture::InfoPictureHeight;
using ui::infopicture::InfoPictureWidth;

namespace {

/// A smooth colour picture with some detail.
QImage testPicture(int width, int height) {
    // Red runs from 0 at the left to 255 at the right, green likewise from top to bottom, and bit
    // 3 of x ^ y makes blue a checkerboard of 8-pixel squares at 40 and 200. At 40 by 30, pixel
    // (20, 15) is (130, 131, 200).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The divisors are held at 1 or more, so a picture one pixel wide or high does not
            // divide by zero.
            image.setPixel(x, y,
                           qRgb((x * 255) / std::max(1, width - 1),
                                (y * 255) / std::max(1, height - 1), ((x ^ y) & 8) ? 200 : 40));
        }
    }
    return image;
}

/// `image` as a baseline JPEG of the given quality.
QByteArray encodeJpeg(const QImage& image, int quality) {
    // The encoder is handed a pointer to these pixels, so source has to stay alive until
    // encodeJpeg returns. RGB888 stores three bytes per pixel in the order red, green, blue.
    const QImage source = image.convertToFormat(QImage::Format_RGB888);
    // QImage pads each row to a multiple of four bytes, so the row stride is passed along with the
    // width: 39 pixels take 117 bytes but the rows lie 120 bytes apart.
    const codec::PixelRows rows{source.constBits(), source.width(), source.height(),
                                std::size_t(source.bytesPerLine())};
    std::vector<unsigned char> jpeg;
    std::string error;
    // A failed encoding yields an empty array, which decodeJpegImage turns into a null image, so
    // the calling test fails there with this warning in its log.
    if (!codec::encodeJpeg(rows, jpeg, error, {.quality = quality})) {
        qWarning("cannot encode the test picture: %s", error.c_str());
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
}

// The smallest channel, not the average: pure yellow (255, 255, 0) gives 0. A colour cast
// therefore lowers the result just as grey does.
int lightness(QRgb pixel) {
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

// Since lightness is the smallest channel, all three must reach 245. The ten levels below 255
// leave room for what JPEG compression does to a white ground.
bool nearWhite(QRgb pixel) {
    return lightness(pixel) >= 245;
}

// Here the largest channel decides, so saturated red is not dark. A grey of 150 is neither dark
// nor near white, and paintsTheLayout recognises the rules by exactly that gap.
bool dark(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 100;
}

/// Number of dark pixels inside `rect`.
int darkPixels(const QImage& image, const QRect& rect) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in the
    // loops. A rect wholly outside the image gives an empty intersection and a count of 0.
    const QRect clipped = rect & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            count += dark(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

/// The longest run of horizontally adjacent dark pixels in rows top … bottom, x from … to.
int longestDarkRun(const QImage& image, int top, int bottom, int from, int to) {
    // Nothing is clipped here, unlike in darkPixels: callers must pass rows and columns inside the
    // image, because QImage::pixel gives no defined result outside it.
    int longest = 0;
    for (int y = top; y <= bottom; ++y) {
        int run = 0;
        for (int x = from; x <= to; ++x) {
            // A light pixel resets the run, and each row starts a new one, so strokes in different
            // rows never add up. Dark, dark, light, dark gives runs of 1, 2, 0, 1 and a longest of
            // 2.
            run = dark(image.pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

/// Rightmost dark pixel in rows top … bottom, or −1.
int rightmostDark(const QImage& image, int top, int bottom) {
    // Starting at −1 lets a dark pixel in column 0 still count as a find.
    int rightmost = -1;
    for (int y = top; y <= bottom; ++y) {
        // Each row is scanned from the right edge and only as far as the best column so far: once
        // a row has given 400, later rows look at columns 401 and up only.
        for (int x = image.width() - 1; x > rightmost; --x) {
            if (dark(image.pixel(x, y))) {
                rightmost = x;
                break;
            }
        }
    }
    return rightmost;
}

QImage renderedStatement(const QSize& size, const QRect& area, QColor ground = Qt::white) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the ground must be filled before painting. A
    // ground other than white also shows which pixels the statement itself covers.
    image.fill(ground);
    QPainter painter(&image);
    ui::infopicture::paintInfoStatement(painter, area);
    return image;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot x once for every row that x_data adds.
// The tests play three sources of pixels against each other: the embedded JPEG, what the
// infopicture functions return, and a fresh painting from renderedStatement.
class TestInfoPicture : public QObject {
    Q_OBJECT

private:
    // Geometry asked for this rect starts at the origin, so its coordinates can be used directly
    // as pixel positions in an image of the same size.
    const QRect pictureRect{0, 0, InfoPictureWidth, InfoPictureHeight};

private slots:
    // ---- the embedded picture ---------------------------------------------------------------

    void embeddedStreamIsBaselineJfif() {
        const QByteArray jpeg = jpegstream::embeddedInfoPicture();
        QVERIFY2(!jpeg.isEmpty(), "no :/infopicture/info.jpg in the resources");
        // findMarker's result is used as the offset of the marker's 0xFF byte. Two marker bytes
        // and two length bytes come first, so the segment's content starts at app0 + 4.
        const qsizetype app0 = jpegstream::findMarker(jpeg, 0xE0);
        QVERIFY(app0 >= 0);
        // The identifier includes its closing zero byte, so the length 5 is given explicitly;
        // without it QByteArray would stop at the zero and hold four bytes.
        QCOMPARE(jpeg.mid(app0 + 4, 5), QByteArray("JFIF\0", 5));
        // 0xC0 starts a baseline frame and 0xC2 a progressive one, so the second must be absent.
        // Inside the frame header, offset 4 is the precision, 5 to 8 hold height and width, and 9
        // is the component count.
        const qsizetype sof = jpegstream::findMarker(jpeg, 0xC0);
        QVERIFY2(sof >= 0, "not a baseline frame");
        QCOMPARE(jpegstream::findMarker(jpeg, 0xC2), qsizetype(-1));
        QCOMPARE(int(static_cast<unsigned char>(jpeg[sof + 4])), 8); // sample precision
        QCOMPARE(int(static_cast<unsigned char>(jpeg[sof + 9])), 3); // components
        QCOMPARE(jpeg.right(2), QByteArray("\xFF\xD9", 2));
    }

    void embeddedPictureDecodes() {
        const QByteArray jpeg = jpegstream::embeddedInfoPicture();
        codec::DecodedImage decoded;
        std::string error;
        QVERIFY2(codec::decodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                   std::size_t(jpeg.size()), decoded, error),
                 error.c_str());
        QCOMPARE(decoded.width, InfoPictureWidth);
        QCOMPARE(decoded.height, InfoPictureHeight);
        QCOMPARE(decoded.components, 3);
        // The decoder's pixels are packed: three bytes each and no padding at the row ends, unlike
        // the rows of a QImage.
        QCOMPARE(decoded.pixels.size(), std::size_t(InfoPictureWidth * InfoPictureHeight * 3));
    }

    void infoPictureHasWhiteGroundAndDarkTitle() {
        QString error;
        const QImage picture = ui::infopicture::infoPicture(&error);
        QVERIFY2(!picture.isNull(), qPrintable(error));
        QCOMPARE(picture.size(), QSize(InfoPictureWidth, InfoPictureHeight));

        const int w = picture.width();
        const int h = picture.height();
        // The four corners, the middles of the top, left and right edges, and two points three
        // pixels in from opposite corners.
        for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                               QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(0, h / 2),
                               QPoint(w - 1, h / 2), QPoint(3, 3), QPoint(w - 4, h - 4)}) {
            QVERIFY2(nearWhite(picture.pixel(p)),
                     qPrintable(QStringLiteral("(%1,%2) is not white").arg(p.x()).arg(p.y())));
        }
        // The whole left and right margins are white.
        for (int y = 0; y < h; ++y) {
            QVERIFY(nearWhite(picture.pixel(2, y)));
            QVERIFY(nearWhite(picture.pixel(w - 3, y)));
        }
        // The bold title sits centred at the top: ink in the middle, none at the sides.
        const QRectF title = ui::infopicture::infoStatementGeometry(pictureRect).title;
        const int titleTop = int(title.top());
        const int titleBottom = int(title.bottom());
        // A QRect made from two points includes both, so this window is 201 columns wide around
        // the centre. The counts of 0 at the sides mean little without ink here, as a blank
        // picture would pass them too.
        QVERIFY(darkPixels(picture, QRect(QPoint(w / 2 - 100, titleTop),
                                          QPoint(w / 2 + 100, titleBottom))) > 300);
        QCOMPARE(darkPixels(picture, QRect(QPoint(0, titleTop), QPoint(150, titleBottom))), 0);
        QCOMPARE(darkPixels(picture, QRect(QPoint(w - 150, titleTop), QPoint(w - 1, titleBottom))),
                 0);
    }

    void infoPictureMatchesTheStatement() {
        // The committed picture must be a rendering of the current statement; after a change of
        // the words or the layout, regenerate it with tools/make_info_picture.
        const QFont font(QStringLiteral("Liberation Sans"));
        // QFontInfo names the font really used after matching, so a different family means that Qt
        // has substituted another one. The glyphs would then differ for a reason unrelated to the
        // committed picture, and the test is skipped.
        if (QFontInfo(font).family() != font.family()) {
            QSKIP("Liberation Sans is not installed; the rendering would differ");
        }
        const QImage picture = ui::infopicture::infoPicture();
        QVERIFY(!picture.isNull());
        const QImage fresh = renderedStatement(picture.size(), pictureRect);
        qint64 difference = 0;
        int differentPixels = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Only the smallest channels are compared, which is enough for dark text and grey
                // rules on white.
                const int d =
                    std::abs(lightness(picture.pixel(x, y)) - lightness(fresh.pixel(x, y)));
                difference += d;
                differentPixels += d > 96 ? 1 : 0;
            }
        }
        const double mean = double(difference) / double(picture.width() * picture.height());
        // The two limits catch different changes. A small spread over the whole picture raises the
        // mean, while a changed word hardly does: 100 pixels off by 200 among 200,000 give a mean
        // of 0.1, but exceed the 50 pixels allowed to be far off.
        QVERIFY2(mean < 2.0 && differentPixels < 50,
                 qPrintable(QStringLiteral("mean difference %1, %2 pixels far off; regenerate "
                                           "ui/infopicture/info.jpg")
                                .arg(mean)
                                .arg(differentPixels)));
    }

    // ---- what the panel shows: the picture, or the statement painted as text ----------------

    void fallbackPaintsTheStatement_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const QByteArray jpeg = jpegstream::embeddedInfoPicture();
        // The rows below index into this stream and cut it up, so a missing or tiny resource has
        // to stop the data function here.
        QVERIFY(jpeg.size() > 1000);
        const QSize picture(InfoPictureWidth, InfoPictureHeight);

        QTest::newRow("no bytes") << QByteArray() << picture;
        QTest::newRow("not a picture") << QByteArray("Das ist kein Bild.") << picture;
        // Changing a byte detaches the copy from jpeg, so the later rows still start from the
        // intact stream. Byte 1 is the second half of the start marker FF D8.
        QByteArray noStart = jpeg;
        noStart[1] = '\0';
        QTest::newRow("start marker destroyed") << noStart << picture;
        QTest::newRow("cut in half") << jpeg.left(jpeg.size() / 2) << picture;
        // libjpeg alone would decode this one with made-up pixels and a warning.
        QTest::newRow("end marker missing") << jpeg.left(jpeg.size() - 2) << picture;
        QByteArray flipped = jpeg;
        // The damage begins halfway between the start of the entropy-coded data and the end of the
        // stream. The headers stay intact, so it can only be noticed while the pixel data is
        // decoded.
        const qsizetype middle = (jpegstream::entropyStart(jpeg) + jpeg.size()) / 2;
        for (qsizetype i = middle; i < middle + 64; ++i) {
            // XOR with a non-zero mask changes every one of the 64 bytes, whatever its value;
            // writing a constant could leave some of them as they were.
            flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
        }
        QTest::newRow("damaged entropy data") << flipped << picture;
        // A size different from the picture's shows that the fallback is laid out for the size
        // asked for, not for a fixed one.
        QTest::newRow("cut in half, panel-sized area")
            << jpeg.left(jpeg.size() / 2) << QSize(841, 441);
    }

    // A picture that does not decode gives the statement painted on white at the asked size:
    // never a blank or null image.
    void fallbackPaintsTheStatement() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        // Makes sure that the row really is undecodable; otherwise the checks below would look at
        // a decoded picture instead of the fallback.
        QVERIFY(ui::infopicture::decodeJpegImage(bytes).isNull());

        const QImage shown = ui::infopicture::infoPictureOrStatement(bytes, size);
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown.format(), QImage::Format_RGB32);
        const QRect area(QPoint(0, 0), size);
        // toAlignedRect rounds outwards to whole pixels, so title ink on a fractional edge is
        // still counted.
        const QRect title = ui::infopicture::infoStatementGeometry(area).title.toAlignedRect();
        QVERIFY2(darkPixels(shown, title) > 300, "no title ink");
        QVERIFY(nearWhite(shown.pixel(0, 0)));
        // No compression lies between the two paintings, so they must agree in every pixel,
        // without the tolerances that the embedded picture needs.
        QCOMPARE(shown, renderedStatement(size, area));
    }

    void realPictureIsDecoded_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("picture size") << QSize(InfoPictureWidth, InfoPictureHeight);
        // If the size asked for had any influence on a picture that decodes, this row would return
        // something other than the decoded picture.
        QTest::newRow("other size") << QSize(120, 80);
    }

    // A picture that decodes is shown as decoded, whatever size the fallback would have had; the
    // embedded picture is that picture.
    void realPictureIsDecoded() {
        QFETCH(QSize, size);
        const QByteArray jpeg = jpegstream::embeddedInfoPicture();
        QString error;
        const QImage decoded = ui::infopicture::decodeJpegImage(jpeg, &error);
        QVERIFY2(!decoded.isNull(), qPrintable(error));

        // Both overloads are checked: one gets the stream as an argument, the other gets only the
        // size and has to find the embedded picture itself.
        const QImage shown = ui::infopicture::infoPictureOrStatement(jpeg, size);
        QCOMPARE(shown, decoded);
        QCOMPARE(ui::infopicture::infoPictureOrStatement(size), decoded);
        // The JPEG's compression leaves its traces: the decoded picture is not the painting.
        QVERIFY(shown != renderedStatement(shown.size(), shown.rect()));
    }

    // ---- the words --------------------------------------------------------------------------

    void statementWords() {
        const ui::infopicture::InfoStatement& statement = ui::infopicture::infoStatement();
        QCOMPARE(statement.title, QStringLiteral("Das Mischungsproblem"));
        QCOMPARE(statement.paragraphs.size(), 4);
        QVERIFY(statement.paragraphs[0].heading.isEmpty());
        QCOMPARE(statement.paragraphs[1].heading, QStringLiteral("Methode 1:"));
        QCOMPARE(statement.paragraphs[2].heading, QStringLiteral("Methode 2:"));
        QCOMPARE(statement.paragraphs[3].heading, QStringLiteral("Frage:"));
        for (const auto& paragraph : statement.paragraphs) {
            QVERIFY(paragraph.body.size() > 40);
            // infoStatementText puts a space between heading and body, as in "Methode 1: Die
            // Milch", so a space at either end of a body would show up as a stray one.
            QVERIFY(!paragraph.body.startsWith(u' ') && !paragraph.body.endsWith(u' '));
        }
        QVERIFY(statement.paragraphs[0].body.contains(QStringLiteral("Milch")));
        QVERIFY(statement.paragraphs[1].body.contains(QStringLiteral("Δt")));
        QVERIFY(statement.paragraphs[2].body.contains(QStringLiteral("Δt")));
        QVERIFY(statement.paragraphs[3].body.endsWith(u'?'));
        QVERIFY(statement.credit.contains(QStringLiteral("Brauntrunk")));
        QVERIFY(statement.credit.contains(QStringLiteral("2026")));
    }

    void plainTextInOrder() {
        const QString text = ui::infopicture::infoStatementText();
        const QStringList parts{
            QStringLiteral("Das Mischungsproblem"), QStringLiteral("Heißer schwarzer Kaffee"),
            QStringLiteral("Methode 1: Die Milch"), QStringLiteral("Methode 2: Der Kaffee"),
            QStringLiteral("Frage: Erreicht"),      ui::infopicture::infoStatement().credit};
        // One below the first valid index, so that the title may be found at 0.
        qsizetype position = -1;
        for (const QString& part : parts) {
            const qsizetype found = text.indexOf(part);
            // A single comparison covers both a missing part and a wrong order: indexOf returns −1
            // for a missing part, and that is never greater than position.
            QVERIFY2(found > position, qPrintable(part));
            position = found;
        }
        QVERIFY(text.startsWith(QStringLiteral("Das Mischungsproblem\n\n")));
        // Title, four paragraphs and credit are six blocks, with five blank lines between them.
        QCOMPARE(text.count(QStringLiteral("\n\n")), 5);
    }

    // ---- the painted layout -----------------------------------------------------------------

    void everythingFitsThePicture() {
        const ui::infopicture::InfoStatementGeometry g =
            ui::infopicture::infoStatementGeometry(pictureRect);
        const QRectF area(pictureRect);
        QVERIFY(area.contains(g.title));
        QVERIFY(g.title.bottom() < g.upperRule.y1());
        QCOMPARE(g.upperRule.y1(), g.upperRule.y2());
        QCOMPARE(g.lowerRule.y1(), g.lowerRule.y2());
        QVERIFY(g.upperRule.length() > 0.9 * InfoPictureWidth);
        QVERIFY(g.lowerRule.length() > 0.9 * InfoPictureWidth);
        QVERIFY(g.lowerRule.y1() > 0.85 * InfoPictureHeight);

        QCOMPARE(g.paragraphs.size(), 4);
        // Each paragraph has to start strictly below the bottom of the one before it, and the
        // first below the upper rule. After the loop the value is the last paragraph's bottom,
        // which is then held against the lower rule.
        qreal previousBottom = g.upperRule.y1();
        for (const QRectF& paragraph : g.paragraphs) {
            QVERIFY(area.contains(paragraph));
            QVERIFY2(paragraph.top() > previousBottom,
                     qPrintable(QStringLiteral("paragraph at %1 overlaps").arg(paragraph.top())));
            QVERIFY(paragraph.height() >= 16);
            previousBottom = paragraph.bottom();
        }
        QVERIFY2(previousBottom < g.lowerRule.y1(), "the paragraphs run into the lower rule");
        QVERIFY(g.credit.top() > g.lowerRule.y1());
        QVERIFY(area.contains(g.credit));
    }

    void paintsTheLayout() {
        const QImage image = renderedStatement(pictureRect.size(), pictureRect);
        const ui::infopicture::InfoStatementGeometry g =
            ui::infopicture::infoStatementGeometry(pictureRect);

        QVERIFY(darkPixels(image, pictureRect) > 3000);
        // Literal corners of a picture 663 by 408 pixels in size; they have to change together
        // with InfoPictureWidth and InfoPictureHeight.
        for (const QPoint p : {QPoint(0, 0), QPoint(662, 0), QPoint(0, 407), QPoint(662, 407)}) {
            QVERIFY(nearWhite(image.pixel(p)));
        }

        // Two thin grey rules across the picture.
        for (const QLineF& rule : {g.upperRule, g.lowerRule}) {
            const int y = int(rule.y1());
            int grey = 0;
            // The outermost pixels of a rule are left out, since its ends may be only partly
            // covered. For a rule from x = 10 to 650, columns 11 to 648 are counted, 638 pixels,
            // and more than 636 must be grey, so one may miss.
            for (int x = int(rule.x1()) + 1; x < int(rule.x2()) - 1; ++x) {
                const QRgb pixel = image.pixel(x, y);
                grey += (!nearWhite(pixel) && !dark(pixel)) ? 1 : 0;
            }
            QVERIFY2(grey > int(rule.length()) - 4, qPrintable(QString::number(y)));
            // White two rows above and two rows below, at the middle column, keeps the rule thin:
            // it cannot reach further than one row to either side of y.
            QVERIFY(nearWhite(image.pixel(image.width() / 2, y - 2)));
            QVERIFY(nearWhite(image.pixel(image.width() / 2, y + 2)));
        }

        // The three headings are underlined: a long unbroken stroke in their first line, which
        // the opening paragraph does not have.
        for (int i = 0; i < 4; ++i) {
            const QRectF p = g.paragraphs[i];
            // The window covers 23 rows and 121 columns from the paragraph's top left corner,
            // where a heading and its underline lie. Letters give only short horizontal runs; the
            // gap between the limits 25 and 40 keeps plain text and an underline clearly apart.
            const int run = longestDarkRun(image, int(p.top()), int(p.top()) + 22, int(p.left()),
                                           int(p.left()) + 120);
            if (i == 0) {
                QVERIFY2(run < 25, qPrintable(QString::number(run)));
            } else {
                QVERIFY2(run >= 40, qPrintable(QStringLiteral("paragraph %1: %2").arg(i).arg(run)));
            }
        }

        // Justified: the first line of a long paragraph reaches the right margin, its last line
        // does not; all text stays inside the paragraph box.
        const QRectF opening = g.paragraphs[0];
        // rightmostDark searches the full width of the image, not just the paragraph box. The 3
        // pixels of tolerance allow for the last glyph's side bearing and its soft edge.
        const int firstLineRight =
            rightmostDark(image, int(opening.top()), int(opening.top()) + 18);
        QVERIFY2(firstLineRight >= int(opening.right()) - 3,
                 qPrintable(QString::number(firstLineRight)));
        const QRectF question = g.paragraphs[3];
        const int lastLineRight =
            rightmostDark(image, int(question.bottom()) - 16, int(question.bottom()));
        QVERIFY(lastLineRight < int(question.right()) - 40);
        // The strip to the right of the text, between the rules. It starts 3 columns outside the
        // paragraph box and keeps 2 rows away from each rule.
        QCOMPARE(
            darkPixels(image, QRect(QPoint(int(opening.right()) + 3, int(g.upperRule.y1()) + 2),
                                    QPoint(image.width() - 1, int(g.lowerRule.y1()) - 2))),
            0);

        // Credit line: small, right-aligned under the lower rule.
        const QRect credit = g.credit.toAlignedRect() & image.rect();
        int creditInk = 0;
        int leftInk = 0;
        for (int y = credit.top(); y <= credit.bottom(); ++y) {
            for (int x = credit.left(); x <= credit.right(); ++x) {
                // The limit is higher than in dark(), because small antialiased letters consist
                // largely of mid greys that dark() would miss.
                const bool ink = lightness(image.pixel(x, y)) < 160;
                creditInk += ink ? 1 : 0;
                leftInk += (ink && x < credit.center().x()) ? 1 : 0;
            }
        }
        // The box must hold ink at all before an empty left half says anything about the
        // alignment.
        QVERIFY(creditInk > 50);
        QCOMPARE(leftInk, 0);
    }

    void paintsOnlyIntoItsArea() {
        // As on the info panel: the picture area lies inside a dark grey panel.
        const QRect area(16, 16, InfoPictureWidth, InfoPictureHeight);
        const QColor panel(70, 70, 70);
        const QImage image = renderedStatement(QSize(841, 441), area, panel);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!area.contains(x, y)) {
                    // Pixels of an RGB32 image read back as opaque, as does QColor::rgb(), so the
                    // values can be compared exactly.
                    QVERIFY2(image.pixel(x, y) == panel.rgb(),
                             qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
                }
            }
        }
        // The image started out grey, so white corners mean that paintInfoStatement lays down its
        // own ground over the whole area.
        QVERIFY(nearWhite(image.pixel(area.topLeft())));
        QVERIFY(nearWhite(image.pixel(area.bottomRight())));
        // Same picture as at the origin, shifted.
        const QImage atOrigin = renderedStatement(pictureRect.size(), pictureRect);
        // The shift is by whole pixels, so even the antialiased edges must come out the same.
        QCOMPARE(image.copy(area), atOrigin);
    }

    void leavesPainterStateAlone() {
        QImage image(pictureRect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Font, pen and brush all differ from a new painter's defaults, so a function that resets
        // the painter instead of restoring it would be noticed.
        const QFont font(QStringLiteral("Liberation Serif"), 9);
        painter.setFont(font);
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::blue);
        ui::infopicture::paintInfoStatement(painter, pictureRect);
        QCOMPARE(painter.font(), font);
        QCOMPARE(painter.pen(), QPen(Qt::red, 3));
        QCOMPARE(painter.brush(), QBrush(Qt::blue));
        QVERIFY(!painter.hasClipping());
    }

    void qimageWrapper() {
        const QImage image = testPicture(40, 30);
        // The old text must be gone after a successful decode, so callers may reuse one error
        // string.
        QString error = QStringLiteral("stale");
        const QImage decoded = ui::infopicture::decodeJpegImage(encodeJpeg(image, 100), &error);
        QVERIFY(!decoded.isNull());
        QVERIFY(error.isEmpty());
        QCOMPARE(decoded.size(), QSize(40, 30));
        QCOMPARE(decoded.format(), QImage::Format_RGB32);
        // Quality 100 still rounds, hence the tolerance of 12 per channel. It is far below the
        // step of 160 between the blue squares and would not hide swapped colour channels: at (39,
        // 0) red is 255 and blue 40.
        for (const QPoint p :
             {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29), QPoint(20, 15)}) {
            const QRgb want = image.pixel(p);
            const QRgb got = decoded.pixel(p);
            QVERIFY2(std::abs(qRed(got) - qRed(want)) <= 12 &&
                         std::abs(qGreen(got) - qGreen(want)) <= 12 &&
                         std::abs(qBlue(got) - qBlue(want)) <= 12,
                     qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
        }

        QVERIFY(ui::infopicture::decodeJpegImage(QByteArray("not a picture"), &error).isNull());
        QVERIFY(!error.isEmpty());
        QVERIFY(ui::infopicture::decodeJpegImage(QByteArray(), &error).isNull());
        QVERIFY(!error.isEmpty());
        // Only a start marker and nothing after it, passed without an error string, which is
        // optional.
        QVERIFY(ui::infopicture::decodeJpegImage(QByteArray("\xFF\xD8", 2)).isNull());
    }
};

// Text painting needs a running GUI application, which this macro creates before it runs the
// tests. The moc output is included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TestInfoPicture)
#include "tst_infopicture.moc"
