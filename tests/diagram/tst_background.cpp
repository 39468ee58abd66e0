// The chart background: field, grid, axes with arrowheads, ticks, scales and captions, and the
// copy that wipes a drawn chart.
#include "diagramfixture.h"

#include <QTest>

#include <limits>

using namespace diagramtest;

namespace {

const int GridColumns[] = {140, 240, 340, 440, 540, 640, 740};          // minutes 5 … 35
const int GridRows[] = {10, 50, 90, 130, 170, 210, 250, 290, 330, 370}; // 100 … 10 °C

bool isGridColumn(int x) {
    return std::find(std::begin(GridColumns), std::end(GridColumns), x) != std::end(GridColumns);
}

bool isGridRow(int y) {
    return std::find(std::begin(GridRows), std::end(GridRows), y) != std::end(GridRows);
}

/// How the chart's texts are set: bold Liberation Sans (a sans-serif) with 16-pixel letters,
/// about 12 pixels for a digit; the scale numbers spaced one pixel wider than the captions.
QFont textFont(bool number) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    if (number) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    return font;
}

/// The box around every pixel that is not field white (inclusive bounds).
QRect paintedBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != White) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

/// text alone, black on white, in the chart's font; a quarter turn so that it reads upwards
/// when turned; offset moves it by a fraction of a pixel.
QImage textAlone(const QString& text, bool number, bool turned, QPointF offset) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(White);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(textFont(number));
    painter.setPen(QColor::fromRgb(Ink));
    painter.translate(QPointF(120, 120) + offset);
    if (turned) {
        painter.rotate(-90);
    }
    painter.drawText(QPointF(0, 0), text);
    return image;
}

/// Pixels whose grey differs by more than a trace between the text found in area of chart and
/// text rendered alone, laid over each other by their painted boxes; the best of a few
/// sub-pixel placements. Boxes of different size count every pixel of the larger one.
int textMismatch(const QImage& chart, const QRect& area, const QString& text, bool number,
                 bool turned) {
    const QRect found = paintedBox(chart, area);
    int best = std::numeric_limits<int>::max();
    for (double dx : {0.0, 0.25, 0.5, 0.75}) {
        for (double dy : {0.0, 0.25, 0.5, 0.75}) {
            const QImage alone = textAlone(text, number, turned, QPointF(dx, dy));
            const QRect box = paintedBox(alone, alone.rect());
            if (box.size() != found.size()) {
                best = std::min(
                    best, std::max(box.width() * box.height(), found.width() * found.height()));
                continue;
            }
            int mismatch = 0;
            for (int y = 0; y < box.height(); ++y) {
                for (int x = 0; x < box.width(); ++x) {
                    const int a = qGray(chart.pixel(found.left() + x, found.top() + y));
                    const int b = qGray(alone.pixel(box.left() + x, box.top() + y));
                    mismatch += std::abs(a - b) > 24 ? 1 : 0;
                }
            }
            best = std::min(best, mismatch);
        }
    }
    return best;
}

} // namespace

class BackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void isAWholeChartRaster();
    void gridLinesStandOnTheScaleSteps();
    void temperatureAxisWithClosedArrowhead();
    void timeAxisWithOpenArrowhead();
    void ticksMarkEveryGridLine();
    void temperatureScaleLeftOfTheAxis_data();
    void temperatureScaleLeftOfTheAxis();
    void noTemperatureNumbersWhereTheCaptionStands();
    void temperatureCaptionReadsUpwards();
    void timeScaleUnderTheTicks_data();
    void timeScaleUnderTheTicks();
    void noTimeNumbersAtMinutes0And40();
    void timeCaptionAboveTheAxisEnd();
    void textsSayTheScalesAndCaptions_data();
    void textsSayTheScalesAndCaptions();
    void restoreWipesEveryCurve();
    void restoreIntoAnotherShapeOrASharedRaster();
    void projectedChartLettersInProportion_data();
    void projectedChartLettersInProportion();

private:
    QImage m_background;
};

void BackgroundTest::initTestCase() {
    m_background = diagram::chartBackground();
}

