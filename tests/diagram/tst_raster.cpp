// Whole-raster copies: into the target's own pixel buffer when the shapes agree, a fresh copy
// otherwise, and never into pixels another image shares.
#include "diagram/raster.h"

#include <QTest>

namespace {

// Builds a picture whose pixels tell where they belong: red steps by 7 per column, green by 13 per
// row, both wrapping at 256, and blue is the seed alone. With seed 3, pixel (39, 6) has red 276 &
// 0xff = 20, green 81 and blue 3. Two seeds below 256 thus differ at every pixel, so a pixel left
// uncopied shows up in a comparison.
QImage pattern(QSize size, QImage::Format format, int seed) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 7 + seed) & 0xff, (y * 13 + seed) & 0xff, seed & 0xff));
        }
    }
    return image;
}

} // namespace

class RasterTest : public QObject {
    Q_OBJECT

private slots:
    void sameShapeReusesTheBuffer_data();
    void sameShapeReusesTheBuffer();
    void otherShapeTakesACopy_data();
    void otherShapeTakesACopy();
    void sharedTargetDetachesFirst();
    void sourceIsNeverTouched();
    void devicePixelRatioFollowsTheSource();
    void nullSourceGivesNullTarget();
    void aRectCopiesOnlyItsPixels();
    void aRectIntoASharedTargetCopiesAll();
};

void RasterTest::sameShapeReusesTheBuffer_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("100 %") << QSize(840, 440);
    QTest::newRow("200 %") << QSize(1680, 880);
    QTest::newRow("odd width") << QSize(13, 7);
}

void RasterTest::sameShapeReusesTheBuffer() {
    QFETCH(QSize, size);
    const QImage source = pattern(size, QImage::Format_RGB32, 1);
    QImage target = pattern(size, QImage::Format_RGB32, 2);
    // constBits() reads the address without detaching, so comparing it later tells whether the
    // copy kept this buffer or replaced it.
    const uchar* buffer = target.constBits();

    diagram::copyPixels(target, source);
    QCOMPARE(target, source);
    QCOMPARE(target.constBits(), buffer);
    // A copy of its own, not the source's pixels shared.
    QVERIFY(target.constBits() != source.constBits());
}

void RasterTest::otherShapeTakesACopy_data() {
    QTest::addColumn<QSize>("targetSize");
    QTest::addColumn<int>("targetFormat");
    QTest::newRow("other size") << QSize(840, 441) << int(QImage::Format_RGB32);
    QTest::newRow("other format") << QSize(840, 440) << int(QImage::Format_ARGB32);
    // The invalid QSize makes the test start from a default-constructed QImage instead of calling
    // pattern().
    QTest::newRow("null target") << QSize() << int(QImage::Format_Invalid);
}

void RasterTest::otherShapeTakesACopy() {
    QFETCH(QSize, targetSize);
    QFETCH(int, targetFormat);
    const QImage source = pattern(QSize(840, 440), QImage::Format_RGB32, 3);
    QImage target =
        targetSize.isValid() ? pattern(targetSize, QImage::Format(targetFormat), 4) : QImage();

    diagram::copyPixels(target, source);
    QCOMPARE(target.size(), source.size());
    // The format follows the source, so the ARGB32 target ends up as RGB32.
    QCOMPARE(target.format(), QImage::Format_RGB32);
    QCOMPARE(target, source);
    QVERIFY(target.constBits() != source.constBits());
}

void RasterTest::sharedTargetDetachesFirst() {
    const QImage source = pattern(QSize(64, 32), QImage::Format_RGB32, 5);
    QImage target = pattern(QSize(64, 32), QImage::Format_RGB32, 6);
    // Plain assignment shares the pixels, while copy() below gives a separate buffer. A write
    // through the shared buffer would change sharing but not before, and the last comparison would
    // fail.
    const QImage sharing = target;
    const QImage before = target.copy();

    diagram::copyPixels(target, source);
    QCOMPARE(target, source);
    QCOMPARE(sharing, before);
}

void RasterTest::sourceIsNeverTouched() {
    QImage source = pattern(QSize(64, 32), QImage::Format_RGB32, 7);
    const QImage before = source.copy();
    QImage target = pattern(QSize(64, 32), QImage::Format_RGB32, 8);
    diagram::copyPixels(target, source);
    // Overwriting the target extends the check: the source must survive later writes to the target
    // as well as the copy itself.
    target.fill(Qt::black);
    QCOMPARE(source, before);
}

void RasterTest::devicePixelRatioFollowsTheSource() {
    QImage source = pattern(QSize(64, 32), QImage::Format_RGB32, 9);
    source.setDevicePixelRatio(2.0);
    QImage target = pattern(QSize(64, 32), QImage::Format_RGB32, 10);
    const uchar* buffer = target.constBits();
    diagram::copyPixels(target, source);
    // A differing ratio does not count as another shape: the buffer stays and only the ratio
    // changes.
    QCOMPARE(target.constBits(), buffer);
    QCOMPARE(target.devicePixelRatio(), 2.0);

    // A null target cannot reuse a buffer, so this covers the ratio on the fresh-copy path.
    QImage other;
    diagram::copyPixels(other, source);
    QCOMPARE(other.devicePixelRatio(), 2.0);
}

void RasterTest::nullSourceGivesNullTarget() {
    QImage target = pattern(QSize(8, 8), QImage::Format_RGB32, 11);
    diagram::copyPixels(target, QImage());
    QVERIFY(target.isNull());
    QImage empty;
    diagram::copyPixels(empty, QImage());
    QVERIFY(empty.isNull());
}

void RasterTest::aRectCopiesOnlyItsPixels() {
    const QImage source = pattern({40, 20}, QImage::Format_RGB32, 3);
    QImage target = pattern({40, 20}, QImage::Format_RGB32, 90);
    target.detach();
    const QImage before = target.copy();
    // Columns 10 to 13 over the full height; everything outside must still equal before.
    const QRect rect(10, 0, 4, 20);
    QVERIFY(diagram::copyPixels(target, source, rect));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb expected = rect.contains(x, y) ? source.pixel(x, y) : before.pixel(x, y);
            QCOMPARE(target.pixel(x, y), expected);
        }
    }
    // A rect reaching past the edge copies what lies inside.
    QVERIFY(diagram::copyPixels(target, source, QRect(38, 5, 10, 3)));
    // The rect spans columns 38 to 47, of which only 38 and 39 exist. Column 37 lies just outside
    // it and outside the first rect, so it keeps its old pixel.
    QCOMPARE(target.pixel(39, 6), source.pixel(39, 6));
    QCOMPARE(target.pixel(37, 6), before.pixel(37, 6));
}

void RasterTest::aRectIntoASharedTargetCopiesAll() {
    const QImage source = pattern({8, 8}, QImage::Format_RGB32, 5);
    QImage other = pattern({8, 8}, QImage::Format_RGB32, 60);
    QImage target = other; // shares other's pixels
    // The result is false because the whole raster was copied, not just the 2 x 2 rect; true means
    // only the rect was written.
    QVERIFY(!diagram::copyPixels(target, source, QRect(0, 0, 2, 2)));
    QCOMPARE(target, source);
    QCOMPARE(other, pattern({8, 8}, QImage::Format_RGB32, 60));
}

QTEST_MAIN(RasterTest)
#include "tst_raster.moc"
