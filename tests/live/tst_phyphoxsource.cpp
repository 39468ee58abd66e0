// phyphox played by a local web server that answers as the app does: /config with the buffers,
// /get with the values past a threshold (numbers as Android writes them, "8.6408853E1"), a new
// session, /control; it stops and comes back. The recording holds every value once.
#include "sources/live/phyphoxsource.h"
#include "sources/live/recording.h"
#include "tests/measured/messagecheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <charconv>
#include <cmath>

using sources::live::PhyphoxSource;
using sources::live::Recording;
using sources::live::Source;

namespace {

/// A number as the Android app writes it: a float's eight significant digits, "8.6408853E1",
/// "3.3E1", "0E0". The app compares the thresholds with the values it holds, not with these texts.
QByteArray androidNumber(double value) {
    // Ample room: the longest text here has a sign, eight digits, a point and an exponent.
    char buffer[64];
    // Precision 7 means seven digits after the point, eight in all. to_chars ignores the locale
    // and writes no terminating NUL, so the length comes from result.ptr.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 7);
    QByteArray text(buffer, result.ptr - buffer); // "8.6408853e+01"
    const qsizetype e = text.indexOf('e');
    QByteArray mantissa = text.left(e);
    // Stops once the point is gone, so digits before it are never cut: "3.3000000" becomes "3.3",
    // and "1.0000000" becomes "1".
    while (mantissa.contains('.') && (mantissa.endsWith('0') || mantissa.endsWith('.')))
        mantissa.chop(1);
    // A whole mantissa gets its ".0" back, so 80 reads "8.0E1"; zero stays "0E0".
    if (!mantissa.contains('.') && mantissa != "0" && mantissa != "-0")
        mantissa += ".0";
    // toInt drops the plus sign and the leading zero: "+01" becomes 1.
    const int exponent = text.mid(e + 1).toInt();
    return mantissa + 'E' + QByteArray::number(exponent);
}

/// The value the client reads from the app's text.
double shown(double value) {
    // The round trip loses digits: 1.75000004 is written "1.75E0" and comes back as 1.75. Expected
    // values have to pass through here to match exactly.
    return androidNumber(value).toDouble();
}

// Serves one request per connection, from accept() through answer() to get(), on the same thread
// as the source under test. The tests change the public fields between event loop runs, and the
// next request sees the new state.
class FakePhone : public QObject {
public:
    // Paired with temps by index; add() and clear() keep both equally long, which get() relies on
    // when it selects temperatures by time.
    QList<double> times; ///< s, as the app holds them
    QList<double> temps; ///< °C
    // Sent with each /get answer; a changed value tells the source that the times start again.
    QByteArray session = "a1b2c3";
    QStringList controls;
    // Request targets as received, still percent-encoded, so that a test can check the encoding.
    // Requests that arrive while mute is set are not listed.
    QStringList targets;
    // Holds for one /get only, which resets it.
    bool fullNext = false;
    bool mute = false; ///< takes requests but answers none (a phone gone out of reach)
    // 0 lets the system choose a free port. listen() stores the choice, so after stop() the phone
    // comes back at the same address.
    quint16 port = 0;

    bool listen() {
        // listen() runs again after stop(); the unique connection keeps accept() from being called
        // twice for each signal.
        connect(&server_, &QTcpServer::newConnection, this, &FakePhone::accept,
                Qt::UniqueConnection);
        if (!server_.listen(QHostAddress::LocalHost, port))
            return false;
        port = server_.serverPort();
        return true;
    }
    /// The app goes to the background: no more answers, open connections dropped.
    void stop() {
        server_.close();
        // Pending connections are children of the server, and closing it only ends the listening.
        // abort() drops them without sending what is left, and their disconnected signal then
        // leads to deleteLater.
        for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
            socket->abort();
    }
    void add(double time, double celsius) {
        times << time;
        temps << celsius;
    }
    /// "clear": the buffers empty, the time starts at 0; the next /get answers in full.
    void clear() {
        times.clear();
        temps.clear();
        fullNext = true;
    }
    // Without a scheme and with a trailing slash, so the source has to normalize it first.
    QString address() const { return QStringLiteral("127.0.0.1:%1/").arg(port); }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // The socket is the context object, so the lambda goes away together with it.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket* socket) {
        // A request may arrive in several parts; they are collected per socket until the blank
        // line that ends the HTTP header.
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The second word of "GET /config HTTP/1.1". It is copied out before remove(), after which
        // the reference to the request is no longer valid.
        const QByteArray target = request.split(' ').value(1);
        pending_.remove(socket);
        // The connection stays open without an answer, so the client runs into its timeout instead
        // of seeing an error.
        if (mute)
            return;
        targets << QString::fromLatin1(target);
        int status = 200;
        QByteArray body;
        if (target.contains('|')) {
            status = 400; // a raw '|' is refused
        } else if (target == "/config") {
            // The inputs entry ties the temperature sensor to its buffers, "t" for the time and
            // "x" for the value. The delimiter j is needed because the text itself contains )"
            // after "Time (s)", which would end a plain raw string.
            body =
                R"j({"crc32":"1a2b3c4d","title":"Temperature","localTitle":"Temperatur","category":"Raw Sensors",)j"
                R"j("buffers":[{"name":"temp_time","size":0},{"name":"temp","size":0}],)j"
                R"j("inputs":[{"source":"temperature","outputs":[{"t":"temp_time"},{"x":"temp"}]}],)j"
                R"j("export":[{"set":"Temperature","sources":[{"label":"Time (s)","buffer":"temp_time"},)j"
                R"j({"label":"Temperature (°C)","buffer":"temp"}]}]})j";
        } else if (target.startsWith("/control?cmd=")) {
            // 13 is the length of "/control?cmd=", which leaves just the command, such as "start".
            controls << QString::fromLatin1(target.mid(13));
            body = R"({"result": true})";
        } else if (target.startsWith("/get?")) {
            status = get(target.mid(5), body);
        } else {
            body = "<html></html>";
        }
        const QByteArray reason = status == 200   ? "OK"
                                  : status == 400 ? "Bad Request"
                                                  : "Internal Server Error";
        // Content-Length counts bytes, not characters: the "°" in the configuration takes two.
        socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the written bytes have gone out, unlike abort().
        socket->disconnectFromHost();
    }