void BackgroundTest::isAWholeChartRaster() {
    QCOMPARE(m_background.size(), QSize(840, 440));
    QCOMPARE(m_background.format(), QImage::Format_RGB32);
    // The field is white in the open chart and in the corners.
    for (const QPoint& p : {QPoint(300, 300), QPoint(839, 0), QPoint(0, 439), QPoint(839, 439),
                            QPoint(600, 30), QPoint(100, 400)}) {
        QVERIFY2(m_background.pixel(p) == White, qPrintable(at(p.x(), p.y())));
    }
}

void BackgroundTest::gridLinesStandOnTheScaleSteps() {
    for (int x : GridColumns) {
        for (int y = 1; y <= 408; ++y) {
            QVERIFY2(m_background.pixel(x, y) == GridGrey, qPrintable(at(x, y)));
            // Beside a grid column: field, or a crossing grid row.
            const QRgb beside = isGridRow(y) ? GridGrey : White;
            QVERIFY2(m_background.pixel(x - 1, y) == beside, qPrintable(at(x - 1, y)));
            QVERIFY2(m_background.pixel(x + 1, y) == beside, qPrintable(at(x + 1, y)));
        }
        QCOMPARE(m_background.pixel(x, 0), White);
    }
    for (int y : GridRows) {
        for (int x = 41; x <= 838; ++x) {
            QVERIFY2(m_background.pixel(x, y) == GridGrey, qPrintable(at(x, y)));
            const QRgb beside = isGridColumn(x) ? GridGrey : White;
            QVERIFY2(m_background.pixel(x, y - 1) == beside, qPrintable(at(x, y - 1)));
            QVERIFY2(m_background.pixel(x, y + 1) == beside, qPrintable(at(x, y + 1)));
        }
        QCOMPARE(m_background.pixel(839, y), White);
    }
    // No grid rows at 0 °C (the time axis) or between the steps.
    QCOMPARE(m_background.pixel(400, 30), White);
    QCOMPARE(m_background.pixel(400, 408), White);
}

void BackgroundTest::temperatureAxisWithClosedArrowhead() {
    for (int y = 1; y <= 421; ++y) {
        QVERIFY2(m_background.pixel(39, y) == Ink, qPrintable(at(39, y)));
        QVERIFY2(m_background.pixel(40, y) == Ink, qPrintable(at(40, y)));
    }
    QCOMPARE(m_background.pixel(39, 422), White);
    QCOMPARE(m_background.pixel(40, 422), White);
    // Field right of the axis, below the arrowhead and away from the grid rows and time axis.
    for (int y = 9; y <= 408; ++y) {
        if (!isGridRow(y)) {
            QVERIFY2(m_background.pixel(41, y) == White, qPrintable(at(41, y)));
            QVERIFY2(m_background.pixel(38, y) == White, qPrintable(at(38, y)));
        }
    }

    // The arrowhead, rows 0 … 8, as runs of black pixels (inclusive) with field around them.
    struct Row {
        int y;
        std::vector<std::pair<int, int>> runs;
    };
    const Row rows[] = {
        {0, {{39, 39}}},
        {1, {{38, 40}}},
        {2, {{38, 40}}},
        {3, {{37, 41}}},
        {4, {{37, 41}}},
        {7, {{35, 36}, {39, 40}, {42, 43}}},
        {8, {{35, 36}, {39, 40}, {42, 43}}},
    };
    for (const Row& row : rows) {
        for (int x = 33; x <= 46; ++x) {
            bool black = false;
            for (const auto& [left, right] : row.runs) {
                black = black || (x >= left && x <= right);
            }
            QVERIFY2((m_background.pixel(x, row.y) == Ink) == black, qPrintable(at(x, row.y)));
        }
    }
    // The strokes open outwards in rows 5 and 6 and leave the inside of the head open.
    for (int y : {5, 6}) {
        QCOMPARE(m_background.pixel(37, y), Ink);
        QCOMPARE(m_background.pixel(41, y), Ink);
        QCOMPARE(m_background.pixel(38, y), White);
        QCOMPARE(m_background.pixel(35, y), White);
        QCOMPARE(m_background.pixel(43, y), White);
    }
    // Nothing of the head in row 9 apart from the axis itself.
    for (int x = 33; x <= 46; ++x) {
        QVERIFY2((m_background.pixel(x, 9) == Ink) == (x == 39 || x == 40), qPrintable(at(x, 9)));
    }
}

