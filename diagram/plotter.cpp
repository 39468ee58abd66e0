#include "diagram/plotter.h"

#include "diagram/paintedarea.h"
#include "diagram/raster.h"
#include "diagram/stroke.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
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
// Presentation mode: a grey of 4.5 : 1 against white, a grid of 1.9 : 1, and curves 3 pixels
// wide on a screen of 768 rows.
const QColor PresentationBlackColour(118, 118, 118);
const QColor PresentationGridColour(190, 190, 190);
constexpr double PresentationCurvePixels = 3.0;
constexpr double PresentationRows = 768.0;
const QColor MixFirstColour(255, 0, 0);  // red
const QColor CoolFirstColour(0, 0, 255); // blue

constexpr int ReadingLineWidth = 1;
constexpr int CurveWidth = 2;

/// Room for the pen moves of one curve: its start and 801 samples.
constexpr std::size_t SamplesPerCurveHint = 802;

/// The curves' line patterns in pen widths: dash, gap, dash, gap …
constexpr std::array<double, 2> MixFirstPattern{4.0, 2.0};
constexpr std::array<double, 2> CoolFirstPattern{1.0, 2.0};

/// Line segments at least in one filled piece of a curve on a raster.
constexpr std::size_t SegmentsPerPiece = 32;

/// Round half to even (the default rounding mode), as a 64-bit integer.
long long roundHalfEven(long double value) {
    return std::llrint(value);
}

// The pixel mapping in two steps: the offsets 20 · t and 4 · T, formed in extended precision,
// then the pixel (rounded half to even) or the unrounded position in chart units.
long double columnOffset(long double minutes) {
    return 20.0L * minutes;
}
long double rowOffset(long double celsius) {
    return 4.0L * celsius;
}
int pixelColumn(long double offset) {
    return 40 + static_cast<int>(roundHalfEven(offset));
}
int pixelRow(long double offset) {
    return 410 - static_cast<int>(roundHalfEven(offset));
}
double unitsColumn(long double offset) {
    return static_cast<double>(40.0L + offset);
}
double unitsRow(long double offset) {
    return static_cast<double>(410.0L - offset);
}

/// One sample of a curve: the time its column stands for and its temperature.
struct Sample {
    long double minutes;
    long double celsius;
};

