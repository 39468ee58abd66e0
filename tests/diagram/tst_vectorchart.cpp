// The whole chart on vector devices: SVG and PDF hold rectangles, outlines, text and one
// stroked polyline per curve, never a picture; and the SVG, rendered, shows the curves where
// the raster chart has them.
#include "diagram/chart.h"
#include "diagramfixture.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <map>

using diagram::Curve;
using namespace diagramtest;

namespace {

// Paints the chart into an SVG held in memory. Size and view box are both 840 × 440, the chart's
// own units, so the tests can compare coordinates in the file directly with chart positions.
QByteArray svgOf(const model::CoolingParameters& p) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(840, 440));
    generator.setViewBox(QRect(0, 0, 840, 440));
    QPainter painter(&generator);
    diagram::paintChart(painter, p);
    // The generator writes the document out when painting ends, so the buffer must not be read
    // before this.
    painter.end();
    return buffer.data();
}

QByteArray pdfOf(const model::CoolingParameters& p) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    // The page is measured in device dots, so one factor maps the 840 chart units to the printable
    // width. The chart is wider in proportion (840 / 440, about 1.9) than a landscape A4 page
    // (about 1.4), so with the width fitted the height fits too.
    const double scale = painter.viewport().width() / 840.0;
    painter.scale(scale, scale);
    diagram::paintChart(painter, p);
    painter.end();
    return buffer.data();
}

/// One drawing element of an SVG file with the stroke it inherits.
struct SvgElement {
    QString name;
    // The resolved value: the element's own stroke attribute if it has one, otherwise that of the
    // nearest enclosing element with one, and empty if there is none.
    QString stroke;
    QXmlStreamAttributes attributes;
    QString text;
};

// Flattens the SVG tree into a list in document order. The strokes vector is a stack with one
// entry per open element above an empty bottom entry: a start tag pushes its own or the inherited
// stroke, the end tag pops it. A polyline without a stroke inside a group with stroke #ff0000 is
// thus listed with #ff0000.
std::vector<SvgElement> svgElements(const QByteArray& svg) {
    std::vector<SvgElement> elements;
    std::vector<QString> strokes{QString()};
    QXmlStreamReader reader(svg);
    // atEnd() is also true after a parse error, so broken input ends the loop with the elements
    // read so far.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString stroke = attributes.hasAttribute(QStringLiteral("stroke"))
                                       ? attributes.value(QStringLiteral("stroke")).toString()
                                       : strokes.back();
            strokes.push_back(stroke);
            SvgElement element{reader.name().toString(), stroke, attributes, QString()};
            // readElementText() reads on to the closing tag, so the end-element branch below does
            // not see that tag. The stroke has to be popped here, or the stack would stay one too
            // deep for all that follows.
            if (element.name == QStringLiteral("text")) {
                element.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                strokes.pop_back();
            }
            elements.push_back(element);
        } else if (reader.isEndElement()) {
            strokes.pop_back();
        }
    }
    return elements;
}

// Splits a points attribute such as "40,409 41.5,408" into (40, 409) and (41.5, 408). A missing or
// unreadable number becomes 0 instead of failing here, and shows up later as a wrong position.
std::vector<QPointF> polylinePoints(const SvgElement& element) {
    std::vector<QPointF> points;
    const QStringList pairs = element.attributes.value(QStringLiteral("points"))
                                  .toString()
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QStringList xy = pair.split(QLatin1Char(','));
        points.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
    }
    return points;
}

/// The streams of a PDF file that are stored deflated, inflated; those that are not, as they are.
QByteArray pdfStreams(const QByteArray& pdf) {
    // Works on the raw bytes without a PDF parser: it finds the next "stream" keyword, looks back
    // to the nearest "obj" for the dictionary that names the filter, and takes the bytes up to
    // "endstream".
    QByteArray all;
    qsizetype position = 0;
    while ((position = pdf.indexOf("stream", position)) >= 0) {
        const qsizetype dictionary = pdf.lastIndexOf("obj", position);
        const bool deflated = pdf.mid(dictionary, position - dictionary).contains("/FlateDecode");
        // Skips the six letters of "stream" and the line end after it, CR LF or LF alone. A
        // leftover line end would stand before the deflate header and make inflating fail.
        qsizetype start = position + 6;
        if (pdf.mid(start, 2) == "\r\n") {
            start += 2;
        } else if (pdf.at(start) == '\n') {
            start += 1;
        }
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) {
            break;
        }
        const QByteArray data = pdf.mid(start, end - start);
        if (deflated) {
            // qUncompress wants the expected size in front; it grows its buffer as needed.
            QByteArray sized(4, '\0');
            // The size is a guess of eight times the packed length, as four bytes with the highest
            // first: 1000 packed bytes give 8000, written 00 00 1F 40.
            qToBigEndian<quint32>(quint32(data.size()) * 8, sized.data());
            all += qUncompress(sized + data);
        } else {
            all += data;
        }
        // The line feed keeps the last operator of one stream apart from the first token of the
        // next, which the search for operators between white space relies on.
        all += '\n';
        // Moves past the nine letters of "endstream", whose own "stream" would otherwise be taken
        // for the next start.
        position = end + 9;
    }
    return all;
}

} // namespace

