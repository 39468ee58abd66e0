// The chart commands: "Diagramm kopieren", "Werte kopieren", "Speichern unter …" and
// "Drucken …", as four actions with their shortcuts for the window and its context menu.
#pragma once

#include "model/cooling.h"
#include "ui/chartcommands/chartdocuments.h"
#include "ui/chartcommands/printsvg.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QAction;
class QWidget;

namespace ui::chartcommands {

/// Owns the four chart actions. Each command reads the slider positions once, through the
/// function it was given, and builds what it hands out from them with the model and the
/// diagram's pure drawing functions; it never starts a redraw nor touches the window's raster.
/// Nothing is written anywhere unless the user asks for it, and files only through QSaveFile.
///
/// The actions are added to the parent widget, so their shortcuts work anywhere in its window.
/// Ctrl + C in a line edit of the parent that has selected text copies that text as usual; in one
/// without a selection it copies the chart (the boxes would otherwise take the key and do
/// nothing).
class ChartCommands : public QObject {
    Q_OBJECT

public:
    /// The file formats of "Speichern unter …".
    enum class Format { Png, Pdf, Svg, Csv };

    /// What the save dialog returned: an empty file name when it was cancelled, and the format
    /// of the filter the user had chosen; for a CSV filter its spelling (null: the one the
    /// locale's decimal separator preselects).
    struct SaveChoice {
        QString fileName;
        Format filter = Format::Png;
        const model::CsvSpelling* spelling = nullptr;
    };

    using PositionsSource = chartcommands::PositionsSource;
    /// Asks for the file to save to. The default shows a QFileDialog.
    using SaveDialog = std::function<SaveChoice()>;
    /// Shows a failure to the user. The default shows a QMessageBox::warning.
    using ErrorReport = std::function<void(const QString& title, const QString& message)>;
    /// Asks whether an existing file may be replaced. The default shows a QMessageBox::question.
    using ReplaceQuestion = std::function<bool(const QString& path)>;
    /// Lets the user set up the printer; false when cancelled. The default shows a QPrintDialog.
    using PrintDialog = chartcommands::PrintDialog;

    /// parent is the window: it gets the actions and is the parent of the dialogs and message
    /// boxes. positions returns the current slider positions.
    ChartCommands(QWidget* parent, PositionsSource positions);

    QAction* copyChartAction() const { return m_copyChart; }
    QAction* copyValuesAction() const { return m_copyValues; }
    QAction* saveAsAction() const { return m_saveAs; }
    QAction* printAction() const { return m_print; }
    /// The four actions in menu order.
    QList<QAction*> actions() const;

    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void setErrorReport(ErrorReport report) { m_errorReport = std::move(report); }
    void setPrintDialog(PrintDialog dialog) { m_printDialog = std::move(dialog); }
    void setReplaceQuestion(ReplaceQuestion question) { m_replaceQuestion = std::move(question); }
    /// Where the measurements shown on the chart come from; every picture handed out shows them.
    using MeasuredSource = std::function<std::shared_ptr<const diagram::MeasuredOverlay>()>;
    void setMeasuredSource(MeasuredSource source) { m_measured = std::move(source); }
    /// Where the words of the tables, the caption, the legend and the settings line come from,
    /// asked at each command: the window gives those of the language of the moment. Without one
    /// they are German.
    using WordingSource = std::function<const model::Wording&()>;
    void setWordingSource(WordingSource source) { m_wording = std::move(source); }
    /// Whether the pictures, the PDF, the SVG and the printed page draw each curve in its line
    /// pattern as well as in its colour (chartcommands::documentStyle()), readable on a
    /// black-and-white copy, or exactly as the window's chart draws them (the default).
    void setCurvePatterns(bool patterned) { m_patterned = patterned; }
    bool curvePatterns() const { return m_patterned; }

    /// The file name and format a save-dialog answer stands for (model::saveName): a name ending
    /// in one of the program's suffixes (png, pdf, svg, csv, in any case) keeps it and is saved
    /// in its format; any other name gets the filter's suffix added, dots of its own and all
    /// ("Kaffee 16.12.2026" → "Kaffee 16.12.2026.csv").
    static SaveChoice resolveSaveChoice(const SaveChoice& choice);
    /// The file suffix of a format, without the dot.
    static QString suffix(Format format);

    /// Writes the chart or the table of the current positions to path, atomically: on failure
    /// an earlier file there stays as it was, the error report names the file and the reason,
    /// and the result is false.
    /// A CSV file is written in spelling, or when that is null in the one the locale's decimal
    /// separator preselects.
    bool saveTo(const QString& path, Format format, const model::CsvSpelling* spelling = nullptr);

public slots:
    void copyChart();
    void copyValues();
    /// Asks for a file and saves to it; a cancelled dialog writes nothing.
    void saveAs();
    /// Asks for a printer and prints the chart page on it.
    void print();

protected:
    /// A change of language names the actions anew.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Gives the actions their texts and tips in the current language.
    void nameActions();
    /// The current positions' values with the decimal separator of the moment.
    chartcommands::ChartSnapshot snapshot() const;
    SaveChoice askForFile();
    bool mayReplace(const QString& path);
    void reportError(const QString& title, const QString& message);

    QWidget* m_parent;
    PositionsSource m_positions;
    MeasuredSource m_measured;
    WordingSource m_wording;
    SaveDialog m_saveDialog;
    ErrorReport m_errorReport;
    PrintDialog m_printDialog;
    ReplaceQuestion m_replaceQuestion;
    QAction* m_copyChart;
    QAction* m_copyValues;
    QAction* m_saveAs;
    QAction* m_print;
    // The save dialog opens where and with the filter the last save went (for this run only).
    QString m_lastDirectory;
    Format m_lastFormat = Format::Png;
    const model::CsvSpelling* m_lastSpelling = nullptr;
    bool m_patterned = false;
};

} // namespace ui::chartcommands
