#include "ui/Unit1.h"

#include "model/numbertext.h"
#include "ui/accessibility.h"
#include "ui/buttonkeys.h"
#include "ui/chart/chartgestures.h"
#include "ui/chart/infopanelpicture.h"
#include "ui/chart/readtimeplayer.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/firstredraw.h"
#include "ui/language/language.h"
#include "ui/language/modelwording.h"
#include "ui/lesson/lessoncommands.h"
#include "ui/live/livecommands.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"
#include "ui/programname.h"
#include "ui/sliderkeys.h"
#include "ui/slidertable.h"
#include "ui/valueeditor.h"
#include "ui/view/dialogscale.h"
#include "ui/view/palette.h"
#include "ui/view/presentationlayout.h"
#include "ui/view/viewscale.h"
#include "ui/view/zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include <array>
#include <string_view>

TForm1* Form1 = nullptr;
QImage DiagramBitmap;
model::CoolingParameters CoolingParameters;
model::Readouts Readouts;
double SampleTime = 0;
double MixTimeBlackTemp = 0;
double MixtureExcess = 0;

namespace {

/// A slider's handler and the name of the slider it handles.
struct SliderHandler {
    std::string_view slider;
    void (TForm1::*handler)();
};

#define HANDLER(slider)                                                                            \
    { #slider, &TForm1::slider##Change }

/// The handler of each slider, in the order of ui::Sliders.
constexpr std::array<SliderHandler, model::Quantities.size()> SliderHandlers{{
    HANDLER(kaffeeschwarz),
    HANDLER(Milchtemp),
    HANDLER(Raumtemp),
    HANDLER(Zeitpkt),
    HANDLER(milchanteil),
    HANDLER(koeff),
    HANDLER(ScrollBar1),
}};

#undef HANDLER

constexpr bool handlersFollowTheQuantities() {
    for (std::size_t i = 0; i < SliderHandlers.size(); ++i) {
        if (SliderHandlers[i].slider != model::Quantities[i].controls.slider)
            return false;
    }
    return true;
}
static_assert(handlersFollowTheQuantities(), "one handler for each slider, in their order");

void setBoxText(QLineEdit* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Rewriting an unchanged text would drop the user's selection in the box.
    if (box->text() != value)
        box->setText(value);
}

bool yieldToPendingEvents() {
    return Form1->redrawGate().yield();
}

/// One pass of a redraw: the boxes, then the chart of positions. False when the pass stopped
/// because newer positions arrived meanwhile.
bool drawOnce(const model::SliderPositions& positions, bool columnsOnly) {
    ui::chart::RedrawGate& gate = Form1->redrawGate();
    ui::chart::ChartState& chart = Form1->chartState();
    gate.restart();
    ComputeReadouts(positions);
    if (gate.isStale())
        return false;
    ShowParameters();

    diagram::PlotState state{SampleTime, MixTimeBlackTemp, MixtureExcess, Readouts};
    const bool finished = chart.plot(CoolingParameters, state, columnsOnly, yieldToPendingEvents);
    SampleTime = state.SampleTime;
    MixTimeBlackTemp = state.MixTimeBlackTemp;
    MixtureExcess = state.MixtureExcess;
    Readouts = state.Readouts;
    if (!finished || gate.isStale())
        return false;
    chart.finishRedraw(CoolingParameters, *Form1->measuredData().overlay());
    return true;
}

} // namespace

void ShowParameters() {
    const auto texts = model::parameterTexts(CoolingParameters, ui::decimalSeparatorText());
    QLineEdit* const boxes[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                Form1->Edit4, Form1->Edit5, Form1->Edit6};
    for (std::size_t i = 0; i < texts.size(); ++i)
        setBoxText(boxes[i], texts[i]);
}

void ComputeReadouts() {
    ComputeReadouts(ui::readPositions(*Form1));
}

void ComputeReadouts(const model::SliderPositions& positions) {
    CoolingParameters = model::parametersFromPositions(positions);
    yieldToPendingEvents();

    const model::ReadoutResult result = model::computeReadouts(CoolingParameters);
    Readouts = result.readouts;
    if (result.mixed)
        MixtureExcess = result.MixtureExcess;

    const auto texts =
        model::readoutTexts(CoolingParameters.ReadTime, Readouts, ui::decimalSeparatorText());
    QLineEdit* const boxes[] = {Form1->Edit7, Form1->Edit8, Form1->Edit9, Form1->Edit10};
    for (std::size_t i = 0; i < texts.size(); ++i)
        setBoxText(boxes[i], texts[i]);
}

void RestoreBackground() {
    // While a redraw paints on the raster, a request from a handler it let run only marks it
    // stale; the running redraw then starts again from the background itself.
    if (Form1->redrawGate().deferToRunningRedraw())
        return;
    Form1->chartState().restoreBackground();
}

void DrawDiagram() {
    DrawDiagram(ui::readPositions(*Form1), false);
}

void DrawDiagram(const model::SliderPositions& positions, bool columnsOnly) {
    ui::chart::RedrawGate& gate = Form1->redrawGate();
    if (gate.deferToRunningRedraw())
        return;
    ui::chart::ChartState& chart = Form1->chartState();
    gate.begin();
    chart.beginRedraw(columnsOnly);

    // Why a redraw starts again: a redraw hands pending events to the event loop at its yield
    // points (once inside the readouts, then before every sample), and a slider moved, a zoom,
    // a new language or measurements loaded there request a redraw of their own. That request
    // cannot run inside this one, which is painting on the raster, so it only marks this one
    // stale (a new scale or language also asks for a new raster). A stale pass stops at its next
    // yield point, and the redraw starts again: with the raster rebuilt if asked for, from the
    // background, with the slider positions as they are now. So however many requests arrive,
    // the end state is a fresh redraw of the final positions. Only a redraw slower than the
    // gate's time slice ever gets here (an ordinary one takes about half a millisecond); while a
    // slider is dragged without pause the boxes then follow at once and the chart as soon as one
    // pass completes.
    model::SliderPositions now = positions;
    while (!drawOnce(now, columnsOnly)) {
        if (chart.takeRebuildRequest())
            Form1->rebuildChartRaster();
        chart.restoreBackground();
        columnsOnly = false;
        now = ui::readPositions(*Form1);
    }

    gate.end();
    // Only what changed since the chart area last showed the raster is copied and repainted.
    chart.showOn(*Form1->PaintBox1);
    ui::accessibility::describeChart(*Form1);
    emit Form1->diagramDrawn();
}

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , m_chart(DiagramBitmap) {
    Form1 = this;
    ui::accessibility::installSliderInterfaces();
    setupUi(this);
    setWindowTitle(ui::ProgramName);
    ui::applyScales(*this);
    connectHandlers();
    ui::accessibility::setUpAccessibility(*this);

    // The window's colours are its own: a dark or high-contrast desktop theme must not turn the
    // boxes' dark text light on their white ground.
    m_palette = new ui::view::palette::PalettePin(this);
    m_sliderKeys = new ui::SliderKeys(Panel1);
    m_buttonKeys = new ui::ButtonKeys(this);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow() || w == m_sliderKeys->focusMark())
            continue;
        m_palette->pin(w);
        if (auto* slider = qobject_cast<QScrollBar*>(w))
            m_sliderKeys->watch(slider);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            m_buttonKeys->watch(button);
    }
    // Exact values typed over the boxes: a double-click, or F2 or Enter on a slider.
    new ui::ValueEditor(this, *this, *m_sliderKeys);
    m_firstRedraw = new ui::FirstRedraw(this, [this] { FormActivate(); });
    // Every control at its 100 % place, from which each zoom and full screen is laid out.
    m_viewScale = new ui::view::ViewScale(this, {m_sliderKeys->focusMark()});
    connect(m_viewScale, &ui::view::ViewScale::applied, this, &TForm1::followScale);
    connect(m_viewScale, &ui::view::ViewScale::zoomPercentChanged, this,
            &TForm1::zoomPercentChanged);
    // Full screen is presentation mode.
    connect(m_viewScale, &ui::view::ViewScale::presentationChanged, this,
            &TForm1::presentationChanged);
    // Dialogs and message boxes at the size of the window's texts.
    new ui::view::DialogScale(this, [this] { return m_viewScale->textScale(); });
    m_infoPicture = std::make_unique<ui::chart::InfoPanelPicture>(
        Image2, m_viewScale->layoutGeometry(Image2).size());
    createActions();

    FormCreate();
}

