// A push button whose caption wraps onto several lines when it is wider than the button.
#pragma once

#include <QPushButton>

namespace ui::view {

class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui::view
