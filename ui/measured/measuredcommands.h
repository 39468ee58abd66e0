// The commands for measured curves: "Messwerte öffnen …", "Messwerte einfügen", "Messreihen
// zuordnen …", "An Messwerte anpassen" and "Messwerte entfernen", as actions with their keys for
// the window and the chart menu; the fit's dialog, which chooses the span of the series to fit.
#pragma once

#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "ui/measured/measureddata.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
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
    /// Asks for the span of the series to fit, suggesting suggested; nullopt when cancelled. The
    /// default shows the FitDialog.
    using FitDialogFunction = std::function<std::optional<model::measured::FitSpan>(
        const model::measured::Series& series, const model::measured::FitSpan& suggested)>;
    /// Lets the user correct how a table is read, starting from the reader's guess; nullopt when
    /// cancelled. The default shows the import dialog ("Einlesen anpassen").
    using ImportDialogFunction = std::function<std::optional<model::measured::ReadOptions>(
        std::string_view text, const model::measured::ReadResult& guess, const QString& source)>;
    /// Asks a yes-or-no question; true for yes. The default shows a question box, "Nein" first.
    using Question = std::function<bool(const QString& title, const QString& text)>;
    using PositionsSource = std::function<model::SliderPositions()>;
    using PositionsSink = std::function<void(const model::SliderPositions&)>;
    /// Opens a lesson file (.brauntrunk) chosen, dropped or named where measurements are opened;
    /// true when it was opened.
    using LessonOpener = std::function<bool(const QString& path)>;

    /// The last fit taken onto the sliders: its span, result and the report shown. It stays as
    /// long as the series of the black coffee holds the points that were fitted.
    struct FitRecord {
        model::measured::FitSpan span;
        model::measured::CoolingFit result;
        QString series; ///< the name of the series fitted
        QString report; ///< the report shown
    };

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
    /// "Einlesen anpassen …": reads the table of the measurements shown again with other choices.
    QAction* adjustAction() const { return m_adjust; }
    /// The actions in menu order.
    QList<QAction*> actions() const;

    void setOpenDialog(OpenDialog dialog) { m_openDialog = std::move(dialog); }
    void setErrorReport(Message report) { m_errorReport = std::move(report); }
    void setResultReport(Message report) { m_resultReport = std::move(report); }
    void setAssignDialog(AssignDialog dialog) { m_assignDialog = std::move(dialog); }
    void setFitDialog(FitDialogFunction dialog) { m_fitDialog = std::move(dialog); }
    void setImportDialog(ImportDialogFunction dialog) { m_importDialog = std::move(dialog); }
    /// The question whether to take a doubtful fit (CoolingFit::doubtful) onto the sliders.
    void setFitQuestion(Question question) { m_fitQuestion = std::move(question); }
    /// Who opens lesson files; without one, a lesson file is read as a table of measurements.
    void setLessonOpener(LessonOpener opener) { m_lessonOpener = std::move(opener); }
    /// The file types the open dialog offers: lessons beside measurements ("Unterricht und
    /// Messwerte") when a lesson opener is set.
    QString openFilter() const;
    /// What Ctrl+O does: shows the open dialog and opens the file chosen, a lesson or
    /// measurements.
    void openWithDialog();

    /// The last fit, or nullopt when none was made for the series the black coffee shows now.
    const std::optional<FitRecord>& lastFit() const { return m_lastFit; }
    /// Takes record as the last fit, for the series the black coffee shows now, without fitting
    /// again, and shows its report as a fit does; nullopt forgets the last fit.
    void restoreFit(std::optional<FitRecord> record);

    /// Whether a load lets the user correct the reader's guesses.
    enum class Ask {
        Never,      ///< the guesses are taken (a failure is reported)
        WhenUnsure, ///< the import dialog opens when the reader had to guess, or when it refused
                    ///< a table that other choices might read; cancelled, nothing changes
    };
    /// Loads the measurements of a file: a text table, a workbook (.xlsx, .ods, .xls) or a ZIP
    /// archive of tables (phyphox's export). A file that cannot be read or understood is reported
    /// with its name, line and column, and what was loaded before stays. Returns true on success.
    /// A lesson file (the suffix .brauntrunk, or a lesson's first lines) goes to the lesson
    /// opener when one is set.
    bool openFile(const QString& path, Ask ask = Ask::Never);
    /// Loads a table given as text (a paste or a drop), reported as from source.
    bool loadText(const QString& text, const QString& source, Ask ask = Ask::Never);
    /// Loads the table on the clipboard.
    bool paste(Ask ask = Ask::Never);
    /// Shows the import dialog for the table the measurements were read from and reads it again
    /// with the choices made; false when cancelled or when there is no single table to read.
    bool adjustReading();
    /// Fits the cooling law to the series of the black coffee, from its maximum on
    /// (model::measured::defaultFitSpan), and moves the three sliders of start temperature, room
    /// temperature and cooling coefficient to the nearest positions; reports the result. Nothing
    /// changes when the fit fails. A doubtful fit (an error missing or as large as its value) is
    /// shown with the question whether to take it; answered no, nothing changes. Returns true
    /// when the sliders were moved.
    ///
    /// The fit runs on a thread of its own with a copy of the points, and fit() waits for it in
    /// an event loop of its own: the window keeps answering, measurements may be loaded or
    /// removed meanwhile. A fit that takes longer than the progress delay shows a note of its
    /// progress with "Abbrechen". The result moves the sliders from where they are when the fit
    /// ends. Cancelling, closing the window or destroying the commands stops the fit: false, and
    /// nothing changes. While a fit runs, the fit action is disabled and fit() returns false.
    bool fit();
    /// The same for the points of the series within span.
    bool fit(const model::measured::FitSpan& span);
    /// What "An Messwerte anpassen" does: asks for the span in the fit dialog, suggesting the
    /// default span, and fits it; false when the dialog is cancelled.
    bool fitWithDialog();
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
    /// Forgets the last fit once the black coffee's series no longer holds the points fitted.
    void checkLastFit();
    void reportError(const QString& text);
    /// Takes what was read from text, first letting the user correct it as ask says. Returns
    /// true when measurements were loaded; reports the failure (introduced by failure, which
    /// given the reader's message) otherwise, unless the user cancelled.
    using Failure = std::function<QString(const QString& message)>;
    bool takeRead(model::measured::ReadResult result, std::string text, const QString& source,
                  const Failure& failure, Ask ask);

    QWidget* m_parent;
    MeasuredData& m_data;
    PositionsSource m_positions;
    PositionsSink m_setPositions;
    OpenDialog m_openDialog;
    Message m_errorReport;
    Message m_resultReport;
    AssignDialog m_assignDialog;
    FitDialogFunction m_fitDialog;
    Question m_fitQuestion;
    ImportDialogFunction m_importDialog;
    LessonOpener m_lessonOpener;
    std::optional<FitRecord> m_lastFit;
    std::vector<double> m_fitMinutes; ///< the points of the last fit's series
    std::vector<double> m_fitCelsius;
    QAction* m_open = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_assign = nullptr;
    QAction* m_fit = nullptr;
    QAction* m_remove = nullptr;
    QAction* m_adjust = nullptr;
    /// The fit running, shared with its thread; null between fits.
    std::shared_ptr<FitRun> m_fitRun;
    std::chrono::milliseconds m_progressDelay{500};
};

