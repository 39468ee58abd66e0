#include "ui/sliderkeys.h"

#include "ui/view/palette.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <algorithm>

namespace ui {

namespace {

/// The mark's line: 1 pixel at 100 % and below, above that 2 pixels per 100 % (rounded), so that
/// it stays visible from afar at every zoom and in presentation mode.
int lineWidth(qreal scale) {
    return scale > 1.0 ? std::max(2, qRound(2 * scale)) : 1;
}

/// The mark's frame around slider, one pixel clear of it.
QRect markAround(const QScrollBar* slider, int width) {
    const int margin = width + 1;
    return slider->geometry().adjusted(-margin, -margin, margin, margin);
}

/// The style's scroll bar with a dark thumb painted over its own light one.
class StrongThumbStyle : public QProxyStyle {
public:
    StrongThumbStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar)
            return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty())
            return;
        const bool active = (option->activeSubControls & SC_ScrollBarSlider) &&
                            (option->state & (State_MouseOver | State_Sunken));
        painter->save();
        painter->setPen(view::palette::StrongThumbOutline);
        painter->setBrush(active ? view::palette::StrongThumbActive : view::palette::StrongThumb);
        painter->drawRect(thumb.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

QString markStyleSheet(int width) {
    // White: 10 : 1 against the panels' dark grey.
    return QStringLiteral("QFrame#focusMark { border: %1px solid white; }").arg(width);
}

} // namespace

SliderKeys::SliderKeys(QWidget* markParent)
    : QObject(markParent)
    , m_focusMark(new QFrame(markParent)) {
    m_focusMark->setObjectName(QStringLiteral("focusMark"));
    m_focusMark->setFrameShape(QFrame::Box);
    m_focusMark->setLineWidth(m_lineWidth);
    m_focusMark->setStyleSheet(markStyleSheet(m_lineWidth));
    m_focusMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusMark->hide();
}

SliderKeys::~SliderKeys() {
    // The sliders of another panel may outlive this one: they must not keep the style.
    if (m_strongThumbs) {
        for (const QPointer<QScrollBar>& slider : m_sliders) {
            if (slider)
                slider->setStyle(nullptr);
        }
    }
}

void SliderKeys::watch(QScrollBar* slider) {
    slider->installEventFilter(this);
    m_sliders.push_back(slider);
}

void SliderKeys::followLayout(qreal scale, bool presentation) {
    const bool enlarged = scale > 1.0 || presentation;
    if (enlarged != bool(m_strongThumbs)) {
        if (enlarged)
            m_strongThumbs = std::make_unique<StrongThumbStyle>();
        // A null style gives the slider the window's style back, as it is at 100 %.
        for (QScrollBar* slider : m_sliders)
            slider->setStyle(enlarged ? m_strongThumbs.get() : nullptr);
        if (!enlarged)
            m_strongThumbs.reset();
    }
    if (const int width = lineWidth(enlarged ? std::max(scale, 1.01) : scale);
        width != m_lineWidth) {
        m_lineWidth = width;
        m_focusMark->setLineWidth(width);
        m_focusMark->setStyleSheet(markStyleSheet(width));
    }
    if (auto* slider = qobject_cast<QScrollBar*>(QApplication::focusWidget());
        slider && m_focusMark->isVisible()) {
        m_focusMark->setGeometry(markAround(slider, m_lineWidth));
    }
}

bool SliderKeys::eventFilter(QObject* watched, QEvent* e) {
    // A slider being destroyed is a QWidget by then, and still sends its last events.
    auto* slider = qobject_cast<QScrollBar*>(watched);
    if (!slider)
        return false;
    if (e->type() == QEvent::FocusIn) {
        m_focusMark->setParent(slider->parentWidget());
        m_focusMark->setGeometry(markAround(slider, m_lineWidth));
        m_focusMark->show();
    } else if (e->type() == QEvent::FocusOut) {
        m_focusMark->hide();
    } else if (e->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(e);
        const int key = press->key();
        // F2 and Enter: the value is to be typed, as in a spreadsheet's cell.
        if ((key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            isSignalConnected(QMetaMethod::fromSignal(&SliderKeys::valueEntryRequested))) {
            if (!press->isAutoRepeat())
                emit valueEntryRequested(slider);
            return true;
        }
        // QScrollBar inverts its key controls so that Page Down moves towards the maximum, as on
        // every desktop; that inversion also swaps the arrow keys of a horizontal bar. The left
        // arrow must move the thumb to the left.
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const bool towardsMaximum = (key == Qt::Key_Right) != slider->isRightToLeft();
            slider->triggerAction(towardsMaximum ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return false;
}

} // namespace ui
