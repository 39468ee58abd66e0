// The window layout: every control's parent, place, size, text, colours, ranges and tab
// order, and that no text is clipped with the chosen font.
#include "formfixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// Every test row builds a new TForm1 and holds its widgets against tables of expected values, from
// geometry and captions to slider ranges and the focus chain. Most controls are found by object
// name, so the names are part of what is fixed here. The checks that text fits first polish the
// widget, which gives it its final font without being shown, and then measure with QFontMetrics.
// The only shared state is m_form, created in init() and destroyed in cleanup(), so a test may
// change the form freely.
QColor windowColour(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

/// Text rectangle of a label or button caption laid out in width, wrapping at word boundaries.
QRect wrappedTextRect(const QFont& font, int width, const QString& text) {
    // The height of 1000 is only generous room to wrap into; the result is what the text really
    // takes. A single word wider than width is not broken and makes the result wider, so callers
    // check the width as well as the height.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1000),
                                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so each row sees the form with its start values.
    void init() { m_form = std::make_unique<TForm1>(); }
    // Runs after a failed check too, so no form stays behind for the next row.
    void cleanup() { m_form.reset(); }

    void controlsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");

        // Positions are relative to the parent, given as x, y, width and height. Edit1 at 592, 16
        // in Panel1, which itself stands at 8, 456, is therefore at 600, 472 in the form. Panel2
        // starts where PaintBox1 does and is one pixel larger each way, so it covers the chart
        // completely.
        const struct {
            const char* name;
            const char* parent;
            QRect geometry;
        } table[] = {
            {"PaintBox1", "TForm1", {8, 8, 840, 440}},
            {"Image1", "TForm1", {8, 8, 840, 440}},
            {"Panel1", "TForm1", {8, 456, 673, 257}},
            {"Label1", "Panel1", {16, 16, 243, 16}},
            {"Label6", "Panel1", {16, 56, 148, 16}},
            {"Label4", "Panel1", {16, 96, 152, 16}},
            {"Label2", "Panel1", {16, 136, 231, 16}},
            {"Label5", "Panel1", {16, 176, 147, 16}},
            {"Label3", "Panel1", {16, 216, 210, 16}},
            {"kaffeeschwarz", "Panel1", {264, 21, 321, 12}},
            {"Milchtemp", "Panel1", {264, 61, 321, 12}},
            {"Raumtemp", "Panel1", {264, 101, 321, 12}},
            {"Zeitpkt", "Panel1", {264, 141, 321, 12}},
            {"milchanteil", "Panel1", {264, 181, 321, 12}},
            {"koeff", "Panel1", {264, 221, 321, 12}},
            {"Edit1", "Panel1", {592, 16, 57, 22}},
            {"Edit2", "Panel1", {592, 56, 57, 22}},
            {"Edit3", "Panel1", {592, 96, 57, 22}},
            {"Edit4", "Panel1", {592, 136, 57, 22}},
            {"Edit5", "Panel1", {592, 176, 57, 22}},
            {"Edit6", "Panel1", {592, 216, 57, 22}},
            {"Panel3", "TForm1", {688, 456, 321, 257}},
            {"Label7", "Panel3", {8, 16, 180, 16}},
            {"ScrollBar1", "Panel3", {8, 37, 241, 12}},
            {"Edit7", "Panel3", {256, 32, 41, 22}},
            {"Label8", "Panel3", {8, 72, 118, 32}},
            {"Edit8", "Panel3", {168, 80, 49, 22}},
            {"Label11", "Panel3", {224, 84, 50, 16}},
            {"Label9", "Panel3", {8, 128, 134, 32}},
            {"Edit9", "Panel3", {168, 136, 49, 22}},
            {"Label12", "Panel3", {224, 140, 37, 16}},
            {"Label10", "Panel3", {8, 184, 138, 32}},
            {"Edit10", "Panel3", {168, 192, 49, 22}},
            {"Label13", "Panel3", {224, 196, 49, 16}},
            {"Panel4", "TForm1", {856, 8, 153, 441}},
            {"Button1", "Panel4", {16, 304, 105, 41}},
            {"Button2", "Panel4", {16, 360, 105, 25}},
            {"Button3", "Panel4", {16, 400, 105, 25}},
            {"Panel2", "TForm1", {8, 8, 841, 441}},
            {"Image2", "Panel2", {16, 16, 663, 408}},
            {"Button4", "Panel2", {704, 376, 113, 49}},
        };
        // The control's name doubles as the row name, so a failure says at once which control is
        // meant.
        for (const auto& row : table)
            QTest::newRow(row.name) << row.name << row.parent << row.geometry;
    }

    void controlsStandWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);

        // Searches the whole tree below the form, so a control is found on whichever panel it
        // sits.
        auto* widget = m_form->findChild<QWidget*>(name);
        QVERIFY(widget);
        // Needed beside the geometry: the same coordinates on another panel would be another place
        // in the window.
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        QCOMPARE(widget->geometry(), geometry);
    }

    void layoutStaysFixedWhenMaximised() {
        // Every control of the layout; the focus mark alone follows the focused slider.
        QList<QWidget*> controls = m_form->findChildren<QWidget*>();
        // The list holds non-const pointers, hence the cast; the mark itself is not changed.
        controls.removeAll(const_cast<QFrame*>(m_form->focusMark()));
        // Runs parallel to controls: the same index means the same widget.
        QList<QRect> before;
        for (const QWidget* w : controls)
            before << w->geometry();
        m_form->showMaximized();
        // Waits until the window system has shown the window, so that the maximising has been
        // asked for and the window is on screen before it returns to normal size.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->showNormal();
        // A layout manager or a resize handler that moved a control would show here as a changed
        // rectangle.
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }

    void windowHasItsCaptionAndColours() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Brauntrunk"));
        // The form is a lighter grey, 85, than its panels, 70, so the panels stand out from it.
        QCOMPARE(windowColour(m_form.get()), QColor(85, 85, 85));
        for (const QFrame* panel :
             {m_form->Panel1, m_form->Panel2, m_form->Panel3, m_form->Panel4}) {
            QCOMPARE(windowColour(panel), QColor(70, 70, 70));
            // A child widget does not paint its own window colour unless this is set; without it
            // the palette would be right and the panel would still look like the form.
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->frameShape(), QFrame::Panel);
            QCOMPARE(panel->frameShadow(), QFrame::Raised);
            QCOMPARE(panel->lineWidth(), 1);
        }
        // isHidden() asks for the panel's own state. isVisible() would be false for every control
        // here, since the form is never shown in this test.
        QVERIFY(m_form->Panel2->isHidden());
    }

    // The texts are exact, including trailing and repeated blanks, which take part in where a
    // wrapping label breaks.
    void labelsCarryTheirTextsWhiteAndBold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("Label1") << "Label1"
                                << "Start-Temperatur Kaffee (schwarz)  " << false;
        QTest::newRow("Label2") << "Label2"
                                << "Zeitpunkt der Mischung [ Minuten]" << false;
        QTest::newRow("Label3") << "Label3"
                                << "Abkühlungskoeffizient [ 1/min ]" << false;
        QTest::newRow("Label4") << "Label4"
                                << "Raumtemperatur [ °C ]" << false;
        QTest::newRow("Label5") << "Label5"
                                << "Milchanteil in Prozent" << false;
        QTest::newRow("Label6") << "Label6"
                                << "Milchtemperatur [ °C ]" << false;
        QTest::newRow("Label7") << "Label7"
                                << "AbleseZeitpunkt (Minuten)" << false;
        QTest::newRow("Label8") << "Label8"
                                << "Kaffee-schwarz Temperatur [ °C ]" << true;
        QTest::newRow("Label9") << "Label9"
                                << "Brauntrunk      mischen - abkühlen" << true;
        QTest::newRow("Label10") << "Label10"
                                 << "Brauntrunk      abkühlen -  mischen" << true;
        QTest::newRow("Label11") << "Label11"
                                 << "( grau )" << false;
        QTest::newRow("Label12") << "Label12"
                                 << "( rot )" << false;
        QTest::newRow("Label13") << "Label13"
                                 << "( blau )" << false;
    }

    void labelsCarryTheirTextsWhiteAndBold() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, wraps);

        auto* label = m_form->findChild<QLabel*>(name);
        QVERIFY(label);
        // The form is not shown, and an unpolished widget may not have its final font and palette
        // yet.
        label->ensurePolished();
        QCOMPARE(label->text(), text);
        QCOMPARE(label->wordWrap(), wraps);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(label->font().bold());
        // pixelSize() is -1 for a font set in points, so this also fixes the unit: the layout is
        // in pixels and the text must not grow with the screen's resolution.
        QCOMPARE(label->font().pixelSize(), 13);

        // Measured in the inner area of the label, without frame and margins.
        const QRect needed = wrappedTextRect(label->font(), label->contentsRect().width(), text);
        // Too wide means that a single word does not fit, as wrapping cannot help there.
        QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(name));
        QVERIFY2(needed.height() <= label->contentsRect().height(), qPrintable(name));
        const int lineHeight = QFontMetrics(label->font()).height();
        // Ties the flag to the real need: a label that wraps must take more than one line, and one
        // that does not must fit in a single line.
        QCOMPARE(needed.height() > lineHeight, wraps);
    }

    void wrappedLabelsBreakWhereTheirBlanksPushThem() {
        // The runs of blanks push the second half of each label onto the second line.
        const struct {
            // Borrowed from m_form, which lives until cleanup().
            QLabel* label;
            const char* secondLine;
        } cases[] = {{m_form->Label9, "mischen - abkühlen"},
                     {m_form->Label10, "abkühlen -  mischen"}};
        for (const auto& c : cases) {
            c.label->ensurePolished();
            const QFontMetrics metrics(c.label->font());
            const int width = c.label->contentsRect().width();
            // Together the three checks place the break: each half fits on a line of its own, but
            // the whole text does not, so it has to wrap in the blanks between the halves.
            QVERIFY(metrics.horizontalAdvance(QStringLiteral("Brauntrunk")) <= width);
            QVERIFY(metrics.horizontalAdvance(QString::fromUtf8(c.secondLine)) <= width);
            QVERIFY(metrics.horizontalAdvance(c.label->text()) > width);
        }
    }

    // All values are the slider's own integers. Zeitpkt and ScrollBar1 have equal rows: 0 to 400,
    // start at 50, pages of 10.
    void slidersHaveTheirRangesAndSteps_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("pageStep");
        QTest::newRow("kaffeeschwarz") << "kaffeeschwarz" << 50 << 100 << 100 << 1;
        QTest::newRow("Milchtemp") << "Milchtemp" << 0 << 100 << 4 << 1;
        QTest::newRow("Raumtemp") << "Raumtemp" << 0 << 40 << 22 << 1;
        QTest::newRow("Zeitpkt") << "Zeitpkt" << 0 << 400 << 50 << 10;
        QTest::newRow("milchanteil") << "milchanteil" << 0 << 8000 << 3333 << 100;
        QTest::newRow("koeff") << "koeff" << 200 << 9000 << 939 << 10;
        QTest::newRow("ScrollBar1") << "ScrollBar1" << 0 << 400 << 50 << 10;
    }

    void slidersHaveTheirRangesAndSteps() {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, start);
        QFETCH(int, pageStep);

        // The type is part of the search: a control of this name that is no scroll bar is not
        // found, and the next check fails.
        auto* slider = m_form->findChild<QScrollBar*>(name);
        QVERIFY(slider);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), minimum);
        QCOMPARE(slider->maximum(), maximum);
        // Read from a form just built, before anything has moved the slider.
        QCOMPARE(slider->value(), start);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), pageStep);
        // A scroll bar takes no keyboard focus by default; with this policy both Tab and a click
        // give it focus, and the arrow keys work.
        QCOMPARE(slider->focusPolicy(), Qt::StrongFocus);
    }

    void boxesAreReadOnlyFlatAndBold_data() {
        QTest::addColumn<QString>("name");
        // Several candidates for a box, since the text with more characters need not be the wider
        // one.
        QTest::addColumn<QStringList>("widestTexts");
        QTest::addColumn<QColor>("textColour");
        // The application's default text colour, which Edit1 to Edit6 keep; Edit7 to Edit10 are
        // set to black.
        const QColor windowText = QApplication::palette().color(QPalette::WindowText);
        const QColor black(Qt::black);
        QTest::newRow("Edit1") << "Edit1" << QStringList{"100"} << windowText;
        QTest::newRow("Edit2") << "Edit2" << QStringList{"100"} << windowText;
        QTest::newRow("Edit3") << "Edit3" << QStringList{"40"} << windowText;
        QTest::newRow("Edit4") << "Edit4" << QStringList{"38.8", "40"} << windowText;
        QTest::newRow("Edit5") << "Edit5" << QStringList{"00.00", "80"} << windowText;
        QTest::newRow("Edit6") << "Edit6" << QStringList{"-0.0000", "-0.9"} << windowText;
        QTest::newRow("Edit7") << "Edit7" << QStringList{"38.8", "40"} << black;
        QTest::newRow("Edit8") << "Edit8" << QStringList{"100.00", "00.00"} << black;
        QTest::newRow("Edit9") << "Edit9" << QStringList{"100.00", "00.00"} << black;
        QTest::newRow("Edit10") << "Edit10" << QStringList{"100.00", "00.00"} << black;
    }

    void boxesAreReadOnlyFlatAndBold() {
        QFETCH(QString, name);
        QFETCH(QStringList, widestTexts);
        QFETCH(QColor, textColour);

        auto* box = m_form->findChild<QLineEdit*>(name);
        QVERIFY(box);
        box->ensurePolished();
        QVERIFY(box->isReadOnly());
        QVERIFY(box->font().bold());
        QCOMPARE(box->font().pixelSize(), 13);
        QCOMPARE(box->palette().color(QPalette::Text), textColour);

        // A line edit keeps a margin of two pixels on either side of its text.
        const int room = box->contentsRect().width() - box->textMargins().left() -
                         box->textMargins().right() - 4;
        const QFontMetrics metrics(box->font());
        // Taken by value because the text is altered before it is measured.
        for (QString text : widestTexts) {
            // Makes the estimate a cautious one: "100.00" is measured as "188.88".
            text.replace(QLatin1Char('0'), QLatin1Char('8')); // a wide digit
            QVERIFY2(metrics.horizontalAdvance(text) <= room, qPrintable(name + ": " + text));
        }
    }

    void buttonsShowTheirWholeCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The number of lines the caption must take in its button, no more and no fewer.
        QTest::addColumn<int>("lines");
        QTest::newRow("Button1") << "Button1"
                                 << "Reset - Startwerte" << 2;
        QTest::newRow("Button2") << "Button2"
                                 << "Info" << 1;
        QTest::newRow("Button3") << "Button3"
                                 << "Ende" << 1;
        QTest::newRow("Button4") << "Button4"
                                 << "Infobox schließen" << 2;
    }

    void buttonsShowTheirWholeCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, lines);

        auto* button = m_form->findChild<QPushButton*>(name);
        QVERIFY(button);
        button->ensurePolished();
        QCOMPARE(button->text(), text);
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pixelSize(), 13);

        // Leaves 4 pixels at the sides and 3 above and below for the button's edge. Button1 with
        // 105 by 41 has 97 by 35 for its caption, and Button2 with 105 by 25 has 97 by 19.
        const QRect room = button->rect().adjusted(4, 3, -4, -3);
        const QRect needed = wrappedTextRect(button->font(), room.width(), text);
        QVERIFY(needed.width() <= room.width());
        QVERIFY(needed.height() <= room.height());
        // Whole lines by integer division: a height of 30 at a line spacing of 15 gives 2.
        QCOMPARE(needed.height() / QFontMetrics(button->font()).lineSpacing(), lines);
    }

    void tabOrderFollowsTheLayout() {
        // The order is not that of the rows on the panel: koeff comes right after Zeitpkt, while
        // milchanteil follows only after Edit6.
        const QStringList expected{"kaffeeschwarz", "Milchtemp", "Raumtemp", "Zeitpkt",
                                   "koeff",         "Edit1",     "Edit2",    "Edit3",
                                   "Edit4",         "Edit5",     "Edit6",    "milchanteil",
                                   "ScrollBar1",    "Edit7",     "Edit8",    "Edit9",
                                   "Edit10",        "Button1",   "Button2",  "Button3"};
        QStringList chain;
        // The focus chain is a ring without a beginning, so the walk needs a fixed control to
        // start from.
        QWidget* w = m_form->kaffeeschwarz;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            chain << w->objectName();
            w = w->nextInFocusChain();
            // Steps over labels, panels and unnamed helper widgets, which are in the ring but are
            // no stop for the Tab key. The loop always ends, because the ring leads back to
            // kaffeeschwarz, which has both a name and focus.
            while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty())
                w = w->nextInFocusChain();
        }
        // Compares the whole list, so a missing, extra or swapped control shows from its position
        // on.
        QCOMPARE(chain, expected);
    }

    void chartAreaLiesAboveTheBackgroundPictureAndBelowTheInfoPanel() {
        // Widgets with the same parent are painted in the order of this list, the later above the
        // earlier, so the index tells which one covers which.
        const QObjectList& children = m_form->children();
        const auto indexOf = [&](const QObject* o) { return children.indexOf(o); };
        QVERIFY(indexOf(m_form->Image1) < indexOf(m_form->PaintBox1));
        QVERIFY(indexOf(m_form->PaintBox1) < indexOf(m_form->Panel2));
        // Images in different formats do not compare as equal pixel by pixel in every case, and
        // the format that a pixmap gives depends on the platform, so it is converted first.
        QCOMPARE(m_form->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 m_form->backgroundPicture());
    }

private:
    // Owns the form of the current row; null between cleanup() and the next init().
    std::unique_ptr<TForm1> m_form;
};

// Supplies the QApplication, which must exist before the first init() builds a widget.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
