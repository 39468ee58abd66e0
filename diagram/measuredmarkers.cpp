#include "diagram/measuredmarkers.h"

#include "diagram/raster.h"

#include <QPainter>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>

namespace diagram {

namespace {

/// Default curve width, chart units; markers grow with wider curves in proportion.
constexpr double DefaultCurveWidth = 2.0;

/// Number of PlotX columns from minute 0 (x = 40) to minute 40 (x = 840).
constexpr int MarkerColumns = ChartWidth - 40 + 1;

/// A raster marker's centre is placed to this fraction of a device pixel in each direction.
constexpr int Phases = 8;

/// Sprite sets kept for later calls: three curve colours at a couple of scales or styles.
constexpr std::size_t CachedSets = 9;

bool insideField(double minutes, double celsius) {
    // Written so that NaN fails every comparison and lands outside.
    return minutes >= MarkerMinutesFirst && minutes <= MarkerMinutesLast &&
           celsius >= MarkerCelsiusLowest && celsius <= MarkerCelsiusHighest;
}

/// Pixels between a sprite's edge and the pixel its marker's centre falls in: the marker's reach
/// and one more.
int spriteMargin(double pixelsPerUnit, double factor) {
    const double reach = (MarkerRadius + MarkerOutlineWidth / 2) * factor * pixelsPerUnit;
    return static_cast<int>(std::ceil(reach)) + 1;
}

/// A sprite's width and height.
int spriteSize(int margin) {
    return 2 * margin + 2;
}

/// Where a marker's sprite goes on a raster: its pixel (0, 0) on raster pixel (left, top), and
/// the eighth of a pixel the centre lies at across and down.
struct Placement {
    int left;
    int top;
    int phaseX;
    int phaseY;
};

/// The centre to the nearest eighth of a pixel, split into pixel and phase.
Placement placement(QPointF point, double pixelsPerUnit, int margin) {
    const double across = std::floor(point.x() * pixelsPerUnit * Phases + 0.5);
    const double down = std::floor(point.y() * pixelsPerUnit * Phases + 0.5);
    const double column = std::floor(across / Phases);
    const double row = std::floor(down / Phases);
    return {static_cast<int>(column) - margin, static_cast<int>(row) - margin,
            static_cast<int>(across - column * Phases), static_cast<int>(down - row * Phases)};
}

/// Paints the markers around centres on painter, in chart units and antialiased: each the dark
/// disc out to the outer edge of its outline, then the disc of its colour out to the outline's
/// inner edge. Two fills draw faster than a stroked circle and cover the same ring.
void paintDiscs(QPainter& painter, std::span<const QPointF> centres, const QColor& colour,
                double factor) {
    const double half = MarkerOutlineWidth * factor / 2;
    const double outer = MarkerRadius * factor + half;
    const double inner = MarkerRadius * factor - half;
    const QColor outline = QColor::fromRgba(MarkerOutlineColour);
    painter.setPen(Qt::NoPen);
    for (const QPointF& centre : centres) {
        painter.setBrush(outline);
        painter.drawEllipse(centre, outer, outer);
        painter.setBrush(colour);
        painter.drawEllipse(centre, inner, inner);
    }
}

/// Qt's multiplication of the four 8-bit channels of x by a / 255, rounded as its raster engine
/// rounds it.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

/// A composed marker pixel laid source-over onto a raster pixel, as Qt's raster engine does.
inline std::uint32_t laid(std::uint32_t source, std::uint32_t target) {
    return source + byteMul(target, 255u - qAlpha(source));
}

/// One antialiased marker as premultiplied pixels of a square, with the columns each row
/// covers: pixels first … last are not transparent, opaqueBegin … opaqueEnd − 1 fully opaque.
struct Sprite {
    struct Row {
        int first = 0;
        int last = -1;
        int opaqueBegin = 0;
        int opaqueEnd = 0;
    };
    std::vector<std::uint32_t> pixels;
    std::vector<Row> rows;
};

/// The sprites of one colour at one scale and size: one per eighth of a pixel of the centre's
/// position across and down, each rendered when first needed. Sprite pixel (0, 0) lies margin
/// pixels left of and above the device pixel the centre falls in.
class SpriteSet {
public:
    SpriteSet(double pixelsPerUnit, double factor, QRgb fill)
        : m_pixelsPerUnit(pixelsPerUnit)
        , m_factor(factor)
        , m_fill(fill) {
        m_margin = spriteMargin(pixelsPerUnit, factor);
        m_size = spriteSize(m_margin);
    }

