/*
 * Does the arithmetic of zooming on plain values and keeps no state between calls: it moves
 * between steps, picks the step that fits a given room, and scales rectangles and style sheets.
 * The two step-fitting functions measure with contentSizeAt(), which goes through scaled(), so the
 * size they test is rounded like the layout.
 */
#include "ui/view/zoom.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ui::view::zoom {

bool isStep(int percent) {
    return std::find(Steps.begin(), Steps.end(), percent) != Steps.end();
}

int stepIn(int percent) {
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.end() ? Steps.back() : *next;
}

int stepOut(int percent) {
    const auto next = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.begin() ? Steps.front() : *(next - 1);
}

// Rounding edges keeps neighbours touching: x = 3, width 3 at 1.5 gives 5 to 9, and a neighbour
// from 6 starts at 9; a width rounded alone would be 5 and overlap it.
QRect scaled(const QRect& layout, qreal scale) {
    const int left = qRound(layout.x() * scale);
    const int top = qRound(layout.y() * scale);
    const int right = qRound((layout.x() + layout.width()) * scale);
    const int bottom = qRound((layout.y() + layout.height()) * scale);
    return QRect(left, top, right - left, bottom - top);
}

QSize contentSizeAt(int percent) {
    return scaled(QRect(QPoint(0, 0), ContentSize), percent / 100.0).size();
}

// With 125 asked for and 1200 × 800 of room, 125 needs a width of 1271, so 110 (1119 × 793) is
// taken.
int fittingStep(int percent, const QSize& room) {
    if (percent <= 100)
        return percent;
    int fitting = 100;
    for (int step : Steps) {
        if (step <= 100 || step > percent)
            continue;
        const QSize content = contentSizeAt(step);
        if (content.width() <= room.width() && content.height() <= room.height())
            fitting = step;
    }
    return fitting;
}

int startingStep(int percent, const QSize& room) {
    int step = fittingStep(percent, room);
    if (room.isEmpty())
        return step;
    const auto fits = [&room](int at) {
        const QSize content = contentSizeAt(at);
        return content.width() <= room.width() && content.height() <= room.height();
    };
    // Stopping at the smallest step also ends the loop when nothing fits, as stepOut() would
    // return that step for ever.
    while (step != Steps.front() && !fits(step))
        step = stepOut(step);
    return step;
}

qreal fitScale(const QSize& available, const QSize& content) {
    if (content.isEmpty() || available.isEmpty())
        return 1.0;
    return std::min(qreal(available.width()) / content.width(),
                    qreal(available.height()) / content.height());
}

QString scaledStyleSheet(const QString& sheet, qreal scale) {
    // Matches a px number only within a font: declaration, so a border's width stays as it is.
    static const QRegularExpression fontSize(QStringLiteral("(font:[^;}]*?)\\b(\\d+)px"));
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& m : fontSize.globalMatch(sheet)) {
        const int size = std::max(1, static_cast<int>(std::floor(m.captured(2).toInt() * scale)));
        result += QStringView(sheet).mid(last, m.capturedStart(2) - last);
        result += QString::number(size);
        last = m.capturedEnd(2);
    }
    result += QStringView(sheet).mid(last);
    return result;
}

} // namespace ui::view::zoom
