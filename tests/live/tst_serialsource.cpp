// A serial device played through a pseudo-terminal: the test writes a device's output into the
// master side, the SerialSource reads the slave side through a link, which the test points at a
// new pseudo-terminal when the "device" comes back (a new one cannot have the old one's name).
#include "sources/live/recording.h"
#include "sources/live/serialsource.h"
#include "tests/measured/messagecheck.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using sources::live::Recording;
using sources::live::SerialSource;
using sources::live::Source;

namespace {

/// A pseudo-terminal whose slave the link names.
class FakeDevice {
public:
    // Stores the path only; there is no terminal and no link until plugIn().
    explicit FakeDevice(QString link)
        : link_(std::move(link)) {}
    // Closes the descriptors still open. The link stays behind and goes with the temporary
    // directory of the test.
    ~FakeDevice() { unplug(); }

    /// A new pseudo-terminal, the link pointing at its slave.
    bool plugIn() {
        // Closes the descriptors of an earlier terminal, which would otherwise be lost when
        // openpty() sets new ones.
        unplug();
        char name[256] = {};
        // openpty() opens both sides and writes the path of the slave into name. Its result is 0
        // on success.
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return false;
        // QFile::link() does not replace an existing file, so the old link has to go first. On the
        // first call there is none and the removal does nothing.
        QFile::remove(link_);
        return QFile::link(QString::fromLocal8Bit(name), link_);
    }
    /// The master closes: the slave's reader sees the line hang up, as when a cable is pulled.
    void unplug() {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
        // Marks both sides as closed. A second unplug(), as from the destructor, then cannot close
        // a number the system has given to something else meanwhile.
        master_ = slave_ = -1;
    }
    /// Lets the source hold the slave alone, so that closing the master hangs it up.
    void releaseSlave() {
        // Call it once the source is connected, as the tests do after each plugIn(). From then on
        // unplug() has only the master left to close.
        if (slave_ >= 0)
            ::close(slave_);
        slave_ = -1;
    }
    // Sends bytes as the device would and expects the system to take them in one write. QVERIFY
    // leaves only this function when it fails: the test is marked as failed, but its caller goes
    // on.
    void print(const QByteArray& bytes) {
        QVERIFY(::write(master_, bytes.constData(), static_cast<std::size_t>(bytes.size())) ==
                bytes.size());
    }

private:
    QString link_;
    // -1 stands for no open descriptor.
    int master_ = -1;
    int slave_ = -1;
};

// The texts of the caught messages in the order they were sent.
QStringList texts(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << messagecheck::filled(args.at(0).value<model::measured::Message>());
    return out;
}

} // namespace

// The first two tests play a device, the others need none. A test that uses a path makes its own
// temporary directory, so no link is shared.
class TestSerialSource : public QObject {
    Q_OBJECT
private slots:
    void temperaturesGarbagePauseDisconnectReconnect();
    void headerDecimalCommasAndADeviceReset();
    void portThatCannotOpenSaysWhy();
    void portsAreNamedByTheirDevice_data();
    void portsAreNamedByTheirDevice();
    void openSourceTellsPortsFromAddresses_data();
    void openSourceTellsPortsFromAddresses();
};

