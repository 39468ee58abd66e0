// The recording: times by the clock or by the device, pausing, a device that starts again, the
// messages when the source goes and comes back, the CSV file that reads back as the same
// series, and a recording restored from what was written of it.
#include "model/measured/measurements.h"
#include "model/valuetable.h"
#include "sources/live/recording.h"
#include "tests/measured/messagecheck.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using sources::live::Reading;
using sources::live::Recording;
using sources::live::Source;

namespace {

/// A source the test drives by hand.
class HandSource : public Source {
public:
    // Connects in one step, without a Connecting state between. The disconnect test opens the
    // source; the other tests send readings through a source that was never opened.
    bool open() override {
        setState(State::Connected);
        return true;
    }
    void close() override { setState(State::Closed); }
    QString name() const override { return QStringLiteral("Hand"); }
    // Fits the readings the tests send through this source, which carry minutes of their own.
    bool deviceTimes() const override { return true; }
    QStringList temperatureNames() const override { return names; }
    // Counts the calls, so that a test can tell one start from two; startAndStopReachTheSource()
    // compares both counters.
    void recordingStarted() override { ++starts; }
    void recordingStopped() override { ++stops; }
    // Puts the source into a given state from outside, which lets a test play a lost and a
    // regained connection without a device.
    void go(State state) { setState(state); }

    // Column names in the order of the values in Reading::celsius. Set them before readings
    // arrive; left empty, the series get names such as "Messung" or "Messung 1".
    QStringList names;
    int starts = 0;
    int stops = 0;
};

// Builds one reading. Without minutes it has no device time; celsius holds one entry per column,
// and an empty entry is a gap in that column.
Reading reading(std::optional<double> minutes, std::vector<std::optional<double>> celsius) {
    Reading r;
    r.deviceMinutes = minutes;
    r.celsius = std::move(celsius);
    return r;
}

// Turns the caught message signals into their German texts, in the order they were sent. A
// comparison with a list thus checks wording, number and order of the messages at once.
QStringList texts(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << messagecheck::filled(args.at(0).value<model::measured::Message>());
    return out;
}

} // namespace

// Each test builds its own Recording, so they run in any order. A slot whose name ends in _data
// supplies the rows for the slot of the same name without it.
class TestRecording : public QObject {
    Q_OBJECT
private slots:
    void clockTimesAndPause();
    void deviceTimesCountFromTheFirstReading();
    void deviceThatStartsAgainContinues();
    void newSegmentOfTheSourceContinues();
    void pointsAddedNameTheNewIndices();
    void messagesWhenTheSourceGoesAndComesBack();
    void startAndStopReachTheSource();
    void savedCsvReadsBackAsTheSameSeries_data();
    void savedCsvReadsBackAsTheSameSeries();
    void aRestoredRecordingIsTheRecordingItWas_data();
    void aRestoredRecordingIsTheRecordingItWas();
};

// The clock counts milliseconds and the recording minutes: 30000 on the clock is 0.5 min. Readings
// sent before the start, during the pause and after the stop must leave no trace in the series.
void TestRecording::clockTimesAndPause() {
    std::int64_t now = 5000;
    Recording recording;
    // The lambda holds now by reference, so each later change of now moves the recording's clock.
    // now is declared before the recording and therefore outlives it.
    recording.setClock([&] { return now; });
    recording.setTimeBase(Recording::TimeBase::Clock);
    recording.addReadings({reading(std::nullopt, {20.0})}); // not started: left out
    recording.start();
    now += 30000;
    recording.addReadings({reading(7.0, {21.0})}); // the device's time is not asked
    recording.pause();
    QCOMPARE(recording.state(), Recording::State::Paused);
    now += 30000;
    recording.addReadings({reading(std::nullopt, {99.0})}); // paused: left out
    recording.resume();
    now += 30000;
    recording.addReadings({reading(std::nullopt, {22.0})});
    recording.stop();
    recording.addReadings({reading(std::nullopt, {23.0})}); // stopped: left out

    QCOMPARE(recording.series().size(), std::size_t{1});
    // The start at 5000 is time 0. The first kept reading comes at 35000, which gives 30000 ms or
    // 0.5 min; the second at 95000, which gives 1.5 min. The clock runs on during the pause, so
    // the pause shows as a gap in the times.
    QCOMPARE(recording.series()[0].minutes, (std::vector<double>{0.5, 1.5}));
    QCOMPARE(recording.series()[0].celsius, (std::vector<double>{21.0, 22.0}));
    QCOMPARE(recording.series()[0].name, std::string("Messung"));
    // The last value is that of the last reading kept, not the 23 that came after the stop.
    QCOMPARE(recording.lastCelsius(), std::optional<double>(22.0));
}

