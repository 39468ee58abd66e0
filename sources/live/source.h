// Where live readings come from: a device on a serial port or a phone running phyphox. Every
// source delivers Readings (lineparser.h) and says when it loses and regains its device; the
// Recording (recording.h) takes any of them.
#pragma once

#include "model/measured/messagetext.h"
#include "sources/live/lineparser.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace sources::live {

class Source : public QObject {
    Q_OBJECT
public:
    enum class State {
        Closed,       ///< not opened, or closed
        Connecting,   ///< opened, waiting for the first answer
        Connected,    ///< readings arrive
        Disconnected, ///< the device went away; trying again every retry interval
    };
    Q_ENUM(State)

    using QObject::QObject;
    ~Source() override;

    /// Starts reading. false when the source cannot be opened at all, with the reason in
    /// lastError(); a device that is only away for now is retried instead.
    virtual bool open() = 0;
    /// Stops reading and retrying.
    virtual void close() = 0;
    /// The source's name for messages: the port or the address.
    virtual QString name() const = 0;

    /// Called when a recording starts and stops; a phone is asked to start and stop measuring.
    virtual void recordingStarted() {}
    virtual void recordingStopped() {}

    /// Readings carry the device's own times.
    virtual bool deviceTimes() const = 0;
    /// The names of the temperature columns the device gave, empty when it gave none.
    virtual QStringList temperatureNames() const { return {}; }

    State state() const { return state_; }
    const model::measured::Message& lastError() const { return lastError_; }

    /// How long to wait before trying a lost device again, ms (1 s; shorter in tests).
    void setRetryInterval(int ms) { retryInterval_ = ms; }
    int retryInterval() const { return retryInterval_; }

signals:
    void readingsArrived(const QList<sources::live::Reading>& readings);
    /// The device began a new run whose times start again (a new session on the phone).
    void segmentStarted();
    void stateChanged(sources::live::Source::State state);
    /// A line or answer that could not be used, or why the source failed, in German.
    void problem(const model::measured::Message& message);
    /// The temperature columns got names (a header line arrived).
    void temperatureNamesChanged();

protected:
    void setState(State state);
    void setLastError(model::measured::Message message) { lastError_ = std::move(message); }

private:
    State state_ = State::Closed;
    model::measured::Message lastError_;
    int retryInterval_ = 1000;
};

/// A source for a location as the command line and the dialog give it: a serial port
/// ("/dev/ttyACM0", "COM3") read at baud, or a phone's address ("http://192.168.1.23:8080",
/// "192.168.1.23:8080"). Anything else gives no source and error says why, in German.
struct OpenedSource {
    std::unique_ptr<Source> source;
    model::measured::Message error;
};
OpenedSource openSource(const QString& location, int baud);

/// German text of a message, for QString users.
QString germanText(const model::measured::Message& message);

} // namespace sources::live

Q_DECLARE_METATYPE(sources::live::Reading)
Q_DECLARE_METATYPE(model::measured::Message)
