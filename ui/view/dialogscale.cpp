#include "ui/view/dialogscale.h"

#include <QChildEvent>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ui::view {

DialogScale::DialogScale(QWidget* window, std::function<qreal()> factor)
    : QObject(window)
    , m_factor(std::move(factor)) {
    window->installEventFilter(this);
}

void DialogScale::scaleFont(QWidget* dialog, qreal factor) {
    if (std::abs(factor - 1.0) < 1e-9)
        return;
    // Each widget's own font scaled, all measured before any is changed: a button's font that
    // the style set apart from the dialog's would not follow the dialog's.
    QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    widgets.prepend(dialog);
    std::vector<QFont> fonts;
    fonts.reserve(static_cast<std::size_t>(widgets.size()));
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        const int pixels = QFontInfo(font).pixelSize();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * factor))));
        fonts.push_back(font);
    }
    for (qsizetype i = 0; i < widgets.size(); ++i)
        widgets[i]->setFont(fonts[static_cast<std::size_t>(i)]);

    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        keepLinesWhole(box);
}

void DialogScale::keepLinesWhole(QMessageBox* box) {
    // A message box wraps its text at 500 pixels whatever the font; in larger letters that
    // would break every line of a fit report. Its text gets the width of its longest line, as
    // far as the box may grow on its screen (Qt's own limit for a message box: the screen's
    // width on small screens, else 480 pixels less and at most 1000).
    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box->screen();
    if (text == nullptr || screen == nullptr)
        return;
    const int screenWidth = screen->availableGeometry().width();
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    // The icon, the margins and the spacing beside the text.
    const int beside = 2 * QFontInfo(text->font()).pixelSize() + 100;
    const QFontMetrics metrics(text->font());
    int longest = 0;
    for (const QString& line : text->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int room = boxLimit - beside;
    if (longest + 2 > room && longest > 0) {
        // Lines longer than the box may grow: the box's letters as much smaller as keeps each
        // line whole (a fit report in a projected window's letters on a wide screen).
        const qreal shrink = qreal(room - 2) / longest;
        for (QWidget* widget : box->findChildren<QWidget*>()) {
            QFont font = widget->font();
            font.setPixelSize(
                std::max(1, static_cast<int>(std::floor(QFontInfo(font).pixelSize() * shrink))));
            widget->setFont(font);
        }
        const QFontMetrics smaller(text->font());
        longest = 0;
        for (const QString& line : text->text().split(QLatin1Char('\n')))
            longest = std::max(longest, smaller.horizontalAdvance(line));
    }
    text->setMinimumWidth(std::min(longest + 2, room));
}

bool DialogScale::eventFilter(QObject* watched, QEvent* event) {
    // A dialog opened over the window is polished before it is first shown, with all its
    // contents: the moment to give it its font, before its size is worked out.
    if (event->type() == QEvent::ChildPolished) {
        auto* dialog = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
        // File and print dialogs are for the one at the keyboard, and their fixed layouts
        // would outgrow a projector's screen: they keep the desktop's size.
        if (dialog != nullptr && dialog->isWindow() && !dialog->inherits("QFileDialog") &&
            !dialog->inherits("QAbstractPrintDialog") && !dialog->inherits("QPageSetupDialog"))
            scaleFont(dialog, m_factor());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui::view
