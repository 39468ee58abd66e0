/*
 * Turns batches of readings into one list of times, one row of temperatures per time, and a
 * gap-free curve per column, and writes the result as CSV text. A source's signals arrive in
 * addReadings(), startSegment() and sourceStateChanged(); readings count only while the state is
 * Running. ensureColumns() widens rows and curves together before a batch is stored, so both views
 * of the data keep the same columns. start() fixes the zero point of the clock and forgets the
 * device's offset, and restore() fills the same members from finished data instead.
 */
#include "sources/live/recording.h"

#include "model/numbertext.h"

#include <QElapsedTimer>
#include <QSignalBlocker>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace sources::live {

namespace {

using model::measured::decimal;
using model::measured::literal;
using model::measured::Message;

/// Minutes for a message: one decimal, with a decimal comma ("3,5").
Message minutesText(double minutes) {
    // Rounded to tenths before formatting: 3.46 becomes 34.6, then 35, then 3.5.
    return decimal(
        model::formatGeneral(static_cast<long double>(std::round(minutes * 10.0) / 10.0), ","));
}

} // namespace

Recording::Recording(QObject* parent)
    : QObject(parent) {
    // Qt needs these types registered to carry them through queued connections, as when a source
    // lives in another thread.
    qRegisterMetaType<sources::live::Reading>();
    qRegisterMetaType<QList<sources::live::Reading>>();
    qRegisterMetaType<model::measured::Message>();
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    // The function shares ownership of the timer, so the timer lives as long as any copy of the
    // clock.
    clock_ = [timer] { return static_cast<std::int64_t>(timer->elapsed()); };
}

Recording::~Recording() = default;

void Recording::setSource(Source* source) {
    // Disconnecting first keeps the former source from delivering further readings, and keeps the
    // connections from doubling when the same source is set again.
    if (source_)
        source_->disconnect(this);
    source_ = source;
    // Taking over the source's present state means that sourceStateChanged() reports only changes
    // that happen from now on.
    sourceState_ = source ? source->state() : Source::State::Closed;
    if (!source)
        return;
    connect(source, &Source::readingsArrived, this, &Recording::addReadings);
    connect(source, &Source::segmentStarted, this, &Recording::startSegment);
    connect(source, &Source::stateChanged, this, &Recording::sourceStateChanged);
    connect(source, &Source::problem, this, &Recording::message);
}

// The start time is not converted to the new clock, so set the clock before start(); otherwise
// clockMinutes() subtracts values of two different clocks.
void Recording::setClock(Clock clock) {
    clock_ = std::move(clock);
}

double Recording::clockMinutes() const {
    return static_cast<double>(clock_() - startMs_) / 60000.0;
}

void Recording::setState(State state) {
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state);
}

void Recording::start() {
    restoredNames_.clear();
    series_.clear();
    times_.clear();
    rows_.clear();
    deviceOrigin_.reset();
    lastDevice_.reset();
    segmentPending_ = false;
    // With no device origin, the first device time of the new recording becomes its minute 0.
    segmentStart_ = 0;
    startMs_ = clock_();
    emit seriesReset();
    // Running must be set before the source is told: addReadings() drops whatever arrives in
    // another state.
    setState(State::Running);
    if (source_)
        source_->recordingStarted();
}

void Recording::pause() {
    if (state_ == State::Running)
        setState(State::Paused);
}

void Recording::resume() {
    if (state_ == State::Paused)
        setState(State::Running);
}

void Recording::stop() {
    // The source is told to stop once per recording, and not at all for a recording that is idle
    // or already stopped.
    if (state_ != State::Running && state_ != State::Paused)
        return;
    setState(State::Stopped);
    if (source_)
        source_->recordingStopped();
}

std::optional<double> Recording::lastCelsius() const {
    // Goes back from the newest row and takes its first filled column. With the rows {20, 21},
    // {gap, 22}, {gap, gap} the result is 22.
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row)
        for (const std::optional<double>& value : *row)
            if (value)
                return value;
    return std::nullopt;
}

void Recording::startSegment() {
    // The next device time starts a run that continues after the last time recorded.
    if (deviceOrigin_)
        segmentPending_ = true;
}

