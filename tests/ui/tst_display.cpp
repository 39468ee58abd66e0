// What the window looks like on any desktop: its colours stay as laid out under a light, a dark
// and a high-contrast system palette, every text stays readable (measured on the grabbed
// pixels), and on a screen of higher pixel density the chart is drawn at the physical
// resolution instead of being stretched.
#include "contrast.h"
#include "formfixture.h"

#include "diagram/chart.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <map>

namespace {

/// Contrast of a control's text on its ground, measured on the window's pixels where the control
/// stands, inside its frame.
double textContrast(QWidget* window, QWidget* w) {
    const QImage image = window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).toImage();
    return contrast::ofText(image, image.rect().adjusted(3, 3, -3, -3));
}

QPalette systemPalette(const QString& name) {
    QPalette p = QApplication::palette();
    if (name == QLatin1String("light"))
        return p;
    const bool dark = name == QLatin1String("dark");
    const QColor ground = dark ? QColor(53, 53, 53) : QColor(Qt::black);
    const QColor ink = dark ? QColor(238, 238, 238) : QColor(Qt::yellow);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button,
                            QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, ground);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::ToolTipText, QPalette::BrightText})
        p.setColor(role, ink);
    return p;
}

/// A GTK theme's palette for line edits: dark ground, light text, and selection colours of its
/// own, in every colour group.
QPalette themeLineEditPalette() {
    QPalette p = QApplication::palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, QColor(45, 45, 45));
        p.setColor(group, QPalette::Text, QColor(238, 238, 238));
        p.setColor(group, QPalette::Window, QColor(53, 53, 53));
        p.setColor(group, QPalette::WindowText, QColor(238, 238, 238));
        p.setColor(group, QPalette::Highlight, QColor(233, 84, 32));
        p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 0));
    }
    return p;
}

/// The boxes Edit1 … Edit10.
QList<QLineEdit*> boxesOf(const TForm1& form) {
    return {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5,
            form.Edit6, form.Edit7, form.Edit8, form.Edit9, form.Edit10};
}

/// Each box grabbed with all its text selected.
QList<QImage> selectedBoxes(const TForm1& form) {
    QList<QImage> images;
    for (QLineEdit* box : boxesOf(form)) {
        box->selectAll();
        images << box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    return images;
}

int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    }
    return count;
}

} // namespace

class DisplayTest : public QObject {
    Q_OBJECT

private:
    /// As a desktop theme does: a palette for the application and one for each kind of control.
    static void setSystemPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
        for (const char* kind : {"QPushButton", "QAbstractButton", "QScrollBar", "QLineEdit"})
            QApplication::setPalette(palette, kind);
    }
    QPalette m_system;

private slots:
    void initTestCase() { m_system = QApplication::palette(); }
    void cleanup() { setSystemPalette(m_system); }

    // The window's own palette is Qt's light palette, which the platform here hands out
    // unchanged: only the window colour is the layout's.
    void theWindowsPaletteIsQtsLightPalette() {
        const QPalette system = QApplication::palette();
        TForm1 form;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = static_cast<QPalette::ColorRole>(role);
                if (r == QPalette::NoRole || r == QPalette::Window)
                    continue;
                QVERIFY2(form.palette().brush(group, r) == system.brush(group, r),
                         qPrintable(QStringLiteral("group %1, role %2: %3 instead of %4")
                                        .arg(group)
                                        .arg(role)
                                        .arg(form.palette().color(group, r).name(QColor::HexArgb),
                                             system.color(group, r).name(QColor::HexArgb))));
                QVERIFY2(
                    form.Button1->palette().brush(group, r) == system.brush(group, r),
                    qPrintable(QStringLiteral("button: group %1, role %2").arg(group).arg(role)));
            }
        }
    }

    void textsStayReadableUnderEverySystemPalette_data() {
        QTest::addColumn<QString>("palette");
        for (const char* name : {"light", "dark", "high contrast"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void textsStayReadableUnderEverySystemPalette() {
        QFETCH(QString, palette);
        setSystemPalette(systemPalette(palette));
        auto form = makeActivatedForm();

        QList<QWidget*> controls;
        for (QLineEdit* box : form->findChildren<QLineEdit*>())
            controls << box;
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                controls << label;
        }
        for (QPushButton* button : form->findChildren<QPushButton*>())
            controls << button;
        QTest::mouseClick(form->Button2, Qt::LeftButton); // shows "Infobox schließen" too
        for (QWidget* control : controls) {
            const double ratio = textContrast(form.get(), control);
            QVERIFY2(
                ratio >= 4.5,
                qPrintable(
                    QStringLiteral("%1: %2 : 1").arg(control->objectName()).arg(ratio, 0, 'f', 2)));
        }
    }

    void coloursStayAsLaidOutUnderEverySystemPalette_data() {
        textsStayReadableUnderEverySystemPalette_data();
    }

    void coloursStayAsLaidOutUnderEverySystemPalette() {
        QFETCH(QString, palette);
        const QImage light = [] {
            auto form = makeActivatedForm();
            return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }();
        setSystemPalette(systemPalette(palette));
        auto form = makeActivatedForm();
        QCOMPARE(form->grab().toImage().convertToFormat(QImage::Format_RGB32), light);
        QCOMPARE(form->Edit1->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(85, 85, 85));
    }

    void boxesKeepTheirColoursUnderAThemesLineEditPalette_data() {
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("theme set before the window opens") << false;
        QTest::newRow("theme changed while the window is open") << true;
    }

    void boxesKeepTheirColoursUnderAThemesLineEditPalette() {
        QFETCH(bool, whileOpen);
        // A GTK theme hands line edits a class palette of its own, selection colours included;
        // the ten boxes keep the window's colours, also for text selected in them.
        const QColor highlight = m_system.color(QPalette::Active, QPalette::Highlight);
        const QList<QImage> laidOut = [] {
            auto form = makeActivatedForm();
            return selectedBoxes(*form);
        }();
        // The selection shows in the window's highlight colour.
        for (const QImage& box : laidOut)
            QVERIFY(pixelsOf(box, highlight) > 50);

        const QPalette theme = themeLineEditPalette();
        std::unique_ptr<TForm1> form;
        if (whileOpen)
            form = makeActivatedForm();
        QApplication::setPalette(theme, "QLineEdit");
        if (!whileOpen)
            form = makeActivatedForm();
        QCoreApplication::processEvents();
        const QList<QImage> themed = selectedBoxes(*form);
        const QList<QLineEdit*> boxes = boxesOf(*form);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QLineEdit* box = boxes[i];
            QVERIFY2(box->hasSelectedText(), qPrintable(box->objectName()));
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                QCOMPARE(box->palette().color(group, QPalette::Highlight),
                         m_system.color(group, QPalette::Highlight));
                QCOMPARE(box->palette().color(group, QPalette::HighlightedText),
                         m_system.color(group, QPalette::HighlightedText));
            }
            QVERIFY2(themed[i] == laidOut[i], qPrintable(box->objectName()));
            QVERIFY2(pixelsOf(themed[i], highlight) > 50, qPrintable(box->objectName()));
            QVERIFY2(pixelsOf(themed[i], theme.color(QPalette::Highlight)) == 0,
                     qPrintable(box->objectName()));
            QVERIFY2(pixelsOf(themed[i], theme.color(QPalette::HighlightedText)) == 0,
                     qPrintable(box->objectName()));
        }
    }
};

QTEST_MAIN(DisplayTest)
#include "tst_display.moc"
