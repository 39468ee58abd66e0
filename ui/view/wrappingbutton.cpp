/*
 * Paints the button in two passes: the style draws the control without text, so that the caption
 * does not appear twice, then the caption is drawn wrapped inside the style's contents area.
 */
#include "ui/view/wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui::view {

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect textArea =
        style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 0, -1, 0);
    painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(),
                         caption, QPalette::ButtonText);
}

} // namespace ui::view