// Plays one device through a whole recording: good lines, an unreadable one, one in pieces, a
// pause, a pulled cable and the return. The times come from a clock the test sets by hand.
void TestSerialSource::temperaturesGarbagePauseDisconnectReconnect() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyACM0"));
    FakeDevice device(link);
    QVERIFY(device.plugIn());

    SerialSource source(link, 115200);
    // A short interval, so that the source can try often within the 2000 ms the checks below wait
    // for it.
    source.setRetryInterval(20);
    std::int64_t now = 0;
    Recording recording;
    recording.setClock([&] { return now; });
    recording.setTimeBase(Recording::TimeBase::Clock);
    recording.setSource(&source);
    QSignalSpy messages(&recording, &Recording::message);
    // Created before open(), so that the first step to Connecting is caught too.
    QSignalSpy states(&source, &Source::stateChanged);
    QSignalSpy arrived(&source, &Source::readingsArrived);
    QVERIFY(source.open());
    QCOMPARE(source.state(), Source::State::Connected);
    device.releaseSlave();
    recording.start();

    // The clock is set before the line is written, because the reading gets its time when it
    // arrives. Waiting for the count before the next change of now keeps a late reading from
    // getting a wrong time.
    now = 1000;
    device.print("21.5\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{1}, 2000);
    now = 2000;
    // The unreadable line gives a message and no reading, so the count rises by one for two lines.
    // The other line uses a decimal comma where the one before used a point.
    device.print("ERROR\r\n22,0\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{2}, 2000);
    // Two seconds without data, then a line in two pieces.
    now = 4000;
    // Whether the pieces arrive together or apart, they must give 22.5 and not the two readings 22
    // and 5: a line counts once its end has come.
    device.print("22.");
    device.print("5\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{3}, 2000);

    // A reading while the recording pauses is left out.
    recording.pause();
    arrived.clear();
    device.print("99\r\n");
    // The count must stay the same, so it cannot show when the line has been read; the signal of
    // the source does. Resuming before that could let the 99 into the recording.
    QVERIFY(arrived.wait(2000));
    recording.resume();
    QCOMPARE(recording.readingCount(), std::size_t{3});

    // The cable is pulled: the port fails, the source says so and tries again.
    device.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), Source::State::Disconnected, 2000);
    // The device is back (at a new pseudo-terminal behind the same name).
    QVERIFY(device.plugIn());
    // The test does not open the source again: it finds the device by its own tries, at the same
    // path but behind a new terminal.
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), Source::State::Connected, 2000);
    device.releaseSlave();
    now = 10000;
    // A bare line feed ends a line as well as CR LF does.
    device.print("23\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{4}, 2000);

    QCOMPARE(recording.series().size(), std::size_t{1});
    // The clock gives milliseconds since the start at 0: 1000 is 1/60 min and 10000 is 10/60 min.
    // The first reading is not moved to 0, unlike with device times.
    QCOMPARE(recording.series()[0].minutes,
             (std::vector<double>{1 / 60.0, 2 / 60.0, 4 / 60.0, 10 / 60.0}));
    QCOMPARE(recording.series()[0].celsius, (std::vector<double>{21.5, 22.0, 22.5, 23.0}));
    QCOMPARE(texts(messages),
             (QStringList{QStringLiteral("Zeile 2 unlesbar: „ERROR“"),
                          QStringLiteral("Verbindung getrennt – 3 Messwerte bis 0,1 min "
                                         "bleiben erhalten"),
                          QStringLiteral("Verbindung wieder da")}));
    QList<Source::State> seen;
    for (const QList<QVariant>& args : states)
        seen << args.at(0).value<Source::State>();
    // On its return the source goes straight from Disconnected to Connected, and tries without
    // success in between announce no state.
    QCOMPARE(seen, (QList<Source::State>{Source::State::Connecting, Source::State::Connected,
                                         Source::State::Disconnected, Source::State::Connected}));
}

