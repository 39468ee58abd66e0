// Shared helpers of the chart command tests: slider settings, the box texts a table must hold,
// readers for the tab-separated and CSV tables, the 100 % chart to compare pictures with, and
// the poppler tools that look into PDF files.
#pragma once

#include "diagram/background.h"
#include "diagram/plotter.h"
#include "model/cooling.h"
#include "model/numbertext.h"
#include "tests/common/tablereader.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/chartcommands/documentparts.h"

#include <QByteArray>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(model::SliderPositions)
Q_DECLARE_METATYPE(ui::chartcommands::ChartCommands::Format)

namespace chartcommandstest {

/// Slider settings worth a check each: the start values and settings at the ends of the ranges.
inline std::vector<std::pair<const char*, model::SliderPositions>> settings() {
    std::vector<std::pair<const char*, model::SliderPositions>> result;
    result.emplace_back("start values", model::SliderPositions{});
    model::SliderPositions s;
    s.mixTime = 0;
    s.readTime = 0;
    result.emplace_back("mixing and reading at minute 0", s);
    s = {};
    s.mixTime = 400;
    s.milkFraction = 8000;
    s.readTime = 400;
    result.emplace_back("mixing and reading at minute 40, 80 % milk", s);
    s = {};
    s.coffeeTemp = 50;
    s.milkTemp = 100;
    s.roomTemp = 40;
    s.coolingCoeff = 9000;
    s.mixTime = 377;
    s.readTime = 123;
    result.emplace_back("milk warmer than the room, fastest cooling", s);
    s = {};
    s.roomTemp = 0;
    s.milkTemp = 0;
    s.coolingCoeff = 200;
    s.milkFraction = 1;
    s.mixTime = 2;
    s.readTime = 399;
    result.emplace_back("cold room, slowest cooling", s);
    return result;
}

/// One data row per setting, in a column "positions".
inline void addSettingRows() {
    QTest::addColumn<model::SliderPositions>("positions");
    for (const auto& [name, positions] : settings())
        QTest::newRow(name) << positions;
}

/// The decimal separator of the boxes in this run (a comma in the German run).
inline std::string separator() {
    return QLocale::system().decimalPoint().toStdString();
}

/// Counts the calls of the positions function a ChartCommands is given.
struct PositionsProbe {
    model::SliderPositions positions;
    int calls = 0;

    ui::chartcommands::ChartCommands::PositionsSource source() {
        return [this] {
            ++calls;
            return positions;
        };
    }

    /// The snapshot of the positions, taken when the command asks for it (as printing does).
    ui::chartcommands::SnapshotSource snapshotSource() {
        return [this] {
            ++calls;
            return ui::chartcommands::snapshotOf(positions, ",");
        };
    }
};

/// Collects the failures a ChartCommands reports instead of showing message boxes.
struct ErrorProbe {
    QStringList titles;
    QStringList messages;

