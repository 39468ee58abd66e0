// A device on a serial port (USB CDC: /dev/ttyACM*, /dev/ttyUSB*; COM3 on Windows) printing one
// reading per line. When the port fails (the cable is pulled) the source closes it and tries the
// same port name again every retry interval until the device is back.
#pragma once

#include "sources/live/lineparser.h"
#include "sources/live/source.h"

#include <QList>
#include <QString>
#include <QTimer>

class QSerialPort;

namespace sources::live {

/// A port to offer: its name and a label naming the device ("Arduino Uno (ttyACM0)").
struct PortChoice {
    QString portName;
    QString label;
};

/// The ports of real devices (USB serial adapters and boards, Bluetooth serial links), not the
/// legacy ttyS* a PC lists by the dozen.
QList<PortChoice> availablePorts();

/// The label of a port in the list: the device's description, else its manufacturer, with the
/// port's name in brackets ("Arduino Uno (ttyACM0)"); the port's name alone without either.
QString portLabel(const QString& description, const QString& manufacturer, const QString& portName);
/// A port to offer: a USB device (it has a vendor id), or a name that only devices get (ttyACM*,
/// ttyUSB*, rfcomm*, cu.usb*, COM*).
bool isDevicePort(const QString& portName, bool hasVendorIdentifier);

class SerialSource : public Source {
    Q_OBJECT
public:
    /// portName: "ttyACM0", "/dev/ttyACM0" or any path to the device (a link too); baud: 9600 or
    /// 115200 as the device's sketch sets it.
    SerialSource(QString portName, int baud, QObject* parent = nullptr);
    ~SerialSource() override;

    bool open() override;
    void close() override;
    QString name() const override { return portName_; }
    bool deviceTimes() const override;
    QStringList temperatureNames() const override;

    int baudRate() const { return baud_; }
    const LineParser& parser() const { return parser_; }

private:
    bool openPort();
    void readAvailable();
    void portFailed();
    void retry();
    void deliver(ParseOutput output);

    QString portName_;
    int baud_;
    QSerialPort* port_ = nullptr;
    QTimer retryTimer_;
    LineParser parser_;
    bool sawTimes_ = false;
};

} // namespace sources::live
