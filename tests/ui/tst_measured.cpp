// Measured curves in the window: loading from a file, the clipboard, a drop; markers on the
// grabbed chart and in the saved picture; bad input reported with its line while the previous
// series stay; the assignment of series to curves; the fit moving the three sliders.
#include "diagram/measuredmarkers.h"
#include "formfixture.h"
#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "model/measured/fitreport.h"
#include "testfiles.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/measuredcommands.h"
#include "ui/measureddata.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <vector>

Q_DECLARE_METATYPE(model::SliderPositions)

namespace {

/// What the commands would have shown in message boxes.
struct Messages {
    QStringList errors;
    QStringList results;
    void attach(measured::MeasuredCommands& commands) {
        commands.setErrorReport([this](const QString&, const QString& text) { errors << text; });
        commands.setResultReport([this](const QString&, const QString& text) { results << text; });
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

} // namespace

class MeasuredTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    Messages m_messages;
    QTemporaryDir m_dir;

    measured::MeasuredCommands& commands() { return *m_form->measuredCommands(); }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        return writeTestFile(m_dir, name, bytes);
    }

    /// The model's own German report of a fit of the black coffee's series, the sliders set from
    /// the positions before; empty without such a series.
    QString modelsReport(const model::SliderPositions& before) const {
        const model::measured::Series* series = m_form->measuredData().seriesOf(0);
        if (series == nullptr)
            return {};
        const model::measured::CoolingFit fit = model::measured::fitCooling(*series);
        return QString::fromStdString(
            model::measured::fitReport(fit, model::measured::nearestSliderPositions(fit, before),
                                       series->name, decimalSeparatorText()));
    }

    /// Three points of one series that lie away from every curve of the start positions.
    QString threePoints() {
        return writeFile(QStringLiteral("drei.csv"), "Zeit (min),Becher\n5,30\n20,80\n35,95\n");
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
        QVERIFY(m_form->chartCommands()->saveTo(png, ui::ChartCommands::Format::Png));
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
        QCOMPARE(measured::measurementFileArgument(arguments), file);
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
        QCOMPARE(m_form->measuredData().assignment(), (measured::Assignment{0, 1, -1}));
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
        QCOMPARE(m_form->measuredData().assignment(), (measured::Assignment{0, 1, -1}));
        commands().setAssignDialog([](const measured::MeasuredData&) {
            return std::optional<measured::Assignment>({-1, -1, 0});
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
        commands().setAssignDialog(
            [](const measured::MeasuredData&) { return std::optional<measured::Assignment>(); });
        commands().assignAction()->trigger();
        QCOMPARE(m_form->measuredData().assignment(), (measured::Assignment{-1, -1, 0}));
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

    void theReportIsTheModelsOwn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("remark");
        QTest::newRow("three points, no errors")
            << QByteArray("Zeit (min),Becher\n0,85\n10,60\n20,45\n")
            << "Bei drei Messpunkten bleibt keine Angabe des Fehlers.";
        QTest::newRow("room temperature at the slider's edge")
            << QByteArray("Zeit (min),Becher\n0,90\n5,80.9\n10,74.2\n20,65.5\n30,60.8\n")
            << " (am Rand des Reglerbereichs)";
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
};

QTEST_MAIN(MeasuredTest)
#include "tst_measured.moc"
