// A recording of live readings: start, pause, continue, stop. It takes the readings of any
// Source and grows one model::measured::Series per temperature column (minutes and °C), the way
// the file reader delivers a measured curve, so that the chart, the fit and the CSV saving treat
// both alike.
//
// Times: from the start of the recording by a steady clock (injectable for tests), or the
// device's own times, counted from its first reading in the recording. The clock keeps running
// while the recording pauses: the coffee keeps cooling, and readings that arrive meanwhile are
// left out. Device times that go back (a microcontroller that was reset starts again at 0) and a
// new segment of the source (a new session on the phone) continue after the last time recorded:
// the first time of the new run counts from there. All points are kept, also past the chart's
// 40 minutes.
#pragma once

#include "model/measured/measurements.h"
#include "model/measured/messagetext.h"
#include "model/valuetable.h"
#include "sources/live/source.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sources::live {

class Recording : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Running, Paused, Stopped };
    Q_ENUM(State)
    enum class TimeBase {
        Clock,  ///< the time since the start of the recording
        Device, ///< the device's own times where its readings carry them, else the clock
    };
    Q_ENUM(TimeBase)

    /// A steady clock in milliseconds; only differences count.
    using Clock = std::function<std::int64_t()>;

    explicit Recording(QObject* parent = nullptr);
    ~Recording() override;

    /// The source whose readings are recorded (not owned); nullptr for none.
    void setSource(Source* source);
    Source* source() const { return source_; }
    void setClock(Clock clock);
    void setTimeBase(TimeBase base) { timeBase_ = base; }
    TimeBase timeBase() const { return timeBase_; }

    /// Starts a new recording; what was recorded before is dropped.
    void start();
    void pause();
    /// Continues a paused recording.
    void resume();
    void stop();
    State state() const { return state_; }

    /// The recorded curves, one per temperature column of the source.
    const std::vector<model::measured::Series>& series() const { return series_; }
    /// Readings taken (a reading with several temperatures counts once).
    std::size_t readingCount() const { return times_.size(); }
    /// The time of each reading, min, and per column its temperature or a gap.
    const std::vector<double>& times() const { return times_; }
    const std::vector<std::vector<std::optional<double>>>& rows() const { return rows_; }
    /// The time of the last reading, min; 0 without one.
    double lastMinutes() const { return times_.empty() ? 0.0 : times_.back(); }
    /// The last temperature of the first column that has one, for a large readout.
    std::optional<double> lastCelsius() const;

    /// Records readings as a source delivers them (also for tests without a source).
    void addReadings(const QList<sources::live::Reading>& readings);
    /// The source begins a new run whose times start again.
    void startSegment();
    /// Takes a recording made before (read back from its journal) as the one of the moment,
    /// stopped: the time of each reading, min, its temperatures per column, and the columns'
    /// names (an empty or missing name gives the name a recording gives a column without one).
    /// What was recorded before is dropped; the recording is detached from its source.
    void restore(std::vector<double> times, std::vector<std::vector<std::optional<double>>> rows,
                 const QStringList& names);

signals:
    void stateChanged(sources::live::Recording::State state);
    /// The series were made anew (a new recording, or a column more).
    void seriesReset();
    /// Series seriesIndex got the points [first, first + count).
    void pointsAdded(int seriesIndex, qsizetype first, qsizetype count);
    /// A message for the status line, in German through german().
    void message(const model::measured::Message& message);

private:
    void sourceStateChanged(Source::State state);
    void ensureColumns(std::size_t count);
    std::string columnName(std::size_t index, std::size_t count) const;
    void setState(State state);
    double clockMinutes() const;

    QPointer<Source> source_;
    Clock clock_;
    TimeBase timeBase_ = TimeBase::Device;
    State state_ = State::Idle;
    std::int64_t startMs_ = 0;
    std::vector<model::measured::Series> series_;
    std::vector<double> times_;
    std::vector<std::vector<std::optional<double>>> rows_;
    // Device times: the device time that counts as the offset's start, and the recorded time it
    // is mapped to.
    std::optional<double> deviceOrigin_;
    double segmentStart_ = 0;
    std::optional<double> lastDevice_;
    bool segmentPending_ = false; ///< the source began a new run: its next time starts it
    Source::State sourceState_ = Source::State::Closed;
    QStringList restoredNames_; ///< the columns' names of a restored recording
};

/// The text of a CSV file of the recording in the given spelling (model/valuetable.h): the header
/// "Zeit (min)" and each series' name with "(°C)", then one row per reading, an empty field for a
/// gap; numbers written exactly (the shortest decimal that reads back as the same double), so that
/// model::measured::readMeasurements loads the same series. Lines end in "\r\n"; plain UTF-8.
std::string recordingCsv(const Recording& recording, const model::CsvSpelling& spelling);

} // namespace sources::live
