#include "ui/dialogscale.h"

#include <QChildEvent>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
