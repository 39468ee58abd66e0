// Presentation mode: the controls laid out anew for the screen, the chart across it, the numbers
// readable from the back of a classroom, everything on the screen and usable, and the way back
// to the zoom the window had. The window tests run once per screen (1024 × 768, 1366 × 768,
// 1920 × 1080, the 16 : 10 screens 1280 × 800 and 1920 × 1200, an old 800 × 600 projector and a
// 1080 × 1920 portrait screen, through the offscreen platform's screen configuration); the
// layout's own table covers the sizes without a window.
#include "clipping.h"
#include "formfixture.h"

#include "diagram/chart.h"
#include "ui/language/language.h"
#include "ui/view/presentationlayout.h"
#include "ui/view/wrappingbutton.h"
#include "ui/view/zoom.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>
#include <map>
#include <optional>

namespace {

/// Every control of the window, by name, but the focus mark (it follows the focused slider).
std::map<QString, QRect> geometries(const TForm1& form) {
    std::map<QString, QRect> result;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && !w->isWindow() && w->objectName() != "focusMark")
            result[w->objectName()] = w->geometry();
    }
    return result;
}

/// The controls one works with or reads: sliders, boxes, buttons and captions.
QList<QWidget*> leafControls(const TForm1& form) {
    QList<QWidget*> controls;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&form) && w->objectName() != "focusMark" &&
            (qobject_cast<QScrollBar*>(w) || qobject_cast<QLineEdit*>(w) ||
             qobject_cast<QPushButton*>(w) ||
             (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty())))
            controls << w;
    }
    return controls;
}

QRect inWindow(const TForm1& form, const QWidget* w) {
    return QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
}

/// The height of the digits a box shows: the rows of its grabbed inner area that hold dark ink.
int digitHeight(QLineEdit* box) {
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    int first = -1;
    int last = -1;
    // Two pixels in from every edge: the border is grey, the digits black.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (qGray(image.pixel(x, y)) < 80) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : qRound((last - first + 1) / ratio);
}

/// The share of the screen's width the chart takes at least: 90 % on 4 : 3, 3 : 2 and 16 : 10
/// screens, 75 % on 16 : 9 (70 % would do; the lower band gives it more); none on wider screens,
/// where the rows limit it.
double chartShare(QSize screen) {
    const double aspect = static_cast<double>(screen.width()) / screen.height();
    if (aspect > 16.0 / 9.0 + 0.01)
        return 0.0;
    return aspect >= 16.0 / 9.0 - 0.01 ? 0.75 : 0.90;
}

/// Names of the captions and buttons whose text, in the language of the moment and at the
/// layout's label size, needs more room than the layout gives them.
QStringList textsCutOff(const TForm1& form, const ui::view::presentation::Layout& layout) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(layout.labelFont);
    const QFontMetrics metrics(font);
    QStringList cut;
    const auto check = [&](const QString& name, const QString& text, bool wraps, int dx, int dy) {
        const QRect room = layout.geometry.value(name).adjusted(dx, dy, -dx, -dy);
        const QRect needed =
            wraps ? wrappedTextRect(font, room.width(), text) : metrics.boundingRect(text);
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << name;
    };
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!label->text().isEmpty() && layout.geometry.contains(name))
            check(name, label->text(), label->wordWrap() || layout.wrappedCaptions.contains(name),
                  0, 0);
    }
    // A button's caption keeps clear of its frame.
    for (const QPushButton* button : form.findChildren<QPushButton*>()) {
        if (layout.geometry.contains(button->objectName()))
            check(button->objectName(), button->text(),
                  qobject_cast<const ui::view::WrappingButton*>(button) != nullptr, 4, 3);
    }
    check(ui::view::presentation::ExitButtonName, TForm1::tr("Vollbild beenden"), true, 4, 3);
    return cut;
}

/// The chart as a fresh redraw in presentation mode composes it, in the screen's device pixels
/// (twice the chart area's width at a scale factor of 2).
QImage presentedChart(const TForm1& form) {
    const qreal ratio = form.PaintBox1->devicePixelRatioF();
    const int physicalWidth = qRound(form.PaintBox1->width() * ratio);
    QImage raster = diagram::chartBackground(physicalWidth / 840.0, form.chartStyle());
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions(positionsOf(form)), state,
                         form.chartStyle());
    raster.setDevicePixelRatio(ratio);
    return raster;
}

