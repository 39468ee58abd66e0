/*
 * Supplies the statement's words and turns them into plain text, geometry or paint. infoStatement
 * builds the words, StatementLayout's constructor measures and places them, and
 * infoStatementGeometry and paintInfoStatement each build such a layout, so reported and painted
 * positions come from the same calculation. No result is cached: each call translates and lays out
 * again and so follows a change of language. Paragraphs are placed in two passes, first from y = 0
 * and then centred between the two rules, whose places are fixed beforehand.
 */
#include "ui/infopicture/infostatement.h"

#include "diagram/fontname.h"
#include "ui/programname.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <memory>
#include <vector>

namespace ui::infopicture {

InfoStatement infoStatement() {
    // The members are filled by position: title, paragraphs, credit. An empty heading marks a
    // paragraph without one, which infoStatementText and the layout both test for. Without a
    // matching catalogue entry, translate returns the German text itself.
    return InfoStatement{
        QCoreApplication::translate("ui::infopicture", "Das Mischungsproblem"),
        {
            {QString(),
             QCoreApplication::translate(
                 "ui::infopicture",
                 "Heißer schwarzer Kaffee wird mit kalter Milch gemischt, damit der Kaffee kühler "
                 "und nach einer gewissen Zeit trinkbar wird. Dabei unterscheidet man zwei "
                 "Methoden des Mischens.")},
            {QCoreApplication::translate("ui::infopicture", "Methode 1:"),
             QCoreApplication::translate(
                 "ui::infopicture",
                 "Die Milch wird sofort in den Kaffee gegeben, und der so entstandene Milchkaffee "
                 "kühlt eine Zeitspanne (Δt) lang ab.")},
            {QCoreApplication::translate("ui::infopicture", "Methode 2:"),
             QCoreApplication::translate(
                 "ui::infopicture",
                 "Der Kaffee kühlt zuerst während der Zeitspanne Δt ab; erst danach wird die "
                 "Milch hinzugegeben.")},
            {QCoreApplication::translate("ui::infopicture", "Frage:"),
             QCoreApplication::translate(
                 "ui::infopicture",
                 "Erreicht der Milchkaffee nach der Zeitspanne Δt bei beiden Methoden dieselbe "
                 "Temperatur, oder führt eine der beiden Methoden schneller zu einem kühleren "
                 "Getränk?")},
        },
        // The program's name and the year read the same in every language.
        ProgramName + QStringLiteral(" – 2026"),
    };
}

QString infoStatementText() {
    const InfoStatement statement = infoStatement();
    QStringList blocks;
    blocks << statement.title;
    for (const StatementParagraph& paragraph : statement.paragraphs) {
        blocks << (paragraph.heading.isEmpty() ? paragraph.body
                                               : paragraph.heading + u' ' + paragraph.body);
    }
    blocks << statement.credit;
    return blocks.join(QStringLiteral("\n\n"));
}

namespace {

// Layout of the 663 × 408 picture, pixels.
constexpr int RuleInset = 16;       // rules start and end this far from the left and right edge
// At width 663 the text runs from x = 28 to 635, 607 pixels wide, and the rules from 16 to 647.
constexpr int TextInset = 28;       // paragraphs start and end this far from the edges
constexpr int TitleTop = 12;        // top of the title's text box
constexpr int TitleRuleGap = 10;    // title box to upper rule
constexpr int BodyPixelSize = 16;   // paragraphs
constexpr int TitlePixelSize = 24;  // title, bold
constexpr int CreditPixelSize = 12; // credit line
constexpr int LineAdvance = 23;     // baseline to baseline inside a paragraph
constexpr int ParagraphGap = 15;    // extra space between paragraphs
constexpr int MinRuleGap = 14;      // least space between a rule and the paragraphs
constexpr int LowerRuleFromBottom = 30;

const QColor InkColour(0, 0, 0);
const QColor RuleColour(160, 160, 160);
const QColor CreditColour(90, 90, 90);

// Sizes in pixels rather than points keep the layout independent of the screen's resolution
// setting; the style hint guides the choice of a substitute when the family is missing.
QFont statementFont(int pixelSize, bool bold) {
    QFont font(diagram::FontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

/// The laid-out statement: geometry plus the text layouts that paint the paragraphs.
struct StatementLayout {
    QFont titleFont = statementFont(TitlePixelSize, true);
    QFont bodyFont = statementFont(BodyPixelSize, false);
    QFont creditFont = statementFont(CreditPixelSize, false);
    std::vector<std::unique_ptr<QTextLayout>> paragraphs; // lines positioned in area coordinates
    InfoStatementGeometry geometry;

    explicit StatementLayout(const QRect& area);
};

StatementLayout::StatementLayout(const QRect& area) {
    const InfoStatement statement = infoStatement();
    const qreal left = area.left();
    const qreal top = area.top();
    const qreal width = area.width();

    const QFontMetricsF titleMetrics(titleFont);
    geometry.title = QRectF(left, top + TitleTop, width, std::ceil(titleMetrics.height()));
    // The extra half pixel puts a line one pixel wide on the middle of a pixel row: at 50.5 it
    // covers the row from 50 to 51.
    const qreal upperRuleY = std::round(geometry.title.bottom() + TitleRuleGap) + 0.5;
    geometry.upperRule = QLineF(left + RuleInset, upperRuleY, left + width - RuleInset, upperRuleY);

    const qreal lowerRuleY = top + area.height() - LowerRuleFromBottom + 0.5;
    geometry.lowerRule = QLineF(left + RuleInset, lowerRuleY, left + width - RuleInset, lowerRuleY);
    const QFontMetricsF creditMetrics(creditFont);
    geometry.credit = QRectF(left + RuleInset, lowerRuleY + 6, width - 2 * RuleInset,
                             std::ceil(creditMetrics.height()));

    // Lay every paragraph out from y = 0, then move the whole block to the middle of the space
    // between the rules, keeping at least MinRuleGap from the upper rule.
    QTextOption option(Qt::AlignJustify);
    option.setWrapMode(QTextOption::WordWrap);
    const qreal textWidth = width - 2 * TextInset;
    const QFontMetricsF bodyMetrics(bodyFont);
    qreal y = 0;
    for (const StatementParagraph& paragraph : statement.paragraphs) {
        const QString text = paragraph.heading.isEmpty()
                                 ? paragraph.body
                                 : paragraph.heading + u' ' + paragraph.body;
        auto layout = std::make_unique<QTextLayout>(text, bodyFont);
        layout->setTextOption(option);
        // The range covers the heading only, not the space after it: for "Methode 1:" it is
        // characters 0 to 9. Taking the length from the text keeps this right for translated
        // headings.
        if (!paragraph.heading.isEmpty()) {
            QTextLayout::FormatRange underline;
            underline.start = 0;
            underline.length = static_cast<int>(paragraph.heading.size());
            underline.format.setFontUnderline(true);
            layout->setFormats({underline});
        }
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // The width decides how much text the line takes, so it must be set before the line's
            // ascent is read and the next line is created.
            line.setLineWidth(textWidth);
            // Whole-pixel baselines keep the glyphs sharp.
            line.setPosition(QPointF(0, y + std::round(bodyMetrics.ascent()) - line.ascent()));
            y += LineAdvance;
        }
        layout->endLayout();
        y += ParagraphGap;
        paragraphs.push_back(std::move(layout));
    }
    // y has run past the start of the last line by one advance and one gap. With 9 lines in 4
    // paragraphs it is 9 * 23 + 4 * 15 = 267; less 15 and 23, the last line starts at 229, and the
    // font's height below that ends the block.
    const qreal blockHeight = y - ParagraphGap - LineAdvance + std::ceil(bodyMetrics.height());
    const qreal spaceTop = upperRuleY + MinRuleGap;
    const qreal space = lowerRuleY - MinRuleGap - spaceTop;
    // Example for an area 408 high from 0 with a title box 28 high: the rules lie at 50.5 and
    // 378.5, spaceTop at 64.5 and space is 300, so a block of 250 starts at round(89.5) = 90. A
    // block taller than space starts at spaceTop, rounded, and grows downwards.
    const qreal blockTop = std::round(spaceTop + std::max<qreal>(0, (space - blockHeight) / 2));

    for (const auto& layout : paragraphs) {
        layout->setPosition(QPointF(left + TextInset, blockTop));
        QRectF ink;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Justified lines fill the width, but the last line of a paragraph is not stretched,
            // so its natural width is used.
            const qreal lineWidth =
                i + 1 < layout->lineCount() ? line.width() : line.naturalTextWidth();
            ink |=
                QRectF(line.x(), line.y(), lineWidth, line.height()).translated(layout->position());
        }
        geometry.paragraphs << ink;
    }
}

} // namespace

InfoStatementGeometry infoStatementGeometry(const QRect& area) {
    return StatementLayout(area).geometry;
}

void paintInfoStatement(QPainter& painter, const QRect& area) {
    const StatementLayout layout(area);
    const InfoStatement statement = infoStatement();

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);
    painter.setClipRect(area);

    painter.setPen(InkColour);
    painter.setFont(layout.titleFont);
    painter.drawText(layout.geometry.title, Qt::AlignHCenter | Qt::AlignTop, statement.title);

    painter.setPen(QPen(RuleColour, 1));
    painter.drawLine(layout.geometry.upperRule);
    painter.drawLine(layout.geometry.lowerRule);

    // The paragraphs take their colour from the pen, which the rules left grey.
    painter.setPen(InkColour);
    for (const auto& paragraph : layout.paragraphs) {
        // The offset is zero because each layout already carries its position from the
        // constructor.
        paragraph->draw(&painter, QPointF());
    }

    painter.setPen(CreditColour);
    painter.setFont(layout.creditFont);
    painter.drawText(layout.geometry.credit, Qt::AlignRight | Qt::AlignTop, statement.credit);
    painter.restore();
}

} // namespace ui::infopicture
