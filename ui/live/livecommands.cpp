/*
 * Records temperatures from a live source and carries them to a journal on disk, to the chart and,
 * if wanted, to a fit repeated as readings arrive. LiveCommands owns the source, the recording,
 * the journal and the fit's thread. Readings are journalled as the recording signals them, while
 * the chart is fed through a timer. LiveControl keeps no readings: it asks LiveCommands for them
 * in update() and sends clicks back. start() and offerUnfinished() replace the recording and
 * detach the old one before its source goes. The fit works on copies and reports back through a
 * queued call, so its outcome is handled on the window's thread.
 */
#include "ui/live/livecommands.h"

#include "model/measured/fitreport.h"
#include "model/valuetable.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"
#include "ui/plainmessage.h"
#include "ui/view/viewsettings.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMoveEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace ui::live {

namespace {

/// A number with one decimal in the language's spelling.
QString oneDecimal(double value) {
    // The number is made with a point and no grouping, then the point is exchanged: 21.34 becomes
    // "21,3" where the separator is a comma.
    return QString::number(value, 'f', 1).replace(u'.', ui::decimalSeparator());
}

/// The CSV spelling the language's decimal separator preselects, as the chart's CSV takes it.
const model::CsvSpelling& localeSpelling() {
    const model::CsvSpelling wanted = model::preselectedCsvSpelling(ui::decimalSeparatorText());
    for (const model::CsvSpelling& spelling : model::CsvSpellings) {
        // Returns the table's own entry, not the local copy, because the caller gets a reference
        // that must outlive this function. Without a match the last entry serves, so the table
        // must not be empty.
        if (spelling == wanted)
            return spelling;
    }
    return model::CsvSpellings.back();
}

} // namespace

QString liveTitle() {
    return QCoreApplication::translate("ui::live::LiveCommands", "Messung live");
}

