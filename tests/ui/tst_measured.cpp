// Measured curves in the window: loading from a file, the clipboard, a drop; markers on the
// grabbed chart and in the saved picture; bad input reported with its line while the previous
// series stay; the assignment of series to curves; the fit moving the three sliders; its dialog
// and the span from the series' maximum on; a doubtful fit asking first; a long fit with the
// window answering, its progress note, cancelling it, and the window closed or destroyed while
// it runs.
#include "diagram/measuredmarkers.h"
#include "formfixture.h"
#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "model/measured/fitreport.h"
#include "testfiles.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

Q_DECLARE_METATYPE(model::SliderPositions)

namespace {

/// What the commands would have shown in message boxes, and the answers of the fit's dialog and
/// question: the dialog takes the span it suggests, the question is answered answer.
struct Messages {
    QStringList errors;
    QStringList results;
    QStringList questions;
    QList<model::measured::FitSpan> suggestedSpans;
    bool answer = true;
    void attach(ui::measured::MeasuredCommands& commands) {
        commands.setErrorReport([this](const QString&, const QString& text) { errors << text; });
        commands.setResultReport([this](const QString&, const QString& text) { results << text; });
        commands.setFitDialog(
            [this](const model::measured::Series&, const model::measured::FitSpan& suggested) {
                suggestedSpans << suggested;
                return std::optional<model::measured::FitSpan>(suggested);
            });
        commands.setFitQuestion([this](const QString&, const QString& text) {
            questions << text;
            return answer;
        });
    }
};

/// The pixel of the 100 % chart where a marker's centre lies.
QPoint markerPixel(double minutes, double celsius) {
    return {int(std::floor(diagram::chartX(minutes))), int(std::floor(diagram::chartY(celsius)))};
}

bool isDark(QRgb pixel) {
    return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

/// A cooling curve by the model's law plus a fixed small pseudo-noise, as a German spreadsheet
/// saves it: "Zeit [min];Temperatur [°C]" with decimal commas.
QByteArray lawTable(double k, double start, double room, int points, double amplitude) {
    std::uint32_t state = 12345u;
    QByteArray text = "Zeit [min];Temperatur [\xc2\xb0"
                      "C]\r\n";
    for (int i = 0; i < points; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = amplitude * (2.0 * (state >> 8) / double(1u << 24) - 1.0);
        const double t = 40.0 * i / (points - 1);
        const double celsius = double(model::coolingLaw(room, start, k, t)) + noise;
        text += QByteArray::number(t, 'f', 3).replace('.', ',') + ';' +
                QByteArray::number(celsius, 'f', 3).replace('.', ',') + "\r\n";
    }
    return text;
}

/// A logger's long cooling curve: points readings over 40 minutes by the model's law (k 0.0612,
/// 86.3 °C, 19.6 °C) with fixed pseudo-noise. Its fit takes a good part of a second.
QByteArray longTable(int points) {
    std::uint32_t state = 4711u;
    QByteArray text = "Zeit (min),Becher\n";
    text.reserve(points * 18);
    for (int i = 0; i < points; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = 0.2 * (2.0 * (state >> 8) / double(1u << 24) - 1.0);
        const double t = 40.0 * i / points;
        text +=
            QByteArray::number(t, 'f', 5) + ',' +
            QByteArray::number(double(model::coolingLaw(19.6, 86.3, 0.0612, t)) + noise, 'f', 3) +
            '\n';
    }
    return text;
}

/// The text of a file in tests/data/fit/.
QByteArray fitData(const QString& name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
               QStringLiteral("/../data/fit/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A short run that falls almost in a straight line: its fit cannot tell the cooling
/// coefficient from zero (its error is larger than itself).
const QByteArray AlmostStraight =
    "Zeit (min),Becher\n0,60\n1,59.4\n2,59.1\n3,58.4\n4,58.2\n5,57.5\n6,57.3\n";

} // namespace

class MeasuredTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    Messages m_messages;
    QTemporaryDir m_dir;

    ui::measured::MeasuredCommands& commands() { return *m_form->measuredCommands(); }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        return writeTestFile(m_dir, name, bytes);
    }

    /// The model's own German report of a fit of the black coffee's series from its maximum on,
    /// the sliders set from the positions before; empty without such a series.
    QString modelsReport(const model::SliderPositions& before) const {
        const model::measured::Series* series = m_form->measuredData().seriesOf(0);
        if (series == nullptr)
            return {};
        model::measured::FitOptions options;
        options.span = model::measured::defaultFitSpan(*series);
        const model::measured::CoolingFit fit = model::measured::fitCooling(*series, options);
        return QString::fromStdString(
            model::measured::fitReport(fit, model::measured::nearestSliderPositions(fit, before),
                                       series->name, ui::decimalSeparatorText()));
    }

    /// Three points of one series that lie away from every curve of the start positions.
    QString threePoints() {
        return writeFile(QStringLiteral("drei.csv"), "Zeit (min),Becher\n5,30\n20,80\n35,95\n");
    }

    /// Loads a series of 200,000 points.
    void loadLongSeries() {
        QVERIFY(commands().openFile(writeFile(QStringLiteral("lang.csv"), longTable(200'000))));
    }

    /// Runs fit(); during() is called once, at the first turn of the event loop while the fit
    /// runs, and turns counts the turns while it runs. Returns what fit() returned.
    bool fitWhile(const std::function<void()>& during, int* turns = nullptr) {
        int count = 0;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, &ticker, [&] {
            if (!m_form || !commands().isFitting())
                return;
            if (++count == 1)
                during();
        });
        ticker.start();
        ui::measured::MeasuredCommands& fitting = commands();
        const bool fitted = fitting.fit();
        if (turns)
            *turns = count;
        return fitted;
    }

private slots:
    void init() {
        m_form = makeActivatedForm();
        m_messages = {};
        m_messages.attach(commands());
    }
    void cleanup() { m_form.reset(); }

    void markersLieAtTheirPixelsAboveTheCurves() {
        const QImage before =
            m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(commands().openFile(threePoints()));
        QCOMPARE(m_messages.errors, QStringList());
        const QImage after =
            m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor silver = diagram::curveColour(diagram::Curve::Black);
        for (const auto& [t, celsius] : {std::pair{5.0, 30.0}, {20.0, 80.0}, {35.0, 95.0}}) {
            const QPoint centre = markerPixel(t, celsius);
            // Filled in the black coffee's colour, ringed with a dark outline.
            const QColor inside = after.pixelColor(centre);
            QVERIFY2(std::abs(inside.red() - silver.red()) < 40 &&
                         std::abs(inside.blue() - silver.blue()) < 40,
                     qPrintable(inside.name()));
            QVERIFY(isDark(after.pixel(centre + QPoint(4, 0))) ||
                    isDark(after.pixel(centre + QPoint(3, 0))));
            QVERIFY(before.pixel(centre + QPoint(3, 0)) != after.pixel(centre + QPoint(3, 0)));
        }
        // Far from every marker and from the legend the chart is untouched.
        QCOMPARE(after.pixel(100, 400), before.pixel(100, 400));
        QCOMPARE(after.pixel(420, 300), before.pixel(420, 300));
        // The legend names the series and its curve.
        const auto overlay = m_form->measuredData().overlay();
        QCOMPARE(overlay->entries.size(), std::size_t(1));
        QCOMPARE(overlay->entries[0].text, QStringLiteral("Becher (Kaffee schwarz)"));
        QCOMPARE(overlay->title, QStringLiteral("Messwerte: drei.csv"));

        // Removing them gives back the chart of before, pixel for pixel.
        commands().removeAction()->trigger();
        QVERIFY(m_form->measuredData().isEmpty());
        QCOMPARE(m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    }

    void markersAreInTheSavedPicture() {
        QVERIFY(commands().openFile(threePoints()));
        const QString png = m_dir.filePath(QStringLiteral("bild.png"));
        QVERIFY(
            m_form->chartCommands()->saveTo(png, ui::chartcommands::ChartCommands::Format::Png));
        QImage image(png);
        QVERIFY(!image.isNull());
        const qreal scale = ui::chartcommands::ImageScale;
        const QPoint centre(int(diagram::chartX(20) * scale), int(diagram::chartY(80) * scale));
        const QColor silver = diagram::curveColour(diagram::Curve::Black);
        QVERIFY(std::abs(image.pixelColor(centre).red() - silver.red()) < 40);
        QVERIFY(isDark(image.pixel(centre + QPoint(int(3.5 * scale), 0))));
    }

    void pointsOutsideTheChartAreCountedInTheLegend() {
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("aussen.csv"), "Zeit (min),T\n-1,50\n5,50\n10,120\n45,50\n")));
        const auto overlay = m_form->measuredData().overlay();
        QCOMPARE(m_form->measuredData().pointsOutside(), std::size_t(3));
        QCOMPARE(overlay->notes,
                 std::vector<QString>{QStringLiteral("3 Punkte au\u00dferhalb des Diagramms")});
        QCOMPARE(overlay->markers.series.at(0).points.size(), std::size_t(1));
    }

    /// The legend counts the points outside the chart only where there are some: none, one
    /// ("1 Punkt"), two ("2 Punkte"); the saved picture and the chart draw this legend.
    void theLegendCountsOnlyPointsReallyOutside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outside");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("none") << QByteArray("Zeit (min),T\n0,50\n5,50\n10,60\n20,45\n") << 0
                              << QStringList();
        QTest::newRow("one, after 40 minutes")
            << QByteArray("Zeit (min),T\n0,50\n5,50\n10,60\n45,50\n") << 1
            << QStringList{QStringLiteral("1 Punkt au\u00dferhalb des Diagramms")};
        QTest::newRow("two, one too hot")
            << QByteArray("Zeit (min),T\n0,50\n5,50\n10,120\n45,50\n") << 2
            << QStringList{QStringLiteral("2 Punkte au\u00dferhalb des Diagramms")};
    }
    void theLegendCountsOnlyPointsReallyOutside() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outside);
        QFETCH(QStringList, notes);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("innen.csv"), bytes)));
        QCOMPARE(m_form->measuredData().pointsOutside(), std::size_t(outside));
        const auto overlay = m_form->measuredData().overlay();
        QCOMPARE(overlay->notes, std::vector<QString>(notes.begin(), notes.end()));
        QCOMPARE(overlay->markers.series.at(0).points.size(), std::size_t(4 - outside));
    }

    void aFileInWindows1252SaysSoInTheLegend() {
        // A spreadsheet's "Temp (°F)" saved in Latin-1: 176 °F is 80 °C, and the legend names the
        // character set it was read in; a UTF-8 file loaded after it has no such note.
        QVERIFY(commands().openFile(writeFile(QStringLiteral("latin1.csv"),
                                              "Zeit (min);Temp (\xb0"
                                              "F)\r\n0;176\r\n5;158\r\n")));
        const model::measured::Series* series = m_form->measuredData().seriesOf(0);
        QVERIFY(series != nullptr);
        QCOMPARE(series->celsius.front(), 80.0);
        auto overlay = m_form->measuredData().overlay();
        QVERIFY(std::find(overlay->notes.begin(), overlay->notes.end(),
                          QStringLiteral("Zeichensatz: Windows-1252")) != overlay->notes.end());

        QVERIFY(
            commands().openFile(writeFile(QStringLiteral("utf8.csv"), "Zeit (min);Temp (\xc2\xb0"
                                                                      "F)\n0;176\n5;158\n")));
        overlay = m_form->measuredData().overlay();
        QVERIFY(std::find(overlay->notes.begin(), overlay->notes.end(),
                          QStringLiteral("Zeichensatz: Windows-1252")) == overlay->notes.end());
    }

    void badInputIsReportedAndTheSeriesStay_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text in a number")
            << QByteArray("Zeit (s);T\n0;90\n30;abc\n60;85\n") << "Zeile 3";
        QTest::newRow("time going back") << QByteArray("t/min,T\n0,90\n2,80\n1,85\n") << "Zeile 4";
        QTest::newRow("empty file") << QByteArray() << "leer";
        QTest::newRow("no numbers") << QByteArray("Hallo\nWelt\n") << "keine Zeile mit Zahlen";
    }
    void badInputIsReportedAndTheSeriesStay() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QVERIFY(commands().openFile(threePoints()));
        const QImage loaded = m_form->PaintBox1->grab().toImage();
        const auto overlay = m_form->measuredData().overlay();

        QVERIFY(!commands().openFile(writeFile(QStringLiteral("kaputt.csv"), bytes)));
        QCOMPARE(m_messages.errors.size(), 1);
        QVERIFY2(m_messages.errors[0].contains(expected), qPrintable(m_messages.errors[0]));
        QVERIFY2(m_messages.errors[0].contains(QStringLiteral("kaputt.csv")),
                 qPrintable(m_messages.errors[0]));
        // Nothing loaded before is lost.
        QCOMPARE(m_form->measuredData().overlay(), overlay);
        QCOMPARE(m_form->measuredData().source(), QStringLiteral("drei.csv"));
        QCOMPARE(m_form->PaintBox1->grab().toImage(), loaded);

        // The same through the clipboard.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes));
        QVERIFY(!commands().paste());
        QCOMPARE(m_messages.errors.size(), 2);
        QCOMPARE(m_form->measuredData().overlay(), overlay);
    }

    void theCommandLineNamesTheFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{"brauntrunk"} << QString();
        QTest::newRow("file") << QStringList{"brauntrunk", "messung.csv"} << "messung.csv";
        QTest::newRow("after the language")
            << QStringList{"brauntrunk", "--language", "en", "a.csv"} << "a.csv";
        QTest::newRow("language's value is no file")
            << QStringList{"brauntrunk", "--language", "de"} << QString();
        QTest::newRow("joined option")
            << QStringList{"brauntrunk", "--language=en", "b.txt"} << "b.txt";
        QTest::newRow("first of two") << QStringList{"brauntrunk", "a.csv", "b.csv"} << "a.csv";
        QTest::newRow("dash file after --")
            << QStringList{"brauntrunk", "--", "-x.csv"} << "-x.csv";
    }
    void theCommandLineNamesTheFile() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QCOMPARE(ui::measured::measurementFileArgument(arguments), file);
    }

    void aMissingFileIsReported() {
        QVERIFY(!commands().openFile(m_dir.filePath(QStringLiteral("fehlt.csv"))));
        QCOMPARE(m_messages.errors.size(), 1);
        QVERIFY(m_messages.errors[0].contains(QStringLiteral("fehlt.csv")));
        QVERIFY(m_form->measuredData().isEmpty());
    }

    void pasteReadsASpreadsheetsTable() {
        QGuiApplication::clipboard()->setText(QStringLiteral(
            "Zeit (s)\tBecher A\tBecher B\n0\t90,5\t85\n60\t88,25\t80\n120\t86\t76\n"));
        QTest::keyClick(m_form.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_messages.errors, QStringList());
        const auto& series = m_form->measuredData().series();
        QCOMPARE(series.size(), std::size_t(2));
        QCOMPARE(series[1].minutes, (std::vector<double>{0, 1, 2}));
        QCOMPARE(series[0].celsius, (std::vector<double>{90.5, 88.25, 86}));
        QCOMPARE(m_form->measuredData().assignment(), (ui::measured::Assignment{0, 1, -1}));
    }

    void anEmptyClipboardIsReported() {
        QGuiApplication::clipboard()->clear();
        QVERIFY(!commands().paste());
        QCOMPARE(m_messages.errors.size(), 1);
        QVERIFY(m_messages.errors[0].contains(QStringLiteral("Zwischenablage")));
    }

    void aDroppedFileIsLoaded() {
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(threePoints())});
        const QPoint at = m_form->PaintBox1->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_form.get(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(m_form->measuredData().source(), QStringLiteral("drei.csv"));
        delete mime;
    }

    void theAssignmentMovesSeriesBetweenCurves() {
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("zwei.csv"), "Zeit (min),A,B\n5,30,40\n20,80,70\n")));
        QCOMPARE(m_form->measuredData().assignment(), (ui::measured::Assignment{0, 1, -1}));
        commands().setAssignDialog([](const ui::measured::MeasuredData&) {
            return std::optional<ui::measured::Assignment>({-1, -1, 0});
        });
        commands().assignAction()->trigger();
        const auto overlay = m_form->measuredData().overlay();
        QCOMPARE(overlay->entries.size(), std::size_t(1));
        QCOMPARE(overlay->entries[0].curve, diagram::Curve::CoolFirst);
        QCOMPARE(overlay->entries[0].text, QStringLiteral("A (sp\u00e4ter gemischt)"));
        // The marker is drawn in the cool-first curve's blue.
        const QImage chart = m_form->PaintBox1->grab().toImage();
        const QColor inside = chart.pixelColor(markerPixel(5, 30));
        QVERIFY2(inside.blue() > inside.red() + 60, qPrintable(inside.name()));

        // A cancelled dialog changes nothing.
        commands().setAssignDialog([](const ui::measured::MeasuredData&) {
            return std::optional<ui::measured::Assignment>();
        });
        commands().assignAction()->trigger();
        QCOMPARE(m_form->measuredData().assignment(), (ui::measured::Assignment{-1, -1, 0}));
    }

    void commandsNeedingMeasurementsWaitForThem() {
        QVERIFY(!commands().fitAction()->isEnabled());
        QVERIFY(!commands().removeAction()->isEnabled());
        QVERIFY(!commands().assignAction()->isEnabled());
        QVERIFY(commands().openFile(threePoints()));
        QVERIFY(commands().fitAction()->isEnabled());
        QVERIFY(commands().removeAction()->isEnabled());
        QVERIFY(m_form->chartMenu()->actions().contains(commands().openAction()));
        QCOMPARE(commands().openAction()->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(commands().fitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    }

    void theFitMovesTheThreeSlidersToTheNearestPositions() {
        const model::SliderPositions before = positionsOf(*m_form);
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("messung.csv"), lawTable(0.0612, 86.3, 19.6, 41, 0.15))));
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
        const model::SliderPositions after = positionsOf(*m_form);
        QCOMPARE(after.coffeeTemp, 86);
        QCOMPARE(after.roomTemp, 20);
        QVERIFY2(std::abs(after.coolingCoeff - 612) <= 3,
                 qPrintable(QString::number(after.coolingCoeff)));
        // The other four stay where they were.
        QCOMPARE(after.milkTemp, before.milkTemp);
        QCOMPARE(after.mixTime, before.mixTime);
        QCOMPARE(after.milkFraction, before.milkFraction);
        QCOMPARE(after.readTime, before.readTime);
        // The boxes show the new positions, the report the values set.
        QCOMPARE(boxTexts(*m_form), expectedTexts(after));
        QVERIFY2(m_messages.results[0].contains(QStringLiteral("Kaffee schwarz 86 \u00b0C")),
                 qPrintable(m_messages.results[0]));
        // In German the report is the model's own report of this fit, word for word: every
        // translated word in its place.
        QCOMPARE(m_messages.results[0], modelsReport(before));
    }

    /// Ctrl+K moves the three fitted sliders only: milk temperature, mixing time, milk share
    /// and reading time moved before stay where they were put, in the sliders and the boxes.
    void theFitKeepsTheOtherFourWhereTheyWereMoved() {
        model::SliderPositions moved = positionsOf(*m_form);
        moved.milkTemp = 37;
        moved.mixTime = 217;
        moved.milkFraction = 6123;
        moved.readTime = 333;
        setPositions(*m_form, moved);
        QCOMPARE(positionsOf(*m_form), moved);
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("messung.csv"), lawTable(0.0612, 86.3, 19.6, 41, 0.15))));
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
        const model::SliderPositions after = positionsOf(*m_form);
        QCOMPARE(after.milkTemp, 37);
        QCOMPARE(after.mixTime, 217);
        QCOMPARE(after.milkFraction, 6123);
        QCOMPARE(after.readTime, 333);
        QCOMPARE(after.coffeeTemp, 86);
        QCOMPARE(after.roomTemp, 20);
        QVERIFY2(std::abs(after.coolingCoeff - 612) <= 3,
                 qPrintable(QString::number(after.coolingCoeff)));
        QCOMPARE(boxTexts(*m_form), expectedTexts(after));
    }

    /// A fit whose room temperature lies beyond the slider's 40 °C: the remark that the slider
    /// stops at the end of its range stands once, at the end of the room temperature's line, and
    /// the slider is set to 40.
    void theEdgeRemarkIsOnTheRoomTemperaturesLine() {
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("rand.csv"),
                      "Zeit (min),Becher\n0,90\n5,80.9\n10,74.2\n20,65.5\n30,60.8\n")));
        QVERIFY(commands().fit());
        QCOMPARE(m_messages.results.size(), 1);
        const QString& report = m_messages.results[0];
        const QStringList lines = report.split(u'\n');
        QVERIFY2(lines.size() > 4, qPrintable(report));
        QVERIFY2(
            lines[3].startsWith(QStringLiteral("Raumtemperatur 55") + ui::decimalSeparator()) &&
                lines[3].endsWith(QStringLiteral(
                    " \u00b0C; der Regler steht am Ende seines Bereichs (40 \u00b0C)")),
            qPrintable(report));
        QCOMPARE(report.count(QStringLiteral("Ende seines Bereichs")), 1);
        QCOMPARE(positionsOf(*m_form).roomTemp, 40);
        QVERIFY2(report.contains(QStringLiteral("Raumtemperatur 40 \u00b0C")), qPrintable(report));
    }

    void theReportIsTheModelsOwn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("remark");
        QTest::newRow("three points, no errors")
            << QByteArray("Zeit (min),Becher\n0,85\n10,60\n20,45\n")
            << "Bei drei Messpunkten bleibt keine Angabe des Fehlers.";
        QTest::newRow("room temperature beyond the slider's range")
            << QByteArray("Zeit (min),Becher\n0,90\n5,80.9\n10,74.2\n20,65.5\n30,60.8\n")
            << "; der Regler steht am Ende seines Bereichs (40 \u00b0C)";
    }
    /// The report of a fit without errors, or with a value at a slider's edge, is the model's own
    /// report of that fit, remark included.
    void theReportIsTheModelsOwn() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, remark);
        const model::SliderPositions before = positionsOf(*m_form);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("fit.csv"), bytes)));
        QVERIFY(commands().fit());
        QCOMPARE(m_messages.results.size(), 1);
        QCOMPARE(m_messages.results[0], modelsReport(before));
        QVERIFY2(m_messages.results[0].contains(remark), qPrintable(m_messages.results[0]));
    }

    void aFitThatCannotWorkChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two points") << QByteArray("Zeit (min),T\n0,90\n10,60\n");
        QTest::newRow("constant") << QByteArray("Zeit (min),T\n0,60\n10,60\n20,60\n30,60\n");
        QTest::newRow("rising") << QByteArray("Zeit (min),T\n0,20\n10,40\n20,50\n30,55\n");
    }
    void aFitThatCannotWorkChangesNothing() {
        QFETCH(QByteArray, bytes);
        const model::SliderPositions before = positionsOf(*m_form);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("schlecht.csv"), bytes)));
        QVERIFY(!commands().fit());
        QCOMPARE(m_messages.errors.size(), 1);
        QVERIFY2(m_messages.errors[0].contains(QStringLiteral("nicht m\u00f6glich")),
                 qPrintable(m_messages.errors[0]));
        QCOMPARE(m_messages.results.size(), 0);
        QCOMPARE(positionsOf(*m_form), before);
    }

    /// The report of a fit of more than three points without errors gives the true reason, as
    /// the model's own report does, and speaks of three points only where there are three.
    void missingErrorsAreExplained_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("remark");
        QTest::newRow("times 1e-300 minutes apart")
            << QByteArray("Zeit (min),Becher\n0,85\n1e-300,80\n2e-300,75\n3e-300,70\n4e-300,65\n")
            << "Die Messzeiten liegen zu dicht beieinander; eine Angabe des Fehlers ist nicht "
               "m\u00f6glich.";
        QTest::newRow("from 10,000 minutes on")
            << QByteArray("Zeit (min),Becher\n10000,85\n10005,70\n10010,62\n10015,56\n10020,52\n")
            << "Die Messpunkte legen die drei Werte nicht eindeutig fest; eine Angabe des Fehlers "
               "ist nicht m\u00f6glich.";
    }
    void missingErrorsAreExplained() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, remark);
        const model::SliderPositions before = positionsOf(*m_form);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("fit.csv"), bytes)));
        QVERIFY(commands().fit());
        QCOMPARE(m_messages.results.size(), 1);
        QCOMPARE(m_messages.results[0], modelsReport(before));
        QVERIFY2(m_messages.results[0].contains(QLatin1Char('\n') + remark + QLatin1Char('\n')),
                 qPrintable(m_messages.results[0]));
        QVERIFY2(!m_messages.results[0].contains(u"drei Messpunkt"),
                 qPrintable(m_messages.results[0]));
    }

    /// A huge time is refused with a message that says what is wrong with it, not with a
    /// rising temperature of "NAN" °C a minute.
    void hugeTimesAreNamed() {
        const model::SliderPositions before = positionsOf(*m_form);
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("riesig.csv"),
                      "Zeit (min),Becher\n1e300,85\n2e300,70\n3e300,62\n4e300,56\n5e300,52\n")));
        QVERIFY(!commands().fit());
        QCOMPARE(m_messages.errors.size(), 1);
        QVERIFY2(m_messages.errors[0].contains(QStringLiteral(
                     "Die erste Messzeit ist 1E300 Minuten: so lange nach Minute 0")),
                 qPrintable(m_messages.errors[0]));
        QVERIFY2(!m_messages.errors[0].contains(QStringLiteral("steigt")),
                 qPrintable(m_messages.errors[0]));
        QCOMPARE(positionsOf(*m_form), before);
    }

    /// "An Messwerte anpassen" asks for the span, suggesting the one from the maximum on: a
    /// logger started while its probe warmed up (tests/data/fit/aufwaermen.csv) is fitted from
    /// minute 1, the report says so, and the sliders get the cup's own values (85 °C, 21.5 °C,
    /// k 0.07), not those bent by the warming up.
    void theFitSuggestsTheSpanFromTheMaximum() {
        const QByteArray bytes = fitData(QStringLiteral("aufwaermen.csv"));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(commands().openFile(writeFile(QStringLiteral("aufwaermen.csv"), bytes)));
        const model::SliderPositions before = positionsOf(*m_form);
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_messages.suggestedSpans.size(), 1);
        QCOMPARE(m_messages.suggestedSpans[0].from, 1.0);
        QCOMPARE(m_messages.suggestedSpans[0].to, 30.0);
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.questions, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
        const QStringList lines = m_messages.results[0].split(u'\n');
        QCOMPARE(lines.value(0),
                 QStringLiteral("Angepasst an \u201eBecher\u201c (175 Messpunkte):"));
        QCOMPARE(lines.value(1), QStringLiteral("Angepasst ab Minute 1 bis Minute 30; 6 Messpunkte "
                                                "au\u00dferhalb sind ausgelassen."));
        const model::SliderPositions after = positionsOf(*m_form);
        QCOMPARE(after.coffeeTemp, 85);
        QVERIFY2(std::abs(after.roomTemp - 21) <= 1, qPrintable(QString::number(after.roomTemp)));
        QVERIFY2(std::abs(after.coolingCoeff - 700) <= 10,
                 qPrintable(QString::number(after.coolingCoeff)));
        QCOMPARE(m_messages.results[0], modelsReport(before));
    }

    /// The span the dialog gives is the span fitted; a dialog cancelled changes nothing.
    void theFitDialogsSpanIsFitted_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("minutes 5 to 20") << false;
        QTest::newRow("cancelled") << true;
    }
    void theFitDialogsSpanIsFitted() {
        QFETCH(bool, cancel);
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("messung.csv"), lawTable(0.0612, 86.3, 19.6, 41, 0.15))));
        const model::SliderPositions before = positionsOf(*m_form);
        commands().setFitDialog([cancel](const model::measured::Series&,
                                         const model::measured::FitSpan&) {
            return cancel
                       ? std::nullopt
                       : std::optional<model::measured::FitSpan>(model::measured::FitSpan{5, 20});
        });
        commands().fitAction()->trigger();
        QCOMPARE(m_messages.errors, QStringList());
        if (cancel) {
            QCOMPARE(m_messages.results, QStringList());
            QCOMPARE(positionsOf(*m_form), before);
            return;
        }
        QCOMPARE(m_messages.results.size(), 1);
        const QStringList lines = m_messages.results[0].split(u'\n');
        // lawTable writes a point a minute: minutes 5 … 20 are 16 of 41.
        QCOMPARE(lines.value(0),
                 QStringLiteral("Angepasst an \u201eTemperatur\u201c (16 Messpunkte):"));
        QCOMPARE(lines.value(1),
                 QStringLiteral("Angepasst ab Minute 5 bis Minute 20; 25 Messpunkte "
                                "au\u00dferhalb sind ausgelassen."));
        QCOMPARE(positionsOf(*m_form).coffeeTemp, 86);
    }

    /// A doubtful fit (an error missing, or as large as its value) asks before it moves the
    /// sliders, showing the values and why they are unsure; answered no, nothing changes,
    /// answered yes, the sliders move and the report follows.
    void aDoubtfulFitAsksFirst_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("why");
        const QString unsure = QStringLiteral(
            "Unsicher: Abk\u00fchlungskoeffizient \u2013 der Fehler ist so gro\u00df wie der Wert "
            "oder gr\u00f6\u00dfer.");
        const QString three =
            QStringLiteral("Bei drei Messpunkten bleibt keine Angabe des Fehlers.");
        const QByteArray threePoints = "Zeit (min),Becher\n0,85\n10,60\n20,45\n";
        QTest::newRow("almost straight, no") << AlmostStraight << false << unsure;
        QTest::newRow("almost straight, yes") << AlmostStraight << true << unsure;
        QTest::newRow("three points, no") << threePoints << false << three;
        QTest::newRow("three points, yes") << threePoints << true << three;
    }
    void aDoubtfulFitAsksFirst() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, answer);
        QFETCH(QString, why);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("unsicher.csv"), bytes)));
        const model::SliderPositions before = positionsOf(*m_form);
        m_messages.answer = answer;
        QCOMPARE(commands().fit(), answer);
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.questions.size(), 1);
        const QString& question = m_messages.questions[0];
        QVERIFY2(question.startsWith(QStringLiteral("Angepasst an \u201eBecher\u201c")),
                 qPrintable(question));
        QVERIFY2(question.contains(QLatin1Char('\n') + why + QLatin1Char('\n')),
                 qPrintable(question));
        QVERIFY2(question.endsWith(QStringLiteral("die Regler sind noch nicht verstellt. Trotzdem "
                                                  "\u00fcbernehmen?")),
                 qPrintable(question));
        QVERIFY2(!question.contains(QStringLiteral("Eingestellt")), qPrintable(question));
        if (!answer) {
            QCOMPARE(m_messages.results, QStringList());
            QCOMPARE(positionsOf(*m_form), before);
        } else {
            QCOMPARE(m_messages.results.size(), 1);
            QCOMPARE(m_messages.results[0], modelsReport(before));
            QVERIFY(positionsOf(*m_form) != before);
        }
    }

    /// A fit that is not doubtful asks nothing.
    void aSureFitAsksNothing() {
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("messung.csv"), lawTable(0.0612, 86.3, 19.6, 41, 0.15))));
        m_messages.answer = false;
        QVERIFY(commands().fit());
        QCOMPARE(m_messages.questions, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
    }

    /// A run that starts at 45.9 °C, below the start slider's range
    /// (tests/data/fit/unter_50_grad.csv), fits its true coefficient 0.084: the sliders get
    /// 50 °C (the end of the range), 22 °C and 0.0838, and the report gives the free values
    /// (k as its box shows it, negative) and says that the start slider stops at 50 °C.
    void aRunBelowFiftyDegreesFitsItsCoefficient() {
        const QByteArray bytes = fitData(QStringLiteral("unter_50_grad.csv"));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(commands().openFile(writeFile(QStringLiteral("unter_50_grad.csv"), bytes)));
        QVERIFY(commands().fit());
        QCOMPARE(m_messages.questions, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
        const model::SliderPositions after = positionsOf(*m_form);
        QCOMPARE(after.coffeeTemp, 50);
        QCOMPARE(after.roomTemp, 22);
        QCOMPARE(after.coolingCoeff, 838);
        const QString sep = ui::decimalSeparator();
        const QStringList lines = m_messages.results[0].split(u'\n');
        QCOMPARE(lines.value(1), QStringLiteral("Abk\u00fchlungskoeffizient -0") + sep +
                                     QStringLiteral("08376 \u00b1 0") + sep +
                                     QStringLiteral("00052 1/min"));
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("Anfangstemperatur 45") + sep + "8") &&
                     lines.value(2).endsWith(
                         QStringLiteral("; der Regler steht am Ende seines Bereichs (50 \u00b0C)")),
                 qPrintable(m_messages.results[0]));
        QVERIFY2(m_messages.results[0].endsWith(QStringLiteral("Abk\u00fchlungskoeffizient -0") +
                                                sep + QStringLiteral("0838 1/min")),
                 qPrintable(m_messages.results[0]));
    }

    /// The fit dialog: German, "Anpassen" and "Abbrechen", the suggested span in its boxes with
    /// the number of points within; left as it is, it gives the suggested span itself (not its
    /// rounding to two decimals, which would leave out the maximum at 61 s); a time typed in
    /// is taken as typed; with fewer than three points within, "Anpassen" is off.
    void theFitDialog() {
        model::measured::Series series;
        series.name = "Becher";
        for (int second = 0; second <= 600; second += 61) {
            series.minutes.push_back(second / 60.0);
            series.celsius.push_back(second == 61 ? 90 : 80 - second / 60.0);
        }
        const model::measured::FitSpan suggested = model::measured::defaultFitSpan(series);
        QCOMPARE(suggested.from, 61 / 60.0);
        ui::measured::FitDialog dialog(m_form.get(), series, suggested);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("An Messwerte anpassen"));
        QCOMPARE(dialog.fitButton()->text(), QStringLiteral("Anpassen"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Abbrechen"));
        QVERIFY(dialog.fitButton()->isEnabled());
        QCOMPARE(dialog.fromBox()->value(), 1.02);
        QCOMPARE(dialog.toBox()->value(), 9.15);
        // Written as the value boxes write numbers.
        QCOMPARE(dialog.fromBox()->text(),
                 QStringLiteral("1") + ui::decimalSeparator() + QStringLiteral("02 min"));
        QVERIFY(dialog.span() == suggested);
        QCOMPARE(dialog.pointsWithin(), std::size_t(9));
        QCOMPARE(dialog.countLabel()->text(),
                 QStringLiteral("9 von 10 Messpunkten liegen in diesem Zeitraum."));

        dialog.fromBox()->setValue(2.5);
        QCOMPARE(dialog.span().from, 2.5);
        QCOMPARE(dialog.span().to, suggested.to);
        QCOMPARE(dialog.pointsWithin(), std::size_t(7));
        dialog.fromBox()->setValue(8);
        QCOMPARE(dialog.pointsWithin(), std::size_t(2));
        QVERIFY(!dialog.fitButton()->isEnabled());
        QVERIFY2(dialog.countLabel()->text().endsWith(
                     QStringLiteral("F\u00fcr die Anpassung sind mindestens 3 n\u00f6tig.")),
                 qPrintable(dialog.countLabel()->text()));
        dialog.toBox()->setValue(3);
        QCOMPARE(dialog.pointsWithin(), std::size_t(0));
        QVERIFY(!dialog.fitButton()->isEnabled());
    }

    /// The dialog shown by the action: "Anpassen" fits the span in the boxes, "Abbrechen"
    /// nothing.
    void theFitDialogShownByTheAction_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Anpassen") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void theFitDialogShownByTheAction() {
        QFETCH(bool, accept);
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("messung.csv"), lawTable(0.0612, 86.3, 19.6, 41, 0.15))));
        const model::SliderPositions before = positionsOf(*m_form);
        commands().setFitDialog([this](const model::measured::Series& series,
                                       const model::measured::FitSpan& suggested) {
            return ui::measured::showFitDialog(m_form.get(), series, suggested);
        });
        QTimer::singleShot(0, m_form.get(), [&] {
            QTRY_VERIFY(m_form->findChild<ui::measured::FitDialog*>() &&
                        m_form->findChild<ui::measured::FitDialog*>()->isVisible());
            auto* dialog = m_form->findChild<ui::measured::FitDialog*>();
            dialog->fromBox()->setValue(10);
            QTest::mouseClick(accept ? dialog->fitButton() : dialog->cancelButton(),
                              Qt::LeftButton);
        });
        QCOMPARE(commands().fitWithDialog(), accept);
        QVERIFY(!m_form->findChild<ui::measured::FitDialog*>());
        if (!accept) {
            QCOMPARE(m_messages.results, QStringList());
            QCOMPARE(positionsOf(*m_form), before);
            return;
        }
        QCOMPARE(m_messages.results.size(), 1);
        QVERIFY2(m_messages.results[0].contains(QStringLiteral("(31 Messpunkte)")),
                 qPrintable(m_messages.results[0]));
        QVERIFY2(m_messages.results[0].contains(
                     QStringLiteral("Angepasst ab Minute 10 bis Minute 40; 10")),
                 qPrintable(m_messages.results[0]));
    }

    /// While a long fit runs the window keeps answering: timers fire, a slider moved meanwhile
    /// stays where it was moved, and the fit's result then moves the three sliders from there.
    void theWindowAnswersDuringAFit() {
        loadLongSeries();
        model::SliderPositions moved = positionsOf(*m_form);
        moved.milkTemp = 9;
        moved.mixTime = 123;
        int turns = 0;
        QVERIFY(fitWhile([&] { setPositions(*m_form, moved); }, &turns));
        QVERIFY2(turns > 1, qPrintable(QString::number(turns)));
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
        const model::SliderPositions after = positionsOf(*m_form);
        QCOMPARE(after.milkTemp, 9);
        QCOMPARE(after.mixTime, 123);
        QCOMPARE(after.coffeeTemp, 86);
        QCOMPARE(after.roomTemp, 20);
        QVERIFY2(std::abs(after.coolingCoeff - 612) <= 3,
                 qPrintable(QString::number(after.coolingCoeff)));
        QCOMPARE(m_messages.results[0], modelsReport(moved));
        QCOMPARE(boxTexts(*m_form), expectedTexts(after));
    }

    /// A fit asked for while one runs is refused, through the method and the disabled action,
    /// and the fit running ends as usual; then the action is back.
    void aFitDuringAFitIsRefused() {
        loadLongSeries();
        bool second = true;
        bool actionEnabled = true;
        QVERIFY(fitWhile([&] {
            actionEnabled = commands().fitAction()->isEnabled();
            QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
            second = commands().fit();
        }));
        QVERIFY(!second);
        QVERIFY(!actionEnabled);
        QCOMPARE(m_messages.results.size(), 1);
        QCOMPARE(m_messages.errors, QStringList());
        QVERIFY(!commands().isFitting());
        QVERIFY(commands().fitAction()->isEnabled());
    }

    /// The note of a long fit says "Anpassung läuft …"; its "Abbrechen" stops the fit: fit()
    /// returns false, nothing is reported, the sliders stay, the note goes.
    void aLongFitCanBeCancelledFromItsNote() {
        loadLongSeries();
        const model::SliderPositions before = positionsOf(*m_form);
        commands().setProgressDelay(std::chrono::milliseconds(0));
        QString label;
        QString button;
        QVERIFY(!fitWhile([&] {
            // The note appears at the first turn after its delay; wait for it.
            QTRY_VERIFY(m_form->findChild<QProgressDialog*>() &&
                        m_form->findChild<QProgressDialog*>()->isVisible());
            auto* note = m_form->findChild<QProgressDialog*>();
            label = note->labelText();
            auto* cancel = note->findChild<QPushButton*>();
            QVERIFY(cancel);
            button = cancel->text();
            QTest::mouseClick(cancel, Qt::LeftButton);
        }));
        QCOMPARE(label, QStringLiteral("Anpassung l\u00e4uft \u2026"));
        QCOMPARE(button, QStringLiteral("Abbrechen"));
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results, QStringList());
        QCOMPARE(positionsOf(*m_form), before);
        QVERIFY(!m_form->findChild<QProgressDialog*>());
        QVERIFY(!commands().isFitting());
        QVERIFY(commands().fitAction()->isEnabled());
    }

    /// The note is wide enough for its title "An Messwerte anpassen" beside the title bar's
    /// buttons (an icon and three buttons, each as wide as the bar is high), so that the window
    /// manager need not elide it, and no wider than the screen.
    void theProgressNoteHoldsItsTitle() {
        loadLongSeries();
        commands().setProgressDelay(std::chrono::milliseconds(0));
        QString title;
        int width = 0;
        int wanted = 0;
        int screenWidth = 0;
        QVERIFY(!fitWhile([&] {
            QTRY_VERIFY(m_form->findChild<QProgressDialog*>() &&
                        m_form->findChild<QProgressDialog*>()->isVisible());
            auto* note = m_form->findChild<QProgressDialog*>();
            title = note->windowTitle();
            width = note->width();
            QFont bold = note->font();
            bold.setBold(true);
            const int bar = note->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, note);
            wanted = QFontMetrics(bold).horizontalAdvance(title) + 4 * bar;
            screenWidth = note->screen()->availableGeometry().width();
            commands().cancelFit();
        }));
        QCOMPARE(title, QStringLiteral("An Messwerte anpassen"));
        QVERIFY2(width >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wanted)));
        QVERIFY2(width <= screenWidth, qPrintable(QString::number(width)));
    }

    /// Measurements removed or replaced while a fit runs do not disturb it: it fits the points
    /// it started with and reports them by their name.
    void changingTheMeasurementsDuringAFitIsHarmless_data() {
        QTest::addColumn<bool>("remove"); // else load others
        QTest::newRow("removed") << true;
        QTest::newRow("replaced") << false;
    }
    void changingTheMeasurementsDuringAFitIsHarmless() {
        QFETCH(bool, remove);
        loadLongSeries();
        QVERIFY(fitWhile([&] {
            if (remove)
                commands().removeAction()->trigger();
            else
                QVERIFY(commands().openFile(threePoints()));
        }));
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results.size(), 1);
        // Every one of the 200,000 points: fitted from the maximum on, or left out before it.
        const QRegularExpression counts(
            QStringLiteral("^\u201eBecher\u201c \\((\\d+) Messpunkte\\):\\n(?:.*; (\\d+) "
                           "Messpunkte au\u00dferhalb)?"));
        const QRegularExpressionMatch match =
            counts.match(m_messages.results[0].mid(m_messages.results[0].indexOf(u'\u201e')));
        QVERIFY2(match.hasMatch(), qPrintable(m_messages.results[0]));
        QCOMPARE(match.captured(1).toInt() + match.captured(2).toInt(), 200'000);
        QCOMPARE(positionsOf(*m_form).coffeeTemp, 86);
        // The action follows what is loaded now.
        QCOMPARE(commands().fitAction()->isEnabled(), !remove);
    }

    /// Closing the window during a fit ends the program's event loop; the fit is cancelled and
    /// changes nothing.
    void closingTheWindowDuringAFitCancelsIt() {
        loadLongSeries();
        const model::SliderPositions before = positionsOf(*m_form);
        bool fitted = true;
        QTimer::singleShot(0, m_form.get(), [&] { fitted = fitWhile([&] { m_form->close(); }); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!fitted);
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results, QStringList());
        QCOMPARE(positionsOf(*m_form), before);
        QVERIFY(!commands().isFitting());
    }

    /// The window destroyed during a fit takes the fit with it: fit() returns false.
    void destroyingTheWindowDuringAFitIsHarmless() {
        loadLongSeries();
        QVERIFY(!fitWhile([&] { m_form.reset(); }));
        QVERIFY(!m_form);
        QCOMPARE(m_messages.errors, QStringList());
        QCOMPARE(m_messages.results, QStringList());
    }
};

QTEST_MAIN(MeasuredTest)
#include "tst_measured.moc"