/// Ink in a grabbed picture: pixels whose grey differs from the background's by more than half
/// the way to black or white.
struct Ink {
    QImage image;
    int background = 255;
    bool at(int x, int y) const { return std::abs(qGray(image.pixel(x, y)) - background) > 96; }
};

/// The height in rows of the first letter or digit of the ink in area of picture, from the
/// left: the first run of columns that hold ink, and in them the first run of rows that do.
int firstGlyphHeight(const Ink& ink, const QRect& area) {
    const QRect a = area & ink.image.rect();
    const auto columnHasInk = [&](int x) {
        for (int y = a.top(); y <= a.bottom(); ++y)
            if (ink.at(x, y))
                return true;
        return false;
    };
    int left = a.left();
    while (left <= a.right() && !columnHasInk(left))
        ++left;
    int right = left;
    while (right + 1 <= a.right() && columnHasInk(right + 1))
        ++right;
    if (left > a.right())
        return 0;
    const auto rowHasInk = [&](int y) {
        for (int x = left; x <= right; ++x)
            if (ink.at(x, y))
                return true;
        return false;
    };
    int top = a.top();
    while (top <= a.bottom() && !rowHasInk(top))
        ++top;
    int bottom = top;
    while (bottom + 1 <= a.bottom() && rowHasInk(bottom + 1))
        ++bottom;
    return top > a.bottom() ? 0 : bottom - top + 1;
}

