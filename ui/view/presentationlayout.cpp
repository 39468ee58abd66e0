#include "ui/view/presentationlayout.h"

#include "diagram/fontname.h"
#include "model/cooling.h"
#include "ui/view/zoom.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace ui::view::presentation {

namespace {

// The layout is drawn for 1024 × 768 and grows with u, the screen's rows over 768 (or its width
// over 1024, if that is smaller).
constexpr double BaseRows = 768.0;
constexpr double BaseColumns = 1024.0;

// Font sizes as fractions of the base rows. Liberation Sans Bold's digits and capitals stand
// 0.69 of the pixel size high. For the back row of a classroom the readouts' digits reach 4.4 %
// of the rows, the parameters' values 2.5 % and the captions' capitals 1.8 %; where the screen
// has no room for that beside a chart of its share of the width, the lettering is as large as
// leaves the chart that share, down to the sizes the layout first had: readouts' digits of
// 3.2 %, the parameters' 2.1 % and the captions at the form's size grown with the screen. The
// reading time's box keeps the readouts' first size, and never falls below the parameters'.
constexpr double ReadoutFontShare = 0.047;
constexpr double ParameterFontShare = 0.031;
constexpr double BackRowReadoutShare = 0.0655;
constexpr double BackRowParameterShare = 0.0373;
constexpr double BackRowLabelShare = 0.0268;
constexpr double LabelFontSize = FormFontSize;

// Caption widths at 13 pixels. The form gives the parameter captions boxes of 243 pixels (the
// widest text, Label1's, needs 219); broken into two lines they need 141 (Label3:
// "Abkühlungskoeffizient" alone). The readouts' captions wrap into two lines of at most 140.
constexpr double ParameterCaptionWidth = 243.0;
constexpr double ParameterCaptionTwoLines = 145.0;
constexpr double ReadoutCaptionWidth = 140.0;
// The colours' captions ("( grau )") need 45.
constexpr double ColourCaptionWidth = 50.0;
// "Reset - start values" on one line, with the button's own margins; in two lines it needs 73.
constexpr double ResetCaptionWidth = 128.0;
constexpr double ResetCaptionTwoLines = 80.0;
constexpr int ButtonMargins = 8;

// Line heights over the pixel size: Liberation Sans sets its lines 1.15 apart; a caption's box
// in the six-row band leaves more room than that, the compact band's less.
constexpr double LineSpacing = 1.15;
constexpr double CaptionHeight = 1.4;
constexpr double CompactCaptionHeight = 1.25;

// The boxes hold their widest text, "-0.8888" (3.39 of the pixel size), with the room the
// frame, the padding and the line edit's own margin take; as high as a line of their font
// (1.12 of the pixel size) and the frame.
constexpr double BoxTextWidthPerFont = 3.45;
constexpr int BoxWidthExtra = 8;
constexpr double BoxLinePerFont = 1.13;
constexpr int BoxHeightExtra = 3;

/// A parameter row's controls: its caption, slider and box.
struct ParameterRow {
    QString caption;
    QString slider;
    QString box;
};

ParameterRow rowOf(const model::QuantityScale& q) {
    return {QString::fromLatin1(q.controls.label), QString::fromLatin1(q.controls.slider),
            QString::fromLatin1(q.controls.box)};
}

/// The settings' rows, one for each setting of model::Quantities, in their order.
const std::array<ParameterRow, model::ParameterCount>& parameterRows() {
    static const std::array<ParameterRow, model::ParameterCount> rows = [] {
        std::array<ParameterRow, model::ParameterCount> r;
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = rowOf(model::Quantities[i]);
        return r;
    }();
    return rows;
}

/// The reading time's caption, slider and box.
const ParameterRow& readingRow() {
    static const ParameterRow row = rowOf(model::ReadTimeScale);
    return row;
}

constexpr int ParameterRowCount = static_cast<int>(model::ParameterCount);
/// The compact band's parameters stand in two columns, the first one the longer.
constexpr int CompactRowsPerColumn = (ParameterRowCount + 1) / 2;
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
// caption on one line (Label1, 219), the reading time's caption (Label7, 164) and the readouts'
// captions in two lines (125).
constexpr double CompactParameterCaption = 222.0;
constexpr double CompactReadingCaption = 170.0;
constexpr double CompactReadoutCaption = 130.0;

/// What the arrangements share: the screen, the unit u, the fonts and the sizes of the controls.
struct Sizes {
    int width = 1;
    int height = 1;
    double u = 1.0;
    int labelFont = 13;
    int parameterFont = 13;
    int readoutFont = 13;
    int readingFont = 13;
    int margin = 5;
    int gap = 5;
    int pad = 6;
    int sliderHeight = 26;
    int parameterBox = 18;
    int readoutBox = 18;
    int readingBox = 18;
    int parameterBoxWidth = 57;
    int readoutBoxWidth = 49;
    int readingBoxWidth = 49;
    int buttonsWidth = 150;
    int tallButton = 44;