void BackgroundTest::timeAxisWithOpenArrowhead() {
    for (int x = 22; x <= 839; ++x) {
        QVERIFY2(m_background.pixel(x, 409) == Ink, qPrintable(at(x, 409)));
        QVERIFY2(m_background.pixel(x, 410) == Ink, qPrintable(at(x, 410)));
    }
    QCOMPARE(m_background.pixel(21, 409), White);
    QCOMPARE(m_background.pixel(21, 410), White);
    // Field above and below the axis away from the temperature axis, ticks and arrowhead.
    for (int x = 22; x <= 826; ++x) {
        if (x == 39 || x == 40 || isGridColumn(x)) {
            continue;
        }
        QVERIFY2(m_background.pixel(x, 408) == White, qPrintable(at(x, 408)));
        QVERIFY2(m_background.pixel(x, 411) == White, qPrintable(at(x, 411)));
    }

    // Two strokes from (829, 405) and (830, 414) to the axis end at x = 839.
    QCOMPARE(m_background.pixel(829, 405), Ink);
    QCOMPARE(m_background.pixel(830, 414), Ink);
    QCOMPARE(m_background.pixel(829, 404), White);
    QCOMPARE(m_background.pixel(828, 405), White);
    QCOMPARE(m_background.pixel(830, 415), White);
    QCOMPARE(m_background.pixel(829, 414), White);
    // Each stroke reaches every column from its start to where it meets the axis.
    for (int x = 829; x <= 837; ++x) {
        QVERIFY2(inkBox(m_background, x, 400, x, 408).isValid(), qPrintable(at(x, 400)));
    }
    for (int x = 830; x <= 837; ++x) {
        QVERIFY2(inkBox(m_background, x, 411, x, 418).isValid(), qPrintable(at(x, 411)));
    }
    // An open head: the wedge between the strokes and the axis stays white.
    QCOMPARE(m_background.pixel(829, 409 - 1), White);
    QCOMPARE(m_background.pixel(831, 411), White);
    // Nothing before the strokes' start (the time caption ends at x ≈ 824).
    QVERIFY(!inkBox(m_background, 826, 400, 828, 408).isValid());
    QVERIFY(!inkBox(m_background, 820, 411, 829, 418).isValid());
}

void BackgroundTest::ticksMarkEveryGridLine() {
    for (int y : GridRows) {
        for (int x = 35; x <= 38; ++x) {
            QVERIFY2(m_background.pixel(x, y) == Ink, qPrintable(at(x, y)));
            QVERIFY2(m_background.pixel(x, y - 1) == White, qPrintable(at(x, y - 1)));
            QVERIFY2(m_background.pixel(x, y + 1) == White, qPrintable(at(x, y + 1)));
        }
        QVERIFY2(m_background.pixel(34, y) == White, qPrintable(at(34, y)));
    }
    for (int x : GridColumns) {
        for (int y = 411; y <= 415; ++y) {
            QVERIFY2(m_background.pixel(x, y) == Ink, qPrintable(at(x, y)));
            QVERIFY2(m_background.pixel(x - 1, y) == White, qPrintable(at(x - 1, y)));
            QVERIFY2(m_background.pixel(x + 1, y) == White, qPrintable(at(x + 1, y)));
        }
        QVERIFY2(m_background.pixel(x, 416) == White, qPrintable(at(x, 416)));
    }
    // No ticks between the grid lines.
    QCOMPARE(m_background.pixel(36, 30), White);
    QCOMPARE(m_background.pixel(190, 413), White);
}

