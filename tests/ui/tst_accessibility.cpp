// What a screen reader is told: slider and box names from their labels, slider values with
// units, the chart's spoken summary after every redraw, and the info picture's statement.
#include "formfixture.h"

#include "ui/accessibility.h"
#include "ui/infopicture/infopicture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>

namespace {

// A missing interface gives a text that no widget has, so the comparison in the test fails with a
// readable value instead of a crash on a null pointer.
QString accessibleText(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(t) : QStringLiteral("<no interface>");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every data row as well, so each row starts with a new
    // form and no slider position carries over.
    void init() { m_form = makeActivatedForm(); }
    void cleanup() { m_form.reset(); }

    // The slider and box columns hold Qt object names, which the test looks up with findChild;
    // renaming a widget in the form means changing it here.
    void slidersAndBoxesAreNamedAfterTheirLabels_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("coffee") << "kaffeeschwarz"
                                << "Edit1"
                                << "Start-Temperatur Kaffee (schwarz)";
        QTest::newRow("milk") << "Milchtemp"
                              << "Edit2"
                              << "Milchtemperatur [ °C ]";
        QTest::newRow("room") << "Raumtemp"
                              << "Edit3"
                              << "Raumtemperatur [ °C ]";
        QTest::newRow("mixing") << "Zeitpkt"
                                << "Edit4"
                                << "Zeitpunkt der Mischung [ Minuten]";
        QTest::newRow("share") << "milchanteil"
                               << "Edit5"
                               << "Milchanteil in Prozent";
        QTest::newRow("coeff") << "koeff"
                               << "Edit6"
                               << "Abkühlungskoeffizient [ 1/min ]";
        QTest::newRow("reading") << "ScrollBar1"
                                 << "Edit7"
                                 << "AbleseZeitpunkt (Minuten)";
    }

    void slidersAndBoxesAreNamedAfterTheirLabels() {
        QFETCH(QString, slider);
        QFETCH(QString, box);
        QFETCH(QString, name);
        auto* bar = m_form->findChild<QScrollBar*>(slider);
        QCOMPARE(accessibleText(bar, QAccessible::Name), name);
        QCOMPARE(accessibleText(m_form->findChild<QLineEdit*>(box), QAccessible::Name), name);

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        // Qt's own interface for a QScrollBar reports the role ScrollBar, so this holds only if
        // the form's bars are given a different one.
        QCOMPARE(iface->role(), QAccessible::Slider);
        QVERIFY(iface->valueInterface());
    }