// Reads the options in one pass and joins them at the end, so their order does not matter: "--baud
// 9600 --live X" and "--live X --baud 9600" both give X at 9600. Without --baud the rate is
// 115200. A repeated option overrides the earlier one.
std::optional<LiveChoice> liveArgument(const QStringList& arguments) {
    std::optional<LiveChoice> choice;
    int baud = 115200;
    // The first argument is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // The options known here all take a value, so the last argument cannot begin one.
        if (i + 1 >= arguments.size())
            break;
        if (argument == QLatin1String("--live")) {
            choice = LiveChoice{arguments[i + 1]};
            ++i;
        } else if (argument == QLatin1String("--baud")) {
            bool ok = false;
            baud = arguments[i + 1].toInt(&ok);
            // An unreadable or non-positive rate drops the whole choice, even when --live was
            // already read; the caller sees the same result as without --live.
            if (!ok || baud <= 0)
                return std::nullopt;
            ++i;
        } else if (argument == QLatin1String("--language")) {
            // The value is stepped over so that it is not looked at as an option itself.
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
    m_layout = new QGridLayout(this);
    m_source = new QLabel(this);
    m_temperature = new QLabel(this);
    m_count = new QLabel(this);
    m_message = new QLabel(this);
    m_fit = new QLabel(this);
    // Source names and messages are shown as they are; as rich text, a "<" in them could be read
    // as markup.
    for (QLabel* label : {m_source, m_temperature, m_count, m_message, m_fit})
        label->setTextFormat(Qt::PlainText);
    QFont large = m_temperature->font();
    large.setPointSizeF(large.pointSizeF() * 3);
    large.setBold(true);
    m_temperature->setFont(large);
    // Kept so that setPresentation() can start from this font each time and return to it, instead
    // of scaling an already scaled one.
    m_normalFont = large;
    m_temperature->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_fitAlong = new QCheckBox(this);
    // Hidden until there is a fit to show, so that the empty line takes no room.
    m_fit->setVisible(false);
    m_buttons = new QHBoxLayout;
    m_pause = new QPushButton(this);
    m_stop = new QPushButton(this);
    m_save = new QPushButton(this);
    m_buttons->addWidget(m_pause);
    m_buttons->addWidget(m_stop);
    m_buttons->addWidget(m_save);
    arrange();
    // One button serves both ways. The recording's state at the click decides, not the caption;
    // pause() does nothing unless the recording is running.
    connect(m_pause, &QPushButton::clicked, this, [this] {
        const sources::live::Recording* recording = m_commands.recording();
        if (recording && recording->state() == sources::live::Recording::State::Paused)
            m_commands.resume();
        else
            m_commands.pause();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { m_commands.stop(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_commands.save(); });
    connect(m_fitAlong, &QCheckBox::toggled, this, [this](bool on) { m_commands.setFitAlong(on); });
    retranslate();
}

// Empties the grid and fills it again for the mode in m_presentation, which must be set before.
// The widgets stay children of this window throughout; on the first call there is nothing to take
// out.
void LiveControl::arrange() {
    // Outside presentation mode one column from top to bottom; in it the temperature on the left
    // beside the rest, so that the window is low enough to sit below the chart.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_source, m_temperature, m_count,
                                                           m_fitAlong, m_fit, m_message})
        m_layout->removeWidget(widget);
    // removeItem() lets go of the button row without deleting it, so that it can be added again
    // below.
    m_layout->removeItem(m_buttons);
    const int column = m_presentation ? 1 : 0;
    int row = 0;
    m_layout->addWidget(m_source, row++, column);
    if (!m_presentation)
        m_layout->addWidget(m_temperature, row++, 0);
    m_layout->addWidget(m_count, row++, column);
    m_layout->addWidget(m_fitAlong, row++, column);
    m_layout->addWidget(m_fit, row++, column);
    m_layout->addWidget(m_message, row++, column);
    if (m_presentation) {
        // The other five labels and boxes took rows 0 to 4, so row is 5 here: the temperature
        // spans those five rows on the left, and the buttons go below, across both columns.
        m_layout->addWidget(m_temperature, 0, 0, row, 1);
        m_layout->addLayout(m_buttons, row++, 0, 1, 2);
    } else {
        m_layout->addLayout(m_buttons, row++, 0);
    }
    // Both columns are set each time, because the grid keeps the stretch of the arrangement
    // before.
    m_layout->setColumnStretch(0, m_presentation ? 0 : 1);
    m_layout->setColumnStretch(1, m_presentation ? 1 : 0);
}

// Sizes the temperature by the screen in presentation mode: on 1080 rows, 0.046 of them is 49.68,
// so the digits become at least 50 rows high. The font is set at each call, since the screen may
// have changed; the grid is rearranged only when the mode has.
void LiveControl::setPresentation(bool on, int screenRows) {
    QFont font = m_normalFont;
    if (on)
        font.setPixelSize(pixelSizeForDigits(font, int(std::ceil(0.046 * screenRows))));
    m_temperature->setFont(font);
    if (on != m_presentation) {
        m_presentation = on;
        arrange();
    }
    // Beside the large temperature a long message wraps, so that the window stays narrow.
    m_message->setMaximumWidth(on ? QFontMetrics(m_message->font())
                                        .horizontalAdvance(QStringLiteral("0000 Messwerte bis "
                                                                          "000,0 min"))
                                  : QWIDGETSIZE_MAX);
    // The layout is worked out anew first, so that adjustSize() goes by the new font and
    // arrangement.
    m_layout->activate();
    adjustSize();
}

void LiveControl::place(const QPoint& topLeft) {
    // Marks move events that arrive within move() as the program's own, so that moveEvent() does
    // not store them as the user's choice.
    m_placing = true;
    move(topLeft);
    m_placing = false;
    // Read back from pos(), which moveEvent() compares with it: a move event that arrives late for
    // this same place is then not taken for the user's.
    m_placed = pos();
}

void LiveControl::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move the program did not make, to a place other than the program's, is the user's.
    if (!m_placing && isVisible() && m_placed && pos() != *m_placed)
        m_commands.rememberPlace(pos());
}

void LiveControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Grown or shrunk with its texts: the place is chosen again for the new size.
    if (isVisible())
        m_commands.schedulePlace();
}

void LiveControl::showFit(const QString& text) {
    m_fit->setText(text);
    m_fit->setVisible(!text.isEmpty());
}

// Ends in update(), because the pause button, the heading, the temperature and the count are put
// together there.
void LiveControl::retranslate() {
    setWindowTitle(liveTitle());
    m_fitAlong->setText(tr("Anpassung mitführen"));
    m_stop->setText(tr("Stopp"));
    m_save->setText(tr("Aufnahme speichern …"));
    update();
}