// The SVG is made and parsed once in initTestCase(), which Qt Test runs before the other slots;
// these just read the members, so their order does not matter.
class VectorChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void svgHoldsNoPicture();
    void svgCurvesArePolylinesThroughThePositions();
    void svgGridAndAxesAreRectangles();
    void svgTextsAreTheScalesAndCaptions();
    void renderedSvgShowsTheCurvesOfTheRasterChart();
    void pdfHoldsNoPictureButTextAndPaths();
    void paintChartLeavesThePainterAsItWas();

private:
    model::CoolingParameters m_parameters;
    QByteArray m_svg;
    std::vector<SvgElement> m_elements;
};

// A check that fails here makes Qt Test skip the remaining test functions, so they can rely on a
// parsed SVG.
void VectorChartTest::initTestCase() {
    m_parameters = parameters();
    m_svg = svgOf(m_parameters);
    QVERIFY(m_svg.startsWith("<?xml"));
    m_elements = svgElements(m_svg);
    // A lower bound, so that the search for pictures cannot pass merely because the list came out
    // nearly empty.
    QVERIFY(m_elements.size() > 50);
}

// Looks for the element as well as for embedded image data, which could also stand in an attribute
// of some other element.
void VectorChartTest::svgHoldsNoPicture() {
    for (const SvgElement& element : m_elements) {
        QVERIFY2(element.name != QStringLiteral("image"), "an <image> in the SVG");
    }
    QVERIFY(!m_svg.contains("data:image"));
}

void VectorChartTest::svgCurvesArePolylinesThroughThePositions() {
    const Recording r = record(m_parameters);
    const std::map<Curve, QString> strokes = {{Curve::Black, QStringLiteral("#c0c0c0")},
                                              {Curve::MixFirst, QStringLiteral("#ff0000")},
                                              {Curve::CoolFirst, QStringLiteral("#0000ff")}};
    std::vector<const SvgElement*> polylines;
    for (const SvgElement& element : m_elements) {
        if (element.name == QStringLiteral("polyline")) {
            polylines.push_back(&element);
        }
    }
    // One polyline per curve, in drawing order, in the curve's colour.
    QCOMPARE(int(polylines.size()), 3);
    for (Curve curve : {Curve::Black, Curve::MixFirst, Curve::CoolFirst}) {
        // The curve's enum value serves as the index, so the enum order has to match the drawing
        // order. The count check above keeps the index in range, as a failed QCOMPARE leaves the
        // function.
        const SvgElement& polyline = *polylines[static_cast<std::size_t>(curve)];
        QCOMPARE(polyline.stroke, strokes.at(curve));
        // Through the start and every sample, to the precision the file keeps.
        const std::vector<QPointF> points = polylinePoints(polyline);
        QCOMPARE(int(points.size()), SamplesPerCurve + 1);
        std::vector<QPointF> expected;
        for (const PenMove& move : r.sink.moves) {
            if (move.curve == curve) {
                expected.push_back(move.position);
            }
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            QVERIFY2(std::abs(points[i].x() - expected[i].x()) < 0.01 &&
                         std::abs(points[i].y() - expected[i].y()) < 0.01,
                     qPrintable(QStringLiteral("point %1").arg(i)));
        }
    }
}

void VectorChartTest::svgGridAndAxesAreRectangles() {
    // Comparing doubles with == works here because whole numbers come back from the text exactly.
    // An absent attribute reads as 0.
    const auto hasRect = [this](double x, double y, double w, double h) {
        for (const SvgElement& element : m_elements) {
            const auto value = [&element](const char* name) {
                return element.attributes.value(QLatin1String(name)).toDouble();
            };
            if (element.name == QStringLiteral("rect") && value("x") == x && value("y") == y &&
                value("width") == w && value("height") == h) {
                return true;
            }
        }
        return false;
    };
    // Grid column at minute 5 and grid row at 10 °C, one unit wide.
    QVERIFY(hasRect(140, 1, 1, 408));
    // The row starts at 41, right of the temperature axis, and 798 units take it to 838. The
    // column above likewise ends at 408, just before the time axis.
    QVERIFY(hasRect(41, 370, 798, 1));
    // Temperature axis x = 39 … 40, y = 1 … 421; time axis x = 22 … 839, y = 409 … 410.
    QVERIFY(hasRect(39, 1, 2, 421));
    // Both ends of a range count: 22 … 839 is 839 − 22 + 1 = 818 units wide.
    QVERIFY(hasRect(22, 409, 818, 2));
    // The reading line at minute 5 from row 10 to row 430.
    QVERIFY(hasRect(140, 10, 1, 421));
}

