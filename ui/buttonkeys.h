// Enter and Return press the focused button, as Space does, like everywhere on the desktop.
#pragma once

#include <QObject>

class QPushButton;

namespace ui {

class ButtonKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
