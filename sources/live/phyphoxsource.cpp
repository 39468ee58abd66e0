/*
 * Polls the web server of the phyphox app for a temperature experiment and passes on new samples
 * as readings. open() asks for the configuration, in which configAnswered() finds the names of the
 * time and temperature buffers before it starts the first poll. After that a poll asks for samples
 * later than lastTime_, and its answer, good or failed, leads to the next request, mostly through
 * one single-shot timer. active_ gates the handlers and the timer, so the chain stops once close()
 * clears it. A new session, or times that run backwards, start a new segment.
 */
#include "sources/live/phyphoxsource.h"

#include "model/numbertext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <charconv>
#include <cmath>

namespace sources::live {

namespace {

using model::measured::decimal;
using model::measured::literal;
using model::measured::message;

/// The shortest text that reads back as the same double, as the threshold of the next poll.
QString exactText(double value) {
    // to_chars ignores the locale and writes no terminating zero, so the length comes from
    // result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QByteArray encoded(const QString& bufferName) {
    return QUrl::toPercentEncoding(bufferName);
}

// "t" counts alone or with a unit, as in "t (s)"; a plain search for the letter would find "temp"
// too.
bool namesTime(const QString& text) {
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("time")) || lower.contains(QLatin1String("zeit")) ||
           lower == QLatin1String("t") || lower.startsWith(QLatin1String("t ("));
}

bool namesTemperature(const QString& text) {
    const QString lower = text.toLower();
    // Compared with the lowered text, hence the small c. The degree sign needs a UTF-16 literal,
    // since QLatin1String would take its UTF-8 bytes as two characters.
    return lower.contains(QLatin1String("temp")) || lower.contains(QStringLiteral("°c"));
}

} // namespace

PhyphoxSource::PhyphoxSource(const QString& address, bool controlMeasuring, QObject* parent)
    : Source(parent)
    , base_(normalizedAddress(address))
    , controlMeasuring_(controlMeasuring)
    , network_(new QNetworkAccessManager(this)) {
    next_.setSingleShot(true);
    // After a failure the same timer resumes where the source stood: with the configuration as
    // long as none was understood, with polling after that.
    connect(&next_, &QTimer::timeout, this, [this] {
        if (configured_)
            poll();
        else
            askConfig();
    });
}

PhyphoxSource::~PhyphoxSource() {
    close();
}

