#include "ui/Unit1.h"

#include "diagram/background.h"
#include "diagram/plotter.h"
#include "model/numbertext.h"
#include "ui/accessibility.h"
#include "ui/infopicture/infopicture.h"
#include "ui/slidertable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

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
        diagram::restoreBackground(DiagramBitmap, Form1->backgroundPicture());
    }

    gate.end();
    Form1->PaintBox1->showRaster(DiagramBitmap);
    accessibility::describeChart(*Form1);
    emit Form1->diagramDrawn();
}

TForm1::TForm1(QWidget* parent)
    : QWidget(parent) {
    Form1 = this;
    accessibility::installSliderInterfaces();
    setupUi(this);

    for (const ui::SliderRow& row : ui::Sliders) {
        QScrollBar* const slider = this->*row.slider;
        connect(slider, &QScrollBar::valueChanged, this, row.handler);
        slider->installEventFilter(this);
    }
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

    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate() {
    // Qt widgets are double-buffered already; the chart reaches the screen in one copy.
    m_background = diagram::chartBackground();
    Image1->setPixmap(QPixmap::fromImage(m_background));
    DiagramBitmap = QImage(PaintBox1->size(), QImage::Format_RGB32);
    DiagramBitmap.fill(Qt::white);
    RestoreBackground();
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
    QImage picture = infopicture::infoPicture();
    if (picture.isNull()) {
        // The statement stays readable even if the embedded picture cannot be decoded.
        picture = QImage(Image2->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        infopicture::paintInfoStatement(painter, picture.rect());
    }
    Image2->setPixmap(QPixmap::fromImage(picture));
}

bool TForm1::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (!m_activated) {
            m_activated = true;
            FormActivate();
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
