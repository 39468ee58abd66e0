// The statement of the mixing problem that the info panel shows: its words, its plain text for
// screen readers, and the one routine that lays it out and paints it, in the language of the
// moment. The committed info picture is a rendering of paintInfoStatement in German; the window
// paints the statement directly when the picture cannot be decoded, at any other size and in
// English.
#pragma once

#include <QLineF>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui::infopicture {

/// Size of the info picture, pixels.
inline constexpr int InfoPictureWidth = 663;
inline constexpr int InfoPictureHeight = 408;

/// One paragraph: an underlined heading such as "Methode 1:" (empty for the opening paragraph)
/// followed, after one space, by the body text.
struct StatementParagraph {
    QString heading;
    QString body;
};

/// The words of the statement, in the order they are shown.
struct InfoStatement {
    QString title;                        ///< "Das Mischungsproblem"
    QList<StatementParagraph> paragraphs; ///< opening, "Methode 1:", "Methode 2:", "Frage:"
    QString credit;                       ///< program and year, bottom right
};

/// The statement in the language of the moment, translated at each call.
InfoStatement infoStatement();

/// The whole statement as plain text: title, paragraphs (each heading followed by its body) and
/// credit line, separated by blank lines.
QString infoStatementText();

/// Where paintInfoStatement puts each part for a given area, in the same coordinates as the area.
struct InfoStatementGeometry {
    QRectF title;             ///< the title's text box
    QLineF upperRule;         ///< grey rule under the title
    QList<QRectF> paragraphs; ///< the ink box of each paragraph's lines
    QLineF lowerRule;         ///< grey rule above the credit line
    QRectF credit;            ///< the credit line's text box
};

/// Lays the statement out for `area` as paintInfoStatement does, without painting. Needs a
/// QGuiApplication for its fonts.
InfoStatementGeometry infoStatementGeometry(const QRect& area);

/// Paints the statement into `area`: white ground, the bold title centred at the top, a thin grey
/// rule, the justified paragraphs in 16-pixel Liberation Sans with their headings underlined, a
/// second rule near the bottom and the credit line right-aligned in small type beneath it. Laid
/// out for the 663 × 408 info picture; a wider area gets longer lines. Leaves the painter's state
/// as it found it. Needs a QGuiApplication for its fonts.
void paintInfoStatement(QPainter& painter, const QRect& area);

} // namespace ui::infopicture