    ui::chartcommands::ChartCommands::ErrorReport report() {
        return [this](const QString& title, const QString& message) {
            titles << title;
            messages << message;
        };
    }
};

// ---------------------------------------------------------------------------------------------
// Tables

using Records = QList<QStringList>;

/// Splits lines ending in lineEnd; a last line without one is marked.
inline QStringList splitLines(const QString& text, const QString& lineEnd) {
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    else
        lines << QStringLiteral("<missing line end>");
    return lines;
}

inline Records toRecords(const tablereader::Records& read) {
    Records records;
    for (const tablereader::Fields& fields : read) {
        QStringList list;
        for (const std::string& field : fields)
            list << QString::fromStdString(field);
        records << list;
    }
    return records;
}

inline Records parseTabSeparated(const QString& text) {
    return toRecords(tablereader::parseTabSeparated(text.toStdString()));
}

/// A strict RFC 4180 reader of UTF-8 text: records end in CRLF, quoted fields may hold anything
/// with quotes doubled. A malformed text gives one record naming the fault.
inline Records parseCsv(const QByteArray& utf8, char separator) {
    return toRecords(tablereader::parseCsv(utf8.toStdString(), separator));
}

inline QStringList toStrings(const auto& texts) {
    QStringList result;
    for (const std::string& t : texts)
        result << QString::fromStdString(t);
    return result;
}

/// Edit7 … Edit10 with the reading-time slider at readTime, through the model directly.
inline QStringList boxReadouts(model::SliderPositions positions, int readTime,
                               const std::string& sep) {
    positions.readTime = readTime;
    const model::CoolingParameters p = model::parametersFromPositions(positions);
    return toStrings(model::readoutTexts(p.ReadTime, model::computeReadouts(p).readouts, sep));
}

/// Edit1 … Edit6 for positions.
inline QStringList boxParameters(const model::SliderPositions& positions, const std::string& sep) {
    return toStrings(model::parameterTexts(model::parametersFromPositions(positions), sep));
}

/// Checks a parsed table: the column header in the first record, then 401 rows, one per
/// reading-time position: the readout boxes at that position, followed by the six parameter
/// boxes as constant columns.
inline void verifyTable(const Records& records, const model::SliderPositions& positions,
                        const std::string& sep) {
    QCOMPARE(records.size(), 1 + 401);
    const QString degrees = QStringLiteral(" [\u00b0C]");
    QCOMPARE(records[0],
             QStringList({QStringLiteral("Zeit [min]"), QStringLiteral("Kaffee schwarz") + degrees,
                          QStringLiteral("sofort gemischt") + degrees,
                          QStringLiteral("sp\u00e4ter gemischt") + degrees,
                          QStringLiteral("Start-Temperatur Kaffee (schwarz)") + degrees,
                          QStringLiteral("Milchtemperatur") + degrees,
                          QStringLiteral("Raumtemperatur") + degrees,
                          QStringLiteral("Zeitpunkt der Mischung [min]"),
                          QStringLiteral("Milchanteil [%]"),
                          QStringLiteral("Abk\u00fchlungskoeffizient [1/min]")}));
    const QStringList parameters = boxParameters(positions, sep);
    for (int position = 0; position <= 400; ++position)
        QCOMPARE(records[1 + position], boxReadouts(positions, position, sep) + parameters);
}

// ---------------------------------------------------------------------------------------------
// Pictures

/// A picture handed out: the chart and the band with its legend and settings line below it, in
/// chart units; copied and saved pictures have twice that many pixels.
inline const QSize DocumentSize{ui::chartcommands::parts::DocumentWidth,
                                ui::chartcommands::parts::DocumentHeight};
inline const QSize PictureSize = DocumentSize * 2;

/// The legend's and the settings line's texts for these positions.
inline QStringList captionTexts(const model::SliderPositions& positions, const std::string& sep) {
    QStringList texts;
    for (const model::Curve& curve : model::Curves)
        texts << QString::fromStdString(model::legendText(curve));
    texts << QString::fromStdString(
        model::settingsLine(model::parametersFromPositions(positions), sep));
    return texts;
}

inline constexpr QRgb Ink = 0xff000000;
inline constexpr QRgb ReadingGrey = 0xff808080;
inline constexpr QRgb Silver = 0xffc0c0c0;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Blue = 0xff0000ff;

/// The 840 × 440 chart a redraw of these positions composes on the window.
inline QImage windowChart(const model::SliderPositions& positions) {
    QImage raster = diagram::chartBackground();
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions(positions), state);
    return raster;
}

inline bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

/// Whether image has a pixel within tolerance of colour in the square of radius r around (x, y).
inline bool hasColourNear(const QImage& image, int x, int y, int r, QRgb colour, int tolerance) {
    for (int yy = std::max(0, y - r); yy <= std::min(image.height() - 1, y + r); ++yy) {
        for (int xx = std::max(0, x - r); xx <= std::min(image.width() - 1, x + r); ++xx) {
            if (near(image.pixel(xx, yy), colour, tolerance))
                return true;
        }
    }
    return false;
}

