#include "ui/presentationlayout.h"

#include "ui/zoom.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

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
// Broken into two lines they need 140 (Label3: "Abkühlungskoeffizient" alone).
constexpr double ParameterCaptionTwoLines = 145.0;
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

int up(double pixels) {
    return static_cast<int>(std::ceil(pixels));
}

// The narrowest slider a parameter should get, at 768 rows: short enough sliders move in steps
// too coarse to set a value by dragging.
constexpr double MinimumSliderWidth = 100.0;

// The compact band's captions, measured at 13 pixels with a little room: the widest parameter
// caption on one line (Label1, 219), the reading time's caption (Label7, 164), the readouts'
// captions in two lines (125) and the colours' ("( grau )", 45).
constexpr double CompactParameterCaption = 228.0;
constexpr double CompactReadingCaption = 170.0;
constexpr double CompactReadoutCaption = 130.0;
constexpr double CompactColourCaption = 50.0;

/// What both arrangements share: the screen, the unit u, the fonts and the sizes of the controls.
struct Sizes {
    int width = 1;
    int height = 1;
    double u = 1.0;
    int labelFont = 13;
    int parameterFont = 13;
    int readoutFont = 13;
    int margin = 5;
    int gap = 5;
    int pad = 6;
    int sliderHeight = 26;
    int parameterBox = 18;
    int readoutBox = 18;
    int parameterBoxWidth = 57;
    int readoutBoxWidth = 49;
    int buttonsWidth = 150;
    int tallButton = 44;

    /// A caption's width at the labels' size, from its width at 13 pixels.
    int caption(double at13) const { return up(at13 * labelFont / LabelFontSize); }
};

Sizes sizesFor(QSize screen) {
    Sizes s;
    s.width = std::max(1, screen.width());
    s.height = std::max(1, screen.height());
    s.u = std::min(s.height / BaseRows, s.width / BaseColumns);
    const double rows = s.u * BaseRows;
    s.labelFont = std::max(13, px(LabelFontSize, s.u));
    s.parameterFont = up(ParameterFontShare * rows);
    s.readoutFont = up(ReadoutFontShare * rows);
    s.margin = px(5, s.u);
    s.gap = px(5, s.u);
    s.pad = px(6, s.u);
    s.sliderHeight = std::max(24, px(26, s.u));
    s.parameterBox = up(s.parameterFont * BoxHeightPerFont);
    s.readoutBox = up(s.readoutFont * BoxHeightPerFont);
    s.parameterBoxWidth = up(s.parameterFont * ParameterBoxWidthPerFont);
    s.readoutBoxWidth = up(s.readoutFont * ReadoutBoxWidthPerFont);
    s.buttonsWidth = px(150, s.u);
    s.tallButton = std::max(44, px(44, s.u));
    return s;
}

Layout withFonts(const Sizes& s) {
    Layout out;
    out.labelFont = s.labelFont;
    out.parameterFont = s.parameterFont;
    out.readoutFont = s.readoutFont;
    return out;
}

/// The chart, as wide as the screen's width and the rows left above a band of height band allow.
int chartWidthFor(const Sizes& s, int band, int besideWidth) {
    const int byWidth = s.width - 2 * s.margin - besideWidth;
    const int byHeight = static_cast<int>((s.height - band - 3 * s.margin) * 840.0 / 440.0);
    return std::max(1, std::min(byWidth, byHeight));
}

int chartHeightFor(int chartWidth) {
    return static_cast<int>(std::lround(chartWidth * 440.0 / 840.0));
}

/// The buttons from the top of Panel4: Reset, Info, Ende, and the way out of presentation mode.
void stackButtons(Layout& out, const Sizes& s, int panelWidth, int reset, int button) {
    const int buttonWidth = panelWidth - 2 * s.pad;
    int y = s.pad;
    const auto stack = [&](const char* name, int h) {
        out.geometry.insert(QString::fromLatin1(name), QRect(s.pad, y, buttonWidth, h));
        y += h + s.gap;
    };
    stack("Button1", reset);
    stack("Button2", button);
    stack("Button3", button);
    stack(ExitButtonName, s.tallButton);
}

