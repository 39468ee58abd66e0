// The dialogs the window opens: readable under every desktop palette (the window's own white
// labels never reach them) and in German, with German key names.
#include "contrast.h"
#include "formfixture.h"

#include "ui/chartcommands/chartcommands.h"
#include "ui/language/qttexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

/// The contrast of a label's text on its ground, on its grabbed pixels.
double textContrast(QWidget* label) {
    // The label is rendered on its own together with the window background behind it, so the
    // ground measured is the one the palette gives. The whole image counts, with no frame cut off.
    const QImage image = label->grab().toImage();
    return contrast::ofText(image, image.rect());
}

QPalette darkPalette() {
    // This constructor takes the button colour first and the window colour second, so 45 becomes
    // the ground behind labels. Roles not set below keep the shades Qt derives from these two.
    QPalette p(QColor(220, 220, 220), QColor(45, 45, 45));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Button, QColor(60, 60, 60));
    return p;
}

QPalette highContrastPalette() {
    QPalette p(Qt::white, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::yellow);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Button, Qt::black);
    return p;
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // One fixed style keeps the standard palette and the drawn pixels independent of the
        // desktop's style.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Must run before any dialog is built; a failure here keeps all the tests from running.
        QVERIFY2(ui::language::installQtGermanTexts(),
                 "Qt's German translations are not installed");
    }
    // Runs after each data row, even one that failed early, so no palette leaks into the next.
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void textsAreReadableUnderEveryPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << darkPalette();
        QTest::newRow("high contrast") << highContrastPalette();
    }

    void textsAreReadableUnderEveryPalette() {
        QFETCH(QPalette, palette);
        // Set before the form exists, so the window and its dialogs are built under this palette.
        QApplication::setPalette(palette);
        auto form = makeActivatedForm();

        // A message box over the window, as a failed save shows it.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Speichern fehlgeschlagen"),
                        QStringLiteral("Die Datei konnte nicht gespeichert werden."),
                        QMessageBox::Ok, form.get());
        // Unlike exec(), show() returns at once, leaving the test free to measure the open box.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Qt's internal object name for the message text.
        auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        const double boxContrast = textContrast(text);
        // 4.5 is the WCAG minimum for normal text. By its formula, grey 230 on 45 gives about 11.
        QVERIFY2(boxContrast >= 4.5, qPrintable(QString::number(boxContrast)));
        box.close();

        // The save dialog with the window as its parent, Qt's own (as on the offscreen screen).
        QFileDialog dialog(form.get(), QStringLiteral("Diagramm oder Werte speichern"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A native dialog would have no Qt labels to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto labels = dialog.findChildren<QLabel*>();
        int checked = 0;
        for (QLabel* label : labels) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const double c = textContrast(label);
            QVERIFY2(c >= 4.5,
                     qPrintable(label->text() + QStringLiteral(": ") + QString::number(c)));
            ++checked;
        }
        // Keeps the loop from passing without having measured anything.
        QVERIFY(checked >= 2);
        dialog.close();
    }

    void dialogsAndKeysSpeakGerman() {
        auto form = makeActivatedForm();
        QFileDialog dialog(form.get());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QStringList texts;
        // The mnemonic marker goes first, so "&Abbrechen" compares equal to "Abbrechen".
        for (QAbstractButton* b : buttons->buttons())
            texts << b->text().remove(QLatin1Char('&'));
        QVERIFY2(texts.contains(QStringLiteral("Speichern")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Abbrechen")), qPrintable(texts.join(u'|')));
        dialog.close();

        // The chart menu names the keys as a German keyboard does.
        QAction* save = form->chartCommands()->saveAsAction();
        // NativeText passes through Qt's translations, turning Ctrl into Strg; PortableText would
        // stay "Ctrl+S".
        QCOMPARE(save->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
        // Compares pointers: the menu must hold this very action, so its entry carries the
        // shortcut just checked.
        QVERIFY(form->chartMenu()->actions().contains(save));
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
