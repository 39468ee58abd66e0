#include "ui/live/livecommands.h"

#include "model/valuetable.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"
#include "ui/plainmessage.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ui::live {

namespace {

/// A number with one decimal in the language's spelling.
QString oneDecimal(double value) {
    return QString::number(value, 'f', 1).replace(u'.', ui::decimalSeparator());
}

/// The CSV spelling the language's decimal separator preselects, as the chart's CSV takes it.
const model::CsvSpelling& localeSpelling() {
    const model::CsvSpelling wanted = model::preselectedCsvSpelling(ui::decimalSeparatorText());
    for (const model::CsvSpelling& spelling : model::CsvSpellings) {
        if (spelling == wanted)
            return spelling;
    }
    return model::CsvSpellings.back();
}

} // namespace

QString liveTitle() {
    return QCoreApplication::translate("ui::live::LiveCommands", "Messung live");
}

std::optional<LiveChoice> liveArgument(const QStringList& arguments) {
    std::optional<LiveChoice> choice;
    int baud = 115200;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (i + 1 >= arguments.size())
            break;
        if (argument == QLatin1String("--live")) {
            choice = LiveChoice{arguments[i + 1]};
            ++i;
        } else if (argument == QLatin1String("--baud")) {
            bool ok = false;
            baud = arguments[i + 1].toInt(&ok);
            if (!ok || baud <= 0)
                return std::nullopt;
            ++i;
        } else if (argument == QLatin1String("--language")) {
            ++i;
        }
    }
    if (choice)
        choice->baud = baud;
    return choice;
}