/// Runs one curve: moves the pen to its start, then, for every sample time t = 0, 0.05, … while
/// t < 40, yields, lets law compute and store the sample and hands the line end to sink.
/// Returns false when the yield hook asked to stop.
template <typename Law>
bool sampleCurve(Curve curve, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield, CurveSink* sink, PlotTrace* trace, Law law) {
    if (sink) {
        sink->moveTo(curve, QPoint(PlotX(0), PlotY(p.CoffeeTemp)),
                     QPointF(chartX(0), chartY(p.CoffeeTemp)));
    }
    int sample = 0;
    state.SampleTime = 0;
    do {
        if (yield && yield()) {
            return false;
        }
        const Sample s = law(sample, state.SampleTime);
        if (sink) {
            const long double across = columnOffset(s.minutes);
            const long double down = rowOffset(s.celsius);
            sink->lineTo(curve, sample, QPoint(pixelColumn(across), pixelRow(down)),
                         QPointF(unitsColumn(across), unitsRow(down)),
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

    void moveTo(Curve curve, QPoint start, QPointF) override {
        finish();
        m_colour = curveColour(curve);
        m_position = start;
    }

    void lineTo(Curve, int, QPoint end, QPointF, double) override {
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

/// Where a curve on a raster may be cut into pieces filled each in its own strip of pixel
/// columns, the strip of a piece running from the column of its first vertex to that of its
/// last. Each piece is stroked overlap() vertices beyond both ends; a cut at vertex v is safe
/// when, within those vertices, the curve runs smoothly to the right far enough that the
/// piece's square ends and the mitres it leaves out stay outside the strip, and every vertex
/// further away keeps a mitre's reach (two half widths) from the cut. Positions in device
/// pixels; unit is the number of pixels per chart unit.
class PieceCuts {
public:
    PieceCuts(const std::vector<QPointF>& points, double halfWidth, double unit,
              std::vector<double>& farRight)
        : m_points(points)
        , m_endReach(1.2 * halfWidth + 1.0)
        , m_miterReach(2.0 * halfWidth + 1.0)
        , m_overlap(
              std::max<std::size_t>(2, static_cast<std::size_t>(std::ceil(m_endReach / unit))))
        , m_farRight(farRight) {
        // m_farRight[i]: the leftmost x of the vertices i … n − 1.
        m_farRight.resize(points.size());
        double x = std::numeric_limits<double>::infinity();
        for (std::size_t i = points.size(); i-- > 0;) {
            x = std::min(x, points[i].x());
            m_farRight[i] = x;
        }
    }

    std::size_t overlap() const { return m_overlap; }

    /// The first safe cut at or after vertex v, or a number ≥ the vertex count when there is
    /// none. Calls must come with growing v.
    std::size_t next(std::size_t v) {
        const std::size_t e = m_overlap;
        for (; v + e + 1 < m_points.size(); ++v) {
            if (v < e + 1) {
                continue;
            }
            while (m_scanned + e < v) { // fold in the vertices 0 … v − e − 1
                m_farLeft = std::max(m_farLeft, m_points[m_scanned++].x());
            }
            if (safe(v)) {
                return v;
            }
        }
        return m_points.size();
    }

private:
    bool safe(std::size_t v) const {
        const std::size_t e = m_overlap;
        const double x = m_points[v].x();
        if (m_farLeft > x - m_miterReach || m_farRight[v + e + 1] < x + m_miterReach ||
            x - m_points[v - e].x() < m_endReach || m_points[v + e].x() - x < m_endReach) {
            return false;
        }
        // Every step from vertex v − e − 1 to v + e + 1 goes right, each turn less than ~11°.
        for (std::size_t j = v - e - 1; j < v + e; ++j) {
            const QPointF a = m_points[j + 1] - m_points[j];
            const QPointF b = m_points[j + 2] - m_points[j + 1];
            const double cross = a.x() * b.y() - a.y() * b.x();
            const double dot = a.x() * b.x() + a.y() * b.y();
            if (a.x() <= 0 || b.x() <= 0 || std::abs(cross) > 0.2 * dot) {
                return false;
            }
        }
        return true;
    }

    const std::vector<QPointF>& m_points;
    double m_endReach;
    double m_miterReach;
    std::size_t m_overlap;
    std::vector<double>& m_farRight;
    double m_farLeft = -std::numeric_limits<double>::infinity();
    std::size_t m_scanned = 0;
};

} // namespace

QColor curveColour(Curve curve) {
    return ChartStyle{}.colour(curve);
}

std::span<const double> curvePattern(Curve curve) {
    switch (curve) {
    case Curve::Black:
        break;
    case Curve::MixFirst:
        return MixFirstPattern;
    case Curve::CoolFirst:
        return CoolFirstPattern;
    }
    return {};
}

std::vector<double> ChartStyle::dashes(Curve curve) const {
    std::vector<double> lengths;
    if (!patterned)
        return lengths;
    for (const double pens : curvePattern(curve))
        lengths.push_back(pens * curveWidth);
    return lengths;
}

QColor ChartStyle::colour(Curve curve) const {
    switch (curve) {
    case Curve::Black:
        return blackCurve;
    case Curve::MixFirst:
        return MixFirstColour;
    case Curve::CoolFirst:
        break;
    }
    return CoolFirstColour;
}

ChartStyle presentationStyle(int screenRows, double pixelsPerUnit) {
    ChartStyle style;
    if (pixelsPerUnit <= 0)
        return style;
    const double pixels = PresentationCurvePixels * screenRows / PresentationRows;
    style.curveWidth = std::max(style.curveWidth, pixels / pixelsPerUnit);
    style.readingLineWidth = std::max(style.readingLineWidth, style.curveWidth / 2);
    style.blackCurve = PresentationBlackColour;
    style.grid = PresentationGridColour;
    style.patterned = true;
    return style;
}

CurvePainter::CurvePainter(QPainter& painter, const ChartStyle& style, PaintedArea* painted)
    : m_painter(painter)
    , m_style(style)
    , m_painted(painted) {
    m_points.reserve(SamplesPerCurveHint);
}

CurvePainter::~CurvePainter() {
    finish();
}

void CurvePainter::moveTo(Curve curve, QPoint, QPointF position) {
    finish();
    m_curve = curve;
    m_points.push_back(position);
}

void CurvePainter::lineTo(Curve, int, QPoint, QPointF position, double) {
    m_points.push_back(position);
}

void CurvePainter::finish() {
    if (m_points.size() >= 2) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        const QPaintEngine* engine = m_painter.paintEngine();
        if (engine != nullptr && engine->type() == QPaintEngine::Raster) {
            fillOnRaster();
        } else {
            // Vector devices keep each curve one stroked polyline; their mitre limit is the
            // one strokeOutline() keeps to. A pattern goes with the pen (SVG's
            // stroke-dasharray, PDF's dash array), in pen widths.
            m_painter.setBrush(Qt::NoBrush);
            QPen pen(m_style.colour(m_curve), m_style.curveWidth, Qt::SolidLine, Qt::SquareCap,
                     Qt::SvgMiterJoin);
            if (m_style.patterned && !curvePattern(m_curve).empty()) {
                const std::span<const double> pattern = curvePattern(m_curve);
                pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
                pen.setCapStyle(Qt::FlatCap);
            }
            m_painter.setPen(pen);
            m_painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
        }
        m_painter.restore();
    }
    m_points.clear();
}

void CurvePainter::fillOnRaster() {
    // Qt's stroker spends most of a redraw on the joins of 800 short segments, and its scan
    // converter slows down with the number of edges in a pixel row, which a long flat curve
    // makes large. So the curve's outline is filled in pieces of a few samples, each clipped
    // to its own strip of whole pixel columns: every pixel is covered by exactly one piece,
    // with the coverage one fill of the whole outline gives it.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_style.colour(m_curve));
    const QTransform toDevice = m_painter.combinedTransform();
    const bool dashed = !m_style.dashes(m_curve).empty();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 ||
        !qFuzzyCompare(toDevice.m11(), toDevice.m22())) {
        // Turned, sheared or stretched unevenly: one piece, or its dashes, in chart units.
        if (dashed)
            fillDashes(m_points, 1.0, QRect());
        else
            fillPiece(m_points.data(), m_points.size(), m_style.curveWidth / 2.0, QRect());
        return;
    }

    // In device pixels from here on.
    const double unit = toDevice.m11();
    const std::size_t n = m_points.size();
    m_device.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_device[i] = toDevice.map(m_points[i]);
    }
    m_painter.setWorldTransform(QTransform());
    m_painter.setViewTransformEnabled(false);
    const double h = m_style.curveWidth / 2.0 * unit;
    PieceCuts cuts(m_device, h, unit, m_farRight);
    const std::size_t overlap = cuts.overlap();

    const int farOut = 1 << 24; // the open ends of the first and the last strip
    const bool clipped = m_painter.hasClipping();
    // A strip wholly outside the painter's clip (the columns of a moved reading line) would
    // draw nothing: its piece is not even stroked.
    const QRect clipBounds = clipped ? m_painter.clipBoundingRect().toAlignedRect()
                                     : QRect(QPoint(-farOut, -farOut), QPoint(farOut, farOut));
    if (dashed) {
        // Dashes are short and lie side by side: each one is its own piece, without a strip.
        fillDashes(m_device, unit, clipped ? clipBounds : QRect());
        return;
    }
    std::size_t first = 0;
    int stripLeft = -farOut;
    while (true) {
        const std::size_t cut = cuts.next(first + SegmentsPerPiece);
        const bool last = cut >= n;
        const std::size_t from = first >= overlap ? first - overlap : 0;
        const std::size_t to = last ? n - 1 : cut + overlap;
        if (first == 0 && last) {
            fillPiece(m_device.data(), n, h, QRect());
            return;
        }
        const int stripRight = last ? farOut : qRound(m_device[cut].x());
        const QRect strip(QPoint(stripLeft, -farOut), QPoint(stripRight - 1, farOut));
        if (!clipped) {
            m_painter.setClipRect(strip, Qt::ReplaceClip);
            fillPiece(m_device.data() + from, to - from + 1, h, strip);
        } else if (stripRight - 1 >= clipBounds.left() && stripLeft <= clipBounds.right()) {
            m_painter.save();
            m_painter.setClipRect(strip, Qt::IntersectClip);
            fillPiece(m_device.data() + from, to - from + 1, h, strip);
            m_painter.restore();
        }
        if (last) {
            return;
        }
        first = cut;
        stripLeft = stripRight;
    }
}

void CurvePainter::fillDashes(const std::vector<QPointF>& points, double unit,
                              const QRect& within) {
    std::vector<double> pattern = m_style.dashes(m_curve);
    double period = 0;
    for (double& length : pattern) {
        length *= unit;
        period += length;
    }
    const double h = m_style.curveWidth / 2.0 * unit;
    if (points.empty() || !(period > 0)) {
        fillPiece(points.data(), points.size(), h, QRect());
        return;
    }
    const auto fillDash = [&] {
        if (m_dash.size() < 2)
            return;
        if (!within.isNull()) {
            // Only a dash that reaches into the clip is filled.
            double left = m_dash.front().x();
            double right = left;
            double top = m_dash.front().y();
            double bottom = top;
            for (const QPointF& point : m_dash) {
                left = std::min(left, point.x());
                right = std::max(right, point.x());
                top = std::min(top, point.y());
                bottom = std::max(bottom, point.y());
            }
            const QRectF reach = QRectF(QPointF(left, top), QPointF(right, bottom))
                                     .adjusted(-h - 1, -h - 1, h + 1, h + 1);
            if (!reach.intersects(QRectF(within)))
                return;
        }
        fillPiece(m_dash.data(), m_dash.size(), h, QRect(), true);
    };

    // Walks along the curve: left is what remains of the pattern's current length.
    std::size_t entry = 0;
    bool on = true;
    double left = pattern[0];
    m_dash.clear();
    m_dash.push_back(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF from = points[i - 1];
        const QPointF step = points[i] - from;
        const double length = std::sqrt(step.x() * step.x() + step.y() * step.y());
        if (!(length > 0))
            continue;
        double done = 0;
        while (length - done > left) {
            done += left;
            m_dash.push_back(from + step * (done / length));
            if (on) {
                fillDash();
                m_dash.clear();
            }
            on = !on;
            entry = (entry + 1) % pattern.size();
            left = pattern[entry];
        }
        left -= length - done;
        if (on)
            m_dash.push_back(points[i]);
    }
    if (on)
        fillDash();
    m_dash.clear();
}

void CurvePainter::fillPiece(const QPointF* points, std::size_t count, double halfWidth,
                             const QRect& strip, bool flatEnds) {
    strokeOutline(points, static_cast<int>(count), halfWidth, m_outline, m_scratch, flatEnds);
    m_painter.drawPolygon(m_outline.data(), static_cast<int>(m_outline.size()), Qt::WindingFill);
    if (m_painted != nullptr && !m_outline.empty()) {
        // The outline's bounds in device pixels, a pixel more on every side for the
        // antialiased edge, within the piece's strip.
        double left = m_outline.front().x();
        double right = left;
        double top = m_outline.front().y();
        double bottom = top;
        for (const QPointF& point : m_outline) {
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
        const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
        QRect pixels =
            m_painter.combinedTransform().mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (!strip.isNull())
            pixels = pixels.intersected(strip);
        m_painted->addPiece(pixels);
    }
}

int PlotX(long double minutes) {
    return pixelColumn(columnOffset(minutes));
}

int PlotY(long double celsius) {
    return pixelRow(rowOffset(celsius));
}

double chartX(long double minutes) {
    return unitsColumn(columnOffset(minutes));
}

double chartY(long double celsius) {
    return unitsRow(rowOffset(celsius));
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
            return Sample{t, celsius};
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
            return Sample{t, celsius};
        });
    if (!mixFirstDone) {
        return false;
    }

    // Cooled first, milk poured in at the mixing time. A mixed sample is drawn one step to the
    // left of its own time, so the drop at the moment of mixing stands vertically on the column
    // of the last unmixed sample.
    return sampleCurve(Curve::CoolFirst, p, state, yield, sink, trace, [&](int sample, double t) {
        long double celsius = 0;
        long double minutes = t;
        if (t >= p.MixTime) {
            if (trace && trace->firstMixedSample < 0) {
                trace->firstMixedSample = sample;
            }
            state.MixtureExcess = model::mixtureExcess(p, state.MixTimeBlackTemp);
            celsius = room + std::exp(-k * (t - mixTime)) * state.MixtureExcess;
            minutes = t - SampleStep;
        } else {
            celsius = model::coolingLaw(room, coffee, k, t);
        }
        state.Readouts.CoolFirstTemp = static_cast<double>(celsius);
        return Sample{minutes, celsius};
    });
}