// No time base is set here, so this also pins the default: the device's times count, moved so that
// the first one is 0.
void TestRecording::deviceTimesCountFromTheFirstReading() {
    Recording recording;
    // A clock that stands still at 0 keeps the real time out of the expected values.
    recording.setClock([] { return std::int64_t{0}; });
    recording.start();
    // A reading without a time of its own takes the clock's.
    recording.addReadings({reading(10.0, {21.0}), reading(10.5, {20.5}),
                           reading(std::nullopt, {20.0}), reading(11.25, {20.0})});
    // 10.0 becomes 0, 10.5 becomes 0.5 and 11.25 becomes 1.25. The third reading has no time, and
    // the standing clock would put it at 0; it gets 0.5, the time of the reading before it, so the
    // times never run backwards.
    QCOMPARE(recording.series()[0].minutes, (std::vector<double>{0.0, 0.5, 0.5, 1.25}));
}

// A device time smaller than the one before it means that the device counts anew. The recording
// then goes on from its last time and says so once.
void TestRecording::deviceThatStartsAgainContinues() {
    Recording recording;
    QSignalSpy messages(&recording, &Recording::message);
    recording.start();
    // Less the first time of 1.0, these are the minutes 0, 1 and 3.5.
    recording.addReadings({reading(1.0, {30.0}), reading(2.0, {29.0}), reading(4.5, {28.0})});
    // Reset: the device counts from 0 again; its times continue after 3.5 min.
    recording.addReadings({reading(0.0, {27.5}), reading(0.5, {27.0})});
    // The 0.0 after the reset lands on 3.5, the last time so far, and 0.5 on 4.0. A repeated time
    // is therefore allowed in a series; a smaller one is not expected anywhere here.
    QCOMPARE(recording.series()[0].minutes, (std::vector<double>{0.0, 1.0, 3.5, 3.5, 4.0}));
    QCOMPARE(texts(messages),
             QStringList{QStringLiteral(
                 "Das Gerät zählt die Zeit von vorn; die Zeiten laufen ab 3,5 min weiter.")});
}

// Here the source itself announces that its times begin anew, instead of the recording noticing it
// from a smaller time.
void TestRecording::newSegmentOfTheSourceContinues() {
    HandSource source;
    Recording recording;
    recording.setSource(&source);
    QSignalSpy messages(&recording, &Recording::message);
    recording.start();
    source.readingsArrived({reading(0.1, {30.0}), reading(1.1, {29.0})});
    // The signal has to come before the readings of the new session. 0.05 is also smaller than
    // 1.1, yet the one message expected speaks of a new measurement and not of a device that
    // counts from the start again.
    emit source.segmentStarted();
    // The phone's new session starts at 0.05 min: it follows the last time by that much.
    source.readingsArrived({reading(0.05, {28.0}), reading(0.55, {27.0})});
    // The first session gives 0 and 1.0, as 0.1 is taken off. The second is added to the last
    // time: 1.0 + 0.05 is 1.05 and 1.0 + 0.55 is 1.55.
    QCOMPARE(recording.series()[0].minutes, (std::vector<double>{0.0, 1.0, 1.05, 1.55}));
    QCOMPARE(texts(messages), QStringList{QStringLiteral(
                                  "Neue Messung der Quelle; die Zeiten laufen ab 1 min weiter.")});
}

