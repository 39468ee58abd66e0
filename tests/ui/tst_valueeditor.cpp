// Typing an exact value over a slider's box: what a typed text moves the slider to and what the
// window says about it, the three ways to open the editor, the editor over the box at every
// scale, and the box as it was after an edit that was cancelled. Runs once more under a German
// locale, where the boxes write a decimal comma.
#include "formfixture.h"

#include "ui/language/language.h"
#include "ui/numberformat.h"
#include "ui/valueeditor.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

/// A message of the table with "{,}" standing for the window's decimal mark.
QString withDecimalMark(QString message) {
    // Only the braced mark is replaced. Plain commas stay, so a message that quotes typed text,
    // such as „1,2,3“, keeps it as it was typed.
    return message.replace(QStringLiteral("{,}"), ui::decimalSeparator());
}

/// Types text into the editor over what it holds, as the keyboard does where it can.
void typeInto(QLineEdit* editor, const QString& text) {
    // With everything selected, the first key or the insert below replaces the old text.
    editor->selectAll();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // Characters such as ° or the typographic minus go in through insert(), as key clicks are kept
    // to ASCII. Empty text takes that way too: keyClicks() would send nothing and leave the old
    // text, while insert() deletes the selection.
    if (ascii && !text.isEmpty())
        QTest::keyClicks(editor, text);
    else
        editor->insert(text);
}

// Brings both pictures of a comparison to one pixel format, so that only their pixels can differ.
QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// The caption of slider as the window names it for a screen reader.
QString captionOf(const TForm1& form, const QScrollBar* slider) {
    // Gives an empty string for a slider without a row. The row holds pointers to members of the
    // form, hence the form.*; simplified() turns line breaks and runs of spaces in the caption
    // into single spaces.
    const ui::SliderRow* row = ui::rowOf(form, slider);
    return row ? (form.*row->label)->text().simplified() : QString();
}

/// Installs a language and lets the window hear of it.
void switchTo(ui::language::Language language) {
    ui::language::install(*QCoreApplication::instance(), language);
    QCoreApplication::processEvents();
}

/// Marks the text left in the editor, in the typed table's column.
const QString BoxText = QStringLiteral("<the box's text>");

} // namespace