    int get(const QByteArray& query, QByteArray& body) {
        // Read and reset before the loop, so that the one answer gives both buffers in full and
        // the next one goes by its thresholds again.
        const bool full = fullNext;
        fullNext = false;
        QByteArray buffers;
        for (const QByteArray& pair : query.split('&')) {
            // The query is split before it is decoded, so an encoded "&" or "=" inside a name
            // would not break up a pair.
            const QByteArray name = QByteArray::fromPercentEncoding(pair.left(pair.indexOf('=')));
            const QByteArray value =
                QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
            const QList<double>* buffer = name == "temp_time" ? &times
                                          : name == "temp"    ? &temps
                                                              : nullptr;
            if (!buffer)
                continue;
            QList<qsizetype> indices;
            if (value == "full" || full) {
                for (qsizetype i = 0; i < buffer->size(); ++i)
                    indices << i;
            } else if (value.isEmpty()) {
                // A name without a value asks for the newest entry alone.
                if (!buffer->isEmpty())
                    indices << buffer->size() - 1;
            } else {
                // "1.75|temp_time" for temp means the temperatures whose time lies past 1.75.
                // Without the second part the buffer is compared with itself.
                const QList<QByteArray> parts = value.split('|');
                bool ok = false;
                const double threshold = parts[0].toDouble(&ok);
                if (!ok)
                    return 500;
                const QList<double>* reference = buffer;
                if (parts.size() > 1)
                    reference = parts[1] == "temp_time" ? &times
                                : parts[1] == "temp"    ? &temps
                                                        : nullptr;
                if (!reference)
                    return 500;
                // Compares the held values, not their texts: 1.75000004 is above 1.75 and is sent
                // again each time. Both sizes bound the index because it serves reference and
                // buffer alike.
                for (qsizetype i = 0; i < reference->size() && i < buffer->size(); ++i)
                    if ((*reference)[i] > threshold)
                        indices << i;
            }
            QByteArrayList numbers;
            for (const qsizetype i : indices)
                numbers << androidNumber((*buffer)[i]);
            if (!buffers.isEmpty())
                buffers += ",\n";
            buffers += "\"" + name + "\":{\"size\":0,\"updateMode\":\"partial\", \"buffer\":[" +
                       numbers.join(',') + "]}";
        }
        body = "{\"buffer\":{\n" + buffers + "\n},\n\"status\":{\n\"session\":\"" + session +
               "\", \"measuring\":true, \"timedRun\":false, \"countDown\":0\n}\n}\n";
        return 200;
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

// The first argument of each recorded signal is the message; the helper turns it into the text a
// user would read, with its values filled in.
QStringList texts(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << messagecheck::filled(args.at(0).value<model::measured::Message>());
    return out;
}

} // namespace

class TestPhyphoxSource : public QObject {
    Q_OBJECT
private slots:
    void addressAsTyped_data();
    void addressAsTyped();
    void everyValueOnceThroughStopsAndSessions();
    void unansweredRequestsTimeOut();
    void experimentWithoutTemperatureIsRefused();
};

void TestPhyphoxSource::addressAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("url");
    QTest::newRow("as shown") << QStringLiteral("http://192.168.1.23:8080")
                              << QStringLiteral("http://192.168.1.23:8080");
    QTest::newRow("trailing slash") << QStringLiteral("http://192.168.1.23:8080/")
                                    << QStringLiteral("http://192.168.1.23:8080");
    // The blanks around the address are dropped as well as the scheme being added.
    QTest::newRow("without http") << QStringLiteral(" 192.168.1.23:8080 ")
                                  << QStringLiteral("http://192.168.1.23:8080");
    QTest::newRow("host name, port 80")
        << QStringLiteral("handy.local") << QStringLiteral("http://handy.local");
}

