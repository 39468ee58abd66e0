// The outline of a wide polyline, for filling it in one pass instead of stroking it.
#pragma once

#include <QPointF>

#include <vector>

namespace diagram {

/// Builds the outline of the polyline points[0 … count − 1] drawn with a pen 2 · halfWidth wide,
/// square caps and mitred joins (bevelled where the mitre would reach further than 2 · halfWidth
/// from the corner, as SVG and PDF limit mitres), as one closed polygon to be filled with the
/// non-zero winding rule: the covered area is that of QPainter::drawPolyline with a pen of
/// Qt::SquareCap and Qt::SvgMiterJoin. Consecutive equal points count once; a single point gives
/// the square a zero-length square-capped line covers. outline receives the polygon; side is
/// scratch space. Both keep their capacity between calls. With flatEnds the line ends where its
/// first and last points are (Qt::FlatCap, the ends of a dash), and a single point covers nothing.
void strokeOutline(const QPointF* points, int count, double halfWidth,
                   std::vector<QPointF>& outline, std::vector<QPointF>& side,
                   bool flatEnds = false);

} // namespace diagram
