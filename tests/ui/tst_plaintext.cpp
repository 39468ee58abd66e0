// Names from outside (file names, series names from a file's header, folder names) reach the
// user's eyes as written: the window's message boxes show them as plain text, so a header
// "<a href=…>" is no link and a file "<b>fett.csv" is not bold.
#include "formfixture.h"
#include "testfiles.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/measured/measuredcommands.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

/// What a message box showed: its text and how its label took it.
struct ShownBox {
    bool shown = false;
    QString text;
    Qt::TextFormat boxFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
};

/// Waits for the next modal message box, reads it and closes it.
void readNextBox(ShownBox& seen) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.shown = true;
        seen.text = box->text();
        seen.boxFormat = box->textFormat();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelFormat = label->textFormat();
            seen.labelText = label->text();
        }
        box->done(QMessageBox::Cancel);
        timer->deleteLater();
    });
    timer->start();
}

void verifyPlain(const ShownBox& seen, const QString& name) {
    QVERIFY2(seen.shown, "no message box appeared");
    QCOMPARE(seen.boxFormat, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QVERIFY2(seen.text.contains(name), qPrintable(seen.text));
    QVERIFY2(seen.labelText.contains(name), qPrintable(seen.labelText));
}

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    QTemporaryDir m_dir;

private slots:
    void init() { m_form = makeActivatedForm(); }
    void cleanup() { m_form.reset(); }

    void fileNameWithMarkupIsShownAsWritten() {
        const QString name = QStringLiteral("<b>fett.csv");
        const QString path = writeTestFile(m_dir, name, "keine Zahlen\nnur Text\n");
        ShownBox seen;
        readNextBox(seen);
        QVERIFY(!m_form->measuredCommands()->openFile(path));
        verifyPlain(seen, name);
    }

    void seriesNameWithALinkIsNoLinkInTheFitReport() {
        const QString header = QStringLiteral("<a href=\"https://example.org/\">Klick</a>");
        QByteArray table = "Zeit (min);" + header.toUtf8() + "\n";
        for (int minute = 0; minute <= 20; minute += 2)
            table += QByteArray::number(minute) + ';' +
                     QByteArray::number(22.0 + 58.0 * std::exp(-0.08 * minute), 'f', 2) + '\n';
        const QString path = writeTestFile(m_dir, QStringLiteral("link.csv"), table);
        QVERIFY(m_form->measuredCommands()->openFile(path));
        ShownBox seen;
        readNextBox(seen);
        QVERIFY(m_form->measuredCommands()->fit());
        verifyPlain(seen, header);
    }

    void folderNameWithMarkupIsShownAsWrittenWhenSavingFails() {
        const QString folder = m_dir.filePath(QStringLiteral("<i>fehlt</i>"));
        ShownBox seen;
        readNextBox(seen);
        QVERIFY(!m_form->chartCommands()->saveTo(folder + QStringLiteral("/bild.png"),
                                                 ui::chartcommands::ChartCommands::Format::Png));
        verifyPlain(seen, QStringLiteral("<i>fehlt</i>"));
    }
};

QTEST_MAIN(PlainTextTest)
#include "tst_plaintext.moc"
