// The window icon: every PNG rendering is embedded under its resource path, unchanged, and the
// icon hands out each size as drawn instead of scaling another one; other sizes and modes come
// out as Qt's own pixmap engine makes them, and making or asking the icon loads no image plugin.
#include "data/appicon.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

// The sizes CMake installs to share/icons/hicolor/<size>x<size>/apps.
constexpr std::array InstalledSizes = {BRAUNTRUNK_INSTALLED_ICON_SIZES};

QString sourcePng(int size) {
    return QStringLiteral(BRAUNTRUNK_ICON_DIR "/%1x%1/" BRAUNTRUNK_APP_ID ".png").arg(size);
}

QImage argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Pixmaps keep their pixels premultiplied, and going back from there is not exact.
QImage premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestAppIcon : public QObject {
    Q_OBJECT

private slots:
    // First: the later tests load image plugins themselves.
    void iconLoadsNoImagePlugin();
    void embeddedSizesAreTheInstalledSizes();
    void resourceHoldsTheRendering_data();
    void resourceHoldsTheRendering();
    void iconOffersEverySize();
    void iconGivesEachSizeUnscaled_data();
    void iconGivesEachSizeUnscaled();
    void renderingShowsTheCup_data();
    void renderingShowsTheCup();
    void unknownSizeHasNoResource();
    void iconMatchesQtsPixmapEngine_data();
    void iconMatchesQtsPixmapEngine();
};

void TestAppIcon::iconLoadsNoImagePlugin() {
    // Qt's QIcon::addFile loads every image format plugin to learn a file's format, and the SVG
    // plugin pulls in the Qt SVG library: start-up time and memory for an icon that only an X11
    // window manager ever asks for.
    QGuiApplication::setWindowIcon(brauntrunkIcon());
    const QIcon icon = brauntrunkIcon();
    QCOMPARE(icon.availableSizes().size(), qsizetype(BrauntrunkIconSizes.size()));
    QCOMPARE(icon.pixmap(QSize(48, 48), 1.0).size(), QSize(48, 48));

    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps to list the loaded libraries");
    const QByteArray loaded = maps.readAll();
    QVERIFY2(!loaded.contains("/imageformats/"), "an image format plugin was loaded");
    QVERIFY2(!loaded.contains("libQt6Svg"), "the Qt SVG library was loaded");
}

void TestAppIcon::iconMatchesQtsPixmapEngine_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QIcon::Mode>("mode");
    const QList<QSize> sizes = {{16, 16},   {10, 10}, {20, 20}, {40, 40}, {100, 100},
                                {300, 300}, {32, 16}, {16, 48}, {0, 0}};
    for (const QSize size : sizes) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            QTest::addRow("%dx%d mode %d", size.width(), size.height(), int(mode)) << size << mode;
        }
    }
}

void TestAppIcon::iconMatchesQtsPixmapEngine() {
    // The icon as QIcon::addFile builds it: what every size and mode must look like.
    QFETCH(QSize, size);
    QFETCH(QIcon::Mode, mode);
    QVERIFY2(qobject_cast<QApplication*>(QCoreApplication::instance()),
             "the disabled and selected looks need the QApplication's style");
    QIcon reference;
    for (const int side : BrauntrunkIconSizes) {
        reference.addFile(brauntrunkIconResource(side), QSize(side, side));
    }
    const QIcon icon = brauntrunkIcon();

    QCOMPARE(icon.actualSize(size, mode), reference.actualSize(size, mode));
    const QPixmap expected = reference.pixmap(size, 1.0, mode);
    const QPixmap actual = icon.pixmap(size, 1.0, mode);
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(premultiplied(actual.toImage()), premultiplied(expected.toImage()));
}

void TestAppIcon::embeddedSizesAreTheInstalledSizes() {
    QCOMPARE(QList<int>(BrauntrunkIconSizes.begin(), BrauntrunkIconSizes.end()),
             QList<int>(InstalledSizes.begin(), InstalledSizes.end()));
}

void TestAppIcon::resourceHoldsTheRendering_data() {
    QTest::addColumn<int>("size");
    for (const int size : BrauntrunkIconSizes) {
        QTest::addRow("%dx%d", size, size) << size;
    }
}

void TestAppIcon::resourceHoldsTheRendering() {
    QFETCH(int, size);
    const QString resource = brauntrunkIconResource(size);
    QCOMPARE(resource, QStringLiteral(":/icons/%1x%1/org.brauntrunk.Brauntrunk.png").arg(size));
    QVERIFY2(QFile::exists(resource), qPrintable(resource + QStringLiteral(" is not embedded")));

    const QImage embedded(resource);
    QVERIFY(!embedded.isNull());
    QCOMPARE(embedded.size(), QSize(size, size));
    QVERIFY(embedded.hasAlphaChannel());

    const QImage source(sourcePng(size));
    QVERIFY2(!source.isNull(), qPrintable(sourcePng(size)));
    QCOMPARE(argb(embedded), argb(source));
}

void TestAppIcon::iconOffersEverySize() {
    const QIcon icon = brauntrunkIcon();
    QVERIFY(!icon.isNull());
    QList<QSize> offered = icon.availableSizes();
    std::sort(offered.begin(), offered.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    QList<QSize> expected;
    for (const int size : BrauntrunkIconSizes) {
        expected.append(QSize(size, size));
    }
    QCOMPARE(offered, expected);
}

void TestAppIcon::iconGivesEachSizeUnscaled_data() {
    resourceHoldsTheRendering_data();
}

void TestAppIcon::iconGivesEachSizeUnscaled() {
    QFETCH(int, size);
    const QPixmap pixmap = brauntrunkIcon().pixmap(QSize(size, size), 1.0);
    QCOMPARE(pixmap.size(), QSize(size, size));
    QCOMPARE(premultiplied(pixmap.toImage()), premultiplied(QImage(sourcePng(size))));
}

void TestAppIcon::renderingShowsTheCup_data() {
    resourceHoldsTheRendering_data();
}

void TestAppIcon::renderingShowsTheCup() {
    // A rendering that came out blank, or on a filled background instead of a transparent one,
    // would still pass the size and identity checks.
    QFETCH(int, size);
    const QImage image = argb(QImage(brauntrunkIconResource(size)));
    QCOMPARE(image.size(), QSize(size, size));
    int opaque = 0;
    int transparent = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            opaque += alpha == 255 ? 1 : 0;
            transparent += alpha == 0 ? 1 : 0;
        }
    }
    const int area = size * size;
    QVERIFY2(opaque > area / 4, qPrintable(QStringLiteral("only %1 opaque pixels").arg(opaque)));
    QVERIFY2(transparent > area / 10,
             qPrintable(QStringLiteral("only %1 transparent pixels").arg(transparent)));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }
}

void TestAppIcon::unknownSizeHasNoResource() {
    QVERIFY(!QFile::exists(brauntrunkIconResource(20)));
}

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