void TestPhyphoxSource::addressAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, url);
    QCOMPARE(PhyphoxSource::normalizedAddress(typed).toString(), url);
}

void TestPhyphoxSource::everyValueOnceThroughStopsAndSessions() {
    FakePhone phone;
    QVERIFY(phone.listen());
    phone.add(0.25, 86.408853);
    phone.add(0.75, 86.266091);
    phone.add(1.25, 86.1);

    PhyphoxSource source(phone.address());
    // Short intervals let many polls fit into the 3000 ms each wait below allows, while the
    // timeout is long enough not to strike a phone that answers.
    source.setPollInterval(10);
    source.setRetryInterval(20);
    source.setTimeout(1000);
    Recording recording;
    recording.setSource(&source);
    // Set up before the source opens, so the list compared at the end holds every message.
    QSignalSpy messages(&recording, &Recording::message);
    QVERIFY(source.open());
    recording.start();
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{3}, 3000);
    QCOMPARE(source.timeBuffer(), QStringLiteral("temp_time"));
    QCOMPARE(source.temperatureBuffer(), QStringLiteral("temp"));
    QTRY_COMPARE_WITH_TIMEOUT(phone.controls, QStringList{QStringLiteral("start")}, 3000);

    // The app writes times with eight digits: 1.75000004 s as "1.75E0", below the value it
    // holds, so it sends that value again past the threshold; the source takes it once.
    phone.add(1.75000004, 85.9);
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{4}, 3000);
    // Waits for more than three further requests, each of which can bring the last value again,
    // before checking that the count is still 4.
    const qsizetype polls = phone.targets.size();
    QTRY_VERIFY_WITH_TIMEOUT(phone.targets.size() > polls + 3, 3000);
    QCOMPARE(recording.readingCount(), std::size_t{4});
    phone.add(2.25, 85.8);
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{5}, 3000);

    // The phone leaves the network; meanwhile it measures on.
    phone.stop();
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), Source::State::Disconnected, 3000);
    phone.add(2.75, 85.7);
    phone.add(3.25, 85.6);
    phone.add(3.75, 85.5);
    // The same port as before. The source gets only the three values added in the meantime: 5 + 3
    // = 8 readings.
    QVERIFY(phone.listen());
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{8}, 3000);
    QCOMPARE(source.state(), Source::State::Connected);

    // A new session of the app's server: its times start again.
    phone.session = "d4e5f6";
    phone.times.clear();
    phone.temps.clear();
    phone.add(0.5, 85.0);
    phone.add(1.0, 84.9);
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{10}, 3000);

    // "clear" in the app: the same session, the time from 0 again, the next answer in full.
    phone.clear();
    phone.add(0.125, 84.0);
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{11}, 3000);
    phone.add(0.625, 83.5);
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{12}, 3000);

    recording.stop();
    // The stop command travels as a request of its own, so it has to arrive before the source is
    // closed.
    QTRY_COMPARE_WITH_TIMEOUT(phone.controls,
                              (QStringList{QStringLiteral("start"), QStringLiteral("stop")}), 3000);
    source.close();

    // Every value once, in order; the times continue after each restart.
    std::vector<double> minutes;
    // The vectors are compared exactly, so the steps are those of the recording: each time is
    // divided by 60 first and then subtracted. (s - origin) / 60 could differ in the last bit.
    const auto first = [&](double s, double origin) {
        return shown(s) / 60.0 - shown(origin) / 60.0;
    };
    for (const double s : {0.25, 0.75, 1.25, 1.75000004, 2.25, 2.75, 3.25, 3.75})
        minutes.push_back(first(s, 0.25));
    // 3.75 s - 0.25 s = 3.5 s, about 0.058 minutes. The times of the next session are added to
    // this as they are, without taking off their own first value.
    const double afterFirst = minutes.back();
    minutes.push_back(afterFirst + shown(0.5) / 60.0);
    minutes.push_back(afterFirst + shown(1.0) / 60.0);
    const double afterSecond = minutes.back();
    minutes.push_back(afterSecond + shown(0.125) / 60.0);
    minutes.push_back(afterSecond + shown(0.625) / 60.0);
    std::vector<double> celsius;
    for (const double c :
         {86.408853, 86.266091, 86.1, 85.9, 85.8, 85.7, 85.6, 85.5, 85.0, 84.9, 84.0, 83.5})
        celsius.push_back(shown(c));
    // Neither the lost connection nor the two restarts begin a new series.
    QCOMPARE(recording.series().size(), std::size_t{1});
    QCOMPARE(recording.series()[0].minutes, minutes);
    QCOMPARE(recording.series()[0].celsius, celsius);
    QCOMPARE(recording.series()[0].name, std::string("Temperatur"));

    // The polls asked for what is past the last time, the bar encoded; the app never refused one.
    QVERIFY(phone.targets.contains(QStringLiteral("/get?temp_time=full&temp=full")));
    // The threshold is 1.75 and not 1.75000004, because the source knows the time only from the
    // text it was sent.
    QVERIFY(phone.targets.contains(QStringLiteral("/get?temp_time=1.75&temp=1.75%7Ctemp_time")));
    QVERIFY(phone.targets.contains(QStringLiteral("/get?temp_time=2.25&temp=2.25%7Ctemp_time")));
    // The rounded times follow from the values above: 2 s are 0.033 minutes, shown as 0, while the
    // restarts come at about 0.058 and 0.075, both shown as 0,1. The count of 5 is that at the
    // moment of the loss.
    QCOMPARE(texts(messages),
             (QStringList{
                 QStringLiteral("Verbindung getrennt – 5 Messwerte bis 0 min bleiben erhalten"),
                 QStringLiteral("Verbindung wieder da"),
                 QStringLiteral("Neue Messung der Quelle; die Zeiten laufen ab 0,1 min weiter."),
                 QStringLiteral("Neue Messung der Quelle; die Zeiten laufen ab 0,1 min weiter.")}));
}