    /// A caption's width at the labels' size, from its width at 13 pixels.
    int caption(double at13) const { return up(at13 * labelFont / LabelFontSize); }
};

int boxHeight(int font) {
    return up(font * BoxLinePerFont) + BoxHeightExtra;
}

int boxWidth(int font) {
    return up(font * BoxTextWidthPerFont) + BoxWidthExtra;
}

/// The sizes for screen, the numbers' lettering numbers and the captions' labels of the way
/// from the first sizes (0) to the back row's (1).
Sizes sizesFor(QSize screen, double numbers, double labels) {
    Sizes s;
    s.width = std::max(1, screen.width());
    s.height = std::max(1, screen.height());
    s.u = std::min(s.height / BaseRows, s.width / BaseColumns);
    const double rows = s.u * BaseRows;
    const auto between = [](int first, int backRow, double way) {
        return std::max(first, static_cast<int>(std::lround(first + way * (backRow - first))));
    };
    const int firstLabel = std::max(13, px(LabelFontSize, s.u));
    s.labelFont = between(firstLabel, up(BackRowLabelShare * rows), labels);
    s.parameterFont =
        between(up(ParameterFontShare * rows), up(BackRowParameterShare * rows), numbers);
    s.readoutFont = between(up(ReadoutFontShare * rows), up(BackRowReadoutShare * rows), numbers);
    s.readingFont = std::max(up(ReadoutFontShare * rows), s.parameterFont);
    s.margin = px(5, s.u);
    s.gap = px(5, s.u);
    s.pad = px(6, s.u);
    s.sliderHeight = std::max(24, px(26, s.u));
    s.parameterBox = boxHeight(s.parameterFont);
    s.readoutBox = boxHeight(s.readoutFont);
    s.readingBox = boxHeight(s.readingFont);
    s.parameterBoxWidth = boxWidth(s.parameterFont);
    s.readoutBoxWidth = boxWidth(s.readoutFont);
    s.readingBoxWidth = boxWidth(s.readingFont);
    // Where the labels keep the form's size, at least as wide as the reset button's caption
    // needs in two lines.
    s.buttonsWidth =
        std::max(px(150, s.u), s.caption(ResetCaptionTwoLines) + ButtonMargins + 2 * s.pad);
    // Buttons hold a line of their caption, the tall ones two.
    s.tallButton = std::max({44, px(44, s.u), 2 * up(s.labelFont * LineSpacing) + ButtonMargins});
    return s;
}

Layout withFonts(const Sizes& s) {
    Layout out;
    out.labelFont = s.labelFont;
    out.parameterFont = s.parameterFont;
    out.readoutFont = s.readoutFont;
    out.readingFont = s.readingFont;
    return out;
}

/// The chart, as wide as the screen's width and the rows left above a band of height band allow.
int chartWidthFor(const Sizes& s, int band) {
    const int byWidth = s.width - 2 * s.margin;
    const int byHeight = static_cast<int>((s.height - band - 3 * s.margin) * 840.0 / 440.0);
    return std::max(1, std::min(byWidth, byHeight));
}

int chartHeightFor(int chartWidth) {
    return static_cast<int>(std::lround(chartWidth * 440.0 / 840.0));
}

/// The buttons from the top of Panel4: Reset, Info, Ende, and the way out of presentation mode.
/// The height of Panel4 holding the buttons of stackButtons.
int buttonsPanelHeight(const Sizes& s, int reset, int button) {
    return 2 * s.pad + reset + 2 * button + s.tallButton + 3 * s.gap;
}

void stackButtons(Layout& out, const Sizes& s, int reset, int button) {
    const int buttonWidth = s.buttonsWidth - 2 * s.pad;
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
    // Its button holds its caption's two lines also where the chart is smaller than at 100 %
    // and the labels keep the form's size.
    QRect button = scaled(QRect(704, 376, 113, 49));
    button.setTop(std::min(button.top(), button.bottom() + 1 - 2 * up(out.labelFont * LineSpacing) -
                                             ButtonMargins));
    out.geometry.insert(QStringLiteral("Button4"), button);
}

/// The panels of the six-row arrangements: the parameters in six rows of caption, slider and
/// box; the readouts under the reading time's caption, each a row of caption (or the reading
/// time's slider), box and colour.
struct SixRows {
    int captionHeight = 0;
    int parameterRow = 0;
    int parameterCaption = 0;
    int parameterCaptionHeight = 0;
    int readoutRow = 0;
    int readingRow = 0;
    int readoutCaption = 0;
    int colourCaption = 0;
    int parametersHeight = 0;
    int readoutsWidth = 0;
    int readoutsHeight = 0;
    /// The captions broken into two lines, the rows as high as that needs.
    bool twoLineCaptions = false;
};

SixRows sixRows(const Sizes& s, bool twoLineCaptions) {
    SixRows r;
    r.captionHeight = up(s.labelFont * CaptionHeight);
    r.parameterRow = std::max(s.parameterBox, s.sliderHeight) + px(3, s.u);
    r.parameterCaption = s.caption(ParameterCaptionWidth);
    r.parameterCaptionHeight = r.captionHeight;
    r.twoLineCaptions = twoLineCaptions;
    if (twoLineCaptions) {
        r.parameterRow = std::max(r.parameterRow, 2 * up(s.labelFont * LineSpacing));
        r.parameterCaption = s.caption(ParameterCaptionTwoLines);
        r.parameterCaptionHeight = r.parameterRow;
    }
    // On small screens, where the labels keep the form's size, a row holds a caption's two lines.
    r.readoutRow = std::max(s.readoutBox + px(2, s.u), 2 * up(s.labelFont * LineSpacing));
    r.readingRow = std::max(s.readingBox, s.sliderHeight) + px(3, s.u);
    r.readoutCaption = s.caption(ReadoutCaptionWidth);
    r.colourCaption = std::max(px(62, s.u), s.caption(ColourCaptionWidth));
    r.parametersHeight = 2 * s.pad + ParameterRowCount * r.parameterRow;
    r.readoutsWidth = 2 * s.pad + r.readoutCaption + s.gap +
                      std::max(s.readoutBoxWidth, s.readingBoxWidth) + s.gap + r.colourCaption;
    r.readoutsHeight = 2 * s.pad + r.captionHeight + r.readingRow + 3 * r.readoutRow;
    return r;
}

/// The parameters' six rows in Panel1 of width panelWidth.
void placeParameterRows(Layout& out, const Sizes& s, const SixRows& r, int panelWidth) {
    const int pad = s.pad;
    const int boxLeft = panelWidth - pad - s.parameterBoxWidth;
    const int sliderLeft = pad + r.parameterCaption + s.gap;
    for (int i = 0; i < ParameterRowCount; ++i) {
        const int top = pad + i * r.parameterRow;
        const auto& [caption, slider, box] = parameterRows()[static_cast<std::size_t>(i)];
        const int middle = top + r.parameterRow / 2;
        out.geometry.insert(caption, QRect(pad, middle - r.parameterCaptionHeight / 2,
                                           r.parameterCaption, r.parameterCaptionHeight));
        out.geometry.insert(slider, QRect(sliderLeft, middle - s.sliderHeight / 2,
                                          boxLeft - s.gap - sliderLeft, s.sliderHeight));
        out.geometry.insert(
            box, QRect(boxLeft, middle - s.parameterBox / 2, s.parameterBoxWidth, s.parameterBox));
        if (r.twoLineCaptions)
            out.wrappedCaptions << caption;
    }
}

/// The readouts in Panel3 of width panelWidth: the reading time's caption across, its slider
/// and box, then three rows of caption, box and colour.
void placeReadoutRows(Layout& out, const Sizes& s, const SixRows& r, int panelWidth) {
    const int pad = s.pad;
    const int gap = s.gap;
    const int readoutRow = r.readoutRow;
    const int readoutBox = s.readoutBox;
    const int boxLeft = pad + r.readoutCaption + gap;
    auto& g = out.geometry;
    const ParameterRow& reading = readingRow();
    g.insert(reading.caption, QRect(pad, pad, panelWidth - 2 * pad, r.captionHeight));
    int top = pad + r.captionHeight;
    g.insert(reading.slider, QRect(pad, top + (r.readingRow - s.sliderHeight) / 2, r.readoutCaption,
                                   s.sliderHeight));
    g.insert(reading.box, QRect(boxLeft, top + (r.readingRow - s.readingBox) / 2, s.readingBoxWidth,
                                s.readingBox));
    top += r.readingRow - readoutRow;
    for (const auto& [caption, box, colour] : ReadoutRows) {
        top += readoutRow;
        const int captionHeight = std::min(2 * r.captionHeight, readoutRow);
        g.insert(QString::fromLatin1(caption), QRect(pad, top + (readoutRow - captionHeight) / 2,
                                                     r.readoutCaption, captionHeight));
        g.insert(QString::fromLatin1(box), QRect(boxLeft, top + (readoutRow - readoutBox) / 2,
                                                 s.readoutBoxWidth, readoutBox));
        g.insert(QString::fromLatin1(colour),
                 QRect(boxLeft + s.readoutBoxWidth + gap, top + (readoutRow - r.captionHeight) / 2,
                       r.colourCaption, r.captionHeight));
    }
}

int buttonHeight(const Sizes& s) {
    return std::max({32, px(36, s.u), up(s.labelFont * LineSpacing) + ButtonMargins});
}

/// The chart as wide as the screen and a band of height band under it allow, centred over the
/// band, which takes the screen's width less the margins; the whole centred on the screen.
/// Returns the band's top left corner.
QPoint placeChartOverBand(Layout& out, const Sizes& s, int band) {
    const int contentWidth = s.width - 2 * s.margin;
    const int chartWidth = chartWidthFor(s, band);
    const int chartHeight = chartHeightFor(chartWidth);
    const QPoint origin(s.margin, (s.height - chartHeight - s.margin - band) / 2);
    placeChart(out, QRect(QPoint(origin.x() + (contentWidth - chartWidth) / 2, origin.y()),
                          QSize(chartWidth, chartHeight)));
    return QPoint(origin.x(), origin.y() + chartHeight + s.margin);
}

/// The standard arrangement: six parameter rows, the readouts beside them, and the buttons
/// beside the chart where the screen is wide enough, else at the band's right end.
Layout standardLayout(const Sizes& s, bool twoLineCaptions) {
    Layout out = withFonts(s);
    const int margin = s.margin;
    const int gap = s.gap;
    const int buttonsWidth = s.buttonsWidth;
    const SixRows r = sixRows(s, twoLineCaptions);

    // The band below the chart: as high as the taller of the two panels it always holds.
    const int band = std::max(r.parametersHeight, r.readoutsHeight);

    // The chart as wide as the rows above the band allow, and the screen's width.
    const int chartWidth = chartWidthFor(s, band);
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
    const QRect readouts(bandRight - r.readoutsWidth, bandTop, r.readoutsWidth, band);
    g.insert(QStringLiteral("Panel3"), readouts);
    const QRect parameters(origin.x(), bandTop, readouts.left() - gap - origin.x(), band);
    g.insert(QStringLiteral("Panel1"), parameters);

    placeParameterRows(out, s, r, parameters.width());
    placeReadoutRows(out, s, r, readouts.width());
    stackButtons(out, s, s.tallButton, buttonHeight(s));
    return out;
}

/// The stacked arrangement, for screens taller than wide: under the chart the parameters' six
/// rows across the whole width, and under them the readouts and the buttons. Nothing when the
/// screen is too narrow for it.
std::optional<Layout> stackedLayout(const Sizes& s) {
    Layout out = withFonts(s);
    const int margin = s.margin;
    const int gap = s.gap;
    const SixRows r = sixRows(s, false);
    const int contentWidth = s.width - 2 * margin;
    const int buttonsHeight = buttonsPanelHeight(s, s.tallButton, buttonHeight(s));
    const int lower = std::max(r.readoutsHeight, buttonsHeight);
    const int band = r.parametersHeight + gap + lower;
    const int sliderWidth =
        contentWidth - 2 * s.pad - r.parameterCaption - 2 * gap - s.parameterBoxWidth;
    if (sliderWidth < px(MinimumSliderWidth, s.u) ||
        r.readoutsWidth + gap + s.buttonsWidth > contentWidth)
        return std::nullopt;

    const QPoint bandTopLeft = placeChartOverBand(out, s, band);

    auto& g = out.geometry;
    const QRect parameters(bandTopLeft, QSize(contentWidth, r.parametersHeight));
    const int lowerTop = parameters.bottom() + 1 + gap;
    const QRect buttons(parameters.right() + 1 - s.buttonsWidth, lowerTop, s.buttonsWidth, lower);
    const QRect readouts(parameters.left(), lowerTop, buttons.left() - gap - parameters.left(),
                         lower);
    g.insert(QStringLiteral("Panel1"), parameters);
    g.insert(QStringLiteral("Panel3"), readouts);
    g.insert(QStringLiteral("Panel4"), buttons);
    placeParameterRows(out, s, r, parameters.width());
    placeReadoutRows(out, s, r, readouts.width());
    stackButtons(out, s, s.tallButton, buttonHeight(s));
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
    const int captionLine = up(out.labelFont * CompactCaptionHeight);
    const int parameterCell = captionLine + std::max(s.parameterBox, s.sliderHeight) + px(3, u);
    const int readoutRow = s.readoutBox + px(2, u);
    const int button = std::max({24, px(32, u), up(s.labelFont * LineSpacing) + ButtonMargins});
    // Where the labels' size is not reduced with the screen, the reset button's caption needs
    // two lines.
    const int reset =
        s.caption(ResetCaptionWidth) <= s.buttonsWidth - 2 * pad ? button : s.tallButton;

    const int parametersHeight = 2 * pad + CompactRowsPerColumn * parameterCell;
    const int readoutsHeight = 2 * pad + 3 * readoutRow;
    const int buttonsHeight = buttonsPanelHeight(s, reset, button);
    const int band = std::max({parametersHeight, readoutsHeight, buttonsHeight});

    const int readoutCaption = s.caption(CompactReadoutCaption);
    const int colourCaption = s.caption(ColourCaptionWidth);
    const int readingColumn = std::max(s.caption(CompactReadingCaption), s.readingBoxWidth);
    const int temperatureColumn = readoutCaption + gap + s.readoutBoxWidth + gap + colourCaption;
    const int readoutsWidth = 2 * pad + readingColumn + 2 * gap + temperatureColumn;

    const int contentWidth = s.width - 2 * s.margin;
    const int parametersWidth = contentWidth - readoutsWidth - s.buttonsWidth - 2 * gap;
    const int column = (parametersWidth - 2 * pad - 2 * gap) / 2;
    const int parameterCaption = s.caption(CompactParameterCaption);
    const int sliderWidth = column - gap - s.parameterBoxWidth;
    if (column < parameterCaption || sliderWidth < px(MinimumSliderWidth, u))
        return std::nullopt;

    const QPoint bandTopLeft = placeChartOverBand(out, s, band);

    auto& g = out.geometry;
    const int bandTop = bandTopLeft.y();
    const QRect parameters(bandTopLeft, QSize(parametersWidth, band));
    const QRect readouts(parameters.right() + 1 + gap, bandTop, readoutsWidth, band);
    const QRect buttons(readouts.right() + 1 + gap, bandTop, s.buttonsWidth, band);
    g.insert(QStringLiteral("Panel1"), parameters);
    g.insert(QStringLiteral("Panel3"), readouts);
    g.insert(QStringLiteral("Panel4"), buttons);

    // Parameters: the three temperatures in the first column, the mixing time, the milk's share
    // and the cooling coefficient in the second; the cells share the panel's height evenly.
    const int cellTop = pad + (band - parametersHeight) / 2;
    for (int i = 0; i < ParameterRowCount; ++i) {
        const auto& [caption, slider, box] = parameterRows()[static_cast<std::size_t>(i)];
        const int left = pad + (i / CompactRowsPerColumn) * (column + 2 * gap);
        const int top = cellTop + (i % CompactRowsPerColumn) * parameterCell;
        const int row = top + captionLine;
        const int rowHeight = parameterCell - captionLine - px(3, u);
        g.insert(caption, QRect(left, top, column, captionLine));
        g.insert(slider,
                 QRect(left, row + (rowHeight - s.sliderHeight) / 2, sliderWidth, s.sliderHeight));
        g.insert(box,
                 QRect(left + column - s.parameterBoxWidth, row + (rowHeight - s.parameterBox) / 2,
                       s.parameterBoxWidth, s.parameterBox));
    }

    // Readouts: the reading time's column (caption, box in the middle row, slider), then the
    // three temperatures, each a row of caption, box and colour.
    const int rowsTop = pad + (band - readoutsHeight) / 2;
    const auto rowTop = [&](int i) { return rowsTop + i * readoutRow; };
    const int boxOffset = (readoutRow - s.readoutBox) / 2;
    const ParameterRow& reading = readingRow();
    g.insert(reading.caption, QRect(pad, rowTop(1) - captionLine, readingColumn, captionLine));
    g.insert(reading.box, QRect(pad, rowTop(1) + (readoutRow - s.readingBox) / 2, s.readingBoxWidth,
                                s.readingBox));
    g.insert(reading.slider, QRect(pad, rowTop(2) + (readoutRow - s.sliderHeight) / 2,
                                   readingColumn, s.sliderHeight));
    const int captionLeft = pad + readingColumn + 2 * gap;
    const int boxLeft = captionLeft + readoutCaption + gap;
    for (int i = 0; i < 3; ++i) {
        const auto& [caption, box, colour] = ReadoutRows[i];
        const int top = rowTop(i);
        const int captionHeight = std::min(readoutRow, 2 * captionLine);
        g.insert(QString::fromLatin1(caption),
                 QRect(captionLeft, top + (readoutRow - captionHeight) / 2, readoutCaption,
                       captionHeight));
        g.insert(QString::fromLatin1(box),
                 QRect(boxLeft, top + boxOffset, s.readoutBoxWidth, s.readoutBox));
        g.insert(QString::fromLatin1(colour),
                 QRect(boxLeft + s.readoutBoxWidth + gap, top + (readoutRow - captionLine) / 2,
                       colourCaption, captionLine));
    }

    stackButtons(out, s, reset, button);
    return out;
}

/// The parameters in two columns of three cells, each caption on a line of its own above its
/// slider and box, in Panel1 of height band; the cells share the panel's height evenly.
/// Nothing when a column is too narrow for its captions or its slider.
struct ParameterColumns {
    int captionLine = 0;
    int cell = 0;
    int height = 0;
};

ParameterColumns parameterColumns(const Sizes& s) {
    ParameterColumns c;
    c.captionLine = up(s.labelFont * CompactCaptionHeight);
    c.cell = c.captionLine + std::max(s.parameterBox, s.sliderHeight) + px(3, s.u);
    c.height = 2 * s.pad + CompactRowsPerColumn * c.cell;
    return c;
}

int parameterColumnsWidth(const Sizes& s) {
    const int column = std::max(s.caption(CompactParameterCaption),
                                px(MinimumSliderWidth, s.u) + s.gap + s.parameterBoxWidth);
    return 2 * s.pad + 2 * column + 2 * s.gap;
}

void placeParameterColumns(Layout& out, const Sizes& s, const ParameterColumns& c, QSize panel) {
    const int gap = s.gap;
    const int pad = s.pad;
    const int column = (panel.width() - 2 * pad - 2 * gap) / 2;
    const int sliderWidth = column - gap - s.parameterBoxWidth;
    const int cellTop = pad + (panel.height() - c.height) / 2;
    for (int i = 0; i < ParameterRowCount; ++i) {
        const auto& [caption, slider, box] = parameterRows()[static_cast<std::size_t>(i)];
        const int left = pad + (i / CompactRowsPerColumn) * (column + 2 * gap);
        const int top = cellTop + (i % CompactRowsPerColumn) * c.cell;
        const int row = top + c.captionLine;
        const int rowHeight = c.cell - c.captionLine - px(3, s.u);
        out.geometry.insert(caption, QRect(left, top, column, c.captionLine));
        out.geometry.insert(slider, QRect(left, row + (rowHeight - s.sliderHeight) / 2, sliderWidth,
                                          s.sliderHeight));
        out.geometry.insert(box, QRect(left + column - s.parameterBoxWidth,
                                       row + (rowHeight - s.parameterBox) / 2, s.parameterBoxWidth,
                                       s.parameterBox));
    }
}

/// The arrangement for 16 : 9 screens and wider with the back row's lettering: the readouts in
/// a column beside the chart (the reading time's caption, its slider and box, then each
/// temperature's caption above its box and colour), and under the chart the parameters in two
/// columns and the buttons at the band's right end. Nothing when the screen is too narrow.
std::optional<Layout> sideLayout(const Sizes& s) {
    Layout out = withFonts(s);
    const int gap = s.gap;
    const int pad = s.pad;
    const int margin = s.margin;
    const ParameterColumns columns = parameterColumns(s);
    const int button = buttonHeight(s);
    const int band = std::max(columns.height, buttonsPanelHeight(s, s.tallButton, button));

    const int line = up(s.labelFont * LineSpacing);
    const int colourCaption = s.caption(ColourCaptionWidth);
    const int slider = px(MinimumSliderWidth, s.u);
    const int inner =
        std::max({s.readoutBoxWidth + gap + colourCaption, s.caption(ReadoutCaptionWidth),
                  s.caption(CompactReadingCaption), slider + gap + s.readingBoxWidth});
    const int readoutsWidth = 2 * pad + inner;
    const int readingHeight = std::max(s.readingBox, s.sliderHeight);
    const int readoutCell = 2 * line + s.readoutBox + gap;
    const int readoutsHeight = 2 * pad + line + readingHeight + gap + 3 * readoutCell;

    const int chartWidth =
        std::min(s.width - 2 * margin - gap - readoutsWidth,
                 static_cast<int>((s.height - band - 3 * margin) * 840.0 / 440.0));
    const int chartHeight = chartHeightFor(chartWidth);
    const int contentWidth = chartWidth + gap + readoutsWidth;
    const int parametersWidth = parameterColumnsWidth(s);
    if (chartWidth < 1 || chartHeight < readoutsHeight ||
        parametersWidth + gap + s.buttonsWidth > contentWidth)
        return std::nullopt;

    const int contentHeight = chartHeight + margin + band;
    const QPoint origin((s.width - contentWidth) / 2, (s.height - contentHeight) / 2);
    auto& g = out.geometry;
    placeChart(out, QRect(origin, QSize(chartWidth, chartHeight)));
    const QRect readouts(origin.x() + chartWidth + gap, origin.y(), readoutsWidth, chartHeight);
    const int bandTop = origin.y() + chartHeight + margin;
    const QRect buttons(origin.x() + contentWidth - s.buttonsWidth, bandTop, s.buttonsWidth, band);
    const QRect parameters(origin.x(), bandTop, buttons.left() - gap - origin.x(), band);
    g.insert(QStringLiteral("Panel1"), parameters);
    g.insert(QStringLiteral("Panel3"), readouts);
    g.insert(QStringLiteral("Panel4"), buttons);
    placeParameterColumns(out, s, columns, parameters.size());

    // The readouts, their column's rows centred in its height.
    int top = pad + (chartHeight - readoutsHeight) / 2;
    const ParameterRow& reading = readingRow();
    g.insert(reading.caption, QRect(pad, top, inner, line));
    top += line;
    g.insert(reading.slider, QRect(pad, top + (readingHeight - s.sliderHeight) / 2,
                                   inner - gap - s.readingBoxWidth, s.sliderHeight));
    g.insert(reading.box,
             QRect(pad + inner - s.readingBoxWidth, top + (readingHeight - s.readingBox) / 2,
                   s.readingBoxWidth, s.readingBox));
    top += readingHeight + gap;
    for (const auto& [caption, box, colour] : ReadoutRows) {
        // As wide as its two lines need and no wider: a wider caption would take the opening
        // bracket of its unit onto its first line ("temperature [" / "°C ]").
        g.insert(QString::fromLatin1(caption),
                 QRect(pad, top, s.caption(ReadoutCaptionWidth), 2 * line));
        const int boxTop = top + 2 * line;
        g.insert(QString::fromLatin1(box), QRect(pad, boxTop, s.readoutBoxWidth, s.readoutBox));
        g.insert(QString::fromLatin1(colour),
                 QRect(pad + s.readoutBoxWidth + gap, boxTop + (s.readoutBox - line) / 2,
                       inner - s.readoutBoxWidth - gap, line));
        top += readoutCell;
    }
    stackButtons(out, s, s.tallButton, button);
    return out;
}

} // namespace

