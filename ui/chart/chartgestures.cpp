#include "ui/chart/chartgestures.h"

#include "model/numbertext.h"
#include "model/valuetable.h"
#include "ui/chart/chartpointer.h"
#include "ui/numberformat.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <string>

namespace ui::chart {

namespace {

/// A curve's colour name in the language of the moment, translated in the context the model
/// marks it in.
QString colourName(const model::Curve& curve) {
    return QCoreApplication::translate(model::CurvesContext, std::string(curve.colour).c_str());
}

/// The trace's font in presentation mode, as a share of the screen's rows: that of the
/// parameters' values.
constexpr double ProjectedTraceShare = 0.031;

} // namespace

ChartGestures::ChartGestures(const Window& window)
    : QObject(window.window)
    , m_window(window)
    , m_chart(window.chart)
    , m_slider(window.slider)
    , m_trace(new QLabel(window.chart)) {
    m_trace->setObjectName(QStringLiteral("chartTrace"));
    m_trace->setAccessibleName(tr("Werte unter dem Zeiger"));
    // A plain box of dark text on white, whatever the desktop's theme; the pointer passes
    // through it, so the chart keeps receiving the moves beneath it.
    m_trace->setFrameShape(QFrame::Box);
    m_trace->setMargin(3);
    m_trace->setAutoFillBackground(true);
    QPalette palette = m_trace->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    m_trace->setPalette(palette);
    m_trace->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_trace->hide();

    m_chart->setMouseTracking(true);
    m_chart->installEventFilter(this);
    // A dialog over the window leaves no trace behind it.
    m_window.window->installEventFilter(this);
}

void ChartGestures::chartDrawn() {
    if (m_trace->isVisible())
        hoverAt(m_pointer);
}

QString ChartGestures::traceText(int position) const {
    model::SliderPositions positions = m_window.positions();
    positions.readTime = position;
    const model::CoolingParameters p = model::parametersFromPositions(positions);
    const model::ReadoutResult result = model::computeReadouts(p);
    const auto texts = model::readoutTexts(p.ReadTime, result.readouts, decimalSeparatorText());
    QString text = QString::fromStdString(texts[0]) + QStringLiteral(" min");
    for (std::size_t i = 0; i < model::Curves.size(); ++i)
        text += QStringLiteral("\n%1: %2 °C")
                    .arg(colourName(model::Curves[i]), QString::fromStdString(texts[i + 1]));
    return text;
}

void ChartGestures::pointAt(QPointF at) {
    m_slider->setValue(chart::chartpointer::positionAt(at.x(), m_chart->width()));
}

void ChartGestures::hoverAt(QPointF at) {
    m_pointer = at;
    const double width = m_chart->width();
    if (!chart::chartpointer::inPlot(at, width)) {
        m_chart->unsetCursor();
        hideTrace();
        return;
    }
    const int line = m_slider->value();
    m_chart->setCursor(chart::chartpointer::nearReadingLine(at.x(), line, width)
                           ? Qt::SizeHorCursor
                           : Qt::PointingHandCursor);
    const QString text = traceText(chart::chartpointer::positionAt(at.x(), width));
    if (m_trace->text() != text)
        m_trace->setText(text);
    // Projected, the trace is read from afar: as large as the parameters' values. Otherwise it
    // has the font it inherits, as it always had.
    const QString sheet =
        m_window.presenting()
            ? QStringLiteral("font-size: %1px;")
                  .arg(int(std::ceil(ProjectedTraceShare * m_window.window->height())))
            : QString();
    if (m_trace->styleSheet() != sheet)
        m_trace->setStyleSheet(sheet);
    m_trace->adjustSize();
    m_trace->setGeometry(chart::chartpointer::traceLabelPlace(
        at.toPoint(), m_trace->size(), chart::chartpointer::readingLineX(line, width),
        m_chart->size()));
    m_trace->show();
    m_trace->raise();
}

void ChartGestures::hideTrace() {
    m_trace->hide();
}

bool ChartGestures::moveByKey(int key) {
    const int value = m_slider->value();
    int target = value;
    switch (key) {
    case Qt::Key_Left:
        target = value - m_slider->singleStep();
        break;
    case Qt::Key_Right:
        target = value + m_slider->singleStep();
        break;
    // Page Down on, as on the sliders and as a presenter remote's "next" expects.
    case Qt::Key_PageUp:
        target = value - m_slider->pageStep();
        break;
    case Qt::Key_PageDown:
        target = value + m_slider->pageStep();
        break;
    case Qt::Key_Home:
        target = m_slider->minimum();
        break;
    case Qt::Key_End:
        target = m_slider->maximum();
        break;
    default:
        return false;
    }
    m_slider->setValue(std::clamp(target, m_slider->minimum(), m_slider->maximum()));
    return true;
}

bool ChartGestures::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.window && watched != m_chart) {
        // A modal dialog blocks the window, another one takes the focus from it: either way the
        // pointer's moves no longer reach the chart, and the trace would stay where it stood.
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate)
            hideTrace();
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_chart)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        m_trace->setAccessibleName(tr("Werte unter dem Zeiger"));
        if (m_trace->isVisible())
            hoverAt(m_pointer);
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            pointAt(mouse->position());
            hoverAt(mouse->position());
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragging && (mouse->buttons() & Qt::LeftButton))
            pointAt(mouse->position());
        hoverAt(mouse->position());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_dragging) {
            m_dragging = false;
            pointAt(mouse->position());
        }
        break;
    }
    case QEvent::Leave:
    case QEvent::Hide:
        hideTrace();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return moveByKey(key->key());
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // One finger does what the mouse does; a second finger (a pinch) changes nothing.
        auto* touch = static_cast<QTouchEvent*>(event);
        event->accept();
        if (event->type() == QEvent::TouchBegin)
            m_chart->setFocus(Qt::MouseFocusReason);
        if (event->type() == QEvent::TouchCancel || touch->points().size() != 1) {
            hideTrace();
            return true;
        }
        const QPointF at = touch->points().constFirst().position();
        if (event->type() != QEvent::TouchCancel)
            pointAt(at);
        if (event->type() == QEvent::TouchEnd)
            hideTrace();
        else
            hoverAt(at);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui::chart
