/*
 * Reads a serial port and turns its bytes into readings by way of the line parser. open() tries
 * the port once; from then on readyRead drives readAvailable(), which feeds the parser and lets
 * deliver() send the results on. An error on the open port leads to portFailed(), which drops the
 * port and starts a timer whose retry() opens a fresh one. port_ is set only while a port is open,
 * and the handlers rely on that.
 */
#include "sources/live/serialsource.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace sources::live {

namespace {

using model::measured::literal;
using model::measured::message;

} // namespace

bool isDevicePort(const QString& portName, bool hasVendorIdentifier) {
    static const QStringList prefixes{QStringLiteral("ttyACM"),  QStringLiteral("ttyUSB"),
                                      QStringLiteral("rfcomm"),  QStringLiteral("cu.usb"),
                                      QStringLiteral("tty.usb"), QStringLiteral("COM")};
    // A vendor identifier is enough under any name; without one the prefix decides, so "ttyUSB0"
    // is offered and "ttyS0" is not.
    return hasVendorIdentifier ||
           std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& p) { return portName.startsWith(p); });
}

QString portLabel(const QString& description, const QString& manufacturer,
                  const QString& portName) {
    QString device = description.trimmed();
    if (device.isEmpty())
        device = manufacturer.trimmed();
    // Both values are filled in by one arg() call, so a "%2" inside a device's description is not
    // taken for a placeholder.
    return device.isEmpty() ? portName : QStringLiteral("%1 (%2)").arg(device, portName);
}

QList<PortChoice> availablePorts() {
    QList<PortChoice> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (isDevicePort(info.portName(), info.hasVendorIdentifier()))
            ports.append({info.portName(),
                          portLabel(info.description(), info.manufacturer(), info.portName())});
    }
    return ports;
}

SerialSource::SerialSource(QString portName, int baud, QObject* parent)
    : Source(parent)
    , portName_(std::move(portName))
    , baud_(baud) {
    // Single shot, so that a new attempt is scheduled only after the previous one has failed.
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &SerialSource::retry);
}

SerialSource::~SerialSource() {
    close();
}

// False until the first reading with a device time has been delivered, and true from then on.
bool SerialSource::deviceTimes() const {
    return sawTimes_;
}

QStringList SerialSource::temperatureNames() const {
    QStringList names;
    for (const std::string& name : parser_.temperatureNames())
        names.append(QString::fromStdString(name));
    return names;
}

bool SerialSource::open() {
    // Closing first makes open() usable on a source that is already open or still retrying.
    close();
    parser_.reset();
    setState(State::Connecting);
    if (!openPort()) {
        // A failed first attempt is final and starts no retry; the reason is in lastError(), set
        // by openPort().
        setState(State::Closed);
        return false;
    }
    setState(State::Connected);
    return true;
}

void SerialSource::close() {
    retryTimer_.stop();
    if (port_) {
        // Disconnected before closing, so that nothing the port still signals gets back here.
        // deleteLater() allows closing from within a handler of the port's own signals.
        port_->disconnect(this);
        port_->close();
        port_->deleteLater();
        port_ = nullptr;
    }
    setState(State::Closed);
}

bool SerialSource::openPort() {
    auto* port = new QSerialPort(this);
    // A path to the device (a link too) is opened as it is; a bare name lives in /dev.
    port->setPortName(portName_);
    port->setBaudRate(baud_);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadOnly)) {
        // The error text has to be taken from the port before it is deleted.
        setLastError(message(
            BRAUNTRUNK_TR_NOOP("sources::live::Messages", "%1 lässt sich nicht öffnen: %2"),
            {literal(portName_.toStdString()), literal(port->errorString().toStdString())}));
        delete port;
        return false;
    }
    port_ = port;
    // Connected only after opening succeeded, so a failed attempt is reported by the return value
    // and does not run portFailed().
    connect(port_, &QSerialPort::readyRead, this, &SerialSource::readAvailable);
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
            portFailed();
    });
    return true;
}

void SerialSource::readAvailable() {
    if (!port_)
        return;
    const QByteArray bytes = port_->readAll();
    deliver(
        parser_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void SerialSource::deliver(ParseOutput output) {
    // Names go out before the readings, so that receivers can know the columns when the values
    // come.
    if (output.headerChanged)
        emit temperatureNamesChanged();
    for (const LineProblem& p : output.problems)
        emit problem(p.message);
    if (output.readings.empty())
        return;
    QList<Reading> readings;
    readings.reserve(static_cast<qsizetype>(output.readings.size()));
    for (Reading& reading : output.readings) {
        // Updated before readingsArrived(), so that deviceTimes() is already right for its
        // receivers.
        sawTimes_ = sawTimes_ || reading.deviceMinutes.has_value();
        readings.append(std::move(reading));
    }
    emit readingsArrived(readings);
}

void SerialSource::portFailed() {
    if (!port_)
        return;
    // What arrived before the failure still counts; a line cut off by it is no reading.
    readAvailable();
    // Otherwise the rest would run into the first line after reconnecting: "21" followed by "22.5"
    // would read as "2122.5".
    parser_.dropPartialLine();
    port_->disconnect(this);
    port_->close();
    port_->deleteLater();
    port_ = nullptr;
    setState(State::Disconnected);
    retryTimer_.start(retryInterval());
}

// The state stays Disconnected through failed attempts, so the loss is signalled once. The parser
// is not reset here, unlike in open().
void SerialSource::retry() {
    if (openPort())
        setState(State::Connected);
    else
        retryTimer_.start(retryInterval());
}

} // namespace sources::live