// pointsAdded carries the series, the index of its first new point and the number of new points.
// One batch of readings gives one signal for each series that grew.
void TestRecording::pointsAddedNameTheNewIndices() {
    Recording recording;
    QSignalSpy added(&recording, &Recording::pointsAdded);
    QSignalSpy reset(&recording, &Recording::seriesReset);
    recording.start();
    recording.addReadings({reading(0.0, {20.0}), reading(1.0, {21.0})});
    QCOMPARE(added.size(), 1);
    // Series 0 gained two points from index 0 on: one signal for the batch, not one per reading.
    QCOMPARE(added[0], (QList<QVariant>{0, qsizetype{0}, qsizetype{2}}));
    // A second column appears with a gap in the first: each series names only its own new points.
    recording.addReadings({reading(2.0, {std::nullopt, 30.0}), reading(3.0, {22.0, 31.0})});
    // Series 0 held two points and gains one, the 22 at minute 3, hence 2 and 1. Series 1 is new
    // and gains 30 and 31, hence 0 and 2.
    QCOMPARE(added.size(), 3);
    QCOMPARE(added[1], (QList<QVariant>{0, qsizetype{2}, qsizetype{1}}));
    QCOMPARE(added[2], (QList<QVariant>{1, qsizetype{0}, qsizetype{2}}));
    // A lower bound, so the test leaves open how often exactly the series are announced as new.
    QVERIFY(reset.size() >= 2);
    // With one column the name is plain "Messung"; the second column makes it "Messung 1", so a
    // series can change its name while recording.
    QCOMPARE(recording.series()[0].name, std::string("Messung 1"));
    QCOMPARE(recording.series()[1].name, std::string("Messung 2"));
    QCOMPARE(recording.series()[1].minutes, (std::vector<double>{2.0, 3.0}));
    // Readings are counted, not points: four readings came, though the first series holds three
    // points and the second two.
    QCOMPARE(recording.readingCount(), std::size_t{4});
}

// The text for a lost connection depends on what has been recorded: without readings it says that
// there are none yet, otherwise it gives their number and the last time.
void TestRecording::messagesWhenTheSourceGoesAndComesBack() {
    HandSource source;
    // Opened before the recording knows it, so that the first message expected is the loss and not
    // a connection.
    source.open();
    Recording recording;
    recording.setSource(&source);
    QSignalSpy messages(&recording, &Recording::message);
    recording.start();
    source.go(Source::State::Disconnected);
    source.go(Source::State::Connected);
    QList<Reading> readings;
    // One reading every sixth of a minute. The last has i = 21, and 21 / 6.0 is the 3.5 min the
    // message names. The divisor is a double, since whole numbers would drop the fraction.
    for (int i = 0; i < 22; ++i)
        readings.append(reading(i / 6.0, {80.0 - i}));
    source.readingsArrived(readings);
    source.go(Source::State::Disconnected);
    // A problem the source reports goes out as a message of the recording, in its place between
    // the loss and the return.
    emit source.problem(model::measured::message(
        "Zeile %1 unlesbar: „%2“",
        {model::measured::literal(std::size_t{17}), model::measured::literal("??")}));
    source.go(Source::State::Connected);
    QCOMPARE(texts(messages),
             (QStringList{QStringLiteral("Verbindung getrennt – noch keine Messwerte"),
                          QStringLiteral("Verbindung wieder da"),
                          QStringLiteral("Verbindung getrennt – 22 Messwerte bis 3,5 min "
                                         "bleiben erhalten"),
                          QStringLiteral("Zeile 17 unlesbar: „??“"),
                          QStringLiteral("Verbindung wieder da")}));
    // Equal texts do not show an argument that no placeholder uses, so the form of each message is
    // checked as well.
    for (const QList<QVariant>& args : messages)
        QCOMPARE(messagecheck::flaw(args.at(0).value<model::measured::Message>()), QString());
    // Neither loss of the connection took a reading away.
    QCOMPARE(recording.readingCount(), std::size_t{22});
}