void BackgroundTest::temperatureScaleLeftOfTheAxis_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("digits");
    QTest::newRow("10 °C") << 370 << 2;
    QTest::newRow("20 °C") << 330 << 2;
    QTest::newRow("30 °C") << 290 << 2;
    QTest::newRow("40 °C") << 250 << 2;
    QTest::newRow("50 °C") << 210 << 2;
    QTest::newRow("60 °C") << 170 << 2;
    QTest::newRow("70 °C") << 130 << 2;
    QTest::newRow("100 °C") << 10 << 3;
}

void BackgroundTest::temperatureScaleLeftOfTheAxis() {
    QFETCH(int, row);
    QFETCH(int, digits);
    const QRect box = inkBox(m_background, 0, std::max(row - 9, 0), 34, row + 9);
    QVERIFY2(box.isValid(), "no number");
    const QString where = boxText(box);
    // Centred on its grid row, digits about 11 pixels high.
    QVERIFY2(std::abs(box.center().y() - row) <= 1, qPrintable(where));
    QVERIFY2(box.height() >= 9 && box.height() <= 13, qPrintable(where));
    // Two digits within x ≈ 10 … 27, "100" within x ≈ 5 … 32; clear of the ticks.
    const int left = digits == 2 ? 10 : 5;
    const int right = digits == 2 ? 27 : 32;
    QVERIFY2(std::abs(box.left() - left) <= 2, qPrintable(where));
    QVERIFY2(std::abs(box.right() - right) <= 2, qPrintable(where));
    QVERIFY2(box.right() < 34, qPrintable(where));
}

void BackgroundTest::noTemperatureNumbersWhereTheCaptionStands() {
    // An "80" or "90" would reach to x ≈ 27; the caption ends at x ≈ 23.
    for (int row : {90, 50}) {
        const QRect box = inkBox(m_background, 25, row - 8, 34, row + 8);
        QVERIFY2(!box.isValid(), qPrintable(boxText(box)));
    }
}

void BackgroundTest::temperatureCaptionReadsUpwards() {
    const QRect box = inkBox(m_background, 0, 20, 34, 115);
    QVERIFY2(box.isValid(), "no caption");
    const QString where = boxText(box);
    // A tall, narrow text at x ≈ 10 … 23, y ≈ 32 … 108.
    QVERIFY2(box.left() >= 8 && box.right() <= 25, qPrintable(where));
    QVERIFY2(std::abs(box.top() - 32) <= 3 && std::abs(box.bottom() - 108) <= 3, qPrintable(where));
    QVERIFY2(box.height() > 4 * box.width(), qPrintable(where));

    // It reads from bottom to top: the capital T stands at the bottom end, its bar along the
    // left edge of the text (the letter tops face left), so the last rows of the caption hold a
    // long dark run parallel to the text line.
    const QRect tee = inkBox(m_background, 0, box.bottom() - 11, 34, box.bottom());
    QVERIFY(tee.isValid());
    int barRows = 0;
    for (int y = tee.top(); y <= tee.bottom(); ++y) {
        barRows += isDark(m_background.pixel(box.left() + 1, y)) ? 1 : 0;
    }
    QVERIFY2(barRows >= 7, qPrintable(QStringLiteral("T bar %1 rows").arg(barRows)));
}

void BackgroundTest::timeScaleUnderTheTicks_data() {
    QTest::addColumn<int>("column");
    for (int minutes = 5; minutes <= 35; minutes += 5) {
        QTest::addRow("minute %d", minutes) << 40 + 20 * minutes;
    }
}

void BackgroundTest::timeScaleUnderTheTicks() {
    QFETCH(int, column);
    const QRect box = inkBox(m_background, column - 15, 416, column + 15, 439);
    QVERIFY2(box.isValid(), "no number");
    const QString where = boxText(box);
    // Centred under the tick, y ≈ 418 … 429.
    QVERIFY2(std::abs((box.left() + box.right()) - 2 * column) <= 2, qPrintable(where));
    QVERIFY2(std::abs(box.top() - 418) <= 2 && std::abs(box.bottom() - 429) <= 2,
             qPrintable(where));
}

