// "Messung live …" (Ctrl+L): records the readings of a device on a serial port or of phyphox
// while they arrive. The recorded series are shown as measurements on the chart, with the curves
// as a loaded file's are; a small control window pauses, continues, stops and saves the recording
// and shows the last temperature, the number of readings, the time and the last message.
#pragma once

#include "sources/live/recording.h"
#include "sources/live/source.h"
#include "ui/live/livedialog.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPushButton;

namespace ui::measured {
class MeasuredData;
}

namespace ui::live {

class LiveCommands;

/// The control window of a recording: "Pause"/"Weiter", "Stopp", "Aufnahme speichern …", the
/// last temperature large, the readings and the time, the last message.
class LiveControl : public QWidget {
    Q_OBJECT

public:
    LiveControl(QWidget* parent, LiveCommands& commands);

    QPushButton* pauseButton() const { return m_pause; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* temperatureLabel() const { return m_temperature; }
    QLabel* countLabel() const { return m_count; }
    QLabel* messageLabel() const { return m_message; }

    /// Shows the recording's state and its last reading.
    void update();
    void showMessage(const QString& text);
    void retranslate();

private:
    LiveCommands& m_commands;
    QLabel* m_source = nullptr;
    QLabel* m_temperature = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_save = nullptr;
};

class LiveCommands : public QObject {
    Q_OBJECT

public:
    /// Asks where to record from; nullopt when cancelled. The default shows the LiveDialog.
    using Dialog = std::function<std::optional<LiveChoice>()>;
    /// Makes the source for a choice; the default is sources::live::openSource.
    using SourceFactory =
        std::function<sources::live::OpenedSource(const QString& location, int baud)>;
    /// Asks for the file to save to; empty when cancelled. The default shows a QFileDialog.
    using SaveDialog = std::function<QString()>;
    /// Shows a failure. The default shows a warning box.
    using Message = std::function<void(const QString& title, const QString& text)>;
    /// Asks a yes-or-no question; true for yes. The default shows a question box, "Nein" first.
    using Question = std::function<bool(const QString& title, const QString& text)>;

    /// parent is the window: it gets the action and parents the dialogs and the control window;
    /// the recorded series are shown through data.
    LiveCommands(QWidget* parent, ui::measured::MeasuredData& data);
    ~LiveCommands() override;

    /// "Messung live …" (Ctrl+L).
    QAction* liveAction() const { return m_live; }
    /// The actions in menu order.
    QList<QAction*> actions() const;

    void setDialog(Dialog dialog) { m_dialog = std::move(dialog); }
    void setSourceFactory(SourceFactory factory) { m_sourceFactory = std::move(factory); }
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void setErrorReport(Message report) { m_errorReport = std::move(report); }
    void setCloseQuestion(Question question) { m_closeQuestion = std::move(question); }
    /// The clock of the recordings to come (tests).
    void setClock(sources::live::Recording::Clock clock) { m_clock = std::move(clock); }

    /// What "Messung live …" does: asks in the dialog and starts; false when cancelled or when
    /// the source cannot be opened.
    bool startWithDialog();
    /// Opens the source of choice and starts a new recording from it, which replaces the
    /// measurements shown; a source that cannot be opened is reported and nothing changes.
    bool start(const LiveChoice& choice);
    void pause();
    void resume();
    /// Ends the recording and closes its source; the series stay on the chart and can be saved.
    void stop();
    /// Saves the recording as CSV in the spelling of the language, asking for the file; false
    /// when cancelled or when writing fails (reported).
    bool save();
    /// Writes the recording's CSV to path; false with the reason in error.
    bool saveTo(const QString& path, QString* error = nullptr) const;
    /// Whether the window may close: without a recording running or paused yes, otherwise the
    /// user is asked.
    bool mayClose();

    /// A recording runs or pauses.
    bool isRecording() const;
    /// The recording of the moment, or nullptr before the first.
    sources::live::Recording* recording() const { return m_recording.get(); }
    sources::live::Source* source() const { return m_source.get(); }
    /// The control window, or nullptr before the first recording.
    LiveControl* control() const { return m_control; }
    /// The last message of the recording, in the current language.
    const QString& lastMessage() const { return m_lastMessage; }

    /// Gives the action and the control window their texts in the current language.
    void retranslate();

private:
    void schedulePush();
    void push();

    QWidget* m_parent;
    ui::measured::MeasuredData& m_data;
    QAction* m_live = nullptr;
    Dialog m_dialog;
    SourceFactory m_sourceFactory;
    SaveDialog m_saveDialog;
    Message m_errorReport;
    Question m_closeQuestion;
    sources::live::Recording::Clock m_clock;
    std::unique_ptr<sources::live::Source> m_source;
    std::unique_ptr<sources::live::Recording> m_recording;
    LiveControl* m_control = nullptr;
    QString m_lastMessage;
    /// The chart follows the recording at most every 200 ms.
    QTimer m_pushTimer;
    QElapsedTimer m_sincePush;
    bool m_newRecording = false; ///< the chart shows no series of this recording yet
};

/// The title of the message boxes about live measurements.
QString liveTitle();

/// The source and baud rate named on the command line: "--live X" and "--baud N" (115200
/// without it); nullopt without "--live" or with a baud rate that is no number.
std::optional<LiveChoice> liveArgument(const QStringList& arguments);

} // namespace ui::live