// Starting and stopping the recording is passed on to its source, once each.
void TestRecording::startAndStopReachTheSource() {
    HandSource source;
    source.names = {QStringLiteral("Becher")};
    Recording recording;
    recording.setSource(&source);
    recording.start();
    source.readingsArrived({reading(0.0, {50.0})});
    recording.stop();
    QCOMPARE(source.starts, 1);
    QCOMPARE(source.stops, 1);
    QCOMPARE(recording.series()[0].name, std::string("Becher"));
    // A new start drops what the last recording held.
    recording.start();
    // Checked before new readings come, so it is the start itself that empties the recording.
    QVERIFY(recording.series().empty());
    QCOMPARE(recording.readingCount(), std::size_t{0});
}

void TestRecording::savedCsvReadsBackAsTheSameSeries_data() {
    QTest::addColumn<bool>("semicolon");
    QTest::newRow("semicolon, decimal comma") << true;
    QTest::newRow("comma, decimal point") << false;
}

// Writes a recording as CSV and reads it with the program's own reader, which gets nothing but the
// text.
void TestRecording::savedCsvReadsBackAsTheSameSeries() {
    QFETCH(bool, semicolon);
    const model::CsvSpelling spelling =
        semicolon ? model::SemicolonDecimalComma : model::CommaDecimalPoint;
    // The first name contains a semicolon, which would split the column if it were not quoted.
    HandSource source;
    source.names = {QStringLiteral("Kaffee; heiß"), QStringLiteral("Becher")};
    Recording recording;
    recording.setSource(&source);
    recording.start();
    // Times and temperatures that no short decimal writes exactly, a gap, a repeated time.
    source.readingsArrived({reading(0.0, {86.408853, 20.0}),
                            reading(1.0 / 3.0, {0.1 + 0.2, std::nullopt}),
                            reading(1.0 / 3.0, {-273.0 / 7.0, 1e-7}),
                            reading(2.0 / 3.0 + 1e-12, {std::nullopt, 999.9999999999999}),
                            reading(45.123456789012345, {21.123456789012345, 3.0e-5})});
    const std::string csv = recordingCsv(recording, spelling);
    // The name with the semicolon is quoted in both spellings, even where the comma separates the
    // columns. The units stand in the header, and lines end with CR LF.
    QVERIFY(csv.starts_with(semicolon ? "Zeit (min);\"Kaffee; heiß (°C)\";Becher (°C)\r\n"
                                      : "Zeit (min),\"Kaffee; heiß (°C)\",Becher (°C)\r\n"));
    const model::measured::ReadResult read = model::measured::readMeasurements(csv);
    QVERIFY2(read.ok(), read.error.c_str());
    QCOMPARE(read.series.size(), recording.series().size());
    for (std::size_t i = 0; i < read.series.size(); ++i) {
        // The reader has to take off the quotes and the unit again: "Kaffee; heiß (°C)" comes back
        // as "Kaffee; heiß".
        QCOMPARE(read.series[i].name, recording.series()[i].name);
        // The sizes come first because the loop below uses one index for both sides. The gaps
        // leave four points in each series out of five readings.
        QCOMPARE(read.series[i].minutes.size(), recording.series()[i].minutes.size());
        for (std::size_t k = 0; k < read.series[i].minutes.size(); ++k) {
            // Exact, not within a tolerance: the file holds the same doubles.
            QVERIFY(read.series[i].minutes[k] == recording.series()[i].minutes[k]);
            // Plain == inside QVERIFY is needed, as QCOMPARE takes doubles as equal that differ
            // slightly.
            QVERIFY(read.series[i].celsius[k] == recording.series()[i].celsius[k]);
        }
    }
    // The spelling is not passed to the reader; it has to find the decimal comma by itself.
    QCOMPARE(read.decimalComma, semicolon);
}

