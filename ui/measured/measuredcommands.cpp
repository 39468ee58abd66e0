/*
 * Brings tables of measured values into the shared MeasuredData, from a file or the clipboard, and
 * fits a cooling model to the series of curve 0, whose outcome moves the sliders. Both ways of
 * loading end in takeRead(), which can put the import dialog between the first reading and the
 * data. A fit computes on its own thread while fit() waits in a nested event loop, so the window
 * stays usable and other methods, even the destructor, can run before fit() returns. The run in
 * progress is shared through m_fitRun, which also bars a second fit. The data's changed signal
 * keeps the actions and the remembered fit in step with the series. The assignment and time span
 * dialogs stand at the end and return no value when cancelled.
 */
#include "ui/measured/measuredcommands.h"

#include "model/measured/coolingfit.h"
#include "model/measured/fitreport.h"
#include "sources/lessonfile.h"
#include "sources/measurementfile.h"
#include "ui/language/modelwording.h"
#include "ui/measured/importdialog.h"
#include "ui/numberformat.h"
#include "ui/plainmessage.h"
#include "ui/quoted.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace ui::measured {

namespace {

/// A width for a small window that holds its title in the title bar: the title in the bold
/// face most window managers give it, beside an icon and three buttons (each about as wide as
/// the bar is high) and a margin of the same width; never narrower than the window wants, never
/// wider than its screen.
int widthForTitle(const QWidget& window) {
    // With a title 200 pixels wide and a bar 30 high, wanted is 200 + 5 * 30 = 350. The outer
    // minimum is applied last, so the screen's width wins over both the title and the size hint.
    QFont bold = window.font();
    bold.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int wanted = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 5 * bar;
    const QScreen* screen = window.screen();
    const int available = screen ? screen->availableGeometry().width() : wanted;
    return std::min(std::max(window.sizeHint().width(), wanted), available);
}

// Translated in the context of MeasuredCommands, so that the messages of a fit and the title of
// FitDialog share one entry.
QString fitTitle() {
    return QCoreApplication::translate("ui::measured::MeasuredCommands", "An Messwerte anpassen");
}

} // namespace

/// A fit on its thread. fit() waits for it in loop; the thread owns its copy of the points and
/// writes result before it ends.
struct MeasuredCommands::FitRun {
    // The points are filled in before the thread starts and not changed afterwards, so both
    // threads can read them without a lock.
    std::vector<double> minutes;
    std::vector<double> celsius;
    model::measured::FitSpan span;
    // Set from the window's thread and polled by the computation. fit() also reads it after the
    // wait, to tell a cancelled run from a complete one.
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0}; ///< progress, of 1000
    // Not guarded by a lock: fit() reads it only after stop() has joined the thread.
    model::measured::CoolingFit result;
    // Points to a local of fit(), so it may be used only while that call is still waiting.
    QEventLoop* loop = nullptr;
    /// The commands were destroyed while fit() waited: fit() must not touch them any more.
    bool commandsGone = false;
    std::thread thread;

    /// Cancels the fit unless it has ended and waits for its thread.
    void stop() {
        // The flag is set even when the computation has already ended, so whoever needs to know
        // whether the user cancelled must read it before calling this. A second call finds the
        // thread no longer joinable and does nothing more; that happens when the destructor has
        // stopped the run before fit() does.
        cancel.store(true);
        if (thread.joinable())
            thread.join();
    }
};