/// The chart at chart, and the info panel over it, its picture and button scaled with it.
void placeChart(Layout& out, const QRect& chart) {
    out.chartScale = chart.width() / 840.0;
    out.geometry.insert(QStringLiteral("Image1"), chart);
    out.geometry.insert(QStringLiteral("PaintBox1"), chart);
    const auto scaled = [s = out.chartScale](const QRect& r) {
        const int l = static_cast<int>(std::lround(r.left() * s));
        const int t = static_cast<int>(std::lround(r.top() * s));
        return QRect(l, t, static_cast<int>(std::lround((r.left() + r.width()) * s)) - l,
                     static_cast<int>(std::lround((r.top() + r.height()) * s)) - t);
    };
    out.geometry.insert(QStringLiteral("Panel2"),
                        QRect(chart.topLeft(), scaled(QRect(0, 0, 841, 441)).size()));
    out.geometry.insert(QStringLiteral("Image2"), scaled(QRect(16, 16, 663, 408)));
    out.geometry.insert(QStringLiteral("Button4"), scaled(QRect(704, 376, 113, 49)));
}

/// The standard arrangement: six parameter rows, the readouts beside them, and the buttons
/// beside the chart where the screen is wide enough, else at the band's right end.
Layout standardLayout(const Sizes& s) {
    Layout out = withFonts(s);
    const double u = s.u;
    const int margin = s.margin;
    const int gap = s.gap;
    const int pad = s.pad;
    const int sliderHeight = s.sliderHeight;
    const int parameterBox = s.parameterBox;
    const int readoutBox = s.readoutBox;
    const int parameterRow = std::max(parameterBox, sliderHeight) + px(6, u);
    const int captionHeight = up(out.labelFont * 1.4);
    const int readoutRow = readoutBox + px(4, u);
    int parameterCaption = s.caption(ParameterCaptionWidth);
    const int readoutCaption = s.caption(ReadoutCaptionWidth);
    const int colourCaption = px(62, u);
    const int buttonsWidth = s.buttonsWidth;

    // The band below the chart: as high as the taller of the two panels it always holds.
    const int parametersHeight = 2 * pad + 6 * parameterRow;
    const int readoutsHeight = 2 * pad + captionHeight + 4 * readoutRow;
    const int band = std::max(parametersHeight, readoutsHeight);
    const int readoutsWidth =
        2 * pad + readoutCaption + gap + s.readoutBoxWidth + gap + colourCaption;

    // The chart as wide as the rows above the band allow, and the screen's width.
    const int chartWidth = chartWidthFor(s, band, 0);
    const bool buttonsBeside = s.width - chartWidth - 3 * margin >= buttonsWidth;
    const int chartHeight = chartHeightFor(chartWidth);

    // Content size, then centred.
    const int contentWidth =
        buttonsBeside ? chartWidth + margin + buttonsWidth : s.width - 2 * margin;
    const int contentHeight = chartHeight + margin + band;
    const QPoint origin((s.width - contentWidth) / 2, (s.height - contentHeight) / 2);
    auto& g = out.geometry;

    // Below a chart narrower than the band, the chart stands in the band's middle.
    const int chartLeft = buttonsBeside ? origin.x() : origin.x() + (contentWidth - chartWidth) / 2;
    const QRect chart(QPoint(chartLeft, origin.y()), QSize(chartWidth, chartHeight));
    placeChart(out, chart);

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

    // Parameters: caption, slider and value box in each of six rows. Where the screen is too
    // narrow for a slider of some length beside the captions on one line, and the rows are high
    // enough for two, the captions break into two lines.
    const int boxLeft = parameters.width() - pad - s.parameterBoxWidth;
    const auto sliderRoom = [&] { return boxLeft - gap - (pad + parameterCaption + gap); };
    int parameterCaptionHeight = captionHeight;
    // Liberation Sans sets its lines 1.15 of the pixel size apart.
    const int twoLines = up(2 * 1.16 * out.labelFont);
    if (sliderRoom() < px(MinimumSliderWidth, u) && twoLines <= parameterRow) {
        parameterCaption = s.caption(ParameterCaptionTwoLines);
        parameterCaptionHeight = parameterRow;
        for (const auto& row : ParameterRows)
            out.wrappedCaptions << QString::fromLatin1(row[0]);
    }
    const int sliderLeft = pad + parameterCaption + gap;
    for (int i = 0; i < 6; ++i) {
        const int top = pad + i * parameterRow;
        const auto& [caption, slider, box] = ParameterRows[i];
        const int middle = top + parameterRow / 2;
        g.insert(QString::fromLatin1(caption), QRect(pad, middle - parameterCaptionHeight / 2,
                                                     parameterCaption, parameterCaptionHeight));
        g.insert(QString::fromLatin1(slider), QRect(sliderLeft, middle - sliderHeight / 2,
                                                    boxLeft - gap - sliderLeft, sliderHeight));
        g.insert(QString::fromLatin1(box),
                 QRect(boxLeft, middle - parameterBox / 2, s.parameterBoxWidth, parameterBox));
    }

    // Readouts: the reading time's caption across, its slider and box, then three rows of
    // caption, box and colour.
    const int readoutBoxLeft = pad + readoutCaption + gap;
    g.insert(QStringLiteral("Label7"), QRect(pad, pad, readouts.width() - 2 * pad, captionHeight));
    int top = pad + captionHeight;
    g.insert(QStringLiteral("ScrollBar1"),
             QRect(pad, top + (readoutRow - sliderHeight) / 2, readoutCaption, sliderHeight));
    g.insert(QStringLiteral("Edit7"), QRect(readoutBoxLeft, top + (readoutRow - readoutBox) / 2,
                                            s.readoutBoxWidth, readoutBox));
    for (const auto& [caption, box, colour] : ReadoutRows) {
        top += readoutRow;
        const int boxTop = top + (readoutRow - readoutBox) / 2;
        g.insert(QString::fromLatin1(caption),
                 QRect(pad, top + (readoutRow - 2 * captionHeight) / 2, readoutCaption,
                       2 * captionHeight));
        g.insert(QString::fromLatin1(box),
                 QRect(readoutBoxLeft, boxTop, s.readoutBoxWidth, readoutBox));
        g.insert(QString::fromLatin1(colour),
                 QRect(readoutBoxLeft + s.readoutBoxWidth + gap,
                       top + (readoutRow - captionHeight) / 2, colourCaption, captionHeight));
    }

    stackButtons(out, s, buttonsWidth, s.tallButton, std::max(32, px(36, u)));
    return out;
}