// Each test function and data row works on a fresh window whose sliders stand at their start
// values. The editor is reached through m_values and driven by key and mouse events;
// m_values->editor() is null whenever no edit is open, which the tests use to tell whether one has
// ended.
class ValueEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before init() builds the first window, so that paths taken from QStandardPaths
    // already lead to the test locations and not to the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        m_form = makeActivatedForm();
        // Found by type, as a child of the window. The window owns it, so the pointer is good only
        // until cleanup(). A failure here keeps the test function from running with a null
        // pointer.
        m_values = m_form->findChild<ui::ValueEditor*>();
        QVERIFY(m_values);
    }

    // The language is installed on the application and outlives the window, so a test that changed
    // it has to be followed by a switch back: the expected messages and names are German. The
    // window goes first and need not be translated again.
    void cleanup() {
        m_form.reset();
        if (ui::language::current() != ui::language::Language::German)
            switchTo(ui::language::Language::German);
    }

    // The columns from and expected hold slider positions, while typed holds the number in its
    // unit. Temperatures count whole degrees, Zeitpkt and ScrollBar1 tenths of a minute,
    // milchanteil hundredths of a percent and koeff ten-thousandths of 1/min with the sign left
    // off. So 10,5 min is 105, 12,34 % is 1234 and -0,05 1/min is 500.
    void typedValueMovesTheSlider_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysOpen");

        const int enter = Qt::Key_Return;
        // In range, either decimal mark, whatever the language's.
        QTest::newRow("whole number") << "Raumtemp" << 22 << "18" << enter << 18 << "" << false;
        QTest::newRow("decimal comma") << "Zeitpkt" << 50 << "10,5" << enter << 105 << "" << false;
        QTest::newRow("decimal point") << "Zeitpkt" << 50 << "10.5" << enter << 105 << "" << false;
        QTest::newRow("keypad Enter")
            << "Zeitpkt" << 50 << "7,3" << int(Qt::Key_Enter) << 73 << "" << false;
        QTest::newRow("reading time")
            << "ScrollBar1" << 50 << "12,3" << enter << 123 << "" << false;
        QTest::newRow("milk share, comma")
            << "milchanteil" << 3333 << "12,34" << enter << 1234 << "" << false;
        QTest::newRow("milk share, trailing zero")
            << "milchanteil" << 3333 << "25.50" << enter << 2550 << "" << false;
        // Half a percent, so position 50.
        QTest::newRow("no digit before the mark")
            << "milchanteil" << 3333 << ",5" << enter << 50 << "" << false;
        QTest::newRow("coefficient with its sign")
            << "koeff" << 939 << "-0,05" << enter << 500 << "" << false;
        // The same rate without its minus sign leads to the same position as the row above.
        QTest::newRow("coefficient as the rate")
            << "koeff" << 939 << "0.05" << enter << 500 << "" << false;
        QTest::newRow("coefficient, typographic minus")
            << "koeff" << 939 << "\u22120,1" << enter << 1000 << "" << false;
        QTest::newRow("start temperature, plus sign")
            << "kaffeeschwarz" << 100 << "+75" << enter << 75 << "" << false;

        // A unit typed after the number.
        QTest::newRow("°C") << "Raumtemp" << 22 << "30 °C" << enter << 30 << "" << false;
        QTest::newRow("°C without a space")
            << "Milchtemp" << 4 << "8°C" << enter << 8 << "" << false;
        QTest::newRow("° alone") << "Milchtemp" << 4 << "9 °" << enter << 9 << "" << false;
        QTest::newRow("%") << "milchanteil" << 3333 << "33 %" << enter << 3300 << "" << false;
        QTest::newRow("min") << "Zeitpkt" << 50 << "10 min" << enter << 100 << "" << false;
        // This unit begins with a digit itself: the number has to end at the space, and the 1 must
        // not be read as part of it.
        QTest::newRow("1/min") << "koeff" << 939 << "0,2 1/min" << enter << 2000 << "" << false;

        // Beyond the range, at both ends: the nearer end, and the range said.
        QTest::newRow("above") << "kaffeeschwarz" << 80 << "120" << enter << 100
                               << "Auf 100 °C begrenzt (Bereich 50 … 100 °C)" << false;
        QTest::newRow("below") << "kaffeeschwarz" << 80 << "20" << enter << 50
                               << "Auf 50 °C begrenzt (Bereich 50 … 100 °C)" << false;
        // Rounding 100,4 would give 100, a position in the range. The typed number still lies
        // outside, so the message has to speak of the limit and not of the step; the next row
        // checks the same at the lower end with 49.6.
        QTest::newRow("just above, a step rounds into the range")
            << "kaffeeschwarz" << 80 << "100,4" << enter << 100
            << "Auf 100 °C begrenzt (Bereich 50 … 100 °C)" << false;
        QTest::newRow("just below, a step rounds into the range")
            << "kaffeeschwarz" << 80 << "49.6" << enter << 50
            << "Auf 50 °C begrenzt (Bereich 50 … 100 °C)" << false;
        QTest::newRow("below zero") << "Milchtemp" << 4 << "-3" << enter << 0
                                    << "Auf 0 °C begrenzt (Bereich 0 … 100 °C)" << false;
        QTest::newRow("just below zero") << "Milchtemp" << 4 << "-0,3" << enter << 0
                                         << "Auf 0 °C begrenzt (Bereich 0 … 100 °C)" << false;
        QTest::newRow("milk share above") << "milchanteil" << 3333 << "95 %" << enter << 8000
                                          << "Auf 80 % begrenzt (Bereich 0 … 80 %)" << false;
        // 1,5 would be position 15000 and is held at 9000. The sign turns the order round: the
        // highest position is the lowest number, so the message's range begins with -0,9.
        QTest::newRow("coefficient too strong")
            << "koeff" << 939 << "-1,5" << enter << 9000
            << "Auf -0{,}9 1/min begrenzt (Bereich -0{,}9 … -0{,}02 1/min)" << false;
        // Typed without a sign, 0,01 would be position 100 and is raised to 200. The message still
        // writes the limit with its minus.
        QTest::newRow("coefficient too weak")
            << "koeff" << 939 << "0,01" << enter << 200
            << "Auf -0{,}02 1/min begrenzt (Bereich -0{,}9 … -0{,}02 1/min)" << false;
        QTest::newRow("reading time above") << "ScrollBar1" << 50 << "45" << enter << 400
                                            << "Auf 40 min begrenzt (Bereich 0 … 40 min)" << false;
        // Thirty digits fit no built-in integer type, yet the result has to be the upper end, not
        // a wrapped number or a refusal.
        QTest::newRow("more digits than any position")
            << "Raumtemp" << 22 << "123456789012345678901234567890" << enter << 40
            << "Auf 40 °C begrenzt (Bereich 0 … 40 °C)" << false;

        // Between two positions: the nearer one, and the step said.
        QTest::newRow("between, down") << "Zeitpkt" << 50 << "10,04" << enter << 100
                                       << "Auf 10 min gerundet (Schritt 0{,}1 min)" << false;
        QTest::newRow("between, up") << "Zeitpkt" << 50 << "10.06" << enter << 101
                                     << "Auf 10{,}1 min gerundet (Schritt 0{,}1 min)" << false;
        // Exactly halfway; in binary 10.05 lies below the half and 0.15 · 10 above it.
        QTest::newRow("halfway, away from zero")
            << "Zeitpkt" << 50 << "10,05" << enter << 101
            << "Auf 10{,}1 min gerundet (Schritt 0{,}1 min)" << false;
        // 0,15 min is 1.5 steps, which rounds to position 2.
        QTest::newRow("halfway near zero") << "ScrollBar1" << 50 << "0,15" << enter << 2
                                           << "Auf 0{,}2 min gerundet (Schritt 0{,}1 min)" << false;
        // 21,5 rounds to 22, where the slider already stands. The message is expected all the
        // same, though there is no change and no redraw.
        QTest::newRow("whole degrees") << "Raumtemp" << 22 << "21,5 °C" << enter << 22
                                       << "Auf 22 °C gerundet (Schritt 1 °C)" << false;
        QTest::newRow("hundredths of a percent")
            << "milchanteil" << 1000 << "33,333 %" << enter << 3333
            << "Auf 33{,}33 % gerundet (Schritt 0{,}01 %)" << false;
        // -0,09395 is 939.5 steps, halfway again, and goes away from zero to 940. The slider
        // starts at 500 so that it has to move.
        QTest::newRow("coefficient between")
            << "koeff" << 500 << "-0,09395" << enter << 940
            << "Auf -0{,}094 1/min gerundet (Schritt 0{,}0001 1/min)" << false;

        // No number: the editor stays open and says so; nothing moves.
        QTest::newRow("letters") << "Raumtemp" << 22 << "abc" << enter << 22
                                 << "„abc“ ist keine Zahl." << true;
        QTest::newRow("two decimal commas")
            << "Zeitpkt" << 50 << "1,2,3" << enter << 50 << "„1,2,3“ ist keine Zahl." << true;
        // A point and a comma together are refused, not read as a thousands mark and a decimal
        // mark.
        QTest::newRow("both marks")
            << "Zeitpkt" << 50 << "1.000,5" << enter << 50 << "„1.000,5“ ist keine Zahl." << true;
        // The number alone would be valid; the minutes after it do not belong to a temperature and
        // make the whole text invalid.
        QTest::newRow("another quantity's unit")
            << "Raumtemp" << 22 << "22 min" << enter << 22 << "„22 min“ ist keine Zahl." << true;
        QTest::newRow("a sign alone")
            << "Raumtemp" << 22 << "-" << enter << 22 << "„-“ ist keine Zahl." << true;
        // Empty text has a message of its own, since there is nothing to quote.
        QTest::newRow("nothing") << "Raumtemp" << 22 << "" << enter << 22
                                 << "Bitte eine Zahl eingeben." << true;

        // Esc changes nothing, whatever was typed.
        QTest::newRow("Esc after a number")
            << "Zeitpkt" << 50 << "10,5" << int(Qt::Key_Escape) << 50 << "" << false;
        QTest::newRow("Esc after no number")
            << "Zeitpkt" << 50 << "abc" << int(Qt::Key_Escape) << 50 << "" << false;
        // Enter on the value as it stands: nothing moves, nothing is said.
        QTest::newRow("Enter, unchanged")
            << "Zeitpkt" << 50 << BoxText << enter << 50 << "" << false;
        // The box shows -0,0939 for 939. Its own text has to lead back to exactly that position,
        // without a rounding message.
        QTest::newRow("Enter, unchanged coefficient")
            << "koeff" << 939 << BoxText << enter << 939 << "" << false;
    }

    void typedValueMovesTheSlider() {
        QFETCH(QString, slider);
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, expected);
        QFETCH(QString, message);
        QFETCH(bool, staysOpen);
        message = withDecimalMark(message);

        auto* bar = m_form->findChild<QScrollBar*>(slider);
        QVERIFY(bar);
        // Set before the spies exist, so that only the typed value is counted.
        bar->setValue(from);
        bar->setFocus();
        QSignalSpy changes(bar, &QScrollBar::valueChanged);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QSignalSpy messages(m_values, &ui::ValueEditor::messageShown);

        QTest::keyClick(bar, Qt::Key_F2);
        QLineEdit* editor = m_values->editor();
        QVERIFY(editor);
        if (typed != BoxText)
            typeInto(editor, typed);
        // Read before the key is sent, because a key that ends the edit also takes the editor
        // away. It is compared again only in the rows where the editor stays.
        const QString inEditor = editor->text();
        QTest::keyClick(editor, Qt::Key(key));

        QCOMPARE(bar->value(), expected);
        // Through the slider's own path: one change and one redraw, as a drag makes them.
        const int moves = expected != from ? 1 : 0;
        // A value that was limited or rounded on the way still makes just one change: 120 typed at
        // 80 goes straight to 100.
        QCOMPARE(changes.count(), moves);
        QCOMPARE(redraws.count(), moves);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));

        QCOMPARE(m_values->message(), message);
        // One signal for each message, and none for an edit that ends without one.
        QCOMPARE(messages.count(), message.isEmpty() ? 0 : 1);
        const QLabel* tip = m_values->messageTip();
        if (message.isEmpty()) {
            // The tip may not exist at all while no message has been shown, so null counts as
            // hidden.
            QVERIFY(!tip || !tip->isVisible());
        } else {
            QVERIFY(tip && tip->isVisible());
            QCOMPARE(tip->text(), message);
        }

        if (staysOpen) {
            // The very same editor has to stay, with the refused text selected so that the next
            // key replaces it. The message is also its accessible description, which lets a screen
            // reader tell why it is still open.
            QCOMPARE(m_values->editor(), editor);
            QCOMPARE(QApplication::focusWidget(), editor);
            QCOMPARE(editor->text(), inEditor);
            QCOMPARE(editor->selectedText(), inEditor);
            QCOMPARE(editor->accessibleDescription(), message);
        } else {
            QVERIFY(!m_values->editor());
            // The focus returns to the slider and with it the frame, so the arrow keys work again
            // at once.
            QCOMPARE(QApplication::focusWidget(), bar);
            QVERIFY(m_form->focusMark()->isVisible());
        }
    }

    // Fifteen rows: three sliders with five ways each. The keypad's Enter is a key code of its
    // own, and F2 has to work from the box as well as from the slider.
    void opensThreeWays_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("way");
        for (const char* slider : {"kaffeeschwarz", "koeff", "ScrollBar1"}) {
            for (const char* way :
                 {"double-click on the box", "F2", "Enter", "keypad Enter", "F2 on the box"})
                QTest::addRow("%s, %s", slider, way) << slider << way;
        }
    }

    void opensThreeWays() {
        QFETCH(QString, slider);
        QFETCH(QString, way);
        auto* bar = m_form->findChild<QScrollBar*>(slider);
        QVERIFY(bar);
        const ui::SliderRow* row = ui::rowOf(*m_form, bar);
        QVERIFY(row);
        // row->box is evaluated first and gives a pointer to a member. It is applied to the raw
        // pointer, as unique_ptr has no ->* operator.
        QLineEdit* box = m_form.get()->*row->box;
        const int position = bar->value();
        bar->setFocus();

        if (way == "double-click on the box") {
            QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        } else if (way == "F2") {
            QTest::keyClick(bar, Qt::Key_F2);
        } else if (way == "Enter") {
            QTest::keyClick(bar, Qt::Key_Return);
        } else if (way == "keypad Enter") {
            QTest::keyClick(bar, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_F2);
        }

        QLineEdit* editor = m_values->editor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isReadOnly());
        QCOMPARE(editor->parentWidget(), box->parentWidget());
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(editor->text(), box->text());
        // The whole text is selected, so typing replaces it without deleting first.
        QCOMPARE(editor->selectedText(), box->text());
        // Above the box, which stays the read-only display it was.
        QCOMPARE(box->parentWidget()->childAt(box->geometry().center()), editor);
        QVERIFY(box->isReadOnly());

        // A screen reader names it after the slider's caption.
        const QString name = QStringLiteral("Wert eingeben: ") + captionOf(*m_form, bar);
        QCOMPARE(editor->accessibleName(), name);
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(editor);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), name);
        QCOMPARE(spoken->role(), QAccessible::EditableText);
        QVERIFY(spoken->state().focused);

        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!m_values->editor());
        // The slider gets the focus in each of the ways, even where F2 was pressed in the box.
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(bar->value(), position);
    }

    void keysWithoutTheEditor() {
        // Held down, Enter opens the editor once and does not take the value at once.
        m_form->Zeitpkt->setFocus();
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_Return);
        QLineEdit* editor = m_values->editor();
        QVERIFY(editor);
        // The last argument marks the event as an auto-repeat. It goes to the editor, since that
        // has the focus by the time a held key repeats.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                           true);
        QApplication::sendEvent(editor, &repeated);
        QCOMPARE(m_values->editor(), editor);
        QTest::keyClick(editor, Qt::Key_Escape);

        // A repeated F2 on the slider opens nothing; Ctrl+Enter is no request either.
        QKeyEvent repeatedF2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(m_form->Zeitpkt, &repeatedF2);
        QVERIFY(!m_values->editor());
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!m_values->editor());

        // The arrows still move the slider.
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_Left);
        // One step down from the start value of 50, which also shows that none of the keys before
        // moved the slider.
        QCOMPARE(m_form->Zeitpkt->value(), 49);
    }

    // Each row opens the editor at one scale and changes to another while it is open; the last
    // keeps its scale. Typing 3 gives 30 for minutes and 300 for percent. For koeff it would be
    // 30000 and is held at 9000.
    void editorLiesOverTheBox_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<int>("zoomAfter");
        QTest::addColumn<bool>("presentationAfter");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("threeGives"); // the position "3" typed gives
        QTest::newRow("100 %, then 75 %") << 100 << false << 75 << false << "Zeitpkt" << 30;
        QTest::newRow("75 %, then 100 %") << 75 << false << 100 << false << "Zeitpkt" << 30;
        QTest::newRow("90 %, reading time") << 90 << false << 75 << false << "ScrollBar1" << 30;
        QTest::newRow("100 %, then presentation")
            << 100 << false << 100 << true << "milchanteil" << 300;
        QTest::newRow("presentation, then 100 %") << 100 << true << 100 << false << "koeff" << 9000;
        QTest::newRow("presentation, reading time")
            << 100 << true << 100 << true << "ScrollBar1" << 30;
    }

    void editorLiesOverTheBox() {
        QFETCH(int, zoom);
        QFETCH(bool, presentation);
        QFETCH(int, zoomAfter);
        QFETCH(bool, presentationAfter);
        QFETCH(QString, slider);
        QFETCH(int, threeGives);
        auto* bar = m_form->findChild<QScrollBar*>(slider);
        QVERIFY(bar);
        QLineEdit* box = m_form.get()->*ui::rowOf(*m_form, bar)->box;

        // The window system may grant or leave full screen late, so the state and size are waited
        // for and the remaining events handled before geometry is read. A check that fails in here
        // leaves only the lambda, though the test still counts as failed.
        const auto setScale = [this](int percent, bool full) {
            m_form->setPresentation(full);
            m_form->setZoomPercent(percent);
            QTRY_COMPARE(m_form->isFullScreen(), full);
            if (full)
                QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
            QCoreApplication::processEvents();
        };
        const auto overTheBox = [&](const char* when) {
            QLineEdit* editor = m_values->editor();
            QVERIFY2(editor, when);
            QCOMPARE(editor->geometry(), box->geometry());
            QCOMPARE(editor->parentWidget(), box->parentWidget());
            QVERIFY2(editor->isVisible(), when);
            // QFontInfo tells of the font really used, so the two match only if they look alike on
            // screen, not just if the same font was asked for.
            const QFontInfo boxFont(box->font());
            const QFontInfo editorFont(editor->font());
            QCOMPARE(editorFont.pixelSize(), boxFont.pixelSize());
            QCOMPARE(editorFont.bold(), boxFont.bold());
            QCOMPARE(editorFont.family(), boxFont.family());
        };

        setScale(zoom, presentation);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_F2);
        overTheBox("opened");
        // The number stands where the box shows it, not scrolled aside for a cursor at its end.
        QCOMPARE(m_values->editor()->cursorPosition(), 0);
        QCOMPARE(m_values->editor()->selectedText(), box->text());
        // The rectangle is in the editor's coordinates. Measuring it against the box's width works
        // because overTheBox() has just found both geometries equal.
        QVERIFY(m_values->editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() <
                box->width() / 4);
        // Makes sure the scale really reached the box's font, so that the equal sizes found above
        // mean something.
        if (zoom != 100 || presentation)
            QVERIFY(box->font().pixelSize() != 13);

        // The layout changes while it is open: it goes along with the box.
        setScale(zoomAfter, presentationAfter);
        overTheBox("after the change");

        typeInto(m_values->editor(), QStringLiteral("3"));
        QTest::keyClick(m_values->editor(), Qt::Key_Return);
        QCOMPARE(bar->value(), threeGives);
        QCOMPARE(QApplication::focusWidget(), bar);
    }

    // Esc has two meanings here and the editor comes first: one press may end the edit or the
    // presentation, but not both. The 20 typed would be position 200, so the unchanged 50 shows it
    // was dropped.
    void escInPresentationClosesOnlyTheEditor() {
        m_form->setPresentation(true);
        QTRY_VERIFY(m_form->isFullScreen());
        m_form->Zeitpkt->setFocus();
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_F2);
        QVERIFY(m_values->editor());
        typeInto(m_values->editor(), QStringLiteral("20"));
        QTest::keyClick(m_values->editor(), Qt::Key_Escape);
        QVERIFY(!m_values->editor());
        QVERIFY(m_form->isPresentation());
        QCOMPARE(m_form->Zeitpkt->value(), 50);
        // The next Esc is the window's again.
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_Escape);
        QVERIFY(!m_form->isPresentation());
    }

    void cancelledEditLeavesTheBoxAsItWas_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("F2, typed, Esc") << "F2 Esc";
        QTest::newRow("double-click, typed, Esc") << "double-click Esc";
        QTest::newRow("no number, then Esc") << "no number Esc";
        QTest::newRow("focus taken elsewhere") << "elsewhere";
    }

    void cancelledEditLeavesTheBoxAsItWas() {
        QFETCH(QString, way);
        QScrollBar* bar = m_form->milchanteil;
        QLineEdit* box = m_form->Edit5;
        // A value off the start, so that a cancelled edit which fell back to the start value would
        // show.
        bar->setValue(4321);
        bar->setFocus();
        // Lets pending layout and painting finish, so that the pictures differ later only through
        // the edit.
        QCoreApplication::processEvents();
        const QImage boxBefore = grabbed(box);
        const QImage panelBefore = grabbed(m_form->Panel1);
        const QString text = box->text();
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        if (way.startsWith("double-click"))
            QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        else
            QTest::keyClick(bar, Qt::Key_F2);
        QLineEdit* editor = m_values->editor();
        QVERIFY(editor);
        // Becomes null when the editor is destroyed, which a plain pointer could not tell.
        QPointer<QLineEdit> watched = editor;
        // 55 is a valid share and would move the slider to 5500 if the edit were taken instead of
        // dropped.
        typeInto(editor, way == "no number Esc" ? QStringLiteral("viel") : QStringLiteral("55"));
        // Enter on viel leaves the editor open with its message showing, so the Esc that follows
        // has to clear both.
        if (way == "no number Esc")
            QTest::keyClick(editor, Qt::Key_Return);
        if (way == "elsewhere")
            m_form->Raumtemp->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(editor, Qt::Key_Escape);

        QVERIFY(!m_values->editor());
        QCOMPARE(bar->value(), 4321);
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(box->text(), text);
        QVERIFY(!m_values->messageTip() || !m_values->messageTip()->isVisible());
        // The editor may be deleted only once control is back in the event loop, so this waits
        // while events are handled.
        QTRY_VERIFY(!watched); // the editor is gone, not just hidden
        QCOMPARE(grabbed(box), boxBefore);
        // With the focus taken elsewhere the frame has left milchanteil, so the panel may rightly
        // look different.
        if (way != "elsewhere")
            QCOMPARE(grabbed(m_form->Panel1), panelBefore);
    }

    void messageGoesWithTheNextKey() {
        m_form->Raumtemp->setFocus();
        QTest::keyClick(m_form->Raumtemp, Qt::Key_F2);
        // 99 lies beyond the room temperature's upper end of 40, which brings up the message this
        // test needs.
        typeInto(m_values->editor(), QStringLiteral("99"));
        QTest::keyClick(m_values->editor(), Qt::Key_Return);
        QCOMPARE(m_form->Raumtemp->value(), 40);
        const QLabel* tip = m_values->messageTip();
        QVERIFY(tip && tip->isVisible());
        // Beside the box, not over it, and in the box's size of numbers.
        const QRect boxOnScreen(m_form->Edit3->mapToGlobal(QPoint(0, 0)), m_form->Edit3->size());
        QVERIFY(!tip->frameGeometry().intersects(boxOnScreen));
        QCOMPARE(tip->font().pixelSize(), m_form->Edit3->font().pixelSize());

        // The key that hides the message is not swallowed: it also moves the slider from 40 to 39.
        QTest::keyClick(m_form->Raumtemp, Qt::Key_Left);
        QVERIFY(!tip->isVisible());
        QCOMPARE(m_form->Raumtemp->value(), 39);
    }

    void englishTakesTheDecimalPoint() {
        switchTo(ui::language::Language::English);
        QCOMPARE(ui::decimalSeparator(), QStringLiteral("."));
        m_form->Zeitpkt->setFocus();
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_F2);
        QCOMPARE(m_values->editor()->text(), QStringLiteral("5"));
        // 12.34 min is 123.4 steps and rounds to 123, so the message has to name both the 12.3 min
        // taken and the step of 0.1 min.
        typeInto(m_values->editor(), QStringLiteral("12.34"));
        QTest::keyClick(m_values->editor(), Qt::Key_Return);
        QCOMPARE(m_form->Zeitpkt->value(), 123);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("12.3"));
        QVERIFY(m_values->message().contains(QStringLiteral("12.3 min")));
        QVERIFY(m_values->message().contains(QStringLiteral("0.1 min")));

        // Named in the new language when it changes while the editor is open.
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_F2);
        const QString englishName = m_values->editor()->accessibleName();
        QVERIFY(englishName.endsWith(captionOf(*m_form, m_form->Zeitpkt)));
        // The open editor has to be renamed in place. The comparison with the English name shows
        // that the text really changed, and switching back must restore it exactly.
        switchTo(ui::language::Language::German);
        QVERIFY(m_values->editor());
        QCOMPARE(m_values->editor()->accessibleName(),
                 QStringLiteral("Wert eingeben: ") + captionOf(*m_form, m_form->Zeitpkt));
        QVERIFY(m_values->editor()->accessibleName() != englishName);
        switchTo(ui::language::Language::English);
        QCOMPARE(m_values->editor()->accessibleName(), englishName);
        QTest::keyClick(m_values->editor(), Qt::Key_Escape);

        // The comma too, where it can only be the decimal mark.
        QTest::keyClick(m_form->Zeitpkt, Qt::Key_F2);
        // The comma is taken in English too: 7,5 min is position 75. The test ends in English, and
        // cleanup() switches back to German.
        typeInto(m_values->editor(), QStringLiteral("7,5"));
        QTest::keyClick(m_values->editor(), Qt::Key_Return);
        QCOMPARE(m_form->Zeitpkt->value(), 75);
    }

private:
    std::unique_ptr<TForm1> m_form;
    // Not owned: init() looks it up anew in each window.
    ui::ValueEditor* m_values = nullptr;
};

QTEST_MAIN(ValueEditorTest)
#include "tst_valueeditor.moc"