/// Compares where the three curves lie in a picture of the chart with where they lie on the
/// 100 % chart. The picture shows chart unit (u, v) at pixel origin + scale · (u, v).
///
/// Forwards: every pixel of the chart in a curve's colour must have, within radius pixels of its
/// place in the picture, a pixel of nearly that colour or of a curve drawn later, which may
/// cover it (red and blue cover silver, blue covers red).
///
/// Backwards: every pixel of exactly a curve's colour in the picture must have a pixel of that
/// colour on the chart within radius / scale + 2 units. The smooth curves join their lines with
/// mitres, which reach up to two pen widths beyond a sharp turn such as the top of a drop, where
/// the 100 % chart ends square.
///
/// Both ways leave out the surroundings of the chart's black ink, whose smoothed letters pass
/// through every grey, silver too. Returns the first mismatch, or an empty string.
inline QString compareCurves(const QImage& picture, QPointF origin, qreal scale,
                             const QImage& chart, int radius, int tolerance = 40) {
    const QRgb curves[] = {Silver, Red, Blue}; // in drawing order
    for (int v = 0; v < chart.height(); ++v) {
        for (int u = 0; u < chart.width(); ++u) {
            const QRgb* colour = std::find(std::begin(curves), std::end(curves), chart.pixel(u, v));
            if (colour == std::end(curves) || hasColourNear(chart, u, v, 2, Ink, 0))
                continue;
            const int x = qFloor(origin.x() + scale * (u + 0.5));
            const int y = qFloor(origin.y() + scale * (v + 0.5));
            bool found = false;
            for (const QRgb* c = colour; c != std::end(curves) && !found; ++c)
                found = hasColourNear(picture, x, y, radius, *c, c == colour ? tolerance : 0);
            if (!found)
                return QStringLiteral("chart pixel (%1, %2) of %3 missing near (%4, %5)")
                    .arg(u)
                    .arg(v)
                    .arg(*colour, 8, 16)
                    .arg(x)
                    .arg(y);
        }
    }

    const int back = static_cast<int>(radius / scale) + 2;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (std::find(std::begin(curves), std::end(curves), colour) == std::end(curves))
                continue;
            const int u = qFloor((x + 0.5 - origin.x()) / scale);
            const int v = qFloor((y + 0.5 - origin.y()) / scale);
            if (u < 0 || v < 0 || u >= chart.width() || v >= chart.height())
                continue;
            if (hasColourNear(chart, u, v, back, Ink, 0))
                continue;
            if (!hasColourNear(chart, u, v, back, colour, 0))
                return QStringLiteral("picture pixel (%1, %2) of %3 has no chart pixel near "
                                      "(%4, %5)")
                    .arg(x)
                    .arg(y)
                    .arg(colour, 8, 16)
                    .arg(u)
                    .arg(v);
        }
    }
    return {};
}

/// Pixels of exactly colour in image.
inline int countColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

inline QString runTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QStringLiteral("<failed: %1 %2: %3>")
            .arg(tool, arguments.join(QLatin1Char(' ')),
                 QString::fromLocal8Bit(process.readAllStandardError()));
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    return output.isNull() ? QStringLiteral("") : output;
}

/// The images pdfimages lists in a PDF: the lines after its two header lines.
inline QStringList pdfImageLines(const QString& listing) {
    QStringList lines = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(2);
}

// ---------------------------------------------------------------------------------------------
// Pictures without colour

/// Each curve's sampled positions in chart units, in drawing order (black, mixed first, cooled
/// first).
inline std::array<std::vector<QPointF>, 3> curvePositions(const model::CoolingParameters& p) {
    struct Sink final : diagram::CurveSink {
        std::array<std::vector<QPointF>, 3> curves;
        void moveTo(diagram::Curve curve, QPoint, QPointF position) override {
            curves[static_cast<std::size_t>(curve)].push_back(position);
        }
        void lineTo(diagram::Curve curve, int, QPoint, QPointF position, double) override {
            curves[static_cast<std::size_t>(curve)].push_back(position);
        }
    } sink;
    diagram::PlotState state;
    diagram::sampleCurves(p, state, {}, &sink);
    return sink.curves;
}

