#include "diagram/background.h"

#include "diagram/plotter.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace diagram {

namespace {

const QColor FieldColour(255, 255, 255);
const QColor GridColour(225, 225, 225);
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
constexpr int TimeCaptionLeft = 753;
constexpr int TimeCaptionTop = 388;

void fillPixels(QImage& image, int left, int top, int right, int bottom, const QColor& colour) {
    const QRgb rgb = colour.rgb();
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            image.setPixel(x, y, rgb);
        }
    }
}

/// Closed arrowhead on the temperature axis, tip at (39, 0): solid rows 0 … 4, then two strokes
/// two pixels thick that open to (35, 8) and (43, 8).
void drawTemperatureArrow(QImage& image) {
    struct Run {
        int y, left, right;
    };
    constexpr Run runs[] = {
        {0, 39, 39}, {1, 38, 40}, {2, 38, 40}, {3, 37, 41}, {4, 37, 41},
        {5, 36, 37}, {6, 36, 37}, {7, 35, 36}, {8, 35, 36}, // left stroke
        {5, 41, 42}, {6, 41, 42}, {7, 42, 43}, {8, 42, 43}, // right stroke
    };
    for (const Run& run : runs) {
        fillPixels(image, run.left, run.y, run.right, run.y, InkColour);
    }
}

/// One stroke two pixels high along the straight line from (x0, y0) to (x1, y1), x0 < x1, one
/// pixel column at a time. grow is +1 to thicken downwards, −1 upwards.
void drawStroke(QImage& image, int x0, int y0, int x1, int y1, int grow) {
    const double slope = static_cast<double>(y1 - y0) / (x1 - x0);
    for (int x = x0; x <= x1; ++x) {
        const int y = y0 + static_cast<int>(std::lround(slope * (x - x0)));
        fillPixels(image, x, std::min(y, y + grow), x, std::max(y, y + grow), InkColour);
    }
}

/// Open arrowhead at the right end of the time axis: two strokes from (829, 405) and (830, 414)
/// to the end of the axis.
void drawTimeArrow(QImage& image) {
    drawStroke(image, 829, 405, TimeAxisRight, TimeAxisTop, +1);
    drawStroke(image, 830, 414, TimeAxisRight, TimeAxisBottom, -1);
}

QFont captionFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(LabelPixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

/// The scale numbers stand one pixel further apart than the captions' letters.
QFont numberFont() {
    QFont font = captionFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, NumberLetterSpacing);
    return font;
}

/// Draws text so that the centre of its ink box lands on (cx, cy).
void drawCentred(QPainter& painter, const QString& text, double cx, double cy) {
    const QRect ink = painter.fontMetrics().tightBoundingRect(text);
    const double left = cx - ink.width() / 2.0 - ink.left();
    const double baseline = cy - ink.height() / 2.0 - ink.top();
    painter.drawText(QPointF(left, baseline), text);
}

void drawLabels(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(numberFont());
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

    // Time caption above the right end of the time axis.
    painter.setFont(captionFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const QString timeCaption = QStringLiteral("Zeit [Min]");
    const QRect timeInk = metrics.tightBoundingRect(timeCaption);
    painter.drawText(QPointF(TimeCaptionLeft - timeInk.left(), TimeCaptionTop - timeInk.top()),
                     timeCaption);

    // Temperature caption, a quarter turn so that it reads from bottom to top.
    painter.translate(TempCaptionCentreX, TempCaptionCentreY);
    painter.rotate(-90);
    drawCentred(painter, QStringLiteral("Temp [\u00b0C]"), 0, 0);
}

} // namespace

QImage chartBackground() {
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(FieldColour);

    for (int minutes = GridMinuteFirst; minutes <= GridMinuteLast; minutes += GridMinuteStep) {
        const int x = PlotX(minutes);
        fillPixels(image, x, GridColumnTop, x, GridColumnBottom, GridColour);
    }
    for (int degrees = GridDegreeFirst; degrees <= GridDegreeLast; degrees += GridDegreeStep) {
        const int y = PlotY(degrees);
        fillPixels(image, GridRowLeft, y, GridRowRight, y, GridColour);
    }

    drawLabels(image);

    fillPixels(image, TempAxisLeft, TempAxisTop, TempAxisRight, TempAxisBottom, InkColour);
    drawTemperatureArrow(image);
    fillPixels(image, TimeAxisLeft, TimeAxisTop, TimeAxisRight, TimeAxisBottom, InkColour);
    drawTimeArrow(image);

    for (int degrees = GridDegreeFirst; degrees <= GridDegreeLast; degrees += GridDegreeStep) {
        const int y = PlotY(degrees);
        fillPixels(image, TempTickLeft, y, TempTickRight, y, InkColour);
    }
    for (int minutes = GridMinuteFirst; minutes <= GridMinuteLast; minutes += GridMinuteStep) {
        const int x = PlotX(minutes);
        fillPixels(image, x, TimeTickTop, x, TimeTickBottom, InkColour);
    }
    return image;
}

void restoreBackground(QImage& raster, const QImage& background) {
    // Reuse the raster's own pixel buffer when it already has the background's shape: one copy
    // of the pixels and no allocation. bits() detaches a raster that shares its data.
    if (raster.size() == background.size() && raster.format() == background.format() &&
        raster.bytesPerLine() == background.bytesPerLine()) {
        std::memcpy(raster.bits(), background.constBits(),
                    static_cast<std::size_t>(background.sizeInBytes()));
    } else {
        raster = background.copy();
    }
}

} // namespace diagram