// The device sends a header and its own times in seconds. After the cable is pulled it counts from
// 0 again, and the recording has to carry on from its last time.
void TestSerialSource::headerDecimalCommasAndADeviceReset() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    FakeDevice device(link);
    QVERIFY(device.plugIn());

    SerialSource source(link, 9600);
    source.setRetryInterval(20);
    Recording recording;
    // The clock stands still, so times that advance can come only from the device.
    recording.setClock([] { return std::int64_t{0}; });
    recording.setSource(&source);
    QSignalSpy messages(&recording, &Recording::message);
    QSignalSpy names(&source, &Source::temperatureNamesChanged);
    QVERIFY(source.open());
    device.releaseSlave();
    recording.start();

    device.print("Zeit (s);Kaffee (°C);Raum (°C)\r\n");
    // With semicolons between the columns the comma is the decimal sign. 120 s is the first time
    // and becomes 0; 150 s is 30 s later and becomes 0.5 min.
    device.print("120;80,5;21\r\n150;79,75;21,5\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{2}, 2000);
    QCOMPARE(names.size(), 1);
    // The names come without their units.
    QCOMPARE(source.temperatureNames(),
             (QStringList{QStringLiteral("Kaffee"), QStringLiteral("Raum")}));
    QVERIFY(source.deviceTimes());
    // Both lines count as readings though Kaffee gets no value from either: the first leaves the
    // field empty, the second is below absolute zero. Raum keeps its 22 in both.
    device.print("180;;22\r\n210;-300;22\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{4}, 2000);

    // Unplugged and plugged in again: the board restarts, prints its header and counts from 0.
    device.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), Source::State::Disconnected, 2000);
    QVERIFY(device.plugIn());
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), Source::State::Connected, 2000);
    device.releaseSlave();
    // The repeated header must not become a reading or a problem: the count rises by two for three
    // lines, and the messages below hold nothing about it.
    device.print("Zeit (s);Kaffee (°C);Raum (°C)\r\n0;78;22\r\n30;77,5;22\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(recording.readingCount(), std::size_t{6}, 2000);

    QCOMPARE(recording.series().size(), std::size_t{2});
    QCOMPARE(recording.series()[0].name, std::string("Kaffee"));
    QCOMPARE(recording.series()[1].name, std::string("Raum"));
    // Kaffee has no points at 1.0 and 1.5 from before the loss. Its 1.5 is the 78 sent at 0 s
    // after the restart, and 30 s later is 2.0.
    QCOMPARE(recording.series()[0].minutes, (std::vector<double>{0, 0.5, 1.5, 2.0}));
    QCOMPARE(recording.series()[0].celsius, (std::vector<double>{80.5, 79.75, 78, 77.5}));
    // Raum holds 1.5 twice: 210 s before the loss, and 0 s after the restart, which continues at
    // the last time.
    QCOMPARE(recording.series()[1].minutes, (std::vector<double>{0, 0.5, 1, 1.5, 1.5, 2.0}));
    QCOMPARE(recording.series()[1].celsius, (std::vector<double>{21, 21.5, 22, 22, 22, 22}));
    // The return of the connection is reported first. The new count shows only when the first
    // reading with a smaller time arrives, so its message comes last.
    QCOMPARE(texts(messages),
             (QStringList{
                 QStringLiteral(
                     "Zeile 5: -300 °C liegt unter dem absoluten Nullpunkt; der Wert bleibt weg."),
                 QStringLiteral("Verbindung getrennt – 4 Messwerte bis 1,5 min bleiben erhalten"),
                 QStringLiteral("Verbindung wieder da"),
                 QStringLiteral(
                     "Das Gerät zählt die Zeit von vorn; die Zeiten laufen ab 1,5 min weiter.")}));
}

// The temporary directory is empty, so there is nothing at the path. A first open() that fails
// leaves the source Closed and not Disconnected, the state in which it tries again.
void TestSerialSource::portThatCannotOpenSaysWhy() {
    QTemporaryDir dir;
    SerialSource source(dir.filePath(QStringLiteral("ttyACM9")), 115200);
    QVERIFY(!source.open());
    QCOMPARE(source.state(), Source::State::Closed);
    QCOMPARE(messagecheck::flaw(source.lastError()), QString());
    // Only the beginning is compared; the reason after the colon is left open.
    QVERIFY(messagecheck::filled(source.lastError())
                .startsWith(dir.filePath(QStringLiteral("ttyACM9")) +
                            QStringLiteral(" lässt sich nicht öffnen: ")));
}

