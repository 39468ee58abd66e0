#include "diagram/plotter.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace diagram {

namespace {

/// Step between two samples, min. Added in extended precision, stored back as double.
constexpr long double SampleStep = 0.05L;
/// Sampling runs while the sample time is below this, min.
constexpr double SampleEnd = 40.0;

/// Vertical extent of the reading line.
constexpr int ReadingLineTop = 10;
constexpr int ReadingLineBottom = 430;

const QColor ReadingLineColour(128, 128, 128); // grey
const QColor BlackColour(192, 192, 192);       // silver
const QColor MixFirstColour(255, 0, 0);        // red
const QColor CoolFirstColour(0, 0, 255);       // blue

constexpr int ReadingLineWidth = 1;
constexpr int CurveWidth = 2;

/// Round half to even (the default rounding mode), as a 64-bit integer.
long long roundHalfEven(long double value) {
    return std::llrint(value);
}

/// One sample of a curve: the column it is drawn at and its temperature.
struct Sample {
    int x;
    long double celsius;
};

/// Runs one curve: moves the pen to its start, then, for every sample time t = 0, 0.05, … while
/// t < 40, yields, lets law compute and store the sample and hands the line end to sink.
/// Returns false when the yield hook asked to stop.
template <typename Law>
bool sampleCurve(Curve curve, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield, CurveSink* sink, PlotTrace* trace, Law law) {
    if (sink) {
        sink->moveTo(curve, QPoint(PlotX(0), PlotY(p.CoffeeTemp)));
    }
    int sample = 0;
    state.SampleTime = 0;
    do {
        if (yield && yield()) {
            return false;
        }
        const Sample s = law(sample, state.SampleTime);
        if (sink) {
            sink->lineTo(curve, sample, QPoint(s.x, PlotY(s.celsius)),
                         static_cast<double>(s.celsius));
        }
        ++sample;
        state.SampleTime = static_cast<double>(state.SampleTime + SampleStep);
    } while (state.SampleTime < SampleEnd);
    if (trace) {
        trace->samplesPerCurve = sample;
    }
    return true;
}

/// Draws the pen moves of the sampler with the 2-pixel pen, with the same pixels as drawing
/// every line on its own, but in a few batched calls: a run of horizontal lines and every
/// vertical line is the rectangle the square-capped pen covers (one pixel left of and above the
/// end points, up to the far end point); the remaining lines go to QPainter::drawLines. All lines
/// of a curve share one opaque colour, so their order within the curve does not matter; each
/// curve is finished before the next one starts.
class PainterSink final : public CurveSink {
public:
    explicit PainterSink(QPainter& painter)
        : m_painter(painter) {
        m_rects.reserve(SamplesPerCurveHint);
        m_lines.reserve(SamplesPerCurveHint);
    }

    void moveTo(Curve curve, QPoint start) override {
        finish();
        m_colour = colour(curve);
        m_position = start;
    }

    void lineTo(Curve, int, QPoint end, double) override {
        if (end.y() == m_position.y()) {
            if (!m_inRun) {
                m_inRun = true;
                m_runLeft = m_runRight = m_position.x();
            }
            m_runLeft = std::min(m_runLeft, end.x());
            m_runRight = std::max(m_runRight, end.x());
        } else {
            closeRun();
            if (end.x() == m_position.x()) {
                const int x = end.x();
                m_rects.push_back(QRect(QPoint(x - 1, std::min(m_position.y(), end.y()) - 1),
                                        QPoint(x, std::max(m_position.y(), end.y()))));
            } else {
                m_lines.push_back(QLine(m_position, end));
            }
        }
        m_position = end;
    }

