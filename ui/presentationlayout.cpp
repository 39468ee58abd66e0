#include "ui/presentationlayout.h"

#include "ui/zoom.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace presentation {

namespace {

// The layout is drawn for 1024 × 768 and grows with u, the screen's rows over 768 (or its width
// over 1024, if that is smaller).
constexpr double BaseRows = 768.0;
constexpr double BaseColumns = 1024.0;

// Font sizes as fractions of the base rows. Liberation Sans Bold's digits stand 0.69 of the
// pixel size high, so the readouts' digits reach 3.2 % of the rows, the parameters' 2.1 %.
constexpr double ReadoutFontShare = 0.047;
constexpr double ParameterFontShare = 0.031;
constexpr double LabelFontSize = FormFontSize;

// The form's widest parameter caption is 243 pixels at 13 pixels (Label1); the readouts'
// captions wrap into two lines of at most 140 pixels.
constexpr double ParameterCaptionWidth = 243.0;
constexpr double ReadoutCaptionWidth = 140.0;

// The boxes keep the form's width per font size: 57 pixels at 13 for the parameters (up to seven
// characters, "-0.0235"), 49 at 13 for the readouts (up to six, "100.00").
constexpr double ParameterBoxWidthPerFont = 57.0 / 13.0;
constexpr double ReadoutBoxWidthPerFont = 49.0 / 13.0;
constexpr double BoxHeightPerFont = 1.34;

const char* const ParameterRows[][3] = {
    {"Label1", "kaffeeschwarz", "Edit1"}, {"Label6", "Milchtemp", "Edit2"},
    {"Label4", "Raumtemp", "Edit3"},      {"Label2", "Zeitpkt", "Edit4"},
    {"Label5", "milchanteil", "Edit5"},   {"Label3", "koeff", "Edit6"},
};
const char* const ReadoutRows[][3] = {
    {"Label8", "Edit8", "Label11"},
    {"Label9", "Edit9", "Label12"},
    {"Label10", "Edit10", "Label13"},
};

int px(double units, double u) {
    return static_cast<int>(std::lround(units * u));
}

} // namespace