// The label takes the description, else the manufacturer, else the port name alone. Where there is
// a text for the device, the port name follows in brackets.
void TestSerialSource::portsAreNamedByTheirDevice_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("offered");
    QTest::newRow("board") << QStringLiteral("Arduino Uno")
                           << QStringLiteral("Arduino (www.arduino.cc)")
                           << QStringLiteral("ttyACM0") << true
                           << QStringLiteral("Arduino Uno (ttyACM0)") << true;
    QTest::newRow("manufacturer only")
        << QString() << QStringLiteral("FTDI") << QStringLiteral("ttyUSB1") << true
        << QStringLiteral("FTDI (ttyUSB1)") << true;
    // A description of nothing but blanks counts as none.
    QTest::newRow("nothing known") << QStringLiteral("  ") << QString() << QStringLiteral("ttyACM2")
                                   << false << QStringLiteral("ttyACM2") << true;
    QTest::newRow("Bluetooth link") << QString() << QString() << QStringLiteral("rfcomm0") << false
                                    << QStringLiteral("rfcomm0") << true;
    // Without a vendor a ttyS port is not offered, whereas the ttyACM and rfcomm rows above are
    // offered without one.
    QTest::newRow("legacy port") << QString() << QString() << QStringLiteral("ttyS4") << false
                                 << QStringLiteral("ttyS4") << false;
}

void TestSerialSource::portsAreNamedByTheirDevice() {
    QFETCH(QString, description);
    QFETCH(QString, manufacturer);
    QFETCH(QString, portName);
    QFETCH(bool, vendor);
    QFETCH(QString, label);
    QFETCH(bool, offered);
    QCOMPARE(sources::live::portLabel(description, manufacturer, portName), label);
    QCOMPARE(sources::live::isDevicePort(portName, vendor), offered);
}

// An empty kind means that the location is neither a port nor an address, so an error is expected.
void TestSerialSource::openSourceTellsPortsFromAddresses_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("kind");
    QTest::newRow("device path") << QStringLiteral("/dev/ttyACM0") << QStringLiteral("serial");
    QTest::newRow("Windows port") << QStringLiteral("COM3") << QStringLiteral("serial");
    QTest::newRow("address") << QStringLiteral("http://192.168.1.23:8080")
                             << QStringLiteral("phyphox");
    QTest::newRow("address without http")
        << QStringLiteral("192.168.1.23:8080/") << QStringLiteral("phyphox");
    QTest::newRow("a word") << QStringLiteral("Kaffee") << QString();
    // A dot alone does not make an address.
    QTest::newRow("a file name") << QStringLiteral("messung.csv") << QString();
}

void TestSerialSource::openSourceTellsPortsFromAddresses() {
    QFETCH(QString, location);
    QFETCH(QString, kind);
    // No such port or host has to exist for this test: it looks at the kind of source chosen and
    // at its settings.
    const sources::live::OpenedSource opened = sources::live::openSource(location, 9600);
    if (kind.isEmpty()) {
        QVERIFY(!opened.source);
        QCOMPARE(messagecheck::flaw(opened.error), QString());
        QVERIFY(messagecheck::filled(opened.error)
                    .startsWith(QStringLiteral("„%1“ ist weder").arg(location)));
        // Needed because an empty kind would otherwise run into the checks of a source that is
        // null here.
        return;
    }
    QVERIFY(opened.error.empty());
    QVERIFY(opened.source);
    // The returned pointer has the type of the base class, so the cast tells which source was
    // made.
    if (kind == QLatin1String("serial")) {
        auto* serial = qobject_cast<SerialSource*>(opened.source.get());
        QVERIFY(serial);
        QCOMPARE(serial->name(), location);
        QCOMPARE(serial->baudRate(), 9600);
    } else {
        // Checked by exclusion and by the name, without naming the other class.
        QVERIFY(!qobject_cast<SerialSource*>(opened.source.get()));
        QCOMPARE(opened.source->name(), QStringLiteral("http://192.168.1.23:8080"));
    }
}

// A core application is needed for the event loop, which QTRY_COMPARE_WITH_TIMEOUT and
// QSignalSpy::wait() run while they wait.
QTEST_GUILESS_MAIN(TestSerialSource)
#include "tst_serialsource.moc"
