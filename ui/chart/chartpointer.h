// Where the pointer stands on the chart, in the reading time's terms: the inverse of the chart's
// time mapping (x = 40 + 20 · t chart units, scaled by the chart's width / 840), snapped to the
// reading-time slider's positions (tenths of a minute, 0 … 400).
#pragma once

#include "diagram/plotter.h"
#include "model/cooling.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace ui::chart::chartpointer {

/// Chart units from the left edge to the time axis' 0 min, and per minute.
inline constexpr double TimeAxisX = 40;
inline constexpr double UnitsPerMinute = 20;
/// The plotted area in chart units: 0 … 40 min across, the reading line's rows down.
inline constexpr QRectF PlotArea{TimeAxisX, 10, 800 + 1, 421};
/// How far from the reading line's centre, in widget pixels, the pointer grabs the line.
inline constexpr double LineReach = 4;

/// Widget pixels per chart unit for a chart chartWidth widget pixels wide.
inline double chartScale(double chartWidth) {
    return chartWidth / diagram::ChartWidth;
}

/// The time in minutes (unclamped) at widget x of a chart chartWidth wide.
inline double minutesAt(double widgetX, double chartWidth) {
    return (widgetX / chartScale(chartWidth) - TimeAxisX) / UnitsPerMinute;
}

/// The reading-time slider position nearest to a time (halves round up), within 0 … 400.
inline int positionOfMinutes(double minutes) {
    const double position = std::floor(minutes * model::TimeDivisor + 0.5);
    return int(
        std::clamp(position, double(model::ReadTimeScale.min), double(model::ReadTimeScale.max)));
}

/// The reading-time slider position that widget x of a chart chartWidth wide points at. 40 min
/// lies on the chart's right edge, so the last pixel column counts as 40 min at every scale
/// (at 100 % and above it maps there anyway).
inline int positionAt(double widgetX, double chartWidth) {
    if (widgetX >= chartWidth - 1)
        return model::ReadTimeScale.max;
    return positionOfMinutes(minutesAt(widgetX, chartWidth));
}

/// The widget x of the reading line's centre at a slider position: its column PlotX(t) at
/// 100 %, [x, x + 1) chart units, scaled.
inline double readingLineX(int position, double chartWidth) {
    const int column = diagram::PlotX(static_cast<long double>(position) / model::TimeDivisor);
    return (column + 0.5) * chartScale(chartWidth);
}

/// True when widget point lies in the plotted area of a chart chartWidth wide.
inline bool inPlot(QPointF widget, double chartWidth) {
    const double s = chartScale(chartWidth);
    return PlotArea.contains(QPointF(widget.x() / s, widget.y() / s));
}

/// True when widget x lies within LineReach pixels of the reading line at position.
inline bool nearReadingLine(double widgetX, int position, double chartWidth) {
    return std::abs(widgetX - readingLineX(position, chartWidth)) <= LineReach;
}

/// Where the trace label of size label goes for a pointer at pointer on a chart of size chart
/// whose reading line's centre is at lineX: beside the pointer on the side away from the line,
/// or across the line when that side has no room, so it never covers the line; below the pointer
/// unless the chart ends there; always within the chart when it fits.
inline QRect traceLabelPlace(QPoint pointer, QSize label, double lineX, QSize chart) {
    constexpr int Gap = 12;
    constexpr int LineGap = 4;
    const int rightOfLine = int(std::ceil(lineX)) + LineGap;
    const int leftOfLine = int(std::floor(lineX)) - LineGap - label.width();
    int x = 0;
    if (pointer.x() >= lineX) {
        x = std::max(pointer.x() + Gap, rightOfLine);
        if (x + label.width() > chart.width())
            x = std::min(pointer.x() - Gap - label.width(), leftOfLine);
    } else {
        x = std::min(pointer.x() - Gap - label.width(), leftOfLine);
        if (x < 0)
            x = std::max(pointer.x() + Gap, rightOfLine);
    }
    x = std::clamp(x, 0, std::max(0, chart.width() - label.width()));
    int y = pointer.y() + Gap;
    if (y + label.height() > chart.height())
        y = pointer.y() - Gap - label.height();
    y = std::clamp(y, 0, std::max(0, chart.height() - label.height()));
    return QRect(QPoint(x, y), label);
}

} // namespace ui::chart::chartpointer