// Renews the texts and buttons from the commands' present state, and may be called without a
// recording, which then counts as idle. It hides QWidget::update(), so this name refreshes
// contents here and does not merely ask for a repaint.
void LiveControl::update() {
    using State = sources::live::Recording::State;
    const sources::live::Recording* recording = m_commands.recording();
    const State state = recording ? recording->state() : State::Idle;
    // The caption names what the next click does, not the present state.
    m_pause->setText(state == State::Paused ? tr("Weiter") : tr("Pause"));
    m_pause->setEnabled(state == State::Running || state == State::Paused);
    m_stop->setEnabled(state == State::Running || state == State::Paused);
    // Saving is offered while the recording runs and after it ends, as soon as there is one
    // reading.
    m_save->setEnabled(recording && recording->readingCount() > 0);
    {
        // setChecked() would otherwise emit toggled and call setFitAlong() back from here; the
        // signals return at the end of the block.
        const QSignalBlocker quiet(m_fitAlong);
        m_fitAlong->setChecked(m_commands.fitsAlong());
    }
    QString heading = m_commands.sourceName();
    if (state == State::Paused)
        heading = tr("%1 – angehalten").arg(heading);
    else if (state == State::Stopped)
        heading = tr("%1 – beendet").arg(heading);
    m_source->setText(heading);
    // Without a reading a dash is shown, since 0 °C would be a real temperature.
    const std::optional<double> celsius = recording ? recording->lastCelsius() : std::nullopt;
    m_temperature->setText(celsius ? tr("%1 °C").arg(oneDecimal(*celsius))
                                   : QStringLiteral("– °C"));
    const std::size_t count = recording ? recording->readingCount() : 0;
    const QString minutes = oneDecimal(recording ? recording->lastMinutes() : 0.0);
    // Only exactly one reading takes the singular; none gives "0 Messwerte bis 0,0 min" where the
    // separator is a comma.
    m_count->setText(count == 1 ? tr("1 Messwert bis %1 min").arg(minutes)
                                : tr("%1 Messwerte bis %2 min").arg(count).arg(minutes));
}

void LiveControl::showMessage(const QString& text) {
    m_message->setText(text);
}

/// A fit along on its thread, with its own copy of the points.
struct LiveCommands::FitRun {
    // Copied before the thread starts and left alone by the window's thread afterwards.
    std::vector<double> minutes;
    std::vector<double> celsius;
    // Written by the fit's thread; fitEnded() reads it only after joining that thread.
    model::measured::CoolingFit result;
    // Atomic, because one thread sets it while the fit may be reading it on the other.
    std::atomic<bool> cancel{false};
    std::thread thread;

    // Destroying the run is the way to stop it. The flag goes first so that the wait is short, and
    // the join must follow: destroying a std::thread that is still joinable ends the program, and
    // the thread uses the members above.
    ~FitRun() {
        cancel.store(true);
        if (thread.joinable())
            thread.join();
    }
};

// parent must not be null: it owns this object, receives the action and is watched for moves and
// resizes.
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
    // Yes is preselected here and No in the question above, so that a hasty Enter keeps the
    // readings in both cases.
    m_restoreQuestion = [this](const QString& title, const QString& text) {
        return ui::plainMessage(m_parent, QMessageBox::Question, title, text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) == QMessageBox::Yes;
    };
    m_pushTimer.setSingleShot(true);
    connect(&m_pushTimer, &QTimer::timeout, this, &LiveCommands::push);
    // A tick is cheap when nothing is to be done: refit() returns at once while a fit runs or when
    // no reading has been added.
    m_fitTimer.setInterval(5000);
    connect(&m_fitTimer, &QTimer::timeout, this, &LiveCommands::refit);

    // The control window follows the window's size, place and layout.
    m_placeTimer.setSingleShot(true);
    connect(&m_placeTimer, &QTimer::timeout, this, &LiveCommands::placeControl);
    parent->installEventFilter(this);
    // The window says when it enters and leaves presentation mode.
    if (auto* view = dynamic_cast<ui::view::viewsettings::RememberedView*>(parent)) {
        // The view may call this after the commands are gone; the QPointer is then null and the
        // call does nothing.
        view->onViewChanged([self = QPointer<LiveCommands>(this)] {
            if (self)
                self->followView();
        });
    }
}

