// The dialog of "Messung live …": where the readings come from (a device on a USB port at a
// baud rate, or phyphox over the network at an address), which times count, and "Aufnehmen".
#pragma once

#include "sources/live/recording.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui::live {

/// What to record from: a location for sources::live::openSource ("/dev/ttyACM0", "COM3",
/// "http://192.168.1.23:8080"), the baud rate of a serial device, and which times count.
struct LiveChoice {
    QString location;
    int baud = 115200;
    sources::live::Recording::TimeBase timeBase = sources::live::Recording::TimeBase::Device;
};

/// The location of a port in the list: a Windows port by its name, elsewhere the device's path.
QString portLocation(const QString& portName);

class LiveDialog : public QDialog {
    Q_OBJECT

public:
    explicit LiveDialog(QWidget* parent = nullptr);

    /// The choice made; the address field's text for phyphox, the port chosen for a device.
    LiveChoice choice() const;

    QRadioButton* serialButton() const { return m_serial; }
    QRadioButton* phyphoxButton() const { return m_phyphox; }
    QComboBox* portBox() const { return m_ports; }
    QComboBox* baudBox() const { return m_baud; }
    QLineEdit* addressEdit() const { return m_address; }
    QRadioButton* deviceTimeButton() const { return m_deviceTime; }
    QRadioButton* clockTimeButton() const { return m_clockTime; }
    QPushButton* recordButton() const { return m_record; }

    /// Lists the ports anew, keeping the one chosen while it is there.
    void refreshPorts();

private:
    void updateEnabled();

    QRadioButton* m_serial = nullptr;
    QRadioButton* m_phyphox = nullptr;
    QComboBox* m_ports = nullptr;
    QLabel* m_noPorts = nullptr;
    QComboBox* m_baud = nullptr;
    QLineEdit* m_address = nullptr;
    QRadioButton* m_deviceTime = nullptr;
    QRadioButton* m_clockTime = nullptr;
    QPushButton* m_record = nullptr;
    QTimer m_refresh;
};

/// Shows the LiveDialog; the choice made, nullopt when cancelled.
std::optional<LiveChoice> showLiveDialog(QWidget* parent);

} // namespace ui::live