void TestRecording::aRestoredRecordingIsTheRecordingItWas_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("named columns") << QStringList{QStringLiteral("Kaffee"), QStringLiteral("Raum")};
    QTest::newRow("no names") << QStringList{};
    QTest::newRow("a name missing") << QStringList{QStringLiteral("Kaffee"), QString()};
}

// Restores a recording from its times, rows and names into one that is already recording something
// else, and compares the two from several sides.
void TestRecording::aRestoredRecordingIsTheRecordingItWas() {
    QFETCH(QStringList, names);
    HandSource source;
    source.names = names;
    Recording original;
    original.setSource(&source);
    original.start();
    source.readingsArrived({reading(0.0, {86.408853, 20.0}),
                            reading(1.0 / 3.0, {0.1 + 0.2, std::nullopt}),
                            reading(0.5, {std::nullopt, 21.5}),
                            reading(45.123456789012345, {21.123456789012345, 3.0e-5})});
    original.stop();

    // What a journal keeps: the times, the rows and the names the series got.
    QStringList written;
    // Taken from the series and not from the source, so that names the recording made up itself
    // are kept too.
    for (const auto& series : original.series())
        written << QString::fromStdString(series.name);
    Recording restored;
    HandSource other;
    restored.setSource(&other);
    restored.start();
    // A foreign reading comes first: restore() has to replace what is there and not append to it.
    other.readingsArrived({reading(9.0, {50.0})});
    QCOMPARE(restored.readingCount(), std::size_t(1));
    // Created after the start and the first reading, so the one signal expected below comes from
    // restore().
    QSignalSpy reset(&restored, &Recording::seriesReset);
    restored.restore(original.times(), original.rows(), written);
    QCOMPARE(restored.state(), Recording::State::Stopped);
    QCOMPARE(reset.size(), 1);
    // Detached: what its source sent before goes nowhere.
    QCOMPARE(restored.source(), nullptr);
    other.readingsArrived({reading(10.0, {40.0})});
    QCOMPARE(restored.times(), original.times());
    QCOMPARE(restored.rows(), original.rows());
    QCOMPARE(restored.series().size(), original.series().size());
    for (std::size_t i = 0; i < restored.series().size(); ++i) {
        QCOMPARE(restored.series()[i].name, original.series()[i].name);
        QCOMPARE(restored.series()[i].column, original.series()[i].column);
        // The label is a message with arguments and is compared by its filled text.
        QCOMPARE(messagecheck::filled(restored.series()[i].label),
                 messagecheck::filled(original.series()[i].label));
        QCOMPARE(restored.series()[i].minutes, original.series()[i].minutes);
        QCOMPARE(restored.series()[i].celsius, original.series()[i].celsius);
    }
    // The written file joins times, values, gaps and names, so one comparison covers how they fit
    // together.
    QCOMPARE(recordingCsv(restored, model::SemicolonDecimalComma),
             recordingCsv(original, model::SemicolonDecimalComma));
    QCOMPARE(restored.lastCelsius(), original.lastCelsius());
    // A new start records anew, with the names of its source.
    restored.setSource(&other);
    // The source had to be set again, because restore() let go of it.
    restored.start();
    other.readingsArrived({reading(0.0, {60.0})});
    // The new reading has one value, so one series remains of the two restored. The source has no
    // names, and the restored ones must not return: the series is "Messung".
    QCOMPARE(restored.series().size(), std::size_t(1));
    QCOMPARE(restored.series()[0].name, std::string("Messung"));
}

// Runs the tests with a core application and no GUI. The include after it brings in the moc
// output, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
