#include "ui/Unit1.h"

#include "diagram/background.h"
#include "diagram/plotter.h"
#include "model/numbertext.h"
#include "ui/accessibility.h"
#include "ui/export/chartexport.h"
#include "ui/infopicture/infopicture.h"
#include "ui/slidertable.h"
#include "ui/zoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

TForm1* Form1 = nullptr;
QImage DiagramBitmap;
model::CoolingParameters CoolingParameters;
model::Readouts Readouts;
double SampleTime = 0;
double MixTimeBlackTemp = 0;
double MixtureExcess = 0;

namespace {

std::string decimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

void setBoxText(QLineEdit* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Rewriting an unchanged text would drop the user's selection in the box.
    if (box->text() != value)
        box->setText(value);
}

/// Reads the six model sliders (not the reading time) into CoolingParameters.
void readModelSliders() {
    const double readTime = CoolingParameters.ReadTime;
    CoolingParameters = model::parametersFromPositions(ui::readPositions(*Form1));
    CoolingParameters.ReadTime = readTime;
}

bool yieldToPendingEvents() {
    return Form1->redrawGate().yield();
}

} // namespace

void ShowParameters() {
    const auto texts = model::parameterTexts(CoolingParameters, decimalSeparator());
    QLineEdit* const boxes[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                Form1->Edit4, Form1->Edit5, Form1->Edit6};
    for (std::size_t i = 0; i < texts.size(); ++i)
        setBoxText(boxes[i], texts[i]);
}

void ComputeReadouts() {
    CoolingParameters = model::parametersFromPositions(ui::readPositions(*Form1));
    yieldToPendingEvents();

    const model::ReadoutResult result = model::computeReadouts(CoolingParameters);
    Readouts = result.readouts;
    if (result.mixed)
        MixtureExcess = result.MixtureExcess;

    const auto texts =
        model::readoutTexts(CoolingParameters.ReadTime, Readouts, decimalSeparator());
    QLineEdit* const boxes[] = {Form1->Edit7, Form1->Edit8, Form1->Edit9, Form1->Edit10};
    for (std::size_t i = 0; i < texts.size(); ++i)
        setBoxText(boxes[i], texts[i]);
}

void RestoreBackground() {
    // While a redraw paints on the raster, a request from a handler it let run only marks it
    // stale; the running redraw then starts again from the background itself.
    if (Form1->redrawGate().deferToRunningRedraw())
        return;
    diagram::restoreBackground(DiagramBitmap, Form1->backgroundPicture());
}

void DrawDiagram() {
    RedrawGate& gate = Form1->redrawGate();
    if (gate.deferToRunningRedraw())
        return;
    gate.begin();

    for (;;) {
        gate.restart();
        ComputeReadouts();
        if (!gate.isStale()) {
            readModelSliders();
            ShowParameters();

            diagram::PlotState state{SampleTime, MixTimeBlackTemp, MixtureExcess, Readouts};
            const bool finished =
                diagram::plotDiagram(DiagramBitmap, CoolingParameters, state, yieldToPendingEvents);
            SampleTime = state.SampleTime;
            MixTimeBlackTemp = state.MixTimeBlackTemp;
            MixtureExcess = state.MixtureExcess;
            Readouts = state.Readouts;
            if (finished && !gate.isStale())
                break;
        }
        // Newer slider positions arrived: start again from the empty chart. Only a redraw
        // slower than the gate's time slice ever gets here (an ordinary one takes about half a
        // millisecond); while a slider is dragged without pause the boxes then follow at once
        // and the chart follows as soon as one redraw completes.
        Form1->adoptChartScale();
        diagram::restoreBackground(DiagramBitmap, Form1->backgroundPicture());
    }

    gate.end();
    Form1->PaintBox1->showRaster(DiagramBitmap);
    accessibility::describeChart(*Form1);
    emit Form1->diagramDrawn();
}

namespace {

/// Qt's own light palette, the one the window is laid out with, built here so that no desktop
/// theme can change it.
QPalette lightPalette() {
    const QColor ground(239, 239, 239);
    const QColor mid = ground.darker(130);
    const QColor dark = ground.darker(150);
    const QColor shadow = dark.darker(135);
    QPalette p(Qt::black, ground, ground.lighter(150), dark, mid, Qt::black, Qt::white);
    p.setBrush(QPalette::Midlight, mid.lighter(110));
    p.setBrush(QPalette::Button, ground);
    p.setBrush(QPalette::Shadow, shadow);
    p.setBrush(QPalette::HighlightedText, Qt::white);
    p.setBrush(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    const QColor disabledText(190, 190, 190);
    p.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::Base, ground);
    p.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    p.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    p.setBrush(QPalette::Highlight, QColor(48, 140, 198));
    p.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

/// A complete palette, every role set, so that no role falls back to the desktop's palette:
/// the light palette with the window colour of the layout.
QPalette pinnedPalette(const QPalette& layout) {
    const QPalette light = lightPalette();
    QPalette pinned;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole)
                continue;
            pinned.setBrush(group, r, light.brush(group, r));
        }
        pinned.setBrush(group, QPalette::Window, layout.brush(group, QPalette::Window));
    }
    return pinned;
}

