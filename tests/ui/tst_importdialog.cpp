// The import dialog ("Einlesen anpassen"): it starts from the reader's guess and reproduces it;
// each choice (separator, decimal mark, first data row, a column's reading) re-reads the same bytes
// and gives what a file written without the ambiguity gives; a bad choice shows the reader's
// message and cannot be taken; text from the file is shown as written; the controls can be
// reached by the keyboard and the dialog fits a small screen.
#include "model/measured/measurements.h"
#include "ui/measured/importdialog.h"
#include "ui/measured/measureddata.h"
#include "ui/view/dialogscale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

using model::measured::ReadResult;
using ui::measured::ImportDialog;

namespace {

const QString Source = QStringLiteral("messung.csv");

/// The dialog for text, started from the reader's own guess, as the commands open it.
std::unique_ptr<ImportDialog> dialogFor(const std::string& text) {
    return std::make_unique<ImportDialog>(nullptr, text, model::measured::readMeasurements(text),
                                          Source);
}

/// Makes one choice in the dialog, as "separator=Komma", "decimal=Punkt", "line=3" or
/// "column2=Temperatur (K)"; false if the dialog has no such control or entry.
bool choose(ImportDialog& dialog, const QString& choice) {
    const QString control = choice.section(QLatin1Char('='), 0, 0);
    const QString value = choice.section(QLatin1Char('='), 1);
    if (control == QLatin1String("line")) {
        dialog.firstLineBox()->setValue(value.toInt());
        return dialog.firstLineBox()->value() == value.toInt();
    }
    QComboBox* box = nullptr;
    if (control == QLatin1String("separator"))
        box = dialog.separatorBox();
    else if (control == QLatin1String("decimal"))
        box = dialog.decimalBox();
    else if (control.startsWith(QLatin1String("column")))
        box = dialog.columnBox(control.mid(6).toInt() - 1);
    if (box == nullptr || box->findText(value) < 0)
        return false;
    box->setCurrentIndex(box->findText(value));
    return true;
}

/// Whether two readings hold the same curves: as many, the same points, the same names.
QString differences(const ReadResult& got, const ReadResult& expected, bool compareNames) {
    if (!got.ok() || !expected.ok())
        return QStringLiteral("errors: \"%1\" / \"%2\"")
            .arg(QString::fromStdString(got.error), QString::fromStdString(expected.error));
    if (got.series.size() != expected.series.size())
        return QStringLiteral("%1 series, expected %2")
            .arg(got.series.size())
            .arg(expected.series.size());
    for (std::size_t s = 0; s < got.series.size(); ++s) {
        const auto& a = got.series[s];
        const auto& b = expected.series[s];
        if (compareNames && a.name != b.name)
            return QStringLiteral("series %1 named \"%2\", expected \"%3\"")
                .arg(s + 1)
                .arg(QString::fromStdString(a.name), QString::fromStdString(b.name));
        if (a.minutes.size() != b.minutes.size() || a.celsius.size() != b.celsius.size())
            return QStringLiteral("series %1 has %2 points, expected %3")
                .arg(s + 1)
                .arg(a.minutes.size())
                .arg(b.minutes.size());
        for (std::size_t i = 0; i < a.minutes.size(); ++i) {
            const bool same =
                std::abs(a.minutes[i] - b.minutes[i]) <= 1e-12 * (1 + std::abs(b.minutes[i])) &&
                (std::isnan(a.celsius[i]) == std::isnan(b.celsius[i])) &&
                (std::isnan(b.celsius[i]) ||
                 std::abs(a.celsius[i] - b.celsius[i]) <= 1e-12 * (1 + std::abs(b.celsius[i])));
            if (!same)
                return QStringLiteral("series %1 point %2: (%3, %4), expected (%5, %6)")
                    .arg(s + 1)
                    .arg(i + 1)
                    .arg(a.minutes[i])
                    .arg(a.celsius[i])
                    .arg(b.minutes[i])
                    .arg(b.celsius[i]);
        }
    }
    return {};
}

/// The time the event loop gets to show a dialog before a test closes it.
constexpr int ShowWait = 20;

} // namespace

class ImportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    // Files whose guesses differ in every control: the dialog shows the guess, and its options
    // read exactly what the guess read.
    void startsFromTheGuess_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("semicolons, decimal commas")
            << QByteArray("Zeit [min];Temperatur [°C]\r\n"
                          "0;80,5\r\n1;77,25\r\n2;74,5\r\n");
        QTest::newRow("commas, decimal points, seconds")
            << QByteArray("Time (s),Temp (°C),Temp 2 (°C)\n0,80.5,70\n30,79.5,69\n60,78.5,68\n");
        QTest::newRow("tabs, Kelvin") << QByteArray("Zeit (s)\tT (K)\n0\t353.15\n10\t352.15\n");
        QTest::newRow("no header") << QByteArray("0 80\n1 75\n2 71\n3 68\n");
        QTest::newRow("preamble") << QByteArray(
            "Messung vom 3. Mai\nKlasse 9b\n\nZeit (s);T (°F)\n0;180\n60;170\n");
        QTest::newRow("quoted decimal commas")
            << QByteArray("Zeit,Temperatur\n0,\"80,5\"\n1,\"79,5\"\n2,\"78,5\"\n");
        QTest::newRow("refused") << QByteArray("Zeit\n0\n1\n2\n");
    }
    void startsFromTheGuess() {
        QFETCH(QByteArray, text);
        const std::string bytes = text.toStdString();
        const ReadResult guess = model::measured::readMeasurements(bytes);
        const auto dialog = dialogFor(bytes);

        const std::vector<model::measured::FieldSeparator> separators = {
            model::measured::FieldSeparator::Tab, model::measured::FieldSeparator::Semicolon,
            model::measured::FieldSeparator::Comma, model::measured::FieldSeparator::Spaces};
        QCOMPARE(separators[std::size_t(dialog->separatorBox()->currentIndex())],
                 guess.fieldSeparator);
        QCOMPARE(dialog->decimalBox()->currentText(),
                 guess.decimalComma ? QStringLiteral("Komma") : QStringLiteral("Punkt"));
        if (guess.firstDataLine > 0)
            QCOMPARE(dialog->firstLineBox()->value(), int(guess.firstDataLine));
        QVERIFY(dialog->columnCount() >= int(guess.columns.size()));
        const auto choices = ImportDialog::columnChoices();
        for (std::size_t i = 0; i < guess.columns.size(); ++i) {
            const auto& shown = choices[std::size_t(dialog->columnBox(int(i))->currentIndex())];
            QCOMPARE(shown.role, guess.columns[i].role);
            if (shown.role == model::measured::ColumnRole::Time)
                QCOMPARE(shown.timeUnit, guess.columns[i].timeUnit);
            if (shown.role == model::measured::ColumnRole::Temperature)
                QCOMPARE(shown.temperatureUnit, guess.columns[i].temperatureUnit);
        }

        // Read again with the dialog's options, as the commands will: the same as the guess.
        const ReadResult again = model::measured::readMeasurements(bytes, dialog->options());
        QCOMPARE(again.ok(), guess.ok());
        QCOMPARE(again.error, guess.error);
        if (guess.ok()) {
            const QString difference = differences(again, guess, true);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            QCOMPARE(again.rows, guess.rows);
        }
        QCOMPARE(dialog->acceptButton()->isEnabled(), guess.ok());
    }

    // Each choice re-reads the bytes: the result is that of the same measurements written so
    // that the reader needs no choice.
    void choicesReadLikeAnUnambiguousFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QByteArray>("unambiguous");
        QTest::addColumn<bool>("sameNames");

        // "1,500" is one and a half with a decimal comma.
        const QByteArray commas("Zeit;Temperatur\n0;80,000\n1,500;79,500\n3,000;79,000\n");
        QTest::newRow("decimal comma")
            << commas << QStringList{QStringLiteral("decimal=Komma")}
            << QByteArray("Zeit;Temperatur\n0;80.0\n1.5;79.5\n3.0;79.0\n") << true;
        QTest::newRow("decimal point, then comma")
            << commas
            << QStringList{QStringLiteral("decimal=Punkt"), QStringLiteral("decimal=Komma")}
            << QByteArray("Zeit;Temperatur\n0;80.0\n1.5;79.5\n3.0;79.0\n") << true;
        // Headerless numbers: the first column as seconds, as under a header "Zeit (s)".
        QTest::newRow("headerless seconds")
            << QByteArray("0\t80\n30\t79\n60\t78.5\n90\t78\n")
            << QStringList{QStringLiteral("column1=Zeit (s)")}
            << QByteArray("Zeit (s)\tTemperatur\n0\t80\n30\t79\n60\t78.5\n90\t78\n") << false;
        QTest::newRow("headerless hours, Kelvin")
            << QByteArray("0;353.15\n0.5;343.15\n1;333.15\n")
            << QStringList{QStringLiteral("column1=Zeit (h)"),
                           QStringLiteral("column2=Temperatur (K)")}
            << QByteArray("Zeit (h);T (K)\n0;353.15\n0.5;343.15\n1;333.15\n") << false;
        // A preamble line of two numbers taken for data: the data start two lines further.
        QTest::newRow("preamble skipped")
            << QByteArray("Kanal;1;2\nZeit (s);Temperatur (°C)\n0;80\n30;79\n60;78\n")
            << QStringList{QStringLiteral("line=3")}
            << QByteArray("Zeit (s);Temperatur (°C)\n0;80\n30;79\n60;78\n") << true;
        // A column left out and one read in Fahrenheit.
        QTest::newRow("column left out, Fahrenheit")
            << QByteArray("Zeit (min);Becher;Raum\n0;176;68\n1;170;68\n2;165;68\n")
            << QStringList{QStringLiteral("column2=Temperatur (°F)"),
                           QStringLiteral("column3=nicht einlesen")}
            << QByteArray("Zeit (min);Becher (°F)\n0;176\n1;170\n2;165\n") << true;
        // Clock times beside a numbered column: they are the times, whatever unit is chosen.
        QTest::newRow("clock times")
            << QByteArray("Nr;Uhrzeit;Temperatur\n1;13:05:00;80,5\n2;13:05:30;79,9\n"
                          "3;13:06:00;79,4\n")
            << QStringList{QStringLiteral("column1=nicht einlesen"),
                           QStringLiteral("column2=Zeit (s)")}
            << QByteArray("Zeit (s);Temperatur\n0;80,5\n30;79,9\n60;79,4\n") << true;
        QTest::newRow("clock times, numbers first")
            << QByteArray("Nr;Uhrzeit;Temperatur\n1;13:05:00;80,5\n2;13:05:30;79,9\n"
                          "3;13:06:00;79,4\n")
            << QStringList{QStringLiteral("column2=nicht einlesen"),
                           QStringLiteral("column1=nicht einlesen"),
                           QStringLiteral("column2=Zeit (h)")}
            << QByteArray("Zeit (s);Temperatur\n0;80,5\n30;79,9\n60;79,4\n") << true;
        // The separator: semicolons inside a tab-separated table are no separators.
        QTest::newRow("separator")
            << QByteArray("Zeit (min)\tTemperatur\n0\t80\n1\t79\n2\t78\n")
            << QStringList{QStringLiteral("separator=Semikolon"),
                           QStringLiteral("separator=Tabulator")}
            << QByteArray("Zeit (min);Temperatur\n0;80\n1;79\n2;78\n") << true;
    }
    void choicesReadLikeAnUnambiguousFile() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, choices);
        QFETCH(QByteArray, unambiguous);
        QFETCH(bool, sameNames);
        const std::string bytes = text.toStdString();
        const auto dialog = dialogFor(bytes);
        for (const QString& choice : choices)
            QVERIFY2(choose(*dialog, choice), qPrintable(choice));

        const ReadResult expected = model::measured::readMeasurements(unambiguous.toStdString());
        QVERIFY2(expected.ok(), expected.error.c_str());
        // What the dialog shows and what its options read, as the commands will read them.
        for (const ReadResult& got :
             {dialog->result(), model::measured::readMeasurements(bytes, dialog->options())}) {
            const QString difference = differences(got, expected, sameNames);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        QVERIFY(dialog->acceptButton()->isEnabled());
        QCOMPARE(dialog->resultLabel()->text(),
                 QStringLiteral("%1 Messreihe%2 mit %3 Zeilen")
                     .arg(expected.series.size())
                     .arg(expected.series.size() == 1 ? QString() : QStringLiteral("n"))
                     .arg(expected.rows));
    }

    // A choice the bytes do not allow: the result line says why, in the reader's words, and the
    // dialog cannot be taken until a choice fits again.
    void badChoiceShowsTheReadersMessage_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("repair");
        QTest::newRow("no time column") << QByteArray("Zeit (s);Temperatur\n0;80\n30;79\n60;78\n")
                                        << QStringList{QStringLiteral("column1=nicht einlesen"),
                                                       QStringLiteral("column2=nicht einlesen")}
                                        << QStringList{QStringLiteral("column1=Zeit (s)"),
                                                       QStringLiteral("column2=Temperatur (°C)")};
        QTest::newRow("times of the temperatures")
            << QByteArray("Zeit (min);Temperatur\n0;80\n1;79\n2;81\n")
            << QStringList{QStringLiteral("column1=Temperatur (°C)"),
                           QStringLiteral("column2=Zeit (min)")}
            << QStringList{QStringLiteral("column1=Zeit (min)"),
                           QStringLiteral("column2=Temperatur (°C)")};
        // Read with a decimal point, "1,500" is no number.
        QTest::newRow("decimal point")
            << QByteArray("Zeit;Temperatur\n0;80,000\n1,500;79,500\n3,000;79,000\n")
            << QStringList{QStringLiteral("decimal=Punkt")}
            << QStringList{QStringLiteral("decimal=Komma")};
        QTest::newRow("header as data")
            << QByteArray("Zeit (min);Temperatur\n0;80\n1;79\n2;78\n")
            << QStringList{QStringLiteral("line=1")} << QStringList{QStringLiteral("line=2")};
    }
    void badChoiceShowsTheReadersMessage() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, choices);
        QFETCH(QStringList, repair);
        const std::string bytes = text.toStdString();
        const auto dialog = dialogFor(bytes);
        QVERIFY(dialog->acceptButton()->isEnabled());
        const QString good = dialog->resultLabel()->text();
        for (const QString& choice : choices)
            QVERIFY2(choose(*dialog, choice), qPrintable(choice));

        const ReadResult refused = model::measured::readMeasurements(bytes, dialog->options());
        QVERIFY2(!refused.ok(), "the choice should be refused by the reader");
        QVERIFY(!dialog->result().ok());
        QCOMPARE(dialog->resultLabel()->text(), ui::measured::messageText(refused.message));
        QCOMPARE(dialog->resultLabel()->text(), QString::fromStdString(refused.error));
        QVERIFY(!dialog->acceptButton()->isEnabled());

        for (const QString& choice : repair)
            QVERIFY2(choose(*dialog, choice), qPrintable(choice));
        QVERIFY(dialog->result().ok());
        QVERIFY(dialog->acceptButton()->isEnabled());
        QCOMPARE(dialog->resultLabel()->text(), good);
    }

    // The preview: one row per line with its number, the lines before the data greyed, the
    // fields as the chosen separator splits them.
    void previewShowsTheLines() {
        const std::string bytes = "Messung 1\nZeit (s);Temperatur\n0;80\n30;79\n";
        const auto dialog = dialogFor(bytes);
        QTableWidget* table = dialog->previewTable();
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("1"));
        QCOMPARE(table->verticalHeaderItem(3)->text(), QStringLiteral("4"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Temperatur"));
        QCOMPARE(table->item(3, 0)->text(), QStringLiteral("30"));
        QCOMPARE(dialog->firstLineBox()->value(), 3);
        QCOMPARE(dialog->firstLineBox()->maximum(), 4);

        const QColor grey = dialog->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor normal = dialog->palette().color(QPalette::Active, QPalette::Text);
        QVERIFY(grey != normal);
        const auto colour = [table](int row) {
            const QVariant brush = table->item(row, 0)->data(Qt::ForegroundRole);
            return brush.isValid() ? brush.value<QBrush>().color() : QColor();
        };
        QCOMPARE(colour(0), grey);
        QCOMPARE(colour(1), grey);
        QVERIFY(colour(2) != grey);
        QVERIFY(colour(3) != grey);

        // Data from the header line on: only the preamble is greyed (and the reader's answer
        // changes with it).
        QVERIFY(choose(*dialog, QStringLiteral("line=4")));
        QCOMPARE(colour(2), grey);
        QVERIFY(colour(3) != grey);

        // Split by commas, each line is one field: one column left.
        QVERIFY(choose(*dialog, QStringLiteral("separator=Komma")));
        QCOMPARE(table->columnCount(), 1);
        QCOMPARE(dialog->columnCount(), 1);
        QVERIFY(dialog->columnBox(1) == nullptr);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Zeit (s);Temperatur"));
        QVERIFY(choose(*dialog, QStringLiteral("separator=Semikolon")));
        QCOMPARE(dialog->columnCount(), 2);
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Temperatur"));
    }

    // Text from the file (a header such as "<b>Zeit</b>") is shown as written: the preview's
    // items hold it literally and every label takes its text as plain text.
    void markupShownAsWritten() {
        const std::string bytes =
            "<b>Zeit</b> (s);<a href=\"x\">Temp</a>\n0;80\n30;<i>79</i>\n60;78\n";
        const auto dialog =
            std::make_unique<ImportDialog>(nullptr, bytes, model::measured::readMeasurements(bytes),
                                           QStringLiteral("<b>x</b>.csv"));
        QCOMPARE(dialog->previewTable()->item(0, 0)->text(), QStringLiteral("<b>Zeit</b> (s)"));
        QCOMPARE(dialog->previewTable()->item(0, 1)->text(),
                 QStringLiteral("<a href=\"x\">Temp</a>"));
        QCOMPARE(dialog->previewTable()->item(2, 1)->text(), QStringLiteral("<i>79</i>"));
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        bool sourceShown = false;
        for (const QLabel* label : labels) {
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
            sourceShown = sourceShown || label->text().contains(QStringLiteral("<b>x</b>.csv"));
        }
        QVERIFY(sourceShown);
        // The reader's answer, whatever it quotes of the file, stays plain as well.
        if (!dialog->result().ok())
            QCOMPARE(dialog->resultLabel()->text(), QString::fromStdString(dialog->result().error));
    }

    // The reasons the reader was unsure are the first thing the dialog says.
    void uncertaintiesListed() {
        const std::string bytes = "0 80\n1 75\n2 71\n";
        const ReadResult guess = model::measured::readMeasurements(bytes);
        QVERIFY2(guess.uncertain && !guess.uncertainties.empty(),
                 "a table without a header leaves the reader unsure");
        ImportDialog dialog(nullptr, bytes, guess, Source);
        const QString shown = dialog.uncertaintiesLabel()->text();
        for (const auto& reason : guess.uncertainties)
            QVERIFY2(shown.contains(ui::measured::messageText(reason)), qPrintable(shown));
        QVERIFY(!dialog.uncertaintiesLabel()->isHidden());

        const std::string sure = "Zeit (min);Temperatur (°C)\n0;80,5\n1;75,2\n";
        const ReadResult certain = model::measured::readMeasurements(sure);
        QVERIFY(certain.uncertainties.empty());
        ImportDialog quiet(nullptr, sure, certain, Source);
        QVERIFY(quiet.uncertaintiesLabel()->isHidden());
    }

    // Accepted, the function gives the dialog's options; cancelled, none.
    void acceptAndCancel() {
        const std::string bytes = "0;80\n30;79\n60;78\n";
        const ReadResult guess = model::measured::readMeasurements(bytes);
        std::optional<model::measured::ReadOptions> expected;
        QTimer::singleShot(ShowWait, [&expected] {
            auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QVERIFY(choose(*dialog, QStringLiteral("column1=Zeit (s)")));
            expected = dialog->options();
            dialog->acceptButton()->click();
        });
        const auto taken = ui::measured::showImportDialog(nullptr, bytes, guess, Source);
        QVERIFY(taken.has_value());
        QVERIFY(expected.has_value());
        QVERIFY(*taken == *expected);
        QCOMPARE(taken->columns.at(0).role, model::measured::ColumnRole::Time);
        QCOMPARE(taken->columns.at(0).timeUnit, model::measured::TimeUnit::Seconds);

        QTimer::singleShot(ShowWait, [] {
            auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->cancelButton()->click();
        });
        QVERIFY(!ui::measured::showImportDialog(nullptr, bytes, guess, Source).has_value());
    }

    // Every control has a name for a screen reader, and the keyboard reaches the column boxes
    // from the controls above, scrolling a box out of view into it.
    void keyboard() {
        std::string bytes = "Zeit (s)";
        for (int i = 1; i <= 24; ++i)
            bytes.append(";Fühler ").append(std::to_string(i)).append(" (°C)");
        bytes += '\n';
        for (int row = 0; row < 5; ++row) {
            bytes += std::to_string(row * 30);
            for (int i = 1; i <= 24; ++i)
                bytes.append(";").append(std::to_string(80 - row - i));
            bytes += '\n';
        }
        const auto dialog = dialogFor(bytes);
        QCOMPARE(dialog->columnCount(), 25);
        dialog->resize(600, 400);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        for (QWidget* control : std::initializer_list<QWidget*>{
                 dialog->separatorBox(), dialog->decimalBox(), dialog->firstLineBox(),
                 dialog->columnBox(0), dialog->columnBox(24), dialog->previewTable()})
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));

        dialog->firstLineBox()->setFocus();
        QTRY_VERIFY(dialog->firstLineBox()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(dialog->columnBox(0)->hasFocus());
        for (int i = 1; i < 25; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(dialog->columnBox(24)->hasFocus());
        // The last box is scrolled into the view.
        QTableWidget* table = dialog->previewTable();
        QVERIFY(table->horizontalScrollBar()->value() > 0);
        const QRect shown = table->horizontalHeader()->viewport()->rect();
        QVERIFY(shown.contains(dialog->columnBox(24)->geometry()));
        QVERIFY(!shown.intersects(dialog->columnBox(0)->geometry()));
        // The keys change the reading.
        QTest::keyClick(dialog->columnBox(24), Qt::Key_Up);
        QCOMPARE(dialog->columnBox(24)->currentText(), QStringLiteral("Zeit (h)"));
        QCOMPARE(dialog->options().columns.at(24).role, model::measured::ColumnRole::Time);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(table->hasFocus());
    }

    // On a small screen the dialog fits and the preview scrolls, also in the larger letters of
    // a zoomed window (whose dialogs DialogScale scales): the columns are measured in the
    // letters shown.
    void fitsTheScreen_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void fitsTheScreen() {
        QFETCH(double, zoom);
        std::string bytes = "Zeit (s)";
        for (int i = 1; i <= 12; ++i)
            bytes.append(";Temperatur ").append(std::to_string(i)).append(" (°C)");
        bytes += '\n';
        for (int row = 0; row < 200; ++row) {
            bytes += std::to_string(row * 30);
            for (int i = 1; i <= 12; ++i)
                bytes.append(";").append(std::to_string(80 - row * 0.1 - i));
            bytes += '\n';
        }
        QWidget window;
        new ui::view::DialogScale(&window, [zoom] { return zoom; });
        const int textSize = QFontInfo(window.font()).pixelSize();
        ImportDialog dialog(&window, bytes, model::measured::readMeasurements(bytes), Source);
        QCOMPARE(dialog.previewTable()->rowCount(), int(ImportDialog::PreviewLines));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QFontInfo(dialog.columnBox(0)->font()).pixelSize(),
                 int(std::lround(textSize * zoom)));
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(dialog.frameGeometry().width() <= screen.width() &&
                     dialog.frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QTableWidget* table = dialog.previewTable();
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
        // Every box as wide as it needs, every number whole in its column.
        const QFontMetrics metrics(table->font());
        for (int i = 0; i < dialog.columnCount(); ++i) {
            QVERIFY(dialog.columnBox(i)->width() >= dialog.columnBox(i)->sizeHint().width());
            QVERIFY(table->columnWidth(i) >= metrics.horizontalAdvance(table->item(5, i)->text()));
            QVERIFY(table->rowHeight(5) >= metrics.height());
        }
    }

    void lineCount_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("LF") << QByteArray("a\nb\n") << 2;
        QTest::newRow("last line open") << QByteArray("a\nb") << 2;
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n\r\n") << 3;
        QTest::newRow("lone CR") << QByteArray("a\rb\rc") << 3;
        QTest::newRow("UTF-16 LE") << QByteArray("\xff\xfe"
                                                 "a\0\r\0\n\0b\0\n\0",
                                                 12)
                                   << 2;
        QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff\0a\0\r\0b", 8) << 2;
    }
    void lineCount() {
        QFETCH(QByteArray, text);
        QFETCH(int, lines);
        QCOMPARE(
            ui::measured::lineCount(std::string_view(text.constData(), std::size_t(text.size()))),
            std::size_t(lines));
    }
};

QTEST_MAIN(ImportDialogTest)
#include "tst_importdialog.moc"