void TForm1::connectHandlers() {
    for (std::size_t i = 0; i < ui::Sliders.size(); ++i)
        connect(this->*ui::Sliders[i].slider, &QScrollBar::valueChanged, this,
                SliderHandlers[i].handler);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

void TForm1::createActions() {
    const auto command = [this](const QString& text, const QList<QKeySequence>& keys) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        addAction(action);
        return action;
    };
    m_zoomIn = command(
        QString(), {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = command(QString(), {QKeySequence(QKeySequence::ZoomOut)});
    m_zoomReset = command(QString(), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    // Full screen is presentation mode; F5 opens it too, as in presentation programs.
    m_fullScreen = command(QString(), {QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F5)});
    m_fullScreen->setCheckable(true);
    m_leaveFullScreen = command(QString(), {QKeySequence(Qt::Key_Escape)});
    nameActions();

    connect(m_zoomIn, &QAction::triggered, m_viewScale, &ui::view::ViewScale::zoomIn);
    connect(m_zoomOut, &QAction::triggered, m_viewScale, &ui::view::ViewScale::zoomOut);
    connect(m_zoomReset, &QAction::triggered, this, [this] { setZoomPercent(100); });
    connect(m_fullScreen, &QAction::triggered, this, &TForm1::setPresentation);
    connect(m_leaveFullScreen, &QAction::triggered, this, &TForm1::escape);

    // Copy, save and print: they render from the slider positions and never start a redraw.
    m_chartCommands =
        new ui::chartcommands::ChartCommands(this, [this] { return ui::readPositions(*this); });
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { chartMenu()->popup(PaintBox1->mapToGlobal(at)); });

    // Measured curves: loaded from a file, the clipboard or a drop, drawn above the curves and
    // in every picture handed out, and fitted.
    m_measuredData = new ui::measured::MeasuredData(this);
    m_measuredCommands = new ui::measured::MeasuredCommands(
        this, *m_measuredData, [this] { return ui::readPositions(*this); },
        [this](const model::SliderPositions& positions) { ui::setPositions(*this, positions); });
    m_chartCommands->setMeasuredSource([this] { return m_measuredData->overlay(); });
    m_chartCommands->setWordingSource(
        []() -> const model::Wording& { return ui::language::modelwording::current(); });
    // Pictures, documents and the printed page go out on paper and black-and-white copies: the
    // curves there differ in their line patterns as well as in colour.
    m_chartCommands->setCurvePatterns(true);
    connect(m_measuredData, &ui::measured::MeasuredData::changed, this, [this] {
        if (!isActivated())
            return;
        // A recording that only grew: its new markers (and the legend, when it reads otherwise)
        // are drawn onto the chart shown, unless a redraw paints on the raster or the chart
        // shown is not the finished one of these sliders with the measurements before.
        if (m_measuredData->lastChangeGrew() && !m_redrawGate.isRunning() &&
            m_chart.drawGrownMeasurements(model::parametersFromPositions(ui::readPositions(*this)),
                                          *m_measuredData->overlay())) {
            m_chart.showOn(*PaintBox1);
            return;
        }
        redrawFromBackground();
    });
    setAcceptDrops(true);
    // Live measurements: a device's readings recorded onto the chart while they arrive.
    m_liveCommands = new ui::live::LiveCommands(this, *m_measuredData);
    m_liveCommands->setPositionsSource([this] { return ui::readPositions(*this); });
    m_liveCommands->setPositionsSink(
        [this](const model::SliderPositions& positions) { ui::setPositions(*this, positions); });
    // Lessons: the window's state saved to a file and opened again (Ctrl+O opens them too).
    m_lessonCommands = new ui::lesson::LessonCommands(*this);

    // The reading time played to 40 min, and set on the chart by pointer, finger and keys.
    m_playReadTime = command(QString(), {QKeySequence(Qt::CTRL | Qt::Key_Space)});
    QList<QScrollBar*> sliders;
    for (const ui::SliderRow& row : ui::Sliders)
        sliders.append(this->*row.slider);
    new ui::chart::ReadTimePlayer({ScrollBar1, PaintBox1, sliders}, m_playReadTime, this);
    new ui::chart::ChartGestures(*this);
}

QMenu* TForm1::chartMenu() {
    // Made when it is first needed: the first chart does not wait for it.
    if (!m_chartMenu) {
        m_chartMenu = new QMenu(this);
        m_chartMenu->addActions({m_zoomIn, m_zoomOut, m_zoomReset});
        m_chartMenu->addSeparator();
        m_chartMenu->addAction(m_fullScreen);
        m_chartMenu->addMenu(languageMenu());
        m_chartMenu->addSeparator();
        m_chartMenu->addActions(m_chartCommands->actions());
        m_chartMenu->addSeparator();
        m_chartMenu->addActions(m_measuredCommands->actions());
        m_chartMenu->addActions(m_liveCommands->actions());
        m_chartMenu->addSeparator();
        m_chartMenu->addActions(m_lessonCommands->actions());
        m_chartMenu->addMenu(m_lessonCommands->recentMenu());
        m_chartMenu->addSeparator();
        m_chartMenu->addAction(m_playReadTime);
    }
    return m_chartMenu;
}

void TForm1::nameActions() {
    m_zoomIn->setText(tr("Vergrößern"));
    m_zoomOut->setText(tr("Verkleinern"));
    m_zoomReset->setText(tr("Originalgröße"));
    m_fullScreen->setText(tr("Vollbild"));
    m_leaveFullScreen->setText(tr("Vollbild beenden"));
    if (m_presentationExit)
        m_presentationExit->setText(tr("Vollbild beenden"));
}

QMenu* TForm1::languageMenu() {
    if (!m_languageMenu) {
        // Named in both languages and each entry in its own, so that either reader finds it.
        m_languageMenu = new QMenu(ui::language::MenuTitle, this);
        auto* group = new QActionGroup(m_languageMenu);
        for (const auto& [choice, name] : ui::language::menuEntries()) {
            QAction* entry = m_languageMenu->addAction(name);
            entry->setCheckable(true);
            entry->setChecked(choice == ui::language::current());
            entry->setData(ui::language::code(choice));
            group->addAction(entry);
            connect(entry, &QAction::triggered, this, [choice = choice] {
                if (choice == ui::language::current())
                    return;
                ui::language::install(*QCoreApplication::instance(), choice);
                ui::language::remember(choice);
            });
        }
    }
    return m_languageMenu;
}

const QFrame* TForm1::focusMark() const {
    return m_sliderKeys->focusMark();
}

bool TForm1::isActivated() const {
    return m_firstRedraw->hasRun();
}

int TForm1::zoomPercent() const {
    return m_viewScale->zoomPercent();
}

void TForm1::setZoomPercent(int percent) {
    m_viewScale->setZoomPercent(percent);
}

qreal TForm1::contentScale() const {
    return m_viewScale->contentScale();
}

bool TForm1::isPresentation() const {
    return m_viewScale->isPresentation();
}

void TForm1::setPresentation(bool on) {
    m_fullScreen->setChecked(on);
    if (on == isPresentation())
        return;
    for (QAction* action : {m_zoomIn, m_zoomOut, m_zoomReset})
        action->setEnabled(!on);
    if (on && !m_presentationExit) {
        // Made when it is first needed: only presentation mode shows it.
        m_presentationExit = new ui::view::WrappingButton(tr("Vollbild beenden"), Panel4);
        m_presentationExit->setObjectName(QLatin1String(ui::view::presentation::ExitButtonName));
        m_presentationExit->setFocusPolicy(Qt::StrongFocus);
        m_palette->pin(m_presentationExit);
        m_buttonKeys->watch(m_presentationExit);
        connect(m_presentationExit, &QPushButton::clicked, this,
                [this] { setPresentation(false); });
    }
    m_presentationExit->setVisible(on);
    m_viewScale->setPresentation(on);
}

void TForm1::onViewChanged(std::function<void()> changed) {
    connect(this, &TForm1::zoomPercentChanged, this, changed);
    connect(this, &TForm1::presentationChanged, this, changed);
}

void TForm1::escape() {
    if (Panel2->isVisible())
        Button4Click();
    else if (isPresentation())
        setPresentation(false);
}

void TForm1::followScale(bool relaidOut) {
    if (relaidOut) {
        m_sliderKeys->followLayout(contentScale(), isPresentation());
        m_infoPicture->followScale();
    }

    if (!m_chart.fits(PaintBox1->size(), devicePixelRatioF(), m_viewScale->chartStyle()))
        renewChartRaster();
}

void TForm1::renewChartRaster() {
    if (m_redrawGate.deferToRunningRedraw()) {
        // The running redraw paints on the raster: it takes the new one when it starts again.
        m_chart.askForRebuild();
        return;
    }
    rebuildChartRaster();
    if (isActivated())
        redrawFromBackground();
    else
        PaintBox1->showRaster(DiagramBitmap);
}

void TForm1::rebuildChartRaster() {
    m_chart.rebuild(PaintBox1->size(), devicePixelRatioF(), m_viewScale->chartStyle());
    Image1->setPixmap(QPixmap::fromImage(m_chart.background()));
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
    // A change of the reading time alone, onto the finished chart of the same settings, redraws
    // only the columns of the old and the new reading line: what playing the reading time and
    // dragging it on the chart do many times a second.
    const model::SliderPositions positions = ui::readPositions(*this);
    if (!m_redrawGate.isRunning() &&
        m_chart.holdsChartOf(model::parametersFromPositions(positions))) {
        DrawDiagram(positions, true);
        return;
    }
    RestoreBackground();
    DrawDiagram(positions, false);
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
    m_infoPicture->load();
    Panel2->show();
}

void TForm1::Button3Click() {
    close();
}

void TForm1::Button4Click() {
    Panel2->hide();
    DrawDiagram();
}

bool TForm1::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ScreenChangeInternal:
        // Another screen may have another pixel density and size: the zoom as far as it fits.
        m_viewScale->followScreen();
        break;
    case QEvent::LocaleChange:
        // The decimal separator may have changed: rebuild every box text.
        if (isActivated())
            redrawFromBackground();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

namespace {

/// The first local file among the dropped ones.
QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
    if (!droppedFile(e->mimeData()).isEmpty() || e->mimeData()->hasText())
        e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
    const QString file = droppedFile(e->mimeData());
    if (!file.isEmpty()) {
        e->acceptProposedAction();
        m_measuredCommands->openFile(file, ui::measured::MeasuredCommands::Ask::WhenUnsure);
    } else if (e->mimeData()->hasText()) {
        e->acceptProposedAction();
        m_measuredCommands->loadText(e->mimeData()->text(), tr("gezogener Text"),
                                     ui::measured::MeasuredCommands::Ask::WhenUnsure);
    }
}

void TForm1::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        setWindowTitle(ui::ProgramName);
        nameActions();
        ui::accessibility::setUpAccessibility(*this);
        if (m_languageMenu) {
            for (QAction* entry : m_languageMenu->actions())
                entry->setChecked(entry->data().toString() ==
                                  ui::language::code(ui::language::current()));
        }
        m_measuredCommands->retranslate();
        m_liveCommands->retranslate();
        m_measuredData->retranslate();
        m_infoPicture->followScale();
        // The chart's captions, the boxes' numbers and the legend in the new language.
        renewChartRaster();
    }
    QWidget::changeEvent(e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A recording that runs is not ended by a slip of the hand.
    if (m_liveCommands && !m_liveCommands->mayClose()) {
        e->ignore();
        return;
    }
    e->accept();
    // Closing the window ends the program at once; a redraw running below this handler
    // finishes first, and the event loop ends when control returns to it.
    QCoreApplication::exit(0);
}