void TestPhyphoxSource::unansweredRequestsTimeOut() {
    FakePhone phone;
    QVERIFY(phone.listen());
    phone.add(0.5, 80.0);
    // The second argument turns off control of the app's measurement, which the last check of this
    // test relies on.
    PhyphoxSource source(phone.address(), false);
    source.setPollInterval(10);
    source.setRetryInterval(20);
    // Short, so that the silent phone is noticed soon, yet well above the time a local answer
    // takes.
    source.setTimeout(100);
    Recording recording;
    recording.setSource(&source);
    QVERIFY(source.open());
    recording.start();
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{1}, 3000);
    // The phone keeps the connection but answers nothing: after the timeout the source says the
    // connection is lost, and asks again until the phone answers.
    phone.mute = true;
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), Source::State::Disconnected, 3000);
    // Added while the phone is silent: the source has to fetch them later by its old threshold,
    // without taking 80.0 a second time.
    phone.add(1.0, 79.5);
    phone.add(1.5, 79.0);
    phone.mute = false;
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{3}, 3000);
    QCOMPARE(source.state(), Source::State::Connected);
    QCOMPARE(recording.series()[0].celsius, (std::vector<double>{80.0, 79.5, 79.0}));
    // Same order of operations as in the recording, since the comparison is exact; the first time,
    // 0.5 s, is the origin.
    QCOMPARE(recording.series()[0].minutes,
             (std::vector<double>{0.0, 1.0 / 60.0 - 0.5 / 60.0, 1.5 / 60.0 - 0.5 / 60.0}));
    // Without control the app's measurement is left alone.
    recording.stop();
    QVERIFY(phone.controls.isEmpty());
}

void TestPhyphoxSource::experimentWithoutTemperatureIsRefused() {
    // A plain server of its own, since FakePhone's configuration always has a temperature. It
    // sends this one configuration whatever is asked.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray body =
                R"({"title":"Acceleration","buffers":[{"name":"acc_time","size":0},{"name":"accX","size":0}],)"
                R"("inputs":[{"source":"accelerometer","outputs":[{"x":"accX"},{"t":"acc_time"}]}]})";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    PhyphoxSource source(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    // Watches the source itself, as no recording takes part; it is set up before open() so that
    // the problem cannot be missed.
    QSignalSpy problems(&source, &Source::problem);
    QVERIFY(source.open());
    QVERIFY(problems.wait(3000));
    QCOMPARE(texts(problems), QStringList{QStringLiteral(
                                  "Das Experiment „Acceleration“ in phyphox misst keine "
                                  "Temperatur. Bitte in der App ein Experiment mit Temperatur "
                                  "wählen.")});
    // Closed and not Disconnected: a refused experiment ends the source instead of counting as a
    // lost connection.
    QCOMPARE(source.state(), Source::State::Closed);
}

// Sockets and timers need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPhyphoxSource)
#include "tst_phyphoxsource.moc"