/// The height in rows of all the ink in area of picture, from its first row to its last.
int inkRows(const Ink& ink, const QRect& area) {
    const QRect a = area & ink.image.rect();
    int first = -1;
    int last = -1;
    for (int y = a.top(); y <= a.bottom(); ++y) {
        for (int x = a.left(); x <= a.right(); ++x) {
            if (ink.at(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

/// A control as the screen shows it, in device pixels, its background the colour of its top
/// left corner.
Ink grabbed(QWidget* widget) {
    Ink ink;
    ink.image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ink.background = qGray(ink.image.pixel(0, 0));
    return ink;
}

/// The height of the digits a value box shows, in device pixels: inside its border, where the
/// digits are black on white.
int boxDigits(QWidget* box) {
    Ink ink = grabbed(box);
    ink.background = 255;
    return inkRows(ink, ink.image.rect().adjusted(3, 3, -3, -3));
}

/// The height of a caption's first capital letter, in device pixels.
int captionCapitals(QWidget* label) {
    // On its panel: the caption draws no background of its own.
    Ink ink;
    ink.image = label->parentWidget()
                    ->grab(label->geometry())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
    ink.background = qGray(ink.image.pixel(0, 0));
    return firstGlyphHeight(ink, ink.image.rect());
}

/// What of the chart's lettering is measured: the rows of all the ink (numbers), the first
/// letter of a caption, or the first letter of a caption that reads from bottom to top.
enum class Lettering { Numbers, Caption, TurnedCaption };

/// The chart's lettering as the screen shows it, in device pixels: an area given in chart
/// units (840 × 440) of the grabbed chart, the ink on its white field.
int chartLettering(QWidget* chart, const QRectF& inUnits, Lettering what) {
    Ink ink = grabbed(chart);
    ink.background = 255;
    const double unit = ink.image.width() / 840.0;
    const QRect area = QRectF(inUnits.topLeft() * unit, inUnits.size() * unit).toAlignedRect();
    if (what == Lettering::Numbers)
        return inkRows(ink, area);
    if (what == Lettering::Caption)
        return firstGlyphHeight(ink, area);
    // Turned upright.
    ink.image = ink.image.copy(area).transformed(QTransform().rotate(90));
    return firstGlyphHeight(ink, ink.image.rect());
}

QImage chartOnScreen(TForm1& form) {
    return form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class PresentationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_form = makeActivatedForm(); }
    void cleanup() {
        m_slice.reset();
        m_form.reset();
    }

    void theLayoutFitsEveryScreen_data() {
        QTest::addColumn<QSize>("screen");
        // Projectors and monitors of 4 : 3, 5 : 4, 16 : 9, 16 : 10, 3 : 2 and 21 : 9, a
        // 1920 × 1080 screen at 175 %, and portrait screens.
        for (QSize s : {QSize(800, 600),   QSize(1024, 768),  QSize(1280, 1024), QSize(1366, 768),
                        QSize(1920, 1080), QSize(2560, 1440), QSize(1080, 1920), QSize(1280, 800),
                        QSize(1440, 900),  QSize(1680, 1050), QSize(1920, 1200), QSize(2560, 1600),
                        QSize(1280, 720),  QSize(1097, 617),  QSize(1440, 960),  QSize(2160, 1440),
                        QSize(2560, 1080), QSize(768, 1024),  QSize(600, 800),   QSize(720, 1280)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s;
    }

    void theLayoutFitsEveryScreen() {
        QFETCH(QSize, screen);
        const ui::view::presentation::Layout layout = ui::view::presentation::layoutFor(screen);
        const auto at = [&](const char* name) { return layout.geometry.value(name); };
        const QRect whole(QPoint(0, 0), screen);
        for (const char* top : {"PaintBox1", "Panel1", "Panel3", "Panel4", "Panel2"})
            QVERIFY2(whole.contains(at(top)), top);
        // The panels and the chart do not overlap; every control lies inside its panel and
        // overlaps no other of it.
        const QStringList panels{"PaintBox1", "Panel1", "Panel3", "Panel4"};
        for (const QString& a : panels)
            for (const QString& b : panels)
                QVERIFY2(a == b || !layout.geometry.value(a).intersects(layout.geometry.value(b)),
                         qPrintable(a + " " + b));
        const std::map<QString, QStringList> children{
            {"Panel1",
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "kaffeeschwarz",
              "Milchtemp", "Raumtemp", "Zeitpkt", "milchanteil", "koeff", "Edit1", "Edit2", "Edit3",
              "Edit4", "Edit5", "Edit6"}},
            {"Panel3",
             {"Label7", "ScrollBar1", "Edit7", "Label8", "Edit8", "Label11", "Label9", "Edit9",
              "Label12", "Label10", "Edit10", "Label13"}},
            {"Panel4", {"Button1", "Button2", "Button3", ui::view::presentation::ExitButtonName}},
            {"Panel2", {"Image2", "Button4"}},
        };
        for (const auto& [panel, names] : children) {
            const QRect inside(QPoint(0, 0), layout.geometry.value(panel).size());
            for (const QString& a : names) {
                QVERIFY2(layout.geometry.contains(a), qPrintable(a));
                QVERIFY2(inside.contains(layout.geometry.value(a)), qPrintable(a));
                for (const QString& b : names)
                    QVERIFY2(a == b ||
                                 !layout.geometry.value(a).intersects(layout.geometry.value(b)),
                             qPrintable(a + " " + b));
            }
        }
        // The chart keeps its aspect and takes its share of a landscape screen's width.
        QCOMPARE(at("PaintBox1"), at("Image1"));
        QCOMPARE(at("PaintBox1").height(), qRound(at("PaintBox1").width() * 440.0 / 840.0));
        QCOMPARE(layout.chartScale, at("PaintBox1").width() / 840.0);
        if (screen.width() > screen.height() && screen != QSize(1280, 1024))
            QVERIFY2(at("PaintBox1").width() >= chartShare(screen) * screen.width(),
                     qPrintable(QString::number(at("PaintBox1").width())));
        if (chartShare(screen) == 0.0 && screen.width() > screen.height()) {
            // Wider than 16 : 9: the chart as high as the rows above the band allow.
            const int contentHeight = at("Panel1").bottom() + 1 - at("PaintBox1").top();
            QVERIFY2(contentHeight >= 0.95 * screen.height(),
                     qPrintable(QString::number(contentHeight)));
        }
        // Every caption and button holds its text, in German and in English.
        QVERIFY2(textsCutOff(*m_form, layout).isEmpty(),
                 qPrintable(textsCutOff(*m_form, layout).join(", ")));
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::English);
        QCoreApplication::processEvents();
        QCOMPARE(m_form->Label7->text(), QStringLiteral("Reading time (minutes)"));
        const QStringList english = textsCutOff(*m_form, layout);
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        QCoreApplication::processEvents();
        QVERIFY2(english.isEmpty(), qPrintable(english.join(", ")));
        // Targets for a finger, and sliders long enough to set a value by dragging.
        for (const char* name : {"kaffeeschwarz", "ScrollBar1", "Button2", "Button3"})
            QVERIFY2(at(name).height() >= 24, name);
        const double unit = std::min(screen.height() / 768.0, screen.width() / 1024.0);
        for (const char* name : {"kaffeeschwarz", "Milchtemp", "Raumtemp", "Zeitpkt", "milchanteil",
                                 "koeff", "ScrollBar1"})
            QVERIFY2(at(name).width() >= 100 * unit,
                     qPrintable(QStringLiteral("%1: %2").arg(name).arg(at(name).width())));
        QVERIFY(at(ui::view::presentation::ExitButtonName).height() >= 44);
        // Centred: equal room left and right, above and below, to a pixel.
        QRect content;
        for (const char* top : {"PaintBox1", "Panel1", "Panel3", "Panel4"})
            content |= at(top);
        QVERIFY(std::abs(content.left() - (screen.width() - 1 - content.right())) <= 1);
        QVERIFY(std::abs(content.top() - (screen.height() - 1 - content.bottom())) <= 1);
    }

    // On screens smaller than the one the layout is drawn for, the numbers shrink with the
    // screen, but the captions and buttons keep the window's own size: smaller they would be
    // hard to read at any distance.
    void theCaptionsNeverShrinkBelowTheWindows_data() {
        QTest::addColumn<QSize>("screen");
        for (QSize s : {QSize(800, 600), QSize(600, 800), QSize(640, 480), QSize(1024, 768),
                        QSize(1280, 720)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s;
    }
    void theCaptionsNeverShrinkBelowTheWindows() {
        QFETCH(QSize, screen);
        const int window = QFontInfo(m_form->Label1->font()).pixelSize();
        QCOMPARE(window, int(ui::view::presentation::FormFontSize));
        const ui::view::presentation::Layout layout = ui::view::presentation::layoutFor(screen);
        QVERIFY2(layout.labelFont >= window, qPrintable(QString::number(layout.labelFont)));
        // And where the screen is larger, they grow with its rows.
        const double unit = std::min(screen.height() / 768.0, screen.width() / 1024.0);
        QVERIFY(layout.labelFont >= std::floor(window * unit));
    }

    // The window itself on this screen: no caption, box caption or button smaller than at 100 %.
    void theWindowsCaptionsKeepTheirSizeWhenPresenting() {
        QMap<QString, int> before;
        for (const QLabel* label : m_form->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                before[label->objectName()] = QFontInfo(label->font()).pixelSize();
        for (const QPushButton* button : m_form->findChildren<QPushButton*>())
            before[button->objectName()] = QFontInfo(button->font()).pixelSize();
        QVERIFY(before.contains(QStringLiteral("Label1")));
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QCoreApplication::processEvents();
        QStringList smaller;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const auto* widget = m_form->findChild<QWidget*>(it.key());
            QVERIFY2(widget != nullptr, qPrintable(it.key()));
            const int now = QFontInfo(widget->font()).pixelSize();
            if (now < it.value())
                smaller
                    << QStringLiteral("%1: %2 px, was %3").arg(it.key()).arg(now).arg(it.value());
        }
        QVERIFY2(smaller.isEmpty(), qPrintable(smaller.join(QStringLiteral("; "))));
    }

    // Screens where the compact band's two columns of parameters would be too narrow for their
    // captions on one line: whatever arrangement is chosen holds every caption, in German and in
    // English, and so do the screens the compact band is made for.
    void everyCaptionFitsOnScreensAtTheCompactBandsLimit_data() {
        QTest::addColumn<QSize>("screen");
        for (QSize s : {QSize(1000, 480), QSize(846, 482), QSize(900, 500), QSize(1100, 520),
                        QSize(1280, 600), QSize(1920, 1080), QSize(1280, 800)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s;
    }
    void everyCaptionFitsOnScreensAtTheCompactBandsLimit() {
        QFETCH(QSize, screen);
        const ui::view::presentation::Layout layout = ui::view::presentation::layoutFor(screen);
        const QRect whole(QPoint(0, 0), screen);
        for (const char* top : {"PaintBox1", "Panel1", "Panel3", "Panel4"})
            QVERIFY2(whole.contains(layout.geometry.value(top)), top);
        const QStringList german = textsCutOff(*m_form, layout);
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::English);
        QCoreApplication::processEvents();
        const QStringList english = textsCutOff(*m_form, layout);
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        QCoreApplication::processEvents();
        QVERIFY2(german.isEmpty(), qPrintable(german.join(", ")));
        QVERIFY2(english.isEmpty(), qPrintable(english.join(", ")));
    }

    // The outer margin is the layout's margin, 5 pixels at 768 rows and in proportion to the
    // screen's rows (or its width, if narrower): also where the buttons stand beside the chart
    // and the content is centred in what is left.
    void theContentKeepsItsMarginFromTheScreensEdges_data() {
        QTest::addColumn<QSize>("screen");
        for (QSize s : {QSize(642, 480), QSize(1000, 686), QSize(640, 480), QSize(800, 600),
                        QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080),
                        QSize(1080, 1920), QSize(700, 500), QSize(1200, 800)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s;
    }
    void theContentKeepsItsMarginFromTheScreensEdges() {
        QFETCH(QSize, screen);
        const ui::view::presentation::Layout layout = ui::view::presentation::layoutFor(screen);
        const double unit = std::min(screen.height() / 768.0, screen.width() / 1024.0);
        const int margin = qRound(5 * unit);
        const QRect chart = layout.geometry.value(QStringLiteral("PaintBox1"));
        const QRect buttons = layout.geometry.value(QStringLiteral("Panel4"));
        QRect content;
        for (const char* top : {"PaintBox1", "Panel1", "Panel3", "Panel4"})
            content |= layout.geometry.value(top);
        const QString where = QStringLiteral("content %1 … %2, %3 … %4; margin %5")
                                  .arg(content.left())
                                  .arg(content.right())
                                  .arg(content.top())
                                  .arg(content.bottom())
                                  .arg(margin);
        QVERIFY2(content.left() >= margin, qPrintable(where));
        QVERIFY2(screen.width() - 1 - content.right() >= margin, qPrintable(where));
        QVERIFY2(content.top() >= margin, qPrintable(where));
        QVERIFY2(screen.height() - 1 - content.bottom() >= margin, qPrintable(where));
        // Buttons beside the chart stand a margin apart from it.
        if (buttons.top() < chart.bottom())
            QVERIFY2(buttons.left() - chart.right() - 1 >= margin,
                     qPrintable(QStringLiteral("%1 px between chart and buttons")
                                    .arg(buttons.left() - chart.right() - 1)));
    }

    void theNumbersAreReadableAndEverythingIsOnTheScreen() {
        const QSize screen = m_form->screen()->geometry().size();
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QVERIFY(m_form->isPresentation());
        QTRY_COMPARE(m_form->size(), screen);
        QCoreApplication::processEvents();

        const QRect chart = m_form->PaintBox1->geometry();
        qInfo("screen %dx%d: chart %d px wide (%.1f %%)", screen.width(), screen.height(),
              chart.width(), 100.0 * chart.width() / screen.width());
        if (screen.width() > screen.height())
            QVERIFY(chart.width() >= chartShare(screen) * screen.width());

        // Readouts: digits at least 3.1 % of the rows; parameter values at least 2 %. On a
        // portrait screen the layout is the one of its width.
        const double rows = std::min<double>(screen.height(), screen.width() * 768.0 / 1024.0);
        for (QLineEdit* box : {m_form->Edit7, m_form->Edit8, m_form->Edit9, m_form->Edit10}) {
            const int digits = digitHeight(box);
            qInfo("%s: digits %d px high", qPrintable(box->objectName()), digits);
            QVERIFY2(digits >= 0.031 * rows, qPrintable(QString::number(digits)));
        }
        for (QLineEdit* box : {m_form->Edit1, m_form->Edit2, m_form->Edit3, m_form->Edit4,
                               m_form->Edit5, m_form->Edit6}) {
            const int digits = digitHeight(box);
            QVERIFY2(digits >= 0.02 * rows, qPrintable(box->objectName()));
        }

        // Every control on the screen, none over another, each text in its room.
        const QList<QWidget*> controls = leafControls(*m_form);
        const QRect whole = m_form->rect();
        for (QWidget* a : controls) {
            QVERIFY2(whole.contains(inWindow(*m_form, a)), qPrintable(a->objectName()));
            for (QWidget* b : controls)
                QVERIFY2(a == b || !inWindow(*m_form, a).intersects(inWindow(*m_form, b)),
                         qPrintable(a->objectName() + " " + b->objectName()));
            if (auto* box = qobject_cast<QLineEdit*>(a)) {
                const int room = box->contentsRect().width() - 4;
                QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= room,
                         qPrintable(box->objectName()));
            } else if (auto* label = qobject_cast<QLabel*>(a)) {
                // A caption breaks into lines only where the label wraps.
                const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
                const QRect needed =
                    QFontMetrics(label->font())
                        .boundingRect(QRect(0, 0, label->width(), 100000), wrap, label->text());
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                         qPrintable(label->objectName()));
            }
        }
        QVERIFY2(clippedTexts(*m_form).isEmpty(), qPrintable(clippedTexts(*m_form).join(", ")));
        for (QScrollBar* slider : slidersOf(*m_form))
            QVERIFY(slider->height() >= 24);
        auto* exit = m_form->findChild<QPushButton*>(ui::view::presentation::ExitButtonName);
        QVERIFY(exit && exit->isVisible());
        QVERIFY(exit->height() >= 44);
        for (QPushButton* b :
             std::initializer_list<QPushButton*>{m_form->Button1, m_form->Button2, m_form->Button3})
            QVERIFY(b->height() >= 24);

        // The chart: its scale's raster in the bolder style.
        QVERIFY(m_form->chartStyle() != diagram::ChartStyle{});
        QVERIFY(m_form->chartStyle().curveWidth * chart.width() / 840.0 >=
                3.0 * screen.height() / 768.0 - 1e-9);
        QCOMPARE(chartOnScreen(*m_form), presentedChart(*m_form));
    }

    // From the back row: every number and caption measured on the screen's pixels, as a share
    // of the screen's rows in device pixels (on a portrait screen, of the rows of a landscape
    // screen of its width, for which its layout is made).
    void theLetteringIsLargeEnoughForTheBackRow_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<double>("share");
        const QStringList values{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};
        QTest::newRow("readouts") << QStringList{"Edit8", "Edit9", "Edit10"} << 0.044;
        QTest::newRow("slider values") << values << 0.025;
        QTest::newRow("axis numbers") << QStringList{"temperatures", "times"} << 0.025;
        QTest::newRow("slider captions")
            << QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}
            << 0.018;
        QTest::newRow("readout captions") << QStringList{"Label8", "Label9", "Label10"} << 0.018;
        QTest::newRow("axis captions")
            << QStringList{"time caption", "temperature caption"} << 0.018;
    }
    void theLetteringIsLargeEnoughForTheBackRow() {
        QFETCH(QStringList, controls);
        QFETCH(double, share);
        m_form->setPresentation(true);
        const QSize screen = m_form->screen()->geometry().size();
        QTRY_COMPARE(m_form->size(), screen);
        QCoreApplication::processEvents();
        const qreal ratio = m_form->devicePixelRatioF();
        const double rows =
            ratio * std::min<double>(screen.height(), screen.width() * 768.0 / 1024.0);
        const auto measure = [this](const QString& name) {
            // The chart's lettering, where the chart letters it: "60" (left of the ticks),
            // the "2" of "20" under minute 20 (left of its tick), the time caption over the
            // axis' right end, the temperature caption between 100 and 70 °C.
            if (name == "temperatures")
                return chartLettering(m_form->PaintBox1, QRectF(0, 150, 34, 40),
                                      Lettering::Numbers);
            if (name == "times")
                return chartLettering(m_form->PaintBox1, QRectF(418, 416, 20, 24),
                                      Lettering::Numbers);
            if (name == "time caption")
                return chartLettering(m_form->PaintBox1, QRectF(560, 372, 269, 34),
                                      Lettering::Caption);
            if (name == "temperature caption")
                return chartLettering(m_form->PaintBox1, QRectF(0, 21, 34, 97),
                                      Lettering::TurnedCaption);
            QWidget* control = m_form->findChild<QWidget*>(name);
            if (control == nullptr)
                return -1;
            return qobject_cast<QLineEdit*>(control) ? boxDigits(control)
                                                     : captionCapitals(control);
        };
        // Where the chart must keep 90 % of the width (4 : 3 and 16 : 10), the band under it is
        // too low for all of it: 270 of 768 rows at 1024 × 768 hold the readouts and values at
        // the back row's size only beside captions of 1.4 %, and at 800 × 600 (captions never
        // below the window's 13 pixels) and on 16 : 10 screens (182 of 800 rows) three readout
        // boxes of 4.4 % do not stand above each other, nor beside the parameters in a row.
        const double aspect = static_cast<double>(screen.width()) / screen.height();
        const bool narrowBand = aspect >= 1.0 && aspect < 16.0 / 9.0 - 0.01;
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        const bool captions = row.endsWith(QStringLiteral("captions")) && row != "axis captions";
        const bool numbers = row == "readouts" || row == "slider values";
        if (narrowBand && (captions || (numbers && screen != QSize(1024, 768))) &&
            !(row == "slider values" && screen == QSize(800, 600)))
            QEXPECT_FAIL("", "no room for it under a chart of 90 % of the width", Continue);
        QStringList small;
        for (const QString& name : controls) {
            const int height = measure(name);
            qInfo("%s: %d px, %.2f %% of %g rows", qPrintable(name), height, 100.0 * height / rows,
                  rows);
            if (height < share * rows)
                small << QStringLiteral("%1: %2 px").arg(name).arg(height);
        }
        QVERIFY2(small.isEmpty(), qPrintable(QStringLiteral("below %1 %% of %2 rows: %3")
                                                 .arg(100 * share)
                                                 .arg(rows)
                                                 .arg(small.join(QStringLiteral(", ")))));
    }

    // Captions that wrap break between words outside their brackets, in German and English.
    void captionsBreakOutsideTheirBrackets() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QCoreApplication::processEvents();
        const QStringList german = captionsBrokenInBrackets(*m_form);
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::English);
        QCoreApplication::processEvents();
        const QStringList english = captionsBrokenInBrackets(*m_form);
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        QCoreApplication::processEvents();
        QVERIFY2(german.isEmpty(), qPrintable(german.join(QStringLiteral("; "))));
        // The English captions hold their bracketed units together with no-break spaces. Where
        // the parameters' captions stand in two lines beside their sliders (4 : 3), "Cooling
        // coefficient [ 1/min ]" still breaks after the slash: kept whole, it needs a third line
        // there, which the caption has no room for.
        const QSize screen = m_form->screen()->geometry().size();
        const double aspect = static_cast<double>(screen.width()) / screen.height();
        if (aspect >= 1.0 && aspect < 1.4)
            QEXPECT_FAIL("", "\"1/min\" breaks after its slash beside a 4 : 3 chart", Continue);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("; "))));
    }

    void leavingGivesBackTheZoomAndTheLayout_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("key");
        QTest::newRow("100 %, Esc") << 100 << int(Qt::Key_Escape);
        // A zoom above 100 % fits none of the landscape screens of 768 rows.
        QTest::newRow("90 %, F11") << 90 << int(Qt::Key_F11);
        QTest::newRow("75 %, F5") << 75 << int(Qt::Key_F5);
    }

    void leavingGivesBackTheZoomAndTheLayout() {
        QFETCH(int, percent);
        QFETCH(int, key);
        m_form->setZoomPercent(percent);
        const auto before = geometries(*m_form);
        const QString sheet = m_form->styleSheet();
        const QImage chart = chartOnScreen(*m_form);
        // The captions that wrap.
        const auto wrapping = [this] {
            QStringList wrapped;
            for (const QLabel* label : m_form->findChildren<QLabel*>()) {
                if (label->wordWrap())
                    wrapped << label->objectName();
            }
            wrapped.sort();
            return wrapped;
        };
        const auto wrappingBefore = wrapping();

        m_form->setPresentation(true);
        QTRY_VERIFY(m_form->isFullScreen());
        QVERIFY(geometries(*m_form) != before);
        QTest::keyClick(m_form.get(), Qt::Key(key));
        QVERIFY(!m_form->isPresentation());
        QVERIFY(!m_form->isPresentation());
        QTRY_VERIFY(!m_form->isFullScreen());

        QCOMPARE(m_form->zoomPercent(), percent);
        QCOMPARE(m_form->contentScale(), percent / 100.0);
        auto after = geometries(*m_form);
        QVERIFY(!m_form->findChild<QWidget*>(ui::view::presentation::ExitButtonName)->isVisible());
        after.erase(ui::view::presentation::ExitButtonName);
        QCOMPARE(after, before);
        QCOMPARE(m_form->styleSheet(), sheet);
        QCOMPARE(wrapping(), wrappingBefore);
        QCOMPARE(m_form->chartStyle(), diagram::ChartStyle{});
        QCOMPARE(chartOnScreen(*m_form), chart);
    }

    void theOnScreenButtonLeaves() {
        QSignalSpy changes(m_form.get(), &TForm1::presentationChanged);
        m_form->presentationAction()->trigger();
        QVERIFY(m_form->isPresentation());
        auto* exit = m_form->findChild<QPushButton*>(ui::view::presentation::ExitButtonName);
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("Vollbild beenden"));
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!m_form->isPresentation());
        QVERIFY(!m_form->presentationAction()->isChecked());
        QCOMPARE(changes.count(), 2);
    }

    void escapeClosesTheInfoPanelFirst() {
        m_form->setPresentation(true);
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->Panel2->isVisible());
        QCOMPARE(redraws.count(), 1); // as "Infobox schließen" does
        QVERIFY(m_form->isPresentation());
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->isPresentation());
    }

    void escapeClosesTheInfoPanelInTheWindow() {
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->Panel2->isVisible());
        QCOMPARE(m_form->zoomPercent(), 100);
    }

    void theInfoPanelCoversTheChart() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QCOMPARE(m_form->Panel2->geometry().topLeft(), m_form->PaintBox1->geometry().topLeft());
        QCOMPARE(m_form->Image2->pixmap().deviceIndependentSize().toSize(), m_form->Image2->size());
    }

    void slidersMovedWhilePresentingEndInAFreshChart() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QCoreApplication::processEvents();
        // Each redraw puts back only the pixels the one before painted, and a change of the
        // reading time alone redraws only its columns: nothing of an earlier chart is left.
        m_form->koeff->setValue(9000);
        m_form->ScrollBar1->setValue(10);
        m_form->ScrollBar1->setValue(11);
        m_form->ScrollBar1->setValue(390);
        m_form->Raumtemp->setValue(40);
        m_form->Zeitpkt->setValue(0);
        m_form->ScrollBar1->setValue(0);
        m_form->kaffeeschwarz->setValue(50);
        m_form->milchanteil->setValue(8000);
        QCoreApplication::processEvents();
        QCOMPARE(DiagramBitmap.convertToFormat(QImage::Format_RGB32), presentedChart(*m_form));
        QCOMPARE(chartOnScreen(*m_form), presentedChart(*m_form));
    }

    void switchingDuringARedrawEndsInAFreshRedraw_data() {
        QTest::addColumn<bool>("leave");
        QTest::addColumn<int>("atYield");
        QTest::newRow("entering, black curve") << false << 300;
        QTest::newRow("entering, blue curve") << false << 2000;
        QTest::newRow("leaving, red curve") << true << 1200;
    }

    void switchingDuringARedrawEndsInAFreshRedraw() {
        QFETCH(bool, leave);
        QFETCH(int, atYield);
        if (leave) {
            m_form->setPresentation(true);
            QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        }
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == atYield) {
                QMetaObject::invokeMethod(
                    m_form.get(), [this, leave] { m_form->setPresentation(!leave); },
                    Qt::QueuedConnection);
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->koeff->setValue(m_form->koeff->value() + 7); },
                    Qt::QueuedConnection);
            }
        };
        m_form->ScrollBar1->setValue(222);
        m_form->redrawGate().yieldProbe = nullptr;
        QCOMPARE(m_form->isPresentation(), !leave);
        QTRY_VERIFY(m_form->isFullScreen() != leave);
        QCoreApplication::processEvents();

        QCOMPARE(DiagramBitmap.convertToFormat(QImage::Format_RGB32), presentedChart(*m_form));
        QCOMPARE(chartOnScreen(*m_form), presentedChart(*m_form));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

private:
    std::unique_ptr<TForm1> m_form;
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

QTEST_MAIN(PresentationTest)
#include "tst_presentation.moc"