QUrl PhyphoxSource::normalizedAddress(const QString& address) {
    QString text = address.trimmed();
    // The scheme must be there before parsing, as QUrl could otherwise take a host name ahead of a
    // port for the scheme.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    QUrl url(text, QUrl::TolerantMode);
    // request() appends its own path to base_, so whatever was entered after host and port must
    // go.
    url.setPath(QString());
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QStringList PhyphoxSource::temperatureNames() const {
    return experiment_.isEmpty() ? QStringList{} : QStringList{experiment_};
}

bool PhyphoxSource::open() {
    // Ends the requests of an earlier open(). session_, haveLast_ and lastTime_ survive close(),
    // so a reopened source goes on after the last time it saw.
    close();
    if (!base_.isValid() || base_.host().isEmpty()) {
        setLastError(
            message(BRAUNTRUNK_TR_NOOP("sources::live::Messages", "„%1“ ist keine Adresse."),
                    {literal(base_.toString().toStdString())}));
        return false;
    }
    active_ = true;
    setState(State::Connecting);
    askConfig();
    return true;
}

void PhyphoxSource::close() {
    active_ = false;
    next_.stop();
    // Answers still on their way are dropped with the replies.
    for (QNetworkReply* reply : findChildren<QNetworkReply*>()) {
        // abort() emits finished, so the connection is cut first to keep the handler from running.
        // That handler would have called deleteLater(), so it is done here. The replies are
        // children of network_, which is a child of this, so findChildren() reaches them.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    setState(State::Closed);
}

void PhyphoxSource::request(const QString& pathAndQuery,
                            void (PhyphoxSource::*handler)(QNetworkReply*)) {
    QUrl url(base_.toString() + pathAndQuery, QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout_);
    QNetworkReply* reply = network_->get(request);
    // finished also comes after errors and time-outs, so the handler runs for those too and can
    // keep the chain going. Without a handler the answer is discarded.
    connect(reply, &QNetworkReply::finished, this, [this, reply, handler] {
        reply->deleteLater();
        if (active_ && handler)
            (this->*handler)(reply);
    });
}

// Starting a running timer restarts it, so at most one request is waiting for its time.
void PhyphoxSource::scheduleNext(int ms) {
    if (active_)
        next_.start(ms);
}

void PhyphoxSource::askConfig() {
    request(QStringLiteral("/config"), &PhyphoxSource::configAnswered);
}

void PhyphoxSource::configAnswered(QNetworkReply* reply) {
    if (reply->error() != QNetworkReply::NoError) {
        lost();
        return;
    }
    const QJsonObject config = QJsonDocument::fromJson(reply->readAll()).object();
    QString time;
    QString temperature;
    // The input of the phone's thermometer names its buffers: "t" for the time, the other output
    // for the temperature.
    for (const QJsonValue input : config.value(QLatin1String("inputs")).toArray()) {
        if (input.toObject().value(QLatin1String("source")).toString() !=
            QLatin1String("temperature"))
            continue;
        for (const QJsonValue output : input.toObject().value(QLatin1String("outputs")).toArray()) {
            const QJsonObject o = output.toObject();
            // With the outputs {"v": "temp"} and {"t": "temp_time"} the temperature buffer is
            // "temp" and the time buffer "temp_time". The first non-empty name under a key other
            // than "t" wins.
            for (auto it = o.begin(); it != o.end(); ++it) {
                if (it.key() == QLatin1String("t"))
                    time = it.value().toString();
                else if (temperature.isEmpty())
                    temperature = it.value().toString();
            }
        }
    }
    // Else the export set's labels, else the buffers' names.
    for (const QJsonValue set : config.value(QLatin1String("export")).toArray()) {
        if (!time.isEmpty() && !temperature.isEmpty())
            break;
        // Both names must come from the same set, so that times and values belong together. Such a
        // pair also replaces a single name found among the inputs.
        QString t;
        QString v;
        for (const QJsonValue source : set.toObject().value(QLatin1String("sources")).toArray()) {
            const QString label = source.toObject().value(QLatin1String("label")).toString();
            const QString buffer = source.toObject().value(QLatin1String("buffer")).toString();
            if (t.isEmpty() && namesTime(label))
                t = buffer;
            else if (v.isEmpty() && namesTemperature(label))
                v = buffer;
        }
        if (!t.isEmpty() && !v.isEmpty()) {
            time = t;
            temperature = v;
        }
    }
    if (time.isEmpty() || temperature.isEmpty()) {
        for (const QJsonValue buffer : config.value(QLatin1String("buffers")).toArray()) {
            const QString name = buffer.toObject().value(QLatin1String("name")).toString();
            // Fills in only what is still missing. Time is tested first, so "temp_time" goes to
            // the time as long as that is open.
            if (time.isEmpty() && namesTime(name))
                time = name;
            else if (temperature.isEmpty() && namesTemperature(name))
                temperature = name;
        }
    }
    experiment_ = config.value(QLatin1String("localTitle")).toString();
    if (experiment_.isEmpty())
        experiment_ = config.value(QLatin1String("title")).toString();
    // An answer that is no JSON object ends here as well, with both names empty. active_ is
    // cleared and no timer started, so it takes a new open() to try again.
    if (time.isEmpty() || temperature.isEmpty()) {
        const model::measured::Message error =
            message(BRAUNTRUNK_TR_NOOP(
                        "sources::live::Messages",
                        "Das Experiment „%1“ in phyphox misst keine Temperatur. Bitte in der App "
                        "ein Experiment mit Temperatur wählen."),
                    {literal(experiment_.toStdString())});
        setLastError(error);
        emit problem(error);
        active_ = false;
        setState(State::Closed);
        return;
    }
    timeBuffer_ = time;
    temperatureBuffer_ = temperature;
    configured_ = true;
    emit temperatureNamesChanged();
    // From Connecting the state changes only with the first good poll.
    if (state() == State::Disconnected)
        setState(State::Connected);
    poll();
}

void PhyphoxSource::poll() {
    const QByteArray t = encoded(timeBuffer_);
    const QByteArray v = encoded(temperatureBuffer_);
    QString query;
    if (!haveLast_) {
        query = QStringLiteral("/get?%1=full&%2=full")
                    .arg(QString::fromLatin1(t), QString::fromLatin1(v));
    } else {
        const QString last = exactText(lastTime_);
        // With the last time 12.5 and the buffers "t" and "temp" this gives
        // /get?t=12.5&temp=12.5%7Ct, where %7C is the escaped bar. One arg() call must fill in all
        // three: chained calls would take an escape such as %20 in a name for a place marker.
        query = QStringLiteral("/get?%1=%2&%3=%2%7C%1")
                    .arg(QString::fromLatin1(t), last, QString::fromLatin1(v));
    }
    request(query, &PhyphoxSource::pollAnswered);
}

void PhyphoxSource::pollAnswered(QNetworkReply* reply) {
    const QByteArray body = reply->readAll();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (reply->error() != QNetworkReply::NoError || !document.isObject()) {
        lost();
        return;
    }
    if (state() != State::Connected)
        setState(State::Connected);
    const QJsonObject root = document.object();
    const QString session =
        root.value(QLatin1String("status")).toObject().value(QLatin1String("session")).toString();
    if (!session_.isEmpty() && !session.isEmpty() && session != session_) {
        // The app's server started anew: its times start again. Ask for everything of the new
        // session; this answer was filtered by a time of the old one.
        session_ = session;
        haveLast_ = false;
        emit segmentStarted();
        // The answer to this poll leads to the next request, so no timer is started here.
        poll();
        return;
    }
    if (!session.isEmpty())
        session_ = session;

    const QJsonObject buffers = root.value(QLatin1String("buffer")).toObject();
    const QJsonArray times =
        buffers.value(timeBuffer_).toObject().value(QLatin1String("buffer")).toArray();
    const QJsonArray values =
        buffers.value(temperatureBuffer_).toObject().value(QLatin1String("buffer")).toArray();
    // Times beyond the shorter buffer do not advance lastTime_, so the next poll asks for them
    // again.
    const qsizetype n = std::min(times.size(), values.size());
    QList<Reading> readings;
    bool restarted = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (!times[i].isDouble())
            continue;
        const double t = times[i].toDouble();
        // With lastTime_ at 300 and the times 0.5 and 1.5, the first starts a segment and sets
        // lastTime_ to 0.5, and 1.5 then passes as new. readings must be empty, because
        // segmentStarted goes out at once while the readings follow after the loop.
        if (haveLast_ && !restarted && t < lastTime_ && readings.isEmpty()) {
            // Times below the threshold: the app cleared its data and counts from 0 again.
            restarted = true;
            emit segmentStarted();
        } else if (haveLast_ && t <= lastTime_) {
            continue; // came already
        }
        // Moved on before the value is looked at, so a missing or rejected value is not asked for
        // and reported again.
        haveLast_ = true;
        lastTime_ = t;
        if (!values[i].isDouble())
            continue;
        const double celsius = values[i].toDouble();
        if (!std::isfinite(celsius) || celsius < AbsoluteZeroCelsius || celsius > MaxCelsius) {
            emit problem(
                message(BRAUNTRUNK_TR_NOOP("sources::live::Messages",
                                           "phyphox meldet %1 °C; der Wert bleibt weg."),
                        {decimal(model::formatGeneral(static_cast<long double>(celsius), ","))}));
            continue;
        }
        Reading reading;
        reading.deviceMinutes = t / 60.0;
        reading.celsius.push_back(celsius);
        readings.append(std::move(reading));
    }
    if (!readings.isEmpty())
        emit readingsArrived(readings);
    // Set after the answer has been handled, so a slow phone does not get a second poll while one
    // is open.
    scheduleNext(pollInterval_);
}

void PhyphoxSource::lost() {
    // Further failures leave the state at Disconnected. haveLast_ and lastTime_ are kept, so
    // polling goes on from the last time seen.
    if (state() == State::Connected || state() == State::Connecting)
        setState(State::Disconnected);
    scheduleNext(retryInterval());
}

void PhyphoxSource::recordingStarted() {
    if (controlMeasuring_)
        control("start");
}

void PhyphoxSource::recordingStopped() {
    if (controlMeasuring_)
        control("stop");
}

void PhyphoxSource::control(const char* command) {
    if (!active_)
        return;
    // Runs beside the polling with no handler, so the outcome of the command changes neither the
    // state nor the timer.
    request(QStringLiteral("/control?cmd=%1").arg(QLatin1String(command)), nullptr);
}

} // namespace sources::live