LiveControl::LiveControl(QWidget* parent, LiveCommands& commands)
    : QWidget(parent, Qt::Tool)
    , m_commands(commands) {
    setObjectName(QStringLiteral("LiveControl"));
    auto* layout = new QVBoxLayout(this);
    m_source = new QLabel(this);
    m_temperature = new QLabel(this);
    m_count = new QLabel(this);
    m_message = new QLabel(this);
    for (QLabel* label : {m_source, m_temperature, m_count, m_message})
        label->setTextFormat(Qt::PlainText);
    QFont large = m_temperature->font();
    large.setPointSizeF(large.pointSizeF() * 3);
    large.setBold(true);
    m_temperature->setFont(large);
    m_temperature->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_source);
    layout->addWidget(m_temperature);
    layout->addWidget(m_count);
    layout->addWidget(m_message);
    auto* buttons = new QHBoxLayout;
    m_pause = new QPushButton(this);
    m_stop = new QPushButton(this);
    m_save = new QPushButton(this);
    buttons->addWidget(m_pause);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(m_pause, &QPushButton::clicked, this, [this] {
        const sources::live::Recording* recording = m_commands.recording();
        if (recording && recording->state() == sources::live::Recording::State::Paused)
            m_commands.resume();
        else
            m_commands.pause();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { m_commands.stop(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_commands.save(); });
    retranslate();
}

void LiveControl::retranslate() {
    setWindowTitle(liveTitle());
    m_stop->setText(tr("Stopp"));
    m_save->setText(tr("Aufnahme speichern …"));
    update();
}

void LiveControl::update() {
    using State = sources::live::Recording::State;
    const sources::live::Recording* recording = m_commands.recording();
    const State state = recording ? recording->state() : State::Idle;
    m_pause->setText(state == State::Paused ? tr("Weiter") : tr("Pause"));
    m_pause->setEnabled(state == State::Running || state == State::Paused);
    m_stop->setEnabled(state == State::Running || state == State::Paused);
    m_save->setEnabled(recording && recording->readingCount() > 0);
    const sources::live::Source* source = m_commands.source();
    QString heading = source ? source->name() : QString();
    if (state == State::Paused)
        heading = tr("%1 – angehalten").arg(heading);
    else if (state == State::Stopped)
        heading = tr("%1 – beendet").arg(heading);
    m_source->setText(heading);
    const std::optional<double> celsius = recording ? recording->lastCelsius() : std::nullopt;
    m_temperature->setText(celsius ? tr("%1 °C").arg(oneDecimal(*celsius))
                                   : QStringLiteral("– °C"));
    const std::size_t count = recording ? recording->readingCount() : 0;
    const QString minutes = oneDecimal(recording ? recording->lastMinutes() : 0.0);
    m_count->setText(count == 1 ? tr("1 Messwert bis %1 min").arg(minutes)
                                : tr("%1 Messwerte bis %2 min").arg(count).arg(minutes));
}

void LiveControl::showMessage(const QString& text) {
    m_message->setText(text);
}

LiveCommands::LiveCommands(QWidget* parent, ui::measured::MeasuredData& data)
    : QObject(parent)
    , m_parent(parent)
    , m_data(data) {
    m_live = new QAction(parent);
    m_live->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    parent->addAction(m_live);
    retranslate();
    connect(m_live, &QAction::triggered, this, &LiveCommands::startWithDialog);

    m_dialog = [this] { return showLiveDialog(m_parent); };
    m_sourceFactory = [](const QString& location, int baud) {
        return sources::live::openSource(location, baud);
    };
    m_saveDialog = [this] {
        return QFileDialog::getSaveFileName(
            m_parent, tr("Aufnahme speichern"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                QStringLiteral("/Messung.csv"),
            tr("CSV (*.csv);;Alle Dateien (*)"));
    };
    m_errorReport = [this](const QString& title, const QString& text) {
        ui::plainMessage(m_parent, QMessageBox::Warning, title, text);
    };
    m_closeQuestion = [this](const QString& title, const QString& text) {
        return ui::plainMessage(m_parent, QMessageBox::Question, title, text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
    };
    m_pushTimer.setSingleShot(true);
    connect(&m_pushTimer, &QTimer::timeout, this, &LiveCommands::push);
}

LiveCommands::~LiveCommands() {
    // The recording lets go of its source before the source goes.
    if (m_recording)
        m_recording->setSource(nullptr);
    if (m_source)
        m_source->close();
}

QList<QAction*> LiveCommands::actions() const {
    return {m_live};
}

void LiveCommands::retranslate() {
    m_live->setText(tr("Messung live …"));
    if (m_control)
        m_control->retranslate();
}

bool LiveCommands::startWithDialog() {
    const std::optional<LiveChoice> choice = m_dialog();
    return choice && start(*choice);
}

bool LiveCommands::start(const LiveChoice& choice) {
    sources::live::OpenedSource opened = m_sourceFactory(choice.location, choice.baud);
    const auto fail = [this](const model::measured::Message& message) {
        m_errorReport(
            liveTitle(),
            tr("Die Messung kann nicht beginnen.\n%1").arg(ui::measured::messageText(message)));
        return false;
    };
    if (!opened.source)
        return fail(opened.error);
    if (!opened.source->open())
        return fail(opened.source->lastError());

    // The recording before ends; its series stay only on the chart until the new one begins.
    if (m_recording) {
        m_recording->stop();
        m_recording->setSource(nullptr);
    }
    if (m_source)
        m_source->close();
    m_source = std::move(opened.source);
    m_recording = std::make_unique<sources::live::Recording>();
    if (m_clock)
        m_recording->setClock(m_clock);
    m_recording->setTimeBase(choice.timeBase);
    m_recording->setSource(m_source.get());
    connect(m_recording.get(), &sources::live::Recording::pointsAdded, this,
            &LiveCommands::schedulePush);
    connect(m_recording.get(), &sources::live::Recording::seriesReset, this,
            &LiveCommands::schedulePush);
    connect(m_recording.get(), &sources::live::Recording::stateChanged, this, [this] {
        if (m_control)
            m_control->update();
    });
    connect(m_recording.get(), &sources::live::Recording::message, this,
            [this](const model::measured::Message& message) {
                m_lastMessage = ui::measured::messageText(message);
                if (m_control)
                    m_control->showMessage(m_lastMessage);
            });

    m_lastMessage.clear();
    if (!m_control) {
        m_control = new LiveControl(m_parent, *this);
    }
    m_control->showMessage(QString());
    m_recording->start();
    m_control->update();
    m_control->show();
    m_control->raise();
    m_sincePush.invalidate();
    m_newRecording = true;
    push();
    return true;
}

void LiveCommands::pause() {
    if (m_recording && m_recording->state() == sources::live::Recording::State::Running)
        m_recording->pause();
    if (m_control)
        m_control->update();
}

void LiveCommands::resume() {
    if (m_recording && m_recording->state() == sources::live::Recording::State::Paused)
        m_recording->resume();
    if (m_control)
        m_control->update();
}

void LiveCommands::stop() {
    if (!isRecording())
        return;
    m_recording->stop();
    // The source closes a moment later: a phone is first told to stop measuring, and closing
    // at once would drop that request.
    QTimer::singleShot(1000, this,
                       [this, source = QPointer<sources::live::Source>(m_source.get())] {
                           if (source && source == m_source.get() && !isRecording())
                               source->close();
                       });
    m_pushTimer.stop();
    push();
}

bool LiveCommands::isRecording() const {
    using State = sources::live::Recording::State;
    return m_recording &&
           (m_recording->state() == State::Running || m_recording->state() == State::Paused);
}

void LiveCommands::schedulePush() {
    if (m_control)
        m_control->update();
    // At once when the chart has not followed for 200 ms, else when they are over: a device that
    // sends fast redraws the chart five times a second, not once per reading.
    if (m_pushTimer.isActive())
        return;
    const qint64 since = m_sincePush.isValid() ? m_sincePush.elapsed() : 200;
    m_pushTimer.start(int(std::max<qint64>(0, 200 - since)));
}

void LiveCommands::push() {
    m_sincePush.start();
    if (!m_recording)
        return;
    if (!m_recording->series().empty())
        m_data.setRecorded(m_recording->series(), m_source ? m_source->name() : QString(),
                           std::exchange(m_newRecording, false));
    if (m_control)
        m_control->update();
}

bool LiveCommands::saveTo(const QString& path, QString* error) const {
    if (!m_recording)
        return false;
    const std::string text = sources::live::recordingCsv(*m_recording, localeSpelling());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool LiveCommands::save() {
    if (!m_recording || m_recording->readingCount() == 0)
        return false;
    const QString path = m_saveDialog();
    if (path.isEmpty())
        return false;
    QString error;
    if (saveTo(path, &error))
        return true;
    m_errorReport(liveTitle(), tr("Die Aufnahme kann nicht in „%1“ gespeichert werden.\n%2")
                                   .arg(QDir::toNativeSeparators(path), error));
    return false;
}

bool LiveCommands::mayClose() {
    if (!isRecording())
        return true;
    const std::size_t count = m_recording->readingCount();
    return m_closeQuestion(
        liveTitle(),
        tr("Die Messung läuft noch (%1 Messwerte). Beenden und das Programm schließen? Nicht "
           "gespeicherte Messwerte gehen verloren.")
            .arg(count));
}

} // namespace ui::live
