// Start-up: the window comes up empty, the first activation draws the chart and fills the
// boxes, and later activations do not redraw.
#include "formfixture.h"

#include <QApplication>
#include <QSignalSpy>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void boxesAreEmptyBeforeTheFirstActivation() {
        TForm1 form;
        QCOMPARE(Form1, &form);
        for (const QString& text : boxTexts(form))
            QVERIFY(text.isEmpty());
        QVERIFY(!form.isActivated());
        // The raster already holds the empty chart, without curves.
        QCOMPARE(DiagramBitmap, diagram::chartBackground());
        QCOMPARE(DiagramBitmap.size(), QSize(840, 440));
    }

    void firstActivationShowsTheStartValues() {
        auto form = makeActivatedForm();
        QVERIFY(form->isActivated());

        const QString sep = QLocale::system().decimalPoint();
        const QStringList expected{"100",
                                   "4",
                                   "22",
                                   "5",
                                   "33" + sep + "33",
                                   "-0" + sep + "0939",
                                   "5",
                                   "70" + sep + "77",
                                   "50" + sep + "77",
                                   "48" + sep + "52"};
        QCOMPARE(boxTexts(*form), expected);
        QCOMPARE(form->PaintBox1->shownRaster(), expectedChart(model::SliderPositions{}));
    }

    void decimalSeparatorFollowsTheSystemLocale() {
        // The test runs once more under a German locale, where the separator is a comma.
        const QByteArray wanted = qgetenv("BRAUNTRUNK_EXPECTED_DECIMAL_SEPARATOR");
        if (wanted.isEmpty())
            QSKIP("this run does not name an expected separator");
        auto form = makeActivatedForm();
        QCOMPARE(QLocale::system().decimalPoint(), QString::fromUtf8(wanted));
        QCOMPARE(form->Edit5->text(), "33" + QString::fromUtf8(wanted) + "33");
        QCOMPARE(form->Edit10->text(), "48" + QString::fromUtf8(wanted) + "52");
    }

    void firstFocusIsOnTheCoffeeSlider() {
        auto form = makeActivatedForm();
        QCOMPARE(QApplication::focusWidget(), form->kaffeeschwarz);
    }

    void onlyTheFirstActivationRedraws() {
        auto form = makeActivatedForm();
        QSignalSpy redraws(form.get(), &TForm1::diagramDrawn);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->showMinimized();
        form->showNormal();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QCOMPARE(redraws.count(), 0);
    }

    // A compositor is free never to give the window the keyboard focus: being on screen is
    // enough for the first redraw, and a later activation does not redraw again.
    void aWindowThatIsNeverActivatedIsDrawnOnceItIsExposed() {
        // The offscreen platform activates every window it shows: this filter withholds the
        // activation from the window, as a compositor without a keyboard does.
        struct WithholdActivation : QObject {
            int withheld = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() != QEvent::WindowActivate)
                    return false;
                ++withheld;
                return true;
            }
        } withhold;
        TForm1 form;
        form.installEventFilter(&withhold);
        QSignalSpy redraws(&form, &TForm1::diagramDrawn);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(redraws.count(), 1);
        QVERIFY(withhold.withheld > 0);
        QVERIFY(form.isActivated());
        QCOMPARE(boxTexts(form), expectedTexts(model::SliderPositions{}));
        QCOMPARE(form.PaintBox1->shownRaster(), expectedChart(model::SliderPositions{}));

        // A later activation does not redraw again.
        form.removeEventFilter(&withhold);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activate);
        QCoreApplication::processEvents();
        QCOMPARE(redraws.count(), 1);
    }

    void firstActivationAndFirstExposeRedrawOnlyOnce() {
        TForm1 form;
        QSignalSpy redraws(&form, &TForm1::diagramDrawn);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(50); // lets a queued first-expose redraw run, if there were one
        QCOMPARE(redraws.count(), 1);
    }

    void localeChangeRebuildsTheTexts() {
        auto form = makeActivatedForm();
        form->Edit8->setText(QString());
        QSignalSpy redraws(form.get(), &TForm1::diagramDrawn);
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(boxTexts(*form), expectedTexts(model::SliderPositions{}));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
