/*
 * Lets the user pick where a live recording comes from and which clock times its readings, and
 * hands the answer back as a LiveChoice. showLiveDialog runs the dialog modally and reads choice()
 * once it is accepted. While the dialog exists, a timer keeps the port list in step with the
 * devices attached. Changes of source, port or address all end in updateEnabled, which permits
 * recording only when the chosen source has a port or a non-blank address; choice() relies on this
 * and checks nothing itself.
 */
#include "ui/live/livedialog.h"

#include "sources/live/serialsource.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ui::live {

// Names that start with a slash and COM followed by one to three digits, in either case, pass
// unchanged; all others get the device folder in front. So "com3" stays "com3", while "ttyUSB0"
// becomes "/dev/ttyUSB0".
QString portLocation(const QString& portName) {
    static const QRegularExpression windowsPort(QStringLiteral("^COM[0-9]{1,3}$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (portName.startsWith(u'/') || windowsPort.match(portName).hasMatch())
        return portName;
    return QStringLiteral("/dev/") + portName;
}

LiveDialog::LiveDialog(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Messung live"));
    auto* layout = new QVBoxLayout(this);

    auto* sourceBox = new QGroupBox(tr("Quelle"), this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    m_serial = new QRadioButton(tr("Gerät am USB-Anschluss"), sourceBox);
    auto* serialForm = new QFormLayout;
    m_ports = new QComboBox(sourceBox);
    m_ports->setMinimumContentsLength(24);
    m_noPorts = new QLabel(tr("Kein Gerät angeschlossen"), sourceBox);
    m_noPorts->setTextFormat(Qt::PlainText);
    auto* portColumn = new QVBoxLayout;
    portColumn->addWidget(m_ports);
    portColumn->addWidget(m_noPorts);
    serialForm->addRow(tr("Anschluss"), portColumn);
    m_baud = new QComboBox(sourceBox);
    m_baud->addItem(QStringLiteral("9600"), 9600);
    m_baud->addItem(QStringLiteral("115200"), 115200);
    // The index follows the order of the addItem calls: 1 is 115200.
    m_baud->setCurrentIndex(1);
    serialForm->addRow(tr("Baudrate"), m_baud);
    m_phyphox = new QRadioButton(tr("phyphox über das Netz"), sourceBox);
    auto* phyphoxForm = new QFormLayout;
    m_address = new QLineEdit(sourceBox);
    m_address->setPlaceholderText(QStringLiteral("http://192.168.1.23:8080"));
    phyphoxForm->addRow(tr("Adresse"), m_address);
    sourceLayout->addWidget(m_serial);
    sourceLayout->addLayout(serialForm);
    sourceLayout->addWidget(m_phyphox);
    sourceLayout->addLayout(phyphoxForm);
    layout->addWidget(sourceBox);
    auto* sources = new QButtonGroup(this);
    sources->addButton(m_serial);
    sources->addButton(m_phyphox);
    m_serial->setChecked(true);

    auto* timeBox = new QGroupBox(tr("Zeit"), this);
    auto* timeLayout = new QVBoxLayout(timeBox);
    m_deviceTime = new QRadioButton(tr("Zeit vom Gerät"), timeBox);
    m_clockTime = new QRadioButton(tr("Zeit ab Start"), timeBox);
    m_deviceTime->setChecked(true);
    timeLayout->addWidget(m_deviceTime);
    timeLayout->addWidget(m_clockTime);
    layout->addWidget(timeBox);

    auto* buttons = new QDialogButtonBox(this);
    m_record = buttons->addButton(tr("Aufnehmen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    m_record->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Connected only after m_record was created, because updateEnabled uses it. m_phyphox needs no
    // connection: the two sources exclude each other, so choosing either one toggles m_serial.
    connect(m_serial, &QRadioButton::toggled, this, &LiveDialog::updateEnabled);
    connect(m_address, &QLineEdit::textChanged, this, &LiveDialog::updateEnabled);
    connect(m_ports, &QComboBox::currentIndexChanged, this, &LiveDialog::updateEnabled);

    refreshPorts();
    // A device plugged in while the dialog is open appears in the list.
    m_refresh.setInterval(1000);
    connect(&m_refresh, &QTimer::timeout, this, &LiveDialog::refreshPorts);
    m_refresh.start();
}

// Rebuilds the list only when a name, a label or the count differs, so the refresh each second
// does not disturb an unchanged list or its selection.
void LiveDialog::refreshPorts() {
    const QString chosen = m_ports->currentData().toString();
    const QList<sources::live::PortChoice> ports = sources::live::availablePorts();
    bool same = ports.size() == m_ports->count();
    for (qsizetype i = 0; same && i < ports.size(); ++i)
        same = m_ports->itemData(int(i)).toString() == ports[i].portName &&
               m_ports->itemText(int(i)) == ports[i].label;
    if (!same) {
        // Clearing and refilling would otherwise emit currentIndexChanged and run updateEnabled on
        // a half-filled list; the call at the end does it once.
        const QSignalBlocker blocker(m_ports);
        m_ports->clear();
        for (const sources::live::PortChoice& port : ports)
            m_ports->addItem(port.label, port.portName);
        // The selection is kept by port name, not by index: if COM3 was at 0 and COM1 now precedes
        // it, index 1 is selected. A port that has gone gives -1, and the first entry takes over.
        const int index = m_ports->findData(chosen);
        m_ports->setCurrentIndex(index >= 0 ? index : 0);
    }
    m_noPorts->setVisible(ports.isEmpty());
    m_ports->setVisible(!ports.isEmpty());
    updateEnabled();
}

void LiveDialog::updateEnabled() {
    const bool serial = m_serial->isChecked();
    m_ports->setEnabled(serial);
    m_baud->setEnabled(serial);
    m_address->setEnabled(!serial);
    // An empty port list has the current index -1, which keeps the button disabled. The address is
    // only tested for being non-blank, not for its form.
    m_record->setEnabled(serial ? m_ports->currentIndex() >= 0
                                : !m_address->text().trimmed().isEmpty());
}

// With phyphox as the source, baud keeps the value LiveChoice starts with.
LiveChoice LiveDialog::choice() const {
    LiveChoice choice;
    if (m_serial->isChecked()) {
        choice.location = portLocation(m_ports->currentData().toString());
        choice.baud = m_baud->currentData().toInt();
    } else {
        choice.location = m_address->text().trimmed();
    }
    choice.timeBase = m_deviceTime->isChecked() ? sources::live::Recording::TimeBase::Device
                                                : sources::live::Recording::TimeBase::Clock;
    return choice;
}

std::optional<LiveChoice> showLiveDialog(QWidget* parent) {
    LiveDialog dialog(parent);
    // exec() runs its own event loop, so the port refresh goes on meanwhile. The dialog outlives
    // the call, so its widgets can still be read afterwards.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace ui::live