namespace {

int chartWidthOf(const Layout& l) {
    return l.geometry.value(QStringLiteral("PaintBox1")).width();
}

int sliderWidthOf(const Layout& l) {
    return l.geometry.value(parameterRows().front().slider).width();
}

/// The best of the arrangements for the sizes s: the widest chart; of two as wide, the longer
/// sliders.
Layout bestLayout(const Sizes& s) {
    const auto better = [&](const Layout& a, const Layout& b) {
        if (chartWidthOf(a) != chartWidthOf(b))
            return chartWidthOf(a) > chartWidthOf(b);
        return sliderWidthOf(a) > sliderWidthOf(b);
    };
    Layout best = standardLayout(s, false);
    // Too narrow a screen for a slider of some length beside one-line captions: two lines.
    if (sliderWidthOf(best) < px(MinimumSliderWidth, s.u)) {
        Layout wrapped = standardLayout(s, true);
        if (sliderWidthOf(wrapped) > sliderWidthOf(best))
            best = std::move(wrapped);
    }
    for (std::optional<Layout> other : {compactLayout(s), stackedLayout(s), sideLayout(s)}) {
        if (other && better(*other, best))
            best = std::move(*other);
    }
    return best;
}

/// The share of a screen's width the chart keeps however large the lettering: 90 % on 4 : 3,
/// 3 : 2 and 16 : 10 screens, 75 % on 16 : 9; on wider screens, where the rows limit it, and on
/// portrait screens as much as with the first lettering.
double chartShareFor(QSize screen) {
    const double aspect = static_cast<double>(screen.width()) / std::max(1, screen.height());
    if (aspect < 1.0 || aspect > 16.0 / 9.0 + 0.01)
        return 1.0;
    return aspect >= 16.0 / 9.0 - 0.01 ? 0.75 : 0.90;
}

/// Whether every slider of layout is at least width long.
bool slidersAtLeast(const Layout& layout, int width) {
    for (const ParameterRow& row : parameterRows())
        if (layout.geometry.value(row.slider).width() < width)
            return false;
    return layout.geometry.value(readingRow().slider).width() >= width;
}

} // namespace