// mayClose() sets m_closing. Destroyed without its consent, this object keeps the journal of a
// recording that has readings, and offerUnfinished() can find it at the next start.
LiveCommands::~LiveCommands() {
    // A fit along still running is stopped and its thread waited for.
    m_fitRun.reset();
    // The recording lets go of its source before the source goes.
    if (m_recording)
        m_recording->setSource(nullptr);
    if (m_source)
        m_source->close();
    // Closed in order, or with nothing recorded, the journal goes; else it stays for the next
    // start.
    if (m_closing || !m_recording || m_recording->readingCount() == 0)
        m_journal.discard();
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

// Opens the new source before touching the old one, so that a failure is reported and a recording
// already running goes on. Only then is the old recording stopped, detached and replaced.
bool LiveCommands::start(const LiveChoice& choice) {
    sources::live::OpenedSource opened = m_sourceFactory(choice.location, choice.baud);
    // Returns false so that each failure can be reported and returned in one statement.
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
        // The recording holds a plain pointer to the source, so it has to let go before m_source
        // is replaced below.
        m_recording->stop();
        m_recording->setSource(nullptr);
    }
    if (m_source)
        m_source->close();
    m_source = std::move(opened.source);
    m_sourceName = m_source->name();
    // Waits for an old fit's thread. m_fitted is forgotten too, or a new series with the same
    // number of points and the same last time would count as already fitted.
    m_fitRun.reset();
    m_fitted.reset();
    m_lastFit.reset();
    m_recording = std::make_unique<sources::live::Recording>();
    if (m_clock)
        m_recording->setClock(m_clock);
    m_recording->setTimeBase(choice.timeBase);
    m_recording->setSource(m_source.get());
    // Each reading goes to the journal as it arrives; the chart follows at its own pace.
    connect(m_recording.get(), &sources::live::Recording::pointsAdded, this,
            &LiveCommands::journalReadings);
    connect(m_recording.get(), &sources::live::Recording::seriesReset, this,
            &LiveCommands::journalReadings);
    // Slots run in the order they were connected, so a reading is in the journal before the chart
    // is scheduled.
    connect(m_recording.get(), &sources::live::Recording::pointsAdded, this,
            &LiveCommands::schedulePush);
    connect(m_recording.get(), &sources::live::Recording::seriesReset, this,
            &LiveCommands::schedulePush);
    // On the first start the control window is made only further down, so these handlers must do
    // without one.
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
    // The recording before is replaced: its journal goes, a new one begins. A restored one that
    // was never saved is left for the next start.
    if (std::exchange(m_restoredUnsaved, false))
        m_journal.release();
    m_journal.begin(QDateTime::currentDateTimeUtc(), m_sourceName);
    if (!m_control) {
        m_control = new LiveControl(m_parent, *this);
    }
    m_control->showMessage(QString());
    m_control->showFit(QString());
    // Started only now that the journal is open and the control window exists, so that the first
    // reading finds both.
    m_recording->start();
    m_control->update();
    showControl();
    m_sincePush.invalidate();
    // Stays true until a push has series to show, so the data hear of the new recording together
    // with its first readings and not through the empty push that follows.
    m_newRecording = true;
    push();
    return true;
}

// Outside the running state this only renews the control window; resume() does the same outside
// the paused state.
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
                           // Within that second start() may have replaced the source: the pointer
                           // is then null or no longer m_source, and nothing is closed. The same
                           // source stays open if it is recording again.
                           if (source && source == m_source.get() && !isRecording())
                               source->close();
                       });
    // A waiting push is dropped and done at once, so that the last readings reach the chart
    // without delay.
    m_pushTimer.stop();
    push();
}

// A pause counts as recording: closing still asks, and an unfinished journal is not offered in its
// place.
bool LiveCommands::isRecording() const {
    using State = sources::live::Recording::State;
    return m_recording &&
           (m_recording->state() == State::Running || m_recording->state() == State::Paused);
}

void LiveCommands::journalReadings() {
    // append() gets the whole recording rather than the new points, so one slot serves both added
    // readings and a reset series. Once stopped, the recording adds nothing more.
    if (m_recording && m_recording->state() != sources::live::Recording::State::Stopped)
        m_journal.append(*m_recording);
}