    bool matches(double pixelsPerUnit, double factor, QRgb fill) const {
        return m_pixelsPerUnit == pixelsPerUnit && m_factor == factor && m_fill == fill;
    }

    int margin() const { return m_margin; }
    int size() const { return m_size; }

    const Sprite& sprite(int phaseX, int phaseY) {
        std::unique_ptr<Sprite>& slot =
            m_sprites[static_cast<std::size_t>(phaseY * Phases + phaseX)];
        if (!slot) {
            slot = render(phaseX, phaseY);
        }
        return *slot;
    }

private:
    std::unique_ptr<Sprite> render(int phaseX, int phaseY) const {
        QImage image(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // Chart units with the centre at (0, 0), as paintMarkers has them on a scaled
            // painter, shifted to the phase.
            painter.setTransform(QTransform(m_pixelsPerUnit, 0, 0, m_pixelsPerUnit,
                                            m_margin + double(phaseX) / Phases,
                                            m_margin + double(phaseY) / Phases));
            const QPointF centre(0, 0);
            paintDiscs(painter, std::span(&centre, 1), QColor::fromRgba(m_fill), m_factor);
        }
        auto sprite = std::make_unique<Sprite>();
        sprite->pixels.resize(static_cast<std::size_t>(m_size) * m_size);
        sprite->rows.resize(static_cast<std::size_t>(m_size));
        for (int y = 0; y < m_size; ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            std::copy(line, line + m_size,
                      sprite->pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_size);
            Sprite::Row& row = sprite->rows[static_cast<std::size_t>(y)];
            const auto* end = line + m_size;
            const auto visible = [](std::uint32_t pixel) { return qAlpha(pixel) != 0; };
            const auto* first = std::find_if(line, end, visible);
            if (first == end) {
                continue; // an empty row: first 0, last −1
            }
            const auto last = std::find_if(std::make_reverse_iterator(end),
                                           std::make_reverse_iterator(first), visible);
            row.first = static_cast<int>(first - line);
            row.last = static_cast<int>(last.base() - line) - 1;
            // The first run of opaque pixels; everything else is blended.
            int x = row.first;
            while (x <= row.last && qAlpha(line[x]) != 255) {
                ++x;
            }
            row.opaqueBegin = x;
            while (x <= row.last && qAlpha(line[x]) == 255) {
                ++x;
            }
            row.opaqueEnd = x;
        }
        return sprite;
    }

    double m_pixelsPerUnit;
    double m_factor;
    QRgb m_fill;
    int m_margin = 0;
    int m_size = 0;
    std::array<std::unique_ptr<Sprite>, Phases * Phases> m_sprites;
};

/// The sprite sets of this thread, the most recently used first.
SpriteSet& spriteSet(double pixelsPerUnit, double factor, QRgb fill) {
    thread_local std::vector<std::unique_ptr<SpriteSet>> sets;
    auto found = std::find_if(sets.begin(), sets.end(), [&](const auto& set) {
        return set->matches(pixelsPerUnit, factor, fill);
    });
    if (found == sets.end()) {
        if (sets.size() == CachedSets) {
            sets.pop_back();
        }
        sets.insert(sets.begin(), std::make_unique<SpriteSet>(pixelsPerUnit, factor, fill));
        return *sets.front();
    }
    std::rotate(sets.begin(), found, found + 1);
    return *sets.front();
}

/// Blends sprite source-over onto a raster of 32-bit pixels (RGB32 or premultiplied ARGB32) with
/// its pixel (0, 0) on raster pixel (left, top), clipped to the raster.
void blend(uchar* bits, qsizetype bytesPerLine, int width, int height, const Sprite& sprite,
           int size, int left, int top) {
    const int rowFirst = std::max(0, -top);
    const int rowEnd = std::min(size, height - top);
    const int clipLeft = -left;             // sprite columns below this are left of the raster
    const int clipRight = width - 1 - left; // and above this right of it
    for (int v = rowFirst; v < rowEnd; ++v) {
        const Sprite::Row& row = sprite.rows[static_cast<std::size_t>(v)];
        const int first = std::max(row.first, clipLeft);
        const int last = std::min(row.last, clipRight);
        if (first > last) {
            continue;
        }
        // From here on sprite column u and raster column left + u, both within their rows.
        auto* target =
            reinterpret_cast<std::uint32_t*>(bits + (top + v) * bytesPerLine) + (left + first);
        const std::uint32_t* source =
            sprite.pixels.data() + static_cast<std::ptrdiff_t>(v) * size + first;
        const int opaqueBegin = std::clamp(row.opaqueBegin, first, last + 1) - first;
        const int opaqueEnd = std::clamp(row.opaqueEnd, first + opaqueBegin, last + 1) - first;
        const int count = last - first + 1;
        for (int u = 0; u < opaqueBegin; ++u) {
            target[u] = source[u] + byteMul(target[u], 255u - qAlpha(source[u]));
        }
        std::copy(source + opaqueBegin, source + opaqueEnd, target + opaqueBegin);
        for (int u = opaqueEnd; u < count; ++u) {
            target[u] = source[u] + byteMul(target[u], 255u - qAlpha(source[u]));
        }
    }
}

/// The markers of one set of series composed once at one raster size and style, to be laid
/// over every redraw's raster: the pixels that are not transparent, in runs along the rows,
/// each run either fully opaque (copied) or partly covered (blended).
class Layer {
public:
    Layer(const QImage& raster, const MeasuredMarkers& markers, const ChartStyle& style)
        : m_size(raster.size())
        , m_style(style)
        , m_series(markers.series) {
        compose();
    }