    /// Draws everything collected for the current curve.
    void finish() {
        closeRun();
        if (!m_rects.empty()) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(m_colour);
            m_painter.drawRects(m_rects.data(), static_cast<int>(m_rects.size()));
            m_rects.clear();
        }
        if (!m_lines.empty()) {
            m_painter.setPen(
                QPen(m_colour, CurveWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
            m_lines.clear();
        }
    }

private:
    static constexpr std::size_t SamplesPerCurveHint = 801;

    static QColor colour(Curve curve) {
        switch (curve) {
        case Curve::Black:
            return BlackColour;
        case Curve::MixFirst:
            return MixFirstColour;
        case Curve::CoolFirst:
            break;
        }
        return CoolFirstColour;
    }

    void closeRun() {
        if (m_inRun) {
            const int y = m_position.y();
            m_rects.push_back(QRect(QPoint(m_runLeft - 1, y - 1), QPoint(m_runRight, y)));
            m_inRun = false;
        }
    }

    QPainter& m_painter;
    QColor m_colour;
    QPoint m_position;
    bool m_inRun = false;
    int m_runLeft = 0;
    int m_runRight = 0;
    std::vector<QRect> m_rects;
    std::vector<QLine> m_lines;
};

} // namespace

int PlotX(long double minutes) {
    return 40 + static_cast<int>(roundHalfEven(20.0L * minutes));
}

int PlotY(long double celsius) {
    return 410 - static_cast<int>(roundHalfEven(4.0L * celsius));
}

bool sampleCurves(const model::CoolingParameters& p, PlotState& state, const YieldHook& yield,
                  CurveSink* sink, PlotTrace* trace) {
    const long double room = p.RoomTemp;
    const long double coffee = p.CoffeeTemp;
    const long double k = p.CoolingCoeff;
    const long double mixTime = p.MixTime;
    const long long mixHundredths = roundHalfEven(100.0L * mixTime);

    if (trace) {
        *trace = PlotTrace{};
    }

    // Black coffee; keeps its value at the sample of the mixing time for the cool-first curve.
    const bool blackDone =
        sampleCurve(Curve::Black, p, state, yield, sink, trace, [&](int sample, double t) {
            const long double celsius = model::coolingLaw(room, coffee, k, t);
            state.Readouts.BlackTemp = static_cast<double>(celsius);
            if (roundHalfEven(100.0L * t) == mixHundredths) {
                state.MixTimeBlackTemp = static_cast<double>(celsius);
                if (trace) {
                    trace->captureSample = sample;
                }
            }
            return Sample{PlotX(t), celsius};
        });
    if (!blackDone) {
        return false;
    }

    // Milk poured in at minute 0: the first line drops at x = 40 from the black coffee's start.
    const long double mixedAtStart = model::mixingRule(coffee, p.MilkTemp, p.MilkFraction);
    const bool mixFirstDone =
        sampleCurve(Curve::MixFirst, p, state, yield, sink, trace, [&](int, double t) {
            const long double celsius = model::coolingLaw(room, mixedAtStart, k, t);
            state.Readouts.MixFirstTemp = static_cast<double>(celsius);
            return Sample{PlotX(t), celsius};
        });
    if (!mixFirstDone) {
        return false;
    }

    // Cooled first, milk poured in at the mixing time. A mixed sample is drawn one step to the
    // left of its own time, so the drop at the moment of mixing stands vertically on the column
    // of the last unmixed sample.
    return sampleCurve(Curve::CoolFirst, p, state, yield, sink, trace, [&](int sample, double t) {
        long double celsius = 0;
        int x = 0;
        if (t >= p.MixTime) {
            if (trace && trace->firstMixedSample < 0) {
                trace->firstMixedSample = sample;
            }
            state.MixtureExcess = model::mixtureExcess(p, state.MixTimeBlackTemp);
            celsius = room + std::exp(-k * (t - mixTime)) * state.MixtureExcess;
            x = PlotX(t - SampleStep);
        } else {
            celsius = model::coolingLaw(room, coffee, k, t);
            x = PlotX(t);
        }
        state.Readouts.CoolFirstTemp = static_cast<double>(celsius);
        return Sample{x, celsius};
    });
}

bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield, PlotTrace* trace) {
    QPainter painter(&raster);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const int readingX = PlotX(p.ReadTime);
    painter.setPen(QPen(ReadingLineColour, ReadingLineWidth));
    painter.drawLine(QPoint(readingX, ReadingLineTop), QPoint(readingX, ReadingLineBottom));

    // A stop still draws the lines of the samples taken before it, as line-by-line drawing
    // would have done by then, and nothing after it.
    PainterSink sink(painter);
    const bool done = sampleCurves(p, state, yield, &sink, trace);
    sink.finish();
    return done;
}

} // namespace diagram