// The mode is followed before showing, so that the window appears in its right size. It is placed
// only if it was hidden, and after show(), when its frame can count in its size; a visible one
// stays where it is.
void LiveCommands::showControl() {
    const bool shown = m_control->isVisible();
    followView();
    m_control->show();
    if (!shown)
        placeControl();
    m_control->raise();
}

// A timer already waiting is left alone: restarting it at each reading would let a fast device put
// the chart off without end.
void LiveCommands::schedulePush() {
    if (m_control)
        m_control->update();
    // At once when the chart has not followed for 200 ms, else when they are over: a device that
    // sends fast redraws the chart five times a second, not once per reading.
    if (m_pushTimer.isActive())
        return;
    // 60 ms after the last push the timer waits 140 ms, after 350 ms it waits none. Before the
    // first push the elapsed time is taken as 200, which also gives none.
    const qint64 since = m_sincePush.isValid() ? m_sincePush.elapsed() : 200;
    m_pushTimer.start(int(std::max<qint64>(0, 200 - since)));
}

void LiveCommands::push() {
    // Restarted even when there is nothing to show, so the 200 ms count from the last attempt.
    m_sincePush.start();
    if (!m_recording)
        return;
    // With no readings yet the data are left untouched, so the chart keeps what it showed until
    // the first reading.
    if (!m_recording->series().empty())
        m_data.setRecorded(m_recording->series(), m_sourceName,
                           std::exchange(m_newRecording, false));
    if (m_control)
        m_control->update();
}

// Returns false without filling error when there is no recording. error may be null. A failed or
// short write never reaches commit(), so a file already at path stays as it was.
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

// Returns false when there is nothing to save, when the dialog is cancelled and when writing
// fails; only the last is reported.
bool LiveCommands::save() {
    if (!m_recording || m_recording->readingCount() == 0)
        return false;
    const QString path = m_saveDialog();
    if (path.isEmpty())
        return false;
    QString error;
    if (saveTo(path, &error)) {
        // Saved, a recording that has ended needs its journal no more; one that runs keeps it.
        if (!isRecording()) {
            m_journal.discard();
            m_restoredUnsaved = false;
        }
        return true;
    }
    // Both texts go into one arg() call, so that a "%2" within the path is not filled in with the
    // error.
    m_errorReport(liveTitle(), tr("Die Aufnahme kann nicht in „%1“ gespeichert werden.\n%2")
                                   .arg(QDir::toNativeSeparators(path), error));
    return false;
}

// The answer stays in m_closing for the destructor: true lets the journal go, while a refused
// close leaves it false.
bool LiveCommands::mayClose() {
    if (!isRecording()) {
        m_closing = true;
        return true;
    }
    const std::size_t count = m_recording->readingCount();
    m_closing = m_closeQuestion(
        liveTitle(),
        tr("Die Messung läuft noch (%1 Messwerte). Beenden und das Programm schließen? Nicht "
           "gespeicherte Messwerte gehen verloren.")
            .arg(count));
    return m_closing;
}

// Goes through the journals left on disk until one is accepted, and returns true only when a
// recording was restored. Those declined on the way are removed.
bool LiveCommands::offerUnfinished() {
    // A recording that runs is not replaced; the journals wait for the next start.
    if (isRecording())
        return false;
    for (UnfinishedJournal& journal : unfinishedJournals(m_journal.folder())) {
        const JournalContents& contents = journal.contents;
        if (contents.times.empty()) {
            // A journal without readings has nothing to restore and goes without a question.
            journal.remove();
            continue;
        }
        // begin() is given the start in UTC; the user sees it in local time.
        const QString started =
            QLocale().toString(contents.started.toLocalTime(), QLocale::ShortFormat);
        if (!m_restoreQuestion(
                liveTitle(),
                tr("Eine Aufnahme vom %1 wurde nicht beendet (%2 Messwerte). Wiederherstellen?")
                    .arg(started)
                    .arg(contents.times.size()))) {
            // Declining deletes the journal, so that the next start does not ask again.
            journal.remove();
            continue;
        }
        // A recording begun while the question was open (--live) is not replaced: the journal
        // waits for the next start.
        if (isRecording())
            return false;
        // The recording of the moment, if any, is replaced; its source is let go.
        if (m_recording) {
            m_recording->stop();
            m_recording->setSource(nullptr);
        }
        if (m_source)
            m_source->close();
        m_source.reset();
        m_fitRun.reset();
        m_fitted.reset();
        m_lastFit.reset();
        // A restored recording has no source; the name kept in the journal stands in the heading
        // and goes with the series.
        m_sourceName = contents.source;
        m_recording = std::make_unique<sources::live::Recording>();
        m_recording->restore(contents.times, contents.rows, contents.names);
        if (m_restoredUnsaved)
            m_journal.release();
        m_journal.adopt(std::move(journal));
        // Tells start(), or a later restore, to release this journal instead of replacing it.
        // save() clears the flag once the readings are in a file.
        m_restoredUnsaved = true;
        m_lastMessage.clear();
        if (!m_control)
            m_control = new LiveControl(m_parent, *this);
        m_control->showMessage(QString());
        m_control->showFit(QString());
        m_control->update();
        showControl();
        m_newRecording = true;
        push();
        // The journals left besides stay for the next start.
        return true;
    }
    return false;
}