/// The compact arrangement, for screens wide enough for it (16 : 10 and wider): a band of three
/// rows under the chart, lower than the standard one, so that the chart grows. The parameters stand
/// in two columns, each caption on a line of its own above its slider and box; the reading time's
/// caption, box and slider form a column beside the three temperatures; the buttons stand at the
/// band's right end. Nothing when the screen is too narrow for it.
std::optional<Layout> compactLayout(const Sizes& s) {
    Layout out = withFonts(s);
    const double u = s.u;
    const int gap = s.gap;
    const int pad = s.pad;
    const int captionLine = up(out.labelFont * 1.25);
    const int parameterCell = captionLine + std::max(s.parameterBox, s.sliderHeight) + px(3, u);
    const int readoutRow = s.readoutBox + px(2, u);
    const int button = std::max(24, px(32, u));

    const int parametersHeight = 2 * pad + 3 * parameterCell;
    const int readoutsHeight = 2 * pad + 3 * readoutRow;
    const int buttonsHeight = 2 * pad + 3 * button + s.tallButton + 3 * gap;
    const int band = std::max({parametersHeight, readoutsHeight, buttonsHeight});

    const int readoutCaption = s.caption(CompactReadoutCaption);
    const int colourCaption = s.caption(CompactColourCaption);
    const int readingColumn = std::max(s.caption(CompactReadingCaption), s.readoutBoxWidth);
    const int temperatureColumn = readoutCaption + gap + s.readoutBoxWidth + gap + colourCaption;
    const int readoutsWidth = 2 * pad + readingColumn + 2 * gap + temperatureColumn;

    const int contentWidth = s.width - 2 * s.margin;
    const int parametersWidth = contentWidth - readoutsWidth - s.buttonsWidth - 2 * gap;
    const int column = (parametersWidth - 2 * pad - 2 * gap) / 2;
    const int parameterCaption = s.caption(CompactParameterCaption);
    const int sliderWidth = column - gap - s.parameterBoxWidth;
    if (column < parameterCaption || sliderWidth < px(MinimumSliderWidth, u))
        return std::nullopt;

    const int chartWidth = chartWidthFor(s, band, 0);
    const int chartHeight = chartHeightFor(chartWidth);
    const int contentHeight = chartHeight + s.margin + band;
    const QPoint origin((s.width - contentWidth) / 2, (s.height - contentHeight) / 2);
    placeChart(out, QRect(QPoint(origin.x() + (contentWidth - chartWidth) / 2, origin.y()),
                          QSize(chartWidth, chartHeight)));

    auto& g = out.geometry;
    const int bandTop = origin.y() + chartHeight + s.margin;
    const QRect parameters(origin.x(), bandTop, parametersWidth, band);
    const QRect readouts(parameters.right() + 1 + gap, bandTop, readoutsWidth, band);
    const QRect buttons(readouts.right() + 1 + gap, bandTop, s.buttonsWidth, band);
    g.insert(QStringLiteral("Panel1"), parameters);
    g.insert(QStringLiteral("Panel3"), readouts);
    g.insert(QStringLiteral("Panel4"), buttons);

    // Parameters: the three temperatures in the first column, the mixing time, the milk's share
    // and the cooling coefficient in the second; the cells share the panel's height evenly.
    const int cellTop = pad + (band - parametersHeight) / 2;
    for (int i = 0; i < 6; ++i) {
        const auto& [caption, slider, box] = ParameterRows[i];
        const int left = pad + (i / 3) * (column + 2 * gap);
        const int top = cellTop + (i % 3) * parameterCell;
        const int row = top + captionLine;
        const int rowHeight = parameterCell - captionLine - px(3, u);
        g.insert(QString::fromLatin1(caption), QRect(left, top, column, captionLine));
        g.insert(QString::fromLatin1(slider),
                 QRect(left, row + (rowHeight - s.sliderHeight) / 2, sliderWidth, s.sliderHeight));
        g.insert(QString::fromLatin1(box),
                 QRect(left + column - s.parameterBoxWidth, row + (rowHeight - s.parameterBox) / 2,
                       s.parameterBoxWidth, s.parameterBox));
    }

    // Readouts: the reading time's column (caption, box in the middle row, slider), then the
    // three temperatures, each a row of caption, box and colour.
    const int rowsTop = pad + (band - readoutsHeight) / 2;
    const auto rowTop = [&](int i) { return rowsTop + i * readoutRow; };
    const int boxOffset = (readoutRow - s.readoutBox) / 2;
    g.insert(QStringLiteral("Label7"),
             QRect(pad, rowTop(1) - captionLine, readingColumn, captionLine));
    g.insert(QStringLiteral("Edit7"),
             QRect(pad, rowTop(1) + boxOffset, s.readoutBoxWidth, s.readoutBox));
    g.insert(QStringLiteral("ScrollBar1"), QRect(pad, rowTop(2) + (readoutRow - s.sliderHeight) / 2,
                                                 readingColumn, s.sliderHeight));
    const int captionLeft = pad + readingColumn + 2 * gap;
    const int boxLeft = captionLeft + readoutCaption + gap;
    for (int i = 0; i < 3; ++i) {
        const auto& [caption, box, colour] = ReadoutRows[i];
        const int top = rowTop(i);
        const int twoLines = std::min(readoutRow, 2 * captionLine);
        g.insert(QString::fromLatin1(caption),
                 QRect(captionLeft, top + (readoutRow - twoLines) / 2, readoutCaption, twoLines));
        g.insert(QString::fromLatin1(box),
                 QRect(boxLeft, top + boxOffset, s.readoutBoxWidth, s.readoutBox));
        g.insert(QString::fromLatin1(colour),
                 QRect(boxLeft + s.readoutBoxWidth + gap, top + (readoutRow - captionLine) / 2,
                       colourCaption, captionLine));
    }

    stackButtons(out, s, s.buttonsWidth, button, button);
    return out;
}

} // namespace

Layout layoutFor(QSize screen) {
    const Sizes s = sizesFor(screen);
    const auto chartWidth = [](const Layout& l) {
        return l.geometry.value(QStringLiteral("PaintBox1")).width();
    };
    Layout standard = standardLayout(s);
    std::optional<Layout> compact = compactLayout(s);
    if (compact && chartWidth(*compact) > chartWidth(standard))
        return *compact;
    return standard;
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