/// Controls that the style sheet polishes with the desktop's palette for their class (a desktop
/// theme gives buttons, scroll bars and line edits palettes of their own): they carry the
/// window's palette themselves.
bool carriesOwnPalette(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QScrollBar*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

/// The picture smoothly scaled to size logical pixels, sharp on a screen of ratio dpr.
QPixmap scaledPicture(const QImage& picture, QSize size, qreal dpr) {
    if (picture.size() == size && dpr == 1.0)
        return QPixmap::fromImage(picture);
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(
        (QSizeF(size) * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent) {
    Form1 = this;
    accessibility::installSliderInterfaces();
    setupUi(this);

    for (const ui::SliderRow& row : ui::Sliders)
        connect(this->*row.slider, &QScrollBar::valueChanged, this, row.handler);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    accessibility::setUpAccessibility(*this);

    m_focusMark = new QFrame(Panel1);
    m_focusMark->setObjectName(QStringLiteral("focusMark"));
    m_focusMark->setFrameShape(QFrame::Box);
    m_focusMark->setLineWidth(1);
    m_focusMark->setStyleSheet(QStringLiteral("QFrame#focusMark { border: 1px solid white; }"));
    m_focusMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusMark->hide();

    // The window's colours are its own: a dark or high-contrast desktop theme must not turn the
    // boxes' dark text light on their white ground.
    const QPalette pinned = pinnedPalette(palette());
    m_pinnedPalette = pinned;
    setPalette(pinned);

    // The layout at 100 %, from which every zoom is laid out.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == m_focusMark || w->isWindow())
            continue;
        m_layout.emplace_back(w, w->geometry());
        if (carriesOwnPalette(w))
            w->setPalette(pinned);
        // Ctrl + wheel zooms wherever the pointer is; the filter also serves the sliders' keys
        // and focus mark and the buttons' Enter and Return.
        w->installEventFilter(this);
    }
    m_layoutStyleSheet = styleSheet();
    createCommands();

    FormCreate();
}

void TForm1::createCommands() {
    const auto command = [this](const QString& text, const QList<QKeySequence>& keys) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        addAction(action);
        return action;
    };
    m_zoomIn = command(QStringLiteral("Vergrößern"), {QKeySequence(QKeySequence::ZoomIn),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = command(QStringLiteral("Verkleinern"), {QKeySequence(QKeySequence::ZoomOut)});
    m_zoomReset = command(QStringLiteral("Originalgröße"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    m_fullScreen = command(QStringLiteral("Vollbild"), {QKeySequence(Qt::Key_F11)});
    m_fullScreen->setCheckable(true);
    m_leaveFullScreen = command(QStringLiteral("Vollbild beenden"), {QKeySequence(Qt::Key_Escape)});
    m_leaveFullScreen->setEnabled(false);

    connect(m_zoomIn, &QAction::triggered, this,
            [this] { setZoomPercent(zoom::stepIn(m_zoomPercent)); });
    connect(m_zoomOut, &QAction::triggered, this,
            [this] { setZoomPercent(zoom::stepOut(m_zoomPercent)); });
    connect(m_zoomReset, &QAction::triggered, this, [this] { setZoomPercent(100); });
    connect(m_fullScreen, &QAction::triggered, this, &TForm1::setPresenting);
    connect(m_leaveFullScreen, &QAction::triggered, this, [this] { setPresenting(false); });

    // Copy, save and print: they render from the slider positions and never start a redraw.
    m_chartCommands = new ui::ChartExport(this, [this] { return ui::readPositions(*this); });
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { chartMenu()->popup(PaintBox1->mapToGlobal(at)); });
}

QMenu* TForm1::chartMenu() {
    // Made when it is first needed: the first chart does not wait for it.
    if (!m_chartMenu) {
        m_chartMenu = new QMenu(this);
        m_chartMenu->addActions({m_zoomIn, m_zoomOut, m_zoomReset});
        m_chartMenu->addSeparator();
        m_chartMenu->addAction(m_fullScreen);
        m_chartMenu->addSeparator();
        m_chartMenu->addActions(m_chartCommands->actions());
    }
    return m_chartMenu;
}

void TForm1::setZoomPercent(int percent) {
    if (!zoom::isStep(percent) || percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    if (!m_presenting)
        applyScale();
    emit zoomPercentChanged(percent);
}

void TForm1::setPresenting(bool fullScreen) {
    m_fullScreen->setChecked(fullScreen);
    if (fullScreen == m_presenting)
        return;
    m_presenting = fullScreen;
    m_leaveFullScreen->setEnabled(fullScreen);
    for (QAction* action : {m_zoomIn, m_zoomOut, m_zoomReset})
        action->setEnabled(!fullScreen);
    if (fullScreen) {
        if (isVisible())
            m_wasMaximized = isMaximized();
        showFullScreen();
    } else if (m_wasMaximized) {
        showMaximized();
    } else {
        showNormal();
    }
    applyScale();
    emit presentingChanged(fullScreen);
}

void TForm1::applyScale() {
    const qreal scale = m_presenting ? zoom::fitScale(size()) : m_zoomPercent / 100.0;
    QPoint offset;
    if (m_presenting) {
        offset = QPoint(std::max(0, qRound((width() - zoom::ContentSize.width() * scale) / 2)),
                        std::max(0, qRound((height() - zoom::ContentSize.height() * scale) / 2)));
    }
    if (scale != m_contentScale || offset != m_contentOffset) {
        const bool restyle = scale != m_contentScale;
        m_contentScale = scale;
        m_contentOffset = offset;
        for (const auto& [widget, layout] : m_layout) {
            QRect geometry = zoom::scaled(layout, scale);
            if (widget->parentWidget() == this)
                geometry.translate(offset);
            widget->setGeometry(geometry);
        }
        if (restyle) {
            setStyleSheet(scale == 1.0 ? m_layoutStyleSheet
                                       : zoom::scaledStyleSheet(m_layoutStyleSheet, scale));
        }
        if (auto* slider = qobject_cast<QScrollBar*>(QApplication::focusWidget());
            slider && m_focusMark->isVisible()) {
            m_focusMark->setGeometry(slider->geometry().adjusted(-2, -2, 2, 2));
        }
        if (!m_infoPicture.isNull())
            Image2->setPixmap(scaledPicture(m_infoPicture, Image2->size(), devicePixelRatioF()));
    }

    const qreal dpr = devicePixelRatioF();
    const QSize physical = (QSizeF(PaintBox1->size()) * dpr).toSize();
    if (DiagramBitmap.size() == physical && DiagramBitmap.devicePixelRatio() == dpr)
        return;
    if (m_redrawGate.deferToRunningRedraw()) {
        // The running redraw paints on the raster: it takes the new one when it starts again.
        m_chartScalePending = true;
        return;
    }
    rebuildChartRaster();
    if (m_activated) {
        redrawFromBackground();
    } else {
        PaintBox1->showRaster(DiagramBitmap);
    }
}

void TForm1::rebuildChartRaster() {
    const qreal dpr = devicePixelRatioF();
    const QSize physical = (QSizeF(PaintBox1->size()) * dpr).toSize();
    m_background = diagram::chartBackground(physical.width() / qreal(diagram::ChartWidth));
    m_background.setDevicePixelRatio(dpr);
    Image1->setPixmap(QPixmap::fromImage(m_background));
    // The raster starts as the background. Until the first redraw paints on it, the raster,
    // Image1 and the chart area share the background's pixels; the raster gets its own when the
    // first redraw restores the background onto it.
    DiagramBitmap = m_background;
}

void TForm1::adoptChartScale() {
    if (!m_chartScalePending)
        return;
    m_chartScalePending = false;
    rebuildChartRaster();
}

void TForm1::zoomByWheel(int angleDelta) {
    if (m_presenting)
        return;
    // One step per notch of 120; a fine-grained wheel collects its deltas first.
    m_wheelDelta += angleDelta;
    while (m_wheelDelta >= 120) {
        m_wheelDelta -= 120;
        setZoomPercent(zoom::stepIn(m_zoomPercent));
    }
    while (m_wheelDelta <= -120) {
        m_wheelDelta += 120;
        setZoomPercent(zoom::stepOut(m_zoomPercent));
    }
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (m_presenting)
        applyScale();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate() {
    // Qt widgets are double-buffered already; the chart reaches the screen in one copy. On a
    // screen of higher pixel density the raster has the chart area's physical size.
    rebuildChartRaster();
    PaintBox1->showRaster(DiagramBitmap);
    kaffeeschwarz->setFocus();
}

void TForm1::FormActivate() {
    redrawFromBackground();
}

void TForm1::redrawFromBackground() {
    RestoreBackground();
    DrawDiagram();
}

void TForm1::kaffeeschwarzChange() {
    redrawFromBackground();
}
void TForm1::MilchtempChange() {
    redrawFromBackground();
}
void TForm1::RaumtempChange() {
    redrawFromBackground();
}
void TForm1::ZeitpktChange() {
    redrawFromBackground();
}
void TForm1::koeffChange() {
    redrawFromBackground();
}
void TForm1::milchanteilChange() {
    redrawFromBackground();
}
void TForm1::ScrollBar1Change() {
    redrawFromBackground();
}

void TForm1::Button1Click() {
    // Each assignment redraws through the slider's own handler, and only if it moves it.
    ui::setPositions(*this, model::SliderPositions{});
}

void TForm1::Button2Click() {
    showInfoPicture();
    Panel2->show();
}

void TForm1::Button3Click() {
    close();
}

void TForm1::Button4Click() {
    Panel2->hide();
    DrawDiagram();
}

void TForm1::showInfoPicture() {
    if (m_infoPictureLoaded)
        return;
    m_infoPictureLoaded = true;
    // The embedded picture, or the statement painted as text when it cannot be decoded.
    const auto laidOut = std::find_if(m_layout.begin(), m_layout.end(),
                                      [this](const auto& entry) { return entry.first == Image2; });
    m_infoPicture = infopicture::infoPictureOrStatement(laidOut->second.size());
    Image2->setPixmap(scaledPicture(m_infoPicture, Image2->size(), devicePixelRatioF()));
}

void TForm1::runFirstRedraw() {
    if (m_activated)
        return;
    m_activated = true;
    FormActivate();
}

bool TForm1::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        runFirstRedraw();
        break;
    case QEvent::Show:
        // A compositor may never give the window the keyboard focus (Wayland without an
        // activation token, a kiosk without a keyboard): the first time the window is on
        // screen counts as well, whichever comes first.
        if (!m_activated && windowHandle())
            windowHandle()->installEventFilter(this);
        break;
    case QEvent::ScreenChangeInternal:
        // Another screen may have another pixel density.
        applyScale();
        break;
    case QEvent::Wheel:
        if (static_cast<QWheelEvent*>(e)->modifiers() & Qt::ControlModifier) {
            zoomByWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
            return true;
        }
        break;
    case QEvent::LocaleChange:
        // The decimal separator may have changed: rebuild every box text.
        if (m_activated)
            redrawFromBackground();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel && watched != windowHandle()) {
        const auto* wheel = static_cast<QWheelEvent*>(e);
        if (wheel->modifiers() & Qt::ControlModifier) {
            zoomByWheel(wheel->angleDelta().y());
            return true;
        }
    }
    if (e->type() == QEvent::Polish) {
        // Polishing has just given the control the palette of its class again.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && carriesOwnPalette(w) && w->palette() != m_pinnedPalette)
            w->setPalette(m_pinnedPalette);
    }
    if (watched == windowHandle()) {
        if (e->type() == QEvent::Expose && windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            // After the expose has been handled, so the bare window is painted first.
            QMetaObject::invokeMethod(this, &TForm1::runFirstRedraw, Qt::QueuedConnection);
        }
        return QWidget::eventFilter(watched, e);
    }
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        // Enter and Return press the focused button, as Space does, like everywhere on the desktop.
        if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (!key->isAutoRepeat())
                    button->click();
                return true;
            }
        }
        return QWidget::eventFilter(watched, e);
    }
    auto* slider = qobject_cast<QScrollBar*>(watched);
    if (!slider)
        return QWidget::eventFilter(watched, e);

    // The style draws no focus indicator on a scroll bar: a thin frame shows which slider the
    // keys move.
    if (e->type() == QEvent::FocusIn) {
        m_focusMark->setParent(slider->parentWidget());
        m_focusMark->setGeometry(slider->geometry().adjusted(-2, -2, 2, 2));
        m_focusMark->show();
    } else if (e->type() == QEvent::FocusOut) {
        m_focusMark->hide();
    }

    // QScrollBar inverts its key controls so that Page Down moves towards the maximum, as on
    // every desktop; that inversion also swaps the arrow keys of a horizontal bar. The left
    // arrow must move the thumb to the left.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const bool towardsMaximum = (key == Qt::Key_Right) != slider->isRightToLeft();
            slider->triggerAction(towardsMaximum ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    e->accept();
    // Closing the window ends the program at once; a redraw running below this handler
    // finishes first, and the event loop ends when control returns to it.
    QCoreApplication::exit(0);
}