/// The file of measurements or the lesson named on the command line (openFile tells them apart):
/// the first argument after the program's name that is not an option (options start with "-";
/// "--language", "--live" and "--baud" take the next argument as their value); empty when there
/// is none.
QString measurementFileArgument(const QStringList& arguments);

/// The title of the message boxes about measurements.
QString messageTitle();

/// The text of a table copied to the clipboard from a mime data's plain text or, from a
/// spreadsheet that offers only HTML, nothing (empty).
QString clipboardTable();

/// Shows the dialog that assigns the series to the curves; nullopt when cancelled.
std::optional<Assignment> showAssignDialog(QWidget* parent, const MeasuredData& data);

/// The dialog of "An Messwerte anpassen": which span of the series to fit, from and to in
/// minutes (the suggested span at first, the series' own times where it is open), with the
/// number of points within; "Anpassen" takes it, "Abbrechen" leaves the fit. A span with fewer
/// than three points cannot be taken.
class FitDialog : public QDialog {
    Q_OBJECT

public:
    FitDialog(QWidget* parent, const model::measured::Series& series,
              const model::measured::FitSpan& suggested);

    /// The span chosen: where a box still shows the suggested time, the suggested time itself
    /// (not its rounding to the box's two decimals, which could leave out the point at the
    /// maximum).
    model::measured::FitSpan span() const;
    /// Finite points of the series within span().
    std::size_t pointsWithin() const;

    QDoubleSpinBox* fromBox() const { return m_from; }
    QDoubleSpinBox* toBox() const { return m_to; }
    QPushButton* fitButton() const { return m_fit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* countLabel() const { return m_count; }

private:
    void update();

    const model::measured::Series& m_series;
    model::measured::FitSpan m_suggested;
    QDoubleSpinBox* m_from = nullptr;
    QDoubleSpinBox* m_to = nullptr;
    double m_shownFrom = 0; ///< what the boxes showed of the suggested span
    double m_shownTo = 0;
    QLabel* m_count = nullptr;
    QPushButton* m_fit = nullptr;
    QPushButton* m_cancel = nullptr;
};

/// Shows the FitDialog; the span chosen, nullopt when cancelled.
std::optional<model::measured::FitSpan> showFitDialog(QWidget* parent,
                                                      const model::measured::Series& series,
                                                      const model::measured::FitSpan& suggested);

} // namespace ui::measured