/// The distance of q from the polyline, in its units.
inline double distanceTo(QPointF q, const std::vector<QPointF>& line) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF d = line[i + 1] - a;
        const double squared = QPointF::dotProduct(d, d);
        const double t =
            squared > 0 ? std::clamp(QPointF::dotProduct(q - a, d) / squared, 0.0, 1.0) : 0.0;
        const QPointF off = q - (a + d * t);
        nearest = std::min(nearest, std::hypot(off.x(), off.y()));
    }
    return nearest;
}

/// Ink and gaps along one curve of a greyscale picture, in chart units.
struct Runs {
    std::vector<double> ink;
    std::vector<double> gaps;
    double probed = 0; ///< length read, chart units
};

/// A grey value darker than this is ink: every curve colour (silver is 192), not the grid (225)
/// nor the white field.
inline constexpr int InkGrey = 200;

/// Walks curve index of curves in steps of a quarter unit and reads the grey under its middle
/// line in grey (Format_Grayscale8; chart unit (u, v) at pixel origin + scale · (u, v)). Where
/// another curve or the reading line at readingX passes within three units, and outside the
/// field (the axes and their captions), nothing is read, and a run cut there is not counted.
inline Runs runsAlong(const QImage& grey, QPointF origin, double scale,
                      const std::array<std::vector<QPointF>, 3>& curves, std::size_t index,
                      double readingX) {
    constexpr double Step = 0.25;
    constexpr double Clearance = 3;
    Runs runs;
    bool open = false;  // a run has begun since the last cut
    bool known = false; // its start was seen (it did not begin at a cut)
    bool ink = false;
    double length = 0;
    const auto cut = [&] {
        open = false;
        known = false;
    };
    const std::vector<QPointF>& line = curves[index];
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF d = line[i + 1] - a;
        const double segment = std::hypot(d.x(), d.y());
        for (double along = 0; along < segment; along += Step) {
            const QPointF q = a + d * (along / segment);
            bool clear = q.x() > 46 && q.x() < 834 && q.y() > 14 && q.y() < 404 &&
                         std::abs(q.x() - readingX) > Clearance;
            for (std::size_t other = 0; clear && other < curves.size(); ++other)
                clear = other == index || distanceTo(q, curves[other]) > Clearance;
            if (!clear) {
                cut();
                continue;
            }
            const int x = qFloor(origin.x() + scale * q.x());
            const int y = qFloor(origin.y() + scale * q.y());
            if (!grey.rect().contains(x, y)) {
                cut();
                continue;
            }
            runs.probed += Step;
            const bool dark = qGray(grey.pixel(x, y)) < InkGrey;
            if (open && dark == ink) {
                length += Step;
                continue;
            }
            if (open && known)
                (ink ? runs.ink : runs.gaps).push_back(length);
            known = open; // a run that follows another began right here
            open = true;
            ink = dark;
            length = Step;
        }
    }
    return runs;
}

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The line pattern runs show: "solid" (ink throughout), "dashed" (dashes of about 8 units
/// with gaps of about 4), "dotted" (dots of about 2 units with gaps of about 4), or what was
/// seen.
inline QString patternOf(const Runs& runs) {
    double gapLength = 0;
    for (double gap : runs.gaps)
        gapLength += gap;
    if (runs.probed < 100)
        return QStringLiteral("too little read (%1 units)").arg(runs.probed);
    if (gapLength < 0.01 * runs.probed)
        return QStringLiteral("solid");
    const double ink = median(runs.ink);
    const double gap = median(runs.gaps);
    if (runs.ink.size() >= 5 && ink >= 6 && ink <= 10 && gap >= 2.5 && gap <= 5.5)
        return QStringLiteral("dashed");
    if (runs.ink.size() >= 5 && ink >= 1 && ink <= 3 && gap >= 3 && gap <= 5)
        return QStringLiteral("dotted");
    return QStringLiteral("%1 dashes of %2, gaps of %3").arg(runs.ink.size()).arg(ink).arg(gap);
}

/// The patterns of the three curves in a greyscale picture of the chart of p (see runsAlong).
inline QStringList curvePatterns(const QImage& grey, QPointF origin, double scale,
                                 const model::CoolingParameters& p) {
    const auto curves = curvePositions(p);
    const double readingX = diagram::PlotX(p.ReadTime) + 0.5;
    QStringList patterns;
    for (std::size_t i = 0; i < curves.size(); ++i)
        patterns << patternOf(runsAlong(grey, origin, scale, curves, i, readingX));
    return patterns;
}

/// The lengths in pixels of the ink runs along the legend stroke drawn in colour, in the legend's
/// rows of the band below row top of a picture at scale: the stroke is the row with the most
/// pixels of that colour, read in grey over the stroke's 28 units from its first such pixel.
inline std::vector<int> legendRuns(const QImage& picture, int top, double scale, QRgb colour) {
    const int rows = qRound(24 * scale);
    int row = -1;
    int most = 0;
    for (int y = top; y < std::min(picture.height(), top + rows); ++y) {
        int count = 0;
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
        if (count > most) {
            most = count;
            row = y;
        }
    }
    std::vector<int> runs;
    if (row < 0)
        return runs;
    int left = 0;
    while (picture.pixel(left, row) != colour)
        ++left;
    const int right = std::min(picture.width(), left + qRound(28 * scale));
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    int length = 0;
    for (int x = left; x <= right; ++x) {
        const bool dark = x < right && qGray(grey.pixel(x, row)) < InkGrey;
        if (dark) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    return runs;
}

/// Reads a picture of the document (chart and band; chart unit (u, v) at pixel origin +
/// scale · (u, v)) without its colours: along each curve its line pattern, and in the legend the
/// pattern of each stroke. Patterned: the black coffee solid, the mixed-first curve dashed and
/// the cooled-first curve dotted, and the legend shows one stroke for the black coffee, two
/// dashes of 12 units for the mixed-first curve and dots of 3 units for the cooled-first one;
/// otherwise everything solid. Returns the first difference, or an empty string.
inline QString readInGrey(const QImage& picture, QPointF origin, double scale,
                          const model::CoolingParameters& p, bool patterned) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QStringList seen = curvePatterns(grey, origin, scale, p);
    const QStringList expected =
        patterned ? QStringList{QStringLiteral("solid"), QStringLiteral("dashed"),
                                QStringLiteral("dotted")}
                  : QStringList{QStringLiteral("solid"), QStringLiteral("solid"),
                                QStringLiteral("solid")};
    if (seen != expected)
        return QStringLiteral("curves: ") + seen.join(QStringLiteral(", "));

    const int band = qFloor(origin.y() + scale * diagram::ChartHeight);
    const auto runsText = [](const std::vector<int>& runs) {
        QStringList lengths;
        for (int run : runs)
            lengths << QString::number(run);
        return lengths.join(u' ');
    };
    const std::vector<int> silver = legendRuns(picture, band, scale, Silver);
    const std::vector<int> red = legendRuns(picture, band, scale, Red);
    const std::vector<int> blue = legendRuns(picture, band, scale, Blue);
    const double unit = scale;
    const auto about = [unit](int pixels, double units) {
        return std::abs(pixels - units * unit) <= 1 + 0.5 * unit;
    };
    bool legend = silver.size() == 1 && silver[0] >= 27 * unit;
    if (patterned) {
        legend = legend && red.size() == 2 && about(red[0], 12) && blue.size() >= 4;
        for (std::size_t i = 0; legend && i + 1 < blue.size(); ++i)
            legend = about(blue[i], 3);
    } else {
        legend = legend && red.size() == 1 && blue.size() == 1;
    }
    if (!legend)
        return QStringLiteral("legend: silver %1, red %2, blue %3")
            .arg(runsText(silver), runsText(red), runsText(blue));
    return {};
}

} // namespace chartcommandstest

/// Runs a poppler tool into a QString variable, skipping the test when it is missing.
#define POPPLER(result, tool, ...)                                                                 \
    const QString result = chartcommandstest::runTool(QStringLiteral(tool), __VA_ARGS__);          \
    if (result.isNull())                                                                           \
        QSKIP(tool " (poppler-utils) is not installed");                                           \
    QVERIFY2(!result.startsWith(QStringLiteral("<failed")), qPrintable(result))