    bool matches(const QImage& raster, const MeasuredMarkers& markers,
                 const ChartStyle& style) const {
        return raster.size() == m_size && style == m_style &&
               std::equal(markers.series.begin(), markers.series.end(), m_series.begin(),
                          m_series.end(), [](const auto& a, const auto& b) {
                              return a.curve == b.curve && a.points == b.points;
                          });
    }

    /// Lays the markers over raster, of the size the layer was composed for.
    void drawOnto(QImage& raster) const {
        uchar* bits = raster.bits();
        const qsizetype bytesPerLine = raster.bytesPerLine();
        for (const Run& run : m_runs) {
            auto* target = reinterpret_cast<std::uint32_t*>(bits + run.y * bytesPerLine) + run.x;
            const std::uint32_t* source = m_pixels.data() + run.offset;
            if (run.opaque) {
                std::copy(source, source + run.length, target);
                continue;
            }
            for (int u = 0; u < run.length; ++u) {
                target[u] = laid(source[u], target[u]);
            }
        }
    }

    /// The composition as a transparent premultiplied image of the raster's size.
    QImage image() const {
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (const Run& run : m_runs) {
            const std::uint32_t* source = m_pixels.data() + run.offset;
            std::copy(source, source + run.length,
                      reinterpret_cast<std::uint32_t*>(image.scanLine(run.y)) + run.x);
        }
        return image;
    }

private:
    struct Run {
        int y;
        int x;
        int length;
        bool opaque;
        std::size_t offset; ///< of its first pixel in m_pixels
    };

