// Live measurement in the window: a recording driven through "Messung live …" with the dialog
// answered by the test and a source the test plays; the series grows as markers on the chart,
// pauses, continues and stops; the saved CSV reads back as the same series; closing while it
// runs asks first; the command line names the source; a source that cannot be opened is
// reported in German and changes nothing.
#include "diagram/measuredmarkers.h"
#include "formfixture.h"
#include "model/measured/measurements.h"
#include "sources/live/recording.h"
#include "sources/live/source.h"
#include "ui/live/livecommands.h"
#include "ui/live/livedialog.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <pty.h>
#include <unistd.h>
#include <utility>

namespace {

/// A device the test plays: it opens at once (or refuses) and delivers what the test sends.
class PlayedSource : public sources::live::Source {
public:
    explicit PlayedSource(bool opens)
        : m_opens(opens) {}
    bool open() override {
        if (!m_opens) {
            setLastError(model::measured::message("Der Anschluss ist belegt."));
            return false;
        }
        setState(State::Connected);
        return true;
    }
    void close() override { setState(State::Closed); }
    QString name() const override { return QStringLiteral("/dev/ttyTEST0"); }
    bool deviceTimes() const override { return true; }
    void send(double minutes, double celsius) {
        sources::live::Reading reading;
        reading.deviceMinutes = minutes;
        reading.celsius = {celsius};
        emit readingsArrived({reading});
    }
    void pull() { setState(State::Disconnected); }

private:
    bool m_opens;
};

/// A text with the decimal separator of the language.
QString local(QString text) {
    return text.replace(u'.', ui::decimalSeparator());
}

QPoint markerPixel(double minutes, double celsius) {
    return {int(std::floor(diagram::chartX(minutes))), int(std::floor(diagram::chartY(celsius)))};
}

} // namespace

class TestLive : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    QPointer<PlayedSource> m_source;
    QStringList m_errors;
    QStringList m_questions;
    std::optional<bool> m_answer;
    std::int64_t m_now = 0;

    ui::live::LiveCommands& live() { return *m_form->liveCommands(); }

    /// Starts a recording through the action, the dialog answered with choice.
    bool startPlayed(bool opens = true, sources::live::Recording::TimeBase timeBase =
                                            sources::live::Recording::TimeBase::Device) {
        live().setDialog([timeBase] {
            return ui::live::LiveChoice{QStringLiteral("/dev/ttyTEST0"), 115200, timeBase};
        });
        live().setSourceFactory([this, opens](const QString&, int) {
            auto source = std::make_unique<PlayedSource>(opens);
            m_source = source.get();
            return sources::live::OpenedSource{std::move(source), {}};
        });
        live().liveAction()->trigger();
        return live().isRecording();
    }

