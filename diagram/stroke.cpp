#include "diagram/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace diagram {

namespace {

/// A mitre reaches at most this many half widths from its corner; beyond that the corner is
/// bevelled. Two half widths allow turns up to 120°.
constexpr double MiterLimit = 2.0;

/// Direction and left normal (the direction turned a quarter turn) of one segment.
struct Segment {
    QPointF direction;
    QPointF normal;
    double length;
};

Segment segment(QPointF from, QPointF to) {
    const QPointF d = to - from;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    const QPointF u = d / length;
    return {u, QPointF(-u.y(), u.x()), length};
}

} // namespace

void strokeOutline(const QPointF* points, int count, double halfWidth,
                   std::vector<QPointF>& outline, std::vector<QPointF>& side, bool flatEnds) {
    const double h = halfWidth;
    // How far the ends reach beyond the first and the last point, in half widths.
    const double reach = flatEnds ? 0.0 : 1.0;
    outline.clear();
    side.clear();

    // The distinct points, kept in side for now.
    for (int i = 0; i < count; ++i) {
        if (side.empty() || points[i] != side.back()) {
            side.push_back(points[i]);
        }
    }
    if (side.size() < 2) {
        if (!side.empty() && !flatEnds) {
            const QPointF c = side.front();
            outline = {c + QPointF(-h, -h), c + QPointF(h, -h), c + QPointF(h, h),
                       c + QPointF(-h, h)};
        }
        side.clear();
        return;
    }
    // The left side (along +normal) goes into outline forwards, the right side into the tail of
    // side, which is appended backwards at the end.
    const std::size_t n = side.size();
    const auto at = [&side](std::size_t i) { return side[i]; };

    Segment previous = segment(at(0), at(1));
    outline.push_back(at(0) + (previous.normal - previous.direction * reach) * h);
    side.push_back(at(0) + (-previous.normal - previous.direction * reach) * h);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const QPointF p = at(i);
        const Segment next = segment(p, at(i + 1));
        // turn > 0: the polyline bends towards +normal, so the left side is the inner one.
        const double turn = previous.direction.x() * next.direction.y() -
                            previous.direction.y() * next.direction.x();
        const double onePlusCos =
            1.0 + (previous.normal.x() * next.normal.x() + previous.normal.y() * next.normal.y());
        // Where the two offset edges on the left meet; the right ones meet at p − miter.
        const QPointF miter =
            onePlusCos > 1e-12 ? (previous.normal + next.normal) * (h / onePlusCos) : QPointF(0, 0);
        // The outer corner takes the mitre while it stays within the limit; the inner corner
        // the meeting point while it lies on both segments, otherwise a detour through p, which
        // the winding rule fills over.
        const bool miterFits = onePlusCos >= 2.0 / (MiterLimit * MiterLimit);
        const bool innerFits = onePlusCos > 1e-12 && h * std::abs(turn) / onePlusCos <=
                                                         std::min(previous.length, next.length);
        const auto corner = [&](std::vector<QPointF>& edge, double sign, bool inner) {
            const QPointF before = p + previous.normal * (sign * h);
            const QPointF after = p + next.normal * (sign * h);
            if (inner ? innerFits : miterFits) {
                edge.push_back(p + miter * sign);
            } else if (inner) {
                edge.insert(edge.end(), {before, p, after});
            } else {
                edge.insert(edge.end(), {before, after});
            }
        };
        corner(outline, +1.0, turn > 0);
        corner(side, -1.0, turn < 0);
        previous = next;
    }
    outline.push_back(at(n - 1) + (previous.normal + previous.direction * reach) * h);
    side.push_back(at(n - 1) + (-previous.normal + previous.direction * reach) * h);

    outline.insert(outline.end(), side.rbegin(), side.rend() - static_cast<std::ptrdiff_t>(n));
    side.clear();
}

} // namespace diagram