bool paintPlot(QPainter& painter, const model::CoolingParameters& p, PlotState& state,
               const YieldHook& yield, PlotTrace* trace) {
    return paintPlot(painter, p, state, ChartStyle{}, yield, trace);
}

namespace {

/// The reading line at minutes in chart units: readingLineWidth wide, centred on its column, from
/// the top of the plot to the time axis.
QRectF readingLineRect(long double minutes, const ChartStyle& style) {
    const double width = style.readingLineWidth;
    return QRectF(PlotX(minutes) + (ReadingLineWidth - width) / 2, ReadingLineTop, width,
                  ReadingLineBottom - ReadingLineTop + 1);
}

/// paintPlot, telling painted (when given) which device pixels it covered.
bool paintPlotRecorded(QPainter& painter, const model::CoolingParameters& p, PlotState& state,
                       const ChartStyle& style, const YieldHook& yield, PlotTrace* trace,
                       PaintedArea* painted) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF line = readingLineRect(p.ReadTime, style);
    painter.fillRect(line, ReadingLineColour);
    if (painted != nullptr) {
        painted->addBlock(
            painter.combinedTransform().mapRect(line).toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    painter.restore();

    CurvePainter sink(painter, style, painted);
    const bool done = sampleCurves(p, state, yield, &sink, trace);
    sink.finish();
    return done;
}

} // namespace

bool paintPlot(QPainter& painter, const model::CoolingParameters& p, PlotState& state,
               const ChartStyle& style, const YieldHook& yield, PlotTrace* trace) {
    return paintPlotRecorded(painter, p, state, style, yield, trace, nullptr);
}

bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield, PlotTrace* trace) {
    return plotDiagram(raster, p, state, ChartStyle{}, yield, trace);
}