void VectorChartTest::svgTextsAreTheScalesAndCaptions() {
    QStringList texts;
    for (const SvgElement& element : m_elements) {
        if (element.name == QStringLiteral("text")) {
            texts << element.text;
        }
    }
    // Both lists are sorted, so drawing order is ignored but repeats still count: 10, 20 and 30
    // stand on both scales and must appear twice. In all 2 captions, 8 temperatures and 7 times
    // make 17 texts.
    texts.sort();
    QStringList expected{QStringLiteral("Zeit [Min]"), QStringLiteral("Temp [\u00b0C]")};
    for (int degrees : {10, 20, 30, 40, 50, 60, 70, 100}) {
        expected << QString::number(degrees);
    }
    for (int minutes = 5; minutes <= 35; minutes += 5) {
        expected << QString::number(minutes);
    }
    expected.sort();
    QCOMPARE(texts, expected);
}

void VectorChartTest::renderedSvgShowsTheCurvesOfTheRasterChart() {
    // The SVG drawn at twice the size, and the raster chart at twice the size: where the
    // raster has a fully red or blue pixel, the rendered SVG has a red or blue one.
    QSvgRenderer renderer(m_svg);
    QVERIFY(renderer.isValid());
    QImage rendered(1680, 880, QImage::Format_RGB32);
    rendered.fill(White);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&rendered);
        renderer.render(&painter, QRectF(0, 0, 1680, 880));
    }
    const QImage raster = diagram::renderChart(m_parameters, 2.0);
    for (QRgb colour : {Red, Blue}) {
        int inRaster = 0;
        int alsoRendered = 0;
        for (int y = 0; y < 880; ++y) {
            for (int x = 0; x < 1680; ++x) {
                if (raster.pixel(x, y) == colour) {
                    ++inRaster;
                    const QRgb p = rendered.pixel(x, y);
                    // The limits leave room for smoothed edges in the rendered SVG, while the
                    // raster side counts exact colours. The comparison runs one way: extra
                    // coloured pixels in the rendering are not counted.
                    alsoRendered += (colour == Red ? qRed(p) > 200 && qBlue(p) < 60
                                                   : qBlue(p) > 200 && qRed(p) < 60)
                                        ? 1
                                        : 0;
                }
            }
        }
        QVERIFY(inRaster > 2000);
        // With 3000 coloured raster pixels, more than 2940 must be matched; the minimum above
        // keeps this share from resting on a handful of pixels.
        QVERIFY2(alsoRendered > 0.98 * inRaster,
                 qPrintable(QStringLiteral("%1 of %2").arg(alsoRendered).arg(inRaster)));
    }
}

void VectorChartTest::pdfHoldsNoPictureButTextAndPaths() {
    const QByteArray pdf = pdfOf(m_parameters);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.contains("/Count 1"));
    // No image XObject, neither in the file's objects nor in its streams.
    const QByteArray streams = pdfStreams(pdf);
    for (const QByteArray& part : {pdf, streams}) {
        // White space between two PDF names is optional, hence both spellings.
        QVERIFY(!part.contains("/Subtype /Image"));
        QVERIFY(!part.contains("/Subtype/Image"));
    }
    // The texts are text in an embedded font, not outlines.
    QVERIFY(pdf.contains("/FontFile"));
    // BT opens a text object in a content stream; 17 is the number of scale texts and captions.
    QVERIFY(streams.count("BT") >= 17);
    // The curves are paths of line segments: 3 × 801 of them at least.
    static const QRegularExpression lineTo(QStringLiteral("\\sl\\s"));
    // The operator "l" appends a line segment. Latin-1 maps each byte to one character, so even
    // binary streams can be searched as a string.
    QVERIFY(QString::fromLatin1(streams).count(lineTo) >= 3 * SamplesPerCurve);
}

// Gives the painter a conspicuous transform, pen, brush and font, so that any of these left behind
// by paintChart() differs from what was set.
void VectorChartTest::paintChartLeavesThePainterAsItWas() {
    QImage canvas(900, 500, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.translate(10, 20);
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    painter.setFont(QFont(QStringLiteral("Liberation Serif"), 7));
    const QTransform transform = painter.transform();
    diagram::paintChart(painter, m_parameters);
    QCOMPARE(painter.transform(), transform);
    QCOMPARE(painter.pen(), QPen(Qt::green, 3));
    QCOMPARE(painter.brush(), QBrush(Qt::yellow));
    QCOMPARE(painter.font().family(), QStringLiteral("Liberation Serif"));
    QVERIFY(!painter.hasClipping());
    painter.end();
    // Clipped to the chart: nothing drawn beyond its 840 × 440 units.
    QCOMPARE(countPixels(canvas, qRgb(0, 0, 0), 850, 0, 899, 499), 50 * 500);
    // Shifted by (10, 20), the chart covers x = 10 … 849 and y = 20 … 459. That leaves 50 columns
    // on the right over the full height of 500, and 40 rows below across the first 850 columns,
    // all still black.
    QCOMPARE(countPixels(canvas, qRgb(0, 0, 0), 0, 460, 849, 499), 850 * 40);
}

QTEST_MAIN(VectorChartTest)
#include "tst_vectorchart.moc"