// The actions belong to the parent widget, not to this object. Each dialog and message is reached
// through a stored function, so the methods below never open one directly and the function can be
// exchanged.
MeasuredCommands::MeasuredCommands(QWidget* parent, MeasuredData& data, PositionsSource positions,
                                   PositionsSink setPositions)
    : QObject(parent)
    , m_parent(parent)
    , m_data(data)
    , m_positions(std::move(positions))
    , m_setPositions(std::move(setPositions)) {
    const auto command = [parent](const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, parent);
        if (!key.isEmpty())
            action->setShortcut(key);
        // Adding the action to the widget is what makes its shortcut work there, even if no menu
        // shows it.
        parent->addAction(action);
        return action;
    };
    // The actions start without text; retranslate() below is the one place that names them.
    m_open = command(QString(), QKeySequence::Open);
    m_paste = command(QString(), QKeySequence::Paste);
    m_assign = command(QString(), {});
    m_fit = command(QString(), QKeySequence(Qt::CTRL | Qt::Key_K));
    m_remove = command(QString(), {});
    m_adjust = command(QString(), {});
    retranslate();

    // The title and the filter are worked out at each call, so a lesson opener that is set after
    // construction still counts.
    m_openDialog = [this] {
        return QFileDialog::getOpenFileName(
            m_parent, m_lessonOpener ? tr("Öffnen") : tr("Messwerte öffnen"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), openFilter());
    };
    m_errorReport = [this](const QString& title, const QString& text) {
        ui::plainMessage(m_parent, QMessageBox::Warning, title, text);
    };
    m_resultReport = [this](const QString& title, const QString& text) {
        ui::plainMessage(m_parent, QMessageBox::Information, title, text);
    };
    m_assignDialog = [this](const MeasuredData& measurements) {
        return showAssignDialog(m_parent, measurements);
    };
    m_fitDialog = [this](const model::measured::Series& series,
                         const model::measured::FitSpan& suggested) {
        return showFitDialog(m_parent, series, suggested);
    };
    // Only an explicit Yes counts as consent. Closing the message or answering No leaves the
    // sliders where they are.
    m_fitQuestion = [this](const QString& title, const QString& text) {
        return ui::plainMessage(m_parent, QMessageBox::Question, title, text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
    };

    m_importDialog = [this](std::string_view text, const model::measured::ReadResult& guess,
                            const QString& source) {
        return showImportDialog(m_parent, text, guess, source);
    };

    connect(m_open, &QAction::triggered, this, [this] { openWithDialog(); });
    connect(m_paste, &QAction::triggered, this, [this] { paste(Ask::WhenUnsure); });
    connect(m_adjust, &QAction::triggered, this, &MeasuredCommands::adjustReading);
    connect(m_assign, &QAction::triggered, this, &MeasuredCommands::assign);
    connect(m_fit, &QAction::triggered, this, &MeasuredCommands::fitWithDialog);
    connect(m_remove, &QAction::triggered, &m_data, &MeasuredData::clear);
    connect(&m_data, &MeasuredData::changed, this, &MeasuredCommands::updateEnabled);
    connect(&m_data, &MeasuredData::changed, this, &MeasuredCommands::checkLastFit);
    // The data may already hold series at this point, so the enabled states are taken from it once
    // without waiting for a signal.
    updateEnabled();
}

namespace {

QString measurementPatterns() {
    return QStringLiteral("*.csv *.tsv *.txt *.xlsx *.ods *.xls *.zip");
}

QString lessonPattern() {
    return QStringLiteral("*.") + QLatin1String(sources::lessonfile::Suffix);
}

// Looks only at what follows the last dot of the name and ignores case. Files that hold a lesson
// under another suffix are recognised by their content in openFile().
bool hasLessonSuffix(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String(sources::lessonfile::Suffix),
                                            Qt::CaseInsensitive) == 0;
}

} // namespace

// The file dialog starts with the first filter, so the one that shows the most useful files stands
// first: lessons and measurements together when lessons can be opened, otherwise measurements
// alone.
QString MeasuredCommands::openFilter() const {
    const QString measurements = tr("Messwerte (%1)").arg(measurementPatterns());
    const QString all = tr("Alle Dateien (*)");
    if (!m_lessonOpener)
        return measurements + QLatin1String(";;") + all;
    const QString both =
        tr("Unterricht und Messwerte (%1 %2)").arg(lessonPattern(), measurementPatterns());
    const QString lessons = tr("Unterricht (%1)").arg(lessonPattern());
    return QStringList{both, lessons, measurements, all}.join(QLatin1String(";;"));
}

void MeasuredCommands::openWithDialog() {
    const QString path = m_openDialog();
    // An empty path means that the dialog was cancelled, which is no error and gets no message.
    if (!path.isEmpty())
        openFile(path, Ask::WhenUnsure);
}