void BackgroundTest::noTimeNumbersAtMinutes0And40() {
    // Minute 0: only the temperature axis reaches below the time axis (to y = 421).
    for (int y = 416; y < 440; ++y) {
        for (int x = 22; x <= 60; ++x) {
            const bool axis = (x == 39 || x == 40) && y <= 421;
            QVERIFY2(isDark(m_background.pixel(x, y)) == axis, qPrintable(at(x, y)));
        }
    }
    // Minute 40 lies at x = 840, just beyond the raster.
    const QRect box = inkBox(m_background, 800, 416, 839, 439);
    QVERIFY2(!box.isValid(), qPrintable(boxText(box)));
}

void BackgroundTest::timeCaptionAboveTheAxisEnd() {
    const QRect box = inkBox(m_background, 700, 380, 828, 406);
    QVERIFY2(box.isValid(), "no caption");
    const QString where = boxText(box);
    QVERIFY2(std::abs(box.left() - 753) <= 3 && std::abs(box.right() - 824) <= 4,
             qPrintable(where));
    QVERIFY2(std::abs(box.top() - 388) <= 2 && std::abs(box.bottom() - 401) <= 2,
             qPrintable(where));
}

void BackgroundTest::textsSayTheScalesAndCaptions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("area"); // where it stands, with nothing else painted there
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QString>("nearMiss"); // one character off: must not pass for text

    const QString misses[] = {QString(),
                              QStringLiteral("16"),
                              QStringLiteral("28"),
                              QStringLiteral("38"),
                              QStringLiteral("46"),
                              QStringLiteral("56"),
                              QStringLiteral("66"),
                              QStringLiteral("76")};
    for (int degrees = 10; degrees <= 70; degrees += 10) {
        const int row = 410 - 4 * degrees;
        QTest::addRow("%d °C", degrees)
            << QString::number(degrees) << QRect(QPoint(0, row - 9), QPoint(33, row + 9)) << true
            << false << misses[degrees / 10];
    }
    QTest::newRow("100 °C") << QStringLiteral("100") << QRect(QPoint(0, 0), QPoint(33, 19)) << true
                            << false << QStringLiteral("160");
    const char* const minuteMisses[] = {"6", "16", "16", "26", "26", "36", "36"};
    for (int minutes = 5; minutes <= 35; minutes += 5) {
        const int column = 40 + 20 * minutes;
        QTest::addRow("minute %d", minutes)
            << QString::number(minutes) << QRect(QPoint(column - 16, 416), QPoint(column + 16, 439))
            << true << false << QString::fromLatin1(minuteMisses[minutes / 5 - 1]);
    }
    QTest::newRow("time caption") << QStringLiteral("Zeit [Min]")
                                  << QRect(QPoint(745, 380), QPoint(828, 406)) << false << false
                                  << QStringLiteral("Zeit [Mln]");
    QTest::newRow("temperature caption")
        << QStringLiteral("Temp [\u00b0C]") << QRect(QPoint(0, 20), QPoint(33, 115)) << false
        << true << QStringLiteral("Temp [\u00b0G]");
}

void BackgroundTest::textsSayTheScalesAndCaptions() {
    QFETCH(QString, text);
    QFETCH(QRect, area);
    QFETCH(bool, number);
    QFETCH(bool, turned);
    QFETCH(QString, nearMiss);

    // The text in the chart has exactly the pixels of the text rendered alone.
    const int mismatch = textMismatch(m_background, area, text, number, turned);
    QVERIFY2(mismatch == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(mismatch)));
    // The comparison tells apart a text one character off ("i" and "l" differ in 6 pixels).
    QVERIFY(textMismatch(m_background, area, nearMiss, number, turned) > 0);
}

void BackgroundTest::restoreWipesEveryCurve() {
    QImage raster = m_background.copy();
    diagram::PlotState state;
    QVERIFY(diagram::plotDiagram(raster, parameters(), state));
    QVERIFY(raster != m_background);

    diagram::restoreBackground(raster, m_background);
    QVERIFY2(raster == m_background, qPrintable(firstDifference(raster, m_background)));
}

