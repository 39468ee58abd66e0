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
