// "Messung live …" (Ctrl+L): records the readings of a device on a serial port or of phyphox
// while they arrive. The recorded series are shown as measurements on the chart, with the curves
// as a loaded file's are; a small control window pauses, continues, stops and saves the recording
// and shows the last temperature, the number of readings, the time and the last message. It can
// fit the cooling law along as the readings come ("Anpassung mitführen"), shows the last
// temperature large in presentation mode, and sits where it covers neither the chart nor the
// readouts. Every reading is written to a journal as it arrives (livejournal.h), so that a
// recording outlives a program that is killed; the next start offers it.
#pragma once

#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "sources/live/recording.h"
#include "sources/live/source.h"
#include "ui/live/livedialog.h"
#include "ui/live/livejournal.h"

#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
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
    /// "Anpassung mitführen".
    QCheckBox* fitAlongBox() const { return m_fitAlong; }
    /// The last fit along: k and Tr with their errors.
    QLabel* fitLabel() const { return m_fit; }

    /// Shows the recording's state and its last reading.
    void update();
    void showMessage(const QString& text);
    void showFit(const QString& text);
    void retranslate();
    /// In presentation mode the last temperature is shown with digits of at least 4.4 % of
    /// screenRows, beside the rest; else as a small window from top to bottom.
    void setPresentation(bool on, int screenRows);
    bool isPresentation() const { return m_presentation; }
    /// Moves the window to topLeft (its frame's) as the program's placement, not the user's.
    void place(const QPoint& topLeft);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    LiveCommands& m_commands;
    QGridLayout* m_layout = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QCheckBox* m_fitAlong = nullptr;
    QLabel* m_fit = nullptr;
    bool m_presentation = false;
    bool m_placing = false;
    std::optional<QPoint> m_placed; ///< where the program put the window last
    QFont m_normalFont;             ///< the temperature's font outside presentation mode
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
    /// The slider positions of the window, and how to set them (the fit along moves the sliders
    /// of start temperature, room temperature and cooling coefficient as "An Messwerte anpassen"
    /// does).
    using PositionsSource = std::function<model::SliderPositions()>;
    using PositionsSink = std::function<void(const model::SliderPositions&)>;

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
    void setPositionsSource(PositionsSource positions) { m_positions = std::move(positions); }
    void setPositionsSink(PositionsSink setPositions) { m_setPositions = std::move(setPositions); }
    /// The question whether to take a journal left by a recording that was not ended. The
    /// default shows a question box, "Ja" first.
    void setRestoreQuestion(Question question) { m_restoreQuestion = std::move(question); }
    /// The folder of the journals (LiveJournal::defaultFolder() unless set).
    void setJournalFolder(const QString& folder) { m_journal.setFolder(folder); }
    const LiveJournal& journal() const { return m_journal; }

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
    /// user is asked. Once the window may close, the recording's journal goes with the commands.
    bool mayClose();

    /// At the start: offers the recordings whose journal was left by a program that ended
    /// without closing (killed, crashed, the power gone), the newest first: "Wiederherstellen?"
    /// answered yes shows the recording as the measurements, stopped, to be saved; no removes its
    /// journal. Journals without readings are removed unasked; a journal that another running
    /// program writes is left alone. True when a recording was restored.
    bool offerUnfinished();

    /// "Anpassung mitführen": while on, the series the black curve shows is fitted every few
    /// seconds when points came since the last fit, on a thread of its own; the result is shown
    /// in the control window and moved onto the sliders. A fit that fails or is doubtful leaves
    /// the sliders and says why in the message line.
    void setFitAlong(bool on);
    bool fitsAlong() const { return m_fitAlongOn; }
    /// The time between two fits along, ms (5 s unless set).
    void setFitInterval(int ms) { m_fitTimer.setInterval(ms); }
    /// Starts a fit along now, unless one runs, nothing is shown with the black curve or no point
    /// came since the last fit; true when one started.
    bool refit();
    bool isFitting() const { return m_fitRun != nullptr; }
    /// The last fit along that ended, if any.
    const std::optional<model::measured::CoolingFit>& lastFit() const { return m_lastFit; }
    /// The name of the recording's source (also of a restored one).
    const QString& sourceName() const { return m_sourceName; }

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
    /// Puts the control window where it belongs: where the user last moved it in this view (in
    /// this session), else by controlPlace beside the window or over it, keeping the chart and
    /// the readouts clear.
    void placeControl();
    /// The control window was moved by the user to topLeft.
    void rememberPlace(const QPoint& topLeft);
    /// Places the control window anew once the events of the moment are handled.
    void schedulePlace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// A fit along ended (lastFit() has it).
    void fitAlongDone();

private:
    struct FitRun;

    void schedulePush();
    void push();
    void journalReadings();
    void showControl();
    void followView();
    void fitEnded();
    bool isPresentationView() const;
    /// The control window's texts for a fit, its slider positions applied where it is sound.
    void applyFit(const model::measured::CoolingFit& fit);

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
    QString m_sourceName;
    PositionsSource m_positions;
    PositionsSink m_setPositions;
    Question m_restoreQuestion;
    LiveJournal m_journal;
    bool m_closing = false;         ///< the window may close: the journal goes with the commands
    bool m_restoredUnsaved = false; ///< the recording was restored and is not saved yet
    /// Where the user put the control window, in the window's normal view and in presentation
    /// mode.
    std::array<std::optional<QPoint>, 2> m_userPlace;
    bool m_fitAlongOn = false;
    QTimer m_fitTimer;
    QTimer m_placeTimer;
    std::unique_ptr<FitRun> m_fitRun;
    std::optional<model::measured::CoolingFit> m_lastFit;
    /// The points of the series of the last fit along, and its last time: a fit is due when
    /// either changed.
    std::optional<std::pair<std::size_t, double>> m_fitted;
    /// The chart follows the recording at most every 200 ms.
    QTimer m_pushTimer;
    QElapsedTimer m_sincePush;
    bool m_newRecording = false; ///< the chart shows no series of this recording yet
};

/// The title of the message boxes about live measurements.
QString liveTitle();

/// Where a control window of size control goes (its frame's top left) on a screen whose free area
/// is available, for a window at frame: beside it on the right, else on the left, where there is
/// room; else over the window, its lower right corner first, then along its lower edge from right
/// to left, then up its sides, at the first place that covers none of keepClear nor of rather;
/// else at the first that covers none of keepClear; where every place covers some of keepClear,
/// the lower right corner. Always within available as far as the control fits.
QPoint controlPlace(const QRect& available, const QRect& frame, const QSize& control,
                    const QList<QRect>& keepClear, const QList<QRect>& rather = {});

/// The pixel size of font at which its digits are at least digitRows high.
int pixelSizeForDigits(QFont font, int digitRows);

/// The source and baud rate named on the command line: "--live X" and "--baud N" (115200
/// without it); nullopt without "--live" or with a baud rate that is no number.
std::optional<LiveChoice> liveArgument(const QStringList& arguments);

} // namespace ui::live