std::string Recording::columnName(std::size_t index, std::size_t count) const {
    {
        // The device's names are used only when there is exactly one per column, because otherwise
        // it is unclear which belongs where. An empty name among them falls back to the numbered
        // default.
        const QStringList names = source_ ? source_->temperatureNames() : restoredNames_;
        if (static_cast<std::size_t>(names.size()) == count &&
            !names[static_cast<qsizetype>(index)].isEmpty())
            return names[static_cast<qsizetype>(index)].toStdString();
    }
    return count == 1 ? "Messung" : "Messung " + std::to_string(index + 1);
}

// Columns are only added, never removed. Rows recorded earlier get gaps in the new columns, so
// that every row stays as wide as the list of series.
void Recording::ensureColumns(std::size_t count) {
    if (count <= series_.size())
        return;
    const std::size_t old = series_.size();
    series_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        model::measured::Series& s = series_[i];
        // Columns count from 1 and the time is the first, so series 0 is column 2.
        s.column = i + 2;
        // Existing names stay as they are, except when a single column gets company: the default
        // for one column has no number, so "Messung" has to become "Messung 1".
        if (i >= old || old == 1) {
            s.name = columnName(i, count);
            // A default name gets a translatable label; a name given by the device is shown
            // literally.
            s.label = count == 1 && s.name == "Messung"
                          ? model::measured::message(
                                BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Messung"))
                      : s.name == "Messung " + std::to_string(i + 1)
                          ? model::measured::message(
                                BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Messung %1"),
                                {literal(i + 1)})
                          : literal(s.name);
        }
    }
    for (auto& row : rows_)
        row.resize(count);
    emit seriesReset();
}

void Recording::addReadings(const QList<Reading>& readings) {
    if (state_ != State::Running || readings.isEmpty())
        return;
    std::size_t columns = series_.size();
    for (const Reading& reading : readings)
        columns = std::max(columns, reading.celsius.size());
    // Widening for the whole batch first lets the loops below index series and rows by a reading's
    // columns without further checks. It also sends seriesReset() ahead of the points of this
    // batch.
    ensureColumns(columns);
    // The sizes before the batch give the ranges for pointsAdded(): a series that grows from 10 to
    // 13 points reports first 10, count 3.
    std::vector<std::size_t> before(series_.size());
    for (std::size_t i = 0; i < series_.size(); ++i)
        before[i] = series_[i].minutes.size();

    for (const Reading& reading : readings) {
        double minutes = 0;
        if (timeBase_ == TimeBase::Device && reading.deviceMinutes) {
            const double device = *reading.deviceMinutes;
            if (!deviceOrigin_) {
                deviceOrigin_ = device;
                // Device times can begin after clock times were recorded; they then continue from
                // the last of those.
                segmentStart_ = times_.empty() ? 0.0 : times_.back();
            } else if (segmentPending_ || (lastDevice_ && device < *lastDevice_)) {
                // The device counts again from its start: continue after the last time.
                const bool announced = segmentPending_;
                segmentPending_ = false;
                // The time the device has already counted in its new run is kept. If the last
                // recorded time is 2 min and the device restarts with 0.1, the origin is 0 and the
                // reading lands at 2.1. A negative first time becomes the origin itself, so the
                // run does not start before the last time.
                deviceOrigin_ = std::min(device, 0.0);
                segmentStart_ = times_.empty() ? 0.0 : times_.back();
                emit message(model::measured::message(
                    announced ? BRAUNTRUNK_TR_NOOP(
                                    "sources::live::Messages",
                                    "Neue Messung der Quelle; die Zeiten laufen ab %1 min weiter.")
                              : BRAUNTRUNK_TR_NOOP(
                                    "sources::live::Messages",
                                    "Das Gerät zählt die Zeit von vorn; die Zeiten laufen ab %1 "
                                    "min weiter."),
                    {minutesText(segmentStart_)}));
            }
            lastDevice_ = device;
            // With a first device time of 5 min, a reading at 7 min is recorded at 0 + (7 - 5) = 2
            // min.
            minutes = segmentStart_ + (device - *deviceOrigin_);
        } else {
            minutes = clockMinutes();
        }
        // Times never go back, so that the series reads as a file does.
        if (!times_.empty())
            minutes = std::max(minutes, times_.back());
        times_.push_back(minutes);
        // Starts as all gaps, so a reading with fewer temperatures than columns leaves the
        // remaining ones empty.
        std::vector<std::optional<double>> row(series_.size());
        for (std::size_t i = 0; i < reading.celsius.size(); ++i) {
            row[i] = reading.celsius[i];
            if (reading.celsius[i]) {
                series_[i].minutes.push_back(minutes);
                series_[i].celsius.push_back(*reading.celsius[i]);
            }
        }
        rows_.push_back(std::move(row));
    }
    // Signals go out after the whole batch is stored, so that receivers find times, rows and
    // series consistent. A series that got only gaps stays silent.
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const std::size_t added = series_[i].minutes.size() - before[i];
        if (added > 0)
            emit pointsAdded(static_cast<int>(i), static_cast<qsizetype>(before[i]),
                             static_cast<qsizetype>(added));
    }
}

