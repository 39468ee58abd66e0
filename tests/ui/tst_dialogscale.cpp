// Dialogs opened over the window take the size of its texts: the zoom, or in presentation mode
// the parameter values' size; at 100 % they keep their font. File dialogs keep the desktop's
// size, and a message box stays on the screen with its lines whole.
#include "formfixture.h"
#include "ui/view/presentationlayout.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

int pixelsOf(const QWidget* widget) {
    return QFontInfo(widget->font()).pixelSize();
}

/// The font size a dialog's texts have without the window: the application's.
int desktopPixels() {
    return QFontInfo(QApplication::font()).pixelSize();
}

} // namespace

class DialogScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("BrauntrunkDialogScaleTest"));
        QCoreApplication::setApplicationName(QStringLiteral("Brauntrunk"));
        QSettings().clear();
    }
    void cleanupTestCase() { QSettings().clear(); }
    void init() { m_form = makeActivatedForm(); }
    void cleanup() {
        m_form.reset();
        QSettings().clear();
    }

    void aDialogHasTheWindowsTextSize_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("100 %") << "100 %";
        QTest::newRow("zoomed") << "zoomed";
        QTest::newRow("presentation") << "presentation";
    }
    void aDialogHasTheWindowsTextSize() {
        QFETCH(QString, view);
        double factor = 1.0;
        if (view == "zoomed") {
            m_form->setZoomPercent(125);
            if (m_form->zoomPercent() == 100)
                m_form->setZoomPercent(90); // a screen too small for any larger step
            QVERIFY(m_form->zoomPercent() != 100);
            factor = m_form->zoomPercent() / 100.0;
        } else if (view == "presentation") {
            m_form->setPresentation(true);
            QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
            factor = ui::view::presentation::layoutFor(m_form->size()).parameterFont /
                     ui::view::presentation::FormFontSize;
        }

        const int readoutPixels = pixelsOf(m_form->Edit7);
        QDialog dialog(m_form.get());
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QStringLiteral("k = 0,0936 ± 0,0012 1/min"), &dialog);
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        layout->addWidget(label);
        layout->addWidget(button);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int expected = static_cast<int>(std::lround(desktopPixels() * factor));
        QCOMPARE(pixelsOf(&dialog), expected);
        QCOMPARE(pixelsOf(label), expected);
        QCOMPARE(pixelsOf(button), expected);
        // The window's own texts are untouched by the dialog.
        QCOMPARE(pixelsOf(m_form->Edit7), readoutPixels);
    }

    void aMessageBoxIsLargeAndOnTheScreen() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        const int expected = static_cast<int>(std::lround(
            desktopPixels() * ui::view::presentation::layoutFor(m_form->size()).parameterFont /
            ui::view::presentation::FormFontSize));
        std::optional<int> textPixels;
        int textHeight = 0;
        int lineSpacing = 0;
        QRect boxGeometry;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            if (!QTest::qWaitForWindowExposed(box))
                return;
            if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                textPixels = pixelsOf(text);
                textHeight = text->height();
                lineSpacing = text->fontMetrics().lineSpacing();
            }
            boxGeometry = box->frameGeometry();
            box->accept();
        });
        // A report of the length of a fit's.
        QMessageBox::information(m_form.get(), QStringLiteral("An Messwerte anpassen"),
                                 QStringLiteral("Angepasst an „Becher A“ (10 Messpunkte):\n"
                                                "Abkühlungskoeffizient k = 0,0936 ± 0,0012 1/min\n"
                                                "Anfangstemperatur = 89,8 ± 0,2 °C\n"
                                                "Raumtemperatur = 23,6 ± 0,3 °C\n"
                                                "Mittlere Abweichung (RMS): 0,21 °C\n\n"
                                                "Eingestellt (nächste Reglerstellungen):\n"
                                                "Kaffee schwarz 90 °C, Raumtemperatur 24 °C"));
        QVERIFY(textPixels.has_value());
        // The window's text size, unless the report's longest line would not fit the width Qt
        // gives a message box (1000 pixels on a wide screen): then as much smaller as keeps it
        // whole, and never below three quarters of it.
        QVERIFY2(*textPixels <= expected && 4 * *textPixels >= 3 * expected,
                 qPrintable(QStringLiteral("%1 px for %2").arg(*textPixels).arg(expected)));
        // Its eight lines stay whole: no line of the report is broken in two.
        QVERIFY2(textHeight < 9 * lineSpacing,
                 qPrintable(QStringLiteral("%1 px, lines of %2").arg(textHeight).arg(lineSpacing)));
        QVERIFY2(m_form->screen()->geometry().contains(boxGeometry),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(boxGeometry.x())
                                .arg(boxGeometry.y())
                                .arg(boxGeometry.width())
                                .arg(boxGeometry.height())));
    }

    // A line longer than the box may grow on its screen (the screen's width on small screens,
    // else 480 pixels less and at most 1000) wraps inside the box: the text keeps within the box
    // and the box within the screen.
    void aLongLineStaysInsideTheBox() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QRect textInBox;
        QRect boxRect;
        QRect boxGeometry;
        QSize textNeeds;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            if (!QTest::qWaitForWindowExposed(box))
                return;
            if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                textInBox = QRect(text->mapTo(box, QPoint(0, 0)), text->size());
                textNeeds = QSize(text->width(), text->heightForWidth(text->width()));
            }
            boxRect = box->rect();
            boxGeometry = box->frameGeometry();
            box->accept();
        });
        const QString name =
            QStringLiteral("Messreihe ") + QString(QStringLiteral("Becher ")).repeated(40);
        QMessageBox::information(m_form.get(), QStringLiteral("An Messwerte anpassen"),
                                 QStringLiteral("Angepasst an „%1“ (10 Messpunkte):\n"
                                                "Raumtemperatur = 23,6 ± 0,3 °C")
                                     .arg(name.trimmed()));
        QVERIFY(textInBox.isValid());
        const QString where = QStringLiteral("text %1 … %2 in a box of %3, on a screen of %4")
                                  .arg(textInBox.left())
                                  .arg(textInBox.right())
                                  .arg(boxRect.width())
                                  .arg(m_form->screen()->geometry().width());
        QVERIFY2(boxRect.contains(textInBox), qPrintable(where));
        // Wrapped, all its lines are shown.
        QVERIFY2(
            textInBox.height() >= textNeeds.height(),
            qPrintable(
                QStringLiteral("%1 px of %2").arg(textInBox.height()).arg(textNeeds.height())));
        QVERIFY2(m_form->screen()->geometry().contains(boxGeometry), qPrintable(where));
    }

    void aFileDialogKeepsTheDesktopsSize() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QFileDialog dialog(m_form.get());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(pixelsOf(&dialog), desktopPixels());
    }

private:
    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(DialogScaleTest)
#include "tst_dialogscale.moc"
