#include "ui/sliderkeys.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

QRect markAround(const QScrollBar* slider) {
    return slider->geometry().adjusted(-2, -2, 2, 2);
}

} // namespace

SliderKeys::SliderKeys(QWidget* markParent)
    : QObject(markParent)
    , m_focusMark(new QFrame(markParent)) {
    m_focusMark->setObjectName(QStringLiteral("focusMark"));
    m_focusMark->setFrameShape(QFrame::Box);
    m_focusMark->setLineWidth(1);
    m_focusMark->setStyleSheet(QStringLiteral("QFrame#focusMark { border: 1px solid white; }"));
    m_focusMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusMark->hide();
}

void SliderKeys::watch(QScrollBar* slider) {
    slider->installEventFilter(this);
}

void SliderKeys::followLayout() {
    if (auto* slider = qobject_cast<QScrollBar*>(QApplication::focusWidget());
        slider && m_focusMark->isVisible()) {
        m_focusMark->setGeometry(markAround(slider));
    }
}

bool SliderKeys::eventFilter(QObject* watched, QEvent* e) {
    auto* slider = static_cast<QScrollBar*>(watched);
    if (e->type() == QEvent::FocusIn) {
        m_focusMark->setParent(slider->parentWidget());
        m_focusMark->setGeometry(markAround(slider));
        m_focusMark->show();
    } else if (e->type() == QEvent::FocusOut) {
        m_focusMark->hide();
    } else if (e->type() == QEvent::KeyPress) {
        // QScrollBar inverts its key controls so that Page Down moves towards the maximum, as on
        // every desktop; that inversion also swaps the arrow keys of a horizontal bar. The left
        // arrow must move the thumb to the left.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const bool towardsMaximum = (key == Qt::Key_Right) != slider->isRightToLeft();
            slider->triggerAction(towardsMaximum ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return false;
}