Layout layoutFor(QSize screen) {
    Layout out;
    const int width = std::max(1, screen.width());
    const int height = std::max(1, screen.height());
    const double u = std::min(height / BaseRows, width / BaseColumns);
    const double rows = u * BaseRows;

    out.labelFont = std::max(13, px(LabelFontSize, u));
    out.parameterFont = static_cast<int>(std::ceil(ParameterFontShare * rows));
    out.readoutFont = static_cast<int>(std::ceil(ReadoutFontShare * rows));

    const int margin = px(5, u);
    const int gap = px(5, u);
    const int pad = px(6, u);
    const int sliderHeight = std::max(24, px(26, u));
    const int parameterBox = static_cast<int>(std::ceil(out.parameterFont * BoxHeightPerFont));
    const int readoutBox = static_cast<int>(std::ceil(out.readoutFont * BoxHeightPerFont));
    const int parameterRow = std::max(parameterBox, sliderHeight) + px(6, u);
    const int captionHeight = static_cast<int>(std::ceil(out.labelFont * 1.4));
    const int readoutRow = readoutBox + px(4, u);
    const int parameterCaption =
        static_cast<int>(std::ceil(ParameterCaptionWidth * out.labelFont / LabelFontSize));
    const int readoutCaption =
        static_cast<int>(std::ceil(ReadoutCaptionWidth * out.labelFont / LabelFontSize));
    const int parameterBoxWidth =
        static_cast<int>(std::ceil(out.parameterFont * ParameterBoxWidthPerFont));
    const int readoutBoxWidth =
        static_cast<int>(std::ceil(out.readoutFont * ReadoutBoxWidthPerFont));
    const int colourCaption = px(62, u);
    const int buttonsWidth = px(150, u);
    const int tallButton = std::max(44, px(44, u));
    const int button = std::max(32, px(36, u));

    // The band below the chart: as high as the taller of the two panels it always holds.
    const int parametersHeight = 2 * pad + 6 * parameterRow;
    const int readoutsHeight = 2 * pad + captionHeight + 4 * readoutRow;
    const int band = std::max(parametersHeight, readoutsHeight);
    const int readoutsWidth =
        2 * pad + readoutCaption + gap + readoutBoxWidth + gap + colourCaption;

    // The chart as wide as the rows above the band allow, and the screen's width.
    int chartWidth = std::min(width - 2 * margin,
                              static_cast<int>((height - band - 3 * margin) * 840.0 / 440.0));
    chartWidth = std::max(chartWidth, 1);
    const bool buttonsBeside = width - chartWidth - 3 * margin >= buttonsWidth;
    const int chartHeight = static_cast<int>(std::lround(chartWidth * 440.0 / 840.0));
    out.chartScale = chartWidth / 840.0;

    // Content size, then centred.
    const int contentWidth =
        buttonsBeside ? chartWidth + margin + buttonsWidth : width - 2 * margin;
    const int contentHeight = chartHeight + margin + band;
    const QPoint origin((width - contentWidth) / 2, (height - contentHeight) / 2);
    auto& g = out.geometry;

    // Below a chart narrower than the band, the chart stands in the band's middle.
    const int chartLeft = buttonsBeside ? origin.x() : origin.x() + (contentWidth - chartWidth) / 2;
    const QRect chart(QPoint(chartLeft, origin.y()), QSize(chartWidth, chartHeight));
    g.insert(QStringLiteral("Image1"), chart);
    g.insert(QStringLiteral("PaintBox1"), chart);

    const int bandTop = origin.y() + chartHeight + margin;
    QRect buttons;
    if (buttonsBeside) {
        buttons = QRect(chart.right() + 1 + margin, origin.y(), contentWidth - chartWidth - margin,
                        chartHeight);
    } else {
        buttons = QRect(origin.x() + contentWidth - buttonsWidth, bandTop, buttonsWidth, band);
    }
    g.insert(QStringLiteral("Panel4"), buttons);
    const int bandRight = buttonsBeside ? origin.x() + contentWidth : buttons.left() - gap;
    const QRect readouts(bandRight - readoutsWidth, bandTop, readoutsWidth, band);
    g.insert(QStringLiteral("Panel3"), readouts);
    const QRect parameters(origin.x(), bandTop, readouts.left() - gap - origin.x(), band);
    g.insert(QStringLiteral("Panel1"), parameters);

    // Parameters: caption, slider and value box in each of six rows.
    const int sliderLeft = pad + parameterCaption + gap;
    const int boxLeft = parameters.width() - pad - parameterBoxWidth;
    for (int i = 0; i < 6; ++i) {
        const int top = pad + i * parameterRow;
        const auto& [caption, slider, box] = ParameterRows[i];
        const int middle = top + parameterRow / 2;
        g.insert(QString::fromLatin1(caption),
                 QRect(pad, middle - captionHeight / 2, parameterCaption, captionHeight));
        g.insert(QString::fromLatin1(slider), QRect(sliderLeft, middle - sliderHeight / 2,
                                                    boxLeft - gap - sliderLeft, sliderHeight));
        g.insert(QString::fromLatin1(box),
                 QRect(boxLeft, middle - parameterBox / 2, parameterBoxWidth, parameterBox));
    }

    // Readouts: the reading time's caption across, its slider and box, then three rows of
    // caption, box and colour.
    const int readoutBoxLeft = pad + readoutCaption + gap;
    g.insert(QStringLiteral("Label7"), QRect(pad, pad, readouts.width() - 2 * pad, captionHeight));
    int top = pad + captionHeight;
    g.insert(QStringLiteral("ScrollBar1"),
             QRect(pad, top + (readoutRow - sliderHeight) / 2, readoutCaption, sliderHeight));
    g.insert(QStringLiteral("Edit7"), QRect(readoutBoxLeft, top + (readoutRow - readoutBox) / 2,
                                            readoutBoxWidth, readoutBox));
    for (const auto& [caption, box, colour] : ReadoutRows) {
        top += readoutRow;
        const int boxTop = top + (readoutRow - readoutBox) / 2;
        g.insert(QString::fromLatin1(caption),
                 QRect(pad, top + (readoutRow - 2 * captionHeight) / 2, readoutCaption,
                       2 * captionHeight));
        g.insert(QString::fromLatin1(box),
                 QRect(readoutBoxLeft, boxTop, readoutBoxWidth, readoutBox));
        g.insert(QString::fromLatin1(colour),
                 QRect(readoutBoxLeft + readoutBoxWidth + gap,
                       top + (readoutRow - captionHeight) / 2, colourCaption, captionHeight));
    }

    // Buttons, from the top: Reset, Info, Ende, and the way out of presentation mode.
    const int buttonWidth = buttonsWidth - 2 * pad;
    int y = pad;
    const auto stack = [&](const char* name, int h) {
        g.insert(QString::fromLatin1(name), QRect(pad, y, buttonWidth, h));
        y += h + gap;
    };
    stack("Button1", tallButton);
    stack("Button2", button);
    stack("Button3", button);
    stack(ExitButtonName, tallButton);

    // The info panel over the chart, its picture and button scaled with the chart.
    const auto scaled = [s = out.chartScale](const QRect& r) {
        const int l = static_cast<int>(std::lround(r.left() * s));
        const int t = static_cast<int>(std::lround(r.top() * s));
        return QRect(l, t, static_cast<int>(std::lround((r.left() + r.width()) * s)) - l,
                     static_cast<int>(std::lround((r.top() + r.height()) * s)) - t);
    };
    g.insert(QStringLiteral("Panel2"),
             QRect(chart.topLeft(), scaled(QRect(0, 0, 841, 441)).size()));
    g.insert(QStringLiteral("Image2"), scaled(QRect(16, 16, 663, 408)));
    g.insert(QStringLiteral("Button4"), scaled(QRect(704, 376, 113, 49)));
    return out;
}

QString styleSheet(const QString& layoutSheet, const Layout& layout) {
    // scaledStyleSheet rounds down: half a pixel more gives exactly the labels' size.
    QString sheet = zoom::scaledStyleSheet(layoutSheet, (layout.labelFont + 0.5) / LabelFontSize);
    const auto boxes = [](std::initializer_list<const char*> names, int size) {
        QStringList selectors;
        for (const char* name : names)
            selectors << QStringLiteral("QFrame QLineEdit#") + QLatin1String(name);
        return selectors.join(QStringLiteral(", ")) +
               QStringLiteral(" { font: bold %1px \"Liberation Sans\"; }\n").arg(size);
    };
    sheet += QStringLiteral("\n");
    sheet += boxes({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}, layout.parameterFont);
    sheet += boxes({"Edit7", "Edit8", "Edit9", "Edit10"}, layout.readoutFont);
    return sheet;
}

} // namespace presentation
