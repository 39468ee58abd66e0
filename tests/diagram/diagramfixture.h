// Shared helpers of the diagram tests: a sink that records the plotter's pen moves, a
// line-by-line reference rendering, the 100 % background, colours and pixel helpers.
#pragma once

#include "diagram/background.h"
#include "diagram/plotter.h"
#include "model/cooling.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

Q_DECLARE_METATYPE(model::SliderPositions)

namespace diagramtest {

inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb GridGrey = 0xffe1e1e1; // (225,225,225)
inline constexpr QRgb Ink = 0xff000000;
inline constexpr QRgb ReadingGrey = 0xff808080; // (128,128,128)
inline constexpr QRgb Silver = 0xffc0c0c0;      // (192,192,192)
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Blue = 0xff0000ff;

inline constexpr int SamplesPerCurve = 801;
inline constexpr int SamplesPerPlot = 3 * SamplesPerCurve;

/// The 100 % chart background, made once.
inline const QImage& background() {
    static const QImage picture = diagram::chartBackground();
    return picture;
}

/// One pen move of the plotter: sample −1 is the move to the start of a curve. point is the
/// 100 % pixel, position the unrounded chart position of the same point.
struct PenMove {
    diagram::Curve curve;
    int sample;
    QPoint point;
    QPointF position;
    double celsius;
};

class RecordingSink final : public diagram::CurveSink {
public:
    void moveTo(diagram::Curve curve, QPoint start, QPointF position) override {
        moves.push_back({curve, -1, start, position, 0.0});
    }
    void lineTo(diagram::Curve curve, int sample, QPoint end, QPointF position,
                double celsius) override {
        moves.push_back({curve, sample, end, position, celsius});
    }

    /// The line ends of one curve, in sample order.
    std::vector<PenMove> samples(diagram::Curve curve) const {
        std::vector<PenMove> result;
        for (const PenMove& move : moves) {
            if (move.curve == curve && move.sample >= 0) {
                result.push_back(move);
            }
        }
        return result;
    }

    /// The start point of one curve.
    QPoint start(diagram::Curve curve) const {
        for (const PenMove& move : moves) {
            if (move.curve == curve && move.sample < 0) {
                return move.point;
            }
        }
        return QPoint(-1000, -1000);
    }

    std::vector<PenMove> moves;
};

/// Everything one uninterrupted sampling run records.
struct Recording {
    RecordingSink sink;
    diagram::PlotState state;
    diagram::PlotTrace trace;
    bool done = false;
};

inline Recording record(const model::CoolingParameters& p) {
    Recording r;
    r.done = diagram::sampleCurves(p, r.state, {}, &r.sink, &r.trace);
    return r;
}

inline model::CoolingParameters parameters(const model::SliderPositions& positions = {}) {
    return model::parametersFromPositions(positions);
}

/// The start positions with the mixing-time slider at position.
inline model::SliderPositions withMixTime(int position) {
    model::SliderPositions s;
    s.mixTime = position;
    return s;
}

/// Coffee at 50 °C in a room at 0 °C with the largest cooling coefficient, mixed at 37.7 min.
inline model::SliderPositions fastestCooling() {
    model::SliderPositions s;
    s.coffeeTemp = 50;
    s.roomTemp = 0;
    s.coolingCoeff = 9000;
    s.mixTime = 377;
    return s;
}

/// 80 % milk at 100 °C into coffee at 50 °C in a room at 0 °C, mixed at 9.5 min: the mixture
/// is hotter than the coffee, and the blue curve jumps up.
inline model::SliderPositions moreWarmMilkThanCoffee() {
    model::SliderPositions s;
    s.coffeeTemp = 50;
    s.milkTemp = 100;
    s.roomTemp = 0;
    s.milkFraction = 8000;
    s.mixTime = 95;
    return s;
}

/// The sample times 0, 0.05, … accumulated in extended precision and stored as double, while
/// below 40 min.
inline std::vector<double> sampleTimes() {
    std::vector<double> times;
    double t = 0;
    do {
        times.push_back(t);
        t = static_cast<double>(t + 0.05L);
    } while (t < 40);
    return times;
}

/// The chart as drawing every line on its own gives it: the grey 1-pixel reading line from
/// (x, 10) to (x, 430), then the curves with Qt's default 2-pixel pen, each line from the
/// previous point to the next. Only the first lineCount line ends are drawn (all when −1).
inline QImage drawLineByLine(const QImage& background, const model::CoolingParameters& p,
                             const std::vector<PenMove>& moves, int lineCount = -1) {
    QImage image = background.copy();
    QPainter painter(&image);
    const int x = diagram::PlotX(p.ReadTime);
    painter.setPen(QPen(QColor::fromRgb(ReadingGrey), 1));
    painter.drawLine(QPoint(x, 10), QPoint(x, 430));
    QPoint position;
    int drawn = 0;
    for (const PenMove& move : moves) {
        if (move.sample < 0) {
            const QRgb colour = move.curve == diagram::Curve::Black      ? Silver
                                : move.curve == diagram::Curve::MixFirst ? Red
                                                                         : Blue;
            painter.setPen(QPen(QColor::fromRgb(colour), 2));
            position = move.point;
            continue;
        }
        if (lineCount >= 0 && drawn == lineCount) {
            break;
        }
        painter.drawLine(position, move.point);
        position = move.point;
        ++drawn;
    }
    return image;
}

/// A yield hook that counts its calls and asks to stop at call stopAt (never when 0).
struct CountingHook {
    int stopAt = 0;
    int calls = 0;

    diagram::YieldHook hook() {
        return [this] {
            ++calls;
            return stopAt > 0 && calls >= stopAt;
        };
    }
};

/// The chart of p on the background, drawn by the plotter; stops at yield call stopAt when not 0.
inline QImage plotted(const model::CoolingParameters& p, int stopAt = 0) {
    QImage raster = background().copy();
    diagram::PlotState state;
    CountingHook counter{stopAt};
    diagram::plotDiagram(raster, p, state, counter.hook());
    return raster;
}

/// First pixel where two images differ, as text, or an empty string when they are equal.
inline QString firstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return QStringLiteral("sizes differ");
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

/// A position for failure messages.
inline QString at(int x, int y) {
    return QStringLiteral("at (%1, %2)").arg(x).arg(y);
}

/// Ink of the chart's black: axes, ticks, and the cores of the scale numbers and captions.
inline bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

/// The box around the dark pixels in a rectangle (inclusive bounds); empty when there are none.
inline QRect inkBox(const QImage& image, int left, int top, int right, int bottom) {
    QRect box;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (isDark(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

inline QString boxText(const QRect& box) {
    return QStringLiteral("ink x %1–%2, y %3–%4")
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom());
}

/// Number of pixels of one colour in a rectangle (inclusive bounds, clipped to the image).
inline int countPixels(const QImage& image, QRgb colour, int left = 0, int top = 0,
                       int right = diagram::ChartWidth - 1, int bottom = diagram::ChartHeight - 1) {
    int count = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace diagramtest
