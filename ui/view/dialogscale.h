// Dialogs at the window's text size: a dialog or message box opened over the window gets its
// font scaled as the window's content is (the zoom, or presentation mode's sizes), so that the
// numbers of a fit report or a message can be read from as far away as the window's own. File
// and print dialogs keep the desktop's size.
#pragma once

#include <QObject>

#include <functional>

class QMessageBox;
class QWidget;

namespace ui::view {

class DialogScale : public QObject {
    Q_OBJECT

public:
    /// Watches window for the dialogs opened over it; factor() is the scale of the window's
    /// texts at that moment. At a factor of 1 a dialog keeps its font.
    DialogScale(QWidget* window, std::function<qreal()> factor);

    /// The font dialog gets at factor: its own, factor times as large (in whole pixels).
    static void scaleFont(QWidget* dialog, qreal factor);

private:
    /// Lets a message box keep the lines of its text whole where its screen has room for them.
    static void keepLinesWhole(QMessageBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<qreal()> m_factor;
};

} // namespace ui::view