    // A screen reader gets the quantity itself, in the unit and with the sign of the box, not
    // the raw slider position.
    void slidersReportTheQuantityTheySet_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        // The current values are those of a newly made form, because init builds one for each row.
        QTest::newRow("coffee") << "kaffeeschwarz" << 100.0 << 50.0 << 100.0 << 1.0;
        QTest::newRow("milk") << "Milchtemp" << 4.0 << 0.0 << 100.0 << 1.0;
        QTest::newRow("room") << "Raumtemp" << 22.0 << 0.0 << 40.0 << 1.0;
        QTest::newRow("mixing") << "Zeitpkt" << 5.0 << 0.0 << 40.0 << 0.1;
        QTest::newRow("share") << "milchanteil" << 33.33 << 0.0 << 80.0 << 0.01;
        // The quantity is negative while the slider's positions are positive, so the ends swap:
        // the minimum −0.9 belongs to the highest position, 9000, and the maximum −0.02 to the
        // lowest, 200.
        QTest::newRow("coeff") << "koeff" << -0.0939 << -0.9 << -0.02 << 0.0001;
        QTest::newRow("reading") << "ScrollBar1" << 5.0 << 0.0 << 40.0 << 0.1;
    }

    void slidersReportTheQuantityTheySet() {
        QFETCH(QString, slider);
        QFETCH(double, current);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, step);
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(m_form->findChild<QScrollBar*>(slider))
                ->valueInterface();
        QVERIFY(value);
        // QCOMPARE compares doubles with a small relative tolerance, so a value such as 0.0939
        // worked out from a whole slider position still matches its literal.
        QCOMPARE(value->currentValue().toDouble(), current);
        QCOMPARE(value->minimumValue().toDouble(), minimum);
        QCOMPARE(value->maximumValue().toDouble(), maximum);
        QCOMPARE(value->minimumStepSize().toDouble(), step);
    }

    void settingAValueMovesTheSliderToTheNearestPositionAndRedraws_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("share 50 %") << "milchanteil" << 50.0 << 5000;
        // At a hundredth of a percent per position this is 1234.49, which goes down to 1234; the
        // row 12.3456 below gives 1234.56 and goes up to 1235.
        QTest::newRow("share between positions") << "milchanteil" << 12.3449 << 1234;
        QTest::newRow("coefficient") << "koeff" << -0.5 << 5000;
        QTest::newRow("mixing time") << "Zeitpkt" << 12.34 << 123;
        // Values outside the range end at its nearer limit: 10 °C at position 50, and in the next
        // row the coefficient 3.0 at −0.02, which is position 200.
        QTest::newRow("below the range") << "kaffeeschwarz" << 10.0 << 50;
        QTest::newRow("above the range") << "koeff" << 3.0 << 200;
        // Values whose fraction of a position is a half or more: the nearest position is the
        // next one up, where cutting the fraction off would stay on the one below.
        QTest::newRow("coffee 72.6 °C") << "kaffeeschwarz" << 72.6 << 73;
        // Exactly half a position goes up: 4.5 becomes 5, where rounding halves to the even number
        // would give 4.
        QTest::newRow("milk halfway, 4.5 °C") << "Milchtemp" << 4.5 << 5;
        QTest::newRow("mixing time 12.36 min") << "Zeitpkt" << 12.36 << 124;
        QTest::newRow("reading time halfway, 0.75 min") << "ScrollBar1" << 0.75 << 8;
        QTest::newRow("share 12.3456 %") << "milchanteil" << 12.3456 << 1235;
        // The sign is dropped before rounding: −0.12347 is 1234.7 positions of 0.0001, so the
        // slider goes to 1235.
        QTest::newRow("coefficient -0.12347") << "koeff" << -0.12347 << 1235;
    }

    void settingAValueMovesTheSliderToTheNearestPositionAndRedraws() {
        QFETCH(QString, slider);
        QFETCH(double, value);
        QFETCH(int, position);
        auto* bar = m_form->findChild<QScrollBar*>(slider);
        // The spy is created after the form is set up, so it counts only redraws caused by setting
        // the value.
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QAccessible::queryAccessibleInterface(bar)->valueInterface()->setCurrentValue(value);
        QCOMPARE(bar->value(), position);
        // Exactly one redraw: none would leave the chart out of date, and a second would mean that
        // the change is handled twice.
        QCOMPARE(redraws.count(), 1);
        // The expected texts are worked out from the positions the sliders have now, so all boxes
        // are checked, not just the one beside the moved slider.
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void panelsAreNamedGroupsAndTheChartIsAChart() {
        const struct {
            QWidget* panel;
            const char* name;
        } panels[] = {{m_form->Panel1, "Modellgrößen"},
                      {m_form->Panel3, "Ablesung"},
                      {m_form->Panel4, "Bedienung"}};
        for (const auto& p : panels) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p.panel);
            QCOMPARE(iface->role(), QAccessible::Grouping);
            // The names are stored as UTF-8 bytes and contain umlauts, so they are converted
            // explicitly.
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(p.name));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(m_form->PaintBox1)->role(),
                 QAccessible::Chart);
        // The invisible state tells a screen reader to pass over this image.
        QVERIFY(QAccessible::queryAccessibleInterface(m_form->Image1)->state().invisible);
    }

    // The colours are part of the names, and chartDescription uses the same ones: grey for black
    // coffee, red for mixing first, blue for cooling first.
    void readoutBoxesNameTheirCurves() {
        QCOMPARE(accessibleText(m_form->Edit8, QAccessible::Name),
                 QStringLiteral("Kaffee-schwarz Temperatur [ °C ] (graue Kurve)"));
        QCOMPARE(accessibleText(m_form->Edit9, QAccessible::Name),
                 QStringLiteral("Brauntrunk mischen - abkühlen (rote Kurve)"));
        QCOMPARE(accessibleText(m_form->Edit10, QAccessible::Name),
                 QStringLiteral("Brauntrunk abkühlen - mischen (blaue Kurve)"));
    }

    void slidersReportTheirValuesWithUnits_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("coffee") << "kaffeeschwarz" << 100 << "100 Grad Celsius";
        QTest::newRow("milk") << "Milchtemp" << 1 << "1 Grad Celsius";
        QTest::newRow("room") << "Raumtemp" << 0 << "0 Grad Celsius";
        QTest::newRow("mixing") << "Zeitpkt" << 125 << "12.5 Minuten";
        // Ten tenths of a minute are spoken without a decimal place and with the singular
        // "Minute".
        QTest::newRow("one minute") << "Zeitpkt" << 10 << "1 Minute";
        QTest::newRow("share") << "milchanteil" << 3333 << "33.33 Prozent";
        // The spoken text leaves out the minus sign, while the value interface reports the same
        // position as −0.0939.
        QTest::newRow("coeff") << "koeff" << 939 << "0.0939 pro Minute";
        QTest::newRow("reading") << "ScrollBar1" << 400 << "40 Minuten";
    }

    void slidersReportTheirValuesWithUnits() {
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(QString, spoken);
        auto* bar = m_form->findChild<QScrollBar*>(slider);
        bar->setValue(position);
        // The rows are written with a point; the program speaks with the system's decimal
        // separator, so on a German system "12.5 Minuten" is expected as "12,5 Minuten".
        spoken.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
        QCOMPARE(accessibleText(bar, QAccessible::Value), spoken);
    }

    void chartDescriptionFollowsEveryRedraw() {
        QCOMPARE(accessibleText(m_form->PaintBox1, QAccessible::Name),
                 QStringLiteral("Temperaturverlauf über 40 Minuten"));
        const QString sep = QLocale::system().decimalPoint();
        // The arguments are the reading time, the mixing time and then the temperatures of the
        // grey, red and blue curves. This is the description of the new form, before any slider
        // has moved.
        QCOMPARE(accessibleText(m_form->PaintBox1, QAccessible::Description),
                 ui::accessibility::chartDescription("5", "5", "70" + sep + "77", "50" + sep + "77",
                                                     "48" + sep + "52"));

        // Two changes in a row, to 1 and 12.5 minutes: the description must match the last redraw,
        // with the same temperatures as the boxes show.
        m_form->ScrollBar1->setValue(10);
        m_form->Zeitpkt->setValue(125);
        QCOMPARE(accessibleText(m_form->PaintBox1, QAccessible::Description),
                 ui::accessibility::chartDescription(m_form->Edit7->text(), "12" + sep + "5",
                                                     m_form->Edit8->text(), m_form->Edit9->text(),
                                                     m_form->Edit10->text()));
    }

    void chartDescriptionSpeaksGerman() {
        // Singular and plural are both covered, with "1 Minute" and "5 Minuten" in one sentence.
        // Grey and blue share a value here because at minute 1 the milk of the blue curve, due at
        // minute 5, has not been added yet.
        QCOMPARE(ui::accessibility::chartDescription("1", "5", "90,1", "63,5", "90,1"),
                 QStringLiteral("Nach 1 Minute hat der schwarze Kaffee 90,1 °C (graue Kurve), "
                                "der sofort gemischte und dann abgekühlte Milchkaffee 63,5 °C "
                                "(rote Kurve) und der erst abgekühlte und nach 5 Minuten "
                                "gemischte Milchkaffee 90,1 °C (blaue Kurve)."));
    }

    void infoPictureCarriesTheStatement() {
        const QString description = accessibleText(m_form->Image2, QAccessible::Description);
        QCOMPARE(description, ui::infopicture::infoStatementText());
        // The part itself serves as the failure message, so the log names the heading that is
        // missing.
        for (const char* part : {"Das Mischungsproblem", "Methode 1:", "Methode 2:", "Frage:"})
            QVERIFY2(description.contains(QString::fromUtf8(part)), part);
    }

private:
    // Owns the form and with it the child widgets that the tests find by name; those pointers are
    // dead once cleanup has run.
    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