void Recording::restore(std::vector<double> times,
                        std::vector<std::vector<std::optional<double>>> rows,
                        const QStringList& names) {
    // Detaching comes first: with no source, columnName() takes the restored names, which must be
    // in place before ensureColumns() runs.
    setSource(nullptr);
    series_.clear();
    times_.clear();
    rows_.clear();
    deviceOrigin_.reset();
    lastDevice_.reset();
    segmentPending_ = false;
    segmentStart_ = 0;
    restoredNames_ = names;
    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    // Times and rows are cut to the shorter of the two, so that each time has its row: 3 times and
    // 2 rows leave 2 of each.
    rows.resize(std::min(rows.size(), times.size()));
    times.resize(rows.size());
    {
        // One reset for the whole, once the points are in.
        const QSignalBlocker quiet(this);
        ensureColumns(columns);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].resize(columns);
        for (std::size_t i = 0; i < columns; ++i) {
            if (rows[r][i]) {
                series_[i].minutes.push_back(times[r]);
                series_[i].celsius.push_back(*rows[r][i]);
            }
        }
    }
    times_ = std::move(times);
    rows_ = std::move(rows);
    emit seriesReset();
    setState(State::Stopped);
}

void Recording::sourceStateChanged(Source::State state) {
    // Kept here because the signal carries only the new state, and the messages depend on the
    // change: a first connection, coming from Connecting, is not announced as a return.
    const Source::State previous = sourceState_;
    sourceState_ = state;
    if (state == Source::State::Disconnected && previous != Source::State::Disconnected) {
        if (times_.empty())
            emit message(model::measured::message(BRAUNTRUNK_TR_NOOP(
                "sources::live::Messages", "Verbindung getrennt – noch keine Messwerte")));
        else
            emit message(model::measured::message(
                BRAUNTRUNK_TR_NOOP(
                    "sources::live::Messages",
                    "Verbindung getrennt – %1 Messwerte bis %2 min bleiben erhalten"),
                {literal(times_.size()), minutesText(times_.back())}));
    } else if (state == Source::State::Connected && previous == Source::State::Disconnected) {
        emit message(model::measured::message(
            BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Verbindung wieder da")));
    }
}

std::string recordingCsv(const Recording& recording, const model::CsvSpelling& spelling) {
    const char sep = spelling.fieldSeparator;
    const auto exact = [&](double value) {
        // Fixed notation gets long for extreme values: 5e-324 takes 326 characters, which still
        // fits.
        char buffer[400];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        std::string text(buffer, result.ptr);
        if (spelling.decimalSeparator != ".")
            std::replace(text.begin(), text.end(), '.', spelling.decimalSeparator.front());
        // Quoting comes after the decimal separator is in place, since a decimal comma can be the
        // same character as the field separator.
        return model::csvField(text, sep);
    };
    std::string csv = model::csvField("Zeit (min)", sep);
    for (const model::measured::Series& s : recording.series())
        csv += sep + model::csvField(s.name + " (°C)", sep);
    csv += "\r\n";
    const auto& times = recording.times();
    const auto& rows = recording.rows();
    for (std::size_t r = 0; r < times.size(); ++r) {
        csv += exact(times[r]);
        for (std::size_t i = 0; i < recording.series().size(); ++i) {
            csv += sep;
            if (i < rows[r].size() && rows[r][i])
                csv += exact(*rows[r][i]);
        }
        csv += "\r\n";
    }
    return csv;
}

} // namespace sources::live
