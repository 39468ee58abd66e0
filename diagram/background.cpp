#include "diagram/background.h"

#include "diagram/fontname.h"
#include "diagram/plotter.h"
#include "diagram/raster.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace diagram {

namespace {

const QColor FieldColour(255, 255, 255);
const QColor InkColour(0, 0, 0);

// Grid: one column per 5 minutes (minutes 5 … 35), one row per 10 °C (100 °C down to 10 °C).
constexpr int GridMinuteStep = 5;
constexpr int GridMinuteFirst = 5;
constexpr int GridMinuteLast = 35;
constexpr int GridDegreeStep = 10;
constexpr int GridDegreeFirst = 10;
constexpr int GridDegreeLast = 100;
constexpr int GridColumnTop = 1;
constexpr int GridColumnBottom = 408;
constexpr int GridRowLeft = 41;
constexpr int GridRowRight = 838;

// Temperature axis (minute 0), two pixels wide, with a closed arrowhead at the top.
constexpr int TempAxisLeft = 39;
constexpr int TempAxisRight = 40;
constexpr int TempAxisTop = 1;
constexpr int TempAxisBottom = 421;

// Time axis (0 °C), two pixels high, with an open arrowhead at the right end.
constexpr int TimeAxisTop = 409;
constexpr int TimeAxisBottom = 410;
constexpr int TimeAxisLeft = 22;
constexpr int TimeAxisRight = 839;

// Tick marks: left of the temperature axis, below the time axis.
constexpr int TempTickLeft = 35;
constexpr int TempTickRight = 38;
constexpr int TimeTickTop = 411;
constexpr int TimeTickBottom = 415;

// Scales and captions. Bold sans-serif whose digits stand about 12 pixels high.
constexpr int LabelPixelSize = 16;
constexpr int NumberLetterSpacing = 1;
// Horizontal centre given to the temperature numbers' ink boxes; rendered, the two-digit numbers
// cover x ≈ 10 … 27 and "100" x ≈ 5 … 32.
constexpr double TempScaleCentreX = 19.5;
constexpr int TimeScaleTop = 418; // digits span y ≈ 418 … 429
constexpr double TempCaptionCentreX = 16.5;
constexpr double TempCaptionCentreY = 70.0; // where 80 and 90 °C would stand
constexpr int TimeCaptionLeft = 753;        // of the German caption
constexpr int TimeCaptionTop = 388;
constexpr char TimeCaption[] = QT_TRANSLATE_NOOP("diagram", "Zeit [Min]");

// The projected chart (presentation mode) letters its scales and captions larger, in chart
// units and so in proportion to the chart: digits about 18 units high, which is 2.5 % of the
// screen's rows where the chart is as narrow as presentation mode makes it (90 % of a 4 : 3
// screen's width, 700 rows per 840 units), and captions whose capitals stand about 13 units
// high (1.8 %). The numbers stand right-aligned two units clear of the ticks, "100" narrowed to
// the room left of them; the time numbers just under the ticks; the time caption on the axis,
// clear of the arrowhead.
constexpr int ProjectedNumberPixelSize = 26;
constexpr int ProjectedCaptionPixelSize = 19;
constexpr double ProjectedTempScaleLeft = 1.0;
constexpr double ProjectedTempScaleRight = 33.0;
constexpr double ProjectedTempScaleTop = 2.0;
constexpr double ProjectedTimeScaleTop = 417.0;
constexpr double ProjectedTimeCaptionRight = 827.0;
constexpr double ProjectedTimeCaptionBottom = 404.0;

/// How the scales and captions are lettered: at the window's sizes and places, or larger for a
/// projected chart.
struct Lettering {
    bool projected = false;
    int numberPixelSize = LabelPixelSize;
    int captionPixelSize = LabelPixelSize;
};

Lettering letteringFor(const ChartStyle& style) {
    // A projected chart's style is the one presentationStyle makes: its darker grid tells it.
    if (style.grid != presentationStyle(768, 1.0).grid || style.grid == ChartStyle{}.grid)
        return {};
    return {true, ProjectedNumberPixelSize, ProjectedCaptionPixelSize};
}

/// Fills the pixels left … right, top … bottom (inclusive) on the pixel grid of the chart: in
/// chart units the rectangle [left, right + 1) × [top, bottom + 1).
void fillPixels(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour) {
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
}

/// True when one chart unit is one device pixel and the units fall on whole pixels: a raster
/// painted at 100 % without a scaled or fractional transform. There the arrowheads are drawn
/// pixel by pixel as they have always looked; anywhere else as smooth shapes.
bool onPixelGrid(const QPainter& painter) {
    if (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
}

/// Closed arrowhead on the temperature axis, tip at (39, 0): solid rows 0 … 4, then two strokes
/// two pixels thick that open to (35, 8) and (43, 8).
void drawTemperatureArrowPixels(QPainter& painter) {
    struct Run {
        int y, left, right;
    };
    constexpr Run runs[] = {
        {0, 39, 39}, {1, 38, 40}, {2, 38, 40}, {3, 37, 41}, {4, 37, 41},
        {5, 36, 37}, {6, 36, 37}, {7, 35, 36}, {8, 35, 36}, // left stroke
        {5, 41, 42}, {6, 41, 42}, {7, 42, 43}, {8, 42, 43}, // right stroke
    };
    for (const Run& run : runs) {
        fillPixels(painter, run.left, run.y, run.right, run.y, InkColour);
    }
}

/// One stroke two pixels high along the straight line from (x0, y0) to (x1, y1), x0 < x1, one
/// pixel column at a time. grow is +1 to thicken downwards, −1 upwards.
void drawStrokePixels(QPainter& painter, int x0, int y0, int x1, int y1, int grow) {
    const double slope = static_cast<double>(y1 - y0) / (x1 - x0);
    for (int x = x0; x <= x1; ++x) {
        const int y = y0 + static_cast<int>(std::lround(slope * (x - x0)));
        fillPixels(painter, x, std::min(y, y + grow), x, std::max(y, y + grow), InkColour);
    }
}

/// Open arrowhead at the right end of the time axis: two strokes from (829, 405) and (830, 414)
/// to the end of the axis.
void drawTimeArrowPixels(QPainter& painter) {
    drawStrokePixels(painter, 829, 405, TimeAxisRight, TimeAxisTop, +1);
    drawStrokePixels(painter, 830, 414, TimeAxisRight, TimeAxisBottom, -1);
}

/// The two arrowheads as filled outlines in chart units, covering what the pixel arrowheads
/// cover: the temperature arrow's tip in the middle of pixel 39's top edge, its outer edges
/// down to (35, 9) and (44, 9), its strokes two units thick; the time arrow's strokes two units
/// high from x = 829 and x = 830 to the axis end at x = 840.
void drawArrowShapes(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(InkColour);
    const QPointF temperatureArrow[] = {
        {39.5, 0.0}, {44.0, 9.0}, {42.0, 9.0}, {41.0, 5.0}, {38.0, 5.0}, {37.0, 9.0}, {35.0, 9.0},
    };
    painter.drawPolygon(temperatureArrow, std::size(temperatureArrow));
    const QPointF upperStroke[] = {{829.0, 405.0}, {840.0, 409.0}, {840.0, 411.0}, {829.0, 407.0}};
    const QPointF lowerStroke[] = {{830.0, 413.0}, {840.0, 409.0}, {840.0, 411.0}, {830.0, 415.0}};
    painter.drawPolygon(upperStroke, std::size(upperStroke));
    painter.drawPolygon(lowerStroke, std::size(lowerStroke));
    painter.restore();
}

QFont captionFont(int pixelSize = LabelPixelSize) {
    QFont font(FontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

/// The scale numbers stand one pixel (one chart unit) further apart than the captions' letters.
/// Qt scales an absolute letter spacing with the resolution of the device (a 1200 dpi PDF
/// writer would space them 12.5 units apart), so the spacing asked for is the one that gives
/// one unit on device; on a raster it is exactly one pixel.
QFont numberFont(QPaintDevice* device) {
    QFont font = captionFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, NumberLetterSpacing);
    const QString digits = QStringLiteral("00"); // two letters, two spacings
    const qreal spacing = (QFontMetricsF(font, device).horizontalAdvance(digits) -
                           QFontMetricsF(captionFont(), device).horizontalAdvance(digits)) /
                          2.0;
    if (spacing > 0 && !qFuzzyCompare(spacing, qreal(NumberLetterSpacing))) {
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              NumberLetterSpacing * NumberLetterSpacing / spacing);
    }
    return font;
}

/// Draws text so that the centre of its ink box lands on (cx, cy).
void drawCentred(QPainter& painter, const QString& text, double cx, double cy) {
    const QRect ink = painter.fontMetrics().tightBoundingRect(text);
    const double left = cx - ink.width() / 2.0 - ink.left();
    const double baseline = cy - ink.height() / 2.0 - ink.top();
    painter.drawText(QPointF(left, baseline), text);
}

/// The scales and captions of the projected chart, lettered as Lettering says.
void drawProjectedLabels(QPainter& painter, const Lettering& lettering) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(captionFont(lettering.numberPixelSize));
    painter.setPen(InkColour);
    const QFontMetricsF numbers(painter.font(), painter.device());

    // Temperature scale, right-aligned left of the ticks and centred on its grid rows; a number
    // wider than the room is narrowed to it. 80 and 90 °C give way to the caption.
    const double room = ProjectedTempScaleRight - ProjectedTempScaleLeft;
    for (int degrees = GridDegreeFirst; degrees <= GridDegreeLast; degrees += GridDegreeStep) {
        if (degrees == 80 || degrees == 90)
            continue;
        const QString text = QString::number(degrees);
        const QRectF ink = numbers.tightBoundingRect(text);
        const double narrowing = std::min(1.0, room / ink.width());
        // Centred on the row; "100" no closer to the chart's top edge than the arrowhead's tip.
        const double top =
            std::max(ProjectedTempScaleTop, PlotY(degrees) + 0.5 - ink.height() / 2.0);
        painter.save();
        painter.translate(ProjectedTempScaleRight - ink.width() * narrowing, top - ink.top());
        painter.scale(narrowing, 1.0);
        painter.drawText(QPointF(-ink.left(), 0.0), text);
        painter.restore();
    }

    // Time scale, centred under its ticks; none at minutes 0 and 40.
    for (int minutes = GridMinuteFirst; minutes <= GridMinuteLast; minutes += GridMinuteStep) {
        const QString text = QString::number(minutes);
        const QRectF ink = numbers.tightBoundingRect(text);
        const double columnCentre = PlotX(minutes) + 0.5;
        painter.drawText(QPointF(columnCentre - ink.width() / 2.0 - ink.left(),
                                 ProjectedTimeScaleTop - ink.top()),
                         text);
    }

    // Time caption above the right end of the time axis, clear of the arrowhead.
    painter.setFont(captionFont(lettering.captionPixelSize));
    const QFontMetricsF captions(painter.font(), painter.device());
    const QString timeCaption = QCoreApplication::translate("diagram", TimeCaption);
    const QRectF timeInk = captions.tightBoundingRect(timeCaption);
    painter.drawText(QPointF(ProjectedTimeCaptionRight - timeInk.width() - timeInk.left(),
                             ProjectedTimeCaptionBottom - timeInk.bottom()),
                     timeCaption);

    // Temperature caption, a quarter turn so that it reads from bottom to top, between 100 and
    // 70 °C.
    painter.translate(TempCaptionCentreX, TempCaptionCentreY);
    painter.rotate(-90);
    drawCentred(painter, QCoreApplication::translate("diagram", "Temp [°C]"), 0, 0);
    painter.restore();
}

void drawLabels(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(numberFont(painter.device()));
    painter.setPen(InkColour);

    // Temperature scale, centred on its grid rows; 80 and 90 °C give way to the caption.
    for (int degrees = GridDegreeFirst; degrees <= GridDegreeLast; degrees += GridDegreeStep) {
        if (degrees == 80 || degrees == 90) {
            continue;
        }
        const double rowCentre = PlotY(degrees) + 0.5;
        drawCentred(painter, QString::number(degrees), TempScaleCentreX, rowCentre);
    }

    // Time scale, centred under its ticks; none at minutes 0 and 40.
    for (int minutes = GridMinuteFirst; minutes <= GridMinuteLast; minutes += GridMinuteStep) {
        const QString text = QString::number(minutes);
        const QRect ink = painter.fontMetrics().tightBoundingRect(text);
        const double columnCentre = PlotX(minutes) + 0.5;
        painter.drawText(
            QPointF(columnCentre - ink.width() / 2.0 - ink.left(), TimeScaleTop - ink.top()), text);
    }

    // Time caption above the right end of the time axis, in the language of the moment. It ends
    // where the German one ends, clear of the arrowhead, however wide it is.
    painter.setFont(captionFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int timeCaptionRight =
        TimeCaptionLeft + metrics.tightBoundingRect(QString::fromUtf8(TimeCaption)).width();
    const QString timeCaption = QCoreApplication::translate("diagram", TimeCaption);
    const QRect timeInk = metrics.tightBoundingRect(timeCaption);
    painter.drawText(QPointF(timeCaptionRight - timeInk.width() - timeInk.left(),
                             TimeCaptionTop - timeInk.top()),
                     timeCaption);

    // Temperature caption, a quarter turn so that it reads from bottom to top.
    painter.translate(TempCaptionCentreX, TempCaptionCentreY);
    painter.rotate(-90);
    drawCentred(painter, QCoreApplication::translate("diagram", "Temp [°C]"), 0, 0);
    painter.restore();
}

} // namespace

void paintBackground(QPainter& painter) {
    paintBackground(painter, ChartStyle{});
}

void paintBackground(QPainter& painter, const ChartStyle& style) {
    const QColor& gridColour = style.grid;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.fillRect(QRect(0, 0, ChartWidth, ChartHeight), FieldColour);
    for (int minutes = GridMinuteFirst; minutes <= GridMinuteLast; minutes += GridMinuteStep) {
        const int x = PlotX(minutes);
        fillPixels(painter, x, GridColumnTop, x, GridColumnBottom, gridColour);
    }
    for (int degrees = GridDegreeFirst; degrees <= GridDegreeLast; degrees += GridDegreeStep) {
        const int y = PlotY(degrees);
        fillPixels(painter, GridRowLeft, y, GridRowRight, y, gridColour);
    }

    const Lettering lettering = letteringFor(style);
    if (lettering.projected)
        drawProjectedLabels(painter, lettering);
    else
        drawLabels(painter);

    fillPixels(painter, TempAxisLeft, TempAxisTop, TempAxisRight, TempAxisBottom, InkColour);
    fillPixels(painter, TimeAxisLeft, TimeAxisTop, TimeAxisRight, TimeAxisBottom, InkColour);
    if (onPixelGrid(painter)) {
        drawTemperatureArrowPixels(painter);
        drawTimeArrowPixels(painter);
    } else {
        drawArrowShapes(painter);
    }

    for (int degrees = GridDegreeFirst; degrees <= GridDegreeLast; degrees += GridDegreeStep) {
        const int y = PlotY(degrees);
        fillPixels(painter, TempTickLeft, y, TempTickRight, y, InkColour);
    }
    for (int minutes = GridMinuteFirst; minutes <= GridMinuteLast; minutes += GridMinuteStep) {
        const int x = PlotX(minutes);
        fillPixels(painter, x, TimeTickTop, x, TimeTickBottom, InkColour);
    }
    painter.restore();
}

QImage chartBackground(qreal scale) {
    return chartBackground(scale, ChartStyle{});
}

QImage chartBackground(qreal scale, const ChartStyle& style) {
    QImage image(qRound(ChartWidth * scale), qRound(ChartHeight * scale), QImage::Format_RGB32);
    image.fill(FieldColour);
    QPainter painter(&image);
    if (image.width() != ChartWidth) {
        // Chart units to physical pixels, as the plotter scales a raster of this width.
        const qreal pixelsPerUnit = static_cast<qreal>(image.width()) / ChartWidth;
        painter.scale(pixelsPerUnit, pixelsPerUnit);
    }
    paintBackground(painter, style);
    return image;
}

void restoreBackground(QImage& raster, const QImage& background) {
    copyPixels(raster, background);
}

} // namespace diagram