// Forgets the last fit as soon as curve 0 no longer shows exactly the points it was made from,
// whether they were replaced, removed or assigned elsewhere. The values are compared, not the
// series' name or address, so reloading the same finite values keeps the fit.
void MeasuredCommands::checkLastFit() {
    if (!m_lastFit)
        return;
    const model::measured::Series* series = m_data.seriesOf(0);
    if (!series || series->minutes != m_fitMinutes || series->celsius != m_fitCelsius) {
        m_lastFit.reset();
        m_fitMinutes.clear();
        m_fitCelsius.clear();
    }
}

// Takes the points now assigned to curve 0 as those the record was fitted to. The measurements
// must therefore be loaded and assigned first; otherwise the next change of the data makes
// checkLastFit() drop the record. An empty record just clears the old one and shows no report.
void MeasuredCommands::restoreFit(std::optional<FitRecord> record) {
    m_lastFit.reset();
    m_fitMinutes.clear();
    m_fitCelsius.clear();
    if (!record)
        return;
    if (const model::measured::Series* series = m_data.seriesOf(0)) {
        m_fitMinutes = series->minutes;
        m_fitCelsius = series->celsius;
    }
    m_lastFit = std::move(record);
    m_resultReport(fitTitle(), m_lastFit->report);
}

// The loop can still be reached here because fit() has not returned, and the run survives m_fitRun
// because fit() holds a shared pointer of its own. The flag must be set before fit() resumes,
// since it decides there whether members may still be used.
MeasuredCommands::~MeasuredCommands() {
    if (m_fitRun) {
        // fit() waits below on the stack: end its fit and its loop, and tell it we are gone.
        m_fitRun->commandsGone = true;
        m_fitRun->stop();
        m_fitRun->loop->quit();
    }
}

void MeasuredCommands::retranslate() {
    m_open->setText(tr("Messwerte öffnen …"));
    m_paste->setText(tr("Messwerte einfügen"));
    m_assign->setText(tr("Messreihen zuordnen …"));
    m_fit->setText(tr("An Messwerte anpassen"));
    m_remove->setText(tr("Messwerte entfernen"));
    m_adjust->setText(tr("Einlesen anpassen …"));
}

QList<QAction*> MeasuredCommands::actions() const {
    return {m_open, m_paste, m_adjust, m_assign, m_fit, m_remove};
}

// Follows the data's signal, but fit() also calls it directly, since starting or ending a fit
// changes no data. Adjusting needs the table's text in addition to the series, because it reads
// that text again.
void MeasuredCommands::updateEnabled() {
    const bool loaded = !m_data.isEmpty();
    m_assign->setEnabled(loaded);
    m_fit->setEnabled(loaded && !m_fitRun);
    m_remove->setEnabled(loaded);
    m_adjust->setEnabled(loaded && !m_data.tableText().empty());
}

void MeasuredCommands::reportError(const QString& text) {
    m_errorReport(messageTitle(), text);
}

// Decides by suffix first, then by content. A file with the lesson suffix goes to the opener
// before the size limit and the reading below apply to it.
bool MeasuredCommands::openFile(const QString& path, Ask ask) {
    if (m_lessonOpener && hasLessonSuffix(path))
        return m_lessonOpener(path);
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // A directory can exist under the path as well, so being a regular file is asked for
    // separately.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        reportError(tr("Die Datei %1 lässt sich nicht öffnen.").arg(ui::quotedPath(path)));
        return false;
    }
    // Checked before reading, so that an oversized file is never loaded into memory.
    if (file.size() > qint64(model::measured::MaxInputBytes)) {
        reportError(tr("Die Datei %1 ist zu groß: Messwerte lassen sich aus "
                       "Dateien bis 64 MiB lesen.")
                        .arg(ui::quoted(name)));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // After a read error readAll() returns the bytes it got so far. Without this check a truncated
    // table could pass for a complete series.
    if (file.error() != QFileDevice::NoError) {
        reportError(tr("Die Datei %1 ließ sich nicht ganz lesen.").arg(ui::quoted(name)));
        return false;
    }
    // A lesson saved under another name.
    if (m_lessonOpener && sources::lessonfile::looksLikeLesson(bytes))
        return m_lessonOpener(path);
    sources::MeasurementFile read = sources::readMeasurementFile(bytes);
    // The message keeps only a reference to name, which is enough because takeRead() calls it, if
    // at all, before it returns.
    return takeRead(
        std::move(read.result), std::move(read.tableText), name,
        [&name](const QString& error) {
            return tr("Die Datei %1 enthält keine lesbaren Messwerte.\n\n%2")
                .arg(ui::quoted(name), error);
        },
        ask);
}