void LiveCommands::setFitAlong(bool on) {
    // Also ends the circle between the check box and this method, each of which sets the other.
    if (on == m_fitAlongOn)
        return;
    m_fitAlongOn = on;
    if (on) {
        // Forgotten so that switching on fits at once, even when the points are those of the last
        // fit.
        m_fitted.reset();
        m_fitTimer.start();
        refit();
    } else {
        m_fitTimer.stop();
        // Cancels a running fit and waits for its thread. A fitEnded() already queued then finds
        // no run and returns.
        m_fitRun.reset();
    }
    if (m_control)
        m_control->update();
}

// Begins a fit in the background and returns true only when one was begun; the outcome arrives
// later in fitEnded().
bool LiveCommands::refit() {
    if (m_fitRun)
        return false; // one fit at a time
    // Taken from the data on the chart, not from the recording, so readings that push() has not
    // yet handed over wait for a later fit.
    const model::measured::Series* series = m_data.seriesOf(0);
    if (!series || series->minutes.empty())
        return false;
    // The number of points and the last time serve as a cheap mark of what was fitted: 120 points
    // up to 10.0 min are not fitted twice, while a 121st point changes the mark.
    const std::pair<std::size_t, double> points{series->minutes.size(), series->minutes.back()};
    if (m_fitted == points)
        return false;
    m_fitted = points;
    m_fitRun = std::make_unique<FitRun>();
    m_fitRun->minutes = series->minutes;
    m_fitRun->celsius = series->celsius;
    // As "An Messwerte anpassen" fits: from the series' maximum on.
    const auto compute = [run = m_fitRun.get()] {
        // run is a plain pointer, valid throughout because the destructor of FitRun joins the
        // thread before its members go.
        model::measured::FitOptions options;
        options.cancel = &run->cancel;
        options.span = model::measured::defaultFitSpan(run->minutes, run->celsius);
        try {
            run->result = model::measured::fitCooling(run->minutes, run->celsius, options);
        } catch (const std::bad_alloc&) {
            // An exception that left the thread's function would end the program, so lack of
            // memory becomes a failed result that applyFit() shows like others.
            const model::measured::Message noMemory = model::measured::message(
                BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                   "Kein Speicher für die Anpassung an %1 Messpunkte."),
                {model::measured::literal(run->minutes.size())});
            run->result = {};
            run->result.error = model::measured::german(noMemory);
            run->result.message = noMemory;
        }
    };
    // The fit of two hours of readings takes some 20 ms: too long for the window's thread.
    try {
        // The thread uses this object only to queue the call, which then runs on the object's own
        // thread. The object is still there, because its destructor waits for the run.
        m_fitRun->thread = std::thread([this, compute] {
            compute();
            QMetaObject::invokeMethod(this, &LiveCommands::fitEnded, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // Without a thread the fit runs here and blocks the window meanwhile. The end is queued
        // all the same, so refit() returns before fitEnded() in both cases.
        compute();
        QMetaObject::invokeMethod(this, &LiveCommands::fitEnded, Qt::QueuedConnection);
    }
    return true;
}

void LiveCommands::fitEnded() {
    // A queued call can outlive its run. If a newer run has begun by then, the join below waits
    // for that one's result, and its own call later finds nothing.
    if (!m_fitRun)
        return; // stopped meanwhile
    // Not joinable when the fit ran without a thread. Otherwise the join makes the result complete
    // before it is read.
    if (m_fitRun->thread.joinable())
        m_fitRun->thread.join();
    const bool cancelled = m_fitRun->cancel.load();
    const model::measured::CoolingFit fit = std::move(m_fitRun->result);
    // Released before the result is applied and announced, so that a slot connected to
    // fitAlongDone() can begin the next fit.
    m_fitRun.reset();
    if (cancelled || fit.cancelled)
        return;
    m_lastFit = fit;
    applyFit(fit);
    emit fitAlongDone();
}

// A failed fit gives only a message and leaves the values shown before. A doubtful one shows its
// values but leaves the sliders. Any other shows its values and moves the sliders, if the
// functions for them are set.
void LiveCommands::applyFit(const model::measured::CoolingFit& fit) {
    if (!fit.ok()) {
        m_lastMessage =
            tr("Anpassung nicht möglich: %1").arg(ui::measured::messageText(fit.message));
        if (m_control)
            m_control->showMessage(m_lastMessage);
        return;
    }
    const std::string separator = ui::decimalSeparatorText();
    const auto [k, kError] =
        model::measured::valueWithError(fit.coolingCoeff, fit.coolingCoeffError, 4, separator);
    const auto [room, roomError] =
        model::measured::valueWithError(fit.roomTemp, fit.roomTempError, 1, separator);
    if (m_control)
        m_control->showFit(tr("k = %1 ± %2 /min\nTr = %3 ± %4 °C")
                               .arg(QString::fromStdString(k), QString::fromStdString(kError),
                                    QString::fromStdString(room),
                                    QString::fromStdString(roomError)));
    if (fit.doubtful()) {
        m_lastMessage = tr("Die Anpassung ist unsicher (ein Fehler ist so groß wie sein Wert); "
                           "die Regler bleiben, wie sie sind.");
        if (m_control)
            m_control->showMessage(m_lastMessage);
        return;
    }
    if (m_positions && m_setPositions) {
        // The present positions go in with the fit, and the resulting set is put back as a whole.
        const model::measured::SliderFit set =
            model::measured::nearestSliderPositions(fit, m_positions());
        m_setPositions(set.positions);
    }
}

// A window that is no RememberedView counts as never being in presentation mode.
bool LiveCommands::isPresentationView() const {
    const auto* view = dynamic_cast<const ui::view::viewsettings::RememberedView*>(m_parent);
    return view && view->isPresentation();
}

void LiveCommands::followView() {
    if (!m_control)
        return;
    const bool on = isPresentationView();
    const QScreen* screen = m_parent->screen();
    // Compared before setPresentation() changes the control window's mode, or the difference would
    // be lost.
    const bool changed = on != m_control->isPresentation();
    // The height is asked anew each time, since the window may have gone to another screen;
    // without a screen 768 rows are assumed.
    m_control->setPresentation(on, screen ? screen->geometry().height() : 768);
    if (changed && m_control->isVisible())
        placeControl();
}

bool LiveCommands::eventFilter(QObject* watched, QEvent* event) {
    // Only schedules, and passes the event on below, so that the window still handles its own
    // moves and resizes.
    if (watched == m_parent && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        schedulePlace();
    return QObject::eventFilter(watched, event);
}

void LiveCommands::schedulePlace() {
    // Restarting the zero timer gathers several moves and resizes into one placing, once the
    // waiting events are done. A hidden window is skipped, as showControl() places it when it
    // appears.
    if (m_control && m_control->isVisible())
        m_placeTimer.start(0);
}

void LiveCommands::rememberPlace(const QPoint& topLeft) {
    // Each mode has its own remembered place, 0 outside presentation mode and 1 in it, because the
    // window's size differs between them.
    m_userPlace[m_control && m_control->isPresentation() ? 1 : 0] = topLeft;
}

void LiveCommands::placeControl() {
    if (!m_control)
        return;
    const QScreen* screen = m_parent->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The larger of the present frame and the wanted size, in case the window has not yet grown to
    // fit its texts.
    const QSize size = m_control->frameGeometry().size().expandedTo(m_control->sizeHint());
    // Only the place used is limited to the screen. The remembered one stays unchanged and holds
    // again when there is room for it.
    const std::optional<QPoint>& remembered = m_userPlace[m_control->isPresentation() ? 1 : 0];
    QPoint at;
    if (remembered) {
        // Where the user put it, yet on the screen.
        at.setX(std::clamp(remembered->x(), available.left(),
                           std::max(available.left(), available.right() + 1 - size.width())));
        at.setY(std::clamp(remembered->y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - size.height())));
    } else {
        // The chart and the readouts stay in sight, the buttons too where there is room.
        const auto rects = [this](std::initializer_list<const char*> names) {
            // Widgets are looked up by object name; a missing or hidden one reserves no room.
            // Their corners are turned into screen coordinates, in which places are reckoned.
            QList<QRect> found;
            for (const char* name : names) {
                if (const auto* widget = m_parent->findChild<QWidget*>(QLatin1String(name));
                    widget && widget->isVisible())
                    found << QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            }
            return found;
        };
        at = controlPlace(available, m_parent->frameGeometry(), size,
                          rects({"PaintBox1", "Panel3"}), rects({"Panel4"}));
    }
    m_control->place(at);
}

// Chooses a place by calculation alone, with all rectangles in screen coordinates. The result
// keeps the control on the screen as far as it fits there.
QPoint controlPlace(const QRect& available, const QRect& frame, const QSize& control,
                    const QList<QRect>& keepClear, const QList<QRect>& rather) {
    constexpr int Gap = 8;
    // QRect::right() is the last column inside, hence the + 1: on columns 0 to 1919 a control 300
    // wide starts at 1620 at most. For one wider than the screen the upper limit would fall below
    // the lower, which std::clamp does not allow; std::max then leaves it at the left edge.
    const auto within = [&](QPoint at) {
        at.setX(std::clamp(at.x(), available.left(),
                           std::max(available.left(), available.right() + 1 - control.width())));
        at.setY(std::clamp(at.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - control.height())));
        return at;
    };
    const auto fits = [&](const QPoint& at) { return available.contains(QRect(at, control)); };
    const auto clear = [&](const QPoint& at, const QList<QRect>& rects) {
        const QRect rect(at, control);
        return std::none_of(rects.begin(), rects.end(),
                            [&rect](const QRect& keep) { return keep.intersects(rect); });
    };
    // Beside the window, at its top, where the screen has room.
    const QPoint right(frame.right() + 1 + Gap, within(frame.topLeft()).y());
    if (fits(right))
        return right;
    const QPoint left(frame.left() - Gap - control.width(), within(frame.topLeft()).y());
    if (fits(left))
        return left;
    // Over the window: its lower right corner, then along its lower edge, then up its sides.
    const QPoint corner = within(QPoint(frame.right() + 1 - Gap - control.width(),
                                        frame.bottom() + 1 - Gap - control.height()));
    // The order of the list is the order of preference.
    QList<QPoint> places{corner};
    // A frame 1280 wide is searched in steps of 40. The least step of 8 also keeps the loops going
    // forward: a frame under 32 wide would otherwise give a step of 0.
    const int stepX = std::max(8, frame.width() / 32);
    const int stepY = std::max(8, frame.height() / 32);
    for (int x = corner.x() - stepX; x >= frame.left(); x -= stepX)
        places << within(QPoint(x, corner.y()));
    for (int y = corner.y() - stepY; y >= frame.top(); y -= stepY) {
        // At each height the right side is tried before the left.
        places << within(QPoint(corner.x(), y));
        places << within(QPoint(frame.left() + Gap, y));
    }
    // The first round wants both lists clear; the second gives up the rectangles in rather but
    // still keeps keepClear in sight.
    for (const QPoint& at : places)
        if (clear(at, keepClear) && clear(at, rather))
            return at;
    for (const QPoint& at : places)
        if (clear(at, keepClear))
            return at;
    // No place is clear, so the corner is taken although it covers something.
    return corner;
}

int pixelSizeForDigits(QFont font, int digitRows) {
    // The digits' ink is about seven tenths of the pixel size; from a little below, upwards.
    int size = std::max(1, int(digitRows / 0.75));
    for (;; ++size) {
        font.setPixelSize(size);
        // The digits are measured in the font itself. The bound, 208 for 50 rows, ends the search
        // for a font whose digits never reach the height.
        if (QFontMetrics(font).tightBoundingRect(QStringLiteral("0123456789")).height() >=
                digitRows ||
            size > 4 * digitRows + 8)
            return size;
    }
}

} // namespace ui::live