namespace {

/// plotDiagram's drawing on a painter of a raster rasterWidth physical pixels wide, without a
/// transform; a clip the painter has limits it.
bool plotOnRaster(QPainter& painter, int rasterWidth, const model::CoolingParameters& p,
                  PlotState& state, const ChartStyle& style, const YieldHook& yield,
                  PlotTrace* trace, PaintedArea* painted) {
    if (rasterWidth != ChartWidth || style != ChartStyle{}) {
        // Any other scale or style: the same chart in chart units on a scaled painter.
        const qreal scale = static_cast<qreal>(rasterWidth) / ChartWidth;
        painter.scale(scale, scale);
        return paintPlotRecorded(painter, p, state, style, yield, trace, painted);
    }

    // 100 %: aliased lines on the pixel mapping, batched. Put back in full each time: a
    // single copy of 1.5 MB.
    if (painted != nullptr)
        painted->markEverywhere();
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

} // namespace

bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const ChartStyle& style, const YieldHook& yield, PlotTrace* trace,
                 PaintedArea* painted) {
    if (raster.isNull()) {
        return sampleCurves(p, state, yield, nullptr, trace);
    }
    const PhysicalPixels physical(raster);
    QPainter painter(&raster);
    return plotOnRaster(painter, raster.width(), p, state, style, yield, trace, painted);
}