bool MeasuredCommands::loadText(const QString& text, const QString& source, Ask ask) {
    QByteArray bytes = text.toUtf8();
    std::string table(bytes.constData(), std::size_t(bytes.size()));
    // Frees the UTF-8 copy before the table is read, so that a large paste is not held in one more
    // copy than needed.
    bytes.clear();
    // The reading must be finished before the next statement moves table away.
    model::measured::ReadResult result = model::measured::readMeasurements(table);
    return takeRead(
        std::move(result), std::move(table), source,
        [](const QString& error) {
            return tr("Der eingefügte Text enthält keine lesbaren "
                      "Messwerte.\n\n%1")
                .arg(error);
        },
        ask);
}

// The common end of loading from a file and from text. With Ask::WhenUnsure a doubtful or
// correctable reading goes through the import dialog first; otherwise the guess is taken as it is.
// Cancelling the dialog returns false without a message and without touching the data, while an
// error from take() is worded by failure and reported.
bool MeasuredCommands::takeRead(model::measured::ReadResult result, std::string text,
                                const QString& source, const Failure& failure, Ask ask) {
    model::measured::ReadOptions options;
    // A refusal after the columns were made out may be a wrong guess (a separator, a unit, the
    // first data row) that the dialog can correct; a file that is no table is only reported.
    const bool correctable = result.uncertain || (!result.ok() && !result.columns.empty());
    // Without a text there is nothing the dialog could read again, so such a result goes straight
    // to take().
    if (ask == Ask::WhenUnsure && correctable && !text.empty()) {
        const std::optional<model::measured::ReadOptions> chosen =
            m_importDialog(text, result, source);
        if (!chosen)
            return false;
        options = *chosen;
        // The dialog returns only the options, so the text is read once more to get the matching
        // result.
        result = model::measured::readMeasurements(text, options);
    }
    // The options are stored along with the text. They keep their defaults when the dialog was not
    // shown. An empty return value means success.
    const QString error = m_data.take(std::move(result), std::move(text), source, options);
    if (!error.isEmpty()) {
        reportError(failure(error));
        return false;
    }
    return true;
}

bool MeasuredCommands::adjustReading() {
    if (m_data.isEmpty() || m_data.tableText().empty())
        return false;
    // A copy, because the dialog sees the text only through a view and runs an event loop in which
    // the data could be replaced. The copy is later handed back to the data.
    std::string text = m_data.tableText();
    const QString source = m_data.source();
    const std::optional<model::measured::ReadOptions> options =
        m_importDialog(text, m_data.lastRead(), source);
    if (!options)
        return false;
    model::measured::ReadResult result = model::measured::readMeasurements(text, *options);
    const QString error = m_data.take(std::move(result), std::move(text), source, *options);
    if (!error.isEmpty()) {
        reportError(tr("So lassen sich die Messwerte nicht lesen; die bisherigen bleiben.\n\n%1")
                        .arg(error));
        return false;
    }
    return true;
}

bool MeasuredCommands::paste(Ask ask) {
    const QString table = clipboardTable();
    // Trimming serves only the test for blank content. The text is passed on untrimmed, since
    // leading tabs may stand for empty cells and removing them would shift the first row's
    // columns.
    if (table.trimmed().isEmpty()) {
        reportError(tr("Die Zwischenablage enthält keine Tabelle. Kopieren Sie "
                       "die Spalten mit Zeit und Temperatur, zum Beispiel aus einer "
                       "Tabellenkalkulation, und fügen Sie sie dann ein."));
        return false;
    }
    return loadText(table, tr("Zwischenablage"), ask);
}

