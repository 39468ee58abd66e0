// A phone running phyphox with "Remote access" switched on: the app's web server answers
// /config with the experiment's buffers and /get with their values. The source finds the time and
// temperature buffers in the configuration, then asks every poll interval for the values after
// the last time it has ("/get?temp_time=33&temp=33%7Ctemp_time"), so that each value comes once.
// When the phone does not answer (it left the network, the app went to the background) the source
// says so and keeps asking every retry interval; the threshold makes sure that nothing is lost or
// doubled when it answers again. A new session of the app's server, or times that start again
// after the app cleared its data, begin a new segment whose times the recording continues.
#pragma once

#include "sources/live/source.h"

#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace sources::live {

class PhyphoxSource : public Source {
    Q_OBJECT
public:
    /// address as the app shows it, "http://192.168.1.23:8080", also without "http://" and with a
    /// trailing slash. controlMeasuring: start and stop the app's measurement with the recording.
    explicit PhyphoxSource(const QString& address, bool controlMeasuring = true,
                           QObject* parent = nullptr);
    ~PhyphoxSource() override;

    bool open() override;
    void close() override;
    QString name() const override { return base_.toString(); }
    bool deviceTimes() const override { return true; }
    QStringList temperatureNames() const override;

    void recordingStarted() override;
    void recordingStopped() override;

    /// How often to ask for new values, ms (500; shorter in tests).
    void setPollInterval(int ms) { pollInterval_ = ms; }
    /// How long to wait for an answer, ms (3000).
    void setTimeout(int ms) { timeout_ = ms; }

    const QUrl& baseUrl() const { return base_; }
    const QString& timeBuffer() const { return timeBuffer_; }
    const QString& temperatureBuffer() const { return temperatureBuffer_; }

    /// The address typed by a person as a URL: "http://" added, the path dropped.
    static QUrl normalizedAddress(const QString& address);

private:
    void request(const QString& pathAndQuery, void (PhyphoxSource::*handler)(QNetworkReply*));
    void askConfig();
    void configAnswered(QNetworkReply* reply);
    void poll();
    void pollAnswered(QNetworkReply* reply);
    void control(const char* command);
    void lost();
    void scheduleNext(int ms);

    QUrl base_;
    bool controlMeasuring_;
    QNetworkAccessManager* network_;
    QTimer next_;
    int pollInterval_ = 500;
    int timeout_ = 3000;
    bool configured_ = false;
    bool active_ = false;
    QString timeBuffer_;
    QString temperatureBuffer_;
    QString experiment_;
    QString session_;
    bool haveLast_ = false;
    double lastTime_ = 0; ///< the last time taken, s
};

} // namespace sources::live
