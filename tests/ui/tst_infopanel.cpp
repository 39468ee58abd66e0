// The info panel: "Info" shows the statement of the problem over the chart and nothing else;
// "Infobox schließen" hides it and redraws the curves; slider changes meanwhile never paint
// over the panel. At 100 % it shows the picture pixel for pixel, zoomed the statement drawn
// sharp at its size; in English, at every size, the English statement drawn. Runs on a
// 3840 × 2160 screen, where the zoom steps up to 250 % fit.
#include "formfixture.h"

#include "ui/infopicture/infopicture.h"
#include "ui/language/language.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QImage grabArea(QWidget* window, const QRect& area) {
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

/// Of the pixels with ink (darker than light grey), the share that is nearly black: glyphs drawn
/// at their size have solid stems, a picture stretched smoothly has grey, blurred ones.
double solidInkShare(const QImage& image) {
    int ink = 0;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            ink += grey < 192 ? 1 : 0;
            solid += grey < 64 ? 1 : 0;
        }
    }
    return ink == 0 ? 0.0 : double(solid) / ink;
}

/// The mean difference per channel, 0 … 255, of two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

class InfoPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_form = makeActivatedForm(); }
    void cleanup() {
        m_form.reset();
        // A test that failed in English leaves the next one German.
        if (ui::language::current() != ui::language::Language::German)
            ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
    }

    void infoShowsThePanelWithItsPictureAndRedrawsNothing() {
        QVERIFY(m_form->Panel2->isHidden());
        const QImage raster = DiagramBitmap;
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        QTest::mouseClick(m_form->Button2, Qt::LeftButton);

        QVERIFY(m_form->Panel2->isVisible());
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(DiagramBitmap, raster);
        const QImage picture = m_form->Image2->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(663, 408));
        QCOMPARE(QColor(picture.pixel(2, 2)).lightness() > 240, true); // white ground

        // A second click while the panel is shown changes nothing.
        const QImage panel = grabArea(m_form.get(), m_form->Panel2->geometry());
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
        QCOMPARE(grabArea(m_form.get(), m_form->Panel2->geometry()), panel);
        QCOMPARE(redraws.count(), 0);
    }

    void openingAndClosingLeavesTheChartAsItWas() {
        const QImage raster = DiagramBitmap;
        const QImage chart = grabArea(m_form.get(), m_form->PaintBox1->geometry());
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QTest::mouseClick(m_form->Button4, Qt::LeftButton);

        QVERIFY(m_form->Panel2->isHidden());
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(DiagramBitmap, raster);
        QCOMPARE(grabArea(m_form.get(), m_form->PaintBox1->geometry()), chart);
        QCOMPARE(boxTexts(*m_form), expectedTexts(model::SliderPositions{}));
    }

    void slidersMovedWhileThePanelIsShownNeverPaintOverIt() {
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        const QImage panel = grabArea(m_form.get(), m_form->Panel2->geometry());

        m_form->Zeitpkt->setValue(250);
        m_form->Milchtemp->setValue(60);
        m_form->ScrollBar1->setValue(300);

        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(grabArea(m_form.get(), m_form->Panel2->geometry()), panel);

        QTest::mouseClick(m_form->Button4, Qt::LeftButton);
        QCOMPARE(grabArea(m_form.get(), m_form->PaintBox1->geometry()),
                 expectedChart(positionsOf(*m_form)));
    }

    // The buttons answer the keyboard like every button on the desktop.
    void enterReturnAndSpacePressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void enterReturnAndSpacePressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        m_form->Button2->setFocus();
        QTest::keyClick(m_form->Button2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_form->Panel2->isVisible());

        m_form->Button4->setFocus();
        QTest::keyClick(m_form->Button4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_form->Panel2->isHidden());
        QCOMPARE(redraws.count(), 1);

        m_form->ScrollBar1->setValue(123);
        m_form->Button1->setFocus();
        QTest::keyClick(m_form->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(positionsOf(*m_form), model::SliderPositions{});
    }

    void holdingEnterOrReturnPressesTheButtonOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button");
        for (const char* button : {"Button1", "Button2", "Button4"}) {
            QTest::addRow("Return on %s", button)
                << int(Qt::Key_Return) << int(Qt::NoModifier) << QString::fromLatin1(button);
            QTest::addRow("Enter on the keypad on %s", button)
                << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString::fromLatin1(button);
        }
    }

    void holdingEnterOrReturnPressesTheButtonOnce() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        auto* target = m_form->findChild<QPushButton*>(button);
        QVERIFY(target != nullptr);
        QSignalSpy clicks(target, &QAbstractButton::clicked);
        target->setFocus();

        // Held down, the key comes as one press, then the desktop's key repeat: a release and a
        // press marked as repeated for each repetition, and the release when it is let go.
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::KeyPress, false);
        QCOMPARE(clicks.count(), 1);
        for (int repetition = 0; repetition < 5; ++repetition) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QCOMPARE(clicks.count(), 1);

        // Pressed again, it presses the button again.
        send(QEvent::KeyPress, false);
        send(QEvent::KeyRelease, false);
        QCOMPARE(clicks.count(), 2);
    }

    void atOneHundredPercentThePanelShowsThePicture() {
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QCOMPARE(m_form->Image2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 ui::infopicture::infoPicture().convertToFormat(QImage::Format_RGB32));
    }

    void zoomedThePanelShowsTheStatementDrawnSharp_data() {
        QTest::addColumn<int>("percent");
        for (int percent : {75, 150, 200, 250})
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent;
    }

    void zoomedThePanelShowsTheStatementDrawnSharp() {
        QFETCH(int, percent);
        m_form->setZoomPercent(percent);
        QCOMPARE(m_form->zoomPercent(), percent);
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        const QPixmap pixmap = m_form->Image2->pixmap();
        const QSize size = m_form->Image2->size();
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        QCOMPARE(pixmap.size(), (QSizeF(size) * m_form->devicePixelRatioF()).toSize());
        const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_RGB32);

        // The same statement as the picture, laid out alike: brought back to the picture's size
        // it differs from it only where the glyphs' edges are rounded differently.
        const QImage picture = ui::infopicture::infoPicture().convertToFormat(QImage::Format_RGB32);
        const QImage back =
            shown.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double layoutDifference = meanDifference(back, picture);
        QVERIFY2(layoutDifference < 12, qPrintable(QString::number(layoutDifference)));

        // Not the picture stretched: enlarged, the glyphs' stems are solid where the stretched
        // picture's are grey and blurred (drawn, about 0.6 to 0.7 of the ink is nearly black,
        // stretched about 0.27).
        const QImage stretched =
            picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(shown != stretched);
        if (percent > 100) {
            const double sharp = solidInkShare(shown);
            const double blurred = solidInkShare(stretched);
            qInfo("%d %%: solid ink %.3f, stretched picture %.3f, layout difference %.2f", percent,
                  sharp, blurred, layoutDifference);
            QVERIFY2(sharp > 1.5 * blurred,
                     qPrintable(QStringLiteral("%1 against %2").arg(sharp).arg(blurred)));
        }
    }

    void inEnglishThePanelDrawsTheEnglishStatement_data() {
        QTest::addColumn<int>("percent");
        for (int percent : {100, 150})
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent;
    }

    void inEnglishThePanelDrawsTheEnglishStatement() {
        QFETCH(int, percent);
        m_form->setZoomPercent(percent);
        QCOMPARE(m_form->zoomPercent(), percent);
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        const QImage germanShown = m_form->Image2->pixmap().toImage();
        const QImage picture = ui::infopicture::infoPicture().convertToFormat(QImage::Format_RGB32);
        const QSize pictureSize = picture.size();

        setLanguage(ui::language::Language::English);
        QCOMPARE(ui::infopicture::infoStatement().title, QStringLiteral("The Mixing Problem"));
        const QImage english = ui::infopicture::paintedInfoStatement(pictureSize);
        // The English words fit the picture's layout: every paragraph between the two rules.
        const ui::infopicture::InfoStatementGeometry layout =
            ui::infopicture::infoStatementGeometry(QRect(QPoint(0, 0), pictureSize));
        for (const QRectF& paragraph : layout.paragraphs) {
            QVERIFY(paragraph.top() > layout.upperRule.y1());
            QVERIFY(paragraph.bottom() < layout.lowerRule.y1());
            QVERIFY(paragraph.right() <= pictureSize.width());
        }
        const QImage shown =
            m_form->Image2->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), germanShown.size());
        if (percent == 100) {
            QCOMPARE(shown, english);
        } else {
            // Brought back to the picture's size, the English statement, not the German one.
            const QImage back =
                shown.scaled(pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double toEnglish = meanDifference(back, english);
            const double toGerman = meanDifference(back, picture);
            QVERIFY2(toEnglish < 12 && toEnglish < toGerman / 2,
                     qPrintable(QStringLiteral("%1 against %2").arg(toEnglish).arg(toGerman)));
        }

        // Back in German, the panel shows what it showed before.
        setLanguage(ui::language::Language::German);
        QCOMPARE(m_form->Image2->pixmap().toImage(), germanShown);
    }

    void returnWithAModifierDoesNotPressAButton() {
        m_form->Button2->setFocus();
        QTest::keyClick(m_form->Button2, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(m_form->Panel2->isHidden());
    }

private:
    static void setLanguage(ui::language::Language language) {
        ui::language::install(*QCoreApplication::instance(), language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(InfoPanelTest)
#include "tst_infopanel.moc"