QRect readingLineColumns(const QImage& raster, long double minutes, const ChartStyle& style) {
    const double scale = static_cast<double>(raster.width()) / ChartWidth;
    // The line as the antialiased chart fills it, at least the one unit wide column the aliased
    // chart draws.
    const QRectF line = readingLineRect(minutes, style);
    const double left = line.left();
    const double right = left + std::max<double>(line.width(), ReadingLineWidth);
    // A column more on either side, for rounding and for antialiased edges.
    const int from = static_cast<int>(std::floor(left * scale)) - 1;
    const int to = static_cast<int>(std::ceil(right * scale)) + 1;
    return QRect(QPoint(from, 0), QPoint(to - 1, raster.height() - 1)).intersected(raster.rect());
}

bool plotDiagramColumns(QImage& raster, const QImage& background, const QRegion& columns,
                        const model::CoolingParameters& p, PlotState& state,
                        const ChartStyle& style, const YieldHook& yield, PaintedArea* painted) {
    if (raster.isNull() || raster.size() != background.size()) {
        return sampleCurves(p, state, yield, nullptr, nullptr);
    }
    if (painted != nullptr)
        painted->addBlock(columns.boundingRect());
    const PhysicalPixels physical(raster);
    QPainter painter(&raster);
    // Only the background's pixels in the columns, then the chart drawn as plotDiagram draws it
    // with everything outside the columns cut off.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : columns) {
        painter.drawImage(r.topLeft(), background, r);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRegion(columns);
    // Within the columns the curves cover no more than the full chart of these parameters did.
    return plotOnRaster(painter, raster.width(), p, state, style, yield, nullptr, nullptr);
}

} // namespace diagram