Layout layoutFor(QSize screen) {
    // The first lettering's layout: the chart it gives, or the screen's share of the width if
    // smaller, is what larger lettering must leave it.
    Layout first = bestLayout(sizesFor(screen, 0.0, 0.0));
    const int chartWidth =
        std::min(chartWidthOf(first),
                 static_cast<int>(std::ceil(chartShareFor(screen) * std::max(1, screen.width()))));
    const Sizes firstSizes = sizesFor(screen, 0.0, 0.0);
    const int slider = up(MinimumSliderWidth * firstSizes.u);
    // The numbers as large as the room allows, then the captions.
    constexpr int Steps = 20;
    for (int n = Steps; n >= 0; --n) {
        for (int l = Steps; l >= 0; --l) {
            if (n == 0 && l == 0)
                return first;
            Layout candidate = bestLayout(
                sizesFor(screen, static_cast<double>(n) / Steps, static_cast<double>(l) / Steps));
            if (chartWidthOf(candidate) >= chartWidth && slidersAtLeast(candidate, slider))
                return candidate;
        }
    }
    return first;
}

QString styleSheet(const QString& layoutSheet, const Layout& layout) {
    // scaledStyleSheet rounds down: half a pixel more gives exactly the labels' size.
    QString sheet =
        view::zoom::scaledStyleSheet(layoutSheet, (layout.labelFont + 0.5) / LabelFontSize);
    const auto boxes = [](const QStringList& names, int size) {
        QStringList selectors;
        for (const QString& name : names)
            selectors << QStringLiteral("QFrame QLineEdit#") + name;
        return selectors.join(QStringLiteral(", ")) +
               QStringLiteral(" { font: bold %1px \"%2\"; }\n").arg(size).arg(diagram::FontFamily);
    };
    QStringList parameterBoxes;
    for (const ParameterRow& row : parameterRows())
        parameterBoxes << row.box;
    QStringList readoutBoxes;
    for (const auto& [caption, box, colour] : ReadoutRows)
        readoutBoxes << QString::fromLatin1(box);
    sheet += QStringLiteral("\n");
    sheet += boxes(parameterBoxes, layout.parameterFont);
    sheet += boxes({readingRow().box}, layout.readingFont);
    sheet += boxes(readoutBoxes, layout.readoutFont);
    return sheet;
}

} // namespace ui::view::presentation