// Only raises the flag and returns at once. fit() is still waiting at that time and does the
// clearing up when the computation has stopped.
void MeasuredCommands::cancelFit() {
    if (m_fitRun)
        m_fitRun->cancel.store(true);
}

bool MeasuredCommands::fit() {
    if (m_fitRun)
        return false; // one fit at a time
    if (const model::measured::Series* series = m_data.seriesOf(0))
        return fit(model::measured::defaultFitSpan(*series));
    // Without a series the span does not matter: the overload looks for the series itself and
    // reports that there is none.
    return fit(model::measured::FitSpan{});
}

bool MeasuredCommands::fitWithDialog() {
    if (m_fitRun)
        return false;
    const model::measured::Series* series = m_data.seriesOf(0);
    if (!series)
        return fit(model::measured::FitSpan{}); // says that there is none
    const std::optional<model::measured::FitSpan> span =
        m_fitDialog(*series, model::measured::defaultFitSpan(*series));
    // The overload looks the series up again, so the pointer obtained before the dialog is not
    // used after it. A cancelled dialog gives false without a fit.
    return span && fit(*span);
}

// Returns true only when the sliders have been set. The sequence is: copy the points, start the
// thread, wait in the loop, join, and only then use the result and the members. Since the window
// is not blocked while waiting, whatever is read from the data or the sliders before the loop may
// be out of date after it.
bool MeasuredCommands::fit(const model::measured::FitSpan& span) {
    if (m_fitRun)
        return false; // one fit at a time
    const QString title = fitTitle();
    const model::measured::Series* series = m_data.seriesOf(0);
    if (!series) {
        m_errorReport(title, tr("Keine Messreihe ist dem schwarzen Kaffee "
                                "zugeordnet. Laden Sie Messwerte oder ordnen Sie "
                                "eine Reihe mit „Messreihen zuordnen …“ "
                                "zu."));
        return false;
    }
    // The series may be replaced or removed while the fit runs: the fit keeps its name and
    // a copy of its points.
    const QString name = seriesName(*series);
    // Shared because several holders need it independently: this call, m_fitRun for cancelling and
    // for the destructor, and the progress window's cancel handler.
    const auto run = std::make_shared<FitRun>();
    run->minutes = series->minutes;
    run->celsius = series->celsius;
    run->span = span;
    // The pointer leads into the data, which may change while the loop runs. Clearing it keeps
    // later lines from using it by mistake.
    series = nullptr;

    QEventLoop loop;
    run->loop = &loop;
    // The loop can also end because the program quits or the commands are destroyed. This flag
    // tells those cases from a computation that has really ended.
    bool finished = false; // the thread said it has ended
    m_fitRun = run;
    updateEnabled();
    const auto compute = [fitting = run.get()] {
        model::measured::FitOptions options;
        options.cancel = &fitting->cancel;
        options.span = fitting->span;
        options.progress = [fitting](double share) {
            // A share of 0.375 is stored as 375. Relaxed order is enough because the number is
            // only displayed and announces no other data.
            fitting->permille.store(static_cast<int>(share * 1000), std::memory_order_relaxed);
        };
        // An exception that leaves a thread's function ends the program, so running out of memory
        // is turned into an ordinary failed result here.
        try {
            fitting->result =
                model::measured::fitCooling(fitting->minutes, fitting->celsius, options);
        } catch (const std::bad_alloc&) {
            const model::measured::Message noMemory = model::measured::message(
                BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                   "Kein Speicher für die Anpassung an %1 Messpunkte."),
                {model::measured::literal(fitting->minutes.size())});
            // Resets whatever the result held before the error is entered, in German and in the
            // form that can be translated.
            fitting->result = {};
            fitting->result.error = model::measured::german(noMemory);
            fitting->result.message = noMemory;
        }
    };
    // Handled by the loop's thread; dropped with the loop if fit() no longer waits.
    const auto tellFinished = [&loop, &finished] {
        // Queued for two reasons. The flag is then written in the thread that reads it and needs
        // no atomic. And when the fit ran without a thread, the call waits until the loop has
        // started, whereas a direct quit() before exec() would be lost.
        QMetaObject::invokeMethod(
            &loop,
            [&loop, &finished] {
                finished = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    };
    try {
        // Captures locals of fit() by reference, which holds only because run->stop() joins the
        // thread before fit() returns on the normal path.
        run->thread = std::thread([&compute, &tellFinished] {
            compute();
            tellFinished();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the fit runs here, and the window waits for it.
        compute();
        tellFinished();
    }

    // The progress window is a child of the parent widget and may be deleted with it while the
    // loop runs. The pointer then becomes null, and the checks and the delete below still hold.
    QPointer<QProgressDialog> note;
    {
        // The note appears once the fit has run for the progress delay, and shows its progress.
        QTimer progress;
        // The window's thread fetches the progress ten times a second; the computing thread never
        // touches a widget.
        progress.setInterval(100);
        connect(&progress, &QTimer::timeout, this, [&note, &run] {
            if (note)
                note->setValue(run->permille.load(std::memory_order_relaxed));
        });
        // A fit that ends before the delay has passed never shows the progress window.
        QTimer delay;
        delay.setSingleShot(true);
        connect(&delay, &QTimer::timeout, this, [this, &note, &run, &progress, &title] {
            note = new QProgressDialog(tr("Anpassung läuft …"), tr("Abbrechen"), 0, 1000, m_parent);
            note->setWindowTitle(title);
            // Narrower, the window manager elides the title ("An Me… assen").
            note->setMinimumWidth(widthForTitle(*note));
            note->setWindowModality(Qt::NonModal);
            // By default the window would reset and hide itself on reaching 1000. It is to stay
            // until fit() deletes it, so both automatisms are off.
            note->setAutoReset(false);
            note->setAutoClose(false);
            note->setMinimumDuration(0);
            note->setValue(run->permille.load(std::memory_order_relaxed));
            // Holds the run itself instead of going through this object, so cancelling works
            // whatever has become of the commands.
            connect(note, &QProgressDialog::canceled, note,
                    [fitting = run] { fitting->cancel.store(true); });
            note->show();
            progress.start();
        });
        delay.start(m_progressDelay);
        // Until the thread ends, the program quits (closing the window ends every event loop)
        // or the commands are destroyed.
        loop.exec();
    }
    // A fit cancelled in the last moment of its run counts as cancelled.
    const bool complete = finished && !run->cancel.load();
    // Must follow the line above, because it sets the cancel flag and would make each fit look
    // cancelled. If the loop ended early, this also waits until the computation has noticed the
    // flag.
    run->stop();
    delete note;
    // Up to here only locals have been used since the loop ended. Every access to a member has to
    // come after this test.
    if (run->commandsGone)
        return false;
    // Released before any message is shown, so that the fit action is available again while a
    // report is open.
    m_fitRun.reset();
    updateEnabled();
    if (!complete)
        return false;

    const model::measured::CoolingFit& fit = run->result;
    if (!fit.ok()) {
        m_errorReport(title, tr("Die Anpassung an %1 ist nicht möglich.\n\n%2")
                                 .arg(ui::quoted(name), messageText(fit.message)));
        return false;
    }
    if (fit.doubtful()) {
        // The sliders move only when asked to: the values and why they are unsure, then the
        // question.
        const QString summary = QString::fromStdString(
            model::measured::fitSummary(fit, name.toStdString(), decimalSeparatorText(),
                                        language::modelwording::fitReportWording()));
        if (!m_fitQuestion(title, summary + QLatin1String("\n\n") +
                                      tr("Diese Anpassung ist unsicher; die Regler sind noch "
                                         "nicht verstellt. Trotzdem übernehmen?")))
            return false;
    }
    // The current positions are asked for now and not before the run, since the user could move
    // the sliders in the meantime.
    const model::measured::SliderFit set =
        model::measured::nearestSliderPositions(fit, m_positions());
    m_setPositions(set.positions);
    const QString report = QString::fromStdString(
        model::measured::fitReport(fit, set, name.toStdString(), decimalSeparatorText(),
                                   language::modelwording::fitReportWording()));
    // Remembered for the points fitted, which may have been replaced while the fit ran.
    m_lastFit = FitRecord{run->span, fit, name, report};
    m_fitMinutes = run->minutes;
    m_fitCelsius = run->celsius;
    // Drops the record at once if curve 0 got other points during the run. The sliders and the
    // report still show the fit that was made.
    checkLastFit();
    m_resultReport(title, report);
    return true;
}

void MeasuredCommands::assign() {
    if (m_data.isEmpty())
        return;
    if (const std::optional<Assignment> answer = m_assignDialog(m_data))
        m_data.setAssignment(*answer);
}

QString messageTitle() {
    return QCoreApplication::translate("ui::measured::MeasuredCommands", "Messwerte");
}

// Returns the first argument that is neither an option nor an option's value, or an empty string.
// With "--language de a.csv" the loop skips "de" and returns "a.csv"; without the skip it would
// return "de". Counting starts at 1 because entry 0 is the program itself.
QString measurementFileArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--language") || argument == QLatin1String("--live") ||
            argument == QLatin1String("--baud")) {
            ++i;
            continue;
        }
        // After "--" the next argument is taken as it stands, so a file whose name begins with a
        // dash can be given too.
        if (argument == QLatin1String("--")) {
            if (i + 1 < arguments.size())
                return arguments[i + 1];
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return {};
}

QString clipboardTable() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasText() ? mime->text() : QString();
}

// Each box carries the series index as its item data, with NoSeries for the first entry. Nothing
// keeps the user from choosing the same series for several curves.
std::optional<Assignment> showAssignDialog(QWidget* parent, const MeasuredData& data) {
    QDialog dialog(parent);
    dialog.setWindowTitle(
        QCoreApplication::translate("ui::measured::MeasuredCommands", "Messreihen zuordnen"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("ui::measured::MeasuredCommands",
                                               "Welche Messreihe soll bei welcher Kurve "
                                               "erscheinen?"),
                   &dialog));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    std::array<QComboBox*, 3> boxes{};
    for (int curve = 0; curve < 3; ++curve) {
        auto* box = new QComboBox(&dialog);
        box->setObjectName(QStringLiteral("curve%1").arg(curve));
        box->addItem(QCoreApplication::translate("ui::measured::MeasuredCommands", "keine"),
                     NoSeries);
        for (std::size_t i = 0; i < data.series().size(); ++i)
            box->addItem(seriesName(data.series()[i]), int(i));
        // Searches by data because rows and indices differ by one: series 0 stands in row 1, below
        // "keine".
        box->setCurrentIndex(box->findData(data.assignment()[std::size_t(curve)]));
        form->addRow(language::modelwording::curveName(curve) + QLatin1Char(':'), box);
        boxes[std::size_t(curve)] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Assignment assignment{};
    for (std::size_t curve = 0; curve < 3; ++curve)
        assignment[curve] = boxes[curve]->currentData().toInt();
    return assignment;
}

// The limits of the boxes come from the finite times of the series, in whatever order they stand.
// Without a finite time both limits stay 0.
FitDialog::FitDialog(QWidget* parent, const model::measured::Series& series,
                     const model::measured::FitSpan& suggested)
    : QDialog(parent)
    , m_series(series)
    , m_suggested(suggested) {
    setWindowTitle(fitTitle());
    double first = 0;
    double last = 0;
    bool any = false;
    for (const double t : series.minutes) {
        if (!std::isfinite(t))
            continue;
        first = any ? std::min(first, t) : t;
        last = any ? std::max(last, t) : t;
        any = true;
    }
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(
        tr("Welcher Zeitraum der Messreihe %1 soll angepasst werden? Vorgeschlagen ist der "
           "Zeitraum ab der höchsten Temperatur: Messpunkte davor, etwa von einem Fühler, der "
           "sich noch erwärmt, bleiben außen vor.")
            .arg(ui::quoted(seriesName(series))),
        this);
    // The series' name comes from the measurements and must be shown as written, not interpreted
    // as markup.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    layout->addWidget(question);

    // The boxes write numbers as the value boxes do.
    QLocale locale =
        ui::decimalSeparator() == QLatin1String(".") ? QLocale::c() : QLocale::system();
    // Leaves out group separators, so that long times read 1234.50 and not 1,234.50.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto box = [&](const QString& name, double value) {
        auto* spin = new QDoubleSpinBox(this);
        spin->setObjectName(name);
        spin->setLocale(locale);
        spin->setDecimals(2);
        // Rounds outwards to the two decimals shown: times from 0.123 to 59.987 give a range from
        // 0.12 to 59.99. Rounding to the nearest value could put the first or last point out of
        // reach.
        spin->setRange(std::floor(first * 100) / 100, std::ceil(last * 100) / 100);
        spin->setSingleStep(0.5);
        spin->setSuffix(QStringLiteral(" min"));
        spin->setValue(value);
        return spin;
    };
    // A bound of the suggestion that is not finite leaves that side open; the box then shows the
    // first or last time instead.
    m_from = box(QStringLiteral("from"), std::isfinite(suggested.from) ? suggested.from : first);
    m_to = box(QStringLiteral("to"), std::isfinite(suggested.to) ? suggested.to : last);
    // Read back from the boxes, because they round and clamp. span() compares against these values
    // to see whether a box still shows the suggestion.
    m_shownFrom = m_from->value();
    m_shownTo = m_to->value();
    auto* form = new QFormLayout;
    form->addRow(tr("von Minute:"), m_from);
    form->addRow(tr("bis Minute:"), m_to);
    layout->addLayout(form);
    m_count = new QLabel(this);
    layout->addWidget(m_count);

    auto* buttons = new QDialogButtonBox(this);
    m_fit = buttons->addButton(tr("Anpassen"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    m_fit->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_from, &QDoubleSpinBox::valueChanged, this, &FitDialog::update);
    connect(m_to, &QDoubleSpinBox::valueChanged, this, &FitDialog::update);
    // Called once by hand, since the signals were connected only after the values had been set. It
    // needs the label and the button created above.
    update();
}

// A box that still shows its initial value gives the exact suggestion, not the rounded number. A
// suggested start of 2.3456 is shown as 2.35; taking 2.35 would leave out the very point at
// 2.3456. An open side stays open in the same way.
model::measured::FitSpan FitDialog::span() const {
    return {m_from->value() == m_shownFrom ? m_suggested.from : m_from->value(),
            m_to->value() == m_shownTo ? m_suggested.to : m_to->value()};
}

// Counts only points with a finite time and a finite temperature, and stops at the shorter of the
// two lists so that neither is read past its end.
std::size_t FitDialog::pointsWithin() const {
    const model::measured::FitSpan chosen = span();
    const std::size_t count = std::min(m_series.minutes.size(), m_series.celsius.size());
    std::size_t within = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isfinite(m_series.minutes[i]) && std::isfinite(m_series.celsius[i]) &&
            chosen.contains(m_series.minutes[i]))
            ++within;
    }
    return within;
}

// Counts the total by the same conditions as pointsWithin(), so the first number can never exceed
// the second. With 2 points in the span the hint appears and the fit button is disabled; with 3 it
// is enabled.
void FitDialog::update() {
    std::size_t all = 0;
    const std::size_t count = std::min(m_series.minutes.size(), m_series.celsius.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isfinite(m_series.minutes[i]) && std::isfinite(m_series.celsius[i]))
            ++all;
    }
    const std::size_t within = pointsWithin();
    QString text = tr("%1 von %2 Messpunkten liegen in diesem Zeitraum.")
                       .arg(QString::number(within), QString::number(all));
    if (within < 3)
        text += QLatin1Char(' ') + tr("Für die Anpassung sind mindestens 3 nötig.");
    m_count->setText(text);
    m_fit->setEnabled(within >= 3);
}

std::optional<model::measured::FitSpan> showFitDialog(QWidget* parent,
                                                      const model::measured::Series& series,
                                                      const model::measured::FitSpan& suggested) {
    FitDialog dialog(parent, series, suggested);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.span();
}

} // namespace ui::measured