void BackgroundTest::restoreIntoAnotherShapeOrASharedRaster() {
    // A raster of another size and format takes the background's.
    QImage other(10, 10, QImage::Format_ARGB32);
    other.fill(Qt::red);
    diagram::restoreBackground(other, m_background);
    QCOMPARE(other.size(), m_background.size());
    QCOMPARE(other.format(), QImage::Format_RGB32);
    QVERIFY(other == m_background);

    // A raster whose pixels another image shares: only the raster changes.
    QImage raster = m_background.copy();
    diagram::PlotState state;
    QVERIFY(diagram::plotDiagram(raster, parameters(), state));
    const QImage drawn = raster.copy();
    const QImage sharing = raster;
    diagram::restoreBackground(raster, m_background);
    QVERIFY(raster == m_background);
    QVERIFY(sharing == drawn);

    // Drawing on a raster restored from the background leaves the background as it was.
    const QImage pristine = m_background.copy();
    QImage fresh;
    diagram::restoreBackground(fresh, m_background);
    QVERIFY(diagram::plotDiagram(fresh, parameters(), state));
    QVERIFY(m_background == pristine);
}

// Presentation mode's chart: the scales' numbers and the captions larger in chart units, so in
// proportion to the chart at any scale, inside the chart and clear of the axes, ticks and grid
// ends; the window's style at the same scale letters as the window does.
void BackgroundTest::projectedChartLettersInProportion_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("800 × 600") << 721 / 840.0;
    QTest::newRow("1024 × 768") << 922 / 840.0;
    QTest::newRow("1920 × 1080") << 1466 / 840.0;
    QTest::newRow("3840 × 2160 at scale 2") << 2932 / 840.0;
}

void BackgroundTest::projectedChartLettersInProportion() {
    QFETCH(qreal, scale);
    const QImage window = diagram::chartBackground(scale, diagram::ChartStyle{});
    const QImage projected =
        diagram::chartBackground(scale, diagram::presentationStyle(768, scale));
    QCOMPARE(window, diagram::chartBackground(scale));
    // The ink's box in an area given in chart units: dark pixels only (the grid is lighter).
    const auto inkBox = [scale](const QImage& image, const QRectF& units) {
        const QRect area =
            QRectF(units.topLeft() * scale, units.size() * scale).toAlignedRect() & image.rect();
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return QRectF(box.left() / scale, box.top() / scale, box.width() / scale,
                      box.height() / scale);
    };
    // "60" left of the ticks, the "2" of "20" under minute 20 left of its tick; in chart units.
    const QRectF sixty(0, 150, 34.5, 40);
    const QRectF twenty(416, 416, 23, 24);
    for (const QRectF& area : {sixty, twenty}) {
        const QRectF before = inkBox(window, area);
        const QRectF after = inkBox(projected, area);
        QVERIFY2(before.height() <= 13.5, qPrintable(QString::number(before.height())));
        // Digits of 2.5 % of the rows where the chart is 840 units to 700 rows.
        QVERIFY2(after.height() >= 17.5, qPrintable(QString::number(after.height())));
        QVERIFY2(after.height() <= 20.0, qPrintable(QString::number(after.height())));
    }
    // Every number clear of the ticks (x 35 on) and the time numbers of the time axis' ticks
    // (y to 416); "100" inside the chart's top edge.
    QVERIFY(inkBox(projected, QRectF(0, 0, 34.5, 405)).right() <= 34.0);
    QVERIFY(inkBox(projected, QRectF(0, 0, 34.5, 30)).top() >= 1.0);
    QVERIFY(inkBox(projected, QRectF(45, 417, 790, 23)).bottom() <= 439.0);
    // The time caption on the axis' right end, clear of the arrowhead and the axis.
    const QRectF caption = inkBox(projected, QRectF(600, 360, 228, 48));
    QVERIFY2(caption.right() <= 828.5 && caption.bottom() <= 405.0,
             qPrintable(QStringLiteral("%1 %2").arg(caption.right()).arg(caption.bottom())));
    QVERIFY2(caption.height() >= 1.1 * inkBox(window, QRectF(600, 360, 228, 48)).height(),
             qPrintable(QString::number(caption.height())));
}

QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
