// On a screen of higher pixel density the chart is drawn at the screen's physical resolution:
// the raster has the chart area's physical size, the reading line and the curves are as wide as
// the scaled chart has them, and the picture is not a stretched 840 × 440 one; the info panel's
// statement is drawn at that resolution too. Runs once per pixel ratio, set through
// QT_SCALE_FACTOR.
#include "formfixture.h"

#include "diagram/chart.h"
#include "ui/infopicture/infopicture.h"

#include <QPushButton>

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        bool ok = false;
        m_ratio = qEnvironmentVariable("BRAUNTRUNK_EXPECTED_RATIO").toDouble(&ok);
        QVERIFY2(ok, "this test runs with QT_SCALE_FACTOR and BRAUNTRUNK_EXPECTED_RATIO set");
    }

    void theChartIsComposedAtThePhysicalResolution() {
        auto form = makeActivatedForm();
        QCOMPARE(form->devicePixelRatioF(), m_ratio);
        const QSize physical = (QSizeF(840, 440) * m_ratio).toSize();
        QCOMPARE(DiagramBitmap.size(), physical);
        QCOMPARE(DiagramBitmap.devicePixelRatio(), m_ratio);

        QImage grabbed = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grabbed.size(), physical);
        QCOMPARE(grabbed.devicePixelRatio(), m_ratio);
        grabbed.setDevicePixelRatio(1);
        const model::CoolingParameters p = model::parametersFromPositions({});
        QCOMPARE(grabbed, diagram::renderChart(p, physical.width() / 840.0));
        QImage shown = form->PaintBox1->shownRaster().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown, grabbed);
    }

    void theReadingLineAndTheCurvesHaveTheirScaledWidths() {
        if (m_ratio != 2.0)
            QSKIP("widths in whole physical pixels are checked at ratio 2");
        auto form = makeActivatedForm();
        const QImage chart =
            form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The default reading line at minute 5 covers columns 280 and 281, in grey (away from
        // the blue drop, which covers it between 70 and 48 °C).
        const QRgb grey = qRgb(128, 128, 128);
        for (int y : {100, 200, 600, 700})
            QCOMPARE(QVector<QRgb>({chart.pixel(279, y), chart.pixel(280, y), chart.pixel(281, y),
                                    chart.pixel(282, y)})
                         .count(grey),
                     2);
        QCOMPARE(chart.pixel(280, 600), grey);
        QCOMPARE(chart.pixel(281, 600), grey);

        // The silver curve at minute 30 runs almost flat and clear of the others: its pen
        // covers about four physical pixels across it (antialiased edges count by coverage).
        const int x = 2 * (40 + 600);
        double coverage = 0;
        int solid = 0;
        for (int y = 2 * 250; y < 2 * 310; ++y) {
            const QRgb c = chart.pixel(x, y);
            if (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= 192 && qRed(c) < 225) {
                coverage += (255.0 - qRed(c)) / (255.0 - 192.0);
                solid += qRed(c) == 192 ? 1 : 0;
            }
        }
        QVERIFY2(solid >= 3 && coverage >= 3.5 && coverage <= 5.0,
                 qPrintable(QStringLiteral("%1 solid, %2 in all").arg(solid).arg(coverage)));
    }

    void thePictureIsNotAStretchedOne() {
        if (m_ratio != 2.0)
            QSKIP("2 × 2 blocks are checked at ratio 2");
        auto form = makeActivatedForm();
        const QImage chart =
            form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int mixedBlocks = 0;
        for (int y = 0; y + 1 < chart.height(); y += 2) {
            for (int x = 0; x + 1 < chart.width(); x += 2) {
                const QRgb c = chart.pixel(x, y);
                if (chart.pixel(x + 1, y) != c || chart.pixel(x, y + 1) != c ||
                    chart.pixel(x + 1, y + 1) != c)
                    ++mixedBlocks;
            }
        }
        // Text and curve edges in a real rendering at ratio 2 leave many non-uniform blocks.
        QVERIFY2(mixedBlocks > 500, qPrintable(QString::number(mixedBlocks)));
    }

    void theInfoPanelIsDrawnAtThePhysicalResolution() {
        auto form = makeActivatedForm();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const QPixmap pixmap = form->Image2->pixmap();
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(663, 408));
        QCOMPARE(pixmap.size(), (QSizeF(663, 408) * m_ratio).toSize());
        const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = ui::infopicture::infoPicture().convertToFormat(QImage::Format_RGB32);
        if (m_ratio == 1.0) {
            // At ratio 1 the picture itself, pixel for pixel.
            QCOMPARE(shown, picture);
        } else {
            // Drawn, not the picture stretched to the physical size.
            QVERIFY(shown !=
                    picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }

private:
    double m_ratio = 1.0;
};

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
