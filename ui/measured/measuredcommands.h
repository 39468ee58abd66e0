// The commands for measured curves: "Messwerte öffnen …", "Messwerte einfügen", "Messreihen
// zuordnen …", "An Messwerte anpassen" and "Messwerte entfernen", as actions with their keys for
// the window and the chart menu.
#pragma once

#include "model/cooling.h"
#include "ui/measured/measureddata.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QWidget;

namespace ui::measured {

class MeasuredCommands : public QObject {
    Q_OBJECT

public:
    /// Asks for the file to open; empty when cancelled. The default shows a QFileDialog.
    using OpenDialog = std::function<QString()>;
    /// Shows a failure (a warning) or a result (information). The defaults show message boxes.
    using Message = std::function<void(const QString& title, const QString& text)>;
    /// Lets the user change which series each curve shows; nullopt when cancelled. The default
    /// shows the assignment dialog.
    using AssignDialog = std::function<std::optional<Assignment>(const MeasuredData&)>;
    using PositionsSource = std::function<model::SliderPositions()>;
    using PositionsSink = std::function<void(const model::SliderPositions&)>;

    /// parent is the window: it gets the actions and parents the dialogs. The fit reads the
    /// slider positions from positions and moves the sliders through setPositions.
    MeasuredCommands(QWidget* parent, MeasuredData& data, PositionsSource positions,
                     PositionsSink setPositions);
    /// Stops a fit that is running and waits for its thread.
    ~MeasuredCommands() override;

    QAction* openAction() const { return m_open; }
    QAction* pasteAction() const { return m_paste; }
    QAction* assignAction() const { return m_assign; }
    QAction* fitAction() const { return m_fit; }
    QAction* removeAction() const { return m_remove; }
    /// The five actions in menu order.
    QList<QAction*> actions() const;

    void setOpenDialog(OpenDialog dialog) { m_openDialog = std::move(dialog); }
    void setErrorReport(Message report) { m_errorReport = std::move(report); }
    void setResultReport(Message report) { m_resultReport = std::move(report); }
    void setAssignDialog(AssignDialog dialog) { m_assignDialog = std::move(dialog); }

    /// Loads the measurements of a file. A file that cannot be read or understood is reported
    /// with its name, line and column, and what was loaded before stays. Returns true on success.
    bool openFile(const QString& path);
    /// Loads a table given as text (a paste or a drop), reported as from source.
    bool loadText(const QString& text, const QString& source);
    /// Loads the table on the clipboard.
    bool paste();
    /// Fits the cooling law to the series of the black coffee and moves the three sliders of
    /// start temperature, room temperature and cooling coefficient to the nearest positions;
    /// reports the result. Nothing changes when the fit fails. Returns true on success.
    ///
    /// The fit runs on a thread of its own with a copy of the points, and fit() waits for it in
    /// an event loop of its own: the window keeps answering, measurements may be loaded or
    /// removed meanwhile. A fit that takes longer than the progress delay shows a note of its
    /// progress with "Abbrechen". The result moves the sliders from where they are when the fit
    /// ends. Cancelling, closing the window or destroying the commands stops the fit: false, and
    /// nothing changes. While a fit runs, the fit action is disabled and fit() returns false.
    bool fit();
    /// A fit is running.
    bool isFitting() const { return m_fitRun != nullptr; }
    /// Stops the running fit as the note's "Abbrechen" does.
    void cancelFit();
    /// How long a fit runs before its progress note appears: half a second unless set.
    void setProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }
    /// Shows the assignment dialog and applies its answer.
    void assign();
    /// Gives the actions their texts in the current language.
    void retranslate();

private:
    struct FitRun;

    void updateEnabled();
    void reportError(const QString& text);

    QWidget* m_parent;
    MeasuredData& m_data;
    PositionsSource m_positions;
    PositionsSink m_setPositions;
    OpenDialog m_openDialog;
    Message m_errorReport;
    Message m_resultReport;
    AssignDialog m_assignDialog;
    QAction* m_open = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_assign = nullptr;
    QAction* m_fit = nullptr;
    QAction* m_remove = nullptr;
    /// The fit running, shared with its thread; null between fits.
    std::shared_ptr<FitRun> m_fitRun;
    std::chrono::milliseconds m_progressDelay{500};
};

/// The file of measurements named on the command line: the first argument after the program's
/// name that is not an option (options start with "-"; "--language" takes the next argument as
/// its value); empty when there is none.
QString measurementFileArgument(const QStringList& arguments);

/// The title of the message boxes about measurements.
QString messageTitle();

/// The text of a table copied to the clipboard from a mime data's plain text or, from a
/// spreadsheet that offers only HTML, nothing (empty).
QString clipboardTable();

/// Shows the dialog that assigns the series to the curves; nullopt when cancelled.
std::optional<Assignment> showAssignDialog(QWidget* parent, const MeasuredData& data);

} // namespace ui::measured