private slots:
    void init() {
        m_form = makeActivatedForm();
        m_errors.clear();
        m_questions.clear();
        m_answer.reset();
        m_now = 0;
        live().setErrorReport([this](const QString&, const QString& text) { m_errors << text; });
        live().setCloseQuestion([this](const QString&, const QString& text) {
            m_questions << text;
            return m_answer.value_or(false);
        });
        live().setClock([this] { return m_now; });
    }
    void cleanup() {
        // Closing the window at the end of a test must not ask.
        m_answer = true;
        m_form.reset();
    }

    void theCommandIsInTheMenuAndOnCtrlL() {
        QAction* action = live().liveAction();
        QCOMPARE(action->text(), QStringLiteral("Messung live …"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QVERIFY(m_form->actions().contains(action));
        const QList<QAction*> menu = m_form->chartMenu()->actions();
        QVERIFY(menu.contains(action));
        // After the measured commands.
        QVERIFY(menu.indexOf(action) > menu.indexOf(m_form->measuredCommands()->removeAction()));
        // The key opens the dialog.
        int asked = 0;
        live().setDialog([&asked] {
            ++asked;
            return std::optional<ui::live::LiveChoice>();
        });
        QTest::keyClick(m_form.get(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QVERIFY(!live().isRecording());
    }

    void readingsGrowAsMarkersOnTheChart() {
        const QImage before =
            m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Times from the start of the recording: the device's own times are left aside.
        QVERIFY(startPlayed(true, sources::live::Recording::TimeBase::Clock));
        QVERIFY(m_source);
        QVERIFY(live().control()->isVisible());
        m_now = 5 * 60000;
        m_source->send(100.0, 30.0);
        m_now = 20 * 60000;
        m_source->send(101.0, 80.0);
        // The chart follows within the throttle's 200 ms.
        QTRY_COMPARE(m_form->measuredData().series().size(), std::size_t(1));
        QTRY_COMPARE(m_form->measuredData().series()[0].minutes.size(), std::size_t(2));
        m_now = 35 * 60000;
        m_source->send(102.0, 95.0);
        QTRY_COMPARE(m_form->measuredData().series()[0].minutes.size(), std::size_t(3));
        QCOMPARE(m_form->measuredData().series()[0].minutes, (std::vector<double>{5, 20, 35}));
        QCOMPARE(m_form->measuredData().series()[0].celsius, (std::vector<double>{30, 80, 95}));
        QCOMPARE(m_form->measuredData().assignment(), (ui::measured::Assignment{0, -1, -1}));
        QCOMPARE(m_form->measuredData().overlay()->title,
                 QStringLiteral("Messwerte: /dev/ttyTEST0"));

        QTRY_VERIFY(m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
                    before);
        const QImage after =
            m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor silver = diagram::curveColour(diagram::Curve::Black);
        for (const auto& [t, celsius] : {std::pair{5.0, 30.0}, {20.0, 80.0}, {35.0, 95.0}}) {
            const QColor inside = after.pixelColor(markerPixel(t, celsius));
            QVERIFY2(std::abs(inside.red() - silver.red()) < 40 &&
                         std::abs(inside.blue() - silver.blue()) < 40,
                     qPrintable(inside.name()));
            QVERIFY(before.pixel(markerPixel(t, celsius) + QPoint(3, 0)) !=
                    after.pixel(markerPixel(t, celsius) + QPoint(3, 0)));
        }
        // The control window shows the last reading large and counts the readings.
        QCOMPARE(live().control()->temperatureLabel()->text(), local(QStringLiteral("95.0 °C")));
        QCOMPARE(live().control()->countLabel()->text(),
                 local(QStringLiteral("3 Messwerte bis 35.0 min")));
        QCOMPARE(live().control()->temperatureLabel()->textFormat(), Qt::PlainText);
    }

    void aDeviceOnASerialPortIsRecordedThroughTheDialog() {
        // A pseudo-terminal stands for the board; the dialog's choice goes to the real source.
        int master = -1;
        int slave = -1;
        char name[256] = {};
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        const QString port = QString::fromLocal8Bit(name);
        live().setDialog([port] {
            return ui::live::LiveChoice{port, 9600, sources::live::Recording::TimeBase::Device};
        });
        live().liveAction()->trigger();
        QVERIFY(live().isRecording());
        QCOMPARE(live().source()->name(), port);
        const QByteArray lines = "Zeit (s);Temperatur (\xc2\xb0"
                                 "C)\n30;80,5\nGarbage\n90;79,25\n";
        QCOMPARE(::write(master, lines.constData(), std::size_t(lines.size())),
                 ssize_t(lines.size()));
        QTRY_COMPARE(m_form->measuredData().series().size(), std::size_t(1));
        QTRY_COMPARE(m_form->measuredData().series()[0].celsius,
                     (std::vector<double>{80.5, 79.25}));
        // Times from the device's first reading.
        QCOMPARE(m_form->measuredData().series()[0].minutes, (std::vector<double>{0.0, 1.0}));
        QCOMPARE(live().control()->temperatureLabel()->text(), local(QStringLiteral("79.3 °C")));
        QVERIFY(!live().lastMessage().isEmpty());
        live().stop();
        QTRY_COMPARE(live().source()->state(), sources::live::Source::State::Closed);
        ::close(master);
        ::close(slave);
    }

    void pauseContinueAndStop() {
        QVERIFY(startPlayed());
        ui::live::LiveControl* control = live().control();
        m_source->send(1.0, 60.0);
        QCOMPARE(control->pauseButton()->text(), QStringLiteral("Pause"));
        QTest::mouseClick(control->pauseButton(), Qt::LeftButton);
        QCOMPARE(live().recording()->state(), sources::live::Recording::State::Paused);
        QCOMPARE(control->pauseButton()->text(), QStringLiteral("Weiter"));
        QVERIFY(live().isRecording());
        // Readings while paused are left out.
        m_source->send(2.0, 59.0);
        QTest::mouseClick(control->pauseButton(), Qt::LeftButton);
        QCOMPARE(live().recording()->state(), sources::live::Recording::State::Running);
        QCOMPARE(control->pauseButton()->text(), QStringLiteral("Pause"));
        m_source->send(3.0, 58.0);
        QTest::mouseClick(control->stopButton(), Qt::LeftButton);
        QCOMPARE(live().recording()->state(), sources::live::Recording::State::Stopped);
        QVERIFY(!live().isRecording());
        // The device is let go once the stop has reached it.
        QTRY_COMPARE(m_source->state(), sources::live::Source::State::Closed);
        QVERIFY(!control->pauseButton()->isEnabled());
        QVERIFY(!control->stopButton()->isEnabled());
        QVERIFY(control->saveButton()->isEnabled());
        // Stopping shows at once what was recorded; readings after the stop are not taken.
        QCOMPARE(m_form->measuredData().series()[0].celsius, (std::vector<double>{60, 58}));
        m_source->send(4.0, 57.0);
        QTest::qWait(250);
        QCOMPARE(m_form->measuredData().series()[0].celsius, (std::vector<double>{60, 58}));
    }

    void aLostDeviceIsShownAsPlainText() {
        QVERIFY(startPlayed());
        m_source->send(1.0, 60.0);
        m_source->send(3.5, 55.0);
        m_source->pull();
        QVERIFY2(live().lastMessage().contains(QStringLiteral("Verbindung getrennt")),
                 qPrintable(live().lastMessage()));
        QCOMPARE(live().control()->messageLabel()->text(), live().lastMessage());
        QCOMPARE(live().control()->messageLabel()->textFormat(), Qt::PlainText);
        QVERIFY(live().isRecording());
    }

    void theSavedRecordingReadsBackAsTheSameSeries() {
        QVERIFY(startPlayed());
        const std::vector<std::pair<double, double>> points = {
            {0.0, 85.25}, {0.5, 84.125}, {1.0 / 3.0, 83.1}, {12.75, 61.0625}};
        for (const auto& [t, celsius] : points)
            m_source->send(t, celsius);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("aufnahme.csv"));
        live().setSaveDialog([path] { return path; });
        QTest::mouseClick(live().control()->saveButton(), Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const model::measured::ReadResult read =
            model::measured::readMeasurements(std::string_view(text.constData(), text.size()));
        QVERIFY(read.ok());
        QCOMPARE(read.series.size(), std::size_t(1));
        QCOMPARE(read.series[0].minutes, live().recording()->series()[0].minutes);
        QCOMPARE(read.series[0].celsius, live().recording()->series()[0].celsius);
        QCOMPARE(read.series[0].celsius, (std::vector<double>{85.25, 84.125, 83.1, 61.0625}));
        QCOMPARE(m_errors, QStringList());

        // A file that cannot be written is reported, naming it.
        const QString blocked = dir.filePath(QStringLiteral("fehlt/aufnahme.csv"));
        live().setSaveDialog([blocked] { return blocked; });
        QVERIFY(!live().save());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QStringLiteral("kann nicht")), qPrintable(m_errors[0]));
        QVERIFY(m_errors[0].contains(QStringLiteral("aufnahme.csv")));
    }

    void closingWhileRecordingAsks() {
        // Without a recording the window closes without a question.
        {
            QVERIFY(m_form->close());
            QVERIFY(m_questions.isEmpty());
            m_form = makeActivatedForm();
            init();
        }
        QVERIFY(startPlayed());
        m_source->send(1.0, 60.0);
        m_answer = false;
        QVERIFY(!m_form->close());
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(m_form->isVisible());
        QVERIFY(live().isRecording());
        m_answer = true;
        QVERIFY(m_form->close());
        QCOMPARE(m_questions.size(), 2);
        QVERIFY(!m_form->isVisible());
    }

    void closingAfterTheStopDoesNotAsk() {
        QVERIFY(startPlayed());
        live().stop();
        QVERIFY(m_form->close());
        QVERIFY(m_questions.isEmpty());
    }

    void aSourceThatCannotBeOpenedIsReported_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such port")
            << QStringLiteral("/nonexistent/ttyACM9") << QStringLiteral("ttyACM9");
        QTest::newRow("neither port nor address")
            << QStringLiteral("Thermometer") << QStringLiteral("weder ein serieller Anschluss");
    }
    void aSourceThatCannotBeOpenedIsReported() {
        QFETCH(QString, location);
        QFETCH(QString, says);
        QVERIFY(m_form->measuredCommands()->loadText(QStringLiteral("Zeit (min);T\n1;50\n"),
                                                     QStringLiteral("vorher.csv")));
        live().setDialog([location] { return ui::live::LiveChoice{location}; });
        live().liveAction()->trigger();
        QVERIFY(!live().isRecording());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].startsWith(QStringLiteral("Die Messung kann nicht beginnen.")),
                 qPrintable(m_errors[0]));
        QVERIFY2(m_errors[0].contains(says), qPrintable(m_errors[0]));
        // What was shown stays.
        QCOMPARE(m_form->measuredData().source(), QStringLiteral("vorher.csv"));
        QVERIFY(!live().control() || !live().control()->isVisible());
    }

    void aPlayedSourceThatRefusesIsReported() {
        QVERIFY(!startPlayed(false));
        QCOMPARE(m_errors, QStringList{QStringLiteral(
                               "Die Messung kann nicht beginnen.\nDer Anschluss ist belegt.")});
    }

    void theDialogOffersPortsBaudRatesAndAnAddress() {
        ui::live::LiveDialog dialog;
        QCOMPARE(dialog.baudBox()->count(), 2);
        QCOMPARE(dialog.baudBox()->currentData().toInt(), 115200);
        QCOMPARE(dialog.baudBox()->itemData(0).toInt(), 9600);
        QVERIFY(dialog.serialButton()->isChecked());
        QCOMPARE(dialog.addressEdit()->placeholderText(),
                 QStringLiteral("http://192.168.1.23:8080"));
        dialog.phyphoxButton()->setChecked(true);
        QVERIFY(!dialog.recordButton()->isEnabled());
        dialog.addressEdit()->setText(QStringLiteral(" http://10.0.0.7:8080 "));
        QVERIFY(dialog.recordButton()->isEnabled());
        dialog.clockTimeButton()->setChecked(true);
        const ui::live::LiveChoice choice = dialog.choice();
        QCOMPARE(choice.location, QStringLiteral("http://10.0.0.7:8080"));
        QCOMPARE(choice.timeBase, sources::live::Recording::TimeBase::Clock);
    }

    void portsAreNamedAsTheSourceTakesThem_data() {
        QTest::addColumn<QString>("portName");
        QTest::addColumn<QString>("location");
        QTest::newRow("ttyACM0") << "ttyACM0"
                                 << "/dev/ttyACM0";
        QTest::newRow("cu.usbmodem1") << "cu.usbmodem1"
                                      << "/dev/cu.usbmodem1";
        QTest::newRow("COM3") << "COM3"
                              << "COM3";
        QTest::newRow("path") << "/dev/ttyUSB1"
                              << "/dev/ttyUSB1";
    }
    void portsAreNamedAsTheSourceTakesThem() {
        QFETCH(QString, portName);
        QFETCH(QString, location);
        QCOMPARE(ui::live::portLocation(portName), location);
    }

    void theCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("live");
        QTest::addColumn<int>("baud");
        const QString p = QStringLiteral("brauntrunk");
        QTest::newRow("none") << QStringList{p} << QString() << QString() << 0;
        QTest::newRow("file") << QStringList{p, "a.csv"} << "a.csv" << QString() << 0;
        QTest::newRow("live") << QStringList{p, "--live", "/dev/ttyACM0"} << QString()
                              << "/dev/ttyACM0" << 115200;
        QTest::newRow("live baud") << QStringList{p, "--live", "/dev/ttyACM0", "--baud", "9600"}
                                   << QString() << "/dev/ttyACM0" << 9600;
        QTest::newRow("baud first")
            << QStringList{p, "--baud", "9600", "--live", "COM3"} << QString() << "COM3" << 9600;
        QTest::newRow("phyphox") << QStringList{p, "--live", "http://192.168.1.23:8080"}
                                 << QString() << "http://192.168.1.23:8080" << 115200;
        QTest::newRow("live and file")
            << QStringList{p, "--language", "en", "--live", "/dev/ttyUSB0", "b.csv"} << "b.csv"
            << "/dev/ttyUSB0" << 115200;
        QTest::newRow("baud alone")
            << QStringList{p, "--baud", "9600", "c.csv"} << "c.csv" << QString() << 0;
        QTest::newRow("baud no number")
            << QStringList{p, "--live", "/dev/ttyACM0", "--baud", "schnell"} << QString()
            << QString() << 0;
        QTest::newRow("live without value")
            << QStringList{p, "--live"} << QString() << QString() << 0;
    }
    void theCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, live);
        QFETCH(int, baud);
        QCOMPARE(ui::measured::measurementFileArgument(arguments), file);
        const std::optional<ui::live::LiveChoice> choice = ui::live::liveArgument(arguments);
        QCOMPARE(choice.has_value(), !live.isEmpty());
        if (choice) {
            QCOMPARE(choice->location, live);
            QCOMPARE(choice->baud, baud);
        }
    }
};

QTEST_MAIN(TestLive)
#include "tst_live.moc"