    /// Blends the markers' sprites in their order onto a transparent image of the raster's
    /// size and keeps its runs.
    void compose() {
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const double pixelsPerUnit = static_cast<double>(m_size.width()) / ChartWidth;
        const double factor = markerSizeFactor(m_style);
        uchar* bits = image.bits();
        const qsizetype bytesPerLine = image.bytesPerLine();
        // The columns each row's sprites cover, so that the scan below skips the rest.
        std::vector<int> rowLeft(static_cast<std::size_t>(m_size.height()), m_size.width());
        std::vector<int> rowRight(static_cast<std::size_t>(m_size.height()), -1);
        for (const MeasuredMarkers::Series& series : m_series) {
            if (series.points.empty()) {
                continue;
            }
            SpriteSet& sprites =
                spriteSet(pixelsPerUnit, factor, m_style.colour(series.curve).rgba());
            const int margin = sprites.margin();
            const int size = sprites.size();
            for (const QPointF& point : series.points) {
                const Placement at = placement(point, pixelsPerUnit, margin);
                const int left = at.left;
                const int spriteTop = at.top;
                blend(bits, bytesPerLine, m_size.width(), m_size.height(),
                      sprites.sprite(at.phaseX, at.phaseY), size, left, spriteTop);
                const int from = std::max(left, 0);
                const int to = std::min(left + size - 1, m_size.width() - 1);
                const int rowEnd = std::min(spriteTop + size, m_size.height());
                for (int y = std::max(spriteTop, 0); y < rowEnd; ++y) {
                    const auto index = static_cast<std::size_t>(y);
                    rowLeft[index] = std::min(rowLeft[index], from);
                    rowRight[index] = std::max(rowRight[index], to);
                }
            }
        }
        for (int y = 0; y < m_size.height(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            int x = rowLeft[static_cast<std::size_t>(y)];
            const int right = rowRight[static_cast<std::size_t>(y)];
            while (x <= right) {
                const std::uint32_t alpha = qAlpha(line[x]);
                if (alpha == 0) {
                    ++x;
                    continue;
                }
                const bool opaque = alpha == 255;
                int end = x + 1;
                while (end <= right && qAlpha(line[end]) != 0 &&
                       (qAlpha(line[end]) == 255) == opaque) {
                    ++end;
                }
                m_runs.push_back({y, x, end - x, opaque, m_pixels.size()});
                m_pixels.insert(m_pixels.end(), line + x, line + end);
                x = end;
            }
        }
    }

    QSize m_size;
    ChartStyle m_style;
    std::vector<MeasuredMarkers::Series> m_series;
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_pixels;
};

/// Layers kept for later redraws: the window's chart, a copy at another scale, another style.
constexpr std::size_t CachedLayers = 3;

/// The layer of markers for raster in style, composed when this thread has none for them.
const Layer& layer(const QImage& raster, const MeasuredMarkers& markers, const ChartStyle& style) {
    thread_local std::vector<std::unique_ptr<Layer>> layers;
    auto found = std::find_if(layers.begin(), layers.end(), [&](const auto& one) {
        return one->matches(raster, markers, style);
    });
    if (found == layers.end()) {
        if (layers.size() == CachedLayers) {
            layers.pop_back();
        }
        layers.insert(layers.begin(), std::make_unique<Layer>(raster, markers, style));
        return *layers.front();
    }
    std::rotate(layers.begin(), found, found + 1);
    return *layers.front();
}

} // namespace

double markerSizeFactor(const ChartStyle& style) {
    return std::max(1.0, style.curveWidth / DefaultCurveWidth);
}

bool MeasuredMarkers::empty() const {
    return std::all_of(series.begin(), series.end(),
                       [](const Series& one) { return one.points.empty(); });
}

MeasuredMarkers thinMarkers(std::span<const MarkerInput> inputs) {
    MeasuredMarkers markers;
    extendMarkers(markers, inputs);
    return markers;
}

void extendMarkers(MeasuredMarkers& markers, std::span<const MarkerInput> inputs) {
    const auto pairs = [](const MarkerInput& input) {
        return std::min(input.minutes.size(), input.celsius.size());
    };
    bool resume =
        markers.series.size() == inputs.size() && markers.progress.size() == inputs.size();
    for (std::size_t i = 0; resume && i < inputs.size(); ++i) {
        const MeasuredMarkers::Progress& progress = markers.progress[i];
        resume = markers.series[i].curve == inputs[i].curve &&
                 progress.taken.size() == std::size_t(MarkerColumns) &&
                 progress.read <= pairs(inputs[i]);
    }
    if (!resume) {
        markers = MeasuredMarkers{};
        markers.series.resize(inputs.size());
        markers.progress.resize(inputs.size());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            markers.series[i].curve = inputs[i].curve;
            markers.progress[i].taken.assign(MarkerColumns, false);
        }
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const MarkerInput& input = inputs[i];
        MeasuredMarkers::Series& series = markers.series[i];
        MeasuredMarkers::Progress& progress = markers.progress[i];
        const std::size_t count = pairs(input);
        for (std::size_t k = progress.read; k < count; ++k) {
            const double minutes = input.minutes[k];
            const double celsius = input.celsius[k];
            if (!insideField(minutes, celsius)) {
                ++markers.outside;
                continue;
            }
            ++series.drawn;
            const auto column = static_cast<std::size_t>(PlotX(minutes) - PlotX(0));
            if (!progress.taken[column]) {
                progress.taken[column] = true;
                series.points.emplace_back(chartX(minutes), chartY(celsius));
            }
        }
        progress.read = count;
    }
}

QRect markerPixels(int rasterWidth, QPointF centre, const ChartStyle& style) {
    const double pixelsPerUnit = static_cast<double>(rasterWidth) / ChartWidth;
    const int margin = spriteMargin(pixelsPerUnit, markerSizeFactor(style));
    const Placement at = placement(centre, pixelsPerUnit, margin);
    const int size = spriteSize(margin);
    return {at.left, at.top, size, size};
}

void paintMarkers(QPainter& painter, const MeasuredMarkers& markers, const ChartStyle& style) {
    const double factor = markerSizeFactor(style);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const MeasuredMarkers::Series& series : markers.series) {
        paintDiscs(painter, series.points, style.colour(series.curve), factor);
    }
    painter.restore();
}

void drawMarkers(QImage& raster, const MeasuredMarkers& markers, const ChartStyle& style) {
    if (raster.isNull() || markers.empty()) {
        return;
    }
    const Layer& composed = layer(raster, markers, style);
    const QImage::Format format = raster.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) {
        composed.drawOnto(raster);
        return;
    }
    // Any other format through a painter, in physical pixels whatever device pixel ratio the
    // raster has, as plotDiagram draws.
    const PhysicalPixels physical(raster);
    QPainter painter(&raster);
    painter.drawImage(0, 0, composed.image());
}

void drawMarkers(QImage& raster, const MeasuredMarkers& markers, const ChartStyle& style,
                 const QRect& area) {
    const QRect within = area & raster.rect();
    if (raster.isNull() || within.isEmpty() || markers.empty()) {
        return;
    }
    // The markers that reach into the area, in their order, and the pixels of the area they
    // cover: only those are composed.
    const double pixelsPerUnit = static_cast<double>(raster.width()) / ChartWidth;
    const double factor = markerSizeFactor(style);
    struct Placed {
        std::size_t series;
        Placement at;
    };
    std::vector<Placed> reaching;
    QRect covered;
    for (std::size_t i = 0; i < markers.series.size(); ++i) {
        const MeasuredMarkers::Series& series = markers.series[i];
        if (series.points.empty()) {
            continue;
        }
        const int margin = spriteMargin(pixelsPerUnit, factor);
        const int size = spriteSize(margin);
        for (const QPointF& point : series.points) {
            const Placement at = placement(point, pixelsPerUnit, margin);
            const QRect sprite(at.left, at.top, size, size);
            if (sprite.intersects(within)) {
                reaching.push_back({i, at});
                covered |= sprite & within;
            }
        }
    }
    if (reaching.empty()) {
        return;
    }
    // Composed as Layer composes all of them, on an image of the covered pixels alone: each
    // pixel gets the same sprites in the same order.
    QImage composed(covered.size(), QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    uchar* bits = composed.bits();
    const qsizetype bytesPerLine = composed.bytesPerLine();
    for (std::size_t k = 0; k < reaching.size();) {
        const std::size_t i = reaching[k].series;
        SpriteSet& sprites =
            spriteSet(pixelsPerUnit, factor, style.colour(markers.series[i].curve).rgba());
        for (; k < reaching.size() && reaching[k].series == i; ++k) {
            const Placement& at = reaching[k].at;
            blend(bits, bytesPerLine, covered.width(), covered.height(),
                  sprites.sprite(at.phaseX, at.phaseY), sprites.size(), at.left - covered.left(),
                  at.top - covered.top());
        }
    }
    const QImage::Format format = raster.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        const PhysicalPixels physical(raster);
        QPainter painter(&raster);
        painter.drawImage(covered.topLeft(), composed);
        return;
    }
    // Laid over the raster as Layer::drawOnto lays its runs: transparent pixels left alone,
    // opaque ones copied, the rest blended.
    for (int y = 0; y < covered.height(); ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(composed.constScanLine(y));
        auto* target =
            reinterpret_cast<std::uint32_t*>(raster.scanLine(covered.top() + y)) + covered.left();
        for (int x = 0; x < covered.width(); ++x) {
            const std::uint32_t alpha = qAlpha(source[x]);
            if (alpha == 255) {
                target[x] = source[x];
            } else if (alpha != 0) {
                target[x] = laid(source[x], target[x]);
            }
        }
    }
}

} // namespace diagram
